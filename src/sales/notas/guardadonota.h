#pragma once

#include "datosnota.h"

#include "common/sesion/comprobante.h"
#include "common/sesion/empresa.h"
#include "common/sesion/sesion.h"
#include "fiscal/emision/resultadoemision.h"
#include "fiscal/emision/solicitudemision.h"
#include "platform/db/basedatos.h"
#include "sales/facturas/guardadofactura.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The checks and the saves of the credit-note windows. The window hands over
// its values (a SolicitudNota: the issue request plus the note record) and
// shows what comes back; nothing here shows a box, since the save runs the
// issue and the writes inside one unit of work. Refusals reuse the invoice's
// record (message, icon, tab and focus); the notes' payment tab is page 2.

class SolicitudNota : public SolicitudEmision
{
public:
    virtual DatosNota datos() const = 0;
};

inline constexpr QStringView kDescuentoProntoPago{u"DPPP"};
inline constexpr QStringView kNoExiste{u"NO EXISTE"};
inline constexpr QStringView kSinFoliosNota{u"Se requiere el registro de folios notas de crédito"};

// The next folio of the notes of a series (1 when it has none). Inside a
// unit of work the series stays locked until the unit ends.
qint32 SiguienteFolioNota(const BaseDatos &bd, const QString &serie);

// The note key: the folio, and "-" and the series when there is one.
QString ClaveNota(qint32 folio, const QString &serie);

// The issue request of a note record: the header boxes as texts and the grid's
// credit lines (columns 0 to 15) as the line chain computes them.
ValoresSolicitud ValoresSolicitudNota(const DatosNota &d, const QString &clave);

// The header checks both windows run, in their order: scheme, exchange rate,
// payment method, payment conditions, place of issue. The first fault answers.
std::optional<RechazoFactura> RevisarEncabezadoNota(const DatosNota &d);

// What the save works with besides the window, as the invoice's: in the edit
// window the key handed over by the list and the customer the note had when
// it was loaded (whose balance an edit may change).
using ContextoGuardadoNota = ContextoGuardadoFactura;

struct ResultadoGuardadoNota
{
    bool guardado = false;
    QString clave;
    // A refusal of the save itself (a folio taken, a line over its invoice,
    // a note changed elsewhere), shown by the window like a check's.
    std::optional<RechazoFactura> rechazo;
    // Folio taken meanwhile: the series' next folio, for the folio box.
    std::optional<qint32> folioSiguiente;
    // The verdict; nothing when the scheme is none of the four.
    std::optional<ResultadoEmision> emision;
};

// The save of the add window (`alta` true) or of the edit window, as one unit
// of work: the series locked and the shown folio checked (add) or the stored
// row re-read and locked (edit); the lines' invoices checked and locked; the
// issue; the header, the lines, the totals and summary row; the balances of
// the invoices and customers the note touches now or touched before; the
// stock of the note's store; the over-credit check. Anything that fails rolls
// everything back and throws ErrorVeltrano; a refusal rolls back too.
ResultadoGuardadoNota GuardarNotaCliente(const ContextoGuardadoNota &ctx, SolicitudNota &solicitud, bool alta);

// Adds (signo +1) or takes away (-1) the quantities of the note's stored lines
// in the warehouse column of their store, `tienda`, which the save writes on
// every line; every line counts, a product on several lines by each, whatever
// invoice it credits. Codes that no product has (discounts among them) change
// nothing. A store without a warehouse column (outside 1 to 5) is refused
// with an ErrorVeltrano.
void AplicarExistenciasNota(const BaseDatos &bd, const QString &clave, int tienda, int signo);

// Deletes the note's summary row.
void QuitarResumenNota(const BaseDatos &bd, const QString &clave);
