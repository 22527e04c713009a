/*
 * Describes, lays out, colours and checks the grids that hold the lines of each document type.
 * DisenoPartidas lists the columns and DisenarPartidas applies them to a grid; ReglasDePartidas
 * says which columns to highlight and ConfigurarPartidas paints them, so the layout has to be
 * applied first. The two tables share nothing but column numbers: item 0 of a layout is grid
 * column 1, because column 0 holds the row numbers. Moving a column therefore means changing its
 * rules, and the fixed column numbers in ValidarPartidas and AplicarDescuentoGlobal, as well.
 */
#include "partidas.h"

#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QPalette>

namespace {

const QString Numero = QStringLiteral("#,###.##");
// DisenarPartidas looks for the line feed in this text to decide whether the caption row needs
// more height.
const QString DosLineas = QStringLiteral("\r\n");

// Both ends are included, and the result is empty when `desde` is greater than `hasta`. rango(1,
// 5) + {7, 10} gives 1, 2, 3, 4, 5, 7, 10.
QList<int> rango(int desde, int hasta)
{
    QList<int> r;
    for (int i = desde; i <= hasta; ++i)
        r << i;
    return r;
}

// A column of the design: R columns show the amount format unless told
// otherwise ("-" for none).
ColumnaPartidas col(const QString &titulo, int ancho, char alineacion, const QString &formato = QString())
{
    ColumnaPartidas c;
    c.titulo = titulo;
    c.ancho = ancho;
    c.alineacion = QLatin1Char(alineacion);
    // The default applies to 'R' alone, so a centred number has to name its format. The "-" is for
    // right-aligned columns that hold no amount, such as the dates of the customer payments.
    if (formato == QLatin1String("-"))
        c.formato.clear();
    else
        c.formato = formato.isEmpty() && alineacion == 'R' ? Numero : formato;
    return c;
}

// A hidden column still takes up its number, so the ones after it keep theirs.
ColumnaPartidas oculta(ColumnaPartidas c)
{
    c.oculta = true;
    return c;
}

// A line's figures from its amount to its total, as most detail grids show
// them.
QList<ColumnaPartidas> columnasCifras(int anchoIva = 1200, int anchoTotal = 1500)
{
    // Seven columns whose numbers depend on what goes before them. After five columns they are 6
    // to 12, with Dcto % at 7 and Iva % at 10; after the six of the orders, 7 to 13, with 8 and
    // 11; after the seven of the credit notes, 8 to 14, with 9 and 12. The rules use these
    // numbers.
    return {
        col(QStringLiteral("Importe $"), 1200, 'R'),     col(QStringLiteral("Dcto %"), 900, 'R'),
        col(QStringLiteral("Dcto $"), 1200, 'R'),        col(QStringLiteral("SubTotal $"), 1200, 'R'),
        col(QStringLiteral("Iva %"), 900, 'R'),          col(QStringLiteral("Iva $"), anchoIva, 'R'),
        col(QStringLiteral("Total $"), anchoTotal, 'R'),
    };
}

// Columns 1 to 12 of the product documents: code, description, unit,
// quantity, price and the figures.
QList<ColumnaPartidas> columnasProducto(const QString &descripcion, const QString &precio)
{
    return QList<ColumnaPartidas>{
               col(QStringLiteral("Código <F1>"), 1500, 'L'),
               col(descripcion, 2895, 'L'),
               col(QStringLiteral("Uda"), 705, 'C'),
               col(QStringLiteral("Cantidad"), 1155, 'R'),
               col(precio, 1200, 'R'),
           }
           + columnasCifras();
}

// The cost, commission and profit columns of the sales lines.
QList<ColumnaPartidas> columnasUtilidad()
{
    // After the twelve product columns these are 13 to 17: Costo Total $ at 14, Comisión % at 15
    // and Utilidad $ at 17. In the customer orders, which have one column more, each moves up by
    // one.
    return {
        col(QStringLiteral("Costo $"), 1200, 'R'),    col(QStringLiteral("Costo Total $"), 1500, 'R'),
        col(QStringLiteral("Comisión %"), 1500, 'R'), col(QStringLiteral("Comisión $"), 1500, 'R'),
        col(QStringLiteral("Utilidad $"), 1140, 'R'),
    };
}

// Columns 1 to 17 of the sales documents (delivery notes, quotations, and with
// changes transfers and invoices).
QList<ColumnaPartidas> columnasVenta(const QString &descripcion, const QString &precio)
{
    return columnasProducto(descripcion, precio) + columnasUtilidad();
}

// The hidden tax rate and cost of the store's ticket lines.
QList<ColumnaPartidas> columnasOcultasTpv()
{
    // They follow the visible columns, so they are 10 and 11 in the first ticket grid and 8 and 9
    // in the other two.
    return {oculta(col(QStringLiteral("Impuesto %"), 1200, 'R')), oculta(col(QStringLiteral("Costo $"), 1200, 'R'))};
}

int anchoColumnaCero(qint16 tipo)
{
    switch (tipo) {
    case TipoPartidas::Tpv1:
    case TipoPartidas::Tpv2:
    case TipoPartidas::Tpv3:
        return 480;
    case TipoPartidas::AddendaCoppel:
        return 315;
    default:
        return 300;
    }
}

} // namespace

