#include "existenciasentrada.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QHash>
#include <QMap>

namespace {

// Codes per statement when the stock of many products is read at once: well
// under either kind's limit of bound values.
constexpr int kCodigosPorLectura = 500;

// The stock of the codes in warehouse column `columna` (one of the five
// fixed names), keyed by the upper-cased code; a product whose column is
// empty reads 0. The rows stay locked until the caller's unit ends.
QHash<QString, double> leerExistencias(const BaseDatos &bd, const QString &columna, const QStringList &codigos)
{
    QHash<QString, double> existencias;
    existencias.reserve(codigos.size());
    for (qsizetype inicio = 0; inicio < codigos.size(); inicio += kCodigosPorLectura) {
        const QStringList tanda = codigos.mid(inicio, kCodigosPorLectura);
        const QStringList marcas(tanda.size(), QStringLiteral("?"));
        Consulta c(bd, QStringLiteral("select codigo, %1 from productos where codigo in (%2) ")
                               .arg(columna, marcas.join(QLatin1Char(',')))
                           + bd.bloqueoDeFilas());
        for (const QString &codigo : tanda)
            c << codigo;
        c.ejecutar();
        while (c.siguiente())
            existencias.insert(c.valor(0).toString().toUpper(), ValorNumerico(c.valor(1)));
    }
    return existencias;
}

} // namespace

QString MensajeSinAlmacen()
{
    return QStringLiteral("Se requiere conocer el número de almacen");
}

QString MensajeExistenciasNegativas(const QString &almacen, const QString &codigo, double existencias)
{
    return QStringLiteral("No se permiten existencias negativas para ") + almacen.toUpper()
           + QStringLiteral(" del código ") + codigo + QStringLiteral("\r\rExistencias = ")
           + TextoDeNumero(existencias);
}

int NumeroAlmacen(const QString &movimiento)
{
    const QString m = movimiento.trimmed().toUpper();
    if (m.size() != 8 || !m.startsWith(QLatin1String("ALMACEN")))
        return 0;
    const int n = m.at(7).digitValue();
    return n >= 1 && n <= 5 ? n : 0;
}

std::optional<QString> ChecarExistenciasDocumento(const BaseDatos &bd, SentidoExistencias sentido, const QString &tabla,
                                                  const QString &columna, const QString &clave, int almacen,
                                                  bool anteriores, const QList<LineaExistencia> &lineas,
                                                  bool guardarSinExistencias)
{
    if (guardarSinExistencias)
        return std::nullopt;
    if (almacen < 1 || almacen > 5)
        return MensajeSinAlmacen();
    // What the stored lines moved is undone, what the new lines move is done.
    const double signoNuevas = sentido == SentidoExistencias::Entrada ? 1.0 : -1.0;
    QList<NetoExistencia> netos;
    QHash<QString, qsizetype> posicion; // upper-cased code -> its net
    auto sumar = [&](const QString &codigo, double cantidad) {
        const QString llave = codigo.toUpper();
        const auto it = posicion.constFind(llave);
        if (it != posicion.constEnd()) {
            netos[*it].cantidad += cantidad;
            return;
        }
        posicion.insert(llave, netos.size());
        netos.append({codigo, almacen, cantidad});
    };
    if (anteriores) {
        // Table and column names come from the calling code, never from input.
        Consulta c(bd, bd.traducir(QStringLiteral("select codigo, sum(coalesce(cantidad, 0)) from [%1 detalles] "
                                                  "where %2 = ? group by codigo")
                                       .arg(tabla, columna)));
        c << clave;
        c.ejecutar();
        while (c.siguiente())
            sumar(LimpiarTexto(c.valor(0)), -signoNuevas * ValorNumerico(c.valor(1)));
    }
    for (const LineaExistencia &l : lineas)
        if (!l.codigo.isEmpty())
            sumar(LimpiarTexto(l.codigo), signoNuevas * l.cantidad);
    // Judged in code order, as the grouped work table gives them.
    std::sort(netos.begin(), netos.end(), [](const NetoExistencia &a, const NetoExistencia &b) {
        return a.codigo.compare(b.codigo, Qt::CaseInsensitive) < 0;
    });
    return ChecarNetosExistencias(bd, netos);
}

std::optional<QString> ChecarExistenciasEntrada(const BaseDatos &bd, const QString &tabla, const QString &columna,
                                                const QString &clave, const QString &almacen, bool anteriores,
                                                const QList<LineaExistencia> &lineas, bool guardarSinExistencias)
{
    return ChecarExistenciasDocumento(bd, SentidoExistencias::Entrada, tabla, columna, clave, NumeroAlmacen(almacen),
                                      anteriores, lineas, guardarSinExistencias);
}

std::optional<QString> ChecarNetosExistencias(const BaseDatos &bd, const QList<NetoExistencia> &netos)
{
    for (const NetoExistencia &n : netos)
        if (n.almacen < 1 || n.almacen > 5)
            return MensajeSinAlmacen();
    // One read per warehouse the movements name, every code at once.
    QMap<int, QStringList> porAlmacen;
    for (const NetoExistencia &n : netos)
        porAlmacen[n.almacen] << n.codigo;
    QMap<int, QHash<QString, double>> existencias;
    for (auto it = porAlmacen.cbegin(); it != porAlmacen.cend(); ++it) {
        QStringList codigos = it.value();
        codigos.removeDuplicates();
        existencias.insert(it.key(), leerExistencias(bd, QStringLiteral("almacen%1").arg(it.key()), codigos));
    }
    for (const NetoExistencia &n : netos) {
        const QHash<QString, double> &columna = existencias[n.almacen];
        const auto it = columna.constFind(n.codigo.toUpper());
        if (it == columna.constEnd())
            return QStringLiteral("No existe en productos el código ") + n.codigo;
        // Quantities carry 8 decimals: compared at that precision, so that
        // 0.3 taken out of 0.1 + 0.2 leaves 0.
        const double resultado = Round(*it + n.cantidad, 8);
        if (resultado < 0)
            return MensajeExistenciasNegativas(QStringLiteral("almacen%1").arg(n.almacen), n.codigo, resultado);
    }
    return std::nullopt;
}
