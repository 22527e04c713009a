#include "fiscal/documento/monedadocumento.h"

#include "common/texto/texto.h"
#include "fiscal/documento/numeroxml.h"
#include "platform/error.h"
#include "platform/redondeo.h"

namespace {

// Quantities keep the eight decimals the lines carry, unit values and
// amounts in pesos the four of the lines' prices and amounts; in another
// currency unit values take four and amounts two.
constexpr int kDecimalesCantidad = 8;
constexpr int kDecimalesUnitarioPesos = 4;
constexpr int kDecimalesUnitarioExtranjero = 4;
constexpr int kDecimalesImportePesos = 4;
constexpr int kDecimalesImporteExtranjero = 2;

// A quantity with its eight decimals, or with as many as a double holds of
// it when it is that large (the digits beyond would be noise).
QString textoCantidad(double cantidad)
{
    int decimales = kDecimalesCantidad;
    while (decimales > 0 && std::fabs(cantidad) * redondeo::potenciaDiez(decimales) >= 9007199254740992.0)
        --decimales;
    return TextoDecimal(cantidad, decimales);
}

} // namespace

MonedaDocumento::MonedaDocumento(const Comprobante &c, bool retenciones)
    : m_extranjera(c.Moneda != QLatin1String("MXN"))
{
    if (m_extranjera) {
        m_tipoCambio = ValorNumerico(c.TipoCambio);
        if (!(m_tipoCambio > 0))
            throw ErrorVeltrano(QStringLiteral("Se requiere un tipo de cambio mayor a 0 para la moneda ") + c.Moneda);
        m_decimales = kDecimalesImporteExtranjero;
    }
    const int decimalesUnitario = m_extranjera ? kDecimalesUnitarioExtranjero : kDecimalesUnitarioPesos;

    // The lines' amounts; a record without them (a document of an older
    // build) stands as one line per concept, the first carrying the
    // document's discount and VAT.
    QList<PartidaComprobante> partidas = c.Partidas;
    if (partidas.isEmpty()) {
        for (const Concepto &k : c.Conceptos)
            partidas.append(PartidaComprobante{k.Importe, 0, 0});
        if (partidas.isEmpty())
            partidas.append(PartidaComprobante{});
        partidas.first().Descuento = ValorNumerico(c.Descuento);
        partidas.first().Iva = c.TotalIva;
    }
    QList<qint64> importes;
    for (const PartidaComprobante &p : std::as_const(partidas)) {
        importes.append(unidades(p.Importe));
        m_subTotal += importes.last();
        m_descuento += unidades(p.Descuento);
        m_iva += unidades(p.Iva);
    }

    // One concept per line states that line's amount; a summary concept
    // states the sum of them all.
    const bool porLinea = c.Conceptos.size() == partidas.size();
    for (qsizetype i = 0; i < c.Conceptos.size(); ++i) {
        const Concepto &k = c.Conceptos.at(i);
        ConceptoTexto t;
        t.cantidad = textoCantidad(k.Cantidad);
        const qint64 importe = porLinea ? importes.at(i) : m_subTotal;
        t.importe = texto(importe);
        if (!porLinea && k.Cantidad == 1)
            t.valorUnitario = t.importe;
        else
            t.valorUnitario = TextoDecimal(m_extranjera ? k.ValorUnitario / m_tipoCambio : k.ValorUnitario,
                                           decimalesUnitario);
        m_conceptos.append(t);
    }

    if (retenciones) {
        const std::pair<const char *, double> filas[] = {
            {"ISR", c.RetencionIsr}, {"IVA", c.RetencionIva}, {"ISR", c.RetencionCed}};
        for (const auto &[impuesto, monto] : filas) {
            if (!(monto > 0))
                continue;
            const qint64 u = unidades(monto);
            m_retenido += u;
            m_retenciones.append(RetencionTexto{QLatin1String(impuesto), texto(u)});
        }
    }
    m_total = m_subTotal - m_descuento + m_iva - m_retenido;
}

qint64 MonedaDocumento::unidades(double pesos) const
{
    return UnidadesDecimales(m_extranjera ? pesos / m_tipoCambio : pesos, m_decimales);
}

QString MonedaDocumento::texto(qint64 u) const
{
    return TextoUnidades(u, m_decimales);
}

QString MonedaDocumento::subTotal() const
{
    return texto(m_subTotal);
}

QString MonedaDocumento::descuento() const
{
    return texto(m_descuento);
}

QString MonedaDocumento::totalTrasladados() const
{
    return texto(m_iva);
}

QString MonedaDocumento::totalRetenidos() const
{
    return texto(m_retenido);
}

QString MonedaDocumento::total() const
{
    return texto(m_total);
}

double MonedaDocumento::importe(double pesos) const
{
    return Round(m_extranjera ? pesos / m_tipoCambio : pesos, m_decimales);
}
