#include "redondeo.h"

#include "platform/db/basedatos.h"
#include "platform/redondeo.h"

double Round(double x, int d)
{
    return redondeo::redondear(x, d);
}

QString SqlRedondeo(const BaseDatos &base, const QString &expr, int d)
{
    if (!base.esServidor())
        return QStringLiteral("redondear(%1, %2)").arg(expr, QString::number(d));
    // The same steps as Round(): the product (or, to tens and above, the
    // quotient) in double precision, with the power of ten written exactly.
    const QString potencia = QStringLiteral("1e%1::double precision").arg(d < 0 ? -d : d);
    if (d < 0)
        return QStringLiteral("(round((%1)::double precision / %2) * %2)").arg(expr, potencia);
    return QStringLiteral("(round((%1)::double precision * %2) / %2)").arg(expr, potencia);
}
