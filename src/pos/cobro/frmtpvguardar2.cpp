#include "frmtpvguardar2.h"

#include "common/texto/formato.h"
#include "pos/configuraciontpv/configuraciontpv.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

FrmTpvGuardar2::FrmTpvGuardar2(FrmTpv &llamador, QWidget *padre)
    : FrmTpvGuardar(llamador, QStringLiteral("FrmTpvGuardar2"), padre)
{
    VentaTpv &venta = sesionTpv().ventaTpv;
    QLineEdit *pago = nuevaCaja(1, QStringLiteral("Su Pago:"), 0, QStringLiteral("2"));
    QLineEdit *cambio = nuevaCaja(2, QStringLiteral("Su Cambio:"), 0, QStringLiteral("2"));
    // The change is the dialog's to fill.
    cambio->setReadOnly(true);
    for (QLineEdit *caja : {pago, cambio}) {
        QFont grande = caja->font();
        grande.setPointSizeF(grande.pointSizeF() * 1.6);
        grande.setBold(true);
        caja->setFont(grande);
        caja->setAlignment(Qt::AlignRight);
        caja->setFixedWidth(200);
    }
    const double total = venta.Total;
    connect(pago, &QLineEdit::textChanged, this,
            [cambio, total](const QString &texto) { cambio->setText(CambioDePago(texto, total)); });
    cambio->setText(QStringLiteral("0.00"));
    pago->setText(FormatoNumero(total, QStringLiteral("#,##0.00")));
    terminar();
    resize(420, sizeHint().height());
}

void FrmTpvGuardar2::guardar()
{
    if (rechazar(RevisarGuardar2(Como->text(), Datos(0)->text(), Datos(2)->text())))
        return;
    confirmar();
}

bool FrmTpvGuardar2::eventFilter(QObject *objeto, QEvent *evento)
{
    // The click that brings the focus into the amount paid leaves the
    // proposed amount selected, as Enter does, so that the cashier types over
    // it: the box selects its text as the focus arrives, and the click's own
    // press, moves and release would otherwise place the cursor or drop that
    // selection. A click in the box that already has the focus places the
    // cursor as usual.
    QLineEdit *pago = Datos(1);
    if (objeto == pago) {
        switch (evento->type()) {
        case QEvent::FocusIn:
            m_clicDeEntrada = static_cast<QFocusEvent *>(evento)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
            if (m_clicDeEntrada)
                return true;
            break;
        case QEvent::MouseButtonRelease:
            if (m_clicDeEntrada) {
                m_clicDeEntrada = false;
                pago->selectAll();
                return true;
            }
            break;
        case QEvent::FocusOut:
            m_clicDeEntrada = false;
            break;
        default:
            break;
        }
    }
    return FrmTpvGuardar::eventFilter(objeto, evento);
}
