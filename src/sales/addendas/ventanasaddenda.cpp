/*
 * Fills the shared window table with one factory for each addenda capture window and opens one of
 * them by the customer's kind. Both functions use the same window names, so a name changed in one
 * has to change in the other.
 */
#include "sales/addendas/ventanasaddenda.h"

#include "common/sesion/entorno.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/manejadores/manejadores.h"
#include "sales/addendas/frmaddendacoppel.h"
#include "sales/addendas/frmaddendainbursa.h"
#include "sales/addendas/frmaddendaqualitas.h"
#include "sales/facturas/frmfactura.h"

void InstalarVentanasAddenda()
{
    QHash<QString, FabricaVentana> &v = manejadores().ventanas;
    v.insert(QStringLiteral("FrmAddendaCoppel"), [](QWidget *padre) -> QWidget * {
        // This window reads the invoice behind it, so a parent that is not a FrmFactura gives a
        // null cast and no window.
        auto *factura = qobject_cast<FrmFactura *>(padre);
        return factura ? new FrmAddendaCoppel(factura, padre) : nullptr;
    });
    v.insert(QStringLiteral("FrmAddendaQualitas"),
             [](QWidget *padre) -> QWidget * { return new FrmAddendaQualitas(padre); });
    v.insert(QStringLiteral("FrmAddendaInbursa"),
             [](QWidget *padre) -> QWidget * { return new FrmAddendaInbursa(padre); });
}

bool AbrirVentanaAddenda(const QString &tipo, QWidget *factura)
{
    if (tipo == QLatin1String("COPPEL")) {
        AbrirVentanaModal(QStringLiteral("FrmAddendaCoppel"), factura);
    } else if (tipo == QLatin1String("QUALITAS")) {
        entorno().registroActual.Orden.clear();
        AbrirVentanaModal(QStringLiteral("FrmAddendaQualitas"), factura);
    } else if (tipo == QLatin1String("INBURSA")) {
        AbrirVentanaModal(QStringLiteral("FrmAddendaInbursa"), factura);
    } else {
        // The kinds are compared exactly: "coppel" in lower case ends here too.
        return false;
    }
    return true;
}
