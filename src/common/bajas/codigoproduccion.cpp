/*
 * Reads one order's product code with a bound key; a null code comes back as empty text, not as
 * absent.
 */
#include "codigoproduccion.h"

#include "platform/db/basedatos.h"

std::optional<QString> CodigoProduccion(const BaseDatos &bd, const QString &produccion)
{
    Consulta c(bd, QStringLiteral("select codigo from produccion where produccion = ?"));
    c << produccion;
    c.ejecutar();
    if (!c.siguiente())
        return std::nullopt;
    return c.valor(0).toString();
}
