/*
 * Fills the registries through which these reports are reached by name: windows by their class,
 * two families of layouts through RegistrarLayouts, and the orders and credit notes layouts
 * through handlers of their own.
 */
#include "instalarreportesremisiones.h"

#include "printing/marco/frmvistareporte.h"
#include "reports/corte/layoutscorte.h"
#include "reports/corte/rptdocumentos2.h"
#include "reports/notascliente/reportenotascliente.h"
#include "reports/pedidos/reportepedidos.h"
#include "reports/remisiones/layoutsremisiones.h"
#include "reports/remisiones/rptremisiones.h"
#include "reports/ventana/registroreportes.h"

void InstalarReportesRemisiones()
{
    RegistrarVentana<RptRemisionesClientes>(QStringLiteral("rptRemisionesClientes"));
    RegistrarVentana<RptRemisionesAgentes>(QStringLiteral("rptRemisionesAgentes"));
    RegistrarVentana<RptPedidos>(QStringLiteral("rptPedidos"));
    RegistrarVentana<RptNotasClientes>(QStringLiteral("rptNotasClientes"));
    RegistrarVentana<RteDocumentos2>(QStringLiteral("RteDocumentos2"));
    RegistrarLayouts(TablasRemisiones(), LayoutRemisiones);
    Manejadores &m = manejadores();
    // LayoutPedidos and LayoutNotasCliente take an entry number, not a name. The position in the
    // table list doubles as that number, so both have to keep the same order. e is captured by
    // value because the handlers outlive the loop.
    for (int e : {0, 1}) {
        m.reportes.insert(TablasPedidos().at(e).nombre,
                          [e](const QString &) { FrmVistaReporte::Mostrar(LayoutPedidos(e)); });
        m.reportes.insert(TablasNotasCliente().at(e).nombre,
                          [e](const QString &) { FrmVistaReporte::Mostrar(LayoutNotasCliente(e)); });
    }
    RegistrarLayouts(TablasCorte(), LayoutCorteDe);
}
