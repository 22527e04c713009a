#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What every benchmark program of this folder shares around its own
// benchmarks; the program keeps its Qt application and its data.

// Google Benchmark's arguments; false, after its message, on one it does not
// know.
bool IniciarBenchmarks(int &argc, char **argv);

// A benchmark name with the run's database kind: "BM_Baja/" gives
// "BM_Baja/Sql" or "BM_Baja/Access".
std::string NombreBench(const std::string &nombre);
// The run's database kind as the names carry it.
std::string TipoDeBench();

// The sizes a benchmark runs at (the lines of its company): the list in
// VELTRANO_BENCH_TAMANOS ("10000,1000000"), else `porOmision`.
std::vector<int> TamanosDeBench(const char *porOmision = "10000,1000000");

// A registered benchmark timed by hand over a fixed number of iterations.
void TiempoManual(benchmark::internal::Benchmark *b, int iteraciones,
                  benchmark::TimeUnit unidad = benchmark::kMillisecond);

using FuncionBench = void (*)(benchmark::State &);

// Registers each of `pruebas` (name without the kind, function) with
// TiempoManual.
void RegistrarBenchmarks(std::initializer_list<std::pair<const char *, FuncionBench>> pruebas, int iteraciones);

// Prints "Razón <kind>: <texto> = r", r being the mean time of `clave` over
// that of `referencia` in `medias`; nothing when either is missing.
void ImprimirRazon(const std::map<std::string, double> &medias, const std::string &clave, const std::string &referencia,
                   const std::string &texto);

// Runs what was registered, then `informe` (the ratios a program prints); an
// ErrorVeltrano is printed and fails the run. Answers the exit code.
int CorrerBenchmarks(const std::function<void()> &informe = {});
