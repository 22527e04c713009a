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

#include "common/instalarcomun.h"
#include "common/sesion/sesion.h"
#include "pdfdirecto.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/qr/crearcbb.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/facturas/salidapdf.h"
#include "printing/facturas/verdocumento.h"
#include "printing/formatos/guardadoformato.h"
#include "printing/formatos/impresion/aplicarformato.h"
#include "printing/formatos/impresion/cargaformato.h"
#include "printing/formatos/impresion/imprimirformato.h"
#include "printing/formatos/impresion/prnreporte.h"
#include "printing/formatos/impresion/registrosdocumento.h"
#include "printing/formatos/propiedadesformato.h"
#include "printing/marco/inicioreporte.h"
#include "referencias.h"
#include "soporte.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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

// One side's turn: its wall and processor milliseconds kept; answers the
// wall seconds.
double tomarTurno(std::vector<double> &pared, std::vector<double> &cpu, const std::function<void()> &f)
{
    QElapsedTimer todo;
    todo.start();
    const double inicio = ProcesadorDelProceso();
    f();
    cpu.push_back(ProcesadorDelProceso() - inicio);
    pared.push_back(ms(todo));
    return double(todo.nsecsElapsed()) / 1e9;
}

// The program's and the floor's medians, wall and processor, as counters.
void informarLados(benchmark::State &state, const std::vector<double> &programa, const std::vector<double> &referencia,
                   const std::vector<double> &cpuPrograma, const std::vector<double> &cpuReferencia)
{
    const double pm = Mediana(programa), rm = Mediana(referencia);
    const double cp = Mediana(cpuPrograma), cr = Mediana(cpuReferencia);
    state.counters["programa_ms"] = pm;
    state.counters["referencia_ms"] = rm;
    state.counters["razon_cpu"] = cr > 0 ? cp / cr : 0;
    InformarRazon(state, pm, rm);
}

// The floor's read of a document: its header's and its lines' rows through
// the driver's own calls.
void leerDocumento(const BaseDatos &bd, const QString &tabla, const QString &columna, const QString &clave)
{
    qint64 filas = 0;
    for (const QString &t : {tabla, QString(QLatin1Char('[') + tabla + QStringLiteral(" detalles]"))})
        LecturaCompleta(bd, QStringLiteral("select * from %1 where %2 = ?").arg(t, columna), filas, {clave});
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
                state.SetIterationTime(tomarTurno(programa, cpuPrograma, [&] {
                    if (!VerFactura(e, clave, 1, true, QStringLiteral("Copia")))
                        state.SkipWithError("VerFactura no escribió el PDF");
                }));
            },
            [&] {
                // The document's rows read through the driver's own calls and
                // the laid-out pages drawn straight to a file.
                tomarTurno(referencia, cpuReferencia, [&] {
                    leerDocumento(e.bd, QStringLiteral("facturas"), QStringLiteral("factura"), clave);
                    EscribirPdfDirecto(maqueta, dir.filePath(QStringLiteral("directo.pdf")));
                });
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
    state.counters["paginas"] = paginas;
    state.counters["paginas_s"] = paginas / (Mediana(programa) / 1000);
    state.counters["preparacion_ms"] = Mediana(preparacion);
    state.counters["qr_ms"] = Mediana(qr);
    state.counters["formato_ms"] = Mediana(formato);
    state.counters["pdf_ms"] = Mediana(pdf);
    informarLados(state, programa, referencia, cpuPrograma, cpuReferencia);
}

// ---- a designed format's print of 1,000 pages

InterfazGuion *gUi = nullptr; // what the print showed: nothing, when it went well
const QString kNotaMil = QStringLiteral("1-F");
const QString kEquipoMil = QStringLiteral("CAJA1");
const QString kImpresoraMil = QStringLiteral("PDF Carta");
constexpr int kLineasPorPagina = 57; // about as many lines as a page holds
constexpr int kPaginasMil = 1000;

