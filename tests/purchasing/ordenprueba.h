#pragma once

#include "compraprueba.h"

#include "platform/db/basedatos.h"
#include "purchasing/ordenes/datosorden.h"

#include <QDate>
#include <QStringList>

// What the purchase-order tests share: an order as its window hands it over,
// and the stored lines read back as text.
inline PartidaOrden PartidaOrdenPrueba(int item, const QString &codigo, double cantidad, double precio,
                                       double impuesto = 16, double dcto = 0)
{
    PartidaOrden p;
    p.Item = item;
    p.Codigo = codigo;
    p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
    p.Unidad = QStringLiteral("PZA");
    p.Surtir = cantidad;
    p.Cantidad = cantidad;
    p.Precio = precio;
    p.Dcto = dcto;
    p.Impuesto = impuesto;
    return p;
}

// An order of supplier 7 dated `fecha`, with the given lines.
inline DatosOrden DatosOrdenPrueba(const QDate &fecha, const QList<PartidaOrden> &partidas, int proveedor = 7)
{
    DatosOrden d;
    d.Serie = QStringLiteral("A");
    d.Folio = 1;
    d.Proveedor = proveedor;
    d.Referencia = QStringLiteral("REF-1");
    d.Plazo = 30;
    d.Obs = QStringLiteral("ORDEN DE PRUEBA");
    d.Fecha = fecha;
    d.FechaCargada = fecha;
    d.Tipo = QStringLiteral("DIRECTA");
    d.Status = QStringLiteral("POR SURTIR");
    d.Partidas = partidas;
    for (const PartidaOrden &p : partidas)
        if (p.Impuesto > 0) {
            d.Impuesto = p.Impuesto;
            break;
        }
    return d;
}

// A stored value as text; a date as its ISO date, Null as "null".
inline QString TextoGuardado(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The order's lines in item order, the listed columns joined by "|".
inline QStringList LineasOrden(const BaseDatos &bd, const QString &orden,
                               const QString &columnas = QStringLiteral("item, codigo, surtir, cantidad"))
{
    Consulta c(
        bd, QStringLiteral("select %1 from [ordenes de compra detalles] where orden = ? order by item").arg(columnas));
    c << orden;
    c.ejecutar();
    QStringList r;
    const int n = int(columnas.count(QLatin1Char(','))) + 1;
    while (c.siguiente()) {
        QStringList v;
        for (int i = 0; i < n; ++i)
            v << TextoGuardado(c.valor(i));
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

// A purchase line that receives `cantidad` of `codigo` against `orden`.
inline void RecepcionPrueba(const BaseDatos &bd, const QString &compra, const QString &orden, const QString &codigo,
                            double cantidad, int proveedor = 7)
{
    InsertarFilaValida(bd, QStringLiteral("compras detalles"),
                       {{"compra", compra},
                        {"orden", orden},
                        {"codigo", codigo},
                        {"cantidad", cantidad},
                        {"proveedor", proveedor},
                        {"precio", 10}});
}
