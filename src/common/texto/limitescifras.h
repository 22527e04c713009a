#pragma once

#include "platform/grid/campocifra.h"

#include <QString>

#include <optional>

// The number fields of the documents and what each holds. Every figure is a
// double of 15 significant digits; the bounds keep a line's amount (quantity
// times price, its tax included) and a document's total, to the cent, inside
// those digits, so that what is typed, pasted or read from a file is stored
// and printed as it was written:
//   quantity: up to 999,999.9999 either way, 8 decimals;
//   price:    up to 999,999.9999 either way, 4 decimals;
//   amount:   up to 9,999,999,999,999.99 either way, 4 decimals;
//   discount: a percentage, up to 100 either way, 2 decimals;
//   a whole number box (a folio, a customer, days): 0 to 2,147,483,647.
// The decimals are those the line chain keeps of each figure: a value with
// more would be stored cut, so it is refused where it enters.
CampoCifra CampoCantidad();
CampoCifra CampoPrecio();
CampoCifra CampoImporte();
CampoCifra CampoDescuento();
CampoCifra CampoEntero();

// The fault of a figure a save is about to store, read from a window or a
// file past their checks: no finite number (Maximo), beyond the bound, with
// more decimals than the field keeps, or below zero where it holds none.
// Zero is the caller's to judge.
FaltaCifra RevisarValorCifra(double valor, const CampoCifra &campo);
// A save's refusal of a line's figures, in Spanish, naming the field and the
// line ("La cantidad de la línea 2 pasa del máximo que admite:
// 999,999.9999."); empty when the quantity, the price and the discount are
// within their fields' bounds. Their decimals are not looked at: a window
// computes some figures (a price from a net one, a converted quantity) and
// the line chain rounds those to the decimals it keeps, as it is designed to.
QString RechazoDeCifrasDePartida(int linea, double cantidad, double precio, double dcto = 0);

// The field of a detail grid's column by its caption: "Cantidad...",
// "Entradas", "Salida(s)", "Consumo" and "Existen..." a quantity; "Precio..."
// and "Costo..." a price ("Costo Total $" an amount); "Importe...",
// "Total...", "Subtotal..." and any other caption in pesos ("... $") an
// amount, "Abono..." an amount of 2 decimals; "Dcto..." and "Porcentaje Dcto" a discount; none for
// any other column.
std::optional<CampoCifra> CampoDeTitulo(const QString &titulo);
// The field of a box by its tag's format digit: "1" a whole number, "2" to
// "4" an amount of that many decimals; none for a tag without one.
std::optional<CampoCifra> CampoDeTag(const QString &tag);
// Gives every column of a detail grid whose caption names a field (in its
// last fixed row) that field.
class Rejilla;
void MarcarCifrasDeRejilla(Rejilla &grid);
