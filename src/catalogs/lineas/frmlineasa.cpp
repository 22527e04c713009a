#include "frmlineasa.h"

#include <QLineEdit>

FrmLineasA::FrmLineasA(QWidget *padre)
    : FrmEdicionCatalogo(*CatalogoDeVentana(QStringLiteral("FrmLineas")), Modo::Alta, padre)
{
    agregarCaja(0, QStringLiteral("Número:"), QStringLiteral("numero"), QStringLiteral("1"), 5);
    agregarCaja(1, QStringLiteral("Nombre:"), QStringLiteral("nombre"), QString(), 30);
    setWindowTitle(QStringLiteral("Líneas  ALTAS"));
    fijarCajaF8(0);
    fijarNumeroNuevo(NumeroNuevo::Mostrado);
    iniciar();
    Datos(1)->setFocus();
}
