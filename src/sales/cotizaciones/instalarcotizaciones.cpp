#include "instalarcotizaciones.h"

#include "frmcotizacion.h"
#include "listacotizaciones.h"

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
    // The lists, until their own windows replace them.
    if (!v.contains(QStringLiteral("FrmCotizaciones")))
        v.insert(QStringLiteral("FrmCotizaciones"),
                 [](QWidget *padre) -> QWidget * { return new ListaCotizaciones(false, padre); });
    if (!v.contains(QStringLiteral("FrmPedidos")))
        v.insert(QStringLiteral("FrmPedidos"),
                 [](QWidget *padre) -> QWidget * { return new ListaCotizaciones(true, padre); });
}
