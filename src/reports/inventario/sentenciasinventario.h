#pragma once

#include "platform/db/basedatos.h"
#include "platform/report/filasreporte.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

// The stock reports' statements over their filters: the stock cost and count
// sheets, the stock movements, and the obsolete stock by age and by purchase
// type. Every value typed by the user is bound.

// A statement, or a condition to append, with the values of its marks.
struct SentenciaInventario
{
    QString sql;
    QVariantList valores;
};

// ---- stock cost

// The choices of the cost window's report list, in list order.
enum IndiceCosto {
    CostoTotal = 0,
    CostoAlmacen1 = 1,
    CostoAlmacen2 = 2,
    CostoAlmacen3 = 3,
    RelacionExistencias = 4,
    ConteoCiclico = 5,
};
const QStringList &ElementosCosto();

struct FiltrosCosto
{
    qint32 marca = 0;
    qint32 linea = 0;
    QString ubicacion;
    bool igual = true; // the location equals the text; otherwise contains it
    int almacen = 1;   // of the cyclic count, 1 to 3
};

// " and ..." for the brand, line and location, on products under the alias r.
SentenciaInventario FiltroProductos(const FiltrosCosto &filtros);
// The grid's statement of a choice: products joined to their brand and line.
SentenciaInventario SentenciaRejillaCosto(const BaseDatos &bd, int indice, const FiltrosCosto &filtros);
// The print's statement of a choice: the count sheet's rows, or the
// qualifying products by code, each with the columns it prints and then its
// brand's number and name.
SentenciaInventario SentenciaImpresionCosto(const BaseDatos &bd, int indice, const FiltrosCosto &filtros);
// The print's rows of a choice, read in one statement: the count sheet's
// plain rows, or the brands with qualifying products (columns numero and
// nombre, by number), each with its products by code.
FilasReporte FilasCosto(const BaseDatos &bd, int indice, const FiltrosCosto &filtros);
// The count sheet's one read for its grid and its print: the grid
// statement's columns, by location and code, with the products of a missing
// line as well, each marked in a last column (EnRejilla) when the grid shows
// it.
SentenciaInventario SentenciaCompartidaConteo(const BaseDatos &bd, const FiltrosCosto &filtros);
// Of that read's rows: the grid's (those marked, every column but the mark)
// and the print's (every row, its brand's name and stock under the layout's
// names NombreMarca and Existen).
struct FilasConteo
{
    std::shared_ptr<const FilasReporte> rejilla;
    QStringList columnasRejilla;
    std::shared_ptr<const FilasReporte> impresion;
};
FilasConteo RepartirConteo(const FilasReporte &leidas);
// The print's title, today written "dd mmm yyyy"; empty for the stock list.
QString TituloCosto(int indice, int almacen, const QDate &hoy);
QString LayoutCosto(int indice);

// ---- stock movements

// The seven kinds, in the order of their boxes.
struct MovimientoInventario
{
    QString caja;       // the box's caption
    QString movimiento; // the kind's name in the rows
};
const QList<MovimientoInventario> &MovimientosInventario();

struct FiltrosMovimientos
{
    QDate desde;
    QDate hasta; // both whole days
    qint32 marca = 0;
    QString codigo;
    QList<bool> tipos; // one per kind; missing ones not ticked
};

// The detail: one branch per ticked kind, joined with "union all" so equal
// lines of one document stay apart; and the same with the kind once more
// last, for one read of the grid and the print. Nothing when no kind is
// ticked.
struct ConsultaMovimientosInventario
{
    SentenciaInventario detalle;
    SentenciaInventario compartida;
    bool vacia() const { return detalle.sql.isEmpty(); }
};
ConsultaMovimientosInventario ConsultaMovimientos(const BaseDatos &bd, const FiltrosMovimientos &filtros);
// The print's rows from the rows of `compartida`: a group (column
// Movimiento) for each kind that has lines, by name, each with its lines in
// the detail's order.
FilasReporte FilasMovimientos(const BaseDatos &bd, const FilasReporte &compartidas);

// ---- obsolete stock by age

// The date `n` months before: same day, the month moved back across years,
// and a day beyond the end of that month running on into the next (31 March
// less one month is 3 March in a common year).
QDate RestarMeses(const QDate &fecha, int meses);

struct CategoriaObsoletos
{
    QString categoria;
    int mes = 0;
};
// The categories in category order.
QList<CategoriaObsoletos> LeerCategoriasObsoletos(const BaseDatos &bd);

struct VentanaObsoletos
{
    QDate inicio;
    QDate fin;
};
// The window of the category named exactly `categoria` (case counts): the
// categories stacked back from today; nothing when none is named so.
std::optional<VentanaObsoletos> RangoCategoria(const QList<CategoriaObsoletos> &categorias, const QString &categoria,
                                               const QDate &hoy);
QString TituloCategoria(const QString &categoria, const VentanaObsoletos &ventana);
QString TituloUnAno(const QDate &limite);

// The products with stock in warehouse 1 last bought within the window (or,
// with no window, on or before `limite`), the days counted to `hoy`; with
// `conMarca`, each row's brand number and name once more last, for the
// print's groups (PorMarcas).
SentenciaInventario SentenciaObsoletos(const BaseDatos &bd, const std::optional<VentanaObsoletos> &ventana,
                                       const QDate &limite, const QDate &hoy, bool conMarca = false);
// A print's rows from products' rows whose last two columns are their
// brand's number and name: the brands (those two columns, by number), each
// with its rows in their order; only brands with rows when `soloConFilas`,
// else every brand of the catalogue.
FilasReporte PorMarcas(const BaseDatos &bd, const FilasReporte &filas, bool soloConFilas);

// ---- obsolete stock by purchase type

// The purchase types, "TALLER" twice as designed.
const QStringList &TiposCompraObsoletos();

struct FiltrosObsoletosLpa
{
    qint32 marca = 0;
    qint32 linea = 0;
    qint32 diasVenta = 365;
    qint32 diasCompra = 180;
    double costo = 500;
    QString tipo = QStringLiteral("LPA");
};
// The products bought under the type and neither sold nor bought for longer
// than the days given; `conMarca` as for SentenciaObsoletos.
SentenciaInventario SentenciaObsoletosLpa(const BaseDatos &bd, const FiltrosObsoletosLpa &filtros, const QDate &hoy,
                                          bool conMarca = false);
