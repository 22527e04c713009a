/*
 * Runs two list windows, counter-receipts and supplier credit notes, from one class. A definition
 * record chosen at construction supplies the table and column names, the captions and the `notas`
 * flag, and the methods branch on that record. Toolbar items, keys and drop-down entries lead to
 * the same public methods, which check the rights of their toolbar position before they act.
 * Searches by line meet in buscarEnLineas, which turns the typed answer into bound values and a
 * condition on the lines' table.
 */
#include "frmlistacontrarecibos.h"

#include "catalogs/listas/busquedalista.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/teclaslista.h"
#include "platform/grid/rejilla.h"

#include <QAction>
#include <QToolBar>

#include <functional>

namespace {

using ListaContraRecibos = FrmListaContraRecibos;
using TeclaContraRecibos = TeclaLista<ListaContraRecibos>;
using MContraRecibos = ModificadoresTecla;

// Both F7 and the second drop-down item of "Compra" come through here, so key and button cannot
// drift apart when the rule changes.
void segundaBusquedaLista(ListaContraRecibos &v)
{
    if (v.definicion().notas)
        v.BuscarCodigo();
    else
        v.BuscarFacturaRemision();
}

// F4 is not here: these lists search no reference, and the key goes on to
// the grid. F6 the purchase; F7 the list's second search, in the table.
const BusquedasLista<ListaContraRecibos> kBusquedasContraRecibos{&ListaContraRecibos::BuscarFolio,
                                                                 &ListaContraRecibos::BuscarProveedor,
                                                                 nullptr,
                                                                 &ListaContraRecibos::BuscarCompra,
                                                                 nullptr,
                                                                 &ListaContraRecibos::VerDocumento};
const TeclaContraRecibos kTeclasContraRecibos[] = {
    {Qt::Key_F7, MContraRecibos::Ninguno, &segundaBusquedaLista},
};

} // namespace

// Built on the first call and kept until the program ends, which the windows rely on: they hold a
// reference to it, not a copy. The values are positional and must follow the field order of the
// struct. Document kind 0 sends each print, whatever its mode, to the built-in report.
const DefinicionListaContraRecibos &DefinicionContraRecibos()
{
    static const DefinicionListaContraRecibos d{QStringLiteral("FrmContraRecibos"),
                                                QStringLiteral("ContraRecibos"),
                                                QStringLiteral("contrarecibo"),
                                                QStringLiteral("contrarecibos detalles"),
                                                QStringLiteral("FrmContraRecibosA"),
                                                QStringLiteral("FrmContraRecibosC"),
                                                QStringLiteral("PrnVerContraRecibos1"),
                                                0,
                                                QStringLiteral("Factura/Remisión"),
                                                QStringLiteral("Cerrar"),
                                                false};
    return d;
}

// Same lifetime and field order as the counter-receipt definition. Kind 13 is not 0, so here a
// mode other than 1 reaches imprimirFormato(13, key). The final true switches the session field,
// the purchase search and F7 to their credit-note forms.
const DefinicionListaContraRecibos &DefinicionNotasProveedor()
{
    static const DefinicionListaContraRecibos d{QStringLiteral("FrmNotasProveedor"),
                                                QStringLiteral("Notas Proveedor"),
                                                QStringLiteral("nota"),
                                                QStringLiteral("notas proveedor detalles"),
                                                QStringLiteral("FrmNotasProveedorA"),
                                                QStringLiteral("FrmNotasProveedorC"),
                                                QStringLiteral("PrnVerNotasProveedor1"),
                                                13,
                                                QStringLiteral("Código"),
                                                QStringLiteral("Salir"),
                                                true};
    return d;
}

// The base takes its caption from the parameter, not from m_def: bases are initialised before
// members, so m_def is not bound yet at that point. The definition must outlive the window, as the
// two static ones do.
FrmListaContraRecibos::FrmListaContraRecibos(const DefinicionListaContraRecibos &definicion, QWidget *padre)
    : VentanaLista(definicion.caption, true, padre)
    , m_def(definicion)
{
    fijarDocumento(m_def.nombre, m_def.clave);
    // From here to agregarCerrar the calls lay the toolbar out from left to right. The methods
    // check fixed positions (1, 3, 6, 7), so adding, dropping or swapping an item here would move
    // those checks onto other buttons.
    iniciarDocumentos([this] { AbrirAltas(); }, [this] { AbrirCambios(); }, Cuarta::Separador);
    agregarVer(QStringLiteral("Ctrl-1, Ctrl-2"), [this](int modo) { VerDocumento(modo); });
    agregarDesplegable(
        QStringLiteral("Compra"), QStringLiteral("F6, F7"), [this] { BuscarCompra(); }, m_def.segundaBusqueda,
        [this] { segundaBusquedaLista(*this); });
    agregarCerrar(true, m_def.cerrar);
    fijarTeclas(kBusquedasContraRecibos, kTeclasContraRecibos);
}

