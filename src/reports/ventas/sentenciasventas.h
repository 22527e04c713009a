#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/filasreporte.h"
#include "reports/ventana/condicionreporte.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Rejilla;

// The invoice reports' statements over their filters: sales by customer, by
// agent and by brand, and the most-sold products. Every routine takes the
// connection (its kind picks the form where the kinds differ) and the
// window's filters, and answers the statement with its values bound.

// The filters as the windows hold them, each box already cleaned: the
// period (both days whole), the catalogue numbers (0 all), the series
// (empty all) and the lists' texts ("TODOS" adds nothing; the type list's
// first item is an empty type).
struct FiltrosVentas
{
    QDate desde;
    QDate hasta;
    qint32 cliente = 0;
    qint32 agente = 0;
    qint32 marca = 0; // the product's current brand and line (sales by brand)
    qint32 linea = 0;
    QString serie;
    QString depto = QStringLiteral("TODOS");
    QString status = QStringLiteral("TODOS");
    QString documentos = QStringLiteral("TODOS");
    // Empty for the list's first item; a type of the company named "TODOS"
    // further down is a type like any other.
    QString tipo;
};

// A condition text and the values bound to its marks, in order.
using CondicionVentas = CondicionReporte;

// How "TODOS" of the status list reads: every status, cancelled invoices
// included, or every status but "BAJA" (the most-sold products).
enum class TodosLosStatus { Incluye, SinBajas };

// The invoices' condition on the alias `f`: the period on the invoice date
// (from the first day to before the day after the last, so a time of day on
// the last day counts), the customer and agent above 0, the series, the
// department, the status, the documents ("FACTURAS" leaves out the series
// "INTERNA", "INTERNOS" keeps it alone), the type; the brand and line above
// 0 on the product's alias `m` when `conProducto`.
CondicionVentas CondicionFacturas(const FiltrosVentas &filtros, TodosLosStatus todos = TodosLosStatus::Incluye,
                                  const QString &aliasProducto = {});

// A statement with its values.
struct SentenciaVentas
{
    QString sql;
    QVariantList valores;
};

// A grid column's caption, alignment code, width in twips and format, in
// field order after the fixed column; an empty caption keeps the field's
// own name, an alignment of -1 and a width of 0 the grid's defaults.
struct ColumnaRejillaVentas
{
    ColumnaRejillaVentas() = default;
    ColumnaRejillaVentas(QString c, int a, int w, QString f = {}, int e = -1)
        : caption(std::move(c))
        , alineacion(a)
        , ancho(w)
        , formato(std::move(f))
        , alineacionEncabezado(e)
    {}
    QString caption;
    int alineacion = -1;
    int ancho = 0;
    QString formato;
    int alineacionEncabezado = -1;
};
// Puts the columns on the grid's header and columns; the fields past the
// list keep their names and the grid's defaults.
void AplicarColumnasVentas(Rejilla &grid, const QList<ColumnaRejillaVentas> &columnas);

// The print title: the entry's words, the first day, " A LA FECHA ", the
// last day, the days as "dd mmm yyyy".
QString TituloPeriodo(const QString &inicio, const QDate &desde, const QDate &hasta);

// How a window reads an entry's rows: one statement whose rows the grid
// shows and the print takes both (`compartida`), or, where the grid reads
// other rows, the print's own statement. Either reads the lines of a
// grouped print with their group's columns after their own (the last
// `columnasGrupo`), grouped in memory, so that a group takes no statement
// of its own; the grid shows every column but the last `soloImpresion`.
// The rows the print takes are those of the entry's command.
// A print of invoice lines by customer or agent heads every partner of the
// period's invoices, those whose invoices have no line too: it reads its
// groups apart (`padre`), the lines beneath them by `columnaHijo`.
struct LecturaVentas
{
    SentenciaVentas sentencia;
    bool compartida = false;
    int columnasGrupo = 0;
    int soloImpresion = 0;
    SentenciaVentas padre;
    QString columnaHijo;
};

// The print's rows out of the rows of the read: grouped, or as they are.
FilasReporte FilasDeImpresion(const BaseDatos &bd, const FilasReporte &leidas, const LecturaVentas &lectura);
// The print's statement of the read run to its end, its rows as the print
// takes them.
FilasReporte LeerFilasImpresion(const BaseDatos &bd, const LecturaVentas &lectura);
// The columns of the read the grid shows.
QStringList ColumnasRejillaLeidas(const FilasReporte &leidas, const LecturaVentas &lectura);

