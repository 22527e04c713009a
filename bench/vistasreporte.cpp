#include "vistasreporte.h"

#include "printing/marco/frmvistareporte.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

bool PintarVistaReporte()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<FrmVistaReporte *>(w); v && v->isVisible()) {
            benchmark::DoNotOptimize(v->grab());
            return true;
        }
    }
    return false;
}

void CerrarVistasReporte()
{
    QList<QPointer<QWidget>> vistas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<FrmVistaReporte *>(w))
            vistas.append(QPointer<QWidget>(w));
    for (const QPointer<QWidget> &w : vistas)
        delete w.data();
}

void TurnosReporte::turno(benchmark::State &state, const BaseDatos &b, const std::function<void()> &hacerPrograma,
                          const std::function<qint64()> &hacerReferencia, const std::function<void()> &terminar)
{
    const RelojProcesador cpu(b);
    TurnoAlterno(
        int(programa.size()),
        [&] {
            const double antes = cpu.ahora();
            QElapsedTimer reloj;
            reloj.start();
            hacerPrograma();
            const double ms = reloj.nsecsElapsed() / 1e6;
            if (terminar) {
                terminar();
                conTabla.push_back(reloj.nsecsElapsed() / 1e6);
            }
            cpuPrograma.push_back(cpu.ahora() - antes);
            programa.push_back(ms);
            state.SetIterationTime(ms / 1000);
            CerrarVistasReporte();
        },
        [&] {
            const double antes = cpu.ahora();
            QElapsedTimer reloj;
            reloj.start();
            filas = hacerReferencia();
            referencia.push_back(reloj.nsecsElapsed() / 1e6);
            cpuReferencia.push_back(cpu.ahora() - antes);
        });
}

void TurnosReporte::medir(const RelojProcesador &cpu, const std::function<void()> &hacer, std::vector<double> &pared,
                          std::vector<double> &procesador)
{
    const double antes = cpu.ahora();
    QElapsedTimer reloj;
    reloj.start();
    hacer();
    pared.push_back(reloj.nsecsElapsed() / 1e6);
    procesador.push_back(cpu.ahora() - antes);
}

void TurnosReporte::informar(benchmark::State &state) const
{
    const double p = Mediana(programa), r = Mediana(referencia);
    state.counters["programa_ms"] = p;
    state.counters["referencia_ms"] = r;
    InformarRazon(state, p, r);
    const double cp = Mediana(cpuPrograma), cr = Mediana(cpuReferencia);
    state.counters["programa_cpu_ms"] = cp;
    state.counters["referencia_cpu_ms"] = cr;
    state.counters["razon_cpu"] = cr > 0 ? cp / cr : 0;
    state.counters["filas"] = double(filas);
    const std::pair<const char *, const std::vector<double> *> partes[] = {
        {"llenar_ms", &llenar},   {"escritura_ms", &escritura}, {"con_tabla_ms", &conTabla}, {"rejilla_ms", &rejilla},
        {"lectura_ms", &lectura}, {"impresion_ms", &impresion}, {"paginado_ms", &paginado}};
    for (const auto &[nombre, v] : partes)
        if (!v->empty())
            state.counters[nombre] = Mediana(*v);
}