// Gives the column numbers, as the grid counts them, that ConfigurarPartidas highlights. Each case
// must agree with the column order of the same type in DisenoPartidas. A type without a case, such
// as Actualizar, keeps the defaults of ReglasPartidas.
ReglasPartidas ReglasDePartidas(qint16 tipo, bool precioTpvEditable)
{
    ReglasPartidas r;
    switch (tipo) {
    case TipoPartidas::Compras:
        // After the first five come Dcto % (7), Iva % (10), Caducidad (14) and Posición (15).
        r.marcadas = rango(1, 5) + QList<int>{7, 10, 14, 15};
        break;
    case TipoPartidas::OrdenesCompra:
        // Column 4, Por Surtir, is left out; it also pushes the quantity to 5 and the price to 6.
        r.marcadas = rango(1, 3) + QList<int>{5, 6, 8, 11};
        break;
    case TipoPartidas::Pedidos:
        r.marcadas = rango(1, 3) + QList<int>{5, 6, 8, 11, 16};
        r.utilidad = 18;
        // Total $ and Costo Total $, one place further than the 12 and 14 of the other sales
        // documents.
        r.totales = {13, 15};
        break;
    case TipoPartidas::Traspasos:
        // Columns 5 to 17 are hidden in this layout, so of these only the code (1), the quantity
        // (4) and Observaciones (23) can be seen marked.
        r.marcadas = {1, 4, 5, 7, 10, 13, 15, 23};
        r.utilidad = 17;
        break;
    case TipoPartidas::Remisiones:
    case TipoPartidas::Cotizaciones:
        // Column 15 is Comisión %; the cost at 13 is marked for invoices and transfers but not
        // here.
        r.marcadas = rango(1, 5) + QList<int>{7, 10, 15};
        r.utilidad = 17;
        r.totales = {12, 14};
        break;
    case TipoPartidas::Tpv1:
        r.marcadas = {1, 5, 6, 7};
        r.filasTpv = true;
        break;
    case TipoPartidas::Tpv2:
        r.marcadas = {1, 5, 6};
        r.filasTpv = true;
        break;
    case TipoPartidas::Tpv3:
        // This grid has the quantity moved to the front, so 1 is the quantity and 2 the code. Only
        // the columns up to the quantity's old place shift, which leaves the price at 6, as in
        // Tpv2.
        r.marcadas = {1, 2};
        if (precioTpvEditable)
            r.marcadas << 6;
        r.filasTpv = true;
        break;
    case TipoPartidas::Produccion:
        r.marcadas = rango(1, 4) + QList<int>{6};
        break;
    case TipoPartidas::Facturas:
        r.marcadas = rango(1, 5) + QList<int>{7, 10, 13, 15};
        r.utilidad = 17;
        r.totales = {12, 14};
        break;
    case TipoPartidas::FacturasDeRemisiones:
        // Unlike a plain invoice, the description (2) and the unit (3) are not marked.
        r.marcadas = {1, 4, 5, 7, 10, 13, 15};
        r.utilidad = 17;
        r.totales = {12, 14};
        break;
    case TipoPartidas::PagosClientes:
        // The one column marked is the payment, Abono <F8>. In the supplier grid it is 9, since a
        // reference column comes second there.
        r.marcadas = {8};
        break;
    case TipoPartidas::PagosProveedores:
        r.marcadas = {9};
        break;
    case TipoPartidas::NotasCliente:
    case TipoPartidas::NotasProveedor:
        // Column 2 is skipped: Depto for customers, the invoice or delivery note for suppliers.
        // Columns 9 and 12 are Dcto % and Iva %.
        r.marcadas = QList<int>{1} + rango(3, 7) + QList<int>{9, 12};
        break;
    case TipoPartidas::Licitaciones:
        r.marcadas = {1, 3, 4};
        break;
    case TipoPartidas::Ajustes:
        // Code, Entradas, Salidas and Costo $; the two stock columns, 4 and 7, stay unmarked.
        r.marcadas = {1, 5, 6, 8};
        break;
    case TipoPartidas::AddendaCoppel:
        r.todasMarcadas = true;
        break;
    default:
        break;
    }
    return r;
}

