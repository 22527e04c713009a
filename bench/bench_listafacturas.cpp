// The invoice list at size: a generated company of 100,000 invoices of ten
// lines each (1,000,000 `[facturas detalles]` rows), every invoice a CFDI
// invoice, a tenth of them not stamped. The database kind comes from
// VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_AbrirLista: the invoice list built and shown until its grid has
//   painted its first screen with the unstamped invoices marked (the rows are
//   counted apart); counter `filas`: the rows the list counts. Its default
//   definition runs the whole table.
// - BM_AbrirListaAnio: the same once the statement is saved as the plain
//   query (as the list designer and the filter reset save it): the working
//   year of the latest invoices.
// - BM_BuscarFolio, BM_BuscarCliente: F2 and F3 (the number, bound, in every
//   year), from the answer to the first screen painted; counter `filas`: the
//   rows found.
// - BM_BuscarCodigo, BM_BuscarDescripcion: F6 and F7 (the invoices with a
//   line of that code, or whose line description holds the text), the same.
//
// Each turn, alternating with the list, times its floor (MedidasLista): the
// first 100 rows of the statement the list ran read through the driver's own
// calls, plus a bare QTableView painting them; and the read of 100 invoices by
// the table's key (`lectura_clave_ms`, and `razon_clave`: the list
// statement's read over it). The plans of the list's statement and of the
// key read are printed, with the counters `plan_ordena` and `plan_recorre` of
// the list's statement.

#include "baseprueba.h"
#include "common/sesion/entorno.h"
#include "generador.h"
#include "lists/ayudas/ayuda.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "referencias.h"
#include "sales/listafacturas/frmfacturas.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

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

const QSize kTamanoFacturas(1200, 800);
const QString kLecturaClave = QStringLiteral("select * from facturas order by factura");

// The floor of one turn, and the read of the invoices by their key beside it.
void referenciaFacturas(MedidasLista &medidas, std::vector<double> &porClave, const QString &sentencia,
                        const QVariantList &valores)
{
    medidas.referencia(bdFacturas(), sentencia, valores, kTamanoFacturas);
    porClave.push_back(LecturaDirecta(bdFacturas(), kLecturaClave, 100));
}

void informarFacturas(benchmark::State &state, const QString &titulo, const MedidasLista &medidas,
                      const std::vector<double> &porClave, const QString &sentencia, const QVariantList &valores)
{
    medidas.informar(state);
    const double clave = Mediana(porClave);
    state.counters["lectura_clave_ms"] = clave * 1e3;
    state.counters["razon_clave"] = clave > 0 ? Mediana(medidas.lectura) / clave : 0;
    std::printf("Plan %s, lectura por la clave:\n  %s\n", qPrintable(titulo),
                qPrintable(PlanDe(bdFacturas(), kLecturaClave + QStringLiteral(" limit 100"))
                               .replace(QLatin1Char('\n'), QStringLiteral("\n  "))));
    InformarPlan(state, bdFacturas(), titulo + QStringLiteral(", la lista"),
                 QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit 100"), valores);
}

void abrirLista(benchmark::State &state, const QString &titulo)
{
    bdFacturas();
    qint64 filas = 0;
    MedidasLista medidas;
    std::vector<double> porClave;
    QString sentencia;
    int turno = 0;
    for (auto _ : state) {
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                FrmFacturas lista;
                lista.resize(kTamanoFacturas);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                MostrarHastaPintar(lista, *lista.Fg1);
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                medidas.programa.push_back(segundos);
                if (!esperarCuentaFacturas(cuenta))
                    throw ErrorVeltrano(QStringLiteral("La lista no se contó"));
                filas = lista.Tag.toLongLong();
                sentencia = lista.Adodc1.RecordSource;
            },
            [&] {
                if (!sentencia.isEmpty())
                    referenciaFacturas(medidas, porClave, sentencia, {});
            });
    }
    // The first turn's floor ran before the list told its statement.
    referenciaFacturas(medidas, porClave, sentencia, {});
    informarFacturas(state, titulo, medidas, porClave, sentencia, {});
    state.counters["filas"] = double(filas);
}

void BM_AbrirLista(benchmark::State &state)
{
    abrirLista(state, QStringLiteral("abrir la lista"));
}

