// The purchase saves as the user waits for them, in companies of 10,000 and
// 1,000,000 purchase lines (five per purchase): the add save of a purchase of
// 200 lines that fills two seeded purchase orders (its folio, header, lines,
// the supplier, last cost, cost and prices of each product, the totals, the
// purchase's and the supplier's balance, the stock of warehouse 1 checked
// again inside the unit, the orders' fill), then the edit save of the same
// purchase with other quantities (the stored stock taken out first). The
// reference is the raw insert of the purchase's 201 rows as the save stored
// them plus its 200 product updates, in one transaction on the same
// connection through the driver's own calls (sqlite3 or libpq), each
// statement prepared once; reference and save turns alternate.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_guardadocompra
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h). VELTRANO_BENCH_PERFIL=1 adds one
// profiled add save per size: every statement with its time, printed on the
// file kind, in the server's log on the server kind.
#include "empresaencache.h"
#include "platform/error.h"
#include "purchasing/compras/guardadocompra.h"
#include "referencias.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QSqlRecord>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

namespace {

constexpr int kTurnos = 11;
constexpr int kLineas = 200;

struct EmpresaBench
{
    int partidas = 0;
    std::unique_ptr<EmpresaEnCache> cache;
    QStringList codigos;
    int siguienteOrden = 0;
    int siguienteReferencia = 900000;
    const BaseDatos &bd() const { return cache->bd(); }
};

EmpresaBench preparar(int partidas)
{
    EmpresaBench e;
    e.partidas = partidas;
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    QElapsedTimer t;
    t.start();
    e.cache = std::make_unique<EmpresaEnCache>(QStringLiteral("compras-%1").arg(partidas), p);
    std::printf("Empresa de %d partidas de compra %s en %.1f s\n", partidas,
                e.cache->generada() ? "generada" : "copiada", t.nsecsElapsed() / 1e9);
    // Saving without stock is off: the saves run their stock check.
    e.bd().ejecutar(QStringLiteral("update productos set almacen1 = 1000000"));
    Consulta c(e.bd(), QStringLiteral("select codigo from productos order by codigo"));
    c.ejecutar();
    while (c.siguiente())
        e.codigos << c.valor(0).toString();
    return e;
}

ContextoGuardadoCompra contexto(const EmpresaBench &e)
{
    ContextoGuardadoCompra ctx;
    ctx.bd = e.bd();
    ctx.sesion.Usuario = QStringLiteral("JUAN");
    ctx.sesion.Equipo = QStringLiteral("CAJA1");
    ctx.sesion.Tienda = 1;
    ctx.empresa.EnCompras_Modificar_Costos_y_Precios = true;
    ctx.empresa.EnCompras_Modificar_Al_Ultimo_Costo = true;
    ctx.empresa.Aplicar_Utilidad_Financiera = true;
    return ctx;
}

// Two purchase orders of supplier 1 waiting for 100 lines each, and the
// purchase of 200 lines that fills them; made outside the time.
DatosCompra nuevaCompra(EmpresaBench &e)
{
    const BaseDatos &bd = e.bd();
    DatosCompra d;
    d.Serie = QStringLiteral("A");
    d.Proveedor = 1;
    d.Factura = QStringLiteral("F-1");
    d.Plazo = 30;
    d.Obs = QStringLiteral("COMPRA");
    d.Fecha = QDate(2024, 6, 1);
    d.Tipo = QStringLiteral("DIRECTA");
    d.Movimiento = QStringLiteral("ALMACEN1");
    d.Impuesto = 16;
    UnidadDeTrabajo t(bd);
    QString ordenes[2];
    for (QString &orden : ordenes) {
        const int folio = ++e.siguienteOrden;
        orden = QStringLiteral("%1-BENCH").arg(folio);
        bd.ejecutar(bd.traducir(QStringLiteral(
                        "insert into [ordenes de compra] (orden, serie, folio, proveedor, status, fecha, tipo, "
                        "tienda, usuario, equipo, periodo) values (?, 'BENCH', ?, 1, 'POR SURTIR', ?, 'DIRECTA', 1, "
                        "'JUAN', 'CAJA1', 2024)")),
                    {orden, folio, d.Fecha});
    }
    for (int i = 0; i < kLineas; ++i) {
        PartidaCompra p;
        p.Item = i + 1;
        p.Codigo = e.codigos.at((e.siguienteOrden * 37 + i * 11) % e.codigos.size());
        p.Descripcion = QStringLiteral("PRODUCTO ") + p.Codigo;
        p.Unidad = QStringLiteral("PZA");
        p.Cantidad = 1 + i % 7;
        p.Precio = 10.25 + i % 13;
        p.Impuesto = 16;
        p.Orden = ordenes[i < kLineas / 2 ? 0 : 1];
        bd.ejecutar(
            bd.traducir(QStringLiteral(
                "insert into [ordenes de compra detalles] (orden, proveedor, fecha, item, codigo, "
                "descripcion, unidad, cantidad, surtir, precio, tienda) values (?, 1, ?, ?, ?, ?, 'PZA', ?, ?, ?, 1)")),
            {p.Orden, d.Fecha, p.Item, p.Codigo, p.Descripcion, p.Cantidad + 1, p.Cantidad + 1, p.Precio});
        d.Partidas << p;
    }
    t.confirmar();
    return d;
}

// The raw insert of one purchase's rows and its product updates through the
// driver's own calls, each statement prepared once.
class Referencia
{
public:
    Referencia(const BaseDatos &bd, const QString &modelo)
        : m_bd(bd)
        , m_servidor(bd.esServidor())
    {
        m_encabezado = leer(QStringLiteral("compras"), modelo).value(0);
        m_lineas = leer(QStringLiteral("compras detalles"), modelo);
        preparar(0, insercion(m_encabezado, QStringLiteral("compras")));
        preparar(1, insercion(m_lineas.value(0), QStringLiteral("compras detalles")));
        preparar(2, m_servidor ? QStringLiteral("update productos set proveedor2 = proveedor1, proveedor1 = $1, "
                                                "\"ultimo costo\" = $2, \"fecha ultima compra\" = $3, costo = $2 "
                                                "where codigo = $4")
                               : QStringLiteral("update productos set proveedor2 = proveedor1, proveedor1 = ?, "
                                                "[ultimo costo] = ?, [fecha ultima compra] = ?, costo = ? "
                                                "where codigo = ?"));
    }
    ~Referencia()
    {
        for (sqlite3_stmt *s : m_lite)
            sqlite3_finalize(s);
    }

