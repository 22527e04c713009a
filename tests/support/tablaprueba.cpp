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
