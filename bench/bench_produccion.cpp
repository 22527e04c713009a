// The production order saves as the user waits for them, in companies of
// 10,000 and 1,000,000 production lines: purchases of five lines, with one
// production order per purchase whose components are the purchase's lines
// (a quarter of the orders finished).
//
// The add save of an order of 200 components (its folio under the series'
// lock, header, lines through the cost chain, the consumption taken from
// warehouse 1 per code in one statement, the finished product's cost and
// prices), then the edit save of the same order with another quantity (the
// stored row re-read and locked, the stored consumption given back, the lines
// replaced, the new consumption taken, the cost again). The reference is the
// raw insert of the order's 201 rows as the save stored them, in one
// transaction through the driver's own calls; reference and save turns
// alternate. On the file kind the write-ahead log is copied back into the
// file after each timed step, off the clock, and timed apart (see
// bench_traspasos.cpp); a second ratio adds it to both sides.
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_produccion
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h). VELTRANO_BENCH_TURNOS=1 prints
// every turn's times. VELTRANO_BENCH_PERFIL=1 adds one profiled add save per
// size on the file kind: every statement with its time.
#include "empresaencache.h"
#include "inventory/produccion/guardadoproduccion.h"
#include "platform/error.h"
#include "referencias.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kTurnos = 11;
constexpr int kComponentes = 200;

ParametrosGenerador parametros(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    return p;
}

// One production order per purchase, its components the purchase's lines.
void copiarOrdenes(const BaseDatos &bd)
{
    if (bd.escalar(QStringLiteral("select count(*) from produccion")).toInt() > 0)
        return;
    QElapsedTimer t;
    t.start();
    UnidadDeTrabajo u(bd);
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into produccion (produccion, serie, folio, cliente, codigo, cantidad, operadorinicia, "
        "operadortermina, obs, costo, fecha, status, termino, usuario, equipo, periodo, [motivo de baja]) "
        "select replace(compra, '-', '-P'), 'P', folio, 1, (select min(codigo) from [compras detalles] d "
        "where d.compra = compras.compra), 1, 'JUAN', 'PEDRO', 'ORDEN', 0, fecha, "
        "case when folio % 4 = 0 then 'CERRADA' else 'EN PROCESO' end, "
        "case when folio % 4 = 0 then fecha else null end, usuario, equipo, periodo, '' from compras")));
    bd.ejecutar(bd.traducir(QStringLiteral(
        "insert into [produccion detalles] (produccion, fecha, item, codigo, descripcion, unidad, cantidad, "
        "consumo, costo, total) select replace(compra, '-', '-P'), fecha, item, codigo, descripcion, unidad, "
        "cantidad, cantidad, precio, cantidad * precio from [compras detalles]")));
    u.confirmar();
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    std::printf("Órdenes de producción copiadas en %.1f s\n", t.nsecsElapsed() / 1e9);
}

ContextoGuardadoProduccion contexto(const EmpresaDeGuardado &e, const QString &clave = QString())
{
    ContextoGuardadoProduccion ctx;
    ctx.bd = e.bd();
    ctx.sesion.Usuario = QStringLiteral("JUAN");
    ctx.sesion.Equipo = QStringLiteral("TALLER1");
    // An administrator: the benchmark's order dates lie in an earlier month.
    ctx.sesion.Administrador = true;
    ctx.empresa.EnCompras_Modificar_Costos_y_Precios = true;
    ctx.empresa.EnCompras_Modificar_Al_Ultimo_Costo = true;
    ctx.empresa.Aplicar_Utilidad_Aritmetica = true;
    ctx.clave = clave;
    ctx.fechaCargada = QDate(2024, 6, 1);
    return ctx;
}

DatosProduccion nuevaOrden(const EmpresaDeGuardado &e)
{
    DatosProduccion d;
    d.Serie = QStringLiteral("A");
    d.Cliente = 1;
    d.Codigo = e.codigos.at(0);
    d.Cantidad = 10;
    d.OperadorInicia = QStringLiteral("JUAN");
    d.OperadorTermina = QStringLiteral("PEDRO");
    d.Obs = QStringLiteral("ORDEN");
    d.Fecha = QDate(2024, 6, 1);
    d.Status = kEnProceso.toString();
    for (int i = 0; i < kComponentes; ++i) {
        PartidaProduccion p;
        p.Item = i + 1;
        p.Codigo = e.codigos.at((1 + i * 11) % e.codigos.size());
        p.Descripcion = QStringLiteral("PRODUCTO ") + p.Codigo;
        p.Unidad = QStringLiteral("PZA");
        p.Cantidad = 0.5 + i % 7;
        p.Costo = 5.125 + i % 13;
        d.Partidas << p;
    }
    return d;
}

QString comprobado(const ResultadoGuardadoProduccion &r)
{
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("La orden no se guardó: ") + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r.clave;
}

struct MedidaGuardado
{
    double alta = 0, cambio = 0, referencia = 0;
    double cpuAlta = 0, cpuCambio = 0, cpuReferencia = 0;
    double altaConCopia = 0, referenciaConCopia = 0;
};

// The write-ahead log copied into the file; its time in ms. Nothing on the
// server kind.
double copiarRegistro(const BaseDatos &bd)
{
    if (bd.esServidor())
        return 0;
    QElapsedTimer t;
    t.start();
    bd.escalar(QStringLiteral("pragma wal_checkpoint(passive)"));
    return t.nsecsElapsed() / 1e6;
}

