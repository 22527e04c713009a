#pragma once

#include "platform/grid/rejilla.h"

#include <QList>
#include <QString>

// A grid column as a report lays it out: caption, alignment
// (AlineacionRejilla; -1 the grid's general one), the heading's own
// alignment (-1 the column's), width in twips and display format.
struct ColumnaRejillaReporte
{
    QString caption;
    int alineacion = -1;
    int alineacionEncabezado = -1;
    int ancho = 1500;
    QString formato;
};

// The grid's columns as a report lays them out, column 1 on (column 0 is the
// row marker): each column's heading caption, alignment (-1: the grid's
// general one), width in twips and display format, and, for a column kind
// that carries one, its heading's own alignment; a column of no width (0 or
// less) takes its caption only. Columns beyond the list, or beyond the grid,
// are left as they are. `altoEncabezado`, when above 0, is the heading row's
// height (two lines of caption). One batch of changes.
template<class Columna>
void FijarColumnasRejilla(Rejilla &rejilla, const QList<Columna> &columnas, int altoEncabezado = 0)
{
    const Rejilla::CambiosAgrupados cambios(rejilla);
    if (altoEncabezado > 0)
        rejilla.fijarAltoFila(0, altoEncabezado);
    for (int c = 1; c < rejilla.columnas() && c - 1 < columnas.size(); ++c) {
        const Columna &k = columnas.at(c - 1);
        rejilla.fijarTexto(0, c, k.caption);
        if (k.ancho <= 0)
            continue;
        rejilla.fijarAlineacionColumna(c, k.alineacion >= 0 ? k.alineacion : AlineacionRejilla::General);
        if constexpr (requires { k.alineacionEncabezado; })
            rejilla.fijarAlineacionFija(c, k.alineacionEncabezado);
        rejilla.fijarAnchoColumna(c, k.ancho);
        rejilla.fijarFormatoColumna(c, k.formato);
    }
}
