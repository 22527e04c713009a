// The invoice save as the user waits for it, in companies of 10,000, 100,000
// and 1,000,000 invoice lines (a tenth of that in invoices of ten lines, a
// fiftieth in delivery notes of five): the add window's save with the real
// CFDI issue (series, certificate and key checks, the document, the cadena by
// the tax authority's stylesheet, the seal), the sealed file put in place
// after the commit and the last-sale dates, for an invoice of 200 lines made
// from 40 delivery notes and one of 10 lines from 2. The reference is the raw
// insert of the same invoice's rows (its header and lines as the save stored
// them) in one transaction on the same connection, through the driver's own
// calls (sqlite3 or libpq), each statement prepared once, the lines in the
// statements the save sends, with a durable commit; the sealed file is not one
// of the invoice's rows, so writing it is the program's cost
// (VELTRANO_BENCH_SUELO_ANTERIOR=1 puts it back in the reference, as the
// floor once had it, to compare the two); reference and save turns alternate, so both
// share the machine's load of the moment. The delivery notes an invoice takes
// are made before its turn, outside the time. On the file kind the
// write-ahead log is copied back into the file (its checkpoint) before and
// after each timed step, off the clock, and timed apart (PasosGuardado):
// left to SQLite it falls in the commit that takes the log past 1,000 pages,
// which charges that one with the pages of the notes, the other side and
// itself. Each side is also reported with its own checkpoint added, and every
// figure with its processor time.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_guardadofactura
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// made once and kept (see empresaencache.h). VELTRANO_BENCH_SIN_INDICES=1 drops
// the indexes the saves read through first, as a company database made before
// them has it, and at the end times making them as the opening does.
// VELTRANO_BENCH_PERFIL=1 adds one profiled save per size: every statement
// with its time (file kind) and plan, or on the server the plans with
// EXPLAIN (ANALYZE, BUFFERS) written to the server's log by auto_explain.
#include "../tests/fiscal/escenariofiscal.h"
#include "empresaencache.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/emision/rutinasemision.h"
#include "pasosguardado.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"
#include "referencias.h"
#include "sales/facturas/guardadofactura.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// The invoices measured, by their delivery notes of five lines: 40 and 2, or
// one of them by VELTRANO_BENCH_NOTAS (a profiler wants one).
QList<int> notasDeBench()
{
    const int n = qEnvironmentVariableIntValue("VELTRANO_BENCH_NOTAS");
    return n > 0 ? QList<int>{n} : QList<int>{40, 2};
}

// VELTRANO_BENCH_TURNOS sets another count (a profiler wants more).
int turnos()
{
    const int n = qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS");
    return n > 0 ? n : 15;
}
const QDateTime kFecha(QDate(2019, 6, 1), QTime(12, 0, 0)); // within the test certificate's validity

// The indexes the saves read through that a company made before them lacks.
const QStringList kIndicesGuardado = {QStringLiteral("facturasfolio"), QStringLiteral("facturasabiertas"),
                                      QStringLiteral("facturasremision"), QStringLiteral("remisionesfolio"),
                                      QStringLiteral("remisionespedido")};

class SolicitudBench : public SolicitudFactura
{
public:
    DatosFactura d;
    ValoresSolicitud v;
    DatosFactura datos() const override { return d; }
    ValoresSolicitud valores() const override { return v; }
    void escribirFolio(const QString &folio) override
    {
        d.Folio = folio.toInt();
        v.folio = folio;
        v.clave = ClaveFactura(d.Folio, d.Serie);
    }
    void escribirTipoCambio(const QString &) override {}
    void escribirCliente(const QString &, const QString &) override {}
};

struct EmpresaBench
{
    int partidas = 0;
    std::unique_ptr<EmpresaEnCache> cache;
    std::unique_ptr<EscenarioFiscal> esc;
    QStringList codigos;
    int siguienteNota = 0;
    int siguienteReferencia = 900000;
    const BaseDatos &bd() const { return cache->bd(); }
};

