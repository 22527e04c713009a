/*
 * Reads certificates and private keys with OpenSSL, signs and verifies data with them, and
 * generates self-signed certificates with their keys. Input bytes become OpenSSL objects in
 * certificadoDe and llaveDe, which take binary DER or PEM text and give null on failure. Keys
 * opened through AbrirLlavePrivada are shared across the process in gLlaves, so SellarSha1 and
 * FirmarSha256 need not decrypt a key again. Checks answer false when something cannot be read,
 * while signing and generating throw ErrorVeltrano.
 */
#include "certificados.h"
#include "firma.h"

#include "platform/error.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>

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

// The BIO reads the caller's bytes in place without copying them, so the array must outlive it.
Bio bioDe(const QByteArray &bytes)
{
    return Bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

// Tries DER first and then PEM; empty input or bytes that are neither give null, and the callers
// decide whether that is an error.
X509Ptr certificadoDe(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    Bio bio = bioDe(bytes);
    X509Ptr x(d2i_X509_bio(bio.get(), nullptr));
    if (!x) {
        // The failed DER attempt has consumed the first BIO, so PEM needs a fresh one from the
        // start of the bytes.
        Bio pem = bioDe(bytes);
        x.reset(PEM_read_bio_X509(pem.get(), nullptr, nullptr, nullptr));
    }
    // A failed DER attempt leaves entries in OpenSSL's error queue even when PEM then succeeds;
    // fallaOpenSsl would later report them as the cause of something else.
    ERR_clear_error();
    return x;
}

// The password callback hands OpenSSL the password as UTF-8.
int contrasenaPem(char *destino, int tamano, int, void *datos)
{
    const QByteArray &c = *static_cast<const QByteArray *>(datos);
    // Writes no more than the buffer OpenSSL offers; the returned length marks the end, so no
    // terminating zero is written.
    const int n = std::min(int(c.size()), tamano);
    memcpy(destino, c.constData(), size_t(n));
    return n;
}

// Tries the key as encrypted PKCS#8 in DER, then as PEM. Null stands for a wrong password as well
// as for bytes that are no key, so a caller cannot tell the two apart.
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
    // Wipes the UTF-8 copy of the password, which both attempts needed until here.
    clave.fill('\0');
    return k;
}

// Gives the certificate time in UTC, or a null QDateTime when it is missing or unreadable. The
// test for null comes first because ASN1_TIME_to_tm takes a null time as the current one.
QDateTime fechaDe(const ASN1_TIME *t)
{
    struct tm partes = {};
    if (!t || ASN1_TIME_to_tm(t, &partes) != 1)
        return {};
    // The tm structure counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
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
    // The serial number is kept as hexadecimal text, the form NumeroCertificado expects; it stays
    // empty if the conversion fails.
    if (BIGNUM *bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(x.get()), nullptr)) {
        if (char *hex = BN_bn2hex(bn)) {
            d.serie = QString::fromLatin1(hex).trimmed();
            OPENSSL_free(hex);
        }
        BN_free(bn);
    }
    unsigned char *der = nullptr;
    // With a null pointer passed in, i2d_X509 allocates the buffer itself, hence the OPENSSL_free.
    // Encoding the parsed certificate again makes the base64 that of the DER form even when the
    // file was PEM.
    const int largo = i2d_X509(x.get(), &der);
    if (largo > 0) {
        d.base64 = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(der), largo).toBase64());
        OPENSSL_free(der);
    }
    d.validoDesde = fechaDe(X509_get0_notBefore(x.get()));
    d.validoHasta = fechaDe(X509_get0_notAfter(x.get()));
    const X509_NAME *sujeto = X509_get_subject_name(x.get());
    const int indice = X509_NAME_get_index_by_NID(sujeto, NID_x500UniqueIdentifier, -1);
    if (indice >= 0) {
        unsigned char *utf8 = nullptr;
        const int largoRfc = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(sujeto, indice)));
        if (largoRfc >= 0) {
            // Only the text before the first slash counts: "ABC / XYZ" gives "ABC".
            d.rfc = QString::fromUtf8(reinterpret_cast<const char *>(utf8), largoRfc)
                        .section(QLatin1Char('/'), 0, 0)
                        .trimmed();
            OPENSSL_free(utf8);
        }
    }
    return d;
}

// Undoes a number stored as the ASCII codes of its digits: each pair of hexadecimal digits is 3
// followed by the digit, so keeping every second character turns "33303031" into "3001".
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
    // EVP_PKEY_eq answers 1 for equal keys, 0 for different ones and a negative number when they
    // cannot be compared, so it must be tested against 1 and not as a truth value.
    const bool iguales = EVP_PKEY_eq(k.get(), X509_get0_pubkey(x.get())) == 1;
    ERR_clear_error();
    return iguales;
}