// A note of `lineas` lines in series F, many rows to a statement.
void sembrarNota(const BaseDatos &bd, int lineas)
{
    InsertarFilaValida(bd, QStringLiteral("remisiones"),
                       {{"remision", kNotaMil},
                        {"serie", "F"},
                        {"folio", 1},
                        {"cliente", 1},
                        {"obs", "NOTA DE PRUEBA"},
                        {"total", 116.0 * lineas}});
    const QDate fecha(2026, 3, 1);
    UnidadDeTrabajo t(bd);
    constexpr int kPorSentencia = 500;
    for (int desde = 1; desde <= lineas; desde += kPorSentencia) {
        const int n = std::min(kPorSentencia, lineas - desde + 1);
        QVariantList v;
        for (int i = desde; i < desde + n; ++i) {
            const double importe = 100.0 + i % 100 / 50.0;
            v << kNotaMil << 1 << fecha << i << QStringLiteral("P%1").arg(i)
              << QStringLiteral("PRODUCTO DE PRUEBA %1").arg(i) << QStringLiteral("PZA") << 2.0 << importe / 2 << 0.0
              << 16.0 << 10.0 << 0.0 << QString(QLatin1String("")) << 1 << importe << 0.0 << importe << importe * 0.16
              << importe * 1.16 << 20.0 << 0.0 << importe - 20;
        }
        bd.ejecutar(QStringLiteral("insert into [remisiones detalles] (remision, cliente, fecha, item, codigo, "
                                   "descripcion, unidad, cantidad, precio, dcto, impuesto, costo, com, pedido, "
                                   "almacen, importe, descuento, subtotal, iva, total, costototal, comision, "
                                   "utilidad) values ")
                        + QStringList(n, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                        "?, ?, ?, ?)"))
                              .join(QLatin1String(", ")),
                    v);
    }
    t.confirmar();
}

// The format: the note's folio and remarks in its header, five fields on each
// line (two of them amounts with their pattern), the page's number in its
// header and footer.
DocumentoFormato formatoMil()
{
    DocumentoFormato d(QStringLiteral("Remisiones"));
    d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
    d.reporte[ColumnaReporte::Sql] = QStringLiteral(
        "select remision, fecha, obs, total from remisiones|select remision, item, codigo, "
        "descripcion, cantidad, precio, importe from [remisiones detalles] order by item");
    d.reporte[ColumnaReporte::Impresora] = kImpresoraMil;
    d.reporte[ColumnaReporte::VistaPreliminar] = QStringLiteral("No");
    d.reporte[ColumnaReporte::VistaImpresoras] = QStringLiteral("No");
    static const int alturas[kSeccionesFormato] = {0, 300, 540, 255, 300, 300, 0};
    for (int s = 0; s < kSeccionesFormato; ++s)
        d.secciones[std::size_t(s)][ColumnaSeccion::Height] = QString::number(alturas[s]);
    const auto etiqueta = [&](int seccion, int izquierda, const QString &texto) {
        const int n = d.agregarObjeto(TipoObjeto::Etiqueta, seccion);
        d.fijarGeometria(TipoObjeto::Etiqueta, seccion, n, {225, izquierda, 0, 3000});
        d.objeto(TipoObjeto::Etiqueta, seccion, n)[16] = texto;
    };
    etiqueta(1, 0, QStringLiteral("REMISIONES DE PRUEBA"));
    etiqueta(1, 7800, QStringLiteral("Página %p de %P"));
    etiqueta(5, 0, QStringLiteral("Hoja %p"));
    const struct
    {
        int seccion, izquierda, arriba, ancho;
        const char *campo, *formato;
        int alineacion;
    } datos[] = {
        {2, 0, 0, 2000, "remision", "", 0},
        {2, 0, 240, 9000, "obs", "", 0},
        {3, 0, 0, 800, "item", "", 1},
        {3, 900, 0, 1300, "codigo", "", 0},
        {3, 2300, 0, 3600, "descripcion", "", 0},
        {3, 6000, 0, 1200, "cantidad", "#,##0.00", 1},
        {3, 7300, 0, 1500, "precio", "#,##0.00", 1},
        {3, 8900, 0, 1800, "importe", "#,##0.00", 1},
    };
    for (const auto &c : datos) {
        const int n = d.agregarObjeto(TipoObjeto::Dato, c.seccion);
        d.fijarGeometria(TipoObjeto::Dato, c.seccion, n, {225, c.izquierda, c.arriba, c.ancho});
        FilaFormato &f = d.objeto(TipoObjeto::Dato, c.seccion, n);
        f[3] = ListasFormato::Alignment().value(c.alineacion);
        f[24] = QString::fromLatin1(c.campo);
        f[25] = QString::fromLatin1(c.formato);
    }
    return d;
}

