#pragma once

#include <QList>

struct Dialogo;
class QAction;
class QMenu;
class QPoint;

// The program's two grid context menus, which list, report and document
// windows pop up with the right mouse button. They report the chosen item
// only through the choice slots of the Dialogo the window passes (the
// session's): choosing item i sets slot i - 1 and does nothing else;
// dismissing the menu sets nothing.
//
// The caller's order: LimpiarOpcionesMenu (clears both slot sets), then
// MostrarMenuContextual / MostrarMenuMovimientos over its grid, which returns
// once the user chose or dismissed the menu, then it reads the slots.

// "Menu Contextual" (mnuContextual), for list and report grids; slots
// Dialogo.MenuContextual:
//   1 "&Altas", 2 "&Bajas", 3 "&Cambios", 4 "-", 5 "&Quitar", 6 "-",
//   7 "&Buscar", 8 "&Copiar".
QMenu *MenuContextual();
QAction *ItemMenuContextual(int indice); // mnuPop1(indice); null outside 1..8

// "Menu Movimientos" (mnuMovimientos), for the detail grids of documents;
// slots Dialogo.MenuMovimientos:
//   1 "&Copiar", 2 "&Pegar", 3 "-", 4 "Insertar", 5 "Eliminar", 6 "-",
//   7 "&Productos".
QMenu *MenuMovimientos();
QAction *ItemMenuMovimientos(int indice); // mnuPop2(indice); null outside 1..7

// Pops the menu up at a global position and waits until it closes. The items
// listed in `deshabilitar` are disabled while it is up and enabled again
// afterwards.
void MostrarMenuContextual(Dialogo &dialogo, const QPoint &posicionGlobal, const QList<int> &deshabilitar = {});
void MostrarMenuMovimientos(Dialogo &dialogo, const QPoint &posicionGlobal, const QList<int> &deshabilitar = {});

// What report windows disable: they offer "&Copiar" only.
inline const QList<int> kMenuContextualSoloCopiar{1, 2, 3, 5, 7};
