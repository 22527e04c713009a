#pragma once

#include "filaprueba.h"

#include "inventory/existencias/recalculoexistencias.h"
#include "inventory/traspasos/datostraspaso.h"

#include <QDate>
#include <QVariantMap>
#include <QtTest>

// Rows the transfer tests share: products with stock in the five warehouses,
// a transfer record as a window hands it over, and the stock read back and
// compared with the rebuild from every movement line.
inline void ProductoTraspaso(const BaseDatos &bd, const QString &codigo, const QList<double> &almacenes = {},
                             const QVariantMap &mas = {})
{
    QVariantMap v{{"codigo", codigo},
                  {"codigo1", QString()},
                  {"codigo2", QString()},
                  {"codigo3", QString()},
                  {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                  {"unidad", QStringLiteral("PZA")},
                  {"venta", 100},
                  {"precio", 116},
                  {"impuesto", 16},
                  {"costo", 50},
                  {"comision", 5},
                  {"precio1", 90},
                  {"precio2", 80},
                  {"precio3", 70},
                  {"precio4", 60},
                  {"precio5", 50}};
    for (int n = 1; n <= 5; ++n)
        v.insert(QStringLiteral("almacen%1").arg(n), n <= almacenes.size() ? almacenes.at(n - 1) : 0.0);
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("productos"), v);
}

inline PartidaTraspaso PartidaTraspasoPrueba(int item, const QString &codigo, double cantidad)
{
    PartidaTraspaso p;
    p.Item = item;
    p.Codigo = codigo;
    p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
    p.Unidad = QStringLiteral("PZA");
    p.Cantidad = cantidad;
    p.Precio = 10;
    p.Impuesto = 16;
    p.Costo = 5;
    return p;
}

inline DatosTraspaso DatosTraspasoPrueba(const QString &de, const QString &a, const QList<PartidaTraspaso> &partidas,
                                         const QDate &fecha = QDate::currentDate())
{
    DatosTraspaso d;
    d.Serie = QStringLiteral("A");
    d.Folio = 1;
    d.Referencia = QStringLiteral("REF");
    d.Obs = QStringLiteral("TRASPASO DE PRUEBA");
    d.Fecha = fecha;
    d.Status = QStringLiteral("APLICADO");
    d.De = de;
    d.A = a;
    d.Impuesto = 16;
    d.Partidas = partidas;
    return d;
}

// The stock columns of the listed products, "codigo:a1,a2,a3,a4,a5" each.
inline QStringList ExistenciasTraspaso(const BaseDatos &bd, const QStringList &codigos)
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

// The stock as the save left it must be what the rebuild from every movement
// line gives (the seeded stock counts as an adjustment of each warehouse).
inline void CompararConReconstruccionTraspaso(const BaseDatos &bd, const QStringList &codigos)
{
    const QStringList guardadas = ExistenciasTraspaso(bd, codigos);
    {
        UnidadDeTrabajo t(bd);
        RecalcularExistenciasAlmacenes(bd, ListaCodigos{false, codigos}, 0);
        t.confirmar();
    }
    QCOMPARE(guardadas, ExistenciasTraspaso(bd, codigos));
}

// Seeds stock as adjustment lines too, so that the rebuild agrees with it.
inline void AjusteInicial(const BaseDatos &bd, const QString &codigo, int almacen, double cantidad)
{
    static int item = 0;
    InsertarFilaValida(bd, QStringLiteral("ajustes de inventario detalles"),
                       {{"ajuste", QStringLiteral("0-INICIAL")},
                        {"item", ++item},
                        {"codigo", codigo},
                        {"entradas", cantidad},
                        {"salidas", 0},
                        {"almacen", almacen}});
}
