/*
 * Runs the tender list window: it builds the toolbar and shortcut keys, and starts the bid window,
 * the comparison print and the searches. Buttons and keys lead to the same methods, so the guards
 * inside the bid, print and product search methods hold for both. The selected tender's key
 * reaches the bid window through the session's current record, while the print finds its rows in a
 * shared slot that is filled just before it is called.
 */
#include "frmlicitaciones.h"

#include "licitaciones.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QToolBar>

namespace {

using TeclaLicitacion = TeclaLista<FrmLicitaciones>;
using ModificadoresLicitacion = ModificadoresTecla;

// No F4; Ctrl+1 and Ctrl+2 both print the comparison: in the table.
const BusquedasLista<FrmLicitaciones> kBusquedasLicitaciones{
    &FrmLicitaciones::BuscarFolio,  &FrmLicitaciones::BuscarProveedor,   nullptr,
    &FrmLicitaciones::BuscarCodigo, &FrmLicitaciones::BuscarDescripcion, nullptr};
const TeclaLicitacion kTeclasLicitaciones[] = {
    {Qt::Key_1, ModificadoresLicitacion::ConCtrl, [](FrmLicitaciones &v) { v.ImprimirComparativo(); }},
    {Qt::Key_2, ModificadoresLicitacion::ConCtrl, [](FrmLicitaciones &v) { v.ImprimirComparativo(); }},
    {Qt::Key_L, ModificadoresLicitacion::ConCtrl, [](FrmLicitaciones &v) { v.AbrirLicitar(); }},
};

} // namespace

// The order of these calls fixes the positions that the guards name by number: 6 in
// ImprimirComparativo, 7 in buscarProducto and 9 in AbrirLicitar. An item put in between would
// make those numbers point at other buttons.
FrmLicitaciones::FrmLicitaciones(QWidget *padre)
    : VentanaLista(QStringLiteral("Licitaciones"), true, padre)
{
    fijarDocumento(QStringLiteral("FrmLicitaciones"), QStringLiteral("licitacion"));
    iniciarDocumentos(
        {QStringLiteral("FrmLicitacionesA"), QStringLiteral("FrmLicitacionesC"), &RegistroActual::Licitacion},
        Cuarta::Separador);
    // Both items print the comparison.
    agregarVer(QStringLiteral("Ctrl-1, Ctrl-2"), [this](int) { ImprimirComparativo(); });
    agregarCodigoYDescripcion([this] { BuscarCodigo(); }, [this] { BuscarDescripcion(); });
    // This separator takes position 8, which puts "Licitar" at 9.
    Toolbar1->addSeparator();
    agregarBoton(QStringLiteral("Licitar"), QStringLiteral("Ctrl-L"), [this] { AbrirLicitar(); });
    agregarCerrar(true);
    fijarTeclas(kBusquedasLicitaciones, kTeclasLicitaciones);
}

void FrmLicitaciones::AbrirLicitar()
{
    if (!operacionPermitida(9))
        return;
    // The bid window reads this key while it is being constructed, and again when it loads prices
    // and saves, so it must be set before the window opens.
    entorno().registroActual.Licitacion = claveDocumento();
    AbrirVentanaModal(QStringLiteral("FrmLicitacionesP"), this);
}

void FrmLicitaciones::ImprimirComparativo()
{
    if (!operacionPermitida(6))
        return;
    // The key comes from the key column wherever the designer put it; the
    // title is the list's second column, as the print has always shown it.
    const QString clave = claveDocumento();
    // Index 2 exists only from three columns up; a list with fewer prints without a title.
    const QString titulo = Fg1->columnas() > 2 ? Fg1->texto(Fg1->fila(), 2) : QString();
    ComparativoLicitacion comparativo;
    // A failed build returns here, so the pending comparison is not replaced by a half-filled one
    // and no print opens.
    if (!ConManejoDeErrores([&] { comparativo = ConstruirComparativo(entorno().base, clave, titulo); }))
        return;
    ComparativoLicitacionPendiente() = comparativo;
    LlamarManejador(manejadores().reportes, QStringLiteral("PrnLicitacion1"), clave);
}

void FrmLicitaciones::BuscarFolio()
{
    BuscarNumeroDocumento(*this, QStringLiteral("folio"));
}

void FrmLicitaciones::BuscarProveedor()
{
    BuscarNumeroDocumento(*this, QStringLiteral("proveedor"));
}

void FrmLicitaciones::buscarProducto(bool porCodigo)
{
    // The button test comes first, so a disabled search ends before the security check runs.
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    // The tenders with a line of that code, or of a product whose description
    // holds the text as typed ("%" and "_" are themselves): the lines keep no
    // description of their own.
    BuscarEnLista(
        *this, QStringLiteral("licitacion"),
        porCodigo ? QStringLiteral("Código a Buscar") : QStringLiteral("Descripción a Buscar"),
        [porCodigo](const QString &respuesta) {
            // Both queries yield tender keys and hold one placeholder, matching the single value
            // passed below.
            const QString lineas = porCodigo
                                       ? QStringLiteral(
                                           "select d.licitacion from [licitaciones detalles] d where d.codigo = ?")
                                       : QStringLiteral(
                                             "select d.licitacion from [licitaciones detalles] d join productos p "
                                             "on p.codigo = d.codigo where p.producto")
                                             + ComparacionContiene();
            // With "in", a tender appears once even when three of its lines match, which a join
            // would list three times.
            return CondicionBusqueda{QStringLiteral("where t.licitacion in (") + lineas + QLatin1Char(')'),
                                     {porCodigo ? respuesta : PatronContiene(respuesta)}};
        },
        true);
}

void FrmLicitaciones::BuscarCodigo()
{
    buscarProducto(true);
}

void FrmLicitaciones::BuscarDescripcion()
{
    buscarProducto(false);
}
