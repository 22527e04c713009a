// The invoice preview drawn in code, on either kind of database, turn by turn
// with its statement alone.
//
// - BM_AbrirVistaPrevia/<kind>: a stamped CFDI invoice in dollars of 1,000
//   lines made from 10 delivery notes, opened as the invoice list's Ver
//   opens it (MDIInicioReportes2::Reporte: the invoice's check, QR and
//   series settings, its statement with the converted figures, the page
//   built in code, every page laid out) until the first page has painted
//   on screen.
// - BM_DecimalesVistaPrevia/<kind>: "Decimales" on the open preview (all of
//   it again, prices with four decimals) until the new first page has
//   painted.
// Each beside the floor: the preview's statement alone, every row read
// through the driver's own calls on the same connection (LecturaCompleta).
// Counters: `programa_ms`, `referencia_ms` (medians), `razon` and `paginas`.

#include "common/instalarcomun.h"
#include "common/sesion/entorno.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/report/paginasreporte.h"
#include "platform/report/vistapreviareporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/vistaprevia/consultavistafactura.h"
#include "printing/vistaprevia/disenovistafactura.h"
#include "printing/vistaprevia/mdiinicioreportes2.h"
#include "referencias.h"
#include "soporte.h"

#include "baseprueba.h"
#include "filaprueba.h"
#include "sesionlimpia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 1000;
constexpr int kRemisiones = 10;
const QString kClave = QStringLiteral("15-A");

void sembrar(const BaseDatos &bd)
{
    InsertarFilaValida(bd, QStringLiteral("folios facturas"),
                       {{"numero", 3},
                        {"serie", "A"},
                        {"esquema", "CFDI"},
                        {"domicilio", "CALLE 1"},
                        {"leyenda1", "EMPRESA SA"},
                        {"leyenda2", "LEYENDA DOS"},
                        {"imprimirlogotipo", "N"}});
    InsertarFilaValida(bd, QStringLiteral("facturas"),
                       {{"factura", kClave},
                        {"esquema", "CFDI"},
                        {"ingreso", 3},
                        {"emisorrfc", "AAA010101AAA"},
                        {"receptorrfc", "XAXX010101000"},
                        {"subtotal", 100.0 * kLineas},
                        {"descuento", 0.0},
                        {"iva", 16.0 * kLineas},
                        {"total", 116.0 * kLineas},
                        {"uuid", "6F3E5A2B-1C4D-4E8F-9A0B-1C2D3E4F5A6B"},
                        {"status", "POR COBRAR"},
                        {"moneda", "USD"},
                        {"tipocambio", 17.5},
                        {"plazo", 30},
                        {"cliente", 1},
                        {"receptornombre", "CLIENTE"},
                        {"regimenfiscal", "GENERAL"},
                        // A stamped invoice's long texts, at their real lengths.
                        {"sello", QString(344, QLatin1Char('S'))},
                        {"sellosat", QString(344, QLatin1Char('T'))},
                        {"certificado", QString(1760, QLatin1Char('C'))},
                        {"cadenaoriginal", QString(900, QLatin1Char('O'))},
                        {"cadenaoriginalsat", QString(420, QLatin1Char('D'))}});
    UnidadDeTrabajo t(bd);
    // The delivery notes' lines interleaved, as an invoice of several notes
    // keeps them in item order: the group sorts them into blocks.
    for (int i = 1; i <= kLineas; ++i)
        InsertarFilaValida(bd, QStringLiteral("facturas detalles"),
                           {{"factura", kClave},
                            {"item", i},
                            {"codigo", QStringLiteral("P%1").arg(i)},
                            {"descripcion", QStringLiteral("PRODUCTO %1").arg(i)},
                            {"unidad", "PZA"},
                            {"cantidad", 2.0},
                            {"precio", 50.0},
                            {"importe", 100.0},
                            {"descuento", 0.0},
                            {"subtotal", 100.0},
                            {"iva", 16.0},
                            {"total", 116.0},
                            {"remision", QStringLiteral("%1-R").arg(i % kRemisiones + 1)}});
    t.confirmar();
}

// The company, its invoice and the session the window reads, once per run.
struct EmpresaBench
{
    BasePrueba base;
    QTemporaryDir carpeta;
    SesionLimpia sesion;

    EmpresaBench()
    {
        sembrar(base.bd());
        if (base.bd().esServidor())
            base.bd().ejecutar(QStringLiteral("analyze"));
        Entorno &e = entorno();
        e.base = base.bd();
        e.conexion = base.conexion();
        e.carpetas.Tmp = carpeta.path();
        e.carpetas.Xml = carpeta.path();
    }
};

