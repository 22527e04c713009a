#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// The reason a cancelled document keeps in `[Motivo de Baja]`: the reason as
// typed, ", ", the date as "dd/mmm/yyyy" (the month's abbreviated name and the
// date separator of the regional settings `regional`), ", " and the user.
QString MotivoDeBaja(const QString &motivo, const QDate &fecha, const QString &usuario,
                     const QLocale &regional = QLocale::system());

// The date separator of the regional settings: the first character of their
// short date format that is neither a letter nor a blank; "/" when none.
QChar SeparadorFecha(const QLocale &regional);
