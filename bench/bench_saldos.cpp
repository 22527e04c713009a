// The balances maintenance run ("Saldos y Pagos") over a generated company of a
// million invoice and payment lines, against one hand-written set-based statement
// that computes the same invoice balances. The database kind comes from
// VELTRANO_TIPO_PRUEBA, as in the tests ("Access": SQLite file, "Sql": PostgreSQL
// through VELTRANO_PG_*).
//
// BM_Mantenimiento runs the seven steps (counters: seconds of each step);
// BM_SaldosFacturas the invoice step alone (invoice balances, then every
// customer's); BM_SentenciaUnica the reference statement. Each run leaves the same
// balances: the reference is checked against what the maintenance run wrote.
// The ratios are printed at the end.

#include "baseprueba.h"
#include "generador.h"
#include "soporte.h"

#include "common/documentos/mantenimientosaldos.h"
#include "common/documentos/saldos.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

struct Datos
{
    std::unique_ptr<BasePrueba> base;
    ResultadoGenerador resultado;
    qint64 lineasPago = 0;
};

std::unique_ptr<Datos> datos;
std::map<std::string, double> medias; // seconds per iteration, by benchmark

// Dead rows of earlier iterations out, statistics in: every iteration starts
// from the same state, untimed.
void ordenar(const BaseDatos &bd)
{
    if (bd.esServidor())
        bd.ejecutar(QStringLiteral("vacuum analyze"));
    else
        bd.ejecutar(QStringLiteral("analyze"));
}

Datos &datosGenerados()
{
    if (!datos) {
        auto d = std::make_unique<Datos>();
        d->base = std::make_unique<BasePrueba>();
        ParametrosGenerador p;
        p.partidasPorFactura = 10;
        // Ten invoice lines and, on 60 % of the invoices, one payment line each.
        p.facturas = int(PartidasPedidas() / (p.partidasPorFactura + p.fraccionPagada));
        p.remisiones = p.facturas / 5;
        p.compras = p.facturas / 10;
        // Documents up to today, so the delivery-note step has a current year.
        p.desde = QDate::currentDate().addDays(-p.dias + 1);
        if (const int lote = qEnvironmentVariableIntValue("VELTRANO_BENCH_LOTE"); lote > 0)
            p.tamanoLote = lote;
        d->resultado = GenerarEmpresa(d->base->bd(), p);
        VerificarEmpresa(d->base->bd());
        d->lineasPago = d->base->bd().escalar(QStringLiteral("select count(*) from [cxc detalles]")).toLongLong();
        ordenar(d->base->bd());
        datos = std::move(d);
    }
    return *datos;
}

void registrar(benchmark::State &state, const std::string &nombre, double total)
{
    medias[nombre] = total / double(state.iterations());
    state.counters["lineas_factura"] = double(datos->resultado.partidasFacturas);
    state.counters["lineas_pago"] = double(datos->lineasPago);
}

void BM_Mantenimiento(benchmark::State &state)
{
    const BaseDatos &bd = datosGenerados().base->bd();
    double total = 0;
    QList<double> pasos(PasosMantenimientoSaldos().size(), 0.0);
    for (auto _ : state) {
        ordenar(bd);
        QElapsedTimer reloj, paso;
        int anterior = 0;
        reloj.start();
        paso.start();
        const int fallidos = EjecutarMantenimientoSaldos(bd, [&](int n, const QString &) {
            if (anterior > 0)
                pasos[anterior - 1] += paso.nsecsElapsed() / 1e9;
            anterior = n;
            paso.restart();
        });
        pasos[anterior - 1] += paso.nsecsElapsed() / 1e9;
        const double s = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        total += s;
        if (fallidos > 0) {
            state.SkipWithError("un paso falló");
            return;
        }
    }
    for (int i = 0; i < pasos.size(); ++i)
        state.counters["paso" + std::to_string(i + 1) + "_s"] = pasos.at(i) / double(state.iterations());
    registrar(state, "mantenimiento", total);
    VerificarEmpresa(bd);
}

void BM_SaldosFacturas(benchmark::State &state)
{
    const BaseDatos &bd = datosGenerados().base->bd();
    double total = 0;
    for (auto _ : state) {
        ordenar(bd);
        QElapsedTimer reloj;
        reloj.start();
        RecalcularSaldosFacturas(bd, QString());
        const double s = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        total += s;
    }
    registrar(state, "saldos_facturas", total);
}

// Invoice balances with one statement written by hand: the payment and credit-note
// sums aggregated once per table and joined to the invoices.
QString sentenciaUnica(const BaseDatos &bd)
{
    const QString saldo = bd.redondeo(QStringLiteral("facturas.total - (x.a + x.d)"), 2);
    return QStringLiteral(
               "update facturas set abonos = x.a, descuentos = x.d, saldo = %1, "
               "status = case when facturas.status = 'BAJA' then 'BAJA' when %1 <= 0 then 'LIQUIDADO' "
               "else 'POR COBRAR' end "
               "from (select f.factura, coalesce(p.a, 0) as a, coalesce(n.d, 0) as d from facturas f "
               " left join (select factura, sum(abono) as a from [cxc detalles] group by factura) p "
               "  on p.factura = f.factura "
               " left join (select factura, sum(total) as d from [notas cliente detalles] group by factura) n "
               "  on n.factura = f.factura) x "
               "where facturas.factura = x.factura")
        .arg(saldo);
}

void BM_SentenciaUnica(benchmark::State &state)
{
    const BaseDatos &bd = datosGenerados().base->bd();
    // What the routines wrote, to compare the reference with.
    EjecutarMantenimientoSaldos(bd);
    bd.ejecutar(QStringLiteral("create table bench_referencia as select factura, abonos, descuentos, saldo, status "
                               "from facturas"));
    const QString sql = sentenciaUnica(bd);
    double total = 0;
    for (auto _ : state) {
        ordenar(bd);
        QElapsedTimer reloj;
        reloj.start();
        {
            UnidadDeTrabajo t(bd);
            bd.ejecutar(sql);
            t.confirmar();
        }
        const double s = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        total += s;
    }
    const int distintas = bd
                              .escalar(QStringLiteral(
                                  "select count(*) from facturas f join bench_referencia r on r.factura = f.factura "
                                  "where f.abonos <> r.abonos or f.descuentos <> r.descuentos or f.saldo <> r.saldo or "
                                  "f.status <> r.status"))
                              .toInt();
    bd.ejecutar(QStringLiteral("drop table bench_referencia"));
    if (distintas != 0) {
        state.SkipWithError("la sentencia de referencia no da los mismos saldos");
        return;
    }
    registrar(state, "sentencia_unica", total);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_Mantenimiento/", BM_Mantenimiento},
                         {"BM_SaldosFacturas/", BM_SaldosFacturas},
                         {"BM_SentenciaUnica/", BM_SentenciaUnica}},
                        3);
    const int rc = CorrerBenchmarks([] {
        ImprimirRazon(medias, "mantenimiento", "sentencia_unica", "mantenimiento completo / sentencia única");
        ImprimirRazon(medias, "saldos_facturas", "sentencia_unica",
                      "paso de facturas (con clientes) / sentencia única");
    });
    datos.reset();
    return rc;
}
