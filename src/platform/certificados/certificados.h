#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

// The seal certificate and its private key, read with OpenSSL. The tax
// authority hands them out as a DER X.509 certificate (".cer") and an
// encrypted PKCS#8 DER private key (".key"); PEM forms are read as well.

// What a certificate file tells about itself.
struct DatosCertificado
{
    QString serie;         // the serial number as upper-case hexadecimal text
    QDateTime validoDesde; // start of validity, UTC
    QDateTime validoHasta; // end of validity, UTC
    QString base64;        // the DER bytes in Base64, on one line
    // The holder's RFC: the subject's unique identifier up to its first "/"
    // (the tax authority writes the holder's and the representative's RFC
    // there, in that order); empty when the certificate has none.
    QString rfc;
};

// Reads a certificate from its bytes. Throws ErrorVeltrano when the bytes are
// no certificate.
DatosCertificado LeerCertificado(const QByteArray &certificado);

// The certificate number from the serial's hexadecimal text: the characters
// at the positions 2, 4, 6... A serial that spells the character codes of a
// number ("3330...") so gives that number: 40 hexadecimal digits give the
// 20-digit number. An odd last character is dropped; the empty text gives
// the empty text.
QString NumeroCertificado(const QString &serieHexadecimal);

// Whether the encrypted private key opens with the password. A wrong
// password, damaged bytes or bytes that are no key all answer false.
bool AbrirLlave(const QByteArray &llave, const QString &contrasena);

// Whether the private key, opened with the password, is the one of the
// certificate's public key. False when the key does not open or the
// certificate cannot be read.
bool LlaveCorrespondeACertificado(const QByteArray &llave, const QString &contrasena, const QByteArray &certificado);

// A private key opened for sealing. Opening an encrypted key costs about as
// much as five signatures, so an opened key is kept for the process, found by
// a digest of its bytes and password (never by the password itself); the
// clear password lives only in the caller's memory.
class LlavePrivada
{
public:
    bool abierta() const { return m_llave != nullptr; }
    // The key as OpenSSL holds it (an EVP_PKEY).
    const void *nativa() const;

private:
    friend LlavePrivada AbrirLlavePrivada(const QByteArray &, const QString &);
    friend QString SellarSha1(const LlavePrivada &, const QByteArray &);
    // The key and what its seals reuse (see certificados.cpp).
    std::shared_ptr<void> m_llave;
};

// Opens the encrypted PKCS#8 key (DER or PEM) with the password, or gives it
// from the process's store when it was opened before. Not abierta() for a
// wrong password and for bytes that are no key.
LlavePrivada AbrirLlavePrivada(const QByteArray &llave, const QString &contrasena);

// Whether the opened key is the private half of the certificate's public key.
bool LlaveDeCertificado(const LlavePrivada &llave, const QByteArray &certificado);

// The seal of the fiscal documents: the RSA signature (PKCS#1 v1.5) of the
// SHA-1 digest of `datos`, in Base64 on one line. Throws ErrorVeltrano when
// OpenSSL fails or the key is not open.
QString SellarSha1(const LlavePrivada &llave, const QByteArray &datos);

// Whether `sello` (Base64) is that signature of `datos` under the
// certificate's public key.
bool VerificarSelloSha1(const QByteArray &certificado, const QByteArray &datos, const QString &sello);

// A seal certificate and its key made here, in the tax authority's forms: a
// DER certificate whose serial spells `numero` in character codes (the
// 20-digit certificate number), with the RFC and name in its subject, valid
// from `desde` to `hasta` (UTC), over a new RSA-2048 key; the key as an
// encrypted PKCS#8 DER file (PBES2 with triple DES) under `contrasena`.
struct CertificadoGenerado
{
    QByteArray certificado;
    QByteArray llave;
};
CertificadoGenerado GenerarCertificadoSello(const QString &rfc, const QString &nombre, const QString &numero,
                                            const QDateTime &desde, const QDateTime &hasta, const QString &contrasena);
