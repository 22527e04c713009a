#pragma once

#include "catalogs/bancos/frmbancoscomun.h"

// The bank edit window ("Bancos  CAMBIOS"): name, account and reactivation of
// the bank of RegistroActual.Numero; an empty account shows the proposed one.
class FrmBancosC : public FrmBancosComun
{
    Q_OBJECT
public:
    explicit FrmBancosC(QWidget *padre = nullptr);

protected:
    void alCargar(Consulta &fila) override;
};
