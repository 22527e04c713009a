#pragma once

#include <QString>

// What the standards' schemas accept of a text, judged before a document is
// built so that the issue refuses with its own message rather than write a
// document the tax authority refuses.

// The text as the schemas read it: cleaned for XML, each run of blanks
// (space, tab, CR, LF) one space, none at either end.
QString ColapsadoEnXml(const QString &texto);

// Whether the text, cleaned for XML, holds nothing but blanks (space, tab,
// CR, LF): the schemas collapse those, and their texts must keep a character.
bool VacioEnXml(const QString &texto);

// Whether the RFC is one the schemas' RFC pattern takes: 12 or 13 characters,
// three or four capital letters (Ñ and & among them), six digits of a date,
// then up to three capital letters or digits.
bool RfcDelEsquema(const QString &rfc);
