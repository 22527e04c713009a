#include "controles.h"

void AplicarLinea(const ObjetoAplicado &o)
{
    using C = ConversionGuardada;
    // The height as stored: a line of height 0 is level, one of width 0
    // upright.
    CopiarPropiedades(o.control, o.fila,
                      {
                          {"height", "Height"},
                          {"left", "Left"},
                          {"top", "Top"},
                          {"width", "Width"},
                          {"bordercolor", "BorderColor"},
                          {"borderstyle", "BorderStyle", C::Borde},
                          {"lineslant", "LineSlant"},
                          {"visible", "Visible", C::Logico},
                      });
    FijarContorno(o.control);
}
