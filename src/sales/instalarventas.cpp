#include "instalarventas.h"

#include "facturas/frmfacturasa.h"
#include "facturas/frmfacturasc.h"
#include "platform/manejadores/manejadores.h"

void InstalarVentas()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    v.insert(QStringLiteral("FrmFacturasA"), [](QWidget *padre) -> QWidget * { return new FrmFacturasA(padre); });
    v.insert(QStringLiteral("FrmFacturasC"), [](QWidget *padre) -> QWidget * { return new FrmFacturasC(padre); });
}
