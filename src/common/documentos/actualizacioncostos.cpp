#include "actualizacioncostos.h"

#include "platform/error.h"

#include <optional>

namespace {

// A level's price from its margin; no value for an empty margin.
std::optional<double> precioNivel(const Empresa &empresa, double costo, const QVariant &utilidad)
{
    if (utilidad.isNull())
        return std::nullopt;
    const double u = utilidad.toDouble();
    if (empresa.Aplicar_Utilidad_Financiera) {
        if (100 - u == 0)
            throw ErrorVeltrano(QStringLiteral("División por cero"), 11);
        return costo / ((100 - u) / 100);
    }
    return (1 + u / 100) * costo;
}

void actualizar(const BaseDatos &bd, const Empresa &empresa, const QString &codigo, double costo)
{
    Consulta c(bd, QStringLiteral("select costo, impuesto, utilidad1, utilidad2, utilidad3, utilidad4, "
                                  "utilidad5 from productos where codigo = ? %1")
                       .arg(bd.bloqueoDeFilas()));
    c << codigo;
    c.ejecutar();
    if (!c.siguiente() || costo <= 0)
        return;
    if (!empresa.EnCompras_Modificar_Al_Ultimo_Costo
        && !(empresa.EnCompras_Modificar_Al_Costo_Mas_Alto && costo > c.valor(0).toDouble()))
        return;
    if (!empresa.Aplicar_Utilidad_Financiera && !empresa.Aplicar_Utilidad_Aritmetica)
        return;

    // A margin of 100 throws here, before anything is written: the caller's
    // save rolls back and its window shows the error once the lock is gone.
    std::optional<double> niveles[5];
    for (int i = 0; i < 5; ++i)
        niveles[i] = precioNivel(empresa, costo, c.valor(2 + i));
    const double impuesto = c.valor(1).toDouble();

    QStringList columnas{QStringLiteral("costo = ?")};
    QVariantList valores{costo};
    if (niveles[0]) {
        columnas << QStringLiteral("venta = ?") << QStringLiteral("precio = ?");
        valores << *niveles[0] << (1 + impuesto / 100) * *niveles[0];
    }
    for (int i = 0; i < 5; ++i) {
        if (niveles[i]) {
            columnas << QStringLiteral("precio%1 = ?").arg(i + 1);
            valores << *niveles[i];
        }
    }
    valores << codigo;
    bd.ejecutar(QStringLiteral("update productos set %1 where codigo = ?").arg(columnas.join(QLatin1String(", "))),
                valores);
}

} // namespace

void ActualizarCostoYPrecios(const BaseDatos &bd, const Empresa &empresa, const QString &codigo, double costo)
{
    if (!empresa.EnCompras_Modificar_Costos_y_Precios)
        return;
    // Joins the caller's unit; left unconfirmed only by a failure, which then
    // fails the caller's save as well.
    UnidadDeTrabajo unidad(bd);
    actualizar(bd, empresa, codigo, costo);
    unidad.confirmar();
}
