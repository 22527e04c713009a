/*
 * Runs SQL straight on the test database: a drop that throws the driver's error text, and a query
 * read to its end, giving an empty list without rows.
 */
#include "tablaprueba.h"

#include "platform/error.h"

#include <QSqlError>
#include <QSqlQuery>

void BorrarTabla(const BaseDatos &bd, const QString &tabla)
{
    QSqlQuery q(bd.qt());
    if (!q.exec(bd.traducir(QStringLiteral("drop table [%1]").arg(tabla))))
        throw ErrorVeltrano(q.lastError().text());
}

QStringList ValoresDeConsulta(const BaseDatos &bd, const QString &sql)
{
    Consulta c(bd, sql);
    c.ejecutar();
    QStringList valores;
    while (c.siguiente())
        valores << c.valor(0).toString();
    return valores;
}
