// The delivery-note, order and credit-note reports and the cash cut at size:
// a generated company of 100,000 invoices of ten lines each (1,000,000
// `[facturas detalles]` rows) and 200,000 delivery notes of five lines over
// three stores, 2023 and 2024, with an order for one note in four (its lines
// those of the note, half still to deliver) and a credit note of one line for
// one invoice in twenty. The database kind comes from VELTRANO_TIPO_PRUEBA.
//
// - BM_Remisiones/<window>/<entry>/<mes|anio>: Ctrl+1 of every print entry of
//   the delivery notes by customer and by agent, the orders and the credit
//   notes, over March 2024 and over 2024, from the run's start to the first
//   page of the preview painted, against the raw statements of the same rows
//   read to their end straight on QtSql over the same connection: the grid's
//   statement to its first 100 rows, then the print command's parent and
//   child; for the entries by customer, whose Ctrl+1 reads grid and print in
//   one shared read, that read's own statements as the program reads them
//   (LeerComoPrograma).
// - BM_Corte/<entry>: the cash cut's "Ver" (the dialog's inputs read, its
//   modal preview painted and closed) of "Detalles" over the busiest day and
//   of "Resumen Folios" over its month, against the command's statements read
//   raw.
//
// Before timing, each entry's print rows are checked equal to those of its
// command read as a hierarchical command (the reference). Turns alternate
// (TurnoAlterno, five). Counters: `programa_ms`, `referencia_ms`, `razon`
// (medians of the wall clock), `programa_cpu_ms`, `referencia_cpu_ms`,
// `razon_cpu` (RelojProcesador: this process and, on the server kind, the
// session connection's server process; the grid's own connection there is
// not counted), `filas` (the raw statements' rows), and, each timed alone
// after the turn, `rejilla_ms` (the grid's run) and `impresion_ms` (the rows
// read, the pages counted and the first painted); and the floors of any
// preview of the same shape (SueloVentanaConBarra, SueloTextosQt):
// `ventana_barra_ms` (a bare window of the preview's size and modality with
// a tool bar of as many text buttons over an empty scrolled view, made,
// shown, painted and closed), `textos_qt_ms` (the first page's texts drawn
// by plain drawText calls on a page-sized widget already on screen, as much
// as the view shows), `glifos_qt_ms` (the same lines shaped beforehand, only
// their glyphs drawn, by drawGlyphRun), `pagina_ms` (the program's own
// painting of that page on the same widget, to set beside them), `suelo_ms`
// (the raw read, the bare window and the glyphs) and `razon_suelo` (the
// program against that). The plans of the raw statements are printed once.
//
//   VELTRANO_TIPO_PRUEBA=Access QT_QPA_PLATFORM=offscreen build/bin/bench_reportesremisiones

#include "common/sesion/entorno.h"
#include "empresaencache.h"
#include "platform/db/basedatos.h"
#include "platform/db/comandojerarquico.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/filasreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/inicioreporte.h"
#include "referencias.h"
#include "reports/corte/rptdocumentos2.h"
#include "reports/corte/sentenciascorte.h"
#include "reports/notascliente/reportenotascliente.h"
#include "reports/pedidos/reportepedidos.h"
#include "reports/remisiones/rptremisiones.h"
#include "reports/remisiones/sentenciasremisiones.h"
#include "soporte.h"
#include "vistasreporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kTurnos = 5;
const QDate kHoy(2024, 3, 15);

std::unique_ptr<EmpresaEnCache> empresaRemisiones;
std::unique_ptr<RptRemisionesClientes> porClientes;
std::unique_ptr<RptRemisionesAgentes> porAgentes;
std::unique_ptr<RptPedidos> pedidos;
std::unique_ptr<RptNotasClientes> notas;
std::unique_ptr<RteDocumentos2> corte;
QSet<QString> planesImpresos;

void mostrar(QWidget &w)
{
    w.resize(1024, 768);
    w.show();
    QApplication::processEvents();
}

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
        Entorno &e = entorno();
        e.base = b;
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.empresa.Nombre = QStringLiteral("COMERCIAL DEL BAJIO SA DE CV");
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
        InterfazGuion::instalar();
        fuentesExternas().reloj = [] { return QDateTime(kHoy, QTime(10, 0)); };
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("CARTA"), {}, {}, {}}});
        porClientes = std::make_unique<RptRemisionesClientes>();
        porAgentes = std::make_unique<RptRemisionesAgentes>();
        pedidos = std::make_unique<RptPedidos>();
        notas = std::make_unique<RptNotasClientes>();
        corte = std::make_unique<RteDocumentos2>();
        for (QWidget *w : std::initializer_list<QWidget *>{porClientes.get(), porAgentes.get(), pedidos.get(),
                                                           notas.get(), corte.get()})
            mostrar(*w);
    }
    return empresaRemisiones->bd();
}

