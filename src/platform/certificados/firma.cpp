/*
 * Signs bytes with an encrypted private key, checks such signatures against a certificate, and
 * turns a certificate into DER. The exported functions go through two readers that try DER first
 * and PEM second, and that answer null when neither form fits. Each exported function decides what
 * null means: signing and conversion throw, verification answers false. OpenSSL objects sit in
 * owning pointers, so a throw or early return frees them.
 */
#include "firma.h"

#include "platform/error.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

struct LiberarFirma
{
    void operator()(BIO *b) const { BIO_free(b); }
    void operator()(X509 *x) const { X509_free(x); }
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
    void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
};
using BioFirma = std::unique_ptr<BIO, LiberarFirma>;
using X509Firma = std::unique_ptr<X509, LiberarFirma>;
using LlaveFirma = std::unique_ptr<EVP_PKEY, LiberarFirma>;
using ContextoFirma = std::unique_ptr<EVP_MD_CTX, LiberarFirma>;

BioFirma bioDeFirma(const QByteArray &bytes)
{
    // The BIO reads the caller's bytes in place without copying them, so `bytes` must outlive it.
    return BioFirma(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

X509Firma x509DeFirma(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    X509Firma x(d2i_X509_bio(bioDeFirma(bytes).get(), nullptr));
    // The failed DER attempt has already consumed its BIO, so PEM gets a new one from the first
    // byte.
    if (!x)
        x.reset(PEM_read_bio_X509(bioDeFirma(bytes).get(), nullptr, nullptr, nullptr));
    // A failed attempt leaves entries in the thread's OpenSSL error queue, where later OpenSSL
    // work could take them for its own.
    ERR_clear_error();
    return x;
}

// OpenSSL calls this for the password; the result is its length in bytes, with no terminating
// zero.
int contrasenaFirma(char *destino, int tamano, int, void *datos)
{
    const QByteArray &c = *static_cast<const QByteArray *>(datos);
    const int n = std::min(int(c.size()), tamano);
    memcpy(destino, c.constData(), size_t(n));
    return n;
}

LlaveFirma llavePrivadaDeFirma(const QByteArray &bytes, const QString &contrasena)
{
    if (bytes.isEmpty())
        return nullptr;
    QByteArray clave = contrasena.toUtf8();
    LlaveFirma k(d2i_PKCS8PrivateKey_bio(bioDeFirma(bytes).get(), nullptr, contrasenaFirma, &clave));
    if (!k)
        k.reset(PEM_read_bio_PrivateKey(bioDeFirma(bytes).get(), nullptr, contrasenaFirma, &clave));
    ERR_clear_error();
    // Wiped only after both attempts, since the callback reads the password through the pointer to
    // `clave`.
    clave.fill('\0');
    return k;
}

} // namespace

QByteArray FirmarSha256(const QByteArray &llave, const QString &contrasena, const QByteArray &datos)
{
    LlaveFirma k = llavePrivadaDeFirma(llave, contrasena);
    // Empty or damaged key bytes end here too, with the same message as a wrong password.
    if (!k)
        throw ErrorVeltrano(QStringLiteral("La contraseña de la llave privada no es válida"));
    ContextoFirma ctx(EVP_MD_CTX_new());
    size_t tamano = 0;
    QByteArray firma;
    // The first EVP_DigestSign has no output buffer and only reports the size needed: 256 bytes
    // for an RSA-2048 key. The second one signs.
    bool bien = ctx && EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, k.get()) == 1
                && EVP_DigestSign(ctx.get(), nullptr, &tamano,
                                  reinterpret_cast<const unsigned char *>(datos.constData()), size_t(datos.size()))
                       == 1;
    if (bien) {
        firma.resize(qsizetype(tamano));
        bien = EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(firma.data()), &tamano,
                              reinterpret_cast<const unsigned char *>(datos.constData()), size_t(datos.size()))
               == 1;
        firma.resize(qsizetype(tamano));
    }
    ERR_clear_error();
    if (!bien)
        throw ErrorVeltrano(QStringLiteral("No se pudo firmar con la llave privada"));
    return firma;
}

bool VerificarFirmaSha256(const QByteArray &certificado, const QByteArray &datos, const QByteArray &firma)
{
    X509Firma x = x509DeFirma(certificado);
    if (!x)
        return false;
    ContextoFirma ctx(EVP_MD_CTX_new());
    // Only 1 means a match; a mismatch (0) and an OpenSSL error (negative) both give false.
    const bool bien = ctx
                      && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, X509_get0_pubkey(x.get())) == 1
                      && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(firma.constData()),
                                          size_t(firma.size()),
                                          reinterpret_cast<const unsigned char *>(datos.constData()),
                                          size_t(datos.size()))
                             == 1;
    ERR_clear_error();
    return bien;
}

QByteArray CertificadoDer(const QByteArray &certificado)
{
    X509Firma x = x509DeFirma(certificado);
    if (!x)
        throw ErrorVeltrano(QStringLiteral("El archivo no es un certificado válido"));
    // Starting from null makes i2d_X509 allocate the buffer, which is copied into `r` and then
    // freed here.
    unsigned char *der = nullptr;
    const int n = i2d_X509(x.get(), &der);
    if (n <= 0)
        throw ErrorVeltrano(QStringLiteral("El archivo no es un certificado válido"));
    QByteArray r(reinterpret_cast<const char *>(der), n);
    OPENSSL_free(der);
    return r;
}
