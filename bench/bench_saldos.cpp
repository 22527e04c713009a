// The balances maintenance run ("Saldos y Pagos") over a generated company of a
// million invoice and payment lines, against the same seven steps written by
// hand (one set-based statement or two each), and its invoice step against one
// hand-written statement that computes the same invoice balances. The database kind comes from
// VELTRANO_TIPO_PRUEBA, as in the tests ("Access": SQLite file, "Sql": PostgreSQL
// through VELTRANO_PG_*).
//
// BM_Mantenimiento runs the seven steps (counters: seconds of each step);
// BM_SaldosFacturas the invoice step alone (invoice balances, then every
// customer's); BM_SentenciaUnica the invoice step's reference statement;
// BM_SieteSentencias the whole run's reference. Each run leaves the same
// balances: the references are checked against what the maintenance run wrote.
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

// Document balances with one statement written by hand: the payment and
// credit-note sums aggregated once per table and joined to the documents.
QString saldosDocumentos(const BaseDatos &bd, const QString &tabla, const QString &clave, const QString &pagos,
                         const QString &notas, const QString &liquidado, const QString &pendiente)
{
    const QString saldo = bd.redondeo(tabla + QStringLiteral(".total - (x.a + x.d)"), 2);
    return QStringLiteral("update %2 set abonos = x.a, descuentos = x.d, saldo = %1, "
                          "status = case when %2.status = 'BAJA' then 'BAJA' when %1 <= 0 then '%6' else '%7' end "
                          "from (select f.%3, coalesce(p.a, 0) as a, coalesce(n.d, 0) as d from %2 f "
                          " left join (select %3, sum(abono) as a from %4 group by %3) p on p.%3 = f.%3 "
                          " left join (select %3, sum(total) as d from %5 group by %3) n on n.%3 = f.%3) x "
                          "where %2.%3 = x.%3")
        .arg(saldo, tabla, clave, pagos, notas, liquidado, pendiente);
}

QString sentenciaUnica(const BaseDatos &bd)
{
    return saldosDocumentos(bd, QStringLiteral("facturas"), QStringLiteral("factura"), QStringLiteral("[cxc detalles]"),
                            QStringLiteral("[notas cliente detalles]"), QStringLiteral("LIQUIDADO"),
                            QStringLiteral("POR COBRAR"));
}

// A partner's balance by hand: the documents' balances summed once per partner
// and joined.
QString saldosSocios(const BaseDatos &bd, const QString &socios, const QString &documentos, const QString &socio)
{
    return QStringLiteral("update %1 set saldo = x.s from (select c.numero, %4 as s from %1 c "
                          "left join %2 d on d.%3 = c.numero group by c.numero) x where %1.numero = x.numero")
        .arg(socios, documentos, socio, bd.redondeo(QStringLiteral("coalesce(sum(d.saldo), 0)"), 2));
}

// An order kind's pending quantities and statuses by hand.
QStringList ordenes(const QString &tabla, const QString &clave, const QString &lineas, const QString &surtidoras)
{
    return {QStringLiteral("update %1 set surtir = cantidad - coalesce(x.q, 0) from (select %2, codigo, "
                           "sum(cantidad) as q from %3 group by %2, codigo) x "
                           "where %1.%2 = x.%2 and %1.codigo = x.codigo")
                .arg(lineas, clave, surtidoras),
            QStringLiteral("update %1 set status = case"
                           " when %2 in (select %2 from %3 where surtir > 0) then"
                           "  case when %2 in (select %2 from %4) then 'BACKORDER' else 'POR SURTIR' end"
                           " when %2 in (select %2 from %3 where surtir <= 0) then 'SURTIDO'"
                           " when status = 'POR SURTIR' and %2 in (select %2 from %4) then 'BACKORDER'"
                           " else status end where status <> 'BAJA'")
                .arg(tabla, clave, lineas, surtidoras)};
}

