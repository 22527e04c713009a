#pragma once

#include <QByteArray>
#include <QString>

// XML Schema validation with libxml2. The schema file and those it imports
// are read from disk only (never the network); the document is parsed
// without network access, without entity replacement and without reading a
// DTD. Each schema file is compiled once per process and kept.

// Empty when `xml` is valid against the schema at `rutaEsquema`; otherwise
// the reason, one line (the document's or the schema's first faults).
QString ValidarXsd(const QString &rutaEsquema, const QByteArray &xml);
