#pragma once

#include "frmremision.h"

// "Remisiones  ALTAS": a new delivery note, opened by the list's add button.
class FrmRemisionesA : public FrmRemision
{
    Q_OBJECT
public:
    explicit FrmRemisionesA(QWidget *padre = nullptr)
        : FrmRemision(Modo::Alta, padre)
    {}
};
