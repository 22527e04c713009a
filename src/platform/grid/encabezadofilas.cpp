/*
 * Paints the first fixed column, column 0, as the vertical header, whose width follows that column
 * and is 0 when no column is fixed.
 */
#include "encabezadofilas.h"

#include "pintorcelda.h"
#include "rejilla.h"

#include <QPainter>

EncabezadoFilas::EncabezadoFilas(Rejilla *rejilla)
    : EncabezadoRejilla(Qt::Vertical, rejilla)
{
    setSectionResizeMode(QHeaderView::Fixed);
}

QSize EncabezadoFilas::sizeHint() const
{
    return QSize(m_rejilla->columnasFijas() > 0 ? m_rejilla->anchoColumnaPx(0) : 0, defaultSectionSize());
}

void EncabezadoFilas::paintSection(QPainter *p, const QRect &rect, int seccion) const
{
    const ModeloRejilla *m = m_rejilla->m_modelo;
    const int fila = seccion + m->filasFijas();
    // Without a fixed column, or past the model's last row, there is nothing to draw.
    if (m->columnasFijas() == 0 || fila >= m->filas())
        return;
    PintorCelda{m_rejilla, m}.pintar(p, fila, 0, rect, true, false, false);
}
