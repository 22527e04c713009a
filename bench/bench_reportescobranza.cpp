// The collections report at size: a generated company of a million invoice
// lines (100,000 invoices of ten lines, their customer payments of three
// lines each), either kind (VELTRANO_TIPO_PRUEBA).
//
// - BM_Cobranza/<choice>/<period>: Ctrl+1 of each choice of rptCxC (the four
//   groups, the payment list, the two commissions) over the default month
//   and over a year, from the run's start to the first page painted in the
//   preview, against the raw child statement (the payment list's statement,
//   the commissions' period lines with their invoices) read to its end
//   straight on QtSql over the same connection. Turns alternate
//   (TurnoAlterno). Counters: `programa_ms`, `referencia_ms`, `razon`
//   (medians of the wall clock), `programa_cpu_ms`, `referencia_cpu_ms`,
//   `razon_cpu` (of the processor clock, RelojProcesador: this process and,
//   on the server kind, the session connection's server process; Ctrl+1's
//   grid reads no statement of its own, it shows the print's rows), `filas`
//   (the raw statement's rows). The goal: within 2x. Before timing, one run's
//   grid and print are checked to hold every row of the raw statement.
// - BM_Poliza/<ingreso|egreso>: a voucher of a payment of three lines, from
//   its key to its page painted, against its lines' statement read raw; and,
//   timed alone after each turn, the floor of any window shown: `ventana_ms`
//   (an empty one of the preview's size made, shown and painted) and
//   `ventana_barra_ms` (the same with a new tool bar of eleven text buttons
//   and a page label above an empty scrolled view, SueloVentanaConBarra).
//
// The plan of each raw statement is printed once, on both kinds, so that a
// walk over a whole table shows.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_reportescobranza
//
// VELTRANO_BENCH_TAMANOS=1000000 chooses the invoice lines (the first size);
// VELTRANO_BENCH_TURNOS the turns of each entry (5).

#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "empresaencache.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"
#include "referencias.h"
#include "reports/cobranza/comisiones.h"
#include "reports/cobranza/layoutscobranza.h"
#include "reports/cobranza/rptcxc.h"
#include "reports/cobranza/sentenciascxc.h"
#include "reports/polizas/polizas.h"
#include "soporte.h"
#include "vistasreporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Turns of each entry; VELTRANO_BENCH_TURNOS gives more (to profile one).
int turnos()
{
    const int n = qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS");
    return n > 0 ? n : 5;
}
// The generated documents run from 2023-01-01 over two years: a month and a
// year inside them.
const QDate kHoy(2024, 6, 15);

std::unique_ptr<EmpresaEnCache> empresa;
std::unique_ptr<RptCxC> ventana;

const BaseDatos &bd()
{
    if (!empresa) {
        ParametrosGenerador p;
        p.facturas = TamanosDeBench("1000000").front() / p.partidasPorFactura;
        empresa = std::make_unique<EmpresaEnCache>(QStringLiteral("cobranza-%1").arg(p.facturas * 10), p);
        const BaseDatos &b = empresa->bd();
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        PrepararSesionReporte(b, QDateTime(kHoy, QTime(10, 0)));
        ventana = std::make_unique<RptCxC>();
        ventana->resize(1024, 768);
        ventana->show();
        QApplication::processEvents();
    }
    return empresa->bd();
}

using Turnos = TurnosReporte;

void BM_Cobranza(benchmark::State &state, int indice, bool anual)
{
    const BaseDatos &b = bd();
    FiltrosCxC f;
    f.desde = anual ? QDate(kHoy.year(), 1, 1) : PrimerDiaDelMes(kHoy);
    f.hasta = anual ? QDate(kHoy.year(), 12, 31) : UltimoDiaDelMes(kHoy);
    // The raw floor: the child statement of the print command, or the
    // commissions' period lines with their invoices.
    QString sql;
    QVariantList valores;
    if (indice <= CxCRelacionPagos) {
        const ComandoJerarquico c = ComandoCxC(indice, f);
        sql = c.capitulos.isEmpty() ? c.formaAccess : c.capitulos.first().formaAccess;
        valores = c.capitulos.isEmpty() ? c.valores : c.capitulos.first().valores;
    } else {
        sql = QStringLiteral("select d.*, f.* from [cxc detalles] d inner join cxc c on c.pago = d.pago inner join "
                             "facturas f on f.factura = d.factura where c.status <> 'BAJA' and d.fecha >= ? and "
                             "d.fecha < ?");
        valores = {f.desde, f.hasta.addDays(1)};
    }
    ImprimirPlanUnaVez(b, QStringLiteral("opción %1").arg(indice), sql, valores);
    ventana->Combo(9)->setCurrentIndex(indice);
    ventana->Fecha(0)->setDate(f.desde);
    ventana->Fecha(1)->setDate(f.hasta);
    if (indice <= CxCRelacionPagos) {
        // Before timing: the grid and the print of one run show the raw
        // statement's rows, every one.
        const qint64 crudas = LeerCrudoReporte(b, sql, valores);
        if (!ventana->ejecutar(true))
            throw ErrorVeltrano(QStringLiteral("La corrida falló"));
        CerrarVistasReporte();
        const FilasReporte filas = FilasCxC(b, indice, f);
        qint64 impresas = filas.tieneHijos() ? 0 : filas.filas();
        if (filas.tieneHijos())
            for (int g = 0; g < filas.filas(); ++g)
                impresas += filas.hijos(g).filas();
        if (ventana->Fg1->filasContadas() != crudas || impresas != crudas) {
            const std::string error = QStringLiteral("rejilla %1, impresión %2, referencia %3")
                                          .arg(ventana->Fg1->filasContadas())
                                          .arg(impresas)
                                          .arg(crudas)
                                          .toStdString();
            state.SkipWithError(error.c_str());
            return;
        }
    }
    Turnos t;
    for (auto _ : state) {
        t.turno(
            state, b,
            [&] {
                ventana->ejecutar(true);
                if (!PintarVistaReporte())
                    throw ErrorVeltrano(QStringLiteral("No se mostró la vista previa"));
            },
            [&] { return LeerCrudoReporte(b, sql, valores); });
        QElapsedTimer reloj;
        reloj.start();
        ventana->ejecutar(false);
        t.rejilla.push_back(reloj.nsecsElapsed() / 1e6);
        if (indice <= CxCRelacionPagos) {
            reloj.restart();
            FilasReporte filas = FilasCxC(b, indice, f);
            t.lectura.push_back(reloj.nsecsElapsed() / 1e6);
            reloj.restart();
            // The pages counted and the first laid out, as the preview does.
            benchmark::DoNotOptimize(PaginarReporteDiferido(LayoutCobranza(LayoutCxC(indice)).diseno(),
                                                            std::move(filas), QDateTime(kHoy, QTime(10, 0))));
            t.paginado.push_back(reloj.nsecsElapsed() / 1e6);
        }
    }
    t.informar(state);
}

