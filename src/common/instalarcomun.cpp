/*
 * Makes two registrations in turn, the grid's before the log's.
 */
#include "instalarcomun.h"

#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"

void InstalarComun()
{
    InstalarServiciosRejilla();
    EnlazarBitacoraConSesion();
}
