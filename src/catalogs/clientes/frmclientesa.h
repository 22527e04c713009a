#pragma once

#include "catalogs/clientes/frmclientescomun.h"

// The customer add window ("Clientes  ALTAS"): the next number (taken again at
// save, F8 unlocks it), the company's address as the new customer's, the
// proposed account, and a new row that starts at 0 and empty, not in legal
// collection.
class FrmClientesA : public FrmClientesComun
{
    Q_OBJECT
public:
    explicit FrmClientesA(QWidget *padre = nullptr);

protected:
    void valoresIniciales() override;
    void completarValores(QVariantMap &valores) override;
};