EmpresaBench preparar(int partidas)
{
    EmpresaBench e;
    e.partidas = partidas;
    ParametrosGenerador p;
    p.partidasPorFactura = 10;
    p.facturas = partidas / 10;
    p.remisiones = partidas / 50;
    if (const int lote = qEnvironmentVariableIntValue("VELTRANO_BENCH_LOTE"); lote > 0)
        p.tamanoLote = lote;
    QElapsedTimer t;
    t.start();
    e.cache = std::make_unique<EmpresaEnCache>(QStringLiteral("guardado-%1").arg(partidas), p);
    std::printf("Empresa de %d partidas %s en %.1f s\n", partidas, e.cache->generada() ? "generada" : "copiada",
                t.nsecsElapsed() / 1e9);
    const BaseDatos &bd = e.bd();
    if (qEnvironmentVariableIntValue("VELTRANO_BENCH_SIN_INDICES"))
        for (const QString &i : kIndicesGuardado)
            bd.ejecutar(QStringLiteral("drop index if exists ")
                        + (bd.esServidor() ? i : QString(QLatin1Char('[') + i + QLatin1Char(']'))));
    // The series of the generated invoices becomes a CFDI series with the tax
    // authority's test certificate; customer 1 gets a complete address.
    e.esc = std::make_unique<EscenarioFiscal>(bd);
    bd.ejecutar(QStringLiteral("delete from [folios facturas] where numero = 1"));
    bd.ejecutar(QStringLiteral("delete from certificados where numero = 1 and documento = 0"));
    e.esc->serie(false, 1, QStringLiteral("A"), QStringLiteral("CFDI"), CertificadoSat(), LlaveSat(), ContrasenaSat(),
                 1, 99999999);
    bd.ejecutar(QStringLiteral("update clientes set rfc = 'XAXX010101000', calle = 'HIDALGO', noexterior = '10', "
                               "colonia = 'CENTRO', municipio = 'ZAPOPAN', estado = 'JALISCO', pais = 'MEXICO', "
                               "codigopostal = '45100', credito = 0, juridico = 'N' where numero = 1"));
    Consulta c(bd, QStringLiteral("select codigo from productos order by codigo"));
    c.ejecutar();
    while (c.siguiente())
        e.codigos << c.valor(0).toString();
    return e;
}

// `notas` pending delivery notes of customer 1 with five lines each, and the
// invoice request that takes them.
SolicitudBench nuevaFactura(EmpresaBench &e, int notas)
{
    const BaseDatos &bd = e.bd();
    SolicitudBench s;
    DatosFactura &d = s.d;
    d.Ingreso = 1;
    d.Serie = QStringLiteral("A");
    d.Esquema = QStringLiteral("CFDI");
    d.Cliente = 1;
    d.Plazo = 30;
    d.Metodo = 1;
    d.MetodoDePago = QStringLiteral("EFECTIVO");
    d.CondicionesDePago = QStringLiteral("CREDITO");
    d.LugarExpedicion = QStringLiteral("GUADALAJARA, JALISCO");
    d.FormaDePago = QStringLiteral("PAGO EN UNA SOLA EXHIBICION");
    d.Fecha = kFecha;
    d.Moneda = QStringLiteral("MXN");
    d.Status = QStringLiteral("POR COBRAR");
    d.Depto = QStringLiteral("PRODUCTOS");
    d.Tipo = QStringLiteral("DIRECTA");
    d.ImpuestoFactura = 16;
    s.v = EscenarioFiscal::factura(kFecha).v;
    s.v.status = d.Status;
    s.v.plazo = QStringLiteral("30");
    s.v.lineas.clear();
    double subtotal = 0;
    UnidadDeTrabajo t(bd);
    int item = 0;
    for (int n = 0; n < notas; ++n) {
        const int folio = ++e.siguienteNota;
        const QString remision = QStringLiteral("%1-BENCH").arg(folio);
        bd.ejecutar(QStringLiteral("insert into remisiones (remision, serie, folio, cliente, status, tipo, tienda, "
                                   "fecha, hora, usuario, metodo, agente, equipo, periodo) values "
                                   "(?, 'BENCH', ?, 1, 'POR FACTURAR', 'DIRECTA', 1, ?, ?, 'JUAN', 1, 1, 'CAJA1', ?)"),
                    {remision, folio, kFecha.date(), kFecha, kFecha.date().year()});
        for (int l = 1; l <= 5; ++l) {
            PartidaFactura p;
            p.Item = ++item;
            p.Codigo = e.codigos.at((folio * 7 + l) % e.codigos.size());
            p.Descripcion = QStringLiteral("PRODUCTO ") + p.Codigo;
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = l;
            p.Precio = 10.5 * l;
            p.Impuesto = 16;
            p.Costo = 5;
            p.Remision = remision;
            d.Partidas << p;
            s.v.lineas << LineaFactura(p.Codigo, p.Descripcion, p.Unidad, p.Cantidad, p.Precio);
            subtotal += p.Cantidad * p.Precio;
        }
    }
    t.confirmar();
    s.v.subTotal = QString::number(subtotal, 'f', 2);
    s.v.descuento = QStringLiteral("0");
    s.v.total = QString::number(subtotal * 1.16, 'f', 2);
    s.v.saldo = QStringLiteral("0");
    return s;
}

