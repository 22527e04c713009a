// The cancel of one invoice of 200 lines (AplicarBajas for "FACTURAS": its
// check, its statements and its recomputations) over a generated company of
// about a million invoice lines, against a hand-written minimal sequence of
// set-based statements doing the same work in one unit on the same
// connection. The database kind comes from VELTRANO_TIPO_PRUEBA, as in the
// tests ("Access": SQLite file, "Sql": PostgreSQL through VELTRANO_PG_*).
//
// Each turn cancels another invoice without payments, then runs the
// reference on another, so both sides do the whole work every time and share
// whatever load the machine has at that moment. The reference is checked
// against what the cancel wrote (header figures, lines, the customer's
// balance). Counters: the medians of both in milliseconds and their ratio.
//
// BM_BajaRemisionContraReferencia does the same for a delivery note of five
// lines (AplicarBajas for "REMISIONES": its lines and header, its totals, the
// orders it supplied, its lines' quantities given back to their warehouses)
// against the hand-written statements: the note's quantities given back to
// the stock of its codes in its warehouse, its lines and its header zeroed.
// The reference is checked the same way (the stock of every product equal to
// its movements).

#include "baseprueba.h"
#include "generador.h"
#include "referencias.h"
#include "soporte.h"

#include "common/bajas/aplicarbajas.h"
#include "common/bajas/registros.h"
#include "common/documentos/detallesdocumento.h"
#include "inventory/instalarinventario.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kLineas = 200;
constexpr int kIteraciones = 25;

struct DatosBajas
{
    std::unique_ptr<BasePrueba> base;
    QStringList facturas;   // unpaid invoices, each cancelled once
    QList<int> clientes;    // the customer of each
    QStringList remisiones; // delivery notes not invoiced, each cancelled once
};

std::unique_ptr<DatosBajas> datosBajas;

DatosBajas &datosDeBajas()
{
    if (!datosBajas) {
        auto d = std::make_unique<DatosBajas>();
        d->base = std::make_unique<BasePrueba>();
        const BaseDatos &bd = d->base->bd();
        ParametrosGenerador p;
        p.partidasPorFactura = kLineas;
        p.facturas = qMax(2 * kIteraciones + 2, PartidasPedidas() / kLineas);
        p.facturasPorPago = 1;
        p.remisiones = qMax(2 * kIteraciones, PartidasPedidas() / 50);
        if (const int lote = qEnvironmentVariableIntValue("VELTRANO_BENCH_LOTE"); lote > 0)
            p.tamanoLote = lote;
        GenerarEmpresa(bd, p);
        bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        Consulta c(bd, QStringLiteral("select factura, cliente from facturas where abonos = 0 "
                                      "and status <> 'BAJA' order by factura"));
        c.ejecutar();
        while (c.siguiente() && d->facturas.size() < 2 * kIteraciones) {
            d->facturas << c.valor(0).toString();
            d->clientes << c.valor(1).toInt();
        }
        if (d->facturas.size() < 2 * kIteraciones)
            throw ErrorVeltrano(QStringLiteral("No hay facturas sin pagos suficientes"));
        Consulta r(bd, QStringLiteral("select remision from remisiones where status = 'POR FACTURAR' "
                                      "order by remision"));
        r.ejecutar();
        while (r.siguiente() && d->remisiones.size() < 2 * kIteraciones)
            d->remisiones << r.valor(0).toString();
        if (d->remisiones.size() < 2 * kIteraciones)
            throw ErrorVeltrano(QStringLiteral("No hay remisiones por facturar suficientes"));
        datosBajas = std::move(d);
    }
    return *datosBajas;
}

