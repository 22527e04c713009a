#pragma once

#include <QByteArray>
#include <QString>

// A seal certificate and its key made for a test: an RSA key, a self-signed
// DER certificate whose serial spells `numero` in character codes (as the tax
// authority's serials do) and the key as an encrypted PKCS#8 DER file under
// `contrasena`.
struct CertificadoPrueba
{
    QByteArray certificado;
    QByteArray llave;
};
CertificadoPrueba CrearCertificadoPrueba(const QString &numero, const QString &contrasena, int diasValidez = 365);

// The tax authority's public test certificate, its key and password.
QByteArray CertificadoSat();
QByteArray LlaveSat();
QString ContrasenaSat();

// Writes a file whole for a test (a certificate or key picked from a folder).
void EscribirArchivoPrueba(const QString &ruta, const QByteArray &bytes);

class BaseDatos;
// A series row of `tabla` ("folios facturas", "folios notas") with the range
// 1 to 10 and the tax regime "REGIMEN".
void InsertarSeriePrueba(const BaseDatos &bd, const char *tabla, int numero, const char *letras, const char *esquema,
                         const char *status = "ALTA");
