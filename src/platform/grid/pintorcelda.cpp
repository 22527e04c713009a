/*
 * Draws grid cells with a QPainter and walks the visible sections of a header for a caller's
 * callback. A cell is built in layers, from the background through check mark, picture and text to
 * grid lines, its own border and the focus frame, each painted over those before it. The check
 * mark and the picture move the left edge of the room left for what follows. Cell colours, fonts
 * and text come resolved from the model in grid coordinates; line types, selection colours and the
 * focus style come from the grid.
 */
#include "pintorcelda.h"

#include "modelorejilla.h"
#include "rejilla.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

QString paraPintar(QString texto)
{
    // The pair goes first: replacing lone carriage returns first would turn each "\r\n" into two
    // line breaks.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

} // namespace

QRect rectMarca(const QRect &celda)
{
    // A square of 13 pixels, 3 in from the left and centred in height: in a cell 21 high it starts
    // 4 below the top.
    return QRect(celda.left() + 3, celda.top() + (celda.height() - 13) / 2, 13, 13);
}

void pintarEncabezado(QHeaderView *h, QPaintEvent *e,
                      const std::function<void(QPainter *, const QRect &, int)> &seccion)
{
    QPainter p(h->viewport());
    p.fillRect(e->rect(), QColor(128, 128, 128));
    if (h->count() == 0)
        return;
    const bool vertical = h->orientation() == Qt::Vertical;
    // visualIndexAt() answers -1 for a position past the last section; the two checks below then
    // fall back to the first and last sections.
    int primera = h->visualIndexAt(vertical ? e->rect().top() : e->rect().left());
    int ultima = h->visualIndexAt(vertical ? e->rect().bottom() : e->rect().right());
    if (primera < 0)
        primera = 0;
    if (ultima < 0)
        ultima = h->count() - 1;
    for (int v = primera; v <= ultima; ++v) {
        const int logica = h->logicalIndex(v);
        if (logica < 0 || h->isSectionHidden(logica))
            continue;
        const int pos = h->sectionViewportPosition(logica);
        const int tam = h->sectionSize(logica);
        const QRect r = vertical ? QRect(0, pos, h->viewport()->width(), tam)
                                 : QRect(pos, 0, tam, h->viewport()->height());
        // Saved and restored for each section, so a pen, font or clip set by the callback does not
        // reach the next one.
        p.save();
        seccion(&p, r, logica);
        p.restore();
    }
}

void PintorCelda::lineas(QPainter *p, const QRect &r, int tipo, const QColor &color) const
{
    if (tipo <= 0)
        return;
    if (tipo == 1) {
        p->setPen(color);
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
    } else {
        // The raised look: white above and at the left, then grey at the right and below. Grey is
        // drawn last and so keeps the corners both share.
        p->setPen(QColor(255, 255, 255));
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.topLeft(), r.bottomLeft());
        p->setPen(QColor(128, 128, 128));
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
    }
}

void PintorCelda::pintar(QPainter *p, int fila, int columna, const QRect &celda, bool fija, bool resaltar,
                         bool actual) const
{
    const AspectoCelda *a = modelo->aspecto(fila, columna);
    p->fillRect(celda, resaltar ? rejilla->colorSeleccion() : modelo->fondoDe(fila, columna));
    QRect contenido = celda.adjusted(2, 1, -2, -1);
    if (a && a->marca != MarcaCelda::Ninguna) {
        QStyleOptionViewItem o;
        o.rect = rectMarca(celda);
        o.state = QStyle::State_Enabled;
        o.state |= a->marca == MarcaCelda::Marcada         ? QStyle::State_On
                   : a->marca == MarcaCelda::Indeterminada ? QStyle::State_NoChange
                                                           : QStyle::State_Off;
        rejilla->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &o, p, rejilla);
        // In a cell starting at 0 the mark covers pixels 3 to 15, so the picture or text after it
        // starts at 19.
        contenido.setLeft(o.rect.right() + 4);
    }
    if (a && a->conImagen()) {
        QPixmap im = *a->imagen;
        if (im.height() > contenido.height() || im.width() > contenido.width())
            im = im.scaled(contenido.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p->drawPixmap(contenido.left(), contenido.top() + (contenido.height() - im.height()) / 2, im);
        contenido.setLeft(contenido.left() + im.width() + 2);
    }
    const QString texto = modelo->textoMostrado(fila, columna);
    if (!texto.isEmpty()) {
        p->save();
        p->setClipRect(celda);
        p->setFont(modelo->fuenteDe(fila, columna));
        p->setPen(resaltar ? rejilla->colorTextoSeleccion() : modelo->textoDe(fila, columna));
        const Qt::Alignment alineacion = ModeloRejilla::alineacionQt(modelo->alineacionDe(fila, columna));
        QString pintado = paraPintar(texto);
        // Centred text wider than its cell would lose both ends: it loses its
        // end, marked, as left-aligned text does at the cell's edge.
        if ((alineacion & Qt::AlignHCenter) && !pintado.contains(QLatin1Char('\n')))
            pintado = p->fontMetrics().elidedText(pintado, Qt::ElideRight, contenido.width());
        p->drawText(contenido, int(alineacion), pintado);
        p->restore();
    }
    lineas(p, celda, fija ? rejilla->lineasFijas() : rejilla->lineas(),
           fija ? rejilla->colorLineas().darker(130) : rejilla->colorLineas());
    if (a && !a->borde.vacio()) {
        const BordeCelda &b = a->borde;
        if (b.izquierda)
            p->fillRect(QRect(celda.left(), celda.top(), b.izquierda, celda.height()), b.color);
        if (b.arriba)
            p->fillRect(QRect(celda.left(), celda.top(), celda.width(), b.arriba), b.color);
        // QRect::right() is the last pixel inside, hence the + 1: in a cell from 0 to 39 a border
        // of 2 covers 38 and 39.
        if (b.derecha)
            p->fillRect(QRect(celda.right() + 1 - b.derecha, celda.top(), b.derecha, celda.height()), b.color);
        if (b.abajo)
            p->fillRect(QRect(celda.left(), celda.bottom() + 1 - b.abajo, celda.width(), b.abajo), b.color);
    }
    if (actual && rejilla->rectanguloFoco() != Rejilla::Foco::Ninguno) {
        p->save();
        QPen pluma(QColor(0, 0, 0));
        switch (rejilla->rectanguloFoco()) {
        case Rejilla::Foco::Ligero:
            pluma.setStyle(Qt::DotLine);
            break;
        case Rejilla::Foco::Grueso:
            pluma.setWidth(2);
            break;
        default:
            break;
        }
        p->setPen(pluma);
        p->setBrush(Qt::NoBrush);
        // With a 1 pixel pen drawRect() reaches one pixel past the rectangle at the right and
        // below, so it is shortened there; the 2 pixel pen straddles the edge and is moved in by 1
        // on each side.
        p->drawRect(pluma.width() == 2 ? celda.adjusted(1, 1, -1, -1) : celda.adjusted(0, 0, -1, -1));
        p->restore();
    }
}
