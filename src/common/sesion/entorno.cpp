#include "entorno.h"

#include "common/sesion/errores.h"

Entorno &entorno()
{
    static Entorno e;
    return e;
}

void EnlazarBitacoraConSesion()
{
    FijarDestinoBitacora([] {
        const Entorno &e = entorno();
        return DestinoBitacora{e.carpetas.Errores, e.carpetas.Empresa, e.sesion.Usuario};
    });
}
