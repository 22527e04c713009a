/*
 * Holds the store rule and the two lists that describe the commission tiers, entry by entry in the
 * same order.
 */
#include "reglasagentes.h"

#include "common/texto/texto.h"

int TiendaAgente(const QString &texto)
{
    const double tienda = ValorNumerico(texto);
    // The range is tested before the fraction is cut: 3.7 gives 3, while 5.5 is out of range and
    // gives 1.
    return tienda >= 1 && tienda <= 5 ? int(tienda) : 1;
}

const QStringList &ColumnasTramos()
{
    static const QStringList columnas = {
        QStringLiteral("dias1"), QStringLiteral("dias2"), QStringLiteral("comision1"),
        QStringLiteral("dias3"), QStringLiteral("dias4"), QStringLiteral("comision2"),
        QStringLiteral("dias5"), QStringLiteral("dias6"), QStringLiteral("comision3"),
        QStringLiteral("dias7"), QStringLiteral("dias8"), QStringLiteral("comision4"),
    };
    return columnas;
}

// Tier 2, for example, is entries 3 to 5: days 46 to 75 at 4.00.
const QStringList &TramosDeDiseno()
{
    static const QStringList textos = {
        QStringLiteral("0"),    QStringLiteral("45"),   QStringLiteral("5.00"), QStringLiteral("46"),
        QStringLiteral("75"),   QStringLiteral("4.00"), QStringLiteral("76"),   QStringLiteral("105"),
        QStringLiteral("3.00"), QStringLiteral("106"),  QStringLiteral("999"),  QStringLiteral("1.00"),
    };
    return textos;
}
