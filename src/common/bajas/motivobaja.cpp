#include "motivobaja.h"

QChar SeparadorFecha(const QLocale &regional)
{
    for (const QChar c : regional.dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace())
            return c;
    return QLatin1Char('/');
}

QString MotivoDeBaja(const QString &motivo, const QDate &fecha, const QString &usuario, const QLocale &regional)
{
    const QString s = SeparadorFecha(regional);
    // The separator is quoted in the pattern so that no separator can be read
    // as a pattern letter.
    const QString patron = QStringLiteral("dd'%1'MMM'%1'yyyy").arg(s == QLatin1String("'") ? QStringLiteral("''") : s);
    return motivo + QStringLiteral(", ") + regional.toString(fecha, patron) + QStringLiteral(", ") + usuario;
}
