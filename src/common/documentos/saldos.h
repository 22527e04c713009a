#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class BaseDatos;

// Balances of documents and partners, recomputed from the stored rows by
// set-based statements. They read the documents' `total`, so a caller recomputes
// totals first. Like the totals they write inside the caller's unit of work and
// throw ErrorVeltrano on failure, leaving none of the call's changes.
//
// A document's `abonos` is the sum of its payment lines, `descuentos` the sum of
// the totals of the credit-note lines that name it (no status test: a cancelled
// payment has its amounts at 0, a cancelled note's lines name "BAJA"), `saldo` the
// total less both rounded to 2 decimals with the program's one rounding, and
// `status` stays "BAJA", else is the settled status when the balance is 0 or less
// and the open status otherwise.

// Invoices of a key list ("" every invoice; "''" none): payments from
// [cxc detalles], discounts from [notas cliente detalles], "LIQUIDADO" or
// "POR COBRAR". Then the balance of the customers of those invoices and of every
// customer in `clientes` (of every customer for the whole table).
//
// The listed invoices name their customers as they are now; a change that took
// an invoice away from a customer names that customer in `clientes`, or its
// balance would keep the invoice: the previous customer of an edited invoice,
// the customer of a deleted one. The named customers are recomputed whatever
// the list, "''" included; 0 names no customer.
void RecalcularSaldosFacturas(const BaseDatos &bd, const QString &facturas, const QList<int> &clientes = {});

// Purchases: [cxp detalles], [notas proveedor detalles], "LIQUIDADA" or
// "POR PAGAR"; then the balance of their suppliers and of every supplier in
// `proveedores`, which names the suppliers the change took a purchase from, as
// `clientes` above.
void RecalcularSaldosCompras(const BaseDatos &bd, const QString &compras, const QList<int> &proveedores = {});

// The same for documents the caller has locked in its unit of work and read
// with their row ids (BaseDatos::idFila), on the server kind only: each row is
// found again by its id instead of by comparing its key, which on the server
// folds the case of both texts at every comparison. A row id stays the row's
// while the caller's lock holds and its unit has not written the row; `filas`
// holds each id as the server writes it ("(12,3)"), and a text of any other
// form is refused with an ErrorVeltrano, as on the file kind.
void RecalcularSaldosFilasFacturas(const BaseDatos &bd, const QStringList &filas, const QList<int> &clientes = {});
void RecalcularSaldosFilasCompras(const BaseDatos &bd, const QStringList &filas, const QList<int> &proveedores = {});

// A customer's balance: the sum of the balances of all its invoices, of every
// year and status, 0 without invoices. 0 recomputes every customer.
void RecalcularSaldoCliente(const BaseDatos &bd, int cliente);

// A supplier's balance from its purchases. 0 recomputes every supplier.
void RecalcularSaldoProveedor(const BaseDatos &bd, int proveedor);
