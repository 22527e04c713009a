/*
 * Builds the boxes both bank windows share and derives the proposed account from the number.
 */
#include "frmbancoscomun.h"

#include "catalogs/edicion/datosfiscales.h"
#include "common/texto/texto.h"

#include <QLineEdit>

FrmBancosComun::FrmBancosComun(Modo modo, QWidget *padre)
    : FrmEdicionCatalogo(*CatalogoDeVentana(QStringLiteral("FrmBancos")), modo, padre)
{
    agregarNumeroYNombre(5, 30, nullptr, QStringLiteral("Banco:"));
    agregarCaja(2, QStringLiteral("Cuenta Contable:"), QStringLiteral("cuenta"), QString(), 20)
        ->setAlignment(Qt::AlignCenter);
}

QString FrmBancosComun::cuentaPropuesta() const
{
    // Reads the box at each call: number 7 gives "100-002-000007".
    return CuentaPropuesta(QStringLiteral("100-002-"), qint64(ValorNumerico(Datos(0)->text())));
}
