#pragma once

#include "platform/ui/interfazusuario.h"

#include <QString>
#include <QVariant>

#include <optional>

class BaseDatos;

// The checks run before a record is cancelled: a document that a live
// document still names, or a purchase whose goods have left its warehouse, is
// refused. They only read; a refusal comes back as the message to show (the
// caller shows it once no unit of work is open), never as a box shown here.
// A failing query or a value that cannot be read throws ErrorVeltrano.
//
// The checks of invoices, purchases, payments and credit notes also hand back
// the record's customer or supplier number, whose balance the cancel
// recomputes; the number is absent when the record's row is missing.

struct RechazoBaja
{
    QString mensaje;
    Icono icono = Icono::Exclamacion;
};

struct ChequeoBaja
{
    std::optional<RechazoBaja> rechazo; // absent: the cancel may go on
    std::optional<int> socio;           // customer or supplier of the record

    bool rechazada() const { return rechazo.has_value(); }
};

// What the checks read of the company: whether it lets stock fall below zero
// (Empresa.Guardar_Sin_Existencias), which skips a purchase's stock check.
struct OpcionesChequeo
{
    bool guardarSinExistencias = false;
};

// The check of a record kind ("COMPRAS"...) on the record with key `clave`;
// kinds without a check pass at once.
ChequeoBaja ChecarBaja(const BaseDatos &bd, const QString &tipo, const QVariant &clave,
                       const OpcionesChequeo &opciones = {});

ChequeoBaja ChecarBajaOrdenCompra(const BaseDatos &bd, const QString &orden);
// A purchase: its live payments, supplier credit notes and counter-receipts,
// then the stock of the warehouses its lines moved (see ChecarExistenciasCompra).
ChequeoBaja ChecarBajaCompra(const BaseDatos &bd, const QString &compra, const OpcionesChequeo &opciones);
ChequeoBaja ChecarBajaPedido(const BaseDatos &bd, const QString &pedido);
ChequeoBaja ChecarBajaRemision(const BaseDatos &bd, const QString &remision);
ChequeoBaja ChecarBajaFactura(const BaseDatos &bd, const QString &factura);
// Payments and credit notes are never refused: their checks only hand back
// the partner.
ChequeoBaja ChecarBajaPagoCliente(const BaseDatos &bd, const QString &pago);
ChequeoBaja ChecarBajaPagoProveedor(const BaseDatos &bd, const QString &pago);
ChequeoBaja ChecarBajaNotaCliente(const BaseDatos &bd, const QString &nota);
ChequeoBaja ChecarBajaNotaProveedor(const BaseDatos &bd, const QString &nota);

// Whether taking a stored purchase's lines out of stock leaves every product
// at zero or more, in the warehouse each line put its goods in (its
// `almacen`, 1 to 5; a line stored with 0 moved no stock and counts nowhere).
// A purchase booked as "GASTOS" passes; one whose movement names no
// warehouse ("ALMACEN1" to "ALMACEN5") is refused ("Se requiere conocer el
// número de almacen"); with `guardarSinExistencias` any other passes.
// Otherwise a code without its product row and a stock that would fall
// below zero are refused. The cancel check and the deletion rule both ask it;
// the stock itself is judged by ChecarNetosExistencias, as a purchase's entry
// check judges it.
std::optional<RechazoBaja> ChecarExistenciasCompra(const BaseDatos &bd, const QString &compra,
                                                   const QString &movimiento, bool guardarSinExistencias);
