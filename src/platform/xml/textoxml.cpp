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
    // building a copy unit by unit. Units from the blank to the first
    // surrogate (every Latin letter, digit and sign) are valid by themselves;
    // only the rest are looked at closely.
    const QChar *datos = texto.constData();
    const qsizetype largo = texto.size();
    qsizetype primera = 0;
    while (primera < largo) {
        const char16_t u = datos[primera].unicode();
        if (u >= 0x20 && u < 0xD800) {
            ++primera;
            continue;
        }
        if (!unidadValida(texto, primera))
            break;
        ++primera;
    }
    if (primera == largo)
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

qsizetype EscribirUtf8Xml(QStringView texto, char *destino)
{
    const qsizetype n = texto.size();
    const char16_t *u = texto.utf16();
    char *o = destino;
    for (qsizetype i = 0; i < n; ++i) {
        // Printable ASCII, nearly every character written, goes straight.
        while (i < n && char16_t(u[i] - 0x20) < 0x60)
            *o++ = char(u[i++]);
        if (i == n)
            break;
        const char16_t c = u[i];
        if (c < 0x80) {
            if (c >= 0x20 || c == 0x09 || c == 0x0A || c == 0x0D)
                *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c)) {
            // A pair is one character of four bytes; a half alone is dropped.
            if (i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
                const char32_t p = QChar::surrogateToUcs4(c, u[++i]);
                *o++ = char(0xF0 | (p >> 18));
                *o++ = char(0x80 | ((p >> 12) & 0x3F));
                *o++ = char(0x80 | ((p >> 6) & 0x3F));
                *o++ = char(0x80 | (p & 0x3F));
            }
        } else if (!QChar::isLowSurrogate(c) && c != 0xFFFE && c != 0xFFFF) {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    return o - destino;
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
