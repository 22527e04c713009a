// The print-out of an invoice to its PDF file, on either kind of database.
//
// - BM_VerFacturaPdf/<kind>/1 and /500: a stamped CFDI invoice of one line
//   and of 500 lines through VerFactura to its PDF in the XML folder (check,
//   QR picture, series settings, the layout road, the command's rows with
//   the converted figures, the fixed layout, the pages, the file with its
//   watermark), turn by turn with its floor in alternating order: the
//   invoice's header and lines read through the driver's own calls
//   (LecturaCompleta) and the print's pages, laid out once before, drawn
//   straight to a file (EscribirPdfDirecto). Counters: `paginas`,
//   `paginas_s` (pages per second, whole), `programa_ms`, `referencia_ms`,
//   `razon`, `razon_cpu` (processor time) and the parts of one print in
//   milliseconds, each timed on its own: `preparacion_ms` (the document's
//   check, the QR picture, the series settings and the command's rows),
//   `qr_ms` (the QR picture alone, a part of the preparation), `formato_ms`
//   (the layout's rules and the pages laid out) and `pdf_ms` (the file
//   written). The raw rate of the report engine is bench_reporte's
//   BM_ReportePdf.

#include "common/sesion/sesion.h"
#include "pdfdirecto.h"
#include "platform/error.h"
#include "platform/qr/crearcbb.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/facturas/salidapdf.h"
#include "printing/facturas/verdocumento.h"
#include "printing/marco/inicioreporte.h"
#include "referencias.h"
#include "soporte.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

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
    // The pages the print lays out, made once for the floor.
    DocumentoReporte maqueta;
    {
        std::optional<PreparacionImpresion> p = PrepararImpresion(e, {DocumentoImpreso::Factura, clave, 1, true, {}});
        if (!p)
            throw ErrorVeltrano(QStringLiteral("No se preparó la impresión"));
        DisenoReporte diseno = DisenoFormatoFijo(p->eleccion.formato);
        FijarEtiquetasReporte(diseno, e.empresa, e.emitio, false, QString());
        AbrirFormatoFijo(diseno, p->filas, p->entrada);
        maqueta = PaginarReporte(diseno, p->filas, QDateTime::currentDateTime());
    }
    std::vector<double> programa, referencia, cpuPrograma, cpuReferencia;
    std::vector<double> preparacion, qr, formato, pdf;
    int paginas = 0;
    int turno = 0;
    for (auto _ : state) {
        TurnoAlterno(
            turno++,
            [&] {
                // The whole print, as the invoice list asks for it.
                QElapsedTimer todo;
                todo.start();
                const double cpu = ProcesadorDelProceso();
                if (!VerFactura(e, clave, 1, true, QStringLiteral("Copia")))
                    state.SkipWithError("VerFactura no escribió el PDF");
                cpuPrograma.push_back(ProcesadorDelProceso() - cpu);
                state.SetIterationTime(double(todo.nsecsElapsed()) / 1e9);
                programa.push_back(ms(todo));
            },
            [&] {
                // The document's rows read through the driver's own calls and
                // the laid-out pages drawn straight to a file.
                QElapsedTimer todo;
                todo.start();
                const double cpu = ProcesadorDelProceso();
                qint64 filas = 0;
                LecturaCompleta(e.bd, QStringLiteral("select * from facturas where factura = ?"), filas, {clave});
                LecturaCompleta(e.bd, QStringLiteral("select * from [facturas detalles] where factura = ?"), filas,
                                {clave});
                EscribirPdfDirecto(maqueta, dir.filePath(QStringLiteral("directo.pdf")));
                cpuReferencia.push_back(ProcesadorDelProceso() - cpu);
                referencia.push_back(ms(todo));
            });

        // Its parts, one by one, each timed on its own: the preparation
        // (check, QR picture, series settings, the command's rows), the QR
        // picture alone (a part of the preparation), the layout, the file.
        QElapsedTimer t;
        t.start();
        CrearCBB(texto, dir.filePath(QStringLiteral("qr.tmp")));
        qr.push_back(ms(t));
        t.restart();
        std::optional<PreparacionImpresion> p = PrepararImpresion(e, {DocumentoImpreso::Factura, clave, 1, true, {}});
        preparacion.push_back(ms(t));
        t.restart();
        DisenoReporte diseno = DisenoFormatoFijo(p->eleccion.formato);
        FijarEtiquetasReporte(diseno, e.empresa, e.emitio, false, QString());
        AbrirFormatoFijo(diseno, p->filas, p->entrada);
        DocumentoReporte documento = PaginarReporte(diseno, p->filas, QDateTime::currentDateTime());
        formato.push_back(ms(t));
        paginas = int(documento.paginas.size());
        t.restart();
        GenerarPdf(std::move(documento), carpetas.Xml, clave, QStringLiteral("Copia"));
        pdf.push_back(ms(t));
    }
    const double pm = Mediana(programa), rm = Mediana(referencia);
    const double cp = Mediana(cpuPrograma), cr = Mediana(cpuReferencia);
    state.counters["paginas"] = paginas;
    state.counters["paginas_s"] = paginas / (pm / 1000);
    state.counters["preparacion_ms"] = Mediana(preparacion);
    state.counters["qr_ms"] = Mediana(qr);
    state.counters["formato_ms"] = Mediana(formato);
    state.counters["pdf_ms"] = Mediana(pdf);
    state.counters["programa_ms"] = pm;
    state.counters["referencia_ms"] = rm;
    state.counters["razon_cpu"] = cr > 0 ? cp / cr : 0;
    InformarRazon(state, pm, rm);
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
