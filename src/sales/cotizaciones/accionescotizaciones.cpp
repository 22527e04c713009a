/*
 * Keeps the single table of named actions, created empty on first use.
 */
#include "accionescotizaciones.h"

QHash<QString, AccionCotizacion> &accionesCotizaciones()
{
    static QHash<QString, AccionCotizacion> acciones;
    return acciones;
}
