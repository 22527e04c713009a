#pragma once

#include <functional>

class QLabel;
class QString;
class QWidget;
class Rejilla;

// Small pieces that several windows build alike.

// Whether the key is an Enter: Return or the keypad's Enter.
bool EsEnter(int clave);

// A label of `padre` showing `texto`, named `nombre`.
QLabel *EtiquetaNombrada(const QString &nombre, const QString &texto, QWidget *padre);

// An Enter typed in `grid`'s editor belongs to the grid: the editor ends, the
// grid takes the focus back and `siguiente` moves the cursor on, as an Enter
// on the grid itself would.
void TomarEnterDelEditor(Rejilla *grid, const std::function<void()> &siguiente);
