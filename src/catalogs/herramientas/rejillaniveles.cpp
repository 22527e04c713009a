/*
 * Lays out the grid for the price levels: sizes, widths, formats and captions, while the cells
 * below the captions are left to the caller.
 */
#include "rejillaniveles.h"

#include "platform/grid/rejilla.h"

void DisenarRejillaNiveles(Rejilla &grid, const QString &titulo1, const QString &titulo2)
{
    grid.setObjectName(QStringLiteral("Fg1"));
    grid.fijarColumnas(3);
    grid.fijarFilas(6);
    grid.fijarFilasFijas(1);
    grid.fijarColumnasFijas(1);
    grid.fijarAnchoColumna(0, 150);
    grid.fijarAnchoColumna(1, 1500);
    grid.fijarAnchoColumna(2, 1700);
    grid.fijarFormatoColumna(1, QStringLiteral("#,###.##"));
    grid.fijarFormatoColumna(2, QStringLiteral("#,###.##"));
    grid.fijarTexto(0, 1, titulo1);
    grid.fijarTexto(0, 2, titulo2);
    // The six rows fill the grid, with no empty space under them.
    grid.fijarExtenderUltimaColumna(true);
    // With rows 20 high and a frame 1 wide, this gives 2 + 8 + 6 * 24 = 154.
    int alto = 2 * grid.frameWidth() + 8;
    for (int f = 0; f < 6; ++f)
        alto += grid.rowHeight(f) + 4;
    grid.setFixedHeight(alto);
}
