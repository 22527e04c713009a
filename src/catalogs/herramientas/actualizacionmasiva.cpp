#include "actualizacionmasiva.h"

#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/redondeo.h"

#include <QVariant>

#include <limits>
#include <utility>

namespace {

QString cortarMayusculas(const QString &texto, int largo)
{
    QString t = LimpiarTexto(texto).toUpper().left(largo);
    t.remove(QStringLiteral("\r\n"));
    return t;
}

// A brand or line number as the catalog stores it (a 32-bit whole number),
// halves to even; beyond that range the row is refused, naming it.
qint64 numeroCatalogo(const QString &texto, const QString &nombre, int fila)
{
    const double n = Round(ValorNumerico(texto), 0);
    if (!(n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()))
        throw ErrorVeltrano(QStringLiteral("El número de %1 de la fila %2 está fuera de rango").arg(nombre).arg(fila));
    return static_cast<qint64>(n);
}

// One statement computes the prices from the margins it reads, as
// PrecioNivel and NetoDesdeVenta do (the same operations on doubles; an empty
// margin or rate gives an empty price), and writes them: a run over thousands
// of rows pays one round trip per product. A margin the financial method
// cannot price leaves the row untouched. Its values: the cost once per "?"
// (six, or eight with the net price), then the code. Made once per method
// and choice: a run uses the same text for every row.
QString textoSentenciaCosto(MetodoUtilidad metodo, bool actualizarNeto)
{
    const auto nivel = [metodo](int n) {
        const QString u = QStringLiteral("utilidad%1").arg(n);
        return metodo == MetodoUtilidad::Financiera
                   ? QStringLiteral("cast(? as double precision) / ((100 - %1) / 100)").arg(u)
                   : QStringLiteral("cast(? as double precision) * (%1 / 100.0 + 1)").arg(u);
    };
    QString sql = QStringLiteral("update productos set costo = ?");
    for (int n = 1; n <= 5; ++n)
        sql += QStringLiteral(", precio%1 = ").arg(n) + nivel(n);
    if (actualizarNeto)
        sql += QStringLiteral(", venta = ") + nivel(1) + QStringLiteral(", precio = (impuesto / 100.0 + 1) * (")
               + nivel(1) + QLatin1Char(')');
    sql += QStringLiteral(" where codigo = ?");
    if (metodo == MetodoUtilidad::Financiera)
        sql += QStringLiteral(" and not (coalesce(utilidad1, 0) >= 100 or coalesce(utilidad2, 0) >= 100 or "
                              "coalesce(utilidad3, 0) >= 100 or coalesce(utilidad4, 0) >= 100 or "
                              "coalesce(utilidad5, 0) >= 100)");
    return sql;
}

const QString &sentenciaCosto(MetodoUtilidad metodo, bool actualizarNeto)
{
    static const QString textos[2][2] = {
        {textoSentenciaCosto(MetodoUtilidad::Aritmetica, false), textoSentenciaCosto(MetodoUtilidad::Aritmetica, true)},
        {textoSentenciaCosto(MetodoUtilidad::Financiera, false),
         textoSentenciaCosto(MetodoUtilidad::Financiera, true)}};
    return textos[metodo == MetodoUtilidad::Financiera ? 1 : 0][actualizarNeto ? 1 : 0];
}

} // namespace

ResultadoActualizacion ActualizarCosto(const BaseDatos &bd, MetodoUtilidad metodo, const QString &codigo, double costo,
                                       bool actualizarNeto)
{
    if (metodo == MetodoUtilidad::Ninguno)
        return ResultadoActualizacion::SinMetodo;
    if (!(costo > 0))
        return ResultadoActualizacion::SinProducto;
    const QString &sql = sentenciaCosto(metodo, actualizarNeto);
    QVariantList valores(actualizarNeto ? 8 : 6, costo);
    valores << codigo;
    if (bd.ejecutar(sql, valores) > 0)
        return ResultadoActualizacion::Guardado;
    // Nothing written: an unknown code, or a margin that cannot be priced.
    const bool existe = bd.escalar(QStringLiteral("select count(*) from productos where codigo = ?"), {codigo})
                            .toLongLong()
                        > 0;
    return existe ? ResultadoActualizacion::UtilidadRechazada : ResultadoActualizacion::SinProducto;
}

ResultadoActualizacion TandaProductos::guardar(const std::function<ResultadoActualizacion()> &paso)
{
    try {
        if (!m_unidad)
            m_unidad.emplace(m_bd);
        const ResultadoActualizacion r = paso();
        m_hechos.push_back(paso);
        return r;
    } catch (...) {
        m_unidad.reset();
        const auto hechos = std::exchange(m_hechos, {});
        if (!hechos.empty()) {
            UnidadDeTrabajo otra(m_bd);
            for (const auto &hecho : hechos)
                hecho();
            otra.confirmar();
        }
        throw;
    }
}

