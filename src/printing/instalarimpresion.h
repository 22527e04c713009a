#pragma once

// Hands the invoice list its print-outs of invoices and credit notes, the
// credit-note window its print button, and every document list its
// designed format.
void InstalarImpresion();
