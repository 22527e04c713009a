#include "existenciassalida.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QMap>

QString ColumnaAlmacen(int almacen)
{
    if (almacen < 1 || almacen > 5)
        throw ErrorVeltrano(QStringLiteral("Almacén no válido: ") + QString::number(almacen));
    return QStringLiteral("almacen%1").arg(almacen);
}

QString MensajeExistenciasNegativas(int almacen, const QString &codigo, double existencias)
{
    return QStringLiteral("No se permiten existencias negativas para ") + ColumnaAlmacen(almacen).toUpper()
           + QStringLiteral(" del código ") + codigo + QStringLiteral("\r\rExistencias = ") + TextoDeValor(existencias);
}

std::optional<QString> ChecarExistenciasSalida(const BaseDatos &bd, const QString &tabla, const QString &columnaClave,
                                               const QString &clave, int almacen, bool anteriores,
                                               const QList<CantidadCodigo> &lineas, bool guardarSinExistencias)
{
    if (guardarSinExistencias)
        return std::nullopt;
    const QString columna = ColumnaAlmacen(almacen);
    // The signed sums per code, the codes compared without regard to case as
    // the products' codes are: what the stored lines took comes back, what
    // the new lines take goes out. The first spelling names the code.
    QMap<QString, std::pair<QString, double>> sumas;
    const auto sumar = [&sumas](const QString &codigo, double cantidad) {
        auto &suma = sumas[codigo.toUpper()];
        if (suma.first.isEmpty())
            suma.first = codigo;
        suma.second += cantidad;
    };
    if (anteriores) {
        Consulta c(bd, bd.traducir(QStringLiteral("select codigo, sum(coalesce(cantidad, 0)) from [%1 detalles] "
                                                  "where %2 = ? group by codigo")
                                       .arg(tabla, columnaClave)));
        c << clave;
        c.ejecutar();
        while (c.siguiente())
            sumar(LimpiarTexto(c.valor(0)), ValorNumerico(c.valor(1)));
    }
    for (const auto &[codigo, cantidad] : lineas)
        if (!codigo.isEmpty())
            sumar(codigo, -cantidad);
    Consulta producto(bd, QStringLiteral("select %1 from productos where codigo = ?").arg(columna));
    for (const auto &[codigo, suma] : std::as_const(sumas)) {
        if (codigo.isEmpty())
            continue;
        producto << codigo;
        producto.ejecutar();
        if (!producto.siguiente())
            return QStringLiteral("No existe en productos el código ") + codigo;
        // Quantities carry 8 decimals: a sum of fractions that should meet
        // the stock exactly is not refused for a rounding crumb.
        const double resultado = Round(ValorNumerico(producto.valor(0)) + suma, 8);
        if (resultado < 0)
            return MensajeExistenciasNegativas(almacen, codigo, resultado);
    }
    return std::nullopt;
}

void DevolverExistenciasSalida(const BaseDatos &bd, const QString &detalles, const QString &columnaClave,
                               const QString &clave)
{
    QStringList asignaciones, sumas;
    for (int a = 1; a <= 5; ++a) {
        asignaciones << QStringLiteral("almacen%1 = coalesce(productos.almacen%1, 0) + m.q%1").arg(a);
        sumas << QStringLiteral("sum(case when almacen = %1 then coalesce(cantidad, 0) else 0 end) as q%1").arg(a);
    }
    bd.ejecutar(bd.traducir(QStringLiteral("update productos set %1 from (select codigo, %2 from %3 where %4 = ? "
                                           "and almacen between 1 and 5 group by codigo) m "
                                           "where productos.codigo = m.codigo")
                                .arg(asignaciones.join(QLatin1String(", ")), sumas.join(QLatin1String(", ")),
                                     NombreSql(detalles), NombreSql(columnaClave))),
                {clave});
}
