// The report engine at size, without a database.
//
// - BM_ReportePdf: 1,000 invoice-like pages (a document per page: a header
//   block, 40 lines of 7 fields from the chapter "n2", a totals footer with
//   two functions, the page footer with "%p" and "%P") laid out and written to
//   a PDF file, turn by turn with its floor in alternating order: QPdfWriter
//   drawing the same texts, rules and boxes in the same places and fonts,
//   straight from pages laid out before (EscribirPdfDirecto). Counters
//   `paginas_s` (pages per second, whole), `paginado_ms` (the layout's
//   share), `pdf_ms`, `programa_ms`, `referencia_ms`, `razon` and
//   `razon_cpu` (medians; the goal: within 2x).
// - BM_VistaPrevia500: a 500-page report laid out and shown in the preview:
//   the time until its first page has painted on screen, with the layout's
//   share (`paginado_ms`). The goal: under one second.

#include "pdfdirecto.h"
#include "platform/report/disenoreporte.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/report/vistapreviareporte.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QDateTime kMomento(QDate(2026, 12, 17), QTime(15, 4, 9));

ControlReporte control(TipoControlReporte tipo, const QString &nombre, int izquierda, int arriba, int ancho)
{
    ControlReporte c;
    c.tipo = tipo;
    c.nombre = nombre;
    c.campo = nombre;
    c.texto = nombre;
    c.izquierda = izquierda;
    c.arriba = arriba;
    c.ancho = ancho;
    c.alto = 240;
    return c;
}

DisenoReporte disenoFactura()
{
    DisenoReporte d;
    d.ancho = 10800;
    GrupoReporte g;
    g.capitulo = QStringLiteral("n2");
    g.encabezado.alto = 1500;
    g.encabezado.controles = {control(TipoControlReporte::Campo, QStringLiteral("folio"), 7800, 0, 3000),
                              control(TipoControlReporte::Campo, QStringLiteral("cliente"), 0, 300, 7000),
                              control(TipoControlReporte::Etiqueta, QStringLiteral("FACTURA"), 7800, 300, 3000)};
    ControlReporte marco = control(TipoControlReporte::Caja, QStringLiteral("marco"), 7700, 0, 3100);
    marco.alto = 700;
    g.encabezado.controles << marco;
    ControlReporte suma = control(TipoControlReporte::Funcion, QStringLiteral("importe"), 8800, 0, 2000);
    suma.formato = QStringLiteral("#,##0.00");
    ControlReporte cuenta = control(TipoControlReporte::Funcion, QStringLiteral("cantidad"), 6000, 0, 2000);
    cuenta.funcion = FuncionReporte::CuentaFilas;
    g.pie.alto = 600;
    g.pie.controles = {suma, cuenta};
    g.pie.salto = SaltoPagina::Despues;
    d.grupos = {g};
    const QStringList campos{"cantidad", "clave", "descripcion", "unidad", "precio", "descuento", "importe"};
    int x = 0;
    for (const QString &c : campos) {
        const int ancho = c == QLatin1String("descripcion") ? 3600 : 1200;
        ControlReporte campo = control(TipoControlReporte::Campo, c, x, 0, ancho);
        campo.capitulo = QStringLiteral("n2");
        d.detalle.controles << campo;
        x += ancho + 40;
    }
    d.detalle.alto = 260;
    d.piePagina.alto = 300;
    d.piePagina.controles = {control(TipoControlReporte::Etiqueta, QStringLiteral("Pag. %p/%P"), 4943, 0, 2000)};
    return d;
}

