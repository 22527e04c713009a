// A list window on a table of a million rows: a bound grid must show its first
// screen at once, scroll to the end without stalling, and hold the rows in
// little memory. The database kind comes from VELTRANO_TIPO_PRUEBA, as in the
// tests ("Access": SQLite file, "Sql": PostgreSQL through VELTRANO_PG_*).
//
// Measured on the invoice lines that the generator makes (one million unless
// VELTRANO_BENCH_PARTIDAS says otherwise), every column shown:
// - BM_PrimeraPantalla: from binding the statement to the first screen painted;
// - BM_FinalArrastrando: the user dragging the scroll bar to the bottom again
//   and again until the last row has come (each drag reads one batch);
// - BM_FinalCtrlFin: Ctrl+End, which reads everything at once and shows the
//   last row;
// - BM_Cierre: closing a list that has read only its first screen.
// Counters: the process's resident memory (RSS) after the first screen and
// after the last row, and the bytes the grid's rows take.

#include "baseprueba.h"
#include "generador.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

const QString kSql = QStringLiteral("select * from [facturas detalles]");

// Resident memory of the process in megabytes.
double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linea : f.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

using Datos = EmpresaGenerada;

std::unique_ptr<Datos> datos;

Datos &datosGenerados()
{
    if (!datos) {
        datos = GenerarEmpresaDeLineas(PartidasPedidas());
        // What making the data took is given back, so the resident memory
        // measured afterwards is the grid's.
        malloc_trim(0);
    }
    return *datos;
}

// A list grid as the list windows lay it out: three fixed rows, one fixed column.
std::unique_ptr<Rejilla> nuevaLista()
{
    auto g = std::make_unique<Rejilla>();
    g->fijarColumnas(1);
    g->fijarFilas(3);
    g->fijarFilasFijas(3);
    g->fijarColumnasFijas(1);
    g->combinarFila(0);
    g->combinarFila(1);
    g->resize(1200, 800);
    g->show();
    QCoreApplication::processEvents();
    return g;
}

// Binds and paints the first screen; answers the seconds it took.
double primeraPantalla(Rejilla &g)
{
    QElapsedTimer reloj;
    reloj.start();
    g.enlazar(datosGenerados().base->bd(), kSql);
    g.viewport()->repaint();
    QCoreApplication::processEvents();
    return reloj.nsecsElapsed() / 1e9;
}

void BM_PrimeraPantalla(benchmark::State &state)
{
    datosGenerados();
    double rss = 0, rssAntes = 0;
    int filas = 0;
    for (auto _ : state) {
        auto g = nuevaLista();
        rssAntes = rssMb();
        state.SetIterationTime(primeraPantalla(*g));
        rss = rssMb();
        filas = g->filas() - g->filasFijas();
    }
    state.counters["filas_leidas"] = filas;
    state.counters["rss_mb"] = rss;
    state.counters["rss_antes_mb"] = rssAntes;
    state.counters["filas_tabla"] = double(datos->resultado.partidasFacturas);
}

void BM_FinalArrastrando(benchmark::State &state)
{
    datosGenerados();
    for (auto _ : state) {
        auto g = nuevaLista();
        primeraPantalla(*g);
        const double antes = rssMb();
        QElapsedTimer reloj;
        reloj.start();
        QScrollBar *barra = g->verticalScrollBar();
        int arrastres = 0;
        while (!g->lecturaCompleta()) {
            barra->setValue(barra->maximum());
            QCoreApplication::processEvents();
            ++arrastres;
        }
        barra->setValue(barra->maximum());
        g->viewport()->repaint();
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        state.counters["arrastres"] = arrastres;
        state.counters["filas"] = g->filas() - g->filasFijas();
        state.counters["rss_mb"] = rssMb();
        state.counters["rss_antes_mb"] = antes;
        state.counters["bytes_filas_mb"] = g->modelo()->lectura()->bytes() / 1048576.0;
    }
}

void BM_FinalCtrlFin(benchmark::State &state)
{
    datosGenerados();
    for (auto _ : state) {
        auto g = nuevaLista();
        primeraPantalla(*g);
        g->fijarCelda(g->filasFijas(), 1);
        g->setFocus();
        QElapsedTimer reloj;
        reloj.start();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::sendEvent(g.get(), &tecla);
        g->viewport()->repaint();
        QCoreApplication::processEvents();
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        state.counters["fila_actual"] = g->fila();
        state.counters["rss_mb"] = rssMb();
    }
}

void BM_Cierre(benchmark::State &state)
{
    datosGenerados();
    for (auto _ : state) {
        auto g = nuevaLista();
        primeraPantalla(*g);
        QElapsedTimer reloj;
        reloj.start();
        g.reset();
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_PrimeraPantalla/").c_str(), BM_PrimeraPantalla), 5);
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_Cierre/").c_str(), BM_Cierre), 5);
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_FinalArrastrando/").c_str(), BM_FinalArrastrando), 1,
                 benchmark::kSecond);
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_FinalCtrlFin/").c_str(), BM_FinalCtrlFin), 1,
                 benchmark::kSecond);
    const int rc = CorrerBenchmarks();
    datos.reset();
    return rc;
}