void TandaProductos::confirmar()
{
    m_hechos.clear();
    if (!m_unidad)
        return;
    try {
        m_unidad->confirmar();
    } catch (...) {
        m_unidad.reset();
        throw;
    }
    m_unidad.reset();
}

bool ActualizarPrecioNeto(const BaseDatos &bd, const QString &codigo, double neto)
{
    // The price without VAT comes from the stored rate, in the same statement.
    return bd.ejecutar(QStringLiteral("update productos set precio = cast(? as double precision), "
                                      "venta = cast(? as double precision) / (1 + impuesto / 100.0) "
                                      "where codigo = ?"),
                       {neto, neto, codigo})
           > 0;
}

FilaPegada LeerFilaPegada(const QString &codigo, const QString &valor, const QString &producto, const QString &unidad,
                          const QString &marca, const QString &linea, const QString &impuesto, int fila)
{
    // A tab or a line break left inside a cell (a quoted spreadsheet cell)
    // would reach the catalog as part of a code or be read as other digits:
    // the row is refused instead, on either database kind.
    const QString celdas[] = {codigo,
                              valor,
                              QString(producto).remove(QStringLiteral("\r\n")),
                              QString(unidad).remove(QStringLiteral("\r\n")),
                              marca,
                              linea,
                              impuesto};
    for (int c = 0; c < 7; ++c) {
        if (celdas[c].contains(QLatin1Char('\t')) || celdas[c].contains(QLatin1Char('\r'))
            || celdas[c].contains(QLatin1Char('\n')))
            throw ErrorVeltrano(QStringLiteral("La fila %1 tiene un tabulador o un salto de línea en la columna %2")
                                    .arg(fila)
                                    .arg(c + 1));
    }
    FilaPegada f;
    f.codigo = LimpiarTexto(codigo).toUpper().left(20);
    f.valor = ValorNumerico(valor);
    f.producto = cortarMayusculas(producto, 100);
    f.unidad = cortarMayusculas(unidad, 5);
    f.marca = numeroCatalogo(marca, QStringLiteral("marca"), fila);
    f.linea = numeroCatalogo(linea, QStringLiteral("línea"), fila);
    f.impuesto = ValorNumerico(impuesto);
    return f;
}

std::optional<FilaPegada> InsertarProductoFaltante(const BaseDatos &bd, const FilaPegada &fila, bool neto)
{
    UnidadDeTrabajo unidad(bd);
    Consulta c(bd, QStringLiteral("select codigo, %1, producto, unidad, marca, linea, impuesto from productos "
                                  "where codigo = ?")
                       .arg(neto ? QStringLiteral("precio") : QStringLiteral("costo")));
    if (c.primeraFila({fila.codigo})) {
        FilaPegada guardada;
        guardada.codigo = c.valor(0).toString();
        guardada.valor = c.valor(1).toDouble();
        guardada.producto = c.valor(2).toString();
        guardada.unidad = c.valor(3).toString();
        guardada.marca = c.valor(4).toLongLong();
        guardada.linea = c.valor(5).toLongLong();
        guardada.impuesto = c.valor(6).toDouble();
        return guardada;
    }
    Registro r(bd, QStringLiteral("productos"));
    InicializarRegistro(r);
    r.fijar(QStringLiteral("Codigo"), fila.codigo);
    if (neto) {
        r.fijar(QStringLiteral("Precio"), fila.valor);
        r.fijar(QStringLiteral("Venta"), fila.valor / FactorIva(fila.impuesto));
    } else {
        r.fijar(QStringLiteral("Costo"), fila.valor);
    }
    r.fijar(QStringLiteral("Producto"), fila.producto);
    r.fijar(QStringLiteral("Unidad"), fila.unidad);
    r.fijar(QStringLiteral("Marca"), fila.marca);
    r.fijar(QStringLiteral("Linea"), fila.linea);
    r.fijar(QStringLiteral("Impuesto"), fila.impuesto);
    r.fijar(QStringLiteral("Status"), QStringLiteral("ALTA"));
    r.insertar();
    unidad.confirmar();
    return std::nullopt;
}

bool CodigoPegadoRechazado(const QString &texto)
{
    const QString t = LimpiarTexto(texto).trimmed().toUpper();
    return t.isEmpty() || t.size() > 20 || t.contains(QStringLiteral("CÓDIGO")) || t.contains(QStringLiteral("CODIGO"))
           || t.contains(QStringLiteral("<F1>"));
}
