#pragma once

#include "catalogs/marcas/frmmarcascomun.h"

// The brand add window ("Marcas  ALTAS"): the next number, stored as shown
// (F8 unlocks it to type another), the name and the five margins.
class FrmMarcasA : public FrmMarcasComun
{
    Q_OBJECT
public:
    explicit FrmMarcasA(QWidget *padre = nullptr);
};