// Builds the columns in grid order from the shared groups plus each type's own. `ventanaCambios`
// adjusts widths and a few columns, but never moves an existing column to another number. A type
// without a case returns an empty list, which leaves the grid with column 0 alone.
QList<ColumnaPartidas> DisenoPartidas(qint16 tipo, bool ventanaCambios)
{
    QList<ColumnaPartidas> c;
    switch (tipo) {
    case TipoPartidas::Compras: {
        const int anchoFechas = ventanaCambios ? 1140 : 1200;
        c = columnasProducto(QStringLiteral("Descripción  <F2>"), QStringLiteral("Precio $"));
        // Orden is column 13 and Salida 16. The two dates are centred and name their format
        // themselves.
        c << col(QStringLiteral("Orden"), 1500, 'C')
          << col(QStringLiteral("Caducidad"), anchoFechas, 'C', QStringLiteral("Short Date"))
          << col(QStringLiteral("Posición"), anchoFechas, 'C')
          << col(QStringLiteral("Salida"), anchoFechas, 'C', QStringLiteral("Short Date"));
        break;
    }
    case TipoPartidas::OrdenesCompra:
    case TipoPartidas::Pedidos: {
        const bool pedidos = tipo == TipoPartidas::Pedidos;
        c = {
            col(pedidos ? QStringLiteral("Código <F1> <F3>") : QStringLiteral("Código <F1>"), 1500, 'L'),
            col(QStringLiteral("Descripción <F2>"), 2895, 'L'),
            col(QStringLiteral("Uda"), 705, 'C'),
            col(QStringLiteral("Por Surtir"), 1155, 'R'),
            col(QStringLiteral("Cantidad"), 1155, 'R'),
            col(pedidos ? QStringLiteral("Precio $ <F1>") : QStringLiteral("Precio $"), 1200, 'R'),
        };
        c += columnasCifras();
        // Only customer orders get these columns, which is why their rules name a profit column
        // and those of the purchase orders do not.
        if (pedidos)
            c += columnasUtilidad();
        break;
    }
    case TipoPartidas::Remisiones:
    case TipoPartidas::Cotizaciones:
        c = columnasVenta(QStringLiteral("Descripción <F2>"), QStringLiteral("Precio $ <F1>"));
        // Existencias and Pedido become 18 and 19; a quotation ends at the profit column, 17.
        if (tipo == TipoPartidas::Remisiones)
            c << col(QStringLiteral("Existencias"), 1200, 'R') << col(QStringLiteral("Pedido"), 1200, 'C');
        break;
    case TipoPartidas::Traspasos:
        c = columnasVenta(QStringLiteral("Descripción"), QStringLiteral("Precio $ <F1>"));
        // The loop counts grid columns, hence the i - 1: it hides list items 4 to 16, from the
        // price to the profit. They are hidden rather than left out so that the numbering stays
        // that of the other sales documents.
        for (int i = 5; i <= 17; ++i)
            c[i - 1].oculta = true;
        for (int a = 1; a <= 5; ++a) {
            ColumnaPartidas x = col(QStringLiteral("Existencias") + DosLineas + QStringLiteral("Almacen%1").arg(a),
                                    1500, 'R');
            // In the changes window the five stock columns, 18 to 22, stay in place but hidden, so
            // Observaciones is 23 in both windows. Clearing the titles also removes their line
            // break, without which the caption row keeps its usual height.
            if (ventanaCambios) {
                x.titulo.clear();
                x.oculta = true;
            }
            c << x;
        }
        c << col(QStringLiteral("Observaciones"), 3600, 'L');
        break;
    case TipoPartidas::Facturas:
    case TipoPartidas::FacturasDeRemisiones: {
        c = columnasVenta(QStringLiteral("Descripción  <F2>"), QStringLiteral("Precio $"));
        c << col(QStringLiteral("Remisión"), 1500, 'C')
          << oculta(col(QStringLiteral("Ti"), 600, 'C', QStringLiteral("#,###")))
          << oculta(col(QStringLiteral("Tf"), 600, 'C', QStringLiteral("#,###")));
        ColumnaPartidas ent = oculta(col(QStringLiteral("Ent"), 2700, 'L'));
        ColumnaPartidas med = oculta(col(QStringLiteral("Med"), 2700, 'L'));
        // Both columns are left-aligned, and their captions would be too without this flag.
        ent.tituloCentrado = med.tituloCentrado = true;
        c << ent << med;
        break;
    }
    case TipoPartidas::Tpv1:
        c = {
            col(QStringLiteral("Codigo <F1>"), 1155, 'L'),
            col(QStringLiteral("Producto"), 3405, 'L'),
            col(QStringLiteral("Unidad"), 600, 'C'),
            col(QStringLiteral("Existen"), 660, 'R'),
            col(QStringLiteral("Cantidad"), 900, 'R'),
            col(QStringLiteral("Precio <F1>"), 1095, 'R', QStringLiteral("#,###.####")),
            col(QStringLiteral("Dcto %"), 705, 'R'),
            col(QStringLiteral("Importe $"), 1200, 'R'),
            col(QStringLiteral("Total $"), 1200, 'R'),
        };
        c += columnasOcultasTpv();
        break;
    case TipoPartidas::Tpv2:
    case TipoPartidas::Tpv3:
        c = {
            col(QStringLiteral("Codigo <F1>"), 1500, 'L'),
            col(QStringLiteral("Producto"), 4200, 'L'),
            col(QStringLiteral("Unidad"), 900, 'C'),
            col(QStringLiteral("Existen"), 660, 'R'),
            col(QStringLiteral("Cantidad"), 900, 'R'),
            col(QStringLiteral("Precio <F1>"), 1200, 'R', QStringLiteral("#,###.####")),
            col(QStringLiteral("Total $"), 1200, 'R'),
        };
        c += columnasOcultasTpv();
        // The third ticket grid takes the quantity first.
        if (tipo == TipoPartidas::Tpv3)
            c.move(4, 0);
        break;
    case TipoPartidas::Produccion:
        c = {
            col(QStringLiteral("Código <F1>"), 1500, 'L'), col(QStringLiteral("Descripción"), 3900, 'L'),
            col(QStringLiteral("Uda"), 705, 'C'),          col(QStringLiteral("Cantidad"), 1095, 'R'),
            col(QStringLiteral("Consumo"), 1095, 'R'),     col(QStringLiteral("Costo $"), 1200, 'R'),
            col(QStringLiteral("Total $"), 1200, 'R'),
        };
        break;
    case TipoPartidas::PagosClientes:
        // The two Saldo $ columns share a caption: 9 is the visible one and 10 the hidden one.
        c = {
            col(QStringLiteral("Factura"), 1200, 'C'),
            col(QStringLiteral("Fecha"), 1200, 'R', QStringLiteral("-")),
            col(QStringLiteral("Plazo"), 600, 'C'),
            col(QStringLiteral("Vence"), 1200, 'R', QStringLiteral("-")),
            col(QStringLiteral("Total $"), 1200, 'R'),
            col(QStringLiteral("Abonos $"), 1200, 'R'),
            col(QStringLiteral("Notas Crédito $"), 1500, 'R'),
            col(QStringLiteral("Abono <F8>"), 1200, 'R'),
            col(QStringLiteral("Saldo $"), 1200, 'R'),
            oculta(col(QStringLiteral("Saldo $"), 1500, 'R')),
        };
        break;
    case TipoPartidas::PagosProveedores:
        // The supplier grid repeats the customer one with a reference column added at 2, so the
        // later columns are one number higher. That column is right-aligned but holds a reference,
        // so "-" keeps the amount format off it.
        c = {
            col(QStringLiteral("Compra"), 1200, 'C'),
            col(QStringLiteral("Factura/") + DosLineas + QStringLiteral("Remisión"), 900, 'R', QStringLiteral("-")),
            col(QStringLiteral("Fecha"), 1200, 'C'),
            col(QStringLiteral("Plazo"), 600, 'C'),
            col(QStringLiteral("Vence"), 1200, 'C'),
            col(QStringLiteral("Total $"), 1095, 'R'),
            col(QStringLiteral("Abonos $"), 1095, 'R'),
            col(QStringLiteral("Notas") + DosLineas + QStringLiteral("Crédito $"), 1005, 'R'),
            col(QStringLiteral("Abono <F8>"), 1200, 'R'),
            col(QStringLiteral("Saldo $"), 1095, 'R'),
            oculta(col(QStringLiteral("Saldo $"), 1500, 'R')),
        };
        break;
    case TipoPartidas::NotasCliente:
        c = {
            col(QStringLiteral("Factura <F1>"), 1800, 'C'), col(QStringLiteral("Depto"), 1395, 'L'),
            col(QStringLiteral("Código <F1>"), 1500, 'L'),  col(QStringLiteral("Descripción  <F2>"), 3000, 'L'),
            col(QStringLiteral("Uda"), 705, 'C'),           col(QStringLiteral("Cantidad"), 1155, 'R'),
            col(QStringLiteral("Precio $"), 1200, 'R'),
        };
        // The changes window has narrower figures and a narrower Partida (15), and adds Costo $ as
        // column 16.
        c += columnasCifras(ventanaCambios ? 1170 : 1200, ventanaCambios ? 1200 : 1500);
        c << col(QStringLiteral("Partida"), ventanaCambios ? 900 : 1200, 'C');
        if (ventanaCambios)
            c << col(QStringLiteral("Costo $"), 1200, 'R');
        break;
    case TipoPartidas::NotasProveedor:
        c = {
            col(QStringLiteral("Compra <F1>"), 1500, 'C'),
            col(QStringLiteral("Factura ó") + DosLineas + QStringLiteral("Remisión"), 1500, 'C'),
            col(QStringLiteral("Código <F1>"), 1500, 'L'),
            col(QStringLiteral("Descripción <F2>"), 3000, 'L'),
            col(QStringLiteral("Uda"), 750, 'C'),
            col(QStringLiteral("Cantidad"), 960, 'R'),
            col(QStringLiteral("Precio $"), 1200, 'R'),
        };
        // With seven columns before them the figures take grid columns 8 to 14, so Iva $ is column
        // 13, which is index 12 in the list.
        c += columnasCifras();
        // The supplier's VAT amount shows four decimals.
        c[12].formato = QStringLiteral("#,###.####");
        break;
    case TipoPartidas::Actualizar: {
        c = {
            col(QStringLiteral("Código"), 1500, 'L'),
            col(QStringLiteral("Costo $"), 1200, 'R'),
            col(QStringLiteral("Producto"), 4800, 'L'),
            col(QStringLiteral("Unidad"), 900, 'C'),
            col(QStringLiteral("Marca"), 900, 'C', QStringLiteral("#,###")),
            col(QStringLiteral("Linea"), 900, 'C', QStringLiteral("#,###")),
            col(QStringLiteral("Impuesto %"), 1200, 'R'),
        };
        break;
    }
    case TipoPartidas::Licitaciones: {
        c = {
            col(QStringLiteral("Codigo"), 1500, 'L'),    col(QStringLiteral("Producto"), 4800, 'L'),
            col(QStringLiteral("Uda"), 750, 'C'),        col(QStringLiteral("Cantidad"), 960, 'R'),
            col(QStringLiteral("Precio $"), 1200, 'R'),  col(QStringLiteral("Total $"), 1200, 'R'),
            col(QStringLiteral("Promocion"), 4800, 'L'),
        };
        // Index 2 is the unit, grid column 3, and the one column given a mask in these layouts.
        c[2].mascara = QStringLiteral(">LLL");
        break;
    }
    case TipoPartidas::Ajustes:
        c = {
            col(QStringLiteral("Código <F1>"), 1500, 'L'),
            col(QStringLiteral("Producto"), 2895, 'L'),
            col(QStringLiteral("Uda"), 855, 'C'),
            col(QStringLiteral("Existencia") + DosLineas + QStringLiteral("Actual"), 1500, 'R'),
            col(QStringLiteral("Entradas"), 1200, 'R'),
            col(QStringLiteral("Salidas"), 1200, 'R'),
            col(QStringLiteral("Existencia") + DosLineas + QStringLiteral("Nueva"), 1500, 'R'),
            col(QStringLiteral("Costo $"), 1200, 'R'),
        };
        break;
    case TipoPartidas::AddendaCoppel:
        // The count columns are centred, so they ask for a format by name; the right-aligned ones
        // take the default.
        c = {
            col(QStringLiteral("Estilo Coppel"), 1800, 'C'),
            col(QStringLiteral("Talla"), 900, 'C'),
            col(QStringLiteral("Estilo Empresa"), 1800, 'C'),
            col(QStringLiteral("Pares x Punto"), 1500, 'C', QStringLiteral("#,###")),
            col(QStringLiteral("Precio x Punto $"), 1800, 'R'),
            col(QStringLiteral("Precio con Dcto $"), 1800, 'R'),
            col(QStringLiteral("Cantidad Prepack"), 1800, 'C', QStringLiteral("#,###")),
            col(QStringLiteral("Porcentaje Dcto"), 1740, 'R'),
            col(QStringLiteral("Monto del Dcto $"), 1650, 'R'),
            col(QStringLiteral("Tota Item $"), 1500, 'R'),
            col(QStringLiteral("Total con Dcto $"), 1740, 'R'),
        };
        break;
    default:
        break;
    }
    return c;
}

