/*
 * Runs the payables and purchasing report windows through one shared procedure. Each window
 * supplies its filter controls and a Reporte, a set of functions called with the chosen option's
 * index, and VentanaCompras does the rest. MostrarReporte reads the filters, fills the grid,
 * formats its columns and, when printing, passes title, command and rows on to mostrarLayout.
 * Lists are found by number, so the numbers in a window's Reporte have to match those its
 * constructor gives to agregarLista. RptProductosComprados alone replaces the reading of filters
 * and the choice of layout.
 */
#include "rptcompras.h"

#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/compras/layoutscompras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

// The most-sold products' layouts belong to the sales reports; until they
// are part of the program their print says it is not available yet.
#include "reports/productos/layoutsvendidas.h"

namespace vc {

// Leaves the list numbers at Reporte's defaults, option list 9 and no type, status or warehouse
// list; documento and comprados change them afterwards.
VentanaCompras::Reporte reporte(decltype(VentanaCompras::Reporte::rejilla) rejilla,
                                decltype(VentanaCompras::Reporte::columnas) columnas,
                                decltype(VentanaCompras::Reporte::comando) comando,
                                decltype(VentanaCompras::Reporte::lectura) lectura,
                                decltype(VentanaCompras::Reporte::titulo) titulo,
                                decltype(VentanaCompras::Reporte::layout) layout, bool centrados)
{
    VentanaCompras::Reporte r;
    r.rejilla = std::move(rejilla);
    r.columnas = std::move(columnas);
    r.comando = std::move(comando);
    r.lectura = std::move(lectura);
    r.titulo = std::move(titulo);
    r.layout = std::move(layout);
    r.encabezadosCentrados = centrados;
    return r;
}

// The layout of an option by its name's stem and the option's number.
std::function<QString(int)> numerados(const QString &raiz)
{
    // List indices start at 0 and layout names at 1, so PrnCxP with index 0 gives PrnCxP1. The
    // stem is captured by copy because the returned function outlives this call.
    return [raiz](int indice) { return raiz + QString::number(indice + 1); };
}

} // namespace vc

VentanaCompras::VentanaCompras(const QString &nombre, const QString &caption, Reporte reporte, QWidget *padre)
    : VentanaReporte(nombre, caption, padre)
    , m_reporte(std::move(reporte))
{}

// The first item, no selection and a list the window does not have all give an empty string, so
// leerFiltros can ask for each list without checking that it exists.
QString VentanaCompras::elegido(int indice) const
{
    QComboBox *c = Combo(indice);
    return c && c->currentIndex() > 0 ? c->currentText() : QString();
}

// Box 0 and the period are read unconditionally, so every window's constructor has to add them.
// Box 1, the bank, is added only by RptCxP, hence the test; in the other windows banco keeps its
// default.
FiltrosCompras VentanaCompras::leerFiltros()
{
    FiltrosCompras f;
    f.proveedor = leerNumero(0);
    if (Datos(1))
        f.banco = leerNumero(1);
    f.desde = Desde();
    f.hasta = Fecha(1)->date();
    f.tipo = elegido(m_reporte.listaTipo);
    f.status = elegido(m_reporte.listaStatus);
    f.almacen = elegido(m_reporte.listaAlmacen);
    return f;
}

// The option and the filters are read once at the start, so the grid, title, command and rows of a
// run all describe the same selection.
void VentanaCompras::MostrarReporte(bool Imprimir)
{
    const int indice = Combo(m_reporte.lista)->currentIndex();
    const FiltrosCompras filtros = leerFiltros();
    const BaseDatos &base = entorno().base;
    if (!Imprimir) {
        // The grid alone shows its first screen at once.
        const SentenciaCompras s = m_reporte.rejilla(indice, filtros);
        mostrarEnRejilla(s.sql(base), s.valores);
        aplicarColumnas(indice);
        return;
    }
    // One read for the grid and the print; the grid's captions are its
    // statement's field names.
    const LecturaCompartidaCompras lectura = m_reporte.lectura(indice, filtros);
    // These names pick the grid's fields out of a read that also carries the print's columns.
    // Renaming a caption without renaming the statement's field would break the match.
    QStringList columnas;
    for (const ColumnaRejillaCompras &c : m_reporte.columnas(indice))
        columnas << c.caption;
    const std::shared_ptr<const FilasReporte> leidas = leerYMostrar(lectura.sentencia.sql(base),
                                                                    lectura.sentencia.valores, columnas);
    aplicarColumnas(indice);
    DatosReporte datos;
    datos.Titulo = m_reporte.titulo(indice, filtros);
    datos.Comando = m_reporte.comando(indice, filtros);
    // Without group columns the rows read are already the print's rows and are shared as they are.
    // Otherwise FilasImpresionCompras gathers the groups from the same lines, so no second query
    // is needed.
    datos.Filas = lectura.columnasGrupo == 0
                      ? leidas
                      : std::make_shared<const FilasReporte>(FilasImpresionCompras(leidas, lectura, base.esServidor()));
    // Stored before the layout is shown, so they describe this run even when looking up the layout
    // throws.
    layoutEntregado = m_reporte.layout(indice);
    datosEntregados = datos;
    mostrarLayout(layoutEntregado, datos);
}

