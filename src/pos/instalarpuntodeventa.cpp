#include "instalarpuntodeventa.h"

#include "platform/manejadores/manejadores.h"
#include "pos/ventatpv/frmtpv.h"

void InstalarPuntoDeVenta()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    for (int pantalla : {1, 2, 3}) {
        v.insert(QStringLiteral("FrmTpv%1").arg(pantalla),
                 [pantalla](QWidget *padre) -> QWidget * { return new FrmTpv(pantalla, padre); });
    }
}
