/*
 * Turns a text into a QR image of fixed size and saves it as a bitmap. The text becomes
 * Windows-1252 bytes, libqrencode gives a square of modules, and ImagenQR scales and centres it;
 * CrearCBB writes the result.
 */
#include "platform/qr/crearcbb.h"

#include "platform/error.h"
#include "platform/permisosarchivo.h"

#include <QPainter>
#include <QSaveFile>

#include <qrencode.h>

#include <memory>

namespace {

constexpr int kLado = 129;
constexpr int kMargenModulos = 4; // the quiet zone the standard asks for

// The characters that Windows-1252 places in 0x80 to 0x9F; the rest of the
// page is Latin-1.
constexpr char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteCp1252(char16_t c)
{
    // Latin-1 values are their own byte. The zeros in the table are bytes without a character and
    // must not match.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (kAltos[i] != 0 && kAltos[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray TextoCp1252(const QString &texto)
{
    QByteArray r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        r.append(byteCp1252(c.unicode()));
    return r;
}

QImage ImagenQR(const QString &texto)
{
    const QByteArray datos = TextoCp1252(texto);
    std::unique_ptr<QRcode, decltype(&QRcode_free)> codigo(
        QRcode_encodeData(int(datos.size()), reinterpret_cast<const unsigned char *>(datos.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!codigo)
        throw ErrorVeltrano(QStringLiteral("No se pudo generar el código QR del texto: ") + texto);
    const int modulos = codigo->width;
    // Whole pixels per module, so that every module is sharp; the quiet zone
    // narrows before the code would not fit.
    int margen = kMargenModulos;
    // A code of 125 modules needs 133 pixels with the full margin, so the margin drops to 2 and it
    // fits in exactly 129.
    while (margen > 0 && modulos + 2 * margen > kLado)
        --margen;
    if (modulos + 2 * margen > kLado)
        throw ErrorVeltrano(QStringLiteral("El texto es demasiado largo para el código QR"));
    // With 25 modules and a margin of 4, 129 / 33 gives 3 pixels per module; the code takes 75 and
    // starts at 27. The pixels left over widen the white border.
    const int escala = kLado / (modulos + 2 * margen);
    const int origen = (kLado - modulos * escala) / 2;

    QImage imagen(kLado, kLado, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    for (int y = 0; y < modulos; ++y) {
        for (int x = 0; x < modulos; ++x) {
            // Only the lowest bit tells black from white; libqrencode keeps other data in the
            // rest.
            if (codigo->data[y * modulos + x] & 1)
                pintor.fillRect(origen + x * escala, origen + y * escala, escala, escala, Qt::black);
        }
    }
    return imagen;
}

void CrearCBB(const QString &texto, const QString &ruta)
{
    const QImage imagen = ImagenQR(texto);
    QSaveFile archivo(ruta);
    // The order matters: the permissions are set on the temporary file before the image goes in,
    // and commit() comes last, so a failure leaves any earlier file in place.
    if (!archivo.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(archivo, ruta) || !imagen.save(&archivo, "BMP")
        || !archivo.commit())
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir la imagen del código QR ") + ruta);
}
