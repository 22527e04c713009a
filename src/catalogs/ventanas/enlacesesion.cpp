#include "enlacesesion.h"

#include "common/sesion/entorno.h"

EnlaceCajas EnlaceColorSesion()
{
    EnlaceCajas enlace;
    enlace.colorFoco = &entorno().sesion.ColorFoco;
    return enlace;
}

EnlaceCajas EnlaceSesion()
{
    EnlaceCajas enlace = EnlaceColorSesion();
    enlace.base = &entorno().base;
    return enlace;
}
