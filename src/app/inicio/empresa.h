#pragma once

#include <QString>
#include <QVariant>

// Fills entorno().empresa from the company row (`empresa`, numero 1) on the
// session's connection. Without a row only the settings that have a value of
// their own for that case change (tax rate, backup hours, stock and case
// options, mail account); every other field keeps what it had. A failure is
// shown through MostrarError and ends the load at that field: the fields read
// before it keep their new values. A protected password that cannot be read
// (another installation's key, no key) is the exception: it becomes the empty
// text, the rest of the row is read, and one message then names the unreadable
// fields and the cause. Answers whether the load finished without a message.
bool CargarEmpresa();

// The conversions of the company row's columns.
// Text: the value as text, the empty text for a null.
QString TextoEmpresa(const QVariant &valor);
// Number: "0" followed by the value as text, read as a number, so a null is 0;
// a text that is then no number (letters, a minus sign) throws ErrorVeltrano.
double NumeroEmpresa(const QVariant &valor);
// Whole number: the number rounded, a half to the even integer; throws also
// when it does not fit in 16 bits.
int EnteroEmpresa(const QVariant &valor);
// Flag: true exactly for the text "S".
bool BanderaEmpresa(const QVariant &valor);

// The installation's settings that give the mail account of a company
// without a row: host, sender address and password (the password may be kept
// protected under the installation key).
inline constexpr QLatin1StringView kCorreoServidor{"correoServidor"};
inline constexpr QLatin1StringView kCorreoRemitente{"correoRemitente"};
inline constexpr QLatin1StringView kCorreoContrasena{"correoContrasena"};
