/*
 * Builds the orders report for the grid and for print, either one row per order or one per order
 * line. The filters become one condition, used by the grid statement and by the print command that
 * groups the rows under their customers. Columns, print tables and statements are tied by field
 * name, and the entry number doubles as the position of the layout, so a new column or form
 * touches several of these functions. The tables, layouts and filter lists are built on first use
 * and then shared.
 */
#include "reportepedidos.h"

#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "reports/productos/columnastabla.h"
#include "reports/remisiones/layoutsremisiones.h"
#include "reports/remisiones/sentenciasremisiones.h"

namespace {

using namespace AlineacionRejilla;
const QString kImportePedidos = QStringLiteral("#,##0.00");

// Opens the column list and ends in a comma, so the amounts or line columns must follow.
// kColaPedido then closes the list and opens the from clause with the alias o, after which joins
// may be added.
const QString kCabeceraPedido = QStringLiteral(
    "select o.Pedido, o.Cliente, c.Nombre, o.Fecha, o.Plazo, o.Tipo, o.Referencia, ");
const QString kColaPedido = QStringLiteral("o.Obs, o.Status, o.[Motivo de Baja], o.Usuario from pedidos o ");

ColumnaRejillaVentas columnaPedido(const QString &caption, int alineacion, int ancho, const QString &formato = {})
{
    // Every header cell centred.
    return {caption, alineacion, ancho, formato, Centro};
}

// Gives one right-aligned column per caption, in the order received, all with the same width and
// two-decimal format.
QList<ColumnaRejillaVentas> importesPedido(const QStringList &captions)
{
    QList<ColumnaRejillaVentas> r;
    for (const QString &c : captions)
        r << columnaPedido(c, Derecha, 1500, kImportePedidos);
    return r;
}

QList<TablaReporte> crearTablasPedidos()
{
    constexpr auto c = AlineacionReporte::Centro;
    constexpr auto d = AlineacionReporte::Derecha;
    const QString fecha = QStringLiteral("dd MMM yyyy");
    // The sum function is spelled out because renglon comes after it in the argument list.
    // Neighbouring totals alternate the value: Importe has 0, Descuento 1, SubTotal 0, Iva 1 and
    // Total 0.
    auto importe = [d](const QString &e, const QString &campo, int ancho, unsigned pies = 0, int renglon = 0) {
        return ColumnaSeguida(e, campo, ancho, d, kFormatoImporte, pies, FuncionReporte::Suma, renglon);
    };
    TablaReporte uno = TablaComercial(QStringLiteral("PrnPedidos1"), OrientacionReporte::Vertical,
                                      QStringLiteral("Pedidos"));
    // The eleven widths add up to 10900, under the 11370 that LayoutPedidos gives both tables. A
    // wider column has to fit in what is left.
    uno.columnas = ColumnasSeguidas(
        {ColumnaSeguida(QStringLiteral("Pedido"), QStringLiteral("Pedido"), 1000),
         ColumnaSeguida(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 1000, c, fecha),
         ColumnaSeguida(QStringLiteral("Plazo"), QStringLiteral("Plazo"), 450, c, kFormatoEntero),
         ColumnaSeguida(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 1000, c),
         ColumnaSeguida(QStringLiteral("Referencia"), QStringLiteral("Referencia"), 1300),
         importe(QStringLiteral("Importe"), QStringLiteral("Importe"), 1050, kPieGrupoYReporte),
         importe(QStringLiteral("Descuento"), QStringLiteral("Descuento"), 950, kPieGrupoYReporte, 1),
         importe(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 1050, kPieGrupoYReporte),
         importe(QStringLiteral("Iva"), QStringLiteral("Iva"), 950, kPieGrupoYReporte, 1),
         importe(QStringLiteral("Total"), QStringLiteral("Total"), 1050, kPieGrupoYReporte),
         ColumnaSeguida(QStringLiteral("Status"), QStringLiteral("Status"), 1100, c)});
    uno.grupos = {GrupoPorCampo(QStringLiteral("NombreCliente"), 6690)};
    // Starts as a copy to keep the orientation, caption and customer group of the first table;
    // only the name and the columns are replaced.
    TablaReporte dos = uno;
    dos.nombre = QStringLiteral("PrnPedidos2");
    // Widths add up to 10950. "Por Surtir" is written with its space because that is the alias the
    // details statement gives to d.Surtir. Precio is the one amount without totals.
    dos.columnas = ColumnasSeguidas(
        {ColumnaSeguida(QStringLiteral("Pedido"), QStringLiteral("Pedido"), 1000),
         ColumnaSeguida(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 1000, c, fecha),
         ColumnaSeguida(QStringLiteral("Codigo"), QStringLiteral("Codigo"), 1000),
         ColumnaSeguida(QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 2550),
         ColumnaSeguida(QStringLiteral("Unidad"), QStringLiteral("Unidad"), 500, c),
         importe(QStringLiteral("Por Surtir"), QStringLiteral("Por Surtir"), 900, kPieGrupoYReporte),
         importe(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 900, kPieGrupoYReporte, 1),
         importe(QStringLiteral("Precio"), QStringLiteral("Precio"), 950),
         importe(QStringLiteral("Total"), QStringLiteral("Total"), 1050, kPieGrupoYReporte),
         ColumnaSeguida(QStringLiteral("Status"), QStringLiteral("Status"), 1100, c)});
    return {uno, dos};
}

} // namespace

