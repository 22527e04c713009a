#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// XML Schema validation with libxml2. The schema file and those it imports
// are read from disk only (never the network); the document is parsed
// without network access, without entity replacement and without reading a
// DTD. Each schema file is compiled once per process and kept.

// Empty when `xml` is valid against the schema at `rutaEsquema`; otherwise
// the reason, one line (the document's or the schema's first faults).
QString ValidarXsd(const QString &rutaEsquema, const QByteArray &xml);

// The first fault of a document against its schema, as a message can name
// it: the element (its local name and its place among the siblings of that
// name, from 1), the attribute when the fault is an attribute's, the line of
// the document it stands on, and libxml2's reason.
struct FallaXsd
{
    QString elemento;
    int posicion = 0;
    QString atributo;
    long linea = 0;
    QString razon;
};

// Nothing when `xml` is valid against the schema at `rutaEsquema`; otherwise
// its first fault. A schema that cannot be read and a document that is not
// well formed give a fault with the reason alone.
std::optional<FallaXsd> RevisarXsd(const QString &rutaEsquema, const QByteArray &xml);

class DocumentoXml;
// The same over a document held in memory, without writing and parsing it
// again. A tree built in memory has no lines: a fault's `linea` is 0, so a
// caller that names the line validates the written bytes to name it.
std::optional<FallaXsd> RevisarXsd(const QString &rutaEsquema, const DocumentoXml &documento);
