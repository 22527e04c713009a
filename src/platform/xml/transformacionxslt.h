#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// XSLT 1.0 with libxslt, for the tax authority's stylesheets of the cadena
// original. Neither the stylesheets nor the documents reach the network:
// every document is parsed without network access, without entity
// replacement and without reading a DTD, and the transformation may not
// write files, create folders or read or write over the network. Each
// stylesheet file is compiled once per process (the first call) and kept.
//
// The tax authority's stylesheets declare version 2.0 and use only 1.0
// features; libxslt compiles them in forward-compatible mode and reports one
// "only 1.1 features are supported" line for each. Those lines, and every
// other message of the two libraries, are collected for the call instead of
// being printed; a failure carries them in its text.

struct ResultadoXslt
{
    enum class Falla { Ninguna, HojaEstilo, Documento, Transformacion };
    Falla falla = Falla::Ninguna;
    QByteArray salida; // the transformation's output, UTF-8
    QString razon;     // the reason of a failure, one line
};

// Applies the stylesheet at `rutaHojaEstilo` to the document `xml`.
ResultadoXslt TransformarXslt(const QString &rutaHojaEstilo, const QByteArray &xml);

class DocumentoXml;
// The same over a document held in memory, as it would be read back from
// the bytes DocumentoXml::escribir gives (its attribute values are those
// bytes' values): the document is not written and parsed again.
ResultadoXslt TransformarXslt(const QString &rutaHojaEstilo, const DocumentoXml &documento);

// The files the compiled stylesheet at `ruta` is made of (itself and every
// file it includes, at any depth), as they were read; empty when it cannot be
// compiled or imports another stylesheet (whose rules rank apart).
QStringList ArchivosDeHojaXslt(const QString &ruta);
