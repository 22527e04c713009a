/*
 * Links each sales report name to the window class registered under it, and each set of report
 * tables to the function that finds a layout by name.
 */
#include "instalarreportesventas.h"

#include "reports/productos/layoutsvendidas.h"
#include "reports/ventana/registroreportes.h"
#include "reports/ventas/layoutsventas.h"
#include "reports/ventas/rptinforme.h"
#include "reports/ventas/ventanaventas.h"

void InstalarReportesVentas()
{
    RegistrarVentana<RptVentasClientes>(QStringLiteral("rptVentasClientes"));
    RegistrarVentana<RptVentasAgentes>(QStringLiteral("rptVentasAgentes"));
    RegistrarVentana<RptVentasMarcas>(QStringLiteral("rptVentasMarcas"));
    RegistrarVentana<RptProductosVendidos>(QStringLiteral("rptProductosVendidos"));
    RegistrarVentana<RptInforme>(QStringLiteral("rptInforme"));
    // The list and the lookup function belong together: LayoutVentas builds its definitions from
    // these same tables.
    RegistrarLayouts(TablasVentas(), LayoutVentas);
    RegistrarLayouts(TablasVendidas(), LayoutVendidas);
}
