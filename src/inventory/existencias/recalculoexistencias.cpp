#include "recalculoexistencias.h"

#include "common/bajas/movimientosexistencias.h"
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

// The condition that a term's warehouse is one of `almacenes`.
QString enAlmacenes(const QList<int> &almacenes)
{
    if (almacenes.size() == 5)
        return QStringLiteral("({almacen}) between 1 and 5");
    QStringList n;
    for (int a : almacenes)
        n << QString::number(a);
    return QStringLiteral("({almacen}) in (%1)").arg(n.join(QLatin1Char(',')));
}

// Every movement of the warehouses `almacenes` as rows (codigo, w, q), each
// document kind by the rule its save applies; with `produccion` also the
// production movements of warehouse 1. "{en:...}" restricts them to the
// listed products.
QString movimientos(const QList<int> &almacenes, bool produccion)
{
    const bool uno = almacenes.contains(1);
    const QString condicion = enAlmacenes(almacenes) + QStringLiteral(" and {en:{codigo}}");
    QStringList partes;
    for (const TerminoExistencias &t : TerminosExistencias())
        if (!t.produccion || (uno && produccion))
            partes << MovimientosDelTermino(t, condicion);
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
    QStringList partes;
    for (const TerminoExistencias &t : TerminosExistencias())
        if (t.produccion)
            partes << MovimientosDelTermino(t, QStringLiteral("{en:{codigo}}"));
    UnidadDeTrabajo t(bd);
    EjecutarPorClaves(bd,
                      QStringLiteral("update productos set almacen1 = coalesce(productos.almacen1, 0) + m.q "
                                     "from (select codigo, sum(q) as q from (%1) x group by codigo) m "
                                     "where productos.codigo = m.codigo")
                          .arg(partes.join(QStringLiteral(" union all "))),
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
