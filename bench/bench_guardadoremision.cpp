// The delivery-note save as the user waits for it, in companies of 10,000 and
// 1,000,000 delivery-note lines (notes of five lines): the save (folio,
// header, lines, totals, stock out of the store, the fill of the orders the
// lines name), and apart the add window's checks that read the database (the
// customer, the stock of every code), for a note of 200 lines filling two customer orders
// of 100 lines and a note of 10 lines typed by hand. The reference is the raw
// insert of the same note's rows (its header and lines as the save stored
// them) in one transaction on the same connection, through the driver's own
// calls (sqlite3 or libpq), each statement prepared once; reference and save
// turns alternate, so both share the machine's load of the moment. The orders
// a note fills are made before its turn, outside the time.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_guardadoremision
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h). VELTRANO_BENCH_PERFIL=1 adds one
// profiled save per size and note (file kind): every statement with its time.
#include "empresaencache.h"
#include "platform/error.h"
#include "sales/remisiones/guardadoremision.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 15;
const QDate kFecha(2024, 6, 1);

struct EmpresaBench
{
    int partidas = 0;
    std::unique_ptr<EmpresaEnCache> cache;
    QStringList codigos;
    int siguientePedido = 0;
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
    bd.ejecutar(QStringLiteral("update clientes set juridico = 'N' where numero = 1"));
    Consulta c(bd, QStringLiteral("select codigo from productos order by codigo"));
    c.ejecutar();
    while (c.siguiente())
        e.codigos << c.valor(0).toString();
    // Stock enough for every turn: the save refuses a code left below zero.
    bd.ejecutar(QStringLiteral("update productos set almacen1 = 1000000000"));
    return e;
}

// A note of `lineas` lines; with `pedidos`, its lines filling that many new
// orders of customer 1 in equal shares.
DatosRemision nuevaRemision(EmpresaBench &e, int lineas, int pedidos)
{
    const BaseDatos &bd = e.bd();
    DatosRemision d;
    d.Serie = QStringLiteral("BENCH");
    d.Folio = 1; // the folio the window shows; the save takes the next one
    d.Cliente = 1;
    d.Agente = 1;
    d.Plazo = 30;
    d.Obs = QStringLiteral("ENTREGA");
    d.Metodo = 1;
    d.MetodoDePago = QStringLiteral("EFECTIVO");
    d.CondicionesDePago = QStringLiteral("CREDITO");
    d.Fecha = kFecha;
    d.Status = QStringLiteral("POR FACTURAR");
    d.Tipo = QStringLiteral("DIRECTA");
    d.ImpuestoRemision = 16;
    UnidadDeTrabajo t(bd);
    QStringList claves;
    for (int n = 0; n < pedidos; ++n) {
        const int folio = ++e.siguientePedido;
        const QString pedido = QStringLiteral("%1-PBENCH").arg(folio);
        bd.ejecutar(QStringLiteral("insert into pedidos (pedido, serie, folio, cliente, status, fecha, tipo, tienda, "
                                   "periodo, usuario, equipo) values (?, 'PBENCH', ?, 1, 'POR SURTIR', ?, 'DIRECTA', "
                                   "1, ?, 'JUAN', 'CAJA1')"),
                    {pedido, folio, kFecha, kFecha.year()});
        claves << pedido;
    }
    for (int l = 1; l <= lineas; ++l) {
        PartidaRemision p;
        p.Item = l;
        p.Codigo = e.codigos.at((e.siguientePedido * 13 + l) % e.codigos.size());
        p.Descripcion = QStringLiteral("PRODUCTO ") + p.Codigo;
        p.Unidad = QStringLiteral("PZA");
        p.Cantidad = l % 7 + 1;
        p.Precio = 10.5 * (l % 11 + 1);
        p.Impuesto = 16;
        p.Costo = 5;
        p.Com = 2;
        if (pedidos) {
            p.Pedido = claves.at((l - 1) * pedidos / lineas);
            bd.ejecutar(bd.traducir(QStringLiteral("insert into [pedidos detalles] (pedido, cliente, fecha, item, "
                                                   "codigo, descripcion, unidad, cantidad, surtir, precio, dcto, "
                                                   "impuesto, costo, com, tienda) values "
                                                   "(?, 1, ?, ?, ?, ?, 'PZA', ?, ?, ?, 0, 16, 5, 2, 1)")),
                        {p.Pedido, kFecha, l, p.Codigo, p.Descripcion, p.Cantidad + 1, p.Cantidad + 1, p.Precio});
        }
        d.Partidas << p;
    }
    t.confirmar();
    return d;
}

