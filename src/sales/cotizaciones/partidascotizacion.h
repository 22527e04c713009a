#pragma once

#include "common/productos/preguntaagregar.h"

#include "disenocotizacion.h"

#include <QString>

#include <functional>

class BaseDatos;
class Rejilla;
struct ClienteActual;

// The lines of the quotation and order grids: a product entered by code, the
// text a cell keeps after an edit and the re-entry of pasted rows.

// What entering a code found.
enum class ResultadoCaptura {
    Producto, // the row took the product
    Vacio,    // an empty code: the row emptied
    NoExiste, // no product has it: the row emptied, or kept as a free line
};

// Row `fila` takes the product whose main or alternate code is `codigo`: its
// main code, name, unit, the quantity (an order also into "Por Surtir"), the
// customer's price and discount (the special price of the code as typed, else
// the price of the customer's level for the brand), its VAT rate, cost and
// commission; other cells stay. The order windows clean code, name and unit.
// A code the catalogue lacks empties the row, or in the quotation edit window
// leaves a free line (the code, "PIEZA" when the unit is empty, the company's
// VAT rate). `cliente` takes the price and discount. A failure throws before
// the row is written.
ResultadoCaptura CapturarCodigoEnFila(const BaseDatos &bd, Rejilla &grid, const DisenoCotizacion &diseno,
                                      const QString &codigo, int fila, double cantidad, ClienteActual &cliente,
                                      double impuestoEmpresa);

// The text of a cell after an edit of column `columna`: the price raised to
// the cost floor of the row's product (AjustarPrecioAlCosto), the numeric
// inputs as plain decimal text, both emptied on a row without a code; other
// columns keep what was typed. Column 1 is the code entry's, not this one's.
QString TextoTrasEditarCotizacion(const BaseDatos &bd, const DisenoCotizacion &diseno, int columna,
                                  const QString &texto, const QString &codigoFila);

// The re-entry after a paste at row `primera`: a first row whose code holds a
// header mark ("CÓDIGO", "CODIGO", "<F1>") is removed; then every row from
// `primera` to the last whose code is not empty, has no mark and at most 20
// characters is entered again through `capturar` with its own quantity, and
// any other row is emptied.
void RevisarPegado(Rejilla &grid, const DisenoCotizacion &diseno, int primera,
                   const std::function<void(const QString &codigo, int fila, double cantidad)> &capturar);
