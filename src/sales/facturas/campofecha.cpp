/*
 * Formats and parses the date box's text itself instead of leaving it to Qt. Texto writes a moment
 * and Leer reads it back, giving an invalid QDateTime for text it cannot read. The QDateTimeEdit
 * overrides rest on both.
 */
#include "campofecha.h"

#include "common/texto/formato.h"

#include <QRegularExpression>

namespace {
const QString kPatronFecha = QStringLiteral("dd/mmm/yyyy  hh:nn:ss AM/PM");
}

CampoFecha::CampoFecha(QWidget *padre, bool soloFecha)
    : QDateTimeEdit(padre)
    , m_soloFecha(soloFecha)
{
    setCalendarPopup(true);
    // Written in Qt's own pattern letters, unlike kPatronFecha; the text shown comes from
    // textFromDateTime.
    setDisplayFormat(soloFecha ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy  hh:mm:ss AP"));
}

QString CampoFecha::Texto(const QDateTime &momento)
{
    return FormatoFecha(momento, kPatronFecha);
}

QDateTime CampoFecha::Leer(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\p{L}{3})/(\\d{4})\\s+(\\d{1,2}):(\\d{2}):(\\d{2})\\s*([AaPp])\\.?[Mm]\\.?\\s*$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return {};
    int mes = 0;
    for (int i = 1; i <= 12; ++i)
        if (NombreMesCorto(i).compare(m.captured(2), Qt::CaseInsensitive) == 0)
            mes = i;
    int hora = m.captured(4).toInt();
    if (mes == 0 || hora < 1 || hora > 12)
        return {};
    const bool tarde = m.captured(7).compare(QStringLiteral("p"), Qt::CaseInsensitive) == 0;
    // 12 counts as 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12, 3 PM gives 15.
    hora = hora % 12 + (tarde ? 12 : 0);
    const QDate dia(m.captured(3).toInt(), mes, m.captured(1).toInt());
    const QTime tiempo(hora, m.captured(5).toInt(), m.captured(6).toInt());
    if (!dia.isValid() || !tiempo.isValid())
        return {};
    return QDateTime(dia, tiempo);
}

QDateTime CampoFecha::leer(const QString &texto) const
{
    // Midnight is appended so that Leer's full pattern fits; a text that already has a time then
    // fails to match.
    return m_soloFecha ? Leer(texto.trimmed() + QStringLiteral("  12:00:00 AM")) : Leer(texto);
}

QString CampoFecha::textFromDateTime(const QDateTime &momento) const
{
    return m_soloFecha ? FormatoFecha(momento, QStringLiteral("dd/mmm/yyyy")) : Texto(momento);
}

QDateTime CampoFecha::dateTimeFromText(const QString &texto) const
{
    const QDateTime leido = leer(texto);
    // Unreadable text keeps the box's current value.
    return leido.isValid() ? leido : dateTime();
}

// Unreadable text is Intermediate, not Invalid, so a half-typed date is not blocked.
QValidator::State CampoFecha::validate(QString &texto, int &posicion) const
{
    Q_UNUSED(posicion)
    return leer(texto).isValid() ? QValidator::Acceptable : QValidator::Intermediate;
}

bool CampoFecha::focusNextPrevChild(bool siguiente)
{
    return QWidget::focusNextPrevChild(siguiente);
}
