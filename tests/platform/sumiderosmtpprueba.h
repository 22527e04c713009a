/*
 * Plays the server side of an SMTP dialogue so a test can check what a mail client sent. Bytes
 * from a connection gather in that connection's own state, are cut into lines, and go either to
 * the command handler or, between DATA and the closing dot, to the message being built. A finished
 * message joins the shared list, which the test reads from another thread under the public mutex.
 * Settings are fixed at construction. A separate helper turns encoded header words back into text
 * for comparison.
 */
#pragma once

// A mail server for the tests, run on 127.0.0.1 on a thread of its own
// (ServidorEnHilo): it takes every message and keeps it, and it can be told
// to refuse at a step, to offer no encryption or to say nothing.

#include "servidorlocalprueba.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSslSocket>

#include <memory>

struct MensajeRecibido
{
    QString de;
    QStringList para;
    // Each line ends in CRLF, and the lone dot that closes the message is not included.
    QByteArray datos;
};

struct AjustesSumidero
{
    // When false, STARTTLS is neither announced nor accepted: the command gets the 502 reply.
    bool ofrecerStartTls = true;
    bool tlsDirecto = false;
    bool mudo = false;           // accepts the connection and says nothing
    QByteArray rechazarEn;       // "AUTH", "MAIL", "RCPT", "DATA" or "FIN" (after the message)
    // Written without its line ending, since rechaza() appends the CRLF.
    QByteArray respuestaRechazo; // the reply given there
};

// What one connection is doing.
struct EstadoSmtp
{
    // Bytes received after the last complete line, kept until their CRLF arrives.
    QByteArray pendiente;
    bool enDatos = false;
    bool esperandoAuth = false;
    MensajeRecibido mensaje;
};

// A mail server that takes every message and keeps it: the envelope, the
// message as the client sent it (dots unstuffed), the login and whether it
// came over TLS, and every byte received in the clear.
class SumideroSmtp : public QTcpServer
{
public:
    SumideroSmtp(CertificadoTlsPrueba tls, AjustesSumidero ajustes)
        : m_tls(std::move(tls))
        , m_ajustes(std::move(ajustes))
    {}

    // Guards the fields below, which the server's thread writes while the test's thread may be
    // reading them; hold it to read them during a session.
    mutable QMutex mutex;
    QList<MensajeRecibido> mensajes;
    QByteArray enClaro;
    QString usuario;
    QString contrasena;
    bool loginCifrado = false;
    int conexiones = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *s = new QSslSocket(this);
        s->setSocketDescriptor(descriptor);
        s->setLocalCertificate(m_tls.certificado);
        s->setPrivateKey(m_tls.llave);
        // The readyRead lambda holds this pointer, so the state lives as long as the socket's
        // connection to it.
        auto estado = std::make_shared<EstadoSmtp>();
        {
            QMutexLocker l(&mutex);
            ++conexiones;
        }
        connect(s, &QSslSocket::readyRead, this, [this, s, estado] { leer(s, *estado); });
        connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        // Leaves before the greeting and any TLS start, so a client waiting for the server's first
        // line runs into its own timeout.
        if (m_ajustes.mudo)
            return;
        if (m_ajustes.tlsDirecto) {
            // With direct TLS the greeting has to wait for the handshake, or it would travel in
            // the clear.
            connect(s, &QSslSocket::encrypted, s, [s] { s->write("220 sumidero ESMTP\r\n"); });
            s->startServerEncryption();
        } else {
            s->write("220 sumidero ESMTP\r\n");
        }
    }

