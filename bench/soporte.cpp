/*
 * Carries a benchmark program from its arguments to its exit code. Registered names end in the
 * run's database kind, so results of both kinds can be told apart, and ImprimirRazon labels its
 * ratios the same way. Registration belongs between IniciarBenchmarks and CorrerBenchmarks, since
 * the latter runs what is registered and then shuts the library down.
 */
#include "soporte.h"

#include "baseprueba.h"

#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"

#include <QString>

#include <cstdio>

namespace {

// Before main, so before any thread: the benchmarks run with the time zone the
// program's start-up fixes.
const bool zonaFijada = (FijarZonaHorariaDelProceso(), true);

} // namespace

bool IniciarBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

std::string TipoDeBench()
{
    return BasePrueba::tipoDePrueba() == TipoBase::Sql ? "Sql" : "Access";
}

std::string NombreBench(const std::string &nombre)
{
    return nombre + TipoDeBench();
}

std::vector<int> TamanosDeBench(const char *porOmision)
{
    std::vector<int> tamanos;
    // Empty pieces are dropped, so "500,,2000" gives two sizes. The default applies when the
    // variable is unset; set but empty, it gives no sizes.
    for (const QString &s : qEnvironmentVariable("VELTRANO_BENCH_TAMANOS", QString::fromLatin1(porOmision))
                                .split(QLatin1Char(','), Qt::SkipEmptyParts))
        tamanos.push_back(s.toInt());
    return tamanos;
}

void TiempoManual(benchmark::internal::Benchmark *b, int iteraciones, benchmark::TimeUnit unidad)
{
    // With manual time the library counts what the function passes to SetIterationTime, not the
    // loop's own duration.
    b->Iterations(iteraciones)->UseManualTime()->Unit(unidad);
}

void RegistrarBenchmarks(std::initializer_list<std::pair<const char *, FuncionBench>> pruebas, int iteraciones)
{
    for (const auto &[nombre, funcion] : pruebas)
        TiempoManual(benchmark::RegisterBenchmark(NombreBench(nombre).c_str(), funcion), iteraciones);
}

void ImprimirRazon(const std::map<std::string, double> &medias, const std::string &clave, const std::string &referencia,
                   const std::string &texto)
{
    const auto a = medias.find(clave);
    const auto b = medias.find(referencia);
    if (a != medias.end() && b != medias.end() && b->second > 0)
        std::printf("Razón %s: %s = %.2f\n", TipoDeBench().c_str(), texto.c_str(), a->second / b->second);
}

int CorrerBenchmarks(const std::function<void()> &informe)
{
    int rc = 0;
    try {
        benchmark::RunSpecifiedBenchmarks();
        // The report runs inside the try, so its ErrorVeltrano also gives 1 and still reaches
        // Shutdown.
        if (informe)
            informe();
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    benchmark::Shutdown();
    return rc;
}
