/*
 * Proposes an account for the new bank and holds back Guardar while the number reads as 0.
 */
#include "frmbancosa.h"

#include "common/texto/texto.h"

#include <QLineEdit>

FrmBancosA::FrmBancosA(QWidget *padre)
    : FrmBancosComun(Modo::Alta, padre)
{
    fijarNumeroNuevo(NumeroNuevo::AlGuardar);
    iniciar();
}

void FrmBancosA::valoresIniciales()
{
    Datos(2)->setText(cuentaPropuesta());
}

bool FrmBancosA::reglaGuardar() const
{
    return ValorNumerico(Datos(0)->text()) != 0;
}