FilasReporte filasFactura(int documentos)
{
    FilasReporte docs({QStringLiteral("folio"), QStringLiteral("cliente")});
    std::vector<FilasReporte> lineas;
    for (int i = 0; i < documentos; ++i) {
        docs.agregar({QStringLiteral("A-%1").arg(i + 1), QStringLiteral("CLIENTE NUMERO %1 S.A. DE C.V.").arg(i)});
        FilasReporte l({"cantidad", "clave", "descripcion", "unidad", "precio", "descuento", "importe"});
        for (int r = 0; r < 40; ++r)
            l.agregar({r + 1, QStringLiteral("P%1").arg(r, 5, 10, QLatin1Char('0')),
                       QStringLiteral("ARTICULO DE PRUEBA %1").arg(r), QStringLiteral("PZA"), 12.5 + r, 0.0,
                       (12.5 + r) * (r + 1)});
        lineas.push_back(std::move(l));
    }
    docs.fijarCapitulo(QStringLiteral("n2"), std::move(lineas));
    return docs;
}

// The engine's PDF and its floor, turn by turn in alternating order
// (TurnoAlterno), so that both share the machine's load of the moment.
void BM_ReportePdf(benchmark::State &state)
{
    const FilasReporte filas = filasFactura(1000);
    const DisenoReporte diseno = disenoFactura();
    const DocumentoReporte maqueta = PaginarReporte(diseno, filas, kMomento);
    QTemporaryDir dir;
    std::vector<double> programa, paginado, pdf, referencia, cpuPrograma, cpuReferencia;
    int paginas = 0;
    int turno = 0;
    for (auto _ : state) {
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer t;
                t.start();
                const double cpu = ProcesadorDelProceso();
                const DocumentoReporte doc = PaginarReporte(diseno, filas, kMomento);
                const double a = double(t.nsecsElapsed()) / 1e6;
                GuardarReportePdf(doc, dir.filePath(QStringLiteral("r.pdf")));
                const double total = double(t.nsecsElapsed()) / 1e6;
                cpuPrograma.push_back(ProcesadorDelProceso() - cpu);
                state.SetIterationTime(total / 1000);
                programa.push_back(total);
                paginado.push_back(a);
                pdf.push_back(total - a);
                paginas = int(doc.paginas.size());
            },
            [&] {
                const double cpu = ProcesadorDelProceso();
                referencia.push_back(EscribirPdfDirecto(maqueta, dir.filePath(QStringLiteral("d.pdf"))) * 1e3);
                cpuReferencia.push_back(ProcesadorDelProceso() - cpu);
            });
    }
    const double p = Mediana(programa), r = Mediana(referencia);
    const double cp = Mediana(cpuPrograma), cr = Mediana(cpuReferencia);
    state.counters["paginas"] = paginas;
    state.counters["paginado_ms"] = Mediana(paginado);
    state.counters["pdf_ms"] = Mediana(pdf);
    state.counters["paginas_s"] = paginas / (p / 1000);
    state.counters["programa_ms"] = p;
    state.counters["referencia_ms"] = r;
    state.counters["razon_cpu"] = cr > 0 ? cp / cr : 0;
    InformarRazon(state, p, r);
}

// Stops the wait at the first paint of the preview's page area.
class PrimerPintado : public QObject
{
public:
    bool pintado = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            pintado = true;
        return false;
    }
};

void BM_VistaPrevia500(benchmark::State &state)
{
    const FilasReporte filas = filasFactura(500);
    const DisenoReporte diseno = disenoFactura();
    double paginado = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        DocumentoReporte doc = PaginarReporte(diseno, filas, kMomento);
        paginado += double(t.nsecsElapsed()) / 1e6;
        VistaPreviaReporte vista(std::move(doc), QString(), QStringLiteral("LISTA"));
        PrimerPintado espia;
        vista.vista()->viewport()->installEventFilter(&espia);
        vista.resize(1024, 768);
        vista.show();
        while (!espia.pintado)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["paginado_ms"] = paginado / double(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    benchmark::RegisterBenchmark("BM_ReportePdf", BM_ReportePdf)
        ->UseManualTime()
        ->Iterations(6)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_VistaPrevia500", BM_VistaPrevia500)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    return CorrerBenchmarks();
}
