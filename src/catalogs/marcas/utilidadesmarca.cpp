/*
 * Works out a brand's margin chain as texts and builds the single update that carries margins and
 * prices to its products. The placeholders are positional, so the list of values must grow in the
 * exact order of the statement's text.
 */
#include "utilidadesmarca.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"

QStringList AjustarUtilidadesMarca(const QString &maxima, const QStringList &filas)
{
    QStringList r = filas;
    QString anterior = maxima;
    for (int i = 0; i < r.size(); ++i) {
        // The limit comes from the level already adjusted, so a cut carries on down: under 30, the
        // levels 35, 25, 28 and 15 become 30, 25, 25 and 15.
        const double tope = ValorNumerico(anterior);
        const double valor = ValorNumerico(r.at(i));
        if (valor < 0 || valor > tope)
            r[i] = i == 0 ? maxima : TextoDeNumero(tope);
        anterior = r.at(i);
    }
    return r;
}

QStringList RecalcularPreciosDeMarca(const BaseDatos &bd, MetodoUtilidad metodo, bool neto,
                                     const std::array<double, 5> &utilidades, QVariantList &valores)
{
    if (metodo == MetodoUtilidad::Ninguno)
        return {};
    // Each call writes one "?" and appends one margin, so its text must be used exactly once. A
    // cost of 80 with a margin of 20 gives 100 by the financial method and 96 by the other.
    const auto nivel = [&](int n) {
        // A statement reads the row as it was, so the margin is bound rather
        // than read from the column the same statement writes.
        valores << utilidades[n];
        return bd.redondeo(metodo == MetodoUtilidad::Financiera ? QStringLiteral("costo / ((100 - ?) / 100.0)")
                                                                : QStringLiteral("costo * (1 + (? / 100.0))"),
                           2);
    };
    QStringList asignaciones;
    for (int n = 0; n < 5; ++n)
        asignaciones << QStringLiteral("precio%1 = %2").arg(n + 1).arg(nivel(n));
    if (neto) {
        // Level 1 is built anew for each column, because each needs its own bound margin.
        asignaciones << QStringLiteral("venta = ") + nivel(0);
        asignaciones << QStringLiteral("precio = %1 * (1 + (impuesto / 100.0))").arg(nivel(0));
    }
    return asignaciones;
}

void PasarUtilidadesAProductos(const BaseDatos &bd, qint32 marca, const std::array<double, 5> &utilidades,
                               MetodoUtilidad metodo, bool neto)
{
    QStringList asignaciones;
    QVariantList valores;
    for (int n = 0; n < 5; ++n) {
        asignaciones << QStringLiteral("utilidad%1 = ?").arg(n + 1);
        valores << utilidades[n];
    }
    // The price margins follow the five bound above, and the brand comes last, as its "?" does.
    // With neto that makes 5 + 7 + 1 = 13 values.
    asignaciones << RecalcularPreciosDeMarca(bd, metodo, neto, utilidades, valores);
    valores << marca;
    bd.ejecutar(QStringLiteral("update productos set ") + asignaciones.join(QStringLiteral(", "))
                    + QStringLiteral(" where marca = ?"),
                valores);
}
