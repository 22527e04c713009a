#pragma once

#include "common/sesion/permisos.h"
#include "platform/db/basedatos.h"
#include "platform/db/conexion.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A piece of SQL with the values of its "?" marks, in order. The caller opens
// it (Consulta(bd, s.texto).enlazar(s.valores)) or appends it to its own
// statement together with its values.
struct SentenciaSql
{
    QString texto;
    QVariantList valores;
};

// The next number of a column: the greatest value among the rows that pass the
// filter, plus 1; 1 when no row passes or the greatest value is null. The
// filter is empty (catalogs) or one column equal to one bound value (documents
// by their series, supplier payments by the bank). Called inside the save's
// unit of work, the number stays the caller's until the save ends: on the file
// kind the unit holds the file's write lock, on the server kind a lock on the
// table, column and filter makes another save wait for it, so concurrent saves
// get consecutive numbers. Outside a unit the number is only read. A failed
// query throws ErrorVeltrano, which stops the caller's save; so does a number
// past the 32-bit range.
qint32 SiguienteNumero(const BaseDatos &bd, const QString &columna, const QString &tabla,
                       const QString &columnaFiltro = QString(), const QVariant &valorFiltro = QVariant());

// Whether the table holds a row of that series and folio. A failed query
// throws ErrorVeltrano: a check that could not run never answers "not found".
bool ExisteFolio(const BaseDatos &bd, const QString &tabla, const QString &serie, qint32 folio);

// Today's date as a date and time: on the file kind the workstation's clock,
// on the server kind the server's (its date only, at 00:00:00, when conHora is
// false). A failed query throws ErrorVeltrano, never the zero date.
QDateTime FechaServidor(const BaseDatos &bd, bool conHora);

// The product query: every column of `productos` whose main code or one of its
// three alternate codes equals the code as typed (not trimmed), bound once per
// comparison. A code that is empty or blanks only asks for the main code equal
// to the empty text.
SentenciaSql SentenciaProducto(const QString &codigo);

// Whether customer `numero` is in legal collection (`juridico` "S"). A failed
// query throws ErrorVeltrano: a check that could not run never lets the save on.
bool ClienteEnJuridico(const BaseDatos &bd, qint32 numero);

// The user's invoice-series restriction, for the caller to append to its
// invoice query: " and serie in (?,?,?,?,?)" with the user's five invoice
// series as its values (an empty slot stays an empty value) when
// AplicarSeriesEnFacturas is exactly "S"; otherwise nothing.
SentenciaSql FiltroSeriesUsuario(const PermisosUsuario &permisos);

// A second connection to the session's company database file (`conexion` is
// the session's choice), for statements run outside the session's connection.
// Throws ErrorVeltrano when that database is not of the file kind or cannot be
// opened. It waits for the write lock of the session's connection, so it has no
// place inside a save.
BaseDatos AbrirBaseAccess(const Conexion &conexion);