ContextoGuardadoFactura contexto(const EmpresaBench &e)
{
    ContextoGuardadoFactura ctx;
    ctx.bd = e.bd();
    ctx.sesion.Usuario = QStringLiteral("JUAN");
    ctx.sesion.Equipo = QStringLiteral("CAJA1");
    ctx.sesion.Tienda = 1;
    ctx.empresa = e.esc->e;
    ctx.empresa.Impuesto = 16;
    ctx.carpetas = e.esc->c;
    return ctx;
}

// The sealed file a save left: its bytes and its folder.
struct ArchivoSellado
{
    QByteArray xml;
    QString carpeta;
};

// What the user waits for after "Guardar": the save, the file, the dates.
QString guardar(const EmpresaBench &e, SolicitudBench &s, ArchivoSellado *archivo = nullptr)
{
    const ResultadoGuardadoFactura r = GuardarFactura(contexto(e), s, true);
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("La factura no se guardó: ")
                            + (r.rechazo   ? r.rechazo->mensaje
                               : r.emision ? r.emision->mensaje
                                           : QString()));
    ColocarXml(*r.emision);
    ActualizarFechaUltimaVenta(e.bd(), r.codigos, s.d.Fecha.date());
    if (archivo)
        *archivo = {r.emision->xml, QFileInfo(r.emision->archivoXml).absolutePath()};
    return r.clave;
}

// Turns of reference and save, alternated; medians in milliseconds.
RazonGuardado medir(EmpresaBench &e, int notas)
{
    SolicitudBench primera = nuevaFactura(e, notas);
    ArchivoSellado sellado;
    InsercionDirecta ref(e.bd(), QStringLiteral("facturas"), QStringLiteral("factura"), guardar(e, primera, &sellado));
    const PasosGuardado reloj(e.bd());
    const bool sueloAnterior = qEnvironmentVariableIntValue("VELTRANO_BENCH_SUELO_ANTERIOR") != 0;
    SerieGuardado g, r;
    for (int i = 0, n = turnos(); i < n; ++i) {
        SolicitudBench s = nuevaFactura(e, notas);
        TurnoAlterno(
            i, [&] { reloj.medir([&] { guardar(e, s); }, g); },
            [&] {
                reloj.medir(
                    [&] {
                        const int folio = ++e.siguienteReferencia;
                        ref.insertar(folio);
                        if (sueloAnterior)
                            EscribirArchivoDirecto(sellado.carpeta + QStringLiteral("/%1-REF.xml").arg(folio),
                                                   sellado.xml);
                    },
                    r);
            });
    }
    const QByteArray titulo = QStringLiteral("factura de %1 líneas").arg(notas * 5).toUtf8();
    return InformarPaso(e.bd(), e.partidas, titulo.constData(), g,
                        sueloAnterior ? "inserción directa y archivo sellado" : "inserción directa", r);
}

