#pragma once

#include <QList>
#include <QString>

#include <optional>

class QPainter;
class QPointF;

// Code 39 as the labels print it: the program draws the bars itself from the
// symbology's table, with the text under them, so that no bar-code font has
// to be installed.

// The first character of `texto` that Code 39 cannot carry (it carries the
// digits, the capitals, the space and "-.$/+%"); none when every one is.
std::optional<QChar> CaracterFueraDeCodigo39(const QString &texto);

// The widths of the symbol "*texto*", in narrow units: bars and spaces in
// turn from the first bar, a wide element three units, one narrow space
// between characters. Throws ErrorVeltrano on a character Code 39 lacks.
QList<int> ModulosCodigo39(const QString &texto);

// Draws "*texto*" with its top-left corner at `origen` (device units): bars
// `alto` high, a narrow element `modulo` wide, and `texto` centred under the
// bars in a font of `puntosTexto` points. Answers the symbol's width.
double DibujarCodigo39(QPainter &pintor, const QPointF &origen, const QString &texto, double modulo, double alto,
                       double puntosTexto);
