#include "controles.h"

void FijarContorno(ControlReporte &control)
{
    control.color = control.borde ? control.colorBorde : QColor(Qt::transparent);
}

void AplicarShape(const ObjetoAplicado &o)
{
    using C = ConversionGuardada;
    CopiarPropiedades(o.control, o.fila,
                      {
                          {"height", "Height", C::Menos15},
                          {"left", "Left"},
                          {"top", "Top"},
                          {"width", "Width"},
                          {"backcolor", "BackColor"},
                          {"backstyle", "BackStyle"},
                          {"bordercolor", "BorderColor"},
                          {"borderstyle", "BorderStyle", C::Borde},
                          {"shape", "Shape"},
                          {"visible", "Visible", C::Logico},
                      });
    FijarContorno(o.control);
}
