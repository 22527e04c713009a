// The point of sale's saves as the cashier waits for them, in companies of
// 10,000 and 1,000,000 delivery-note lines: a new sale of 50 lines whose
// prices all differ from the products' (folio, header, lines, price
// write-back, totals, stock out of the store and its check), and the re-save
// of a sale of 50 lines (the stored row locked and re-read, the old lines'
// stock given back, the header rewritten, the lines replaced, totals, stock
// and its check, the orders). The reference is the raw insert of the same
// sale's 51 rows as the save stored them, in one transaction on the same
// connection, each statement prepared once; reference and save turns
// alternate, so both share the machine's load of the moment.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_ventatpv
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// the delivery-note benchmark's, made once and kept (see empresaencache.h).
#include "empresaencache.h"
#include "platform/error.h"
#include "pos/guardadoventa/guardadoventa.h"
#include "referencias.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 15;
constexpr int kLineas = 50;
const QDateTime kHora(QDate(2024, 6, 1), QTime(12, 0, 0));

struct EmpresaBench
{
    int partidas = 0;
    std::unique_ptr<EmpresaEnCache> cache;
    QStringList codigos;
    int turno = 0;
    int siguienteReferencia = 900000;
    const BaseDatos &bd() const { return cache->bd(); }
};

EmpresaBench preparar(int partidas)
{
    EmpresaBench e;
    e.partidas = partidas;
    ParametrosGenerador p;
    p.facturas = 100;
    p.remisiones = partidas / 5;
    p.partidasPorRemision = 5;
    QElapsedTimer t;
    t.start();
    e.cache = std::make_unique<EmpresaEnCache>(QStringLiteral("remisiones-%1").arg(partidas), p);
    std::printf("Empresa de %d partidas de remisión %s en %.1f s\n", partidas,
                e.cache->generada() ? "generada" : "copiada", t.nsecsElapsed() / 1e9);
    const BaseDatos &bd = e.bd();
    Consulta c(bd, QStringLiteral("select codigo from productos order by codigo"));
    c.ejecutar();
    while (c.siguiente())
        e.codigos << c.valor(0).toString();
    // Stock enough for every turn: the save refuses a code left below zero.
    bd.ejecutar(QStringLiteral("update productos set almacen1 = 1000000000"));
    return e;
}

// 50 lines whose prices differ from the products' at every turn, so that
// every line writes its price back.
QList<LineaVentaTpv> lineas(EmpresaBench &e)
{
    ++e.turno;
    QList<LineaVentaTpv> r;
    for (int l = 1; l <= kLineas; ++l) {
        LineaVentaTpv x;
        x.Item = l;
        x.Codigo = e.codigos.at((e.turno * 37 + l) % e.codigos.size());
        x.Descripcion = QStringLiteral("PRODUCTO ") + x.Codigo;
        x.Unidad = QStringLiteral("PZA");
        x.Cantidad = l % 5 + 1;
        x.Precio = 11.6 * (l % 9 + 1) + e.turno * 0.01;
        x.Impuesto = 16;
        x.Costo = 5;
        r << x;
    }
    return r;
}

QString guardar(EmpresaBench &e)
{
    VentaTpvAGuardar v;
    v.pantalla = 2;
    v.serie = QStringLiteral("TPV");
    v.cobro.tipo = QStringLiteral("TICKET");
    v.cobro.cliente = 1;
    v.agente = 1;
    v.impuesto = 16;
    v.lineas = lineas(e);
    v.guardarPrecios = true;
    v.guardarSinExistencias = false;
    v.usuario = QStringLiteral("CAJERO");
    v.equipo = QStringLiteral("CAJA1");
    v.tienda = 1;
    v.hora = kHora;
    const ResultadoVentaTpv r = GuardarVentaTpv(e.bd(), v);
    if (!r.guardada)
        throw ErrorVeltrano(QStringLiteral("La venta no se guardó: ") + r.rechazo);
    return r.clave;
}

void reguardar(EmpresaBench &e, const QString &clave)
{
    CambiosVentaTpv c;
    c.clave = clave;
    c.referencia = QStringLiteral("MESA 1");
    c.impuesto = 16;
    c.lineas = lineas(e);
    c.guardarSinExistencias = false;
    c.usuario = QStringLiteral("CAJERO");
    c.equipo = QStringLiteral("CAJA1");
    c.tienda = 1;
    c.hora = kHora;
    const ResultadoVentaTpv r = GuardarCambiosVentaTpv(e.bd(), c);
    if (!r.guardada)
        throw ErrorVeltrano(QStringLiteral("La venta no se guardó de nuevo: ") + r.rechazo);
}

