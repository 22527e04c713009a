#pragma once

#include "common/documentos/partidaventa.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The values of an invoice as its window holds them: the header inputs, the
// labels the opening fills and the coded lines of the grid. The saves and the
// issue request read this record, never the widgets; the window fills it with
// LeerDatos. Texts are cleaned as the save stores them; numbers are what
// ValorNumerico reads from the boxes.
struct PartidaFactura : PartidaVenta
{
    QString Remision;
    int Ti = 0, Tf = 0;
    QString Ent, Med;
};

// The scheme, the payment page and the currency of the documents issued to a
// customer (invoices, credit notes).
struct DatosPagoVenta
{
    QString Esquema;
    qint32 Metodo = 0;
    QString MetodoDePago; // Nombre(5), the method's name
    QString NumCtaPago, CondicionesDePago, MotivoDescuento, LugarExpedicion, FormaDePago;
    QString Moneda;
    double TipoCambio = 1; // the box's rate; the saves store 1 for "MXN"
};

struct DatosFactura : DatosPagoVenta
{
    // Series row, scheme and series letters.
    qint32 Ingreso = 0;
    QString Serie; // and the scheme
    qint32 Folio = 0;
    qint32 Cliente = 0, Agente = 0, Plazo = 0;
    QString NombreCliente; // Nombre(0): "F1" while no customer
    QString Pedido;
    QDateTime Fecha; // date and time of the issue
    QString Tipo;
    QString OrdenDeCompra, SolicitadoPor, Referencia, EnviarA;
    QString Descripcion; // up to 1024 characters; the header keeps 255
    QString Obs;
    double RetencionIsr = 0, RetencionIva = 0, RetencionCed = 0;
    QString Status, Depto;
    // The invoice's VAT rate: the first line rate above 0, else the last
    // line's, 0 without lines.
    double ImpuestoFactura = 0;
    // Edit window only.
    QString MotivoBaja, Uuid;
    int Tienda = 0;
    // The totals boxes as shown.
    double Importe = 0, Descuento = 0, SubTotal = 0, Iva = 0, Total = 0, Saldo = 0;
    QList<PartidaFactura> Partidas; // coded lines, in grid order
};
