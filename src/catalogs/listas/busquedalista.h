#pragma once

#include <QString>

class Rejilla;
class VentanaLista;

// What the catalog list windows share beside their toolbars.

// A search prompt of a list (F2, F3, F4): the column must be in the list,
// else a critical message names it; the answer, proposed from the last search
// of any list and cleaned, reloads the list with the rows whose column equals
// its number (Numero) or contains it (Contiene), bound; "*" lists every row
// and clears the saved filter (within the working year for a list of
// documents, `periodo`); an empty answer leaves the list. The row count is
// shown in every case.
enum class BusquedaLista { Numero, Contiene };
void BuscarEnLista(VentanaLista &lista, const QString &columna, const QString &pregunta, BusquedaLista como,
                   bool periodo = false);

// The dark-blue frame of a list's current row: off the old row, on the new.
void MarcarFilaLista(Rejilla &grid, int anterior, int nueva);
