/*
 * Runs the yearly-period and stock upkeep as plain SQL over the whole database. One shared table
 * list drives both the period updates and the step count, so a table added there lengthens the
 * progress by itself. The period updates come first, outside any unit of work opened here; the
 * stock rebuild then runs inside its own.
 */
#include "mantenimientoinventario.h"

#include "inventory/existencias/recalculoexistencias.h"
#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"

const QStringList &TablasPeriodo()
{
    static const QStringList tablas{
        QStringLiteral("ordenes de compra"),
        QStringLiteral("compras"),
        QStringLiteral("contrarecibos"),
        QStringLiteral("cotizaciones"),
        QStringLiteral("pedidos"),
        QStringLiteral("remisiones"),
        QStringLiteral("facturas"),
        QStringLiteral("produccion"),
        QStringLiteral("traspasos"),
        QStringLiteral("cxc"),
        QStringLiteral("cxp"),
        QStringLiteral("notas cliente"),
        QStringLiteral("notas proveedor"),
        QStringLiteral("ajustes de inventario"),
    };
    return tablas;
}

int PasosMantenimientoInventario()
{
    // One step per listed table plus the stock step: 14 + 1 = 15.
    return int(TablasPeriodo().size()) + 1;
}

void ActualizarPeriodos(const BaseDatos &bd, const AvisoPasoInventario &aviso)
{
    int paso = 0;
    // Some names hold spaces, so each passes through NombreSql. The `%Y` of strftime survives
    // arg(), which replaces only a percent sign followed by a digit.
    for (const QString &tabla : TablasPeriodo()) {
        if (aviso)
            aviso(++paso, tabla);
        // The table names are the fixed list above.
        bd.ejecutar(QStringLiteral("update %1 set periodo = %2")
                        .arg(NombreSql(tabla), bd.sql(QStringLiteral("cast(strftime('%Y', fecha) as integer)"),
                                                      QStringLiteral("extract(year from fecha)"))));
    }
}

void ReconstruirExistencias(const BaseDatos &bd)
{
    // Nothing is confirmed until the last line, so an exception in between leaves without
    // confirming the zeros.
    UnidadDeTrabajo unidad(bd);
    bd.ejecutar(QStringLiteral("update productos set almacen1 = 0, almacen2 = 0, almacen3 = 0, almacen4 = 0, "
                               "almacen5 = 0"));
    RecalcularExistenciasAlmacenes(bd, ListaCodigos::todosLosProductos(), 0);
    QStringList redondeos;
    for (int a = 1; a <= 5; ++a) {
        const QString columna = QStringLiteral("almacen%1").arg(a);
        redondeos << columna + QStringLiteral(" = ") + bd.redondeo(columna, 2);
    }
    // The five assignments go in one statement.
    bd.ejecutar(QStringLiteral("update productos set ") + redondeos.join(QLatin1String(", ")));
    unidad.confirmar();
}

void MantenimientoInventario(const BaseDatos &bd, const AvisoPasoInventario &aviso)
{
    ActualizarPeriodos(bd, aviso);
    if (aviso)
        aviso(PasosMantenimientoInventario(), QStringLiteral("productos"));
    ReconstruirExistencias(bd);
}
