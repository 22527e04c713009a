#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The values of a production order as its window holds them: the header
// boxes and labels and the coded component lines of the grid. The checks and
// the save read this record, never the widgets. Texts are cleaned as the save
// stores them; numbers are what ValorNumerico reads from the boxes and cells.
struct PartidaProduccion
{
    int Item = 0; // the line number shown in column 0
    QString Codigo, Descripcion, Unidad;
    double Cantidad = 0; // per unit of finished product, as typed (rounded by the cost chain)
    double Costo = 0;    // unit cost, as typed
};

struct DatosProduccion
{
    QString Serie;
    qint32 Folio = 0;
    qint32 Cliente = 0;
    QString Codigo; // the finished product
    double Cantidad = 0;
    QString OperadorInicia, OperadorTermina, Obs;
    QDate Fecha;
    QString Status;                    // the label: "EN PROCESO" while it can be saved
    QList<PartidaProduccion> Partidas; // coded lines, in grid order
};

// One line of the cost chain: the per-unit quantity to 8 decimals, the unit
// cost to 4, the consumption (not rounded) and the total to 4.
struct CostoPartidaProduccion
{
    double cantidad = 0, consumo = 0, costo = 0, total = 0;
};
