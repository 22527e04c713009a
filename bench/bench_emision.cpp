// The issue of CFDI invoices: N generated invoices (five lines each) through
// EmitirIngresoCFDi on a company with the tax authority's test certificate,
// against OpenSSL's RSA-2048 SHA-1 signature with the same key in the same
// run, one of each in turn (BM_EmisionYFirma, wall and processor time). The issue's own steps are timed apart to give
// each its share: the document's build and writing, the stylesheet pass of the cadena original, the signature, and the
// checks (the rest). With VELTRANO_BENCH_PAR naming the folder of the Python
// peer that seals pre-built XML (lxml + cryptography), BM_EmisionYPar runs the
// peer and the program's issues in turns, each turn one run of each, and
// compares their documents per second. BM_FolioEmisionYPar does the same
// for the issue as the invoice save sends it, after its folio check, which on
// the server kind carries the look at its series, beside the shape
// the save had before (the folio check alone, the look apart).
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_emision

#include "../tests/fiscal/corpusfiscal.h"
#include "../tests/fiscal/escenariofiscal.h"
#include "../tests/fiscal/identidadesfiscales.h"
#include "baseprueba.h"
#include "referencias.h"
#include "soporte.h"

#include "common/documentos/numeracion.h"
#include "fiscal/documento/comprobantexml.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/emision/estadoemision.h"
#include "fiscal/emision/rutinasemision.h"
#include "fiscal/instalarfiscal.h"
#include "platform/error.h"
#include "platform/xml/transformacionxslt.h"
#include "platform/xml/validacionxsd.h"
#include "sales/facturas/guardadofactura.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kFacturas = 500;
const QDateTime kFechaBench(QDate(2019, 6, 1), QTime(12, 0, 0));

struct Datos
{
    std::unique_ptr<BasePrueba> base;
    std::unique_ptr<EscenarioFiscal> esc;
    QList<SolicitudFalsa> solicitudes;
    ResultadoEmision muestra; // one issued invoice, for the step benchmarks
};

std::unique_ptr<Datos> datos;
std::map<std::string, double> medias;    // seconds per document, by step
std::map<std::string, double> mediasCpu; // processor seconds of this thread per document, by step

// The processor time this thread has used: on a loaded machine it moves far
// less than the wall time, which counts the waits for a core.
double segundosCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

Datos &preparar()
{
    if (!datos) {
        datos = std::make_unique<Datos>();
        datos->base = std::make_unique<BasePrueba>();
        datos->esc = std::make_unique<EscenarioFiscal>(datos->base->bd());
        datos->esc->serie(false, 1, QStringLiteral("A"), QStringLiteral("CFDI"), CertificadoSat(), LlaveSat(),
                          ContrasenaSat(), 1, 1000000);
        datos->esc->cliente(1);
        for (int i = 0; i < kFacturas; ++i) {
            SolicitudFalsa s = EscenarioFiscal::factura(kFechaBench);
            s.v.folio = QString::number(i + 1);
            s.v.lineas.clear();
            for (int l = 0; l < 5; ++l)
                s.v.lineas.append(LineaFactura(QStringLiteral("COD-%1").arg(l),
                                               QStringLiteral("PRODUCTO %1 DE %2").arg(l).arg(i), QStringLiteral("PZA"),
                                               l + 1, 10.25 * (i % 7 + 1)));
            datos->solicitudes.append(s);
        }
        datos->muestra = EmitirIngresoCFDi(datos->esc->contexto(), datos->solicitudes.first(), {});
    }
    return *datos;
}

void medir(benchmark::State &state, const char *clave, const std::function<void()> &uno, int veces)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double cpu = segundosCpu();
        for (int i = 0; i < veces; ++i)
            uno();
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        medias[clave] = s / veces;
        mediasCpu[clave] = (segundosCpu() - cpu) / veces;
    }
    state.counters["por_segundo"] = benchmark::Counter(veces, benchmark::Counter::kIsIterationInvariantRate);
}

