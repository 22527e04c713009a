#include "instalarcatalogos.h"

#include "catalogs/bancos/frmbancos.h"
#include "catalogs/empresa/mdiinicioempresa.h"
#include "catalogs/series/frmfolios.h"
#include "catalogs/series/frmfoliosserie.h"
#include "platform/manejadores/manejadores.h"

void InstalarCatalogos()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    v.insert(QStringLiteral("FrmBancos"), [](QWidget *padre) -> QWidget * { return new FrmBancos(padre); });
    v.insert(QStringLiteral("MDIInicioEmpresa"),
             [](QWidget *padre) -> QWidget * { return new MDIInicioEmpresa(padre); });
    for (TipoFolios tipo : {TipoFolios::Facturas, TipoFolios::Notas}) {
        const DatosFolios &f = Folios(tipo);
        v.insert(f.lista, [tipo](QWidget *padre) -> QWidget * { return new FrmFolios(tipo, padre); });
        v.insert(f.ventanaAlta,
                 [tipo](QWidget *padre) -> QWidget * { return new FrmFoliosSerie(tipo, false, nullptr, padre); });
        v.insert(f.ventanaCambios,
                 [tipo](QWidget *padre) -> QWidget * { return new FrmFoliosSerie(tipo, true, nullptr, padre); });
    }
}
