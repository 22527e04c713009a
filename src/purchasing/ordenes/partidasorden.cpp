/*
 * Holds the grid rules of the purchase-order lines: loading a product, normalising an edited cell,
 * adding up the lines and checking a paste.
 */
#include "partidasorden.h"

#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"

bool BuscarProductoOrden(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                         qint32 proveedor)
{
    if (CargarProductoProveedor(bd, grid, codigo, fila, cantidad, proveedor, 6, 11))
        return true;
    // Clears the line so the data of an earlier product does not remain under a code that was not
    // found.
    LimpiarFila(grid, fila);
    return false;
}

QString TextoOrdenTrasEditar(int columna, const QString &texto, bool sinCodigo)
{
    switch (columna) {
    case 5:
    case 6:
    case 8:
    case 11:
        // Without a product code the figure is blanked, so an uncoded line carries no amounts.
        return sinCodigo ? QString() : TextoDeValor(ValorNumerico(texto));
    default:
        return texto;
    }
}

SumasOrden CalcularTotalesPartidasOrden(Rejilla &grid, bool llenarPorSurtir)
{
    return CalcularPartidasCompras(grid, 5, llenarPorSurtir ? 4 : -1);
}

void TratarPegadoOrden(Rejilla &grid, int lineas,
                       const std::function<void(const QString &codigo, int fila, double cantidad)> &buscar)
{
    // The paste starts at the current row but never inside the fixed rows: with one fixed row and
    // current row 0 it starts at 1.
    RevisarPegadoPartidas(grid, TipoPartidas::OrdenesCompra, qMax(grid.filasFijas(), grid.fila()), lineas, 5, buscar);
}