const QStringList &TiposPedidos()
{
    static const QStringList t{QStringLiteral("TODOS"),        QStringLiteral("DIRECTA"),    QStringLiteral("FACTURA"),
                               QStringLiteral("NOTA"),         QStringLiteral("COTIZACION"), QStringLiteral("PEDIDO"),
                               QStringLiteral("CONSIGNACION"), QStringLiteral("TICKET"),     QStringLiteral("SERVICIO"),
                               QStringLiteral("GARANTIA")};
    return t;
}

const QStringList &StatusPedidos()
{
    static const QStringList s{QStringLiteral("TODOS"), QStringLiteral("POR SURTIR"), QStringLiteral("SURTIDO"),
                               QStringLiteral("BACKORDER"), QStringLiteral("BAJA")};
    return s;
}

// Each part is added together with its value, so placeholders and values stay in step: period,
// customer, type, status. For customer 25, no type and status "SURTIDO", the condition holds the
// period, the customer and the status. The tests use the alias o, which the statements must give
// to pedidos.
CondicionVentas CondicionPedidos(const FiltrosPedidos &f)
{
    CondicionVentas c = CondicionPeriodo(QStringLiteral("o.fecha"), f.desde, f.hasta);
    c.agregarNumero(QStringLiteral("o.cliente = ?"), f.cliente);
    if (f.clienteConDecimales)
        c.agregarNinguno();
    c.agregarTexto(QStringLiteral("o.tipo = ?"), f.tipo);
    if (f.status != QLatin1String("TODOS"))
        c.agregar(QStringLiteral("o.status = ?"), f.status);
    return c;
}

// The values returned are those of the condition, in its order; the text around it has no
// placeholders of its own. The relation takes its amounts from the order and the details take them
// from each line, so the columns are qualified with o or d wherever both tables have the same
// name.
SentenciaVentas SentenciaPedidos(int entrada, const FiltrosPedidos &filtros)
{
    const CondicionVentas c = CondicionPedidos(filtros);
    const QString importes = QStringLiteral("o.Importe, o.Descuento, o.SubTotal, o.Iva, o.Total, ");
    const QString conCliente = QStringLiteral("inner join clientes c on o.cliente = c.numero where ");
    if (entrada == PeRelacion)
        return {kCabeceraPedido + importes + kColaPedido + conCliente + c.texto
                    + QStringLiteral(" order by o.serie, o.folio"),
                c.valores};
    // Rejects an unknown entry before the details text is built, so the code below can take
    // PeDetalles for granted.
    if (entrada != PeDetalles)
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    // With the inner join on the lines, an order without any is missing here although the relation
    // lists it. Sorting by d.item last keeps the lines of an order in sequence.
    return {kCabeceraPedido
                + QStringLiteral("d.Codigo, d.Descripcion, d.Unidad, d.Surtir as [Por Surtir], d.Cantidad, d.Precio, "
                                 "d.Importe, d.Descuento, d.SubTotal, d.Iva, d.Total, ")
                + kColaPedido + QStringLiteral("inner join [pedidos detalles] d on o.pedido = d.pedido ") + conCliente
                + c.texto + QStringLiteral(" order by o.serie, o.folio, d.item"),
            c.valores};
}

