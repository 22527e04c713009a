#pragma once

#include <QString>

class BaseDatos;

// Statuses that follow from other documents: the invoiced mark of delivery notes
// and the fill status of purchase and customer orders, re-derived from the stored
// rows by set-based statements. They take a key list ("" every document; "''"
// none), write inside the caller's unit of work and throw ErrorVeltrano on
// failure, leaving none of the call's changes. "BAJA" is never changed.

// Delivery notes: "POR FACTURAR" with an empty `facturada`, or, when a line of an
// invoice that is not "BAJA" names the note, that invoice's key and its `hora`
// (when several invoices name it, the latest by `hora`, then the higher key).
// The whole-table run covers the notes of the current year by the workstation's
// clock; listed notes are covered whatever their year, so that cancelling in
// January an invoice of December frees its notes again.
void RecalcularStatusRemisiones(const BaseDatos &bd, const QString &remisiones);

// Purchase orders against the purchase lines that name them. Each order line's
// `surtir` is its quantity less its share of the quantity supplied in its product
// code: the lines of one code take the supplied quantity in line order (`item`),
// each up to its own quantity, and the last line of the code takes any excess, so
// oversupply shows as a negative `surtir`. The order is then "SURTIDO" when no line
// is pending, "POR SURTIR" when a line is pending and no purchase line names it,
// and "BACKORDER" when a line is pending and purchase lines name it; an order
// without lines only moves from "POR SURTIR" to "BACKORDER" once supplied.
void RecalcularStatusOrdenesCompra(const BaseDatos &bd, const QString &ordenes);

// Customer orders against the delivery-note lines that name them; as above.
void RecalcularStatusPedidos(const BaseDatos &bd, const QString &pedidos);
