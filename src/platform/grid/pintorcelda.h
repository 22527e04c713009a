#pragma once

#include <QRect>

#include <functional>

class ModeloRejilla;
class QColor;
class QHeaderView;
class QPaintEvent;
class QPainter;
class Rejilla;

// The painting of the grid's cells, shared by the cells in view, the fixed
// rows and column, and the corner.
struct PintorCelda
{
    const Rejilla *rejilla;
    const ModeloRejilla *modelo;

    // The grid lines of a cell: 0 none, 1 flat, 2 and more raised.
    void lineas(QPainter *p, const QRect &r, int tipo, const QColor &color) const;
    void pintar(QPainter *p, int fila, int columna, const QRect &celda, bool fija, bool resaltar, bool actual) const;
};

// Where a cell draws its check mark, and where a click toggles it.
QRect rectMarca(const QRect &celda);

// Paints the sections in view and leaves the rest of a header the colour of
// the empty area beyond the grid's cells.
void pintarEncabezado(QHeaderView *h, QPaintEvent *e,
                      const std::function<void(QPainter *, const QRect &, int)> &seccion);
