#pragma once

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The stamping journal: every reply the provider gives is kept before
// anything is done with it, first in a file of the company's data folder
// (which needs no database, so a database held by another workstation cannot
// lose a stamp), then in the table `timbrados` (which every workstation
// reads). A stamp whose store did not finish is found again in either.
struct AsientoTimbrado
{
    QString documento; // the document kind's name in the journal
    QString clave;
    QString sello; // the seal that was sent
    QString respuesta;
    QDateTime fecha;
};

// The journal file of the company whose folders these are.
QString RutaBitacoraTimbrado(const Carpetas &carpetas);

// Appends one entry to the journal file, written in one piece and synced to
// disk before it returns; the file is readable by its owner alone. Throws
// ErrorVeltrano when it cannot.
void AnotarEnArchivoTimbrado(const QString &ruta, const AsientoTimbrado &asiento);

// The entries of the journal file, oldest first; a last entry cut short by a
// crash is left out. No file: none.
QList<AsientoTimbrado> LeerBitacoraArchivo(const QString &ruta);

// Inserts the entry into the table, trying again while the database is busy
// (another workstation's save). Answers whether it landed; the last failure
// goes to the error log.
bool AnotarEnTablaTimbrado(const BaseDatos &bd, const AsientoTimbrado &asiento);

// The latest complete stamp reply the journal (table and file) holds for this
// document and seal; empty when none. `enTabla` tells whether the table held
// it. A table that cannot be read leaves the file to answer.
QString RespuestaGuardadaTimbrado(const BaseDatos &bd, const QString &rutaArchivo, const QString &documento,
                                  const QString &clave, const QString &sello, bool *enTabla = nullptr);

// Whether the journal (table or file) holds a stamp reply of that document
// kind carrying `uuid` (letter case aside).
bool UuidEnBitacoraTimbrado(const BaseDatos &bd, const QString &rutaArchivo, const QString &documento,
                            const QString &uuid);
