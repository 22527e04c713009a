// The sales reports at size: a generated company of 100,000 invoices of ten
// lines each (1,000,000 `[facturas detalles]` rows) over 2023 and 2024, every
// invoice a CFD one, with a credit note for one invoice in twenty. The
// database kind comes from VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_ImprimirMes, BM_ImprimirAnio: every print entry of the invoices by
//   customer, agent and brand, the most-sold products and the monthly report
//   for the tax authority, over March 2024 and over 2024 (the monthly report
//   over its month both times): what Ctrl+1 does up to the preview's first
//   page (the grid run to its first screen, the layout's command read whole
//   and its pages laid out), against its floor, the raw statements of the
//   same rows read to the last through the driver's own calls (the grid's
//   first 100 rows, then the command's parent and child). One line per entry
//   with both medians and the ratio; counter `razon` the worst.
// - BM_RejillaMes: each entry's grid to its first screen against the raw
//   first 100 rows of its statement.
// The plans of the monthly report's statement are printed once.

#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/grid/rejilla.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/inicioreporte.h"
#include "printing/marco/tablareporte.h"
#include "referencias.h"
#include "reports/productos/layoutsvendidas.h"
#include "reports/ventas/informesat.h"
#include "reports/ventas/layoutsventas.h"
#include "reports/ventas/sentenciasventas.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 3;

std::unique_ptr<EmpresaEnCache> empresaReportes;

const BaseDatos &bdReportes()
{
    if (!empresaReportes) {
        ParametrosGenerador p;
        p.facturas = 100000;
        p.partidasPorFactura = 10;
        empresaReportes = std::make_unique<EmpresaEnCache>(QStringLiteral("reportes-1000000"), p);
        const BaseDatos &b = empresaReportes->bd();
        entorno().base = b;
        UnidadDeTrabajo t(b);
        b.ejecutar(
            QStringLiteral("update facturas set esquema = 'CFD', noaprobacion = '1234', anoaprobacion = '2012'"));
        b.ejecutar(QStringLiteral(
            "insert into [notas cliente] (nota, serie, folio, egreso, cliente, metodo, fecha, hora, importe, subtotal, "
            "iva, total, status, esquema, moneda, tipocambio, tienda, usuario, equipo, periodo) select "
            "cast(folio as varchar(11)) || '-N', 'N', folio, folio, cliente, metodo, fecha, hora, subtotal / 10, "
            "subtotal / 10, iva / 10, total / 10, 'ALTA', 'CFD', 'MXN', 1, tienda, usuario, equipo, periodo from "
            "facturas where folio % 20 = 0"));
        t.confirmar();
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    }
    return empresaReportes->bd();
}

struct Entrada
{
    QString nombre;
    QString layout;
    std::function<SentenciaVentas(const FiltrosVentas &)> rejilla;
    std::function<ComandoJerarquico(const FiltrosVentas &)> comando;
};

QList<Entrada> entradas()
{
    const BaseDatos &bd = bdReportes();
    QList<Entrada> r;
    for (int e : {VcUtilidad, VcRelacion, VcProductos, VcVentas, VcFacturas, VcResumen, VcMensual, VcPotenciales})
        r << Entrada{QStringLiteral("clientes ") + EntradasVentasClientes().at(e), LayoutVentasClientes(e),
                     [&bd, e](const FiltrosVentas &f) { return SentenciaVentasClientes(bd, e, true, f); },
                     [&bd, e](const FiltrosVentas &f) { return ComandoVentasClientes(bd, e, f); }};
    for (int e : {VaUtilidad, VaProductos, VaVentas})
        r << Entrada{QStringLiteral("agentes ") + EntradasVentasAgentes().at(e), LayoutVentasAgentes(e),
                     [](const FiltrosVentas &f) { return SentenciaVentasAgentes(f); },
                     [&bd, e](const FiltrosVentas &f) { return ComandoVentasAgentes(bd, e, f); }};
    r << Entrada{QStringLiteral("marcas RELACION"), QStringLiteral("PrnVentasMarcas1"),
                 [](const FiltrosVentas &f) { return SentenciaVentasMarcas(f); },
                 [](const FiltrosVentas &f) {
                     const SentenciaVentas s = SentenciaVentasMarcas(f);
                     return ComandoJerarquico(s.sql, s.valores);
                 }};
    for (int e : {PvMarcas, PvLineas, PvClientes, PvCodigos})
        r << Entrada{QStringLiteral("vendidos ") + EntradasVendidos().at(e), LayoutVendidos(e),
                     [e](const FiltrosVentas &f) { return SentenciaVendidos(e, false, f); },
                     [e](const FiltrosVentas &f) { return ComandoVendidos(e, false, f); }};
    const auto informe = [&bd](const FiltrosVentas &f) {
        const FiltroInforme i{f.hasta, QStringLiteral("CFD")};
        return SentenciaInforme(bd, i, CifrasDeclaradasInforme(bd, i, QString()));
    };
    r << Entrada{QStringLiteral("informe SAT"), QStringLiteral("PrnInforme1"), informe,
                 [informe](const FiltrosVentas &f) {
                     const SentenciaVentas s = informe(f);
                     return ComandoJerarquico(s.sql, s.valores);
                 }};
    return r;
}

const TablaReporte &tablaDe(const QString &nombre)
{
    for (const QList<TablaReporte> *t : {&TablasVentas(), &TablasVendidas()})
        for (const TablaReporte &x : *t)
            if (x.nombre == nombre)
                return x;
    qFatal("sin tabla %s", qPrintable(nombre));
}

