#include "fiscal/addendas/formasaddenda.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace FormaAddenda {

namespace {

// The customer's format pattern rounds halves away from zero; this is a
// text form of a stored figure, not an amount the program computes, so it
// does not go through the document rounding.
QString fijo(const QVariant &v, int decimales)
{
    const double escala = std::pow(10.0, decimales);
    const double x = v.toDouble() * escala;
    // The nearest representable product can fall a hair below a half that
    // was typed exactly (1.005); the 1e-9 nudge keeps such halves halves.
    const double redondeado = std::copysign(std::floor(std::fabs(x) + 0.5 + 1e-9), x) / escala;
    QString s = QLocale::c().toString(redondeado, 'f', decimales);
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        s.remove(0, 1);
    return s;
}

} // namespace

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString entero(const QVariant &v)
{
    return fijo(v, 0);
}

QString importe(const QVariant &v)
{
    return fijo(v, 2);
}

QString fechaCorta(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace FormaAddenda
