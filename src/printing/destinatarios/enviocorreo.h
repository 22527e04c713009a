#pragma once

#include <QString>

#include <functional>

class QWidget;

// "Enviar" of the invoice preview: puts the preview's kind and key into
// VistaPreviaActual(), opens the recipients dialog "MDIInicioDestinatarios2"
// modally over `vista`, and when the user accepts it writes the document as
// shown to CorreoDocumento.ArchivoPdf through `exportarPdf` (which answers
// whether it wrote the file), sends the mail with what was written in this
// send, and empties both paths afterwards.
void EnviarCorreoVistaPrevia(QWidget *vista, const QString &documento, const QString &clave,
                             const std::function<bool(const QString &ruta)> &exportarPdf);
