#include "controles.h"
#include "textocampo.h"

void AplicarFuncion(const ObjetoAplicado &o)
{
    using C = ConversionGuardada;
    CopiarPropiedades(o.control, o.fila,
                      {
                          {"alignment", "Alignment"},
                          {"height", "Height", C::Menos15},
                          {"left", "Left"},
                          {"top", "Top"},
                          {"width", "Width"},
                      });
    // The chapter before its column.
    o.control.fijarPropiedad(QStringLiteral("DataMember"), QStringLiteral("Registro"));
    CopiarPropiedades(o.control, o.fila,
                      {
                          {"datafield", "DataField"},
                          {"functiontype", "FunctionType"},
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
    // Its own format, as typed; a function never writes words, so "tol"
    // prints the plain value rather than its letters through a pattern.
    const QVariant formato = o.fila.valor(QStringLiteral("dataformat"));
    const QString texto = formato.isNull() ? QString() : formato.toString();
    o.control.fijarPropiedad(QStringLiteral("DataFormat"), EsFormatoConLetra(texto) ? QString() : texto);
    o.control.alFormatear = nullptr;
}