// The list as it opens once its statement is saved as the plain query (the
// list designer or the filter reset saves it so): the working year only.
void BM_AbrirListaAnio(benchmark::State &state)
{
    const BaseDatos &b = bdFacturas();
    {
        // The user's row exists once the list has opened.
        FrmFacturas lista;
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        lista.show();
        esperarCuentaFacturas(cuenta);
    }
    b.ejecutar(QStringLiteral("update tablas set busqueda = sentencia where tabla = 'Facturas'"));
    abrirLista(state, QStringLiteral("abrir la lista del año"));
    b.ejecutar(QStringLiteral("update tablas set busqueda = '' where tabla = 'Facturas'"));
}

// A search of the list: the answer typed for turn i, and the value it binds.
struct BusquedaFacturas
{
    QString titulo;
    void (FrmFacturas::*accion)();
    std::function<QString(int)> respuesta;
    std::function<QVariant(const QString &)> valor;
};

void buscarFacturas(benchmark::State &state, const BusquedaFacturas &busqueda)
{
    bdFacturas();
    FrmFacturas lista;
    lista.resize(kTamanoFacturas);
    {
        QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
        MostrarHastaPintar(lista, *lista.Fg1);
        if (!esperarCuentaFacturas(cuenta))
            throw ErrorVeltrano(QStringLiteral("La lista no se cargó"));
    }
    qint64 filas = 0;
    MedidasLista medidas;
    std::vector<double> porClave;
    QString sentencia;
    QVariantList valores;
    int turno = 0;
    for (auto _ : state) {
        // A different answer each turn: no turn reads what the last one cached.
        const QString respuesta = busqueda.respuesta(turno);
        TurnoAlterno(
            turno++,
            [&] {
                guionFacturas->escribir(respuesta);
                QSignalSpy cuenta(&lista, &VentanaLista::filasContadas);
                QElapsedTimer reloj;
                reloj.start();
                EsperarPintado(*lista.Fg1, [&] { (lista.*busqueda.accion)(); });
                const double segundos = reloj.nsecsElapsed() / 1e9;
                state.SetIterationTime(segundos);
                medidas.programa.push_back(segundos);
                esperarCuentaFacturas(cuenta);
                filas = lista.Tag.toLongLong();
                sentencia = lista.Adodc1.RecordSource;
                valores = {busqueda.valor(respuesta)};
            },
            [&] {
                if (!sentencia.isEmpty())
                    referenciaFacturas(medidas, porClave, sentencia, {busqueda.valor(respuesta)});
            });
    }
    referenciaFacturas(medidas, porClave, sentencia, valores);
    informarFacturas(state, busqueda.titulo, medidas, porClave, sentencia, valores);
    state.counters["filas"] = double(filas);
}

QVariant numeroBuscado(const QString &respuesta)
{
    return respuesta.toLongLong();
}

void BM_BuscarFolio(benchmark::State &state)
{
    buscarFacturas(state, {QStringLiteral("F2 folio"), &FrmFacturas::BuscarFolio,
                           [](int i) { return QString::number(1234 + 7919 * i); }, numeroBuscado});
}

void BM_BuscarCliente(benchmark::State &state)
{
    buscarFacturas(state, {QStringLiteral("F3 cliente"), &FrmFacturas::BuscarCliente,
                           [](int i) { return QString::number(1 + (37 * i) % 997); }, numeroBuscado});
}

void BM_BuscarCodigo(benchmark::State &state)
{
    buscarFacturas(state, {QStringLiteral("F6 código"), &FrmFacturas::BuscarCodigo,
                           [](int i) { return codigosFacturas.value(i % qMax(1, int(codigosFacturas.size()))); },
                           [](const QString &r) { return QVariant(r); }});
}

void BM_BuscarDescripcion(benchmark::State &state)
{
    buscarFacturas(state,
                   {QStringLiteral("F7 descripción"), &FrmFacturas::BuscarDescripcion,
                    [](int i) { return descripcionesFacturas.value(i % qMax(1, int(descripcionesFacturas.size()))); },
                    [](const QString &r) { return QVariant(PatronContiene(r)); }});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_AbrirLista/", BM_AbrirLista},
                         {"BM_AbrirListaAnio/", BM_AbrirListaAnio},
                         {"BM_BuscarFolio/", BM_BuscarFolio},
                         {"BM_BuscarCliente/", BM_BuscarCliente},
                         {"BM_BuscarCodigo/", BM_BuscarCodigo},
                         {"BM_BuscarDescripcion/", BM_BuscarDescripcion}},
                        kIteracionesFacturas);
    const int rc = CorrerBenchmarks();
    baseFacturas.reset();
    return rc;
}
