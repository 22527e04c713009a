/*
 * Runs the purchase list, where toolbar buttons, menu items and keys lead to the same methods, so
 * a guard inside a method covers every way of starting it. Windows opened from here get their
 * subject through shared state written just before opening: eleccionCompra() for an addition,
 * registroActual for a change or a viewer. The key of the current purchase comes from
 * compraActual, which reads the selected row. The functions at the end are not part of the list:
 * they show one document by its key with saving switched off.
 */
#include "frmcompras.h"

#include "frmcompra.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/busquedalineas.h"
#include "lists/ventanalista/teclaslista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"
#include "purchasing/listacompras/panelmovimientoscompra.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

namespace {

using TeclaCompras = TeclaLista<FrmCompras>;
using ModCompras = ModificadoresTecla;

// F4 the supplier's delivery note or invoice.
const BusquedasLista<FrmCompras> kBusquedasCompras{&FrmCompras::BuscarFolio,           &FrmCompras::BuscarProveedor,
                                                   &FrmCompras::BuscarRemisionFactura, &FrmCompras::BuscarCodigo,
                                                   &FrmCompras::BuscarDescripcion,     &FrmCompras::Imprimir};
// The purchase list's own keys.
const TeclaCompras kTeclasCompras[] = {
    {Qt::Key_Insert, ModCompras::ConCtrl, [](FrmCompras &v) { v.AbrirAltas(kGastos.toString()); }},
    {Qt::Key_Insert, ModCompras::SinCtrl, [](FrmCompras &v) { v.AbrirAltas(kAlmacen.toString()); }},
    {Qt::Key_A, ModCompras::ConCtrl, [](FrmCompras &v) { v.MostrarMovimientos(); }},
};

} // namespace

// The order of these calls sets the toolbar positions, and the methods below check their rights by
// those numbers: 1 to add, 6 to view, 7 for both line searches, 9 for the movements. A button or
// separator put in between shifts the later ones and makes them check the wrong right.
FrmCompras::FrmCompras(QWidget *padre)
    : VentanaLista(QStringLiteral("Compras"), true, padre)
{
    fijarDocumento(QStringLiteral("FrmCompras"), QStringLiteral("compra"));
    menuBoton(iniciarDocumentos([this] { AbrirAltas(kAlmacen.toString()); }, [this] { AbrirCambios(); },
                                Cuarta::Separador, QStringLiteral("Insert, Ctrl-Insert")),
              {{QStringLiteral("Gastos"), [this] { AbrirAltas(kGastos.toString()); }}});
    agregarVer(QStringLiteral("Ctrl-1, Ctrl-2"), [this](int modo) { Imprimir(modo); });
    agregarCodigoYDescripcion([this] { BuscarCodigo(); }, [this] { BuscarDescripcion(); });
    Toolbar1->addSeparator();
    agregarBoton(QStringLiteral("Mvtos"), QStringLiteral("Ctrl-A"), [this] { MostrarMovimientos(); });
    agregarCerrar(true);
    fijarTeclas(kBusquedasCompras, kTeclasCompras);

    Frame2 = new PanelMovimientosCompra(&MovimientosDeLaSesion, this);
    // The panel gets a function, not a key, so it can ask for the current purchase again when the
    // row changes.
    seguirConPanel(Frame2, [this] { return compraActual(); });
}

FrmCompras::~FrmCompras() = default;

QString FrmCompras::compraActual()
{
    // The column is found by name, so its place in the list does not matter.
    return LimpiarTexto(ValorColumna(*this, QStringLiteral("compra")));
}

void FrmCompras::AbrirAltas(const QString &almacen)
{
    // The password is asked for only when the button is enabled, since the first test ends the
    // condition.
    if (!habilitado(1) || !VerificarSeguridad(*this, 1))
        return;
    // Must come before the window opens, because PrepararCompra reads the choice while the window
    // is being prepared.
    eleccionCompra().AlmacenElegido = almacen;
    AbrirVentanaModal(QStringLiteral("FrmComprasA"), this);
}

