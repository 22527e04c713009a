/*
 * Builds the brand and product statements of the product list's print-out, words its title and
 * keeps the pending print-out. SentenciasReporteProductos leaves Titulo empty for the caller to
 * fill. The filter and order become part of the SQL text, so they must be valid for the alias t.
 */
#include "reporteproductos.h"

ReporteProductos SentenciasReporteProductos(const QString &filtro, const QString &orden, int tienda)
{
    ReporteProductos r;
    // A filter of blanks counts as none. Both statements take the same condition, so the brands
    // chosen match the products listed.
    const QString condicion = filtro.trimmed().isEmpty() ? QString()
                                                         : QStringLiteral(" where (") + filtro + QLatin1Char(')');
    // Brands without a product under the filter, and products without a
    // brand row, print nothing.
    r.Padre = QStringLiteral("select m.numero, m.nombre || ' ( ' || trim(cast(m.numero as varchar(20))) || ' ) ' "
                             "as nombremarca from marcas as m where m.numero in (select t.marca from productos as t")
              + condicion + QStringLiteral(") order by m.numero");
    // The store number becomes part of a column name, which cannot be bound: store 3 reads
    // t.almacen3.
    r.Hijo = QStringLiteral("select t.*, t.almacen") + QString::number(tienda)
             + QStringLiteral(" as existencias, (select l.nombre from lineas as l where l.numero = t.linea) "
                              "as nombrelinea from productos as t")
             + condicion;
    if (!orden.trimmed().isEmpty())
        r.Hijo += QStringLiteral(" order by ") + orden;
    return r;
}

QString TituloReporteProductos(int variante, int tienda)
{
    switch (variante) {
    case 1:
        return QStringLiteral("RELACION DE PRODUCTOS POR PRECIO DE VENTA SIN IVA");
    case 2:
        return QStringLiteral("RELACION DE PRODUCTOS POR PRECIO NETO PUNTO DE VENTA");
    case 3:
        return QStringLiteral("RELACION DE PRODUCTOS POR PRECIO DE COSTO SIN IVA");
    case 4:
        return QStringLiteral("RELACION DE EXISTENCIAS DE PRODUCTOS CORRESPONDIENTES AL ALMACEN")
               + QString::number(tienda);
    default:
        return QString();
    }
}

ReporteProductos &ReporteProductosPendiente()
{
    // One instance lives until the program ends; callers write through the reference, and a new
    // print-out replaces the last.
    static ReporteProductos pendiente;
    return pendiente;
}
