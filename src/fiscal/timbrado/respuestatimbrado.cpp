/*
 * Cuts values out of the provider's reply by plain text search, without an XML parser, so a reply
 * that is not well formed can still be read. A missing tag gives an empty value rather than an
 * error, and `completa()` builds on that.
 */
#include "fiscal/timbrado/respuestatimbrado.h"

QString ExtraerEtiqueta(const QString &respuesta, const QString &apertura, const QString &cierre)
{
    qsizetype p = respuesta.indexOf(apertura);
    if (p < 0)
        return {};
    // The value starts after the first bracket from the opening on, so `apertura` may also be a
    // tag's beginning, with attributes following.
    p = respuesta.indexOf(QLatin1Char('>'), p);
    if (p < 0)
        return {};
    const qsizetype q = respuesta.indexOf(cierre, p);
    if (q < 0)
        return {};
    // For "<UUID>ab</UUID>", p is 5 and q is 8: two characters from position 6.
    return respuesta.mid(p + 1, q - p - 1);
}

RespuestaTimbrado CortarRespuestaTimbrado(const QString &respuesta)
{
    auto cortar = [&respuesta](const char *nombre) {
        // Both brackets are included, so a tag with a prefix or attributes is not matched.
        const QString n = QLatin1String(nombre);
        return ExtraerEtiqueta(respuesta, QLatin1Char('<') + n + QLatin1Char('>'),
                               QStringLiteral("</") + n + QLatin1Char('>'));
    };
    RespuestaTimbrado r;
    r.UUID = cortar("UUID");
    r.FechaTimbrado = cortar("FechaTimbrado");
    r.CadenaOriginal = cortar("CadenaOriginal");
    r.CertificadoSAT = cortar("CertificadoSAT");
    r.SelloSAT = cortar("SelloSAT");
    r.QRCode = cortar("QRCode");
    r.Codigo = cortar("Codigo");
    r.Mensaje = cortar("Mensaje");
    return r;
}

QString TextoRespuestaProveedor(const QString &respuesta)
{
    const QString codigo = ExtraerEtiqueta(respuesta, QStringLiteral("<Codigo>"), QStringLiteral("</Codigo>"))
                               .trimmed();
    const QString mensaje = ExtraerEtiqueta(respuesta, QStringLiteral("<Mensaje>"), QStringLiteral("</Mensaje>"))
                                .trimmed();
    // Tested after trimming, so blank tags count as absent.
    if (codigo.isEmpty() && mensaje.isEmpty())
        return QStringLiteral("El proveedor de timbrado respondió sin código ni mensaje.");
    QString texto = QStringLiteral("Respuesta del proveedor de timbrado\n\nCódigo: ") + codigo;
    if (!mensaje.isEmpty())
        texto += QStringLiteral("\nMensaje: ") + mensaje;
    const QString uuid = ExtraerEtiqueta(respuesta, QStringLiteral("<UUID>"), QStringLiteral("</UUID>")).trimmed();
    if (!uuid.isEmpty())
        texto += QStringLiteral("\nFolio fiscal (UUID): ") + uuid;
    return texto;
}
