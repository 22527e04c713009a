#pragma once

// What the network clients' tests share: a TLS certificate made by the test
// for 127.0.0.1, and a server object run on its own thread, so that a client
// that blocks the test's thread still gets its answers.

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

// A self-signed certificate for "localhost" and 127.0.0.1, its own
// authority: the file `archivoCa` is what a client is told to trust.
struct CertificadoTlsPrueba
{
    QSslCertificate certificado;
    QSslKey llave;
    QString archivoCa;
};

inline QByteArray pemDeBio(BIO *bio)
{
    char *datos = nullptr;
    const long n = BIO_get_mem_data(bio, &datos);
    QByteArray r(datos, qsizetype(n));
    BIO_free(bio);
    return r;
}

inline CertificadoTlsPrueba CrearCertificadoTlsPrueba(const QTemporaryDir &carpeta, const QString &nombre)
{
    EVP_PKEY *llave = EVP_RSA_gen(2048);
    X509 *x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), long(QDateTime::currentMSecsSinceEpoch() % 1000000000));
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, llave);
    X509_NAME *n = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("localhost"), -1, -1, 0);
    X509_set_issuer_name(x, n);
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    for (const char *ext : {"subjectAltName=DNS:localhost,IP:127.0.0.1", "basicConstraints=critical,CA:TRUE",
                            "keyUsage=digitalSignature,keyEncipherment,keyCertSign"}) {
        const QByteArray e(ext);
        const qsizetype igual = e.indexOf('=');
        X509_EXTENSION *extension = X509V3_EXT_conf(nullptr, &ctx, e.left(igual).constData(),
                                                    e.mid(igual + 1).constData());
        X509_add_ext(x, extension, -1);
        X509_EXTENSION_free(extension);
    }
    X509_sign(x, llave, EVP_sha256());

    BIO *bc = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bc, x);
    const QByteArray certificadoPem = pemDeBio(bc);
    BIO *bk = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bk, llave, nullptr, nullptr, 0, nullptr, nullptr);
    const QByteArray llavePem = pemDeBio(bk);
    X509_free(x);
    EVP_PKEY_free(llave);

    CertificadoTlsPrueba r;
    r.certificado = QSslCertificate(certificadoPem, QSsl::Pem);
    r.llave = QSslKey(llavePem, QSsl::Rsa, QSsl::Pem);
    r.archivoCa = carpeta.filePath(nombre + QStringLiteral(".pem"));
    QFile f(r.archivoCa);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("No se puede escribir %s", qPrintable(r.archivoCa));
    f.write(certificadoPem);
    return r;
}

// Runs a server object on a thread of its own. The object is made on the
// test's thread, moved and told to listen there; it is deleted on its thread.
template<class Servidor>
class ServidorEnHilo
{
public:
    template<class... Args>
    explicit ServidorEnHilo(Args &&...args)
        : m_servidor(new Servidor(std::forward<Args>(args)...))
    {
        m_hilo.start();
        m_servidor->moveToThread(&m_hilo);
    }
    ~ServidorEnHilo()
    {
        QMetaObject::invokeMethod(
            m_servidor, [s = m_servidor] { delete s; }, Qt::BlockingQueuedConnection);
        m_hilo.quit();
        m_hilo.wait();
    }

    // Listens on a free port of 127.0.0.1, or on `puerto`; 0 when it could not.
    quint16 escuchar(quint16 puerto = 0)
    {
        quint16 r = 0;
        QMetaObject::invokeMethod(
            m_servidor,
            [&] {
                if (m_servidor->listen(QHostAddress::LocalHost, puerto))
                    r = m_servidor->serverPort();
            },
            Qt::BlockingQueuedConnection);
        return r;
    }

    // Runs f on the server's thread and waits for it.
    template<class F>
    void enHilo(F f)
    {
        QMetaObject::invokeMethod(m_servidor, f, Qt::BlockingQueuedConnection);
    }

    Servidor *operator->() const { return m_servidor; }

private:
    QThread m_hilo;
    Servidor *m_servidor;
};

// A port of 127.0.0.1 where nothing listens: one that was free a moment ago.
inline quint16 PuertoCerradoPrueba()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

// A reader's view of a MIME entity (a mail message, an HTTP request, one of
// their parts): its headers and its content with the transfer encoding
// undone.
struct ParteMime
{
    QByteArray encabezados;
    QByteArray contenido;
};

// A header's value, folded lines joined; empty when missing.
inline QByteArray EncabezadoMime(const QByteArray &encabezados, const QByteArray &nombre)
{
    QByteArray desplegados = encabezados;
    desplegados.replace("\r\n ", " ").replace("\r\n\t", " ");
    for (const QByteArray &linea : desplegados.split('\n')) {
        const QByteArray l = linea.trimmed();
        if (l.toLower().startsWith(QByteArray(nombre.toLower() + ":")))
            return l.mid(nombre.size() + 1).trimmed();
    }
    return {};
}

inline QByteArray DecodificarQp(const QByteArray &texto)
{
    QByteArray r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != '=') {
            r += texto.at(i);
        } else if (texto.mid(i + 1, 2) == "\r\n") {
            i += 2;
        } else {
            r += char(texto.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return r;
}

inline ParteMime LeerParteMime(const QByteArray &bruto)
{
    const qsizetype corte = bruto.indexOf("\r\n\r\n");
    ParteMime p{bruto.left(corte + 2), bruto.mid(corte + 4)};
    const QByteArray codificacion = EncabezadoMime(p.encabezados, "Content-Transfer-Encoding").toLower();
    if (codificacion == "base64")
        p.contenido = QByteArray::fromBase64(p.contenido);
    else if (codificacion == "quoted-printable")
        p.contenido = DecodificarQp(p.contenido);
    return p;
}

// The parts of a multipart entity, in order.
inline QList<ParteMime> PartesMime(const ParteMime &todo)
{
    static const QRegularExpression reLimite(QStringLiteral("boundary=\"?([^\";\\r\\n]+)\"?"));
    const auto m = reLimite.match(QString::fromLatin1(EncabezadoMime(todo.encabezados, "Content-Type")));
    const QByteArray delimitador = "\r\n--" + m.captured(1).toLatin1();
    const QByteArray resto = "\r\n" + todo.contenido;
    QList<ParteMime> partes;
    qsizetype desde = resto.indexOf(delimitador);
    while (desde >= 0 && resto.mid(desde + delimitador.size(), 2) != "--") {
        const qsizetype inicio = resto.indexOf("\r\n", desde + delimitador.size()) + 2;
        const qsizetype fin = resto.indexOf(delimitador, inicio);
        if (fin < 0)
            break;
        partes.append(LeerParteMime(resto.mid(inicio, fin - inicio)));
        desde = fin;
    }
    return partes;
}
