#pragma once

#include <QString>

#include <functional>

class BaseDatos;
class Rejilla;
struct PartidaCalculada;

// The grid steps the purchasing documents' lines (purchases, orders, supplier
// notes) take alike, each grid with its own columns: a line filled from the
// catalog with the supplier's last price, every line through the stored
// totals' chain, and the lines pasted in.

// The sums of the lines' amounts.
struct SumasPartidasCompras
{
    double importe = 0, descuento = 0, subtotal = 0, iva = 0, total = 0;

    // A line's amounts added in.
    void sumar(const PartidaCalculada &p);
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

// After `lineas` pasted lines at the current row: a pasted header row is
// removed (through the shared row deletion of grid kind `tipo`), then each
// pasted row whose code is empty, a header or longer than 20 characters is
// emptied, and every other handed to `buscar` with its pasted quantity (column
// `columnaCantidad`). Rows below the pasted block keep what they had.
void TratarPegadoCompras(Rejilla &grid, int lineas, qint16 tipo, int columnaCantidad,
                         const std::function<void(const QString &codigo, int fila, double cantidad)> &buscar);