    void insertar(int folio)
    {
        const QString clave = QStringLiteral("%1-Z").arg(folio);
        auto cambiar = [&](QList<std::pair<QString, QVariant>> f) {
            for (auto &[columna, valor] : f) {
                if (columna == QLatin1String("compra"))
                    valor = clave;
                else if (columna == QLatin1String("serie"))
                    valor = QStringLiteral("Z");
                else if (columna == QLatin1String("folio"))
                    valor = folio;
            }
            QVariantList v;
            for (const auto &c : f)
                v << c.second;
            return v;
        };
        ejecutar("begin");
        correr(0, cambiar(m_encabezado));
        for (const auto &l : std::as_const(m_lineas))
            correr(1, cambiar(l));
        for (const auto &l : std::as_const(m_lineas)) {
            QVariant codigo, precio, fecha;
            for (const auto &[columna, valor] : l) {
                if (columna == QLatin1String("codigo"))
                    codigo = valor;
                else if (columna == QLatin1String("precio"))
                    precio = valor;
                else if (columna == QLatin1String("fecha"))
                    fecha = valor;
            }
            correr(2, m_servidor ? QVariantList{1, precio, fecha, codigo}
                                 : QVariantList{1, precio, fecha, precio, codigo});
        }
        ejecutar("commit");
    }

private:
    using Fila = QList<std::pair<QString, QVariant>>;

    sqlite3 *lite() const { return *static_cast<sqlite3 *const *>(m_bd.qt().driver()->handle().constData()); }
    PGconn *pg() const { return *static_cast<PGconn *const *>(m_bd.qt().driver()->handle().constData()); }

    QList<Fila> leer(const QString &tabla, const QString &clave) const
    {
        QSqlQuery q(m_bd.qt());
        q.prepare(m_bd.traducir(QStringLiteral("select * from [%1] where compra = ?").arg(tabla)));
        q.addBindValue(clave);
        if (!q.exec())
            throw ErrorVeltrano(QStringLiteral("No se leyeron las filas modelo de ") + tabla);
        QList<Fila> filas;
        while (q.next()) {
            Fila f;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                f.append({r.fieldName(i).toLower(), r.value(i)});
            filas << f;
        }
        return filas;
    }

    QString insercion(const Fila &f, const QString &tabla) const
    {
        QStringList nombres, marcas;
        for (int i = 0; i < f.size(); ++i) {
            nombres << (m_servidor ? QLatin1Char('"') + f.at(i).first + QLatin1Char('"')
                                   : QLatin1Char('[') + f.at(i).first + QLatin1Char(']'));
            marcas << (m_servidor ? QStringLiteral("$%1").arg(i + 1) : QStringLiteral("?"));
        }
        return QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(m_servidor ? QLatin1Char('"') + tabla + QLatin1Char('"') : QLatin1Char('[') + tabla + QLatin1Char(']'),
                 nombres.join(QLatin1String(", ")), marcas.join(QLatin1String(", ")));
    }

