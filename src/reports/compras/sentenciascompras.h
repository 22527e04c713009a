#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/report/filasreporte.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// The statements of the payables and purchasing reports over their filters:
// supplier payments, counter-receipts, supplier credit notes, purchases,
// purchase orders and the most-purchased products. Every value is bound; the
// period is whole days (from the first day to before the day after the
// last, so a document with a time of day on the last day counts).

// The filters of one run; each window fills the ones it has. A number of 0
// or less, and an empty text, apply no condition.
struct FiltrosCompras
{
    QDate desde;
    QDate hasta;
    qint32 proveedor = 0;
    qint32 banco = 0;
    // The chosen item of the type, status and warehouse lists; empty for
    // "TODOS".
    QString tipo;
    QString status;
    QString almacen;
    // Most-purchased products ranked by total instead of quantity.
    bool porTotal = false;
};

// A statement in both kinds' forms with its values.
struct SentenciaCompras
{
    QString formaAccess;
    QString formaSqlServer;
    QVariantList valores;
    QString sql(const BaseDatos &base) const { return base.sql(formaAccess, formaSqlServer); }
};

// One grid column: caption, alignment code (AlineacionRejilla), width in
// twips (0 or less: the grid's default), display format, and the heading's
// own alignment (-1: the column's).
struct ColumnaRejillaCompras
{
    QString caption;
    int alineacion;
    int ancho;
    QString formato;
    int alineacionEncabezado = -1;
};

// The one statement of a print run and how many of its columns, last, are
// its group's (0 for a plain print).
struct LecturaCompartidaCompras
{
    SentenciaCompras sentencia;
    int columnasGrupo = 0;
};
// The print's rows from that statement's rows: the groups gathered from the
// lines, or the rows as they are.
FilasReporte FilasImpresionCompras(const std::shared_ptr<const FilasReporte> &leidas,
                                   const LecturaCompartidaCompras &lectura, bool servidor);
// That statement read and its print's rows.
FilasReporte FilasDeLectura(const BaseDatos &base, const LecturaCompartidaCompras &lectura);

// The print title: the option's opening text, the first day, " A LA FECHA ",
// the last day, the days as "dd mmm yyyy".
QString TituloCompras(const QString &apertura, const QDate &desde, const QDate &hasta);

// ---- supplier payments: 0 by supplier, 1 by bank, 2 the payment list
const QStringList &ElementosCxP();
SentenciaCompras SentenciaRejillaCxP(int indice, const FiltrosCompras &f);
QList<ColumnaRejillaCompras> ColumnasRejillaCxP(int indice);
// The groups by supplier or bank with their payment lines (chapter
// "registro"), or the payment list. Each group's statement takes its lines'
// joins, so a group heads only lines of its own.
ComandoJerarquico ComandoCxP(int indice, const FiltrosCompras &f);
LecturaCompartidaCompras LecturaCxP(int indice, const FiltrosCompras &f);
QString TituloCxP(int indice, const FiltrosCompras &f);

// ---- counter-receipts: 0 "RESUMEN", 1 "DETALLES"
const QStringList &ElementosContraRecibos();
SentenciaCompras SentenciaRejillaContraRecibos(int indice, const FiltrosCompras &f);
QList<ColumnaRejillaCompras> ColumnasRejillaContraRecibos(int indice);
ComandoJerarquico ComandoContraRecibos(int indice, const FiltrosCompras &f);
LecturaCompartidaCompras LecturaContraRecibos(int indice, const FiltrosCompras &f);
QString TituloContraRecibos(int indice, const FiltrosCompras &f);

// ---- supplier credit notes: 0 "RESUMEN", 1 "DETALLES"
const QStringList &ElementosNotasProveedor();
SentenciaCompras SentenciaRejillaNotasProveedor(int indice, const FiltrosCompras &f);
QList<ColumnaRejillaCompras> ColumnasRejillaNotasProveedor(int indice);
ComandoJerarquico ComandoNotasProveedor(int indice, const FiltrosCompras &f);
LecturaCompartidaCompras LecturaNotasProveedor(int indice, const FiltrosCompras &f);
QString TituloNotasProveedor(int indice, const FiltrosCompras &f);

// ---- purchases: 0 "RELACION", 1 "DETALLES", 2 "SALDOS"
const QStringList &TiposCompra(); // "TODOS" first
const QStringList &StatusCompra();
const QStringList &ElementosCompras();
SentenciaCompras SentenciaRejillaCompras(int indice, const FiltrosCompras &f);
QList<ColumnaRejillaCompras> ColumnasRejillaCompras(int indice);
ComandoJerarquico ComandoCompras(int indice, const FiltrosCompras &f);
LecturaCompartidaCompras LecturaCompras(int indice, const FiltrosCompras &f);
QString TituloCompras(int indice, const FiltrosCompras &f);

// ---- purchase orders: 0 "RELACION", 1 "DETALLES"
const QStringList &StatusOrdenCompra();
const QStringList &ElementosOrdenesCompra();
SentenciaCompras SentenciaRejillaOrdenesCompra(int indice, const FiltrosCompras &f);
QList<ColumnaRejillaCompras> ColumnasRejillaOrdenesCompra(int indice);
ComandoJerarquico ComandoOrdenesCompra(int indice, const FiltrosCompras &f);
LecturaCompartidaCompras LecturaOrdenesCompra(int indice, const FiltrosCompras &f);
QString TituloOrdenesCompra(int indice, const FiltrosCompras &f);

// ---- most-purchased products: 0 by brand, 1 by line, 2 by supplier, 3 by
// code, printed by PrnVendidas1 to PrnVendidas4.
const QStringList &AlmacenesComprados(); // "TODOS" first
const QStringList &StatusComprados();
const QStringList &ElementosComprados();
SentenciaCompras SentenciaRejillaComprados(int indice, const FiltrosCompras &f);
QList<ColumnaRejillaCompras> ColumnasRejillaComprados(int indice);
// The brand and line groups relate to their lines by number (the child
// carries the brand's and the line's numbers), so two brands of one name
// keep their own products.
ComandoJerarquico ComandoComprados(int indice, const FiltrosCompras &f);
LecturaCompartidaCompras LecturaComprados(int indice, const FiltrosCompras &f);
QString TituloComprados(int indice, const FiltrosCompras &f);
QString LayoutComprados(int indice);
