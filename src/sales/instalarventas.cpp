#include "instalarventas.h"

#include "facturas/frmfacturasa.h"
#include "facturas/frmfacturasc.h"
#include "platform/manejadores/manejadores.h"
#include "sales/listafacturas/frmfacturas.h"

void InstalarVentas()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    v.insert(QStringLiteral("FrmFacturas"), [](QWidget *padre) -> QWidget * { return new FrmFacturas(padre); });
    v.insert(QStringLiteral("FrmFacturasA"), [](QWidget *padre) -> QWidget * { return new FrmFacturasA(padre); });
    v.insert(QStringLiteral("FrmFacturasC"), [](QWidget *padre) -> QWidget * { return new FrmFacturasC(padre); });
}
