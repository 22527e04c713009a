/*
 * Checks, lays out and prints labels, each as its own print job. ImprimirEtiquetas refuses the
 * whole run through RechazoEtiquetas before the first job, then ImprimirEtiqueta sets up the
 * printer and page for each quantity and DibujarEtiqueta paints it. The layout is written in
 * centimetres from the printable corner and converted to device dots with the printer's
 * resolution, while font sizes stay in points.
 */
#include "etiquetas.h"

#include "codigo39.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "common/ventanas/impresoras.h"
#include "platform/error.h"
#include "platform/printers/impresoras.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {

// The label stock: 105 x 55 mm with 2 mm margins keeps a 20-character code
// and its quiet zones on the label.
const QPageSize kPapelEtiqueta(QSizeF(105, 55), QPageSize::Millimeter, QStringLiteral("Etiqueta"),
                               QPageSize::ExactMatch);
constexpr double kMargenMm = 2;

// The bar codes keep the proportions of the bar-code font they stand for: at
// 28 points a narrow element of 0.25 mm and bars 7.6 mm high.
constexpr double kModuloPorPunto = 0.0009; // cm per point
constexpr double kAltoPorPunto = 0.027;    // cm per point
constexpr double kTextoPorPunto = 0.3;     // points of the text under the bars

// The result is in device dots, not font points: 2.54 cm at 600 dots to the inch gives 600.
double puntosDe(double centimetros, double resolucion)
{
    return centimetros * resolucion / 2.54;
}

QFont arial(double puntos)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    return f;
}

// A text element at (left, top) that ends with a line break: answers the top
// of the next line.
double escribir(QPainter &pintor, double x, double y, double puntos, const QString &texto)
{
    const QFont fuente = arial(puntos);
    pintor.setFont(fuente);
    const QFontMetricsF medidas(fuente, pintor.device());
    // The extra maxWidth() leaves slack on the right, so the box is never narrower than the
    // measured text.
    pintor.drawText(QRectF(x, y, medidas.horizontalAdvance(texto) + medidas.maxWidth(), medidas.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, texto);
    return y + medidas.lineSpacing();
}

// Takes its position in centimetres, unlike escribir, which expects device dots. A size of 20
// gives narrow elements of 0.018 cm, bars 0.54 cm high and text of 6 points.
void codigoDeBarras(QPainter &pintor, double resolucion, double izquierda, double arriba, double puntos,
                    const QString &texto)
{
    DibujarCodigo39(pintor, QPointF(puntosDe(izquierda, resolucion), puntosDe(arriba, resolucion)), texto,
                    puntosDe(puntos * kModuloPorPunto, resolucion), puntosDe(puntos * kAltoPorPunto, resolucion),
                    puntos * kTextoPorPunto);
}

} // namespace

QString CantidadEtiqueta(const QString &celda)
{
    // The separator has to stay out: a comma is not in the Code 39 table, so "1,250.00" would be
    // refused as a bar code.
    return FormatoNumero(ValorNumerico(celda), QStringLiteral("0.00"), false);
}

std::optional<QString> RechazoEtiquetas(const QString &codigo, const QStringList &cantidades)
{
    // Trimming serves only this test. Spaces around a code stay in it and are encoded, since Code
    // 39 has a space.
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("Escriba el código que llevarán las etiquetas.");
    if (const auto malo = CaracterFueraDeCodigo39(codigo))
        return QStringLiteral(
                   "El código \"%1\" no se puede imprimir en código de barras: no admite el carácter \"%2\".")
            .arg(codigo, *malo);
    // An empty list passes; whether there is anything to print is left to the caller.
    for (const QString &cantidad : cantidades) {
        if (const auto malo = CaracterFueraDeCodigo39(cantidad))
            return QStringLiteral("La cantidad \"%1\" no se puede imprimir en código de barras: no admite el carácter "
                                  "\"%2\".")
                .arg(cantidad, *malo);
    }
    return std::nullopt;
}

void DibujarEtiqueta(QPainter &pintor, double resolucion, const DatosEtiqueta &datos, const QString &cantidad)
{
    pintor.save();
    pintor.setPen(Qt::black);
    // The bars end at 0.5 + 0.756 = 1.256 cm and their text goes below, above the description at
    // 1.7 cm. A code of 20 characters is 22 * 16 - 1 = 351 units, about 8.85 cm of the 10.1 cm
    // between the margins.
    codigoDeBarras(pintor, resolucion, 0.1, 0.5, 28, datos.codigo);
    const QString producto = datos.producto.left(50);
    const double linea2 = escribir(pintor, puntosDe(0.1, resolucion), puntosDe(1.7, resolucion), 13, producto.left(25));
    // A description of 40 characters splits into 25 and 15; one of 25 or fewer leaves this line
    // empty.
    escribir(pintor, 0, linea2, 13, producto.mid(25));
    // The picture is scaled to fill 3.0 by 1.4 cm whatever its proportions, and ends at 4.4 cm,
    // just above the date.
    if (!datos.logo.isNull())
        pintor.drawImage(QRectF(puntosDe(0.1, resolucion), puntosDe(3.0, resolucion), puntosDe(3.0, resolucion),
                                puntosDe(1.4, resolucion)),
                         datos.logo);
    escribir(pintor, puntosDe(5.0, resolucion), puntosDe(3.0, resolucion), 32, cantidad);
    codigoDeBarras(pintor, resolucion, 5.5, 4.2, 20, cantidad);
    escribir(pintor, puntosDe(0.1, resolucion), puntosDe(4.5, resolucion), 7,
             FormatoFecha(datos.fecha.startOfDay(), QStringLiteral("dd mmm yyyy")));
    pintor.restore();
}

// Expects values that already passed RechazoEtiquetas: a character Code 39 lacks would otherwise
// throw from the drawing, with the job already begun.
void ImprimirEtiqueta(const DatosEtiqueta &datos, const QString &cantidad)
{
    const QString nombre = ImpresoraEnUso();
    QPrinter impresora(QPrinter::HighResolution);
    Impresoras().preparar(impresora, nombre);
    // The layout must be in place before begin(), which starts the page with it.
    impresora.setPageLayout(QPageLayout(kPapelEtiqueta, QPageLayout::Portrait,
                                        QMarginsF(kMargenMm, kMargenMm, kMargenMm, kMargenMm),
                                        QPageLayout::Millimeter));
    impresora.setDocName(QStringLiteral("Etiqueta ") + datos.codigo);
    // Used only in the error messages, so that they name a printer even when none was chosen.
    const QString destino = nombre.isEmpty() ? ImpresoraPredeterminada() : nombre;
    QPainter pintor;
    if (!pintor.begin(&impresora))
        throw ErrorVeltrano(QStringLiteral("No se pudo imprimir la etiqueta en la impresora ") + destino);
    DibujarEtiqueta(pintor, impresora.resolution(), datos, cantidad);
    // end() closes the job and is checked as well, because a job that began can still fail here.
    if (!pintor.end())
        throw ErrorVeltrano(QStringLiteral("No se pudo terminar la etiqueta en la impresora ") + destino);
}

void ImprimirEtiquetas(const DatosEtiqueta &datos, const QStringList &cantidades)
{
    if (const auto rechazo = RechazoEtiquetas(datos.codigo, cantidades))
        throw ErrorVeltrano(*rechazo);
    for (const QString &cantidad : cantidades)
        ImprimirEtiqueta(datos, cantidad);
}
