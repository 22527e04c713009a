// The production order list at size: generated companies of 10,000 and
// 1,000,000 component lines (ten per order, one order per generated invoice
// with the invoice's lines as its components; a third of the orders open, a
// third finished, a third cancelled). VELTRANO_BENCH_TAMANOS chooses the
// sizes; the database kind comes from VELTRANO_TIPO_PRUEBA, as in the tests.
// The clock stands two days after the latest order, so that the open orders
// show red and, the newest, yellow.
//
// - BM_AbrirLista/<lines>: "Produccion" built and shown until its grid has
//   painted its first screen with the open orders coloured (the rows are
//   counted apart); counter `filas`: the rows the list counts (its default
//   definition, which the framework makes without a stored one: the whole
//   table).
// - BM_BuscarComponente/<lines>: F6, the orders of every year with a line of
//   a component code (a different code each turn), from the answer to the
//   first screen painted coloured; counter `filas`: the orders found.
//
// Each turn, alternating with the list, times its floor (MedidasLista): the
// first 100 rows of the statement the list ran read through the driver's own
// calls, plus a bare QTableView painting them. The plans of the list's
// statement are printed, with the counters `plan_ordena` and `plan_recorre`.
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_listaproduccion
#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "inventory/listas/frmlistainventario.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kIteracionesProduccion = 10;
const QSize kTamanoProduccion(1200, 800);

// One size's company with the component codes its searches take in turn.
struct EmpresaProduccion
{
    std::unique_ptr<EmpresaDeGuardado> empresa;
    QStringList componentes;
    QString anio;
    QDateTime ahora;
};

std::map<int, EmpresaProduccion> empresasProduccion;
InterfazGuion *guionProduccion = nullptr;

// One order for every invoice, its lines the invoice's.
void copiarOrdenes(const BaseDatos &bd)
{
    QElapsedTimer t;
    t.start();
    UnidadDeTrabajo u(bd);
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into produccion (produccion, serie, folio, cliente, codigo, cantidad, operadorinicia, "
        "operadortermina, obs, costo, fecha, status, termino, usuario, equipo, periodo, [motivo de baja]) "
        "select factura || '-P', 'P', folio, cliente, 'PT-' || cliente, 10, 'OPERADOR', '', 'ORDEN', total, fecha, "
        "case folio % 3 when 0 then 'EN PROCESO' when 1 then 'CERRADA' else 'BAJA' end, "
        "case folio % 3 when 1 then fecha else null end, 'JUAN', 'EQUIPO1', periodo, '' from facturas")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [produccion detalles] (produccion, fecha, item, codigo, descripcion, unidad, cantidad, consumo, "
        "costo, total) select d.factura || '-P', d.fecha, d.item, d.codigo, d.descripcion, d.unidad, d.cantidad, "
        "10 * d.cantidad, d.costo, 10 * d.cantidad * d.costo from [facturas detalles] d")));
    u.confirmar();
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    std::printf("Órdenes de producción copiadas en %.1f s\n", t.nsecsElapsed() / 1e9);
}

// The company of `partidas` component lines as the session's, made or
// copied the first time.
const EmpresaProduccion &empresaProduccion(int partidas)
{
    EmpresaProduccion &e = empresasProduccion[partidas];
    if (!e.empresa) {
        ParametrosGenerador p;
        p.facturas = qMax(1, partidas / 10);
        p.partidasPorFactura = 10;
        e.empresa = std::make_unique<EmpresaDeGuardado>(QStringLiteral("produccion"), partidas, p, "de factura", 0);
        const BaseDatos &b = e.empresa->bd();
        copiarOrdenes(b);
        // Lines of orders spread over the whole table.
        Consulta c(b, QStringLiteral("select d.codigo from [produccion detalles] d where d.item = 3 and "
                                     "d.produccion in (select produccion from produccion where folio % 997 = 0)"));
        c.ejecutar();
        while (c.siguiente())
            e.componentes << c.valor(0).toString();
        e.anio = b.escalar(QStringLiteral("select max(periodo) from produccion")).toString();
        e.ahora = QDateTime(b.escalar(QStringLiteral("select max(fecha) from produccion")).toDate().addDays(2),
                            QTime(9, 0));
    }
    Entorno &s = entorno();
    s.base = e.empresa->bd();
    s.sesion.Usuario = QStringLiteral("JUAN");
    manejadores().textoPanel = [anio = e.anio](int panel) { return panel == 5 ? anio : QString(); };
    fuentesExternas().reloj = [ahora = e.ahora] { return ahora; };
    if (!guionProduccion)
        guionProduccion = &InterfazGuion::instalar();
    return e;
}