private:
    bool rechaza(QSslSocket *s, const char *paso)
    {
        if (m_ajustes.rechazarEn != paso)
            return false;
        s->write(m_ajustes.respuestaRechazo + "\r\n");
        return true;
    }

    void leer(QSslSocket *s, EstadoSmtp &e)
    {
        const QByteArray llegado = s->readAll();
        if (!s->isEncrypted()) {
            QMutexLocker l(&mutex);
            enClaro += llegado;
        }
        e.pendiente += llegado;
        qsizetype fin;
        // One read may bring half a line or several: "NOOP\r\nQU" handles NOOP and leaves "QU"
        // pending. The mode is checked again for each line because DATA or the closing dot can
        // change it within this loop.
        while ((fin = e.pendiente.indexOf("\r\n")) >= 0) {
            const QByteArray linea = e.pendiente.left(fin);
            e.pendiente.remove(0, fin + 2);
            if (e.enDatos)
                lineaDeDatos(s, e, linea);
            else
                orden(s, e, linea);
        }
    }

    void lineaDeDatos(QSslSocket *s, EstadoSmtp &e, const QByteArray &linea)
    {
        if (linea != ".") {
            // Clients double a leading dot so that it can't end the message: "..hola" is stored as
            // ".hola".
            e.mensaje.datos += (linea.startsWith('.') ? linea.mid(1) : linea) + "\r\n";
            return;
        }
        e.enDatos = false;
        if (rechaza(s, "FIN"))
            return;
        {
            // Stored before the 250 goes out, so a client that has seen the reply can count on the
            // message being in the list.
            QMutexLocker l(&mutex);
            mensajes.append(e.mensaje);
        }
        e.mensaje = {};
        s->write("250 2.0.0 Encolado\r\n");
    }

    void login(QSslSocket *s, const QByteArray &base64)
    {
        // PLAIN carries identity, user and password separated by NULs: "\0ana\0clave" splits into
        // "", "ana" and "clave". value() gives an empty array when a piece is missing.
        const QList<QByteArray> partes = QByteArray::fromBase64(base64).split('\0');
        {
            QMutexLocker l(&mutex);
            usuario = QString::fromUtf8(partes.value(1));
            contrasena = QString::fromUtf8(partes.value(2));
            loginCifrado = s->isEncrypted();
        }
        // The login is recorded before this check, so a refused attempt can be examined too.
        if (!rechaza(s, "AUTH"))
            s->write("235 2.7.0 Aceptado\r\n");
    }

    void orden(QSslSocket *s, EstadoSmtp &e, const QByteArray &linea)
    {
        // Must come before the verb is parsed: this line is the base64 answer to the 334, not a
        // command.
        if (e.esperandoAuth) {
            e.esperandoAuth = false;
            login(s, linea);
            return;
        }
        const QByteArray verbo = linea.left(linea.indexOf(' ') < 0 ? linea.size() : linea.indexOf(' ')).toUpper();
        const QByteArray argumento = linea.mid(verbo.size()).trimmed();
        if (verbo == "EHLO" || verbo == "HELO") {
            QByteArray r = "250-sumidero\r\n";
            if (m_ajustes.ofrecerStartTls && !s->isEncrypted())
                r += "250-STARTTLS\r\n";
            // A hyphen after the code means more lines follow; the space in "250 8BITMIME" marks
            // the last one.
            s->write(r + "250-AUTH PLAIN\r\n250 8BITMIME\r\n");
        } else if (verbo == "STARTTLS" && m_ajustes.ofrecerStartTls && !s->isEncrypted()) {
            // The go-ahead is written before the handshake starts, because the client waits for it
            // unencrypted.
            s->write("220 2.0.0 Listo\r\n");
            s->startServerEncryption();
        } else if (verbo == "AUTH" && argumento.toUpper().startsWith("PLAIN")) {
            const QByteArray inicial = argumento.mid(5).trimmed();
            if (inicial.isEmpty()) {
                e.esperandoAuth = true;
                s->write("334 \r\n");
            } else {
                login(s, inicial);
            }
        } else if (verbo == "MAIL") {
            if (rechaza(s, "MAIL"))
                return;
            // For "MAIL FROM:<a@b> SIZE=9" the brackets are at 10 and 14, so 3 characters from 11
            // give "a@b".
            e.mensaje.de = QString::fromLatin1(
                linea.mid(linea.indexOf('<') + 1, linea.indexOf('>') - linea.indexOf('<') - 1));
            s->write("250 2.1.0 Bien\r\n");
        } else if (verbo == "RCPT") {
            if (rechaza(s, "RCPT"))
                return;
            e.mensaje.para.append(
                QString::fromLatin1(linea.mid(linea.indexOf('<') + 1, linea.indexOf('>') - linea.indexOf('<') - 1)));
            s->write("250 2.1.5 Bien\r\n");
        } else if (verbo == "DATA") {
            if (rechaza(s, "DATA"))
                return;
            e.enDatos = true;
            s->write("354 Termine con un punto\r\n");
        } else if (verbo == "RSET" || verbo == "NOOP") {
            s->write("250 Bien\r\n");
        } else if (verbo == "QUIT") {
            s->write("221 Adios\r\n");
            // Qt closes the socket after pending data is written, so the 221 still goes out.
            s->disconnectFromHost();
        } else {
            s->write("502 5.5.2 No entendido\r\n");
        }
    }

    CertificadoTlsPrueba m_tls;
    AjustesSumidero m_ajustes;
};

// Decodes the UTF-8 base64 words of a header and copies the rest unchanged: "Re: =?UTF-8?B?w7E=?="
// becomes "Re: ñ". Words in another charset or encoding stay as written.
inline QString DecodificarPalabrasCorreo(QByteArray valor)
{
    // Blanks between two encoded words belong to neither.
    static const QRegularExpression entrePalabras(QStringLiteral("\\?=\\s+=\\?"));
    QString texto = QString::fromLatin1(valor).replace(entrePalabras, QStringLiteral("?==?"));
    static const QRegularExpression palabra(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="),
                                            QRegularExpression::CaseInsensitiveOption);
    QString r;
    qsizetype desde = 0;
    for (auto it = palabra.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r += texto.mid(desde, m.capturedStart() - desde);
        r += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        desde = m.capturedEnd();
    }
    return r + texto.mid(desde);
}
