/*
 * Gives the stock report windows their common grid steps: setting up the columns, stopping with a
 * warning, filling a box from a lookup and writing today's date for a title.
 */
#include "rejillainventario.h"

#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"
#include "reports/ventana/columnasrejilla.h"
#include "reports/ventana/ventanareporte.h"

#include <QLineEdit>

void AplicarColumnasInventario(Rejilla &g, const QList<ColumnaGrid> &columnas, int altoEncabezado)
{
    FijarColumnasRejilla(g, columnas, altoEncabezado);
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
        // The box's present text goes in as the argument, and only a chosen row overwrites it, so
        // leaving the lookup without a choice keeps what was typed.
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
