/*
 * Paints the fixed rows in the horizontal header and tells which of them lies under a height. Each
 * section paints its own column through all the fixed rows, top to bottom, using the same row
 * heights that altoTotal adds up for the header's size and filaEn walks to find a row.
 */
#include "encabezadocolumnas.h"

#include "pintorcelda.h"
#include "rejilla.h"

#include <QPainter>

EncabezadoColumnas::EncabezadoColumnas(Rejilla *rejilla)
    : EncabezadoRejilla(Qt::Horizontal, rejilla)
{
    setDefaultSectionSize(TwipsAPixeles(Rejilla::kAnchoPredeterminado));
}

int EncabezadoColumnas::altoTotal() const
{
    int alto = 0;
    for (int f = 0; f < m_rejilla->filasFijas(); ++f)
        alto += m_rejilla->altoFilaPx(f);
    return alto;
}

QSize EncabezadoColumnas::sizeHint() const
{
    return QSize(QHeaderView::sizeHint().width(), altoTotal());
}

// With rows 20 and 30 pixels high, y 25 gives row 1, and y 50 or a negative y gives -1. A row of
// height 0 is never found.
int EncabezadoColumnas::filaEn(int y) const
{
    int arriba = 0;
    for (int f = 0; f < m_rejilla->filasFijas(); ++f) {
        const int alto = m_rejilla->altoFilaPx(f);
        if (y >= arriba && y < arriba + alto)
            return f;
        arriba += alto;
    }
    return -1;
}

void EncabezadoColumnas::paintSection(QPainter *p, const QRect &rect, int seccion) const
{
    const ModeloRejilla *m = m_rejilla->m_modelo;
    const int cf = m->columnasFijas();
    const int columna = seccion + cf;
    if (columna >= m->columnas())
        return;
    PintorCelda pintor{m_rejilla, m};
    int y = rect.top();
    for (int f = 0; f < m->filasFijas(); ++f) {
        const int alto = m_rejilla->altoFilaPx(f);
        if (alto <= 0)
            continue;
        QRect celda(rect.left(), y, rect.width(), alto);
        // Equal texts side by side form one cell: in "A", "B", "B" the last two are joined. Hidden
        // columns are stepped over, so they do not split a cell, and both ends stay visible
        // sections with a valid position.
        if (m_rejilla->filaCombinada(f)) {
            const QString t = m->texto(f, columna);
            int izq = columna, der = columna;
            for (int c = columna - 1; c >= cf; --c) {
                if (isSectionHidden(c - cf))
                    continue;
                if (m->texto(f, c) != t)
                    break;
                izq = c;
            }
            for (int c = columna + 1; c < m->columnas(); ++c) {
                if (isSectionHidden(c - cf))
                    continue;
                if (m->texto(f, c) != t)
                    break;
                der = c;
            }
            const int x1 = sectionViewportPosition(izq - cf);
            const int x2 = sectionViewportPosition(der - cf) + sectionSize(der - cf);
            celda = QRect(x1, y, x2 - x1, alto);
        }
        p->save();
        // Each section draws the whole merged cell but shows only its own slice, so the text runs
        // on unbroken across the sections.
        p->setClipRect(QRect(rect.left(), y, rect.width(), alto));
        pintor.pintar(p, f, columna, celda, true, false, false);
        p->restore();
        y += alto;
    }
}
