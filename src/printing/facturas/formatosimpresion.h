#pragma once

#include "printing/facturas/comandosimpresion.h"

#include <QString>

// Which layout prints an invoice or a credit note, by its scheme and the
// layout option (1 "Normal", 2 "Agrupar", 3 "En 1 Hoja", 4 "Prediseño").

enum class CaminoImpresion {
    Ninguno,  // nothing prints (a summary row under a scheme none of the four)
    Fijo,     // a fixed layout on the company database
    Tallas,   // the sizes layout on its work database
    Disenado, // the user's designed format of the document's kind
};

struct EleccionFormato
{
    CaminoImpresion camino = CaminoImpresion::Ninguno;
    QString formato; // the fixed layout's name
    CapitulosImpresion capitulos = CapitulosImpresion::Lineas;

    bool operator==(const EleccionFormato &) const = default;
};

// What decides an invoice's layout.
struct DatosEleccionFactura
{
    QString esquema; // compared upper-cased
    QString depto;   // "LIBRE": free lines, never grouped
    int formato = 1;
    bool resumen = false; // it has a summary row
    bool tallas = false;  // the company sells by sizes
    // Every line comes from a delivery note that is on file: otherwise a
    // grouped layout would leave lines out, and the normal one prints.
    bool agrupable = true;
};

// The invoice's layout: a summary row prints the normal layout of its
// scheme whatever the option; otherwise the scheme and the option choose
// from the table (the CFD and CFDI invoices have no sheet layout and print
// their normal one for option 3; a CFDI of a company selling by sizes
// prints the sizes layout for options 1 and 3); any other option or scheme
// goes to the designed format.
EleccionFormato ElegirFormatoFactura(const DatosEleccionFactura &datos);

// The credit note's: one layout per scheme, taken for option 1 and for every
// note with a summary row; any other option or scheme goes to the designed
// format, except a summary row under a scheme none of the four, which
// prints nothing.
EleccionFormato ElegirFormatoNota(const QString &esquema, int formato, bool resumen);

// The document kinds of the designed formats.
inline constexpr int kFormatoDisenadoFactura = 7;
inline constexpr int kFormatoDisenadoNota = 12;
