#include "instalarreportes.h"

#include "platform/manejadores/manejadores.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/catalogos/reportescatalogos.h"
#include "reports/remisiones/instalarreportesremisiones.h"
#include "reports/ventas/instalarreportesventas.h"

void InstalarReportes()
{
    QHash<QString, AperturaPorClave> &reportes = manejadores().reportes;
    for (const DefinicionReporte &d : ReportesCatalogos())
        reportes.insert(d.nombre, [&d](const QString &) { FrmVistaReporte::Mostrar(d); });
    InstalarReportesVentas();
    InstalarReportesRemisiones();
}
