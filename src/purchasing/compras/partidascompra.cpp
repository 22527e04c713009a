/*
 * Purchase grid rows are filled, cleaned up and totalled here, straight in the grid passed in.
 * Pasted codes take the same lookup as a single one, unless `gastos` is set. Nothing is kept
 * between calls.
 */
#include "partidascompra.h"

#include "guardadocompra.h"

#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"

ProductoBuscado BuscarProductoCompra(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila,
                                     double cantidad, qint32 proveedor, bool gastos)
{
    if (!CargarProductoProveedor(bd, grid, codigo, fila, cantidad, proveedor, 5, 10)) {
        // An expense line needs no catalog product: "X" becomes "GASTOS", "LUZ" stays, and an
        // empty code also answers GastoLibre, never Vacio.
        if (gastos) {
            grid.fijarTexto(fila, 1, codigo.size() == 1 ? kGastos.toString() : codigo);
            grid.fijarTexto(fila, 3, codigo.isEmpty() ? QString() : QStringLiteral("PIEZA"));
            return ProductoBuscado::GastoLibre;
        }
        LimpiarFila(grid, fila);
        return codigo.isEmpty() ? ProductoBuscado::Vacio : ProductoBuscado::NoExiste;
    }
    return ProductoBuscado::Encontrado;
}

QString TextoCompraTrasEditar(int columna, const QString &texto, bool sinCodigo)
{
    switch (columna) {
    case 2:
    case 3:
        return sinCodigo ? QString() : LimpiarTexto(texto).toUpper();
    case 4:
    case 5:
    case 7:
    case 10:
        // The round trip through a number leaves one plain format, whatever was typed.
        return sinCodigo ? QString() : TextoDeValor(ValorNumerico(texto));
    default:
        return texto;
    }
}

SumasCompra CalcularTotalesPartidas(Rejilla &grid)
{
    return CalcularPartidasCompras(grid, 4);
}

void TratarPegadoCompra(const BaseDatos &bd, Rejilla &grid, int lineas, qint32 proveedor, bool gastos)
{
    // qMax keeps the start below the fixed rows: with one fixed row and current row 0, it is 1.
    RevisarPegadoPartidas(grid, TipoPartidas::Compras, qMax(grid.filasFijas(), grid.fila()), lineas, 4,
                          [&](const QString &codigo, int fila, double cantidad) {
                              // The lookup's answer is dropped, so an unknown code only leaves its
                              // row emptied.
                              if (!gastos)
                                  BuscarProductoCompra(bd, grid, codigo, fila, cantidad, proveedor, false);
                          });
}
