#pragma once

#include "pos/cobro/frmtpvguardar.h"

// Payment screen 3: the sale's kind, a reference (required) and
// observations, which the sale keeps.
class FrmTpvGuardar3 : public FrmTpvGuardar
{
    Q_OBJECT
public:
    explicit FrmTpvGuardar3(FrmTpv &llamador, QWidget *padre = nullptr);

    void guardar() override;
};