// The issue and its floor, the signature alone, document by document in
// alternating order (TurnoAlterno), so that both share the machine's load of
// the moment: each side's seconds and processor seconds are summed apart.
void BM_EmisionYFirma(benchmark::State &state)
{
    Datos &d = preparar();
    const ContextoEmision ctx = d.esc->contexto();
    const LlavePrivada llave = AbrirLlavePrivada(LlaveSat(), ContrasenaSat());
    const QByteArray cadena = d.muestra.comprobante.CadenaOriginal.toUtf8();
    for (auto _ : state) {
        double emision = 0, firma = 0, emisionCpu = 0, firmaCpu = 0;
        for (int i = 0; i < kFacturas; ++i) {
            TurnoAlterno(
                i,
                [&] {
                    QElapsedTimer t;
                    t.start();
                    const double cpu = segundosCpu();
                    const ResultadoEmision r = EmitirIngresoCFDi(ctx, d.solicitudes[i], {});
                    emision += t.nsecsElapsed() / 1e9;
                    emisionCpu += segundosCpu() - cpu;
                    if (!r.aceptado)
                        throw ErrorVeltrano(r.mensaje);
                },
                [&] {
                    QElapsedTimer t;
                    t.start();
                    const double cpu = segundosCpu();
                    benchmark::DoNotOptimize(SellarSha1(llave, cadena));
                    firma += t.nsecsElapsed() / 1e9;
                    firmaCpu += segundosCpu() - cpu;
                });
        }
        state.SetIterationTime(emision);
        medias["emision"] = emision / kFacturas;
        mediasCpu["emision"] = emisionCpu / kFacturas;
        medias["firma"] = firma / kFacturas;
        mediasCpu["firma"] = firmaCpu / kFacturas;
    }
    state.counters["por_segundo"] = benchmark::Counter(kFacturas, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["firma_ms"] = medias["firma"] * 1e3;
    state.counters["razon"] = medias["firma"] > 0 ? medias["emision"] / medias["firma"] : 0;
    state.counters["razon_cpu"] = mediasCpu["firma"] > 0 ? mediasCpu["emision"] / mediasCpu["firma"] : 0;
    state.counters["carga"] = CargaMaquina();
}

// The peer's own rate over its corpus (VELTRANO_BENCH_PAR_DATOS, by default
// its data/xml): it times only its per-document work, as it reports it.
double porSegundoPar(const QString &carpeta, int documentos)
{
    const QString datos = qEnvironmentVariableIsEmpty("VELTRANO_BENCH_PAR_DATOS")
                              ? carpeta + QStringLiteral("/data/xml")
                              : qEnvironmentVariable("VELTRANO_BENCH_PAR_DATOS");
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("/usr/bin/python3"),
            {carpeta + QStringLiteral("/baseline_b.py"), QStringLiteral("-n"), QString::number(documentos),
             QStringLiteral("--data"), datos, QStringLiteral("--out"), QDir::tempPath() + QStringLiteral("/par-b")});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw ErrorVeltrano(QStringLiteral("El par no terminó: ") + carpeta);
    const QByteArray salida = p.readAllStandardOutput().trimmed();
    const QJsonObject o = QJsonDocument::fromJson(salida.mid(salida.lastIndexOf('\n') + 1)).object();
    const double tasa = o.value(QStringLiteral("docs_per_s")).toDouble();
    if (tasa <= 0)
        throw ErrorVeltrano(QStringLiteral("El par no dio su tasa: ") + QString::fromUtf8(salida));
    return tasa;
}

std::vector<double> razonesPar; // the program's rate over the peer's, by turn
std::vector<double> tasasPar, tasasPrograma;

