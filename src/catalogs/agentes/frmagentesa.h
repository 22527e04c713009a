#pragma once

#include "catalogs/agentes/frmagentescomun.h"

// The agent add window ("Agentes  ALTAS"): the next number, stored as shown
// (F8 unlocks it to type another), and no commission tiers: a new row starts
// at 0 and empty, and the tiers are given in the edit window.
class FrmAgentesA : public FrmAgentesComun
{
    Q_OBJECT
public:
    explicit FrmAgentesA(QWidget *padre = nullptr);
};
