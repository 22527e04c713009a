#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "printing/facturas/comandosimpresion.h"
#include "printing/facturas/preparacionimpresion.h"

#include "fiscal/documento/monedadocumento.h"

// Puts into the rows of a print-out's command the figures its fiscal file
// states, by the one conversion of the file (ConvertirCifras): on the
// document row `descuento1`, `subtotal1` (the lines' amounts less the
// discount), `iva1`, `total1` and, on an invoice, the three retentions in
// the document's currency; on every line row (chapter "n2", or "n3" under
// each delivery note) `precio1` (the unit value), `importe1` (the line's
// amount) and, on an invoice, `subtotal1` (the amount less the line's
// discount); on a summary row the sums. The sums come from every detail
// line of the document, whatever lines the layout prints, so the totals are
// the file's. The rows carry the peso figures the conversion starts from:
// `moneda`, `tipocambio` and the retentions on the document row, `precio`,
// `importe` and `descuento` on a line. Where the row has `plazo`, `vence`
// becomes the date plus the term's days. `capituloLineas` names the lines'
// chapter of a command whose lines are not "n2" (the sizes print's "n1").
// Throws ErrorVeltrano for a foreign currency without a positive rate.
void LlenarCifrasImpresion(const BaseDatos &bd, DocumentoImpreso documento, CapitulosImpresion capitulos,
                           ConjuntoJerarquico &filas, const QString &capituloLineas = QStringLiteral("n2"));

// The figures the fiscal file of the document `clave` states, by the one
// conversion of the file: its detail lines in item order in `moneda` (a
// document without one is in pesos) at `tipoCambio`, and on an invoice the
// three peso retentions (ISR, IVA, cedular); a credit note states none.
// Throws ErrorVeltrano for a foreign currency without a positive rate.
CifrasMoneda CifrasDocumentoImpreso(const BaseDatos &bd, DocumentoImpreso documento, const QString &clave,
                                    const QString &moneda, double tipoCambio, const std::array<double, 3> &retenciones);
