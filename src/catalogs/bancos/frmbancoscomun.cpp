#include "frmbancoscomun.h"

#include "catalogs/edicion/datosfiscales.h"
#include "common/texto/texto.h"

#include <QLineEdit>

FrmBancosComun::FrmBancosComun(Modo modo, QWidget *padre)
    : FrmEdicionCatalogo(*CatalogoDeVentana(QStringLiteral("FrmBancos")), modo, padre)
{
    agregarCaja(0, QStringLiteral("Número:"), QStringLiteral("numero"), QStringLiteral("1"), 5);
    agregarCaja(1, QStringLiteral("Banco:"), QStringLiteral("nombre"), QString(), 30);
    agregarCaja(2, QStringLiteral("Cuenta Contable:"), QStringLiteral("cuenta"), QString(), 20)
        ->setAlignment(Qt::AlignCenter);
}

QString FrmBancosComun::cuentaPropuesta() const
{
    return CuentaPropuesta(QStringLiteral("100-002-"), qint64(ValorNumerico(Datos(0)->text())));
}
