#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class DocumentoXml;

// The cadena original of a CFDI 3.2 or CFD 2.2 document as the tax
// authority's stylesheet writes it, built by walking the tree: the same
// fields in the same order, each with its blanks collapsed. Answers nothing
// when the document holds what only the stylesheet knows how to write (a
// complement, customs data, a property account, parts, an unknown element):
// the caller then runs the stylesheet.
std::optional<QString> CadenaOriginalDirecta(const DocumentoXml &documento, bool cfdi);
// The same in UTF-8, the bytes the seal signs.
std::optional<QByteArray> CadenaOriginalDirectaUtf8(const DocumentoXml &documento, bool cfdi);

// Whether the stylesheet at `ruta` is the tax authority's own for the 3.2
// standard (`cfdi`) or the 2.2 one: every file it is made of is one of the
// published files, with that standard's entry and not the other's, or an
// entry file that only includes others. Decided once per path and process,
// as the compiled stylesheet is kept.
bool EsHojaDeLaAutoridad(const QString &ruta, bool cfdi);
