#include "instalarcatalogos.h"

#include "catalogs/bancos/frmbancos.h"
#include "platform/manejadores/manejadores.h"

void InstalarCatalogos()
{
    manejadores().ventanas.insert(QStringLiteral("FrmBancos"),
                                  [](QWidget *padre) -> QWidget * { return new FrmBancos(padre); });
}
