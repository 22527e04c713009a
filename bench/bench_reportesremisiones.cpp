// The delivery-note, order and credit-note reports and the cash cut at size:
// a generated company of 100,000 invoices of ten lines each (1,000,000
// `[facturas detalles]` rows) and 200,000 delivery notes of five lines over
// three stores, 2023 and 2024, with an order for one note in four (its lines
// those of the note, half still to deliver) and a credit note of one line for
// one invoice in twenty. The database kind comes from VELTRANO_TIPO_PRUEBA.
//
// - BM_ImprimirMes, BM_ImprimirAnio: every print entry of the delivery notes
//   by customer and by agent, the orders and the credit notes, over March
//   2024 and over 2024: what Ctrl+1 does up to the preview's first page (the
//   grid to its first screen, the layout's command read whole and its pages
//   laid out), against the raw statements of the same rows read to the last
//   through the driver (the grid's first 100 rows, then the command's parent
//   and child). The cash cut's "Detalles" over the busiest day and
//   "Resumen Folios" over the month ("Ver": the command read and laid out,
//   no grid) likewise. One line per entry with both medians and the ratio;
//   counter `razon` the worst. The plans of the per-customer sub-query of
//   "MENSUAL" and of the cut's day are printed once.

#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/grid/rejilla.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/inicioreporte.h"
#include "referencias.h"
#include "reports/corte/layoutscorte.h"
#include "reports/corte/sentenciascorte.h"
#include "reports/notascliente/reportenotascliente.h"
#include "reports/pedidos/reportepedidos.h"
#include "reports/remisiones/layoutsremisiones.h"
#include "reports/remisiones/sentenciasremisiones.h"
#include "reports/ventas/layoutsventas.h"
#include "soporte.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kVueltas = 3;

std::unique_ptr<EmpresaEnCache> empresaRemisiones;

