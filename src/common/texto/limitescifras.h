#pragma once

#include "platform/grid/campocifra.h"

#include <QString>

#include <optional>

// The number fields of the documents and what each holds. Every figure is a
// double of 15 significant digits; the bounds keep a line's amount (quantity
// times price, its tax included) and a document's total, to the cent, inside
// those digits, so that what is typed, pasted or read from a file is stored
// and printed as it was written:
//   quantity: up to 999,999.9999 either way;
//   price:    up to 999,999.9999 either way;
//   amount:   up to 9,999,999,999,999.99 either way;
//   discount: a percentage, up to 100 either way;
//   a whole number box (a folio, a customer, days): 0 to 2,147,483,647.
CampoCifra CampoCantidad();
CampoCifra CampoPrecio();
CampoCifra CampoImporte();
CampoCifra CampoDescuento();
CampoCifra CampoEntero();

// The field of a detail grid's column by its caption: "Cantidad...",
// "Entradas", "Salida(s)", "Consumo" and "Existen..." a quantity; "Precio..."
// and "Costo..." a price ("Costo Total $" an amount); "Importe...",
// "Total...", "Subtotal...", "Abono..." and any other caption in pesos
// ("... $") an amount; "Dcto..." and "Porcentaje Dcto" a discount; none for
// any other column.
std::optional<CampoCifra> CampoDeTitulo(const QString &titulo);
// The field of a box by its tag's format digit: "1" a whole number, "2" to
// "4" an amount; none for a tag without one.
std::optional<CampoCifra> CampoDeTag(const QString &tag);
// Gives every column of a detail grid whose caption names a field (in its
// last fixed row) that field.
class Rejilla;
void MarcarCifrasDeRejilla(Rejilla &grid);
