#pragma once

#include <functional>

class BaseDatos;
class Entorno;
class QString;
class QWidget;
class Rejilla;

// Small routines several windows share with one body each.

// The validation step the price window, the production finishing window and
// the sizes dialog run before they save; it never refuses.
bool ValidarDatos();

// The current row of a product grid (the customer's fixed prices, the
// components) takes the product whose code was typed or chosen: its code and
// name in columns 1 and 2 and 0 in column 3; a code no product has empties the
// row. Nothing on a fixed row. A database failure is shown (MostrarError).
void LlenarFilaProducto(const BaseDatos &bd, Rejilla &grid, const QString &codigo);

// The product lookup over the current row of such a grid of `ventana`, opened
// on the row's code; the product picked fills the row as LlenarFilaProducto
// does on the session's database, and then `elegido` runs (the window marks
// its grid changed). A failure is shown (MostrarError).
void ElegirProductoEnFila(QWidget *ventana, const Entorno &e, Rejilla &grid, const std::function<void()> &elegido);
