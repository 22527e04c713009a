/*
 * The type of the window's parent decides which widget is closed.
 */
#include "cierreventana.h"

#include <QMdiSubWindow>

void CerrarVentana(QWidget &ventana)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana.parentWidget()))
        sub->close();
    else
        ventana.close();
}
