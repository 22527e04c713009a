/*
 * Fills the shared reports table with an opening function for each layout name, then has the other
 * report groups add their own entries. The two voucher entries build their definition on each call
 * from the payment key they receive.
 */
#include "instalarreportes.h"

#include "platform/manejadores/manejadores.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/cartera/instalarcartera.h"
#include "reports/catalogos/reportescatalogos.h"
#include "reports/cobranza/rptcxc.h"
#include "reports/compras/instalarreportescompras.h"
#include "reports/inventario/instalarinventario.h"
#include "reports/polizas/polizas.h"
#include "reports/remisiones/instalarreportesremisiones.h"
#include "reports/ventana/registroreportes.h"
#include "reports/ventas/instalarreportesventas.h"

void InstalarReportes()
{
    QHash<QString, AperturaPorClave> &reportes = manejadores().reportes;
    // The closure keeps a reference to the element and no copy, so the list behind
    // ReportesCatalogos() has to live, unmoved, as long as the table does.
    for (const DefinicionReporte &d : ReportesCatalogos())
        reportes.insert(d.nombre, [&d](const QString &) { FrmVistaReporte::Mostrar(d); });
    // The vouchers by the payment's key.
    reportes.insert(QStringLiteral("PrnCxC0"),
                    [](const QString &pago) { FrmVistaReporte::Mostrar(DefinicionPoliza(TipoPoliza::Ingreso, pago)); });
    reportes.insert(QStringLiteral("PrnCxP0"),
                    [](const QString &pago) { FrmVistaReporte::Mostrar(DefinicionPoliza(TipoPoliza::Egreso, pago)); });
    RegistrarVentana<RptCxC>(QStringLiteral("rptCxC"));
    InstalarReportesCartera();
    InstalarReportesVentas();
    InstalarReportesInventario();
    InstalarReportesCompras();
    InstalarReportesRemisiones();
}
