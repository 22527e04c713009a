#pragma once

#include "common/sesion/errores.h"
#include "platform/mail/correo.h"
#include "platform/manejadores/manejadores.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <type_traits>

class VentanaLista;
struct ClienteActual;
struct Empresa;

// What the recipients dialog leaves for the mail of an invoice and what the
// PDF of an invoice is printed with. It keeps the last values until the next
// dialog or Pdf action overwrites them.
struct CorreoDocumento
{
    bool Aceptado = false; // the recipients dialog was accepted
    int Formato = 1;       // print layout: 1 normal, 2 grouped, 3 one sheet, other the user's design
    QString Para1, Para2, Para3;
    QString ArchivoPdf, ArchivoXml; // full paths; empty for none
    QString Mensaje;
    QString VariantePdf; // watermark: empty, "Copia" or "Original"
    // The sender address typed in the recipients dialog when it differs from
    // the company's (Empresa.De): the mails of the rest of the run go from
    // it, while the server login stays the company's account. Empty: the
    // company's address.
    QString Remitente;
};
CorreoDocumento &CorreoDocumentoActual();

// The work the invoice list hands to the subsystems that do it (stamping,
// cancellation, print-outs and preview, the payment voucher). The program
// fills them at start-up as those subsystems arrive; an empty one answers
// "Disponible próximamente" (and false where it answers).
struct AccionesFacturas
{
    // Stamps the invoice of `clave`; it refreshes the list's row itself.
    std::function<bool(const QString &clave, VentanaLista &lista)> timbrar;
    // Asks for the UUID to cancel and cancels it.
    std::function<void(VentanaLista &lista)> cancelarFolioFiscal;
    // The same two for the credit-note list: the stamp of the note of
    // `clave` (its row refreshed by the list), and the UUID cancellation of a
    // credit note, the list's grid getting the focus back.
    std::function<bool(const QString &clave, VentanaLista &lista)> timbrarNota;
    std::function<void(VentanaLista &lista)> cancelarFolioFiscalNota;
    // A new preview window of a document ("facturas") by its key.
    std::function<void(const QString &documento, const QString &clave)> vistaPrevia;
    // Prints an invoice in a layout (1 normal, 2 grouped, 3 one sheet, other
    // the user's design); as PDF it writes Carpetas.Xml/<clave>.pdf with the
    // watermark, and answers whether it printed.
    std::function<bool(const QString &clave, int formato, bool pdf, const QString &marcaAgua)> verFactura;
    // The same for a customer credit note.
    std::function<bool(const QString &nota, int formato, bool pdf, const QString &marcaAgua)> verNota;
    // Opens a file with the program the desktop associates with it.
    std::function<void(const QString &archivo)> abrirArchivo;
    // Sends one message; empty text on success, else the failure.
    std::function<QString(const CuentaCorreo &cuenta, const MensajeCorreo &mensaje)> enviarCorreo;
};
// The one table; the opening of files and the send start as the platform's.
AccionesFacturas &accionesFacturas();

// Runs a hand-over of the table from a list: one not filled yet says
// "Disponible próximamente"; a failure is shown through MostrarError. True
// when it ran without failing and, for one that answers, answered true.
template<typename Funcion, typename... Argumentos>
bool LlamarAccionLista(const Funcion &funcion, Argumentos &&...argumentos)
{
    if (!funcion) {
        AvisarNoDisponible();
        return false;
    }
    bool resultado = true;
    const bool sinFalla = ConManejoDeErrores([&] {
        if constexpr (std::is_same_v<decltype(funcion(std::forward<Argumentos>(argumentos)...)), bool>)
            resultado = funcion(std::forward<Argumentos>(argumentos)...);
        else
            funcion(std::forward<Argumentos>(argumentos)...);
    });
    return sinFalla && resultado;
}

// The mail account of the company record: its server, port (the whole
// number of the text; "587" when empty), the sender as user name and its
// password. A port that is no number from 1 to 65535 throws ErrorVeltrano.
CuentaCorreo CuentaCorreoFactura(const Empresa &empresa);
// The message of an invoice mail: the subject "Su factura electrónica de "
// and the trade name, each filled recipient in order with the customer's
// name, the company as sender (its trade name, and the address typed in the
// recipients dialog or else Empresa.De), the PDF and then the XML attached.
MensajeCorreo MensajeCorreoFactura(const Empresa &empresa, const CorreoDocumento &correo, const ClienteActual &cliente);
// Sends the invoice mail with the hourglass on, then tells the user: "E-mail
// enviado correctamente", or the server's refusal in an error box; a failure
// on the way (a bad port) is shown through MostrarError.
void EnviarCorreoFactura(const Empresa &empresa, const CorreoDocumento &correo, const ClienteActual &cliente);

// Writes the PDF of one send at `ruta` through `escribir` (which answers
// whether it printed) and answers whether the file there was written by this
// call: an older file of that name is removed first, so a PDF left by an
// earlier print never goes out in its place. A file that cannot be removed
// counts as not written, and then `escribir` is not called.
bool EscribirPdfDelEnvio(const QString &ruta, const std::function<bool()> &escribir);

// The send of a document whose recipients dialog was accepted, shared by the
// lists and the invoice preview: without a PDF written in this send
// (`pdfEscrito` false) ArchivoPdf is emptied and, when an XML remains, the
// user is asked whether to send the XML alone (No by default); with neither
// file nothing is sent or shown. Otherwise EnviarCorreoFactura.
void EnviarCorreoDocumento(const Empresa &empresa, CorreoDocumento &correo, const ClienteActual &cliente,
                           bool pdfEscrito);

// The Pdf items of a document list on the document `clave`: with a
// watermark ("", "Copia", "Original") it is kept for the next PDF and
// `imprimir` writes the document's PDF with it, answering whether it did;
// then, unless that failed, the open dialog (`titulo`, `filtro`) lists the
// files of `carpeta` whose name holds the key, and a file chosen there is
// opened. `marca` "*" only opens.
void PdfDesdeLista(const QString &clave, const QString &marca, const QString &titulo, const QString &filtro,
                   const QString &carpeta, const std::function<bool(const QString &marca)> &imprimir);
// The Enviar of a document list: the recipients dialog over `lista`; when
// accepted, the PDF written now by `imprimir` (in the layout and with the
// watermark the dialog chose), then EnviarCorreoDocumento.
void EnviarDesdeLista(VentanaLista &lista, const Empresa &empresa, const ClienteActual &cliente,
                      const std::function<bool(int formato, const QString &marca)> &imprimir);
