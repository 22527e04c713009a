/*
 * Moves a sale between the screen's widgets, the session and the database routines, in three
 * steps: store a new sale, open a stored one, store a changed one. Both saves copy the screen into
 * a plain value, run the save, and go on to the ticket and the next sale only when the result says
 * the sale was stored. Opening works the other way: header first, then lines, then the state that
 * decides what can be edited. It also leaves the stored hour and line orders in `ventaAbierta`,
 * which the later save of changes reads back.
 */
#include "operacionesventa.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/guardadoventa/guardadoventa.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/partidastpv.h"
#include "pos/ventatpv/reglasventatpv.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// The ticket of a stored sale. The sale is already stored: a failure here is
// shown naming its key, and the caller goes on to the next sale.
void imprimirGuardada(const SolicitudTicket &s)
{
    // The inner catches only reword the failure so that it names the key; the outer wrapper then
    // shows it, so nothing reaches the caller and its call to NuevaVenta still runs.
    ConManejoDeErrores([&] {
        try {
            LlamarManejador(manejadoresTpv().impresiones, kImprimirTicket, s);
        } catch (const ErrorVeltrano &x) {
            throw ErrorVeltrano(QStringLiteral("La remisión %1 quedó guardada, pero su ticket no se imprimió: %2")
                                    .arg(s.clave, x.descripcion()),
                                x.numero());
        } catch (const std::exception &x) {
            throw ErrorVeltrano(QStringLiteral("La remisión %1 quedó guardada, pero su ticket no se imprimió: %2")
                                    .arg(s.clave, QString::fromUtf8(x.what())));
        }
    });
}

// What a new sale and the changes of a saved one take alike from the screen
// and the session: the lines and their tax, the user, station and store, and
// whether the stock may go below zero.
template<typename Venta>
void datosDePantalla(Venta &d, const FrmTpv &pantalla, const VarianteTpv &v, const Entorno &e)
{
    // A template because the two value types share these field names but no base; a field renamed
    // in one of them stops this from compiling. The rate and the lines come from the same grid, so
    // both must be read before the screen moves to another sale.
    d.impuesto = ImpuestoDeVentaTpv(v, *pantalla.Fg1);
    d.lineas = LineasDeVentaTpv(v, *pantalla.Fg1);
    d.guardarSinExistencias = e.empresa.Guardar_Sin_Existencias;
    d.usuario = e.sesion.Usuario;
    d.equipo = e.sesion.Equipo;
    d.tienda = e.sesion.Tienda;
}

// The save `guardar` runs, when it stored the sale. A failure is shown; so is
// a refusal from inside the save (the unit rolled back, the sale stays on the
// screen, the grid takes the focus).
std::optional<ResultadoVentaTpv> guardada(FrmTpv &pantalla, const std::function<ResultadoVentaTpv()> &guardar)
{
    // Two different ways to fail end in the same empty result: a throw leaves through the first
    // return, already shown, while a refusal arrives as a normal value with `guardada` false and
    // its text in `rechazo`. Callers need only test the optional.
    ResultadoVentaTpv r;
    if (!ConManejoDeErrores([&] { r = guardar(); }))
        return std::nullopt;
    if (!r.guardada) {
        MsgBox(r.rechazo, Botones::Aceptar, Icono::Exclamacion);
        pantalla.Fg1->setFocus();
        return std::nullopt;
    }
    return r;
}

// A null name, as for a customer number without a row, gives the text "F1".
QString nombreCliente(const BaseDatos &bd, qint32 cliente)
{
    const QVariant nombre = bd.escalar(QStringLiteral("select nombre from clientes where numero = ?"), {cliente});
    return nombre.isNull() ? QStringLiteral("F1") : LimpiarTexto(nombre);
}

} // namespace

// Everything the save needs is copied into `venta` first. Folio, key and session are updated only
// after the save succeeds, so a refused sale keeps its screen as it was. NuevaVenta comes last
// because the screen still belongs to the stored sale until then.
void GuardarVenta(FrmTpv &pantalla, const CobroVenta &cobro)
{
    Entorno &e = entorno();
    SesionTpv &tpv = sesionTpv();
    const VarianteTpv &v = pantalla.variante();
    VentaTpvAGuardar venta;
    venta.pantalla = v.pantalla;
    venta.serie = pantalla.Serie->text();
    venta.cobro = cobro;
    venta.agente = pantalla.agenteVenta();
    datosDePantalla(venta, pantalla, v, e);
    venta.guardarPrecios = tpv.configuracionTpv.GuardarPrecioModificadoEnProductos == QLatin1String("S");
    venta.hora = Ahora();
    const auto r = guardada(pantalla, [&] { return GuardarVentaTpv(e.base, venta); });
    if (!r)
        return;
    pantalla.Folio->setText(QString::number(r->folio));
    pantalla.Remision->setText(r->clave);
    tpv.ventaTpv.Remision = r->clave;
    tpv.ventaTpv.Tipo = cobro.tipo;
    SolicitudTicket s;
    s.clave = r->clave;
    s.imprimir = true;
    s.zonas = true;
    s.abrirCajon = true;
    imprimirGuardada(s);
    pantalla.NuevaVenta();
}