namespace {

// An opened key and the seal's signing context made ready for it once
// (digest, padding, the key's provider state), copied for every seal instead
// of set up anew: setting it up is about a sixth of a seal. Both are OpenSSL
// objects in this process's memory only, freed with the last LlavePrivada
// that holds them.
struct LlaveAbierta
{
    EVP_PKEY *llave = nullptr;
    QMutex mutex;
    EVP_MD_CTX *sha1 = nullptr; // made on the first seal, under mutex
    // Both free functions accept null, so a key that never made a seal is released the same way.
    ~LlaveAbierta()
    {
        EVP_MD_CTX_free(sha1);
        EVP_PKEY_free(llave);
    }
};

// The void pointer was converted from a shared_ptr<LlaveAbierta> in AbrirLlavePrivada; that makes
// this cast valid and keeps the right destructor.
LlaveAbierta *abiertaDe(const std::shared_ptr<void> &llave)
{
    return static_cast<LlaveAbierta *>(llave.get());
}

// Guards gLlaves, and is held only for a look-up or an insertion. The table has its own reference
// to each key and nothing removes entries, so an opened key lasts until the process ends.
QMutex gMutexLlaves;
// Opened keys by the SHA-256 of their bytes and password.
QHash<QByteArray, std::shared_ptr<void>> gLlaves;

QByteArray huellaLlave(const QByteArray &llave, const QString &contrasena)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The key's length and a zero byte go in first to mark where the key ends and the password
    // begins; otherwise "ab" with "c" and "a" with "bc" would give the same hash.
    h.addData(QByteArray::number(llave.size()));
    h.addData(QByteArrayView("\0", 1));
    h.addData(llave);
    QByteArray clave = contrasena.toUtf8();
    h.addData(clave);
    clave.fill('\0');
    return h.result();
}

// The pointer is borrowed: the LlavePrivada must stay alive while it is used, and the caller must
// not free it. It is null for a handle that holds no key.
EVP_PKEY *evpDe(const LlavePrivada &llave)
{
    return static_cast<EVP_PKEY *>(const_cast<void *>(llave.nativa()));
}

// Copies the contents because the buffer belongs to the BIO and goes away with it.
QByteArray leerMemoria(BIO *bio)
{
    char *datos = nullptr;
    const long n = BIO_get_mem_data(bio, &datos);
    return QByteArray(datos, int(n));
}

// Adds the oldest queued OpenSSL error to the message, or nothing when the queue is empty, and
// clears the rest before throwing.
[[noreturn]] void fallaOpenSsl(const QString &que)
{
    const unsigned long e = ERR_get_error();
    char texto[256] = {};
    if (e)
        ERR_error_string_n(e, texto, sizeof texto);
    ERR_clear_error();
    throw ErrorVeltrano(que + (e ? QStringLiteral(": ") + QString::fromLatin1(texto) : QString()));
}

bool fijarFecha(ASN1_TIME *t, const QDateTime &momento)
{
    return ASN1_TIME_set(t, time_t(momento.toSecsSinceEpoch())) != nullptr;
}

} // namespace

const void *LlavePrivada::nativa() const
{
    return m_llave ? abiertaDe(m_llave)->llave : nullptr;
}

// Answers from gLlaves when the same bytes and password were opened before. A key that does not
// open gives an empty handle instead of an exception and is not remembered, so the next call tries
// again.
LlavePrivada AbrirLlavePrivada(const QByteArray &llave, const QString &contrasena)
{
    LlavePrivada r;
    const QByteArray huella = huellaLlave(llave, contrasena);
    {
        QMutexLocker bloqueo(&gMutexLlaves);
        r.m_llave = gLlaves.value(huella);
    }
    if (r.m_llave)
        return r;
    // Decrypts outside the lock so that other keys need not wait. Two threads may open the same
    // key at once; the later insertion replaces the earlier, and both handles remain valid.
    LlavePtr k = llaveDe(llave, contrasena);
    if (!k)
        return r;
    auto abierta = std::make_shared<LlaveAbierta>();
    abierta->llave = k.release();
    r.m_llave = std::move(abierta);
    QMutexLocker bloqueo(&gMutexLlaves);
    gLlaves.insert(huella, r.m_llave);
    return r;
}