// The raw floor of an entry: the grid's statement (its first screen) and the
// print command's statements; for an entry whose Ctrl+1 reads grid and print
// in one shared read, that read's own statements, as the program reads them.
struct Suelo
{
    SentenciaVentas rejilla;
    ComandoJerarquico comando;
    std::optional<LecturaCompartida> lectura;

    qint64 leer(const BaseDatos &b) const
    {
        qint64 n = 0;
        if (lectura) {
            n += LeerComoPrograma(b, lectura->lineas.sql, lectura->lineas.valores, LecturaDeFilasPlanas(b));
            if (!lectura->padre.sql.isEmpty())
                n += LeerComoPrograma(b, lectura->padre.sql, lectura->padre.valores, LecturaDeFilasPlanas(b));
            return n;
        }
        if (!rejilla.sql.isEmpty())
            n += LeerCrudoReporte(b, rejilla.sql + QStringLiteral(" limit 100"), rejilla.valores);
        n += LeerCrudoReporte(b, b.sql(comando.formaAccess, comando.formaSqlServer), comando.valores);
        for (const CapituloComando &h : comando.capitulos)
            n += LeerCrudoReporte(b, b.sql(h.formaAccess, h.formaSqlServer), h.valores);
        return n;
    }

    void imprimirPlanes(const BaseDatos &b, const QString &nombre) const
    {
        if (planesImpresos.contains(nombre))
            return;
        planesImpresos.insert(nombre);
        std::printf("Planes de %s (%s):\n", qPrintable(nombre), TipoDeBench().c_str());
        if (lectura) {
            std::printf("  lectura compartida:\n%s\n",
                        qPrintable(PlanDe(b, lectura->lineas.sql, lectura->lineas.valores)));
            if (!lectura->padre.sql.isEmpty())
                std::printf("  padre:\n%s\n", qPrintable(PlanDe(b, lectura->padre.sql, lectura->padre.valores)));
            std::fflush(stdout);
            return;
        }
        std::printf("  padre:\n%s\n",
                    qPrintable(PlanDe(b, b.sql(comando.formaAccess, comando.formaSqlServer), comando.valores)));
        for (const CapituloComando &h : comando.capitulos)
            std::printf("  hijo:\n%s\n", qPrintable(PlanDe(b, b.sql(h.formaAccess, h.formaSqlServer), h.valores)));
        std::fflush(stdout);
    }
};

struct Leidas
{
    FilasReporte impresion;
    std::shared_ptr<const FilasReporte> rejilla;
    QStringList columnasRejilla;
    SentenciaVentas compartida; // the one statement of a shared read
};

Leidas deLectura(const BaseDatos &bd, const std::optional<LecturaCompartida> &l, const ComandoJerarquico &c)
{
    if (!l)
        return {LeerFilasDeRegistro(bd, c), {}, {}, {}};
    const FilasCompartidas r = LeerCompartida(bd, *l);
    return {*r.impresion, r.rejilla, r.columnasRejilla, l->lineas};
}

// One entry: how its window is set to the period and the entry, its run, its
// print rows as the window reads them, and its floor.
struct EntradaBench
{
    QString nombre;
    std::function<void(const QDate &, const QDate &)> preparar;
    std::function<void()> correr;
    std::function<void()> rejilla; // the grid's run alone; none for the cut
    // The rows the window's run reads: the print's and, for a shared read,
    // the grid's.
    std::function<Leidas(const QDate &, const QDate &)> filas;
    std::function<Suelo(const QDate &, const QDate &)> suelo;
};

void fechas(VentanaReporte &v, const QDate &desde, const QDate &hasta)
{
    v.Fecha(0)->setDate(desde);
    v.Fecha(1)->setDate(hasta);
}

// A window's Ctrl+1, to the preview's first page painted.
void imprimirVentana(VentanaReporte &v)
{
    if (!v.ejecutar(true) || !PintarVistaReporte())
        throw ErrorVeltrano(QStringLiteral("No se mostró la vista previa de ") + v.objectName());
}

FiltrosRemisiones filtrosRemisiones(const QDate &desde, const QDate &hasta)
{
    FiltrosRemisiones f;
    f.desde = desde;
    f.hasta = hasta;
    return f;
}

