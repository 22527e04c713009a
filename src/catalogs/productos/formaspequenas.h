#pragma once

class QWidget;

// Two small routines several windows share with one body each.

// The validation step the price window, the production finishing window and
// the sizes dialog run before they save; it never refuses.
bool ValidarDatos();

// The end of a list window's floating-panel drag: on the left button (1) the
// panel shows again in front of its siblings; any other button does nothing.
void SoltarPanel(QWidget *panel, int boton);