double medianaBajas(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The same cancel by hand: the lines zeroed with every amount of their chain,
// the header with its figures, balance and status, the customer's balance.
const char *const kLineasReferencia =
    "update [facturas detalles] set cantidad = 0, remision = '', importe = 0, descuento = 0, subtotal = 0, "
    "iva = 0, total = 0, costototal = 0, comision = 0, utilidad = 0 where factura = ?";
const char *const kEncabezadoReferencia =
    "update facturas set status = 'BAJA', [motivo de baja] = ?, importe = 0, descuento = 0, subtotal = 0, "
    "iva = 0, total = 0, costo = 0, comision = 0, utilidad = 0, [retencion isr $] = 0, [retencion iva $] = 0, "
    "[retencion ced $] = 0, "
    "abonos = coalesce((select sum(p.abono) from [cxc detalles] p where p.factura = facturas.factura), 0), "
    "descuentos = coalesce((select sum(n.total) from [notas cliente detalles] n "
    " where n.factura = facturas.factura), 0), "
    "saldo = -(coalesce((select sum(p.abono) from [cxc detalles] p where p.factura = facturas.factura), 0) "
    " + coalesce((select sum(n.total) from [notas cliente detalles] n where n.factura = facturas.factura), 0)) "
    "where factura = ?";
QString clienteReferencia(const BaseDatos &bd)
{
    return QStringLiteral("update clientes set saldo = %1 where numero = ?")
        .arg(bd.redondeo(
            QStringLiteral("coalesce((select sum(d.saldo) from facturas d where d.cliente = clientes.numero), 0)"), 2));
}

// The cancel as the list window calls it, and the reference, turn by turn.
void BM_BajaContraReferencia(benchmark::State &state)
{
    DatosBajas &d = datosDeBajas();
    const BaseDatos &bd = d.base->bd();
    DatosBaja datos;
    datos.motivo = QStringLiteral("BENCH, 01/Jan/2024, ADMINISTRADOR");
    datos.impuesto = 16;
    datos.tienda = 1;
    const TipoRegistro &tipo = *BuscarTipoRegistro(QStringLiteral("FACTURAS"), OperacionRegistro::Baja);
    const QString cliente = clienteReferencia(bd);
    std::vector<double> bajas, referencias;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        const ResultadoBaja r = AplicarBajas(bd, tipo, d.facturas.at(i), datos);
        const double baja = reloj.nsecsElapsed() / 1e9;
        if (!r.aplicada()) {
            state.SkipWithError("la baja fue rechazada");
            return;
        }
        const QString factura = d.facturas.at(kIteraciones + i);
        const int numero = d.clientes.at(kIteraciones + i);
        ++i;
        reloj.restart();
        {
            UnidadDeTrabajo t(bd);
            bd.ejecutar(QString::fromLatin1(kLineasReferencia), {factura});
            bd.ejecutar(QString::fromLatin1(kEncabezadoReferencia), {datos.motivo, factura});
            bd.ejecutar(cliente, {numero});
            t.confirmar();
        }
        const double referencia = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(baja);
        bajas.push_back(baja);
        referencias.push_back(referencia);
    }
    // The first invoice the cancel took and the first the reference took end
    // alike, and each customer's balance is the sum of its invoices'.
    const QString figuras = QStringLiteral(
        "select status, [motivo de baja], importe, subtotal, iva, total, costo, comision, utilidad, abonos, "
        "saldo from facturas where factura = ?");
    auto fila = [&](const QString &factura) {
        Consulta c(bd, figuras);
        c.enlazar({factura}).ejecutar();
        QStringList r;
        if (c.siguiente())
            for (int k = 0; k < 11; ++k)
                r << c.valor(k).toString();
        return r;
    };
    const QString lineas = QStringLiteral(
        "select count(*) from [facturas detalles] where factura = ? and (cantidad <> 0 or total <> 0 "
        "or importe <> 0 or utilidad <> 0)");
    const QString saldos = QStringLiteral(
        "select count(*) from clientes c where abs(c.saldo - coalesce((select sum(d.saldo) from facturas d "
        "where d.cliente = c.numero), 0)) > 0.005");
    const QString a = d.facturas.at(0);
    const QString b = d.facturas.at(kIteraciones);
    if (fila(a) != fila(b) || fila(a).isEmpty() || bd.escalar(lineas, {a}).toInt() != 0
        || bd.escalar(lineas, {b}).toInt() != 0 || bd.escalar(saldos).toInt() != 0) {
        state.SkipWithError("la referencia no deja lo mismo que la baja");
        return;
    }
    const double baja = medianaBajas(bajas), referencia = medianaBajas(referencias);
    state.counters["lineas"] = kLineas;
    state.counters["baja_ms"] = baja * 1e3;
    state.counters["referencia_ms"] = referencia * 1e3;
    InformarRazon(state, baja * 1e3, referencia * 1e3);
}

// A delivery note's cancel by hand: its quantities back in its warehouse's
// stock, its lines and its header zeroed.
QStringList remisionReferencia()
{
    QStringList s;
    QString almacenes;
    for (int a = 1; a <= 5; ++a)
        almacenes += QStringLiteral("%1almacen%2 = almacen%2 + coalesce((select sum(d.cantidad) from "
                                    "[remisiones detalles] d where d.remision = ? and d.codigo = productos.codigo "
                                    "and d.almacen = %2), 0)")
                         .arg(a == 1 ? QString() : QStringLiteral(", "))
                         .arg(a);
    s << QStringLiteral("update productos set ") + almacenes
             + QStringLiteral(" where codigo in (select codigo from [remisiones detalles] where remision = ?)");
    s << QStringLiteral("update [remisiones detalles] set cantidad = 0, pedido = '', importe = 0, descuento = 0, "
                        "subtotal = 0, iva = 0, total = 0, costototal = 0, comision = 0, utilidad = 0 "
                        "where remision = ?");
    s << QStringLiteral("update remisiones set status = 'BAJA', [motivo de baja] = ?, importe = 0, descuento = 0, "
                        "subtotal = 0, iva = 0, total = 0, costo = 0, comision = 0, utilidad = 0 where remision = ?");
    return s;
}

