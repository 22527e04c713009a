#pragma once

#include <QString>

// The text that an XML 1.0 document can carry. Every text that the fiscal
// documents write (attribute values, element text) passes through here first,
// at issue, at stamping and at regeneration alike, so that the three agree.

// The text without the characters XML 1.0 cannot hold: the control
// characters other than tab, LF and CR, a surrogate without its partner, and
// U+FFFE and U+FFFF. Everything else is kept as it is.
QString LimpiarTextoXml(const QString &texto);

// The first `maximo` UTF-16 units of the text, one fewer when the cut would
// fall between the two halves of a surrogate pair.
QString CortarTextoXml(const QString &texto, qsizetype maximo);
