/*
 * Draws a report's pages as a column of sheets on grey inside a scroll area. One scale, screen
 * dots per twip, gives the page size, and from it come the scroll ranges, the current page and
 * each sheet's place. Scroll positions are in dots of that scale, so a change of zoom or mode
 * reads the current page first, then resets the bars, then returns to the page. Painting reads
 * only the pages at the view, so those on demand are laid out as they are reached.
 */
#include "paginasreporte.h"

#include "platform/error.h"
#include "platform/grid/estilobarras.h"
#include "platform/report/pintorreporte.h"
#include "platform/ui/interfazusuario.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSeparacion = 16; // dots between pages and round them
constexpr double kPasoZoom = 1.25;

} // namespace

// Keeps a reference to the document, not a copy: it must outlive the view.
PaginasReporte::PaginasReporte(const DocumentoReporte &documento, QWidget *padre)
    : QAbstractScrollArea(padre)
    , m_documento(documento)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // The view paints every dot of what it is asked to (the grey, the
    // shadows, the pages): the window under it need not fill it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setStyle(EstiloBarrasEnBandas());
    horizontalScrollBar()->setStyle(EstiloBarrasEnBandas());
    actualizarBarras();
}

// The fitting modes divide the view, less a gap on each side, by the paper; Libre takes the real
// size times m_zoom. At 96 dpi and zoom 1, a paper 12240 twips wide takes 816 dots (12240 * 96 /
// 1440).
double PaginasReporte::escala() const
{
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double real = dpi / 1440.0;
    const int ancho = std::max(1, viewport()->width() - 2 * kSeparacion);
    const int alto = std::max(1, viewport()->height() - 2 * kSeparacion);
    switch (m_modo) {
    case Modo::Ancho:
        return double(ancho) / m_documento.anchoPapel();
    case Modo::Pagina:
        return std::min(double(ancho) / m_documento.anchoPapel(), double(alto) / m_documento.altoPapel());
    case Modo::Libre:
        break;
    }
    return real * m_zoom;
}

// Worked back from the scale in use, so it holds in the fitting modes too, where m_zoom plays no
// part: zoomIn and zoomOut step from the size on screen.
qreal PaginasReporte::zoomFactor() const
{
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return escala() / (dpi / 1440.0);
}

QSize PaginasReporte::tamanoPagina() const
{
    const double e = escala();
    return QSize(int(std::lround(m_documento.anchoPapel() * e)), int(std::lround(m_documento.altoPapel() * e)));
}

void PaginasReporte::actualizarBarras()
{
    const QSize p = tamanoPagina();
    const int paso = p.height() + kSeparacion;
    // With 3 pages 1000 dots high, paso is 1016 and alto 3064: a view 600 high scrolls to 2464,
    // one 1200 high to 2032, the last page's place, instead of 1864.
    const int alto = kSeparacion + pageCount() * paso;
    // Room after the last page, so that any page can stand at the top.
    verticalScrollBar()->setRange(0, std::max({0, (pageCount() - 1) * paso, alto - viewport()->height()}));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, p.height() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, p.width() + 2 * kSeparacion - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(std::max(1, p.width() / 20));
}

int PaginasReporte::currentPage() const
{
    if (pageCount() == 0)
        return 0;
    const int paso = tamanoPagina().height() + kSeparacion;
    // Half a step is added, so the number changes once a page is half scrolled past: with a step
    // of 1016, position 507 is page 1 and 508 is page 2.
    const int y = verticalScrollBar()->value() + paso / 2;
    return std::clamp(y / std::max(1, paso) + 1, 1, pageCount());
}

void PaginasReporte::setCurrentPage(int pagina)
{
    if (pageCount() == 0)
        return;
    pagina = std::clamp(pagina, 1, pageCount());
    verticalScrollBar()->setValue((pagina - 1) * (tamanoPagina().height() + kSeparacion));
    // setValue is silent when the value stays the same, as after a zoom on page 1, so the repaint
    // and the signal are also made here.
    viewport()->update();
    Q_EMIT previewChanged();
}

void PaginasReporte::fijarZoom(double zoom)
{
    const int pagina = currentPage();
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    m_modo = Modo::Libre;
    actualizarBarras();
    setCurrentPage(pagina);
}

void PaginasReporte::zoomIn()
{
    fijarZoom(zoomFactor() * kPasoZoom);
}

