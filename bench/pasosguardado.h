#pragma once

#include "referencias.h"

#include "platform/db/basedatos.h"

#include <functional>
#include <utility>
#include <vector>

// The timed steps of a save benchmark that sets a save beside its raw insert
// turn by turn (the document saves: bench_guardadofactura,
// bench_guardadoremision, bench_guardadonota, bench_guardadocompra,
// bench_ventatpv, bench_pagos, bench_notasproveedor,
// bench_guardadocontrarecibo).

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

// Times steps on one connection so that a save and its reference pay the same
// housekeeping. Left to SQLite, the checkpoint falls in the commit that takes
// the log past 1,000 pages, whichever step's that is, and charges it with the
// pages of every step since the last: before each step the log is copied
// into the file (whatever the set-up or the other side wrote), and the step's
// own copy is timed apart after it, both off the clock.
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

// The medians of a step and its reference and their ratios.
struct RazonGuardado
{
    double reloj = 0, referencia = 0, razon = 0;
    double proceso = 0, referenciaProceso = 0, razonProceso = 0;
};

// Prints a step against its reference at a size: the medians of the wall
// clock and of the processor time with their ratios (each marked when its
// floor is broken, AvisoSuelo), the machine's load average and, on the file
// kind, the log's pages and copies and the ratio with each side's copy added.
// `que` names the step ("alta de 20 compras"), `referencia` the reference
// ("inserción directa de sus 21 filas"). Answers the figures.
RazonGuardado InformarPaso(const BaseDatos &bd, int partidas, const char *que, const SerieGuardado &paso,
                           const char *referencia, const SerieGuardado &ref);
