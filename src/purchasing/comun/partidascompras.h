#pragma once

#include <QString>

class BaseDatos;
class Rejilla;

// The grid steps the purchasing documents' lines (purchases, orders, supplier
// notes) take alike, each grid with its own columns: a line filled from the
// catalog with the supplier's last price, and every line through the stored
// totals' chain.

// The sums of the lines' amounts.
struct SumasPartidasCompras
{
    double importe = 0, descuento = 0, subtotal = 0, iva = 0, total = 0;
};

// Row `fila` takes the product whose main or alternate code is `codigo`: its
// main code, name and unit (cleaned) in columns 1 to 3, `cantidad` in every
// column from 4 up to the price's, the supplier's last price (else its cost)
// in `columnaPrecio` and its VAT rate in `columnaImpuesto`; the other cells
// stay. Answers false, nothing written, when no product has the code. A failed
// read throws before the row is written.
bool CargarProductoProveedor(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                             qint32 proveedor, int columnaPrecio, int columnaImpuesto);

// Every row in use (column 1 not empty) through the stored totals' chain: the
// quantity in `columnaCantidad`, the price next to it, the discount rate 3
// and the VAT rate 6 columns on; the nine figures written back from the
// quantity's column on as plain decimal text (and the quantity also into
// `columnaCopia` when it is given). Answers the sums.
SumasPartidasCompras CalcularPartidasCompras(Rejilla &grid, int columnaCantidad, int columnaCopia = -1);
