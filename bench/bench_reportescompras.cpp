// The payables and purchasing reports at size: a generated company of a
// million purchase lines (200,000 purchases of five lines) with its supplier
// payments, counter-receipts, supplier credit notes and purchase orders,
// either kind (VELTRANO_TIPO_PRUEBA).
//
// - BM_Compras/<window>/<option>/<period>: Ctrl+1 of each option of the six
//   windows over the default month and over a year, from the run's start
//   (grid, its first screen, the print's rows read, the pages counted and
//   the first laid out) to the first page painted in the preview, against
//   the option's raw child statement (the plain statement of a list) read to
//   its end straight on QtSql over the same connection. Turns alternate
//   (TurnoAlterno). Counters: `programa_ms`, `referencia_ms`, `razon`
//   (medians of the wall clock), `programa_cpu_ms`, `referencia_cpu_ms`,
//   `razon_cpu` (of the processor clock, RelojProcesador: this process and,
//   on the server kind, the session connection's server process; the grid's
//   own connection there is not counted), `filas` (the raw statement's
//   rows), and where the program's time goes: `lectura_ms` (Ctrl+1's one
//   read for the grid and the print, the groups gathered from its lines)
//   and `paginado_ms` (the pages counted and the first laid out, as the
//   preview does); the rest is the grid shown from those rows and the page
//   painted. `rejilla_ms` is F5's run of the grid alone (its first screen
//   and its row count), for comparison. The goal:
//   within 2x.
//
// Before the turns, the rows the print reads are checked against its
// hierarchical command read whole (same groups, lines and values in the
// same order), and its lines against the raw statement's row count.
//
// The plan of each raw statement is printed once, on both kinds, so that a
// walk over a whole table shows.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_reportescompras
//
// VELTRANO_BENCH_TAMANOS=1000000 chooses the purchase lines (the first size).

#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "empresaencache.h"
#include "platform/db/comandojerarquico.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"
#include "referencias.h"
#include "reports/compras/layoutscompras.h"
#include "reports/compras/rptcompras.h"
#include "reports/compras/sentenciascompras.h"
#include "reports/productos/layoutsvendidas.h"
#include "soporte.h"
#include "vistasreporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 3;
// The generated documents run from 2023-01-01 over two years: a month and a
// year inside them.
const QDate kHoy(2024, 6, 15);

std::unique_ptr<EmpresaEnCache> empresa;
std::map<std::string, std::unique_ptr<VentanaCompras>> ventanas;

const BaseDatos &bd()
{
    if (!empresa) {
        ParametrosGenerador p;
        p.facturas = 1000;
        p.compras = TamanosDeBench("1000000").front() / p.partidasPorCompra;
        empresa = std::make_unique<EmpresaEnCache>(QStringLiteral("compras-%1").arg(p.compras * 5), p);
        const BaseDatos &b = empresa->bd();
        if (b.escalar(QStringLiteral("select count(*) from cxp")).toLongLong() == 0)
            GenerarDocumentosProveedor(b);
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        PrepararSesionReporte(b, QDateTime(kHoy, QTime(10, 0)));
    }
    return empresa->bd();
}

VentanaCompras &ventana(const std::string &nombre)
{
    auto &v = ventanas[nombre];
    if (!v) {
        if (nombre == "cxp")
            v = std::make_unique<RptCxP>();
        else if (nombre == "contrarecibos")
            v = std::make_unique<RptContraRecibos>();
        else if (nombre == "notas")
            v = std::make_unique<RptNotasProveedores>();
        else if (nombre == "compras")
            v = std::make_unique<RptCompras>();
        else if (nombre == "ordenes")
            v = std::make_unique<RptOrdenesCompra>();
        else
            v = std::make_unique<RptProductosComprados>();
        v->resize(1024, 768);
        v->show();
        QApplication::processEvents();
    }
    return *v;
}

// The child rows of a set, every group's lines in order (a flat set: its
// rows).
qint64 lineasDe(const FilasReporte &f)
{
    if (!f.tieneHijos())
        return f.filas();
    qint64 n = 0;
    for (int r = 0; r < f.filas(); ++r)
        n += f.hijos(r).filas();
    return n;
}