// "Diseño" of a delivery note of 56,000 lines through a designed format saved
// with GuardarFormato, printed to the fake PDF printer by ImprimirFormato (the
// format's reads, the document's statements, the format applied, the pages
// laid out, the file), against its floor: the note's rows read through the
// driver's own calls and the same laid-out pages drawn with QPdfWriter
// (EscribirPdfDirecto, each text shaped before its clock). Goal: within 2x.
// The parts, each timed on its own: `formato_ms` (the format's reads),
// `sentencias_ms`, `aplicacion_ms`, `paginado_ms`, `pdf_ms`.
void BM_FormatoPdfMil(benchmark::State &state)
{
    InstalarComun();
    BasePrueba base;
    const BaseDatos &bd = base.bd();
    sembrarNota(bd, kLineasPorPagina * kPaginasMil);
    GuardarFormato(bd, formatoMil(), QStringLiteral("Remisiones-F"), kEquipoMil);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("trabajo.pdf"));
    fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
        QList<ImpresoraFalsa>{{kImpresoraMil, QSize(12240, 15840), pdf, {}}}, kImpresoraMil);
    const EntornoFormato entorno{bd, kEquipoMil, dir.path()};
    // The program's steps one by one; the last pages are the floor's.
    std::vector<double> formato, sentencias, aplicacion, paginado, escritura;
    DocumentoReporte maqueta;
    const auto partes = [&] {
        QElapsedTimer t;
        t.start();
        FormatoCargado carga = CargarFormato(bd, 6, QStringLiteral("F"), kEquipoMil, kImpresoraMil);
        formato.push_back(ms(t));
        if (!carga.formato)
            throw ErrorVeltrano(carga.rechazo.mensaje);
        t.restart();
        FilasReporte filas;
        {
            const UsoDeLectura lectura(bd);
            filas = LeerRegistrosDocumento(lectura.bd(), *carga.formato, kNotaMil);
        }
        sentencias.push_back(ms(t));
        t.restart();
        DisenoReporte diseno = AplicarFormato(DisenoPrnReporte(carga.formato->ReportNumber), *carga.formato,
                                              carga.objetos, filas);
        aplicacion.push_back(ms(t));
        t.restart();
        maqueta = PaginarReporte(diseno, filas, Ahora());
        paginado.push_back(ms(t));
        t.restart();
        ImprimirReporteEn(maqueta, kImpresoraMil, QStringLiteral("Reporte"), false);
        escritura.push_back(ms(t));
    };
    partes();
    std::vector<double> programa, referencia, cpuPrograma, cpuReferencia;
    int turno = 0;
    for (auto _ : state) {
        TurnoAlterno(
            turno++,
            [&] {
                state.SetIterationTime(tomarTurno(programa, cpuPrograma, [&] {
                    if (!ImprimirFormato(entorno, TipoDocumentoReporte::Remisiones, kNotaMil)
                        || !gUi->mostrados().isEmpty())
                        throw ErrorVeltrano(QStringLiteral("no se imprimió la nota"));
                }));
            },
            [&] {
                // The drawing alone: the texts were shaped before its clock.
                tomarTurno(referencia, cpuReferencia, [&] {
                    leerDocumento(bd, QStringLiteral("remisiones"), QStringLiteral("remision"), kNotaMil);
                    EscribirPdfDirecto(maqueta, dir.filePath(QStringLiteral("directo.pdf")));
                });
            });
        partes();
    }
    fuentesExternas().impresoras = nullptr;
    state.counters["paginas"] = double(maqueta.paginas.size());
    state.counters["formato_ms"] = Mediana(formato);
    state.counters["sentencias_ms"] = Mediana(sentencias);
    state.counters["aplicacion_ms"] = Mediana(aplicacion);
    state.counters["paginado_ms"] = Mediana(paginado);
    state.counters["pdf_ms"] = Mediana(escritura);
    informarLados(state, programa, referencia, cpuPrograma, cpuReferencia);
    const double pm = Mediana(programa), rm = Mediana(referencia);
    const double cp = Mediana(cpuPrograma), cr = Mediana(cpuReferencia);
    std::printf("%s formato de 1,000 páginas (%zu): programa %.0f ms, suelo %.0f ms, razón %.2f (meta 2); procesador "
                "%.0f / %.0f ms, razón %.2f; partes: formato %.1f, sentencias %.1f, aplicación %.1f, paginado %.1f, "
                "PDF %.1f ms\n",
                TipoDeBench().c_str(), maqueta.paginas.size(), pm, rm, pm / rm, cp, cr, cr > 0 ? cp / cr : 0,
                Mediana(formato), Mediana(sentencias), Mediana(aplicacion), Mediana(paginado), Mediana(escritura));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    gUi = &InterfazGuion::instalar();
    if (!IniciarBenchmarks(argc, argv))
        return 1;
    for (int lineas : {1, 500})
        TiempoManual(
            benchmark::RegisterBenchmark(NombreBench("BM_VerFacturaPdf/").c_str(), BM_VerFacturaPdf)->Arg(lineas), 5);
    TiempoManual(benchmark::RegisterBenchmark(NombreBench("BM_FormatoPdfMil/").c_str(), BM_FormatoPdfMil), 5);
    return CorrerBenchmarks();
}
