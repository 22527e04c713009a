/*
 * Builds rows for the invoice and invoice line tables out of fixed defaults and the caller's
 * values, and hands them to InsertarFilaValida. An invoice and its lines are tied only by the key
 * passed to both calls. Nothing here adds the lines up into the invoice, so a test that compares
 * the two must give amounts that agree.
 */
#pragma once

// The invoices the preview's tests draw: a stamped CFDI in pesos of series 3
// with its receiver, stamp data and no retentions, and its lines.
#include "filaprueba.h"

#include "platform/db/basedatos.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

// Shared by every invoice made with the defaults; a test that needs distinct stamps passes its own
// "uuid".
inline const QString kUuid = QStringLiteral("6F3E5A2B-1C4D-4E8F-9A0B-1C2D3E4F5A6B");

// A stamped CFDI in pesos of series 3, with the values given over it.
inline void factura(const BaseDatos &bd, const QString &clave, const QVariantMap &cambios = {})
{
    // The default amounts agree with each other: 100 less a discount of 0 plus 16 of iva gives
    // 116. The keys are column names as the table spells them, blanks and "$" included.
    QVariantMap v{{"factura", clave},
                  {"esquema", "CFDI"},
                  {"ingreso", 3},
                  {"emisorrfc", "ABC010101AB1"},
                  {"receptorrfc", "XAXX010101000"},
                  {"subtotal", 100.0},
                  {"descuento", 0.0},
                  {"iva", 16.0},
                  {"total", 116.0},
                  {"uuid", kUuid},
                  {"fechatimbrado", "2026-12-01T10:00:00"},
                  {"nocertificadosat", "20001000000100005761"},
                  {"nocertificado", "20001000000100005867"},
                  {"sello", "SELLO-DEL-EMISOR"},
                  {"sellosat", "SELLO-DEL-SAT"},
                  {"cadenaoriginalsat", "||1.0|CADENA||"},
                  {"status", "POR COBRAR"},
                  {"moneda", "MXN"},
                  {"tipocambio", 1.0},
                  {"cliente", 7},
                  {"agente", 2},
                  {"plazo", 30},
                  {"fecha", QDate(2026, 12, 1)},
                  {"hora", QDateTime(QDate(2026, 12, 1), QTime(9, 30))},
                  {"metododepago", "TRANSFERENCIA"},
                  {"numctapago", "1234"},
                  {"condicionesdepago", "CREDITO"},
                  {"formadepago", "PAGO EN UNA SOLA EXHIBICION"},
                  {"receptornombre", "CLIENTE UNO"},
                  {"receptorcalle", "REFORMA"},
                  {"receptornoexterior", "10"},
                  {"receptornointerior", ""},
                  {"receptorcolonia", "CENTRO"},
                  {"receptormunicipio", "PUEBLA"},
                  {"receptorestado", "PUEBLA"},
                  {"receptorcodigopostal", "72000"},
                  {"regimenfiscal", "GENERAL"},
                  {"retencion isr $", 0.0},
                  {"retencion iva $", 0.0},
                  {"retencion ced $", 0.0}};
    // A key already in the map has its value replaced, and a new one adds a column. Keys are
    // case-sensitive, so "Total" would be added beside "total" instead of replacing it. Nothing is
    // worked out again: changing "iva" alone leaves "total" at 116.
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        v.insert(it.key(), it.value());
    InsertarFilaValida(bd, QStringLiteral("facturas"), v);
}

// A line with its amounts as the totals chain stores them; its code is "P"
// and the item.
inline void linea(const BaseDatos &bd, const QString &clave, int item, double cantidad, double precio,
                  const QVariant &remision = QVariant(), double descuento = 0, double iva = 0)
{
    // The discount comes off before iva is added, and both are amounts, not rates. For 2 pieces at
    // 50 with a discount of 10 and iva of 14.4, importe is 100, subtotal 90 and total 104.4. The
    // product is not rounded here.
    const double importe = cantidad * precio;
    InsertarFilaValida(bd, QStringLiteral("facturas detalles"),
                       {{"factura", clave},
                        {"item", item},
                        {"codigo", QStringLiteral("P%1").arg(item)},
                        {"descripcion", QStringLiteral("PRODUCTO %1").arg(item)},
                        {"unidad", "PZA"},
                        {"cantidad", cantidad},
                        {"precio", precio},
                        {"importe", importe},
                        {"descuento", descuento},
                        {"subtotal", importe - descuento},
                        {"iva", iva},
                        {"total", importe - descuento + iva},
                        {"remision", remision}});
}
