#include "pintorreporte.h"
#include "platform/permisosarchivo.h"

#include "platform/error.h"
#include "platform/printers/impresoras.h"
#include "platform/ui/interfazusuario.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <cmath>

namespace {

constexpr double kTwipsPorPulgada = 1440.0;
// The pen of rules and boxes: one point.
constexpr int kGrosorTwips = 20;

Qt::Alignment alineacionQt(AlineacionReporte a)
{
    switch (a) {
    case AlineacionReporte::Centro:
        return Qt::AlignHCenter;
    case AlineacionReporte::Derecha:
        return Qt::AlignRight;
    case AlineacionReporte::Izquierda:
        break;
    }
    return Qt::AlignLeft;
}

// The lines as the layout broke them: never broken again here, so that every
// device prints the same lines.
void pintarTexto(QPainter &pintor, const ElementoPagina &e)
{
    if (e.fondo.isValid())
        pintor.fillRect(e.rect, e.fondo);
    if (e.borde.isValid()) {
        pintor.setPen(QPen(e.borde, kGrosorTwips));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRect(e.rect);
    }
    QFont fuente(FamiliaFuenteReporte(e.fuente));
    fuente.setPixelSize(std::max(1, int(std::lround(e.puntos * 20))));
    fuente.setBold(e.negrita);
    fuente.setItalic(e.cursiva);
    pintor.setFont(fuente);
    pintor.setPen(e.color);
    const int alto = int(e.lineas.size()) * e.interlineado;
    int y = e.rect.top();
    if (e.alineacionVertical == AlineacionVerticalReporte::Centro)
        y += (e.rect.height() - alto) / 2;
    else if (e.alineacionVertical == AlineacionVerticalReporte::Abajo)
        y += e.rect.height() - alto;
    // Text beyond its control's box is cut, as the columns of a list must
    // never run into each other; a text within its box needs no cut, which
    // a PDF file would carry for every text.
    bool cabe = alto <= e.rect.height();
    if (cabe) {
        const QFontMetricsF medida(fuente);
        for (const QString &linea : e.lineas)
            cabe = cabe && medida.horizontalAdvance(linea) <= e.rect.width();
    }
    if (!cabe) {
        pintor.save();
        pintor.setClipRect(e.rect);
    }
    const int banderas = int(alineacionQt(e.alineacion)) | Qt::AlignTop | Qt::TextSingleLine;
    for (const QString &linea : e.lineas) {
        pintor.drawText(QRect(e.rect.left(), y, e.rect.width(), e.interlineado), banderas, linea);
        y += e.interlineado;
    }
    if (!cabe)
        pintor.restore();
}

void pintarForma(QPainter &pintor, const ElementoPagina &e)
{
    pintor.setPen(QPen(e.color, kGrosorTwips));
    pintor.setBrush(e.fondo.isValid() ? QBrush(e.fondo) : QBrush(Qt::NoBrush));
    QRect caja = e.rect;
    const bool cuadrada = e.forma == FormaReporte::Cuadrado || e.forma == FormaReporte::Circulo
                          || e.forma == FormaReporte::CuadradoRedondeado;
    if (cuadrada) {
        const int lado = std::min(caja.width(), caja.height());
        caja = QRect(caja.center().x() - lado / 2, caja.center().y() - lado / 2, lado, lado);
    }
    const double radio = std::min(caja.width(), caja.height()) / 8.0;
    switch (e.forma) {
    case FormaReporte::Rectangulo:
    case FormaReporte::Cuadrado:
        pintor.drawRect(caja);
        break;
    case FormaReporte::Ovalo:
    case FormaReporte::Circulo:
        pintor.drawEllipse(caja);
        break;
    case FormaReporte::RectanguloRedondeado:
    case FormaReporte::CuadradoRedondeado:
        pintor.drawRoundedRect(caja, radio, radio);
        break;
    }
}

} // namespace

QPageLayout DisposicionReporte(OrientacionReporte orientacion)
{
    return QPageLayout(QPageSize(QPageSize::Letter),
                       orientacion == OrientacionReporte::Vertical ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0));
}