void PaginasReporte::zoomOut()
{
    fijarZoom(zoomFactor() / kPasoZoom);
}

void PaginasReporte::fitToWidth()
{
    const int pagina = currentPage();
    m_modo = Modo::Ancho;
    actualizarBarras();
    setCurrentPage(pagina);
}

void PaginasReporte::fitInView()
{
    const int pagina = currentPage();
    m_modo = Modo::Pagina;
    actualizarBarras();
    setCurrentPage(pagina);
}

void PaginasReporte::paintEvent(QPaintEvent *evento)
{
    QPainter pintor(viewport());
    const QColor gris(160, 160, 165);
    const QSize p = tamanoPagina();
    if (p.isEmpty()) {
        pintor.fillRect(evento->rect(), gris);
        return;
    }
    const int paso = p.height() + kSeparacion;
    const int arriba = verticalScrollBar()->value();
    const int x = p.width() + 2 * kSeparacion <= viewport()->width() ? (viewport()->width() - p.width()) / 2
                                                                     : kSeparacion - horizontalScrollBar()->value();
    // A sheet that has just left the top still counts while its shadow shows: with a step of 1016,
    // position 2032 gives index 1.
    const int primera = std::max(0, (arriba - kSeparacion) / paso);
    const double dpi = escala() * 1440.0;
    // Each dot is filled once: the grey round the pages and their shadows,
    // then each page's white, never the one under the other.
    QList<QRect> hojas;
    QRegion alrededor(evento->rect());
    for (int i = primera; i < pageCount(); ++i) {
        const int y = kSeparacion + i * paso - arriba;
        if (y > viewport()->height())
            break;
        hojas.append(QRect(x, y, p.width(), p.height()));
        alrededor -= hojas.last().united(hojas.last().translated(3, 3));
    }
    for (const QRect &r : alrededor)
        pintor.fillRect(r, gris);
    for (int i = primera; i < primera + int(hojas.size()); ++i) {
        const QRect &hoja = hojas.at(i - primera);
        const QRect sombra = hoja.translated(3, 3);
        // The shadow's strips beside and under the page, and the grey of
        // the corners its offset uncovers.
        pintor.fillRect(QRect(hoja.right() + 1, hoja.top(), 3, 3), gris);
        pintor.fillRect(QRect(hoja.left(), hoja.bottom() + 1, 3, 3), gris);
        pintor.fillRect(QRect(hoja.right() + 1, sombra.top(), 3, sombra.height()), QColor(90, 90, 90));
        // Three dots short, because the strip beside the page already holds the shadow's bottom
        // right corner.
        pintor.fillRect(QRect(sombra.left(), hoja.bottom() + 1, sombra.width() - 3, 3), QColor(90, 90, 90));
        pintor.fillRect(hoja, Qt::white);
        pintor.save();
        pintor.setClipRect(hoja);
        pintor.translate(hoja.topLeft());
        // No exception may leave a Qt event handler. at() runs before the painter is handed over,
        // so a page that fails to lay out leaves save and restore balanced.
        try {
            PintarPaginaReporte(pintor, m_documento.paginas.at(i), dpi, dpi, m_documento.fondo);
        } catch (const ErrorVeltrano &error) {
            avisarFallo(error.descripcion());
        } catch (const std::exception &error) {
            avisarFallo(QString::fromUtf8(error.what()));
        }
        pintor.restore();
    }
}

void PaginasReporte::avisarFallo(const QString &texto)
{
    // A page is laid out when first shown: one the layout's own rules refuse
    // stays blank, and the failure is said once, after the paint.
    if (m_fallo)
        return;
    // Set before the box is queued and not cleared again, so further failures, even in this same
    // paint, add no more boxes.
    m_fallo = true;
    QTimer::singleShot(0, this, [texto] { MsgBox(texto, Botones::Aceptar, Icono::Critico); });
}

void PaginasReporte::resizeEvent(QResizeEvent *evento)
{
    const int pagina = currentPage();
    QAbstractScrollArea::resizeEvent(evento);
    actualizarBarras();
    // In Libre the scale does not depend on the view's size, so the scroll position still means
    // the same place.
    if (m_modo != Modo::Libre)
        setCurrentPage(pagina);
}

void PaginasReporte::scrollContentsBy(int, int)
{
    // The distances are not needed: paintEvent reads the bars' values and redraws the whole view.
    viewport()->update();
    Q_EMIT previewChanged();
}
