// The point of sale at size: a generated company of 100,000 products and
// 200,000 delivery notes of five lines (1,000,000 `[remisiones detalles]`
// rows; VELTRANO_BENCH_PARTIDAS sets another count). The database kind comes
// from VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_EntradaPorAlterno: a product scanned into FrmTpv1's code box by an
//   alternate code (every product has one) on a new sale, shown at 1024x768:
//   Enter in the box until the grid has painted the new line and the total
//   its figure (the product read with the store's stock, the customer's
//   price, the totals over the grid's 500 rows, the paint); against the raw
//   read of the product by its main code, `select * from productos where
//   codigo = ?`, through the driver's own calls, plus a bare QTableView of
//   the grid's size, already on screen, painting that row (TablaDesnuda):
//   `lectura_ms`, `pintado_ms`, `referencia_ms`, `razon`.
// - BM_RemisionAEditar: the lookup "Remisión a Editar" (the 10,000 latest
//   delivery notes by `hora`) shown until its grid has painted its first
//   screen; against the floor of its statement (MedidasLista). With
//   VELTRANO_BENCH_SIN_INDICES=1 the index on `hora` is dropped first.

#include "common/documentos/numeracion.h"
#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "generador.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/partidastpv.h"
#include "pos/ventatpv/reglasventatpv.h"
#include "pos/ventatpv/variantetpv.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kIteraciones = 20;

std::unique_ptr<EmpresaEnCache> cacheTpv;
QStringList alternos, principales;

const BaseDatos &bdTpv()
{
    if (!cacheTpv) {
        const int partidas = PartidasPedidas();
        ParametrosGenerador p;
        p.productos = 100000;
        p.facturas = 1000;
        p.partidasPorFactura = 1;
        p.remisiones = partidas / 5;
        p.partidasPorRemision = 5;
        if (const int lote = qEnvironmentVariableIntValue("VELTRANO_BENCH_LOTE"); lote > 0)
            p.tamanoLote = lote;
        QElapsedTimer t;
        t.start();
        cacheTpv = std::make_unique<EmpresaEnCache>(QStringLiteral("tpv-%1").arg(partidas), p);
        std::printf("Empresa de %d partidas %s en %.1f s\n", partidas, cacheTpv->generada() ? "generada" : "copiada",
                    t.nsecsElapsed() / 1e9);
        const BaseDatos &bd = cacheTpv->bd();
        InterfazGuion::instalar();
        entorno().base = bd;
        entorno().sesion.Tienda = 1;
        {
            UnidadDeTrabajo u(bd);
            bd.ejecutar(QStringLiteral("update productos set codigo2 = 'ALT' || codigo"));
            u.confirmar();
        }
        if (qEnvironmentVariableIntValue("VELTRANO_BENCH_SIN_INDICES"))
            bd.ejecutar(QStringLiteral("drop index if exists ")
                        + (bd.esServidor() ? QStringLiteral("remisioneshora") : QStringLiteral("[remisioneshora]")));
        bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        Consulta c(bd, QStringLiteral("select codigo, codigo2 from productos order by codigo"));
        c.ejecutar();
        for (int i = 0; c.siguiente(); ++i) {
            if (i % 997 == 0) {
                principales << c.valor(0).toString();
                alternos << c.valor(1).toString();
            }
        }
    }
    return cacheTpv->bd();
}

void BM_EntradaPorAlterno(benchmark::State &state)
{
    const BaseDatos &bd = bdTpv();
    sesionTpv() = SesionTpv{};
    ConfiguracionTpv &t = sesionTpv().configuracionTpv;
    t.Actual.Serie = QStringLiteral("TPV");
    t.ClientePorDefaultEnTpv = 1;
    entorno().empresa.Guardar_Sin_Existencias = true;
    FrmTpv ventana(1);
    ventana.resize(1024, 768);
    MostrarHastaPintar(ventana, *ventana.Fg1);
    QLineEdit *caja = ventana.Datos(0);
    TablaDesnuda tabla(ventana.Fg1->size());
    std::vector<double> programa, lectura, pintado;
    int turno = 0;
    for (auto _ : state) {
        const int i = turno % int(alternos.size());
        // A new sale each turn, its screen painted before the clock starts.
        EsperarPintados({ventana.Fg1->viewport(), ventana.Total}, [&] { ventana.NuevaVenta(); });
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                EsperarPintados({ventana.Fg1->viewport(), ventana.Total}, [&] {
                    caja->setText(alternos.at(i));
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QCoreApplication::sendEvent(caja, &enter);
                });
                const double s = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(s);
                programa.push_back(s);
                if (ventana.Fg1->texto(1, ventana.variante().colCodigo).isEmpty())
                    throw ErrorVeltrano(QStringLiteral("Sin producto: ") + alternos.at(i));
            },
            [&] {
                FilasLeidas leidas;
                lectura.push_back(LecturaDirecta(bd, QStringLiteral("select * from productos where codigo = ?"), 1,
                                                 {principales.at(i)}, &leidas));
                pintado.push_back(tabla.mostrar(leidas));
            });
    }
    std::vector<double> referencia;
    for (size_t k = 0; k < lectura.size(); ++k)
        referencia.push_back(lectura[k] + pintado[k]);
    const double p = Mediana(programa), r = Mediana(referencia);
    state.counters["programa_ms"] = p * 1e3;
    state.counters["lectura_ms"] = Mediana(lectura) * 1e3;
    state.counters["pintado_ms"] = Mediana(pintado) * 1e3;
    state.counters["referencia_ms"] = r * 1e3;
    InformarRazon(state, p * 1e3, r * 1e3);
    const SentenciaSql s = SentenciaProductoTpv(alternos.value(0));
    InformarPlan(state, bd, QStringLiteral("producto por código alterno"), s.texto, s.valores);
    sesionTpv() = SesionTpv{};
}

void BM_RemisionAEditar(benchmark::State &state)
{
    const BaseDatos &bd = bdTpv();
    Ayuda ayuda;
    const EntornoAyuda contexto = EntornoAyudaDe(entorno());
    PrepararAyuda(ayuda, TipoAyuda::RemisionesTpv1, {}, contexto);
    MedidasLista medidas;
    int turno = 0;
    for (auto _ : state) {
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                MDIInicioTablas tabla(ayuda, bd, contexto);
                MostrarHastaPintar(tabla, *tabla.Fg1);
                const double s = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(s);
                medidas.programa.push_back(s);
            },
            [&] { medidas.referencia(bd, ayuda.Consulta, ayuda.Valores, QSize(700, 400)); });
    }
    medidas.informar(state);
    InformarPlan(state, bd, QStringLiteral("Remisión a Editar"), ayuda.Consulta, ayuda.Valores);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_EntradaPorAlterno/", BM_EntradaPorAlterno}, {"BM_RemisionAEditar/", BM_RemisionAEditar}},
                        kIteraciones);
    const int rc = CorrerBenchmarks();
    cacheTpv.reset();
    return rc;
}
