#pragma once

#include <QString>

#include <functional>

class Rejilla;

// The paste of lines into a document's detail grid, shared by the document
// windows: the code as a cell gives it, the header row a copied grid brings
// along, and the tab-separated text written from the current cell on.

// The code as a typed or pasted cell gives it: cleaned, trimmed, upper-cased.
QString CodigoDeCeldaPartida(const QString &texto);
// Whether a pasted code is a grid's header row ("Código <F1>").
bool EsEncabezadoDePartidas(const QString &codigo);
// Writes tab-separated lines into the grid from the current cell on (what
// falls beyond the last row or column is left out; no row is added); answers
// how many lines were written.
int PegarTextoEnPartidas(Rejilla &grid, const QString &texto);

// After a paste at line `primera` of `lineas` lines (negative: every line
// from there down to the last): a header row pasted at `primera` is removed
// (EliminarPartida of the grid's kind `tipo`, on the current line) and counts
// as one of the lines; then each line is entered again from its code,
// `capturar` taking the code, the line and its pasted quantity (column
// `columnaCantidad`), or emptied when its code is blank, a header or longer
// than 20 characters. Nothing happens when `primera` is not a line.
void RevisarPegadoPartidas(Rejilla &grid, qint16 tipo, int primera, int lineas, int columnaCantidad,
                           const std::function<void(const QString &codigo, int fila, double cantidad)> &capturar);
