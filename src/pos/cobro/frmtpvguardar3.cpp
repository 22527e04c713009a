/*
 * Asks for a reference and observations, starting from what the session's sale already holds, and
 * writes them back only once the check accepts them.
 */
#include "frmtpvguardar3.h"

#include "pos/configuraciontpv/configuraciontpv.h"

#include <QLabel>
#include <QLineEdit>

FrmTpvGuardar3::FrmTpvGuardar3(FrmTpv &llamador, QWidget *padre)
    : FrmTpvGuardar(llamador, QStringLiteral("FrmTpvGuardar3"), padre)
{
    VentaTpv &venta = sesionTpv().ventaTpv;
    QLineEdit *referencia = nuevaCaja(1, QStringLiteral("Referencia:"), 50);
    QLineEdit *obs = nuevaCaja(2, QStringLiteral("Obs:"), 255);
    referencia->setMinimumWidth(380);
    obs->setMinimumWidth(380);
    referencia->setText(venta.Referencia);
    obs->setText(venta.Observaciones);
    terminar();
    resize(560, sizeHint().height());
}

void FrmTpvGuardar3::guardar()
{
    // The check ignores surrounding blanks, so a reference of spaces is refused, but an accepted
    // one is stored exactly as typed.
    if (rechazar(RevisarGuardar3(Como->text(), Datos(0)->text(), Datos(1)->text())))
        return;
    VentaTpv &venta = sesionTpv().ventaTpv;
    venta.Referencia = Datos(1)->text();
    venta.Observaciones = Datos(2)->text();
    confirmar();
}
