/*
 * Writes a Coppel addenda to its two tables, one header row per invoice and one row for each grid
 * line that has a style. GuardarAddendaCoppel opens the unit of work, locks the invoice, writes
 * the header, deletes the old lines and has insertarLineas add the new ones, confirming only at
 * the end. The inserts are built from the table's own columns, so those that the window does not
 * know still get their first values.
 */
#include "sales/addendas/guardadoaddendacoppel.h"

#include "common/texto/texto.h"
#include "platform/db/sentenciasql.h"
#include "sales/addendas/filaaddenda.h"

#include <algorithm>
#include <iterator>

namespace {

// Kept without brackets, which the insert statement adds itself.
const QString kTablaLineas = QStringLiteral("addenda coppel detalles");

// The columns a line sets, in the order of its values: the key, the grid row,
// the three texts and the eight amounts.
const char *const ColumnasLinea[] = {
    "factura",           "item",           "estilocoppel",         "talla",           "estiloempresa",
    "paresporpunto",     "precioporpunto", "preciocondescuento",   "cantidadprepack", "porcentajedescuento",
    "montodeldescuento", "totalitem",      "totalcondescuentoitem"};
constexpr int kColumnasLinea = int(std::size(ColumnasLinea));

// Lines per insert statement: a capture of up to a hundred lines in one
// statement (the grid holds 499), well under either kind's limit of bound values.
constexpr int kLineasPorInsercion = 100;

// The lines with a style, written as Registro writes a row after
// InicializarRegistro (every column that takes a first value, then the
// line's own), a hundred per statement compiled once per connection: on the
// server a long capture goes in a few round trips instead of one per line.
void insertarLineas(const BaseDatos &bd, const QString &factura, const QList<LineaAddendaCoppel> &lineas)
{
    Registro plantilla(bd, kTablaLineas);
    InicializarRegistro(plantilla);
    // Gives each of the line's columns a valid value, so none is dropped by the test below and
    // each gets a place in the statement. The zeros never reach the table, as every row overwrites
    // them.
    for (const char *columna : ColumnasLinea)
        plantilla.fijar(QLatin1String(columna), 0);
    QStringList nombres;
    QVariantList iniciales;
    // For each entry of ColumnasLinea, its position among the statement's columns, which follow
    // the table's order and not this list's.
    int lugares[kColumnasLinea] = {};
    for (const CampoBase &c : plantilla.campos()) {
        const QVariant inicial = plantilla.valor(c.nombre);
        // A column with no first value is left out of the insert, and the database decides what it
        // holds.
        if (!inicial.isValid())
            continue;
        // Taken before the name is appended, so the size is the position it is about to get: with
        // four names already in the list, the column goes to place 4.
        for (int k = 0; k < kColumnasLinea; ++k)
            if (c.nombre.compare(QLatin1String(ColumnasLinea[k]), Qt::CaseInsensitive) == 0)
                lugares[k] = int(nombres.size());
        nombres << NombreSql(c.nombre);
        iniciales << inicial;
    }
    QList<QVariantList> filas;
    for (const LineaAddendaCoppel &l : lineas) {
        // Tested after cleaning, so a style of blanks alone counts as empty. A skipped row does
        // not renumber the others: if grid row 2 has no style, rows 1 and 3 are saved as items 1
        // and 3.
        const QString estilo = LimpiarTexto(l.estiloCoppel).toUpper();
        if (estilo.isEmpty())
            continue;
        // Each row starts as a copy of the first values, and only the line's own columns are
        // replaced.
        QVariantList fila = iniciales;
        // Must keep the order of ColumnasLinea, since the two are paired by position. value()
        // gives an empty text when numeros has fewer than eight entries.
        const QVariant propios[kColumnasLinea] = {factura,
                                                  l.item,
                                                  estilo,
                                                  LimpiarTexto(l.talla).toUpper(),
                                                  LimpiarTexto(l.estiloEmpresa).toUpper(),
                                                  ValorNumerico(l.numeros.value(0)),
                                                  ValorNumerico(l.numeros.value(1)),
                                                  ValorNumerico(l.numeros.value(2)),
                                                  ValorNumerico(l.numeros.value(3)),
                                                  ValorNumerico(l.numeros.value(4)),
                                                  ValorNumerico(l.numeros.value(5)),
                                                  ValorNumerico(l.numeros.value(6)),
                                                  ValorNumerico(l.numeros.value(7))};
        for (int k = 0; k < kColumnasLinea; ++k)
            fila[lugares[k]] = propios[k];
        filas << fila;
    }
    // One row's group of marks, as "(?, ?, ?)" for three columns.
    const QString marcas = QLatin1Char('(') + QStringList(nombres.size(), QStringLiteral("?")).join(QLatin1String(", "))
                           + QLatin1Char(')');
    // 250 rows go as 100, 100 and 50. Full groups share one statement text, and only the last can
    // differ. With no rows, nothing is executed.
    for (qsizetype desde = 0; desde < filas.size(); desde += kLineasPorInsercion) {
        const qsizetype n = std::min<qsizetype>(kLineasPorInsercion, filas.size() - desde);
        Consulta q(
            bd,
            QStringLiteral("insert into [%1] (%2) values %3")
                .arg(kTablaLineas, nombres.join(QLatin1String(", ")), QStringList(n, marcas).join(QLatin1String(", "))),
            Preparacion::PorConexion);
        // Values are bound row after row, in the same order as the groups of marks.
        for (qsizetype i = desde; i < desde + n; ++i)
            q.enlazar(filas.at(i));
        q.ejecutar();
    }
}

} // namespace