// The program's issues and the peer's run in turns, in alternating order
// (TurnoAlterno), so that both meet the same load; each turn's ratio is the
// program's documents per second over the peer's.
void BM_EmisionYPar(benchmark::State &state)
{
    const QString carpeta = qEnvironmentVariable("VELTRANO_BENCH_PAR");
    if (carpeta.isEmpty()) {
        state.SkipWithError("VELTRANO_BENCH_PAR no nombra la carpeta del par");
        return;
    }
    Datos &d = preparar();
    const ContextoEmision ctx = d.esc->contexto();
    int turno = 0;
    for (auto _ : state) {
        double programa = 0, par = 0;
        TurnoAlterno(
            turno++,
            [&] {
                QElapsedTimer t;
                t.start();
                for (int i = 0; i < kFacturas; ++i) {
                    const ResultadoEmision r = EmitirIngresoCFDi(ctx, d.solicitudes[i], {});
                    if (!r.aceptado)
                        throw ErrorVeltrano(r.mensaje);
                }
                programa = kFacturas / (t.nsecsElapsed() / 1e9);
            },
            [&] { par = porSegundoPar(carpeta, kFacturas); });
        state.SetIterationTime(kFacturas / programa);
        tasasPrograma.push_back(programa);
        tasasPar.push_back(par);
        razonesPar.push_back(programa / par);
    }
    state.counters["por_segundo"] = benchmark::Counter(kFacturas, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["par_por_segundo"] = tasasPar.empty() ? 0 : tasasPar.back();
    state.counters["razon_par"] = razonesPar.empty() ? 0 : razonesPar.back();
    state.counters["carga"] = CargaMaquina();
}

// The issue as the invoice save sends it: after the save's check that the
// folio is free, which on the server kind carries the look for a
// change of the series (ExisteFolioFactura), so the issue sends no round trip
// of its own. Beside it, in the same turn, the shape the save had before: the
// folio's check alone, then the issue with its own look. Both program sides
// run their 500 documents in a block (the order alternating by turn), then
// the peer; wall time and processor time (this process and, on the server
// kind, its backend) per document.
struct LadoGuardado
{
    std::vector<double> tasas, cpuMs; // documents per second; processor ms per document
};
LadoGuardado gConLectura, gSinLectura;
std::vector<double> gFolioConLectura, gFolioSolo; // ms per check
std::vector<double> tasasParGuardado, razonesGuardado, razonesAntes;

void BM_FolioEmisionYPar(benchmark::State &state)
{
    const QString carpeta = qEnvironmentVariable("VELTRANO_BENCH_PAR");
    if (carpeta.isEmpty()) {
        state.SkipWithError("VELTRANO_BENCH_PAR no nombra la carpeta del par");
        return;
    }
    Datos &d = preparar();
    const BaseDatos &bd = d.base->bd();
    const RelojProcesador reloj(bd);
    QList<DatosFactura> facturas;
    for (const SolicitudFalsa &s : std::as_const(d.solicitudes)) {
        DatosFactura f;
        f.Serie = s.v.serie;
        f.Esquema = QStringLiteral("CFDI");
        f.Ingreso = s.v.numeroSerie;
        f.Cliente = s.v.cliente.toInt();
        f.Folio = s.v.folio.toInt();
        facturas << f;
    }
    const auto bloque = [&](bool conLectura, LadoGuardado &lado) {
        QElapsedTimer t;
        t.start();
        const double cpu = reloj.ahora();
        for (int i = 0; i < kFacturas; ++i) {
            ContextoEmision ctx = d.esc->contexto();
            const DatosFactura &f = facturas.at(i);
            bool ocupado = false;
            if (conLectura)
                ocupado = ExisteFolioFactura(bd, f, f.Folio, ctx.serieAdelantada);
            else
                ocupado = ExisteFolio(bd, QStringLiteral("facturas"), f.Serie, f.Folio);
            if (ocupado)
                throw ErrorVeltrano(QStringLiteral("folio ocupado"));
            const ResultadoEmision r = EmitirIngresoCFDi(ctx, d.solicitudes[i], {});
            if (!r.aceptado)
                throw ErrorVeltrano(r.mensaje);
        }
        lado.tasas.push_back(kFacturas / (t.nsecsElapsed() / 1e9));
        lado.cpuMs.push_back((reloj.ahora() - cpu) / kFacturas);
    };
    // The folio's check alone, with the series' look in it and without.
    const auto soloFolio = [&](bool conLectura, std::vector<double> &ms) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kFacturas; ++i) {
            const DatosFactura &f = facturas.at(i);
            std::shared_ptr<LecturaSerieAdelantada> lectura;
            benchmark::DoNotOptimize(conLectura ? ExisteFolioFactura(bd, f, f.Folio, lectura)
                                                : ExisteFolio(bd, QStringLiteral("facturas"), f.Serie, f.Folio));
        }
        ms.push_back(t.nsecsElapsed() / 1e6 / kFacturas);
    };
    int turno = 0;
    for (auto _ : state) {
        double par = 0;
        const int este = turno++;
        TurnoAlterno(
            este, [&] { soloFolio(true, gFolioConLectura); }, [&] { soloFolio(false, gFolioSolo); });
        TurnoAlterno(
            este,
            [&] {
                TurnoAlterno(
                    este / 2, [&] { bloque(true, gConLectura); }, [&] { bloque(false, gSinLectura); });
            },
            [&] { par = porSegundoPar(carpeta, kFacturas); });
        state.SetIterationTime(kFacturas / gConLectura.tasas.back());
        tasasParGuardado.push_back(par);
        razonesGuardado.push_back(gConLectura.tasas.back() / par);
        razonesAntes.push_back(gSinLectura.tasas.back() / par);
    }
    state.counters["por_segundo"] = gConLectura.tasas.empty() ? 0 : gConLectura.tasas.back();
    state.counters["par_por_segundo"] = tasasParGuardado.empty() ? 0 : tasasParGuardado.back();
    state.counters["razon_par"] = razonesGuardado.empty() ? 0 : razonesGuardado.back();
    state.counters["carga"] = CargaMaquina();
}

