#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One piece of a ticket line: a text printed whole (an amount, a caption), or
// a room that gives way when the whole pieces need its columns (the blanks
// between amounts, a description).
struct PiezaRenglon
{
    enum class Clase { Entera, Hueco, Texto };
    Clase clase = Clase::Entera;
    QString texto;  // a room's text, cut to its width; a gap's is blank
    int ancho = 0;  // a room's columns when nothing needs them
    int minimo = 0; // the fewest columns a room keeps
};

// A text printed whole.
PiezaRenglon Entera(const QString &texto);
// Blanks between pieces: `ancho` columns, at least `minimo`.
PiezaRenglon Hueco(int ancho, int minimo = 1);
// A text left-aligned in `ancho` columns, cut at its end; it may shrink to
// nothing.
PiezaRenglon Texto(const QString &texto, int ancho);

// The line the pieces make on a ticket of `ancho` columns. A line too wide
// takes the columns from its gaps first and then from its texts; when even
// that is not enough, the texts go on a line of their own and the whole
// pieces follow, as many to a line as fit, right-aligned. No line is wider
// than the ticket unless one whole piece alone is.
QStringList RenglonTicket(const QList<PiezaRenglon> &piezas, int ancho = 40);
