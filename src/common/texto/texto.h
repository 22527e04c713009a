#pragma once

#include <QString>
#include <QVariant>

// The small text routines through which values typed by a user, read from a
// grid or from a record pass before they are stored, computed with or printed.
// None touches the database; their failures go to the caller's handler.

// The tolerant number parser: the text (the empty text for a null value)
// without leading and trailing blanks; "-" first makes the result negative;
// every digit is kept, and the first "."; everything else (commas, letters,
// currency signs, further points or minus signs, inner blanks) is dropped.
// Nothing left, or a lone "-" or ".", reads as 0; a figure beyond the largest
// number (309 digits and more) reads as the largest number with its sign, one
// below the smallest as 0. "1,234.50" gives 1234.5,
// "$-5" gives 5, "1.2.3" gives 1.23, "1e5" gives 15. A value that already is a
// number is that number.
double ValorNumerico(const QVariant &valor);

// The text without leading and trailing blanks (character 32 only): tabs,
// line breaks and character 13 are part of the text.
QString QuitarBlancos(const QString &texto);

// The text cleaner applied before storing: the text without leading and
// trailing blanks and without "`", "'" and "°", case unchanged. The strict
// form (soloLetras) upper-cases it and keeps only the letters "A" to "Z",
// "Ñ", the digit "0" and "*". Password text is never passed through it.
QString LimpiarTexto(const QVariant &valor, bool soloLetras = false);

// The product-code filter of the point of sale: each character upper-cased,
// kept when it is a letter "A" to "Z", a digit, "-", "/", ".", "Ñ" or a blank.
// No trimming.
QString LimpiarCodigo(const QString &texto);

// The Mexican taxpayer number (RFC) check, without messages: 12 characters
// (three RFC letters, six digits YYMMDD, three letters or digits) or 13 (four
// letters, the date, three letters or digits); RFC letters are "A" to "Z",
// "Ñ" and "&", tested upper-cased. The month must be 1 to 12 and the day 1 to
// 31; the year and the calendar are not checked.
enum class RevisionRfc { Valido, Invalido, MesInvalido, DiaInvalido };
RevisionRfc RevisarRfc(const QString &rfc);
// The letters an RFC starts with, by its length: 3 of 12 characters, 4 of
// 13; 0 for any other length. Its date follows them.
int LetrasRfc(const QString &rfc);
// The same check as the windows use it: a wrong month or day also shows
// "El mes no corresponde al RFC" or "El día no corresponde al RFC".
bool ValidarRfc(const QString &rfc);

// The display text of a numeric box: ValorNumerico of the text formatted "0"
// (entero) or "#,##0.00". Text without digits gives "0" or "0.00".
QString FormatearNumero(const QString &texto, bool entero);

// A number's plain text with a decimal point ("12.500") without the zeros
// that end its decimals, nor the point when none is left ("12.5", "3"); "-0"
// is "0". A text without a point is left as it is.
QString SinCerosDecimales(QString texto);

// One fixed-width field of a ticket line. An empty formato takes the default
// of tipo: "Long" and "Integer" "0", "Double" "#,##0.00", "Date" "dd/mmm/yy",
// any other the value's plain text. alinear 1 right-aligns (fill first), any
// other value left-aligns (fill after); relleno's first character is the fill
// (a blank when relleno is empty). A text longer than ancho is cut to ancho,
// losing its start when right-aligned and its end when left-aligned; but an
// amount (a number in a field of tipo "Double", "Long", "Integer", "Single"
// or "Currency") never loses a digit: when it does not fit it drops its
// thousands separators, and when it still does not fit it is printed whole,
// past the width. Width 0 gives the empty text.
QString FormatearAnchoFijo(const QVariant &valor, int ancho, int alinear, const QString &relleno,
                           const QString &formato, const QString &tipo);
