#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/filasreporte.h"
#include "reports/ventas/sentenciasventas.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The cash cut's statements: the delivery notes of a period (the documents
// the point of sale and the delivery-note windows store, with the amounts
// they charged) summed per agent, per note, per brand, per brand and line
// description, or per series.

enum class StatusCorte { Todos, Facturados, Bajas };

enum EntradaCorte {
    CoVentas = 0,
    CoDetalles = 1,
    CoTicket = 2,
    CoResumen = 3,
    CoResumenDetalle = 4,
    CoResumenFolios = 5,
};
const QStringList &EntradasCorte();
// The three entries over the lines of products with a brand, the only ones
// a brand limits.
bool EntradaConMarca(int entrada);

// The dialog's inputs, cleaned: the period (both days whole), the store (0
// every store), the customer, agent and brand (0 all), the series (empty
// all), the status.
struct FiltrosCorte
{
    QDate desde;
    QDate hasta;
    int tienda = 0;
    qint32 cliente = 0;
    qint32 agente = 0;
    QString serie;
    qint32 marca = 0;
    StatusCorte status = StatusCorte::Todos;
};

// The notes' condition on the alias `r`; the brand on the alias `m` only
// when `conMarca` (the summary entries join it). "Facturados" keeps every
// note billed by an invoice, whatever its key; "Todos" counts cancelled
// notes too, whose figures the cancel zeroed.
CondicionVentas CondicionCorte(const FiltrosCorte &filtros, bool conMarca);

// The entry's command: the agents over their notes ("Ventas", "Detalles"),
// the notes with their line quantity ("Ticket"), the brands over their sums
// ("Resumen"), over the sums of each line description ("Resumen Detalle"),
// the series over their sums and folio limits ("Resumen Folios").
ComandoJerarquico ComandoCorte(int entrada, const FiltrosCorte &filtros);
// The rows of the entry's command, each statement read to its end once;
// "Ventas" and "Detalles" read their notes alone, each with its agent's
// name, and take the agents from them; the summaries read their lines alone
// and take their brands or series from them.
FilasReporte FilasCorte(const BaseDatos &base, int entrada, const FiltrosCorte &filtros);
QString TituloCorte(int entrada, const QDate &desde, const QDate &hasta);
// "PrnDocumentos04" to "PrnDocumentos08".
QString LayoutCorte(int entrada);
