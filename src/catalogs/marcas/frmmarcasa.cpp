/*
 * Sets the add window's number options, then runs the shared start.
 */
#include "frmmarcasa.h"

FrmMarcasA::FrmMarcasA(QWidget *padre)
    : FrmMarcasComun(Modo::Alta, padre)
{
    fijarCajaF8(0);
    fijarNumeroNuevo(NumeroNuevo::Mostrado);
    iniciarMarca();
}
