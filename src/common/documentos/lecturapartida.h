#pragma once

#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"

// Reads the product columns of a document grid's row `fila` into the line
// `p`: code, description and unit (cleaned) from columns 3 to 5, quantity and
// price from 6 and 7, discount from 9 and tax from 12, the columns every
// note's grid keeps them in.
template<typename Partida>
void LeerProductoDePartida(const Rejilla &grid, int fila, Partida &p)
{
    p.Codigo = LimpiarTexto(grid.texto(fila, 3));
    p.Descripcion = LimpiarTexto(grid.texto(fila, 4));
    p.Unidad = LimpiarTexto(grid.texto(fila, 5));
    p.Cantidad = ValorNumerico(grid.texto(fila, 6));
    p.Precio = ValorNumerico(grid.texto(fila, 7));
    p.Dcto = ValorNumerico(grid.texto(fila, 9));
    p.Impuesto = ValorNumerico(grid.texto(fila, 12));
}