void BM_Cadena(benchmark::State &state)
{
    Datos &d = preparar();
    const QString hoja = d.esc->c.EsquemasCFDi + QStringLiteral("/cadenaoriginal_3_2.xslt");
    // Over the tree as built, as the issue does.
    medir(
        state, "cadena", [&] { benchmark::DoNotOptimize(TransformarXslt(hoja, *d.muestra.documento)); }, kFacturas);
}

void BM_Documento(benchmark::State &state)
{
    Datos &d = preparar();
    const Comprobante &c = d.muestra.comprobante;
    ReceptorXml receptor;
    receptor.Rfc = d.muestra.receptor->Rfc;
    receptor.Nombre = d.muestra.receptor->Nombre;
    receptor.Calle = d.muestra.receptor->Calle;
    medir(
        state, "documento",
        [&] {
            DocumentoXml doc;
            NodoXml raiz = CrearComprobanteXml(doc, true);
            const MonedaDocumento moneda(c, true);
            EstablecerComprobanteCFDi(raiz, c, moneda);
            AgregarCuerpoComprobante(raiz, c, moneda, d.esc->e, receptor);
            // Written once, sealed.
            benchmark::DoNotOptimize(doc.escribir());
        },
        kFacturas);
}

// The chain step by step, each timed apart over the same documents:
// the share of each check of the whole path.
std::map<std::string, double> pasos;    // seconds per document, by step
std::map<std::string, double> pasosCpu; // processor seconds per document, by step

