/*
 * Shows a loaded bank, proposing an account when its box is empty; the number box is dealt with
 * first because the proposal reads it.
 */
#include "frmbancosc.h"

#include "common/sesion/entorno.h"
#include "lists/cajastexto/cajastexto.h"

#include <QLineEdit>

FrmBancosC::FrmBancosC(QWidget *padre)
    : FrmBancosComun(Modo::Cambio, padre)
{
    iniciar();
}

void FrmBancosC::alCargar(Consulta &fila)
{
    Q_UNUSED(fila)
    DesenfocarTexto(Datos(0), this, {&entorno().sesion.ColorFoco, &entorno().base, {}, nullptr, {}, nullptr, {}});
    if (Datos(2)->text().isEmpty())
        Datos(2)->setText(cuentaPropuesta());
}
