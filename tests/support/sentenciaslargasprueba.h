#pragma once

// Statements a user may write that keep the database busy far past the
// read-only connection's time limit, in the form of each kind: rows without
// end (their count asked for each row), and one call of a function that
// works for minutes on one row. Each selects `columnas` of `tabla` too, and
// holds no "|" (a format keeps its two statements apart with one).
#include <QList>
#include <QString>

struct SentenciaLarga
{
    const char *caso;
    QString archivo, servidor;
};

inline QList<SentenciaLarga> SentenciasLargas(const QString &columnas, const QString &tabla)
{
    const QString sinFin = QStringLiteral("(with recursive r(n) as (select 1 union all select n + 1 from r) "
                                          "select max(n) from r)");
    const auto sentencia = [&](const QString &valor) {
        return QStringLiteral("select %1, %2 as n from %3").arg(columnas, valor, tabla);
    };
    return {
        {"recursiva-sin-fin", sentencia(sinFin), sentencia(sinFin)},
        {"una-llamada-larga",
         sentencia(QStringLiteral("printf('%.*c', 20000000, 'a') like printf('%%%.*cb', 40000, 'a')")),
         sentencia(QStringLiteral("pg_sleep(600) is null"))},
    };
}
