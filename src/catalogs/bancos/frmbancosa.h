#pragma once

#include "catalogs/bancos/frmbancoscomun.h"

// The bank add window ("Bancos  ALTAS"): the next number, taken again at
// save, with its proposed account (kept as shown when the save takes another
// number); Guardar also needs a number other than 0.
class FrmBancosA : public FrmBancosComun
{
    Q_OBJECT
public:
    explicit FrmBancosA(QWidget *padre = nullptr);

protected:
    void valoresIniciales() override;
    bool reglaGuardar() const override;
};
