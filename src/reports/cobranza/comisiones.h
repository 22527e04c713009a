#pragma once

#include "platform/db/basedatos.h"
#include "reports/cobranza/sentenciascxc.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// The agents' commissions on the payments of a period, one row per payment
// line, for the work table `Facturas` of the collections report.

// The calendar days from the first date to the second: negative when the
// second is the earlier.
qint64 DiasEntre(const QDate &desde, const QDate &hasta);

// An agent's four day ranges (Dias1 to Dias8; an empty bound is no value)
// and their percentages.
struct TramosAgente
{
    std::array<std::optional<qint64>, 8> dias{};
    std::array<QVariant, 4> comision{};
};

// The tier of a day count: the first of the first three ranges that holds
// it (both ends included), else tier 4 whatever the count; a range with an
// empty bound holds nothing. The percentage is the tier's, read as a number.
struct RangoComision
{
    int rango = 0;
    double porcentaje = 0;
};
RangoComision ElegirRango(qint64 dias, const TramosAgente &tramos);

enum class ModoComision { PorRangos, PorFactura };

// One row of the work table.
struct FilaComision
{
    qint32 Item = 0;
    qint32 Agente = 0;
    QString NombreAgente;
    QString Factura;
    QVariant Fecha;
    QString NombreCliente;
    double Total = 0;
    QVariant FechaAbono; // null for an invoice without payment lines
    QVariant Pago;       // the method's name
    QVariant Banco;
    double Abono = 0;
    qint64 Dias = 0;
    double Porcentaje = 0;
    double Comision = 0;
    qint16 Rango = 0;
};

// The rows of the commissions: the period's lines of payments not
// cancelled, joined to their invoices, customers and agents, in the order of
// the invoice's folio and key, then the line's date and number; with
// `todasSusFacturas`, each invoice without such a line adds a row without
// payment. By ranges the tier comes from the days from the invoice to the
// line; per invoice the percentage is the invoice's commission over its
// total (an invoice of total 0, or without an agent, gives none). `hoy`
// dates an unpaid invoice's days per invoice. One statement, values bound.
std::vector<FilaComision> FilasComisiones(const BaseDatos &bd, const FiltrosCxC &filtros, bool todasSusFacturas,
                                          ModoComision modo, const QDate &hoy);

// The work table `Facturas` with its index "Item" and its defaults, and the
// rows written into it in one transaction.
void CrearTablaComisiones(const BaseDatos &trabajo);
void EscribirComisiones(const BaseDatos &trabajo, const std::vector<FilaComision> &filas);
