/*
 * Ties the stock windows and print-outs to the names by which the rest of the program opens them.
 * The print-out entries ignore the key they are called with: each reads a pending object, which
 * has to be filled before the entry is called. The replenishment grid is also reached through a
 * link of two functions, one giving its date and one opening it, and both look for a grid already
 * open among the application's widgets.
 */
#include "instalarinventario.h"

#include "catalogs/herramientas/mdiinicioexportacion.h"
#include "catalogs/productos/panelkardex.h"
#include "catalogs/productos/reporteproductos.h"
#include "common/sesion/entorno.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"
#include "purchasing/licitaciones/licitaciones.h"
#include "reports/inventario/layoutsinventario.h"
#include "reports/inventario/ventanasinventario.h"
#include "reports/ventana/registroreportes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

RptLpa *rptLpaAbierta()
{
    // The hidden flag is the widget's own state: a grid that was closed and still awaits deletion
    // is skipped, while one whose parent window is hidden still counts as open. isVisible() would
    // miss the latter and a second grid would be opened.
    for (QWidget *w : QApplication::allWidgets()) {
        auto *v = qobject_cast<RptLpa *>(w);
        if (v && !v->testAttribute(Qt::WA_WState_Hidden))
            return v;
    }
    return nullptr;
}

// The replenishment grid among the main window's windows, brought forward
// when it is open.
void abrirRptLpa()
{
    if (RptLpa *v = rptLpaAbierta()) {
        // Inside the MDI area the grid's parent is its subwindow, and that is what has to be
        // activated; a grid shown on its own gives a null cast and needs only the call below.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget()))
            sub->mdiArea()->setActiveSubWindow(sub);
        v->activateWindow();
        return;
    }
    auto *v = new RptLpa;
    // The main window finds it under its menu name.
    v->setProperty("ventanaMenu", QStringLiteral("rptLpa"));
    // A grid shown on its own has no parent to free it, so closing it must. The next opening then
    // builds a new one.
    v->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea *area = nullptr;
    // The first visible main window whose central widget is an MDI area takes the grid. Without
    // one, the grid opens as a window of its own.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *principal = qobject_cast<QMainWindow *>(w);
        if (principal && principal->isVisible())
            area = qobject_cast<QMdiArea *>(principal->centralWidget());
        if (area)
            break;
    }
    if (area) {
        QMdiSubWindow *sub = area->addSubWindow(v);
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        v->show();
    }
}

// The tender comparison as it was handed over: another workstation may
// refill the shared work table meanwhile.
void mostrarLicitacion()
{
    const ComparativoLicitacion &c = ComparativoLicitacionPendiente();
    const Entorno &e = entorno();
    try {
        const DisenoReporte d = DisenoLicitacion(c.Titulo, TextoEmitio(e.sesion.Equipo, e.sesion.Usuario));
        DocumentoReporte documento = PaginarReporteDiferido(d, FilasLicitacion(c.padre, c.registro), Ahora());
        FrmVistaReporte::MostrarDocumento(QStringLiteral("PrnLicitacion1"), std::move(documento),
                                          QStringLiteral("Cotización Proveedores"), false);
    } catch (const ErrorVeltrano &error) {
        // A notice found for the error number replaces the description and is shown as a warning;
        // with no notice, the description itself is shown as critical. The catch covers design,
        // rows, pagination and display alike.
        const QString aviso = AvisoErrorReporte(error.numero(), QString());
        MsgBox(aviso.isEmpty() ? error.descripcion() : aviso, Botones::Aceptar,
               aviso.isEmpty() ? Icono::Critico : Icono::Exclamacion);
    }
}

} // namespace

void InstalarReportesInventario()
{
    RegistrarVentana<RptCostoInventario>(QStringLiteral("rptCostoInventario"));
    RegistrarVentana<RptMvtosInventario>(QStringLiteral("rptMvtosInventario"));
    RegistrarVentana<RptObsoletosProductos>(QStringLiteral("rptObsoletosProductos"));
    RegistrarVentana<RptObsoletosLpa>(QStringLiteral("rptObsoletosLpa"));
    RegistrarVentana<RptLpa>(QStringLiteral("rptLpa"));
    Manejadores &m = manejadores();

    EnlaceLpa &lpa = EnlaceRptLpa();
    // A null date is the answer when no grid is open, so the caller has to test for it.
    lpa.fecha = [] {
        const RptLpa *v = rptLpaAbierta();
        return v ? v->fecha() : QDate();
    };
    lpa.abrir = abrirRptLpa;

    // The stock history of the panel's own work database, which a newer
    // work database of another window cannot take away.
    m.reportes.insert(QStringLiteral("PrnProductos0"), [](const QString &) {
        const ImpresionKardex &k = KardexPendiente();
        DatosReporte datos;
        datos.Base = k.trabajo.bd;
        datos.Etiquetas.insert(QStringLiteral("Tienda"), k.Almacen);
        FrmVistaReporte::Mostrar(LayoutInventario(QStringLiteral("PrnProductos0")), datos);
    });
    // The product list's statements carry the user's saved filter: they run
    // on the read-only connection only.
    m.reportes.insert(QStringLiteral("PrnProductos1"), [](const QString &) {
        const ReporteProductos &r = ReporteProductosPendiente();
        DatosReporte datos;
        datos.Titulo = r.Titulo;
        try {
            // When the read-only connection cannot be had, the entry reports the error and ends;
            // it does not fall back to the ordinary connection.
            datos.Base = entorno().base.conexionDeLectura();
        } catch (const ErrorVeltrano &e) {
            MsgBox(e.descripcion(), Botones::Aceptar, Icono::Critico);
            return;
        }
        ComandoJerarquico c(datos.Base.traducir(r.Padre));
        CapituloComando h;
        h.nombre = r.NombreHijo;
        // The text is already translated for this connection, so both forms hold the same
        // statement and either one may be picked.
        h.formaAccess = h.formaSqlServer = datos.Base.traducir(r.Hijo);
        h.columnasPadre = {r.CampoPadre};
        h.columnasHijo = {r.CampoHijo};
        c.capitulos = {h};
        datos.Comando = c;
        FrmVistaReporte::Mostrar(LayoutInventario(QStringLiteral("PrnProductos1")), datos);
    });
    m.reportes.insert(QStringLiteral("PrnLicitacion1"), [](const QString &) { mostrarLicitacion(); });
}
