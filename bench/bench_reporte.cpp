// The report engine at size, without a database.
//
// - BM_ReportePdf: 1,000 invoice-like pages (a document per page: a header
//   block, 40 lines of 7 fields from the chapter "n2", a totals footer with
//   two functions, the page footer with "%p" and "%P") laid out and written to
//   a PDF file. Counters `paginas_s` (pages per second, whole), `paginado_ms`
//   (the layout's share) and `pdf_ms`.
// - BM_PdfDirecto: the floor: QPdfWriter drawing the same texts, rules and
//   boxes in the same places and fonts, straight from the laid-out pages.
//   The goal: BM_ReportePdf within 2x of it.
// - BM_VistaPrevia500: a 500-page report laid out and shown in the preview:
//   the time until its first page has painted on screen, with the layout's
//   share (`paginado_ms`). The goal: under one second.

#include "platform/report/disenoreporte.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/report/vistapreviareporte.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

void BM_ReportePdf(benchmark::State &state)
{
    const FilasReporte filas = filasFactura(1000);
    const DisenoReporte diseno = disenoFactura();
    QTemporaryDir dir;
    double paginado = 0;
    double pdf = 0;
    int paginas = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const DocumentoReporte doc = PaginarReporte(diseno, filas, kMomento);
        const double a = double(t.nsecsElapsed()) / 1e6;
        GuardarReportePdf(doc, dir.filePath(QStringLiteral("r.pdf")));
        const double total = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(total / 1000);
        paginado += a;
        pdf += total - a;
        paginas = int(doc.paginas.size());
    }
    const double n = double(state.iterations());
    state.counters["paginas"] = paginas;
    state.counters["paginado_ms"] = paginado / n;
    state.counters["pdf_ms"] = pdf / n;
    state.counters["paginas_s"] = paginas / ((paginado + pdf) / n / 1000);
}

void BM_PdfDirecto(benchmark::State &state)
{
    const DocumentoReporte doc = PaginarReporte(disenoFactura(), filasFactura(1000), kMomento);
    QTemporaryDir dir;
    double segundos = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        {
            QPdfWriter pdf(dir.filePath(QStringLiteral("d.pdf")));
            pdf.setResolution(600);
            pdf.setPageLayout(DisposicionReporte(doc.orientacion));
            QPainter p(&pdf);
            p.scale(600 / 1440.0, 600 / 1440.0);
            QFont f(QStringLiteral("Liberation Sans"));
            f.setPixelSize(165);
            p.setFont(f);
            for (int i = 0; i < doc.paginas.size(); ++i) {
                if (i > 0)
                    pdf.newPage();
                for (const ElementoPagina &e : doc.paginas.at(i).elementos) {
                    if (e.tipo == TipoElementoPagina::Texto)
                        p.drawText(e.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, e.texto);
                    else
                        p.drawRect(e.rect);
                }
            }
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        segundos += double(t.nsecsElapsed()) / 1e9;
    }
    state.counters["paginas"] = double(doc.paginas.size());
    state.counters["paginas_s"] = double(doc.paginas.size()) / (segundos / double(state.iterations()));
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
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PdfDirecto", BM_PdfDirecto)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_VistaPrevia500", BM_VistaPrevia500)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    return CorrerBenchmarks();
}
