#pragma once

#include "platform/db/basedatos.h"

#include <QVariantMap>

// Inserts a row with the given values; every other column that the file kind's
// integrity rules require gets a valid value (the first allowed status, 1 for
// numbers, today for dates, "X" for texts), so tests name only what they test.
void InsertarFilaValida(const BaseDatos &bd, const QString &tabla, const QVariantMap &valores);

// A row for InsertarFilasValidas: the values with the table under "_tabla",
// so that a test table can list rows of several tables in one column.
QVariantMap FilaDe(const QString &tabla, QVariantMap valores);
// InsertarFilaValida for each row made by FilaDe, in order.
void InsertarFilasValidas(const BaseDatos &bd, const QVariantList &filas);

// One value read by a statement written in the file kind's form.
inline QVariant ValorDe(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    return bd.escalar(bd.traducir(sql), valores);
}
