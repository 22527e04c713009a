// The payables and purchasing reports at size: a generated company of a
// million purchase lines (200,000 purchases of five lines) with its supplier
// payments, counter-receipts, supplier credit notes and purchase orders,
// either kind (VELTRANO_TIPO_PRUEBA).
//
// - BM_Compras/<window>/<option>/<period>: Ctrl+1 of each option of the six
//   windows over the default month and over a year, from the run's start
//   (grid, its first screen, the command read, the pages laid out) to the
//   first page painted in the preview, against the option's raw child
//   statement (the plain statement of a list) read to its end straight on
//   QtSql over the same connection. The most-purchased products print on the
//   sales reports' layouts: while those are not part of the program, their
//   turn is the grid and the command handed over read whole. Turns
//   alternate. Counters: `programa_ms`, `referencia_ms`, `razon` (medians),
//   `filas` (the raw statement's rows), and where the program's time goes:
//   `rejilla_ms` (the grid's run alone), `lectura_ms` (the layout's rows
//   read) and `paginado_ms` (its pages laid out). The goal: within 2x.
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
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"
#include "reports/compras/layoutscompras.h"
#include "reports/compras/rptcompras.h"
#include "reports/compras/sentenciascompras.h"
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

#include <algorithm>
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
QSet<QString> planesImpresos;

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.at(v.size() / 2);
}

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
        Entorno &e = entorno();
        e.base = b;
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.empresa.Nombre = QStringLiteral("COMERCIAL DEL BAJIO SA DE CV");
        InterfazGuion::instalar();
        fuentesExternas().reloj = [] { return QDateTime(kHoy, QTime(10, 0)); };
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("CARTA"), {}, {}, {}}});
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

// Reads a statement to its end through Qt's driver, the values bound as the
// program's layer binds them; answers its rows.
qint64 leerCrudo(const BaseDatos &b, const QString &sql, const QVariantList &valores)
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

void imprimirPlan(const BaseDatos &b, const QString &nombre, const QString &sql, const QVariantList &valores)
{
    if (planesImpresos.contains(nombre))
        return;
    planesImpresos.insert(nombre);
    QSqlQuery q(b.qt());
    q.prepare((b.esServidor() ? QStringLiteral("explain ") : QStringLiteral("explain query plan ")) + b.traducir(sql));
    for (const QVariant &v : valores)
        q.addBindValue(!b.esServidor() && v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate))
                                                                         : v);
    std::printf("Plan %s (%s):\n", qPrintable(nombre), TipoDeBench().c_str());
    if (q.exec()) {
        while (q.next())
            std::printf("  %s\n", qPrintable(q.value(q.record().count() - 1).toString()));
    }
}

struct Opcion
{
    const char *ventana;
    const char *nombre;
    int indice;
    std::function<ComandoJerarquico(int, const FiltrosCompras &)> comando;
};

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
    imprimirPlan(b, QStringLiteral("%1 %2").arg(QLatin1String(o.ventana), QLatin1String(o.nombre)), sql, valores);
    const bool comprados = std::string(o.ventana) == "comprados";
    const int lista = std::string(o.ventana) == "compras" || std::string(o.ventana) == "ordenes" ? 2 : 9;
    v.Combo(lista)->setCurrentIndex(o.indice);
    v.Fecha(0)->setDate(f.desde);
    v.Fecha(1)->setDate(f.hasta);
    std::vector<double> programa, referencia, rejilla, lectura, paginado;
    qint64 filas = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        v.ejecutar(true);
        if (comprados)
            benchmark::DoNotOptimize(LeerComandoJerarquico(b, v.datosEntregados.Comando));
        else if (!PintarVistaReporte())
            throw ErrorVeltrano(QStringLiteral("No se mostró la vista previa"));
        const double ms = reloj.nsecsElapsed() / 1e6;
        programa.push_back(ms);
        state.SetIterationTime(ms / 1000);
        CerrarVistasReporte();
        reloj.restart();
        filas = leerCrudo(b, sql, valores);
        referencia.push_back(reloj.nsecsElapsed() / 1e6);
        reloj.restart();
        v.ejecutar(false);
        rejilla.push_back(reloj.nsecsElapsed() / 1e6);
        reloj.restart();
        const FilasReporte leidas = LeerFilasReporte(b, c);
        lectura.push_back(reloj.nsecsElapsed() / 1e6);
        if (!comprados) {
            reloj.restart();
            benchmark::DoNotOptimize(
                PaginarReporte(LayoutCompras(v.layoutEntregado).diseno(), leidas, QDateTime(kHoy, QTime(10, 0))));
            paginado.push_back(reloj.nsecsElapsed() / 1e6);
        }
    }
    const double p = mediana(programa), r = mediana(referencia);
    state.counters["programa_ms"] = p;
    state.counters["referencia_ms"] = r;
    state.counters["razon"] = r > 0 ? p / r : 0;
    state.counters["filas"] = double(filas);
    state.counters["rejilla_ms"] = mediana(rejilla);
    state.counters["lectura_ms"] = mediana(lectura);
    if (!paginado.empty())
        state.counters["paginado_ms"] = mediana(paginado);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    const std::vector<Opcion> opciones{
        {"cxp", "proveedor", 0, ComandoCxP},
        {"cxp", "banco", 1, ComandoCxP},
        {"cxp", "pagos", 2, ComandoCxP},
        {"contrarecibos", "resumen", 0, ComandoContraRecibos},
        {"contrarecibos", "detalles", 1, ComandoContraRecibos},
        {"notas", "resumen", 0, ComandoNotasProveedor},
        {"notas", "detalles", 1, ComandoNotasProveedor},
        {"compras", "relacion", 0, ComandoCompras},
        {"compras", "detalles", 1, ComandoCompras},
        {"compras", "saldos", 2, ComandoCompras},
        {"ordenes", "relacion", 0, ComandoOrdenesCompra},
        {"ordenes", "detalles", 1, ComandoOrdenesCompra},
        {"comprados", "marcas", 0, ComandoComprados},
        {"comprados", "lineas", 1, ComandoComprados},
        {"comprados", "proveedores", 2, ComandoComprados},
        {"comprados", "codigos", 3, ComandoComprados},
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
