/*
 * Reads the prices a product can be sold at in a single query, and owns the one answer object that
 * the picker fills. The margins and the cost decide between the stored levels and a single
 * repeated price.
 */
#include "preciosnivel.h"

#include "platform/db/basedatos.h"
#include "platform/error.h"

#include <QVariant>

PrecioElegido &precioElegido()
{
    static PrecioElegido elegido;
    return elegido;
}

namespace {

double numeroRequerido(const QVariant &valor, const char *columna)
{
    if (valor.isNull())
        throw ErrorVeltrano(QStringLiteral("Uso no válido de Null (%1)").arg(QLatin1String(columna)), 94);
    return valor.toDouble();
}

} // namespace

std::array<double, 5> CargarNivelesPrecio(const BaseDatos &bd, const QString &codigo, bool neto)
{
    std::array<double, 5> niveles{};
    Consulta c(bd, QStringLiteral("select costo, venta, precio, impuesto, utilidad1, utilidad2, utilidad3, utilidad4, "
                                  "utilidad5, precio1, precio2, precio3, precio4, precio5 from productos "
                                  "where codigo = ?"));
    if (!c.primeraFila({codigo}))
        return niveles;
    static const char *const kUtilidades[] = {"Utilidad1", "Utilidad2", "Utilidad3", "Utilidad4", "Utilidad5"};
    static const char *const kPrecios[] = {"Precio1", "Precio2", "Precio3", "Precio4", "Precio5"};
    const double costo = numeroRequerido(c.valor(0), "Costo");
    const double venta = numeroRequerido(c.valor(1), "Venta");
    double utilidad1 = 0;
    // The first margin alone decides below, yet all five are read, so a null in any of them
    // throws.
    for (int i = 0; i < 5; ++i) {
        const double u = numeroRequerido(c.valor(4 + i), kUtilidades[i]);
        if (i == 0)
            utilidad1 = u;
    }
    if (costo == 0 || utilidad1 == 0) {
        const double unico = neto ? numeroRequerido(c.valor(2), "Precio") : venta;
        niveles.fill(unico);
        return niveles;
    }
    // With neto and an Impuesto of 16 the factor is 1.16, and a level of 100 is offered as 116.
    // Without neto, Impuesto is not checked for null.
    const double factor = neto ? 1 + numeroRequerido(c.valor(3), "Impuesto") / 100 : 1;
    for (int i = 0; i < 5; ++i) {
        const double p = numeroRequerido(c.valor(9 + i), kPrecios[i]);
        niveles[i] = neto ? p * factor : p;
    }
    return niveles;
}
