/*
 * Moves the keyboard focus with simulated keys and reports where it lands by object name. The
 * window must be active first, or Qt reports no focus widget and the name comes back empty.
 */
#include "ordentabulacion.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

QString nombreControl(const QWidget *w)
{
    if (!w)
        return {};
    // The strip is an inner child of the tab widget, so the parent's name is reported.
    if (qobject_cast<const QTabBar *>(w) && qobject_cast<const QTabWidget *>(w->parentWidget()))
        return w->parentWidget()->objectName();
    return w->objectName();
}

} // namespace

bool MostrarActiva(QWidget &ventana)
{
    ventana.show();
    ventana.activateWindow();
    return QTest::qWaitForWindowActive(&ventana);
}

QString NombreConFoco()
{
    return nombreControl(QApplication::focusWidget());
}

QString FocoTrasTecla(QWidget *control, int tecla)
{
    control->setFocus();
    QTest::keyClick(control, Qt::Key(tecla & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(tecla & Qt::KeyboardModifierMask));
    return NombreConFoco();
}

QStringList OrdenTabulacion(QWidget *desde, int maximo)
{
    QStringList nombres;
    desde->setFocus(Qt::TabFocusReason);
    QWidget *actual = QApplication::focusWidget();
    // The step limit ends the walk if the focus circles without returning to the start.
    for (int paso = 0; actual && paso < maximo; ++paso) {
        nombres << nombreControl(actual);
        QTest::keyClick(actual, Qt::Key_Tab);
        actual = QApplication::focusWidget();
        if (actual == desde)
            break;
    }
    return nombres;
}
