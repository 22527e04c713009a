#include "controles.h"

void AplicarLinea(const ObjetoAplicado &o)
{
    using C = ConversionGuardada;
    // The height as stored: a line of height 0 is level, one of width 0
    // upright.
    CopiarCaja(o.control, o.fila, C::Igual);
    CopiarPropiedades(o.control, o.fila,
                      {
                          {"bordercolor", "BorderColor"},
                          {"borderstyle", "BorderStyle", C::Borde},
                          {"lineslant", "LineSlant"},
                          {"visible", "Visible", C::Logico},
                      });
    FijarContorno(o.control);
}
