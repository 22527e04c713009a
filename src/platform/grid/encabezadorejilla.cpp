/*
 * Sets up what both grid headers share and routes their painting through pintarEncabezado, which
 * gets each subclass's paintSection as a callback.
 */
#include "encabezadorejilla.h"

#include "pintorcelda.h"
#include "rejilla.h"

EncabezadoRejilla::EncabezadoRejilla(Qt::Orientation orientacion, Rejilla *rejilla)
    : QHeaderView(orientacion, rejilla)
    , m_rejilla(rejilla)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(1);
}

void EncabezadoRejilla::paintEvent(QPaintEvent *e)
{
    pintarEncabezado(this, e, [this](QPainter *p, const QRect &r, int s) { paintSection(p, r, s); });
}
