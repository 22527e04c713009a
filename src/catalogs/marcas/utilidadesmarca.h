#pragma once

#include "catalogs/productos/preciosproducto.h"

#include <QString>
#include <QStringList>

#include <array>

class BaseDatos;

// The brand's margin chain and its push into the brand's products.

// The margin chain of a brand: `maxima` is the text of the highest margin
// (level 1) and `filas` the texts of levels 2 to 5. Going down, a level that
// is negative or above the one before it takes that one's value; level 2
// takes the text of `maxima` as it is. Values are read as numbers. Answers
// the four texts of levels 2 to 5.
QStringList AjustarUtilidadesMarca(const QString &maxima, const QStringList &filas);

// The push of a brand's margins into every one of its products, whatever
// their status, in one statement with the brand and the margins bound: the
// five margins, and by the method the five level prices from the product's
// cost and those margins, rounded to 2 decimals by the program's rounding
// inside the statement (RecalcularPreciosDeMarca); with `neto` also the price
// without VAT (level 1) and the net price (level 1 with the product's VAT,
// unrounded). With MetodoUtilidad::Ninguno only the margins change. One
// statement rewrites each product once, where a statement per step would
// rewrite the brand's products three times.
void PasarUtilidadesAProductos(const BaseDatos &bd, qint32 marca, const std::array<double, 5> &utilidades,
                               MetodoUtilidad metodo, bool neto);

// The assignments of the price push (empty with MetodoUtilidad::Ninguno):
// each level price from the product's cost and the margin `utilidades` gives
// for that level, bound as a value appended to `valores` in the order of the
// text; with `neto` then `venta` and `precio` from level 1.
QStringList RecalcularPreciosDeMarca(const BaseDatos &bd, MetodoUtilidad metodo, bool neto,
                                     const std::array<double, 5> &utilidades, QVariantList &valores);
