#pragma once

#include <QString>

// The text that an XML 1.0 document can carry. Every text that the fiscal
// documents write (attribute values, element text) passes through here first,
// at issue, at stamping and at regeneration alike, so that the three agree.

// The text without the characters XML 1.0 cannot hold: the control
// characters other than tab, LF and CR, a surrogate without its partner, and
// U+FFFE and U+FFFF. Everything else is kept as it is.
QString LimpiarTextoXml(const QString &texto);

// The same text in UTF-8, cleaned and encoded in one pass: byte for byte
// LimpiarTextoXml(texto).toUtf8(), without either copy. `destino` holds at
// least 3 * texto.size() bytes; answers how many were written.
qsizetype EscribirUtf8Xml(QStringView texto, char *destino);

// The first `maximo` UTF-16 units of the text, one fewer when the cut would
// fall between the two halves of a surrogate pair.
QString CortarTextoXml(const QString &texto, qsizetype maximo);
