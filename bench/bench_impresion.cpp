// The print-out of an invoice to its PDF file, on either kind of database.
//
// - BM_VerFacturaPdf/<kind>/1 and /500: a stamped CFDI invoice of one line
//   and of 500 lines through VerFactura to its PDF in the XML folder (check,
//   QR picture, series settings, the layout road, the command's rows with
//   the converted figures, the fixed layout, the pages, the file with its
//   watermark). Counters: `paginas`, `paginas_s` (pages per second, whole),
//   and the shares of one print in milliseconds: `sentencias_ms` (the
//   document's check, series and command read, QR excluded), `qr_ms` (the
//   QR picture), `formato_ms` (the layout's rules and the pages laid out)
//   and `pdf_ms` (the file written). The raw rate of the report engine is
//   bench_reporte's BM_ReportePdf.

#include "common/sesion/sesion.h"
#include "platform/qr/crearcbb.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/facturas/salidapdf.h"
#include "printing/facturas/verdocumento.h"
#include "printing/marco/inicioreporte.h"
#include "soporte.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kUuid = QStringLiteral("6F3E5A2B-1C4D-4E8F-9A0B-1C2D3E4F5A6B");

void sembrar(const BaseDatos &bd, const QString &clave, int lineas)
{
    InsertarFilaValida(bd, QStringLiteral("folios facturas"),
                       {{"numero", 3},
                        {"serie", "A"},
                        {"esquema", "CFDI"},
                        {"domicilio", "CALLE 1"},
                        {"leyenda1", "EMPRESA SA"},
                        {"imprimirlogotipo", "N"}});
    InsertarFilaValida(bd, QStringLiteral("facturas"),
                       {{"factura", clave},
                        {"esquema", "CFDI"},
                        {"ingreso", 3},
                        {"depto", "PRODUCTOS"},
                        {"emisorrfc", "AAA010101AAA"},
                        {"receptorrfc", "XAXX010101000"},
                        {"subtotal", 100.0 * lineas},
                        {"descuento", 0.0},
                        {"iva", 16.0 * lineas},
                        {"total", 116.0 * lineas},
                        {"uuid", kUuid},
                        {"status", "POR COBRAR"},
                        {"moneda", "USD"},
                        {"tipocambio", 17.5},
                        {"plazo", 30},
                        {"receptornombre", "CLIENTE"}});
    UnidadDeTrabajo t(bd);
    for (int i = 1; i <= lineas; ++i)
        InsertarFilaValida(bd, QStringLiteral("facturas detalles"),
                           {{"factura", clave},
                            {"item", i},
                            {"codigo", QStringLiteral("P%1").arg(i)},
                            {"descripcion", QStringLiteral("PRODUCTO %1").arg(i)},
                            {"cantidad", 2.0},
                            {"precio", 50.0},
                            {"importe", 100.0},
                            {"descuento", 0.0},
                            {"subtotal", 100.0},
                            {"iva", 16.0},
                            {"total", 116.0}});
    t.confirmar();
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_VerFacturaPdf(benchmark::State &state)
{
    const int lineas = int(state.range(0));
    BasePrueba base;
    const QString clave = QStringLiteral("15-A");
    sembrar(base.bd(), clave, lineas);
    QTemporaryDir dir;
    Carpetas carpetas;
    carpetas.Tmp = dir.path();
    carpetas.Xml = dir.path();
    EntornoImpresion e;
    e.bd = base.bd();
    e.carpetas = &carpetas;
    e.empresa = QStringLiteral("EMPRESA");
    e.emitio = QStringLiteral("EQUIPO\\USUARIO");
    const QString texto = TextoQrCfdi(QStringLiteral("AAA010101AAA"), QStringLiteral("XAXX010101000"), 116.0, kUuid);
    double sentencias = 0, qr = 0, formato = 0, pdf = 0, total = 0;
    int paginas = 0;
    for (auto _ : state) {
        // The whole print, as the invoice list asks for it.
        QElapsedTimer todo;
        todo.start();
        if (!VerFactura(e, clave, 1, true, QStringLiteral("Copia")))
            state.SkipWithError("VerFactura no escribió el PDF");
        state.SetIterationTime(double(todo.nsecsElapsed()) / 1e9);
        total += ms(todo);

        // Its parts, one by one.
        QElapsedTimer t;
        t.start();
        CrearCBB(texto, dir.filePath(QStringLiteral("qr.tmp")));
        qr += ms(t);
        t.restart();
        std::optional<PreparacionImpresion> p = PrepararImpresion(e, {DocumentoImpreso::Factura, clave, 1, true, {}});
        sentencias += ms(t);
        t.restart();
        DisenoReporte diseno = DisenoFormatoFijo(p->eleccion.formato);
        FijarEtiquetasReporte(diseno, e.empresa, e.emitio, false, QString());
        AbrirFormatoFijo(diseno, p->filas, p->entrada);
        DocumentoReporte documento = PaginarReporte(diseno, p->filas, QDateTime::currentDateTime());
        formato += ms(t);
        paginas = int(documento.paginas.size());
        t.restart();
        GenerarPdf(std::move(documento), carpetas.Xml, clave, QStringLiteral("Copia"));
        pdf += ms(t);
    }
    const double n = double(state.iterations());
    state.counters["paginas"] = paginas;
    state.counters["paginas_s"] = paginas / (total / n / 1000);
    state.counters["sentencias_ms"] = (sentencias - qr) / n;
    state.counters["qr_ms"] = qr / n;
    state.counters["formato_ms"] = formato / n;
    state.counters["pdf_ms"] = pdf / n;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InterfazGuion::instalar();
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    for (int lineas : {1, 500})
        TiempoManual(
            benchmark::RegisterBenchmark(NombreBench("BM_VerFacturaPdf/").c_str(), BM_VerFacturaPdf)->Arg(lineas), 5);
    return CorrerBenchmarks();
}