ContextoGuardadoRemision contexto(const EmpresaBench &e)
{
    ContextoGuardadoRemision ctx;
    ctx.bd = e.bd();
    ctx.sesion.Usuario = QStringLiteral("JUAN");
    ctx.sesion.Equipo = QStringLiteral("CAJA1");
    ctx.sesion.Tienda = 1;
    return ctx;
}

// The checks of "Guardar" that read the database (the customer, the stock of
// every code), timed apart from the save.
void revisar(const EmpresaBench &e, const DatosRemision &d)
{
    if (const auto rechazo = RevisarRemision(contexto(e), d, true, 1, kFecha))
        throw ErrorVeltrano(QStringLiteral("La remisión no pasó las revisiones: ") + rechazo->mensaje);
}

// The save: folio, header, lines, totals, stock and orders in one unit.
QString guardar(const EmpresaBench &e, const DatosRemision &d)
{
    const ResultadoGuardadoRemision r = GuardarRemision(contexto(e), d, true);
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("La remisión no se guardó: ")
                            + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r.clave;
}

// A row as stored, to be inserted again under other keys.
struct FilaModelo
{
    QStringList columnas;
    QVariantList valores;
};

QString nombreTabla(const QString &tabla, bool servidor)
{
    return servidor ? QLatin1Char('"') + tabla + QLatin1Char('"') : QLatin1Char('[') + tabla + QLatin1Char(']');
}

QList<FilaModelo> leerFilas(const BaseDatos &bd, const QString &tabla, const QString &clave)
{
    QSqlQuery q(bd.qt());
    q.prepare(QStringLiteral("select * from %1 where remision = ?").arg(nombreTabla(tabla, bd.esServidor())));
    q.addBindValue(clave);
    if (!q.exec())
        throw ErrorVeltrano(QStringLiteral("No se leyeron las filas modelo de ") + tabla);
    QList<FilaModelo> filas;
    while (q.next()) {
        FilaModelo f;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            f.columnas << r.fieldName(i);
            f.valores << r.value(i);
        }
        filas << f;
    }
    return filas;
}

