#pragma once

class QWidget;

// Mouse-wheel scrolling of a report preview window: while it is on, one wheel
// event on the window or on its page display (the first scroll area inside it,
// e.g. the graphics view of a QPrintPreviewWidget) moves the page display one
// step, down when the wheel turns towards the user, up otherwise, whatever the
// size of the turn. A window without a page display keeps the normal handling.
// Turning it on twice is harmless; off once turns it off.
void ActivarScroll(QWidget *ventana);
void DesactivarScroll(QWidget *ventana);