QList<EntradaBench> entradas()
{
    const BaseDatos &bd = bdRemisiones();
    QList<EntradaBench> r;
    for (int e = RcUtilidad; e <= RcCorte; ++e) {
        if (e == RcPagos)
            continue;
        r << EntradaBench{QStringLiteral("clientes/") + EntradasRemisionesClientes().at(e),
                          [e](const QDate &d, const QDate &h) {
                              porClientes->Combo(9)->setCurrentIndex(e);
                              fechas(*porClientes, d, h);
                          },
                          [] { imprimirVentana(*porClientes); },
                          [] { porClientes->ejecutar(false); },
                          [&bd, e](const QDate &d, const QDate &h) {
                              const FiltrosRemisiones f = filtrosRemisiones(d, h);
                              return deLectura(bd, LecturaRemisionesClientes(bd, e, f),
                                               ComandoRemisionesClientes(bd, e, f));
                          },
                          [&bd, e](const QDate &d, const QDate &h) {
                              const FiltrosRemisiones f = filtrosRemisiones(d, h);
                              return Suelo{SentenciaRemisionesClientes(bd, e, f), ComandoRemisionesClientes(bd, e, f),
                                           LecturaRemisionesClientes(bd, e, f)};
                          }};
    }
    for (int e = RaUtilidad; e <= RaVentas; ++e)
        r << EntradaBench{QStringLiteral("agentes/") + EntradasRemisionesAgentes().at(e),
                          [e](const QDate &d, const QDate &h) {
                              porAgentes->Combo(9)->setCurrentIndex(e);
                              fechas(*porAgentes, d, h);
                          },
                          [] { imprimirVentana(*porAgentes); },
                          [] { porAgentes->ejecutar(false); },
                          [&bd, e](const QDate &d, const QDate &h) {
                              const FiltrosRemisiones f = filtrosRemisiones(d, h);
                              return deLectura(bd, LecturaRemisionesAgentes(bd, e, f),
                                               ComandoRemisionesAgentes(bd, e, f));
                          },
                          [&bd, e](const QDate &d, const QDate &h) {
                              const FiltrosRemisiones f = filtrosRemisiones(d, h);
                              return Suelo{SentenciaRemisionesAgentes(f), ComandoRemisionesAgentes(bd, e, f)};
                          }};
    for (int e : {PeRelacion, PeDetalles}) {
        auto filtro = [](const QDate &d, const QDate &h) {
            FiltrosPedidos f;
            f.desde = d;
            f.hasta = h;
            return f;
        };
        r << EntradaBench{QStringLiteral("pedidos/")
                              + (e == PeRelacion ? QStringLiteral("RELACION") : QStringLiteral("DETALLES")),
                          [e](const QDate &d, const QDate &h) {
                              pedidos->Combo(2)->setCurrentIndex(e);
                              fechas(*pedidos, d, h);
                          },
                          [] { imprimirVentana(*pedidos); },
                          [] { pedidos->ejecutar(false); },
                          [&bd, e, filtro](const QDate &d, const QDate &h) {
                              const ComandoJerarquico c = ComandoPedidos(e, filtro(d, h));
                              return deLectura(bd, LecturaDeRegistro(c), c);
                          },
                          [e, filtro](const QDate &d, const QDate &h) {
                              return Suelo{SentenciaPedidos(e, filtro(d, h)), ComandoPedidos(e, filtro(d, h))};
                          }};
    }
    for (int e : {NcResumen, NcDetalles}) {
        auto filtro = [](const QDate &d, const QDate &h) {
            FiltrosNotasCliente f;
            f.desde = d;
            f.hasta = h;
            return f;
        };
        r << EntradaBench{
            QStringLiteral("notas/") + (e == NcResumen ? QStringLiteral("RESUMEN") : QStringLiteral("DETALLES")),
            [e](const QDate &d, const QDate &h) {
                notas->Combo(9)->setCurrentIndex(e);
                fechas(*notas, d, h);
            },
            [] { imprimirVentana(*notas); },
            [] { notas->ejecutar(false); },
            [&bd, e, filtro](const QDate &d, const QDate &h) {
                const ComandoJerarquico c = ComandoNotasCliente(e, filtro(d, h));
                return deLectura(bd, LecturaDeRegistro(c), c);
            },
            [e, filtro](const QDate &d, const QDate &h) {
                return Suelo{SentenciaNotasCliente(e, filtro(d, h)), ComandoNotasCliente(e, filtro(d, h))};
            }};
    }
    for (int e : {CoDetalles, CoResumenFolios}) {
        auto filtro = [](const QDate &d, const QDate &h) {
            FiltrosCorte f;
            f.desde = d;
            f.hasta = h;
            return f;
        };
        r << EntradaBench{QStringLiteral("corte/") + EntradasCorte().at(e),
                          [e](const QDate &d, const QDate &h) {
                              corte->Opcion(e)->setChecked(true);
                              corte->dFecha->setDate(d);
                              corte->aFecha->setDate(h);
                          },
                          [] {
                              // The preview is modal: painted and closed from
                              // within its own wait.
                              bool pintada = false;
                              QTimer::singleShot(0, [&pintada] {
                                  pintada = PintarVistaReporte();
                                  CerrarVistasReporte();
                              });
                              corte->Ver_Click();
                              if (!pintada)
                                  throw ErrorVeltrano(QStringLiteral("No se mostró la vista previa del corte"));
                          },
                          {},
                          [&bd, e, filtro](const QDate &d, const QDate &h) {
                              return Leidas{FilasCorte(bd, e, filtro(d, h)), {}, {}, {}};
                          },
                          [e, filtro](const QDate &d, const QDate &h) {
                              return Suelo{{}, ComandoCorte(e, filtro(d, h))};
                          }};
    }
    return r;
}

