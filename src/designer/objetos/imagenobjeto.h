#pragma once

#include <QImage>
#include <QString>

// The picture of an image object: the file of that title in the images
// folder, read only within bounds a designer's picture never needs to pass.
inline constexpr int kLadoMaximoImagen = 8000;         // pixels, either side
inline constexpr qint64 kBytesMaximoImagen = 20 << 20; // 20 MB

struct LecturaImagen
{
    enum class Resultado {
        Ninguna,   // "(Ninguna)", or no ordinary file of that name: no picture, nothing said
        Leida,     // the picture
        Rechazada, // a name with a folder, or a file past the bounds: `mensaje` says so
        Danada,    // a file that is no readable picture: `mensaje` is the failure
    };
    Resultado resultado = Resultado::Ninguna;
    QImage imagen;
    QString mensaje;
};

LecturaImagen LeerImagenObjeto(const QString &carpeta, const QString &nombre);
