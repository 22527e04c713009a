#include "instalarreportesremisiones.h"

#include "platform/manejadores/manejadores.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/corte/layoutscorte.h"
#include "reports/corte/rptdocumentos2.h"
#include "reports/notascliente/reportenotascliente.h"
#include "reports/pedidos/reportepedidos.h"
#include "reports/remisiones/layoutsremisiones.h"
#include "reports/remisiones/rptremisiones.h"

namespace {

template<typename T>
QWidget *crearVentana(QWidget *padre)
{
    return new T(padre);
}

} // namespace

void InstalarReportesRemisiones()
{
    Manejadores &m = manejadores();
    m.ventanas.insert(QStringLiteral("rptRemisionesClientes"), &crearVentana<RptRemisionesClientes>);
    m.ventanas.insert(QStringLiteral("rptRemisionesAgentes"), &crearVentana<RptRemisionesAgentes>);
    m.ventanas.insert(QStringLiteral("rptPedidos"), &crearVentana<RptPedidos>);
    m.ventanas.insert(QStringLiteral("rptNotasClientes"), &crearVentana<RptNotasClientes>);
    m.ventanas.insert(QStringLiteral("RteDocumentos2"), &crearVentana<RteDocumentos2>);
    // The layouts open the command their window hands over.
    for (const TablaReporte &t : TablasRemisiones()) {
        const QString nombre = t.nombre;
        m.reportes.insert(nombre, [nombre](const QString &) { FrmVistaReporte::Mostrar(LayoutRemisiones(nombre)); });
    }
    for (int e : {0, 1}) {
        m.reportes.insert(TablasPedidos().at(e).nombre,
                          [e](const QString &) { FrmVistaReporte::Mostrar(LayoutPedidos(e)); });
        m.reportes.insert(TablasNotasCliente().at(e).nombre,
                          [e](const QString &) { FrmVistaReporte::Mostrar(LayoutNotasCliente(e)); });
    }
    for (const TablaReporte &t : TablasCorte()) {
        const QString nombre = t.nombre;
        m.reportes.insert(nombre, [nombre](const QString &) { FrmVistaReporte::Mostrar(LayoutCorteDe(nombre)); });
    }
}
