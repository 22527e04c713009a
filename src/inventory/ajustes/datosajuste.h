#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The values of an inventory adjustment as its window holds them: the header
// boxes and the coded lines of the grid. The checks and the saves read this
// record, never the widgets. Texts are cleaned as the save stores them;
// numbers are what ValorNumerico reads from the cells, after the grid's
// recalculation rounded them to 2 decimals.
struct PartidaAjuste
{
    int Item = 0; // the row number, column 0
    QString Codigo, Descripcion, Unidad;
    double Existencias = 0; // the warehouse's stock when the product was put on the line
    double Entradas = 0, Salidas = 0;
    double Costo = 0;
    // Existencias + Entradas - Salidas, the grid's new stock (stored as `real`).
    double Real() const { return Existencias + Entradas - Salidas; }
};

struct DatosAjuste
{
    QString Serie;
    qint32 Folio = 0;
    QDate Fecha;
    QString Almacen; // "ALMACEN1".."ALMACEN5"
    QString Obs;
    QString MotivoBaja;            // edit window: as loaded, written back
    int Tienda = 0;                // edit window: the stored store
    QList<PartidaAjuste> Partidas; // coded lines, in grid order
};
