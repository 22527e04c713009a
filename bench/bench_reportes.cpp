// The sales reports at size: a generated company of 100,000 invoices of ten
// lines each (1,000,000 `[facturas detalles]` rows) over 2023 and 2024, every
// invoice a CFD one, with a credit note for one invoice in twenty. The
// database kind comes from VELTRANO_TIPO_PRUEBA, as in the tests.
//
// - BM_Ventas/<entry>/<mes|anio>: Ctrl+1 of each print entry of the invoices
//   by customer, agent and brand, the most-sold products and the monthly
//   report for the tax authority (its month only), over March 2024 and over
//   2024, in the window itself: from the run's start (the grid to its first
//   screen and its count) to the preview's first page painted, against its
//   floor, the raw statements of the same rows read to the last through the
//   driver's own calls (the grid's first 100 rows, then every statement of
//   the print's command: parent and child); for the brands and the
//   most-sold products, whose Ctrl+1 reads grid and print in one read, that
//   read's own statements read to the end as the program reads them
//   (LeerComoPrograma). Turns alternate (TurnoAlterno).
//   Counters `programa_ms`, `referencia_ms`, `razon` (wall clock),
//   `programa_cpu_ms`, `referencia_cpu_ms`, `razon_cpu` (RelojProcesador:
//   this process and, on the server kind, the session connection's server
//   process), and, each timed alone after the turn, `rejilla_ms` (the grid's
//   run to its count shown), `lectura_ms` (the print's rows) and `paginado_ms` (the pages
//   counted, the first laid out). Before the first turn the print's rows are
//   checked equal to the rows of the hand-written command. The grid's count,
//   where the grid reads apart, starts once the preview is gone: it is
//   waited for after each turn, untimed, and checked to have come.
// - BM_Rejilla/<entry>: each entry's grid to its first screen painted against
//   the raw first 100 rows of its statement shown by a bare table of the
//   grid's size already on screen (`TablaDesnuda`), over the month; the count that
//   follows the first screen is waited for after each turn, untimed, and
//   reported apart (`cuenta_ms`, from the run's start to the count shown),
//   as is the run before the paint (`corrida_ms`: the first rows bound).
// The plans of every statement are printed once.
//
//   VELTRANO_TIPO_PRUEBA=Access QT_QPA_PLATFORM=offscreen build/bin/bench_reportes

#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "empresaencache.h"
#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/inicioreporte.h"
#include "referencias.h"
#include "reports/productos/layoutsvendidas.h"
#include "reports/ventas/informesat.h"
#include "reports/ventas/layoutsventas.h"
#include "reports/ventas/rptinforme.h"
#include "reports/ventas/sentenciasventas.h"
#include "reports/ventas/ventanaventas.h"
#include "soporte.h"
#include "vistasreporte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 3;
const QDate kHoy(2024, 6, 15);

std::unique_ptr<EmpresaEnCache> empresaReportes;
std::unique_ptr<RptVentasClientes> ventanaClientes;
std::unique_ptr<RptVentasAgentes> ventanaAgentes;
std::unique_ptr<RptVentasMarcas> ventanaMarcas;
std::unique_ptr<RptProductosVendidos> ventanaVendidos;
std::unique_ptr<RptInforme> ventanaInforme;

template<typename T>
void abrir(std::unique_ptr<T> &v)
{
    v = std::make_unique<T>();
    v->resize(1024, 768);
    v->show();
    QApplication::processEvents();
}

const BaseDatos &bdReportes()
{
    if (!empresaReportes) {
        ParametrosGenerador p;
        p.facturas = 100000;
        p.partidasPorFactura = 10;
        empresaReportes = std::make_unique<EmpresaEnCache>(QStringLiteral("reportes-1000000"), p);
        const BaseDatos &b = empresaReportes->bd();
        Entorno &e = entorno();
        e.base = b;
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.empresa.Nombre = QStringLiteral("COMERCIAL DEL BAJIO SA DE CV");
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
        InterfazGuion::instalar();
        fuentesExternas().reloj = [] { return QDateTime(kHoy, QTime(10, 0)); };
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("CARTA"), {}, {}, {}}});
        abrir(ventanaClientes);
        abrir(ventanaAgentes);
        abrir(ventanaMarcas);
        abrir(ventanaVendidos);
        abrir(ventanaInforme);
    }
    return empresaReportes->bd();
}

