// The overdue, projection and aging reports at size: a generated company of
// about a million invoice lines (VELTRANO_BENCH_TAMANOS, first size) and a
// million purchase lines, kept between runs (EmpresaEnCache), every document
// of the copy on 30 days' credit and a credit note on one invoice in ten.
// The database kind comes from VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_Cartera/<report>/<RESUMEN|DETALLES>/<mes|anio>: Ctrl+1 of the window
//   at a cut-off at the end of the data's first month or first year (the
//   documents dated up to it): the source read, the work table written, the
//   grid bound, the layout's rows, its pages counted and the first painted in
//   the preview; against the report's source statement read to its end
//   over the same connection as the run reads it (LeerComoPrograma: the
//   database layer's stream, every value taken, nothing made of the rows).
// - BM_Antiguedad/<RESUMEN|DETALLES>/<mes|anio>: the aging run to its
//   preview, against its own statement read to its end.
//
// Turns alternate (TurnoAlterno). Counters: `programa_ms`, `referencia_ms`,
// `razon` (medians of the wall clock), `programa_cpu_ms`,
// `referencia_cpu_ms`, `razon_cpu` (of the processor clock, RelojProcesador),
// `filas` (the raw statement's rows); and where the time goes, each timed
// apart after the turn: `llenar_ms` (the source read and the work table
// written, its rows kept), `rejilla_ms` (the run without the print: F5, the
// work table included), `lectura_ms` (the aging's one read of its statement
// that Ctrl+1 shows and prints), `impresion_ms` (the print's rows made from
// the run's rows) and `paginado_ms` (the pages counted and the first laid
// out).
//
// Before the first turn of an entry the program's rows are checked against
// the reference: per partner, the documents and their open balance of the
// work table against a statement of its own on the company, the print's rows
// against the layout's command read on the work table; the aging's balances
// per customer against a statement that sums payments and notes apart, its
// print's rows against its command's.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_reportescartera
//
// VELTRANO_BENCH_TURNOS=3 for fewer turns.
#include "common/sesion/basetemporal.h"
#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "empresaencache.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/redondeo.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/inicioreporte.h"
#include "referencias.h"
#include "reports/cartera/antiguedad.h"
#include "reports/cartera/cartera.h"
#include "reports/cartera/layoutscartera.h"
#include "reports/cartera/rptantiguedadsaldos.h"
#include "reports/cartera/rptcartera.h"
#include "soporte.h"
#include "vistasreporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QSet>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// Turns per entry: VELTRANO_BENCH_TURNOS, 5 unless set.
int turnos()
{
    const int n = qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS");
    return n > 0 ? n : 5;
}
// The generated documents run from 2023-01-01 over two years; the clock on
// a day after them, so the aging is a dated one.
const QDate kHoy(2030, 1, 1);

struct Periodo
{
    const char *nombre;
    QDate corte;
};
const Periodo kPeriodos[] = {{"mes", QDate(2023, 1, 31)}, {"anio", QDate(2023, 12, 31)}};

std::unique_ptr<EmpresaEnCache> empresa;

const BaseDatos &bd()
{
    if (!empresa) {
        ParametrosGenerador p;
        const int partidas = TamanosDeBench("1000000").front();
        p.facturas = partidas / p.partidasPorFactura;
        p.compras = partidas / p.partidasPorCompra;
        QElapsedTimer reloj;
        reloj.start();
        empresa = std::make_unique<EmpresaEnCache>(QStringLiteral("cartera-%1").arg(partidas), p);
        const BaseDatos &b = empresa->bd();
        {
            UnidadDeTrabajo t(b);
            b.ejecutar(QStringLiteral("update facturas set plazo = 30"));
            b.ejecutar(QStringLiteral("update compras set plazo = 30"));
            // A credit note line on one invoice in ten, dated with it.
            b.ejecutar(b.traducir(QStringLiteral(
                "insert into [notas cliente detalles] (nota, cliente, fecha, item, factura, codigo, descripcion, "
                "unidad, cantidad, precio, dcto, impuesto, partida, tienda, importe, descuento, subtotal, iva, total) "
                "select factura, cliente, fecha, 1, factura, (select min(codigo) from productos), 'X', 'X', 1, 1, 0, "
                "0, 0, 1, 1, 0, 1, 0, 1 from facturas where folio % 10 = 0")));
            t.confirmar();
        }
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        std::printf("Empresa de %d partidas %s y preparada en %.1f s; carga %.1f\n", partidas,
                    empresa->generada() ? "generada" : "copiada", reloj.nsecsElapsed() / 1e9, CargaMaquina());
        PrepararSesionReporte(b, QDateTime(kHoy, QTime(9, 0)));
    }
    return empresa->bd();
}

