#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The values of a purchase order as its window holds them: the header boxes
// and the coded lines of the grid. The checks and the saves read this record,
// never the widgets. Texts are cleaned as the save stores them; numbers are
// what ValorNumerico reads from the boxes and cells.
struct PartidaOrden
{
    int Item = 0; // the row number, column 0
    QString Codigo, Descripcion, Unidad;
    double Surtir = 0; // "Por Surtir", column 4
    double Cantidad = 0, Precio = 0, Dcto = 0, Impuesto = 0;
};

struct DatosOrden
{
    QString Serie;
    qint32 Folio = 0;
    qint32 Proveedor = 0;
    QString Referencia;
    qint32 Plazo = 0;
    QString Obs;
    QDate Fecha;
    QString Tipo;
    QString Status; // as the window shows it
    // The order's VAT rate: the first line rate above 0 in grid order, else
    // the last row's, 0 without lines.
    double Impuesto = 0;
    // Edit window: the stored date as loaded, for the month lock.
    QDate FechaCargada;
    QList<PartidaOrden> Partidas; // coded lines, in grid order
};
