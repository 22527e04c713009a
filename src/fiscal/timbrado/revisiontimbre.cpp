/*
 * Decides whether a received stamp answers the seal that was sent. The stamp's own cadena is
 * compared first; then, given the provider's certificate, its number and the SAT seal are checked
 * over a cadena rebuilt here. Refusals return as text, but a stylesheet failure leaves as an
 * exception the caller must catch.
 */
#include "fiscal/timbrado/revisiontimbre.h"

#include "fiscal/timbrado/timbrefiscaldigital.h"
#include "platform/certificados/certificados.h"
#include "platform/error.h"
#include "platform/xml/documentoxml.h"
#include "platform/xml/transformacionxslt.h"

#include <QFile>

QString CadenaTimbreFiscalDigital(const Carpetas &carpetas, const QString &selloCfd, const RespuestaTimbrado &r)
{
    // Holds only what the cadena is made from; the SAT seal is left out because it signs that
    // cadena.
    DocumentoXml tfd;
    NodoXml nodo = tfd.crearRaiz(QStringLiteral("TimbreFiscalDigital"), QStringLiteral("tfd"), kEspacioTfd);
    nodo.fijarAtributo(QStringLiteral("version"), QStringLiteral("1.0"));
    nodo.fijarAtributo(QStringLiteral("UUID"), r.UUID);
    nodo.fijarAtributo(QStringLiteral("FechaTimbrado"), r.FechaTimbrado);
    nodo.fijarAtributo(QStringLiteral("selloCFD"), selloCfd);
    nodo.fijarAtributo(QStringLiteral("noCertificadoSAT"), r.CertificadoSAT);
    const ResultadoXslt t = TransformarXslt(
        carpetas.EsquemasCFDi
            + QStringLiteral("/www.sat.gob.mx/sitio_internet/timbrefiscaldigital/cadenaoriginal_TFD_1_0.xslt"),
        tfd.escribir());
    if (t.falla != ResultadoXslt::Falla::Ninguna)
        throw ErrorVeltrano(QStringLiteral("No se pudo obtener la cadena original del timbre: ") + t.razon);
    return QString::fromUtf8(t.salida);
}

QString RevisarTimbreRecibido(const RespuestaTimbrado &r, const QString &selloEnviado, const Carpetas &carpetas,
                              const QString &certificadoProveedor)
{
    // "||1.0|UUID|FechaTimbrado|selloCFD|noCertificadoSAT||"
    if (!r.CadenaOriginal.isEmpty()) {
        // The leading bars give two empty parts, so the version is part 2, the UUID 3, the seal 5
        // and the certificate number 6, hence the minimum of seven.
        const QStringList campos = r.CadenaOriginal.split(QLatin1Char('|'));
        if (campos.size() < 7 || campos.at(5) != selloEnviado || campos.at(3) != r.UUID)
            return QStringLiteral("El timbre recibido no corresponde al sello del comprobante enviado");
    }
    if (certificadoProveedor.isEmpty())
        return {};
    QFile f(certificadoProveedor);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("No se puede leer el certificado del proveedor de timbrado ") + certificadoProveedor;
    const QByteArray certificado = f.readAll();
    QString numero;
    try {
        numero = NumeroCertificado(LeerCertificado(certificado).serie);
    } catch (const ErrorVeltrano &) {
        return QStringLiteral("El certificado del proveedor de timbrado no es válido: ") + certificadoProveedor;
    }
    // Compared before the signature, so a stamp made with another certificate gets its own reason.
    if (r.CertificadoSAT != numero)
        return QStringLiteral("El timbre recibido no está sellado con el certificado del proveedor de timbrado");
    // Rebuilt with the seal sent, not taken from the reply, so a signature over another seal
    // fails.
    const QString cadena = CadenaTimbreFiscalDigital(carpetas, selloEnviado, r);
    if (!VerificarSelloSha1(certificado, cadena.toUtf8(), r.SelloSAT))
        return QStringLiteral("El sello SAT del timbre recibido no es válido");
    return {};
}
