#pragma once

#include "platform/db/basedatos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// One stored row as the database gave it: its columns by name, without
// regard to letter case.
class FilaGuardada
{
public:
    FilaGuardada() = default;
    FilaGuardada(std::shared_ptr<const QStringList> columnas, QVariantList valores);

    bool tiene(const QString &columna) const;
    // The column's value; a null value when the row has no such column.
    QVariant valor(const QString &columna) const;

private:
    std::shared_ptr<const QStringList> m_columnas; // lower case
    QVariantList m_valores;
};

// A format as one print reads it: the `reporte` row of the key (its key as
// stored), and under that stored key the section rows, this workstation's
// printer row and every design object row, all in the database's order.
struct LecturaFormatoDocumento
{
    std::optional<FilaGuardada> reporte;
    QString clave; // as stored; the key asked for when there is no row
    QList<FilaGuardada> secciones;
    std::optional<FilaGuardada> impresora;
    QList<FilaGuardada> objetos;
    // The format as the designer opens it, by the designer's reader on the
    // same rows: printing skips and refuses what the designer does. A format
    // the reader refuses whole holds why; one it opens holds in
    // objetosRechazados why each object row it left out (those rows are not
    // in `objetos`, and of two rows of one object only the first is).
    bool rechazadoEntero = false;
    QStringList rechazos;
    QStringList objetosRechazados;
};

// Reads the four tables of the key for the workstation in one read
// transaction, judged by the designer's reader (LeerFormato) in it, as one save left them (a repeatable read under the
// format's shared lock on the server kind; the file kind's transaction holds the file), within the storage's bounds: at
// most eight section rows and kControlesMaximos object rows are taken. Throws ErrorVeltrano when the database fails or
// the format holds more objects or a longer statement than a format can.
LecturaFormatoDocumento LeerFormatoDocumento(const BaseDatos &bd, const QString &clave, const QString &equipo);
