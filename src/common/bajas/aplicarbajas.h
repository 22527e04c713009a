#pragma once

#include "common/bajas/checarbajas.h"

#include <QString>
#include <QVariant>

#include <optional>

class BaseDatos;
struct TipoRegistro;

// The cancel of one record: the kind's check runs again, and only when it
// passes the record becomes "BAJA" (a document with its reason, its lines
// with their quantities or amounts at 0 and their links to other documents
// cleared). First, while its lines still hold what its save wrote, the stock
// the document moved goes back by its kind's rule (movimientosexistencias.h),
// exactly what the save applied; then the totals, balances and statuses
// derived from its lines are recomputed for the record and for every document
// and partner it touched. The lists of linked documents are gathered before
// the lines change, as values: a key with an apostrophe is bound like any
// other.
//
// Everything runs in one unit of work on `bd` (joining the caller's, when it
// has one): a refusal writes nothing, and a failure anywhere (a statement, a
// recomputation, the stock statement) throws ErrorVeltrano and leaves nothing
// of the cancel. No box is shown here; the caller shows the refusal or the
// error once the unit is closed.

struct DatosBaja
{
    // The composed reason of a document (MotivoDeBaja); catalogs store none.
    QString motivo;
    OpcionesChequeo opciones;
    // The company's VAT rate and the user's store, which the totals of
    // invoices and credit notes take for a summary row; the cancel writes no
    // summary row, so they only fill the call.
    double impuesto = 0;
    int tienda = 0;
};

struct ResultadoBaja
{
    std::optional<RechazoBaja> rechazo; // the check refused: nothing was written

    bool aplicada() const { return !rechazo.has_value(); }
};

ResultadoBaja AplicarBajas(const BaseDatos &bd, const TipoRegistro &tipo, const QVariant &clave,
                           const DatosBaja &datos);
