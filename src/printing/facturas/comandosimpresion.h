#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"

#include <QString>

// The hierarchical commands of the invoice and credit-note print-outs. The
// layouts bind to their chapter names ("n1" the document, "n2" its lines or
// delivery notes, "n3" each delivery note's lines) and to their column
// names. The document key is always a bound value. The amounts in the
// document's currency (`descuento1`, `subtotal1`, `iva1`, `total1`,
// `precio1`, `importe1`) are given here as plain divisions and then replaced
// in code by the fiscal document's own conversion (LlenarCifrasImpresion),
// so that print and file agree to the cent.

// The chapters a command appends to the document row.
enum class CapitulosImpresion {
    Lineas,    // n2: the document's lines
    Resumen,   // n2: its summary row
    Agrupados, // n2: its delivery notes, n3 under each: that note's lines
};

// The receiver columns of an invoice's row, in the form of the database
// kind: `receptorcliente`, `telefonos`, `nombreagente`, `direccion`,
// `municipio`, `plazodias`, `regimen`. The receiver's postal code ends
// `direccion` on the server kind and `municipio` on the file kind.
QString ColumnasReceptor(TipoBase tipo);
// The credit note's: `receptorcliente`, `direccion` (ending with the postal
// code on both kinds), `municipio`, `regimen`.
QString ColumnasReceptorNota(TipoBase tipo);

ComandoJerarquico ComandoFactura(CapitulosImpresion capitulos, const QString &factura);
// A credit note has its lines or its summary row.
ComandoJerarquico ComandoNota(bool resumen, const QString &nota);
// The sizes print's command on its work database: the header of `f` with
// its lines of `fd` in item order as chapter "n1".
ComandoJerarquico ComandoTallas();