// Can be run again on a grid already in use: each column's title, width, alignment, format, mask
// and visibility are all set, blank values included, so nothing of an earlier layout stays in
// these columns.
void DisenarPartidas(Rejilla &grid, qint16 tipo, bool ventanaCambios)
{
    const QList<ColumnaPartidas> columnas = DisenoPartidas(tipo, ventanaCambios);
    // The fixed counts drop to 0 before the resize and return to 1 after it, so the new size is
    // never set against the fixed rows or columns the grid had before.
    grid.fijarColumnasFijas(0);
    grid.fijarFilasFijas(0);
    grid.fijarColumnas(int(columnas.size()) + 1);
    // Rows already there are kept; a smaller grid grows to the caption row and one line.
    grid.fijarFilas(qMax(grid.filas(), 2));
    grid.fijarFilasFijas(1);
    grid.fijarColumnasFijas(1);
    grid.fijarAnchoColumna(0, anchoColumnaCero(tipo));
    grid.fijarAlineacionColumna(0, AlineacionRejilla::Centro);
    grid.fijarTexto(0, 0, QString());
    bool dosLineas = false;
    for (int i = 0; i < columnas.size(); ++i) {
        const ColumnaPartidas &x = columnas.at(i);
        const int c = i + 1;
        // Letters other than L and C fall to the right.
        const int alineacion = x.alineacion == QLatin1Char('L')   ? AlineacionRejilla::Izquierda
                               : x.alineacion == QLatin1Char('C') ? AlineacionRejilla::Centro
                                                                  : AlineacionRejilla::Derecha;
        grid.fijarTexto(0, c, x.titulo);
        grid.fijarAnchoColumna(c, x.ancho);
        grid.fijarAlineacionColumna(c, alineacion);
        // Captions are centred over right-aligned columns too; only a left-aligned column without
        // `tituloCentrado` gets a left-aligned caption.
        grid.fijarAlineacionFija(c, alineacion == AlineacionRejilla::Izquierda && !x.tituloCentrado
                                        ? AlineacionRejilla::Izquierda
                                        : AlineacionRejilla::Centro);
        grid.fijarFormatoColumna(c, x.formato);
        grid.fijarMascaraColumna(c, x.mascara);
        grid.ocultarColumna(c, x.oculta);
        dosLineas = dosLineas || x.titulo.contains(QLatin1Char('\n'));
    }
    // Room for the captions written on two lines.
    grid.fijarAltoFila(0, dosLineas ? 450 : -1);
}

