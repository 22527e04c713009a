#pragma once

#include <QString>

#include <functional>

class QWidget;
struct ClienteActual;
struct Empresa;

// "Enviar" of the invoice preview: puts the preview's kind and key into
// VistaPreviaActual(), opens the recipients dialog "MDIInicioDestinatarios2"
// modally over `vista`, and when the user accepts it writes the document as
// shown to CorreoDocumento.ArchivoPdf through `exportarPdf` (which answers
// whether it wrote the file), sends the mail with what was written in this
// send, and empties both paths afterwards. The mail goes from `empresa`'s
// account to `cliente`, the record the dialog fills with the document's
// customer while it is open.
void EnviarCorreoVistaPrevia(QWidget *vista, const QString &documento, const QString &clave,
                             const std::function<bool(const QString &ruta)> &exportarPdf, const Empresa &empresa,
                             const ClienteActual &cliente);
