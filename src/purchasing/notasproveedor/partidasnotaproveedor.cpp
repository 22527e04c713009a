/*
 * Fills, normalises and reads back the rows of the supplier credit-note grid. The loaders query
 * the database and write only a row's input cells, leaving amount, discount, subtotal, VAT and
 * total to the totals pass, which has to run after them. Column 1 ties the routines together: a
 * row without a purchase there is left out when the lines are gathered for saving.
 */
#include "partidasnotaproveedor.h"

#include "guardadonotaproveedor.h"

#include "common/documentos/lecturapartida.h"
#include "common/documentos/totales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"

bool CargarCompra(const BaseDatos &bd, Rejilla &grid, int fila, const QString &compra, qint32 proveedor)
{
    Consulta c(bd, bd.traducir(QStringLiteral("select compra, factura, remision, saldo, impuesto from compras "
                                              "where compra = ? and status = 'POR PAGAR' and proveedor = ?")));
    if (!c.primeraFila({compra, proveedor})) {
        // Clearing matters because a key left in column 1 would still count as a line in
        // LeerPartidasNotaProveedor.
        LimpiarFila(grid, fila);
        return false;
    }
    const double impuesto = ValorNumerico(c.valor(4));
    const Rejilla::CambiosAgrupados cambios(grid);
    grid.fijarTexto(fila, 1, LimpiarTexto(c.valor(0)));
    grid.fijarTexto(fila, 2, LimpiarTexto(c.valor(1)) + QLatin1Char('/') + LimpiarTexto(c.valor(2)));
    grid.fijarTexto(fila, 3, kProntoPagoProveedor.toString());
    grid.fijarTexto(fila, 4, kDescripcionProntoPagoProveedor.toString());
    grid.fijarTexto(fila, 5, QStringLiteral("UNI"));
    grid.fijarTexto(fila, 6, QStringLiteral("1"));
    // The balance includes VAT, so the rate is divided out: a balance of 1160 at 16 gives 1160 /
    // 1.16 = 1000, and the VAT added later brings the total back to 1160. Column 12 must carry
    // this same rate.
    grid.fijarTexto(fila, 7, TextoDeValor(ValorNumerico(c.valor(3)) / (1 + impuesto / 100)));
    grid.fijarTexto(fila, 9, QStringLiteral("0"));
    grid.fijarTexto(fila, 12, TextoDeValor(impuesto));
    return true;
}

bool CargarProducto(const BaseDatos &bd, Rejilla &grid, int fila, const QString &codigo)
{
    Consulta c(bd, bd.traducir(QStringLiteral("select codigo, producto, unidad from productos where codigo = ?")));
    // The answer is the reverse of CargarCompra's: true means nothing was found.
    if (!c.primeraFila({codigo}))
        return true;
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int i = 0; i < 3; ++i)
        grid.fijarTexto(fila, 3 + i, LimpiarTexto(c.valor(i)));
    return false;
}

void CargarPartidaCompra(const BaseDatos &bd, Rejilla &grid, int fila, const QString &codigo, const QString &compra)
{
    // A code may repeat within a purchase; ordering by item makes the lowest-numbered line win.
    Consulta c(bd,
               bd.traducir(QStringLiteral("select codigo, descripcion, unidad, cantidad, precio, dcto, impuesto "
                                          "from [compras detalles] where compra = ? and codigo = ? order by item")));
    if (c.primeraFila({compra, codigo})) {
        const Rejilla::CambiosAgrupados cambios(grid);
        // Target columns in the order of the select; the gaps (8, 10, 11) are calculated cells.
        static const int columnas[] = {3, 4, 5, 6, 7, 9, 12};
        for (int i = 0; i < 7; ++i)
            grid.fijarTexto(fila, columnas[i],
                            i < 3 ? LimpiarTexto(c.valor(i)) : TextoDeValor(ValorNumerico(c.valor(i))));
        return;
    }
    if (!CargarProducto(bd, grid, fila, codigo))
        return;
    const Rejilla::CambiosAgrupados cambios(grid);
    grid.fijarTexto(fila, 3, kProntoPagoProveedor.toString());
    grid.fijarTexto(fila, 4, kDescripcionProntoPagoProveedor.toString());
    grid.fijarTexto(fila, 5, QStringLiteral("UNI"));
}

QString TextoNotaProveedorTrasEditar(int columna, const QString &texto, bool sinCompra)
{
    // Tested before the purchase, so a description survives even on a row without one.
    if (columna == 4)
        return texto;
    if (sinCompra)
        return QString();
    if (columna == 5)
        return LimpiarTexto(texto).toUpper();
    if (columna >= 6)
        return TextoDeValor(ValorNumerico(texto));
    return texto;
}

SumasNotaProveedor CalcularTotalesPartidasNotaProveedor(Rejilla &grid)
{
    return CalcularPartidasCompras(grid, 6);
}

QList<PartidaNotaProveedor> LeerPartidasNotaProveedor(const Rejilla &grid)
{
    QList<PartidaNotaProveedor> partidas;
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        if (grid.texto(f, 1).isEmpty())
            continue;
        PartidaNotaProveedor p;
        // The number comes from column 0, not from a counter, so skipped rows leave gaps: rows
        // numbered 1 and 3 stay 1 and 3.
        p.Item = int(ValorNumerico(grid.texto(f, 0)));
        p.Compra = LimpiarTexto(grid.texto(f, 1));
        p.Factura = LimpiarTexto(grid.texto(f, 2));
        LeerProductoDePartida(grid, f, p);
        partidas << p;
    }
    return partidas;
}
