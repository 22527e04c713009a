/*
 * Builds the add window on the shared catalog form, with boxes and number mode set before iniciar
 * runs.
 */
#include "frmlineasa.h"

#include <QLineEdit>

FrmLineasA::FrmLineasA(QWidget *padre)
    : FrmEdicionCatalogo(*CatalogoDeVentana(QStringLiteral("FrmLineas")), Modo::Alta, padre)
{
    agregarNumeroYNombre(5, 30);
    setWindowTitle(QStringLiteral("Líneas  ALTAS"));
    fijarCajaF8(0);
    fijarNumeroNuevo(NumeroNuevo::Mostrado);
    iniciar();
    Datos(1)->setFocus();
}
