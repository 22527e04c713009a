#pragma once

#include "fiscal/regeneracion/crearxml.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

class BaseDatos;
class QWidget;
struct CorreoDocumento;

// The rules of the recipients dialog ("Destinatarios"), apart from its
// window: which document it holds, what it reads of it and its customer, the
// checks of Aceptar, the XML regeneration, the write-back of the customer's
// addresses and the hand-over it fills.

// The documents the dialog mails.
enum class DocumentoCorreo { Ninguno, Factura, Nota };

// The kind a document name gives, compared in lower case: "facturas" an
// invoice, "notas cliente" a customer credit note, anything else none.
DocumentoCorreo DocumentoDeNombre(const QString &nombre);

// The three addresses of the dialog's recipient boxes, in order.
using CorreosCliente = std::array<QString, 3>;

// What the load reads of a document and its customer.
struct DocumentoLeido
{
    qint32 cliente = 0;
    CorreosCliente correos; // email1 to email3; a null reads as empty
    QString receptorNombre; // the receiver's name stored on the document; a null reads as empty
    QString esquema;        // as stored
};

// The document of `clave` with its customer (an inner join: a document whose
// customer row is missing reads as none); nothing for DocumentoCorreo::Ninguno
// or when no row comes back. The key is bound. A failure throws ErrorVeltrano.
std::optional<DocumentoLeido> LeerDocumentoCorreo(const BaseDatos &bd, DocumentoCorreo tipo, const QString &clave);

// The dialog's caption for the document box: "Factura :" or "Nota :".
QString EtiquetaDocumentoCorreo(DocumentoCorreo tipo);
// The mail text offered: "SU FACTURA No. " (or "SU NOTA DE CREDITO No. "),
// the key, " DE " and the company's legal name.
QString MensajeDocumentoCorreo(DocumentoCorreo tipo, const QString &clave, const QString &nombreEmpresa);
// Whether the "&Xml" box is offered: schemes "CFDI" and "CFD", in any case.
bool OfreceXml(const QString &esquema);

// The sender the dialog offers: the one typed in an earlier accepted dialog
// of the run (CorreoDocumento.Remitente), else the company's address.
QString RemitentePropuesto(const CorreoDocumento &correo, const QString &deEmpresa);

// The first check of Aceptar that fails: its message and the box (0 sender,
// 1 first recipient, 4 document) that gets the focus.
struct RechazoDestinatarios
{
    QString mensaje;
    int caja = 0;
};
// ValidarDestinatarios: a sender, at least one recipient and a document, in
// this order; nothing when all three hold.
std::optional<RechazoDestinatarios> ValidarDestinatarios(const QString &remitente, const CorreosCliente &para,
                                                         const QString &documento);

// RegenerarXml: for an invoice that is not cancelled ("BAJA"), the XML file
// rebuilt from the database by CrearXmlCFDi (scheme "CFDI") or CrearXmlCFD
// ("CFD"), which show their own messages and whose answer is not used; for a
// credit note, another scheme, a cancelled or missing invoice, nothing. The
// key is bound. A failure of the read throws ErrorVeltrano.
void RegenerarXml(const ContextoRegeneracion &ctx, DocumentoCorreo tipo, const QString &clave);

// GuardarCorreosCliente: when a document row was loaded and any of the three
// addresses differs from what the load put in its box (letter case counts),
// the customer's email1 to email3 take the three texts (an emptied box
// stores an empty text). Answers whether it wrote. The values are bound; a
// failure throws ErrorVeltrano.
bool GuardarCorreosCliente(const BaseDatos &bd, bool documentoCargado, qint32 cliente, const CorreosCliente &cargados,
                           const CorreosCliente &actuales);

// What the dialog holds when Aceptar passes its checks.
struct EntradaDestinatarios
{
    QString remitente;
    CorreosCliente para;
    QString documento; // the key in the document box
    bool xml = false;  // "&Xml" shown and ticked
    QString mensaje;
    int formato = 0;  // the position of the chosen "Formato" entry; 0 when the list is hidden
    int variante = 1; // the PDF option: 1 "&Pdf", 2 "Pdf Co&pia", 3 "Pdf &Original"
};

// Steps 2 to 10 of Aceptar on the hand-over record: both paths are the XML
// folder, "/", the document and ".pdf" or ".xml"; the PDF path always, the XML
// path when `xml` is ticked and a file is there after `regenerar` ran (it runs
// only then); the recipients, the mail text, the layout (position plus one)
// and the PDF variant ("", "Copia", "Original"). The sender goes to
// CorreoDocumento.Remitente when it differs from the company's address `de`
// (emptied otherwise); the company record is not touched.
void LlenarCorreoDocumento(CorreoDocumento &correo, const EntradaDestinatarios &entrada, const QString &carpetaXml,
                           const QString &de, const std::function<void()> &regenerar);

// Where the dialog "MDIInicioDestinatarios" takes its document from: the
// window that opens it, or the one of its ancestors that is the invoice list
// ("FrmFacturas": an invoice) or the customer credit-note list
// ("FrmNotasCliente": a credit note). Never the active window's caption.
DocumentoCorreo DocumentoDeVentana(const QWidget *abridor);
