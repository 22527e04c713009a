#pragma once

#include "catalogs/edicion/frmedicioncatalogo.h"

// What the bank add and edit windows share: the number, the name and the
// ledger account ("100-002-" and the number in six digits when none is given).
class FrmBancosComun : public FrmEdicionCatalogo
{
    Q_OBJECT
public:
    FrmBancosComun(Modo modo, QWidget *padre = nullptr);

protected:
    // The account proposed for the number in Datos(0).
    QString cuentaPropuesta() const;
};
