#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The values of a quotation or an order as its window holds them: the header
// inputs, the labels the opening fills and the coded lines of the grid. The
// save reads this record, never the widgets; the opening of a stored
// document reads the database into it. Texts are cleaned as the save stores
// them; numbers are what ValorNumerico reads.
struct PartidaCotizacion
{
    int Item = 0; // the line number shown in column 0
    QString Codigo, Descripcion, Unidad;
    double Surtir = 0; // orders: the quantity still to deliver
    double Cantidad = 0, Precio = 0, Dcto = 0, Impuesto = 0, Costo = 0, Com = 0;
};

struct DatosCotizacion
{
    bool Pedido = false; // an order; a quotation otherwise
    QString Clave;       // the stored key of an edit window; empty for a new document
    QString Serie;
    qint32 Folio = 0, Cliente = 0, Agente = 0, Plazo = 0;
    QString Referencia, Obs, MotivoBaja;
    QDateTime Fecha;
    QString Tipo, Status;
    int Tienda = 0;           // the stored document's store; 0 for a new document
    double TotalOriginal = 0; // a stored quotation's total as read
    // The document's VAT rate: the first line rate above 0, else the last
    // row's, 0 without rows.
    double Impuesto = 0;
    // The totals boxes as shown.
    double Importe = 0, Descuento = 0, SubTotal = 0, Iva = 0, Total = 0, Saldo = 0;
    bool AvisoCredito = false;         // the credit warning is on (an order is not saved then)
    QList<PartidaCotizacion> Partidas; // coded lines, in grid order
};
