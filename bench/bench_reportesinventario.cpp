// The stock reports at size: a generated company of about a million stock
// movement lines (purchases and delivery notes of five lines) with 100,000
// products and 200,000 invoice lines, either kind (VELTRANO_TIPO_PRUEBA).
//
// - BM_Costo/<choice>: Ctrl+1 of each choice of rptCostoInventario, from the
//   run's start to the first page painted, against the print's raw child
//   statement read to its end straight on QtSql, same connection.
// - BM_Movimientos, BM_Obsoletos (one-year mode), BM_ObsoletosLpa: the same
//   for the movements of a month (every kind ticked), the obsolete stock by
//   age and by purchase type.
// - BM_SentenciaLpa: the replenishment statement read to its end against a
//   hand-written set-based form (the invoice lines grouped once by code and
//   month); the rows of both are checked equal.
//
// Counters: `programa_ms`, `referencia_ms`, `razon` (medians), `filas`. The
// goal: within 2x. The plan of each raw statement is printed once.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_reportesinventario
//
// VELTRANO_BENCH_TAMANOS=1000000 chooses the movement lines (the first size).

#include "catalogs/herramientas/archivoscsv.h"
#include "common/sesion/entorno.h"
#include "common/texto/formato.h"
#include "common/ventanas/impresoras.h"
#include "empresaencache.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"
#include "reports/inventario/layoutsinventario.h"
#include "reports/inventario/sentenciasinventario.h"
#include "reports/inventario/ventanasinventario.h"
#include "soporte.h"
#include "vistasreporte.h"

#include <QApplication>
#include <QCheckBox>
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
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 5;
const QDate kHoy(2024, 6, 15);

std::unique_ptr<EmpresaEnCache> empresa;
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
        const int lineas = TamanosDeBench("1000000").front();
        p.productos = std::min(100000, std::max(1000, lineas / 10));
        p.compras = lineas / 2 / p.partidasPorCompra;
        p.remisiones = lineas / 2 / p.partidasPorRemision;
        p.facturas = std::max(100, lineas / 5 / p.partidasPorFactura);
        p.tiendas = 3;
        empresa = std::make_unique<EmpresaEnCache>(QStringLiteral("inventario-%1").arg(lineas), p);
        const BaseDatos &b = empresa->bd();
        // On every copy: the kept company is the generator's.
        b.ejecutar(QStringLiteral("update compras set tipo = case when folio % 3 = 0 then 'LPA' else 'POL' end"));
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
        Entorno &e = entorno();
        e.base = b;
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        InterfazGuion::instalar();
        fuentesExternas().reloj = [] { return QDateTime(kHoy, QTime(10, 0)); };
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("CARTA"), {}, {}, {}}});
    }
    return empresa->bd();
}

QVariant valorCrudo(const BaseDatos &b, const QVariant &v)
{
    return !b.esServidor() && v.typeId() == QMetaType::QDate
               ? QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")))
               : v;
}

