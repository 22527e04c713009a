#include "existenciasentrada.h"

#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QMap>

QString MensajeExistenciasNegativas(const QString &almacen, const QString &codigo, double existencias)
{
    return QStringLiteral("No se permiten existencias negativas para ") + almacen.toUpper()
           + QStringLiteral(" del código ") + codigo + QStringLiteral("\r\r") + QStringLiteral("Existencias = ")
           + QString::number(existencias, 'g', 15);
}

int NumeroAlmacen(const QString &movimiento)
{
    const QString m = movimiento.trimmed().toUpper();
    if (m.size() != 8 || !m.startsWith(QLatin1String("ALMACEN")))
        return 0;
    const int n = m.at(7).digitValue();
    return n >= 1 && n <= 5 ? n : 0;
}

std::optional<QString> ChecarExistenciasEntrada(const BaseDatos &bd, const QString &tabla, const QString &columna,
                                                const QString &clave, const QString &almacen, bool anteriores,
                                                const QList<LineaExistencia> &lineas, bool guardarSinExistencias)
{
    if (guardarSinExistencias)
        return std::nullopt;
    const int numero = NumeroAlmacen(almacen);
    if (numero == 0)
        throw ErrorVeltrano(QStringLiteral("Almacén no válido: ") + almacen);
    // Per code, upper-cased to group; the first spelling met names it.
    struct Neto
    {
        QString codigo;
        double total = 0;
    };
    QMap<QString, Neto> netos;
    auto sumar = [&](const QString &codigo, double cantidad) {
        Neto &n = netos[codigo.toUpper()];
        if (n.codigo.isNull())
            n.codigo = codigo;
        n.total += cantidad;
    };
    if (anteriores) {
        // Table and column names come from the calling code, never from input.
        Consulta c(bd, bd.traducir(QStringLiteral("select codigo, sum(cantidad) from [%1 detalles] where %2 = ? "
                                                  "group by codigo")
                                       .arg(tabla, columna)));
        c << clave;
        c.ejecutar();
        while (c.siguiente())
            sumar(LimpiarTexto(c.valor(0)), -ValorNumerico(c.valor(1)));
    }
    for (const LineaExistencia &l : lineas)
        if (!l.codigo.isEmpty())
            sumar(LimpiarTexto(l.codigo), l.cantidad);
    QList<NetoExistencia> movimientos;
    movimientos.reserve(netos.size());
    for (const Neto &n : std::as_const(netos))
        movimientos.append({n.codigo, numero, n.total});
    return ChecarNetosExistencias(bd, movimientos);
}

std::optional<QString> ChecarNetosExistencias(const BaseDatos &bd, const QList<NetoExistencia> &netos)
{
    for (const NetoExistencia &n : netos) {
        if (n.almacen < 1 || n.almacen > 5)
            throw ErrorVeltrano(QStringLiteral("Almacén no válido: %1").arg(n.almacen));
        // The column comes from the five fixed names.
        const QString columnaStock = QStringLiteral("almacen%1").arg(n.almacen);
        Consulta c(bd, QStringLiteral("select %1 from productos where codigo = ?").arg(columnaStock));
        c << n.codigo;
        c.ejecutar();
        if (!c.siguiente())
            return QStringLiteral("No existe en productos el código ") + n.codigo;
        // Quantities carry 8 decimals: compared at that precision, so that
        // 0.3 taken out of 0.1 + 0.2 leaves 0.
        const double resultado = Round(ValorNumerico(c.valor(0)) + n.cantidad, 8);
        if (resultado < 0)
            return MensajeExistenciasNegativas(columnaStock, n.codigo, resultado);
    }
    return std::nullopt;
}
