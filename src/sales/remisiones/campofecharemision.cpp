/*
 * Lets the user type a date without a time by reusing the parent's reader: a fixed midnight suffix
 * is added to the text before it is parsed. Text that doesn't parse leaves the box on the date it
 * already holds.
 */
#include "campofecharemision.h"

#include "common/texto/formato.h"

namespace {
// The date read as the invoice's box reads a moment, at midnight.
QDateTime leerFecha(const QString &texto)
{
    return CampoFecha::Leer(texto.trimmed() + QStringLiteral("  12:00:00 AM"));
}
} // namespace

CampoFechaRemision::CampoFechaRemision(QWidget *padre)
    : CampoFecha(padre)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

QString CampoFechaRemision::textFromDateTime(const QDateTime &momento) const
{
    return FormatoFecha(momento, QStringLiteral("dd/mmm/yyyy"));
}

QDateTime CampoFechaRemision::dateTimeFromText(const QString &texto) const
{
    const QDateTime leido = leerFecha(texto);
    return leido.isValid() ? leido : dateTime();
}

QValidator::State CampoFechaRemision::validate(QString &texto, int &posicion) const
{
    // Text that doesn't parse is Intermediate rather than Invalid, because Qt refuses a keystroke
    // that makes the text Invalid and a half-typed date could never be finished.
    Q_UNUSED(posicion)
    return leerFecha(texto).isValid() ? QValidator::Acceptable : QValidator::Intermediate;
}
