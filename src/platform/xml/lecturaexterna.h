#pragma once

#include "platform/xml/documentoxml.h"

#include <QByteArray>
#include <QString>

// Files that come from outside the program (a supplier's electronic invoice)
// are hostile input: whoever wrote them may have meant harm. They are read
// whole and parsed here before anything of the program is touched, and every
// refusal is an ErrorVeltrano whose Spanish description names the file.

// The largest file from outside that the program reads: 16 MB.
inline constexpr qint64 kTamanoMaximoExterno = 16 * 1024 * 1024;

// The most attributes (namespace declarations included) that the reader takes
// on one element. The widest element of a CFD or CFDI and its complements
// carries about thirty, and its root a few namespace declarations more: the
// margin leaves room for an addenda's own elements, and the bound keeps a
// hostile file from costing the parser time that grows with the square of
// its attributes.
inline constexpr int kAtributosMaximosXml = 64;
// The most namespaces declared at once (on an element and those around it)
// that the reader takes: a CFDI declares one for itself and one for each
// complement it carries.
inline constexpr int kEspaciosMaximosXml = 32;
// The most elements and attributes in all that the reader takes: the parser's
// time and memory grow with them. Each attribute of a CFD or CFDI takes ten
// bytes or more, so no document within the size limit comes near it.
inline constexpr qint64 kNodosMaximosXml = 1000000;

// The whole content of the file `ruta`. Only a regular file of at most
// `maximo` bytes is read: a pipe, a device, a socket or a folder is refused
// without being opened for reading (so the program never waits on one), and
// so is a file that is or grows larger than `maximo` while it is read.
QByteArray LeerArchivoExterno(const QString &ruta, qint64 maximo = kTamanoMaximoExterno);

// The document in `bytes`, the content of the file named `archivo` (its name
// for the messages). Parsed without reaching the network and without any
// DTD: a document type declaration is refused as soon as the parser meets it,
// before any of its declarations is read, so no entity is ever declared,
// expanded or fetched. A document that is not well formed is refused naming
// the line where the parser stopped.
DocumentoXml LeerXmlExterno(const QByteArray &bytes, const QString &archivo);
