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

CifrasMoneda ConvertirCifras(const QString &moneda, double tipoCambio, const QList<PartidaComprobante> &partidas,
                             const std::array<double, 3> &retenciones)
{
    CifrasMoneda r;
    r.extranjera = moneda != QLatin1String("MXN");
    if (r.extranjera) {
        if (!(tipoCambio > 0))
            throw ErrorVeltrano(QStringLiteral("Se requiere un tipo de cambio mayor a 0 para la moneda ") + moneda);
        r.tipoCambio = tipoCambio;
        r.decimales = kDecimalesImporteExtranjero;
    } else {
        r.decimales = kDecimalesImportePesos;
    }
    r.lineas.reserve(partidas.size());
    for (const PartidaComprobante &p : partidas) {
        const CifrasMoneda::Linea l{r.unidades(p.Importe), r.unidades(p.Descuento), r.unidades(p.Iva)};
        r.lineas.append(l);
        r.subTotal += l.importe;
        r.descuento += l.descuento;
        r.iva += l.iva;
    }
    for (std::size_t i = 0; i < retenciones.size(); ++i) {
        if (!(retenciones[i] > 0))
            continue;
        r.retenciones[i] = r.unidades(retenciones[i]);
        r.retenido += r.retenciones[i];
    }
    r.total = r.subTotal - r.descuento + r.iva - r.retenido;
    return r;
}

qint64 CifrasMoneda::unidades(double pesos) const
{
    return UnidadesDecimales(extranjera ? pesos / tipoCambio : pesos, decimales);
}

double CifrasMoneda::valorUnitario(double precio) const
{
    return Round(extranjera ? precio / tipoCambio : precio,
                 extranjera ? kDecimalesUnitarioExtranjero : kDecimalesUnitarioPesos);
}

double CifrasMoneda::cifra(qint64 u) const
{
    return ValorNumerico(TextoUnidades(u, decimales));
}

MonedaDocumento::MonedaDocumento(const Comprobante &c, bool retenciones)
    : m_extranjera(c.Moneda != QLatin1String("MXN"))
{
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
    std::array<double, 3> retenidas{};
    if (retenciones)
        retenidas = {c.RetencionIsr, c.RetencionIva, c.RetencionCed};
    m_cifras = ConvertirCifras(c.Moneda, m_extranjera ? ValorNumerico(c.TipoCambio) : 1, partidas, retenidas);
    m_decimales = m_cifras.decimales;
    const int decimalesUnitario = m_extranjera ? kDecimalesUnitarioExtranjero : kDecimalesUnitarioPesos;

    // One concept per line states that line's amount; a summary concept
    // states the sum of them all.
    const bool porLinea = c.Conceptos.size() == partidas.size();
    for (qsizetype i = 0; i < c.Conceptos.size(); ++i) {
        const Concepto &k = c.Conceptos.at(i);
        ConceptoTexto t;
        t.cantidad = textoCantidad(k.Cantidad);
        const qint64 importe = porLinea ? m_cifras.lineas.at(i).importe : m_cifras.subTotal;
        t.importe = texto(importe);
        if (!porLinea && k.Cantidad == 1)
            t.valorUnitario = t.importe;
        else
            t.valorUnitario = TextoDecimal(m_extranjera ? k.ValorUnitario / m_cifras.tipoCambio : k.ValorUnitario,
                                           decimalesUnitario);
        m_conceptos.append(t);
    }

    const char *const impuestos[] = {"ISR", "IVA", "ISR"};
    for (std::size_t i = 0; i < m_cifras.retenciones.size(); ++i) {
        if (retenciones && retenidas[i] > 0)
            m_retenciones.append(RetencionTexto{QLatin1String(impuestos[i]), texto(m_cifras.retenciones[i])});
    }
}

QString MonedaDocumento::texto(qint64 u) const
{
    return TextoUnidades(u, m_decimales);
}

QString MonedaDocumento::subTotal() const
{
    return texto(m_cifras.subTotal);
}

QString MonedaDocumento::descuento() const
{
    return texto(m_cifras.descuento);
}

QString MonedaDocumento::totalTrasladados() const
{
    return texto(m_cifras.iva);
}

QString MonedaDocumento::totalRetenidos() const
{
    return texto(m_cifras.retenido);
}

QString MonedaDocumento::total() const
{
    return texto(m_cifras.total);
}

double MonedaDocumento::importe(double pesos) const
{
    return Round(m_extranjera ? pesos / m_cifras.tipoCambio : pesos, m_decimales);
}
