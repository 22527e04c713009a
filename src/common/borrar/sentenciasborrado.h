#pragma once

#include "common/borrar/reglasborrado.h"
#include "platform/db/basedatos.h"

#include <QString>
#include <QVariant>

#include <optional>

// One record deleted for good: its lines and side rows, then its own row, and
// then what it fed recomputed from the rows that remain: the balances and
// statuses of the documents its lines named, its customer's or supplier's
// balance and the stock of the products it moved. What the recomputations
// need (the codes of its lines, the keys of the documents they name) is
// gathered first, while the lines exist; the key lists go to them as bound
// values.
//
// The whole pass is one unit of work, and the kind's deletion rule runs
// first inside it: a record another workstation came to name since the rule
// was shown (a payment line saved meanwhile) is refused there and nothing is
// written; the partner whose balance is recomputed is the one the rule finds
// then. Deletes and recomputations land together or not at all, so a failure
// anywhere leaves the record whole and every balance and stock as it was. A
// failure throws ErrorVeltrano; a refusal comes back to be shown once the
// unit is closed.
//
// `tipo` is a kind of TiposRegistro that is deleted, `clave` the record's key
// (its number for catalogs and series).
std::optional<RechazoBorrado> BorrarRegistro(const BaseDatos &bd, const QString &tipo, const QVariant &clave,
                                             const CondicionesBorrado &condiciones);

// After users were deleted: the list definitions of every user name that no
// longer has a `usuarios` row go, the defaults ("ADMINISTRADOR") stay. Answers
// whether any user remains.
bool DepurarUsuarios(const BaseDatos &bd);