// Each read has its own error wrapper, so a failed one leaves its default value and the steps
// after it continue with that.
void AbrirVenta(FrmTpv &pantalla)
{
    Entorno &e = entorno();
    SesionTpv &tpv = sesionTpv();
    VentaTpv &venta = tpv.ventaTpv;
    const VarianteTpv &v = pantalla.variante();
    const QString clave = venta.Remision;

    VentaGuardadaTpv h;
    ConManejoDeErrores([&] { h = LeerEncabezadoVentaTpv(e.base, clave); });
    if (h.encontrada) {
        // Stopped before the stored date is written to Fecha further down.
        pantalla.Timer1->stop();
        pantalla.Serie->setText(h.serie);
        pantalla.Folio->setText(QString::number(h.folio));
        pantalla.Remision->setText(h.remision);
        // Not every screen has this field; the one test covers both the reference and the notes,
        // while the customer field is filled regardless.
        if (pantalla.Datos(2)) {
            pantalla.Datos(0)->setText(h.referencia);
            pantalla.Datos(2)->setText(h.obs);
        }
        pantalla.Datos(1)->setText(QString::number(h.cliente));
        ConManejoDeErrores([&] { pantalla.Nombre(0)->setText(nombreCliente(e.base, h.cliente)); });
        pantalla.Fecha->setText(FormatoFecha(h.hora, QStringLiteral("dd/mmmm/yyyy  hh:mm:ss AM/PM")));
        venta.Tipo = h.tipo;
        venta.Referencia = h.referencia;
        venta.Cliente = h.cliente;
        venta.Observaciones = h.obs;
        venta.TipoFijo = h.tipo.left(1);
        pantalla.Status->setText(h.status);
    }

    QList<LineaGuardadaTpv> lineas;
    ConManejoDeErrores([&] { lineas = LeerLineasVentaTpv(e.base, clave, e.sesion.Tienda); });
    const DerechosTpv derechos = pantalla.derechos();
    // The grid is set up before it is filled, and marked only after the state is known, since
    // marking depends on whether changes are allowed.
    IniciarPartidasTpv(v, *pantalla.Fg1, derechos);
    LlenarRejillaVentaTpv(v, *pantalla.Fg1, lineas);

    // A header that was not found passes an empty status, which is not "POR FACTURAR", so the sale
    // opens for consultation only.
    const QString estado = EstadoAlAbrirVentaTpv(v, h.encontrada ? h.status : QString(), e.permisosUsuario.Remisiones,
                                                 lineas);
    // Replaces the stored status written above: from here on the label holds the screen's state.
    pantalla.Status->setText(estado);
    const bool cambios = estado == kVentaCambios;
    MarcarPartidasTpv(v, *pantalla.Fg1, cambios, derechos);
    pantalla.Fg1->fijarEditable(CeldaEditableTpv(*pantalla.Fg1, pantalla.Fg1->columna(), cambios));
    // Cleared first, so that the orders and hour of a sale opened earlier cannot pass into this
    // one. One pair is kept per stored line, even with an empty order, because the save matches
    // them by code and sequence.
    pantalla.ventaAbierta = {};
    if (h.encontrada) {
        pantalla.ventaAbierta.hora = h.hora;
        for (const LineaGuardadaTpv &g : std::as_const(lineas))
            pantalla.ventaAbierta.pedidos << std::pair{g.linea.Codigo, g.pedido};
    }
    pantalla.CalcularTotalesVenta();
    if (pantalla.Costo)
        pantalla.Costo->setText(CostoConImpuestoTpv(v, *pantalla.Fg1, pantalla.Fg1->fila()));
}

// The key is taken from the screen's Remision field, and the lines from the grid as it now stands;
// `cargadas` adds the lines as they were opened, so the save can hand their orders on to the new
// lines.
void GuardarCambiosVenta(FrmTpv &pantalla, const CobroVenta &cobro)
{
    Entorno &e = entorno();
    SesionTpv &tpv = sesionTpv();
    const VarianteTpv &v = pantalla.variante();
    CambiosVentaTpv c;
    c.clave = pantalla.Remision->text();
    c.referencia = cobro.referencia;
    c.observaciones = cobro.observaciones;
    datosDePantalla(c, pantalla, v, e);
    c.cargadas = pantalla.ventaAbierta.pedidos;
    // The stored hour is kept so that a change does not move the sale in time; the present hour
    // serves only when the opened sale had no valid one.
    c.hora = pantalla.ventaAbierta.hora.isValid() ? pantalla.ventaAbierta.hora : Ahora();
    const auto r = guardada(pantalla, [&] { return GuardarCambiosVentaTpv(e.base, c); });
    if (!r)
        return;
    tpv.ventaTpv.Remision = r->clave;
    // An empty type from the checkout leaves the session's type as it was.
    if (!cobro.tipo.isEmpty())
        tpv.ventaTpv.Tipo = cobro.tipo;
    // A reprint: always asked, with its banner, no zone slips, no drawer.
    SolicitudTicket s;
    s.clave = r->clave;
    s.imprimir = true;
    s.reimpresion = true;
    imprimirGuardada(s);
    pantalla.NuevaVenta();
}

// The two saves share a signature that takes the checkout and so go into `guardados`; opening
// takes only the screen and goes into `operaciones`.
void InstalarGuardadoVenta()
{
    ManejadoresTpv &m = manejadoresTpv();
    m.guardados.insert(kGuardarVenta, &GuardarVenta);
    m.guardados.insert(kGuardarCambiosVenta, &GuardarCambiosVenta);
    m.operaciones.insert(kAbrirVenta, &AbrirVenta);
}
