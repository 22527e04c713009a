#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The seal certificate and its private key, read with OpenSSL. The tax
// authority hands them out as a DER X.509 certificate (".cer") and an
// encrypted PKCS#8 DER private key (".key"); PEM forms are read as well.

// What a certificate file tells about itself.
struct DatosCertificado
{
    QString serie;         // the serial number as upper-case hexadecimal text
    QDateTime validoDesde; // start of validity, UTC
    QDateTime validoHasta; // end of validity, UTC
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
