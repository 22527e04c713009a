/*
 * Fills the shared registry that manejadores() returns with the purchasing windows and read-only
 * viewers, so that they can be opened by name. Windows are entered as functions that take a parent
 * and give back a window, so none is built here. Viewers are entered as function pointers under
 * the kind of document they show. Some viewers go in only when their key is still free, so the
 * order of registration decides which one stands.
 */
#include "instalarcompras.h"

#include "compras/frmcompra.h"
#include "compras/frmcompras.h"
#include "contrarecibos/frmcontrarecibo.h"
#include "etiquetas/frmcomprase.h"
#include "licitaciones/frmlicitacion.h"
#include "licitaciones/frmlicitaciones.h"
#include "licitaciones/frmlicitacionesp.h"
#include "listacontrarecibos/frmlistacontrarecibos.h"
#include "notasproveedor/frmnotaproveedor.h"
#include "ordenes/frmordencompra.h"
#include "ordenes/frmordenescompra.h"

#include "platform/manejadores/manejadores.h"

// Has to run before one of these names is looked up, since the entries exist only from then on.
void InstalarCompras()
{
    // Taken by reference: with a copy, the entries would be lost when the function returns.
    Manejadores &m = manejadores();
    // The key is plain text that the compiler cannot check against the class name, so a caller
    // must spell it exactly like this. The lambda captures nothing and stays valid after this
    // function ends.
    m.ventanas.insert(QStringLiteral("FrmCompras"), [](QWidget *padre) -> QWidget * { return new FrmCompras(padre); });
    m.ventanas.insert(QStringLiteral("FrmComprasA"),
                      [](QWidget *padre) -> QWidget * { return new FrmComprasA(padre); });
    m.ventanas.insert(QStringLiteral("FrmComprasC"),
                      [](QWidget *padre) -> QWidget * { return new FrmComprasC(padre); });
    m.ventanas.insert(QStringLiteral("FrmLicitaciones"),
                      [](QWidget *padre) -> QWidget * { return new FrmLicitaciones(padre); });
    m.ventanas.insert(QStringLiteral("FrmLicitacionesA"),
                      [](QWidget *padre) -> QWidget * { return new FrmLicitacionesA(padre); });
    m.ventanas.insert(QStringLiteral("FrmLicitacionesC"),
                      [](QWidget *padre) -> QWidget * { return new FrmLicitacionesC(padre); });
    m.ventanas.insert(QStringLiteral("FrmLicitacionesP"),
                      [](QWidget *padre) -> QWidget * { return new FrmLicitacionesP(padre); });
    m.ventanas.insert(QStringLiteral("FrmOrdenesCompra"),
                      [](QWidget *padre) -> QWidget * { return new FrmOrdenesCompra(padre); });
    m.ventanas.insert(QStringLiteral("FrmOrdenesCompraA"),
                      [](QWidget *padre) -> QWidget * { return new FrmOrdenesCompraA(padre); });
    m.ventanas.insert(QStringLiteral("FrmOrdenesCompraC"),
                      [](QWidget *padre) -> QWidget * { return new FrmOrdenesCompraC(padre); });
    m.ventanas.insert(QStringLiteral("FrmContraRecibos"),
                      [](QWidget *padre) -> QWidget * { return new FrmContraRecibos(padre); });
    m.ventanas.insert(QStringLiteral("FrmContraRecibosA"),
                      [](QWidget *padre) -> QWidget * { return new FrmContraRecibosA(padre); });
    m.ventanas.insert(QStringLiteral("FrmContraRecibosC"),
                      [](QWidget *padre) -> QWidget * { return new FrmContraRecibosC(padre); });
    m.ventanas.insert(QStringLiteral("FrmNotasProveedor"),
                      [](QWidget *padre) -> QWidget * { return new FrmNotasProveedor(padre); });
    // Entered without looking for an earlier entry, unlike the viewers for "notas proveedor" and
    // "cxp" below.
    m.documentosSoloLectura.insert(QStringLiteral("compras"), &VerCompraSoloLectura);
    m.ventanas.insert(QStringLiteral("FrmNotasProveedorA"),
                      [](QWidget *padre) -> QWidget * { return new FrmNotasProveedorA(padre); });
    m.ventanas.insert(QStringLiteral("FrmNotasProveedorC"),
                      [](QWidget *padre) -> QWidget * { return new FrmNotasProveedorC(padre); });
    // The supplier note's own viewer: the edit window without Guardar by a
    // flag of its own, whatever the session allows.
    if (!m.documentosSoloLectura.contains(QStringLiteral("notas proveedor")))
        m.documentosSoloLectura.insert(QStringLiteral("notas proveedor"), &AbrirNotaProveedorSoloLectura);
    // A function stands here instead of a plain construction because the labels window needs a
    // code, a description and a date, which AbrirEtiquetasCompra takes from the edit window passed
    // as parent.
    m.ventanas.insert(QStringLiteral("FrmComprasE"), &AbrirEtiquetasCompra);
    // The purchase list's movements open supplier payments and credit notes
    // read-only; their own subsystems' viewers, when registered, stand.
    if (!m.documentosSoloLectura.contains(QStringLiteral("cxp")))
        m.documentosSoloLectura.insert(QStringLiteral("cxp"), &VerPagoProveedorSoloLectura);
    if (!m.documentosSoloLectura.contains(QStringLiteral("notas proveedor")))
        m.documentosSoloLectura.insert(QStringLiteral("notas proveedor"), &VerNotaProveedorSoloLectura);
}
