#pragma once

class QWidget;

// Closes a window of the main area through its frame (the MDI subwindow
// that holds it), or the window itself when it has no such frame.
void CerrarVentana(QWidget &ventana);