QString insercion(const FilaModelo &f, const QString &tabla, bool servidor)
{
    QStringList nombres, marcas;
    for (int i = 0; i < f.columnas.size(); ++i) {
        nombres << nombreTabla(f.columnas.at(i), servidor);
        marcas << (servidor ? QStringLiteral("$%1").arg(i + 1) : QStringLiteral("?"));
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(nombreTabla(tabla, servidor), nombres.join(QLatin1String(", ")), marcas.join(QLatin1String(", ")));
}

// The raw insert of one note's rows through the driver's own calls, its two
// statements prepared once.
class Referencia
{
public:
    Referencia(const BaseDatos &bd, const QString &modelo)
        : m_bd(bd)
        , m_servidor(bd.esServidor())
    {
        m_encabezado = leerFilas(bd, QStringLiteral("remisiones"), modelo).value(0);
        m_lineas = leerFilas(bd, QStringLiteral("remisiones detalles"), modelo);
        const QString h = insercion(m_encabezado, QStringLiteral("remisiones"), m_servidor);
        const QString l = insercion(m_lineas.value(0), QStringLiteral("remisiones detalles"), m_servidor);
        m_nombre = QStringLiteral("refr%1").arg(++s_preparadas).toUtf8();
        if (m_servidor) {
            for (const auto &[sufijo, sql] : {std::pair{"h", h}, std::pair{"l", l}})
                comprobarPg(
                    PQprepare(pg(), QByteArray(m_nombre + sufijo).constData(), sql.toUtf8().constData(), 0, nullptr),
                    PGRES_COMMAND_OK);
        } else {
            sqlite3_prepare_v2(lite(), h.toUtf8().constData(), -1, &m_h, nullptr);
            sqlite3_prepare_v2(lite(), l.toUtf8().constData(), -1, &m_l, nullptr);
            if (!m_h || !m_l)
                throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(lite())));
        }
    }
    ~Referencia()
    {
        sqlite3_finalize(m_h);
        sqlite3_finalize(m_l);
    }

    void insertar(int folio)
    {
        const QString clave = QStringLiteral("%1-Z").arg(folio);
        auto cambiar = [&](FilaModelo f) {
            for (int i = 0; i < f.columnas.size(); ++i) {
                const QString c = f.columnas.at(i).toLower();
                if (c == QLatin1String("remision"))
                    f.valores[i] = clave;
                else if (c == QLatin1String("serie"))
                    f.valores[i] = QStringLiteral("Z");
                else if (c == QLatin1String("folio"))
                    f.valores[i] = folio;
            }
            return f;
        };
        ejecutar("begin");
        correr(m_h, "h", cambiar(m_encabezado));
        for (const FilaModelo &l : std::as_const(m_lineas))
            correr(m_l, "l", cambiar(l));
        ejecutar("commit");
    }

private:
    sqlite3 *lite() const { return *static_cast<sqlite3 *const *>(m_bd.qt().driver()->handle().constData()); }
    PGconn *pg() const { return *static_cast<PGconn *const *>(m_bd.qt().driver()->handle().constData()); }

    static void comprobarPg(PGresult *r, ExecStatusType esperado)
    {
        const bool bien = PQresultStatus(r) == esperado;
        const QString mensaje = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        if (!bien)
            throw ErrorVeltrano(mensaje);
    }

    void ejecutar(const char *sql)
    {
        if (m_servidor)
            comprobarPg(PQexec(pg(), sql), PGRES_COMMAND_OK);
        else if (sqlite3_exec(lite(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(lite())));
    }

    void correr(sqlite3_stmt *st, const char *sufijo, const FilaModelo &f)
    {
        if (m_servidor) {
            std::vector<QByteArray> textos(f.valores.size());
            std::vector<const char *> punteros(f.valores.size());
            for (qsizetype i = 0; i < f.valores.size(); ++i) {
                const QVariant &v = f.valores.at(i);
                if (v.isNull()) {
                    punteros[i] = nullptr;
                    continue;
                }
                textos[i] = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs).toUtf8()
                                                               : v.toString().toUtf8();
                punteros[i] = textos[i].constData();
            }
            comprobarPg(PQexecPrepared(pg(), QByteArray(m_nombre + sufijo).constData(), int(punteros.size()),
                                       punteros.data(), nullptr, nullptr, 0),
                        PGRES_COMMAND_OK);
            return;
        }
        for (qsizetype i = 0; i < f.valores.size(); ++i) {
            const QVariant &v = f.valores.at(i);
            const int n = int(i + 1);
            if (v.isNull()) {
                sqlite3_bind_null(st, n);
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(st, n, v.toLongLong());
            } else if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(st, n, v.toDouble());
            } else {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            throw ErrorVeltrano(QString::fromUtf8(sqlite3_errmsg(lite())));
    }

    BaseDatos m_bd;
    bool m_servidor;
    FilaModelo m_encabezado;
    QList<FilaModelo> m_lineas;
    QByteArray m_nombre;
    sqlite3_stmt *m_h = nullptr;
    sqlite3_stmt *m_l = nullptr;
    static inline int s_preparadas = 0;
};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Medida
{
    double guardado = 0;
    double referencia = 0;
    double revisiones = 0;
};

