#include "instalarreportesventas.h"

#include "platform/manejadores/manejadores.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/productos/layoutsvendidas.h"
#include "reports/ventas/layoutsventas.h"
#include "reports/ventas/rptinforme.h"
#include "reports/ventas/ventanaventas.h"

namespace {

template<typename T>
QWidget *crear(QWidget *padre)
{
    return new T(padre);
}

} // namespace

void InstalarReportesVentas()
{
    Manejadores &m = manejadores();
    m.ventanas.insert(QStringLiteral("rptVentasClientes"), &crear<RptVentasClientes>);
    m.ventanas.insert(QStringLiteral("rptVentasAgentes"), &crear<RptVentasAgentes>);
    m.ventanas.insert(QStringLiteral("rptVentasMarcas"), &crear<RptVentasMarcas>);
    m.ventanas.insert(QStringLiteral("rptProductosVendidos"), &crear<RptProductosVendidos>);
    m.ventanas.insert(QStringLiteral("rptInforme"), &crear<RptInforme>);
    // The layouts open the command their window hands over.
    for (const TablaReporte &t : TablasVentas()) {
        const QString nombre = t.nombre;
        m.reportes.insert(nombre, [nombre](const QString &) { FrmVistaReporte::Mostrar(LayoutVentas(nombre)); });
    }
    for (const TablaReporte &t : TablasVendidas()) {
        const QString nombre = t.nombre;
        m.reportes.insert(nombre, [nombre](const QString &) { FrmVistaReporte::Mostrar(LayoutVendidas(nombre)); });
    }
}
