#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <Qt>

// The rules the design objects draw by, apart from any widget, so that each
// can be checked by its numbers.

// A colour as the records hold it: a decimal RGB long (&HBBGGRR), rounded to
// a whole number; a text without a number is black.
QColor ColorDeRegistro(const QString &texto);

// The code a pen or slant text begins with: its first character read as a
// number ("3 - Dots" gives 3), 0 when that is not a digit.
int CodigoInicial(const QString &texto);

// The pen of a border code: code 0 the grey (&H808080) outline in `estiloCero`
// whatever the colour; codes 1 to 5 solid, dashed, dotted, dash-dot and
// dash-dot-dot in the object's colour.
struct PlumaObjeto
{
    Qt::PenStyle estilo = Qt::SolidLine;
    QColor color;
};
PlumaObjeto PlumaDeCodigo(int codigo, const QColor &colorObjeto, Qt::PenStyle estiloCero);

// Where a caption `anchoTexto` wide starts in a pane `anchoPanel` wide (both
// twips) by its alignment code: 1 at the right edge, 2 centred, any other at
// the left edge. A caption wider than the pane starts left of it.
int PosicionTexto(int anchoPanel, int anchoTexto, int codigo);

// The word a function object shows for its type text: the text from its 9th
// character in capitals ("0 - FuncSum" gives SUM), nothing for a shorter text.
QString PalabraFuncion(const QString &tipo);

// A picture w x h pixels placed unscaled in a pane W x H pixels by the
// picture alignment code 0 to 8 (any other code at the top left): right ends
// one pixel short of the pane's right edge, bottom ends flush with its bottom.
QPoint PosicionImagen(int W, int H, int w, int h, int codigo);

// The box of a shape figure code 0 to 5 in a pane of that size: the square
// ones (1, 3 and 5) equal-sided and centred, the others the whole pane.
QRect CajaFigura(const QSize &panel, int figura);
