#pragma once

#include "disenocotizacion.h"

#include <QString>

class BaseDatos;
class Rejilla;

// The lines of a quotation copied into the grid of a new order.

// Reads the lines of quotation `cotizacion` in `Item` order and writes them
// from row `fila` down, one line a row: code, description, unit, quantity
// (also as "Por Surtir"), price, discount, VAT rate, commission and unit cost
// as the quotation stored them; the catalogue is not read. Each row written is
// emptied first (all but its number), so nothing of the line it replaces
// stays; rows below the last line keep theirs. A quotation with more lines
// than rows from `fila` down gets the rows it needs at the end of the grid,
// numbered. Answers the number of lines copied (0: the grid unchanged). The
// lines are read before any row changes: a failed read throws ErrorVeltrano
// with the grid as it was.
int ImportarCotizacionEnRejilla(const BaseDatos &bd, Rejilla &grid, const DisenoCotizacion &diseno,
                                const QString &cotizacion, int fila);
