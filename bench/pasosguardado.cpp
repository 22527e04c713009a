/*
 * Times a save and its reference one step at a time and prints their medians against each other.
 * Each step is framed by two checkpoints outside both clocks, the second of which supplies the
 * step's own page count and copy time. The series gather one entry per finished step, and
 * InformarPaso later reduces them to medians and ratios.
 */
#include "pasosguardado.h"

#include "soporte.h"

#include <QElapsedTimer>

#include <cstdio>

PasosGuardado::PasosGuardado(const BaseDatos &bd)
    : m_bd(bd)
    , m_cpu(bd)
{
    CopiarRegistroContado(m_bd);
}

void PasosGuardado::medir(const std::function<void()> &accion, SerieGuardado &serie) const
{
    CopiarRegistro(m_bd);
    QElapsedTimer t;
    t.start();
    const double p = m_cpu.ahora();
    accion();
    // The entries go in only after `accion` returns, so a step that throws leaves the four vectors
    // at equal length. The second processor reading comes after the wall clock has been read.
    serie.reloj.push_back(t.nsecsElapsed() / 1e6);
    serie.proceso.push_back(m_cpu.ahora() - p);
    const auto [ms, paginas] = CopiarRegistroContado(m_bd);
    serie.copia.push_back(ms);
    serie.paginas.push_back(paginas);
}

RazonGuardado InformarPaso(const BaseDatos &bd, int partidas, const char *que, const SerieGuardado &paso,
                           const char *referencia, const SerieGuardado &ref)
{
    RazonGuardado r;
    r.reloj = paso.mediana();
    r.referencia = ref.mediana();
    r.proceso = paso.cpu();
    r.referenciaProceso = ref.cpu();
    // A reference median of 0, as an empty series gives, yields a ratio of 0 instead of a division
    // by zero.
    r.razon = r.referencia > 0 ? r.reloj / r.referencia : 0;
    r.razonProceso = r.referenciaProceso > 0 ? r.proceso / r.referenciaProceso : 0;
    const std::string tipo = TipoDeBench();
    std::printf("%s %9d partidas: %s %8.2f ms, %s %7.2f ms, razón %.2f%s; procesador %.2f / %.2f ms, razón %.2f%s; "
                "carga %.1f\n",
                tipo.c_str(), partidas, que, r.reloj, referencia, r.referencia, r.razon, AvisoSuelo(r.razon), r.proceso,
                r.referenciaProceso, r.razonProceso, AvisoSuelo(r.razonProceso), CargaMaquina());
    if (!bd.esServidor())
        std::printf("%s %9d partidas, registro: %.0f páginas (copia %.2f ms), referencia %.0f páginas (copia %.2f "
                    "ms); con su copia, razón %.2f\n",
                    tipo.c_str(), partidas, Mediana(paso.paginas), Mediana(paso.copia), Mediana(ref.paginas),
                    Mediana(ref.copia), (paso.mediana() + Mediana(paso.copia)) / (ref.mediana() + Mediana(ref.copia)));
    std::fflush(stdout);
    return r;
}
