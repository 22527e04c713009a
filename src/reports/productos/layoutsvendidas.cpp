/*
 * Describes the four layouts of products sold as tables of columns and hands them out by name.
 * Three come from one builder and differ in a few captions, fields and alignments; the fourth is a
 * wide list written out by itself. The tables are built once, and the definitions that
 * LayoutVendidas searches are made from that same list.
 */
#include "layoutsvendidas.h"

#include "reports/productos/columnastabla.h"

namespace {

constexpr auto kIzqVendidas = AlineacionReporte::Izquierda;
constexpr auto kCenVendidas = AlineacionReporte::Centro;
constexpr auto kDerVendidas = AlineacionReporte::Derecha;

// n is the layout's number, 1 to 3, and ends up in its name. All three group by the field Nombre,
// so the command decides what a group stands for. The fourth column shows the line on layout 1 and
// the brand on 2 and 3. Eight widths and seven gaps of 45 end at 10765.
TablaReporte agrupada(int n)
{
    TablaReporte t = TablaComercial(QStringLiteral("PrnVendidas%1").arg(n), OrientacionReporte::Vertical,
                                    QStringLiteral("Productos + Vendidos"));
    const QString cuarto = n == 1 ? QStringLiteral("Linea") : QStringLiteral("Marca");
    const unsigned g = kPieGrupoYReporte;
    // The report footer's sums stand on two staggered lines: the quantity
    // and the tax on the first, the subtotal and the total on the second.
    t.columnas = ColumnasSeguidas({
        {QStringLiteral("Código"), QStringLiteral("Codigo"), 1500},
        {QStringLiteral("Producto"), QStringLiteral("Producto"), 3600},
        {n == 3 ? QStringLiteral("Unidad") : QStringLiteral("Uda"), QStringLiteral("Unidad"), 600,
         n == 3 ? kIzqVendidas : kCenVendidas},
        {n == 1 ? QStringLiteral("Línea") : QStringLiteral("Marca"), cuarto, 700},
        {QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 1000, kDerVendidas, kFormatoImporte, g},
        {QStringLiteral("SubTotal"), QStringLiteral("SubTotal"), 1000, kDerVendidas, kFormatoImporte, g,
         FuncionReporte::Suma, 1},
        {QStringLiteral("I.V.A."), QStringLiteral("IVA"), 950, kDerVendidas, kFormatoImporte, g},
        {QStringLiteral("TOTAL $"), QStringLiteral("Total"), 1100, kDerVendidas, kFormatoImporte, g,
         FuncionReporte::Suma, 1},
    });
    t.grupos = {GrupoPorCampo(QStringLiteral("Nombre"))};
    return t;
}

QList<TablaReporte> crearTablasVendidas()
{
    QList<TablaReporte> r{agrupada(1), agrupada(2), agrupada(3)};
    TablaReporte t = TablaComercial(QStringLiteral("PrnVendidas4"), OrientacionReporte::Horizontal,
                                    QStringLiteral("Productos + Vendidos"));
    // This list has neither groups nor footer sums, as its columns leave pies at 0. Nine widths
    // adding up to 13700 and eight gaps of 45 end at 14060.
    t.columnas = ColumnasSeguidas({
        {QStringLiteral("Código"), QStringLiteral("Codigo"), 1600},
        {QStringLiteral("Producto"), QStringLiteral("Producto"), 4400},
        {QStringLiteral("Unidad"), QStringLiteral("Unidad"), 700, kCenVendidas},
        {QStringLiteral("Marca"), QStringLiteral("Marca"), 1500},
        {QStringLiteral("Linea"), QStringLiteral("Linea"), 1500},
        {QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 900, kCenVendidas},
        {QStringLiteral("Costo $"), QStringLiteral("Costo"), 1000, kDerVendidas, kFormatoImporte},
        {QStringLiteral("Venta $"), QStringLiteral("Venta"), 1000, kDerVendidas, kFormatoImporte},
        {QStringLiteral("Existencia\r\nActual"), QStringLiteral("Existencias"), 1100, kDerVendidas, kFormatoImporte},
    });
    // The stock heading holds a line break and needs the height of two lines. It is reached by
    // position, so it has to stay the last column.
    t.columnas.last().altoEncabezado = 2 * kRenglonTabla;
    r << t;
    return r;
}

} // namespace

const QList<TablaReporte> &TablasVendidas()
{
    return TablasUnaVez<crearTablasVendidas>();
}

const DefinicionReporte &LayoutVendidas(const QString &nombre)
{
    // Names are matched with their case here. The reference stays valid while the program runs, as
    // the definitions sit in a static list.
    return LayoutUnaVez<DefinicionesDeTablas<TablasVendidas>>(nombre);
}
