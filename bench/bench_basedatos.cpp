// Opening a table of a million rows through the db layer and reading its first
// 100 rows must take the same short time whatever the table's size: list windows
// open on whole tables. The database kind comes from VELTRANO_TIPO_PRUEBA, as in
// the tests ("Access": SQLite file, "Sql": PostgreSQL through VELTRANO_PG_*).
//
// The data are made once per run by the generator, into a fresh database; making
// them is itself measured (BM_Generar, rows per second).

#include "baseprueba.h"
#include "generador.h"
#include "platform/error.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <libpq-fe.h>
#include <memory>

namespace {

using Datos = EmpresaGenerada;

std::unique_ptr<Datos> datos;

Datos &datosGenerados()
{
    if (!datos) {
        auto d = GenerarEmpresaDeLineas(PartidasPedidas());
        VerificarEmpresa(d->base->bd());
        datos = std::move(d);
    }
    return *datos;
}

void BM_Generar(benchmark::State &state)
{
    for (auto _ : state) {
        const bool nuevos = !datos;
        const Datos &d = datosGenerados();
        if (!nuevos) {
            state.SkipWithError("los datos ya estaban hechos");
            return;
        }
        state.SetIterationTime(d.resultado.segundos);
    }
    const ResultadoGenerador &r = datos->resultado;
    state.counters["lineas_factura"] = double(r.partidasFacturas);
    state.counters["filas"] = double(r.filas);
    state.counters["lineas_factura/s"] = r.partidasFacturas / r.segundos;
    state.counters["filas/s"] = r.filas / r.segundos;
}

// A company with every kind of document the generator makes (invoices with
// payments, delivery notes, purchases, three stores), in a database of its own:
// the speed of the whole generator, and a check of all its data.
void BM_GenerarMixta(benchmark::State &state)
{
    ResultadoGenerador r;
    for (auto _ : state) {
        BasePrueba base;
        ParametrosGenerador p;
        p.facturas = 20000;
        p.remisiones = 20000;
        p.compras = 10000;
        p.tiendas = 3;
        r = GenerarEmpresa(base.bd(), p);
        state.SetIterationTime(r.segundos);
        VerificarEmpresa(base.bd());
    }
    state.counters["partidas"] = double(r.partidas);
    state.counters["filas"] = double(r.filas);
    state.counters["partidas/s"] = r.partidas / r.segundos;
    state.counters["filas/s"] = r.filas / r.segundos;
}

// The time from opening the statement to the 100th row read (every column of
// each row converted), and apart from it the time to close the statement early.
void Primeras100(benchmark::State &state, const QString &sql)
{
    Datos &d = datosGenerados();
    // On the server a lazy read holds its connection until its last row: it gets
    // one of its own, as a list window's read does.
    const BaseDatos lectura = d.base->bd().esServidor() ? d.base->bd().otraConexion() : d.base->bd();
    double cierreMs = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        auto c = std::make_unique<Consulta>(lectura, sql, Lectura::Perezosa);
        c->ejecutar();
        const int columnas = c->columnas();
        int filas = 0;
        while (filas < 100 && c->siguiente()) {
            for (int i = 0; i < columnas; ++i)
                benchmark::DoNotOptimize(c->valor(i));
            ++filas;
        }
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        if (filas != 100) {
            state.SkipWithError("la tabla tiene menos de 100 filas");
            return;
        }
        QElapsedTimer cierre;
        cierre.start();
        c.reset();
        cierreMs += cierre.nsecsElapsed() / 1e6;
    }
    state.counters["filas_tabla"] = double(datos->resultado.partidasFacturas);
    state.counters["cierre_ms"] = cierreMs / double(state.iterations());
}

// Stops the statement running on the server connection (a query cancel).
void cancelarEnServidor(const BaseDatos &bd)
{
    const QVariant h = bd.qt().driver()->handle();
    if (qstrcmp(h.typeName(), "pg_conn*") != 0)
        return;
    PGconn *conexion = *static_cast<PGconn *const *>(h.constData());
    if (PGcancel *c = PQgetCancel(conexion)) {
        char error[256];
        PQcancel(c, error, sizeof error);
        PQfreeCancel(c);
    }
}

// The same read done straight on QtSql, to compare with the db layer's own lazy
// read on the server: the statement sent as it is, not prepared (a prepared statement
// run with EXECUTE is first materialized whole on the server, so its first row
// waits for the last one; a plain statement streams its rows as they are found),
// and, when it is closed before its last row, cancelled on the server (otherwise
// closing it reads and throws away every row left).
void Primeras100Directas(benchmark::State &state, const QString &sql)
{
    Datos &d = datosGenerados();
    const BaseDatos lectura = d.base->bd().esServidor() ? d.base->bd().otraConexion() : d.base->bd();
    double cierreMs = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        auto q = std::make_unique<QSqlQuery>(lectura.qt());
        q->setForwardOnly(true);
        if (!q->exec(lectura.traducir(sql))) {
            state.SkipWithError(q->lastError().text().toUtf8().constData());
            return;
        }
        const int columnas = q->record().count();
        int filas = 0;
        while (filas < 100 && q->next()) {
            for (int i = 0; i < columnas; ++i)
                benchmark::DoNotOptimize(q->value(i));
            ++filas;
        }
        state.SetIterationTime(reloj.nsecsElapsed() / 1e9);
        if (filas != 100) {
            state.SkipWithError("la tabla tiene menos de 100 filas");
            return;
        }
        QElapsedTimer cierre;
        cierre.start();
        if (lectura.esServidor())
            cancelarEnServidor(lectura);
        q.reset();
        cierreMs += cierre.nsecsElapsed() / 1e6;
    }
    state.counters["filas_tabla"] = double(datos->resultado.partidasFacturas);
    state.counters["cierre_ms"] = cierreMs / double(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_Generar/").c_str(), BM_Generar), 1, benchmark::kSecond);
    // Each iteration also closes the statement early, which may cost more than the
    // read itself: a fixed number of iterations keeps the run short.
    const QString todas = QStringLiteral("select * from [facturas detalles]");
    const QString ordenadas = QStringLiteral("select * from [facturas detalles] order by factura");
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_Primeras100/").c_str(), Primeras100, todas), 20);
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_Primeras100Ordenadas/").c_str(), Primeras100, ordenadas),
                 20);
    TiempoManual(
        benchmark::RegisterBenchmark(NombreBench("BM_Primeras100Directas/").c_str(), Primeras100Directas, todas), 20);
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_Primeras100OrdenadasDirectas/").c_str(),
                                              Primeras100Directas, ordenadas),
                 20);
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_GenerarMixta/").c_str(), BM_GenerarMixta), 1,
                 benchmark::kSecond);
    const int rc = CorrerBenchmarks();
    datos.reset();
    return rc;
}
