#include "planprueba.h"

#include <QRegularExpression>

QStringList PlanDePrueba(const BaseDatos &bd, const QString &sentencia, const QVariantList &valores)
{
    QStringList pasos;
    if (bd.esServidor()) {
        bd.ejecutar(QStringLiteral("set enable_seqscan = off"));
        // Sent unprepared, with its values apart: a prepared statement cannot
        // be explained.
        {
            Consulta c(bd, QStringLiteral("explain ") + sentencia, Lectura::Perezosa);
            c.enlazar(valores).ejecutar();
            while (c.siguiente())
                pasos << c.valor(0).toString();
        }
        bd.ejecutar(QStringLiteral("set enable_seqscan = on"));
    } else {
        Consulta c(bd, QStringLiteral("explain query plan ") + sentencia);
        c.enlazar(valores).ejecutar();
        while (c.siguiente())
            pasos << c.valor(3).toString();
    }
    return pasos;
}

QString PasoSinIndice(const QStringList &plan, const QString &tabla)
{
    // SQLite names the table as written ("SCAN addenda coppel", "USING ..."
    // when an index serves), the server in quotes when the name has a blank.
    static const QRegularExpression recorrido(
        QStringLiteral("^(?:SCAN (.+)|.*Seq Scan on (?:\"([^\"]+)\"|(\\S+)).*)$"));
    for (const QString &paso : plan) {
        const QString p = paso.trimmed();
        const QRegularExpressionMatch m = recorrido.match(p);
        if (!m.hasMatch() || p.contains(QLatin1String(" USING ")))
            continue;
        const QString nombre = m.captured(1) + m.captured(2) + m.captured(3);
        if (nombre.compare(tabla, Qt::CaseInsensitive) == 0)
            return p;
    }
    return QString();
}
