#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/filasreporte.h"
#include "reports/ventas/sentenciasventas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The delivery-note reports' statements over their filters: the notes by
// customer and by agent. Every routine takes the connection (its kind picks
// the form where the kinds differ) and the window's filters, and answers the
// statement with its values bound.

// The filters as the windows hold them, each box already cleaned: the
// period (both days whole), the catalogue numbers (0 all), the status list's
// text and the type (empty for the list's first item, "TODOS").
struct FiltrosRemisiones
{
    QDate desde;
    QDate hasta;
    qint32 cliente = 0;
    qint32 agente = 0;
    qint32 metodo = 0;
    QString status = QStringLiteral("TODOS");
    QString tipo;
};

// The notes' condition on the alias `f`: the period on the note's date (from
// the first day to before the day after the last), the customer, agent and
// method above 0, the status ("FACTURADOS" every note billed by an invoice,
// whatever its key: neither "POR FACTURAR" nor "BAJA"), the type.
CondicionVentas CondicionRemisiones(const FiltrosRemisiones &filtros);

// The status list of both windows.
const QStringList &StatusRemisiones();

// ---- by customer
// Numbered as the invoices' entries, whose totals, titles and layouts the
// notes' share; "CORTE" last.
enum EntradaRemisionesClientes {
    RcUtilidad = VcUtilidad,
    RcRelacion = VcRelacion,
    RcProductos = VcProductos,
    RcVentas = VcVentas,
    RcPagos = VcPagos,
    RcRemisiones = VcFacturas,
    RcResumen = VcResumen,
    RcMensual = VcMensual,
    RcPotenciales = VcPotenciales,
    RcCorte,
};
const QStringList &EntradasRemisionesClientes();
SentenciaVentas SentenciaRemisionesClientes(const BaseDatos &bd, int entrada, const FiltrosRemisiones &filtros);
// The columns the grid sets for "RESUMEN", "MENSUAL" and "POTENCIALES"; none
// for the others, which show the fields as they come.
QList<ColumnaRejillaVentas> ColumnasRemisionesClientes(int entrada);
// The print command of an entry; none (vacio) for "PAGOS", which prints
// nothing.
ComandoJerarquico ComandoRemisionesClientes(const BaseDatos &bd, int entrada, const FiltrosRemisiones &filtros);
QString TituloRemisionesClientes(int entrada, const QDate &desde, const QDate &hasta);
// "PrnRemisiones1" ...; empty for "PAGOS".
QString LayoutRemisionesClientes(int entrada);

// ---- by agent
// Numbered as the invoices' entries by agent.
enum EntradaRemisionesAgentes { RaUtilidad = VaUtilidad, RaProductos = VaProductos, RaVentas = VaVentas };
const QStringList &EntradasRemisionesAgentes();
SentenciaVentas SentenciaRemisionesAgentes(const FiltrosRemisiones &filtros);
ComandoJerarquico ComandoRemisionesAgentes(const BaseDatos &bd, int entrada, const FiltrosRemisiones &filtros);
QString TituloRemisionesAgentes(int entrada, const QDate &desde, const QDate &hasta);
QString LayoutRemisionesAgentes(int entrada);

// The filters every list of documents by customer starts with: the period
// (both days whole) and the customer (0 all).
struct PeriodoYCliente
{
    QDate desde;
    QDate hasta;
    qint32 cliente = 0;
    // A customer number with decimals names no customer: nothing matches.
    bool clienteConDecimales = false;
};

// A parent statement with its one chapter `registro`, the child's rows
// under the parent row whose `columnaPadre` holds their `columnaHijo`.
ComandoJerarquico ComandoConRegistro(const SentenciaVentas &padre, const SentenciaVentas &hijo,
                                     const QString &columnaPadre, const QString &columnaHijo);
// The customers of a document table (alias `alias`) under a condition, as
// the parent of the grouped prints: `numero` and `nombrecliente`, the name,
// " ( ", the number, " ) ", by number.
SentenciaVentas ClientesDelFiltro(const QString &tabla, const QString &alias, const CondicionVentas &condicion);
// Those customers over the documents' rows of `documentos`, each row under
// its `Cliente`. The parent does not look at the lines: a customer whose
// documents have none still heads a group.
ComandoJerarquico ComandoPorClientes(const QString &tabla, const QString &alias, const CondicionVentas &condicion,
                                     const SentenciaVentas &documentos);

// ---- one read for the grid and the print
// The one statement of a print run, read once for the grid and the print:
// the print's child rows (its rows, for a print without groups) with the
// grid's columns among them, in the grid statement's order. The grid shows
// the first `columnasRejilla` columns (when -1, every column but the last
// `ocultas`) of the rows whose `rejillaCon` is not null (every row when
// empty). The print takes the rows whose `impresionCon` is not null, the
// read columns that `columnasImpresion` names under its own names (each read
// name with the print's), reordered by `ordenImpresion` when the print
// orders them by that column first and then as the grid does (rows of one
// value in the order read; a null first on the file kind, last on the
// server, as each sorts), under the rows of `padre` whose `columnaPadre`
// holds their `columnaHijo` (a print without groups when `padre` is empty):
// the rows the entry's command reads whole.
struct LecturaCompartida
{
    SentenciaVentas lineas;
    int columnasRejilla = -1;
    int ocultas = 0;
    QString rejillaCon;
    QString impresionCon;
    QList<QPair<QString, QString>> columnasImpresion;
    QString ordenImpresion;
    SentenciaVentas padre;
    QString columnaPadre;
    QString columnaHijo;
};
// The shared read of a command that ComandoConRegistro built (or of a plain
// statement) whose child statement is the grid's.
LecturaCompartida LecturaDeRegistro(const ComandoJerarquico &comando);
// The shared read of an entry; none for "PAGOS", which prints nothing.
std::optional<LecturaCompartida> LecturaRemisionesClientes(const BaseDatos &bd, int entrada,
                                                           const FiltrosRemisiones &filtros);
// None for "PRODUCTOS", whose grid lists notes and its print their lines.
std::optional<LecturaCompartida> LecturaRemisionesAgentes(const BaseDatos &bd, int entrada,
                                                          const FiltrosRemisiones &filtros);

// A shared read done: the grid's rows and columns (by name), the print's rows.
struct FilasCompartidas
{
    std::shared_ptr<const FilasReporte> rejilla;
    QStringList columnasRejilla;
    std::shared_ptr<const FilasReporte> impresion;
};
// Reads the statement to its end once, and the print's parent.
FilasCompartidas LeerCompartida(const BaseDatos &base, const LecturaCompartida &lectura);
// The rows of a command without chapters or of one chapter related on one
// column (what ComandoConRegistro builds), each statement read to its end
// once: the rows LeerFilasReporte gives.
FilasReporte LeerFilasDeRegistro(const BaseDatos &base, const ComandoJerarquico &comando);
