/*
 * Marks each product by whether its picture exists: the folder is listed once into a set of names,
 * and each code is looked up there before its row is updated.
 */
#include "barridoimagenes.h"

#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/db/textoslectura.h"

#include <QDir>

QSet<QString> ImagenesDeCarpeta(const QString &carpeta)
{
    QSet<QString> nombres;
    // QDir takes an empty path as the current directory, so without this exit the working folder
    // would be listed.
    if (carpeta.isEmpty())
        return nombres;
    const QStringList archivos = QDir(carpeta).entryList(QDir::Files);
    for (const QString &a : archivos)
        nombres.insert(a.toLower());
    return nombres;
}

bool TieneImagen(const QSet<QString> &imagenes, const QString &codigo)
{
    const QString limpio = LimpiarTexto(codigo);
    // Both sides are lower case: code "AB1" becomes "ab1.jpg" and matches a file "Ab1.JPG". A
    // blank code has no picture.
    return !limpio.isEmpty() && imagenes.contains((limpio + QStringLiteral(".jpg")).toLower());
}

QStringList CodigosProductos(const BaseDatos &bd)
{
    return TextosDeLectura(bd, QStringLiteral("select codigo from productos order by codigo"));
}

int BarrerImagenes(const BaseDatos &bd, const QString &carpeta, const QStringList &codigos,
                   const std::function<bool(int, int)> &seguir)
{
    const QSet<QString> imagenes = ImagenesDeCarpeta(carpeta);
    Consulta marcar(bd, QStringLiteral("update productos set imagen = ? where codigo = ?"));
    const int total = static_cast<int>(codigos.size());
    int barridos = 0;
    for (const QString &codigo : codigos) {
        if (seguir && !seguir(barridos, total))
            break;
        // Only the file lookup uses the cleaned code; the update matches the code exactly as it
        // was given.
        marcar.enlazar({TieneImagen(imagenes, codigo) ? QStringLiteral("S") : QString(QLatin1String("")), codigo});
        marcar.ejecutar();
        ++barridos;
    }
    return barridos;
}
