// The invoice list at size: a generated company of 100,000 invoices of ten
// lines each (1,000,000 `[facturas detalles]` rows), every invoice a CFDI
// invoice, a tenth of them not stamped. The database kind comes from
// VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_AbrirLista: the invoice list built and shown for the working year
//   until its first screen is there with the unstamped invoices painted (the
//   rows are counted apart); counter `filas`: the rows the list counts.
// - BM_BuscarFolio: F2 (the folio, bound, in every year), from the answer to
//   the first screen; counter `filas`: the rows found.
// - BM_BuscarCodigo, BM_BuscarDescripcion: F6 and F7 (the invoices with a
//   line of that code, or whose line description holds the text), from the
//   answer to the first screen painted; counter `filas`: the rows found.

#include "baseprueba.h"
#include "common/sesion/entorno.h"
#include "generador.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "sales/listafacturas/frmfacturas.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFacturasLista = 100000;
constexpr int kIteracionesFacturas = 10;

std::unique_ptr<BasePrueba> baseFacturas;
InterfazGuion *guionFacturas = nullptr;
QStringList codigosFacturas;
QStringList descripcionesFacturas;
QString anioFacturas;

const BaseDatos &bdFacturas()
{
    if (!baseFacturas) {
        baseFacturas = std::make_unique<BasePrueba>();
        const BaseDatos &b = baseFacturas->bd();
        entorno().conexion = baseFacturas->conexion();
        entorno().base = b;
        entorno().sesion.Usuario = QStringLiteral("JUAN");
        guionFacturas = &InterfazGuion::instalar();
        ParametrosGenerador p;
        p.facturas = kFacturasLista;
        p.partidasPorFactura = 10;
        GenerarEmpresa(b, p);
        UnidadDeTrabajo t(b);
        b.ejecutar(QStringLiteral("update facturas set esquema = 'CFDI', uuid = 'UUID'"));
        b.ejecutar(QStringLiteral("update facturas set uuid = '' where folio % 10 = 0"));
        t.confirmar();
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        Consulta c(b, QStringLiteral("select codigo, descripcion from [facturas detalles] where item = 3 "
                                     "and factura in (select factura from facturas where folio % 9973 = 0)"));
        c.ejecutar();
        while (c.siguiente()) {
            codigosFacturas << c.valor(0).toString();
            descripcionesFacturas << c.valor(1).toString();
        }
        anioFacturas = b.escalar(QStringLiteral("select max(periodo) from facturas")).toString();
        manejadores().textoPanel = [](int panel) { return panel == 5 ? anioFacturas : QString(); };
    }
    return baseFacturas->bd();
}

bool esperarCuentaFacturas(QSignalSpy &cuenta)
{
    return !cuenta.isEmpty() || cuenta.wait(120000);
}

void BM_AbrirLista(benchmark::State &state)
{
    bdFacturas();
    qint64 filas = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        FrmFacturas lista;
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        lista.show();
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        if (!esperarCuentaFacturas(cuenta)) {
            state.SkipWithError("la lista no se contó");
            return;
        }
        filas = lista.Tag.toLongLong();
    }
    state.counters["filas"] = double(filas);
}

void buscarFacturas(benchmark::State &state, void (FrmFacturas::*busqueda)(),
                    const std::function<QString(int)> &respuesta)
{
    bdFacturas();
    FrmFacturas lista;
    {
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        lista.show();
        if (!esperarCuentaFacturas(cuenta)) {
            state.SkipWithError("la lista no se cargó");
            return;
        }
    }
    qint64 filas = 0;
    int i = 0;
    for (auto _ : state) {
        // A different answer each turn: no turn reads what the last one cached.
        guionFacturas->escribir(respuesta(i++));
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        QElapsedTimer reloj;
        reloj.start();
        (lista.*busqueda)();
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        esperarCuentaFacturas(cuenta);
        filas = lista.Tag.toLongLong();
    }
    state.counters["filas"] = double(filas);
}

void BM_BuscarFolio(benchmark::State &state)
{
    buscarFacturas(state, &FrmFacturas::BuscarFolio, [](int i) { return QString::number(1234 + 7919 * i); });
}

void BM_BuscarCodigo(benchmark::State &state)
{
    buscarFacturas(state, &FrmFacturas::BuscarCodigo,
                   [](int i) { return codigosFacturas.value(i % qMax(1, int(codigosFacturas.size()))); });
}

void BM_BuscarDescripcion(benchmark::State &state)
{
    buscarFacturas(state, &FrmFacturas::BuscarDescripcion,
                   [](int i) { return descripcionesFacturas.value(i % qMax(1, int(descripcionesFacturas.size()))); });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_AbrirLista/", BM_AbrirLista},
                         {"BM_BuscarFolio/", BM_BuscarFolio},
                         {"BM_BuscarCodigo/", BM_BuscarCodigo},
                         {"BM_BuscarDescripcion/", BM_BuscarDescripcion}},
                        kIteracionesFacturas);
    const int rc = CorrerBenchmarks();
    baseFacturas.reset();
    return rc;
}
