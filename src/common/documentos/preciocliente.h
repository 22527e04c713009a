#pragma once

#include "platform/db/basedatos.h"

#include <QSqlRecord>
#include <QString>

// The customer most recently looked up by number (or issued to).
struct ClienteActual
{
    qint32 Numero = 0;
    qint32 Agente = 0;
    qint32 Plazo = 0; // credit days
    double Saldo = 0;
    double Credito = 0; // credit limit
    QString Rfc;
    QString Nombre;
    QString CodigoPostal;
    qint32 Metodo = 0; // payment method number
    QString NumCtaPago;
    QString Addenda;
    double Descuento = 0;
    double Precio = 0; // the customer price routines' answer with Descuento
};

// The supplier most recently looked up by number.
struct ProveedorActual
{
    qint32 Plazo = 0; // credit days
};

// The price and discount of a product for a customer, as the customer price
// routines answer them. The document window copies them into ClienteActual
// (Precio and Descuento) and into the line at once. Nothing is rounded here:
// the line rounds price and discount with the document's rounding chain.
//
// The customer number, brand and code reach the database as bound values.
// A failure (the database, a column missing from the row, an empty value where
// a number is needed) throws ErrorVeltrano and answers nothing, so the
// window's handler shows it and writes no price onto the line.
struct PrecioCliente
{
    bool especial = false; // LeerPrecioEspecial: the customer has a fixed price
    double Precio = 0;
    double Descuento = 0;
};

// The customer's fixed special price for the product code, when there is one:
// especial true and its Precio (0 when the stored price is empty). Without one,
// especial false and Precio 0. Descuento is 0 always.
PrecioCliente LeerPrecioEspecial(const BaseDatos &bd, qint32 cliente, const QString &codigo);

// The price by the customer's level for the product's brand: the level's price
// (Precio1 to Precio5) and the brand row's discount; the base price before tax
// (Venta) without discount when the level is not 1 to 5; without a brand row,
// Venta when above 0, otherwise the larger of the price with tax taken back to
// before tax and Venta. `producto` is the product's row as read from
// `productos` (every column).
PrecioCliente CalcularPrecioCliente(const BaseDatos &bd, qint32 cliente, const QSqlRecord &producto);

// The price of the product in the current row of `producto` (a read of
// SentenciaProducto, every column) for the customer: the customer's fixed
// price under `codigo` (LeerPrecioEspecial), else the price by level
// (CalcularPrecioCliente). The second form also copies it into `cliente`
// (Precio and Descuento), as a line of a sales document takes it.
PrecioCliente PrecioDeProducto(const BaseDatos &bd, const Consulta &producto, qint32 cliente, const QString &codigo);
PrecioCliente PrecioDeProducto(const BaseDatos &bd, const Consulta &producto, const QString &codigo,
                               ClienteActual &cliente);

// The price to keep after the user typed one into a line: a price below the
// product's cost becomes the cost with its tax added; any other stays as typed.
// The typed price is also kept when the code matches no product's main code
// and when the check fails (the failure is shown and logged by MostrarError).
double AjustarPrecioAlCosto(const BaseDatos &bd, const QString &codigo, double precio);