void PintarPaginaReporte(QPainter &pintor, const PaginaReporte &pagina, double dpiX, double dpiY, const QImage &fondo)
{
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.scale(dpiX / kTwipsPorPulgada, dpiY / kTwipsPorPulgada);
    if (!fondo.isNull()) {
        const QRectF papel = pintor.worldTransform().inverted().mapRect(QRectF(pintor.viewport()));
        pintor.drawImage(papel, fondo);
    }
    for (const ElementoPagina &e : pagina.elementos) {
        switch (e.tipo) {
        case TipoElementoPagina::Texto:
            pintarTexto(pintor, e);
            break;
        case TipoElementoPagina::Linea:
            pintor.setPen(QPen(e.color, kGrosorTwips));
            if (e.inclinacion == InclinacionLinea::Descendente)
                pintor.drawLine(e.rect.topLeft(), e.rect.topLeft() + QPoint(e.rect.width(), e.rect.height()));
            else
                pintor.drawLine(e.rect.topLeft() + QPoint(0, e.rect.height()),
                                e.rect.topLeft() + QPoint(e.rect.width(), 0));
            break;
        case TipoElementoPagina::Caja:
            pintarForma(pintor, e);
            break;
        case TipoElementoPagina::Imagen:
            pintor.save();
            pintor.setClipRect(e.rect);
            if (e.fondo.isValid())
                pintor.fillRect(e.rect, e.fondo);
            // A PDF stores a colour picture as JPEG unless told otherwise,
            // which blurs a bar code's modules; scaling with smoothing
            // greys their edges on any device.
            if (e.codigoBarras) {
                pintor.setRenderHint(QPainter::LosslessImageRendering);
                pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
            }
            if (!e.imagen.isNull())
                pintor.drawImage(QRectF(e.rectImagen.translated(e.rect.topLeft())), e.imagen);
            pintor.restore();
            if (e.borde.isValid()) {
                pintor.setPen(QPen(e.borde, kGrosorTwips));
                pintor.setBrush(Qt::NoBrush);
                pintor.drawRect(e.rect);
            }
            break;
        }
    }
    pintor.restore();
}

void PintarReporte(const DocumentoReporte &documento, QPagedPaintDevice &dispositivo, int desde, int hasta)
{
    const int total = int(documento.paginas.size());
    const int primera = desde > 0 ? std::min(desde, total) : 1;
    const int ultima = hasta > 0 ? std::min(hasta, total) : total;
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        throw ErrorVeltrano(QStringLiteral("No se pudo abrir el dispositivo de impresión"));
    const double dpiX = dispositivo.logicalDpiX();
    const double dpiY = dispositivo.logicalDpiY();
    for (int p = primera; p <= ultima; ++p) {
        if (p > primera)
            dispositivo.newPage();
        PintarPaginaReporte(pintor, documento.paginas.at(p - 1), dpiX, dpiY, documento.fondo);
    }
    pintor.end();
}

void ImprimirReporte(const DocumentoReporte &documento, QPrinter &impresora)
{
    impresora.setFullPage(true);
    impresora.setPageLayout(DisposicionReporte(documento.orientacion));
    int desde = 0;
    int hasta = 0;
    if (impresora.printRange() == QPrinter::PageRange) {
        desde = impresora.fromPage();
        hasta = impresora.toPage();
    }
    PintarReporte(documento, impresora, desde, hasta);
}

void GuardarReportePdf(const DocumentoReporte &documento, const QString &ruta, const QString &titulo)
{
    QSaveFile archivo(ruta);
    // It prints the company's documents and lists: its owner's (and the
    // installation group's) alone, as the XML beside it.
    if (!archivo.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(archivo, ruta))
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir el archivo ") + ruta + QStringLiteral(": ")
                            + archivo.errorString());
    {
        QPdfWriter pdf(&archivo);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("Veltrano"));
        pdf.setResolution(600);
        pdf.setPageLayout(DisposicionReporte(documento.orientacion));
        PintarReporte(documento, pdf);
    }
    if (!archivo.commit())
        throw ErrorVeltrano(QStringLiteral("No se pudo escribir el archivo ") + ruta + QStringLiteral(": ")
                            + archivo.errorString());
}

bool ImprimirReporteEn(const DocumentoReporte &documento, const QString &impresora, const QString &titulo,
                       bool conDialogo)
{
    QPrinter destino(QPrinter::HighResolution);
    Impresoras().preparar(destino, impresora);
    destino.setDocName(titulo);
    destino.setFullPage(true);
    destino.setPageLayout(DisposicionReporte(documento.orientacion));
    destino.setFromTo(1, int(documento.paginas.size()));
    if (conDialogo && !ui().elegirImpresora(destino))
        return false;
    // The paper of the printer the job goes to: the one the dialog chose.
    QString usada = destino.outputFormat() == QPrinter::NativeFormat ? destino.printerName() : QString();
    if (usada.isEmpty())
        usada = impresora.isEmpty() ? ImpresoraPredeterminada() : impresora;
    ComprobarPapelReporte(documento, PapelImpresora(usada));
    ImprimirReporte(documento, destino);
    return true;
}
