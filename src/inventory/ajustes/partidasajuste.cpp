/*
 * Fills a line of the adjustment grid from a product, and works out the new stock of the coded
 * lines and the money total. A freshly loaded line shows the same stock in columns 4 and 7, so
 * CalcularTotalesAjuste has to run before column 7 reflects the quantities. No figures are kept
 * outside the grid: the totals are read back from the cells' text.
 */
#include "partidasajuste.h"

#include "common/documentos/productopartida.h"

#include "common/documentos/numeracion.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"

bool CargarProductoAjuste(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, int almacen,
                          double entradas, double salidas)
{
    // Tested before the lookup because the number becomes part of the column name: 3 reads
    // almacen3.
    if (almacen < 1 || almacen > 5)
        throw ErrorVeltrano(QStringLiteral("Se requiere conocer el número de almacen"));
    return CargarProductoEnFila(bd, grid, codigo, fila, [&](const Consulta &c) {
        const QString existencia = TextoDeValor(ValorNumerico(c.valor(QStringLiteral("almacen%1").arg(almacen))));
        grid.fijarTexto(fila, 1, LimpiarTexto(c.valor(QStringLiteral("codigo"))));
        grid.fijarTexto(fila, 2, LimpiarTexto(c.valor(QStringLiteral("producto"))));
        grid.fijarTexto(fila, 3, LimpiarTexto(c.valor(QStringLiteral("unidad"))));
        grid.fijarTexto(fila, 4, existencia);
        grid.fijarTexto(fila, 5, TextoDeValor(entradas));
        grid.fijarTexto(fila, 6, TextoDeValor(salidas));
        grid.fijarTexto(fila, 7, existencia);
        grid.fijarTexto(fila, 8, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("costo")))));
    });
}

double CalcularTotalesAjuste(Rejilla &grid)
{
    double total = 0;
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        if (grid.texto(f, 1).isEmpty())
            continue;
        // Rounding comes first, so the cells and the total work from the same figures. Stock 10,
        // entries 3, exits 1 and cost 2.5 give a new stock of 12 and add 5 to the total; entries 0
        // and exits 4 at that cost take 10 off it.
        const double existencia = Round(ValorNumerico(grid.texto(f, 4)), 2);
        const double entradas = Round(ValorNumerico(grid.texto(f, 5)), 2);
        const double salidas = Round(ValorNumerico(grid.texto(f, 6)), 2);
        const double costo = Round(ValorNumerico(grid.texto(f, 8)), 2);
        grid.fijarTexto(f, 4, TextoDeValor(existencia));
        grid.fijarTexto(f, 5, TextoDeValor(entradas));
        grid.fijarTexto(f, 6, TextoDeValor(salidas));
        grid.fijarTexto(f, 7, TextoDeValor(existencia + entradas - salidas));
        grid.fijarTexto(f, 8, TextoDeValor(costo));
        total += (entradas - salidas) * costo;
    }
    return total;
}

QString TextoAjusteTrasEditar(const QString &texto, bool sinCodigo)
{
    return sinCodigo ? QString() : TextoDeValor(ValorNumerico(texto));
}
