#include "rejillainventario.h"

#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"
#include "reports/ventana/ventanareporte.h"

#include <QLineEdit>

void AplicarColumnasInventario(Rejilla &g, const QList<ColumnaGrid> &columnas, int altoEncabezado)
{
    const Rejilla::CambiosAgrupados cambios(g);
    if (altoEncabezado > 0)
        g.fijarAltoFila(0, altoEncabezado);
    for (int c = 1; c < g.columnas() && c - 1 < columnas.size(); ++c) {
        const ColumnaGrid &k = columnas.at(c - 1);
        g.fijarTexto(0, c, k.caption);
        if (k.ancho <= 0)
            continue;
        g.fijarAlineacionColumna(c, k.alineacion);
        g.fijarAnchoColumna(c, k.ancho);
        g.fijarFormatoColumna(c, k.formato);
    }
}

void DetenerConAviso(VentanaReporte &v, const QString &aviso)
{
    v.Fg1->desenlazar();
    v.Tag = QStringLiteral("0");
    v.MostrarFilas();
    MsgBox(aviso, Botones::Aceptar, Icono::Exclamacion);
}

void ElegirDeAyuda(QLineEdit *caja, TipoAyuda tipo, Ayuda &ayuda, const BaseDatos &base, const EntornoAyuda &contexto)
{
    if (!caja)
        return;
    ConManejoDeErrores([&] {
        ArgumentosAyuda a;
        a.Texto = caja->text();
        PrepararAyuda(ayuda, tipo, a, contexto);
        MDIInicioTablas::Mostrar(ayuda, base, contexto, caja->window());
        if (ayuda.Elegido)
            caja->setText(ayuda.Resultado[0].toString());
    });
}

QString HoyTitulo()
{
    return FormatoFecha(QDateTime(Ahora().date(), QTime()), kFechaInventario);
}
