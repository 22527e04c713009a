#include "elegirimagen.h"

#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::optional<QImage> ElegirImagen(const QString &titulo, const QString &filtro)
{
    const QString ruta = ui().abrirArchivo(titulo, filtro, QCoreApplication::applicationDirPath());
    if (ruta.isEmpty() || !QFileInfo::exists(ruta))
        return std::nullopt;
    QImage imagen(ruta);
    if (imagen.isNull())
        throw ErrorVeltrano(QStringLiteral("No se pudo leer la imagen %1").arg(QDir::toNativeSeparators(ruta)));
    return imagen;
}
