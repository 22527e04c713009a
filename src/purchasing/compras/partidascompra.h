#pragma once

#include "purchasing/comun/partidascompras.h"

#include <QString>

// The lines of the purchase grid (layout kind 101): filling a line from the
// catalog with the supplier's last price, the text a cell keeps once edited,
// the totals and the paste. The window asks the quick add of a missing code.

// What BuscarProductoCompra did to the row.
enum class ProductoBuscado {
    Encontrado,
    Vacio,      // an empty code: the row emptied
    NoExiste,   // a purchase that moves stock: the row emptied, the quick add due
    GastoLibre, // a "GASTOS" purchase: the code kept as typed ("GASTOS" for one letter)
};

// Row `fila` takes the product whose main or alternate code is `codigo`:
// its main code, name, unit, the quantity, the supplier's last price (else
// its cost) and its VAT rate; the other cells stay. A failed read throws
// before the row is written.
ProductoBuscado BuscarProductoCompra(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila,
                                     double cantidad, qint32 proveedor, bool gastos);

// The text a cell of columns 2 to 15 keeps once edited: emptied on a row
// without a code; description and unit cleaned and upper-cased; quantity,
// price, discount and VAT rate as plain decimal text; the rest as typed.
QString TextoCompraTrasEditar(int columna, const QString &texto, bool sinCodigo);

// Every coded line through the stored totals' chain, written back into
// columns 4 to 12 as plain decimal text; the sums answered. The purchase's
// total is sumas.total less the retention.
using SumasCompra = SumasPartidasCompras;
SumasCompra CalcularTotalesPartidas(Rejilla &grid);

// After `lineas` pasted lines at the current row: a pasted header row is
// removed, then each pasted row whose code is empty, a header or longer than
// 20 characters is emptied, and (unless `gastos`) every other is looked up
// with its pasted quantity. Rows below the pasted block keep what they had.
// Answers the codes that were not found, for the window to offer.
void TratarPegadoCompra(const BaseDatos &bd, Rejilla &grid, int lineas, qint32 proveedor, bool gastos);
