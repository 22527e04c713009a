#pragma once

#include "compraprueba.h"

#include "platform/db/basedatos.h"
#include "purchasing/contrarecibos/contrarecibos.h"

#include <QDate>
#include <QStringList>

// What the counter-receipt tests share: purchases to hand in, counter-receipts
// stored as the cancel leaves them, and the stored lines read back as text.

// A purchase "compra" of the supplier with its balance, dated `fecha` with
// `plazo` credit days.
inline void CompraPorPagarPrueba(const BaseDatos &bd, const QString &compra, int proveedor, double saldo,
                                 const QString &status = QStringLiteral("POR PAGAR"),
                                 const QDate &fecha = QDate(2026, 3, 2), int plazo = 30,
                                 const QString &factura = QString(), const QString &remision = QString())
{
    InsertarFilaValida(bd, QStringLiteral("compras"),
                       {{"compra", compra},
                        {"serie", compra.section(QLatin1Char('-'), 1)},
                        {"folio", compra.section(QLatin1Char('-'), 0, 0).toInt()},
                        {"proveedor", proveedor},
                        {"status", status},
                        {"fecha", fecha},
                        {"plazo", plazo},
                        {"factura", factura.isNull() ? QString(QStringLiteral("F-") + compra) : factura},
                        {"remision", remision.isNull() ? QString(QStringLiteral("R-") + compra) : remision},
                        {"total", saldo},
                        {"saldo", saldo},
                        {"movimiento", QStringLiteral("ALMACEN1")},
                        {"tienda", 1}});
}

// A counter-receipt of supplier 7 with the given purchases ticked.
inline DatosContraRecibo DatosContraReciboPrueba(const QDate &fecha, const QList<LineaContraRecibo> &lineas,
                                                 int proveedor = 7, const QString &serie = QStringLiteral("A"))
{
    DatosContraRecibo d;
    d.Serie = serie;
    d.Folio = 1;
    d.Proveedor = proveedor;
    d.Obs = QStringLiteral("REVISION DE FACTURAS");
    d.Fecha = fecha;
    d.FechaCargada = fecha;
    d.Status = QStringLiteral("ALTA");
    d.Lineas = lineas;
    return d;
}

// The candidates of a supplier with the listed ones ticked.
inline QList<LineaContraRecibo> MarcarCompras(QList<LineaContraRecibo> lineas, const QStringList &compras)
{
    for (LineaContraRecibo &l : lineas)
        l.Marcada = compras.contains(l.Compra);
    return lineas;
}

// The purchases of the candidates of a supplier, in key order.
inline QStringList ComprasCandidatas(const BaseDatos &bd, int proveedor)
{
    QStringList r;
    for (const LineaContraRecibo &l : CargarComprasPorPagar(bd, proveedor))
        r << l.Compra;
    r.sort();
    return r;
}

// A stored value as text; a date as its ISO date, Null as "null".
inline QString TextoContraRecibo(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The counter-receipt's lines in purchase order, the listed columns joined by "|".
inline QStringList LineasContraRecibo(const BaseDatos &bd, const QString &clave,
                                      const QString &columnas = QStringLiteral("compra, total"))
{
    Consulta c(
        bd,
        QStringLiteral("select %1 from [contrarecibos detalles] where contrarecibo = ? order by compra").arg(columnas));
    c << clave;
    c.ejecutar();
    QStringList r;
    const int n = int(columnas.count(QLatin1Char(','))) + 1;
    while (c.siguiente()) {
        QStringList v;
        for (int i = 0; i < n; ++i)
            v << TextoContraRecibo(c.valor(i));
        r << v.join(QLatin1Char('|'));
    }
    return r;
}