void VentanaCompras::mostrarLayout(const QString &nombre, const DatosReporte &datos)
{
    imprimir(LayoutCompras(nombre), datos);
}

// Runs after the grid is filled, because the loop covers the columns the grid has by then. Column
// 0 is the fixed one, so grid column c takes definition c - 1, and the shorter side ends the loop:
// 8 grid columns with 9 definitions use the first 7.
void VentanaCompras::aplicarColumnas(int indice)
{
    const QList<ColumnaRejillaCompras> columnas = m_reporte.columnas(indice);
    const Rejilla::CambiosAgrupados cambios(*Fg1);
    for (int c = 1; c < Fg1->columnas() && c - 1 < columnas.size(); ++c) {
        const ColumnaRejillaCompras &col = columnas.at(c - 1);
        Fg1->fijarTexto(0, c, col.caption);
        Fg1->fijarAlineacionColumna(c, col.alineacion);
        // The window's centring wins, then the column's own heading alignment, where a negative
        // value means none, and last the alignment of its values.
        Fg1->fijarAlineacionFija(c, m_reporte.encabezadosCentrados  ? AlineacionRejilla::Centro
                                    : col.alineacionEncabezado >= 0 ? col.alineacionEncabezado
                                                                    : col.alineacion);
        // A width of 0 leaves the grid's current width alone.
        if (col.ancho > 0)
            Fg1->fijarAnchoColumna(c, col.ancho);
        Fg1->fijarFormatoColumna(c, col.formato);
    }
}

// ---------------------------------------------------------------- the windows

RptCxP::RptCxP(QWidget *padre)
    : VentanaCompras(QStringLiteral("rptCxP"), QStringLiteral("Relación de Cuentas x Pagar"),
                     vc::reporte(SentenciaRejillaCxP, ColumnasRejillaCxP, ComandoCxP, LecturaCxP, TituloCxP,
                                 vc::numerados(QStringLiteral("PrnCxP")), false),
                     padre)
{
    // The controls are added one by one instead of through proveedorYPeriodo because the bank box
    // goes between the supplier and the period. List 9 is the option list that Reporte expects by
    // default.
    agregarCaja(0, QStringLiteral("Proveedor:"), QStringLiteral("1,proveedores"),
                QStringLiteral("Catálogo de proveedores"));
    agregarCaja(1, QStringLiteral("Banco:"), QStringLiteral("1,bancos"), QStringLiteral("Catálogo de bancos"));
    nuevaFila();
    agregarPeriodo();
    agregarLista(9, QStringLiteral("Reporte"), ElementosCxP());
}

RptContraRecibos::RptContraRecibos(QWidget *padre)
    : VentanaCompras(QStringLiteral("rptContraRecibos"), QStringLiteral("Relación de ContraRecibos"),
                     vc::reporte(SentenciaRejillaContraRecibos, ColumnasRejillaContraRecibos, ComandoContraRecibos,
                                 LecturaContraRecibos, TituloContraRecibos,
                                 vc::numerados(QStringLiteral("PrnContraRecibo")), true),
                     padre)
{
    proveedorYPeriodo(QStringLiteral("Catálogo de Proveedores"));
    agregarLista(9, QStringLiteral("Reporte"), ElementosContraRecibos());
}

RptNotasProveedores::RptNotasProveedores(QWidget *padre)
    : VentanaCompras(QStringLiteral("rptNotasProveedores"), QStringLiteral("Relación de Notas Crédito Proveedores"),
                     vc::reporte(SentenciaRejillaNotasProveedor, ColumnasRejillaNotasProveedor, ComandoNotasProveedor,
                                 LecturaNotasProveedor, TituloNotasProveedor,
                                 vc::numerados(QStringLiteral("PrnNotasProveedor")), false),
                     padre)
{
    proveedorYPeriodo(QStringLiteral("Catálogo de proveedores"));
    agregarLista(9, QStringLiteral("Reporte"), ElementosNotasProveedor());
}

