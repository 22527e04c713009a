/*
 * Serves one HTTP request per connection on the loopback address and hands its form fields to the
 * simulator that stamps or cancels. Bytes gather per socket in a hash until the headers and the
 * stated body are complete; then the entry is dropped, the path picks the operation and the form
 * is split into fields. A socket without an entry is already being answered, and whatever else it
 * sends is ignored. For a well-formed request the configured fault takes the simulator's place,
 * and the configured delay holds back the reply.
 */
#include "servidorsimulador.h"

#include "platform/error.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Checked only while the blank line that ends the headers is missing, so it stops a connection
// that never finishes them.
constexpr qsizetype kLimiteEncabezados = 64 * 1024;
constexpr qsizetype kLimiteCuerpo = 8 * 1024 * 1024;

QByteArray textoEstado(int estado)
{
    switch (estado) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    default:
        return "Internal Server Error";
    }
}

} // namespace

// Walks the body from delimiter to delimiter and succeeds only on reaching the closing one, which
// has two dashes after it. On false, fields of earlier parts may already be in campos; a repeated
// name keeps its last value.
bool LeerFormulario(const QByteArray &tipo, const QByteArray &cuerpo, CamposFormulario &campos)
{
    static const QRegularExpression reLimite(QStringLiteral("^\\s*multipart/form-data\\s*;.*boundary=\"?([^\";]+)\"?"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = reLimite.match(QString::fromLatin1(tipo));
    if (!m.hasMatch())
        return false;
    // With boundary=abc a delimiter is --abc. The first may open the body; later ones are searched
    // together with the CR LF before them, which keeps that line break out of the part's value.
    const QByteArray delimitador = "--" + m.captured(1).toLatin1();
    const QByteArray separador = "\r\n" + delimitador;
    qsizetype pos = cuerpo.indexOf(delimitador);
    if (pos < 0)
        return false;
    pos += delimitador.size();
    static const QRegularExpression reNombre(QStringLiteral("name=\"([^\"]*)\""));
    for (;;) {
        if (cuerpo.mid(pos, 2) == "--")
            return true;
        if (cuerpo.mid(pos, 2) != "\r\n")
            return false;
        pos += 2;
        const qsizetype fin = cuerpo.indexOf(separador, pos);
        if (fin < 0)
            return false;
        const QByteArray parte = cuerpo.mid(pos, fin - pos);
        const qsizetype separacion = parte.indexOf("\r\n\r\n");
        if (separacion < 0)
            return false;
        const QRegularExpressionMatch n = reNombre.match(QString::fromUtf8(parte.left(separacion)));
        if (!n.hasMatch())
            return false;
        campos.insert(n.captured(1), parte.mid(separacion + 4));
        // fin is at the CR LF: with fin 40 and --abc, pos becomes 40 + 2 + 5 = 47, just past the
        // delimiter.
        pos = fin + 2 + delimitador.size();
    }
}

ServidorSimulador::ServidorSimulador(SimuladorTimbrado &simulador, FallaSimulada falla, int retrasoMs, QObject *padre)
    : QObject(padre)
    , m_simulador(simulador)
    , m_falla(falla)
    , m_retrasoMs(retrasoMs)
{
    connect(&m_servidor, &QTcpServer::newConnection, this, &ServidorSimulador::conectar);
}

quint16 ServidorSimulador::escuchar(quint16 puerto)
{
    return m_servidor.listen(QHostAddress::LocalHost, puerto) ? m_servidor.serverPort() : 0;
}

void ServidorSimulador::conectar()
{
    while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
        m_entradas.insert(s, {});
        connect(s, &QTcpSocket::readyRead, this, [this, s] { leer(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            m_entradas.remove(s);
            s->deleteLater();
        });
    }
}

void ServidorSimulador::leer(QTcpSocket *s)
{
    auto it = m_entradas.find(s);
    if (it == m_entradas.end())
        return;
    QByteArray &entrada = *it;
    entrada += s->readAll();
    const qsizetype finEncabezados = entrada.indexOf("\r\n\r\n");
    if (finEncabezados < 0) {
        if (entrada.size() > kLimiteEncabezados)
            responder(s, 400, {});
        return;
    }
    const QList<QByteArray> lineas = entrada.left(finEncabezados).split('\n');
    const QList<QByteArray> peticion = lineas.value(0).trimmed().split(' ');
    // Negative means no usable length: -1 when none was stated, -2 for a transfer encoding.
    qint64 largo = -1;
    QByteArray tipo;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QByteArray linea = lineas.at(i).trimmed();
        const qsizetype dos = linea.indexOf(':');
        if (dos < 0)
            continue;
        const QByteArray nombre = linea.left(dos).trimmed().toLower();
        const QByteArray valor = linea.mid(dos + 1).trimmed();
        if (nombre == "content-length")
            largo = valor.toLongLong();
        else if (nombre == "content-type")
            tipo = valor;
        else if (nombre == "transfer-encoding")
            largo = -2; // only bodies of a stated length are read
    }
    if (peticion.size() < 2 || peticion.at(0) != "POST") {
        responder(s, 405, {});
        return;
    }
    if (largo < 0) {
        responder(s, 400, {});
        return;
    }
    if (largo > kLimiteCuerpo) {
        responder(s, 413, {});
        return;
    }
    // With the blank line at 100 and a length of 50, 154 bytes are needed; until then the entry
    // stays and the next readyRead tries again.
    if (entrada.size() - finEncabezados - 4 < largo)
        return; // the rest of the body is on its way
    const QByteArray cuerpo = entrada.mid(finEncabezados + 4, largo);
    const QByteArray ruta = peticion.at(1);
    // Dropped before answering so that later bytes cannot start the request twice. entrada refers
    // into the hash and dies here; cuerpo and ruta are copies of their own.
    m_entradas.remove(s);
    atender(s, ruta, tipo, cuerpo);
}

void ServidorSimulador::atender(QTcpSocket *s, const QByteArray &ruta, const QByteArray &tipo, const QByteArray &cuerpo)
{
    const bool timbrar = ruta.endsWith("/timbrar");
    if (!timbrar && !ruta.endsWith("/cancelar")) {
        responder(s, 404, {});
        return;
    }
    CamposFormulario campos;
    if (!LeerFormulario(tipo, cuerpo, campos)) {
        responder(s, 400, {});
        return;
    }
    int estado = 200;
    QByteArray respuesta;
    switch (m_falla) {
    case FallaSimulada::Vacio:
        break;
    case FallaSimulada::Http500:
        estado = 500;
        break;
    case FallaSimulada::Malformado:
        respuesta = "<html><body>Servicio no disponible</body></html>";
        break;
    case FallaSimulada::Cortar:
        // No reply at all, and no delay either; the simulator never saw the form, so its register
        // is unchanged.
        s->abort();
        return;
    case FallaSimulada::Ninguna:
        try {
            respuesta = (timbrar ? m_simulador.timbrar(campos) : m_simulador.cancelar(campos)).toUtf8();
        } catch (const ErrorVeltrano &error) {
            qWarning("%s", error.what());
            estado = 500;
        }
        break;
    }
    if (m_retrasoMs > 0) {
        // The socket is the timer's context, so if the client leaves and the socket is deleted
        // during the wait, the reply is never attempted.
        QTimer::singleShot(m_retrasoMs, s, [this, s, estado, respuesta] { responder(s, estado, respuesta); });
        return;
    }
    responder(s, estado, respuesta);
}

void ServidorSimulador::responder(QTcpSocket *s, int estado, const QByteArray &cuerpo)
{
    m_entradas.remove(s);
    QByteArray r = "HTTP/1.1 " + QByteArray::number(estado) + ' ' + textoEstado(estado) + "\r\n";
    r += "Content-Type: text/plain; charset=utf-8\r\n";
    r += "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\n";
    r += "Connection: close\r\n\r\n";
    r += cuerpo;
    s->write(r);
    // Closes only once the pending bytes of the reply have been written.
    s->disconnectFromHost();
}
