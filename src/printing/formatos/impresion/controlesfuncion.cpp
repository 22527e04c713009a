#include "controles.h"
#include "textocampo.h"

void AplicarFuncion(const ObjetoAplicado &o)
{
    CopiarCajaTexto(o.control, o.fila);
    // The chapter before its column.
    o.control.fijarPropiedad(QStringLiteral("DataMember"), QStringLiteral("Registro"));
    CopiarPropiedades(o.control, o.fila, {{"datafield", "DataField"}, {"functiontype", "FunctionType"}});
    CopiarAspectoTexto(o.control, o.fila);
    // Its own format, as typed; a function never writes words, so "tol"
    // prints the plain value rather than its letters through a pattern.
    const QVariant formato = o.fila.valor(QStringLiteral("dataformat"));
    const QString texto = formato.isNull() ? QString() : formato.toString();
    o.control.fijarPropiedad(QStringLiteral("DataFormat"), EsFormatoConLetra(texto) ? QString() : texto);
    o.control.alFormatear = nullptr;
}
