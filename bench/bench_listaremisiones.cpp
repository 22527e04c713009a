// The delivery-note list and its cancel at size: the kept company of the
// delivery-note saves (notes of five lines, see empresaencache.h) at each of
// VELTRANO_BENCH_TAMANOS (10,000 and 1,000,000 delivery-note lines unless
// set). The database kind comes from VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_AbrirLista/<kind>/<lines>: the list built and shown until its grid has
//   painted its first screen with the notes to invoice coloured (every
//   generated note is one, and older than four days); counter `filas`: the
//   rows the list counts (the working year).
// - BM_BuscarCodigo, BM_BuscarDescripcion: F6 and F7 (the notes with a line
//   of that code, or whose line description holds the text), from the answer
//   to the first screen painted and coloured; counter `filas`: the notes
//   found.
//   Each turn, alternating with the list, times its floor (MedidasLista): the
//   first 100 rows of the statement the list ran (the same values bound) read
//   through the driver's own calls, plus a bare QTableView painting them.
//   Counter `razon`: program over floor (the goal is 2).
// - BM_BajaRemision: the cancel of a note of 200 lines that fills two customer
//   orders (AplicarBajas for "REMISIONES": its check, its lines and header,
//   its totals, its quantities given back to its codes' stock, the fill and
//   status of its orders), against hand-written set-based statements doing
//   the same work in one unit on the same connection, on another such note,
//   turn by turn. The notes are saved before the turns, outside the time.
//   Counters `baja_ms`, `referencia_ms`, `razon`. Both sides are checked: the
//   codes' stock is back where it was before the notes were saved, every
//   order is pending again with nothing delivered.
#include "empresaencache.h"
#include "referencias.h"
#include "soporte.h"

#include "common/bajas/aplicarbajas.h"
#include "common/bajas/registros.h"
#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ventanalista/marcafilas.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "sales/remisiones/frmremisiones.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kIteracionesLista = 10;
constexpr int kIteracionesBaja = 15;
constexpr int kLineasBaja = 200;
const QSize kTamanoLista(1200, 800);

// The company of one size, kept for every benchmark of that size.
struct EmpresaLista
{
    std::unique_ptr<EmpresaDeGuardado> empresa;
    QStringList codigos;       // codes of the lines of a spread of notes
    QStringList descripciones; // ... and their descriptions
};

std::map<int, EmpresaLista> empresasLista;
InterfazGuion *guionLista = nullptr;
QString anioLista;

EmpresaLista &empresaLista(int partidas)
{
    EmpresaLista &e = empresasLista[partidas];
    if (e.empresa)
        return e;
    // Only one company at a time: the session works on it.
    for (auto &[tamano, otra] : empresasLista)
        if (tamano != partidas)
            otra.empresa.reset();
    e.empresa = std::make_unique<EmpresaDeGuardado>(QStringLiteral("remisiones"), partidas,
                                                    ParametrosDeRemisiones(partidas), "de remisión", 1000000000);
    const BaseDatos &b = e.empresa->bd();
    b.ejecutar(QStringLiteral("update clientes set juridico = 'N' where numero = 1"));
    b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    entorno().base = b;
    entorno().sesion.Usuario = QStringLiteral("JUAN");
    entorno().permisosUsuario.Remisiones = QStringLiteral("SSS");
    if (!guionLista)
        guionLista = &InterfazGuion::instalar();
    Consulta c(b, QStringLiteral("select codigo, descripcion from [remisiones detalles] where item = 3 "
                                 "and remision in (select remision from remisiones where folio % 997 = 0)"));
    c.ejecutar();
    while (c.siguiente()) {
        e.codigos << c.valor(0).toString();
        e.descripciones << c.valor(1).toString();
    }
    anioLista = b.escalar(QStringLiteral("select max(periodo) from remisiones")).toString();
    manejadores().textoPanel = [](int panel) { return panel == 5 ? anioLista : QString(); };
    return e;
}

bool esperarCuenta(QSignalSpy &cuenta)
{
    return !cuenta.isEmpty() || cuenta.wait(120000);
}

