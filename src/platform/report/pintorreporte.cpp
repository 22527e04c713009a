#include "pintorreporte.h"

#include "platform/error.h"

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

} // namespace

QPageLayout DisposicionReporte(OrientacionReporte orientacion)
{
    return QPageLayout(QPageSize(QPageSize::Letter),
                       orientacion == OrientacionReporte::Vertical ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0));
}

void PintarPaginaReporte(QPainter &pintor, const PaginaReporte &pagina, double dpiX, double dpiY)
{
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.scale(dpiX / kTwipsPorPulgada, dpiY / kTwipsPorPulgada);
    for (const ElementoPagina &e : pagina.elementos) {
        switch (e.tipo) {
        case TipoElementoPagina::Texto: {
            QFont fuente(e.fuente);
            fuente.setPixelSize(std::max(1, int(std::lround(e.puntos * 20))));
            fuente.setBold(e.negrita);
            pintor.setFont(fuente);
            pintor.setPen(e.color);
            const int banderas = int(alineacionQt(e.alineacion)) | Qt::AlignTop
                                 | (e.ajustar ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine));
            // Text beyond its control's box is cut, as the columns of a
            // list must never run into each other.
            pintor.save();
            pintor.setClipRect(e.rect);
            pintor.drawText(e.rect, banderas, e.texto);
            pintor.restore();
            break;
        }
        case TipoElementoPagina::Linea:
            pintor.setPen(QPen(e.color, kGrosorTwips));
            pintor.drawLine(e.rect.topLeft(), QPoint(e.rect.left() + e.rect.width(), e.rect.top() + e.rect.height()));
            break;
        case TipoElementoPagina::Caja:
            pintor.setPen(QPen(e.color, kGrosorTwips));
            pintor.setBrush(Qt::NoBrush);
            pintor.drawRect(e.rect);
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
        PintarPaginaReporte(pintor, documento.paginas.at(p - 1), dpiX, dpiY);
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
    if (!archivo.open(QIODevice::WriteOnly))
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
