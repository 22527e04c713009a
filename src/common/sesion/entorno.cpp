/*
 * Owns the single Entorno, built on first use, and gives the error log a callback that reads from
 * it.
 */
#include "entorno.h"

#include "platform/manejadores/manejadores.h"

Entorno &entorno()
{
    static Entorno e;
    return e;
}

Comprobante &ComprobanteSesion()
{
    return entorno().comprobante;
}

void EnlazarBitacoraConSesion()
{
    manejadores().destinoBitacora = [] {
        const Entorno &e = entorno();
        return DestinoBitacora{e.carpetas.Errores, e.carpetas.Empresa, e.sesion.Usuario};
    };
}
