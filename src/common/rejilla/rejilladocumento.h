#pragma once

#include <array>

struct Dialogo;
class QGroupBox;
class QPoint;
class QWidget;
class Rejilla;

// The wiring shared by the detail grids of the document windows (invoices,
// delivery notes, customer notes, quotes, purchases).

// The small button of the description column: a square at the right end of
// the current cell while it is a line of that column and the column may be
// typed into; hidden anywhere else.
void ColocarBotonDescripcion(Rejilla &grid, QWidget &boton, int columnaDescripcion);

// The current cell changed: its text becomes the frame's title, it may be
// typed into when its column is marked editable, and the description button
// follows it. Nothing changes while there is no current cell.
void CeldaActualCambiada(Rejilla &grid, QGroupBox &marco, QWidget &boton, int columnaDescripcion);

// A right click on the detail grid: the grid takes the focus, the current
// cell moves under the mouse (a failure is shown and the menu still opens),
// and the "Movimientos" menu returns the session's slots (dialogo) of the
// item chosen, all false when it was dismissed.
const std::array<bool, 9> &ElegirEnMenuMovimientos(Rejilla &grid, Dialogo &dialogo, const QPoint &posicionGlobal);