// One print entry: its window made ready for the period, the grid's
// statement, the print's hand-written command, the rows the print reads and
// its layout.
struct Entrada
{
    QString nombre;
    QString layout;
    std::function<VentanaReporte *(const FiltrosVentas &)> preparar;
    std::function<SentenciaVentas(const FiltrosVentas &)> rejilla;
    std::function<ComandoJerarquico(const FiltrosVentas &)> comando;
    std::function<FilasReporte(const FiltrosVentas &)> filas;
    // The one read Ctrl+1 makes for grid and print, where the floor is that
    // read's own statements as the program reads them; none: the grid's
    // first screen and the hand-written command.
    std::function<LecturaVentas(const FiltrosVentas &)> lectura = {};
};

void fijarPeriodo(VentanaReporte &v, const FiltrosVentas &f)
{
    v.Fecha(0)->setDate(f.desde);
    v.Fecha(1)->setDate(f.hasta);
}

FiltroInforme filtroInforme(const FiltrosVentas &f)
{
    return {UltimoDiaDelMes(f.desde), QStringLiteral("CFD")};
}

QList<Entrada> entradas()
{
    const BaseDatos &bd = bdReportes();
    // The print's rows as the window reads them.
    const auto leer = [&bd](const LecturaVentas &l) { return LeerFilasImpresion(bd, l); };
    QList<Entrada> r;
    for (int e : {VcUtilidad, VcRelacion, VcProductos, VcVentas, VcFacturas, VcResumen, VcMensual, VcPotenciales})
        r << Entrada{QStringLiteral("clientes_") + EntradasVentasClientes().at(e),
                     LayoutVentasClientes(e),
                     [e](const FiltrosVentas &f) -> VentanaReporte * {
                         fijarPeriodo(*ventanaClientes, f);
                         ventanaClientes->Combo(9)->setCurrentIndex(e);
                         ventanaClientes->Resumen->setChecked(true);
                         return ventanaClientes.get();
                     },
                     [&bd, e](const FiltrosVentas &f) { return SentenciaVentasClientes(bd, e, true, f); },
                     [&bd, e](const FiltrosVentas &f) { return ComandoVentasClientes(bd, e, f); },
                     [&bd, e, leer](const FiltrosVentas &f) { return leer(LecturaVentasClientes(bd, e, true, f)); }};
    for (int e : {VaUtilidad, VaProductos, VaVentas})
        r << Entrada{QStringLiteral("agentes_") + EntradasVentasAgentes().at(e),
                     LayoutVentasAgentes(e),
                     [e](const FiltrosVentas &f) -> VentanaReporte * {
                         fijarPeriodo(*ventanaAgentes, f);
                         ventanaAgentes->Combo(9)->setCurrentIndex(e);
                         return ventanaAgentes.get();
                     },
                     [](const FiltrosVentas &f) { return SentenciaVentasAgentes(f); },
                     [&bd, e](const FiltrosVentas &f) { return ComandoVentasAgentes(bd, e, f); },
                     [&bd, e, leer](const FiltrosVentas &f) { return leer(LecturaVentasAgentes(bd, e, f)); }};
    const auto comandoMarcas = [](const FiltrosVentas &f) {
        const SentenciaVentas s = SentenciaVentasMarcas(f);
        return ComandoJerarquico(s.sql, s.valores);
    };
    r << Entrada{QStringLiteral("marcas_RELACION"),
                 QStringLiteral("PrnVentasMarcas1"),
                 [](const FiltrosVentas &f) -> VentanaReporte * {
                     fijarPeriodo(*ventanaMarcas, f);
                     return ventanaMarcas.get();
                 },
                 [](const FiltrosVentas &f) { return SentenciaVentasMarcas(f); },
                 comandoMarcas,
                 [leer](const FiltrosVentas &f) { return leer(LecturaVentasMarcas(SentenciaVentasMarcas(f))); },
                 [](const FiltrosVentas &f) { return LecturaVentasMarcas(SentenciaVentasMarcas(f)); }};
    for (int e : {PvMarcas, PvLineas, PvClientes, PvCodigos})
        r << Entrada{QStringLiteral("vendidos_") + QString(EntradasVendidos().at(e)).replace(QLatin1Char(' '), '_'),
                     LayoutVendidos(e),
                     [e](const FiltrosVentas &f) -> VentanaReporte * {
                         fijarPeriodo(*ventanaVendidos, f);
                         ventanaVendidos->Combo(9)->setCurrentIndex(e);
                         ventanaVendidos->Checar->setChecked(false);
                         return ventanaVendidos.get();
                     },
                     [e](const FiltrosVentas &f) { return SentenciaVendidos(e, false, f); },
                     [e](const FiltrosVentas &f) { return ComandoVendidos(e, false, f); },
                     [e, leer](const FiltrosVentas &f) { return leer(LecturaVendidos(e, false, f)); },
                     [e](const FiltrosVentas &f) { return LecturaVendidos(e, false, f); }};
    const auto informe = [&bd](const FiltrosVentas &f) {
        const FiltroInforme i = filtroInforme(f);
        return SentenciaInforme(bd, i, CifrasDeclaradasInforme(bd, i, QString()));
    };
    const auto comandoInforme = [informe](const FiltrosVentas &f) {
        const SentenciaVentas s = informe(f);
        return ComandoJerarquico(s.sql, s.valores);
    };
    r << Entrada{QStringLiteral("informe_SAT"),
                 QStringLiteral("PrnInforme1"),
                 [](const FiltrosVentas &f) -> VentanaReporte * {
                     ventanaInforme->Fecha(0)->setDate(filtroInforme(f).mes);
                     ventanaInforme->Combo(0)->setCurrentIndex(
                         ventanaInforme->Combo(0)->findText(QStringLiteral("CFD")));
                     return ventanaInforme.get();
                 },
                 informe,
                 comandoInforme,
                 [&bd, informe](const FiltrosVentas &f) {
                     const SentenciaVentas s = informe(f);
                     return LeerFilasPlanas(bd, s.sql, s.valores);
                 }};
    return r;
}