// The seven steps of the maintenance run written by hand, each a unit of
// work as the run's are: the reference of the whole run.
QList<QStringList> sieteSentencias(const BaseDatos &bd)
{
    const QString anio = QString::number(QDate::currentDate().year());
    return {
        {sentenciaUnica(bd)},
        {saldosDocumentos(bd, QStringLiteral("compras"), QStringLiteral("compra"), QStringLiteral("[cxp detalles]"),
                          QStringLiteral("[notas proveedor detalles]"), QStringLiteral("LIQUIDADA"),
                          QStringLiteral("POR PAGAR"))},
        ordenes(QStringLiteral("[ordenes de compra]"), QStringLiteral("orden"),
                QStringLiteral("[ordenes de compra detalles]"), QStringLiteral("[compras detalles]")),
        ordenes(QStringLiteral("pedidos"), QStringLiteral("pedido"), QStringLiteral("[pedidos detalles]"),
                QStringLiteral("[remisiones detalles]")),
        {QStringLiteral("update remisiones set status = 'POR FACTURAR', facturada = null "
                        "where status <> 'BAJA' and periodo = ")
             + anio,
         QStringLiteral("update remisiones set status = w.factura, facturada = w.hora from (select d.remision, "
                        "max(f.factura) as factura, max(f.hora) as hora from [facturas detalles] d "
                        "join facturas f on f.factura = d.factura where f.status <> 'BAJA' and d.remision <> '' "
                        "group by d.remision) w where remisiones.remision = w.remision "
                        "and remisiones.status <> 'BAJA' and remisiones.periodo = ")
             + anio},
        {saldosSocios(bd, QStringLiteral("clientes"), QStringLiteral("facturas"), QStringLiteral("cliente"))},
        {saldosSocios(bd, QStringLiteral("proveedores"), QStringLiteral("compras"), QStringLiteral("proveedor"))},
    };
}

// What the run leaves, to check the reference against.
const QStringList kResultados = {
    QStringLiteral("select factura, abonos, descuentos, saldo, status from facturas"),
    QStringLiteral("select compra, abonos, descuentos, saldo, status from compras"),
    QStringLiteral("select remision, status, facturada from remisiones"),
    QStringLiteral("select numero, saldo from clientes"),
    QStringLiteral("select numero, saldo from proveedores"),
};

void BM_SieteSentencias(benchmark::State &state)
{
    const BaseDatos &bd = datosGenerados().base->bd();
    EjecutarMantenimientoSaldos(bd);
    for (int i = 0; i < kResultados.size(); ++i)
        bd.ejecutar(QStringLiteral("create table bench_ref%1 as ").arg(i) + kResultados.at(i));
    const QList<QStringList> pasos = sieteSentencias(bd);
    double total = 0;
    for (auto _ : state) {
        ordenar(bd);
        QElapsedTimer reloj;
        reloj.start();
        for (const QStringList &paso : pasos) {
            UnidadDeTrabajo t(bd);
            for (const QString &sql : paso)
                bd.ejecutar(sql);
            t.confirmar();
        }
        const double s = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        total += s;
    }
    int distintas = 0;
    for (int i = 0; i < kResultados.size(); ++i) {
        distintas += bd.escalar(QStringLiteral("select count(*) from (%1 except select * from bench_ref%2) x")
                                    .arg(kResultados.at(i))
                                    .arg(i))
                         .toInt();
        bd.ejecutar(QStringLiteral("drop table bench_ref%1").arg(i));
    }
    if (distintas != 0) {
        state.SkipWithError("las siete sentencias de referencia no dejan lo mismo que el mantenimiento");
        return;
    }
    registrar(state, "siete_sentencias", total);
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
                         {"BM_SentenciaUnica/", BM_SentenciaUnica},
                         {"BM_SieteSentencias/", BM_SieteSentencias}},
                        3);
    const int rc = CorrerBenchmarks([] {
        ImprimirRazon(medias, "mantenimiento", "siete_sentencias", "mantenimiento completo / sus siete pasos a mano");
        ImprimirRazon(medias, "saldos_facturas", "sentencia_unica",
                      "paso de facturas (con clientes) / sentencia única");
    });
    datos.reset();
    return rc;
}
