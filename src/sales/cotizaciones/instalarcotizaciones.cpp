/*
 * Fills two shared tables that turn names into behaviour: window names into functions that build
 * the window, and action keys into functions that run on an open document window. Both are taken
 * by reference, so the entries land in the shared tables. Inserting an existing key replaces its
 * entry, so running this again leaves one entry per name.
 */
#include "instalarcotizaciones.h"

#include "accionescotizaciones.h"
#include "frmcotizacion.h"

#include "platform/manejadores/manejadores.h"

void InstalarCotizaciones()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    v.insert(QStringLiteral("FrmCotizacionesA"),
             [](QWidget *padre) -> QWidget * { return new FrmCotizacionesA(padre); });
    v.insert(QStringLiteral("FrmCotizacionesC"),
             [](QWidget *padre) -> QWidget * { return new FrmCotizacionesC(padre); });
    v.insert(QStringLiteral("FrmPedidosA"), [](QWidget *padre) -> QWidget * { return new FrmPedidosA(padre); });
    v.insert(QStringLiteral("FrmPedidosC"), [](QWidget *padre) -> QWidget * { return new FrmPedidosC(padre); });
    // Guardar of the four windows and "&Cotizaciones >>" of a new order.
    QHash<QString, AccionCotizacion> &a = accionesCotizaciones();
    // Both save keys lead to the same method; the quotation or order difference is left to the
    // window itself.
    a.insert(kGuardarCotizacion.toString(), [](FrmCotizacion &w) { w.GuardarDocumento(); });
    a.insert(kGuardarPedido.toString(), [](FrmCotizacion &w) { w.GuardarDocumento(); });
    a.insert(kImportarCotizacion.toString(), [](FrmCotizacion &w) { w.aplicarCotizacion(); });
}