// The raw insert of one stored sale's rows under new keys, its two
// statements prepared once on the save's connection.
class Referencia
{
public:
    Referencia(const BaseDatos &bd, const QString &modelo)
        : m_bd(bd)
        , m_h(bd.qt())
        , m_l(bd.qt())
    {
        m_encabezado = leer(QStringLiteral("remisiones"), modelo).value(0);
        m_lineas = leer(QStringLiteral("remisiones detalles"), modelo);
        preparar(m_h, QStringLiteral("remisiones"), m_encabezado);
        preparar(m_l, QStringLiteral("remisiones detalles"), m_lineas.value(0));
    }

    void insertar(int folio)
    {
        const QString clave = QStringLiteral("%1-Z").arg(folio);
        if (!m_bd.qt().transaction())
            throw ErrorVeltrano(QStringLiteral("No se abrió la transacción de la referencia"));
        correr(m_h, m_encabezado, clave, folio);
        for (const QSqlRecord &l : std::as_const(m_lineas))
            correr(m_l, l, clave, folio);
        if (!m_bd.qt().commit())
            throw ErrorVeltrano(QStringLiteral("No se confirmó la referencia"));
    }

private:
    QList<QSqlRecord> leer(const QString &tabla, const QString &clave)
    {
        QSqlQuery q(m_bd.qt());
        q.prepare(m_bd.traducir(QStringLiteral("select * from [%1] where remision = ?").arg(tabla)));
        q.addBindValue(clave);
        if (!q.exec())
            throw ErrorVeltrano(QStringLiteral("No se leyeron las filas modelo de ") + tabla);
        QList<QSqlRecord> filas;
        while (q.next())
            filas << q.record();
        return filas;
    }

    void preparar(QSqlQuery &q, const QString &tabla, const QSqlRecord &r)
    {
        QStringList nombres, marcas;
        for (int i = 0; i < r.count(); ++i) {
            nombres << QLatin1Char('[') + r.fieldName(i) + QLatin1Char(']');
            marcas << QStringLiteral("?");
        }
        if (!q.prepare(
                m_bd.traducir(QStringLiteral("insert into [%1] (%2) values (%3)")
                                  .arg(tabla, nombres.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))))))
            throw ErrorVeltrano(q.lastError().text());
    }

    static void correr(QSqlQuery &q, const QSqlRecord &r, const QString &clave, int folio)
    {
        for (int i = 0; i < r.count(); ++i) {
            const QString c = r.fieldName(i).toLower();
            q.bindValue(i, c == QLatin1String("remision") ? QVariant(clave)
                           : c == QLatin1String("serie")  ? QVariant(QStringLiteral("Z"))
                           : c == QLatin1String("folio")  ? QVariant(folio)
                                                          : r.value(i));
        }
        if (!q.exec())
            throw ErrorVeltrano(q.lastError().text());
    }

    BaseDatos m_bd;
    QSqlQuery m_h, m_l;
    QSqlRecord m_encabezado;
    QList<QSqlRecord> m_lineas;
};

struct Medida
{
    double guardado = 0, reguardado = 0, referencia = 0;
};

// Turns of reference, save and re-save, the reference's place alternated;
// medians in milliseconds.
Medida medir(EmpresaBench &e)
{
    Referencia ref(e.bd(), guardar(e));
    std::vector<double> g, c, r;
    for (int i = 0; i < kTurnos; ++i) {
        QElapsedTimer t;
        const auto referencia = [&] {
            t.restart();
            ref.insertar(++e.siguienteReferencia);
            r.push_back(t.nsecsElapsed() / 1e6);
        };
        if (i % 2 == 0)
            referencia();
        t.restart();
        const QString clave = guardar(e);
        g.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        reguardar(e, clave);
        c.push_back(t.nsecsElapsed() / 1e6);
        if (i % 2 == 1)
            referencia();
    }
    return {Mediana(g), Mediana(c), Mediana(r)};
}

QList<int> tamanos()
{
    QList<int> t;
    for (const QString &s : qEnvironmentVariable("VELTRANO_BENCH_TAMANOS", QStringLiteral("10000,1000000"))
                                .split(QLatin1Char(','), Qt::SkipEmptyParts))
        t << s.toInt();
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::map<int, Medida> medidas;
    try {
        for (const int partidas : tamanos()) {
            EmpresaBench e = preparar(partidas);
            const Medida m = medir(e);
            medidas[partidas] = m;
            std::printf("%s %9d partidas, venta de %d líneas: guardado %7.2f ms (razón %.2f), guardado de cambios "
                        "%7.2f ms (razón %.2f), inserción directa %7.2f ms\n",
                        TipoDeBench().c_str(), partidas, kLineas, m.guardado, m.guardado / m.referencia, m.reguardado,
                        m.reguardado / m.referencia, m.referencia);
            std::fflush(stdout);
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const auto a = medidas.find(10000);
    const auto b = medidas.find(1000000);
    if (a != medidas.end() && b != medidas.end())
        std::printf("%s a 1,000,000 / a 10,000 partidas: guardado %.2f, guardado de cambios %.2f\n",
                    TipoDeBench().c_str(), b->second.guardado / a->second.guardado,
                    b->second.reguardado / a->second.reguardado);
    return 0;
}
