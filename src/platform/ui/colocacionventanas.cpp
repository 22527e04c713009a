#include "colocacionventanas.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

constexpr char kColocada[] = "veltranoVentanaColocada";

// The window manager's frame around a window: known once it has been shown,
// estimated before (a title bar and thin borders).
QMargins marcoVentana(const QWidget &ventana)
{
    if (const QWindow *w = ventana.windowHandle()) {
        const QMargins m = w->frameMargins();
        if (!m.isNull())
            return m;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return {};
    return {4, 28, 4, 4};
}

bool esVentanaPropia(const QWidget &w)
{
    if (!w.isWindow())
        return false;
    const Qt::WindowType tipo = w.windowType();
    return tipo == Qt::Window || tipo == Qt::Dialog;
}

class ColocacionVentanas : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::Show || !objeto->isWidgetType())
            return false;
        auto *ventana = static_cast<QWidget *>(objeto);
        if (!esVentanaPropia(*ventana) || ventana->property(kColocada).toBool())
            return false;
        ventana->setProperty(kColocada, true);
        ColocarVentana(*ventana);
        return false;
    }
};

} // namespace

void InstalarColocacionVentanas(QApplication &app)
{
    app.installEventFilter(new ColocacionVentanas(&app));
}

QRect RectanguloVentana(const QSize &tamano, const QSize &minimo, const QMargins &marco, const QRect &sobre,
                        const QRect &pantalla)
{
    const QSize extra(marco.left() + marco.right(), marco.top() + marco.bottom());
    const QSize exterior = (tamano + extra).boundedTo(pantalla.size()).expandedTo(minimo + extra);
    QRect r(QPoint(0, 0), exterior);
    r.moveCenter(sobre.center());
    const int x = qBound(pantalla.left(), r.left(),
                         qMax(pantalla.left(), pantalla.left() + pantalla.width() - r.width()));
    const int y = qBound(pantalla.top(), r.top(),
                         qMax(pantalla.top(), pantalla.top() + pantalla.height() - r.height()));
    r.moveTo(x, y);
    return r;
}

void ColocarVentana(QWidget &ventana)
{
    const QWidget *sobre = ventana.parentWidget() ? ventana.parentWidget()->window() : QApplication::activeWindow();
    if (sobre == &ventana || (sobre && !sobre->isVisible()))
        sobre = nullptr;
    const QScreen *pantalla = sobre ? sobre->screen() : ventana.screen();
    if (!pantalla)
        return;
    const QRect libre = pantalla->availableGeometry();
    const QMargins marco = marcoVentana(ventana);
    QSize minimo = ventana.minimumSizeHint();
    minimo = minimo.isValid() ? minimo.expandedTo(ventana.minimumSize()) : ventana.minimumSize();
    // A window that placed itself keeps its place as far as the screen allows.
    const QRect base = ventana.testAttribute(Qt::WA_Moved) ? ventana.frameGeometry()
                       : sobre                             ? sobre->frameGeometry()
                                                           : libre;
    const QRect r = RectanguloVentana(ventana.size(), minimo, marco, base, libre);
    const QSize interior(r.width() - marco.left() - marco.right(), r.height() - marco.top() - marco.bottom());
    // The window's own rectangle, inside the frame: on its first show the
    // window manager has not framed it yet, and a move would put the
    // contents where the frame belongs, the title bar above the screen.
    ventana.setGeometry(QRect(r.topLeft() + QPoint(marco.left(), marco.top()), interior));
}

QSize TamanoDisenado(const QWidget &ventana)
{
    // A window that set its own size keeps it; one laid out takes what its
    // layout asks for; never below its layout's minimum.
    QSize tamano = ventana.testAttribute(Qt::WA_Resized) ? ventana.size() : ventana.sizeHint();
    if (!tamano.isValid())
        tamano = ventana.size();
    return tamano.expandedTo(ventana.minimumSizeHint()).expandedTo(ventana.minimumSize());
}

void ColocarVentanaHija(QMdiArea &area, QMdiSubWindow &sub, const QSize &diseno)
{
    // The frame the child window adds around its contents: borders and title bar.
    const QStyle *estilo = sub.style();
    const int borde = estilo->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &sub);
    const int titulo = estilo->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &sub);
    const QSize marco(2 * borde, titulo + borde);
    const QSize disponible = area.viewport()->size();
    const QSize tamano = (diseno + marco).boundedTo(disponible);
    // Sized before it shows, so that a child opening maximised (another one
    // was) comes back to this size when it is restored.
    sub.resize(tamano);
    sub.show();
    MeterEnArea(area, sub);
}

void MeterEnArea(QMdiArea &area, QMdiSubWindow &sub)
{
    if (sub.isMaximized() || sub.isMinimized())
        return;
    const QSize disponible = area.viewport()->size();
    const QSize real = sub.size().boundedTo(disponible);
    if (real != sub.size())
        sub.resize(real);
    const int x = qBound(0, sub.x(), qMax(0, disponible.width() - real.width()));
    const int y = qBound(0, sub.y(), qMax(0, disponible.height() - real.height()));
    if (QPoint(x, y) != sub.pos())
        sub.move(x, y);
}
