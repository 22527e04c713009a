#include "controles.h"
#include "textocampo.h"

namespace {

QString textoGuardado(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

void AplicarDato(const ObjetoAplicado &o)
{
    CopiarCajaTexto(o.control, o.fila);
    const QString formato = textoGuardado(o.fila.valor(QStringLiteral("dataformat")));
    if (o.seccion == 3) {
        // Bound to the lines: the chapter, then the column as stored.
        o.control.fijarPropiedad(QStringLiteral("DataMember"), QStringLiteral("Registro"));
        CopiarPropiedades(o.control, o.fila, {{"datafield", "DataField"}});
    } else {
        // Outside the lines the header row's value, worked out once: the
        // same text wherever the section repeats.
        o.control.fijarPropiedad(QStringLiteral("Caption"),
                                 TextoCampo(o.registros,
                                            textoGuardado(o.fila.valor(QStringLiteral("datafield"))).toLower(),
                                            formato.toLower(), o.formato.Tipo));
    }
    CopiarAspectoTexto(o.control, o.fila);
    if (o.seccion != 3)
        return;
    // Every line field with "tol" writes its own words; any other format is
    // the field's pattern as stored; none prints the plain values.
    const bool conLetra = EsFormatoConLetra(formato);
    o.control.fijarPropiedad(QStringLiteral("DataFormat"), conLetra ? QString() : formato);
    o.control.alFormatear = conLetra ? DataLetter : nullptr;
}
