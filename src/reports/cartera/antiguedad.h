#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/filasreporte.h"
#include "reports/ventana/columnasrejilla.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

// The balance aging at a cut-off day: what was invoiced up to it, the
// payments and credit notes recorded up to it, and the balance that
// results, per customer (summary) or per invoice (detail), read straight
// from the company database.

struct FiltrosAntiguedad
{
    QDate corte;
    qint32 cliente = 0; // 0 every customer
    QString serie;      // compared exactly; empty every series
    QString depto;      // "PRODUCTOS" or "LIBRE"; empty every department
    bool detalles = false;
    // "SALDOS MAYOR A CERO": only what owes more than 0.00 at the cut-off.
    bool saldoMayorCero = true;
};

// The all-time summary takes every document of any date: a run for today,
// on every department and series.
bool AntiguedadDeTodoTiempo(const FiltrosAntiguedad &filtros, const QDate &hoy);

struct SentenciaAntiguedad
{
    QString sql;
    QVariantList valores;
};

// The statement of the grid, in the form of the connection's kind: the
// summary by customer, ordered by customer, or the detail, newest invoice
// first. The payments and credit notes are those of the selected invoices,
// dated on or before the cut-off day (of any date in the all-time summary);
// none is 0.
SentenciaAntiguedad SentenciaAntiguedadSaldos(const BaseDatos &base, const FiltrosAntiguedad &filtros,
                                              const QDate &hoy);

// The print's command: the summary's statement, or the customers with their
// invoices as chapter "registro".
ComandoJerarquico ComandoAntiguedad(const BaseDatos &base, const FiltrosAntiguedad &filtros, const QDate &hoy);

// The rows of that command from one read of the grid's statement: the
// summary as it reads, or the customers (their number and name, by number)
// with their invoices in the statement's order as chapter "registro".
FilasReporte FilasAntiguedad(const BaseDatos &base, const FiltrosAntiguedad &filtros, const QDate &hoy);
// The same from the rows of the grid's statement already read.
FilasReporte FilasAntiguedad(std::shared_ptr<const FilasReporte> leidas, bool detalles);

QString TituloAntiguedad(const FiltrosAntiguedad &filtros);

// The grid's captions, alignments, header alignments, widths and formats,
// column 1 on.
using ColumnaAntiguedad = ColumnaRejillaReporte;
QList<ColumnaAntiguedad> ColumnasAntiguedad(bool detalles, const QDate &corte);
