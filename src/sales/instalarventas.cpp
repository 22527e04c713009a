/*
 * Fills the shared tables through which other code opens sales windows, shows stored documents
 * read-only and stamps invoices. InstalarVentas() has to run before a lookup can find these
 * entries. Window factories are stored under the window's name and take the parent widget,
 * read-only viewers are stored under a document name, and the two stamping handlers go into
 * accionesFacturas(), where the lists call them.
 */
#include "instalarventas.h"

#include "addendas/ventanasaddenda.h"
#include "cotizaciones/instalarcotizaciones.h"
#include "facturar/mdiiniciofacturar.h"
#include "facturas/frmfacturasa.h"
#include "facturas/frmfacturasc.h"
#include "lists/ventanalista/ventanalista.h"
#include "notas/frmnotacliente.h"
#include "platform/manejadores/manejadores.h"
#include "remisiones/frmremisiones.h"
#include "remisiones/frmremisionesa.h"
#include "remisiones/frmremisionesc.h"
#include "sales/listacotizaciones/frmlistacotizaciones.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/frmfacturas.h"
#include "sales/listanotas/frmnotascliente.h"

void InstalarVentas()
{
    // The reference is to the table itself, not to an entry, so it stays usable while entries are
    // added. Inserting a name that is already there replaces its factory, so the last registration
    // of a name wins.
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    v.insert(QStringLiteral("FrmFacturas"), [](QWidget *padre) -> QWidget * { return new FrmFacturas(padre); });
    v.insert(QStringLiteral("FrmFacturasA"), [](QWidget *padre) -> QWidget * { return new FrmFacturasA(padre); });
    v.insert(QStringLiteral("MDIInicioFacturar"), [](QWidget *padre) -> QWidget * {
        // This window works on an open invoice, so the parent must be a FrmFactura. With a null
        // parent or another kind of widget the cast gives null and the factory answers nullptr,
        // which whoever opens the window has to expect.
        auto *factura = qobject_cast<FrmFactura *>(padre);
        return factura ? new MDIInicioFacturar(factura, padre) : nullptr;
    });
    v.insert(QStringLiteral("FrmFacturasC"), [](QWidget *padre) -> QWidget * { return new FrmFacturasC(padre); });
    v.insert(QStringLiteral("FrmRemisiones"), [](QWidget *padre) -> QWidget * { return new FrmRemisiones(padre); });
    v.insert(QStringLiteral("FrmRemisionesA"), [](QWidget *padre) -> QWidget * { return new FrmRemisionesA(padre); });
    v.insert(QStringLiteral("FrmRemisionesC"), [](QWidget *padre) -> QWidget * { return new FrmRemisionesC(padre); });
    manejadores().documentosSoloLectura.insert(QStringLiteral("remisiones"), &VerRemisionSoloLectura);
    InstalarCotizaciones();
    v.insert(QStringLiteral("FrmCotizaciones"), [](QWidget *padre) -> QWidget * { return new FrmCotizaciones(padre); });
    v.insert(QStringLiteral("FrmPedidos"), [](QWidget *padre) -> QWidget * { return new FrmPedidos(padre); });
    InstalarVentanasAddenda();

    // The credit notes: the add and edit windows the list opens, and a
    // stored note shown without Guardar for the stock history.
    v.insert(QStringLiteral("FrmNotasCliente"), [](QWidget *padre) -> QWidget * { return new FrmNotasCliente(padre); });
    v.insert(QStringLiteral("FrmNotasClienteA"),
             [](QWidget *padre) -> QWidget * { return new FrmNotasClienteA(padre); });
    v.insert(QStringLiteral("FrmNotasClienteC"),
             [](QWidget *padre) -> QWidget * { return new FrmNotasClienteC(padre); });
    manejadores().documentosSoloLectura.insert(QStringLiteral("notas cliente"), &VerNotaClienteSoloLectura);

    // The invoice list's stamping: the stamp, then the list's row refreshed.
    accionesFacturas().timbrar = [](const QString &clave, VentanaLista &lista) {
        // The handler receives the base list type, while TimbrarEnProveedor belongs to
        // FrmFacturas. Another kind of list gives null here, and the answer is then false with
        // nothing stamped.
        auto *facturas = dynamic_cast<FrmFacturas *>(&lista);
        return facturas && facturas->TimbrarEnProveedor(clave);
    };
    // The credit-note list's the same way.
    accionesFacturas().timbrarNota = [](const QString &clave, VentanaLista &lista) {
        auto *notas = dynamic_cast<FrmNotasCliente *>(&lista);
        return notas && notas->TimbrarEnProveedor(clave);
    };
}
