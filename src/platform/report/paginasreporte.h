#pragma once

#include "platform/report/paginacionreporte.h"

#include <QAbstractScrollArea>

// The pages of a laid-out report on screen, one under the other, painted
// straight from the model and only those in view: a report of a thousand
// pages shows its first one as fast as a report of one.
class PaginasReporte : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PaginasReporte(const DocumentoReporte &documento, QWidget *padre = nullptr);

    int pageCount() const { return int(m_documento.paginas.size()); }
    // The page at the top of the view, from 1.
    int currentPage() const;
    void setCurrentPage(int pagina);
    // The size against the page at the screen's resolution (1, its real size).
    qreal zoomFactor() const;
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitInView();

Q_SIGNALS:
    void previewChanged();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Modo { Ancho, Pagina, Libre };
    // Screen dots per twip.
    double escala() const;
    QSize tamanoPagina() const;
    void actualizarBarras();
    void fijarZoom(double zoom);
    void avisarFallo(const QString &texto);

    const DocumentoReporte &m_documento;
    Modo m_modo = Modo::Ancho;
    double m_zoom = 1;
    bool m_fallo = false; // a page could not be laid out
};