// Turns of reference and save, alternated; medians in milliseconds.
Medida medir(EmpresaBench &e, int lineas, int pedidos)
{
    Referencia ref(e.bd(), guardar(e, nuevaRemision(e, lineas, pedidos)));
    std::vector<double> g, r, c;
    for (int i = 0; i < kTurnos; ++i) {
        QElapsedTimer t;
        t.start();
        ref.insertar(++e.siguienteReferencia);
        r.push_back(t.nsecsElapsed() / 1e6);
        const DatosRemision d = nuevaRemision(e, lineas, pedidos);
        t.restart();
        revisar(e, d);
        c.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        guardar(e, d);
        g.push_back(t.nsecsElapsed() / 1e6);
    }
    return {mediana(g), mediana(r), mediana(c)};
}

// One save with every statement's time and plan (file kind only).
int trazar(unsigned, void *ctx, void *p, void *x)
{
    auto *sentencias = static_cast<std::map<QString, std::pair<int, qint64>> *>(ctx);
    auto &s = (*sentencias)[QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).simplified()];
    ++s.first;
    s.second += *static_cast<qint64 *>(x);
    return 0;
}

void perfilar(EmpresaBench &e, int lineas, int pedidos)
{
    const BaseDatos &bd = e.bd();
    if (bd.esServidor())
        return;
    const DatosRemision d = nuevaRemision(e, lineas, pedidos);
    sqlite3 *lite = *static_cast<sqlite3 *const *>(bd.qt().driver()->handle().constData());
    std::map<QString, std::pair<int, qint64>> sentencias;
    sqlite3_trace_v2(lite, SQLITE_TRACE_PROFILE, &trazar, &sentencias);
    QElapsedTimer t;
    t.start();
    guardar(e, d);
    const double total = t.nsecsElapsed() / 1e6;
    sqlite3_trace_v2(lite, 0, nullptr, nullptr);
    std::vector<std::pair<qint64, QString>> orden;
    for (const auto &[sql, v] : sentencias)
        orden.push_back({v.second, sql});
    std::sort(orden.rbegin(), orden.rend());
    std::printf("Perfil %d partidas, remisión de %d líneas: %.2f ms\n", e.partidas, lineas, total);
    for (const auto &[ns, sql] : orden)
        std::printf("%8.3f ms x%-4d %s\n", ns / 1e6, sentencias[sql].first, qPrintable(sql.left(200)));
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
    const std::vector<std::pair<int, int>> notas{{200, 2}, {10, 0}};
    std::map<std::pair<int, int>, Medida> medidas;
    try {
        for (const int partidas : tamanos()) {
            EmpresaBench e = preparar(partidas);
            for (const auto &[lineas, pedidos] : notas) {
                const Medida m = medir(e, lineas, pedidos);
                medidas[{partidas, lineas}] = m;
                std::printf("%s %9d partidas, remisión de %3d líneas y %d pedidos: guardado %8.2f ms, inserción "
                            "directa %7.2f ms, razón %.2f; revisiones %7.2f ms\n",
                            TipoDeBench().c_str(), partidas, lineas, pedidos, m.guardado, m.referencia,
                            m.guardado / m.referencia, m.revisiones);
                std::fflush(stdout);
                if (qEnvironmentVariableIntValue("VELTRANO_BENCH_PERFIL"))
                    perfilar(e, lineas, pedidos);
            }
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    for (const auto &[lineas, pedidos] : notas) {
        const auto a = medidas.find({10000, lineas});
        const auto b = medidas.find({1000000, lineas});
        if (a != medidas.end() && b != medidas.end())
            std::printf("%s remisión de %3d líneas: guardado a 1,000,000 / a 10,000 partidas = %.2f\n",
                        TipoDeBench().c_str(), lineas, b->second.guardado / a->second.guardado);
    }
    return 0;
}
