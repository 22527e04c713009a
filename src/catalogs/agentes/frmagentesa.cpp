/*
 * Builds the add window by setting its options before iniciar() runs.
 */
#include "frmagentesa.h"

FrmAgentesA::FrmAgentesA(QWidget *padre)
    : FrmAgentesComun(Modo::Alta, padre)
{
    agregarAnotaciones(12);
    fijarCajaF8(0);
    fijarNumeroNuevo(NumeroNuevo::Mostrado);
    fijarInicializar(true);
    iniciar();
}
