#include "certificados.h"

#include "platform/error.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

struct LiberarBio
{
    void operator()(BIO *b) const { BIO_free(b); }
};
struct LiberarX509
{
    void operator()(X509 *x) const { X509_free(x); }
};
struct LiberarLlave
{
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
using Bio = std::unique_ptr<BIO, LiberarBio>;
using X509Ptr = std::unique_ptr<X509, LiberarX509>;
using LlavePtr = std::unique_ptr<EVP_PKEY, LiberarLlave>;

Bio bioDe(const QByteArray &bytes)
{
    return Bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

X509Ptr certificadoDe(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    Bio bio = bioDe(bytes);
    X509Ptr x(d2i_X509_bio(bio.get(), nullptr));
    if (!x) {
        Bio pem = bioDe(bytes);
        x.reset(PEM_read_bio_X509(pem.get(), nullptr, nullptr, nullptr));
    }
    ERR_clear_error();
    return x;
}

// The password callback hands OpenSSL the password as UTF-8.
int contrasenaPem(char *destino, int tamano, int, void *datos)
{
    const QByteArray &c = *static_cast<const QByteArray *>(datos);
    const int n = std::min(int(c.size()), tamano);
    memcpy(destino, c.constData(), size_t(n));
    return n;
}

LlavePtr llaveDe(const QByteArray &bytes, const QString &contrasena)
{
    if (bytes.isEmpty())
        return nullptr;
    QByteArray clave = contrasena.toUtf8();
    Bio bio = bioDe(bytes);
    LlavePtr k(d2i_PKCS8PrivateKey_bio(bio.get(), nullptr, contrasenaPem, &clave));
    if (!k) {
        Bio pem = bioDe(bytes);
        k.reset(PEM_read_bio_PrivateKey(pem.get(), nullptr, contrasenaPem, &clave));
    }
    ERR_clear_error();
    clave.fill('\0');
    return k;
}

QDateTime fechaDe(const ASN1_TIME *t)
{
    struct tm partes = {};
    if (!t || ASN1_TIME_to_tm(t, &partes) != 1)
        return {};
    return QDateTime(QDate(partes.tm_year + 1900, partes.tm_mon + 1, partes.tm_mday),
                     QTime(partes.tm_hour, partes.tm_min, partes.tm_sec), Qt::UTC);
}

} // namespace

DatosCertificado LeerCertificado(const QByteArray &certificado)
{
    X509Ptr x = certificadoDe(certificado);
    if (!x)
        throw ErrorVeltrano(QStringLiteral("El archivo no es un certificado válido"));
    DatosCertificado d;
    if (BIGNUM *bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(x.get()), nullptr)) {
        if (char *hex = BN_bn2hex(bn)) {
            d.serie = QString::fromLatin1(hex).trimmed();
            OPENSSL_free(hex);
        }
        BN_free(bn);
    }
    d.validoDesde = fechaDe(X509_get0_notBefore(x.get()));
    d.validoHasta = fechaDe(X509_get0_notAfter(x.get()));
    return d;
}

QString NumeroCertificado(const QString &serieHexadecimal)
{
    QString numero;
    for (qsizetype i = 1; i < serieHexadecimal.size(); i += 2)
        numero += serieHexadecimal.at(i);
    return numero;
}

bool AbrirLlave(const QByteArray &llave, const QString &contrasena)
{
    return llaveDe(llave, contrasena) != nullptr;
}

bool LlaveCorrespondeACertificado(const QByteArray &llave, const QString &contrasena, const QByteArray &certificado)
{
    LlavePtr k = llaveDe(llave, contrasena);
    X509Ptr x = certificadoDe(certificado);
    if (!k || !x)
        return false;
    const bool iguales = EVP_PKEY_eq(k.get(), X509_get0_pubkey(x.get())) == 1;
    ERR_clear_error();
    return iguales;
}
