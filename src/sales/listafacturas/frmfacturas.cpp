/*
 * Builds the invoice list window on the shared fiscal list base and adds what belongs to invoices
 * alone: preview, product search and the floating movements panel. The constructor registers the
 * document, adds the toolbar buttons in position order, binds the keys and ties the panel to the
 * current row. Buttons and keys end in the same public methods, and those methods check the
 * button's position number before they act, so no way in skips the guard. Stamping, Pdf and
 * sending run in the base, steered by the constant table below.
 */
#include "frmfacturas.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "fiscal/timbrado/timbrarfactura.h"
#include "lists/ventanalista/busquedalineas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/panelmovimientos.h"

#include <QAction>
#include <QToolBar>

namespace {

using TeclaFactura = TeclaLista<FrmFacturas>;
using ModificadoresFactura = ModificadoresTecla;

// Ctrl+1 and Ctrl+2 both show the invoice: in the table.
const BusquedasLista<FrmFacturas> kBusquedasFacturas{&FrmFacturas::BuscarFolio,       &FrmFacturas::BuscarCliente,
                                                     &FrmFacturas::BuscarAgente,      &FrmFacturas::BuscarCodigo,
                                                     &FrmFacturas::BuscarDescripcion, nullptr};
// Each entry calls a public method instead of the action itself, so a key press meets the same
// guard as the button. Ctrl+3 passes an empty watermark.
const TeclaFactura kTeclasFacturas[] = {
    {Qt::Key_1, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.VerFactura(); }},
    {Qt::Key_2, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.VerFactura(); }},
    {Qt::Key_3, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.Pdf(QString()); }},
    {Qt::Key_A, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.MostrarMovimientos(); }},
    {Qt::Key_T, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.Timbrar(); }},
    {Qt::Key_X, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.CancelarFolioFiscal(); }},
    {Qt::Key_I, ModificadoresFactura::ConCtrl, [](FrmFacturas &v) { v.Enviar(); }},
};

// The base keeps a reference to this table, so it must outlive the windows; namespace scope gives
// it that. The third value is false, so Pdf and Enviar skip the password check here. The members
// of AccionesFacturas are looked up when a button runs, not when this constant is built.
const ListaFiscal kFiscalFacturas{QStringLiteral("factura"),
                                  &RegistroActual::Factura,
                                  false,
                                  &AccionesFacturas::timbrar,
                                  &AccionesFacturas::cancelarFolioFiscal,
                                  &AccionesFacturas::verFactura,
                                  &TimbrarFactura,
                                  QStringLiteral("Facturas en Formato Acrobat Pdf"),
                                  QStringLiteral("Facturas en PDF / XML (*.pdf)(*.xml)|*.pdf;*.xml")};

} // namespace

FrmFacturas::FrmFacturas(QWidget *padre)
    : FrmListaFiscal(QStringLiteral("Facturas"), kFiscalFacturas, padre)
{
    fijarDocumento(QStringLiteral("FrmFacturas"), QStringLiteral("factura"));
    iniciarDocumentos({QStringLiteral("FrmFacturasA"), QStringLiteral("FrmFacturasC"), &RegistroActual::Factura},
                      Cuarta::Hueco, QStringLiteral("Insert, Ctrl-Insert"));
    // From here to agregarCerrar the order of the calls fixes the positions, and the separator
    // takes one too. The guards below use them as literals (7, 10, 12), so a button inserted in
    // between would shift them.
    agregarTimbrar();
    const auto ver = [this] { VerFactura(); };
    menuBoton(agregarBoton(QStringLiteral("Ver"), QStringLiteral("Ctrl-1, Ctrl-2"), ver),
              {{QStringLiteral("Normal"), ver},
               {QStringLiteral("Agrupar"), ver},
               {QStringLiteral("En 1 hoja"), ver},
               {QStringLiteral("-"), {}},
               {QStringLiteral("Diseño"), ver}});
    agregarPdfYEnviar(QStringLiteral("Ctrl-3"));
    agregarCodigoYDescripcion([this] { BuscarCodigo(); }, [this] { BuscarDescripcion(); });
    Toolbar1->addSeparator();
    agregarBoton(QStringLiteral("Mvtos"), QStringLiteral("Ctrl-A"), [this] { MostrarMovimientos(); });
    agregarCerrar(true);
    fijarTeclas(kBusquedasFacturas, kTeclasFacturas);

    // The panel receives the session function itself, not its result, and the lambda reads the key
    // when it is called, so both give the values of that moment.
    Frame2 = new PanelMovimientos(&MovimientosDeLaSesion, this);
    seguirConPanel(Frame2, [this] { return claveActual(); });
}

FrmFacturas::~FrmFacturas() = default;

void FrmFacturas::MarcarFacturasSinTimbrar()
{
    marcarSinTimbrar();
}

void FrmFacturas::VerFactura()
{
    if (!operacionPermitida(7))
        return;
    LlamarAccionLista(accionesFacturas().vistaPrevia, QStringLiteral("facturas"), claveActual());
}

void FrmFacturas::buscarProducto(bool porCodigo)
{
    // The enabled test comes first, so a disabled button never leads to the password check.
    if (!habilitado(10) || !VerificarSeguridad(*this, 10))
        return;
    // Repaints only when the search reports success; a search that returns false leaves the
    // colours as they were.
    if (BuscarEnLineas(*this, {QStringLiteral("factura"), QStringLiteral("[facturas detalles]")}, porCodigo,
                       entorno().base.esServidor()))
        MarcarFacturasSinTimbrar();
}

void FrmFacturas::BuscarCodigo()
{
    buscarProducto(true);
}

void FrmFacturas::BuscarDescripcion()
{
    buscarProducto(false);
}

void FrmFacturas::MostrarMovimientos()
{
    if (!habilitado(12))
        return;
    Frame2->MostrarSobre(*Frame1, claveActual());
}
