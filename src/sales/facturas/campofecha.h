#pragma once

#include <QDateTimeEdit>

// The invoice's date and time box: "dd/mmm/yyyy  hh:nn:ss AM/PM" with the
// program's own Spanish month names and 12-hour clock, whatever the
// machine's locale; a typed text in that form is read back. The delivery
// note's box (`soloFecha`) shows the date alone ("dd/mmm/yyyy") and reads it
// at midnight, since a note keeps its date and stamps its time when it is
// saved.
class CampoFecha : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit CampoFecha(QWidget *padre = nullptr, bool soloFecha = false);

    static QString Texto(const QDateTime &momento);
    static QDateTime Leer(const QString &texto);

protected:
    QString textFromDateTime(const QDateTime &momento) const override;
    QDateTime dateTimeFromText(const QString &texto) const override;
    QValidator::State validate(QString &texto, int &posicion) const override;
    // Tab leaves the box as it leaves any other: the box is one stop, not
    // one per part of the date.
    bool focusNextPrevChild(bool siguiente) override;

private:
    // The moment a text of this box stands for; invalid when none.
    QDateTime leer(const QString &texto) const;

    bool m_soloFecha = false;
};
