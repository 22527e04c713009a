// The order windows at the size of a long order. The database kind comes from
// VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_TotalesPedido: an order add window of 200 typed lines, the quantity of
//   one line changed and CalcularTotales run again (every line through the
//   line chain written back into the grid, the colours, the boxes and the
//   credit warning), offscreen. Counter `lineas`.
// - BM_AbrirPedido: a stored order of 200 lines opened in the order edit
//   window (header, lines, customer, totals, layout; the widgets made once,
//   the grid emptied before each turn as a new window has it) in a company of
//   VELTRANO_BENCH_PARTIDAS order lines (1,000,000 unless set), turn by turn
//   with the reference: the raw select of its header and of its lines read
//   through the driver's own calls on the same connection. Counters
//   `programa_ms`, `referencia_ms`, `razon` (the goal is 2), `partidas`, and
//   the same in processor time of this process and, on the server kind, of
//   the connection's server process (`programa_cpu_ms`, `referencia_cpu_ms`,
//   `razon_cpu`; see RelojProcesador): on a loaded machine the wall clock
//   also counts the waits for a core.

#include "baseprueba.h"
#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "filaprueba.h"
#include "generador.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "referencias.h"
#include "sales/cotizaciones/frmcotizacion.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLineas = 200;
constexpr int kIteraciones = 100;

std::unique_ptr<BasePrueba> basePedidos;
int partidasGeneradas = 0;

// The company: customer 7 and its agent, then orders of 200 lines each until
// `partidas` lines: the first order typed row by row, every other one copied
// from it under its own key in one statement.
void GenerarPedidos(const BaseDatos &bd, int partidas)
{
    InsertarFilaValida(bd, QStringLiteral("clientes"),
                       {{"numero", 7},
                        {"nombre", "CLIENTE 7"},
                        {"agente", 1},
                        {"plazo", 30},
                        {"saldo", 100},
                        {"credito", 100000},
                        {"metodo", 2}});
    InsertarFilaValida(bd, QStringLiteral("agentes"), {{"numero", 1}, {"nombre", "AGENTE 1"}});
    const int pedidos = qMax(1, partidas / kLineas);
    UnidadDeTrabajo t(bd);
    Consulta encabezado(bd, QStringLiteral("insert into pedidos (pedido, serie, folio, cliente, agente, plazo, "
                                           "referencia, obs, fecha, status, usuario, impuesto, tipo, tienda, "
                                           "periodo, equipo, [motivo de baja], total) values "
                                           "(?, 'A', ?, 7, 1, 30, 'REF', '', ?, 'POR SURTIR', 'ADMINISTRADOR', "
                                           "16, 'TICKET', 1, 2026, 'EQUIPO1', '', 0)"));
    Consulta linea(bd, QStringLiteral("insert into [pedidos detalles] (pedido, cliente, fecha, item, codigo, "
                                      "descripcion, unidad, surtir, cantidad, precio, dcto, impuesto, costo, com, "
                                      "tienda) values ('1-A', 7, ?, ?, ?, ?, 'PZA', ?, ?, ?, 0, 16, ?, 2, 1)"));
    Consulta copia(bd, QStringLiteral("insert into [pedidos detalles] (pedido, cliente, fecha, item, codigo, "
                                      "descripcion, unidad, surtir, cantidad, precio, dcto, impuesto, costo, com, "
                                      "tienda) select ?, cliente, fecha, item, codigo, descripcion, unidad, surtir, "
                                      "cantidad, precio, dcto, impuesto, costo, com, tienda from [pedidos detalles] "
                                      "where pedido = '1-A'"));
    const QDate fecha(2026, 3, 4);
    for (int f = 1; f <= kLineas; ++f) {
        linea << fecha << f << QStringLiteral("COD-%1").arg(f) << QStringLiteral("PRODUCTO %1").arg(f) << double(f % 3)
              << double(1 + f % 7) << 10.5 + f << double(8 + f);
        linea.ejecutar();
    }
    for (int p = 1; p <= pedidos; ++p) {
        const QString clave = QStringLiteral("%1-A").arg(p);
        encabezado << clave << p << fecha;
        encabezado.ejecutar();
        if (p > 1) {
            copia << clave;
            copia.ejecutar();
        }
    }
    t.confirmar();
    partidasGeneradas = pedidos * kLineas;
}

void prepararBase()
{
    if (basePedidos)
        return;
    basePedidos = std::make_unique<BasePrueba>();
    entorno().conexion = basePedidos->conexion();
    entorno().base = basePedidos->bd();
    InterfazGuion::instalar();
    entorno().empresa.Impuesto = 16;
    entorno().sesion.PermitirGuardar = true;
    GenerarPedidos(basePedidos->bd(), PartidasPedidas());
}

