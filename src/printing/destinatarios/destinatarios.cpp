/*
 * Works out which kind of document is to be mailed, reads it with its customer, checks the entries
 * and fills the mail record. The kind chosen by DocumentoDeNombre or DocumentoDeVentana selects
 * the table, the caption and the mail text. No state is kept here: the addresses as loaded come
 * back through the caller, so that GuardarCorreosCliente can tell an edit from an untouched box.
 * LlenarCorreoDocumento takes the XML rebuild as a callback, because it must run before the file
 * is looked for.
 */
#include "destinatarios.h"

#include "platform/db/basedatos.h"
#include "sales/listafacturas/accionesfacturas.h"

#include <QFileInfo>
#include <QWidget>

DocumentoCorreo DocumentoDeNombre(const QString &nombre)
{
    const QString n = nombre.toLower();
    if (n == QLatin1String("facturas"))
        return DocumentoCorreo::Factura;
    if (n == QLatin1String("notas cliente"))
        return DocumentoCorreo::Nota;
    return DocumentoCorreo::Ninguno;
}

std::optional<DocumentoLeido> LeerDocumentoCorreo(const BaseDatos &bd, DocumentoCorreo tipo, const QString &clave)
{
    QString sql;
    // Both queries return the same six columns in the same order, so the reads by position below
    // serve either kind.
    if (tipo == DocumentoCorreo::Factura)
        sql = QStringLiteral("select d.esquema, d.receptornombre, c.numero, c.email1, c.email2, c.email3 "
                             "from facturas d inner join clientes c on d.cliente = c.numero where d.factura = ?");
    else if (tipo == DocumentoCorreo::Nota)
        sql = QStringLiteral("select d.esquema, d.receptornombre, c.numero, c.email1, c.email2, c.email3 "
                             "from [notas cliente] d inner join clientes c on d.cliente = c.numero where d.nota = ?");
    else
        return std::nullopt;
    Consulta c(bd, bd.traducir(sql));
    if (!c.primeraFila({clave}))
        return std::nullopt;
    DocumentoLeido r;
    r.esquema = c.valor(0).toString();
    r.receptorNombre = c.valor(1).toString();
    r.cliente = c.valor(2).toInt();
    for (int i = 0; i < 3; ++i)
        r.correos[i] = c.valor(3 + i).toString();
    return r;
}

QString EtiquetaDocumentoCorreo(DocumentoCorreo tipo)
{
    return tipo == DocumentoCorreo::Nota ? QStringLiteral("Nota :") : QStringLiteral("Factura :");
}

QString MensajeDocumentoCorreo(DocumentoCorreo tipo, const QString &clave, const QString &nombreEmpresa)
{
    const QString inicio = tipo == DocumentoCorreo::Nota ? QStringLiteral("SU NOTA DE CREDITO No. ")
                                                         : QStringLiteral("SU FACTURA No. ");
    return inicio + clave + QStringLiteral(" DE ") + nombreEmpresa;
}

bool OfreceXml(const QString &esquema)
{
    const QString e = esquema.toUpper();
    return e == QLatin1String("CFDI") || e == QLatin1String("CFD");
}

// An empty Remitente stands for the company's address, which is how LlenarCorreoDocumento stores
// an unchanged sender.
QString RemitentePropuesto(const CorreoDocumento &correo, const QString &deEmpresa)
{
    return correo.Remitente.isEmpty() ? deEmpresa : correo.Remitente;
}

std::optional<RechazoDestinatarios> ValidarDestinatarios(const QString &remitente, const CorreosCliente &para,
                                                         const QString &documento)
{
    if (remitente.isEmpty())
        return RechazoDestinatarios{QStringLiteral("Se requiere el correo del remitente"), 0};
    if (para[0].isEmpty() && para[1].isEmpty() && para[2].isEmpty())
        return RechazoDestinatarios{QStringLiteral("Se requiere al menos el correo de un destinatario"), 1};
    if (documento.isEmpty())
        return RechazoDestinatarios{QStringLiteral("Se requiere la entrada de un documento"), 4};
    return std::nullopt;
}

