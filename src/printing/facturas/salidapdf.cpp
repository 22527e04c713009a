/*
 * Names, watermarks and writes the PDF of a document that is already paginated. The watermark is
 * drawn once as a transparent picture the size of the page and handed to the report as its
 * background, and a failed write is shown here and turned into false.
 */
#include "printing/facturas/salidapdf.h"

#include "common/sesion/errores.h"
#include "platform/error.h"
#include "platform/report/pintorreporte.h"

#include <QFont>
#include <QPainter>

namespace {

// Dots per inch of the watermark's picture: sharp enough on paper, small
// enough to paint behind every page.
constexpr int kPuntosPorPulgada = 100;
constexpr int kTwipsPorPulgada = 1440;

} // namespace

bool ChecarImpresoraPdf()
{
    return true;
}

QString RutaPdf(const QString &carpetaXml, const QString &clave)
{
    return carpetaXml + QLatin1Char('/') + clave + QStringLiteral(".pdf");
}

QImage MarcaDeAgua(const QString &palabra, OrientacionReporte orientacion)
{
    if (palabra.isEmpty())
        return QImage();
    // Multiplied before the integer division to keep precision: 12240 twips give 850 pixels.
    const int ancho = AnchoPapel(orientacion) * kPuntosPorPulgada / kTwipsPorPulgada;
    const int alto = AltoPapel(orientacion) * kPuntosPorPulgada / kTwipsPorPulgada;
    QImage imagen(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setBold(true);
    // The word spans about two thirds of the page's width.
    fuente.setPixelSize(alto / 8);
    // The word is measured at the starting size and only ever shrunk. On 850 by 1100 pixels it
    // starts at 137; if it measures 1000 wide, the factor is 0.567 and the size 77.
    const double medida = QFontMetricsF(fuente).horizontalAdvance(palabra);
    if (medida > 0)
        fuente.setPixelSize(std::max(1, int(fuente.pixelSize() * std::min(1.0, ancho * 2.0 / 3.0 / medida))));
    pintor.setFont(fuente);
    pintor.setPen(QColor(0xFF, 0x99, 0x00));
    pintor.drawText(imagen.rect(), Qt::AlignCenter, palabra);
    return imagen;
}

bool GenerarPdf(DocumentoReporte documento, const QString &carpetaXml, const QString &clave, const QString &marcaAgua)
{
    const QString ruta = RutaPdf(carpetaXml, clave);
    // The document came by value, so the caller's copy gets no background.
    documento.fondo = MarcaDeAgua(marcaAgua, documento.orientacion);
    try {
        GuardarReportePdf(documento, ruta, clave);
    } catch (const ErrorVeltrano &error) {
        MostrarError(error);
        return false;
    }
    return QFileInfo::exists(ruta);
}
