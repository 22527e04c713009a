/*
 * Takes a sale from its screen through payment to the save. CobrarVenta plans the step and checks
 * the sale, and pagarVenta fills the session's VentaTpv, shows the planned dialog and dispatches
 * the save. The dialogs answer mainly through that shared record, so it must be filled before they
 * open and read only after they close.
 */
#include "cobrarventa.h"

#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"
#include "pos/cobro/frmtpvguardar1.h"
#include "pos/cobro/frmtpvguardar2.h"
#include "pos/cobro/frmtpvguardar3.h"
#include "pos/cobro/reglascobro.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/manejadorestpv.h"
#include "pos/ventatpv/reglasventatpv.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The payment of a checked sale: the exchange record filled from the screen,
// the payment step and, when it is accepted, the save with this sale's
// payment.
void pagarVenta(FrmTpv &v, const PlanCobro &plan)
{
    VentaTpv &venta = sesionTpv().ventaTpv;
    // May be null, in which case the observations are passed as empty text.
    const QLineEdit *observaciones = v.Datos(2);
    PrepararVentaTpv(venta, v.variante(), plan.paso,
                     PantallaCobro{v.Datos(1)->text(), v.Total->text(), v.Datos(0)->text(),
                                   observaciones ? observaciones->text() : QString()});
    // Filled only by FrmTpvGuardar1; for the other steps CobroDeVenta receives it empty.
    std::optional<PagoDialogo> pago;
    if (plan.paso == PasoCobro::Guardar1) {
        FrmTpvGuardar1 d(v, &v);
        d.exec();
        pago = d.pago();
    } else if (plan.paso == PasoCobro::Guardar2) {
        FrmTpvGuardar2 d(v, &v);
        d.exec();
    } else if (plan.paso == PasoCobro::Guardar3) {
        FrmTpvGuardar3 d(v, &v);
        d.exec();
    }
    // A dialog that is left without saving ends here, before the receipt data is touched.
    if (!venta.Confirmado)
        return;
    const CobroVenta cobro = CobroDeVenta(venta, pago);
    // The records say what this sale is paid with; the save reads `cobro`.
    venta.Plazo = cobro.plazo;
    venta.Metodo = cobro.metodo;
    Comprobante &c = entorno().comprobante;
    c.MetodoDePago = cobro.metodoDePago;
    c.CondicionesDePago = cobro.condicionesDePago;
    c.NumCtaPago = cobro.numCtaPago;
    LlamarManejador(manejadoresTpv().guardados, plan.guardado, v, cobro);
}

} // namespace

void CobrarVenta(FrmTpv &v)
{
    const PlanCobro plan = PlanearCobro(v.variante(), v.Status->text(),
                                        sesionTpv().configuracionTpv.PantallaDeCobroEnTpv);
    if (plan.paso == PasoCobro::SoloConsulta) {
        MsgBox(kSoloConsulta, Botones::Aceptar, Icono::Exclamacion);
    } else if (v.AgenteDeTienda()) {
        // The check below runs even if the lookup was closed without a choice.
        if (v.agenteVenta() == 0)
            v.AyudaVenta(QStringLiteral("A"));
        if (v.ValidarVenta())
            pagarVenta(v, plan);
    }
    // Reached on every path, refused and abandoned sales included.
    if (plan.focoEnRejilla)
        v.Fg1->setFocus();
    else
        v.enfocarCodigo();
}

void InstalarCobroTpv()
{
    manejadoresTpv().operaciones.insert(kCobrarVenta, &CobrarVenta);
}
