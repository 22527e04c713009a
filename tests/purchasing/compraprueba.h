/*
 * Builds test data in two forms: rows written straight to the database, and in-memory purchases
 * that a test can save or compare. The insert helpers fill one table each, except the order
 * helper, which writes a header and then its detail rows. Line and purchase builders touch no
 * database, so the suppliers and product codes they mention must be seeded separately. The session
 * helper joins both sides: it sets the shared environment and seeds suppliers and products that
 * match the builders' defaults, such as supplier 7 with 30 days.
 */
#pragma once

#include "filaprueba.h"

#include "common/sesion/entorno.h"
#include "purchasing/compras/datoscompra.h"
#include "purchasing/compras/frmcompra.h"

#include <QDate>
#include <QVariantMap>

// Rows the purchase tests share: suppliers, products, seeded purchase orders
// and a purchase record as a window hands it over.
inline void ProveedorPrueba(const BaseDatos &bd, int numero, int plazo = 30)
{
    InsertarFilaValida(bd, QStringLiteral("proveedores"),
                       {{"numero", numero},
                        {"nombre", QStringLiteral("PROVEEDOR %1").arg(numero)},
                        {"plazo", plazo},
                        {"saldo", 0},
                        {"credito", 0}});
}

// Inserts one product from a full set of defaults, with `mas` replacing or adding columns by name.
inline void ProductoCompraPrueba(const BaseDatos &bd, const QString &codigo, const QVariantMap &mas = {})
{
    // The defaults agree with each other: 100 plus 16 % tax is 116. The utilidad columns get a
    // null variant, not zero. The explicit QString keeps the concatenation convertible to QVariant
    // even when QStringBuilder is enabled.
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
                  {"precio1", 90},
                  {"precio2", 80},
                  {"precio3", 70},
                  {"precio4", 60},
                  {"precio5", 50},
                  {"proveedor1", 0},
                  {"proveedor2", 0},
                  {"almacen1", 0},
                  {"almacen2", 0},
                  {"almacen3", 0},
                  {"almacen4", 0},
                  {"almacen5", 0},
                  {"utilidad1", QVariant()},
                  {"utilidad2", QVariant()},
                  {"utilidad3", QVariant()},
                  {"utilidad4", QVariant()},
                  {"utilidad5", QVariant()}};
    // Inserting an existing key replaces its value, so the caller wins. Nothing is recalculated:
    // passing only impuesto 0 leaves precio at 116.
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("productos"), v);
}

// A purchase order "orden" of the supplier, one line per code and quantity,
// waiting for its goods.
inline void OrdenCompraPrueba(const BaseDatos &bd, const QString &orden, int proveedor,
                              const QList<std::pair<QString, double>> &lineas,
                              const QString &status = QStringLiteral("POR SURTIR"))
{
    // The folio is the number before the first dash, so "12-O" gives 12; a key with no leading
    // number gives 0.
    InsertarFilaValida(bd, QStringLiteral("ordenes de compra"),
                       {{"orden", orden},
                        {"serie", QStringLiteral("O")},
                        {"folio", orden.section(QLatin1Char('-'), 0, 0).toInt()},
                        {"proveedor", proveedor},
                        {"status", status},
                        {"fecha", QDate(2026, 3, 1)},
                        {"tipo", QStringLiteral("DIRECTA")},
                        {"tienda", 1}});
    // Items count from 1 in list order. Each line's surtir starts equal to its cantidad, so the
    // whole quantity is still pending.
    int item = 0;
    for (const auto &[codigo, cantidad] : lineas)
        InsertarFilaValida(bd, QStringLiteral("ordenes de compra detalles"),
                           {{"orden", orden},
                            {"proveedor", proveedor},
                            {"item", ++item},
                            {"codigo", codigo},
                            {"descripcion", codigo},
                            {"unidad", QStringLiteral("PZA")},
                            {"cantidad", cantidad},
                            {"surtir", cantidad},
                            {"precio", 10}});
}

// Builds one purchase line in memory. The caller numbers the items, and `orden` must equal a
// seeded order's key to refer to it. The description follows the same pattern as the seeded
// product's.
inline PartidaCompra PartidaPrueba(int item, const QString &codigo, double cantidad, double precio,
                                   double impuesto = 16, const QString &orden = QString())
{
    PartidaCompra p;
    p.Item = item;
    p.Codigo = codigo;
    p.Descripcion = QStringLiteral("PRODUCTO ") + codigo;
    p.Unidad = QStringLiteral("PZA");
    p.Cantidad = cantidad;
    p.Precio = precio;
    p.Impuesto = impuesto;
    p.Orden = orden;
    return p;
}

// A purchase of supplier 7 into warehouse `almacen` (0: "GASTOS") dated
// `fecha`, with the given lines.
inline DatosCompra DatosCompraPrueba(const QDate &fecha, int almacen, const QList<PartidaCompra> &partidas,
                                     int proveedor = 7)
{
    DatosCompra d;
    d.Serie = QStringLiteral("A");
    d.Folio = 1;
    d.Proveedor = proveedor;
    d.Remision = QStringLiteral("R-100");
    d.Plazo = 30;
    d.Obs = QStringLiteral("COMPRA DE PRUEBA");
    d.Fecha = fecha;
    d.FechaCargada = fecha;
    d.Tipo = QStringLiteral("DIRECTA");
    // Warehouse 2 gives "ALMACEN2" and store 2, while 0 gives "GASTOS" and store 1.
    d.Movimiento = almacen ? QStringLiteral("ALMACEN%1").arg(almacen) : QStringLiteral("GASTOS");
    d.Status = QStringLiteral("POR PAGAR");
    d.Tienda = almacen ? almacen : 1;
    d.Partidas = partidas;
    // The header takes the first positive line rate: lines at 0 and 16 give 16. With no taxed
    // line, the field keeps its default.
    for (const PartidaCompra &p : partidas)
        if (p.Impuesto > 0) {
            d.Impuesto = p.Impuesto;
            break;
        }
    return d;
}

// The session of the purchase window tests: store 1, user "COMPRAS" at
// "CAJA1", series "A", every purchase right, goods into the store; suppliers
// 7 (30 days) and 8 (15 days), products P1 (alternate code ALT1) and P2 (no
// VAT, cost 33).
inline void SesionDeCompras(const BaseDatos &bd)
{
    // A reference, so these settings change the shared environment and outlast this call.
    Entorno &e = entorno();
    e.sesion.PermitirGuardar = true;
    e.sesion.Tienda = 1;
    e.sesion.Usuario = QStringLiteral("COMPRAS");
    e.sesion.Equipo = QStringLiteral("CAJA1");
    e.seriesPredeterminadas.Compras = QStringLiteral("A");
    e.permisosUsuario.Compras = QStringLiteral("SSS");
    eleccionCompra().AlmacenElegido = QStringLiteral("ALMACEN");
    for (int p : {7, 8})
        ProveedorPrueba(bd, p, p == 7 ? 30 : 15);
    ProductoCompraPrueba(bd, QStringLiteral("P1"), {{"codigo2", QStringLiteral("ALT1")}});
    ProductoCompraPrueba(bd, QStringLiteral("P2"), {{"impuesto", 0}, {"costo", 33}});
}
