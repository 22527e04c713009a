/*
 * Copies the open lines of one purchase order into consecutive rows of the purchase grid, until
 * either the lines or the rows run out.
 */
#include "partidasorden.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"

int CargarPartidasOrden(const BaseDatos &bd, Rejilla &grid, const QString &orden)
{
    Consulta c(bd, bd.traducir(QStringLiteral("select codigo, descripcion, unidad, surtir, precio, impuesto "
                                              "from [ordenes de compra detalles] where orden = ? and surtir > 0 "
                                              "order by item")));
    c << orden;
    c.ejecutar();
    // Field i of the query goes to grid column columnas[i]: the first three as cleaned text, the
    // rest as numbers, with impuesto landing in column 10.
    static const int columnas[] = {1, 2, 3, 4, 5, 10};
    const Rejilla::CambiosAgrupados cambios(grid);
    // A current row inside the fixed rows is moved down to the first line row, so headings are not
    // overwritten.
    int fila = qMax(grid.filasFijas(), grid.fila());
    int escritas = 0;
    while (fila < grid.filas() && c.siguiente()) {
        for (int i = 0; i < 6; ++i) {
            const QVariant v = c.valor(i);
            grid.fijarTexto(fila, columnas[i], i < 3 ? LimpiarTexto(v) : TextoDeValor(ValorNumerico(v)));
        }
        grid.fijarTexto(fila, 13, orden);
        ++fila;
        ++escritas;
    }
    return escritas;
}
