#pragma once

#include "datosfactura.h"

#include "common/sesion/comprobante.h"
#include "common/sesion/empresa.h"
#include "common/sesion/permisos.h"
#include "common/sesion/sesion.h"
#include "fiscal/emision/resultadoemision.h"
#include "fiscal/emision/solicitudemision.h"
#include "platform/db/basedatos.h"
#include "platform/ui/interfazusuario.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The checks and the saves of the invoice windows. The window hands over its
// values (a SolicitudFactura: the issue request plus the invoice record) and
// shows what comes back; nothing here shows a box, since the save runs the
// issue and the writes inside one unit of work.

// An invoice window as the save sees it: the issue request and the values
// of the invoice, read again after the issue (which may move the folio).
class SolicitudFactura : public SolicitudEmision
{
public:
    virtual DatosFactura datos() const = 0;
};

// Where a refused check leaves the user: the header tab it selects (0 none)
// and the input that takes the focus.
enum class FocoRechazo { Queda, Folio, Moneda, Cliente, Metodo, Condiciones, Lugar };

struct RechazoFactura
{
    QString mensaje;
    Icono icono = Icono::Exclamacion;
    int pagina = 0;
    FocoRechazo foco = FocoRechazo::Queda;
};

// The checks of the invoice and the credit note, in their order: the scheme
// and the exchange rate; the payment page's (page `pagina`) method,
// conditions and place of issue. The first fault answers.
std::optional<RechazoFactura> RevisarEsquemaYMoneda(const DatosPagoVenta &d);
std::optional<RechazoFactura> RevisarPagoVenta(const DatosPagoVenta &d, int pagina);

// The header checks both windows run, in their order: scheme, exchange rate,
// suspended customer, payment method, payment conditions, place of issue.
// The first fault answers; a failed lookup throws ErrorVeltrano.
std::optional<RechazoFactura> RevisarEncabezadoFactura(const BaseDatos &bd, const DatosFactura &d);

// The first header text of an invoice or a credit note (`tabla`, and the
// columns its save is about to write) longer than its column: the refusal
// naming the field, on the payment page `paginaPago` for the payment texts.
std::optional<RechazoFactura>
RevisarLargosEncabezado(const QString &tabla, const QList<std::pair<QString, QVariant>> &columnas, int paginaPago);

// The same for the texts of the line in grid row `fila` (`tabla` its lines'
// table), then for its quantity, price and discount as their fields bound
// them: the refusal names the field and the row.
std::optional<RechazoFactura> RevisarLargosPartida(const QString &tabla, int fila,
                                                   const QList<std::pair<QString, QVariant>> &textos, double cantidad,
                                                   double precio, double dcto);

// The month lock of the edit window: a user neither administrator nor
// manager may save only an invoice stored in the current month and dated
// in it. `hoy` is the database's date.
std::optional<RechazoFactura> RevisarMesFactura(const QDateTime &fechaCargada, const QDateTime &fecha, const QDate &hoy,
                                                const Sesion &sesion);

// The folio box's range check on leaving it: the folio when it lies within
// the active series' range, else its first folio; nothing when the series
// is not active or not allowed to the user. Throws on a failed read.
std::optional<qint32> FolioEnRango(const BaseDatos &bd, qint32 ingreso, qint32 folio, const PermisosUsuario &permisos);
inline constexpr QStringView kSinFoliosFactura{u"Se requiere el registro de folios factura"};

// Whether the invoice series `d.Serie` already holds `folio`: the add save's
// check once it took the folio. On the server kind the same statement carries
// the look for a change of the series `d.Ingreso` (and the customer's
// row), left in `lectura` for the issue (ContextoEmision::serieAdelantada).
bool ExisteFolioFactura(const BaseDatos &bd, const DatosFactura &d, qint32 folio,
                        std::shared_ptr<LecturaSerieAdelantada> &lectura);

// The invoice key: the folio, and "-" and the series when there is one.
QString ClaveFactura(qint32 folio, const QString &serie);

// What the save works with besides the window.
struct ContextoGuardadoFactura
{
    BaseDatos bd;
    Sesion sesion;
    Empresa empresa;
    Carpetas carpetas;
    Comprobante comprobante; // as the last issue left it
    // Edit window: the key handed over by the list, and the invoice as it
    // was loaded (its customer, to recount that balance when it changes).
    QString clave;
    qint32 clienteAnterior = 0;
};

struct ResultadoGuardadoFactura
{
    bool guardado = false;
    QString clave;
    // A refusal of the save itself (a folio taken, an invoice changed
    // elsewhere), shown by the window like a check's.
    std::optional<RechazoFactura> rechazo;
    // The verdict; nothing when the scheme is none of the four.
    std::optional<ResultadoEmision> emision;
    // The products whose last-sale date the caller sets after the unit
    // (ActualizarFechaUltimaVenta). On the file kind the save sets them in
    // its own commit and leaves the list empty, unless setting them failed.
    QStringList codigos;
};

// The save of the add window (`alta` true) or of the edit window, as one
// unit of work: the next folio of the series under the series' lock and its
// existence (add), or the stored row re-read and locked (edit); the issue; the
// header with the totals of its lines (formed from the lines it writes, as a
// recomputation of the stored lines forms them), the lines, the summary row,
// the balances and the delivery-note marks.
// Anything that fails rolls everything back and throws ErrorVeltrano.
ResultadoGuardadoFactura GuardarFactura(const ContextoGuardadoFactura &ctx, SolicitudFactura &solicitud, bool alta);

// Marks the delivery notes named by the invoice's lines as taken by it:
// only notes still waiting ("POR FACTURAR") or already this invoice's, and
// only while the invoice is not cancelled. A note that could not be marked
// throws ErrorVeltrano naming it, so the save rolls back. A save that wrote
// the lines passes the distinct notes they name: they are then found by their
// keys, nothing is read back when all of them were marked, and none takes no
// statement at all.
void MarcarRemisionesFacturadas(const BaseDatos &bd, const QString &clave,
                                const std::optional<QStringList> &nombradas = std::nullopt);

// Deletes the summary rows of an invoice.
void BorrarResumenFactura(const BaseDatos &bd, const QString &clave);

// Sets the last-sale date of the listed products, in its own unit of work.
void ActualizarFechaUltimaVenta(const BaseDatos &bd, const QStringList &codigos, const QDate &fecha);
