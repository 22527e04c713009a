#pragma once

#include <QStringList>

class QWidget;

// Shows the window and waits until it is the active one, as keys need.
bool MostrarActiva(QWidget &ventana);

// The names of the controls that the Tab key walks through in a shown and
// active window, starting at `desde` and ending before the focus comes back
// to it (at most `maximo` steps). A tab widget's strip goes by the tab
// widget's name.
QStringList OrdenTabulacion(QWidget *desde, int maximo = 80);

// The name of the control that holds the focus, by the same rule.
QString NombreConFoco();

// Puts the focus on `control`, presses `tecla` there (a key and its
// modifiers, as Qt::Key_Return | Qt::ControlModifier) and answers the name
// of the control that holds the focus afterwards.
QString FocoTrasTecla(QWidget *control, int tecla);