void BM_Pasos(benchmark::State &state)
{
    Datos &d = preparar();
    const ContextoEmision ctx = d.esc->contexto();
    using Paso = bool (*)(EstadoEmision &);
    const std::pair<const char *, Paso> cadena[] = {
        {"estado y forma de pago", [](EstadoEmision &e) { return ValidarEstado(e) && ValidarFormaDePago(e); }},
        {"conceptos", ValidarConceptos},
        {"datos fiscales", ValidarDatosFiscales},
        {"archivos de esquema", ValidarArchivosEsquema},
        {"serie, certificado, llave", ValidarSerie},
        {"receptor", ValidarReceptor},
        {"documento, esquema, cadena, sello", [](EstadoEmision &e) {
             GenerarXml(e);
             return e.r.mensaje.isEmpty();
         }}};
    for (auto _ : state) {
        std::map<std::string, double> tiempos, tiemposCpu;
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < kFacturas; ++i) {
            EstadoEmision e(ctx, d.solicitudes[i], DocumentoEmision::Factura, EsquemaEmision::CFDI, {});
            QElapsedTimer t;
            t.start();
            double cpu = segundosCpu();
            LeerSolicitud(e);
            tiempos["lectura"] += t.nsecsElapsed() / 1e9;
            tiemposCpu["lectura"] += segundosCpu() - cpu;
            for (const auto &[nombre, paso] : cadena) {
                t.restart();
                cpu = segundosCpu();
                const bool sigue = paso(e);
                tiempos[nombre] += t.nsecsElapsed() / 1e9;
                tiemposCpu[nombre] += segundosCpu() - cpu;
                if (!sigue)
                    throw ErrorVeltrano(e.r.mensaje);
            }
        }
        state.SetIterationTime(total.nsecsElapsed() / 1e9);
        for (const auto &[nombre, s] : tiempos)
            pasos[nombre] = s / kFacturas;
        for (const auto &[nombre, s] : tiemposCpu)
            pasosCpu[nombre] = s / kFacturas;
    }
    state.counters["por_segundo"] = benchmark::Counter(kFacturas, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Esquema(benchmark::State &state)
{
    Datos &d = preparar();
    const QString xsd = d.esc->c.EsquemasCFDi + QStringLiteral("/www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd");
    medir(
        state, "esquema", [&] { benchmark::DoNotOptimize(RevisarXsd(xsd, *d.muestra.documento)); }, kFacturas);
}

// The exactness corpus at its full size: 10,000 generated documents (the
// test issues 2,000) through the issue routines, each validated against its
// schema, its cadena made again from the document and its seal verified, its
// arithmetic checked in exact decimals. Any failure stops the run.
constexpr int kCorpus = 10000;

void BM_Corpus(benchmark::State &state)
{
    InstalarFiscal();
    BasePrueba base;
    EscenarioFiscal esc(base.bd());
    CorpusFiscal::preparar(esc, CertificadoSat(), LlaveSat(), ContrasenaSat());
    const ContextoEmision ctx = esc.contexto();
    const QString sat = esc.c.EsquemasCFDi + QStringLiteral("/www.sat.gob.mx/sitio_internet/cfd");
    for (auto _ : state) {
        CorpusFiscal corpus(20191206);
        const QDateTime fecha(QDate(2019, 6, 1), QTime(9, 0, 0));
        QElapsedTimer t;
        t.start();
        for (int folio = 1; folio <= kCorpus; ++folio) {
            DocumentoCorpus d = corpus.siguiente(folio, fecha.addSecs(folio));
            const bool cfdi = d.esquema == QLatin1String("CFDI");
            const std::optional<ResultadoEmision> r = EmitirPorEsquema(d.esquema, ctx, d.solicitud, d.texto);
            auto falla = [&](const QString &que) {
                throw ErrorVeltrano(QStringLiteral("folio %1: %2").arg(folio).arg(que));
            };
            if (!r || !r->aceptado)
                falla(r ? r->mensaje : QStringLiteral("sin rutina"));
            const std::optional<FallaXsd> xsd = RevisarXsd(
                sat + (cfdi ? QStringLiteral("/3/cfdv32.xsd") : QStringLiteral("/2/cfdv22.xsd")), r->xml);
            if (xsd)
                falla(xsd->razon);
            const ResultadoXslt cadena = TransformarXslt(
                sat
                    + (cfdi ? QStringLiteral("/3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt")
                            : QStringLiteral("/2/cadenaoriginal_2_0/cadenaoriginal_2_2.xslt")),
                r->xml);
            if (QString::fromUtf8(cadena.salida) != r->comprobante.CadenaOriginal)
                falla(QStringLiteral("cadena distinta"));
            if (!VerificarSelloSha1(CertificadoSat(), cadena.salida, r->comprobante.Sello))
                falla(QStringLiteral("sello que no verifica"));
            const QString identidades = RevisarIdentidadesFiscales(r->xml);
            if (!identidades.isEmpty())
                falla(identidades);
        }
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    state.counters["documentos"] = kCorpus;
    state.counters["por_segundo"] = benchmark::Counter(kCorpus, benchmark::Counter::kIsIterationInvariantRate);
}

// Minimum and median of a run's figures.
std::pair<double, double> minimoYMediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[(v.size() - 1) / 2]};
}

