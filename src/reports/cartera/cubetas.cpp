/*
 * Places a balance in report columns by comparing its due date with boundary days, and rounds
 * limits and partner numbers into range-checked integers. The ranges exclude one another only
 * while the limits ascend, which LimitesAscendentes tests and the two column functions do not.
 */
#include "cubetas.h"

#include "common/texto/texto.h"
#include "platform/error.h"

#include <cmath>

bool CubetasSaldo::operator==(const CubetasSaldo &o) const
{
    for (int i = 0; i < 5; ++i) {
        if (Saldo[i] != o.Saldo[i])
            return false;
    }
    return Vence1 == o.Vence1 && Vence2 == o.Vence2;
}

CubetasSaldo CubetasVencido(const QDate &V, const QDate &D, int L1, int L2, int L3)
{
    CubetasSaldo c;
    c.Vence2 = true;
    if (!V.isValid() || !D.isValid())
        return c;
    const QDate B0 = D.addDays(1);
    // With D 31 March and L1 15, B0 is 1 April and B1 17 March: a balance due 17 March, 14 days
    // overdue, sets Saldo0 and Saldo1, while one due 16 March sets Saldo0 and Saldo2.
    const QDate B1 = B0.addDays(-L1);
    const QDate B2 = B0.addDays(-L2);
    const QDate B3 = B0.addDays(-L3);
    c.Saldo[0] = V < B0;
    c.Saldo[1] = V >= B1 && V < B0;
    c.Saldo[2] = V >= B2 && V < B1;
    c.Saldo[3] = V >= B3 && V < B2;
    c.Saldo[4] = V < B3;
    c.Vence1 = V >= B0;
    return c;
}

CubetasSaldo CubetasProyeccion(const QDate &V, const QDate &C, int N1, int N2, int N3)
{
    CubetasSaldo c;
    c.Vence1 = true;
    if (!V.isValid() || !C.isValid())
        return c;
    const QDate C1 = C.addDays(N1);
    const QDate C2 = C.addDays(N2);
    const QDate C3 = C.addDays(N3);
    c.Saldo[0] = V <= C;
    // The upper end belongs to the range: with C 1 March and N1 15, 16 March is still Saldo1.
    c.Saldo[1] = V > C && V <= C1;
    c.Saldo[2] = V > C1 && V <= C2;
    c.Saldo[3] = V > C2 && V <= C3;
    c.Saldo[4] = V > C3;
    return c;
}

int DiasVencidos(const QDate &V, const QDate &D)
{
    if (!V.isValid() || !D.isValid())
        return 0;
    return int(std::max<qint64>(0, V.daysTo(D)));
}

qint16 LimiteDias(const QString &texto)
{
    const double v = ValorNumerico(texto);
    // The nearest whole day, a half to the even one.
    const double dia = std::nearbyint(v);
    // Written negated so that a NaN, which fails both comparisons, throws as well.
    if (!(dia >= -32768.0 && dia <= 32767.0))
        throw ErrorVeltrano(QStringLiteral("Desbordamiento"), 6);
    return qint16(dia);
}

qint32 NumeroDeSocio(double valor)
{
    const double n = std::nearbyint(valor);
    if (!(n >= -2147483648.0 && n <= 2147483647.0))
        throw ErrorVeltrano(QStringLiteral("Desbordamiento"), 6);
    return qint32(n);
}

bool LimitesAscendentes(int L1, int L2, int L3)
{
    return L1 <= L2 && L2 <= L3;
}
