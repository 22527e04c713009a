// The purchase saves as the user waits for them, in companies of 10,000 and
// 1,000,000 purchase lines (five per purchase): the add save of a purchase of
// 200 lines that fills two seeded purchase orders (its folio, header, lines,
// the supplier, last cost, cost and prices of each product, the totals, the
// purchase's and the supplier's balance, the stock of warehouse 1 checked
// again inside the unit, the orders' fill), then the edit save of the same
// purchase with other quantities (the stored stock taken out first). The
// reference is the raw insert of the purchase's 201 rows as the save stored
// them, in one transaction on the same connection through the driver's own
// calls (sqlite3 or libpq), each statement prepared once, the lines in the
// statements the save sends, with a durable commit: what else the save writes
// (the products' costs, the stock, the orders' fill, the balances) is the
// program's cost. VELTRANO_BENCH_SUELO_ANTERIOR=1 adds the 200 product updates
// to the reference, as the floor once had them (on the server one update over
// a list of values, as the save sends them), to compare the two;
// reference and save turns alternate, and the file kind's log is copied back
// into the file before and after each timed step, off the clock
// (PasosGuardado). Wall and processor times are reported.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_guardadocompra
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h). VELTRANO_BENCH_PERFIL=1 adds one
// profiled add save per size: every statement with its time, printed on the
// file kind, in the server's log on the server kind.
#include "empresaencache.h"
#include "pasosguardado.h"
#include "platform/error.h"
#include "purchasing/compras/guardadocompra.h"
#include "referencias.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kTurnos = 11;
constexpr int kLineas = 200;

struct EmpresaBench : EmpresaDeGuardado
{
    using EmpresaDeGuardado::EmpresaDeGuardado;
    int siguienteOrden = 0;
};

EmpresaBench preparar(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    // Saving without stock is off: the saves run their stock check.
    return EmpresaBench(QStringLiteral("compras"), partidas, p, "de compra", 1000000);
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

// The raw insert of one purchase's rows through the driver's own calls, each
// statement prepared once; with `productos` (the floor as it once was) also
// its product updates: on the server in one update over a list of values, as
// the save writes them (one round trip, not one a line); on the file kind one
// product's update for each line, SQLite's cheapest form.
class Referencia
{
public:
    Referencia(const BaseDatos &bd, const QString &modelo, bool productos)
        : m_insercion(bd, QStringLiteral("compras"), QStringLiteral("compra"), modelo)
        , m_servidor(bd.esServidor())
        , m_conProductos(productos)
    {
        if (!m_conProductos)
            return;
        if (!m_servidor) {
            m_productos = m_insercion.sentencias().preparar(
                QStringLiteral("update productos set proveedor2 = proveedor1, proveedor1 = ?, "
                               "[ultimo costo] = ?, [fecha ultima compra] = ?, costo = ? where codigo = ?"));
            return;
        }
        QStringList filas;
        for (qsizetype i = 0; i < m_insercion.lineas().size(); ++i)
            filas << QStringLiteral("(cast($%1 as citext), cast($%2 as double precision), cast($%3 as timestamp))")
                         .arg(3 * i + 2)
                         .arg(3 * i + 3)
                         .arg(3 * i + 4);
        m_productos = m_insercion.sentencias().preparar(
            QStringLiteral("update productos set proveedor2 = proveedor1, proveedor1 = $1, \"ultimo costo\" = "
                           "v.column2, \"fecha ultima compra\" = v.column3, costo = v.column2 from (values %1) as v "
                           "where productos.codigo = v.column1")
                .arg(filas.join(QLatin1String(", "))));
    }

    void insertar(int folio)
    {
        m_insercion.insertar(folio, [&] {
            if (!m_conProductos)
                return;
            QVariantList todos{1};
            for (const FilaModelo &l : m_insercion.lineas()) {
                const QVariant precio = l.valor(QStringLiteral("precio"));
                const QVariant fecha = l.valor(QStringLiteral("fecha"));
                const QVariant codigo = l.valor(QStringLiteral("codigo"));
                if (m_servidor)
                    todos << codigo << precio << fecha;
                else
                    m_insercion.sentencias().correr(m_productos, {1, precio, fecha, precio, codigo});
            }
            if (m_servidor)
                m_insercion.sentencias().correr(m_productos, todos);
        });
    }

private:
    InsercionDirecta m_insercion;
    bool m_servidor;
    bool m_conProductos;
    int m_productos = 0;
};

ResultadoGuardadoCompra comprobado(const ResultadoGuardadoCompra &r)
{
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("La compra no se guardó: ") + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r;
}

struct Medida
{
    RazonGuardado alta, cambio;
};

Medida medir(EmpresaBench &e)
{
    DatosCompra primera = nuevaCompra(e);
    const bool sueloAnterior = qEnvironmentVariableIntValue("VELTRANO_BENCH_SUELO_ANTERIOR") != 0;
    Referencia ref(e.bd(), comprobado(GuardarCompra(contexto(e), primera)).clave, sueloAnterior);
    const PasosGuardado reloj(e.bd());
    SerieGuardado a, c, r;
    for (int i = 0; i < kTurnos; ++i) {
        DatosCompra d = nuevaCompra(e);
        TurnoAlterno(
            i,
            [&] {
                ResultadoGuardadoCompra g;
                reloj.medir([&] { g = comprobado(GuardarCompra(contexto(e), d)); }, a);
                // The edit: other quantities, the second order's lines dropped
                // to one, so that order gets its pending quantities back.
                for (PartidaCompra &p : d.Partidas)
                    p.Cantidad += 1;
                d.Partidas = d.Partidas.mid(0, kLineas / 2 + 1);
                ContextoGuardadoCompra ctx = contexto(e);
                ctx.clave = g.clave;
                ctx.proveedorAnterior = d.Proveedor;
                reloj.medir([&] { comprobado(GuardarCambiosCompra(ctx, d)); }, c);
            },
            [&] { reloj.medir([&] { ref.insertar(++e.siguienteReferencia); }, r); });
    }
    const char *suelo = sueloAnterior ? "inserción directa y productos" : "inserción directa";
    return {InformarPaso(e.bd(), e.partidas, "alta de 200 líneas", a, suelo, r),
            InformarPaso(e.bd(), e.partidas, "cambio de 200 a 101 líneas", c, suelo, r)};
}

// One add save with every statement's time (file kind): what the save spends
// its time on, by statement.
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
    double total = 0;
    const std::vector<TiempoSentencia> sentencias = PerfilarSentencias(
        bd, [&] { comprobado(GuardarCompra(contexto(e), d)); }, total);
    std::printf("Perfil del alta: %.2f ms en total, %.2f ms en sentencias\n", total, SumaSentencias(sentencias));
    ImprimirSentencias(sentencias, 150);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::map<int, Medida> medidas;
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaBench e = preparar(partidas);
            medidas[partidas] = medir(e);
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
                    b->second.alta.reloj / a->second.alta.reloj, b->second.cambio.reloj / a->second.cambio.reloj);
    return 0;
}