void informe()
{
    if (!razonesPar.empty()) {
        const auto [pmin, pmed] = minimoYMediana(tasasPrograma);
        const auto [rmin, rmed] = minimoYMediana(tasasPar);
        const auto [zmin, zmed] = minimoYMediana(razonesPar);
        std::printf("Programa %.0f / %.0f documentos por segundo (mínimo / mediana), par %.0f / %.0f; programa "
                    "sobre par %.2f / %.2f (%zu turnos)\n",
                    pmin, pmed, rmin, rmed, zmin, zmed, razonesPar.size());
    }
    if (!razonesGuardado.empty()) {
        const auto [cmin, cmed] = minimoYMediana(gConLectura.tasas);
        const auto [smin, smed] = minimoYMediana(gSinLectura.tasas);
        const auto [rmin, rmed] = minimoYMediana(tasasParGuardado);
        const auto [zmin, zmed] = minimoYMediana(razonesGuardado);
        const auto [amin, amed] = minimoYMediana(razonesAntes);
        const auto [pcmin, pcmed] = minimoYMediana(gConLectura.cpuMs);
        const auto [psmin, psmed] = minimoYMediana(gSinLectura.cpuMs);
        std::printf("Folio y emisión, la serie en la sentencia del folio: %.0f / %.0f documentos por segundo, "
                    "procesador %.3f / %.3f ms; antes (la serie aparte): %.0f / %.0f, procesador %.3f / %.3f ms; par "
                    "%.0f / %.0f (mínimo / mediana); sobre el par %.2f / %.2f, antes %.2f / %.2f (%zu turnos)\n",
                    cmin, cmed, pcmin, pcmed, smin, smed, psmin, psmed, rmin, rmed, zmin, zmed, amin, amed,
                    razonesGuardado.size());
        const auto [fcmin, fcmed] = minimoYMediana(gFolioConLectura);
        const auto [fsmin, fsmed] = minimoYMediana(gFolioSolo);
        std::printf("La revisión del folio sola: con la serie %.3f / %.3f ms, sin ella %.3f / %.3f ms\n", fcmin, fcmed,
                    fsmin, fsmed);
    }
    // The steps of BM_Pasos are printed whether or not the issue and its floor ran.
    if (medias.count("emision") && medias.count("firma")) {
        const double emision = medias["emision"], firma = medias["firma"];
        const double emisionCpu = mediasCpu["emision"], firmaCpu = mediasCpu["firma"];
        std::printf("Documentos por segundo: %.0f; firmas RSA-2048 SHA-1 por segundo: %.0f; razón %.2f (meta 0.40 en "
                    "archivo, 0.30 en servidor)\n",
                    1 / emision, 1 / firma, firma / emision);
        std::printf("En tiempo de procesador: emisión %.3f ms, firma %.3f ms por documento; razón %.2f\n",
                    emisionCpu * 1e3, firmaCpu * 1e3, firmaCpu / emisionCpu);
        double otros = emision, otrosCpu = emisionCpu;
        std::printf("  %-10s %9s %7s %9s %7s\n", "", "reloj", "", "procesador", "");
        for (const char *paso : {"firma", "cadena", "documento", "esquema"}) {
            if (!medias.count(paso))
                continue;
            std::printf("  %-10s %7.3f ms %5.1f %% %7.3f ms %5.1f %%\n", paso, medias[paso] * 1e3,
                        100 * medias[paso] / emision, mediasCpu[paso] * 1e3, 100 * mediasCpu[paso] / emisionCpu);
            otros -= medias[paso];
            otrosCpu -= mediasCpu[paso];
        }
        std::printf("  %-10s %7.3f ms %5.1f %% %7.3f ms %5.1f %%  (revisiones, serie, certificado, cliente)\n", "resto",
                    otros * 1e3, 100 * otros / emision, otrosCpu * 1e3, 100 * otrosCpu / emisionCpu);
    }
    double suma = 0, sumaCpu = 0;
    for (const auto &[nombre, s] : pasos)
        suma += s;
    for (const auto &[nombre, s] : pasosCpu)
        sumaCpu += s;
    if (suma > 0) {
        std::printf("Pasos de la emisión (%.3f ms por documento, %.3f ms de procesador):\n", suma * 1e3, sumaCpu * 1e3);
        for (const auto &[nombre, s] : pasos)
            std::printf("  %-36s %7.3f ms %5.1f %% %7.3f ms %5.1f %%\n", nombre.c_str(), s * 1e3, 100 * s / suma,
                        pasosCpu[nombre] * 1e3, 100 * pasosCpu[nombre] / sumaCpu);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_EmisionYFirma/", BM_EmisionYFirma},
                         {"BM_Cadena/", BM_Cadena},
                         {"BM_Documento/", BM_Documento},
                         {"BM_Esquema/", BM_Esquema},
                         {"BM_Pasos/", BM_Pasos}},
                        3);
    // Six turns: three with the program first, three with the peer first.
    RegistrarBenchmarks({{"BM_EmisionYPar/", BM_EmisionYPar}, {"BM_FolioEmisionYPar/", BM_FolioEmisionYPar}}, 6);
    RegistrarBenchmarks({{"BM_Corpus/", BM_Corpus}}, 1);
    const int rc = CorrerBenchmarks(informe);
    datos.reset();
    return rc;
}