namespace vc {

// The purchases' and the orders' lists: type 0, status 1, option 2.
VentanaCompras::Reporte documento(VentanaCompras::Reporte r)
{
    // These numbers mirror the agregarLista calls in filtrosDocumento; changing one side alone
    // would read the option or a filter from the wrong list.
    r.lista = 2;
    r.listaTipo = 0;
    r.listaStatus = 1;
    return r;
}

} // namespace vc

// Adds what leerFiltros needs in every window: box 0 and the period.
void VentanaCompras::proveedorYPeriodo(const QString &ayuda)
{
    agregarCaja(0, QStringLiteral("Proveedor:"), QStringLiteral("1,proveedores"), ayuda);
    nuevaFila();
    agregarPeriodo();
}

void VentanaCompras::filtrosDocumento(const QStringList &status, const QStringList &opciones)
{
    proveedorYPeriodo(QStringLiteral("Catálogo de Proveedores"));
    agregarLista(0, QStringLiteral("Tipo"), TiposCompra());
    agregarLista(1, QStringLiteral("Status"), status);
    agregarLista(2, QStringLiteral("Reporte"), opciones);
}

// TituloCompras is overloaded and a std::function parameter cannot choose between overloads, so
// qOverload names the one that takes the index and the filters.
RptCompras::RptCompras(QWidget *padre)
    : VentanaCompras(QStringLiteral("rptCompras"), QStringLiteral("Relación de Compras"),
                     vc::documento(vc::reporte(SentenciaRejillaCompras, ColumnasRejillaCompras, ComandoCompras,
                                               LecturaCompras, qOverload<int, const FiltrosCompras &>(TituloCompras),
                                               vc::numerados(QStringLiteral("PrnCompras")), true)),
                     padre)
{
    filtrosDocumento(StatusCompra(), ElementosCompras());
}

RptOrdenesCompra::RptOrdenesCompra(QWidget *padre)
    : VentanaCompras(QStringLiteral("rptOrdenesCompra"), QStringLiteral("Relación de Ordenes de Compra"),
                     vc::documento(vc::reporte(SentenciaRejillaOrdenesCompra, ColumnasRejillaOrdenesCompra,
                                               ComandoOrdenesCompra, LecturaOrdenesCompra, TituloOrdenesCompra,
                                               vc::numerados(QStringLiteral("PrnOrdenesCompra")), true)),
                     padre)
{
    filtrosDocumento(StatusOrdenCompra(), ElementosOrdenesCompra());
}

namespace vc {

VentanaCompras::Reporte comprados()
{
    // Layout names come from LayoutComprados instead of a numbered stem, since these prints use
    // the most-sold products' layouts. The option list stays at 9, and the warehouse is read from
    // list 0, which the window labels Movimiento.
    VentanaCompras::Reporte r = reporte(SentenciaRejillaComprados, ColumnasRejillaComprados, ComandoComprados,
                                        LecturaComprados, TituloComprados, LayoutComprados, false);
    r.listaAlmacen = 0;
    r.listaStatus = 1;
    return r;
}

} // namespace vc

RptProductosComprados::RptProductosComprados(QWidget *padre)
    : VentanaCompras(QStringLiteral("rptProductosComprados"), QStringLiteral("Productos + Comprados"), vc::comprados(),
                     padre)
{
    proveedorYPeriodo(QStringLiteral("Catálogo de proveedores"));
    agregarLista(0, QStringLiteral("Movimiento"), AlmacenesComprados());
    agregarLista(1, QStringLiteral("Status"), StatusComprados());
    agregarLista(9, QStringLiteral("Reporte"), ElementosComprados());
    Checar = new QCheckBox(QStringLiteral("Ordenar Por Total"));
    Checar->setObjectName(QStringLiteral("Checar"));
    agregarControl(Checar);
}

// MostrarReporte reaches this through the virtual call, so the order by total applies to the grid
// and the print alike.
FiltrosCompras RptProductosComprados::leerFiltros()
{
    FiltrosCompras f = VentanaCompras::leerFiltros();
    f.porTotal = Checar->isChecked();
    return f;
}

// LayoutCompras would throw for these names, so the definition comes from LayoutVendidas. It is
// held by value, so the new caption stays with this print.
void RptProductosComprados::mostrarLayout(const QString &nombre, const DatosReporte &datos)
{
    DefinicionReporte d = LayoutVendidas(nombre);
    d.caption = QStringLiteral("Productos + Comprados");
    imprimir(d, datos);
}
