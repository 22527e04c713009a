#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class BaseDatos;

// The rows beside a series: its certificate, private key and key password in
// `certificados`, its bar-code image in `cbb`, both keyed by the series'
// `Numero` and the table's `Documento` (0 invoice series, 1 credit-note
// series). The password is kept under the installation's protection and
// read back only by the routines that open the key, never into a window.

struct CertificadoGuardado
{
    QByteArray certificado; // empty when the column is null
    QByteArray llave;
    QString contrasena; // clear text
};

// The stored row, or nothing. Throws ErrorVeltrano when the password cannot be
// read back (another installation's key). Without `conContrasena` the
// password is not read (left empty): a caller that has the password typed
// again needs no key to the stored one.
std::optional<CertificadoGuardado> LeerCertificados(const BaseDatos &bd, int documento, qint32 numero,
                                                    bool conContrasena = true);

// Writes the row, adding it when missing; the password is protected.
void GuardarCertificados(const BaseDatos &bd, int documento, qint32 numero, const QByteArray &certificado,
                         const QByteArray &llave, const QString &contrasena);

// The stored image, or nothing when there is no row or it holds no bytes.
std::optional<QByteArray> LeerCbb(const BaseDatos &bd, int documento, qint32 numero);
void GuardarCbb(const BaseDatos &bd, int documento, qint32 numero, const QByteArray &imagen);
void BorrarCbb(const BaseDatos &bd, int documento, qint32 numero);

// The write-back of a series' certificate and key into the company's
// certificate folder, under the file names the series keeps, from the stored
// bytes (the row is what counts; whatever files of those names held is
// replaced). `mensaje` holds the critical message when the row lacks the
// certificate or the key; nothing is written then. Nothing is written either
// without a row or without the folder.
struct ArchivosRestaurados
{
    bool escritos = false;
    QString mensaje;
    QString rutaCertificado, rutaLlave;
    // The stored bytes, for the window to check a password against, and
    // whether a password is stored; the password itself stays in the row.
    QByteArray certificado, llave;
    bool hayContrasena = false;
};
ArchivosRestaurados RestaurarArchivos(const BaseDatos &bd, int documento, qint32 numero, const QString &carpetaCer,
                                      const QString &archivoCertificado, const QString &archivoLlave);
inline constexpr QStringView kMensajeFaltaCertificado{u"Se requiere cargar un certificado (.cer)"};
inline constexpr QStringView kMensajeFaltaLlave{u"Se requiere cargar un archivo llave (.key)"};