// Mirrors the select list of SentenciaPedidos in names and order, giving 16 columns for the
// relation and 22 for the details. The two must be edited together.
QList<ColumnaRejillaVentas> ColumnasPedidos(int entrada)
{
    QList<ColumnaRejillaVentas> r{columnaPedido(QStringLiteral("Pedido"), Centro, 1500),
                                  columnaPedido(QStringLiteral("Cliente"), Centro, 1200),
                                  columnaPedido(QStringLiteral("Nombre"), Izquierda, 3600),
                                  columnaPedido(QStringLiteral("Fecha"), Centro, 1500, QStringLiteral("dd mmm yyyy")),
                                  columnaPedido(QStringLiteral("Plazo"), Centro, 900),
                                  columnaPedido(QStringLiteral("Tipo"), Centro, 1500),
                                  columnaPedido(QStringLiteral("Referencia"), Izquierda, 2000)};
    const QStringList cinco{QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("SubTotal"),
                            QStringLiteral("Iva"), QStringLiteral("Total")};
    // The line columns go between the order's heading and its closing columns, as in the
    // statement. Precio is put before the five shared amounts, so the details show six amounts and
    // the relation five.
    if (entrada == PeDetalles)
        r << columnaPedido(QStringLiteral("Codigo"), Izquierda, 1500)
          << columnaPedido(QStringLiteral("Descripcion"), Izquierda, 3600)
          << columnaPedido(QStringLiteral("Unidad"), Centro, 900)
          << columnaPedido(QStringLiteral("Por Surtir"), Derecha, 1200, kImportePedidos)
          << columnaPedido(QStringLiteral("Cantidad"), Derecha, 1200, kImportePedidos)
          << importesPedido(QStringList{QStringLiteral("Precio")} + cinco);
    else
        r << importesPedido(cinco);
    r << columnaPedido(QStringLiteral("Obs"), Izquierda, 2000) << columnaPedido(QStringLiteral("Status"), Centro, 1500)
      << columnaPedido(QStringLiteral("Motivo de Baja"), Izquierda, 2000)
      << columnaPedido(QStringLiteral("Usuario"), Centro, 1800);
    return r;
}

// Takes the same filters for the customers and for the rows beneath them, so a customer is chosen
// by the same tests as its orders. The alias passed has to match the one in CondicionPedidos.
ComandoJerarquico ComandoPedidos(int entrada, const FiltrosPedidos &filtros)
{
    return ComandoPorClientes(QStringLiteral("pedidos"), QStringLiteral("o"), CondicionPedidos(filtros),
                              SentenciaPedidos(entrada, filtros));
}

// The text ends in a space so that the dates can follow. Any entry other than PeRelacion gets the
// details title, without an error.
QString TituloPedidos(int entrada, const QDate &desde, const QDate &hasta)
{
    return TituloPeriodo(entrada == PeRelacion ? QStringLiteral("RELACION DE PEDIDOS POR CLIENTE DE LA FECHA ")
                                               : QStringLiteral("DETALLES DE PEDIDOS POR CLIENTE DE LA FECHA "),
                         desde, hasta);
}

const QList<TablaReporte> &TablasPedidos()
{
    static const QList<TablaReporte> t = crearTablasPedidos();
    return t;
}

const DefinicionReporte &LayoutPedidos(int entrada)
{
    // Keeps the order of TablasPedidos, so position 0 is the relation and 1 the details, the same
    // values as EntradaPedidos. A table inserted in between would pair entries with the wrong
    // layout.
    static const QList<DefinicionReporte> d = [] {
        QList<DefinicionReporte> r;
        for (const TablaReporte &t : TablasPedidos())
            r << DefinicionConAncho(t, 11370);
        return r;
    }();
    // Checked before QList::at, which requires an index inside the list; with two layouts, -1 and
    // 2 both throw.
    if (entrada < 0 || entrada >= d.size())
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    return d.at(entrada);
}