void FrmCompras::AbrirCambios()
{
    // The edit window applies password rule 3 when it saves.
    abrirConFila(3, QStringLiteral("FrmComprasC"), entorno().registroActual.Compra, [this] { return compraActual(); });
}

void FrmCompras::Imprimir(int modo)
{
    if (!operacionPermitida(6))
        return;
    verEnModo(modo, QStringLiteral("PrnVerCompras1"), 2, compraActual());
}

void FrmCompras::BuscarFolio()
{
    BuscarNumeroDocumento(*this, QStringLiteral("folio"));
}

void FrmCompras::BuscarProveedor()
{
    BuscarNumeroDocumento(*this, QStringLiteral("proveedor"));
}

void FrmCompras::BuscarRemisionFactura()
{
    // The condition below names both columns, so the search needs both in the list and stops if
    // either is missing.
    if (IndiceColumna(*this, QStringLiteral("remision")) <= 0 || IndiceColumna(*this, QStringLiteral("factura")) <= 0) {
        MsgBox(QStringLiteral("No se encuentra la columna [remision] y [factura]"), Botones::Aceptar, Icono::Critico);
        MostrarFilas(*this);
        return;
    }
    // Either number holds the text as typed ("%" and "_" are themselves), in
    // every year; the text is bound.
    BuscarEnLista(
        *this, QStringLiteral("remision"), QStringLiteral("Remisión o Factura a Buscar"),
        [](const QString &respuesta) {
            // The pattern is bound twice, once for each column. The parentheses keep the two
            // alternatives together, so that a condition joined with "and" would apply to both.
            const QString patron = PatronContiene(respuesta);
            return CondicionBusqueda{QStringLiteral("where (t.remision") + ComparacionContiene()
                                         + QStringLiteral(" or t.factura") + ComparacionContiene() + QLatin1Char(')'),
                                     {patron, patron}};
        },
        true);
}

void FrmCompras::buscarEnLineas(bool porCodigo)
{
    // Code and description share position 7, so one guard serves both searches.
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    BuscarEnLineas(*this, {QStringLiteral("compra"), QStringLiteral("[compras detalles]")}, porCodigo,
                   entorno().base.esServidor());
}

void FrmCompras::BuscarCodigo()
{
    buscarEnLineas(true);
}

void FrmCompras::BuscarDescripcion()
{
    buscarEnLineas(false);
}

void FrmCompras::MostrarMovimientos()
{
    if (!operacionPermitida(9))
        return;
    Frame2->MostrarSobre(*Frame1, compraActual());
}

void VerCompraSoloLectura(const QString &clave)
{
    // The key is written before the window is built, because its constructor loads from there. It
    // stays in registroActual afterwards.
    entorno().registroActual.Compra = clave;
    FrmComprasC ventana(QApplication::activeWindow(), true);
    ventana.exec();
}

namespace {

void verDocumentoProveedor(const QString &ventana, QString RegistroActual::*registro, const QString &clave)
{
    Entorno &e = entorno();
    // Saving is off for as long as this object lives, so it must be a named local that outlasts
    // the modal call; a temporary would end on this very line. Its destructor also runs if opening
    // the window throws.
    const LecturaSinGuardar lectura(e.sesion);
    // The pointer to member picks which key is written, Pago or Nota, so one routine serves both
    // kinds of document.
    e.registroActual.*registro = clave;
    AbrirVentanaModal(ventana, QApplication::activeWindow());
}

} // namespace

void VerPagoProveedorSoloLectura(const QString &clave)
{
    verDocumentoProveedor(QStringLiteral("FrmCxPc"), &RegistroActual::Pago, clave);
}

void VerNotaProveedorSoloLectura(const QString &clave)
{
    verDocumentoProveedor(QStringLiteral("FrmNotasProveedorC"), &RegistroActual::Nota, clave);
}
