#include "aplicarformato.h"

void AplicarEtiqueta(const ObjetoAplicado &o)
{
    // In the designer's order, Visible last; a caption's page codes (%p %P %d
    // %D) and line breaks reach the label as they are.
    CopiarCajaTexto(o.control, o.fila);
    CopiarPropiedades(o.control, o.fila, {{"caption", "Caption"}});
    CopiarAspectoTexto(o.control, o.fila);
}
