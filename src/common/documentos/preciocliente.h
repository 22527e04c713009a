#pragma once

#include "platform/db/basedatos.h"

#include <QSqlRecord>
#include <QString>

// The price and discount of a product for the current customer. The answer
// travels through entorno().clienteActual (Precio and Descuento), which the
// document window copies into the line at once. Nothing is rounded here: the
// line rounds price and discount with the document's rounding chain.
//
// The customer number, brand and code reach the database as bound values.
// A failure (the database, a column missing from the row, an empty value where
// a number is needed) throws ErrorVeltrano and leaves ClienteActual as it was,
// so the window's handler shows it and writes no price onto the line.

// The customer's fixed special price for the product code, when there is one:
// answers true and sets Precio (0 when the stored price is empty). Answers
// false and sets Precio to 0 when there is none. Descuento becomes 0 always.
bool LeerPrecioEspecial(const BaseDatos &bd, const QString &codigo);

// The price by the customer's level for the product's brand: the level's price
// (Precio1 to Precio5) and the brand row's discount; the base price before tax
// (Venta) without discount when the level is not 1 to 5; without a brand row,
// Venta when above 0, otherwise the larger of the price with tax taken back to
// before tax and Venta. `producto` is the product's row as read from
// `productos` (every column).
void CalcularPrecioCliente(const BaseDatos &bd, const QSqlRecord &producto);

// The price to keep after the user typed one into a line: a price below the
// product's cost becomes the cost with its tax added; any other stays as typed.
// The typed price is also kept when the code matches no product's main code
// and when the check fails (the failure is shown and logged by MostrarError).
double AjustarPrecioAlCosto(const BaseDatos &bd, const QString &codigo, double precio);
