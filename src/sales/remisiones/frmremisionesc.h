#pragma once

#include "frmremision.h"

// "Remisiones  CAMBIOS": the note whose key is in RegistroActual.Remision,
// opened by the list's edit button or, read-only, from another window.
class FrmRemisionesC : public FrmRemision
{
    Q_OBJECT
public:
    explicit FrmRemisionesC(QWidget *padre = nullptr)
        : FrmRemision(Modo::Cambio, padre)
    {}
};
