#include "platform/xml/textoxml.h"

namespace {

// Whether the unit at `i` is kept as it is: anything but a control character
// other than tab, LF and CR, a surrogate without its partner, U+FFFE and
// U+FFFF.
bool unidadValida(const QString &texto, qsizetype i)
{
    const QChar c = texto.at(i);
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u == 0x09 || u == 0x0A || u == 0x0D;
    if (c.isHighSurrogate())
        return i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i > 0 && texto.at(i - 1).isHighSurrogate();
    return u != 0xFFFE && u != 0xFFFF;
}

} // namespace

QString LimpiarTextoXml(const QString &texto)
{
    // Nearly every text is clean already: it is given back shared, without
    // building a copy unit by unit.
    qsizetype primera = 0;
    while (primera < texto.size() && unidadValida(texto, primera))
        ++primera;
    if (primera == texto.size())
        return texto;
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