// One save with every statement's time and plan (file kind), or with the
// server's plans and buffers logged by auto_explain.
void perfilar(EmpresaBench &e, int notas)
{
    const BaseDatos &bd = e.bd();
    SolicitudBench s = nuevaFactura(e, notas);
    if (bd.esServidor()) {
        for (const char *sql :
             {"load 'auto_explain'", "set auto_explain.log_min_duration = 0", "set auto_explain.log_analyze = on",
              "set auto_explain.log_buffers = on", "set auto_explain.log_nested_statements = on"})
            bd.ejecutar(QString::fromLatin1(sql));
        bd.ejecutar(QStringLiteral("select 'perfil %1 %2'").arg(e.partidas).arg(notas));
        QElapsedTimer t;
        t.start();
        guardar(e, s);
        std::printf("Perfil %d partidas, factura de %d líneas: %.1f ms; planes en el registro del servidor\n",
                    e.partidas, notas * 5, t.nsecsElapsed() / 1e6);
        bd.ejecutar(QStringLiteral("set auto_explain.log_min_duration = -1"));
        return;
    }
    double total = 0;
    const std::vector<TiempoSentencia> sentencias = PerfilarSentencias(
        bd, [&] { guardar(e, s); }, total);
    std::printf("Perfil %d partidas, factura de %d líneas: %.2f ms en total, %.2f ms en sentencias\n", e.partidas,
                notas * 5, total, SumaSentencias(sentencias));
    sqlite3 *lite = *static_cast<sqlite3 *const *>(bd.qt().driver()->handle().constData());
    for (const TiempoSentencia &t : sentencias) {
        std::printf("%8.3f ms %5.1f %% x%-4d %s\n", t.ns / 1e6, 100.0 * t.ns / 1e6 / total, t.veces,
                    qPrintable(t.sql.left(160)));
        sqlite3_stmt *plan = nullptr;
        if (sqlite3_prepare_v2(lite, ("explain query plan " + t.sql).toUtf8().constData(), -1, &plan, nullptr)
            == SQLITE_OK) {
            while (sqlite3_step(plan) == SQLITE_ROW)
                std::printf("             %s\n", reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
        }
        sqlite3_finalize(plan);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    OlvidarEmisiones();
    RegistrarEmision(DocumentoEmision::Factura, QStringLiteral("CFDI"), &EmitirIngresoCFDi);
    const bool perfil = qEnvironmentVariableIntValue("VELTRANO_BENCH_PERFIL") != 0;
    const bool sinIndices = qEnvironmentVariableIntValue("VELTRANO_BENCH_SIN_INDICES") != 0;
    std::map<std::pair<int, int>, RazonGuardado> medidas;
    try {
        for (const int partidas : TamanosDeBench("10000,100000,1000000")) {
            EmpresaBench e = preparar(partidas);
            for (const int notas : notasDeBench()) {
                medidas[{partidas, notas}] = medir(e, notas);
                if (perfil)
                    perfilar(e, notas);
            }
            if (sinIndices) {
                QElapsedTimer t;
                t.start();
                const QStringList creados = Esquema::delPrograma().crearIndicesNuevosEn(e.bd());
                std::printf("Índices creados al abrir (%s): %.1f ms\n", qPrintable(creados.join(QLatin1Char(' '))),
                            t.nsecsElapsed() / 1e6);
            }
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    for (const int notas : {40, 2}) {
        const auto a = medidas.find({10000, notas});
        const auto b = medidas.find({1000000, notas});
        if (a != medidas.end() && b != medidas.end())
            std::printf("%s factura de %3d líneas: guardado a 1,000,000 / a 10,000 partidas = %.2f\n",
                        TipoDeBench().c_str(), notas * 5, b->second.reloj / a->second.reloj);
    }
    return 0;
}
