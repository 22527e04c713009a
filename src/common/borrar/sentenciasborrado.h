#pragma once

#include "common/borrar/reglasborrado.h"
#include "platform/db/basedatos.h"

#include <QString>
#include <QVariant>

#include <optional>

// One record deleted for good: first the stock its save moved goes back by
// its kind's rule (movimientosexistencias.h), exactly what the save applied,
// then its lines and side rows go, then its own row, and then what it fed is
// recomputed from the rows that remain: the balances and statuses of the
// documents its lines named and its customer's or supplier's balance. The
// keys of the documents its lines name are gathered first, while the lines
// exist, and go to the recomputations as bound values.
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