void informarLista(benchmark::State &state, const BaseDatos &bd, const QString &titulo, const MedidasLista &medidas,
                   const QString &sentencia, const QVariantList &valores, qint64 filas)
{
    medidas.informar(state);
    InformarPlan(state, bd, titulo, QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit 100"),
                 valores);
    state.counters["filas"] = double(filas);
}

void BM_AbrirLista(benchmark::State &state, int partidas)
{
    const BaseDatos &bd = empresaLista(partidas).empresa->bd();
    MedidasLista medidas;
    QString sentencia;
    qint64 filas = 0;
    int turno = 0;
    for (auto _ : state) {
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                FrmRemisiones lista;
                lista.resize(kTamanoLista);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                MostrarHastaPintar(lista, *lista.Fg1);
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                medidas.programa.push_back(segundos);
                if (!lista.marca()->activa())
                    throw ErrorVeltrano(QStringLiteral("La lista no se coloreó"));
                if (!esperarCuenta(cuenta))
                    throw ErrorVeltrano(QStringLiteral("La lista no se contó"));
                filas = lista.Tag.toLongLong();
                sentencia = lista.Adodc1.RecordSource;
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, {}, kTamanoLista);
            });
    }
    // The first turn's floor ran before the list told its statement.
    medidas.referencia(bd, sentencia, {}, kTamanoLista);
    informarLista(state, bd, QStringLiteral("abrir la lista"), medidas, sentencia, {}, filas);
}

// A search of the list: the answer typed for turn i and the value it binds.
void buscar(benchmark::State &state, int partidas, const QString &titulo, void (FrmRemisiones::*accion)(),
            const QStringList &respuestas, const std::function<QVariant(const QString &)> &valor)
{
    const BaseDatos &bd = empresaLista(partidas).empresa->bd();
    if (respuestas.isEmpty())
        throw ErrorVeltrano(QStringLiteral("No hay respuestas para buscar"));
    FrmRemisiones lista;
    lista.resize(kTamanoLista);
    {
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        MostrarHastaPintar(lista, *lista.Fg1);
        if (!esperarCuenta(cuenta))
            throw ErrorVeltrano(QStringLiteral("La lista no se cargó"));
    }
    MedidasLista medidas;
    QString sentencia;
    QVariantList valores;
    qint64 filas = 0;
    int turno = 0;
    for (auto _ : state) {
        // A different answer each turn: no turn reads what the last one cached.
        const QString respuesta = respuestas.at(turno % respuestas.size());
        TurnoAlterno(
            turno++,
            [&] {
                guionLista->escribir(respuesta);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                QElapsedTimer reloj;
                reloj.start();
                EsperarPintado(*lista.Fg1, [&] { (lista.*accion)(); });
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                medidas.programa.push_back(segundos);
                esperarCuenta(cuenta);
                filas = lista.Tag.toLongLong();
                sentencia = lista.Adodc1.RecordSource;
                valores = {valor(respuesta)};
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, {valor(respuesta)}, kTamanoLista);
            });
    }
    medidas.referencia(bd, sentencia, valores, kTamanoLista);
    informarLista(state, bd, titulo, medidas, sentencia, valores, filas);
}

void BM_BuscarCodigo(benchmark::State &state, int partidas)
{
    buscar(state, partidas, QStringLiteral("F6 código"), &FrmRemisiones::BuscarCodigo, empresaLista(partidas).codigos,
           [](const QString &r) { return QVariant(r); });
}

void BM_BuscarDescripcion(benchmark::State &state, int partidas)
{
    buscar(state, partidas, QStringLiteral("F7 descripción"), &FrmRemisiones::BuscarDescripcion,
           empresaLista(partidas).descripciones, [](const QString &r) { return QVariant(PatronContiene(r)); });
}

// ---- the cancel

