#pragma once

#include <QString>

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
