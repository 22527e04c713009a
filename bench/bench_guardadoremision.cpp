// The delivery-note save as the user waits for it, in companies of 10,000 and
// 1,000,000 delivery-note lines (notes of five lines): the save (folio,
// header, lines, totals, stock out of the store, the fill of the orders the
// lines name), and apart the add window's checks that read the database (the
// customer, the stock of every code), for a note of 200 lines filling two customer orders
// of 100 lines and a note of 10 lines typed by hand. The reference is the raw
// insert of the same note's rows (its header and lines as the save stored
// them) in one transaction on the same connection, through the driver's own
// calls (sqlite3 or libpq) in the statements the save sends, each prepared
// once; reference and save turns alternate, so both share the machine's load
// of the moment, and the file kind's log is copied back into the file before
// and after each timed step, off the clock (PasosGuardado). Wall and
// processor times are reported. The orders a note fills are made before its
// turn, outside the time.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_guardadoremision
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h). VELTRANO_BENCH_PERFIL=1 adds one
// profiled save per size and note (file kind): every statement with its time.
#include "empresaencache.h"
#include "pasosguardado.h"
#include "platform/error.h"
#include "referencias.h"
#include "sales/remisiones/guardadoremision.h"
#include "soporte.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 15;
const QDate &kFecha = kFechaRemisionBench;

using EmpresaBench = EmpresaDeGuardado;

EmpresaBench preparar(int partidas)
{
    EmpresaBench e(QStringLiteral("remisiones"), partidas, ParametrosDeRemisiones(partidas), "de remisión", 1000000000);
    e.bd().ejecutar(QStringLiteral("update clientes set juridico = 'N' where numero = 1"));
    return e;
}

// The checks of "Guardar" that read the database (the customer, the stock of
// every code), timed apart from the save.
void revisar(const EmpresaBench &e, const DatosRemision &d)
{
    if (const auto rechazo = RevisarRemision(ContextoRemisionBench(e.bd()), d, true, 1, kFecha))
        throw ErrorVeltrano(QStringLiteral("La remisión no pasó las revisiones: ") + rechazo->mensaje);
}

// The save: folio, header, lines, totals, stock and orders in one unit.
QString guardar(const EmpresaBench &e, const DatosRemision &d)
{
    return GuardarRemisionBench(e.bd(), d);
}

struct Medida
{
    RazonGuardado guardado;
    double revisiones = 0;
};

// Turns of reference and save, alternated; medians in milliseconds.
Medida medir(EmpresaBench &e, int lineas, int pedidos)
{
    InsercionDirecta ref(e.bd(), QStringLiteral("remisiones"), QStringLiteral("remision"),
                         guardar(e, NuevaRemisionBench(e, lineas, pedidos)));
    const PasosGuardado reloj(e.bd());
    SerieGuardado g, r, c;
    for (int i = 0; i < kTurnos; ++i) {
        const DatosRemision d = NuevaRemisionBench(e, lineas, pedidos);
        TurnoAlterno(
            i,
            [&] {
                reloj.medir([&] { revisar(e, d); }, c);
                reloj.medir([&] { guardar(e, d); }, g);
            },
            [&] { reloj.medir([&] { ref.insertar(++e.siguienteReferencia); }, r); });
    }
    const QByteArray titulo = QStringLiteral("remisión de %1 líneas y %2 pedidos").arg(lineas).arg(pedidos).toUtf8();
    return {InformarPaso(e.bd(), e.partidas, titulo.constData(), g, "inserción directa", r), c.mediana()};
}

// One save with every statement's time (file kind only).
void perfilar(EmpresaBench &e, int lineas, int pedidos)
{
    if (e.bd().esServidor())
        return;
    const DatosRemision d = NuevaRemisionBench(e, lineas, pedidos);
    double total = 0;
    const std::vector<TiempoSentencia> sentencias = PerfilarSentencias(
        e.bd(), [&] { guardar(e, d); }, total);
    std::printf("Perfil %d partidas, remisión de %d líneas: %.2f ms\n", e.partidas, lineas, total);
    ImprimirSentencias(sentencias, 200);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<std::pair<int, int>> notas{{200, 2}, {10, 0}};
    std::map<std::pair<int, int>, Medida> medidas;
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaBench e = preparar(partidas);
            for (const auto &[lineas, pedidos] : notas) {
                const Medida m = medir(e, lineas, pedidos);
                medidas[{partidas, lineas}] = m;
                std::printf("%s %9d partidas, remisión de %3d líneas: revisiones %7.2f ms\n", TipoDeBench().c_str(),
                            partidas, lineas, m.revisiones);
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
                        TipoDeBench().c_str(), lineas, b->second.guardado.reloj / a->second.guardado.reloj);
    }
    return 0;
}
