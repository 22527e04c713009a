#pragma once

#include <QString>

class BaseDatos;
class Rejilla;

// The lines of the adjustment grid (layout kind 200): columns 1 code, 2 name,
// 3 unit, 4 the warehouse's stock when the product was put on the line, 5
// entries, 6 exits, 7 the new stock, 8 unit cost. The window asks the quick
// add of a missing code.

// Row `fila` takes the product whose main or alternate code is `codigo`: its
// main code, name, unit, its stock in warehouse `almacen` (1 to 5) in
// columns 4 and 7, the quantities and its cost. No product empties columns 1
// to 8 and answers false. A failed read throws before the row is written.
bool CargarProductoAjuste(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, int almacen,
                          double entradas, double salidas);

// Every coded line's stock, quantities and cost rounded to 2 decimals and
// written back, its new stock recomputed; answers the sum of (entradas -
// salidas) x costo. Rows without a code are left as they are.
double CalcularTotalesAjuste(Rejilla &grid);

// The text a quantity or cost cell (5, 6, 8) keeps once edited: empty on a
// row without a code, else the plain decimal text of the number typed.
QString TextoAjusteTrasEditar(const QString &texto, bool sinCodigo);
