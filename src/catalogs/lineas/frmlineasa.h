#pragma once

#include "catalogs/edicion/frmedicioncatalogo.h"

// The product-line add window ("Líneas  ALTAS"): the next number, stored as
// shown; F8 unlocks the number box to type another, shown without sign.
class FrmLineasA : public FrmEdicionCatalogo
{
    Q_OBJECT
public:
    explicit FrmLineasA(QWidget *padre = nullptr);
};