const EntradaBench &entrada(const QString &nombre)
{
    static const QList<EntradaBench> todas = entradas();
    for (const EntradaBench &e : todas)
        if (e.nombre == nombre)
            return e;
    throw ErrorVeltrano(QStringLiteral("No existe la entrada ") + nombre);
}

// Two values read alike: equal, or the same text, or two decimals within a
// few units of their last digits (the server sums a group's decimals in
// parallel, in no fixed order).
bool mismoValor(const QVariant &a, const QVariant &b)
{
    if (a == b || a.toString() == b.toString())
        return true;
    const int ta = a.typeId(), tb = b.typeId();
    if ((ta != QMetaType::Double && ta != QMetaType::Float) || (tb != QMetaType::Double && tb != QMetaType::Float))
        return false;
    const double x = a.toDouble(), y = b.toDouble();
    return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
}

// The program's print rows against the reference command's, every field of
// every row and child row.
void comprobarFilas(const FilasReporte &programa, const FilasReporte &referencia, const QString &donde)
{
    auto falla = [&donde](const QString &que) { throw ErrorVeltrano(donde + QStringLiteral(": ") + que); };
    if (programa.filas() != referencia.filas())
        falla(QStringLiteral("%1 filas, la referencia %2").arg(programa.filas()).arg(referencia.filas()));
    if (programa.tieneHijos() != referencia.tieneHijos())
        falla(QStringLiteral("capítulos distintos"));
    for (int f = 0; f < referencia.filas(); ++f) {
        for (const QString &c : referencia.columnas()) {
            const QVariant a = programa.valor(f, c), b = referencia.valor(f, c);
            if (!mismoValor(a, b))
                falla(QStringLiteral("fila %1, %2: %3, la referencia %4").arg(f).arg(c, a.toString(), b.toString()));
        }
        if (referencia.tieneHijos())
            comprobarFilas(programa.hijos(f), referencia.hijos(f), donde + QStringLiteral(" grupo %1").arg(f));
    }
}

// The grid's rows of a shared read against those of the grid's own
// statement: the same captions, rows and values in the same order.
void comprobarRejilla(const FilasReporte &programa, const QStringList &columnas, const FilasReporte &referencia,
                      const QString &donde)
{
    auto falla = [&donde](const QString &que) { throw ErrorVeltrano(donde + QStringLiteral(", rejilla: ") + que); };
    if (columnas != referencia.columnas())
        falla(QStringLiteral("columnas %1, la referencia %2")
                  .arg(columnas.join(QLatin1Char(',')), referencia.columnas().join(QLatin1Char(','))));
    if (programa.filas() != referencia.filas())
        falla(QStringLiteral("%1 filas, la referencia %2").arg(programa.filas()).arg(referencia.filas()));
    QList<int> indices;
    for (const QString &c : columnas)
        indices << programa.columna(c);
    for (int f = 0; f < referencia.filas(); ++f) {
        for (int c = 0; c < columnas.size(); ++c) {
            const QVariant a = programa.fila(f).at(indices.at(c)), b = referencia.fila(f).at(c);
            if (!mismoValor(a, b))
                falla(QStringLiteral("fila %1, %2: %3, la referencia %4")
                          .arg(f)
                          .arg(columnas.at(c), a.toString(), b.toString()));
        }
    }
}

using Turnos = TurnosReporte;

