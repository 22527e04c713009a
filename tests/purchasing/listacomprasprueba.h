#pragma once

#include "filaprueba.h"
#include "listaprueba.h"

#include "platform/db/basedatos.h"
#include "purchasing/compras/frmcompras.h"

#include <QDate>
#include <QString>

#include <memory>

// What the purchase list's tests share: purchases and their lines as the
// list reads them, the list's default row and the list opened.

inline const QString kSentenciaListaCompras = QStringLiteral(
    "select compra, serie, folio, proveedor, remision, factura, fecha, status, total, periodo from compras");

// Purchase `clave` of supplier `proveedor`, dated `fecha` (its period the
// date's year).
inline void CompraListaPrueba(const BaseDatos &bd, const QString &clave, int folio, const QDate &fecha,
                              int proveedor = 7, const QString &remision = QString(),
                              const QString &factura = QString())
{
    InsertarFilaValida(bd, QStringLiteral("compras"),
                       {{"compra", clave},
                        {"serie", clave.section(QLatin1Char('-'), 1)},
                        {"folio", folio},
                        {"proveedor", proveedor},
                        {"remision", remision},
                        {"factura", factura},
                        {"fecha", fecha},
                        {"status", "POR PAGAR"},
                        {"periodo", fecha.year()},
                        {"total", 100}});
}

inline void LineaCompraListaPrueba(const BaseDatos &bd, const QString &compra, int item, const QString &codigo,
                                   const QString &descripcion)
{
    InsertarFilaValida(bd, QStringLiteral("compras detalles"),
                       {{"compra", compra},
                        {"item", item},
                        {"codigo", codigo},
                        {"descripcion", descripcion},
                        {"cantidad", 1},
                        {"precio", 10}});
}

inline void DefinirListaCompras(const BaseDatos &bd, const QString &permisos = QString(),
                                const QString &seguridad = QString(), const QString &sentencia = kSentenciaListaCompras,
                                const QString &orden = QStringLiteral("[compra] asc"))
{
    DefinirListaPrueba(bd, QStringLiteral("Compras"), sentencia, permisos, seguridad, orden);
}

// The purchase keys the list shows, in order.
inline QStringList ClavesListaCompras(FrmCompras &v)
{
    QStringList r;
    const int c = IndiceColumna(v, QStringLiteral("compra"));
    for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
        r << v.Fg1->texto(f, c);
    return r;
}

// Makes purchase `clave` the list's current row; false when it is not there.
inline bool IrACompra(FrmCompras &v, const QString &clave)
{
    const int c = IndiceColumna(v, QStringLiteral("compra"));
    for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
        if (v.Fg1->texto(f, c) == clave) {
            v.Fg1->fijarCelda(f, 1);
            return true;
        }
    return false;
}
