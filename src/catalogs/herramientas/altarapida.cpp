/*
 * Works out, checks and stores a product typed in a small entry window. The recompute forces the
 * five margins under a maximum and prices each level from the cost, the check answers the first
 * refusal it meets, and the save writes the values as handed over, without calling either of them.
 * A caller therefore has to recompute and check before it saves. The one state that outlives a
 * call is the shared result object.
 */
#include "altarapida.h"

#include "platform/db/basedatos.h"
#include "platform/redondeo.h"

ResultadoAltaRapida &resultadoAltaRapida()
{
    static ResultadoAltaRapida resultado;
    return resultado;
}

std::array<double, 5> EncadenarUtilidades(double maxima, std::array<double, 5> utilidades)
{
    if (utilidades[0] > maxima || utilidades[0] < 10)
        utilidades[0] = maxima;
    // The order matters: each level is compared with the one above after that one was corrected.
    // With a maximum of 30, margins 35, 25, 28, 5, 20 become 30, 25, 25, 25, 20.
    for (int i = 1; i < 5; ++i) {
        if (utilidades[i] > utilidades[i - 1] || utilidades[i] < 10)
            utilidades[i] = utilidades[i - 1];
    }
    return utilidades;
}

CalculoAltaRapida RecalcularAltaRapida(double costo, double venta, double maxima,
                                       const std::array<double, 5> &utilidades, MetodoUtilidad metodo)
{
    CalculoAltaRapida r;
    r.venta = venta;
    // Only a sale price of exactly 0 is replaced, so a typed price survives each recompute. The
    // maximum itself is used here, not the chained level 1, which may be lower.
    if (venta == 0 && metodo != MetodoUtilidad::Ninguno) {
        if (const std::optional<double> v = PrecioNivel(metodo, costo, maxima))
            r.venta = Round(*v, 0);
    }
    r.utilidades = EncadenarUtilidades(maxima, utilidades);
    if (metodo != MetodoUtilidad::Ninguno) {
        for (int i = 0; i < 5; ++i) {
            if (const std::optional<double> p = PrecioNivel(metodo, costo, r.utilidades[i]))
                r.precios[i] = Round(*p, 2);
        }
    }
    return r;
}

std::optional<RechazoProducto> RevisarAltaRapida(const DatosAltaRapida &d, MetodoUtilidad metodo)
{
    if (d.codigo == QLatin1String("DPPP"))
        return RechazoProducto{QStringLiteral("Este código se utiliza para notas de crédito"), 0};
    if (d.producto.isEmpty())
        return RechazoProducto{QStringLiteral("Se requiere la entrada de un nombre de producto"), 2};
    if (d.unidad.isEmpty())
        return RechazoProducto{QStringLiteral("Se requiere la entrada de una unidad"), 3};
    if (d.marca == 0)
        return RechazoProducto{QStringLiteral("Se requiere la entrada de una marca"), 4};
    if (d.linea == 0)
        return RechazoProducto{QStringLiteral("Se requiere la entrada de una línea"), 5};
    const QString margen = RechazoUtilidades(d.utilidades, metodo);
    if (!margen.isEmpty())
        return RechazoProducto{margen, -1};
    return std::nullopt;
}

void GuardarAltaRapida(const BaseDatos &bd, const DatosAltaRapida &d, double impuesto)
{
    UnidadDeTrabajo unidad(bd);
    Registro r(bd, QStringLiteral("productos"));
    // Runs before the fields are set, so the defaults cannot overwrite the window's values.
    InicializarRegistro(r);
    r.fijar(QStringLiteral("Codigo"), d.codigo);
    r.fijar(QStringLiteral("Codigo1"), d.codigo1);
    r.fijar(QStringLiteral("Producto"), d.producto);
    r.fijar(QStringLiteral("Unidad"), d.unidad);
    r.fijar(QStringLiteral("Marca"), qint64(Round(d.marca, 0)));
    r.fijar(QStringLiteral("Linea"), qint64(Round(d.linea, 0)));
    r.fijar(QStringLiteral("Ubicacion"), d.ubicacion);
    r.fijar(QStringLiteral("Costo"), d.costo);
    r.fijar(QStringLiteral("Venta"), d.venta);
    r.fijar(QStringLiteral("Impuesto"), impuesto);
    r.fijar(QStringLiteral("Precio"), Round(d.venta * FactorIva(impuesto), 4));
    for (int i = 0; i < 5; ++i) {
        r.fijar(QStringLiteral("Utilidad%1").arg(i + 1), d.utilidades[i]);
        r.fijar(QStringLiteral("Precio%1").arg(i + 1), d.precios[i]);
    }
    r.fijar(QStringLiteral("Moneda"), QStringLiteral("MXN"));
    r.fijar(QStringLiteral("Zona"), QStringLiteral("ZONA00"));
    r.fijar(QStringLiteral("Status"), QStringLiteral("ALTA"));
    r.insertar();
    // Comes last: an exception from the insert leaves before it, and the unit ends unconfirmed.
    unidad.confirmar();
}
