/*
 * Sends stamping and cancellation requests to the provider over HTTP with libcurl. The constructor
 * checks the address once and reduces it to m_base; timbrar and cancelar read their files and turn
 * the arguments into form fields, and enviar posts those to m_base plus the operation's name. A
 * transport failure, a status other than 200 or a body of the wrong shape ends as an ErrorVeltrano
 * naming the address; otherwise the reply's text goes back to the caller.
 */
#include "clientetimbradohttp.h"

#include "platform/certificados/certificados.h"
#include "platform/certificados/firma.h"
#include "platform/error.h"
#include "platform/mail/manejocurl.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <arpa/inet.h>

namespace {

// A reply larger than this is no reply of the provider's.
constexpr qsizetype kMaximoRespuestaTimbrado = 16 * 1024 * 1024;

// libcurl calls this once per chunk received, with the unnamed size argument fixed at 1, so
// `tamano` is the byte count. Returning a different count makes libcurl stop with
// CURLE_WRITE_ERROR, which descripcionFallaTimbrado words as a reply that is too large. The limit
// is tested before appending, so the body never grows past it.
size_t recibirRespuestaTimbrado(char *datos, size_t, size_t tamano, void *usuario)
{
    auto *cuerpo = static_cast<QByteArray *>(usuario);
    if (cuerpo->size() + qsizetype(tamano) > kMaximoRespuestaTimbrado)
        return 0; // ends the transfer with a write error
    cuerpo->append(datos, qsizetype(tamano));
    return tamano;
}

// Whether the host is this machine: "localhost", 127.0.0.0/8 or ::1.
bool esDeEsteEquipoTimbrado(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray h = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, h.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, h.constData(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

QByteArray leerArchivoTimbrado(const QString &ruta, const QString &queEs)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo %1: %2").arg(queEs, ruta));
    return f.readAll();
}

QString descripcionFallaTimbrado(CURLcode codigo, const ConfiguracionTimbrado &c)
{
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("No se encontró el servidor del proveedor de timbrado.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("No se pudo conectar con el proveedor de timbrado.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("El proveedor de timbrado no respondió a tiempo (límite de %1 segundos).")
            .arg(c.segundosTotal);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return QStringLiteral("No se pudo verificar el certificado del proveedor de timbrado.");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("No se pudo establecer la conexión cifrada con el proveedor de timbrado.");
    // Matches the 0 that recibirRespuestaTimbrado returns on an oversized body.
    case CURLE_WRITE_ERROR:
        return QStringLiteral("La respuesta del proveedor de timbrado excede el tamaño permitido.");
    // These codes do not tell whether the provider had already acted on the request.
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Se cortó la conexión con el proveedor de timbrado antes de recibir su respuesta.");
    default:
        return QStringLiteral("No se pudo comunicar con el proveedor de timbrado (%1).")
            .arg(QString::fromUtf8(curl_easy_strerror(codigo)));
    }
}

// `numero` is the libcurl code for a transport failure and the HTTP status once there was a reply,
// so a malformed body carries 200. Being noreturn, it lets enviar go straight on after each check.
[[noreturn]] void fallaTimbrado(const QString &motivo, const QByteArray &url, qint32 numero)
{
    throw ErrorVeltrano(motivo + QStringLiteral("\nDirección: ") + QString::fromUtf8(url), numero);
}

} // namespace

ClienteTimbradoHttp::ClienteTimbradoHttp(ConfiguracionTimbrado configuracion)
    : m_configuracion(std::move(configuracion))
{
    const QString &d = m_configuracion.direccion;
    if (d.trimmed().isEmpty())
        throw ErrorVeltrano(QStringLiteral("No está configurada la dirección del proveedor de timbrado."));
    // Strict mode rejects a malformed address instead of repairing it, so what is checked here is
    // what was written.
    const QUrl url(d.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // A password written into the address stays out of the messages.
    const QString mostrada = url.isValid() ? url.toString(QUrl::RemoveUserInfo) : d;
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()
        || (esquema != QLatin1String("https") && esquema != QLatin1String("http")))
        throw ErrorVeltrano(QStringLiteral("La dirección del proveedor de timbrado no es válida: %1").arg(mostrada));
    // The account's password travels in the request: in the clear only to
    // this machine (the local simulator), never across a network.
    if (esquema == QLatin1String("http") && !esDeEsteEquipoTimbrado(url.host()))
        throw ErrorVeltrano(QStringLiteral("La dirección del proveedor de timbrado debe usar https; http solo se "
                                           "admite en este equipo: %1")
                                .arg(mostrada));
    // enviar appends the operation to this text, so a query or a trailing slash would spoil the
    // path: "/api//?x=1" is cut to "/api", and stamping then posts to "/api/timbrar".
    m_base = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toEncoded();
    while (m_base.endsWith('/'))
        m_base.chop(1);
}

// The exact bytes that get signed: uuid "A1" and fecha "F" give "CANCELAR|A1|F". Both parts must
// equal the UUID and Fecha fields sent, or the signature will not match them.
QByteArray ClienteTimbradoHttp::TextoFirmaCancelacion(const QString &uuid, const QString &fecha)
{
    return (QStringLiteral("CANCELAR|") + uuid + QLatin1Char('|') + fecha).toUtf8();
}

QString ClienteTimbradoHttp::timbrar(const QString &usuario, const QString &contrasena, const QString &rutaXml,
                                     qint32 produccion)
{
    const QByteArray xml = leerArchivoTimbrado(rutaXml, QStringLiteral("XML"));
    // Only 1 selects production; 0, 2 or -1 all send "0". The form carries the file's bare name,
    // not its local path.
    return enviar(QStringLiteral("timbrar"), {{"PacUsuario", usuario.toUtf8(), {}, {}},
                                              {"PacPassword", contrasena.toUtf8(), {}, {}},
                                              {"Produccion", produccion == 1 ? "1" : "0", {}, {}},
                                              {"Comprobante", xml, QFileInfo(rutaXml).fileName(), "application/xml"}});
}

QString ClienteTimbradoHttp::cancelar(const QString &usuario, const QString &contrasena, const QString &rutaCertificado,
                                      const QString &rutaLlave, const QString &contrasenaLlave, const QString &uuid,
                                      qint32 produccion)
{
    const QByteArray certificado = leerArchivoTimbrado(rutaCertificado, QStringLiteral("certificado"));
    const QByteArray llave = leerArchivoTimbrado(rutaLlave, QStringLiteral("llave"));
    // Tested before the pairing with the certificate so that a wrong password gets its own
    // message.
    if (!AbrirLlave(llave, contrasenaLlave))
        throw ErrorVeltrano(QStringLiteral("La contraseña de la llave privada no es válida"));
    if (!LlaveCorrespondeACertificado(llave, contrasenaLlave, certificado))
        throw ErrorVeltrano(QStringLiteral("La llave privada no corresponde al certificado"));
    // Taken once and used for both the signature and the Fecha field; a second reading of the
    // clock could fall in the next second. The final Z holds because the time is UTC.
    const QString fecha = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
    const QByteArray firma = FirmarSha256(llave, contrasenaLlave, TextoFirmaCancelacion(uuid, fecha));
    return enviar(QStringLiteral("cancelar"), {{"PacUsuario", usuario.toUtf8(), {}, {}},
                                               {"PacPassword", contrasena.toUtf8(), {}, {}},
                                               {"Produccion", produccion == 1 ? "1" : "0", {}, {}},
                                               {"UUID", uuid.toUtf8(), {}, {}},
                                               {"Fecha", fecha.toLatin1(), {}, {}},
                                               {"Certificado", CertificadoDer(certificado).toBase64(), {}, {}},
                                               {"Firma", firma.toBase64(), {}, {}}});
}

// Blocks until the reply is complete or a limit runs out. Each call uses a new handle, so nothing
// carries over from one request to the next.
QString ClienteTimbradoHttp::enviar(const QString &operacion, const QList<Campo> &campos) const
{
    CurlPtr curl = NuevoCurl();
    if (!curl)
        throw ErrorVeltrano(QStringLiteral("No se pudo preparar la comunicación con el proveedor de timbrado."));
    CURL *c = curl.get();
    const QByteArray url = m_base + "/" + operacion.toUtf8();
    // The constructor admits http for this machine only, so the scheme alone tells a local
    // address.
    const bool local = url.startsWith("http:");

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, local ? "http" : "https");
    // A redirect would resend the account's password to an address the constructor never checked.
    // A 302 is therefore not followed and ends below as an HTTP error.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // A proxy of the environment would carry the plain request off this
    // machine; the local address is reached directly.
    if (local)
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    FijarTransporteSeguro(c, m_configuracion.certificadosCa, m_configuracion.segundosConexion,
                          m_configuracion.segundosTotal);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Veltrano");