double msDesde(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The grid of the entry bound and its first screen read, as the window binds it.
double rejilla(const SentenciaVentas &s)
{
    QElapsedTimer t;
    t.start();
    Rejilla g;
    g.fijarColumnasFijas(1);
    g.fijarFilasFijas(1);
    g.resize(1000, 600);
    g.enlazar(bdReportes(), s.sql, s.valores);
    for (int f = 1; f < std::min(g.filas(), 40); ++f)
        (void)g.texto(f, 1);
    return msDesde(t);
}

// Every statement of a command read to its last row through the driver.
double comandoCrudo(const BaseDatos &bd, const ComandoJerarquico &c)
{
    qint64 filas = 0;
    double s = LecturaCompleta(bd, bd.sql(c.formaAccess, c.formaSqlServer), filas, c.valores);
    for (const CapituloComando &h : c.capitulos)
        s += LecturaCompleta(bd, bd.sql(h.formaAccess, h.formaSqlServer), filas, h.valores);
    return s * 1e3;
}

void imprimir(benchmark::State &state, const FiltrosVentas &filtros, const char *periodo)
{
    const BaseDatos &bd = bdReportes();
    const QList<Entrada> lista = entradas();
    double peor = 0;
    for (auto _ : state) {
        for (const Entrada &e : lista) {
            std::vector<double> programa, referencia;
            int paginas = 0;
            for (int turno = 0; turno < kTurnos; ++turno) {
                if (!programa.empty() && programa.back() < 0)
                    break;
                TurnoAlterno(
                    turno,
                    [&] {
                        QElapsedTimer t;
                        t.start();
                        rejilla(e.rejilla(filtros));
                        const FilasReporte filas = LeerFilasReporte(bd, e.comando(filtros));
                        if (filas.vacia()) {
                            std::printf("%s: sin filas\n", qPrintable(e.nombre));
                            programa.push_back(-1);
                            return;
                        }
                        const DocumentoReporte doc = PaginarReporte(DisenoDeTabla(tablaDe(e.layout)), filas,
                                                                    QDateTime::currentDateTime());
                        paginas = int(doc.paginas.size());
                        programa.push_back(msDesde(t));
                    },
                    [&] {
                        const SentenciaVentas s = e.rejilla(filtros);
                        const double primeras = LecturaDirecta(bd, s.sql, 100, s.valores) * 1e3;
                        referencia.push_back(primeras + comandoCrudo(bd, e.comando(filtros)));
                    });
            }
            const double p = Mediana(programa), r = Mediana(referencia);
            peor = std::max(peor, r > 0 ? p / r : 0);
            std::printf("%s %s %-24s %6d páginas  programa %9.1f ms  crudo %9.1f ms  razón %.2f\n",
                        TipoDeBench().c_str(), periodo, qPrintable(e.nombre), paginas, p, r, r > 0 ? p / r : 0);
            std::fflush(stdout);
        }
        state.SetIterationTime(1);
    }
    state.counters["razon"] = peor;
}

FiltrosVentas periodo(const QDate &desde, const QDate &hasta)
{
    FiltrosVentas f;
    f.desde = desde;
    f.hasta = hasta;
    return f;
}

void BM_ImprimirMes(benchmark::State &state)
{
    imprimir(state, periodo(QDate(2024, 3, 1), QDate(2024, 3, 31)), "mes");
}

void BM_ImprimirAnio(benchmark::State &state)
{
    imprimir(state, periodo(QDate(2024, 1, 1), QDate(2024, 12, 31)), "año");
}

void BM_RejillaMes(benchmark::State &state)
{
    const BaseDatos &bd = bdReportes();
    const FiltrosVentas f = periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    double peor = 0;
    for (auto _ : state) {
        for (const Entrada &e : entradas()) {
            std::vector<double> programa, referencia;
            const SentenciaVentas s = e.rejilla(f);
            for (int turno = 0; turno < kTurnos; ++turno)
                TurnoAlterno(
                    turno, [&] { programa.push_back(rejilla(s)); },
                    [&] { referencia.push_back(LecturaDirecta(bd, s.sql, 100, s.valores) * 1e3); });
            const double p = Mediana(programa), r = Mediana(referencia);
            peor = std::max(peor, r > 0 ? p / r : 0);
            std::printf("%s rejilla %-24s programa %8.1f ms  crudo %8.1f ms  razón %.2f\n", TipoDeBench().c_str(),
                        qPrintable(e.nombre), p, r, r > 0 ? p / r : 0);
            std::fflush(stdout);
        }
        const FiltroInforme i{QDate(2024, 3, 31), QStringLiteral("CFD")};
        const SentenciaVentas s = SentenciaInforme(bd, i);
        std::printf("Plan del informe SAT (%s):\n%s\n", TipoDeBench().c_str(),
                    qPrintable(PlanDe(bd, s.sql, s.valores)));
        state.SetIterationTime(1);
    }
    state.counters["razon"] = peor;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks(
        {{"BM_RejillaMes/", BM_RejillaMes}, {"BM_ImprimirMes/", BM_ImprimirMes}, {"BM_ImprimirAnio/", BM_ImprimirAnio}},
        1);
    const int rc = CorrerBenchmarks();
    empresaReportes.reset();
    return rc;
}
