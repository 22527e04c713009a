#pragma once

#include "platform/report/paginacionreporte.h"

#include <QImage>
#include <QString>

// The PDF files of invoices and credit notes, written by the program itself:
// no virtual printer, no default-printer switch and no waiting.

// The PDF writer is part of the program: always there.
bool ChecarImpresoraPdf();

// The file of a document: the XML folder, the key and ".pdf".
QString RutaPdf(const QString &carpetaXml, const QString &clave);

// The watermark word in orange (#FF9900), centred on a page of the report's
// orientation, for the report to paint behind its pages; a null image for
// the empty word.
QImage MarcaDeAgua(const QString &palabra, OrientacionReporte orientacion);

// Writes the document's PDF with the watermark word behind every page,
// whole: the earlier file stays until the new one is complete. Answers
// whether the new file is there; a failure shows one message and keeps the
// earlier file.
bool GenerarPdf(DocumentoReporte documento, const QString &carpetaXml, const QString &clave, const QString &marcaAgua);
