/*
 * Fills the shared table that maps a window's name to the factory that creates it. Four names lead
 * to one class, RptCartera, told apart only by the side and report type given to its constructor;
 * the other two have a class each.
 */
#include "instalarcartera.h"

#include "reports/cartera/rptantiguedadsaldos.h"
#include "reports/cartera/rptcartera.h"
#include "reports/cartera/rptfacturasentregadas.h"
#include "reports/ventana/registroreportes.h"

void InstalarReportesCartera()
{
    QHash<QString, FabricaVentana> &ventanas = manejadores().ventanas;
    const auto cartera = [](LadoCartera lado, TipoCartera tipo) {
        // Captured by value because the factory stays in the table after this function returns;
        // the window is created only when it is called.
        return [lado, tipo](QWidget *padre) -> QWidget * { return new RptCartera(lado, tipo, padre); };
    };
    ventanas.insert(QStringLiteral("rptVencimientoCobranza"), cartera(LadoCartera::Clientes, TipoCartera::Vencimiento));
    ventanas.insert(QStringLiteral("rptProyeccionCobranza"), cartera(LadoCartera::Clientes, TipoCartera::Proyeccion));
    ventanas.insert(QStringLiteral("rptVencimientoPagos"), cartera(LadoCartera::Proveedores, TipoCartera::Vencimiento));
    ventanas.insert(QStringLiteral("rptProyeccionPagos"), cartera(LadoCartera::Proveedores, TipoCartera::Proyeccion));
    RegistrarVentana<RptAntiguedadSaldos>(QStringLiteral("rptAntiguedadSaldos"));
    RegistrarVentana<RptFacturasEntregadas>(QStringLiteral("rptFacturasEntregadas"));
}