std::unique_ptr<EmpresaBench> g_empresa;

EmpresaBench &empresa()
{
    if (!g_empresa)
        g_empresa = std::make_unique<EmpresaBench>();
    return *g_empresa;
}

double sentenciaSola()
{
    const BaseDatos &bd = empresa().base.bd();
    const ComandoJerarquico c = ComandoVistaFactura(kClave);
    qint64 filas = 0;
    const double s = LecturaCompleta(bd, bd.sql(c.formaAccess, c.formaSqlServer), filas, c.valores);
    if (filas != kLineas)
        throw std::runtime_error("la sentencia no dio las 1,000 líneas");
    return s;
}

// The shares of one drawing, timed apart: the rows read through the db
// layer with their converted figures, and the pages laid out.
std::pair<double, double> partes(const QString &formatoPrecio)
{
    QElapsedTimer t;
    t.start();
    const FilasReporte filas = LeerFilasVistaFactura(empresa().base.bd(), kClave);
    const double filasMs = t.nsecsElapsed() / 1e6;
    EntradaVistaFactura entrada;
    entrada.esquema = QStringLiteral("CFDI");
    entrada.formatoPrecio = formatoPrecio;
    const DisenoReporte diseno = DisenoVistaFactura(entrada);
    t.restart();
    PaginarReporte(diseno, filas, Ahora());
    return {filasMs, t.nsecsElapsed() / 1e6};
}

void informar(benchmark::State &state, const std::vector<double> &programa, const std::vector<double> &referencia,
              int paginas, const QString &formatoPrecio)
{
    const double p = Mediana(programa), r = Mediana(referencia);
    state.counters["programa_ms"] = p * 1000;
    state.counters["referencia_ms"] = r * 1000;
    InformarRazon(state, p * 1000, r * 1000);
    state.counters["paginas"] = paginas;
    std::vector<double> filas, paginado;
    for (int i = 0; i < 5; ++i) {
        const auto [f, d] = partes(formatoPrecio);
        filas.push_back(f);
        paginado.push_back(d);
    }
    state.counters["filas_ms"] = Mediana(filas);
    state.counters["paginado_ms"] = Mediana(paginado);
}

void BM_AbrirVistaPrevia(benchmark::State &state)
{
    empresa();
    std::vector<double> programa, referencia;
    int paginas = 0;
    int turno = 0;
    for (auto _ : state) {
        double segundos = 0;
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                MDIInicioReportes2 *v = MDIInicioReportes2::Reporte(QStringLiteral("facturas"), kClave);
                v->resize(1000, 740);
                MostrarHastaPintar(*v, *v->vista()->vista()->viewport());
                segundos = reloj.nsecsElapsed() / 1e9;
                paginas = int(v->documentoMostrado().paginas.size());
                delete v;
            },
            [&] { referencia.push_back(sentenciaSola()); });
        programa.push_back(segundos);
        state.SetIterationTime(segundos);
    }
    informar(state, programa, referencia, paginas, kFormatoPrecio.toString());
}

void BM_DecimalesVistaPrevia(benchmark::State &state)
{
    empresa();
    MDIInicioReportes2 *v = MDIInicioReportes2::Reporte(QStringLiteral("facturas"), kClave);
    v->resize(1000, 740);
    MostrarHastaPintar(*v, *v->vista()->vista()->viewport());
    std::vector<double> programa, referencia;
    int turno = 0;
    for (auto _ : state) {
        double segundos = 0;
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                v->PreciosCuatroDecimales();
                MostrarHastaPintar(*v, *v->vista()->vista()->viewport());
                segundos = reloj.nsecsElapsed() / 1e9;
            },
            [&] { referencia.push_back(sentenciaSola()); });
        programa.push_back(segundos);
        state.SetIterationTime(segundos);
    }
    informar(state, programa, referencia, int(v->documentoMostrado().paginas.size()),
             kFormatoPrecioDecimales.toString());
    delete v;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstalarComun();
    InterfazGuion::instalar();
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks(
        {{"BM_AbrirVistaPrevia/", BM_AbrirVistaPrevia}, {"BM_DecimalesVistaPrevia/", BM_DecimalesVistaPrevia}}, 9);
    const int salida = CorrerBenchmarks();
    g_empresa.reset();
    return salida;
}
