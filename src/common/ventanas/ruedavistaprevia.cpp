#include "ruedavistaprevia.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

// Wheel scrolling of report previews.
//
// Wheel events go to the widget under the pointer, which inside a preview is
// the page display's viewport, and climb to the parents while ignored. One
// application-wide filter sees each step of that climb: inside a window with
// wheel scrolling on, a wheel event that reaches the page display (or any of
// its parts) or the window itself is taken and turned into one scroll-bar step,
// so the display's own wheel handling (several lines per notch) never runs.
// Other widgets of the window (a zoom box) keep their own handling first.

namespace {

// The first scroll area inside the window, nearest levels first, not looking
// into other windows (the list of a combo box is a popup window of its own).
QAbstractScrollArea *paginaDe(QWidget *ventana)
{
    QList<QWidget *> nivel{ventana};
    while (!nivel.isEmpty()) {
        QList<QWidget *> siguiente;
        for (QWidget *w : std::as_const(nivel)) {
            for (QObject *o : w->children()) {
                auto *hijo = qobject_cast<QWidget *>(o);
                if (!hijo || hijo->isWindow())
                    continue;
                if (auto *area = qobject_cast<QAbstractScrollArea *>(hijo))
                    return area;
                siguiente.append(hijo);
            }
        }
        nivel = siguiente;
    }
    return nullptr;
}

class FiltroRueda : public QObject
{
public:
    QList<QPointer<QWidget>> ventanas;

    QWidget *ventanaDe(QWidget *w) const
    {
        for (QWidget *p = w; p; p = p->parentWidget()) {
            if (ventanas.contains(p))
                return p;
            if (p->isWindow())
                break;
        }
        return nullptr;
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::Wheel || !objeto->isWidgetType())
            return false;
        auto *rueda = static_cast<QWheelEvent *>(evento);
        const int giro = rueda->angleDelta().y();
        if (giro == 0) // a sideways tilt is not a wheel turn
            return false;
        auto *receptor = static_cast<QWidget *>(objeto);
        QWidget *ventana = ventanaDe(receptor);
        if (!ventana)
            return false;
        QAbstractScrollArea *pagina = paginaDe(ventana);
        if (!pagina)
            return false;
        if (receptor != ventana && receptor != pagina && !pagina->isAncestorOf(receptor))
            return false;
        pagina->verticalScrollBar()->triggerAction(giro < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                            : QAbstractSlider::SliderSingleStepSub);
        rueda->accept();
        return true;
    }
};

QPointer<FiltroRueda> &filtroRueda()
{
    static QPointer<FiltroRueda> f;
    return f;
}

void quitarVentana(QWidget *ventana)
{
    FiltroRueda *f = filtroRueda();
    if (!f)
        return;
    f->ventanas.removeIf([ventana](const QPointer<QWidget> &p) { return !p || p == ventana; });
    if (f->ventanas.isEmpty()) {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(f);
        delete f;
    }
}

} // namespace

void ActivarScroll(QWidget *ventana)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!ventana || !app)
        return;
    QPointer<FiltroRueda> &f = filtroRueda();
    if (!f) {
        f = new FiltroRueda;
        app->installEventFilter(f);
    }
    if (f->ventanas.contains(ventana))
        return;
    f->ventanas.append(ventana);
    QObject::connect(ventana, &QObject::destroyed, f, [ventana] { quitarVentana(ventana); });
}

void DesactivarScroll(QWidget *ventana)
{
    if (!ventana)
        return;
    if (FiltroRueda *f = filtroRueda())
        QObject::disconnect(ventana, &QObject::destroyed, f, nullptr);
    quitarVentana(ventana);
}
