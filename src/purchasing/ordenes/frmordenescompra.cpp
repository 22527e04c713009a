/*
 * Shows the list of purchase orders, searches it, prints the current order and colours the rows by
 * status. The searches hand the work to the shared list routines and then call
 * colorearSiRecargada, which paints again only if the row marks are no longer active. Printing
 * starts from the key in the "orden" column of the current row.
 */
#include "frmordenescompra.h"

#include "guardadoorden.h"

#include "catalogs/listas/busquedalista.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/teclaslista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"

#include <QAction>
#include <QToolBar>

#include <functional>

namespace {

const BusquedasLista<FrmOrdenesCompra> kBusquedasOrdenes{
    &FrmOrdenesCompra::BuscarFolio,  &FrmOrdenesCompra::BuscarProveedor,   &FrmOrdenesCompra::BuscarReferencia,
    &FrmOrdenesCompra::BuscarCodigo, &FrmOrdenesCompra::BuscarDescripcion, &FrmOrdenesCompra::VerDocumento};

} // namespace

// Statuses such as "SURTIDO" and "BAJA" return no colours, so those rows keep the grid's normal
// look.
std::optional<ColoresFila> ColoresEstadoOrden(const QString &status)
{
    if (status == kPorSurtir)
        return kFilaRoja;
    if (status == kBackOrder)
        return kFilaAmarilla;
    return std::nullopt;
}

FrmOrdenesCompra::FrmOrdenesCompra(QWidget *padre)
    : VentanaLista(QStringLiteral("Ordenes de Compra"), true, padre)
{
    fijarDocumento(QStringLiteral("FrmOrdenesCompra"), QStringLiteral("orden"));
    // The calls from here to agregarCerrar build the toolbar in order. Moving one would shift the
    // positions that VerDocumento (6) and buscarEnLineas (7) test.
    iniciarDocumentos({QStringLiteral("FrmOrdenesCompraA"), QStringLiteral("FrmOrdenesCompraC"), &RegistroActual::Orden,
                       [this] { return ordenActual(); }},
                      Cuarta::Separador);
    agregarVer(QStringLiteral("Ctrl-1, Ctrl-2"), [this](int modo) { VerDocumento(modo); });
    agregarCodigoYDescripcion([this] { BuscarCodigo(); }, [this] { BuscarDescripcion(); });
    agregarCerrar(true);
    fijarTeclas(kBusquedasOrdenes);

    // Must exist before the colouring is registered on the next line, since ColorearEstados uses
    // it without testing for null.
    m_marca = new MarcaFilas(*Fg1, this);
    colorearAlCargar([this] { ColorearEstados(); }, true);
}

void FrmOrdenesCompra::ColorearEstados()
{
    // The column is found by name at each colouring, so its place in the list definition may
    // change. The rule captures the index by value because it can be called after this method has
    // returned.
    const int status = IndiceColumna(*this, QStringLiteral("status"));
    m_marca->aplicarConColumnas(
        {status}, [status](const Rejilla &grid, int fila) { return ColoresEstadoOrden(grid.texto(fila, status)); });
}

void FrmOrdenesCompra::colorearSiRecargada()
{
    // A search whose answer was empty loaded nothing: the grid keeps its
    // colours, refreshed rows included.
    if (!m_marca->activa())
        ColorearEstados();
}

// The key of the current row, cleaned before it is used to print.
QString FrmOrdenesCompra::ordenActual()
{
    return LimpiarTexto(ValorColumna(*this, QStringLiteral("orden")));
}

void FrmOrdenesCompra::VerDocumento(int modo)
{
    // Position 6 is the view button; when the operation is refused, nothing is printed.
    if (!operacionPermitida(6))
        return;
    ImprimirDocumento(ordenActual(), modo);
}

void FrmOrdenesCompra::ImprimirDocumento(const QString &clave, int modo)
{
    // The layout is shown modeless: the list stays usable. Kind 1: purchase
    // orders among the designed formats' documents.
    verEnModo(modo, QStringLiteral("PrnVerOrdenCompra1"), 1, clave);
}

void FrmOrdenesCompra::BuscarFolio()
{
    BuscarNumeroDocumento(*this, QStringLiteral("folio"));
    colorearSiRecargada();
}

void FrmOrdenesCompra::BuscarProveedor()
{
    BuscarNumeroDocumento(*this, QStringLiteral("proveedor"));
    colorearSiRecargada();
}

void FrmOrdenesCompra::BuscarReferencia()
{
    BuscarEnLista(*this, QStringLiteral("referencia"), QStringLiteral("Referencia a Buscar"),
                  BusquedaLista::ContieneTexto, true);
    colorearSiRecargada();
}

void FrmOrdenesCompra::buscarEnLineas(bool porCodigo)
{
    // The button state is tested first, so no password is asked for while position 7 is disabled.
    // Code and description share that position and therefore the same password line.
    if (!habilitado(7) || !VerificarSeguridad(*this, 7))
        return;
    // The text is sought in the order lines, and "orden" is the column that ties a matching line
    // to its row in this list.
    BuscarPorLineas(entorno().base, *this, QStringLiteral("orden"), QStringLiteral("ordenes de compra detalles"),
                    porCodigo);
    colorearSiRecargada();
}

void FrmOrdenesCompra::BuscarCodigo()
{
    buscarEnLineas(true);
}

void FrmOrdenesCompra::BuscarDescripcion()
{
    buscarEnLineas(false);
}
