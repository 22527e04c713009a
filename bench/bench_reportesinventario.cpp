// The stock reports at size: a generated company of about a million stock
// movement lines (purchases and delivery notes of five lines) with 100,000
// products and 200,000 invoice lines, either kind (VELTRANO_TIPO_PRUEBA).
//
// - BM_Costo/<choice>: Ctrl+1 of each choice of rptCostoInventario, from the
//   run's start to the first page painted, against a hand-written statement
//   reading the rows the print shows (its columns and its groups' names) to
//   their end straight on QtSql, same connection.
// - BM_Movimientos/<period> (every kind ticked, a month and a year),
//   BM_Obsoletos (one-year mode), BM_ObsoletosLpa: the same for the
//   movements, the obsolete stock by age and by purchase type.
// - BM_SentenciaLpa: the replenishment statement read to its end against a
//   hand-written set-based form (the invoice lines grouped once by code and
//   month); the rows of both are checked equal.
//
// Before the turns the print's rows (each detail row with its group's name)
// are checked equal to the reference's. Turns alternate which side runs
// first (TurnoAlterno); each side is timed on the wall and on the processor
// (this process and the server's). Counters: `programa_ms`, `referencia_ms`,
// `razon`, `programa_cpu_ms`, `referencia_cpu_ms`, `razon_cpu` (medians),
// `carga`, `filas`, and where the program's time goes: `rejilla_ms` (the
// grid's run alone), `lectura_ms` (the print's rows read) and `paginado_ms`
// (their pages counted, the first laid out). The goal: within 2x. The plans
// of the reference, the grid's and the print's statements are printed once,
// with whether they walk a whole table.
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
#include "referencias.h"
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
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 5;
const QDate kHoy(2024, 6, 15);

std::unique_ptr<EmpresaEnCache> empresa;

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
        PrepararSesionReporte(b, QDateTime(kHoy, QTime(10, 0)));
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
    q.prepare(b.traducir(sql));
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

// A value as the check compares it: numbers of either type alike.
QString textoComparado(const QVariant &v)
{
    return EsNumero(v) ? TextoDeNumero(v.toDouble()) : TextoDeValor(v);
}

// The print's rows as the check compares them: each detail row's `campos`
// after its group's `grupo` (a flat print: its rows alone).
QStringList filasComparadas(const FilasReporte &f, const QString &grupo, const QStringList &campos)
{
    QStringList r;
    const auto fila = [&](const FilasReporte &h, int i, const QString &cabeza) {
        QStringList t{cabeza};
        for (const QString &c : campos)
            t << textoComparado(h.valor(i, c));
        r << t.join(QLatin1Char('|'));
    };
    if (!f.tieneHijos()) {
        for (int i = 0; i < f.filas(); ++i)
            fila(f, i, QString());
        return r;
    }
    for (int g = 0; g < f.filas(); ++g) {
        const FilasReporte &h = f.hijos(g);
        for (int i = 0; i < h.filas(); ++i)
            fila(h, i, textoComparado(f.valor(g, grupo)));
    }
    return r;
}

// The reference's rows read through the program's own reads (the same
// values' types as the print's), as the check compares them.
QStringList filasDeReferencia(const BaseDatos &b, const QString &sql, const QVariantList &valores, const QString &grupo,
                              const QStringList &campos)
{
    Consulta c(b, b.traducir(sql));
    c.enlazar(valores);
    c.ejecutar();
    QStringList r;
    while (c.siguiente()) {
        QStringList t{grupo.isEmpty() ? QString() : textoComparado(c.valor(grupo))};
        for (const QString &k : campos)
            t << textoComparado(c.valor(k));
        r << t.join(QLatin1Char('|'));
    }
    return r;
}

// What a print reads, and its hand-written floor.
struct Medida
{
    QString nombre;
    QString sql; // the reference
    QVariantList valores;
    QString grupo;             // the reference's column of the group's name
    QString grupoPrint;        // the print's group column
    QStringList campos;        // the printed columns
    bool gruposEnOrden = true; // false: the groups' order is the statement's own
    QString rejilla;           // the grid's statement
    QVariantList valoresRejilla;
    QList<QPair<QString, SentenciaInventario>> otras; // more statements whose plans are printed
    DefinicionReporte definicion;
    // The print's rows as the window reads them.
    std::function<FilasReporte()> filas;
};

using Turnos = TurnosReporte;