// Every row of a statement as values, for the checks.
std::vector<QVariantList> filasDe(const BaseDatos &b, const QString &sql, const QVariantList &valores = {})
{
    std::vector<QVariantList> r;
    Consulta c(b, sql);
    c.enlazar(valores).ejecutar();
    while (c.siguiente()) {
        QVariantList f;
        for (int i = 0; i < c.columnas(); ++i)
            f << c.valor(i);
        r.push_back(f);
    }
    return r;
}

[[noreturn]] void diferencia(const QString &que)
{
    throw ErrorVeltrano(QStringLiteral("El programa difiere de la referencia: ") + que);
}

bool mismoMonto(const QVariant &a, const QVariant &b)
{
    return std::abs(a.toDouble() - b.toDouble()) < 0.005;
}

using Turnos = TurnosReporte;

double medir(const std::function<void()> &accion)
{
    QElapsedTimer reloj;
    reloj.start();
    accion();
    return reloj.nsecsElapsed() / 1e6;
}

// The open documents per partner, straight on the company: partner, count,
// balance; against the work table's count and its always-filled column.
void comprobarCartera(const BaseDatos &b, RptCartera &v, const FiltrosCartera &f)
{
    const bool clientes = v.lado() == LadoCartera::Clientes;
    const QString socio = clientes ? QStringLiteral("cliente") : QStringLiteral("proveedor");
    const QString sql = QStringLiteral("select %1, count(*), sum(saldo) from %2 where plazo > 0 and status = ? and "
                                       "fecha < ? and %3 > 0 group by %1 order by %1")
                            .arg(socio, clientes ? QStringLiteral("facturas") : QStringLiteral("compras"),
                                 b.redondeo(QStringLiteral("saldo"), 2));
    const std::vector<QVariantList> esperadas = filasDe(
        b, sql, {clientes ? QStringLiteral("POR COBRAR") : QStringLiteral("POR PAGAR"), f.corte.addDays(1)});
    const QString siempre = v.tipo() == TipoCartera::Vencimiento ? QStringLiteral("Vence2") : QStringLiteral("Vence1");
    const std::vector<QVariantList> escritas = filasDe(
        v.trabajo().bd, QStringLiteral("select %1, count(*), sum(%2) from %3 group by %1 order by %1")
                            .arg(socio, siempre, TablaCartera(v.tipo())));
    if (esperadas.size() != escritas.size())
        diferencia(QStringLiteral("%1 socios en la tabla de trabajo, %2 esperados")
                       .arg(escritas.size())
                       .arg(esperadas.size()));
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        const QVariantList &e = esperadas[i], &w = escritas[i];
        if (e.at(0).toInt() != w.at(0).toInt() || e.at(1).toLongLong() != w.at(1).toLongLong()
            || !mismoMonto(e.at(2), w.at(2)))
            diferencia(QStringLiteral("socio %1").arg(e.at(0).toInt()));
    }
}

// A print's rows against the same rows read anew through the layout's own
// command on the work table: same columns, same values.
void comprobarFilas(const FilasReporte &programa, const FilasReporte &referencia, const QString &donde)
{
    if (programa.columnas().join(u',').toLower() != referencia.columnas().join(u',').toLower()
        || programa.filas() != referencia.filas())
        diferencia(donde + QStringLiteral(": columnas o filas"));
    for (int i = 0; i < programa.filas(); ++i) {
        const QVariantList &a = programa.fila(i), &r = referencia.fila(i);
        for (int c = 0; c < a.size(); ++c) {
            const QVariant &x = a.at(c), &y = r.at(c);
            const bool igual = x.isNull() || y.isNull() ? x.isNull() == y.isNull()
                               : x.typeId() == QMetaType::Double || y.typeId() == QMetaType::Double
                                   ? mismoMonto(x, y)
                                   : x.toString() == y.toString();
            if (!igual)
                diferencia(QStringLiteral("%1: fila %2, columna %3").arg(donde).arg(i).arg(programa.columnas().at(c)));
        }
        if (programa.tieneHijos())
            comprobarFilas(programa.hijos(i), referencia.hijos(i), donde + QStringLiteral(" > %1").arg(i));
    }
}

