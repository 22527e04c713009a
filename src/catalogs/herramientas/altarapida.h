#pragma once

#include "catalogs/productos/preciosproducto.h"
#include "catalogs/productos/reglasproductos.h"

#include <QString>

#include <array>
#include <optional>

class BaseDatos;
struct Empresa;

// The quick product add that a document window opens for a code the catalog
// lacks: its margins always come from the brand, forced into a falling chain,
// its level prices are rounded to 2 decimals and its sale price is typed or
// the cost at the brand's maximum margin in whole pesos.

// The answer of the quick add to its caller, kept for the session.
struct ResultadoAltaRapida
{
    bool ProductoAgregado = false;
};
ResultadoAltaRapida &resultadoAltaRapida();

// The margins forced into the chain: level 1 takes the maximum when it is
// above it or under 10; every next level takes the one above it when it is
// above that one or under 10.
std::array<double, 5> EncadenarUtilidades(double maxima, std::array<double, 5> utilidades);

struct CalculoAltaRapida
{
    double venta = 0;                             // the sale box afterwards
    std::array<double, 5> utilidades{};           // grid column 1
    std::array<std::optional<double>, 5> precios; // grid column 2; none: left as it was
};

// The recompute after leaving the brand, cost or sale box: a sale price of 0
// becomes the cost at the maximum margin by the method, in whole pesos (none
// when the method cannot price it); the margins chained; each level priced
// from the cost by the method and rounded to 2 decimals. No method: the sale
// price and the level prices stay.
CalculoAltaRapida RecalcularAltaRapida(double costo, double venta, double maxima,
                                       const std::array<double, 5> &utilidades, MetodoUtilidad metodo);

// What the boxes and the grid hold when "Guardar" is pressed.
struct DatosAltaRapida
{
    QString codigo, codigo1, producto, unidad, ubicacion;
    double marca = 0, linea = 0, costo = 0, venta = 0;
    std::array<double, 5> utilidades{}, precios{};
};

// The checks of "Guardar" in their order (the message and the box, as
// Datos(i), that takes the focus), then a margin the method cannot price
// (the box -1: the grid).
std::optional<RechazoProducto> RevisarAltaRapida(const DatosAltaRapida &datos, MetodoUtilidad metodo);

// Adds the product row: what the window holds, the company's VAT rate, the
// net price Round(Venta x f, 4), the currency and zone of a new product,
// status "ALTA". A taken code is refused by the database.
void GuardarAltaRapida(const BaseDatos &bd, const DatosAltaRapida &datos, double impuesto);
