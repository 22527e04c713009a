#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/filasreporte.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <array>
#include <limits>
#include <utility>
#include <vector>

// The overdue and projection reports of the open credit balances, for the
// customers' invoices ("POR COBRAR") and the suppliers' purchases ("POR
// PAGAR"): the balances read once from the company database, one row per
// document written into a work table of a throw-away database with its
// balance in the columns its due date gives (cubetas.h), and the summary and
// detail statements on that table.

enum class LadoCartera { Clientes, Proveedores };
enum class TipoCartera { Vencimiento, Proyeccion };
enum class StatusClientes { Vigentes, Suspendidos, Todos };

struct FiltrosCartera
{
    QDate corte;                                   // the cut-off day
    qint32 socio = 0;                              // the customer or supplier; 0 every one
    qint32 agente = 0;                             // customers only; 0 every agent
    QString serie;                                 // customers only; empty every series (compared exactly)
    QString depto;                                 // "PRODUCTOS" or "LIBRE"; empty every department
    StatusClientes status = StatusClientes::Todos; // overdue of customers only
    int dias1 = 15, dias2 = 30, dias3 = 45;
    bool detalles = false;
    // Supplier projection: the due date is the counter-receipt's pay date
    // (true) or the purchase date plus its term.
    bool porContraRecibo = false;
};

// "Vencidos" or "Proyeccion".
QString TablaCartera(TipoCartera tipo);

// Makes the empty work table in the work database.
void CrearTablaCartera(const BaseDatos &trabajo, LadoCartera lado, TipoCartera tipo);

// The statement of the open credit documents dated on or before the cut-off
// day, with their partner's name and credit; its values bound. No order: the
// work table's statements and the print order the rows.
struct SentenciaCartera
{
    QString sql;
    QVariantList valores;
};
SentenciaCartera FuenteCartera(const BaseDatos &empresa, LadoCartera lado, TipoCartera tipo,
                               const FiltrosCartera &filtros);

// The work rows of a run as the work table gives them back (whole numbers as
// 64-bit integers, amounts as doubles, dates as local dates and times, empty
// columns null), in the order they were read.
struct TrabajoCartera
{
    QStringList columnas;
    std::vector<QVariantList> filas;
    // Each row's date and due date to the second as the table stores them
    // (their text made only when the row is written; kSinMomento when the
    // row has none), and its key: the detail's order is by date, then key.
    static constexpr qint64 kSinMomento = std::numeric_limits<qint64>::min();
    std::vector<std::array<qint64, 2>> momentos;
    std::vector<QString> claves;
    // Each row's partner, its balance and the columns that hold it (bit k
    // for work column k), for the print's groups and sums without reading
    // them back out of the row.
    std::vector<qint64> socios;
    std::vector<double> saldos;
    std::vector<quint32> conSaldo;
    // The rows' indexes in that order, sorted once when first asked for
    // (the grid's and the print's detail share it).
    mutable std::vector<int> porFecha;
};

// Reads the source and makes one work row per document whose balance at
// cents is above 0.00.
TrabajoCartera LeerCartera(const BaseDatos &empresa, LadoCartera lado, TipoCartera tipo, const FiltrosCartera &filtros);
// Writes those rows into the work table (made by CrearTablaCartera) and the
// table's index over them, in one unit of work on the work database.
void EscribirCartera(const BaseDatos &trabajo, LadoCartera lado, TipoCartera tipo, const TrabajoCartera &filas);
// Both, one after the other; answers the rows written. With `guardadas`, the
// rows are kept there too, so the print needs no second read of the table.
qint64 LlenarCartera(const BaseDatos &empresa, const BaseDatos &trabajo, LadoCartera lado, TipoCartera tipo,
                     const FiltrosCartera &filtros, TrabajoCartera *guardadas = nullptr);

// The grid's statement on the work table: the summary by partner, or the
// detail by document date.
QString RejillaCartera(LadoCartera lado, TipoCartera tipo, bool detalles);
// The names of that statement's columns, in its order.
QStringList ColumnasRejillaCartera(LadoCartera lado, TipoCartera tipo, bool detalles);

// The layout's command: the summary's statement, or the partners (their name
// with the number in parentheses) with their documents as chapter
// "registro".
ComandoJerarquico ComandoCartera(LadoCartera lado, TipoCartera tipo, bool detalles);

// The rows the layout's command (ComandoCartera) reads on the work table,
// made from the run's own rows: the summary by partner, or the partners with
// their documents as chapter "registro".
FilasReporte FilasCartera(LadoCartera lado, TipoCartera tipo, bool detalles, const TrabajoCartera &trabajo);
// The rows of the grid's statement (RejillaCartera) made from the run's own
// rows the same way: the summary, or every work column of the documents by
// date (the grid shows those ColumnasRejillaCartera names).
FilasReporte FilasRejillaCartera(LadoCartera lado, TipoCartera tipo, bool detalles, const TrabajoCartera &trabajo);

// The print's title, with the cut-off day in words, upper-cased.
QString TituloCartera(LadoCartera lado, TipoCartera tipo, const FiltrosCartera &filtros);

// The grid's captions (two lines for the ranges), alignments, widths in
// twips and formats, column 1 on; the ranges name the boxes' texts.
struct ColumnaCartera
{
    QString caption;
    int alineacion = -1; // AlineacionRejilla; -1 the grid's own
    int ancho = 1500;
    QString formato;
};
QList<ColumnaCartera> ColumnasCartera(LadoCartera lado, TipoCartera tipo, bool detalles, const QString &dias1,
                                      const QString &dias2, const QString &dias3);

// The layout of the run: PrnVencimiento1 to 4, PrnProyeccion1 to 4.
QString NombreLayoutCartera(LadoCartera lado, TipoCartera tipo, bool detalles);