// Whether two rows hold the same values: sums of decimals alike to their
// last digits (the server adds them up in parallel, in no fixed order).
bool mismaFila(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype c = 0; c < a.size(); ++c) {
        const QVariant &x = a.at(c), &y = b.at(c);
        if (x.typeId() == QMetaType::Double && y.typeId() == QMetaType::Double) {
            if (std::abs(x.toDouble() - y.toDouble()) > 1e-9 * std::max(1.0, std::abs(x.toDouble())))
                return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

// Whether two sets hold the same columns, rows and chapters in the same
// order; the first difference is printed.
bool mismasFilas(const FilasReporte &a, const FilasReporte &b, const QString &donde)
{
    const auto dif = [&](const QString &que) {
        std::printf("Diferencia en %s: %s\n", qPrintable(donde), qPrintable(que));
        return false;
    };
    // A line's row carries its group's values after its own columns.
    const qsizetype n = b.columnas().size();
    if (a.columnas() != b.columnas())
        return dif(QStringLiteral("columnas ") + a.columnas().join(u',') + QStringLiteral(" / ")
                   + b.columnas().join(u','));
    if (a.filas() != b.filas())
        return dif(QStringLiteral("filas %1 / %2").arg(a.filas()).arg(b.filas()));
    if (a.capitulos() != b.capitulos())
        return dif(QStringLiteral("capítulos"));
    const auto texto = [](const QVariantList &fila) {
        QStringList r;
        for (const QVariant &v : fila)
            r << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString());
        return r.join(u'|');
    };
    for (int r = 0; r < a.filas(); ++r) {
        if (!mismaFila(a.fila(r).mid(0, n), b.fila(r)))
            return dif(QStringLiteral("fila %1: %2 / %3").arg(r).arg(texto(a.fila(r)), texto(b.fila(r))));
        if (a.tieneHijos() && !mismasFilas(a.hijos(r), b.hijos(r), donde + QStringLiteral(" grupo %1").arg(r)))
            return false;
    }
    return true;
}

struct Opcion
{
    const char *ventana;
    const char *nombre;
    int indice;
    std::function<ComandoJerarquico(int, const FiltrosCompras &)> comando;
    // The one statement a print run reads for the grid and the print.
    std::function<LecturaCompartidaCompras(int, const FiltrosCompras &)> lectura;
};

using Turnos = TurnosReporte;

void BM_Compras(benchmark::State &state, const Opcion &o, bool anual)
{
    const BaseDatos &b = bd();
    VentanaCompras &v = ventana(o.ventana);
    FiltrosCompras f;
    f.desde = anual ? QDate(kHoy.year(), 1, 1) : PrimerDiaDelMes(kHoy);
    f.hasta = anual ? QDate(kHoy.year(), 12, 31) : UltimoDiaDelMes(kHoy);
    const ComandoJerarquico c = o.comando(o.indice, f);
    const QString sql = c.capitulos.isEmpty()
                            ? b.sql(c.formaAccess, c.formaSqlServer)
                            : b.sql(c.capitulos.first().formaAccess, c.capitulos.first().formaSqlServer);
    const QVariantList valores = c.capitulos.isEmpty() ? c.valores : c.capitulos.first().valores;
    const QString opcion = QStringLiteral("%1 %2").arg(QLatin1String(o.ventana), QLatin1String(o.nombre));
    ImprimirPlanUnaVez(b, opcion, sql, valores);
    const bool comprados = std::string(o.ventana) == "comprados";
    const int lista = std::string(o.ventana) == "compras" || std::string(o.ventana) == "ordenes" ? 2 : 9;
    v.Combo(lista)->setCurrentIndex(o.indice);
    v.Fecha(0)->setDate(f.desde);
    v.Fecha(1)->setDate(f.hasta);
    {
        // Before timing: the print's rows are its command's, and the grid
        // and the print of one run show the raw statement's rows, every one.
        const FilasReporte leidas = FilasDeLectura(b, o.lectura(o.indice, f));
        const qint64 crudas = LeerCrudoReporte(b, sql, valores);
        if (!v.ejecutar(true))
            throw ErrorVeltrano(QStringLiteral("La corrida falló"));
        CerrarVistasReporte();
        if (!mismasFilas(leidas, LeerFilasReporte(b, c), opcion) || lineasDe(leidas) != crudas
            || v.Fg1->filasContadas() != crudas) {
            state.SkipWithError("la impresión no lee las filas de su comando");
            return;
        }
    }
    Turnos t;
    for (auto _ : state) {
        const RelojProcesador cpu(b);
        TurnoAlterno(
            int(t.programa.size()),
            [&] {
                t.medir(
                    cpu,
                    [&] {
                        v.ejecutar(true);
                        if (!PintarVistaReporte())
                            throw ErrorVeltrano(QStringLiteral("No se mostró la vista previa"));
                    },
                    t.programa, t.cpuPrograma);
                state.SetIterationTime(t.programa.back() / 1000);
                CerrarVistasReporte();
            },
            [&] {
                t.medir(
                    cpu, [&] { t.filas = LeerCrudoReporte(b, sql, valores); }, t.referencia, t.cpuReferencia);
            });
        std::vector<double> nada;
        t.medir(
            cpu, [&] { v.ejecutar(false); }, t.rejilla, nada);
        FilasReporte leidas;
        t.medir(
            cpu, [&] { leidas = FilasDeLectura(b, o.lectura(o.indice, f)); }, t.lectura, nada);
        const DefinicionReporte &d = comprados ? LayoutVendidas(v.layoutEntregado) : LayoutCompras(v.layoutEntregado);
        t.medir(
            cpu,
            [&] {
                benchmark::DoNotOptimize(
                    PaginarReporteDiferido(d.diseno(), std::move(leidas), QDateTime(kHoy, QTime(10, 0))));
            },
            t.paginado, nada);
    }
    t.informar(state);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    const std::vector<Opcion> opciones{
        {"cxp", "proveedor", 0, ComandoCxP, LecturaCxP},
        {"cxp", "banco", 1, ComandoCxP, LecturaCxP},
        {"cxp", "pagos", 2, ComandoCxP, LecturaCxP},
        {"contrarecibos", "resumen", 0, ComandoContraRecibos, LecturaContraRecibos},
        {"contrarecibos", "detalles", 1, ComandoContraRecibos, LecturaContraRecibos},
        {"notas", "resumen", 0, ComandoNotasProveedor, LecturaNotasProveedor},
        {"notas", "detalles", 1, ComandoNotasProveedor, LecturaNotasProveedor},
        {"compras", "relacion", 0, ComandoCompras, LecturaCompras},
        {"compras", "detalles", 1, ComandoCompras, LecturaCompras},
        {"compras", "saldos", 2, ComandoCompras, LecturaCompras},
        {"ordenes", "relacion", 0, ComandoOrdenesCompra, LecturaOrdenesCompra},
        {"ordenes", "detalles", 1, ComandoOrdenesCompra, LecturaOrdenesCompra},
        {"comprados", "marcas", 0, ComandoComprados, LecturaComprados},
        {"comprados", "lineas", 1, ComandoComprados, LecturaComprados},
        {"comprados", "proveedores", 2, ComandoComprados, LecturaComprados},
        {"comprados", "codigos", 3, ComandoComprados, LecturaComprados},
    };
    for (const Opcion &o : opciones) {
        for (const bool anual : {false, true}) {
            const std::string nombre = NombreBench(std::string("BM_Compras/") + o.ventana + "/" + o.nombre
                                                   + (anual ? "/anio/" : "/mes/"));
            TiempoManual(benchmark::RegisterBenchmark(nombre.c_str(),
                                                      [o, anual](benchmark::State &s) { BM_Compras(s, o, anual); }),
                         kTurnos);
        }
    }
    const int rc = CorrerBenchmarks();
    ventanas.clear();
    empresa.reset();
    return rc;
}