    static void comprobarPg(PGresult *r, ExecStatusType esperado)
    {
        const bool bien = PQresultStatus(r) == esperado;
        const QString mensaje = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        if (!bien)
            throw ErrorVeltrano(mensaje);
    }

    void preparar(int n, const QString &sql)
    {
        if (m_servidor) {
            m_nombres[n] = QStringLiteral("refcompra%1_%2").arg(++s_preparadas).arg(n).toUtf8();
            comprobarPg(PQprepare(pg(), m_nombres[n].constData(), sql.toUtf8().constData(), 0, nullptr),
                        PGRES_COMMAND_OK);
        } else if (sqlite3_prepare_v2(lite(), sql.toUtf8().constData(), -1, &m_lite[n], nullptr) != SQLITE_OK) {
            throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(lite())));
        }
    }

    void ejecutar(const char *sql)
    {
        if (m_servidor)
            comprobarPg(PQexec(pg(), sql), PGRES_COMMAND_OK);
        else if (sqlite3_exec(lite(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(lite())));
    }

    void correr(int n, const QVariantList &valores)
    {
        if (m_servidor) {
            std::vector<QByteArray> textos(valores.size());
            std::vector<const char *> punteros(valores.size());
            for (qsizetype i = 0; i < valores.size(); ++i) {
                const QVariant &v = valores.at(i);
                if (v.isNull())
                    continue;
                textos[i] = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs).toUtf8()
                                                               : v.toString().toUtf8();
                punteros[i] = textos[i].constData();
            }
            comprobarPg(PQexecPrepared(pg(), m_nombres[n].constData(), int(punteros.size()), punteros.data(), nullptr,
                                       nullptr, 0),
                        PGRES_COMMAND_OK);
            return;
        }
        sqlite3_stmt *st = m_lite[n];
        for (qsizetype i = 0; i < valores.size(); ++i) {
            const QVariant &v = valores.at(i);
            const int k = int(i + 1);
            if (v.isNull())
                sqlite3_bind_null(st, k);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, k, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, k, v.toDouble());
            else {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(st, k, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(lite())));
    }

    BaseDatos m_bd;
    bool m_servidor;
    Fila m_encabezado;
    QList<Fila> m_lineas;
    QByteArray m_nombres[3];
    sqlite3_stmt *m_lite[3] = {nullptr, nullptr, nullptr};
    static inline int s_preparadas = 0;
};

struct Medida
{
    double alta = 0, cambio = 0, referencia = 0;
    // Processor time (see RelojCpu).
    double cpuAlta = 0, cpuCambio = 0, cpuReferencia = 0;
};

// Processor time in ms of this process and, on the server kind, of the
// server's process for this connection (the test server runs on this
// machine): on a loaded machine the wall clock also counts the waits for a
// core, which the processor time leaves out.
class RelojCpu
{
public:
    explicit RelojCpu(const BaseDatos &bd)
    {
        if (bd.esServidor())
            m_servidor = QStringLiteral("/proc/%1/schedstat")
                             .arg(bd.escalar(QStringLiteral("select pg_backend_pid()")).toInt());
    }

    double ahora() const
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        double ms = t.tv_sec * 1e3 + t.tv_nsec / 1e6;
        if (!m_servidor.isEmpty()) {
            // The first field: nanoseconds the process has run on a core.
            QFile f(m_servidor);
            if (!f.open(QIODevice::ReadOnly))
                throw ErrorVeltrano(QStringLiteral("No se puede leer ") + m_servidor);
            ms += f.readAll().split(' ').value(0).toLongLong() / 1e6;
        }
        return ms;
    }

private:
    QString m_servidor;
};

ResultadoGuardadoCompra comprobado(const ResultadoGuardadoCompra &r)
{
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("La compra no se guardó: ") + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r;
}

