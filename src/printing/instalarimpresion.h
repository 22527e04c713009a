#pragma once

// Hands the invoice list its print-outs of invoices and credit notes, and
// the credit-note window its print button.
void InstalarImpresion();