// Colours, fonts and numbers the rows the grid has at this moment, so rows added afterwards need
// another call. An error is shown to the user and not passed on, and what was painted up to then
// stays.
void ConfigurarPartidas(Rejilla &grid, qint16 tipo, bool editable, bool precioTpvEditable)
{
    try {
        const QPalette paleta = QApplication::palette();
        grid.fijarModoSeleccion(Rejilla::ModoSeleccion::Libre);
        grid.fijarRectanguloFoco(Rejilla::Foco::Solido);
        grid.fijarColorSeleccion(paleta.color(QPalette::Highlight), paleta.color(QPalette::HighlightedText));

        // `editable` chooses the colour of the marked captions and nothing more; no cell is locked
        // or unlocked here.
        const QColor marca = editable ? ColorMarcaEditable : ColorMarcaConsulta;
        const ReglasPartidas reglas = ReglasDePartidas(tipo, precioTpvEditable);
        const int ultimaFila = grid.filas() - 1;
        if (reglas.todasMarcadas) {
            for (int c = 1; c < grid.columnas(); ++c)
                grid.fijarColorFondo(0, c, marca);
        }
        for (int c : reglas.marcadas)
            grid.fijarColorFondo(0, c, marca);
        // A number below 0 means the type has no profit column. In a delivery note this paints the
        // caption of column 17.
        if (reglas.utilidad >= 0) {
            grid.fijarColorFondo(0, reglas.utilidad, ColorUtilidadFondo);
            grid.fijarColorTexto(0, reglas.utilidad, ColorUtilidadTexto);
        }
        // With the caption row alone `ultimaFila` is 0, and the ranges below would run from row 1
        // back to row 0.
        if (grid.filas() >= 2) {
            for (int c : reglas.totales)
                grid.fijarColorFondo(1, c, ultimaFila, c, ColorTotales);
            // The colour is asked for on each call, so repainting a grid may change it.
            if (reglas.utilidad >= 0)
                grid.fijarColorFondo(1, reglas.utilidad, ultimaFila, reglas.utilidad, ColorPastelAleatorio());
        }
        if (reglas.filasTpv)
            grid.fijarAltoFilas(AltoFilaTpv);

        grid.fijarFuente(0, 0, 0, grid.columnas() - 1, QStringLiteral("MS Sans Serif"), 8.25);
        // Set after the caption row's font, so the corner cell, which belongs to both ranges, ends
        // with this one.
        grid.fijarFuente(0, 0, ultimaFila, 0, QStringLiteral("Small Fonts"), 7);
        for (int f = 1; f <= ultimaFila; ++f)
            grid.fijarTexto(f, 0, QString::number(f));
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

// A line counts when its column 1 has text; a row without it is skipped even if other cells are
// filled. Columns 2 and 3 must be the description and the unit, which holds for the product
// documents but not for the credit notes, where 2 is Depto or a reference and 3 the code. Texts
// are not trimmed, so blanks pass as filled.
bool ValidarPartidas(Rejilla &grid)
{
    try {
        const int ultima = grid.filas() - 1;
        int lineas = 0;
        for (int f = 1; f <= ultima; ++f) {
            if (grid.texto(f, 1).isEmpty())
                continue;
            if (grid.texto(f, 3).isEmpty() || grid.texto(f, 2).isEmpty()) {
                // The check stops at the first incomplete row and selects its code cell, so the
                // user is taken to one row at a time.
                grid.fijarCelda(f, 1);
                grid.mostrarCelda(f, 1);
                MsgBox(QStringLiteral("Se requiere una descripción ó unidad para la fila: ") + QString::number(f),
                       Botones::Aceptar, Icono::Exclamacion, QStringLiteral("Veltrano"));
                // The focus goes back to the grid only after the message box has been closed.
                grid.setFocus();
                return false;
            }
            ++lineas;
        }
        if (lineas == 0) {
            MsgBox(QStringLiteral("Se requiere al menos el registro de una partida"), Botones::Aceptar,
                   Icono::Exclamacion, QStringLiteral("Veltrano"));
            grid.setFocus();
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        MostrarError(e);
        // A check that broke off counts as failed, so the caller does not go on with unchecked
        // lines.
        return false;
    }
}

// Writes one discount into column 7 of each line that has a code. That column is Dcto % in
// purchases, sales documents and the first ticket grid; in the orders it is Importe $, so this
// does not suit them. Only the text of the cell is set here, not the amounts that depend on it.
bool AplicarDescuentoGlobal(Rejilla &grid, const QString &respuesta)
{
    // Three characters are enough for "100"; a longer answer is cut, so "7.255" counts as "7.2".
    const QString tres = respuesta.trimmed().left(3);
    // A blank answer leaves the grid untouched, while "0" is a real answer that sets the discount
    // to zero.
    if (tres.isEmpty())
        return false;
    const QString dcto = TextoDeValor(ValorNumerico(tres));
    // Has to be a named variable: it lives until the function returns and so spans the whole loop,
    // whereas a temporary would end on its own line.
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int f = grid.filasFijas(); f < grid.filas(); ++f)
        if (!grid.texto(f, 1).isEmpty())
            grid.fijarTexto(f, 7, dcto);
    // True means that the answer was taken, even if no row had a code.
    return true;
}
