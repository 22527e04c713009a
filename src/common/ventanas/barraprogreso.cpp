/*
 * Recolours one palette role of a progress bar and leaves its other colours alone; a null bar is
 * ignored.
 */
#include "barraprogreso.h"

#include <QPalette>
#include <QProgressBar>

namespace {

void pintarRol(QProgressBar *barra, QPalette::ColorRole rol, const QColor &color)
{
    if (!barra)
        return;
    QPalette paleta = barra->palette();
    // All three groups are set so the colour stays when the window loses focus or is disabled.
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(grupo, rol, color);
    barra->setPalette(paleta);
}

} // namespace

void ColorearBarraProgreso(QProgressBar *barra, const QColor &color)
{
    pintarRol(barra, QPalette::Highlight, color);
}

void ColorearFondoProgreso(QProgressBar *barra, const QColor &color)
{
    pintarRol(barra, QPalette::Base, color);
}