// VELTRANO_BENCH_PERFIL=1, file kind: the statements of a cancel that take a
// millisecond or more, with their times.
int trazarLenta(unsigned, void *, void *p, void *x)
{
    const qint64 ns = *static_cast<qint64 *>(x);
    if (ns >= 1000000)
        std::printf("%8.3f ms  %s\n", ns / 1e6,
                    qPrintable(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).simplified().left(200)));
    return 0;
}

void trazar(const BaseDatos &bd, bool activa)
{
    if (bd.esServidor() || !qEnvironmentVariableIntValue("VELTRANO_BENCH_PERFIL"))
        return;
    sqlite3 *lite = *static_cast<sqlite3 *const *>(bd.qt().driver()->handle().constData());
    sqlite3_trace_v2(lite, activa ? SQLITE_TRACE_PROFILE : 0, activa ? &trazarLenta : nullptr, nullptr);
}

void BM_BajaRemisionContraReferencia(benchmark::State &state)
{
    DatosBajas &d = datosDeBajas();
    const BaseDatos &bd = d.base->bd();
    InstalarInventario();
    // The stock as the program keeps it (delivery notes move it, invoices
    // not), so that the reference starts from what the rebuild gives.
    RecalcularExistencias(bd, ListaCodigos::todosLosProductos());
    DatosBaja datos;
    datos.motivo = QStringLiteral("BENCH, 01/Jan/2024, ADMINISTRADOR");
    datos.impuesto = 16;
    datos.tienda = 1;
    const TipoRegistro &tipo = *BuscarTipoRegistro(QStringLiteral("REMISIONES"), OperacionRegistro::Baja);
    const QStringList referencia = remisionReferencia();
    std::vector<double> bajas, referencias;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        trazar(bd, i == 0);
        const ResultadoBaja r = AplicarBajas(bd, tipo, d.remisiones.at(i), datos);
        const double baja = reloj.nsecsElapsed() / 1e9;
        trazar(bd, false);
        if (!r.aplicada()) {
            state.SkipWithError("la baja de la remisión fue rechazada");
            return;
        }
        const QString remision = d.remisiones.at(kIteraciones + i);
        ++i;
        reloj.restart();
        {
            UnidadDeTrabajo t(bd);
            bd.ejecutar(referencia.at(0), {remision, remision, remision, remision, remision, remision});
            bd.ejecutar(referencia.at(1), {remision});
            bd.ejecutar(referencia.at(2), {datos.motivo, remision});
            t.confirmar();
        }
        const double ref = reloj.nsecsElapsed() / 1e9;
        state.SetIterationTime(baja);
        bajas.push_back(baja);
        referencias.push_back(ref);
    }
    // Both leave every product's stock equal to its movements, the notes at
    // zero and cancelled.
    const QString existencias = QStringLiteral(
        "select count(*) from productos p "
        "left join (select codigo, sum(cantidad) as q from [compras detalles] group by codigo) c on c.codigo = "
        "p.codigo "
        "left join (select codigo, sum(cantidad) as q from [remisiones detalles] group by codigo) r "
        "on r.codigo = p.codigo "
        "where abs(almacen1 + almacen2 + almacen3 + almacen4 + almacen5 - coalesce(c.q, 0) + coalesce(r.q, 0)) "
        "> 0.0001");
    const QString abiertas = QStringLiteral(
        "select count(*) from remisiones where remision in (?, ?) and (status <> 'BAJA' or total <> 0)");
    if (bd.escalar(existencias).toInt() != 0
        || bd.escalar(abiertas, {d.remisiones.at(0), d.remisiones.at(kIteraciones)}).toInt() != 0) {
        state.SkipWithError("la referencia no deja lo mismo que la baja de la remisión");
        return;
    }
    const double baja = medianaBajas(bajas), ref = medianaBajas(referencias);
    state.counters["baja_ms"] = baja * 1e3;
    state.counters["referencia_ms"] = ref * 1e3;
    InformarRazon(state, baja * 1e3, ref * 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_BajaContraReferencia/", BM_BajaContraReferencia},
                         {"BM_BajaRemisionContraReferencia/", BM_BajaRemisionContraReferencia}},
                        kIteraciones);
    const int rc = CorrerBenchmarks();
    datosBajas.reset();
    return rc;
}
