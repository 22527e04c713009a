#pragma once

#include "datosnotaproveedor.h"

#include "purchasing/comun/partidascompras.h"

#include <QList>
#include <QString>

// The lines of the supplier credit-note grid (layout kind 190): column 1 the
// credited purchase, 2 its invoice and delivery note, 3 the code (or "DPPP"),
// 4 description, 5 unit, 6 quantity, 7 price, 8 amount, 9 discount %, 10
// discount, 11 subtotal, 12 VAT %, 13 VAT, 14 total. A row is in use when
// column 1 holds a purchase. Failures throw ErrorVeltrano; the window shows
// them.

inline constexpr int kLineasNotaProveedor = 99; // blank lines of a new note's grid

// CargarCompra: row `fila` becomes a prompt-payment discount on the purchase
// when it is an unpaid ("POR PAGAR") purchase of supplier `proveedor`:
// quantity 1, no discount, the purchase's VAT rate and its balance less that
// rate as price, so that the line's total is the balance. Any other key
// (another supplier's, settled, cancelled, none) clears the row. Answers
// whether the purchase was taken.
bool CargarCompra(const BaseDatos &bd, Rejilla &grid, int fila, const QString &compra, qint32 proveedor);

// CargarProducto: the product of that main code into columns 3 to 5; true
// (nothing written) when the code is no product.
bool CargarProducto(const BaseDatos &bd, Rejilla &grid, int fila, const QString &codigo);

// CargarPartidaCompra: the purchase's first line of that code gives the
// code, description, unit, quantity, price, discount and VAT rate; a code
// that is no line of it takes the product's code, description and unit, and
// one that is no product either makes the row a prompt-payment discount
// ("DPPP"); those two keep the row's figures.
void CargarPartidaCompra(const BaseDatos &bd, Rejilla &grid, int fila, const QString &codigo, const QString &compra);

// The text a cell keeps once edited (columns 5 and up): emptied on a row
// without a purchase, else the unit upper-cased and numbers as the plain
// decimal text of their value; the description keeps what was typed.
QString TextoNotaProveedorTrasEditar(int columna, const QString &texto, bool sinCompra);

// CalcularTotales of the lines: every row in use through the line chain,
// written back into columns 6 to 14 as plain decimal text; the sums.
using SumasNotaProveedor = SumasPartidasCompras;
SumasNotaProveedor CalcularTotalesPartidasNotaProveedor(Rejilla &grid);

// The rows in use, in grid order, as the save stores them.
QList<PartidaNotaProveedor> LeerPartidasNotaProveedor(const Rejilla &grid);
