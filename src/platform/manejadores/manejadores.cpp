#include "manejadores.h"

#include "platform/ui/interfazusuario.h"

Manejadores &manejadores()
{
    static Manejadores m;
    return m;
}

void AvisarNoDisponible()
{
    MsgBox(kDisponibleProximamente.toString(), Botones::Aceptar, Icono::Informacion, QStringLiteral("Veltrano"));
}
