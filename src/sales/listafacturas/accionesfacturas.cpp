/*
 * Prepares and sends the mail of a sales document, and prints and opens its PDF from a list. The
 * choices of the recipients dialog travel in one shared CorreoDocumento. EnviarDesdeLista() opens
 * the dialog and has the PDF written, EnviarCorreoDocumento() settles which files go, and
 * EnviarCorreoFactura() builds the account and message and reports the result. Sending and opening
 * files go through the table of accionesFacturas(), so either can be replaced there.
 */
#include "accionesfacturas.h"

#include "common/documentos/preciocliente.h"
#include "common/sesion/archivosempresa.h"
#include "common/sesion/empresa.h"
#include "common/sesion/errores.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

#include <QFile>
#include <QFileInfo>

CorreoDocumento &CorreoDocumentoActual()
{
    static CorreoDocumento correo;
    return correo;
}

AccionesFacturas &accionesFacturas()
{
    // Built once, on the first call; callers get a reference, so handlers assigned later stay in
    // place. Entries not set here start empty, which LlamarAccionLista() tests for.
    static AccionesFacturas acciones = [] {
        AccionesFacturas a;
        a.abrirArchivo = [](const QString &archivo) { AbrirArchivo(archivo); };
        a.enviarCorreo = [](const CuentaCorreo &cuenta, const MensajeCorreo &mensaje) {
            return EnviarCorreo(cuenta, mensaje);
        };
        return a;
    }();
    return acciones;
}

CuentaCorreo CuentaCorreoFactura(const Empresa &empresa)
{
    CuentaCorreo cuenta;
    cuenta.servidor = empresa.ServidorSMTP.trimmed();
    const QString puerto = empresa.PuertoSMTP.trimmed();
    // Stays true for an empty port, where toInt() is not run and 587 is used. "abc" turns it
    // false, while "70000" converts but fails the range check below.
    bool numero = true;
    cuenta.puerto = puerto.isEmpty() ? 587 : puerto.toInt(&numero);
    if (!numero || cuenta.puerto < 1 || cuenta.puerto > 65535)
        throw ErrorVeltrano(QStringLiteral("No coinciden los tipos"), 13);
    cuenta.usuario = empresa.De;
    cuenta.contrasena = empresa.Password;
    return cuenta;
}

MensajeCorreo MensajeCorreoFactura(const Empresa &empresa, const CorreoDocumento &correo, const ClienteActual &cliente)
{
    MensajeCorreo m;
    m.cuerpo = correo.Mensaje;
    m.asunto = QStringLiteral("Su factura electrónica de ") + empresa.Empresa;
    // Empty addresses are skipped without leaving a gap: with only Para1 and Para3 filled, the
    // message gets two recipients, both under the customer's name.
    for (const QString &para : {correo.Para1, correo.Para2, correo.Para3})
        if (!para.isEmpty())
            m.para.append(DireccionCorreo{cliente.Nombre, para});
    m.remitente = DireccionCorreo{empresa.Empresa, correo.Remitente.isEmpty() ? empresa.De : correo.Remitente};
    if (!correo.ArchivoPdf.isEmpty())
        m.adjuntos.append(correo.ArchivoPdf);
    if (!correo.ArchivoXml.isEmpty())
        m.adjuntos.append(correo.ArchivoXml);
    return m;
}

void EnviarCorreoFactura(const Empresa &empresa, const CorreoDocumento &correo, const ClienteActual &cliente)
{
    ui().cursorEspera();
    QString falla;
    // There are three outcomes: false when building or sending failed with an error already shown,
    // true with text in falla when the send was refused, and true with falla empty on success. The
    // cursor is restored before any of them is acted on.
    const bool hecho = ConManejoDeErrores([&] {
        const CuentaCorreo cuenta = CuentaCorreoFactura(empresa);
        const MensajeCorreo mensaje = MensajeCorreoFactura(empresa, correo, cliente);
        const auto &enviar = accionesFacturas().enviarCorreo;
        falla = enviar ? enviar(cuenta, mensaje) : EnviarCorreo(cuenta, mensaje);
    });
    ui().cursorNormal();
    if (!hecho)
        return;
    if (falla.isEmpty())
        MsgBox(QStringLiteral("E-mail enviado correctamente"), Botones::Aceptar, Icono::Informacion);
    else
        MsgBox(falla, Botones::Aceptar, Icono::Critico);
}

bool EscribirPdfDelEnvio(const QString &ruta, const std::function<bool()> &escribir)
{
    if (QFileInfo::exists(ruta) && !QFile::remove(ruta))
        return false;
    const bool impreso = escribir();
    // Both conditions are needed: a print that reports success but leaves no file at ruta still
    // counts as not written.
    return impreso && QFileInfo::exists(ruta);
}

void EnviarCorreoDocumento(const Empresa &empresa, CorreoDocumento &correo, const ClienteActual &cliente,
                           bool pdfEscrito)
{
    // The caller's object is changed, not a copy, so the attachment is dropped from the message
    // built further down.
    if (!pdfEscrito)
        correo.ArchivoPdf.clear();
    if (correo.ArchivoPdf.isEmpty()) {
        if (correo.ArchivoXml.isEmpty())
            return;
        if (MsgBox(QStringLiteral("No se generó el archivo PDF del documento.\n\n¿Desea enviar sólo el archivo XML?"),
                   Botones::SiNoPorOmisionNo, Icono::Pregunta)
            != Respuesta::Si)
            return;
    }
    EnviarCorreoFactura(empresa, correo, cliente);
}

void PdfDesdeLista(const QString &clave, const QString &marca, const QString &titulo, const QString &filtro,
                   const QString &carpeta, const std::function<bool(const QString &marca)> &imprimir)
{
    if (marca != QLatin1String("*")) {
        // Stored before printing, so the watermark is kept even when the print fails.
        CorreoDocumentoActual().VariantePdf = marca;
        if (!imprimir(marca))
            return;
    }
    // The key is searched anywhere in the name: "A15" becomes "*A15*", which also lists a file
    // named A150.pdf.
    const QString ruta = ui().abrirArchivo(titulo, filtro, carpeta, QLatin1Char('*') + clave + QLatin1Char('*'));
    if (!ruta.isEmpty())
        LlamarAccionLista(accionesFacturas().abrirArchivo, ruta);
}

void EnviarDesdeLista(VentanaLista &lista, const Empresa &empresa, const ClienteActual &cliente,
                      const std::function<bool(int formato, const QString &marca)> &imprimir)
{
    CorreoDocumento &correo = CorreoDocumentoActual();
    // The shared object still holds the previous send's answer. Without this reset, a dialog
    // closed without accepting could pass for accepted.
    correo.Aceptado = false;
    AbrirVentanaModal(QStringLiteral("MDIInicioDestinatarios"), &lista);
    if (!correo.Aceptado)
        return;
    // Only a PDF printed now goes out: an older one of the key may hold
    // another layout, watermark or the document before a change.
    const bool escrito = EscribirPdfDelEnvio(correo.ArchivoPdf,
                                             [&] { return imprimir(correo.Formato, correo.VariantePdf); });
    // If imprimir writes somewhere other than ArchivoPdf, escrito is false and the PDF is left out
    // of the mail.
    EnviarCorreoDocumento(empresa, correo, cliente, escrito);
}
