/*
 * Turns a fixed table of stock terms into SQL. MovimientosDelTermino writes one term as a select
 * of product, warehouse and signed quantity; MoverExistenciasDocumento joins a kind's selects,
 * sums them per product and adds the sums to the five warehouse columns of `productos`. The table
 * holds SQL fragments, so a caller's data must reach the statement through placeholders.
 */
#include "movimientosexistencias.h"

#include "platform/db/basedatos.h"

namespace {

// Another `movimiento` gives null, which `between 1 and 5` does not accept, so such a line moves
// nothing.
#define ALMACEN_DE_COMPRA \
    "case c.movimiento when 'ALMACEN1' then 1 when 'ALMACEN2' then 2 when 'ALMACEN3' then 3 " \
    "when 'ALMACEN4' then 4 when 'ALMACEN5' then 5 end"

// A kind with two movements has two entries: a transfer of 4 from warehouse 1 to 2 gives -4 in 1
// and +4 in 2.
const QList<TerminoExistencias> kTerminos = {
    {"COMPRAS", "[compras detalles] d", "d.compra", "d.codigo", "d.almacen", "coalesce(d.cantidad, 0)", nullptr, false},
    {"AJUSTES", "[ajustes de inventario detalles] d", "d.ajuste", "d.codigo", "d.almacen",
     "coalesce(d.entradas, 0) - coalesce(d.salidas, 0)", nullptr, false},
    {"REMISIONES", "[remisiones detalles] d", "d.remision", "d.codigo", "d.almacen", "-coalesce(d.cantidad, 0)",
     nullptr, false},
    {"TRASPASOS", "[traspasos detalles] d", "d.traspaso", "d.codigo", "d.de", "-coalesce(d.cantidad, 0)", nullptr,
     false},
    {"TRASPASOS", "[traspasos detalles] d", "d.traspaso", "d.codigo", "d.a", "coalesce(d.cantidad, 0)", nullptr, false},
    // The store that saved the note took the goods back: the lines carry it.
    {"NOTASCLIENTE", "[notas cliente detalles] d", "d.nota", "d.codigo", "d.tienda", "coalesce(d.cantidad, 0)", nullptr,
     false},
    {"NOTASPROVEEDOR", "[notas proveedor detalles] d inner join compras c on c.compra = d.compra", "d.nota", "d.codigo",
     ALMACEN_DE_COMPRA, "-coalesce(d.cantidad, 0)", nullptr, false},
    {"PRODUCCION", "[produccion detalles] d", "d.produccion", "d.codigo", "1", "-coalesce(d.consumo, 0)", nullptr,
     true},
    {"PRODUCCION", "produccion d", "d.produccion", "d.codigo", "1", "coalesce(d.cantidad, 0)", "d.termino is not null",
     true},
};

#undef ALMACEN_DE_COMPRA

} // namespace

const QList<TerminoExistencias> &TerminosExistencias()
{
    return kTerminos;
}

QString MovimientosDelTermino(const TerminoExistencias &t, const QString &restriccion)
{
    QString condicion = restriccion;
    condicion.replace(QLatin1String("{almacen}"), QLatin1String(t.almacen))
        .replace(QLatin1String("{codigo}"), QLatin1String(t.codigo))
        .replace(QLatin1String("{documento}"), QLatin1String(t.documento));
    // The term's own condition is joined with a plain "and", so a `restriccion` that holds an "or"
    // must bring its own parentheses.
    if (t.condicion)
        condicion += QLatin1String(" and ") + QLatin1String(t.condicion);
    // The multi-argument arg fills the places in one pass, so a percent sequence inside a fragment
    // is not taken for a place.
    return QStringLiteral("select %1 as codigo, %2 as w, %3 as q from %4 where %5")
        .arg(QLatin1String(t.codigo), QLatin1String(t.almacen), QLatin1String(t.cantidad), QLatin1String(t.desde),
             condicion);
}

bool MueveExistencias(const QString &tipo)
{
    for (const TerminoExistencias &t : kTerminos)
        if (tipo == QLatin1String(t.tipo))
            return true;
    return false;
}

void MoverExistenciasDocumento(const BaseDatos &bd, const QString &tipo, const QString &clave, int signo)
{
    QStringList partes;
    for (const TerminoExistencias &t : kTerminos)
        if (tipo == QLatin1String(t.tipo))
            partes << MovimientosDelTermino(t, QStringLiteral("{documento} = ? and ({almacen}) between 1 and 5"));
    if (partes.isEmpty())
        return;
    QStringList asignaciones, sumas;
    QVariantList valores;
    for (int a = 1; a <= 5; ++a) {
        asignaciones << QStringLiteral("almacen%1 = coalesce(productos.almacen%1, 0) + ? * m.a%1").arg(a);
        sumas << QStringLiteral("sum(case when w = %1 then q else 0 end) as a%1").arg(a);
        // The values follow the order of the placeholders in the text: five signs, one per
        // warehouse column, then one key per select. A transfer, with two selects, binds 7 values.
        valores << double(signo < 0 ? -1 : 1);
    }
    for (qsizetype i = 0; i < partes.size(); ++i)
        valores << clave;
    // The group by leaves one row per product in `m`; with several, the update would apply just
    // one of them.
    bd.ejecutar(QStringLiteral("update productos set %1 from (select codigo, %2 from (%3) x group by codigo) m "
                               "where productos.codigo = m.codigo")
                    .arg(asignaciones.join(QLatin1String(", ")), sumas.join(QLatin1String(", ")),
                         partes.join(QLatin1String(" union all "))),
                valores);
}