Medida medir(EmpresaBench &e)
{
    DatosCompra primera = nuevaCompra(e);
    Referencia ref(e.bd(), comprobado(GuardarCompra(contexto(e), primera)).clave);
    const RelojCpu cpu(e.bd());
    std::vector<double> a, c, r, ca, cc, cr;
    for (int i = 0; i < kTurnos; ++i) {
        DatosCompra d = nuevaCompra(e);
        QElapsedTimer t;
        t.start();
        double p = cpu.ahora();
        ref.insertar(++e.siguienteReferencia);
        r.push_back(t.nsecsElapsed() / 1e6);
        cr.push_back(cpu.ahora() - p);
        t.restart();
        p = cpu.ahora();
        const ResultadoGuardadoCompra g = comprobado(GuardarCompra(contexto(e), d));
        a.push_back(t.nsecsElapsed() / 1e6);
        ca.push_back(cpu.ahora() - p);
        // The edit: other quantities, the second order's lines dropped to
        // one, so that order gets its pending quantities back.
        for (PartidaCompra &p : d.Partidas)
            p.Cantidad += 1;
        d.Partidas = d.Partidas.mid(0, kLineas / 2 + 1);
        ContextoGuardadoCompra ctx = contexto(e);
        ctx.clave = g.clave;
        ctx.proveedorAnterior = d.Proveedor;
        t.restart();
        p = cpu.ahora();
        comprobado(GuardarCambiosCompra(ctx, d));
        c.push_back(t.nsecsElapsed() / 1e6);
        cc.push_back(cpu.ahora() - p);
    }
    return {Mediana(a), Mediana(c), Mediana(r), Mediana(ca), Mediana(cc), Mediana(cr)};
}

// One add save with every statement's time (file kind): what the save spends
// its time on, by statement.
int trazar(unsigned, void *ctx, void *p, void *x)
{
    auto *perfil = static_cast<std::map<QString, std::pair<int, qint64>> *>(ctx);
    auto &s = (*perfil)[QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).simplified()];
    ++s.first;
    s.second += *static_cast<qint64 *>(x);
    return 0;
}

void perfilar(EmpresaBench &e)
{
    const BaseDatos &bd = e.bd();
    DatosCompra d = nuevaCompra(e);
    if (bd.esServidor()) {
        // Every statement with its time, in the server's log.
        bd.ejecutar(QStringLiteral("set log_min_duration_statement = 0"));
        bd.ejecutar(QStringLiteral("select 'perfil del alta %1'").arg(e.partidas));
        QElapsedTimer t;
        t.start();
        comprobado(GuardarCompra(contexto(e), d));
        std::printf("Perfil del alta: %.2f ms; las sentencias en el registro del servidor\n", t.nsecsElapsed() / 1e6);
        bd.ejecutar(QStringLiteral("set log_min_duration_statement = -1"));
        return;
    }
    sqlite3 *lite = *static_cast<sqlite3 *const *>(bd.qt().driver()->handle().constData());
    std::map<QString, std::pair<int, qint64>> perfil;
    sqlite3_trace_v2(lite, SQLITE_TRACE_PROFILE, &trazar, &perfil);
    QElapsedTimer t;
    t.start();
    comprobado(GuardarCompra(contexto(e), d));
    const double total = t.nsecsElapsed() / 1e6;
    sqlite3_trace_v2(lite, 0, nullptr, nullptr);
    std::vector<std::pair<qint64, QString>> orden;
    qint64 suma = 0;
    for (const auto &[sql, v] : perfil) {
        orden.push_back({v.second, sql});
        suma += v.second;
    }
    std::sort(orden.rbegin(), orden.rend());
    std::printf("Perfil del alta: %.2f ms en total, %.2f ms en sentencias\n", total, suma / 1e6);
    for (const auto &[ns, sql] : orden)
        std::printf("%8.3f ms x%-4d %s\n", ns / 1e6, perfil[sql].first, qPrintable(sql.left(150)));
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
            std::printf("%s %9d partidas: alta %8.2f ms, cambio %8.2f ms, inserción directa %7.2f ms, "
                        "razón alta %.2f, razón cambio %.2f\n",
                        TipoDeBench().c_str(), partidas, m.alta, m.cambio, m.referencia, m.alta / m.referencia,
                        m.cambio / m.referencia);
            std::printf("%s %9d partidas, tiempo de procesador: alta %8.2f ms, cambio %8.2f ms, inserción directa "
                        "%7.2f ms, razón alta %.2f, razón cambio %.2f\n",
                        TipoDeBench().c_str(), partidas, m.cpuAlta, m.cpuCambio, m.cpuReferencia,
                        m.cpuAlta / m.cpuReferencia, m.cpuCambio / m.cpuReferencia);
            std::fflush(stdout);
            if (qEnvironmentVariableIntValue("VELTRANO_BENCH_PERFIL"))
                perfilar(e);
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const auto a = medidas.find(10000);
    const auto b = medidas.find(1000000);
    if (a != medidas.end() && b != medidas.end())
        std::printf("%s alta a 1,000,000 / a 10,000 partidas = %.2f; cambio = %.2f\n", TipoDeBench().c_str(),
                    b->second.alta / a->second.alta, b->second.cambio / a->second.cambio);
    return 0;
}