bool LlaveDeCertificado(const LlavePrivada &llave, const QByteArray &certificado)
{
    X509Ptr x = certificadoDe(certificado);
    if (!llave.abierta() || !x)
        return false;
    const bool iguales = EVP_PKEY_eq(evpDe(llave), X509_get0_pubkey(x.get())) == 1;
    ERR_clear_error();
    return iguales;
}

namespace {

// RSA PKCS#1 v1.5 signature of the data under the digest.
QByteArray firmarCon(EVP_PKEY *llave, const EVP_MD *resumen, const QByteArray &datos, const QString &falla)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // This pointer belongs to the digest context and is freed with it.
    EVP_PKEY_CTX *pctx = nullptr;
    size_t largo = 0;
    const auto *entrada = reinterpret_cast<const unsigned char *>(datos.constData());
    // The call to EVP_DigestSign without an output buffer only asks for the largest size the
    // signature can take; the second call signs and sets the real length.
    if (!ctx || EVP_DigestSignInit(ctx.get(), &pctx, resumen, nullptr, llave) != 1
        || EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) <= 0
        || EVP_DigestSign(ctx.get(), nullptr, &largo, entrada, size_t(datos.size())) != 1)
        fallaOpenSsl(falla);
    QByteArray firma(qsizetype(largo), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(firma.data()), &largo, entrada,
                       size_t(datos.size()))
        != 1)
        fallaOpenSsl(falla);
    firma.truncate(qsizetype(largo));
    return firma;
}

// A certificate that cannot be read, a signature that does not match and an OpenSSL failure all
// answer false.
bool verificarCon(const QByteArray &certificado, const EVP_MD *resumen, const QByteArray &datos,
                  const QByteArray &firma)
{
    X509Ptr x = certificadoDe(certificado);
    if (!x)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_PKEY_CTX *pctx = nullptr;
    const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), &pctx, resumen, nullptr, X509_get0_pubkey(x.get())) == 1
                    && EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) > 0
                    && EVP_DigestVerify(
                           ctx.get(), reinterpret_cast<const unsigned char *>(firma.constData()), size_t(firma.size()),
                           reinterpret_cast<const unsigned char *>(datos.constData()), size_t(datos.size()))
                           == 1;
    ERR_clear_error();
    return ok;
}

} // namespace

// Gives the RSA signature of the SHA-1 digest as base64. The mutex covers only preparing and
// copying the shared context, so threads sealing with the same key hash and sign in parallel on
// their own copies.
QString SellarSha1(const LlavePrivada &llave, const QByteArray &datos)
{
    if (!llave.abierta())
        throw ErrorVeltrano(QStringLiteral("La llave privada no está abierta"));
    const QString falla = QStringLiteral("No se puede sellar");
    LlaveAbierta &abierta = *abiertaDe(llave.m_llave);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx)
        fallaOpenSsl(falla);
    {
        QMutexLocker bloqueo(&abierta.mutex);
        if (!abierta.sha1) {
            // Built apart and stored only when complete: if a step fails, sha1 stays null and the
            // next seal starts over.
            std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> listo(EVP_MD_CTX_new(), EVP_MD_CTX_free);
            EVP_PKEY_CTX *pctx = nullptr;
            if (!listo || EVP_DigestSignInit(listo.get(), &pctx, EVP_sha1(), nullptr, abierta.llave) != 1
                || EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) <= 0)
                fallaOpenSsl(falla);
            abierta.sha1 = listo.release();
        }
        if (EVP_MD_CTX_copy_ex(ctx.get(), abierta.sha1) != 1)
            fallaOpenSsl(falla);
    }
    // The copy is used once: its final step needs no copy of its own.
    EVP_MD_CTX_set_flags(ctx.get(), EVP_MD_CTX_FLAG_FINALISE);
    // The largest signature the key can give: 256 bytes for a 2048-bit key, which become 344
    // base64 characters.
    size_t largo = size_t(EVP_PKEY_get_size(abierta.llave));
    QByteArray firma(qsizetype(largo), '\0');
    if (EVP_DigestSignUpdate(ctx.get(), datos.constData(), size_t(datos.size())) != 1
        || EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char *>(firma.data()), &largo) != 1)
        fallaOpenSsl(falla);
    firma.truncate(qsizetype(largo));
    return QString::fromLatin1(firma.toBase64());
}

bool VerificarSelloSha1(const QByteArray &certificado, const QByteArray &datos, const QString &sello)
{
    return verificarCon(certificado, EVP_sha1(), datos, QByteArray::fromBase64(sello.toLatin1()));
}

