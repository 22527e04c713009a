/*
 * Fills the program's table of windows, where a window's name leads to a function that builds it
 * for a given parent. No window is created here; that happens when its function is called. Catalog
 * lists take their names from CatalogosLista() and the folio windows from Folios(), while the
 * others are written out. Some add windows pass through a check that can answer null instead of a
 * window. Since the table is a hash, a name inserted twice keeps the later function.
 */
#include "instalarcatalogos.h"

#include "catalogs/agentes/frmagentesa.h"
#include "catalogs/agentes/frmagentesc.h"
#include "catalogs/bancos/frmbancosa.h"
#include "catalogs/bancos/frmbancosc.h"
#include "catalogs/clientes/frmclientesa.h"
#include "catalogs/clientes/frmclientesc.h"
#include "catalogs/empresa/mdiinicioempresa.h"
#include "catalogs/herramientas/mdiiniciocostos.h"
#include "catalogs/herramientas/mdiinicioexportacion.h"
#include "catalogs/lineas/frmlineasa.h"
#include "catalogs/lineas/frmlineasc.h"
#include "catalogs/listas/frmcatalogo.h"
#include "catalogs/marcas/frmmarcasa.h"
#include "catalogs/marcas/frmmarcasc.h"
#include "catalogs/productos/frmproductos.h"
#include "catalogs/productos/frmproductosa.h"
#include "catalogs/productos/frmproductosc.h"
#include "catalogs/productos/frmproductosg.h"
#include "catalogs/productos/frmproductosp.h"
#include "catalogs/proveedores/frmproveedoresa.h"
#include "catalogs/proveedores/frmproveedoresc.h"
#include "catalogs/series/frmfolios.h"
#include "catalogs/series/frmfoliosserie.h"
#include "platform/manejadores/manejadores.h"

namespace {

// An add window that stores the number it shows does not open without one.
template<typename Ventana>
FabricaVentana altaConNumero()
{
    // The window has to be built before it can say whether its number was read. Without a number
    // it is deleted here, as no one else has received the pointer, and the null answer means that
    // nothing opens; whoever calls the function has to allow for it.
    return [](QWidget *padre) -> QWidget * {
        auto *ventana = new Ventana(padre);
        if (ventana->numeroLeido())
            return ventana;
        delete ventana;
        return nullptr;
    };
}

// Serves window classes that need nothing but the parent. A class with further constructor
// arguments needs a lambda of its own, as the cost and folio windows have below.
template<typename Ventana>
FabricaVentana ventanaCatalogo()
{
    return [](QWidget *padre) -> QWidget * { return new Ventana(padre); };
}

} // namespace

void InstalarCatalogos()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    // Each function keeps a reference to its catalog entry and uses it long after this loop has
    // ended. CatalogosLista() therefore has to hand out entries that outlive the table and do not
    // move; a list returned by value would leave the references dangling.
    for (const CatalogoLista &c : CatalogosLista())
        v.insert(c.ventana, [&c](QWidget *padre) -> QWidget * { return new FrmCatalogo(c, padre); });
    v.insert(QStringLiteral("FrmClientesA"), [](QWidget *padre) -> QWidget * { return new FrmClientesA(padre); });
    v.insert(QStringLiteral("FrmClientesC"), [](QWidget *padre) -> QWidget * { return new FrmClientesC(padre); });
    v.insert(QStringLiteral("FrmProductos"), [](QWidget *padre) -> QWidget * { return new FrmProductos(padre); });
    v.insert(QStringLiteral("FrmProductosA"), [](QWidget *padre) -> QWidget * { return new FrmProductosA(padre); });
    v.insert(QStringLiteral("FrmProductosC"), [](QWidget *padre) -> QWidget * { return new FrmProductosC(padre); });
    v.insert(QStringLiteral("FrmProductosP"), [](QWidget *padre) -> QWidget * { return new FrmProductosP(padre); });
    v.insert(QStringLiteral("FrmProductosG"), [](QWidget *padre) -> QWidget * { return new FrmProductosG(padre); });
    v.insert(QStringLiteral("FrmProveedoresA"), ventanaCatalogo<FrmProveedoresA>());
    v.insert(QStringLiteral("FrmProveedoresC"), ventanaCatalogo<FrmProveedoresC>());
    v.insert(QStringLiteral("FrmAgentesA"), altaConNumero<FrmAgentesA>());
    v.insert(QStringLiteral("FrmAgentesC"), ventanaCatalogo<FrmAgentesC>());
    v.insert(QStringLiteral("FrmBancosA"), ventanaCatalogo<FrmBancosA>());
    v.insert(QStringLiteral("FrmBancosC"), ventanaCatalogo<FrmBancosC>());
    v.insert(QStringLiteral("FrmLineasA"), altaConNumero<FrmLineasA>());
    v.insert(QStringLiteral("FrmLineasC"), ventanaCatalogo<FrmLineasC>());
    v.insert(QStringLiteral("FrmMarcasA"), altaConNumero<FrmMarcasA>());
    v.insert(QStringLiteral("FrmMarcasC"), ventanaCatalogo<FrmMarcasC>());
    v.insert(QStringLiteral("MDIInicioEmpresa"),
             [](QWidget *padre) -> QWidget * { return new MDIInicioEmpresa(padre); });
    // The same class serves two names, told apart by its first argument: false here, true for
    // MDIInicioNetos.
    v.insert(QStringLiteral("MDIInicioCostos"),
             [](QWidget *padre) -> QWidget * { return new MDIInicioCostos(false, padre); });
    v.insert(QStringLiteral("MDIInicioNetos"),
             [](QWidget *padre) -> QWidget * { return new MDIInicioCostos(true, padre); });
    v.insert(QStringLiteral("MDIInicioLpa"), ventanaCatalogo<MDIInicioLpa>());
    v.insert(QStringLiteral("MDIInicioObsoletos"), ventanaCatalogo<MDIInicioObsoletos>());
    v.insert(QStringLiteral("MDIInicioBarrido"), ventanaCatalogo<MDIInicioBarrido>());
    // Invoices and notes get three windows each: list, add and edit. The lambdas copy tipo because
    // the loop variable is gone when they run; f is needed only for the names.
    for (TipoFolios tipo : {TipoFolios::Facturas, TipoFolios::Notas}) {
        const DatosFolios &f = Folios(tipo);
        v.insert(f.lista, [tipo](QWidget *padre) -> QWidget * { return new FrmFolios(tipo, padre); });
        v.insert(f.ventanaAlta,
                 [tipo](QWidget *padre) -> QWidget * { return new FrmFoliosSerie(tipo, false, nullptr, padre); });
        v.insert(f.ventanaCambios,
                 [tipo](QWidget *padre) -> QWidget * { return new FrmFoliosSerie(tipo, true, nullptr, padre); });
    }
}
