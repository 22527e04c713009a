/*
 * Bridges documents that take goods out to the shared stock check, and writes the returned
 * quantities back to the products table. The check path only converts its lines and forwards them,
 * so the rules and the sign live in one place. DevolverExistenciasSalida is separate from it: it
 * writes, and it reads the stored detail lines, so those must still hold their quantities when it
 * runs.
 */
#include "existenciassalida.h"

#include "existenciasentrada.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QMap>

QString ColumnaAlmacen(int almacen)
{
    if (almacen < 1 || almacen > 5)
        throw ErrorVeltrano(QStringLiteral("Almacén no válido: ") + QString::number(almacen));
    return QStringLiteral("almacen%1").arg(almacen);
}

QString MensajeExistenciasNegativas(int almacen, const QString &codigo, double existencias)
{
    return MensajeExistenciasNegativas(ColumnaAlmacen(almacen), codigo, existencias);
}

std::optional<QString> ChecarExistenciasSalida(const BaseDatos &bd, const QString &tabla, const QString &columnaClave,
                                               const QString &clave, int almacen, bool anteriores,
                                               const QList<CantidadCodigo> &lineas, bool guardarSinExistencias)
{
    // Quantities go over unchanged; Salida, not a minus sign here, tells the check that they leave
    // the warehouse.
    QList<LineaExistencia> l;
    l.reserve(lineas.size());
    for (const auto &[codigo, cantidad] : lineas)
        l.append({codigo, cantidad});
    return ChecarExistenciasDocumento(bd, SentidoExistencias::Salida, tabla, columnaClave, clave, almacen, anteriores,
                                      l, guardarSinExistencias);
}

void DevolverExistenciasSalida(const BaseDatos &bd, const QString &detalles, const QString &columnaClave,
                               const QString &clave)
{
    QStringList asignaciones, sumas;
    for (int a = 1; a <= 5; ++a) {
        // arg fills each %1 of the pattern, so warehouse 2 gives "almacen2 =
        // coalesce(productos.almacen2, 0) + m.q2". The coalesce matters because null plus a number
        // is null in SQL.
        asignaciones << QStringLiteral("almacen%1 = coalesce(productos.almacen%1, 0) + m.q%1").arg(a);
        sumas << QStringLiteral("sum(case when almacen = %1 then coalesce(cantidad, 0) else 0 end) as q%1").arg(a);
    }
    // Grouping gives one row per code: lines of 3 and 2 in warehouse 2 add 5 once.
    bd.ejecutar(bd.traducir(QStringLiteral("update productos set %1 from (select codigo, %2 from %3 where %4 = ? "
                                           "and almacen between 1 and 5 group by codigo) m "
                                           "where productos.codigo = m.codigo")
                                .arg(asignaciones.join(QLatin1String(", ")), sumas.join(QLatin1String(", ")),
                                     NombreSql(detalles), NombreSql(columnaClave))),
                {clave});
}
