#pragma once

#include <cmath>

// The arithmetic of the program's one rounding rule, kept here so that the
// SQLite function of the file kind and Round() are the same code: x times 10
// to the power d in double precision, rounded to the nearest integer with an
// exact half going to the even integer, divided back. The same rounding inside
// a statement is BaseDatos::redondeo().
//
// The tie is decided by plain arithmetic rather than by the floating-point
// environment's rounding mode, so nothing that changes that mode can change
// an amount.
namespace redondeo {

// 10^d, exact for 0 <= d <= 22 (the powers a double holds exactly).
inline double potenciaDiez(int d)
{
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (d >= 0 && d <= 22)
        return kPotencias[d];
    return std::pow(10.0, d);
}

// y rounded to the nearest integer, an exact half to the even one.
inline double enteroMitadPar(double y)
{
    double r = std::floor(y);
    const double resto = y - r; // exact: y and floor(y) share their magnitude
    if (resto > 0.5 || (resto == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    return r == 0.0 ? 0.0 : r; // no negative zero
}

inline double redondear(double x, int d)
{
    if (!std::isfinite(x))
        return x;
    if (d < 0) {
        // To tens, hundreds, ...: the same rule on x divided by 10^-d.
        const double p = potenciaDiez(-d);
        return enteroMitadPar(x / p) * p;
    }
    const double p = potenciaDiez(d);
    const double y = x * p;
    if (!std::isfinite(y))
        return x; // too large to carry d decimals: it has none to lose
    return enteroMitadPar(y) / p;
}

} // namespace redondeo

// The program's one rounding routine for amounts, quantities and every figure
// shown: x times 10 to the power d in double precision, rounded to the
// nearest integer with an exact half going to the even integer, divided back.
// 12.125 to 2 gives 12.12, 12.375 gives 12.38, 1.03125 to 4 gives 1.0312.
inline double Round(double x, int d)
{
    return redondeo::redondear(x, d);
}
