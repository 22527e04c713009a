/*
 * Builds the links for input boxes; they hold pointers into the session, which must outlive them.
 */
#include "enlacesesion.h"

#include "common/sesion/entorno.h"

EnlaceCajas EnlaceColorSesion(const Entorno &e)
{
    EnlaceCajas enlace;
    enlace.colorFoco = &e.sesion.ColorFoco;
    return enlace;
}

EnlaceCajas EnlaceSesion(const Entorno &e)
{
    EnlaceCajas enlace = EnlaceColorSesion(e);
    enlace.base = &e.base;
    return enlace;
}