// Opens the key through the shared table, so repeated signatures skip the decryption. The result
// is the raw signature, not base64 as in SellarSha1.
QByteArray FirmarSha256(const QByteArray &llave, const QString &contrasena, const QByteArray &datos)
{
    const LlavePrivada k = AbrirLlavePrivada(llave, contrasena);
    if (!k.abierta())
        throw ErrorVeltrano(QStringLiteral("La contraseña de la llave privada no es válida"));
    return firmarCon(evpDe(k), EVP_sha256(), datos, QStringLiteral("No se pudo firmar con la llave privada"));
}

bool VerificarFirmaSha256(const QByteArray &certificado, const QByteArray &datos, const QByteArray &firma)
{
    return verificarCon(certificado, EVP_sha256(), datos, firma);
}

QByteArray CertificadoDer(const QByteArray &certificado)
{
    X509Ptr x = certificadoDe(certificado);
    if (!x)
        throw ErrorVeltrano(QStringLiteral("El archivo no es un certificado válido"));
    unsigned char *der = nullptr;
    const int n = i2d_X509(x.get(), &der);
    if (n <= 0)
        throw ErrorVeltrano(QStringLiteral("El archivo no es un certificado válido"));
    QByteArray r(reinterpret_cast<const char *>(der), n);
    OPENSSL_free(der);
    return r;
}

// Makes a new 2048-bit RSA key and a certificate signed with that same key. Both come back in DER,
// the key encrypted under the password, so certificadoDe and llaveDe read them at their first
// attempt.
CertificadoGenerado GenerarCertificadoSello(const QString &rfc, const QString &nombre, const QString &numero,
                                            const QDateTime &desde, const QDateTime &hasta, const QString &contrasena)
{
    LlavePtr llave(EVP_RSA_gen(2048));
    X509Ptr x(X509_new());
    if (!llave || !x)
        fallaOpenSsl(QStringLiteral("No se puede crear la llave"));
    // X.509 numbers versions from zero, so 2 means version 3.
    X509_set_version(x.get(), 2);
    BIGNUM *bn = nullptr;
    // Writes the number as the ASCII codes of its characters, the reverse of NumeroCertificado:
    // "3001" becomes "33303031". An empty number becomes serial zero.
    const QByteArray hex = numero.toLatin1().toHex();
    if (!BN_hex2bn(&bn, hex.isEmpty() ? "00" : hex.constData())
        || !BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x.get()))) {
        BN_free(bn);
        fallaOpenSsl(QStringLiteral("Número de certificado no válido"));
    }
    BN_free(bn);
    if (!fijarFecha(X509_getm_notBefore(x.get()), desde) || !fijarFecha(X509_getm_notAfter(x.get()), hasta))
        fallaOpenSsl(QStringLiteral("Vigencia no válida"));
    X509_set_pubkey(x.get(), llave.get());
    // This is the certificate's own name object, so the entries added below change the subject
    // directly; empty values add no entry.
    X509_NAME *n = X509_get_subject_name(x.get());
    const QByteArray nom = nombre.toUtf8();
    const QByteArray r = rfc.toUtf8();
    auto entrada = [n](const char *campo, const QByteArray &valor) {
        if (!valor.isEmpty())
            X509_NAME_add_entry_by_txt(n, campo, MBSTRING_UTF8,
                                       reinterpret_cast<const unsigned char *>(valor.constData()), int(valor.size()),
                                       -1, 0);
    };
    entrada("CN", nom);
    entrada("O", nom);
    entrada("x500UniqueIdentifier", r);
    // Subject and issuer are the same in a self-signed certificate; the name is copied, so it must
    // be complete by now.
    X509_set_issuer_name(x.get(), n);
    // Signing comes last because the signature covers all the fields set above.
    if (X509_sign(x.get(), llave.get(), EVP_sha256()) <= 0)
        fallaOpenSsl(QStringLiteral("No se puede firmar el certificado"));

    CertificadoGenerado g;
    Bio bc(BIO_new(BIO_s_mem()));
    if (i2d_X509_bio(bc.get(), x.get()) != 1)
        fallaOpenSsl(QStringLiteral("No se puede escribir el certificado"));
    g.certificado = leerMemoria(bc.get());

    QByteArray clave = contrasena.toUtf8();
    Bio bk(BIO_new(BIO_s_mem()));
    const int ok = i2d_PKCS8PrivateKey_bio(bk.get(), llave.get(), EVP_des_ede3_cbc(), clave.data(), int(clave.size()),
                                           nullptr, nullptr);
    // Wiped before the result is checked, so the failing path clears the password too.
    clave.fill('\0');
    if (ok != 1)
        fallaOpenSsl(QStringLiteral("No se puede escribir la llave"));
    g.llave = leerMemoria(bk.get());
    return g;
}