void BM_Cartera(benchmark::State &state, LadoCartera lado, TipoCartera tipo, bool detalles, const Periodo &periodo)
{
    const BaseDatos &b = bd();
    RptCartera v(lado, tipo);
    v.resize(1024, 768);
    v.show();
    QApplication::processEvents();
    v.DTPicker1->setDate(periodo.corte);
    v.Combo(1)->setCurrentIndex(detalles ? 1 : 0);
    // The generated purchases are on no counter-receipt: by purchase date.
    if (v.Opcion[0])
        v.Opcion[0]->setChecked(true);
    const FiltrosCartera f = v.leerFiltros();
    const SentenciaCartera fuente = FuenteCartera(b, lado, tipo, f);
    ImprimirPlanUnaVez(b,
                       QStringLiteral("fuente %1/%2")
                           .arg(TablaCartera(tipo), lado == LadoCartera::Clientes ? "clientes" : "proveedores"),
                       fuente.sql, fuente.valores);
    if (!v.ejecutar(false))
        throw ErrorVeltrano(QStringLiteral("La corrida falló"));
    comprobarCartera(b, v, f);
    {
        BaseTemporal w = CrearBaseTemporal(entorno().baseTemporal);
        CrearTablaCartera(w.bd, lado, tipo);
        TrabajoCartera guardadas;
        LlenarCartera(b, w.bd, lado, tipo, f, &guardadas);
        comprobarFilas(FilasCartera(lado, tipo, detalles, guardadas),
                       LeerFilasReporte(w.bd, ComandoCartera(lado, tipo, detalles)), QStringLiteral("impresión"));
    }
    const QString layout = NombreLayoutCartera(lado, tipo, detalles);
    Turnos t;
    for (auto _ : state) {
        t.turno(
            state, b,
            [&] {
                if (!v.ejecutar(true) || !PintarVistaReporte())
                    throw ErrorVeltrano(QStringLiteral("No se mostró la vista previa"));
            },
            // The floor reads the run's own source statement as the run reads
            // it (a stream on the server), nothing made of its rows.
            [&] { return LeerComoPrograma(b, fuente.sql, fuente.valores, Lectura::Perezosa); },
            [&] { v.escritura().esperar(); });
        TrabajoCartera guardadas;
        t.llenar.push_back(medir([&] { guardadas = LeerCartera(b, lado, tipo, f); }));
        t.escritura.push_back(medir([&] {
            BaseTemporal w = CrearBaseTemporal(entorno().baseTemporal);
            CrearTablaCartera(w.bd, lado, tipo);
            EscribirCartera(w.bd, lado, tipo, guardadas);
        }));
        t.rejilla.push_back(medir([&] { v.ejecutar(false); }));
        v.escritura().esperar();
        FilasReporte filas;
        t.impresion.push_back(medir([&] { filas = FilasCartera(lado, tipo, detalles, guardadas); }));
        t.paginado.push_back(medir([&] {
            benchmark::DoNotOptimize(
                PaginarReporteDiferido(LayoutCartera(layout).diseno(), std::move(filas), QDateTime(kHoy, QTime(9, 0))));
        }));
    }
    t.informar(state);
}

// The aging's balance per customer summed apart: the invoices, and their
// payments and notes each grouped by invoice before the join.
void comprobarAntiguedad(const BaseDatos &b, const FiltrosAntiguedad &f)
{
    const QString sql = b.traducir(QStringLiteral(
        "select f.cliente, sum(f.total - coalesce(p.a, 0) - coalesce(n.t, 0)) from facturas f "
        "left join (select factura, sum(abono) as a from [cxc detalles] where fecha < ? group by factura) p "
        "on p.factura = f.factura "
        "left join (select factura, sum(total) as t from [notas cliente detalles] where fecha < ? group by factura) n "
        "on n.factura = f.factura where f.fecha < ? group by f.cliente order by f.cliente"));
    const QVariant manana = f.corte.addDays(1);
    std::vector<QVariantList> esperadas;
    for (QVariantList &e : filasDe(b, sql, {manana, manana, manana}))
        if (Round(e.at(1).toDouble(), 2) > 0)
            esperadas.push_back(e);
    FiltrosAntiguedad resumen = f;
    resumen.detalles = false;
    const SentenciaAntiguedad s = SentenciaAntiguedadSaldos(b, resumen, kHoy);
    const std::vector<QVariantList> programa = filasDe(b, s.sql, s.valores);
    if (programa.size() != esperadas.size())
        diferencia(QStringLiteral("antigüedad: %1 clientes, %2 esperados").arg(programa.size()).arg(esperadas.size()));
    for (std::size_t i = 0; i < programa.size(); ++i)
        if (programa[i].at(0).toInt() != esperadas[i].at(0).toInt()
            || !mismoMonto(programa[i].at(6), esperadas[i].at(1)))
            diferencia(QStringLiteral("antigüedad: cliente %1").arg(esperadas[i].at(0).toInt()));
}

