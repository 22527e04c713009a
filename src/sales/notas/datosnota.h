#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "sales/facturas/datosfactura.h"

// The values of a customer credit note as its window holds them: the header
// boxes, the labels the opening fills and the credit lines of the grid (rows
// whose invoice column is not empty). The saves read this record, never the
// widgets. Texts are cleaned as the save stores them; numbers are what
// ValorNumerico reads from the boxes and cells.
struct PartidaNota
{
    int Item = 0;    // the grid row number, kept with its gaps
    QString Factura; // the credited invoice's key
    QString Depto;   // the invoice's origin, "NO EXISTE" when no invoice has the key
    QString Codigo, Descripcion, Unidad;
    double Cantidad = 0, Precio = 0, Dcto = 0, Impuesto = 0;
    QString Partida; // the credited invoice line's Item, "0" for discounts
};

struct DatosNota : DatosPagoVenta
{
    qint32 Egreso = 0; // the [folios notas] series number
    QString Serie;     // and the scheme
    qint32 Folio = 0;
    qint32 Cliente = 0;
    QString NombreCliente;
    QString Referencia;
    QDateTime Fecha;     // date and time of the note
    QString Descripcion; // up to 1024 characters; the header keeps 255
    QString Obs;
    QString Status;
    // Edit window only: the stored note's store, reason and fiscal folio.
    int Tienda = 0;
    QString MotivoBaja, Uuid;
    // The totals boxes as shown.
    double Importe = 0, Descuento = 0, SubTotal = 0, Iva = 0, Total = 0;
    QList<PartidaNota> Partidas; // credit lines, in grid order
};
