/*
 * Turns an image object's file name into a picture, or into a reason for showing none. The checks
 * go from cheap to costly: the name alone, the file on disk, its size in bytes, the pixel size the
 * reader reports, and only then the decoded image.
 */
#include "imagenobjeto.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

bool esTitulo(const QString &nombre)
{
    return !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\'))
           && !nombre.contains(QStringLiteral(".."));
}

// One side past the limit is enough, and 8000 itself still passes. An invalid size, -1 by -1,
// counts as not too large.
bool demasiadoGrande(const QSize &s)
{
    return s.width() > kLadoMaximoImagen || s.height() > kLadoMaximoImagen;
}

LecturaImagen rechazada(const QString &mensaje)
{
    return {LecturaImagen::Resultado::Rechazada, {}, mensaje};
}

} // namespace

LecturaImagen LeerImagenObjeto(const QString &carpeta, const QString &nombre)
{
    using R = LecturaImagen::Resultado;
    if (nombre == QLatin1String("(Ninguna)") || nombre.isEmpty())
        return {};
    if (!esTitulo(nombre))
        return rechazada(QStringLiteral("La imagen \"%1\" no se muestra: debe ser el nombre de un archivo de la "
                                        "carpeta de imágenes, sin carpeta")
                             .arg(nombre));
    if (carpeta.isEmpty())
        return {};
    const QString ruta = QDir(carpeta).filePath(nombre);
    const QFileInfo archivo(ruta);
    if (!archivo.isFile())
        return {};
    const QString grande = QStringLiteral("La imagen \"%1\" no se muestra: pasa de 8,000 × 8,000 pixeles o de 20 MB")
                               .arg(nombre);
    if (archivo.size() > kBytesMaximoImagen)
        return rechazada(grande);
    QImageReader lector(ruta);
    if (demasiadoGrande(lector.size()))
        return rechazada(grande);
    QImage imagen = lector.read();
    if (imagen.isNull())
        return {R::Danada, {}, QStringLiteral("No se pudo leer la imagen %1: %2").arg(nombre, lector.errorString())};
    // Some formats give no size before decoding; the reader's size is then invalid and gets
    // through the first test, so the decoded image is measured too.
    if (demasiadoGrande(imagen.size()))
        return rechazada(grande);
    return {R::Leida, imagen, {}};
}
