/*
 * Shares one table of designer commands, built on first use.
 */
#include "accionesdisenador.h"

AccionesDisenador &accionesDisenador()
{
    static AccionesDisenador acciones;
    return acciones;
}
