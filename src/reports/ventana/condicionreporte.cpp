/*
 * Grows a filter's text and its bound values side by side, so that marks and values stay in the
 * same order; this holds while each condition passed to agregar carries exactly one mark.
 */
#include "condicionreporte.h"

void CondicionReporte::agregar(const QString &condicion, const QVariant &valor)
{
    texto += QStringLiteral(" and ") + condicion;
    valores << valor;
}

void CondicionReporte::agregarNumero(const QString &condicion, qint32 numero)
{
    if (numero > 0)
        agregar(condicion, numero);
}

void CondicionReporte::agregarNinguno()
{
    // The text has no mark, so `valores` stays as it is.
    texto += QStringLiteral(" and 1 = 0");
}

void CondicionReporte::agregarTexto(const QString &condicion, const QString &valor)
{
    if (!valor.isEmpty())
        agregar(condicion, valor);
}

CondicionReporte CondicionPeriodo(const QString &fecha, const QDate &desde, const QDate &hasta)
{
    CondicionReporte c;
    c.texto = QStringLiteral("(") + fecha + QStringLiteral(" >= ? and ") + fecha + QStringLiteral(" < ?)");
    c.valores << desde << hasta.addDays(1);
    return c;
}
