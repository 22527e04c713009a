#pragma once

#include "catalogs/edicion/frmedicioncatalogo.h"

// The product-line edit window ("Líneas  CAMBIOS"): opens on Salir with both
// boxes locked; F8 in the name box unlocks it. The status shows as stored,
// empty included; a save stores "BAJA" only while the label reads it.
class FrmLineasC : public FrmEdicionCatalogo
{
    Q_OBJECT
public:
    explicit FrmLineasC(QWidget *padre = nullptr);

protected:
    void alCargar(Consulta &fila) override;
    int cajaDeF8(int indice) const override { return indice == 1 ? 1 : -1; }
};
