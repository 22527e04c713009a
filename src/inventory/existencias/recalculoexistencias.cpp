#include "recalculoexistencias.h"

#include "common/documentos/listaclaves.h"
#include "platform/error.h"

#include <optional>

namespace {

// The products a rebuild covers, for EjecutarPorClaves: no value for every
// product, the codes (possibly none) otherwise.
std::optional<QStringList> clavesDeCodigos(const ListaCodigos &codigos)
{
    if (codigos.todos)
        return std::nullopt;
    QStringList claves;
    for (const QString &c : codigos.codigos) {
        if (!claves.contains(c))
            claves << c;
    }
    return claves;
}

// The condition that a warehouse number is one of `almacenes`.
QString enAlmacenes(const QString &columna, const QList<int> &almacenes)
{
    if (almacenes.size() == 5)
        return columna + QStringLiteral(" between 1 and 5");
    QStringList n;
    for (int a : almacenes)
        n << QString::number(a);
    return QStringLiteral("%1 in (%2)").arg(columna, n.join(QLatin1Char(',')));
}

// Every movement of the warehouses `almacenes` as rows (codigo, w, q): the
// product, the warehouse and the signed quantity; with `produccion` also the
// production movements of warehouse 1. "{en:...}" restricts them to the
// listed products.
QString movimientos(const QList<int> &almacenes, bool produccion)
{
    const bool uno = almacenes.contains(1);
    QStringList partes;
    partes << QStringLiteral("select codigo, almacen as w, coalesce(cantidad, 0) as q from [compras detalles] "
                             "where %1 and {en:codigo}")
                  .arg(enAlmacenes(QStringLiteral("almacen"), almacenes));
    partes << QStringLiteral("select codigo, almacen, coalesce(entradas, 0) - coalesce(salidas, 0) "
                             "from [ajustes de inventario detalles] where %1 and {en:codigo}")
                  .arg(enAlmacenes(QStringLiteral("almacen"), almacenes));
    partes << QStringLiteral("select codigo, almacen, -coalesce(cantidad, 0) from [remisiones detalles] "
                             "where %1 and {en:codigo}")
                  .arg(enAlmacenes(QStringLiteral("almacen"), almacenes));
    partes << QStringLiteral("select codigo, de, -coalesce(cantidad, 0) from [traspasos detalles] "
                             "where %1 and {en:codigo}")
                  .arg(enAlmacenes(QStringLiteral("de"), almacenes));
    partes << QStringLiteral("select codigo, a, coalesce(cantidad, 0) from [traspasos detalles] "
                             "where %1 and {en:codigo}")
                  .arg(enAlmacenes(QStringLiteral("a"), almacenes));
    // A supplier note takes its goods out of the warehouse its purchase moved
    // ("ALMACEN" and the number); a cancelled note names "BAJA", no purchase.
    QStringList movimientosCompra;
    QString almacenCompra = QStringLiteral("case c.movimiento");
    for (int a : almacenes) {
        movimientosCompra << QStringLiteral("'ALMACEN%1'").arg(a);
        almacenCompra += QStringLiteral(" when 'ALMACEN%1' then %1").arg(a);
    }
    almacenCompra += QStringLiteral(" end");
    partes << QStringLiteral("select d.codigo, %1, -coalesce(d.cantidad, 0) from [notas proveedor detalles] d "
                             "join compras c on c.compra = d.compra where c.movimiento in (%2) and {en:d.codigo}")
                  .arg(almacenCompra, movimientosCompra.join(QLatin1Char(',')));
    if (uno) {
        // Goods returned on an invoice of products come back to warehouse 1.
        partes << QStringLiteral("select d.codigo, 1, coalesce(d.cantidad, 0) from [notas cliente detalles] d "
                                 "join facturas f on f.factura = d.factura where f.depto = 'PRODUCTOS' "
                                 "and {en:d.codigo}");
    }
    if (uno && produccion) {
        partes << QStringLiteral("select codigo, 1, -coalesce(consumo, 0) from [produccion detalles] "
                                 "where {en:codigo}");
        partes << QStringLiteral("select codigo, 1, coalesce(cantidad, 0) from produccion "
                                 "where termino is not null and {en:codigo}");
    }
    return partes.join(QStringLiteral(" union all "));
}

// Sets the columns of `almacenes` of the selected products to their
// movements: zeroed first, since the update from the grouped movements reaches
// only the products that have some.
void reconstruir(const BaseDatos &bd, const ListaCodigos &codigos, const QList<int> &almacenes, bool produccion)
{
    const std::optional<QStringList> claves = clavesDeCodigos(codigos);
    QStringList ceros, sumas, asignaciones;
    for (int a : almacenes) {
        ceros << QStringLiteral("almacen%1 = 0").arg(a);
        sumas << QStringLiteral("sum(case when w = %1 then q else 0 end) as a%1").arg(a);
        asignaciones << QStringLiteral("almacen%1 = m.a%1").arg(a);
    }
    UnidadDeTrabajo t(bd);
    EjecutarPorClaves(bd, QStringLiteral("update productos set %1 where {en:codigo}").arg(ceros.join(", ")), claves);
    EjecutarPorClaves(bd,
                      QStringLiteral("update productos set %1 from "
                                     "(select codigo, %2 from (%3) x group by codigo) m "
                                     "where productos.codigo = m.codigo")
                          .arg(asignaciones.join(", "), sumas.join(", "), movimientos(almacenes, produccion)),
                      claves);
    t.confirmar();
}

int numeroAlmacen(const QString &almacen)
{
    bool ok = false;
    const int n = almacen.toInt(&ok);
    if (!ok || n < 1 || n > 5 || almacen.size() != 1)
        throw ErrorVeltrano(QStringLiteral("Almacén no válido: ") + almacen);
    return n;
}

} // namespace

void RecalcularAlmacen(const BaseDatos &bd, const ListaCodigos &codigos, const QString &almacen)
{
    reconstruir(bd, codigos, {numeroAlmacen(almacen)}, false);
}

void RecalcularProduccion(const BaseDatos &bd, const ListaCodigos &codigos)
{
    UnidadDeTrabajo t(bd);
    EjecutarPorClaves(bd,
                      QStringLiteral("update productos set almacen1 = coalesce(productos.almacen1, 0) - m.c + m.p "
                                     "from (select codigo, sum(c) as c, sum(p) as p from ("
                                     " select codigo, coalesce(consumo, 0) as c, 0 as p from [produccion detalles] "
                                     "  where {en:codigo} "
                                     " union all select codigo, 0, coalesce(cantidad, 0) from produccion "
                                     "  where termino is not null and {en:codigo}) x group by codigo) m "
                                     "where productos.codigo = m.codigo"),
                      clavesDeCodigos(codigos));
    t.confirmar();
}

void RecalcularExistenciasAlmacenes(const BaseDatos &bd, const ListaCodigos &codigos, int almacen)
{
    if (almacen >= 2 && almacen <= 5)
        reconstruir(bd, codigos, {almacen}, false);
    else if (almacen == 1)
        reconstruir(bd, codigos, {1}, true);
    else
        reconstruir(bd, codigos, {1, 2, 3, 4, 5}, true);
}
