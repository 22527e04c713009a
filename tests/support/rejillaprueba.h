#pragma once

#include "platform/grid/rejilla.h"

#include <QStringList>

// The texts of column `c` in every data row of a list's grid, read whole.
inline QStringList ColumnaLista(Rejilla &g, int c)
{
    g.leerTodo();
    QStringList r;
    for (int f = g.filasFijas(); f < g.filas(); ++f)
        r << g.texto(f, c);
    return r;
}