// Reads a statement to its end through Qt's driver; answers its rows, and
// each row's text when asked.
qint64 leerCrudo(const BaseDatos &b, const QString &sql, const QVariantList &valores, QStringList *filas = nullptr)
{
    QSqlQuery q(b.qt());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(valorCrudo(b, v));
    if (!q.exec())
        throw ErrorVeltrano(QStringLiteral("Referencia: ") + q.lastError().text());
    qint64 n = 0;
    while (q.next()) {
        QStringList campos;
        for (int c = 0, k = q.record().count(); c < k; ++c) {
            benchmark::DoNotOptimize(q.value(c));
            if (filas)
                campos << TextoDeValor(q.value(c).typeId() == QMetaType::LongLong
                                               || q.value(c).typeId() == QMetaType::Int
                                           ? QVariant(q.value(c).toDouble())
                                           : q.value(c));
        }
        if (filas)
            *filas << campos.join(QLatin1Char(','));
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
    q.prepare((b.esServidor() ? QStringLiteral("explain ") : QStringLiteral("explain query plan ")) + sql);
    for (const QVariant &v : valores)
        q.addBindValue(valorCrudo(b, v));
    std::printf("Plan %s (%s):\n", qPrintable(nombre), TipoDeBench().c_str());
    if (!q.exec()) {
        std::printf("  (sin plan: %s)\n", qPrintable(q.lastError().text()));
        return;
    }
    while (q.next())
        std::printf("  %s\n", qPrintable(q.value(q.record().count() - 1).toString()));
}

struct Turnos
{
    std::vector<double> programa, referencia, rejilla, lectura, paginado;
    qint64 filas = 0;

    void informar(benchmark::State &state) const
    {
        const double p = mediana(programa), r = mediana(referencia);
        state.counters["programa_ms"] = p;
        state.counters["referencia_ms"] = r;
        state.counters["razon"] = r > 0 ? p / r : 0;
        state.counters["filas"] = double(filas);
        // Where the program's time goes: the grid's run, the print's rows
        // read, their pages laid out.
        if (!rejilla.empty()) {
            state.counters["rejilla_ms"] = mediana(rejilla);
            state.counters["lectura_ms"] = mediana(lectura);
            state.counters["paginado_ms"] = mediana(paginado);
        }
    }
};

// Ctrl+1 of a window to the first page painted, against the raw statement.
void medirImpresion(benchmark::State &state, VentanaReporte &ventana, const QString &nombre, const QString &sql,
                    const QVariantList &valores, const DefinicionReporte &definicion, const DatosReporte &datos)
{
    const BaseDatos &b = bd();
    imprimirPlan(b, nombre, sql, valores);
    Turnos t;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        if (!ventana.ejecutar(true) || !PintarVistaReporte())
            throw ErrorVeltrano(QStringLiteral("No se mostró la vista previa de ") + nombre);
        const double ms = reloj.nsecsElapsed() / 1e6;
        t.programa.push_back(ms);
        state.SetIterationTime(ms / 1000);
        CerrarVistasReporte();
        reloj.restart();
        t.filas = leerCrudo(b, sql, valores);
        t.referencia.push_back(reloj.nsecsElapsed() / 1e6);
        reloj.restart();
        ventana.ejecutar(false);
        t.rejilla.push_back(reloj.nsecsElapsed() / 1e6);
        reloj.restart();
        const FilasReporte filas = LeerFilasReporte(b, definicion.comando(b, datos));
        t.lectura.push_back(reloj.nsecsElapsed() / 1e6);
        reloj.restart();
        benchmark::DoNotOptimize(PaginarReporte(definicion.diseno(), filas, Ahora()));
        t.paginado.push_back(reloj.nsecsElapsed() / 1e6);
    }
    t.informar(state);
}

template<typename V>
std::unique_ptr<V> abrir()
{
    bd();
    auto v = std::make_unique<V>();
    v->resize(1024, 768);
    v->show();
    QApplication::processEvents();
    return v;
}

void BM_Costo(benchmark::State &state, int indice)
{
    auto v = abrir<RptCostoInventario>();
    v->Combo(2)->setCurrentIndex(indice);
    const ComandoJerarquico c = ComandoCosto(bd(), indice, v->leerFiltros());
    const bool plano = c.capitulos.isEmpty();
    DatosReporte datos;
    datos.Comando = c;
    datos.Titulo = TituloCosto(indice, 1, kHoy);
    medirImpresion(state, *v, QStringLiteral("costo %1").arg(indice),
                   plano ? c.formaAccess : c.capitulos.first().formaAccess,
                   plano ? c.valores : c.capitulos.first().valores, LayoutInventario(LayoutCosto(indice)), datos);
}

