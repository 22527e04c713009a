#pragma once

#include "referencias.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

// The report benchmarks time a print up to its preview's first page: the
// preview just shown painted, and every preview closed between turns.

// The session a report benchmark runs its windows in: the company's database,
// a workstation and user, the company's name, the scripted ui, the clock fixed
// at `ahora` and a fake letter printer.
void PrepararSesionReporte(const BaseDatos &b, const QDateTime &ahora);

// Paints the first visible preview; false when none is shown.
bool PintarVistaReporte();

// Deletes every preview window left open.
void CerrarVistasReporte();

// Reads a statement (the program's form) to its end through Qt's driver,
// every value asked for, the values bound as the program's layer binds them
// (a date as its ISO text on the file kind); answers its rows. Throws on a
// statement the database refuses.
qint64 LeerCrudoReporte(const BaseDatos &b, const QString &sql, const QVariantList &valores);

// Prints the statement's plan (PlanDe) once per name, and whether it walks a
// whole table.
void ImprimirPlanUnaVez(const BaseDatos &b, const QString &nombre, const QString &sql, const QVariantList &valores);

// The turns of one report entry: the program's Ctrl+1 and the raw read
// alternating, each on the wall clock and on the processor clock, and where
// the program's time goes (whichever parts a benchmark measures).
struct TurnosReporte
{
    std::vector<double> programa, referencia, cpuPrograma, cpuReferencia;
    // The parts: the rows read and built, the work table written apart, the
    // run with it, the grid's run alone (F5: its first screen and its count),
    // the print's rows read (Ctrl+1's one read where the grid shares them),
    // the print, its pages counted with the first laid out.
    std::vector<double> llenar, escritura, conTabla, rejilla, lectura, impresion, paginado;
    qint64 filas = 0;

    // One turn, program and raw read in alternating order; `terminar`, what
    // the program still does after the user has the page, counts as the
    // program's processor time (and its wall time apart, conTabla).
    void turno(benchmark::State &state, const BaseDatos &b, const std::function<void()> &hacerPrograma,
               const std::function<qint64()> &hacerReferencia, const std::function<void()> &terminar = {});
    // One measure of `hacer` into a wall and a processor series.
    static void medir(const RelojProcesador &cpu, const std::function<void()> &hacer, std::vector<double> &pared,
                      std::vector<double> &procesador);
    // The medians as counters: programa_ms, referencia_ms, razon, their
    // processor forms, filas, and each part measured.
    void informar(benchmark::State &state) const;
};
