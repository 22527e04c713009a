#pragma once

#include "pos/cobro/frmtpvguardar.h"

// Payment screen 2: the sale's kind and the amount paid, with the change
// shown as it is typed. Accepted when the change is 0 or more; the amount
// paid and the change are not kept.
class FrmTpvGuardar2 : public FrmTpvGuardar
{
    Q_OBJECT
public:
    explicit FrmTpvGuardar2(FrmTpv &llamador, QWidget *padre = nullptr);

    void guardar() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The amount paid got the focus from a click whose release is to come.
    bool m_clicDeEntrada = false;
};
