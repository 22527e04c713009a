#pragma once

class BaseDatos;
class QString;
class QWidget;
class Rejilla;

// Two small routines several windows share with one body each.

// The validation step the price window, the production finishing window and
// the sizes dialog run before they save; it never refuses.
bool ValidarDatos();

// The current row of a product grid (the customer's fixed prices, the
// components) takes the product whose code was typed or chosen: its code and
// name in columns 1 and 2 and 0 in column 3; a code no product has empties the
// row. Nothing on a fixed row. A database failure is shown (MostrarError).
void LlenarFilaProducto(const BaseDatos &bd, Rejilla &grid, const QString &codigo);