void BM_Antiguedad(benchmark::State &state, bool detalles, const Periodo &periodo)
{
    const BaseDatos &b = bd();
    RptAntiguedadSaldos v;
    v.resize(1024, 768);
    v.show();
    QApplication::processEvents();
    v.Fecha(0)->setDate(periodo.corte);
    v.Combo(2)->setCurrentIndex(detalles ? 1 : 0);
    const FiltrosAntiguedad f = v.CondicionesReporte();
    const SentenciaAntiguedad s = SentenciaAntiguedadSaldos(b, f, kHoy);
    ImprimirPlanUnaVez(b, detalles ? QStringLiteral("antigüedad DETALLES") : QStringLiteral("antigüedad RESUMEN"),
                       s.sql, s.valores);
    comprobarAntiguedad(b, f);
    comprobarFilas(FilasAntiguedad(b, f, kHoy), LeerFilasReporte(b, ComandoAntiguedad(b, f, kHoy)),
                   QStringLiteral("impresión de la antigüedad"));
    const QString layout = detalles ? QStringLiteral("PrnAntiguedad2") : QStringLiteral("PrnAntiguedad1");
    Turnos t;
    for (auto _ : state) {
        t.turno(
            state, b,
            [&] {
                if (!v.ejecutar(true) || !PintarVistaReporte())
                    throw ErrorVeltrano(QStringLiteral("No se mostró la vista previa"));
            },
            [&] { return LeerComoPrograma(b, s.sql, s.valores, LecturaDeFilasPlanas(b)); });
        t.rejilla.push_back(medir([&] { v.ejecutar(false); }));
        std::shared_ptr<const FilasReporte> leidas;
        t.lectura.push_back(
            medir([&] { leidas = std::make_shared<const FilasReporte>(LeerFilasPlanas(b, s.sql, s.valores)); }));
        FilasReporte filas;
        t.impresion.push_back(medir([&] { filas = FilasAntiguedad(leidas, detalles); }));
        t.paginado.push_back(medir([&] {
            benchmark::DoNotOptimize(
                PaginarReporteDiferido(LayoutCartera(layout).diseno(), std::move(filas), QDateTime(kHoy, QTime(9, 0))));
        }));
    }
    t.informar(state);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    using L = LadoCartera;
    using T = TipoCartera;
    struct Reporte
    {
        const char *nombre;
        L lado;
        T tipo;
    };
    const Reporte reportes[] = {{"VencimientoClientes", L::Clientes, T::Vencimiento},
                                {"ProyeccionClientes", L::Clientes, T::Proyeccion},
                                {"VencimientoProveedores", L::Proveedores, T::Vencimiento},
                                {"ProyeccionProveedores", L::Proveedores, T::Proyeccion}};
    for (const Reporte &r : reportes) {
        for (const bool detalles : {false, true}) {
            for (const Periodo &p : kPeriodos) {
                const std::string nombre = NombreBench(std::string("BM_Cartera/") + r.nombre
                                                       + (detalles ? "/DETALLES/" : "/RESUMEN/") + p.nombre + "/");
                TiempoManual(benchmark::RegisterBenchmark(nombre.c_str(),
                                                          [r, detalles, &p](benchmark::State &s) {
                                                              BM_Cartera(s, r.lado, r.tipo, detalles, p);
                                                          }),
                             turnos());
            }
        }
    }
    for (const bool detalles : {false, true}) {
        for (const Periodo &p : kPeriodos) {
            const std::string nombre = NombreBench(std::string("BM_Antiguedad/") + (detalles ? "DETALLES/" : "RESUMEN/")
                                                   + p.nombre + "/");
            TiempoManual(benchmark::RegisterBenchmark(
                             nombre.c_str(), [detalles, &p](benchmark::State &s) { BM_Antiguedad(s, detalles, p); }),
                         turnos());
        }
    }
    const int rc = CorrerBenchmarks();
    empresa.reset();
    return rc;
}
