#include "correo.h"

#include "manejocurl.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

void agregarLineaCorreo(ListaCurlPtr &lista, const QByteArray &linea)
{
    curl_slist *nueva = curl_slist_append(lista.get(), linea.constData());
    if (nueva) {
        lista.release();
        lista.reset(nueva);
    }
}

// A header value may not break its line: a name or subject holding a line
// break would otherwise add headers of its own.
QString unaLineaCorreo(QString texto)
{
    for (QChar &c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return texto;
}

bool esAsciiCorreo(const QString &texto)
{
    for (QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 2047 encoded words ("=?UTF-8?B?...?="), each under the 75 characters a
// word may take, cut between characters so that no word splits a UTF-8
// sequence. Several words are joined by a folding blank, which a reader drops.
QByteArray palabrasCodificadas(const QString &texto)
{
    constexpr int kBytesPorPalabra = 45; // 60 Base64 characters plus the 12 of the frame
    QByteArray resultado;
    QByteArray trozo;
    auto cerrar = [&] {
        if (trozo.isEmpty())
            return;
        if (!resultado.isEmpty())
            resultado += "\r\n ";
        resultado += "=?UTF-8?B?" + trozo.toBase64() + "?=";
        trozo.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray caracter = texto.mid(i, n).toUtf8();
        i += n - 1;
        if (trozo.size() + caracter.size() > kBytesPorPalabra)
            cerrar();
        trozo += caracter;
    }
    cerrar();
    return resultado;
}

// An unstructured header text (the subject): as it is when it is plain
// ASCII, encoded words otherwise.
QByteArray textoEncabezado(const QString &texto)
{
    const QString limpio = unaLineaCorreo(texto);
    if (esAsciiCorreo(limpio) && !limpio.contains(QLatin1String("=?")))
        return limpio.toLatin1();
    return palabrasCodificadas(limpio);
}

// A display name with its address: "Nombre" <dir>, the name quoted when it
// is ASCII and encoded when it is not.
QByteArray buzon(const DireccionCorreo &d)
{
    const QByteArray direccion = "<" + d.direccion.trimmed().toLatin1() + ">";
    const QString nombre = unaLineaCorreo(d.nombre).trimmed();
    if (nombre.isEmpty())
        return direccion;
    if (esAsciiCorreo(nombre) && !nombre.contains(QLatin1String("=?"))) {
        QByteArray citado = nombre.toLatin1();
        citado.replace('\\', "\\\\").replace('"', "\\\"");
        return "\"" + citado + "\" " + direccion;
    }
    return palabrasCodificadas(nombre) + " " + direccion;
}

// An address goes into the envelope and the headers as it is: it must be
// plain ASCII without blanks, brackets or line breaks, with one "@".
bool direccionCorreoValida(const QString &direccion)
{
    const QString d = direccion.trimmed();
    if (d.isEmpty() || d.count(QLatin1Char('@')) != 1 || d.startsWith(QLatin1Char('@')) || d.endsWith(QLatin1Char('@')))
        return false;
    for (QChar c : d)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char('"') || c == QLatin1Char(','))
            return false;
    return true;
}

QByteArray fechaCorreo()
{
    return QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
}

// The media type of an attachment, from its extension.
const char *tipoAdjunto(const QString &ruta)
{
    const QString ext = QFileInfo(ruta).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return "application/pdf";
    if (ext == QLatin1String("xml"))
        return "application/xml";
    if (ext == QLatin1String("txt"))
        return "text/plain";
    if (ext == QLatin1String("html") || ext == QLatin1String("htm"))
        return "text/html";
    if (ext == QLatin1String("png"))
        return "image/png";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "image/jpeg";
    if (ext == QLatin1String("zip"))
        return "application/zip";
    return "application/octet-stream";
}

// The file name of an attachment's disposition: quoted when it is plain
// ASCII, in the RFC 2231 form (with an ASCII stand-in for older readers)
// when it is not.
QByteArray disposicionAdjunto(const QString &ruta)
{
    const QString nombre = unaLineaCorreo(QFileInfo(ruta).fileName());
    if (esAsciiCorreo(nombre)) {
        QByteArray citado = nombre.toLatin1();
        citado.replace('\\', "\\\\").replace('"', "\\\"");
        return "Content-Disposition: attachment; filename=\"" + citado + "\"";
    }
    return "Content-Disposition: attachment; filename*=UTF-8''"
           + nombre.toUtf8().toPercentEncoding(QByteArray(), QByteArray("'()*")) + "; filename=\""
           + textoEncabezado(nombre) + "\"";
}

// The server's refusal, gathered from what it sent: the text an error shows
// beside its own description. A multi-line reply ("550-...") is kept whole,
// its lines joined by blanks. A later acceptance clears it, but not the
// goodbye to the QUIT that follows a failure.
struct RespuestasServidorCorreo
{
    QByteArray rechazo;
    QByteArray enCurso;
    QByteArray pendiente;
};

int anotarRespuestaCorreo(CURL *, curl_infotype tipo, char *datos, size_t tamano, void *usuario)
{
    // Only what the server sends is kept: what the program sends holds the
    // login, which is never kept anywhere.
    if (tipo != CURLINFO_HEADER_IN)
        return 0;
    auto *r = static_cast<RespuestasServidorCorreo *>(usuario);
    r->pendiente += QByteArray(datos, qsizetype(tamano));
    qsizetype fin;
    while ((fin = r->pendiente.indexOf('\n')) >= 0) {
        const QByteArray linea = r->pendiente.left(fin).trimmed();
        r->pendiente.remove(0, fin + 1);
        if (linea.size() < 3)
            continue;
        r->enCurso += (r->enCurso.isEmpty() ? "" : " ") + linea;
        if (linea.size() > 3 && linea.at(3) == '-')
            continue;
        if (r->enCurso.startsWith('4') || r->enCurso.startsWith('5'))
            r->rechazo = r->enCurso;
        else if (!r->enCurso.startsWith("221"))
            r->rechazo.clear();
        r->enCurso.clear();
    }
    return 0;
}

QString descripcionFallaCorreo(CURLcode codigo, const CuentaCorreo &cuenta, const QString &rechazo)
{
    const QString servidor = QStringLiteral("%1:%2").arg(cuenta.servidor).arg(cuenta.puerto);
    QString texto;
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
        texto = QStringLiteral("No se encontró el servidor de correo %1.").arg(cuenta.servidor);
        break;
    case CURLE_COULDNT_CONNECT:
        texto = QStringLiteral("No se pudo conectar con el servidor de correo %1.").arg(servidor);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        texto = QStringLiteral("El servidor de correo %1 no respondió a tiempo.").arg(servidor);
        break;
    case CURLE_USE_SSL_FAILED:
        texto = QStringLiteral("El servidor de correo %1 no ofrece una conexión cifrada (STARTTLS); "
                               "la contraseña no se envía sin cifrar.")
                    .arg(servidor);
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        texto = QStringLiteral("No se pudo verificar el certificado del servidor de correo %1.").arg(servidor);
        break;
    case CURLE_SSL_CONNECT_ERROR:
        texto = QStringLiteral("No se pudo establecer la conexión cifrada con el servidor de correo %1.").arg(servidor);
        break;
    case CURLE_LOGIN_DENIED:
        texto = QStringLiteral("El servidor de correo %1 rechazó el usuario o la contraseña.").arg(servidor);
        break;
    case CURLE_READ_ERROR:
        texto = QStringLiteral("No se pudo leer un archivo adjunto.");
        break;
    default:
        if (!rechazo.isEmpty())
            texto = QStringLiteral("El servidor de correo %1 rechazó el mensaje.").arg(servidor);
        else if (codigo == CURLE_GOT_NOTHING || codigo == CURLE_RECV_ERROR || codigo == CURLE_SEND_ERROR)
            texto = QStringLiteral("Se perdió la conexión con el servidor de correo %1.").arg(servidor);
        else
            texto = QStringLiteral("No se pudo enviar el correo por %1 (error %2: %3).")
                        .arg(servidor)
                        .arg(int(codigo))
                        .arg(QString::fromUtf8(curl_easy_strerror(codigo)));
    }
    if (!rechazo.isEmpty())
        texto += QStringLiteral("\nRespuesta del servidor: ") + rechazo;
    return texto;
}

// The message's parts: the body, then the attachments in their order.
// Answers an error text when an attachment cannot be read.
QString armarPartesCorreo(curl_mime *mime, const MensajeCorreo &mensaje)
{
    curl_mimepart *cuerpo = curl_mime_addpart(mime);
    QString texto = mensaje.cuerpo;
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray utf8 = texto.toUtf8();
    curl_mime_data(cuerpo, utf8.constData(), size_t(utf8.size()));
    curl_mime_type(cuerpo, "text/plain; charset=UTF-8");
    curl_mime_encoder(cuerpo, "quoted-printable");

    for (const QString &ruta : mensaje.adjuntos) {
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::ReadOnly))
            return QStringLiteral("No se puede leer el archivo adjunto: %1").arg(ruta);
        const QByteArray bytes = archivo.readAll();
        curl_mimepart *parte = curl_mime_addpart(mime);
        curl_mime_data(parte, bytes.constData(), size_t(bytes.size()));
        curl_mime_type(parte, tipoAdjunto(ruta));
        curl_mime_encoder(parte, "base64");
        curl_slist *encabezados = curl_slist_append(nullptr, disposicionAdjunto(ruta).constData());
        curl_mime_headers(parte, encabezados, 1);
    }
    return {};
}

} // namespace