bool esperarCuentaProduccion(QSignalSpy &cuenta)
{
    return !cuenta.isEmpty() || cuenta.wait(120000);
}

void informarProduccion(benchmark::State &state, const BaseDatos &bd, const QString &titulo,
                        const MedidasLista &medidas, const QString &sentencia, const QVariantList &valores)
{
    medidas.informar(state);
    InformarPlan(state, bd, titulo + QStringLiteral(", la lista"),
                 QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit 100"), valores);
}

void BM_AbrirLista(benchmark::State &state, int partidas)
{
    const BaseDatos &bd = empresaProduccion(partidas).empresa->bd();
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
                FrmProduccion lista;
                lista.resize(kTamanoProduccion);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                MostrarHastaPintar(lista, *lista.Fg1);
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                medidas.programa.push_back(segundos);
                if (!lista.marca()->activa())
                    throw ErrorVeltrano(QStringLiteral("La lista no se coloreó"));
                if (!esperarCuentaProduccion(cuenta))
                    throw ErrorVeltrano(QStringLiteral("La lista no se contó"));
                filas = lista.Tag.toLongLong();
                sentencia = lista.Adodc1.RecordSource;
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, {}, kTamanoProduccion);
            });
    }
    // The first turn's floor ran before the list told its statement.
    medidas.referencia(bd, sentencia, {}, kTamanoProduccion);
    informarProduccion(state, bd, QStringLiteral("abrir la lista"), medidas, sentencia, {});
    state.counters["filas"] = double(filas);
}

// F6 on a list opened once, a different code each turn so that no turn
// reads what the last one cached.
void BM_BuscarComponente(benchmark::State &state, int partidas)
{
    const EmpresaProduccion &e = empresaProduccion(partidas);
    const BaseDatos &bd = e.empresa->bd();
    if (e.componentes.isEmpty())
        throw ErrorVeltrano(QStringLiteral("Sin componentes que buscar"));
    FrmProduccion lista;
    lista.resize(kTamanoProduccion);
    {
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        MostrarHastaPintar(lista, *lista.Fg1);
        if (!esperarCuentaProduccion(cuenta))
            throw ErrorVeltrano(QStringLiteral("La lista no se cargó"));
    }
    qint64 filas = 0;
    MedidasLista medidas;
    QString sentencia;
    QVariantList valores;
    int turno = 0;
    for (auto _ : state) {
        const QString respuesta = e.componentes.at(turno % e.componentes.size());
        TurnoAlterno(
            turno++,
            [&] {
                guionProduccion->escribir(respuesta);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                QElapsedTimer reloj;
                reloj.start();
                EsperarPintado(*lista.Fg1, [&] { lista.BuscarCodigo(); });
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                medidas.programa.push_back(segundos);
                if (!lista.marca()->activa())
                    throw ErrorVeltrano(QStringLiteral("La búsqueda no se coloreó"));
                esperarCuentaProduccion(cuenta);
                filas = lista.Tag.toLongLong();
                sentencia = lista.Adodc1.RecordSource;
                if (!sentencia.contains(QStringLiteral("codigo = ?")))
                    throw ErrorVeltrano(QStringLiteral("F6 no buscó: ") + sentencia);
                valores = {respuesta};
            },
            [&] {
                if (!sentencia.isEmpty())
                    medidas.referencia(bd, sentencia, {respuesta}, kTamanoProduccion);
            });
    }
    medidas.referencia(bd, sentencia, valores, kTamanoProduccion);
    informarProduccion(state, bd, QStringLiteral("F6 componente"), medidas, sentencia, valores);
    state.counters["filas"] = double(filas);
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
            kIteracionesProduccion);
        TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_BuscarComponente/" + tamano).c_str(),
                                                  BM_BuscarComponente, partidas),
                     kIteracionesProduccion);
    }
    const int rc = CorrerBenchmarks();
    empresasProduccion.clear();
    fuentesExternas().reloj = {};
    return rc;
}