// Waits for the count a grid run left under way (the tag then holds it, or
// the count failed), so that no count runs into the next turn.
void esperarCuenta(VentanaReporte &v)
{
    while (v.Fg1->enlazada() && !v.Fg1->cuentaConocida() && !v.Fg1->errorCuenta())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
}

const DefinicionReporte &layoutDe(const QString &nombre)
{
    return nombre.startsWith(QLatin1String("PrnVendidas")) ? LayoutVendidas(nombre) : LayoutVentas(nombre);
}

FiltrosVentas periodo(bool anual)
{
    FiltrosVentas f;
    f.desde = anual ? QDate(2024, 1, 1) : QDate(2024, 3, 1);
    f.hasta = anual ? QDate(2024, 12, 31) : QDate(2024, 3, 31);
    return f;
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

bool esDecimal(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Two values as the check takes them: decimals within a billionth of their
// size (the server's parallel sums of decimals differ in their last digits
// from run to run), anything else by its text.
bool mismoValor(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (esDecimal(a) || esDecimal(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return std::abs(x - y) <= 1e-9 * std::max({1.0, std::abs(x), std::abs(y)});
    }
    return a.toString() == b.toString();
}

// The program's rows hold the reference's: as many rows, and every column of
// the reference (the program's rows may carry more: the grid's, read with
// them) with the same values; the groups in the same order, the rows of a
// flat set or of a group as the same rows in any order of their texts (rows
// of equal sort keys come in either order from two runs of a parallel plan),
// chapters included.
bool mismasFilas(const FilasReporte &programa, const FilasReporte &referencia, QString &diferencia)
{
    if (programa.filas() != referencia.filas()) {
        diferencia = QStringLiteral("filas %1 / %2").arg(programa.filas()).arg(referencia.filas());
        return false;
    }
    QList<int> columnas;
    for (const QString &c : referencia.columnas()) {
        columnas << programa.columna(c);
        if (columnas.last() < 0) {
            diferencia = QStringLiteral("sin la columna ") + c;
            return false;
        }
    }
    const int n = referencia.filas();
    const bool agrupadas = n > 0 && referencia.capitulo(QStringLiteral("registro"), 0);
    // Each row's texts but its decimals: the order the flat rows are compared in.
    const auto clave = [&](const QVariantList &fila, bool dePrograma) {
        QStringList r;
        for (int c = 0; c < columnas.size(); ++c) {
            const QVariant &v = fila.at(dePrograma ? columnas.at(c) : c);
            r << (esDecimal(v) ? QString() : v.toString());
        }
        return r.join(QChar(0x1F));
    };
    std::vector<int> ordenP(static_cast<std::size_t>(n)), ordenR(static_cast<std::size_t>(n));
    for (int f = 0; f < n; ++f)
        ordenP[std::size_t(f)] = ordenR[std::size_t(f)] = f;
    if (!agrupadas) {
        std::stable_sort(ordenP.begin(), ordenP.end(),
                         [&](int x, int y) { return clave(programa.fila(x), true) < clave(programa.fila(y), true); });
        std::stable_sort(ordenR.begin(), ordenR.end(), [&](int x, int y) {
            return clave(referencia.fila(x), false) < clave(referencia.fila(y), false);
        });
    }
    for (int i = 0; i < n; ++i) {
        const int fp = ordenP[std::size_t(i)], fr = ordenR[std::size_t(i)];
        for (int c = 0; c < columnas.size(); ++c) {
            const QVariant &x = programa.fila(fp).at(columnas.at(c)), &y = referencia.fila(fr).at(c);
            if (!mismoValor(x, y)) {
                diferencia = QStringLiteral("fila %1 columna %2: %3 / %4")
                                 .arg(fr)
                                 .arg(referencia.columnas().at(c), x.toString(), y.toString());
                return false;
            }
        }
        if (!agrupadas)
            continue;
        const FilasReporte *hp = programa.capitulo(QStringLiteral("registro"), fp);
        const FilasReporte *hr = referencia.capitulo(QStringLiteral("registro"), fr);
        if (!hp || !mismasFilas(*hp, *hr, diferencia)) {
            diferencia = QStringLiteral("grupo %1, ").arg(fr) + diferencia;
            return false;
        }
    }
    return true;
}

void BM_Ventas(benchmark::State &state, const Entrada &e, bool anual)
{
    const BaseDatos &bd = bdReportes();
    const FiltrosVentas f = periodo(anual);
    const SentenciaVentas rejilla = e.rejilla(f);
    const ComandoJerarquico comando = e.comando(f);
    ImprimirPlanUnaVez(bd, e.nombre + QStringLiteral(" rejilla"), rejilla.sql, rejilla.valores);
    ImprimirPlanUnaVez(bd, e.nombre + QStringLiteral(" padre"), bd.sql(comando.formaAccess, comando.formaSqlServer),
                       comando.valores);
    for (const CapituloComando &h : comando.capitulos)
        ImprimirPlanUnaVez(bd, e.nombre + QStringLiteral(" hijo"), bd.sql(h.formaAccess, h.formaSqlServer), h.valores);
    {
        QString diferencia;
        if (!mismasFilas(e.filas(f), LeerFilasReporte(bd, comando), diferencia)) {
            state.SkipWithError(qPrintable(QStringLiteral("filas distintas: ") + diferencia));
            return;
        }
    }
    VentanaReporte *ventana = e.preparar(f);
    std::optional<LecturaVentas> lectura;
    if (e.lectura)
        lectura = e.lectura(f);
    std::vector<double> programa, referencia, cpuPrograma, cpuReferencia, tRejilla, tLectura, tPaginado;
    const RelojProcesador cpu(bd);
    for (auto _ : state) {
        TurnoAlterno(
            int(programa.size()),
            [&] {
                const double antes = cpu.ahora();
                QElapsedTimer reloj;
                reloj.start();
                ventana->ejecutar(true);
                if (!PintarVistaReporte())
                    throw ErrorVeltrano(QStringLiteral("No se mostró la vista previa de ") + e.nombre);
                const double ms = reloj.nsecsElapsed() / 1e6;
                cpuPrograma.push_back(cpu.ahora() - antes);
                programa.push_back(ms);
                state.SetIterationTime(ms / 1000);
                // The grid's count waits for the preview to go, and comes then.
                CerrarVistasReporte();
                esperarCuenta(*ventana);
                if (ventana->Tag.isEmpty())
                    throw ErrorVeltrano(QStringLiteral("No se contaron las filas de ") + e.nombre);
            },
            [&] {
                const double antes = cpu.ahora();
                QElapsedTimer reloj;
                reloj.start();
                if (lectura) {
                    LeerComoPrograma(bd, lectura->sentencia.sql, lectura->sentencia.valores, LecturaDeFilasPlanas(bd));
                    if (!lectura->padre.sql.isEmpty())
                        LeerComoPrograma(bd, lectura->padre.sql, lectura->padre.valores, LecturaDeFilasPlanas(bd));
                } else {
                    LecturaDirecta(bd, rejilla.sql, 100, rejilla.valores);
                    comandoCrudo(bd, comando);
                }
                referencia.push_back(reloj.nsecsElapsed() / 1e6);
                cpuReferencia.push_back(cpu.ahora() - antes);
            });
        QElapsedTimer reloj;
        reloj.start();
        ventana->ejecutar(false);
        esperarCuenta(*ventana);
        tRejilla.push_back(reloj.nsecsElapsed() / 1e6);
        reloj.restart();
        FilasReporte filas = e.filas(f);
        tLectura.push_back(reloj.nsecsElapsed() / 1e6);
        reloj.restart();
        benchmark::DoNotOptimize(
            PaginarReporteDiferido(layoutDe(e.layout).diseno(), std::move(filas), QDateTime(kHoy, QTime(10, 0))));
        tPaginado.push_back(reloj.nsecsElapsed() / 1e6);
    }
    const double p = Mediana(programa), r = Mediana(referencia);
    state.counters["programa_ms"] = p;
    state.counters["referencia_ms"] = r;
    InformarRazon(state, p, r);
    const double cp = Mediana(cpuPrograma), cr = Mediana(cpuReferencia);
    state.counters["programa_cpu_ms"] = cp;
    state.counters["referencia_cpu_ms"] = cr;
    state.counters["razon_cpu"] = cr > 0 ? cp / cr : 0;
    state.counters["rejilla_ms"] = Mediana(tRejilla);
    state.counters["lectura_ms"] = Mediana(tLectura);
    state.counters["paginado_ms"] = Mediana(tPaginado);
    std::printf("%s %s %-22s programa %8.1f ms  crudo %8.1f ms  razón %.2f  cpu %.2f  rejilla %.1f  lectura %.1f  "
                "páginas %.1f  carga %.1f\n",
                TipoDeBench().c_str(), anual ? "año" : "mes", qPrintable(e.nombre), p, r, r > 0 ? p / r : 0,
                cr > 0 ? cp / cr : 0, Mediana(tRejilla), Mediana(tLectura), Mediana(tPaginado), CargaMaquina());
    std::fflush(stdout);
}

void BM_Rejilla(benchmark::State &state, const Entrada &e)
{
    const BaseDatos &bd = bdReportes();
    const FiltrosVentas f = periodo(false);
    const SentenciaVentas s = e.rejilla(f);
    VentanaReporte *ventana = e.preparar(f);
    std::vector<double> programa, referencia, cuenta, corrida;
    // The grid is on screen before the turn and shows the new rows: so is
    // the floor's table, of the grid's size.
    TablaDesnuda tabla(ventana->Fg1->size());
    for (auto _ : state) {
        TurnoAlterno(
            int(programa.size()),
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                ventana->ejecutar(false);
                corrida.push_back(reloj.nsecsElapsed() / 1e6);
                ventana->Fg1->repaint();
                const double ms = reloj.nsecsElapsed() / 1e6;
                esperarCuenta(*ventana);
                if (ventana->Tag.isEmpty())
                    throw ErrorVeltrano(QStringLiteral("No se contaron las filas de ") + e.nombre);
                cuenta.push_back(reloj.nsecsElapsed() / 1e6);
                programa.push_back(ms);
                state.SetIterationTime(ms / 1000);
            },
            [&] {
                FilasLeidas leidas;
                const double lectura = LecturaDirecta(bd, s.sql, 100, s.valores, &leidas);
                referencia.push_back((lectura + tabla.mostrar(leidas)) * 1e3);
            });
    }
    const double p = Mediana(programa), r = Mediana(referencia);
    state.counters["programa_ms"] = p;
    state.counters["referencia_ms"] = r;
    InformarRazon(state, p, r);
    state.counters["corrida_ms"] = Mediana(corrida);
    state.counters["cuenta_ms"] = Mediana(cuenta);
    std::printf("%s rejilla %-22s programa %8.1f ms  crudo %8.1f ms  razón %.2f  corrida %.1f ms (%.2f)  cuenta %.1f "
                "ms  carga %.1f\n",
                TipoDeBench().c_str(), qPrintable(e.nombre), p, r, r > 0 ? p / r : 0, Mediana(corrida),
                r > 0 ? Mediana(corrida) / r : 0, Mediana(cuenta), CargaMaquina());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    // The entries are named before the company is made: the windows and the
    // data wait for the first benchmark that runs.
    static QList<Entrada> lista;
    const QStringList nombres = [] {
        QStringList r;
        for (int e : {VcUtilidad, VcRelacion, VcProductos, VcVentas, VcFacturas, VcResumen, VcMensual, VcPotenciales})
            r << QStringLiteral("clientes_") + EntradasVentasClientes().at(e);
        for (int e : {VaUtilidad, VaProductos, VaVentas})
            r << QStringLiteral("agentes_") + EntradasVentasAgentes().at(e);
        r << QStringLiteral("marcas_RELACION");
        for (int e : {PvMarcas, PvLineas, PvClientes, PvCodigos})
            r << QStringLiteral("vendidos_") + QString(EntradasVendidos().at(e)).replace(QLatin1Char(' '), '_');
        r << QStringLiteral("informe_SAT");
        return r;
    }();
    const auto entrada = [](int i) -> const Entrada & {
        if (lista.isEmpty())
            lista = entradas();
        return lista.at(i);
    };
    for (int i = 0; i < nombres.size(); ++i) {
        const bool mensual = nombres.at(i) == QLatin1String("informe_SAT");
        for (const bool anual : {false, true}) {
            if (anual && mensual)
                continue;
            const std::string nombre = NombreBench("BM_Ventas/" + nombres.at(i).toStdString()
                                                   + (anual ? "/anio/" : "/mes/"));
            TiempoManual(
                benchmark::RegisterBenchmark(
                    nombre.c_str(), [i, anual, entrada](benchmark::State &s) { BM_Ventas(s, entrada(i), anual); }),
                kTurnos);
        }
    }
    for (int i = 0; i < nombres.size(); ++i)
        TiempoManual(
            benchmark::RegisterBenchmark(NombreBench("BM_Rejilla/" + nombres.at(i).toStdString() + "/").c_str(),
                                         [i, entrada](benchmark::State &s) { BM_Rejilla(s, entrada(i)); }),
            kTurnos);
    const int rc = CorrerBenchmarks();
    lista.clear();
    ventanaClientes.reset();
    ventanaAgentes.reset();
    ventanaMarcas.reset();
    ventanaVendidos.reset();
    ventanaInforme.reset();
    empresaReportes.reset();
    return rc;
}