    // A header name with nothing after the colon makes libcurl leave that header out; otherwise it
    // may announce a large form with "Expect: 100-continue" and wait for the server's go-ahead.
    ListaCurlPtr encabezados(curl_slist_append(nullptr, "Expect:"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, encabezados.get());

    // libcurl keeps pointers to the header list and the form without copying them, so both must
    // stay alive until curl_easy_perform returns.
    MimePtr mime(curl_mime_init(c));
    for (const Campo &campo : campos) {
        curl_mimepart *parte = curl_mime_addpart(mime.get());
        curl_mime_name(parte, campo.nombre.constData());
        // The explicit size keeps values with zero bytes whole. libcurl copies the data, the file
        // name and the type, which is why the temporary from toUtf8 below may go at once.
        curl_mime_data(parte, campo.valor.constData(), size_t(campo.valor.size()));
        if (!campo.archivo.isEmpty()) {
            curl_mime_filename(parte, campo.archivo.toUtf8().constData());
            curl_mime_type(parte, campo.tipo.constData());
        }
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    QByteArray cuerpo;
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recibirRespuestaTimbrado);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &cuerpo);

    const CURLcode codigo = curl_easy_perform(c);
    if (codigo != CURLE_OK)
        fallaTimbrado(descripcionFallaTimbrado(codigo, m_configuracion), url, qint32(codigo));
    long estado = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estado);
    // By default libcurl counts a 404 or 500 as a finished transfer, so the status needs its own
    // test. The body of such a reply is dropped.
    if (estado != 200)
        fallaTimbrado(QStringLiteral("El proveedor de timbrado respondió con el error HTTP %1.").arg(estado), url,
                      qint32(estado));
    // Must come before the format check, which would refuse an empty body instead of handing the
    // caller the empty text.
    if (cuerpo.isEmpty())
        return {};

    // A reply is UTF-8 text that opens with its code; anything else (a web
    // page of a proxy, a cut or garbled body) is no answer of the provider.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is converted to QString, so the type must be spelled
    // out here: with auto, hasError would be asked before anything was decoded.
    const QString texto = utf8(cuerpo);
    // Blanks before the code and an empty code pass; any other text in front fails. What follows
    // the code is left to the caller.
    static const QRegularExpression inicio(QStringLiteral("^\\s*<Codigo>[^<]*</Codigo>"));
    if (utf8.hasError() || !inicio.match(texto).hasMatch())
        fallaTimbrado(QStringLiteral("La respuesta del proveedor de timbrado no tiene el formato esperado."), url,
                      qint32(estado));
    return texto;
}
