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
    QElapsedTimer t;
    t.start();
    const double p = m_cpu.ahora();
    accion();
    serie.reloj.push_back(t.nsecsElapsed() / 1e6);
    serie.proceso.push_back(m_cpu.ahora() - p);
    const auto [ms, paginas] = CopiarRegistroContado(m_bd);
    serie.copia.push_back(ms);
    serie.paginas.push_back(paginas);
}

void InformarPaso(const BaseDatos &bd, int partidas, const char *que, const SerieGuardado &paso, const char *referencia,
                  const SerieGuardado &ref)
{
    const std::string tipo = TipoDeBench();
    std::printf("%s %9d partidas: %s %8.2f ms, %s %7.2f ms, razón %.2f; procesador %.2f / %.2f ms, razón %.2f\n",
                tipo.c_str(), partidas, que, paso.mediana(), referencia, ref.mediana(), paso.mediana() / ref.mediana(),
                paso.cpu(), ref.cpu(), paso.cpu() / ref.cpu());
    if (!bd.esServidor())
        std::printf("%s %9d partidas, registro: %.0f páginas (copia %.2f ms), referencia %.0f páginas (copia %.2f "
                    "ms); con su copia, razón %.2f\n",
                    tipo.c_str(), partidas, Mediana(paso.paginas), Mediana(paso.copia), Mediana(ref.paginas),
                    Mediana(ref.copia), (paso.mediana() + Mediana(paso.copia)) / (ref.mediana() + Mediana(ref.copia)));
}
