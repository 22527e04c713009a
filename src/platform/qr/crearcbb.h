#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// QR Code images (ISO/IEC 18004) of the printed fiscal documents.

// The text as the bytes the code carries: Windows-1252, the code page the
// fiscal QR readers expect; a character that code page lacks becomes "?".
QByteArray TextoCp1252(const QString &texto);

// The QR Code of the text, black modules on white, 129 by 129 pixels, the
// code centred with its quiet zone. The correction level is M (about 15 % of
// the code may be lost), the level the tax authority asks of a CFDI's code.
// Throws ErrorVeltrano when the text cannot be encoded or does not fit.
QImage ImagenQR(const QString &texto);

// Writes ImagenQR of the text as a bitmap (BMP) at `ruta`, whole: the file
// is replaced only once the new image is complete. Throws ErrorVeltrano.
void CrearCBB(const QString &texto, const QString &ruta);
