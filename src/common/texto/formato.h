#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Spanish names of months and days from a fixed table, the same on every
// machine whatever its locale: month 1 to 12; day of the week as Qt numbers
// it, 1 Monday to 7 Sunday.
QString NombreMes(int mes);      // "enero"
QString NombreMesCorto(int mes); // "ene"
QString NombreDia(int dia);      // "lunes"
QString NombreDiaCorto(int dia); // "lun"

// The display format of a value by a pattern, independent of the locale
// (decimal point, comma thousands, Spanish names):
//
// Numbers: "0" a digit or a zero, "#" a digit or nothing, "." the decimal
// point (shown even with no decimals after it), "," among the integer
// digits groups thousands, "%" multiplies by 100; up to three sections
// "positive;negative;zero" (a negative section shows the value without its
// sign; an empty one falls back to the first). The figure is rounded to the
// pattern's decimals with Round (a half to the even digit); a value that
// rounds to zero shows no minus sign.
//
// Dates and times: d dd ddd dddd (day, two digits, short and long day name),
// m mm mmm mmmm (month, two digits, short and long month name; m and mm
// right after an hour or right before seconds are minutes), n nn (minutes),
// yy yyyy (year), y (day of the year), h hh (hour), s ss (seconds), w (day of
// the week, Sunday 1), ww (week of the year), q (quarter), and am/pm, AM/PM,
// a/p, A/P (12-hour clock, shown in the pattern's own letters). "/" and ":"
// are shown as they are.
//
// Both: text in double quotes and a character after "\" are shown as
// written; any other character that is not a placeholder is shown as it is.
//
// Formato picks by the value: dates and times format as dates; numbers, and
// texts that read as a number with a point, as numbers (a number under a
// pattern of date placeholders only is a date serial, day 0 being
// 30/12/1899; a serial beyond some 270 million years, which no date has,
// shows as its plain text); other texts come back as they are; a null value
// gives the empty text. An empty pattern gives the value's plain text
// (TextoDeValor).
// conMiles false leaves out the thousands separators the pattern asks for.
QString Formato(const QVariant &valor, const QString &patron, bool conMiles = true);
QString FormatoNumero(double valor, const QString &patron, bool conMiles = true);
QString FormatoFecha(const QDateTime &momento, const QString &patron);

// The plain text of a value: numbers with a point and no thousands
// separators, rounded to 15 significant digits and written in full at every
// magnitude, never with an exponent (1234.5, 100000000000000000000,
// 0.00001), so that ValorNumerico reads the text back as the number; dates
// "dd/mm/yyyy", with " hh:mm:ss" when they carry a time; null the empty text.
QString TextoDeValor(const QVariant &valor);
// TextoDeValor of a double, without the variant: for the many amounts of a
// document's lines.
QString TextoDeNumero(double valor);

// Whether a value holds a number (of any numeric type).
bool EsNumero(const QVariant &valor);
// Whether Formato shows a value as a number: a number, or a text that reads
// as a finite one with a point (blanks around it allowed); the number in
// *numero.
bool LeerCifra(const QVariant &valor, double *numero = nullptr);
