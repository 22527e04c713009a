#pragma once

#include "traspasoprueba.h"

#include "inventory/produccion/datosproduccion.h"

#include <QSqlError>
#include <QSqlQuery>

// Rows the production tests share: a finished product with its components, an
// order as its window hands it over, warehouse 1 read back and compared with
// its rebuild from every movement line, and a failure planted in one step.

inline PartidaProduccion PartidaProduccionPrueba(int item, const QString &codigo, double cantidad, double costo)
{
    PartidaProduccion p;
    p.Item = item;
    p.Codigo = codigo;
    p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
    p.Unidad = QStringLiteral("PZA");
    p.Cantidad = cantidad;
    p.Costo = costo;
    return p;
}

// An order of `cantidad` units of finished product "PT".
inline DatosProduccion DatosProduccionPrueba(double cantidad, const QList<PartidaProduccion> &partidas,
                                             const QDate &fecha = QDate::currentDate())
{
    DatosProduccion d;
    d.Serie = QStringLiteral("A");
    d.Folio = 1;
    d.Cliente = 7;
    d.Codigo = QStringLiteral("PT");
    d.Cantidad = cantidad;
    d.OperadorInicia = QStringLiteral("JUAN");
    d.OperadorTermina = QStringLiteral("PEDRO");
    d.Obs = QStringLiteral("ORDEN DE PRUEBA");
    d.Fecha = fecha;
    d.Status = QStringLiteral("EN PROCESO");
    d.Partidas = partidas;
    return d;
}

// Warehouse 1 of the listed products, "codigo:almacen1" each ("codigo:" for
// a code no product has).
inline QStringList Almacen1(const BaseDatos &bd, const QStringList &codigos)
{
    QStringList r;
    for (const QString &codigo : codigos) {
        Consulta c(bd, QStringLiteral("select almacen1 from productos where codigo = ?"));
        c << codigo;
        c.ejecutar();
        r << codigo + QLatin1Char(':') + (c.siguiente() ? QString::number(c.valor(0).toDouble(), 'g', 12) : QString());
    }
    return r;
}

// Warehouse 1 as the saves left it must be what its rebuild from every
// movement line gives, production included (the seeded stock counts as an
// adjustment).
inline void CompararConReconstruccionProduccion(const BaseDatos &bd, const QStringList &codigos)
{
    const QStringList guardadas = Almacen1(bd, codigos);
    {
        UnidadDeTrabajo t(bd);
        RecalcularExistenciasAlmacenes(bd, ListaCodigos{false, codigos}, 1);
        t.confirmar();
    }
    QCOMPARE(guardadas, Almacen1(bd, codigos));
}

// A product with its warehouse-1 stock, seeded as an adjustment line too.
inline void ProductoProduccion(const BaseDatos &bd, const QString &codigo, double almacen1, const QVariantMap &mas = {})
{
    ProductoTraspaso(bd, codigo, {almacen1}, mas);
    if (almacen1 != 0)
        AjusteInicial(bd, codigo, 1, almacen1);
}

// A trigger that makes the rows of `evento` ("insert", "delete", "update of
// almacen1") on `tabla` fail while it lives, only those that meet `cuando`
// (a condition on new and old, empty for all), on either kind.
class FallaProduccion
{
public:
    FallaProduccion(const BaseDatos &bd, const QString &tabla, const QString &evento, const QString &cuando = {})
        : m_bd(bd)
        , m_tabla(bd.traducir(QLatin1Char('[') + tabla + QLatin1Char(']')))
    {
        if (bd.esServidor()) {
            crudo(QStringLiteral("create or replace function fallaproduccion() returns trigger language plpgsql as "
                                 "$$ begin raise exception 'falla de prueba'; end $$"));
            crudo(QStringLiteral("create trigger fallaproduccion before %1 on %2 for each row %3 "
                                 "execute function fallaproduccion()")
                      .arg(evento, m_tabla, cuando.isEmpty() ? QString() : QStringLiteral("when (%1)").arg(cuando)));
        } else {
            crudo(QStringLiteral("create trigger fallaproduccion before %1 on %2 %3 begin "
                                 "select raise(abort, 'falla de prueba'); end")
                      .arg(evento, m_tabla, cuando.isEmpty() ? QString() : QStringLiteral("when ") + cuando));
        }
    }
    ~FallaProduccion()
    {
        QSqlQuery q(m_bd.qt());
        q.exec(m_bd.esServidor() ? QStringLiteral("drop trigger if exists fallaproduccion on %1").arg(m_tabla)
                                 : QStringLiteral("drop trigger if exists fallaproduccion"));
    }
    FallaProduccion(const FallaProduccion &) = delete;
    FallaProduccion &operator=(const FallaProduccion &) = delete;

private:
    void crudo(const QString &sql)
    {
        QSqlQuery q(m_bd.qt());
        if (!q.exec(sql))
            qFatal("%s", qPrintable(q.lastError().text()));
    }
    BaseDatos m_bd;
    QString m_tabla;
};
