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

#include "baseprueba.h"
#include "generador.h"
#include "soporte.h"

#include "common/bajas/aplicarbajas.h"
#include "common/bajas/registros.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QElapsedTimer>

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
    QStringList facturas; // unpaid invoices, each cancelled once
    QList<int> clientes;  // the customer of each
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
    state.counters["razon"] = referencia > 0 ? baja / referencia : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_BajaContraReferencia/", BM_BajaContraReferencia}}, kIteraciones);
    const int rc = CorrerBenchmarks();
    datosBajas.reset();
    return rc;
}
