#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/filasreporte.h"
#include "reports/ventana/condicionreporte.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// The collections report's statements over its filters.

// The filters of the collections window: the period (both days whole) and
// the four catalogue numbers, 0 meaning all.
struct FiltrosCxC
{
    QDate desde;
    QDate hasta;
    qint32 cliente = 0;
    qint32 agente = 0;
    qint32 metodo = 0;
    qint32 banco = 0;
};

// The report list's choices, in list order.
enum IndiceCxC {
    CxCPorClientes = 0,
    CxCPorAgentes = 1,
    CxCPorMetodo = 2,
    CxCPorBanco = 3,
    CxCRelacionPagos = 4,
    CxCComisionesRangos = 5,
    CxCComisionesFactura = 6,
};
const QStringList &ElementosReporteCxC();

// A condition text and the values bound to its marks, in order.
using CondicionSql = CondicionReporte;

// The period on the payment's own date (from the first day to before the
// day after the last, so a time of day on the last day counts), then the
// customer, the invoice's agent, the method and the bank when above 0. On a
// payment list (`relacion`) the agent keeps a payment one of whose lines
// pays an invoice of that agent, since its statements read no invoice.
CondicionSql CondicionesReporte(const FiltrosCxC &filtros, bool relacion = false);

// The grid's statement of a choice 0 to 4: the payment lines (0 to 3) or the
// payments (4), with the captions of its columns.
struct SentenciaCxC
{
    QString sql;
    QVariantList valores;
};
SentenciaCxC SentenciaRejillaCxC(int indice, const FiltrosCxC &filtros);

// The grid's columns of a choice 0 to 4: caption, alignment code, width in
// twips and format, field by field after the fixed column.
struct ColumnaRejillaCxC
{
    QString caption;
    int alineacion;
    int ancho;
    QString formato;
    int alineacionEncabezado = -1;
};
QList<ColumnaRejillaCxC> ColumnasRejillaCxC(int indice);

// The print command of a choice 0 to 4: the groups by customer, agent,
// method or bank with their payment lines (chapter "registro"), or the
// payment list. Each group's statement takes its lines' joins, so a group
// heads only lines of its own.
ComandoJerarquico ComandoCxC(int indice, const FiltrosCxC &filtros);
// The rows of that command, read in one statement: each line with its
// group's columns, the groups gathered from the lines (the same rows, in the
// same order, as the command read whole).
FilasReporte FilasCxC(const BaseDatos &base, int indice, const FiltrosCxC &filtros);
// The one statement of a print run of a choice 0 to 4, read once for the
// grid and the print: the print's lines with the grid's columns among them
// (the grid shows columnasRejilla, the grid statement's fields in its order)
// and, for a group, the group's columnasGrupo columns last (none for the
// payment list, whose rows are the print's as they are). Its rows are the
// grid statement's rows in the same order.
struct LecturaCxC
{
    QString sql;
    QVariantList valores;
    QStringList columnasRejilla;
    int columnasGrupo = 0;
};
LecturaCxC LecturaCompartidaCxC(int indice, const FiltrosCxC &filtros);
// The print's rows from the rows of that statement (the groups gathered from
// the lines: what ComandoCxC reads whole).
FilasReporte FilasImpresionCxC(const std::shared_ptr<const FilasReporte> &leidas, const LecturaCxC &lectura,
                               bool servidor);
// The commissions' print command over the work table.
ComandoJerarquico ComandoComisiones();

// The print title: the choice's text, the first day, " A LA FECHA ", the
// last day, the days as "dd mmm yyyy".
QString TituloCxC(int indice, const QDate &desde, const QDate &hasta);
// The layout of a choice: PrnCxC1 to PrnCxC6.
QString LayoutCxC(int indice);
