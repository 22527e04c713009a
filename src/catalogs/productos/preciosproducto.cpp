/*
 * Converts between net price and price without VAT and prices five levels from cost and margins.
 * CalcularPrecios rounds its inputs first, then passes them through FactorIva and PrecioNivel; a
 * value that cannot be computed stays an empty optional. RechazoImpuesto and RechazoUtilidades
 * test the same limits, so a caller can refuse what the computation left empty.
 * CargarUtilidadesMarca alone reads the database; the rest depends on its arguments.
 */
#include "preciosproducto.h"

#include "common/sesion/empresa.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/redondeo.h"

#include <cmath>

MetodoUtilidad MetodoDeEmpresa(const Empresa &empresa)
{
    if (empresa.Aplicar_Utilidad_Financiera)
        return MetodoUtilidad::Financiera;
    if (empresa.Aplicar_Utilidad_Aritmetica)
        return MetodoUtilidad::Aritmetica;
    return MetodoUtilidad::Ninguno;
}

double FactorIva(double impuesto)
{
    return impuesto / 100 + 1;
}

double VentaDesdeNeto(double neto, double impuesto)
{
    return Round(neto / FactorIva(impuesto), 4);
}

double NetoDesdeVenta(double venta, double impuesto)
{
    return FactorIva(impuesto) * venta;
}

std::optional<double> PrecioNivel(MetodoUtilidad metodo, double costo, double utilidad)
{
    switch (metodo) {
    case MetodoUtilidad::Financiera:
        // At 100 the price would be infinite, above it negative.
        if (utilidad >= 100)
            return std::nullopt;
        // The margin is a share of the price: cost 80 at 20 gives 80 / 0.8 = 100.
        return costo / ((100 - utilidad) / 100);
    case MetodoUtilidad::Aritmetica:
        // The margin is added to the cost: 80 at 20 gives 80 x 1.2 = 96.
        return costo * (utilidad / 100 + 1);
    case MetodoUtilidad::Ninguno:
        break;
    }
    return std::nullopt;
}

ResultadoPrecios CalcularPrecios(const EntradaPrecios &entrada, MetodoUtilidad metodo)
{
    ResultadoPrecios r;
    const double neto = Round(entrada.neto, 4);
    const double impuesto = Round(entrada.impuesto, 2);
    const double costo = Round(entrada.costo, 4);
    // At -100 the factor is 0 and below it negative; the rounded rate decides, so -99.999 already
    // counts as -100.
    const bool factorValido = impuesto > -100;
    const double f = FactorIva(impuesto);
    // Net 116 at 16 % gives 116 / 1.16 = 100; with a cost of 80 the profit is 20 and the VAT 16.
    if (neto == 0)
        r.venta = Round(entrada.venta, 4);
    else if (factorValido)
        r.venta = Round(neto / f, 4);
    if (r.venta) {
        r.utilidad = *r.venta - costo;
        r.iva = impuesto * *r.venta / 100;
    }
    if (metodo == MetodoUtilidad::Ninguno)
        return r;
    std::array<PrecioNivelCalculado, 5> niveles;
    for (int i = 0; i < 5; ++i) {
        const std::optional<double> sinIva = PrecioNivel(metodo, costo, entrada.utilidades[size_t(i)]);
        if (!sinIva)
            continue;
        niveles[size_t(i)].sinIva = Round(*sinIva, 4);
        // Starts from the unrounded price, so the rounding of sinIva does not carry into conIva.
        if (factorValido)
            niveles[size_t(i)].conIva = Round(f * *sinIva, 4);
    }
    r.niveles = niveles;
    return r;
}

std::optional<double> CalcularPrecioNeto(double neto, double impuesto, double venta)
{
    // Rounded as in CalcularPrecios, so a net price of 0.00004 counts as 0 in both.
    if (Round(neto, 4) != 0)
        return std::nullopt;
    return NetoDesdeVenta(Round(venta, 4), Round(impuesto, 2));
}

QString RechazoImpuesto(double impuesto)
{
    return Round(impuesto, 2) <= -100 ? QStringLiteral("Se requiere un impuesto mayor a -100") : QString();
}

QString RechazoUtilidades(const std::array<double, 5> &utilidades, MetodoUtilidad metodo)
{
    if (metodo != MetodoUtilidad::Financiera)
        return QString();
    for (double u : utilidades) {
        if (u >= 100)
            return QStringLiteral("Se requiere una utilidad menor a 100 con la utilidad financiera");
    }
    return QString();
}

std::array<double, 5> CargarUtilidadesMarca(const BaseDatos &bd, qint64 marca)
{
    // Starts at zeros, which is what a brand without a row returns.
    std::array<double, 5> utilidades{};
    Consulta c(bd, QStringLiteral("select utilidad1, utilidad2, utilidad3, utilidad4, utilidad5 from marcas "
                                  "where numero = ?"));
    if (c.primeraFila({marca})) {
        for (int i = 0; i < 5; ++i)
            utilidades[size_t(i)] = c.valor(i).isNull() ? 0 : ValorNumerico(c.valor(i));
    }
    return utilidades;
}

QString TextoNumeroPlano(double valor)
{
    // Infinity and NaN would otherwise come out as "inf" and "nan".
    if (!std::isfinite(valor))
        return QStringLiteral("0");
    return SinCerosDecimales(QString::number(valor, 'f', 10));
}
