#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The values of a supplier credit note as its window holds them: the header
// boxes and the grid rows that name a purchase. The checks and the saves read
// this record, never the widgets. Texts are cleaned as the save stores them;
// numbers are what ValorNumerico reads from the boxes and cells.
struct PartidaNotaProveedor
{
    int Item = 0;    // the grid row number, kept with its gaps
    QString Compra;  // the credited purchase's key, column 1
    QString Factura; // its invoice and delivery note, column 2
    QString Codigo, Descripcion, Unidad;
    double Cantidad = 0, Precio = 0, Dcto = 0, Impuesto = 0;
};

struct DatosNotaProveedor
{
    QString Serie;
    qint32 Folio = 0;
    qint32 Proveedor = 0;
    // The supplier's own number of the note, as typed (cleaned, at most 50).
    QString NotaProveedor;
    QString Obs;
    QDate Fecha;
    QString Status; // as the window shows it
    double Retencion = 0;
    // The note's VAT rate: the first line rate above 0 from the top, else 0.
    double Impuesto = 0;
    QList<PartidaNotaProveedor> Partidas; // rows with a purchase, in grid order
};
