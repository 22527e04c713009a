/*
 * Copies a stored shape onto its control, the outline last because FijarContorno works from the
 * control's border fields.
 */
#include "controles.h"

void FijarContorno(ControlReporte &control)
{
    control.color = control.borde ? control.colorBorde : QColor(Qt::transparent);
}

void AplicarShape(const ObjetoAplicado &o)
{
    CopiarCajaYFondo(o.control, o.fila);
    CopiarPropiedades(o.control, o.fila, {{"shape", "Shape"}, {"visible", "Visible", ConversionGuardada::Logico}});
    FijarContorno(o.control);
}
