#include "platform/xml/textoxml.h"

QString LimpiarTextoXml(const QString &texto)
{
    QString limpio;
    limpio.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 < n && texto.at(i + 1).isLowSurrogate()) {
                limpio += c;
                limpio += texto.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate())
            continue;
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        limpio += c;
    }
    return limpio;
}

QString CortarTextoXml(const QString &texto, qsizetype maximo)
{
    if (texto.size() <= maximo)
        return texto;
    qsizetype corte = maximo;
    if (corte > 0 && texto.at(corte - 1).isHighSurrogate() && texto.at(corte).isLowSurrogate())
        --corte;
    return texto.left(corte);
}
