#include "aplicarformato.h"

void AplicarEtiqueta(const ObjetoAplicado &o)
{
    using C = ConversionGuardada;
    // In the designer's order, Visible last; a caption's page codes (%p %P %d
    // %D) and line breaks reach the label as they are.
    CopiarPropiedades(o.control, o.fila,
                      {
                          {"alignment", "Alignment"},
                          {"height", "Height", C::Menos15},
                          {"left", "Left"},
                          {"top", "Top"},
                          {"width", "Width"},
                          {"caption", "Caption"},
                          {"fontname", "Font.Name"},
                          {"backcolor", "BackColor"},
                          {"forecolor", "ForeColor"},
                          {"backstyle", "BackStyle"},
                          {"bordercolor", "BorderColor"},
                          {"borderstyle", "BorderStyle", C::Borde},
                          {"fontsize", "Font.Size"},
                          {"cangrow", "CanGrow", C::Logico},
                          {"fontbold", "Font.Bold", C::Logico},
                          {"fontitalic", "Font.Italic", C::Logico},
                          {"visible", "Visible", C::Logico},
                      });
}
