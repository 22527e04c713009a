// The issue of CFDI invoices: N generated invoices (five lines each) through
// EmitirIngresoCFDi on a company with the tax authority's test certificate,
// against OpenSSL's RSA-2048 SHA-1 signature with the same key in the same
// run. The issue's own steps are timed apart to give each its share: the
// document's build and writing, the stylesheet pass of the cadena original,
// the signature, and the checks (the rest).
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_emision

#include "../tests/fiscal/escenariofiscal.h"
#include "baseprueba.h"
#include "soporte.h"

#include "fiscal/documento/comprobantexml.h"
#include "fiscal/emision/rutinasemision.h"
#include "platform/error.h"
#include "platform/xml/transformacionxslt.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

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
std::map<std::string, double> medias; // seconds per document, by step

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
        for (int i = 0; i < veces; ++i)
            uno();
        const double s = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        medias[clave] = s / veces;
    }
    state.counters["por_segundo"] = benchmark::Counter(veces, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Emision(benchmark::State &state)
{
    Datos &d = preparar();
    const ContextoEmision ctx = d.esc->contexto();
    int i = 0;
    medir(
        state, "emision",
        [&] {
            const ResultadoEmision r = EmitirIngresoCFDi(ctx, d.solicitudes[i++ % kFacturas], {});
            if (!r.aceptado)
                throw ErrorVeltrano(r.mensaje);
        },
        kFacturas);
}

void BM_FirmaRsa(benchmark::State &state)
{
    Datos &d = preparar();
    const LlavePrivada llave = AbrirLlavePrivada(LlaveSat(), ContrasenaSat());
    const QByteArray cadena = d.muestra.comprobante.CadenaOriginal.toUtf8();
    medir(
        state, "firma", [&] { benchmark::DoNotOptimize(SellarSha1(llave, cadena)); }, kFacturas);
}

void BM_Cadena(benchmark::State &state)
{
    Datos &d = preparar();
    const QString hoja = d.esc->c.EsquemasCFDi + QStringLiteral("/cadenaoriginal_3_2.xslt");
    medir(
        state, "cadena", [&] { benchmark::DoNotOptimize(TransformarXslt(hoja, d.muestra.xml)); }, kFacturas);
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
            EstablecerComprobanteCFDi(raiz, c);
            AgregarCuerpoComprobante(raiz, c, d.esc->e, receptor, true, true);
            // Written twice: once for the cadena, once sealed.
            benchmark::DoNotOptimize(doc.escribir());
            benchmark::DoNotOptimize(doc.escribir());
        },
        kFacturas);
}

void informe()
{
    if (!medias.count("emision") || !medias.count("firma"))
        return;
    const double emision = medias["emision"], firma = medias["firma"];
    std::printf("Documentos por segundo: %.0f; firmas RSA-2048 SHA-1 por segundo: %.0f; razón %.2f (meta 0.80)\n",
                1 / emision, 1 / firma, firma / emision);
    double otros = emision;
    for (const char *paso : {"firma", "cadena", "documento"}) {
        if (!medias.count(paso))
            continue;
        std::printf("  %-10s %7.3f ms  %5.1f %%\n", paso, medias[paso] * 1e3, 100 * medias[paso] / emision);
        otros -= medias[paso];
    }
    std::printf("  %-10s %7.3f ms  %5.1f %%  (revisiones, serie, certificado, cliente)\n", "resto", otros * 1e3,
                100 * otros / emision);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    RegistrarBenchmarks({{"BM_Emision/", BM_Emision},
                         {"BM_FirmaRsa/", BM_FirmaRsa},
                         {"BM_Cadena/", BM_Cadena},
                         {"BM_Documento/", BM_Documento}},
                        3);
    const int rc = CorrerBenchmarks(informe);
    datos.reset();
    return rc;
}
