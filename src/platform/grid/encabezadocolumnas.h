#pragma once

#include "encabezadorejilla.h"

// The horizontal header paints the fixed rows, all of them stacked in each
// column's section, with the merged cells of a merged row drawn across the
// sections they span.
class EncabezadoColumnas : public EncabezadoRejilla
{
public:
    explicit EncabezadoColumnas(Rejilla *rejilla);

    int altoTotal() const;

    QSize sizeHint() const override;

    // The fixed row under a y position of the viewport, -1 when none.
    int filaEn(int y) const;

protected:
    void paintSection(QPainter *p, const QRect &rect, int seccion) const override;
};
