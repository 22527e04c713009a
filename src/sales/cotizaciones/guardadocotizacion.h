#pragma once

#include "datoscotizacion.h"
#include "disenocotizacion.h"

#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The checks and the saves of the quotation and order windows. The window
// hands over its values (a DatosCotizacion) and shows what comes back;
// nothing here shows a box, since the saves run inside one unit of work.

// Where a refused check leaves the user.
enum class FocoCotizacion { Rejilla, Tipo, Cliente, Referencia, Obs };

struct RechazoCotizacion
{
    QString mensaje;
    Icono icono = Icono::Exclamacion;
    FocoCotizacion foco = FocoCotizacion::Rejilla;
};

// The checks of a save, each window running them in its own order
// (RevisionesDe). The orders run the lines and the operation password together.
enum class RevisionCotizacion {
    Permiso,            // the module right (shown by ValidarPermiso)
    Credito,            // the blinking credit warning (orders)
    Tipo,               // a sale type chosen
    Juridico,           // the customer not in legal collection
    Referencia,         // a reference (orders)
    Obs,                // an observation
    Mes,                // the month lock (edit windows)
    Partidas,           // the lines (quotations)
    Seguridad,          // the operation password (quotations, after the lines)
    PartidasYSeguridad, // both, both always run (orders)
};
QList<RevisionCotizacion> RevisionesDe(VentanaCotizacion ventana);

// The nine sale types of the window's list, in their order.
const QStringList &TiposDeVentaCotizacion();

inline constexpr QStringView kTipoCotizacionFaltante{u"Se requiere la entrada de un tipo de unidad"};
inline constexpr QStringView kTipoPedidoFaltante{u"Se requiere la entrada de un tipo de pedido"};
inline constexpr QStringView kClienteSuspendido{u"Este cliente se encuentra suspendido"};
inline constexpr QStringView kReferenciaFaltante{u"Se requiere la entrada de una referencia de pedido"};
inline constexpr QStringView kObservacionFaltante{u"Se requiere la entrada de una observación"};
inline constexpr QStringView kFueraDeFecha{u"Este movimiento se encuentra fuera de fecha"};

// One of the header checks (Credito to Mes) of window `diseno` over the
// values `d`; nothing when it passes. `aviso` is the credit warning's text;
// `fechaCargada` the stored date as the edit window read it; `hoy` the
// database's date. The month lock holds both dates in today's month unless
// the user is administrator or manager. The legal-collection check reads the
// database and throws ErrorVeltrano when it cannot.
std::optional<RechazoCotizacion> RevisarCotizacion(RevisionCotizacion revision, const BaseDatos &bd,
                                                   const DisenoCotizacion &diseno, const DatosCotizacion &d,
                                                   const Sesion &sesion, const QString &aviso,
                                                   const QDate &fechaCargada, const QDate &hoy);

// The document's VAT rate: the first rate above 0 among the coded lines,
// else the last coded line's, 0 without lines (a rate left on a row without
// a code is not the document's).
double ImpuestoDelDocumento(const QList<PartidaCotizacion> &partidas);

// The document key: the folio, "-" and the series.
QString ClaveCotizacion(qint32 folio, const QString &serie);

struct ResultadoGuardadoCotizacion
{
    bool guardado = false;
    QString clave;
    qint32 folio = 0;
    int tienda = 0; // the store written
    // A refusal of the save itself (a key taken, a document cancelled or
    // removed elsewhere, a month closed meanwhile), shown like a check's.
    std::optional<RechazoCotizacion> rechazo;
};

// The add save of a quotation or an order (`d.Pedido`), one unit of work: the
// next folio of the series under the series' lock, the header with the
// session's user, workstation and store ("ALTA", "POR SURTIR"), one line per
// coded grid line with its grid `Item` (an order's lines with the customer
// and `Surtir` their quantity), then the document's totals. A refusal leaves
// nothing; anything that fails rolls everything back and throws ErrorVeltrano.
ResultadoGuardadoCotizacion GuardarCotizacion(const BaseDatos &bd, const Sesion &sesion, const DatosCotizacion &d);

// The edit save of the stored document `clave`, one unit of work: the stored
// header re-read and locked (gone, or no longer "ALTA" / "POR SURTIR",
// "BACKORDER", refuses naming it; so does a stored date or the window's date
// outside the month of `hoy` for a user neither administrator nor manager),
// the header written again (key, series, folio, store and status as stored),
// the lines replaced with the stored store, the totals and, for an order,
// the pending quantities and status of this one order against the delivery
// notes that name it.
ResultadoGuardadoCotizacion GuardarCambiosCotizacion(const BaseDatos &bd, const Sesion &sesion, const QString &clave,
                                                     const DatosCotizacion &d, const QDate &hoy);

// The pending quantities and the status of one order against the delivery
// notes that name it: the shared rule of the orders (RecalcularStatusPedidos)
// over that one key, bound.
void RecalcularSurtidoPedido(const BaseDatos &bd, const QString &pedido);
