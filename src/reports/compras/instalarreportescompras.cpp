#include "instalarreportescompras.h"

#include "platform/manejadores/manejadores.h"
#include "reports/compras/rptcompras.h"

namespace {

template<typename Ventana>
void registrar(const QString &nombre)
{
    manejadores().ventanas.insert(nombre, [](QWidget *padre) { return new Ventana(padre); });
}

} // namespace

void InstalarReportesCompras()
{
    registrar<RptCxP>(QStringLiteral("rptCxP"));
    registrar<RptContraRecibos>(QStringLiteral("rptContraRecibos"));
    registrar<RptNotasProveedores>(QStringLiteral("rptNotasProveedores"));
    registrar<RptCompras>(QStringLiteral("rptCompras"));
    registrar<RptOrdenesCompra>(QStringLiteral("rptOrdenesCompra"));
    registrar<RptProductosComprados>(QStringLiteral("rptProductosComprados"));
}