QString FrmListaContraRecibos::claveActual()
{
    return LimpiarTexto(ValorColumna(*this, m_def.clave));
}

void FrmListaContraRecibos::AbrirAltas()
{
    // The add password is asked here and again when the add window saves.
    if (!habilitado(1) || !VerificarSeguridad(*this, 1))
        return;
    AbrirVentanaModal(m_def.altas, this);
}

void FrmListaContraRecibos::AbrirCambios()
{
    RegistroActual &r = entorno().registroActual;
    // The conditional picks the session field itself: r.Nota for notes, r.Contrarecibo otherwise.
    // The key goes as a function, so the row is read when abrirConFila asks for it and not while
    // the arguments are built.
    abrirConFila(3, m_def.cambios, m_def.notas ? r.Nota : r.Contrarecibo, [this] { return claveActual(); });
}

void FrmListaContraRecibos::VerDocumento(int modo)
{
    // The check of position 6 sits here because ImprimirDocumento makes none; code that calls that
    // method directly has to make its own.
    if (!operacionPermitida(6))
        return;
    ImprimirDocumento(claveActual(), modo);
}

void FrmListaContraRecibos::ImprimirDocumento(const QString &clave, int modo)
{
    // A counter-receipt has no designed format of its own here: "Diseño"
    // shows its fixed layout too. The layout is shown modeless: the list
    // stays usable.
    if (modo == 1 || m_def.documento == 0)
        verReporte(m_def.reporte, clave);
    else
        imprimirFormato(m_def.documento, clave);
}

void FrmListaContraRecibos::BuscarFolio()
{
    BuscarNumeroDocumento(*this, QStringLiteral("folio"));
}

void FrmListaContraRecibos::BuscarProveedor()
{
    BuscarNumeroDocumento(*this, QStringLiteral("proveedor"));
}

// Finds the documents with at least one line that meets condicionLinea, written against the alias
// "d" of the lines' table. `valores` must equal the number of "?" in that condition, since the one
// answer is repeated that many times: with 2, QVariantList(2, valor) holds it twice.
void FrmListaContraRecibos::buscarEnLineas(const QString &pregunta, const QString &condicionLinea, int valores,
                                           bool exacto)
{
    // The order matters: || stops at the first refusal, so a disabled button does not lead to a
    // password prompt.
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    const BaseDatos &bd = entorno().base;
    // The answer travels bound, once per "?" of the line's condition; "%"
    // and "_" typed mean themselves.
    BuscarEnLista(
        *this, m_def.clave, pregunta,
        [&](const QString &respuesta) {
            // An exact search binds the answer as typed; the others bind it as a "contains"
            // pattern, with its wildcards escaped by PatronContiene.
            const QVariant valor = exacto ? QVariant(respuesta) : QVariant(PatronContiene(respuesta));
            return CondicionBusqueda{CondicionConLineas(bd, m_def.clave, m_def.detalles, condicionLinea),
                                     QVariantList(valores, valor)};
        },
        true);
}

void FrmListaContraRecibos::BuscarCompra()
{
    const QString contiene = ComparacionContiene();
    // Each use of `contiene` brings one "?". The notes' condition uses it twice, for purchase and
    // invoice, and needs 2 values; the counter-receipts' uses it once and needs 1. Change the
    // condition and the count together.
    buscarEnLineas(QStringLiteral("Compra a Buscar"),
                   m_def.notas ? QStringLiteral("(d.compra%1 or d.factura%1)").arg(contiene)
                               : QStringLiteral("d.compra") + contiene,
                   m_def.notas ? 2 : 1, false);
}

void FrmListaContraRecibos::BuscarFacturaRemision()
{
    // The method is public and could be called on either list, so it does nothing for notes, whose
    // F7 is BuscarCodigo.
    if (m_def.notas)
        return;
    buscarEnLineas(QStringLiteral("Factura/Remisión a Buscar"),
                   QStringLiteral("(d.factura%1 or d.remision%1)").arg(ComparacionContiene()), 2, false);
}

void FrmListaContraRecibos::BuscarCodigo()
{
    // The mirror of the check in BuscarFacturaRemision: only notes search by product code. The
    // code is compared whole, so "A1" does not find "A10".
    if (!m_def.notas)
        return;
    buscarEnLineas(QStringLiteral("Código a Buscar"), QStringLiteral("d.codigo = ?"), 1, true);
}
