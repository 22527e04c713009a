// The purchase list at size: generated companies of 10,000 and 1,000,000
// purchase lines (five per purchase; VELTRANO_BENCH_TAMANOS chooses the
// sizes), kept between runs as the purchase-save benchmark keeps them. The
// database kind comes from VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_AbrirLista/<lines>: the purchase list built and shown until its grid
//   has painted its first screen (the rows are counted apart); counter
//   `filas`: the rows the list counts (the working year of the latest
//   purchases, its default definition).
// - BM_BuscarCodigo/<lines>, BM_BuscarDescripcion/<lines>: F6 and F7 (the
//   purchases with a line of that code, or whose line description holds the
//   text, of every year), from the answer to the first screen painted; a
//   different answer each turn; counter `filas`: the rows found.
//
// Each turn, alternating with the list, times its floor (MedidasLista): the
// first 100 rows of the statement the list ran read through the driver's own
// calls, plus a bare QTableView painting them. The plans of the list's
// statement are printed, with the counters `plan_ordena` and `plan_recorre`.
#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "lists/ayudas/ayuda.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/compras/frmcompras.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kIteracionesCompras = 10;
const QSize kTamanoCompras(1200, 800);

// One size's company with the answers its searches take in turn.
struct EmpresaLista
{
    std::unique_ptr<EmpresaEnCache> cache;
    QStringList codigos;
    QStringList descripciones;
    QString anio;
};

std::map<int, EmpresaLista> empresasCompras;
InterfazGuion *guionCompras = nullptr;

// The company of `partidas` purchase lines as the session's, made or copied
// the first time.
const EmpresaLista &empresaCompras(int partidas)
{
    EmpresaLista &e = empresasCompras[partidas];
    if (!e.cache) {
        ParametrosGenerador p;
        p.facturas = 100;
        p.compras = partidas / 5;
        p.partidasPorCompra = 5;
        QElapsedTimer t;
        t.start();
        e.cache = std::make_unique<EmpresaEnCache>(QStringLiteral("compras-%1").arg(partidas), p);
        std::printf("Empresa de %d partidas de compra %s en %.1f s\n", partidas,
                    e.cache->generada() ? "generada" : "copiada", t.nsecsElapsed() / 1e9);
        const BaseDatos &b = e.cache->bd();
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        // Lines of purchases spread over the whole table.
        Consulta c(b, QStringLiteral("select d.codigo, d.descripcion from [compras detalles] d where d.item = 3 and "
                                     "d.compra in (select compra from compras where folio % 997 = 0)"));
        c.ejecutar();
        while (c.siguiente()) {
            e.codigos << c.valor(0).toString();
            e.descripciones << c.valor(1).toString();
        }
        e.anio = b.escalar(QStringLiteral("select max(periodo) from compras")).toString();
    }
    Entorno &s = entorno();
    s.base = e.cache->bd();
    s.sesion.Usuario = QStringLiteral("JUAN");
    manejadores().textoPanel = [anio = e.anio](int panel) { return panel == 5 ? anio : QString(); };
    if (!guionCompras)
        guionCompras = &InterfazGuion::instalar();
    return e;
}

bool esperarCuentaCompras(QSignalSpy &cuenta)
{
    return !cuenta.isEmpty() || cuenta.wait(120000);
}

