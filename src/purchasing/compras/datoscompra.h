#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The values of a purchase as its window holds them: the header boxes and the
// coded lines of the grid. The checks and the saves read this record, never
// the widgets. Texts are cleaned as the save stores them; numbers are what
// ValorNumerico reads from the boxes and cells.
struct PartidaCompra
{
    int Item = 0; // the row number, column 0
    QString Codigo, Descripcion, Unidad;
    double Cantidad = 0, Precio = 0, Dcto = 0, Impuesto = 0;
    QString Orden;
    QString Caducidad; // the cell's text: empty, or a date the checks read
    QString Posicion;
};

struct DatosCompra
{
    QString Serie;
    qint32 Folio = 0;
    qint32 Proveedor = 0;
    QString Remision, Factura;
    qint32 Plazo = 0;
    QString Obs;
    double Retencion = 0; // "Retener:"
    QDate Fecha;
    QString Tipo;
    QString Movimiento; // "ALMACEN1".."ALMACEN5" or "GASTOS"
    QString Status;     // as the window shows it
    // The purchase's VAT rate: the first line rate above 0 in grid order,
    // else the last row's, 0 without lines.
    double Impuesto = 0;
    // Edit window: the stored store, date and supplier as loaded.
    int Tienda = 0;
    QDate FechaCargada;
    QList<PartidaCompra> Partidas; // coded lines, in grid order
};
