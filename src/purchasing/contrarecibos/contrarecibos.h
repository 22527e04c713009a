#pragma once

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "purchasing/comun/pasosguardado.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The counter-receipt rules: the unpaid purchases a supplier can hand in, the
// count and total of the ticked ones, the checks and the two saves. The
// windows hand over their values (a DatosContraRecibo) and show what comes
// back; nothing here shows a box, since the saves run inside one unit.

inline constexpr QStringView kAltaContraRecibo{u"ALTA"};
inline constexpr QStringView kBajaContraRecibo{u"BAJA"};

// One row of the purchase grid: a purchase with its payment date and the
// balance it had when it was put in; Marcada is the tick of column 8.
struct LineaContraRecibo
{
    QString Compra, Factura, Remision;
    QDate Fecha;
    double Plazo = 0;
    QDate FechaAPagar;
    double Total = 0;
    bool Marcada = false;
};

struct DatosContraRecibo
{
    QString Serie;
    qint32 Folio = 0;
    qint32 Proveedor = 0;
    QString Obs;
    QDate Fecha;
    // Edit window: the stored date as loaded, for the month lock.
    QDate FechaCargada;
    QString Status;
    QList<LineaContraRecibo> Lineas; // every grid row, ticked or not, in grid order
};

// Where a refused check leaves the user.
enum class FocoContraRecibo { Rejilla, Proveedor, Obs };

using RechazoContraRecibo = RechazoDocumento<FocoContraRecibo>;

// The key: the folio, "-" and the series.
QString ClaveContraRecibo(qint32 folio, const QString &serie);

// The supplier's purchases still "POR PAGAR" whose key stands in no line of
// any counter-receipt (a cancelled one's lines hold "BAJA", so its purchases
// come back), each at its balance with its date plus its credit days as the
// payment date, none ticked, in the database's order. The supplier is bound.
QList<LineaContraRecibo> CargarComprasPorPagar(const BaseDatos &bd, qint32 proveedor);

// The ticked rows: how many, and their balances summed to the cent.
struct CuentaContraRecibo
{
    int facturas = 0;
    double total = 0;
};
CuentaContraRecibo CalcularTotalContraRecibo(const QList<LineaContraRecibo> &lineas);

// Guardar is enabled while the counter-receipt is "ALTA" and the folio and
// the supplier read above 0 (the add window's status is always "ALTA").
bool PuedeGuardarContraRecibo(const QString &status, const QString &folio, const QString &proveedor);

// The checks after the module right, in the windows' order: a ticked row
// (information), the supplier, the observation, then (edit window, unless
// administrator or manager) the month lock: the stored date and the one shown
// must both fall in the month of `hoy`, the database's date.
std::optional<RechazoContraRecibo> ValidarContraRecibo(const DatosContraRecibo &d, const Sesion &sesion, bool alta,
                                                       const QDate &hoy);

// A refusal of the save itself (a folio taken, a purchase settled, moved or
// put in another counter-receipt meanwhile, the counter-receipt cancelled or
// deleted elsewhere) is shown like a check's.
using ResultadoGuardadoContraRecibo = ResultadoGuardadoDocumento<RechazoContraRecibo>;

// The add save, one unit of work: the next folio of the series under the
// series' lock; the ticked purchases read again and locked, refused (naming
// the purchase) when one is gone, no longer "POR PAGAR", another supplier's
// or already in a counter-receipt that is not cancelled; the header with
// `Facturas` and `Total` counted from the ticked rows; one line per ticked
// row in grid order, invoice and delivery-note numbers cut to 20 characters.
// A refusal leaves nothing; a failure rolls everything back and throws.
ResultadoGuardadoContraRecibo GuardarContraRecibo(const BaseDatos &bd, const Sesion &sesion,
                                                  const DatosContraRecibo &d);

// The edit save, one unit of work: the stored row read again and locked
// (gone or "BAJA" refuses, and so does a stored date outside the month of
// `hoy` for a user neither administrator nor manager); a ticked purchase that
// another counter-receipt took meanwhile refuses; the header rewritten
// (series, folio, supplier, status and reason as stored), the lines replaced
// by the ticked rows, each with the balance stored in it.
ResultadoGuardadoContraRecibo GuardarCambiosContraRecibo(const BaseDatos &bd, const Sesion &sesion,
                                                         const QString &clave, const DatosContraRecibo &d,
                                                         const QDate &hoy);