// A cancelled note's work by hand, for a note of store 1: its quantities
// back in warehouse 1, its lines and header zeroed; then, for each of its
// orders, the fill of its lines and its status from the lines that still
// name it.
const char *const kSentenciasBaja[] = {
    "update productos set almacen1 = almacen1 + (select sum(d.cantidad) from [remisiones detalles] d "
    "where d.remision = ? and d.codigo = productos.codigo) "
    "where codigo in (select codigo from [remisiones detalles] where remision = ?)",
    "update [remisiones detalles] set cantidad = 0, pedido = '', importe = 0, descuento = 0, subtotal = 0, iva = 0, "
    "total = 0, costototal = 0, comision = 0, utilidad = 0 where remision = ?",
    "update remisiones set status = 'BAJA', [motivo de baja] = ?, importe = 0, descuento = 0, subtotal = 0, iva = 0, "
    "total = 0, costo = 0, comision = 0, utilidad = 0 where remision = ?",
};
const char *const kSentenciasPedido[] = {
    "update [pedidos detalles] set surtir = cantidad where pedido = ?",
    // The order's supplied quantities, summed per code once over the lines
    // that name the order (found by the order's index; the file kind's
    // grouping is written "+codigo" there, else it walks the code's index to
    // group without sorting, every line of the table).
    "update [pedidos detalles] set surtir = [pedidos detalles].cantidad - s.q from (select codigo, sum(cantidad) "
    "as q from [remisiones detalles] where pedido = ? group by codigo) s "
    "where [pedidos detalles].pedido = ? and [pedidos detalles].codigo = s.codigo",
    "update pedidos set status = case when not exists (select 1 from [pedidos detalles] d "
    "where d.pedido = ? and d.surtir > 0) then 'SURTIDO' when exists (select 1 from "
    "[remisiones detalles] r where r.pedido = ?) then 'BACKORDER' else 'POR SURTIR' end "
    "where pedido = ? and status <> 'BAJA'",
};