void informarCompras(benchmark::State &state, const BaseDatos &bd, const QString &titulo, const MedidasLista &medidas,
                     const QString &sentencia, const QVariantList &valores)
{
    medidas.informar(state);
    InformarPlan(state, bd, titulo + QStringLiteral(", la lista"),
                 QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit 100"), valores);
}

void BM_AbrirLista(benchmark::State &state, int partidas)
{
    const BaseDatos &bd = empresaCompras(partidas).cache->bd();
    qint64 filas = 0;
    MedidasLista medidas;
    QString sentencia;
    int turno = 0;
    for (auto _ : state) {
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                FrmCompras lista;
                lista.resize(kTamanoCompras);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                MostrarHastaPintar(lista, *lista.Fg1);
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                medidas.programa.push_back(segundos);
                if (!esperarCuentaCompras(cuenta))
                    throw ErrorVeltrano(QStringLiteral("La lista no se contó"));
                filas = lista.Tag.toLongLong();
                sentencia = lista.Adodc1.RecordSource;
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, {}, kTamanoCompras);
            });
    }
    // The first turn's floor ran before the list told its statement.
    medidas.referencia(bd, sentencia, {}, kTamanoCompras);
    informarCompras(state, bd, QStringLiteral("abrir la lista"), medidas, sentencia, {});
    state.counters["filas"] = double(filas);
}

// F6 (`porCodigo`) or F7 on a list opened once, a different answer each
// turn so that no turn reads what the last one cached.
void buscarCompras(benchmark::State &state, int partidas, bool porCodigo)
{
    const EmpresaLista &e = empresaCompras(partidas);
    const BaseDatos &bd = e.cache->bd();
    const QStringList &respuestas = porCodigo ? e.codigos : e.descripciones;
    if (respuestas.isEmpty())
        throw ErrorVeltrano(QStringLiteral("Sin partidas que buscar"));
    FrmCompras lista;
    lista.resize(kTamanoCompras);
    {
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        MostrarHastaPintar(lista, *lista.Fg1);
        if (!esperarCuentaCompras(cuenta))
            throw ErrorVeltrano(QStringLiteral("La lista no se cargó"));
    }
    const auto valor = [porCodigo](const QString &r) { return porCodigo ? QVariant(r) : QVariant(PatronContiene(r)); };
    qint64 filas = 0;
    MedidasLista medidas;
    QString sentencia;
    QVariantList valores;
    int turno = 0;
    for (auto _ : state) {
        const QString respuesta = respuestas.at(turno % respuestas.size());
        TurnoAlterno(
            turno++,
            [&] {
                guionCompras->escribir(respuesta);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                QElapsedTimer reloj;
                reloj.start();
                EsperarPintado(*lista.Fg1, [&] {
                    if (porCodigo)
                        lista.BuscarCodigo();
                    else
                        lista.BuscarDescripcion();
                });
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                medidas.programa.push_back(segundos);
                esperarCuentaCompras(cuenta);
                filas = lista.Tag.toLongLong();
                sentencia = lista.Adodc1.RecordSource;
                valores = {valor(respuesta)};
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, {valor(respuesta)}, kTamanoCompras);
            });
    }
    medidas.referencia(bd, sentencia, valores, kTamanoCompras);
    informarCompras(state, bd, porCodigo ? QStringLiteral("F6 código") : QStringLiteral("F7 descripción"), medidas,
                    sentencia, valores);
    state.counters["filas"] = double(filas);
}

void BM_BuscarCodigo(benchmark::State &state, int partidas)
{
    buscarCompras(state, partidas, true);
}

void BM_BuscarDescripcion(benchmark::State &state, int partidas)
{
    buscarCompras(state, partidas, false);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    for (const int partidas : TamanosDeBench()) {
        const std::string tamano = std::to_string(partidas) + "/";
        TiempoManual(
            benchmark::RegisterBenchmark(NombreBench("BM_AbrirLista/" + tamano).c_str(), BM_AbrirLista, partidas),
            kIteracionesCompras);
        TiempoManual(
            benchmark::RegisterBenchmark(NombreBench("BM_BuscarCodigo/" + tamano).c_str(), BM_BuscarCodigo, partidas),
            kIteracionesCompras);
        TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_BuscarDescripcion/" + tamano).c_str(),
                                                  BM_BuscarDescripcion, partidas),
                     kIteracionesCompras);
    }
    const int rc = CorrerBenchmarks();
    empresasCompras.clear();
    return rc;
}