void BM_TotalesPedido(benchmark::State &state)
{
    prepararBase();
    FrmPedidosA v;
    v.Fg1->fijarFilas(kLineas + 1);
    ConfigurarPartidas(*v.Fg1, TipoPartidas::Pedidos, true);
    const DisenoCotizacion &d = v.diseno();
    for (int f = 1; f <= kLineas; ++f) {
        v.Fg1->fijarTexto(f, 1, QStringLiteral("COD-%1").arg(f));
        v.Fg1->fijarTexto(f, 2, QStringLiteral("PRODUCTO %1").arg(f));
        v.Fg1->fijarTexto(f, d.cantidad(), QString::number(1 + f % 7));
        v.Fg1->fijarTexto(f, d.precio(), QString::number(10.5 + f));
        v.Fg1->fijarTexto(f, d.dcto(), QString::number(f % 3 * 5));
        v.Fg1->fijarTexto(f, d.impuesto(), QStringLiteral("16"));
        v.Fg1->fijarTexto(f, d.costo(), QString::number(8 + f));
        v.Fg1->fijarTexto(f, d.com(), QStringLiteral("2"));
    }
    v.CalcularTotales();
    int turno = 0;
    for (auto _ : state) {
        const int f = 1 + turno++ % kLineas;
        QElapsedTimer reloj;
        reloj.start();
        v.Fg1->fijarTexto(f, d.cantidad(), QString::number(2 + turno % 5));
        v.terminarEdicion(f, d.cantidad());
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
    }
    state.counters["lineas"] = kLineas;
}

void BM_AbrirPedido(benchmark::State &state)
{
    prepararBase();
    const BaseDatos &bd = basePedidos->bd();
    const int pedidos = partidasGeneradas / kLineas;
    std::vector<double> programa, referencia, cpuPrograma, cpuReferencia;
    const RelojProcesador cpu(bd);
    // One window, opened on each order in turn: the read, the customer, the
    // totals and the layout, without the making of the widgets.
    entorno().registroActual.Pedido = QStringLiteral("1-A");
    FrmPedidosC v;
    int turno = 0;
    for (auto _ : state) {
        const QString clave = QStringLiteral("%1-A").arg(1 + (turno * 37) % pedidos);
        double p = 0, r = 0, cp = 0, cr = 0;
        TurnoAlterno(
            turno,
            [&] {
                // The grid as a new window has it (100 empty rows), so that
                // no cell of the last order is found already written.
                v.Fg1->fijarFilas(1);
                v.Fg1->fijarFilas(100);
                // The processor clock read before the wall clock starts: the
                // reference's wall time, taken inside its read, holds no such
                // read either.
                const double antes = cpu.ahora();
                QElapsedTimer reloj;
                reloj.start();
                entorno().registroActual.Pedido = clave;
                v.CargarDocumento();
                p = reloj.nsecsElapsed() / 1e9;
                cp = cpu.ahora() - antes;
            },
            [&] {
                qint64 filas = 0;
                const double antes = cpu.ahora();
                r = LecturaCompleta(bd, QStringLiteral("select * from pedidos where pedido = ?"), filas, {clave});
                r += LecturaCompleta(bd,
                                     QStringLiteral("select * from [pedidos detalles] where pedido = ? order by item"),
                                     filas, {clave});
                cr = cpu.ahora() - antes;
            });
        ++turno;
        programa.push_back(p * 1000);
        referencia.push_back(r * 1000);
        cpuPrograma.push_back(cp);
        cpuReferencia.push_back(cr);
        state.SetIterationTime(p);
    }
    const double mp = Mediana(programa), mr = Mediana(referencia);
    state.counters["programa_ms"] = mp;
    state.counters["referencia_ms"] = mr;
    InformarRazon(state, mp, mr);
    state.counters["partidas"] = partidasGeneradas;
    const double cpuP = Mediana(cpuPrograma), cpuR = Mediana(cpuReferencia);
    state.counters["programa_cpu_ms"] = cpuP;
    state.counters["referencia_cpu_ms"] = cpuR;
    state.counters["razon_cpu"] = cpuR > 0 ? cpuP / cpuR : 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_TotalesPedido/", BM_TotalesPedido}, {"BM_AbrirPedido/", BM_AbrirPedido}}, kIteraciones);
    const int rc = CorrerBenchmarks();
    basePedidos.reset();
    return rc;
}
