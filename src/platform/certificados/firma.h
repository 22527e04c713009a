#pragma once

#include <QByteArray>
#include <QString>

// Signatures made with the seal key and checked with its certificate, for
// requests that prove who sends them without the key leaving the machine.
// They live in certificados.cpp, beside the seal, whose signing they share.

// The RSA PKCS#1 v1.5 signature with SHA-256 of `datos`, made with the
// encrypted private key opened with its password. Throws ErrorVeltrano when
// the key does not open.
QByteArray FirmarSha256(const QByteArray &llave, const QString &contrasena, const QByteArray &datos);

// Whether `firma` is the SHA-256 signature of `datos` by the key of the
// certificate (DER or PEM). False for a certificate that cannot be read.
bool VerificarFirmaSha256(const QByteArray &certificado, const QByteArray &datos, const QByteArray &firma);

// The certificate in DER form, from its DER or PEM bytes. Throws
// ErrorVeltrano when the bytes are no certificate.
QByteArray CertificadoDer(const QByteArray &certificado);
