#pragma once

#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"

#include <QString>
#include <QVariant>

#include <optional>

// The deletion rules: whether one record may be deleted for good. A document
// goes only while it holds the highest folio of its series, a catalog record
// only while it holds the highest number of its catalog (the next record takes
// the same folio or number again), and neither while a record of its kind's
// list of references names it. A stamped invoice or customer credit note is
// never deleted, and a purchase only when taking its quantities out of the
// warehouses it moved leaves no stock below zero.
//
// The rules only read; each step binds the key. A failing query, a key whose
// folio is beyond the 32-bit range, throws ErrorVeltrano.

// Document keys: the folio, "-" and the series ("125-A"); a key without "-"
// is a folio of the empty series.
// The folio: ValorNumerico of the text before the first "-" (the whole key
// without one), rounded half to even; beyond the 32-bit range it throws
// ErrorVeltrano.
qint32 FolioDeClave(const QString &clave);
// The series: everything after the first "-", further "-" included; empty
// without one.
QString SerieDeClave(const QString &clave);

// Why a record may not be deleted: the message and its icon (a warning, the
// missing warehouse and the stock refusals critical).
struct RechazoBorrado
{
    QString mensaje;
    Icono icono = Icono::Exclamacion;
};

// What the rules take from the session.
struct CondicionesBorrado
{
    bool guardarSinExistencias = false; // the company lets stock fall below zero
    QString usuario;                    // the logged user
    bool administrador = false;         // the logged user is an administrator
};

struct RevisionBorrado
{
    std::optional<RechazoBorrado> rechazo; // no value: the record may go
    // The customer (invoices, customer payments and notes) or supplier
    // (purchases, supplier payments and notes) of the row the folio test
    // passed on, whose balance the delete recomputes; no value otherwise.
    std::optional<qint32> socio;
};

// The rule of kind `tipo` (TiposRegistro) for the record of key `clave` (text,
// or the number of a catalog or series). Kinds without a rule pass.
RevisionBorrado RevisarBorrado(const BaseDatos &bd, const QString &tipo, const QVariant &clave,
                               const CondicionesBorrado &condiciones);

// The rule as the delete runs it: a refusal shows its message (titled
// "Veltrano") and answers true; otherwise false, with the partner number
// written into `socio` when the rule found one (left as it was when not).
bool ChecarBorrado(const BaseDatos &bd, const QString &tipo, const QVariant &clave,
                   const CondicionesBorrado &condiciones, qint32 &socio);