void RegenerarXml(const ContextoRegeneracion &ctx, DocumentoCorreo tipo, const QString &clave)
{
    // A credit note's stored file goes as it is.
    if (tipo != DocumentoCorreo::Factura)
        return;
    Consulta c(ctx.bd, QStringLiteral("select esquema, status from facturas where factura = ?"));
    // The row test comes first, so the status is read only when a row came back. "BAJA" is matched
    // exactly as stored, while the scheme is upper-cased before its comparison.
    if (!c.primeraFila({clave}) || c.valor(1).toString() == QLatin1String("BAJA"))
        return;
    const QString esquema = c.valor(0).toString().toUpper();
    if (esquema == QLatin1String("CFDI"))
        CrearXmlCFDi(ctx, clave);
    else if (esquema == QLatin1String("CFD"))
        CrearXmlCFD(ctx, clave);
}

bool GuardarCorreosCliente(const BaseDatos &bd, bool documentoCargado, qint32 cliente, const CorreosCliente &cargados,
                           const CorreosCliente &actuales)
{
    // Qt compares a null and an empty QString as equal, so a null address whose box stayed empty
    // causes no write.
    if (!documentoCargado || cargados == actuales)
        return false;
    // An emptied box stores an empty text, not a null.
    const auto texto = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    // One changed address rewrites all three columns, the other two with the texts their boxes
    // hold.
    bd.ejecutar(QStringLiteral("update clientes set email1 = ?, email2 = ?, email3 = ? where numero = ?"),
                {texto(actuales[0]), texto(actuales[1]), texto(actuales[2]), cliente});
    return true;
}

void LlenarCorreoDocumento(CorreoDocumento &correo, const EntradaDestinatarios &entrada, const QString &carpetaXml,
                           const QString &de, const std::function<void()> &regenerar)
{
    // With folder "X" and document "A12" the paths become "X/A12.pdf" and "X/A12.xml".
    const QString base = carpetaXml + QLatin1Char('/') + entrada.documento;
    const QString rutaPdf = base + QStringLiteral(".pdf");
    const QString rutaXml = base + QStringLiteral(".xml");
    correo.ArchivoPdf.clear();
    // Cleared first, so an unticked box or a missing file leaves no path from an earlier mail.
    correo.ArchivoXml.clear();
    correo.Remitente = entrada.remitente == de ? QString() : entrada.remitente;
    correo.Para1 = entrada.para[0];
    correo.Para2 = entrada.para[1];
    correo.Para3 = entrada.para[2];
    correo.ArchivoPdf = rutaPdf;
    if (entrada.xml) {
        // Calling an empty std::function would throw, so a caller may pass none; the file already
        // on disk is then used.
        if (regenerar)
            regenerar();
        if (QFileInfo::exists(rutaXml))
            correo.ArchivoXml = rutaXml;
    }
    correo.Mensaje = entrada.mensaje;
    correo.Formato = entrada.formato + 1;
    // Option 1 gives the empty variant and 2 "Copia"; every other value, not just 3, gives
    // "Original".
    correo.VariantePdf = entrada.variante == 1   ? QString()
                         : entrada.variante == 2 ? QStringLiteral("Copia")
                                                 : QStringLiteral("Original");
}

DocumentoCorreo DocumentoDeVentana(const QWidget *abridor)
{
    // The walk starts at the opener itself and the nearest match wins; a null opener skips the
    // loop and gives Ninguno.
    for (const QWidget *w = abridor; w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("FrmFacturas"))
            return DocumentoCorreo::Factura;
        if (w->objectName() == QLatin1String("FrmNotasCliente"))
            return DocumentoCorreo::Nota;
    }
    return DocumentoCorreo::Ninguno;
}
