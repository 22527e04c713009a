/*
 * Stores one quotation or order for a test and returns its key, so the test can look the document
 * up. A flag picks the tables and the key column, and the rest of the row is shared by both kinds.
 * The header takes its defaults, then the caller's values over them, and is inserted before its
 * lines. Customer 7 and the products are only referred to here by number and code.
 */
#pragma once

#include "facturaprueba.h"
#include "filaprueba.h"

#include <QDate>
#include <QVariantMap>

// Rows the quotation and order tests share: a stored quotation or order
// "<folio>-<serie>" with lines P1 and P2 (item 2 stored before item 1, so
// that the reading order shows), the products P1 and P2, and customer 7.
inline QString DocumentoCotizacionPrueba(const BaseDatos &bd, bool pedido, int folio, const QVariantMap &mas = {},
                                         bool conLineas = true)
{
    const QString tabla = pedido ? QStringLiteral("pedidos") : QStringLiteral("cotizaciones");
    const QString clave = pedido ? QStringLiteral("pedido") : QStringLiteral("cotizacion");
    // Folio 12 gives "12-A". The key is built before the caller's values are applied, so those
    // change the header only; the lines and the returned key keep this one.
    const QString documento = QStringLiteral("%1-A").arg(folio);
    QVariantMap v{{clave, documento},
                  {"serie", QStringLiteral("A")},
                  {"folio", folio},
                  {"cliente", 7},
                  {"agente", 3},
                  {"plazo", 15},
                  {"referencia", QStringLiteral("REF 1")},
                  {"obs", QStringLiteral("NOTAS")},
                  {"fecha", QDate(2026, 3, 4)},
                  {"status", pedido ? QStringLiteral("POR SURTIR") : QStringLiteral("ALTA")},
                  {"usuario", QStringLiteral("ADMINISTRADOR")},
                  {"tipo", QStringLiteral("NOTA")},
                  {"tienda", 2},
                  {"periodo", 2026},
                  {"equipo", QStringLiteral("PC")},
                  {"motivo de baja", QString()},
                  {"total", 232}};
    // insert() replaces a default of the same name and adds fields that have none.
    for (auto it = mas.cbegin(); it != mas.cend(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, tabla, v);
    if (conLineas) {
        for (int i : {2, 1}) {
            QVariantMap l{{clave, documento},
                          {"fecha", QDate(2026, 3, 4)},
                          {"item", i},
                          {"codigo", QStringLiteral("P%1").arg(i)},
                          {"descripcion", QStringLiteral("LINEA %1").arg(i)},
                          {"unidad", QStringLiteral("PZA")},
                          {"cantidad", i},
                          {"precio", 100},
                          {"dcto", 0},
                          {"impuesto", 16},
                          {"costo", 50},
                          {"com", 2},
                          {"tienda", 2}};
            if (pedido) {
                l.insert(QStringLiteral("cliente"), 7);
                l.insert(QStringLiteral("surtir"), i == 2 ? 2 : 0);
            }
            InsertarFilaValida(bd, tabla + QStringLiteral(" detalles"), l);
        }
    }
    return documento;
}
