#pragma once

#include <QString>

class BaseDatos;
class Rejilla;
struct ClienteActual;

// The lines of the invoice grid: filling a line from the catalogue, the text
// a cell keeps after an edit and the paste of lines.

// Line `fila` takes the product whose main or alternate code is `codigo`: its
// main code, name, unit, the quantity, the customer's special price (or the
// price of the customer's level for the product's brand) and discount, its
// VAT rate, cost and commission; the other cells stay. A code the catalogue
// lacks makes a free line (the code, "PIEZA" when the unit is empty, the
// company's VAT rate); an empty code empties the line. `cliente` takes the
// price and discount. A failure throws before the line is written.
void AsignarProducto(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                     ClienteActual &cliente, double impuestoEmpresa);

// The text a cell of columns 2 to 15 keeps once edited: emptied on a line
// without a code; descriptions and units cleaned and upper-cased; numbers as
// plain decimal text on a typed ("LIBRE") invoice, as typed otherwise.
QString TextoTrasEditar(int columna, const QString &texto, bool sinCodigo, bool libre);

// After a paste of `lineas` lines at the current line: a pasted header row is
// removed, then each pasted line is filled from the catalogue with its pasted
// quantity, or emptied when its code is blank, a header or longer than 20
// characters. Lines below the pasted block are left as they are.
void TratarPegado(const BaseDatos &bd, Rejilla &grid, int lineas, ClienteActual &cliente, double impuestoEmpresa);
