#include "archivosempresa.h"

#include "errores.h"
#include "platform/error.h"
#include "platform/permisosarchivo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

bool ExtraerLogotipo(const BaseDatos &bd, Carpetas &carpetas)
{
    // Without the company's temporary folder (its preparation failed and said
    // so) there is no place for the logo: a relative name would land in the
    // process's current folder.
    if (carpetas.Tmp.isEmpty() || QDir::isRelativePath(carpetas.Tmp)) {
        carpetas.Logotipo.clear();
        return true;
    }
    carpetas.Logotipo = QDir(carpetas.Tmp).filePath(QStringLiteral("logo.tmp"));
    return ConManejoDeErrores([&] {
        if (QFileInfo::exists(carpetas.Logotipo))
            return;
        const QVariant logotipo = bd.escalar(QStringLiteral("select logotipo from empresa where numero = 1"));
        if (logotipo.isNull())
            return;
        // Written whole or not at all: a half-written logo would stay for good.
        // The company's logo is its data: its owner's (and the installation
        // group's) alone.
        QSaveFile archivo(carpetas.Logotipo);
        if (!archivo.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(archivo, carpetas.Logotipo)
            || archivo.write(logotipo.toByteArray()) < 0 || !archivo.commit())
            throw ErrorVeltrano(
                QStringLiteral("No se pudo escribir el archivo %1: %2").arg(carpetas.Logotipo, archivo.errorString()));
    });
}

void AbrirArchivo(const QString &archivo)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(archivo));
}

void VaciarCarpetaTemporal(const Carpetas &carpetas)
{
    if (carpetas.Tmp.isEmpty() || !QDir::isAbsolutePath(carpetas.Tmp))
        return;
    for (const QFileInfo &archivo : QDir(carpetas.Tmp).entryInfoList(QDir::Files | QDir::Hidden))
        QFile::remove(archivo.filePath());
}