const BaseDatos &bdRemisiones()
{
    if (!empresaRemisiones) {
        ParametrosGenerador p;
        p.facturas = 100000;
        p.partidasPorFactura = 10;
        p.remisiones = 200000;
        p.partidasPorRemision = 5;
        p.tiendas = 3;
        empresaRemisiones = std::make_unique<EmpresaEnCache>(QStringLiteral("remisiones-1000000"), p);
        const BaseDatos &b = empresaRemisiones->bd();
        entorno().base = b;
        UnidadDeTrabajo t(b);
        b.ejecutar(QStringLiteral(
            "insert into pedidos (pedido, serie, folio, cliente, agente, plazo, fecha, status, tipo, tienda, periodo, "
            "usuario, equipo, referencia, obs, [motivo de baja], importe, descuento, subtotal, iva, total) select "
            "cast(folio as varchar(11)) || '-P', 'P', folio, cliente, agente, plazo, fecha, 'POR SURTIR', 'PEDIDO', "
            "tienda, periodo, usuario, equipo, '', '', '', importe, descuento, subtotal, iva, total from remisiones "
            "where folio % 4 = 0"));
        b.ejecutar(QStringLiteral(
            "insert into [pedidos detalles] (pedido, cliente, fecha, tienda, item, codigo, descripcion, unidad, "
            "surtir, "
            "cantidad, precio, dcto, impuesto, importe, descuento, subtotal, iva, total) select cast(r.folio as "
            "varchar(11)) || '-P', r.cliente, r.fecha, r.tienda, d.item, d.codigo, d.descripcion, d.unidad, d.cantidad "
            "/ 2, "
            "d.cantidad, d.precio, d.dcto, d.impuesto, d.importe, d.descuento, d.subtotal, d.iva, d.total from "
            "remisiones r inner join [remisiones detalles] d on d.remision = r.remision where r.folio % 4 = 0"));
        b.ejecutar(QStringLiteral(
            "insert into [notas cliente] (nota, serie, folio, egreso, cliente, metodo, fecha, hora, importe, subtotal, "
            "iva, total, status, esquema, moneda, tipocambio, tienda, usuario, equipo, periodo) select "
            "cast(folio as varchar(11)) || '-N', 'N', folio, folio, cliente, metodo, fecha, hora, subtotal / 10, "
            "subtotal / 10, iva / 10, total / 10, 'ALTA', 'CFD', 'MXN', 1, tienda, usuario, equipo, periodo from "
            "facturas where folio % 20 = 0"));
        b.ejecutar(QStringLiteral(
            "insert into [notas cliente detalles] (nota, cliente, fecha, tienda, item, factura, codigo, descripcion, "
            "unidad, "
            "cantidad, precio, importe, descuento, subtotal, iva, total) select nota, cliente, fecha, tienda, 1, "
            "cast(folio as varchar(11)) || '-A', 'DPPP', 'DESCUENTO POR PRONTO PAGO', 'NA', 1, subtotal, importe, 0, "
            "subtotal, iva, total from [notas cliente]"));
        t.confirmar();
        b.ejecutar(b.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    }
    return empresaRemisiones->bd();
}

// One print entry: its grid (none for the cut), its command, its layout.
struct EntradaRemisiones
{
    QString nombre;
    std::function<SentenciaVentas(const QDate &, const QDate &)> rejilla;
    std::function<ComandoJerarquico(const QDate &, const QDate &)> comando;
    std::function<DisenoReporte()> diseno;
};

FiltrosRemisiones periodoRemisiones(const QDate &desde, const QDate &hasta)
{
    FiltrosRemisiones f;
    f.desde = desde;
    f.hasta = hasta;
    return f;
}

QList<EntradaRemisiones> entradasRemisiones()
{
    const BaseDatos &bd = bdRemisiones();
    QList<EntradaRemisiones> r;
    for (int e = RcUtilidad; e <= RcCorte; ++e) {
        if (e == RcPagos)
            continue;
        const QString layout = LayoutRemisionesClientes(e);
        r << EntradaRemisiones{QStringLiteral("clientes ") + EntradasRemisionesClientes().at(e),
                               [&bd, e](const QDate &d, const QDate &h) {
                                   return SentenciaRemisionesClientes(bd, e, periodoRemisiones(d, h));
                               },
                               [&bd, e](const QDate &d, const QDate &h) {
                                   return ComandoRemisionesClientes(bd, e, periodoRemisiones(d, h));
                               },
                               [layout] {
                                   return layout.startsWith(QLatin1String("PrnFacturas"))
                                              ? LayoutVentas(layout).diseno()
                                              : LayoutRemisiones(layout).diseno();
                               }};
    }
    for (int e : {RaUtilidad, RaProductos, RaVentas})
        r << EntradaRemisiones{
            QStringLiteral("agentes ") + EntradasRemisionesAgentes().at(e),
            [](const QDate &d, const QDate &h) { return SentenciaRemisionesAgentes(periodoRemisiones(d, h)); },
            [&bd, e](const QDate &d, const QDate &h) {
                return ComandoRemisionesAgentes(bd, e, periodoRemisiones(d, h));
            },
            [e] { return LayoutRemisiones(LayoutRemisionesAgentes(e)).diseno(); }};
    for (int e : {PeRelacion, PeDetalles}) {
        auto filtro = [](const QDate &d, const QDate &h) {
            FiltrosPedidos f;
            f.desde = d;
            f.hasta = h;
            return f;
        };
        r << EntradaRemisiones{
            QStringLiteral("pedidos %1").arg(e),
            [e, filtro](const QDate &d, const QDate &h) { return SentenciaPedidos(e, filtro(d, h)); },
            [e, filtro](const QDate &d, const QDate &h) { return ComandoPedidos(e, filtro(d, h)); },
            [e] { return LayoutPedidos(e).diseno(); }};
    }
    for (int e : {NcResumen, NcDetalles}) {
        auto filtro = [](const QDate &d, const QDate &h) {
            FiltrosNotasCliente f;
            f.desde = d;
            f.hasta = h;
            return f;
        };
        r << EntradaRemisiones{
            QStringLiteral("notas %1").arg(e),
            [e, filtro](const QDate &d, const QDate &h) { return SentenciaNotasCliente(e, filtro(d, h)); },
            [e, filtro](const QDate &d, const QDate &h) { return ComandoNotasCliente(e, filtro(d, h)); },
            [e] { return LayoutNotasCliente(e).diseno(); }};
    }
    return r;
}

double msTranscurridos(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The grid bound and its first screen read, as the window binds it.
void primeraPantalla(const SentenciaVentas &s)
{
    Rejilla g;
    g.fijarColumnasFijas(1);
    g.fijarFilasFijas(1);
    g.resize(1000, 600);
    g.enlazar(bdRemisiones(), s.sql, s.valores);
    for (int f = 1; f < std::min(g.filas(), 40); ++f)
        (void)g.texto(f, 1);
}

double crudoDe(const BaseDatos &bd, const ComandoJerarquico &c)
{
    qint64 filas = 0;
    double s = LecturaCompleta(bd, bd.sql(c.formaAccess, c.formaSqlServer), filas, c.valores);
    for (const CapituloComando &h : c.capitulos)
        s += LecturaCompleta(bd, bd.sql(h.formaAccess, h.formaSqlServer), filas, h.valores);
    return s * 1e3;
}

double medirEntrada(const EntradaRemisiones &e, const QDate &desde, const QDate &hasta, const char *periodo)
{
    const BaseDatos &bd = bdRemisiones();
    std::vector<double> programa, referencia, lectura;
    int paginas = 0;
    for (int vuelta = 0; vuelta < kVueltas; ++vuelta)
        TurnoAlterno(
            vuelta,
            [&] {
                QElapsedTimer t;
                t.start();
                if (e.rejilla)
                    primeraPantalla(e.rejilla(desde, hasta));
                const FilasReporte filas = LeerFilasReporte(bd, e.comando(desde, hasta));
                lectura.push_back(msTranscurridos(t));
                paginas = int(PaginarReporte(e.diseno(), filas, QDateTime::currentDateTime()).paginas.size());
                programa.push_back(msTranscurridos(t));
            },
            [&] {
                double primeras = 0;
                if (e.rejilla) {
                    const SentenciaVentas s = e.rejilla(desde, hasta);
                    primeras = LecturaDirecta(bd, s.sql, 100, s.valores) * 1e3;
                }
                referencia.push_back(primeras + crudoDe(bd, e.comando(desde, hasta)));
            });
    const double p = Mediana(programa), r = Mediana(referencia);
    // The read (grid and command) apart from the layout of every page.
    std::printf(
        "%s %s %-26s %6d páginas  programa %9.1f ms (lectura %8.1f)  crudo %9.1f ms  razón %.2f (lectura %.2f)\n",
        TipoDeBench().c_str(), periodo, qPrintable(e.nombre), paginas, p, Mediana(lectura), r, r > 0 ? p / r : 0,
        r > 0 ? Mediana(lectura) / r : 0);
    std::fflush(stdout);
    return r > 0 ? p / r : 0;
}

// The cut's entries: "Detalles" over the day with most notes, "Resumen
// Folios" over its month.
QList<EntradaRemisiones> entradasCorte()
{
    QList<EntradaRemisiones> r;
    for (int e : {CoDetalles, CoResumenFolios})
        r << EntradaRemisiones{QStringLiteral("corte ") + EntradasCorte().at(e),
                               {},
                               [e](const QDate &d, const QDate &h) {
                                   FiltrosCorte f;
                                   f.desde = d;
                                   f.hasta = h;
                                   return ComandoCorte(e, f);
                               },
                               [e] { return LayoutCorteDe(LayoutCorte(e)).diseno(); }};
    return r;
}

QDate diaMasOcupado()
{
    const BaseDatos &bd = bdRemisiones();
    Consulta c(bd, QStringLiteral("select fecha, count(*) from remisiones group by fecha order by count(*) desc"));
    c.ejecutar();
    return c.siguiente() ? c.valor(0).toDate() : QDate(2024, 3, 15);
}

void imprimirRemisiones(benchmark::State &state, const QDate &desde, const QDate &hasta, const char *periodo,
                        bool conCorte)
{
    double peor = 0;
    for (auto _ : state) {
        for (const EntradaRemisiones &e : entradasRemisiones())
            peor = std::max(peor, medirEntrada(e, desde, hasta, periodo));
        if (conCorte) {
            const QDate dia = diaMasOcupado();
            const QList<EntradaRemisiones> corte = entradasCorte();
            peor = std::max(peor, medirEntrada(corte.at(0), dia, dia, "día"));
            peor = std::max(peor, medirEntrada(corte.at(1), QDate(dia.year(), dia.month(), 1),
                                               QDate(dia.year(), dia.month(), dia.daysInMonth()), "mes"));
            const BaseDatos &bd = bdRemisiones();
            const SentenciaVentas m = SentenciaRemisionesClientes(bd, RcMensual, periodoRemisiones(desde, hasta));
            std::printf("Plan de MENSUAL (%s):\n%s\n", TipoDeBench().c_str(), qPrintable(PlanDe(bd, m.sql, m.valores)));
            FiltrosCorte f;
            f.desde = f.hasta = dia;
            f.tienda = 2;
            const ComandoJerarquico c = ComandoCorte(CoDetalles, f);
            std::printf("Plan del corte, tienda 2 (%s):\n%s\n", TipoDeBench().c_str(),
                        qPrintable(PlanDe(bd, bd.sql(c.capitulos.at(0).formaAccess, c.capitulos.at(0).formaSqlServer),
                                          c.capitulos.at(0).valores)));
        }
        state.SetIterationTime(1);
    }
    state.counters["razon"] = peor;
}

void BM_ImprimirMes(benchmark::State &state)
{
    imprimirRemisiones(state, QDate(2024, 3, 1), QDate(2024, 3, 31), "mes", true);
}

void BM_ImprimirAnio(benchmark::State &state)
{
    imprimirRemisiones(state, QDate(2024, 1, 1), QDate(2024, 12, 31), "año", false);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_ImprimirMes/", BM_ImprimirMes}, {"BM_ImprimirAnio/", BM_ImprimirAnio}}, 1);
    const int rc = CorrerBenchmarks();
    empresaRemisiones.reset();
    return rc;
}
