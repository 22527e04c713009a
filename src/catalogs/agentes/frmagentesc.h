#pragma once

#include "catalogs/agentes/frmagentescomun.h"

// The agent edit window ("Agentes  CAMBIOS"): the agent of
// RegistroActual.Numero with its four commission tiers (first day, last day
// and percentage, Datos(12) to Datos(23)), stored as typed without any check
// of order or overlap. A tier column without a value shows the tier's design
// value. F8 locks or unlocks the box it is pressed in, the number excepted.
class FrmAgentesC : public FrmAgentesComun
{
    Q_OBJECT
public:
    explicit FrmAgentesC(QWidget *padre = nullptr);

protected:
    void alCargar(Consulta &fila) override;
    int cajaDeF8(int indice) const override { return indice > 0 ? indice : -1; }
};