QString EnviarCorreo(const CuentaCorreo &cuenta, const MensajeCorreo &mensaje)
{
    if (cuenta.servidor.trimmed().isEmpty())
        return QStringLiteral("No está configurado el servidor de correo.");
    if (!direccionCorreoValida(mensaje.remitente.direccion))
        return QStringLiteral("La dirección del remitente no es válida: %1").arg(mensaje.remitente.direccion);
    if (mensaje.para.isEmpty())
        return QStringLiteral("El mensaje no tiene destinatarios.");
    for (const DireccionCorreo &d : mensaje.para)
        if (!direccionCorreoValida(d.direccion))
            return QStringLiteral("La dirección del destinatario no es válida: %1").arg(d.direccion);

    CurlPtr curl = NuevoCurl();
    if (!curl)
        return QStringLiteral("No se pudo preparar el envío del correo.");
    CURL *c = curl.get();

    // Port 465 speaks TLS from the first byte; any other port must switch to
    // TLS with STARTTLS before the login, and a server that does not offer it
    // is refused rather than sent the password in the clear.
    const bool tlsDirecto = cuenta.puerto == 465;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(tlsDirecto ? QStringLiteral("smtps") : QStringLiteral("smtp"))
                               .arg(cuenta.servidor.trimmed())
                               .arg(cuenta.puerto)
                               .toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    FijarTransporteSeguro(c, cuenta.certificadosCa, cuenta.segundosConexion, cuenta.segundosTotal);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max(1, cuenta.segundosTotal)));

    QByteArray usuario = cuenta.usuario.toUtf8();
    QByteArray contrasena = cuenta.contrasena.toUtf8();
    if (!usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, contrasena.constData());
    }

    const QByteArray de = "<" + mensaje.remitente.direccion.trimmed().toLatin1() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    ListaCurlPtr sobre;
    QByteArray para;
    for (const DireccionCorreo &d : mensaje.para) {
        agregarLineaCorreo(sobre, "<" + d.direccion.trimmed().toLatin1() + ">");
        para += (para.isEmpty() ? "" : ",\r\n ") + buzon(d);
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, sobre.get());

    ListaCurlPtr encabezados;
    agregarLineaCorreo(encabezados, "Date: " + fechaCorreo());
    agregarLineaCorreo(encabezados, "From: " + buzon(mensaje.remitente));
    agregarLineaCorreo(encabezados, "To: " + para);
    agregarLineaCorreo(encabezados, "Subject: " + textoEncabezado(mensaje.asunto));
    const QByteArray dominio = mensaje.remitente.direccion.trimmed().section(QLatin1Char('@'), 1).toLatin1();
    agregarLineaCorreo(encabezados,
                       "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" + dominio + ">");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, encabezados.get());

    MimePtr mime(curl_mime_init(c));
    const QString falla = armarPartesCorreo(mime.get(), mensaje);
    if (!falla.isEmpty())
        return falla;
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    RespuestasServidorCorreo respuestas;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, anotarRespuestaCorreo);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &respuestas);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L); // feeds the reply collector above; nothing is printed

    const CURLcode codigo = curl_easy_perform(c);
    // Ends the session (its QUIT and the reply to it) while the lists and the
    // reply collector it uses still exist.
    curl.reset();
    usuario.fill('\0');
    contrasena.fill('\0');
    if (codigo == CURLE_OK)
        return {};
    return descripcionFallaCorreo(codigo, cuenta, QString::fromUtf8(respuestas.rechazo));
}
