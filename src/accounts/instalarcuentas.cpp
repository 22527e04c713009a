/*
 * Registers, by name, the factories that make the payment windows, in one pass for each side. A
 * pass builds its base name, FrmCxC or FrmCxP, and adds a, c or s for the other windows.
 */
#include "instalarcuentas.h"

#include "accounts/ventanas/frmpagoalta.h"
#include "accounts/ventanas/frmpagocambios.h"
#include "accounts/ventanas/frmpagos.h"
#include "accounts/ventanas/frmsaldar.h"
#include "platform/manejadores/manejadores.h"

void InstalarCuentas()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    for (const LadoPago lado : {LadoPago::Clientes, LadoPago::Proveedores}) {
        const QString letra = lado == LadoPago::Clientes ? QStringLiteral("C") : QStringLiteral("P");
        const QString base = QStringLiteral("FrmCx") + letra;
        // The side is captured by value because the factory outlives the loop. Inserting an
        // existing name replaces its factory.
        v.insert(base, [lado](QWidget *padre) -> QWidget * { return new FrmPagos(lado, padre); });
        v.insert(base + QLatin1Char('a'), [lado](QWidget *padre) -> QWidget * { return new FrmPagoAlta(lado, padre); });
        v.insert(base + QLatin1Char('c'),
                 [lado](QWidget *padre) -> QWidget * { return new FrmPagoCambios(lado, padre); });
        v.insert(base + QLatin1Char('s'), [lado](QWidget *padre) -> QWidget * { return new FrmSaldar(lado, padre); });
    }
}
