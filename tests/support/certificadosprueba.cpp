/*
 * Supplies tests with certificates and keys, either generated in memory with OpenSSL or read from
 * fixture files, and with series rows for the database. A file that cannot be opened or fully
 * written ends the test program through qFatal, so callers have no error to check.
 */
#include "certificadosprueba.h"

#include "filaprueba.h"
#include "platform/db/basedatos.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {

QByteArray leerBio(BIO *bio)
{
    // The pointer refers to memory the BIO owns, so the bytes are copied into the array before the
    // caller frees it.
    char *datos = nullptr;
    const long n = BIO_get_mem_data(bio, &datos);
    return QByteArray(datos, int(n));
}

QByteArray archivoSat(const QString &nombre)
{
    QFile f(QStringLiteral(VELTRANO_DIR_SAT "/certificados-prueba/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Falta %s", qPrintable(f.fileName()));
    return f.readAll();
}

} // namespace

CertificadoPrueba CrearCertificadoPrueba(const QString &numero, const QString &contrasena, int diasValidez)
{
    EVP_PKEY *llave = EVP_RSA_gen(1024);
    X509 *x = X509_new();
    // X.509 counts versions from zero, so 2 means version 3.
    X509_set_version(x, 2);
    BIGNUM *bn = nullptr;
    // Each character becomes the two hex digits of its code: "30" turns into 3330, so the serial's
    // bytes read back as the text.
    BN_hex2bn(&bn, numero.toLatin1().toHex().constData());
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    // The offset is in seconds from now: 365 days give 31,536,000.
    X509_gmtime_adj(X509_getm_notAfter(x), long(diasValidez) * 24 * 3600);
    X509_set_pubkey(x, llave);
    X509_NAME *n = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("PRUEBA"), -1, -1, 0);
    X509_set_issuer_name(x, n);
    // Signing comes last because the signature covers the fields set above; the issuer equals the
    // subject, signed with its own key.
    X509_sign(x, llave, EVP_sha256());

    CertificadoPrueba r;
    BIO *bc = BIO_new(BIO_s_mem());
    i2d_X509_bio(bc, x);
    r.certificado = leerBio(bc);
    BIO_free(bc);

    const QByteArray clave = contrasena.toUtf8();
    BIO *bk = BIO_new(BIO_s_mem());
    // The password goes in as UTF-8 bytes with their length, so whoever opens the key must encode
    // it the same way.
    i2d_PKCS8PrivateKey_bio(bk, llave, EVP_aes_256_cbc(), const_cast<char *>(clave.constData()), int(clave.size()),
                            nullptr, nullptr);
    r.llave = leerBio(bk);
    BIO_free(bk);
    X509_free(x);
    EVP_PKEY_free(llave);
    return r;
}

QByteArray CertificadoSat()
{
    return archivoSat(QStringLiteral("AAA010101AAA.cer"));
}

QByteArray LlaveSat()
{
    return archivoSat(QStringLiteral("AAA010101AAA.key"));
}

QString ContrasenaSat()
{
    // Trimmed because a line end in the text file would otherwise become part of the password.
    return QString::fromUtf8(archivoSat(QStringLiteral("AAA010101AAA.password.txt"))).trimmed();
}

void EscribirArchivoPrueba(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("No se pudo escribir %s", qPrintable(ruta));
}

void InsertarSeriePrueba(const BaseDatos &bd, const char *tabla, int numero, const char *letras, const char *esquema,
                         const char *status)
{
    InsertarFilaValida(bd, QString::fromLatin1(tabla),
                       {{"numero", numero},
                        {"serie", letras},
                        {"esquema", esquema},
                        {"folioinicial", 1},
                        {"foliofinal", 10},
                        {"regimenfiscal", "REGIMEN"},
                        {"status", status}});
}
