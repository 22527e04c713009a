#include "instalarcatalogos.h"

#include "catalogs/clientes/frmclientesa.h"
#include "catalogs/clientes/frmclientesc.h"
#include "catalogs/empresa/mdiinicioempresa.h"
#include "catalogs/listas/frmcatalogo.h"
#include "catalogs/productos/frmproductos.h"
#include "catalogs/productos/frmproductosa.h"
#include "catalogs/productos/frmproductosc.h"
#include "catalogs/productos/frmproductosp.h"
#include "catalogs/series/frmfolios.h"
#include "catalogs/series/frmfoliosserie.h"
#include "platform/manejadores/manejadores.h"

void InstalarCatalogos()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    for (const CatalogoLista &c : CatalogosLista())
        v.insert(c.ventana, [&c](QWidget *padre) -> QWidget * { return new FrmCatalogo(c, padre); });
    v.insert(QStringLiteral("FrmClientesA"), [](QWidget *padre) -> QWidget * { return new FrmClientesA(padre); });
    v.insert(QStringLiteral("FrmClientesC"), [](QWidget *padre) -> QWidget * { return new FrmClientesC(padre); });
    v.insert(QStringLiteral("FrmProductos"), [](QWidget *padre) -> QWidget * { return new FrmProductos(padre); });
    v.insert(QStringLiteral("FrmProductosA"), [](QWidget *padre) -> QWidget * { return new FrmProductosA(padre); });
    v.insert(QStringLiteral("FrmProductosC"), [](QWidget *padre) -> QWidget * { return new FrmProductosC(padre); });
    v.insert(QStringLiteral("FrmProductosP"), [](QWidget *padre) -> QWidget * { return new FrmProductosP(padre); });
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
