/*
 * Runs the property button's action through one replaceable function, and finds a widget's
 * designer window by climbing its parents.
 */
#include "accionesobjetos.h"

#include "designer/frmreporte.h"

#include "common/sesion/errores.h"
#include "platform/manejadores/manejadores.h"

AccionBotonPropiedad &AccionPulsarBotonPropiedad()
{
    static AccionBotonPropiedad accion;
    return accion;
}

void PulsarBotonPropiedad(FrmReporte *ventana, int fila, int columna)
{
    // Looked up at each press, so an action installed later takes effect at once.
    const AccionBotonPropiedad &accion = AccionPulsarBotonPropiedad();
    if (!accion) {
        AvisarNoDisponible();
        return;
    }
    ConManejoDeErrores([&] { accion(ventana, fila, columna); });
}

FrmReporte *VentanaDe(const QWidget *w)
{
    // The search starts at the parent, so a window is not its own answer.
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto *v = qobject_cast<FrmReporte *>(p))
            return v;
    }
    return nullptr;
}
