#pragma once

#include <QString>

#include <array>
#include <optional>

class BaseDatos;
struct Empresa;

// The price computation the product add, edit and price windows share: from
// the net price with VAT, the VAT rate and the cost, the price without VAT,
// the profit and the VAT amount; from the cost and five margins, the five
// level prices without and with VAT by the company's pricing method.

// The pricing method of the level prices; the financial flag is looked at
// first and wins when both are on.
enum class MetodoUtilidad { Ninguno, Financiera, Aritmetica };
MetodoUtilidad MetodoDeEmpresa(const Empresa &empresa);

// f = 1 + T / 100.
double FactorIva(double impuesto);
// The price without VAT of a net price: Round(P / f, 4).
double VentaDesdeNeto(double neto, double impuesto);
// The net price of a price without VAT: f x V, not rounded.
double NetoDesdeVenta(double venta, double impuesto);
// A level price without VAT, unrounded; none when the method cannot price the
// margin (the financial method with a margin of 100 or more).
std::optional<double> PrecioNivel(MetodoUtilidad metodo, double costo, double utilidad);

// What the boxes and the margin column hold, read as numbers.
struct EntradaPrecios
{
    double neto = 0;     // Datos(6), "Precio Neto $:"
    double impuesto = 0; // Datos(7)
    double costo = 0;    // Datos(8)
    double venta = 0;    // Datos(9) as it stands (stored or typed)
    std::array<double, 5> utilidades{};
};

// One level's prices; none where the level is not priced.
struct PrecioNivelCalculado
{
    std::optional<double> sinIva;
    std::optional<double> conIva;
};

struct ResultadoPrecios
{
    // Datos(9): Round(net / f, 4), or, with a net price of 0, the Venta the
    // box held (the price without VAT is then typed, "0 = Capturar Venta");
    // none while the VAT rate is -100 or less.
    std::optional<double> venta;
    std::optional<double> utilidad; // Datos(10): V - C, unrounded
    std::optional<double> iva;      // Datos(11): T x V / 100, unrounded
    // Empty when no method is on: the grid keeps what it held.
    std::optional<std::array<PrecioNivelCalculado, 5>> niveles;
};

// The computation behind every change of the net price, VAT rate, cost or a
// margin: the inputs rounded as the windows round them (net and cost to 4,
// VAT to 2), nothing thrown, no division by zero.
ResultadoPrecios CalcularPrecios(const EntradaPrecios &entrada, MetodoUtilidad metodo);

// Leaving the Venta box: with a net price of 0 the net price that the typed
// price without VAT gives (f x V); otherwise none, and the computation runs
// again from the net price.
std::optional<double> CalcularPrecioNeto(double neto, double impuesto, double venta);

// The refusals that guard a save against what the computation could not
// price: a VAT rate of -100 or less, a financial margin of 100 or more.
// Empty when the prices may be stored.
QString RechazoImpuesto(double impuesto);
QString RechazoUtilidades(const std::array<double, 5> &utilidades, MetodoUtilidad metodo);

// The five margins of a brand (`marcas`.`Utilidad1` to `Utilidad5`, an empty
// one read as 0); zeros when the brand has no row. A database failure throws.
std::array<double, 5> CargarUtilidadesMarca(const BaseDatos &bd, qint64 marca);

// A number as the windows write it into a box or cell before it is formatted:
// plain decimals, no thousands separator, no exponent.
QString TextoNumeroPlano(double valor);
