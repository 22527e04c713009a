#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "printing/facturas/comandosimpresion.h"
#include "printing/facturas/preparacionimpresion.h"

// Puts into the rows of a print-out's command the figures its fiscal file
// states, by the one conversion of the file (ConvertirCifras): on the
// document row `descuento1`, `subtotal1` (the lines' amounts less the
// discount), `iva1`, `total1` and, on an invoice, the three retentions in
// the document's currency; on every line row (chapter "n2", or "n3" under
// each delivery note) `precio1` (the unit value), `importe1` (the line's
// amount) and, on an invoice, `subtotal1` (the amount less the line's
// discount); on a summary row the sums. The sums come from every detail
// line of the document, whatever lines the layout prints, so the totals are
// the file's. `vence` becomes the date plus the term's days. Throws
// ErrorVeltrano for a foreign currency without a positive rate.
void LlenarCifrasImpresion(const BaseDatos &bd, DocumentoImpreso documento, CapitulosImpresion capitulos,
                           ConjuntoJerarquico &filas);
