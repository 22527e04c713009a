#include "platform/settings/configuracioninstalacion.h"

#include "platform/error.h"
#include "platform/secretos/secretos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace {

const QString kOrganizacion = QStringLiteral("Veltrano");
const QString kArchivo = QStringLiteral("instalacion");

// The file of a scope: where Qt keeps it for the organisation and this name.
QString rutaDe(QSettings::Scope alcance)
{
    return QSettings(QSettings::IniFormat, alcance, kOrganizacion, kArchivo).fileName();
}

// Each scope reads its own file only, opened by its path: a scoped object
// also syncs the other scope's and the organisation-wide files Qt would fall
// back on, so an unreadable system file would show in the status of a write
// to the user's file, which went through.
struct Archivo
{
    QSettings ajustes;

    explicit Archivo(QSettings::Scope alcance)
        : ajustes(rutaDe(alcance), QSettings::IniFormat)
    {}
};

// The INI reader splits an unquoted value at its commas; the text of such a
// list would read as empty, which for a password is a wrong value, not a
// missing one. The person who wrote the file by hand is told to quote it.
QString texto(const Archivo &archivo, const QString &clave)
{
    const QVariant v = archivo.ajustes.value(clave);
    if (v.metaType().id() == QMetaType::QStringList)
        throw ErrorVeltrano(QStringLiteral("El valor de \"%1\" en %2 tiene comas: escríbalo entre "
                                           "comillas dobles.")
                                .arg(clave, archivo.ajustes.fileName()));
    return v.toString();
}

// The files hold the installation key and the database password. A missing
// file is created readable by its owner only before Qt writes it (the write
// replaces the file keeping its permissions). The user's file stays owner-only;
// the system-wide file is root's and readable by its group (the program's
// users, once its administrator gives it that group), never by others.
constexpr QFile::Permissions kSoloDueno = QFile::ReadOwner | QFile::WriteOwner;

QFile::Permissions permisosSeguros(QSettings::Scope alcance, const QString &ruta)
{
    if (alcance == QSettings::UserScope)
        return kSoloDueno;
    Q_UNUSED(ruta)
    return kSoloDueno | QFile::ReadGroup;
}

void prepararArchivo(const QString &ruta)
{
    if (QFileInfo::exists(ruta))
        return;
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile archivo(ruta);
    archivo.open(QIODevice::WriteOnly, kSoloDueno); // a failure shows in the write below
}

void escribir(QSettings::Scope alcance, const QString &clave, const QString &valor)
{
    Archivo archivo(alcance);
    const QString ruta = archivo.ajustes.fileName();
    prepararArchivo(ruta);
    const QFile::Permissions permisos = permisosSeguros(alcance, ruta);
    QFile::setPermissions(ruta, permisos);
    archivo.ajustes.setValue(clave, valor);
    archivo.ajustes.sync();
    if (archivo.ajustes.status() != QSettings::NoError || !QFile::setPermissions(ruta, permisos))
        throw ErrorVeltrano(QStringLiteral("No se puede guardar la configuración de la instalación en: %1").arg(ruta));
}

} // namespace

bool ConfiguracionInstalacion::sistemaIlegible()
{
    const QString ruta = rutaDe(QSettings::SystemScope);
    if (!QFileInfo::exists(ruta))
        return false;
    QFile archivo(ruta);
    return !archivo.open(QIODevice::ReadOnly);
}

QString ConfiguracionInstalacion::rutaSistema()
{
    return rutaDe(QSettings::SystemScope);
}

QString ConfiguracionInstalacion::valorSistema(const QString &clave)
{
    return texto(Archivo(QSettings::SystemScope), clave);
}

QString ConfiguracionInstalacion::valor(const QString &clave)
{
    {
        Archivo usuario(QSettings::UserScope);
        if (usuario.ajustes.contains(clave))
            return texto(usuario, clave);
    }
    return texto(Archivo(QSettings::SystemScope), clave);
}

QString ConfiguracionInstalacion::contrasenaBase()
{
    return valor(kContrasenaBase);
}

QString ConfiguracionInstalacion::contrasenaGerente()
{
    return valorSistema(kContrasenaBase);
}

QByteArray ConfiguracionInstalacion::claveInstalacion()
{
    const QString base64 = valor(kClaveInstalacion).trimmed();
    if (base64.isEmpty())
        return {};
    auto resultado = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!resultado || resultado.decoded.size() != kBytesClave) {
        OPENSSL_cleanse(resultado.decoded.data(), size_t(resultado.decoded.size()));
        throw ErrorVeltrano(
            QStringLiteral("La clave de la instalación (%1) no es válida: debe ser el texto Base64 de %2 bytes.")
                .arg(kClaveInstalacion)
                .arg(kBytesClave));
    }
    return resultado.decoded;
}

void ConfiguracionInstalacion::escribirUsuario(const QString &clave, const QString &valor)
{
    escribir(QSettings::UserScope, clave, valor);
}

void ConfiguracionInstalacion::escribirSistema(const QString &clave, const QString &valor)
{
    escribir(QSettings::SystemScope, clave, valor);
}

QString ConfiguracionInstalacion::generarClaveInstalacion()
{
    QByteArray clave(kBytesClave, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(clave.data()), kBytesClave) != 1)
        throw ErrorVeltrano(QStringLiteral("No se puede generar la clave de la instalación: "
                                           "el generador de números aleatorios del sistema falló."));
    const QString texto = QString::fromLatin1(clave.toBase64());
    OPENSSL_cleanse(clave.data(), size_t(clave.size()));
    return texto;
}

void ConfiguracionInstalacion::usarCarpetasDePrueba(const QString &carpetaSistema, const QString &carpetaUsuario)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, carpetaSistema);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, carpetaUsuario);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, carpetaSistema);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, carpetaUsuario);
}