void BM_Poliza(benchmark::State &state, TipoPoliza tipo)
{
    const BaseDatos &b = bd();
    const bool ingreso = tipo == TipoPoliza::Ingreso;
    // A payment of three lines (the generator writes them so), or any
    // supplier payment there is.
    const QString clave = ingreso
                              ? b.escalar(b.traducir(QStringLiteral("select max(pago) from [cxc detalles]"))).toString()
                              : b.escalar(QStringLiteral("select max(pago) from cxp")).toString();
    if (clave.isEmpty()) {
        state.SkipWithError("sin pagos");
        return;
    }
    const ComandoJerarquico c = ingreso ? ComandoPrnCxC0(clave) : ComandoPrnCxP0(clave);
    const CapituloComando &lineas = c.capitulos.first();
    ImprimirPlanUnaVez(b, ingreso ? QStringLiteral("póliza de ingreso") : QStringLiteral("póliza de egreso"),
                       lineas.formaAccess, lineas.valores);
    Turnos t;
    std::vector<double> ventana, ventanaConBarra;
    for (auto _ : state) {
        t.turno(
            state, b,
            [&] {
                FrmVistaReporte::Mostrar(DefinicionPoliza(tipo, clave));
                if (!PintarVistaReporte())
                    throw ErrorVeltrano(QStringLiteral("No se mostró la póliza"));
            },
            [&] { return LeerCrudoReporte(b, lineas.formaAccess, lineas.valores); });
        // The floor of any window: one of the preview's size made, shown and
        // painted, empty, and with a tool bar like the preview's above an
        // empty scrolled view.
        QElapsedTimer reloj;
        reloj.start();
        {
            QWidget vacia;
            vacia.resize(900, 700);
            vacia.show();
            benchmark::DoNotOptimize(vacia.grab());
        }
        ventana.push_back(reloj.nsecsElapsed() / 1e6);
        VistaGuardada comoLaPoliza;
        comoLaPoliza.ventana = QSize(900, 700);
        ventanaConBarra.push_back(SueloVentanaConBarra(comoLaPoliza));
    }
    t.informar(state);
    state.counters["ventana_ms"] = Mediana(ventana);
    state.counters["ventana_barra_ms"] = Mediana(ventanaConBarra);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    const char *opciones[] = {"clientes", "agentes", "metodo", "banco", "pagos", "rangos", "factura"};
    for (int i = 0; i <= CxCComisionesFactura; ++i) {
        for (const bool anual : {false, true}) {
            const std::string nombre = NombreBench(std::string("BM_Cobranza/") + opciones[i]
                                                   + (anual ? "/anio/" : "/mes/"));
            TiempoManual(benchmark::RegisterBenchmark(nombre.c_str(),
                                                      [i, anual](benchmark::State &s) { BM_Cobranza(s, i, anual); }),
                         turnos());
        }
    }
    for (const auto &[nombre, tipo] :
         {std::pair{"BM_Poliza/ingreso/", TipoPoliza::Ingreso}, std::pair{"BM_Poliza/egreso/", TipoPoliza::Egreso}})
        TiempoManual(benchmark::RegisterBenchmark(NombreBench(nombre).c_str(),
                                                  [tipo](benchmark::State &s) { BM_Poliza(s, tipo); }),
                     turnos());
    const int rc = CorrerBenchmarks();
    ventana.reset();
    empresa.reset();
    return rc;
}