MedidaGuardado medirGuardado(EmpresaDeGuardado &e)
{
    const QString modelo = comprobado(GuardarProduccion(contexto(e), nuevaOrden(e), true));
    InsercionDirecta ref(e.bd(), QStringLiteral("produccion"), QStringLiteral("produccion"), modelo);
    const RelojProcesador cpu(e.bd());
    const bool cadaTurno = qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS");
    std::vector<double> a, c, r, ca, cc, cr, ka, kc, kr;
    copiarRegistro(e.bd());
    for (int i = 1; i <= kTurnos; ++i) {
        DatosProduccion d = nuevaOrden(e);
        QElapsedTimer t;
        t.start();
        double p = cpu.ahora();
        ref.insertar(++e.siguienteReferencia);
        r.push_back(t.nsecsElapsed() / 1e6);
        cr.push_back(cpu.ahora() - p);
        kr.push_back(copiarRegistro(e.bd()));
        t.restart();
        p = cpu.ahora();
        const QString clave = comprobado(GuardarProduccion(contexto(e), d, true));
        a.push_back(t.nsecsElapsed() / 1e6);
        ca.push_back(cpu.ahora() - p);
        ka.push_back(copiarRegistro(e.bd()));
        d.Cantidad = 12;
        d.Partidas.removeLast();
        t.restart();
        p = cpu.ahora();
        comprobado(GuardarProduccion(contexto(e, clave), d, false));
        c.push_back(t.nsecsElapsed() / 1e6);
        cc.push_back(cpu.ahora() - p);
        kc.push_back(copiarRegistro(e.bd()));
        if (cadaTurno)
            std::printf("  turno %2d: directa %6.2f (%6.2f) + %5.2f ms, alta %6.2f (%6.2f) + %5.2f ms, "
                        "cambio %6.2f (%6.2f) + %5.2f ms\n",
                        i, r.back(), cr.back(), kr.back(), a.back(), ca.back(), ka.back(), c.back(), cc.back(),
                        kc.back());
    }
    std::vector<double> ak, rk;
    for (size_t i = 0; i < a.size(); ++i) {
        ak.push_back(a[i] + ka[i]);
        rk.push_back(r[i] + kr[i]);
    }
    MedidaGuardado m{Mediana(a), Mediana(c), Mediana(r), Mediana(ca), Mediana(cc), Mediana(cr)};
    m.altaConCopia = Mediana(ak);
    m.referenciaConCopia = Mediana(rk);
    return m;
}

// One add save with every statement's time (file kind).
void perfilar(EmpresaDeGuardado &e)
{
    if (e.bd().esServidor())
        return;
    copiarRegistro(e.bd());
    const DatosProduccion d = nuevaOrden(e);
    double total = 0;
    const std::vector<TiempoSentencia> sentencias = PerfilarSentencias(
        e.bd(), [&] { comprobado(GuardarProduccion(contexto(e), d, true)); }, total);
    std::printf("Perfil del alta: %.2f ms en total, %.2f ms en sentencias\n", total, SumaSentencias(sentencias));
    ImprimirSentencias(sentencias, 150);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::map<int, MedidaGuardado> medidas;
    try {
        for (const int partidas : TamanosDeBench()) {
            EmpresaDeGuardado e(QStringLiteral("compras"), partidas, parametros(partidas), "de compra", 1000000);
            copiarOrdenes(e.bd());
            const MedidaGuardado m = medirGuardado(e);
            medidas[partidas] = m;
            std::printf("%s %9d partidas: alta %8.2f ms, cambio %8.2f ms, inserción directa %7.2f ms, "
                        "razón alta %.2f, razón cambio %.2f\n",
                        TipoDeBench().c_str(), partidas, m.alta, m.cambio, m.referencia, m.alta / m.referencia,
                        m.cambio / m.referencia);
            std::printf("%s %9d partidas, tiempo de procesador: alta %8.2f ms, cambio %8.2f ms, inserción directa "
                        "%7.2f ms, razón alta %.2f, razón cambio %.2f\n",
                        TipoDeBench().c_str(), partidas, m.cpuAlta, m.cpuCambio, m.cpuReferencia,
                        m.cpuAlta / m.cpuReferencia, m.cpuCambio / m.cpuReferencia);
            if (!e.bd().esServidor())
                std::printf("%s %9d partidas, con la copia del registro de cada paso: alta %8.2f ms, inserción "
                            "directa %7.2f ms, razón alta %.2f\n",
                            TipoDeBench().c_str(), partidas, m.altaConCopia, m.referenciaConCopia,
                            m.altaConCopia / m.referenciaConCopia);
            std::fflush(stdout);
            if (qEnvironmentVariableIntValue("VELTRANO_BENCH_PERFIL"))
                perfilar(e);
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const auto a = medidas.find(10000);
    const auto b = medidas.find(1000000);
    if (a != medidas.end() && b != medidas.end())
        std::printf("%s alta a 1,000,000 / a 10,000 partidas = %.2f; cambio = %.2f\n", TipoDeBench().c_str(),
                    b->second.alta / a->second.alta, b->second.cambio / a->second.cambio);
    return 0;
}
