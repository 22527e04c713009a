#pragma once

#include "catalogs/proveedores/frmproveedorescomun.h"

// The supplier add window ("Proveedores  ALTAS"): the next number (taken
// again at save, F8 unlocks it), the company's fiscal municipality, state and
// country as the new supplier's, the proposed account, and a new row that
// starts at 0 and empty, so its tender password is empty.
class FrmProveedoresA : public FrmProveedoresComun
{
    Q_OBJECT
public:
    explicit FrmProveedoresA(QWidget *padre = nullptr);

protected:
    void valoresIniciales() override;
};
