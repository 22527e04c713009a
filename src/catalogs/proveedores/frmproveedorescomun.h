#pragma once

#include "catalogs/edicion/frmedicioncatalogo.h"

// What the supplier add and edit windows share: the boxes with their columns,
// tags and lengths on the two pages ("Domicilio Fiscal", "Teléfonos") and the
// credit panel, the RFC cleaned of dashes, dots and blanks when left, the
// duplicate-RFC warning that never blocks, and the ordered checks before a
// save (5 days of credit for none, then the right, the RFC and the address).
class FrmProveedoresComun : public FrmEdicionCatalogo
{
    Q_OBJECT
public:
    FrmProveedoresComun(Modo modo, QWidget *padre = nullptr);

    // Warns when another supplier has the RFC; answers whether none has.
    bool AdvertirRfcRepetido(qint32 numero, const QString &rfc);

protected:
    void prepararGuardado() override;
    bool validar() override;
    void alSalirDeCaja(int indice) override;
};
