/*
 * Registers under "FrmUsuarios" a function that makes a new user list for a given parent.
 */
#include "instalarusuarios.h"

#include "app/usuarios/frmusuarios.h"
#include "platform/manejadores/manejadores.h"

void InstalarUsuarios()
{
    manejadores().ventanas.insert(QStringLiteral("FrmUsuarios"),
                                  [](QWidget *padre) -> QWidget * { return new FrmUsuarios(padre); });
}
