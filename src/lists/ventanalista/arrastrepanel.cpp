/*
 * Drags a floating panel as a dashed outline and puts it down on a list grid. ArrastrarPanel keeps
 * the grab point in the shared ArrastrePanel and hides the panel; the outline's hot spot and the
 * final position are then worked out from that same point. The panel stays hidden until one of the
 * drop functions shows it again.
 */
#include "arrastrepanel.h"

#include "platform/grid/rejilla.h"
#include "platform/grid/twips.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QWidget>

void ArrastrarPanel(QWidget *panel, ArrastrePanel &arrastre, int boton, double x, double y,
                    const std::function<void()> &iniciar)
{
    if (!panel || boton != 1)
        return;
    arrastre.x = x;
    arrastre.y = y;
    panel->hide();
    if (iniciar)
        iniciar();
}

void SoltarPanelEnLista(QWidget *panel, const ArrastrePanel &arrastre, double x, double y)
{
    if (!panel)
        return;
    panel->setVisible(true);
    // The grab point is taken off so the panel lands as it was held: a drop at x 3000 grabbed at
    // 400 gives 3000 - 400 - 60 = 2540 twips.
    panel->move(TwipsAPixeles(qRound(x - arrastre.x - 60)), TwipsAPixeles(qRound(y - arrastre.y - 60)));
    panel->raise();
}

bool RecibirPanelEnLista(Rejilla &grid, QEvent *evento, QWidget *panel, const ArrastrePanel &arrastre)
{
    if (evento->type() != QEvent::DragEnter && evento->type() != QEvent::DragMove && evento->type() != QEvent::Drop)
        return false;
    // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves the
    // three types let through above.
    auto *arrastrado = static_cast<QDropEvent *>(evento);
    if (!arrastrado->mimeData()->hasFormat(QString::fromLatin1(kTipoPanelArrastrado)))
        return false;
    if (evento->type() == QEvent::Drop) {
        // The event's position is the viewport's, while SoltarPanelEnLista takes the grid's.
        const QPoint p = grid.viewport()->mapTo(&grid, arrastrado->position().toPoint());
        SoltarPanelEnLista(panel, arrastre, PixelesATwips(p.x()), PixelesATwips(p.y()));
    }
    // Enter and move are accepted too, or Qt would not deliver the drop.
    arrastrado->acceptProposedAction();
    return true;
}

void TerminarArrastrePanel(QWidget *panel)
{
    if (panel)
        panel->setVisible(true);
}

void ArrastrarContornoPanel(QWidget *panel, const ArrastrePanel &arrastre)
{
    auto *drag = new QDrag(panel);
    auto *datos = new QMimeData;
    datos->setData(QString::fromLatin1(kTipoPanelArrastrado), panel->objectName().toUtf8());
    drag->setMimeData(datos);
    QPixmap contorno(panel->size());
    contorno.fill(Qt::transparent);
    {
        QPainter pintor(&contorno);
        pintor.setPen(QPen(Qt::black, 2, Qt::DashLine));
        pintor.drawRect(contorno.rect().adjusted(1, 1, -2, -2));
    }
    drag->setPixmap(contorno);
    drag->setHotSpot(QPoint(TwipsAPixeles(int(arrastre.x)), TwipsAPixeles(int(arrastre.y))));
    drag->exec(Qt::MoveAction);
}

void SoltarPanel(QWidget *panel, int boton)
{
    if (!panel || boton != 1)
        return;
    panel->setVisible(true);
    panel->raise();
}