// ---- sales by customer
enum EntradaVentasClientes {
    VcUtilidad = 0,
    VcRelacion = 1,
    VcProductos = 2,
    VcVentas = 3,
    VcPagos = 4,
    VcFacturas = 5,
    VcResumen = 6,
    VcMensual = 7,
    VcPotenciales = 8,
};
const QStringList &EntradasVentasClientes();
// The grid of an entry; `resumen` the check box of the five invoice lists.
SentenciaVentas SentenciaVentasClientes(const BaseDatos &bd, int entrada, bool resumen, const FiltrosVentas &filtros);
QList<ColumnaRejillaVentas> ColumnasVentasClientes(int entrada, bool resumen);
// The print command of an entry; none (vacio) for "PAGOS", which prints
// nothing.
ComandoJerarquico ComandoVentasClientes(const BaseDatos &bd, int entrada, const FiltrosVentas &filtros);
// The read of an entry with the check box "Resumen" as given; none for
// "PAGOS" (throws).
LecturaVentas LecturaVentasClientes(const BaseDatos &bd, int entrada, bool resumen, const FiltrosVentas &filtros);
QString TituloVentasClientes(int entrada, const QDate &desde, const QDate &hasta);
// The title of an entry of the documents by customer, `documentos` the
// words of its lists ("FACTURAS", "REMISIONES"); the notes' entries are
// numbered as the invoices'.
QString TituloPorClientes(const QString &documentos, int entrada, const QDate &desde, const QDate &hasta);
// "PrnFacturas1" ...; empty for "PAGOS".
QString LayoutVentasClientes(int entrada);

// ---- the customers' totals, of the invoices and of the delivery notes alike
// The grid statement of "RESUMEN", "MENSUAL" or "POTENCIALES" (numbered as
// the invoices' entries) over the documents of `tabla`, aliased "f", under
// the condition; throws for any other entry.
QString TotalesPorClientes(const BaseDatos &bd, int entrada, const QString &tabla, const CondicionVentas &condicion);
// The print's statement of "RESUMEN": the sums under the layout's names; with
// `conRejilla` the grid's columns before them, one read for both.
QString ResumenPorClientes(const BaseDatos &bd, const QString &tabla, const CondicionVentas &condicion,
                           bool conRejilla);
// The grid's columns of those three entries; none for any other.
QList<ColumnaRejillaVentas> ColumnasTotalesClientes(int entrada);

// ---- sales by agent
enum EntradaVentasAgentes { VaUtilidad = 0, VaProductos = 1, VaVentas = 2 };
const QStringList &EntradasVentasAgentes();
SentenciaVentas SentenciaVentasAgentes(const FiltrosVentas &filtros);
QList<ColumnaRejillaVentas> ColumnasVentasAgentes();
ComandoJerarquico ComandoVentasAgentes(const BaseDatos &bd, int entrada, const FiltrosVentas &filtros);
// The print's read of an entry: the grid lists the invoices with their
// customer, the prints join the agents, so the two read apart.
LecturaVentas LecturaVentasAgentes(const BaseDatos &bd, int entrada, const FiltrosVentas &filtros);
QString TituloVentasAgentes(int entrada, const QDate &desde, const QDate &hasta);
// The partners (`catalogo`, aliased "c") of the documents of `tabla`
// (aliased `alias`, the partner's number in its `columna`) under a
// condition, as the parent of a grouped print: `numero` and `nombre`, the
// name, " ( ", the number, " ) ", by number.
QString SociosDelFiltro(const QString &catalogo, const QString &columna, const QString &nombre, const QString &tabla,
                        const QString &alias, const CondicionVentas &condicion);
// The title of an entry of the documents by agent, `documentos` the words
// of its lists ("FACTURAS", "REMISIONES"); the notes' entries are numbered
// as the invoices'.
QString TituloPorAgentes(const QString &documentos, int entrada, const QDate &desde, const QDate &hasta);
QString LayoutVentasAgentes(int entrada);

// ---- sales by brand: one row per invoice and product, the print the same
// statement.
SentenciaVentas SentenciaVentasMarcas(const FiltrosVentas &filtros);
// Its grid and print read once.
LecturaVentas LecturaVentasMarcas(const SentenciaVentas &sentencia);
QList<ColumnaRejillaVentas> ColumnasVentasMarcas();
QString TituloVentasMarcas(const QDate &desde, const QDate &hasta);

// ---- most-sold products
enum EntradaVendidos { PvMarcas = 0, PvLineas = 1, PvClientes = 2, PvCodigos = 3 };
const QStringList &EntradasVendidos();
// `porTotal`: "Ordenar Por Total" (the three grouped entries only).
SentenciaVentas SentenciaVendidos(int entrada, bool porTotal, const FiltrosVentas &filtros);
QList<ColumnaRejillaVentas> ColumnasVendidos(int entrada);
ComandoJerarquico ComandoVendidos(int entrada, bool porTotal, const FiltrosVentas &filtros);
// The grid's statement with the group's columns after it: grid and print
// read once.
LecturaVentas LecturaVendidos(int entrada, bool porTotal, const FiltrosVentas &filtros);
QString TituloVendidos(int entrada, const QDate &desde, const QDate &hasta);
QString LayoutVendidos(int entrada);