void medir(benchmark::State &state, const QString &nombre, const QDate &desde, const QDate &hasta)
{
    const BaseDatos &b = bdRemisiones();
    const EntradaBench &e = entrada(nombre);
    const Suelo suelo = e.suelo(desde, hasta);
    suelo.imprimirPlanes(b, nombre);
    const Leidas leidas = e.filas(desde, hasta);
    if (!leidas.compartida.sql.isEmpty() && !planesImpresos.contains(nombre + QStringLiteral(" compartida"))) {
        planesImpresos.insert(nombre + QStringLiteral(" compartida"));
        std::printf("  compartida:\n%s\n", qPrintable(PlanDe(b, leidas.compartida.sql, leidas.compartida.valores)));
    }
    comprobarFilas(leidas.impresion, FilasReporte(LeerComandoJerarquico(b, suelo.comando)), nombre);
    if (leidas.rejilla)
        comprobarRejilla(*leidas.rejilla, leidas.columnasRejilla,
                         LeerFilasPlanas(b, suelo.rejilla.sql, suelo.rejilla.valores), nombre);
    e.preparar(desde, hasta);
    Turnos t;
    // What the first turn's preview shows, for its floors.
    VistaGuardada vista;
    GuardarVistaReporte(&vista);
    for (auto _ : state) {
        const RelojProcesador cpu(b);
        TurnoAlterno(
            int(t.programa.size()),
            [&] {
                const double antes = cpu.ahora();
                QElapsedTimer reloj;
                reloj.start();
                e.correr();
                const double ms = reloj.nsecsElapsed() / 1e6;
                t.cpuPrograma.push_back(cpu.ahora() - antes);
                t.programa.push_back(ms);
                state.SetIterationTime(ms / 1000);
                CerrarVistasReporte();
            },
            [&] {
                const double antes = cpu.ahora();
                QElapsedTimer reloj;
                reloj.start();
                t.filas = suelo.leer(b);
                t.referencia.push_back(reloj.nsecsElapsed() / 1e6);
                t.cpuReferencia.push_back(cpu.ahora() - antes);
            });
        if (e.rejilla) {
            QElapsedTimer reloj;
            reloj.start();
            e.rejilla();
            const double sola = reloj.nsecsElapsed() / 1e6;
            t.rejilla.push_back(sola);
            t.impresion.push_back(std::max(0.0, t.programa.back() - sola));
        }
        t.medirSuelos(vista);
    }
    GuardarVistaReporte(nullptr);
    t.informar(state);
}

QDate diaMasOcupado()
{
    const BaseDatos &bd = bdRemisiones();
    Consulta c(bd,
               QStringLiteral("select fecha, count(*) from remisiones group by fecha order by count(*) desc, fecha"));
    c.ejecutar();
    return c.siguiente() ? c.valor(0).toDate() : kHoy;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    QStringList nombres;
    for (int e = RcUtilidad; e <= RcCorte; ++e)
        if (e != RcPagos)
            nombres << QStringLiteral("clientes/") + EntradasRemisionesClientes().at(e);
    for (const QString &e : EntradasRemisionesAgentes())
        nombres << QStringLiteral("agentes/") + e;
    nombres << QStringLiteral("pedidos/RELACION") << QStringLiteral("pedidos/DETALLES")
            << QStringLiteral("notas/RESUMEN") << QStringLiteral("notas/DETALLES");
    for (const QString &n : std::as_const(nombres)) {
        for (const bool anual : {false, true}) {
            const std::string nombre = NombreBench("BM_Remisiones/" + n.toStdString() + (anual ? "/anio/" : "/mes/"));
            TiempoManual(benchmark::RegisterBenchmark(nombre.c_str(),
                                                      [n, anual](benchmark::State &s) {
                                                          medir(s, n, anual ? QDate(2024, 1, 1) : QDate(2024, 3, 1),
                                                                anual ? QDate(2024, 12, 31) : QDate(2024, 3, 31));
                                                      }),
                         kTurnos);
        }
    }
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_Corte/Detalles/dia/").c_str(),
                                              [](benchmark::State &s) {
                                                  const QDate dia = diaMasOcupado();
                                                  medir(s, QStringLiteral("corte/Detalles"), dia, dia);
                                              }),
                 kTurnos);
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_Corte/Resumen Folios/mes/").c_str(),
                                              [](benchmark::State &s) {
                                                  const QDate dia = diaMasOcupado();
                                                  medir(s, QStringLiteral("corte/Resumen Folios"),
                                                        QDate(dia.year(), dia.month(), 1),
                                                        QDate(dia.year(), dia.month(), dia.daysInMonth()));
                                              }),
                 kTurnos);
    const int rc = CorrerBenchmarks();
    corte.reset();
    notas.reset();
    pedidos.reset();
    porAgentes.reset();
    porClientes.reset();
    empresaRemisiones.reset();
    return rc;
}
