#include "vistasreporte.h"

#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/frmvistareporte.h"
#include "soporte.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

void PrepararSesionReporte(const BaseDatos &b, const QDateTime &ahora)
{
    Entorno &e = entorno();
    e.base = b;
    e.sesion.Equipo = QStringLiteral("CAJA1");
    e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
    e.empresa.Nombre = QStringLiteral("COMERCIAL DEL BAJIO SA DE CV");
    InterfazGuion::instalar();
    fuentesExternas().reloj = [ahora] { return ahora; };
    fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
        QList<ImpresoraFalsa>{{QStringLiteral("CARTA"), {}, {}, {}}});
}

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

qint64 LeerCrudoReporte(const BaseDatos &b, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(b.qt());
    q.setForwardOnly(true);
    q.prepare(b.traducir(sql));
    for (const QVariant &v : valores)
        q.addBindValue(!b.esServidor() && v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate))
                                                                         : v);
    if (!q.exec())
        throw ErrorVeltrano(QStringLiteral("Referencia: ") + q.lastError().text());
    qint64 n = 0;
    while (q.next()) {
        for (int c = 0, k = q.record().count(); c < k; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void ImprimirPlanUnaVez(const BaseDatos &b, const QString &nombre, const QString &sql, const QVariantList &valores)
{
    static QSet<QString> impresos;
    if (impresos.contains(nombre))
        return;
    impresos.insert(nombre);
    QString plan;
    try {
        plan = PlanDe(b, sql, valores);
    } catch (const ErrorVeltrano &e) {
        std::printf("Plan %s (%s): sin plan: %s\n", qPrintable(nombre), TipoDeBench().c_str(),
                    qPrintable(e.descripcion()));
        return;
    }
    std::printf("Plan %s (%s, recorre una tabla: %s):\n  %s\n", qPrintable(nombre), TipoDeBench().c_str(),
                PlanRecorreTabla(plan) ? "sí" : "no",
                qPrintable(QString(plan).replace(QLatin1Char('\n'), QStringLiteral("\n  "))));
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
