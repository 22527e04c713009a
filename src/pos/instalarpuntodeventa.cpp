/*
 * Fills the window table with factories, so that each point of sale window is built only when
 * asked for by name, and then lets printing, checkout and saving register their own handlers.
 */
#include "instalarpuntodeventa.h"

#include "platform/manejadores/manejadores.h"
#include "pos/cobro/cobrarventa.h"
#include "pos/configuraciontpv/mdiinicioconfigurar.h"
#include "pos/datosticket/frmtpvticket.h"
#include "pos/guardadoventa/operacionesventa.h"
#include "pos/ticket/instalarticket.h"
#include "pos/ventatpv/frmtpv.h"

void InstalarPuntoDeVenta()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    // The number is captured by value because the factory runs long after this loop ends; 2 gives
    // "FrmTpv2".
    for (int pantalla : {1, 2, 3}) {
        v.insert(QStringLiteral("FrmTpv%1").arg(pantalla),
                 [pantalla](QWidget *padre) -> QWidget * { return new FrmTpv(pantalla, padre); });
    }
    v.insert(QStringLiteral("MDIInicioConfigurar"),
             [](QWidget *padre) -> QWidget * { return new MDIInicioConfigurar(padre); });
    v.insert(QStringLiteral("FrmTpvTicket"), [](QWidget *padre) -> QWidget * { return new FrmTpvTicket(padre); });
    InstalarImpresionTicket();
    InstalarCobroTpv();
    InstalarGuardadoVenta();
}
