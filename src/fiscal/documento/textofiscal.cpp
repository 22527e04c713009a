#include "fiscal/documento/textofiscal.h"

#include "platform/xml/textoxml.h"

#include <QRegularExpression>

namespace {

bool blanco(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

QString ColapsadoEnXml(const QString &texto)
{
    QString r;
    bool pendiente = false;
    for (const QChar c : LimpiarTextoXml(texto)) {
        if (blanco(c)) {
            pendiente = !r.isEmpty();
            continue;
        }
        if (pendiente)
            r += QLatin1Char(' ');
        pendiente = false;
        r += c;
    }
    return r;
}

bool VacioEnXml(const QString &texto)
{
    // A text that starts, after its blanks, with a character XML keeps (a
    // letter, a digit, a sign) is not empty: only the rest is cleaned first.
    for (const QChar c : texto) {
        if (blanco(c))
            continue;
        if (c.unicode() > 0x20 && c.unicode() < 0xD800)
            return false;
        break;
    }
    for (const QChar c : LimpiarTextoXml(texto))
        if (!blanco(c))
            return false;
    return true;
}

bool RfcDelEsquema(const QString &rfc)
{
    // The schemas' pattern, whose commas are members of its classes too.
    static const QRegularExpression patron(
        QStringLiteral("^[A-Z,Ñ,&]{3,4}[0-9]{2}[0-1][0-9][0-3][0-9][A-Z,0-9]?[A-Z,0-9]?[0-9,A-Z]?$"));
    return rfc.size() >= 12 && rfc.size() <= 13 && patron.match(rfc).hasMatch();
}
