#pragma once

#include "encabezadorejilla.h"

// The vertical header is the fixed column: one section per scrollable row.
class EncabezadoFilas : public EncabezadoRejilla
{
public:
    explicit EncabezadoFilas(Rejilla *rejilla);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *p, const QRect &rect, int seccion) const override;
};
