/*
 * Builds SQL text only, with no bound values.
 */
#include "expresionesreporte.h"

QString UtilidadDocumento()
{
    return QStringLiteral("case when f.subtotal <> 0 then f.utilidad*100/f.subtotal else 0 end");
}

QString UtilidadGrupo(const BaseDatos &bd)
{
    // With no rows both sums are null: the first form then falls to 0, while the second divides
    // and stays null.
    return bd.sql(QStringLiteral("case when sum(f.subtotal) <> 0 then sum(f.utilidad)*100/sum(f.subtotal) else 0 end"),
                  QStringLiteral("case sum(f.subtotal) when 0 then 0 else sum(f.utilidad)*100/sum(f.subtotal) end"));
}

QString NombreConNumero(const QString &alias)
{
    return alias + QStringLiteral(".nombre || ' ( ' || cast(") + alias
           + QStringLiteral(".numero as varchar(11)) || ' ) '");
}

QString VenceDocumento(const BaseDatos &bd)
{
    // 1 January 1900 is Julian day 2415020.5, so with a `plazo` of 30 the serial is 2 + 30 = 32.
    return bd.sql(QStringLiteral("julianday(f.fecha) - 2415018.5 + f.plazo"),
                  QStringLiteral("f.fecha + f.plazo * interval '1 day'"));
}
