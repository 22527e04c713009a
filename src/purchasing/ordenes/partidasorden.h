#pragma once

#include "purchasing/comun/partidascompras.h"

#include <QString>

#include <functional>

// The lines of the purchase-order grid (layout kind 102): "Por Surtir" in
// column 4, quantity 5, price 6, discount 8 and VAT rate 11, the amounts in
// 7, 9, 10, 12 and 13. Filling a line from the catalog with the supplier's
// last price, the text a cell keeps once edited, the totals and the paste.
// The window asks the quick add of a missing code.

// Row `fila` takes the product whose main or alternate code is `codigo`:
// its main code, name and unit (cleaned), the quantity in "Por Surtir" and
// "Cantidad", the supplier's last price (else its cost) and its VAT rate;
// the other cells, the discount among them, stay. A code no product has
// empties the row. Answers whether a product was found. A failed read
// throws before the row is written.
bool BuscarProductoOrden(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                         qint32 proveedor);

// The text a cell of columns 5, 6, 8 and 11 keeps once edited: emptied on
// a row without a code, else the plain decimal text of its number; any other
// column keeps what was typed.
QString TextoOrdenTrasEditar(int columna, const QString &texto, bool sinCodigo);

// Every coded line through the stored totals' chain, written back into
// columns 5 to 13 as plain decimal text (and the quantity into "Por Surtir"
// as well when `llenarPorSurtir`, the add window); the sums answered.
using SumasOrden = SumasPartidasCompras;
SumasOrden CalcularTotalesPartidasOrden(Rejilla &grid, bool llenarPorSurtir);

// After `lineas` pasted lines at the current row: a pasted header row is
// removed, then each pasted row whose code is empty, a header or longer than
// 20 characters is emptied, and every other is looked up with its pasted
// quantity (column 5) through `buscar` (the window's lookup, with its quick
// add). Rows below the pasted block keep what they had: only what was pasted
// is read from the catalog again.
void TratarPegadoOrden(Rejilla &grid, int lineas,
                       const std::function<void(const QString &codigo, int fila, double cantidad)> &buscar);
