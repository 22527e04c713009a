#include "guardadoproduccion.h"

#include "common/texto/texto.h"
#include "platform/redondeo.h"

QString ClaveProduccion(qint32 folio, const QString &serie)
{
    return QString::number(folio) + QLatin1Char('-') + serie;
}

bool PermiteGuardarProduccion(const QString &status, const QString &folio, const QString &cliente,
                              const QString &codigo, const QString &cantidad)
{
    return status == kEnProceso && ValorNumerico(folio) > 0 && ValorNumerico(cliente) > 0 && !codigo.trimmed().isEmpty()
           && ValorNumerico(cantidad) > 0;
}

CostoPartidaProduccion CalcularCostoPartida(double cantidadOrden, double cantidad, double costo)
{
    CostoPartidaProduccion r;
    r.cantidad = Round(cantidad, 8);
    r.costo = Round(costo, 4);
    r.consumo = cantidadOrden * r.cantidad;
    r.total = Round(r.consumo * r.costo, 4);
    return r;
}

double CostoOrden(const DatosProduccion &d)
{
    double suma = 0;
    for (const PartidaProduccion &p : d.Partidas)
        suma += CalcularCostoPartida(d.Cantidad, p.Cantidad, p.Costo).total;
    return Round(suma, 2);
}

bool ProduccionTerminada(const BaseDatos &bd, const QString &clave)
{
    Consulta c(bd, QStringLiteral("select termino from produccion where produccion = ?"));
    c << clave;
    c.ejecutar();
    return c.siguiente() && !c.valor(0).isNull();
}
