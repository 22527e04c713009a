/*
 * Fills and recalculates the product lines of a purchasing grid, using the cells' text as the
 * working data. One function looks a product up and writes its row without working out any
 * amounts; the other reads quantity, price and rates back from the cells and writes the figures
 * over them. A filled row therefore needs the second pass before its amounts and the sums are
 * right.
 */
#include "partidascompras.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/totales.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"
#include "purchasing/compras/guardadocompra.h"

bool CargarProductoProveedor(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                             qint32 proveedor, int columnaPrecio, int columnaImpuesto)
{
    const SentenciaSql s = SentenciaProducto(codigo);
    Consulta c(bd, s.texto);
    c.enlazar(s.valores).ejecutar();
    if (!c.siguiente())
        return false;
    const QString principal = LimpiarTexto(c.valor(QStringLiteral("codigo")));
    // The price is searched by the main code just read, since `codigo` may be an alternate one;
    // the product's cost goes along as the fallback.
    const double precio = UltimoPrecioProveedor(bd, proveedor, principal,
                                                ValorNumerico(c.valor(QStringLiteral("costo"))));
    const Rejilla::CambiosAgrupados cambios(grid);
    grid.fijarTexto(fila, 1, principal);
    grid.fijarTexto(fila, 2, LimpiarTexto(c.valor(QStringLiteral("producto"))));
    grid.fijarTexto(fila, 3, LimpiarTexto(c.valor(QStringLiteral("unidad"))));
    // With `columnaPrecio` at 6 the quantity fills columns 4 and 5; with 4 the loop writes
    // nothing.
    for (int columna = 4; columna < columnaPrecio; ++columna)
        grid.fijarTexto(fila, columna, TextoDeValor(cantidad));
    grid.fijarTexto(fila, columnaPrecio, TextoDeValor(precio));
    grid.fijarTexto(fila, columnaImpuesto, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("impuesto")))));
    return true;
}

SumasPartidasCompras CalcularPartidasCompras(Rejilla &grid, int columnaCantidad, int columnaCopia)
{
    SumasPartidasCompras s;
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        // A row without a code keeps its cells and adds nothing to the sums.
        if (grid.texto(f, 1).isEmpty())
            continue;
        const auto v = [&](int desplazamiento) {
            return ValorNumerico(grid.texto(f, columnaCantidad + desplazamiento));
        };
        // These offsets match the places in `valores` below (dcto is entry 3, impuesto entry 6),
        // so each rate returns to the cell it came from and the next pass reads the right inputs.
        const PartidaCalculada p = CalcularPartida(v(0), v(1), v(3), v(6));
        const double valores[] = {p.cantidad, p.precio,   p.importe, p.dcto, p.descuento,
                                  p.subtotal, p.impuesto, p.iva,     p.total};
        for (int i = 0; i < 9; ++i)
            grid.fijarTexto(f, columnaCantidad + i, TextoDeValor(valores[i]));
        if (columnaCopia >= 0)
            grid.fijarTexto(f, columnaCopia, TextoDeValor(p.cantidad));
        SumarLinea(s, p);
    }
    CifrasCabecera(s);
    return s;
}
