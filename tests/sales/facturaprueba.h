/*
 * Inserts the database rows an invoice test starts from, each helper filling a whole row with
 * defaults that fit the others and the record of DatosFacturaPrueba: series number 1, customer 7,
 * products P1 and P2. Customers, products and invoices also take a map whose values replace or
 * extend the defaults. No helper inserts the rows another one covers, so a test that stores an
 * invoice adds its series, customer and products itself.
 */
#pragma once

#include "common/sesion/entorno.h"
#include "filaprueba.h"

#include <QDate>
#include <QVariantMap>

// Rows the invoice tests share: series, customers, products and a stored
// invoice with its lines.
inline void SerieFacturaPrueba(const BaseDatos &bd, int numero, const QString &serie, const QString &esquema,
                               const QString &status = QStringLiteral("ALTA"))
{
    // The number is what an invoice names in its ingreso, 1 in the defaults here. The series
    // covers folios 1 to 1000, so a test needing more must widen foliofinal afterwards, as the
    // kill probe does.
    InsertarFilaValida(bd, QStringLiteral("folios facturas"),
                       {{"numero", numero},
                        {"serie", serie},
                        {"esquema", esquema},
                        {"status", status},
                        {"folioinicial", 1},
                        {"foliofinal", 1000}});
}

inline void ClientePrueba(const BaseDatos &bd, int numero, const QVariantMap &mas = {})
{
    QVariantMap v{{"numero", numero},     {"nombre", QStringLiteral("CLIENTE %1").arg(numero)},
                  {"agente", 0},          {"plazo", 30},
                  {"saldo", 0},           {"credito", 0},
                  {"metodo", 2},          {"numctapago", QStringLiteral("1234")},
                  {"addenda", QString()}, {"juridico", QStringLiteral("N")}};
    // Runs after the defaults so that the caller's values win: insert replaces the value of a key
    // already there and adds a new one otherwise. Keys are case-sensitive, so "Saldo" would stand
    // beside "saldo" and not replace it.
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("clientes"), v);
}

inline void ProductoPrueba(const BaseDatos &bd, const QString &codigo, const QVariantMap &mas = {})
{
    // The two prices differ by the tax: venta 100 plus 16 % is precio 116. Overriding one of
    // venta, precio or impuesto does not adjust the others. Stock columns are not among the
    // defaults; ProductoConExistencias passes them through the map.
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
                  {"marca", 1},
                  {"precio1", 90},
                  {"precio2", 80},
                  {"precio3", 70},
                  {"precio4", 60},
                  {"precio5", 50}};
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("productos"), v);
}

// A stored invoice "<folio>-<serie>" with two typed lines.
inline QString FacturaGuardadaPrueba(const BaseDatos &bd, int folio, const QVariantMap &mas = {}, bool conLineas = true)
{
    // Folio 20 gives "20-A". The key is fixed before the overrides are applied, so a factura,
    // serie or folio in the map changes the header row only, while the lines and the returned key
    // keep this one.
    const QString clave = QStringLiteral("%1-A").arg(folio);
    // The total fits the two lines stored below: 2 x 100 = 200, and 16 % more is 232. No balance
    // is set here; a test that needs one passes it or recalculates it afterwards, as the kill
    // probe does. The store is 2, whereas the session of ContextoFacturaFiscal works in store 1.
    QVariantMap v{{"factura", clave},
                  {"serie", QStringLiteral("A")},
                  {"folio", folio},
                  {"esquema", QStringLiteral("CFDI")},
                  {"ingreso", 1},
                  {"cliente", 7},
                  {"agente", 0},
                  {"plazo", 30},
                  {"metodo", 2},
                  {"hora", QDateTime(QDate(2026, 3, 4), QTime(16, 5, 6))},
                  {"fecha", QDate(2026, 3, 4)},
                  {"status", QStringLiteral("POR COBRAR")},
                  {"depto", QStringLiteral("LIBRE")},
                  {"tipo", QStringLiteral("DIRECTA")},
                  {"moneda", QStringLiteral("MXN")},
                  {"tipocambio", 1},
                  {"formadepago", QStringLiteral("PAGO EN UNA SOLA EXHIBICION")},
                  {"condicionesdepago", QStringLiteral("CREDITO")},
                  {"uuid", QString()},
                  {"motivo de baja", QString()},
                  {"tienda", 2},
                  {"total", 232},
                  {"retencion isr $", 0},
                  {"retencion iva $", 0},
                  {"retencion ced $", 0}};
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("facturas"), v);
    // With false the caller stores its own lines under the returned key and should pass a matching
    // total, since the default 232 stays otherwise.
    if (conLineas) {
        // Items 1 and 2 carry codes P1 and P2 with quantity 1 each, unlike DatosFacturaPrueba,
        // whose second line has quantity 2.
        for (int i = 1; i <= 2; ++i)
            InsertarFilaValida(bd, QStringLiteral("facturas detalles"),
                               {{"factura", clave},
                                {"item", i},
                                {"codigo", QStringLiteral("P%1").arg(i)},
                                {"descripcion", QStringLiteral("LINEA %1").arg(i)},
                                {"unidad", QStringLiteral("PZA")},
                                {"cantidad", 1},
                                {"precio", 100},
                                {"dcto", 0},
                                {"impuesto", 16},
                                {"costo", 50},
                                {"com", 0},
                                {"remision", QString()},
                                {"ti", 22},
                                {"tf", 24},
                                {"ent", QStringLiteral("1,0,0")},
                                {"med", QStringLiteral("0,0,0")}});
    }
    return clave;
}
