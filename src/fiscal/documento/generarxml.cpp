#include "fiscal/documento/addendaaxxa.h"
#include "fiscal/documento/comprobantexml.h"
#include "fiscal/emision/estadoemision.h"

#include "platform/certificados/certificados.h"
#include "platform/error.h"
#include "platform/xml/transformacionxslt.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

ReceptorXml receptorDe(const ReceptorEmision &r)
{
    return {r.Rfc,       r.Nombre,     r.Calle,     r.NoExterior, r.NoInterior, r.Colonia,
            r.Localidad, r.Referencia, r.Municipio, r.Estado,     r.Pais,       r.CodigoPostal};
}

// The cadena original of the document as written so far, by the scheme's
// stylesheet; empty with the message in the verdict when it cannot be had.
QString cadenaOriginal(EstadoEmision &e, const QByteArray &xml, bool cfdi)
{
    const QString carpeta = cfdi ? e.ctx.carpetas.EsquemasCFDi : e.ctx.carpetas.EsquemasCFD;
    const QStringList &lista = cfdi ? e.ctx.carpetas.ArchivosCFDi : e.ctx.carpetas.ArchivosCFD;
    const QString nombre = lista.value(0);
    // Timers and painting of open windows may run here; the user's input
    // waits, so nothing can start a second save meanwhile.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const ResultadoXslt t = TransformarXslt(carpeta + QLatin1Char('/') + nombre, xml);
    switch (t.falla) {
    case ResultadoXslt::Falla::Ninguna:
        return QString::fromUtf8(t.salida);
    case ResultadoXslt::Falla::HojaEstilo:
        e.r.mensaje = t.razon + QLatin1Char(' ') + nombre;
        break;
    case ResultadoXslt::Falla::Documento:
        e.r.mensaje = t.razon + QStringLiteral(" Para el documento XML");
        break;
    case ResultadoXslt::Falla::Transformacion:
        e.r.mensaje = t.razon;
        break;
    }
    return {};
}

// Seals the document: the key, the cadena original, the signature. Answers
// false with the message in the verdict at the first that fails.
bool sellar(EstadoEmision &e, const DocumentoXml &documento, bool cfdi)
{
    Comprobante &c = e.c();
    QFile archivo(c.ArchivoLlave);
    if (!QFileInfo::exists(c.ArchivoLlave) || !archivo.open(QIODevice::ReadOnly)) {
        e.r.mensaje = e.esNota() ? QStringLiteral("Se requiere un archivo llave en: Folios Notas")
                                 : QStringLiteral("Se requiere un archivo llave en: Folios Facturas");
        return false;
    }
    const LlavePrivada llave = AbrirLlavePrivada(archivo.readAll(), c.Password);
    if (!llave.abierta()) {
        e.r.mensaje = QStringLiteral("La contraseña de la llave privada no es válida");
        return false;
    }
    const QString cadena = cadenaOriginal(e, documento.escribir(), cfdi);
    if (!e.r.mensaje.isEmpty())
        return false;
    c.CadenaOriginal = cadena;
    c.Sello = SellarSha1(llave, cadena.toUtf8());
    return true;
}

} // namespace

void GenerarXml(EstadoEmision &e)
{
    if (!e.r.receptor)
        throw ErrorVeltrano(QStringLiteral("Falta el receptor del documento"));
    const bool cfdi = e.esquema == EsquemaEmision::CFDI;
    Comprobante &c = e.c();
    DocumentoXml documento;
    NodoXml raiz = CrearComprobanteXml(documento, cfdi);
    c.Sello.clear();
    if (cfdi)
        EstablecerComprobanteCFDi(raiz, c);
    else
        EstablecerComprobanteCFD(raiz, c);
    // A stamping states the taxes in the invoice form for both kinds, with
    // the total of transferred taxes; a credit note has no retentions.
    AgregarCuerpoComprobante(raiz, c, e.ctx.empresa, receptorDe(*e.r.receptor), e.esFactura() || e.timbrado, cfdi);

    // A seal that cannot be made refuses the document; no file is written.
    if (!sellar(e, documento, cfdi))
        return;
    raiz.fijarAtributo(QStringLiteral("noCertificado"), c.NoCertificado);
    raiz.fijarAtributo(QStringLiteral("certificado"), c.Certificado);
    raiz.fijarAtributo(QStringLiteral("sello"), c.Sello);

    // The addenda is not part of what was signed.
    if (!cfdi && e.esFactura() && e.v.addendaCliente == QLatin1String("AXXA"))
        AgregarAddendaAxxa(e.ctx.bd, e.v.clave, raiz);

    e.r.xml = documento.escribir();
    e.r.documento = std::make_shared<DocumentoXml>(std::move(documento));
    QString nombre = e.v.folio;
    if (!e.v.serie.isEmpty())
        nombre += QLatin1Char('-') + e.v.serie;
    e.r.archivoXml = e.ctx.carpetas.Xml + QLatin1Char('/') + nombre + QStringLiteral(".xml");
}