void BM_Movimientos(benchmark::State &state)
{
    auto v = abrir<RptMvtosInventario>();
    FiltrosMovimientos f;
    f.desde = v->Fecha(0)->date();
    f.hasta = v->Fecha(1)->date();
    for (int i = 0; i < 7; ++i) {
        v->Check(i)->setChecked(true);
        f.tipos << true;
    }
    const ConsultaMovimientosInventario c = ConsultaMovimientos(bd(), f);
    DatosReporte datos;
    datos.Comando = ComandoMovimientos(c);
    medirImpresion(state, *v, QStringLiteral("movimientos"), c.detalle.sql, c.detalle.valores,
                   LayoutInventario(QStringLiteral("PrnInventario3")), datos);
}

void BM_Obsoletos(benchmark::State &state)
{
    auto v = abrir<RptObsoletosProductos>();
    v->Desde->setChecked(true);
    const SentenciaInventario s = SentenciaObsoletos(bd(), std::nullopt, RestarMeses(kHoy, 12), kHoy);
    DatosReporte datos;
    datos.Comando = ComandoPorMarcas(s, true);
    medirImpresion(state, *v, QStringLiteral("obsoletos"), s.sql, s.valores,
                   LayoutInventario(QStringLiteral("PrnObsoletos1")), datos);
}

void BM_ObsoletosLpa(benchmark::State &state)
{
    auto v = abrir<RptObsoletosLpa>();
    const SentenciaInventario s = SentenciaObsoletosLpa(bd(), v->leerFiltros(), kHoy);
    DatosReporte datos;
    datos.Comando = ComandoPorMarcas(s, false);
    medirImpresion(state, *v, QStringLiteral("obsoletos lpa"), s.sql, s.valores,
                   LayoutInventario(QStringLiteral("PrnObsoletos2")), datos);
}

// The replenishment rows written by hand, set-based: the invoice lines of
// the thirteen months grouped once by code with a conditional sum per month,
// the open orders once by code, joined to the products ever invoiced.
QString sentenciaLpaAgrupada(const BaseDatos &b, const QDate &fecha, const QDate &hoy, QVariantList *valores)
{
    const bool servidor = b.esServidor();
    QStringList e, p;
    QVariantList casos;
    for (int k = 0; k <= 12; ++k) {
        const QDate primero = QDate(fecha.year(), fecha.month(), 1).addMonths(-k);
        const QString mes = NombreMesCorto(primero.month());
        const QString nombre = servidor ? QStringLiteral("\"%1 %2 %3\"") : QStringLiteral("%1%2%3");
        e << QStringLiteral("coalesce(v.e%1, 0) as ").arg(k) + nombre.arg(QStringLiteral("e"), mes).arg(primero.year());
        p << QStringLiteral("cast(coalesce(v.p%1, 0) as integer) as ").arg(k)
                 + nombre.arg(QStringLiteral("p"), mes).arg(primero.year());
        casos << primero << primero.addMonths(1);
    }
    // Each month's sum and count straight from the line's date.
    QStringList sumas;
    QVariantList limites;
    for (int k = 0; k <= 12; ++k) {
        sumas << QStringLiteral("sum(case when d.fecha >= ? and d.fecha < ? then d.cantidad end) as e%1, "
                                "sum(case when d.fecha >= ? and d.fecha < ? then 1 else 0 end) as p%1")
                     .arg(k);
        limites << casos.at(2 * k) << casos.at(2 * k + 1) << casos.at(2 * k) << casos.at(2 * k + 1);
    }
    const QDate desde = QDate(fecha.year(), fecha.month(), 1).addMonths(-12);
    const QDate hasta = QDate(fecha.year(), fecha.month(), 1).addMonths(1);
    QString sql = QStringLiteral(
                      "select r.codigo as Codigo, case when r.almacen1 < 0 then 0 else r.almacen1 end as Existencias, "
                      "coalesce(o.manual, 0) as PedidosManual, coalesce(o.especial, 0) as PedidosEspecial, ")
                  + e.join(QStringLiteral(", "))
                  + (servidor ? QStringLiteral(", case when coalesce(r.[ultimo costo], 0) = 0 then r.costo else "
                                               "r.[ultimo costo] end as [Ultimo Costo]")
                              : QStringLiteral(", coalesce(r.[ultimo costo], 0) as [Ultimo Costo]"))
                  + QStringLiteral(", '2002/01/01' as [Fecha Creacion], ")
                  + (servidor ? QStringLiteral("u.venta as [Ultima Venta], c.compra as [Ultima Compra], ")
                              : QStringLiteral("r.[fecha ultima venta] as [Ultima Venta], r.[fecha ultima compra] as "
                                               "[Ultima Compra], "))
                  + QStringLiteral("r.proveedor1 as Identificacion, substr(r.ubicacion, 1, 6) as Ubicacion, ")
                  + p.join(QStringLiteral(", "))
                  + QStringLiteral(
                      ", cast(0 as integer) as Surtir from productos r "
                      "inner join (select codigo, max(fecha) as venta from [facturas detalles] group by codigo) u "
                      "on u.codigo = r.codigo "
                      "left join (select d.codigo, ")
                  + sumas.join(QStringLiteral(", "))
                  + QStringLiteral(
                      " from [facturas detalles] d inner join facturas f on f.factura = d.factura "
                      "where f.status <> 'BAJA' and d.fecha >= ? and d.fecha < ? group by d.codigo) v "
                      "on v.codigo = r.codigo "
                      "left join (select d.codigo, sum(case when d.surtir > 0 and coalesce(o.tipo, '') <> "
                      "'ESPECIAL' then d.surtir else 0 end) as manual, sum(case when o.tipo = 'ESPECIAL' and "
                      "o.fecha >= ? and o.fecha < ? then d.cantidad else 0 end) as especial "
                      "from [ordenes de compra detalles] d inner join [ordenes de compra] o on o.orden = d.orden "
                      "where o.status = 'POR SURTIR' group by d.codigo) o on o.codigo = r.codigo");
    if (servidor)
        sql += QStringLiteral(" left join (select codigo, max(fecha) as compra from [compras detalles] group by "
                              "codigo) c on c.codigo = r.codigo");
    sql += QStringLiteral(" order by r.codigo");
    *valores = limites;
    *valores << desde << hasta << hoy << hoy.addDays(1);
    return b.traducir(sql);
}

