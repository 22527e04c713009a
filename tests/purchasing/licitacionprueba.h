/*
 * Seeds the database for the tender tests and reads a tender's lines back as text. Suppliers and
 * products are inserted directly as rows, while a tender goes through the program's own save
 * routine, and the key that returns is what bids and line reads take afterwards. Helpers keep no
 * state between calls: what one leaves for the next lives in the database passed to each.
 */
#pragma once

#include "filaprueba.h"

#include "contrasenaprueba.h"
#include "platform/secretos/secretos.h"
#include "purchasing/licitaciones/licitaciones.h"

#include <QDate>

// Rows the tender tests share: suppliers with their bid password (stored as
// the supplier window stores it), catalog products, tenders and bids.

inline void ProveedorLicitacionPrueba(const BaseDatos &bd, int numero, const QString &clave = QString())
{
    // An empty or null `clave` is stored as an empty string and not hashed, so such a supplier's
    // row differs from one whose password was given.
    InsertarFilaValida(bd, QStringLiteral("proveedores"),
                       {{"numero", numero},
                        {"nombre", QStringLiteral("PROVEEDOR %1").arg(numero)},
                        {"plazo", 30},
                        {"saldo", 0},
                        {"credito", 0},
                        {"clave", clave.isEmpty() ? QStringLiteral("") : HashContrasenaPrueba(clave)}});
}

inline void ProductoLicitacionPrueba(const BaseDatos &bd, const QString &codigo)
{
    InsertarFilaValida(bd, QStringLiteral("productos"),
                       {{"codigo", codigo},
                        {"codigo1", QString()},
                        {"codigo2", QString()},
                        {"codigo3", QString()},
                        {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                        {"unidad", QStringLiteral("PZA")}});
}

// A stored tender "folio-serie" with its lines (code and quantity) in order.
inline QString LicitacionPrueba(const BaseDatos &bd, int folio, const QList<std::pair<QString, double>> &lineas,
                                const QString &serie = QStringLiteral("A"), const QDate &fecha = QDate(2026, 3, 1))
{
    DatosLicitacion d;
    d.Serie = serie;
    d.Folio = folio;
    d.Fecha = fecha;
    d.Equipo = QStringLiteral("CAJA1");
    d.Usuario = QStringLiteral("COMPRAS");
    for (const auto &[codigo, cantidad] : lineas)
        d.Partidas.append({codigo, QString(), QStringLiteral("PZA"), cantidad});
    // The key comes from the save itself, so callers should pass it on and not build it from
    // `folio` and `serie`.
    return GuardarLicitacionNueva(bd, d).Clave;
}

inline void PrecioPrueba(const BaseDatos &bd, const QString &licitacion, int proveedor, const QString &codigo,
                         double precio, const QString &promocion = QString())
{
    // The values are bound by position, so their order must follow the column list. A null
    // `promocion` is written as an empty string.
    bd.ejecutar(bd.traducir(QStringLiteral("insert into [licitaciones precios] (licitacion, proveedor, codigo, "
                                           "precio, promocion) values (?, ?, ?, ?, ?)")),
                {licitacion, proveedor, codigo, precio, promocion.isNull() ? QStringLiteral("") : promocion});
}

// The stored lines of a tender in order: "codigo/unidad/cantidad".
inline QStringList LineasGuardadas(const BaseDatos &bd, const QString &clave)
{
    // Rows come back by `registro`. The quantity uses QString::number's default six significant
    // digits: 12.50 reads "12.5", but 1234567 would read "1.23457e+06".
    QStringList r;
    Consulta c(bd, QStringLiteral("select codigo, unidad, cantidad from [licitaciones detalles] "
                                  "where licitacion = ? order by registro"));
    c << clave;
    c.ejecutar();
    while (c.siguiente())
        r << c.valor(0).toString() + QLatin1Char('/') + c.valor(1).toString() + QLatin1Char('/')
                 + QString::number(c.valor(2).toDouble());
    return r;
}
