#pragma once

// The arithmetic a fiscal document states, checked in exact decimals: the
// concepts' amounts add up to subTotal; total is subTotal less descuento plus
// the transferred less the withheld taxes; each tax total is the sum of its
// rows. The figures are read as the file writes them, never as doubles.

#include "platform/xml/documentoxml.h"

#include <QString>
#include <QStringList>

#include <optional>

// The figure in millionths (the schemas allow six decimals); nothing when
// the text is not a plain decimal of at most six decimals.
inline std::optional<qint64> MillonesimosFiscales(const QString &texto)
{
    QString t = texto;
    bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString enteros = punto < 0 ? t : t.left(punto);
    QString decimales = punto < 0 ? QString() : t.mid(punto + 1);
    if (enteros.isEmpty() || decimales.size() > 6 || (punto >= 0 && decimales.isEmpty()))
        return std::nullopt;
    for (const QString &parte : {enteros, decimales})
        for (const QChar c : parte)
            if (!c.isDigit() || c.unicode() > 127)
                return std::nullopt;
    decimales = decimales.leftJustified(6, QLatin1Char('0'));
    bool ok = false;
    const qint64 v = QString(enteros + decimales).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return negativo ? -v : v;
}

// Empty when every identity holds; otherwise what failed, one line each.
inline QString RevisarIdentidadesFiscales(const QByteArray &xml)
{
    QStringList fallas;
    const DocumentoXml doc = DocumentoXml::leer(xml);
    const NodoXml raiz = doc.raiz();
    auto cifra = [&](const NodoXml &n, const char *atributo, bool requerida) -> qint64 {
        const QString t = n.atributo(QLatin1String(atributo));
        if (t.isEmpty() && !requerida)
            return 0;
        const std::optional<qint64> v = MillonesimosFiscales(t);
        if (!v) {
            fallas << n.nombreLocal() + QLatin1Char('@') + QLatin1String(atributo)
                          + QStringLiteral(" no es un importe: ") + t;
            return 0;
        }
        return *v;
    };
    const qint64 subTotal = cifra(raiz, "subTotal", true);
    const qint64 descuento = cifra(raiz, "descuento", false);
    const qint64 total = cifra(raiz, "total", true);
    qint64 conceptos = 0, trasladados = 0, retenidos = 0, filasTraslado = 0, filasRetencion = 0;
    bool hayTrasladados = false, hayRetenidos = false;
    for (const NodoXml &hijo : raiz.hijos()) {
        if (hijo.nombreLocal() == QLatin1String("Conceptos")) {
            for (const NodoXml &k : hijo.hijos())
                if (k.nombreLocal() == QLatin1String("Concepto")) {
                    conceptos += cifra(k, "importe", true);
                    cifra(k, "valorUnitario", true);
                }
        }
        if (hijo.nombreLocal() != QLatin1String("Impuestos"))
            continue;
        hayTrasladados = !hijo.atributo(QStringLiteral("totalImpuestosTrasladados")).isEmpty();
        hayRetenidos = !hijo.atributo(QStringLiteral("totalImpuestosRetenidos")).isEmpty();
        trasladados = cifra(hijo, "totalImpuestosTrasladados", false);
        retenidos = cifra(hijo, "totalImpuestosRetenidos", false);
        for (const NodoXml &grupo : hijo.hijos())
            for (const NodoXml &fila : grupo.hijos()) {
                if (fila.nombreLocal() == QLatin1String("Traslado"))
                    filasTraslado += cifra(fila, "importe", true);
                if (fila.nombreLocal() == QLatin1String("Retencion"))
                    filasRetencion += cifra(fila, "importe", true);
            }
    }
    if (conceptos != subTotal)
        fallas << QStringLiteral("La suma de los conceptos no es el subTotal");
    if (hayTrasladados && filasTraslado != trasladados)
        fallas << QStringLiteral("Los traslados no suman totalImpuestosTrasladados");
    if (hayRetenidos && filasRetencion != retenidos)
        fallas << QStringLiteral("Las retenciones no suman totalImpuestosRetenidos");
    if (!hayRetenidos && filasRetencion != 0)
        fallas << QStringLiteral("Retenciones sin totalImpuestosRetenidos");
    if (!hayTrasladados && filasTraslado != 0)
        fallas << QStringLiteral("Traslados sin totalImpuestosTrasladados");
    if (total != subTotal - descuento + filasTraslado - filasRetencion)
        fallas << QStringLiteral("El total no es subTotal - descuento + trasladados - retenidos");
    return fallas.join(QLatin1Char('\n'));
}
