#pragma once

#include <QDate>
#include <QString>

// The one place where an open balance is placed in the columns of the
// overdue and projection reports, on whole days.

// Which columns of a work row receive the balance: Saldo0 to Saldo4, Vence1
// and (overdue only) Vence2. A column that does not receive it stays empty.
struct CubetasSaldo
{
    bool Saldo[5] = {false, false, false, false, false};
    bool Vence1 = false;
    bool Vence2 = false;

    bool operator==(const CubetasSaldo &o) const;
};

// Overdue at the cut-off day D with the day limits L1, L2 and L3, for a
// balance due on V: B0 = D + 1, Bn = B0 - Ln. Saldo0 due before B0 (on D or
// earlier), Saldo1 from B1 to before B0, Saldo2 from B2 to before B1, Saldo3
// from B3 to before B2, Saldo4 before B3, Vence1 from B0 on (not yet due),
// Vence2 always. A due date that is not known falls in Vence2 alone.
CubetasSaldo CubetasVencido(const QDate &V, const QDate &D, int L1, int L2, int L3);

// Projection from the cut-off day C with the limits N1, N2 and N3: Saldo0 due
// on or before C, Saldo1 after C up to C + N1, Saldo2 up to C + N2, Saldo3 up
// to C + N3, Saldo4 after C + N3, Vence1 always. A due date that is not known
// (a counter-receipt line with no pay date) falls in Vence1 alone.
CubetasSaldo CubetasProyeccion(const QDate &V, const QDate &C, int N1, int N2, int N3);

// The days a balance due on V is overdue on the day D; 0 when it falls due
// on D or later.
int DiasVencidos(const QDate &V, const QDate &D);

// A day limit as the run takes it from its box's text: the nearest whole day,
// a half going to the even day (15.5 and 16.5 both 16). Throws ErrorVeltrano
// beyond the range of a 16-bit integer.
qint16 LimiteDias(const QString &texto);

// A customer's or agent's number as the customers' runs take it: the nearest
// whole number, a half going to the even one. Throws ErrorVeltrano beyond the
// range of a 32-bit integer.
qint32 NumeroDeSocio(double valor);

// Limits that do not ascend would put one balance in two columns; the run
// refuses them with this message.
inline const QString kLimitesDesordenados = QStringLiteral("Los días de los rangos deben ir de menor a mayor");
bool LimitesAscendentes(int L1, int L2, int L3);
