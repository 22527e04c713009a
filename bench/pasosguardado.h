#pragma once

#include "referencias.h"

#include "platform/db/basedatos.h"

#include <functional>
#include <utility>
#include <vector>

// The timed steps of a save benchmark that sets a save beside its raw insert
// turn by turn (bench_notasproveedor, bench_guardadocontrarecibo).

// One step's times, turn by turn.
struct SerieGuardado
{
    std::vector<double> reloj;
    std::vector<double> proceso; // processor time (see RelojProcesador)
    // File kind: the pages the step wrote to the write-ahead log and the time
    // of copying them into the file (the checkpoint), off the clock.
    std::vector<double> paginas, copia;

    double mediana() const { return Mediana(reloj); }
    double cpu() const { return Mediana(proceso); }
};

// Times steps on one connection. Left to SQLite, the checkpoint falls in the
// commit that takes the log past 1,000 pages, whichever step's that is, and
// charges it with the pages of every step since the last: each step's own
// copy is timed apart instead, after the step.
class PasosGuardado
{
public:
    // Copies what the log holds first.
    explicit PasosGuardado(const BaseDatos &bd);
    // Runs `accion` and adds its times to `serie`.
    void medir(const std::function<void()> &accion, SerieGuardado &serie) const;

private:
    BaseDatos m_bd;
    RelojProcesador m_cpu;
};

// Prints a step against its reference at a size: the medians of the wall
// clock and of the processor time with their ratios and, on the file kind,
// the log's pages and copies and the ratio with each side's copy added.
// `que` names the step ("alta de 20 compras"), `referencia` the reference
// ("inserción directa de sus 21 filas").
void InformarPaso(const BaseDatos &bd, int partidas, const char *que, const SerieGuardado &paso, const char *referencia,
                  const SerieGuardado &ref);
