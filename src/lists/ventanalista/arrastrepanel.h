#pragma once

#include <functional>

class QEvent;
class QWidget;
class Rejilla;

// How the floating panels of the list windows (the stock history over the
// product list, the payments and credit notes over the invoice and purchase
// lists) are dragged by the mouse and dropped on their list's grid.

// The drag of a floating panel of a list window: the grab point in twips
// inside the panel, kept by the window that owns the panel.
struct ArrastrePanel
{
    double x = 0;
    double y = 0;
};

// The MIME type that marks a dragged panel.
inline constexpr char kTipoPanelArrastrado[] = "application/x-veltrano-panel";

// A button pressed on the panel at (x, y) twips inside it: on the left
// button (1) the grab point is kept, the panel hides and its outline follows
// the pointer until it is dropped (`iniciar` runs the drag; tests leave it
// empty). Any other button does nothing.
void ArrastrarPanel(QWidget *panel, ArrastrePanel &arrastre, int boton, double x, double y,
                    const std::function<void()> &iniciar);
// The panel dropped on the list grid at (x, y) twips in the grid's
// coordinates: shown at x - grab x - 60, y - grab y - 60, in front.
void SoltarPanelEnLista(QWidget *panel, const ArrastrePanel &arrastre, double x, double y);
// An event of the list grid's viewport while a panel is dragged over it:
// accepts the drag and, on the drop, places the panel as SoltarPanelEnLista
// does. False for any other event, which the window handles as usual.
bool RecibirPanelEnLista(Rejilla &grid, QEvent *evento, QWidget *panel, const ArrastrePanel &arrastre);
// The panel dropped on itself: shown again where it was.
void TerminarArrastrePanel(QWidget *panel);
// Runs the drag of the panel's dashed outline, held at its grab point, until
// it is dropped.
void ArrastrarContornoPanel(QWidget *panel, const ArrastrePanel &arrastre);
// The end of a list window's floating-panel drag: on the left button (1) the
// panel shows again in front of its siblings; any other button does nothing.
void SoltarPanel(QWidget *panel, int boton);