void BM_BajaRemision(benchmark::State &state, int partidas)
{
    EmpresaDeGuardado &e = *empresaLista(partidas).empresa;
    const BaseDatos &bd = e.bd();
    // The notes of both sides, each filling two new orders, and the stock of
    // their codes before any of them was saved.
    QStringList codigos;
    std::vector<std::pair<QString, QStringList>> notas; // key, its orders
    const auto existencias = [&] {
        std::vector<double> r;
        for (const QString &c : codigos)
            r.push_back(bd.escalar(QStringLiteral("select almacen1 from productos where codigo = ?"), {c}).toDouble());
        return r;
    };
    std::vector<DatosRemision> datos;
    for (int i = 0; i < 2 * kIteracionesBaja; ++i) {
        datos.push_back(NuevaRemisionBench(e, kLineasBaja, 2));
        for (const PartidaRemision &p : datos.back().Partidas)
            if (!codigos.contains(p.Codigo))
                codigos << p.Codigo;
    }
    const std::vector<double> antes = existencias();
    for (const DatosRemision &d : datos) {
        QStringList pedidos;
        for (const PartidaRemision &p : d.Partidas)
            if (!pedidos.contains(p.Pedido))
                pedidos << p.Pedido;
        notas.emplace_back(GuardarRemisionBench(bd, d), pedidos);
    }
    DatosBaja baja;
    baja.motivo = QStringLiteral("BENCH, 01/Jan/2024, JUAN");
    baja.impuesto = 16;
    baja.tienda = 1;
    const TipoRegistro &tipo = *BuscarTipoRegistro(QStringLiteral("REMISIONES"), OperacionRegistro::Baja);
    const QString sumasPedido = QString::fromLatin1(kSentenciasPedido[1])
                                    .replace(
                                        QStringLiteral("group by codigo"),
                                        bd.sql(QStringLiteral("group by +codigo"), QStringLiteral("group by codigo")));
    std::vector<double> bajas, referencias;
    int i = 0;
    for (auto _ : state) {
        const auto &[clave, pedidosBaja] = notas.at(i);
        const auto &[otra, pedidos] = notas.at(kIteracionesBaja + i);
        double tiempoBaja = 0, tiempoReferencia = 0;
        TurnoAlterno(
            i,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                const ResultadoBaja r = AplicarBajas(bd, tipo, clave, baja);
                tiempoBaja = reloj.nsecsElapsed() / 1e9;
                if (!r.aplicada())
                    throw ErrorVeltrano(QStringLiteral("La baja de la remisión fue rechazada"));
            },
            [&] {
                const auto referencia = [&] {
                    UnidadDeTrabajo t(bd);
                    bd.ejecutar(QString::fromLatin1(kSentenciasBaja[0]), {otra, otra});
                    bd.ejecutar(QString::fromLatin1(kSentenciasBaja[1]), {otra});
                    bd.ejecutar(QString::fromLatin1(kSentenciasBaja[2]), {baja.motivo, otra});
                    for (const QString &pedido : pedidos) {
                        bd.ejecutar(QString::fromLatin1(kSentenciasPedido[0]), {pedido});
                        bd.ejecutar(sumasPedido, {pedido, pedido});
                        bd.ejecutar(QString::fromLatin1(kSentenciasPedido[2]), {pedido, pedido, pedido});
                    }
                    t.confirmar();
                };
                if (i == 0 && !bd.esServidor() && qEnvironmentVariableIntValue("VELTRANO_BENCH_PERFIL")) {
                    double ms = 0;
                    ImprimirSentencias(PerfilarSentencias(bd, referencia, ms), 160);
                    tiempoReferencia = ms / 1e3;
                    return;
                }
                QElapsedTimer reloj;
                reloj.start();
                referencia();
                tiempoReferencia = reloj.nsecsElapsed() / 1e9;
            });
        ++i;
        state.SetIterationTime(tiempoBaja);
        bajas.push_back(tiempoBaja);
        referencias.push_back(tiempoReferencia);
    }
    // Every note taken was cancelled by one side or the other: the notes not
    // taken are cancelled now, and then the stock is what it was before the
    // notes and every order is pending again with nothing delivered.
    for (int k = i; k < kIteracionesBaja; ++k)
        for (const int n : {k, kIteracionesBaja + k})
            AplicarBajas(bd, tipo, notas.at(n).first, baja);
    const std::vector<double> despues = existencias();
    for (size_t k = 0; k < antes.size(); ++k)
        if (qAbs(antes[k] - despues[k]) > 1e-6)
            throw ErrorVeltrano(QStringLiteral("Las existencias no volvieron tras las bajas: ") + codigos.at(int(k)));
    for (const auto &[clave, pedidos] : notas)
        for (const QString &pedido : pedidos)
            if (bd.escalar(QStringLiteral("select count(*) from pedidos p where p.pedido = ? and (p.status <> "
                                          "'POR SURTIR' or exists (select 1 from [pedidos detalles] d where "
                                          "d.pedido = p.pedido and d.surtir <> d.cantidad))"),
                           {pedido})
                    .toInt()
                != 0)
                throw ErrorVeltrano(QStringLiteral("El pedido no quedó pendiente: ") + pedido);
    if (qEnvironmentVariableIntValue("VELTRANO_BENCH_PERFIL")) {
        const QString &otra = notas.back().first;
        const QString &pedido = notas.back().second.constFirst();
        const std::pair<const char *, QVariantList> planes[] = {
            {kSentenciasBaja[0], {otra, otra}},
            {"", {pedido, pedido}},
            {kSentenciasPedido[2], {pedido, pedido, pedido}},
        };
        for (const auto &[sql, valores] : planes)
            std::printf("Plan:\n%s\n", qPrintable(PlanDe(bd, *sql ? QString::fromLatin1(sql) : sumasPedido, valores)));
    }
    const double b = Mediana(bajas), r = Mediana(referencias);
    state.counters["lineas"] = kLineasBaja;
    state.counters["baja_ms"] = b * 1e3;
    state.counters["referencia_ms"] = r * 1e3;
    InformarRazon(state, b * 1e3, r * 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    for (const int partidas : TamanosDeBench()) {
        const std::string tamano = "/" + std::to_string(partidas);
        const auto registrar = [&](const char *nombre, void (*funcion)(benchmark::State &, int), int iteraciones) {
            TiempoManual(benchmark::RegisterBenchmark((NombreBench(nombre) + tamano).c_str(), funcion, partidas),
                         iteraciones);
        };
        registrar("BM_AbrirLista/", BM_AbrirLista, kIteracionesLista);
        registrar("BM_BuscarCodigo/", BM_BuscarCodigo, kIteracionesLista);
        registrar("BM_BuscarDescripcion/", BM_BuscarDescripcion, kIteracionesLista);
        registrar("BM_BajaRemision/", BM_BajaRemision, kIteracionesBaja);
    }
    const int rc = CorrerBenchmarks();
    empresasLista.clear();
    return rc;
}
