/*
 * Ties each payables and purchasing window class to the name it is registered under, the same
 * string its constructor hands to VentanaCompras as the window's name.
 */
#include "instalarreportescompras.h"

#include "reports/compras/rptcompras.h"
#include "reports/ventana/registroreportes.h"

void InstalarReportesCompras()
{
    RegistrarVentana<RptCxP>(QStringLiteral("rptCxP"));
    RegistrarVentana<RptContraRecibos>(QStringLiteral("rptContraRecibos"));
    RegistrarVentana<RptNotasProveedores>(QStringLiteral("rptNotasProveedores"));
    RegistrarVentana<RptCompras>(QStringLiteral("rptCompras"));
    RegistrarVentana<RptOrdenesCompra>(QStringLiteral("rptOrdenesCompra"));
    RegistrarVentana<RptProductosComprados>(QStringLiteral("rptProductosComprados"));
}
