#include "instalarinventario.h"

#include "inventory/existencias/recalculoexistencias.h"
#include "platform/manejadores/manejadores.h"

void InstalarInventario()
{
    manejadores().recalcularAlmacen = &RecalcularAlmacen;
    manejadores().recalcularProduccion = &RecalcularProduccion;
    manejadores().recalcularExistencias = &RecalcularExistenciasAlmacenes;
}
