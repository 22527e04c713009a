#include "instalarlistas.h"

#include "common/borrar/tiposborrado.h"
#include "lists/borrar/mdiinicioborrar.h"
#include "platform/manejadores/manejadores.h"

void InstalarListas()
{
    for (const TipoBorrado &t : TiposBorrado())
        manejadores().borrar.insert(t.tipo, &MDIInicioBorrar::Borrar);
}
