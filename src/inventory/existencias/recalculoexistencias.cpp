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

// Every movement of warehouse `n` as (codigo, q) rows, q signed.
QString movimientosAlmacen(int n)
{
    QString sql = QStringLiteral(
                      "select codigo, coalesce(cantidad, 0) as q from [compras detalles] "
                      " where almacen = %1 and {en:codigo} "
                      "union all select codigo, coalesce(entradas, 0) - coalesce(salidas, 0) "
                      " from [ajustes de inventario detalles] where almacen = %1 and {en:codigo} "
                      "union all select codigo, -coalesce(cantidad, 0) from [remisiones detalles] "
                      " where almacen = %1 and {en:codigo} "
                      "union all select codigo, -coalesce(cantidad, 0) from [traspasos detalles] "
                      " where de = %1 and {en:codigo} "
                      "union all select codigo, coalesce(cantidad, 0) from [traspasos detalles] "
                      " where a = %1 and {en:codigo} "
                      "union all select d.codigo, -coalesce(d.cantidad, 0) from [notas proveedor detalles] d "
                      " join compras c on c.compra = d.compra where c.movimiento = 'ALMACEN%1' and {en:d.codigo} ")
                      .arg(n);
    if (n == 1)
        sql += QStringLiteral("union all select d.codigo, coalesce(d.cantidad, 0) from [notas cliente detalles] d "
                              " join facturas f on f.factura = d.factura where f.depto = 'PRODUCTOS' "
                              " and {en:d.codigo} ");
    return sql;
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
    const int n = numeroAlmacen(almacen);
    const std::optional<QStringList> claves = clavesDeCodigos(codigos);
    const QString columna = QStringLiteral("almacen%1").arg(n);
    UnidadDeTrabajo t(bd);
    // Zeroed first: the grouped update below reaches only the products that
    // have movements of the warehouse.
    EjecutarPorClaves(bd, QStringLiteral("update productos set %1 = 0 where {en:codigo}").arg(columna), claves);
    EjecutarPorClaves(bd,
                      QStringLiteral("update productos set %1 = m.s from "
                                     "(select codigo, sum(q) as s from (%2) x group by codigo) m "
                                     "where productos.codigo = m.codigo")
                          .arg(columna, movimientosAlmacen(n)),
                      claves);
    t.confirmar();
}

void RecalcularProduccion(const BaseDatos &bd, const ListaCodigos &codigos)
{
    const std::optional<QStringList> claves = clavesDeCodigos(codigos);
    UnidadDeTrabajo t(bd);
    EjecutarPorClaves(bd,
                      QStringLiteral("update productos set almacen1 = coalesce(productos.almacen1, 0) - m.c + m.p "
                                     "from (select codigo, sum(c) as c, sum(p) as p from ("
                                     " select codigo, coalesce(consumo, 0) as c, 0 as p from [produccion detalles] "
                                     "  where {en:codigo} "
                                     " union all select codigo, 0, coalesce(cantidad, 0) from produccion "
                                     "  where termino is not null and {en:codigo}) x group by codigo) m "
                                     "where productos.codigo = m.codigo"),
                      claves);
    t.confirmar();
}
