#pragma once

#include <QString>

#include <array>

class BaseDatos;

// The answer of the price-level picker, kept for the whole session and
// overwritten by every call: the five prices offered, and the chosen one when
// Elegido.
struct PrecioElegido
{
    std::array<double, 5> Precio{};
    double Venta = 0;
    bool Elegido = false;
};
PrecioElegido &precioElegido();

// The five prices the picker offers for a product: its stored levels (times
// 1 + Impuesto / 100 with neto), or its single price (Precio with neto, Venta
// without) five times while its cost or first margin is 0; zeros for a code
// no product has. Nothing is rounded. An empty number where the computation
// needs one, like a database failure, throws ErrorVeltrano.
std::array<double, 5> CargarNivelesPrecio(const BaseDatos &bd, const QString &codigo, bool neto);