// Ctrl+1 of a window to the first page painted, against the raw statement;
// the print's rows checked equal to the reference's first.
void medirImpresion(benchmark::State &state, VentanaReporte &ventana, const Medida &m)
{
    const BaseDatos &b = bd();
    ImprimirPlanUnaVez(b, m.nombre + QStringLiteral(", referencia"), m.sql, m.valores);
    if (!m.rejilla.isEmpty())
        ImprimirPlanUnaVez(b, m.nombre + QStringLiteral(", rejilla"), m.rejilla, m.valoresRejilla);
    for (const auto &[titulo, s] : m.otras)
        ImprimirPlanUnaVez(b, m.nombre + QStringLiteral(", ") + titulo, s.sql, s.valores);
    {
        QStringList impresas = filasComparadas(m.filas(), m.grupoPrint, m.campos);
        QStringList esperadas = filasDeReferencia(b, m.sql, m.valores, m.grupo, m.campos);
        if (!m.gruposEnOrden) {
            impresas.sort();
            esperadas.sort();
        }
        if (impresas != esperadas) {
            std::printf("%s: %lld filas impresas, %lld de la referencia; primera distinta:\n", qPrintable(m.nombre),
                        qlonglong(impresas.size()), qlonglong(esperadas.size()));
            for (qsizetype i = 0; i < std::max(impresas.size(), esperadas.size()); ++i) {
                if (impresas.value(i) != esperadas.value(i)) {
                    std::printf("  impresa:    %s\n  referencia: %s\n", qPrintable(impresas.value(i)),
                                qPrintable(esperadas.value(i)));
                    break;
                }
            }
            state.SkipWithError("la impresión no da las filas de la referencia");
            return;
        }
    }
    Turnos t;
    for (auto _ : state) {
        t.turno(
            state, b,
            [&] {
                if (!ventana.ejecutar(true) || !PintarVistaReporte())
                    throw ErrorVeltrano(QStringLiteral("No se mostró la vista previa de ") + m.nombre);
            },
            [&] { return leerCrudo(b, m.sql, m.valores); });
        QElapsedTimer reloj;
        reloj.start();
        ventana.ejecutar(false);
        t.rejilla.push_back(reloj.nsecsElapsed() / 1e6);
        reloj.restart();
        FilasReporte filas = m.filas();
        t.lectura.push_back(reloj.nsecsElapsed() / 1e6);
        reloj.restart();
        benchmark::DoNotOptimize(
            PaginarReporteDiferido(m.definicion.diseno(), std::move(filas), QDateTime(kHoy, QTime(10, 0))));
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

// The stock and its condition of a cost choice's print, written by hand.
QPair<QString, QString> existenciaCosto(int indice)
{
    switch (indice) {
    case CostoTotal:
    case RelacionExistencias:
        return {QStringLiteral("r.almacen1+r.almacen2"), QStringLiteral("r.almacen1+r.almacen2 > 0")};
    case CostoAlmacen2:
        return {QStringLiteral("r.almacen2"), bd().redondeo(QStringLiteral("r.almacen2"), 2) + QStringLiteral(" > 0")};
    default:
        return {QStringLiteral("r.almacen%1").arg(indice), QStringLiteral("r.almacen%1 > 0").arg(indice)};
    }
}

void BM_Costo(benchmark::State &state, int indice)
{
    auto v = abrir<RptCostoInventario>();
    v->Combo(2)->setCurrentIndex(indice);
    const FiltrosCosto f = v->leerFiltros();
    const SentenciaInventario rejilla = SentenciaRejillaCosto(bd(), indice, f);
    Medida m;
    m.nombre = QStringLiteral("costo %1").arg(indice);
    m.rejilla = rejilla.sql;
    m.valoresRejilla = rejilla.valores;
    m.definicion = LayoutInventario(LayoutCosto(indice));
    // The count sheet's print takes its rows from its one read with the grid
    // on the file kind.
    m.filas = [indice, f] {
        if (indice != ConteoCiclico || bd().esServidor())
            return FilasCosto(bd(), indice, f);
        const SentenciaInventario c = SentenciaCompartidaConteo(bd(), f);
        return *RepartirConteo(LeerFilasPlanas(bd(), c.sql, c.valores)).impresion;
    };
    if (indice == ConteoCiclico) {
        m.sql = QStringLiteral("select r.codigo, r.producto, r.ubicacion, m.nombre as nombremarca, r.[fecha ultima "
                               "compra], r.[fecha ultima venta], r.almacen1 as existen from productos r inner join "
                               "marcas m on r.marca = m.numero order by r.ubicacion");
        m.campos = QStringList{QStringLiteral("codigo"),
                               QStringLiteral("producto"),
                               QStringLiteral("ubicacion"),
                               QStringLiteral("nombremarca"),
                               QStringLiteral("fecha ultima compra"),
                               QStringLiteral("fecha ultima venta"),
                               QStringLiteral("existen")};
        // Rows of one location come in the statement's own order.
        m.gruposEnOrden = false;
    } else {
        const auto [existen, condicion] = existenciaCosto(indice);
        m.grupo = QStringLiteral("nombremarca");
        m.grupoPrint = QStringLiteral("nombre");
        if (indice == RelacionExistencias) {
            m.sql = QStringLiteral("select m.nombre as nombremarca, r.codigo, r.producto, r.unidad, l.nombre as "
                                   "nombrelinea, r.ubicacion, r.venta, r.almacen1, r.almacen2 from productos r inner "
                                   "join marcas m on m.numero = r.marca left join lineas l on l.numero = r.linea "
                                   "where ")
                    + condicion + QStringLiteral(" order by m.numero, r.codigo");
            m.campos = QStringList{QStringLiteral("codigo"),      QStringLiteral("producto"),  QStringLiteral("unidad"),
                                   QStringLiteral("nombrelinea"), QStringLiteral("ubicacion"), QStringLiteral("venta"),
                                   QStringLiteral("almacen1"),    QStringLiteral("almacen2")};
        } else {
            m.sql = QStringLiteral("select m.nombre as nombremarca, r.codigo, r.producto, r.unidad, r.ubicacion, ")
                    + existen + QStringLiteral(" as existen, r.costo, (") + existen
                    + QStringLiteral(")*r.costo as total from productos r inner join marcas m on m.numero = r.marca "
                                     "where ")
                    + condicion + QStringLiteral(" order by m.numero, r.codigo");
            m.campos = QStringList{QStringLiteral("codigo"),    QStringLiteral("producto"), QStringLiteral("unidad"),
                                   QStringLiteral("ubicacion"), QStringLiteral("existen"),  QStringLiteral("costo"),
                                   QStringLiteral("total")};
        }
    }
    m.otras << qMakePair(QStringLiteral("impresión"), indice == ConteoCiclico && !bd().esServidor()
                                                          ? SentenciaCompartidaConteo(bd(), f)
                                                          : SentenciaImpresionCosto(bd(), indice, f));
    medirImpresion(state, *v, m);
}

void BM_Movimientos(benchmark::State &state, bool anual)
{
    auto v = abrir<RptMvtosInventario>();
    FiltrosMovimientos f;
    f.desde = anual ? QDate(kHoy.year() - 1, kHoy.month(), 1) : QDate(kHoy.year(), kHoy.month(), 1);
    f.hasta = QDate(kHoy.year(), kHoy.month(), 1).addMonths(1).addDays(-1);
    v->Fecha(0)->setDate(f.desde);
    v->Fecha(1)->setDate(f.hasta);
    for (int i = 0; i < 7; ++i) {
        v->Check(i)->setChecked(true);
        f.tipos << true;
    }
    const ConsultaMovimientosInventario c = ConsultaMovimientos(bd(), f);
    Medida m;
    m.nombre = anual ? QStringLiteral("movimientos de un año") : QStringLiteral("movimientos de un mes");
    // The rows the print shows are the detail statement's, by kind.
    m.sql = c.detalle.sql;
    m.valores = c.detalle.valores;
    m.rejilla = c.detalle.sql;
    m.valoresRejilla = c.detalle.valores;
    m.grupo = m.grupoPrint = QStringLiteral("movimiento");
    m.campos = QStringList{QStringLiteral("codigo"), QStringLiteral("descripcion"), QStringLiteral("folio"),
                           QStringLiteral("fecha"),  QStringLiteral("entradas"),    QStringLiteral("salidas"),
                           QStringLiteral("precio"), QStringLiteral("descuento"),   QStringLiteral("subtotal"),
                           QStringLiteral("status")};
    m.gruposEnOrden = false;
    m.definicion = LayoutInventario(QStringLiteral("PrnInventario3"));
    m.otras << qMakePair(QStringLiteral("lectura compartida"), c.compartida);
    m.filas = [c] { return FilasMovimientos(bd(), LeerFilasPlanas(bd(), c.compartida.sql, c.compartida.valores)); };
    medirImpresion(state, *v, m);
}

// An obsolete-stock print: the grid's statement `s` with its rows' brand
// name by brand as the reference, the print's rows from `compartida` (the
// same with the brand's columns last) grouped by brand.
Medida medidaObsoletos(const QString &nombre, const SentenciaInventario &s, const SentenciaInventario &compartida,
                       bool soloConFilas, const QString &layout, const QStringList &campos)
{
    Medida m;
    m.nombre = nombre;
    m.sql = QStringLiteral("select x.*, k.nombre as nombremarcagrupo from (") + s.sql
            + QStringLiteral(") x inner join marcas k on k.numero = x.marca order by k.numero, x.codigo");
    m.valores = s.valores;
    m.rejilla = s.sql;
    m.valoresRejilla = s.valores;
    m.grupo = QStringLiteral("nombremarcagrupo");
    m.grupoPrint = QStringLiteral("nombre");
    m.campos = campos;
    m.definicion = LayoutInventario(layout);
    m.filas = [compartida, soloConFilas] {
        return PorMarcas(bd(), LeerFilasPlanas(bd(), compartida.sql, compartida.valores), soloConFilas);
    };
    return m;
}

void BM_Obsoletos(benchmark::State &state)
{
    auto v = abrir<RptObsoletosProductos>();
    v->Desde->setChecked(true);
    const QDate limite = RestarMeses(kHoy, 12);
    medirImpresion(
        state, *v,
        medidaObsoletos(QStringLiteral("obsoletos"), SentenciaObsoletos(bd(), std::nullopt, limite, kHoy),
                        SentenciaObsoletos(bd(), std::nullopt, limite, kHoy, true), true,
                        QStringLiteral("PrnObsoletos1"),
                        {QStringLiteral("codigo"), QStringLiteral("producto"), QStringLiteral("nombre de línea"),
                         QStringLiteral("unidad"), QStringLiteral("ubicacion"), QStringLiteral("fecha ultima compra"),
                         QStringLiteral("dias"), QStringLiteral("almacen1"), QStringLiteral("costo"),
                         QStringLiteral("costo total")}));
}

void BM_ObsoletosLpa(benchmark::State &state)
{
    auto v = abrir<RptObsoletosLpa>();
    const FiltrosObsoletosLpa f = v->leerFiltros();
    medirImpresion(
        state, *v,
        medidaObsoletos(QStringLiteral("obsoletos lpa"), SentenciaObsoletosLpa(bd(), f, kHoy),
                        SentenciaObsoletosLpa(bd(), f, kHoy, true), false, QStringLiteral("PrnObsoletos2"),
                        {QStringLiteral("codigo"), QStringLiteral("producto"), QStringLiteral("nombre de linea"),
                         QStringLiteral("unidad"), QStringLiteral("ubicacion"), QStringLiteral("fecha ultima compra"),
                         QStringLiteral("dias ultima compra"), QStringLiteral("fecha ultima venta"),
                         QStringLiteral("dias ultima venta"), QStringLiteral("almacen1"), QStringLiteral("costo"),
                         QStringLiteral("costo total")}));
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
    ImprimirPlanUnaVez(b, QStringLiteral("SentenciaLpa"), programa, vp);
    ImprimirPlanUnaVez(b, QStringLiteral("Lpa agrupada"), referencia, vr);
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
    for (auto _ : state)
        t.turno(
            state, b, [&] { benchmark::DoNotOptimize(leerCrudo(b, programa, vp)); },
            [&] { return leerCrudo(b, referencia, vr); });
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
    for (const bool anual : {false, true})
        TiempoManual(
            benchmark::RegisterBenchmark(NombreBench(anual ? "BM_Movimientos/anio/" : "BM_Movimientos/mes/").c_str(),
                                         [anual](benchmark::State &s) { BM_Movimientos(s, anual); }),
            kTurnos);
    RegistrarBenchmarks(
        {{"BM_Obsoletos/", BM_Obsoletos}, {"BM_ObsoletosLpa/", BM_ObsoletosLpa}, {"BM_SentenciaLpa/", BM_SentenciaLpa}},
        kTurnos);
    const int rc = CorrerBenchmarks();
    empresa.reset();
    return rc;
}
