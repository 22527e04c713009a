#pragma once

#include "filaprueba.h"

#include "inventory/ajustes/datosajuste.h"
#include "inventory/existencias/recalculoexistencias.h"
#include "platform/db/basedatos.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>
#include <QtTest>

// Rows the adjustment and stock tests share: products with their stock, an
// adjustment as a window hands it over, and the stock read back.
inline void ProductoAjustePrueba(const BaseDatos &bd, const QString &codigo, const QVariantMap &mas = {})
{
    QVariantMap v{{"codigo", codigo},
                  {"codigo1", QString()},
                  {"codigo2", QString()},
                  {"codigo3", QString()},
                  {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                  {"unidad", QStringLiteral("PZA")},
                  {"costo", 50},
                  {"almacen1", 0},
                  {"almacen2", 0},
                  {"almacen3", 0},
                  {"almacen4", 0},
                  {"almacen5", 0}};
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("productos"), v);
}

inline PartidaAjuste PartidaAjustePrueba(int item, const QString &codigo, double entradas, double salidas,
                                         double costo = 10, double existencias = 0)
{
    PartidaAjuste p;
    p.Item = item;
    p.Codigo = codigo;
    p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
    p.Unidad = QStringLiteral("PZA");
    p.Existencias = existencias;
    p.Entradas = entradas;
    p.Salidas = salidas;
    p.Costo = costo;
    return p;
}

inline DatosAjuste DatosAjustePrueba(const QDate &fecha, int almacen, const QList<PartidaAjuste> &partidas)
{
    DatosAjuste d;
    d.Serie = QStringLiteral("A");
    d.Folio = 1;
    d.Fecha = fecha;
    d.Almacen = QStringLiteral("ALMACEN%1").arg(almacen);
    d.Obs = QStringLiteral("CONTEO FISICO");
    d.Tienda = 1;
    d.Partidas = partidas;
    return d;
}

// The stock columns of the listed products, "codigo:a1,a2,a3,a4,a5" each.
inline QStringList ExistenciasDe(const BaseDatos &bd, const QStringList &codigos)
{
    QStringList r;
    for (const QString &codigo : codigos) {
        Consulta c(bd, QStringLiteral("select almacen1, almacen2, almacen3, almacen4, almacen5 from productos "
                                      "where codigo = ?"));
        c << codigo;
        c.ejecutar();
        QStringList v;
        if (c.siguiente())
            for (int i = 0; i < 5; ++i)
                v << QString::number(c.valor(i).toDouble(), 'g', 12);
        r << codigo + QLatin1Char(':') + v.join(QLatin1Char(','));
    }
    return r;
}

// The stock as the saves left it must be what the rebuild from every
// movement line gives.
inline void CompararConReconstruccion(const BaseDatos &bd, const QStringList &codigos)
{
    const QStringList guardadas = ExistenciasDe(bd, codigos);
    {
        UnidadDeTrabajo t(bd);
        RecalcularExistenciasAlmacenes(bd, ListaCodigos{false, codigos}, 0);
        t.confirmar();
    }
    QCOMPARE(guardadas, ExistenciasDe(bd, codigos));
}

// A stored value as text; a date (the database may give it with its time)
// as its ISO date, Null as "null".
inline QString TextoGuardado(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 12);
    return v.toString();
}

// The rows a statement reads, each "v0|v1|...".
inline QStringList FilasDe(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    Consulta c(bd, bd.traducir(sql));
    c.enlazar(valores).ejecutar();
    QStringList r;
    while (c.siguiente()) {
        QStringList v;
        for (int i = 0; i < c.columnas(); ++i)
            v << TextoGuardado(c.valor(i));
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

// A trigger that makes every change of the table (`cuando` "update" or
// "insert") fail, on either kind, while it lives: a save that reaches it must
// leave nothing. The server's test databases outlive a test, so it goes when
// the test ends, passed or failed.
class TablaRota
{
public:
    TablaRota(const BaseDatos &bd, const QString &tabla, const QString &cuando)
        : m_bd(bd)
        , m_tabla(tabla)
    {
        if (bd.esServidor()) {
            bd.ejecutar(QStringLiteral("create or replace function prueba_falla() returns trigger as $$ "
                                       "begin raise exception 'falla de prueba'; end $$ language plpgsql"));
            bd.ejecutar(bd.traducir(QStringLiteral("create trigger prueba_falla before %1 on [%2] for each row "
                                                   "execute function prueba_falla()")
                                        .arg(cuando, tabla)));
        } else {
            // A trigger's body holds a statement of its own: run as it is,
            // past the one-statement guard of the db layer.
            QSqlQuery q(bd.qt());
            if (!q.exec(QStringLiteral("create trigger prueba_falla before %1 on [%2] begin "
                                       "select raise(abort, 'falla de prueba'); end")
                            .arg(cuando, tabla)))
                qFatal("%s", qPrintable(q.lastError().text()));
        }
    }
    ~TablaRota()
    {
        m_bd.ejecutar(m_bd.esServidor()
                          ? m_bd.traducir(QStringLiteral("drop trigger prueba_falla on [%1]").arg(m_tabla))
                          : QStringLiteral("drop trigger prueba_falla"));
    }
    TablaRota(const TablaRota &) = delete;
    TablaRota &operator=(const TablaRota &) = delete;

private:
    BaseDatos m_bd;
    QString m_tabla;
};
