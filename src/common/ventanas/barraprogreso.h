#pragma once

#include <QColor>

class QProgressBar;

// The colour of the bar of the progress bars of long operations.
inline constexpr QColor ColorBarraProgreso{99, 0, 193};

// Colours of a progress bar: its bar, and its background (callers give the
// session's focus colour). Set through the palette, which the Fusion style
// paints the bar and the groove with.
void ColorearBarraProgreso(QProgressBar *barra, const QColor &color);
void ColorearFondoProgreso(QProgressBar *barra, const QColor &color);
