/*
 * Holds the sizes exchange object, finds a product's last used range and writes pair counts as
 * stored text.
 */
#include "tallas.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/redondeo.h"

TallasElegidas &tallasElegidas()
{
    // One object for the whole run: fields a caller does not set keep what the previous use left.
    static TallasElegidas tallas;
    return tallas;
}

std::optional<std::pair<int, int>> UltimoRangoTallas(const BaseDatos &bd, const QString &codigo)
{
    Consulta c(bd, bd.traducir(QStringLiteral("select ti, tf from [facturas detalles] where codigo = ? and "
                                              "(ti > 0 or tf > 0) order by fecha desc limit 1")));
    if (!c.primeraFila({codigo}))
        return std::nullopt;
    return std::pair<int, int>{int(Round(c.valor(0).toDouble(), 0)), int(Round(c.valor(1).toDouble(), 0))};
}

QString ListaTallas(const QStringList &cantidades)
{
    QStringList numeros;
    numeros.reserve(cantidades.size());
    for (const QString &c : cantidades)
        numeros << TextoDeNumero(ValorNumerico(c));
    // The cut counts characters: at two digits and a comma each, 85 numbers fit whole.
    return numeros.join(QLatin1Char(',')).left(255);
}
