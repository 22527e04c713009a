/*
 * Deletes, reads and inserts a document's detail rows, and hands stock rebuilding to the functions
 * registered in manejadores(). CodigosDelDocumento sees only the rows stored at that moment, so
 * the codes of lines about to be replaced must be read before BorrarPartidas runs. Only
 * RecalcularExistencias opens a unit of work here; the other functions rely on the caller's unit
 * to undo a partly done save.
 */
#include "detallesdocumento.h"

#include "platform/db/sentenciasql.h"
#include "platform/error.h"

#include <algorithm>

void BorrarPartidas(const BaseDatos &bd, const QString &documento, const QString &clave, const QString &valor)
{
    if (valor.isEmpty())
        return;
    // Names cannot be bound as values, so they go into the text through NombreSql; "facturas"
    // gives the table "facturas detalles".
    bd.ejecutar(QStringLiteral("delete from %1 where %2 = ?")
                    .arg(NombreSql(documento + QStringLiteral(" detalles")), NombreSql(clave)),
                {valor});
}

ListaCodigos CodigosDelDocumento(const BaseDatos &bd, const QString &documento, const QString &clave,
                                 const QString &valor)
{
    Consulta c(bd,
               QStringLiteral("select codigo from %1 where %2 = ? group by codigo")
                   .arg(NombreSql(documento + QStringLiteral(" detalles")), NombreSql(clave)),
               Lectura::Perezosa);
    c << valor;
    c.ejecutar();
    ListaCodigos lista;
    while (c.siguiente())
        lista.codigos << c.valor(0).toString();
    return lista;
}

void RecalcularExistencias(const BaseDatos &bd, const ListaCodigos &codigos, int almacen)
{
    const Manejadores &m = manejadores();
    if (m.recalcularExistencias) {
        m.recalcularExistencias(bd, codigos, almacen);
        return;
    }
    // Both functions are required before the unit opens, even for warehouses 2 to 5, which use
    // only the first.
    if (!m.recalcularAlmacen || !m.recalcularProduccion)
        throw ErrorVeltrano(QStringLiteral("No está disponible el recálculo de existencias"));
    UnidadDeTrabajo t(bd);
    if (almacen >= 2 && almacen <= 5) {
        m.recalcularAlmacen(bd, codigos, QString::number(almacen));
    } else {
        for (const char *a : {"1", "2", "3", "4", "5"}) {
            m.recalcularAlmacen(bd, codigos, QString::fromLatin1(a));
            // The test follows the call, so 1 rebuilds its own warehouse and still goes on to the
            // production movements.
            if (almacen == 1)
                break;
        }
        m.recalcularProduccion(bd, codigos);
    }
    t.confirmar();
}

void InsertarFilas(const BaseDatos &bd, const QString &tabla, const QStringList &columnas,
                   const QList<QVariantList> &filas)
{
    if (filas.isEmpty())
        return;
    const QString nombres = columnas.join(QLatin1String(", "));
    const QString marcas = QLatin1Char('(')
                           + QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1String(", "))
                           + QLatin1Char(')');
    if (!bd.esServidor()) {
        Consulta q(bd, QStringLiteral("insert into %1 (%2) values %3").arg(tabla, nombres, marcas), Lectura::Perezosa);
        for (const QVariantList &fila : filas)
            q.enlazar(fila).ejecutar();
        return;
    }
    constexpr qsizetype kFilasPorInsercion = 100;
    for (qsizetype desde = 0; desde < filas.size(); desde += kFilasPorInsercion) {
        // 250 rows go as 100, 100 and 50. The shorter last batch has its own statement text, since
        // the text grows with the row count.
        const qsizetype n = std::min<qsizetype>(kFilasPorInsercion, filas.size() - desde);
        Consulta q(bd,
                   QStringLiteral("insert into %1 (%2) values %3")
                       .arg(tabla, nombres, QStringList(n, marcas).join(QLatin1String(", "))),
                   Preparacion::PorConexion);
        // The values of all rows fill one run of marks, so each row must hold exactly as many
        // values as there are columns, or the later ones would shift.
        for (qsizetype i = desde; i < desde + n; ++i)
            q.enlazar(filas.at(i));
        q.ejecutar();
    }
}
