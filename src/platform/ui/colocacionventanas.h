#pragma once

class QApplication;
class QMdiArea;
class QMdiSubWindow;
class QMargins;
class QRect;
class QSize;
class QWidget;

// Every window of the program opens on the screen and over the window it
// belongs to: a window larger than the screen's free area is brought down to
// it (never below its layout's minimum), and a window that did not place
// itself opens centred over its parent's window, else over the active window,
// wholly inside the screen. Child windows of the main window's frame are the
// frame's business, not this.
void InstalarColocacionVentanas(QApplication &app);

// The rectangle (frame included) a window of `tamano` (its contents, without
// the window manager's frame `marco`) takes when it opens centred over
// `sobre` inside `pantalla`, brought down to the screen and never below
// `minimo`.
QRect RectanguloVentana(const QSize &tamano, const QSize &minimo, const QMargins &marco, const QRect &sobre,
                        const QRect &pantalla);

// The placement of one window about to show (what the installed filter does
// on its first show).
void ColocarVentana(QWidget &ventana);

// The size a child window of the main window's frame was designed at: the
// size it gave itself, else its layout's, never below its layout's minimum.
QSize TamanoDisenado(const QWidget &ventana);
// Shows a new child window of the frame at its designed size (its contents'
// `diseno`, the frame added) or the area's, whichever is smaller, wholly
// inside the area.
void ColocarVentanaHija(QMdiArea &area, QMdiSubWindow &sub, const QSize &diseno);
// Moves (and, when larger, shrinks) a shown child window so that it lies
// wholly inside the area's visible part; a maximised or minimised one stays.
void MeterEnArea(QMdiArea &area, QMdiSubWindow &sub);
