/*
 * Fills the component lines of the production grid and works out their cost. Lines come in bulk
 * from a product's bill or one at a time from a typed code; both ways write the per-unit quantity
 * and cost but not the consumption or total, which CalcularCostosRejilla fills in afterwards for
 * the quantity to produce. The cells are the working store, so figures are written as text and
 * read back through ValorNumerico.
 */
#include "partidasproduccion.h"

#include "guardadoproduccion.h"

#include "common/documentos/productopartida.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"

namespace CP = ColumnasProduccion;

QList<ConsumoProducto> LeerConsumos(const BaseDatos &bd, const QString &codigo)
{
    // The bill's lines in the order the catalogue keeps them, so that the
    // grid shows them as the product's window lists them.
    Consulta c(bd, QStringLiteral("select p.codigo, p.producto, p.unidad, k.cantidad, p.costo "
                                  "from [productos consumos] as k inner join productos as p on p.codigo = k.equivale "
                                  "where k.codigo = ? order by k.item"));
    c << codigo;
    c.ejecutar();
    QList<ConsumoProducto> consumos;
    while (c.siguiente())
        consumos << ConsumoProducto{LimpiarTexto(c.valor(0)), LimpiarTexto(c.valor(1)), LimpiarTexto(c.valor(2)),
                                    ValorNumerico(c.valor(3)), ValorNumerico(c.valor(4))};
    return consumos;
}

bool ExplotarConsumos(const BaseDatos &bd, Rejilla &grid, const QString &codigo)
{
    // Read in full before the grid is touched, so a failed query leaves the present lines alone.
    const QList<ConsumoProducto> consumos = LeerConsumos(bd, codigo);
    if (consumos.isEmpty())
        return false;
    // The layout is laid again as it was: editable in the add window.
    const bool editable = grid.colorFondo(0, CP::Codigo) == ColorMarcaEditable;
    {
        // The inner block ends the grouping once the rows are filled, before ConfigurarPartidas
        // lays the grid out again.
        const Rejilla::CambiosAgrupados cambios(grid);
        // Cutting back to the fixed rows first drops the old lines. Resizing straight to the new
        // count would keep old cells in the reused rows, among them consumptions and totals that
        // this loop does not overwrite.
        grid.fijarFilas(grid.filasFijas());
        grid.fijarFilas(grid.filasFijas() + int(consumos.size()));
        int f = grid.filasFijas();
        for (const ConsumoProducto &k : consumos) {
            grid.fijarTexto(f, CP::Codigo, k.Codigo);
            grid.fijarTexto(f, CP::Descripcion, k.Producto);
            grid.fijarTexto(f, CP::Unidad, k.Unidad);
            grid.fijarTexto(f, CP::Cantidad, TextoDeValor(k.Cantidad));
            grid.fijarTexto(f, CP::Costo, TextoDeValor(k.Costo));
            ++f;
        }
    }
    ConfigurarPartidas(grid, TipoPartidas::Produccion, editable);
    return true;
}

bool BuscarComponente(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad)
{
    // An emptied code cell empties its line, whatever product might carry an
    // empty code.
    if (codigo.isEmpty()) {
        LimpiarFila(grid, fila);
        return false;
    }
    return CargarProductoEnFila(bd, grid, codigo, fila, [&](const Consulta &c) {
        // The cell takes the catalogue's code and not the typed one, so an alternate code turns
        // into the main code, the one the stock statements match on.
        grid.fijarTexto(fila, CP::Codigo, LimpiarTexto(c.valor(QStringLiteral("codigo"))));
        grid.fijarTexto(fila, CP::Descripcion, LimpiarTexto(c.valor(QStringLiteral("producto"))));
        grid.fijarTexto(fila, CP::Unidad, LimpiarTexto(c.valor(QStringLiteral("unidad"))));
        grid.fijarTexto(fila, CP::Cantidad, TextoDeValor(cantidad));
        // A component entered by hand costs what the explosion would give it.
        grid.fijarTexto(fila, CP::Costo, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("costo")))));
    });
}

double CalcularCostosRejilla(Rejilla &grid, double cantidadOrden)
{
    double suma = 0;
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        if (grid.texto(f, CP::Codigo).isEmpty())
            continue;
        const CostoPartidaProduccion p = CalcularCostoPartida(cantidadOrden, ValorNumerico(grid.texto(f, CP::Cantidad)),
                                                              ValorNumerico(grid.texto(f, CP::Costo)));
        // The rounded factors go back into the cells too, so the line shows the figures its total
        // was made from: a cost of 2.34566 is replaced by 2.3457.
        grid.fijarTexto(f, CP::Cantidad, TextoDeValor(p.cantidad));
        grid.fijarTexto(f, CP::Consumo, TextoDeValor(p.consumo));
        grid.fijarTexto(f, CP::Costo, TextoDeValor(p.costo));
        grid.fijarTexto(f, CP::Total, TextoDeValor(p.total));
        suma += p.total;
    }
    // The same two steps as CostoOrden, line totals first and two decimals on the sum, so both
    // give one cost for the same lines and quantity.
    return Round(suma, 2);
}
