#pragma once

#include "common/documentos/partidaventa.h"

#include <QDate>
#include <QList>
#include <QString>

// The values of a transfer as its window holds them: the header boxes and
// labels and the coded lines of the grid. The checks and the save read this
// record, never the widgets. Texts are cleaned as the save stores them;
// numbers are what ValorNumerico reads from the cells.
struct PartidaTraspaso : PartidaVenta
{
    QString Obs;
};

struct DatosTraspaso
{
    QString Serie;
    qint32 Folio = 0;
    QString Referencia, Obs;
    QDate Fecha;
    QString Status;
    // The two places as the lists show them: "ALMACEN1" to "ALMACEN5" or
    // "FORANEO".
    QString De, A;
    // The transfer's tax rate: the first line rate above 0, else the last
    // grid row's.
    double Impuesto = 0;
    QList<PartidaTraspaso> Partidas; // coded lines, in grid order
};