void GuardarAddendaCoppel(const BaseDatos &bd, const DatosAddendaCoppel &d)
{
    UnidadDeTrabajo t(bd);
    // Locked before the first write, so a second save of the same invoice waits here instead of
    // mixing its lines with these.
    BloquearFacturaAddenda(bd, d.factura);
    // Paired by position with columnas below: 17 values for 17 names, so a new field must go in
    // the same place in both lists. The supplier type and the number of lots are stored as whole
    // numbers.
    const QVariantList valores{LimpiarTexto(d.pedido),
                               LimpiarTexto(d.referencia),
                               LimpiarTexto(d.proveedor),
                               qint32(ValorNumerico(d.tipoProveedor)),
                               LimpiarTexto(d.nombreBodega),
                               LimpiarTexto(d.direccion),
                               LimpiarTexto(d.ciudad),
                               LimpiarTexto(d.codigoPostal),
                               LimpiarTexto(d.numeroBodega),
                               qint32(ValorNumerico(d.cantidadLotes)),
                               ValorNumerico(d.importe),
                               ValorNumerico(d.descuento),
                               ValorNumerico(d.subTotal),
                               ValorNumerico(d.iva),
                               ValorNumerico(d.total),
                               d.fechaFactura,
                               d.fechaPedido};
    const QStringList columnas{"pedido",       "referenciapedido", "proveedor",    "tipoproveedor", "nombrebodega",
                               "direccion",    "ciudad",           "codigopostal", "numerobodega",  "cantidadlotes",
                               "importe",      "descuento",        "subtotal",     "iva",           "total",
                               "fechafactura", "fechapedido"};
    EscribirFilaAddenda(bd, QStringLiteral("addenda coppel"), d.factura, columnas, valores);

    // All the old lines go, so a row removed from the grid does not survive in the table. This has
    // to come before the insert, which would otherwise lose its new lines here.
    Consulta borrar(bd, QStringLiteral("delete from [addenda coppel detalles] where factura = ?"),
                    Preparacion::PorConexion);
    borrar << d.factura;
    borrar.ejecutar();
    insertarLineas(bd, d.factura, d.lineas);
    // Reached only when every statement has run; an error thrown earlier leaves the unit
    // unconfirmed.
    t.confirmar();
}
