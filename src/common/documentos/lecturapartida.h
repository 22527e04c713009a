#pragma once

#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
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

// Reads the product columns of a stored sales line from the row `c` stands
// on into the line `p`: code, description and unit (cleaned), quantity,
// price, discount, tax and cost from the eight columns that start at
// `primera`, in the order the detail tables keep them.
template<typename Partida>
void LeerProductoGuardado(const Consulta &c, int primera, Partida &p)
{
    p.Codigo = LimpiarTexto(c.valor(primera));
    p.Descripcion = LimpiarTexto(c.valor(primera + 1));
    p.Unidad = LimpiarTexto(c.valor(primera + 2));
    p.Cantidad = ValorNumerico(c.valor(primera + 3));
    p.Precio = ValorNumerico(c.valor(primera + 4));
    p.Dcto = ValorNumerico(c.valor(primera + 5));
    p.Impuesto = ValorNumerico(c.valor(primera + 6));
    p.Costo = ValorNumerico(c.valor(primera + 7));
}

// The same for a stored line read with its number first: the item from
// column 0, the product columns from 1 to 8.
template<typename Partida>
void LeerPartidaGuardada(const Consulta &c, Partida &p)
{
    p.Item = int(ValorNumerico(c.valor(0)));
    LeerProductoGuardado(c, 1, p);
}
