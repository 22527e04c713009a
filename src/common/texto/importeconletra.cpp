/*
 * Spells an amount of money in Spanish words. ImporteConLetra() rounds to cents, sets the sign
 * aside and splits off the cents, which stay figures. The whole part goes to enPalabras(), which
 * leaves its last twelve digits to palabras() and calls itself for what lies above them. The
 * pieces end in a blank so they join directly, and the caller trims the last one before adding
 * currency and tail.
 */
#include "importeconletra.h"

#include "platform/error.h"
#include "platform/redondeo.h"

#include <cmath>

namespace {

const char *const kUnidades[] = {"", "Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho", "Nueve"};
const char *const kDecenas[] = {"",          "",        "Veinti",  "Treinta", "Cuarenta",
                                "Cincuenta", "Sesenta", "Setenta", "Ochenta", "Noventa"};
const char *const kDieces[] = {"Diez ", "Once ", "Doce ", "Trece ", "Catorce ", "Quince "};

// u must be a digit from 0 to 9, since it indexes the table directly.
QString unidad(int u)
{
    return QLatin1String(kUnidades[u]);
}

// The words of a whole number below 10^12, as four groups of three digits:
// thousands of millions, millions, thousands and units. Each group only
// appends; the words keep their trailing blank.
QString palabras(double entero)
{
    int grupos[4];
    double resto = entero;
    // Filled from the units upward, so grupos[0] ends as the thousands of millions: 21,516,000
    // gives 0, 21, 516, 0 and reads VeintiUn Millones Quinientos DieciSeis Mil.
    for (int g = 3; g >= 0; --g) {
        grupos[g] = int(std::fmod(resto, 1000.0));
        resto = std::floor(resto / 1000.0);
    }

    QString s;
    for (int g = 1; g <= 4; ++g) {
        const int valor = grupos[g - 1];
        const int c = valor / 100, d = valor / 10 % 10, u = valor % 10;
        if (valor == 0) {
            if (g == 2 && grupos[0] != 0)
                s += QStringLiteral("Millones "); // 1,000,000,000 reads Mil Millones
            continue;
        }

        // Cien stands for exactly 100, while 101 to 199 take Ciento. 500, 700 and 900 are
        // irregular; the other hundreds join the digit's word to "cientos".
        if (c == 1)
            s += (d == 0 && u == 0) ? QStringLiteral("Cien ") : QStringLiteral("Ciento ");
        else if (c == 5)
            s += QStringLiteral("Quinientos ");
        else if (c == 7)
            s += QStringLiteral("Setecientos ");
        else if (c == 9)
            s += QStringLiteral("Novecientos ");
        else if (c > 0)
            s += unidad(c) + QStringLiteral("cientos ");

        if (d == 1)
            s += u <= 5 ? QString(QLatin1String(kDieces[u]))
                        : QString(QStringLiteral("Dieci") + unidad(u) + QLatin1Char(' '));
        else if (d == 2)
            s += u == 0 ? QStringLiteral("Veinte ") : QStringLiteral("Veinti");
        else if (d >= 3)
            s += QLatin1String(kDecenas[d]) + (u > 0 ? QStringLiteral(" y ") : QStringLiteral(" "));

        // From 10 to 19 the tens step has already written the unit, so it must not be added again.
        const bool unidadSuelta = u > 0 && d != 1;
        if (g == 4) {
            if (unidadSuelta)
                s += unidad(u) + QLatin1Char(' ');
        } else if (g == 1 || g == 3) {
            // A unit of 1 is not written Uno before Mil: 1,000 is Mil, 11,000 Once Mil, 101,000
            // Ciento Un Mil.
            if (u == 1)
                s += (c == 0 && d == 0) || d == 1 ? QStringLiteral("Mil ") : QStringLiteral("Un Mil ");
            else {
                if (unidadSuelta)
                    s += unidad(u) + QLatin1Char(' ');
                s += QStringLiteral("Mil ");
            }
        } else { // g == 2
            if (u == 1) {
                if (c == 0 && d == 0)
                    s += QStringLiteral("Un Millon ");
                else if (d == 1)
                    s += QStringLiteral("Millones ");
                else
                    s += QStringLiteral("Un Millones ");
            } else {
                if (unidadSuelta)
                    s += unidad(u) + QLatin1Char(' ');
                s += QStringLiteral("Millones ");
            }
        }
    }
    return s;
}

// Any whole number: the part above twelve digits as a number of its own,
// followed by its scale word.
QString enPalabras(double entero)
{
    constexpr double kBillon = 1e12;
    const double billones = std::floor(entero / kBillon);
    QString s;
    // 2,000,000,000,005 splits into 2 and 5 and reads Dos Billones Cinco. The recursion ends
    // because each call divides by 10^12.
    if (billones >= 1)
        s += billones == 1 ? QStringLiteral("Un Billon ") : QString(enPalabras(billones) + QStringLiteral("Billones "));
    return s + palabras(entero - billones * kBillon);
}

} // namespace

QString ImporteConLetra(double importe, const QString &moneda)
{
    // An amount that is no number would otherwise print as some figure.
    if (!std::isfinite(importe))
        throw ErrorVeltrano(QStringLiteral("Importe no válido"));
    double a = Round(importe, 2);
    // The sign is read after rounding, so -0.001 has become zero and gets no Menos.
    const bool negativo = a < 0;
    if (negativo)
        a = -a;

    const double entero = std::floor(a);
    // The subtraction can leave 55.99999 for 56 cents; rounding before the cast keeps int() from
    // cutting it to 55.
    const int centavos = int(Round((a - entero) * 100.0, 0));
    const QString cola = QStringLiteral("%1").arg(centavos, 2, 10, QLatin1Char('0')) + QStringLiteral("/100 ")
                         + (moneda == QLatin1String("MXN") || moneda.isEmpty() ? QStringLiteral("M.N.") : moneda);

    QString s = enPalabras(entero);
    s = s.trimmed();
    // A whole part of zero yields no words, so 0.50 arrives here empty and reads Cero Pesos
    // 50/100.
    if (s.isEmpty())
        s = QStringLiteral("Cero");
    if (negativo)
        s.prepend(QStringLiteral("Menos "));

    QString palabraMoneda;
    if (moneda == QLatin1String("USD"))
        palabraMoneda = QStringLiteral(" Dólares ");
    else if (moneda == QLatin1String("EUR"))
        palabraMoneda = QStringLiteral(" Euros ");
    else
        palabraMoneda = QStringLiteral(" Pesos ");

    return QLatin1Char('(') + s + palabraMoneda + cola + QLatin1Char(')');
}
