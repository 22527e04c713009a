#pragma once

#include "platform/db/basedatos.h"

#include <QString>
#include <QVariant>

// One record deleted for good: its lines and side rows, then its own row, and
// then what it fed recomputed from the rows that remain: the balances and
// statuses of the documents its lines named, its customer's or supplier's
// balance and the stock of the products it moved. What the recomputations
// need (the codes of its lines, the keys of the documents they name) is
// gathered first, while the lines exist; the key lists go to them as bound
// values.
//
// The whole pass is one unit of work: deletes and recomputations land
// together or not at all, so a failure anywhere leaves the record whole and
// every balance and stock as it was. A failure throws ErrorVeltrano.
//
// `tipo` is a kind of TiposRegistro that is deleted, `clave` the record's key (its number for
// catalogs and series), `socio` the customer or supplier the kind's rule
// handed back (0: none).
void BorrarRegistro(const BaseDatos &bd, const QString &tipo, const QVariant &clave, qint32 socio);

// After users were deleted: the list definitions of every user name that no
// longer has a `usuarios` row go, the defaults ("ADMINISTRADOR") stay. Answers
// whether any user remains.
bool DepurarUsuarios(const BaseDatos &bd);
