#include "detallesdocumento.h"

#include "platform/db/sentenciasql.h"
#include "platform/error.h"

void BorrarPartidas(const BaseDatos &bd, const QString &documento, const QString &clave, const QString &valor)
{
    if (valor.isEmpty())
        return;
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
    if (!m.recalcularAlmacen || !m.recalcularProduccion)
        throw ErrorVeltrano(QStringLiteral("No está disponible el recálculo de existencias"));
    UnidadDeTrabajo t(bd);
    if (almacen >= 2 && almacen <= 5) {
        m.recalcularAlmacen(bd, codigos, QString::number(almacen));
    } else {
        for (const char *a : {"1", "2", "3", "4", "5"}) {
            m.recalcularAlmacen(bd, codigos, QString::fromLatin1(a));
            if (almacen == 1)
                break;
        }
        m.recalcularProduccion(bd, codigos);
    }
    t.confirmar();
}
