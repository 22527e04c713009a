/*
 * Chooses how an invoice or credit note prints by looking up its scheme and layout option, joined
 * into one key, in fixed tables. Summaries and sizes are settled around that lookup, and a key not
 * in the table falls to the designed format or, for a summary, to nothing. The choice is only
 * returned; no printing happens here.
 */
#include "printing/facturas/formatosimpresion.h"

namespace {

struct FilaFormato
{
    const char *codigo; // scheme and option
    CapitulosImpresion capitulos;
    const char *formato;
};

// CFD3 and CFDI3 repeat the normal layout of option 1, so option 3 is found here and does not fall
// through to the designed format.
constexpr FilaFormato kFormatosFactura[] = {
    {"CBB1", CapitulosImpresion::Lineas, "PrnVerFacturaCBBNormal"},
    {"CBB2", CapitulosImpresion::Agrupados, "PrnVerFacturaCBBAgrupar"},
    {"CBB3", CapitulosImpresion::Lineas, "PrnVerFacturaCBBHoja"},
    {"NOTA1", CapitulosImpresion::Lineas, "PrnVerFacturaNOTANormal"},
    {"NOTA2", CapitulosImpresion::Agrupados, "PrnVerFacturaNOTAAgrupar"},
    {"NOTA3", CapitulosImpresion::Lineas, "PrnVerFacturaNOTAHoja"},
    {"CFD1", CapitulosImpresion::Lineas, "PrnVerFacturaCFDNormal"},
    {"CFD2", CapitulosImpresion::Agrupados, "PrnVerFacturaCFDAgrupar"},
    {"CFD3", CapitulosImpresion::Lineas, "PrnVerFacturaCFDNormal"},
    {"CFDI1", CapitulosImpresion::Lineas, "PrnVerFacturaCFDiNormal"},
    {"CFDI2", CapitulosImpresion::Agrupados, "PrnVerFacturaCFDiAgrupar"},
    {"CFDI3", CapitulosImpresion::Lineas, "PrnVerFacturaCFDiNormal"},
};

constexpr FilaFormato kFormatosNota[] = {
    {"CBB1", CapitulosImpresion::Lineas, "PrnVerNotaCBBNormal"},
    {"NOTA1", CapitulosImpresion::Lineas, "PrnVerNotaNOTANormal"},
    {"CFD1", CapitulosImpresion::Lineas, "PrnVerNotaCFDNormal"},
    {"CFDI1", CapitulosImpresion::Lineas, "PrnVerNotaCFDiNormal"},
};

constexpr char kFormatoTallas[] = "PrnVerFacturaCFDiNormalTallas";

// Returns a pointer into the constant table, or null when no row has the key.
template<std::size_t N>
const FilaFormato *buscar(const FilaFormato (&tabla)[N], const QString &codigo)
{
    for (const FilaFormato &f : tabla) {
        if (codigo == QLatin1String(f.codigo))
            return &f;
    }
    return nullptr;
}

QString codigo(const QString &esquema, int formato)
{
    // "cfdi" with option 3 gives "CFDI3", the upper-case form the tables use.
    return esquema.toUpper() + QString::number(formato);
}

EleccionFormato fijo(const FilaFormato &f, CapitulosImpresion capitulos)
{
    return {CaminoImpresion::Fijo, QLatin1String(f.formato), capitulos};
}

} // namespace

EleccionFormato ElegirFormatoFactura(const DatosEleccionFactura &datos)
{
    // Comes before the other rules, so neither the option nor the sizes count for a summary.
    if (datos.resumen) {
        const FilaFormato *f = buscar(kFormatosFactura, codigo(datos.esquema, 1));
        return f ? fijo(*f, CapitulosImpresion::Resumen) : EleccionFormato{};
    }
    int formato = datos.formato;
    // Has to happen before the key is built: an ungroupable CFDI with option 2 becomes CFDI1 and,
    // in a company selling by sizes, then gets the sizes layout.
    if (formato == 2 && (datos.depto.toUpper() == QLatin1String("LIBRE") || !datos.agrupable))
        formato = 1;
    const QString clave = codigo(datos.esquema, formato);
    const FilaFormato *f = buscar(kFormatosFactura, clave);
    if (!f)
        return {CaminoImpresion::Disenado, QString(), CapitulosImpresion::Lineas};
    // A CFDI that stays grouped keeps its fixed layout even with sizes.
    if (datos.tallas && (clave == QLatin1String("CFDI1") || clave == QLatin1String("CFDI3")))
        return {CaminoImpresion::Tallas, QLatin1String(kFormatoTallas), CapitulosImpresion::Lineas};
    return fijo(*f, f->capitulos);
}

EleccionFormato ElegirFormatoNota(const QString &esquema, int formato, bool resumen)
{
    const FilaFormato *f = buscar(kFormatosNota, codigo(esquema, resumen ? 1 : formato));
    if (f)
        return fijo(*f, resumen ? CapitulosImpresion::Resumen : CapitulosImpresion::Lineas);
    return resumen ? EleccionFormato{}
                   : EleccionFormato{CaminoImpresion::Disenado, QString(), CapitulosImpresion::Lineas};
}
