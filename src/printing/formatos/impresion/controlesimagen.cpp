#include "controles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The picture's file inside the images folder: only a bare file name is
// looked for there, so that no stored name reads anything outside it.
QString rutaImagen(const QString &carpeta, const QString &nombre)
{
    if (carpeta.isEmpty() || nombre.isEmpty() || nombre == QLatin1String("(Ninguna)") || nombre == QLatin1String(".")
        || nombre == QLatin1String("..") || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')))
        return QString();
    const QFileInfo archivo(QDir(carpeta).filePath(nombre));
    // An ordinary file only: a folder, a hidden file or a missing one prints
    // an empty picture.
    if (!archivo.exists() || !archivo.isFile() || archivo.isHidden())
        return QString();
    return archivo.filePath();
}

} // namespace

void AplicarImagen(const ObjetoAplicado &o)
{
    using C = ConversionGuardada;
    CopiarCajaYFondo(o.control, o.fila);
    CopiarPropiedades(
        o.control, o.fila,
        {{"picturealignment", "PictureAlignment"}, {"sizemode", "SizeMode"}, {"visible", "Visible", C::Logico}});
    const QVariant nombre = o.fila.valor(QStringLiteral("picture"));
    // A file that is no picture stops the print with its message naming it.
    o.control.cargarImagen(rutaImagen(o.imagenes, nombre.isNull() ? QString() : nombre.toString()));
}
