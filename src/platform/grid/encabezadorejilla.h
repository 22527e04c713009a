#pragma once

#include <QHeaderView>

class Rejilla;

// A header of the grid, which paints its fixed rows or its fixed column: no
// section is clicked, highlighted or kept above a pixel's size, and the
// sections in view are painted by the header's own paintSection.
class EncabezadoRejilla : public QHeaderView
{
public:
    EncabezadoRejilla(Qt::Orientation orientacion, Rejilla *rejilla);

protected:
    void paintEvent(QPaintEvent *e) override;

    Rejilla *m_rejilla;
};
