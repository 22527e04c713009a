#include "cajasconfiguracion.h"

#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mostrarayuda.h"

EnlaceCajas EnlaceCajasConfiguracion(bool conAyuda)
{
    Entorno &e = entorno();
    EnlaceCajas enlace;
    enlace.colorFoco = &e.sesion.ColorFoco;
    enlace.base = &e.base;
    enlace.registros.cliente = &e.clienteActual;
    if (conAyuda) {
        enlace.ayuda = &AyudaPrograma();
        enlace.entornoAyuda = [] { return EntornoAyudaDe(entorno()); };
    }
    return enlace;
}

void AyudaDeCajaConfiguracion(QLineEdit *caja)
{
    MostrarAyuda(caja, nullptr, QString(), AyudaPrograma(), entorno().base, EntornoAyudaDe(entorno()));
}
