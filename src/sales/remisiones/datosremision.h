#pragma once

#include "common/documentos/partidaventa.h"

#include <QDate>
#include <QList>
#include <QString>

// The values of a delivery note as its window holds them: the header boxes,
// the labels the opening fills and the coded lines of the grid. The checks and
// the saves read this record, never the widgets; the point of sale fills it
// from its own screens. Texts are cleaned as the save stores them; numbers are
// what ValorNumerico reads from the boxes.
struct PartidaRemision : PartidaVenta
{
    QString Pedido; // the customer order the line was imported from, "" typed
};

struct DatosRemision
{
    QString Serie;
    qint32 Folio = 0;
    qint32 Cliente = 0, Agente = 0, Plazo = 0;
    QString Pedido; // the free "Pedido:" box; no part in the order fill
    QString Obs;
    QString OrdenDeCompra, SolicitadoPor, Referencia, EnviarA;
    qint32 Metodo = 0;
    QString MetodoDePago; // Nombre(5), the method's name
    QString NumCtaPago, CondicionesDePago;
    QDate Fecha;
    QString Status, Tipo;
    // The note's tax rate: the first line rate above 0, else the last grid
    // row's.
    double ImpuestoRemision = 0;
    // The credit warning as the window's timer holds it (0 none) and its text.
    int IntervaloAviso = 0;
    QString Aviso;
    QList<PartidaRemision> Partidas; // coded lines, in grid order
};
