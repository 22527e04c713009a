/*
 * Keeps a document's detail grid in step with its surroundings: a cell change updates the frame
 * title, the editable state and the description button, and a right click runs the menu. The mark
 * in row 0 decides both editing and the button.
 */
#include "rejilladocumento.h"

#include "common/documentos/partidas.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/errores.h"
#include "common/sesion/sesion.h"
#include "platform/grid/rejilla.h"

#include <QGroupBox>

void ColocarBotonDescripcion(Rejilla &grid, QWidget &boton, int columnaDescripcion)
{
    const int f = grid.fila(), c = grid.columna();
    if (c != columnaDescripcion || f < grid.filasFijas() || grid.colorFondo(0, c) != ColorMarcaEditable) {
        boton.hide();
        return;
    }
    // The model does not count fixed rows and columns, so grid row 3 under one fixed row is model
    // row 2.
    const QRect r = grid.visualRect(grid.model()->index(f - grid.filasFijas(), c - grid.columnasFijas()));
    // QRect::right() is the last pixel inside, hence the +1: right 179 and height 20 give a square
    // from 160 to 179.
    const QRect lugar(r.right() - r.height() + 1, r.top(), r.height(), r.height());
    if (boton.geometry() != lugar)
        boton.setGeometry(lugar);
    boton.show();
}

void CeldaActualCambiada(Rejilla &grid, QGroupBox &marco, QWidget &boton, int columnaDescripcion)
{
    const int f = grid.fila(), c = grid.columna();
    if (f < 0 || c < 0)
        return;
    marco.setTitle(grid.texto(f, c));
    grid.fijarEditable(grid.colorFondo(0, c) == ColorMarcaEditable);
    ColocarBotonDescripcion(grid, boton, columnaDescripcion);
}

const std::array<bool, 9> &ElegirEnMenuMovimientos(Rejilla &grid, Dialogo &dialogo, const QPoint &posicionGlobal)
{
    LimpiarOpcionesMenu(dialogo);
    grid.setFocus();
    ConManejoDeErrores([&] { UbicarCeldaDelMouse(grid); });
    MostrarMenuMovimientos(dialogo, posicionGlobal);
    // A reference to the session's own slots, which the next call clears; copy them to keep the
    // choice longer.
    return dialogo.MenuMovimientos;
}