void BM_SentenciaLpa(benchmark::State &state)
{
    const BaseDatos &b = bd();
    QVariantList vp, vr;
    const QString programa = SentenciaLpa(b, kHoy, kHoy, &vp);
    const QString referencia = sentenciaLpaAgrupada(b, kHoy, kHoy, &vr);
    imprimirPlan(b, QStringLiteral("SentenciaLpa"), programa, vp);
    imprimirPlan(b, QStringLiteral("Lpa agrupada"), referencia, vr);
    {
        QStringList a, r;
        leerCrudo(b, programa, vp, &a);
        leerCrudo(b, referencia, vr, &r);
        if (a != r) {
            state.SkipWithError("la forma agrupada no da las mismas filas");
            return;
        }
    }
    Turnos t;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        t.filas = leerCrudo(b, programa, vp);
        const double ms = reloj.nsecsElapsed() / 1e6;
        t.programa.push_back(ms);
        state.SetIterationTime(ms / 1000);
        reloj.restart();
        leerCrudo(b, referencia, vr);
        t.referencia.push_back(reloj.nsecsElapsed() / 1e6);
    }
    t.informar(state);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    for (int i = 0; i <= ConteoCiclico; ++i)
        TiempoManual(
            benchmark::RegisterBenchmark(NombreBench(QStringLiteral("BM_Costo/%1/").arg(i).toStdString()).c_str(),
                                         [i](benchmark::State &s) { BM_Costo(s, i); }),
            kTurnos);
    RegistrarBenchmarks({{"BM_Movimientos/", BM_Movimientos},
                         {"BM_Obsoletos/", BM_Obsoletos},
                         {"BM_ObsoletosLpa/", BM_ObsoletosLpa},
                         {"BM_SentenciaLpa/", BM_SentenciaLpa}},
                        kTurnos);
    const int rc = CorrerBenchmarks();
    empresa.reset();
    return rc;
}
