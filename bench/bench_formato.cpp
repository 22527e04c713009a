// "Diseño" of a delivery note of 200 lines with a designed format of 40
// objects, printed straight to a fake PDF printer (mode "NN"), in the
// generated company of a million delivery-note lines, on either kind.
//
// The program (ImprimirFormato: the format's four tables read in one
// snapshot, both statements wrapped for the key and read on the read-only
// connection, the layout built and the format applied, the pages laid out,
// the PDF written) is set beside the floor: the same rows read by hand, the
// key inside the statements, on the company's connection, and printed
// through an equivalent layout made by hand (the same 40 labels, no
// pre-placed controls), laid out and written to the same printer. Turns
// alternate (TurnoAlterno), medians of 15 turns. Goal: within 1.5x. Then
// the program's shares, each timed apart (medians of the same turns): the
// format's reads, the document's statements, applying the format, the
// layout and the PDF; and the plans of the two wrapped statements, which
// must reach the key's index.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_formato
//
// VELTRANO_BENCH_TAMANOS chooses the sizes (1000000 by default); the
// companies are made once and kept (see empresaencache.h).
// VELTRANO_BENCH_TURNOS=N takes N turns instead of 15.
#include "empresaencache.h"
#include "filaprueba.h"
#include "referencias.h"
#include "soporte.h"

#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/ui/interfazguion.h"
#include "printing/formatos/guardadoformato.h"
#include "printing/formatos/impresion/aplicarformato.h"
#include "printing/formatos/impresion/cargaformato.h"
#include "printing/formatos/impresion/imprimirformato.h"
#include "printing/formatos/impresion/prnreporte.h"
#include "printing/formatos/impresion/registrosdocumento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

const int kTurnosFormato = qEnvironmentVariableIsSet("VELTRANO_BENCH_TURNOS")
                               ? qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS")
                               : 15;
constexpr int kLineasNota = 200;
const QString kNota = QStringLiteral("1-F");
const QString kFormato = QStringLiteral("Remisiones-F");
const QString kEquipo = QStringLiteral("CAJA1");
const QString kImpresora = QStringLiteral("PDF Carta");
const QString kGrupo = QStringLiteral("select remision, fecha, obs, total from remisiones");
const QString kDetalles = QStringLiteral(
    "select remision, item, codigo, descripcion, cantidad, importe from [remisiones detalles] order by item");

struct EtiquetaBench
{
    int seccion;
    int izquierda;
    int arriba;
};

// 40 labels: five in the page header, twenty in the document's header, five
// on each line, five in the document's and five in the page's footer.
std::vector<EtiquetaBench> etiquetasBench()
{
    std::vector<EtiquetaBench> r;
    const auto fila = [&](int seccion, int cuantas, int arriba) {
        for (int i = 0; i < cuantas; ++i)
            r.push_back({seccion, (i % 5) * 2100, arriba + (i / 5) * 240});
    };
    fila(1, 5, 0);
    fila(2, 20, 0);
    fila(3, 5, 0);
    fila(4, 5, 0);
    fila(5, 5, 0);
    return r;
}

QString captionBench(std::size_t i)
{
    return QStringLiteral("ETIQUETA %1 %p/%P").arg(i + 1);
}

DocumentoFormato formatoBench()
{
    DocumentoFormato d(QStringLiteral("Remisiones"));
    d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
    d.reporte[ColumnaReporte::Sql] = kGrupo + QLatin1Char('|') + kDetalles;
    d.reporte[ColumnaReporte::Impresora] = kImpresora;
    d.reporte[ColumnaReporte::VistaPreliminar] = QStringLiteral("No");
    d.reporte[ColumnaReporte::VistaImpresoras] = QStringLiteral("No");
    static const int alturas[kSeccionesFormato] = {0, 300, 1260, 255, 300, 300, 0};
    for (int s = 0; s < kSeccionesFormato; ++s)
        d.secciones[std::size_t(s)][ColumnaSeccion::Height] = QString::number(alturas[s]);
    const std::vector<EtiquetaBench> etiquetas = etiquetasBench();
    for (std::size_t i = 0; i < etiquetas.size(); ++i) {
        const EtiquetaBench &e = etiquetas[i];
        const int n = d.agregarObjeto(TipoObjeto::Etiqueta, e.seccion);
        d.fijarGeometria(TipoObjeto::Etiqueta, e.seccion, n, {225, e.izquierda, e.arriba, 2000});
        d.objeto(TipoObjeto::Etiqueta, e.seccion, n)[16] = captionBench(i);
    }
    return d;
}

// The layout made by hand with the same labels: what the format gives.
DisenoReporte disenoAMano()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("AMano");
    d.ancho = 10800;
    d.margenIzquierdo = 720;
    d.margenDerecho = 720;
    d.margenSuperior = 360;
    d.margenInferior = 360;
    d.grupos.append(GrupoReporte{});
    d.grupos.first().capitulo = QStringLiteral("registro");
    SeccionReporte *bandas[7] = {&d.encabezadoReporte, &d.encabezadoPagina,   &d.grupos.first().encabezado,
                                 &d.detalle,           &d.grupos.first().pie, &d.piePagina,
                                 &d.pieReporte};
    static const int alturas[7] = {0, 285, 1245, 240, 285, 285, 0};
    for (int s = 0; s < 7; ++s)
        bandas[s]->alto = alturas[s];
    const std::vector<EtiquetaBench> etiquetas = etiquetasBench();
    for (std::size_t i = 0; i < etiquetas.size(); ++i) {
        ControlReporte c;
        c.izquierda = etiquetas[i].izquierda;
        c.arriba = etiquetas[i].arriba;
        c.ancho = 2000;
        c.alto = 210;
        c.texto = captionBench(i);
        c.fuente = QStringLiteral("Arial");
        c.puntos = 8;
        bandas[etiquetas[i].seccion]->controles.append(c);
    }
    return d;
}

void agregarNota(const BaseDatos &bd)
{
    if (!bd.escalar(QStringLiteral("select remision from remisiones where remision = ?"), {kNota}).isNull())
        return;
    UnidadDeTrabajo t(bd);
    InsertarFilaValida(bd, QStringLiteral("remisiones"),
                       {{"remision", kNota}, {"serie", "F"}, {"folio", 1}, {"cliente", 1}, {"obs", "NOTA DE PRUEBA"}});
    for (int i = 1; i <= kLineasNota; ++i)
        InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                           {{"remision", kNota},
                            {"item", i},
                            {"codigo", QStringLiteral("P%1").arg(i)},
                            {"descripcion", QStringLiteral("PRODUCTO DE PRUEBA %1").arg(i)},
                            {"cantidad", 2},
                            {"importe", 100}});
    t.confirmar();
    if (bd.esServidor())
        bd.ejecutar(QStringLiteral("analyze remisiones"));
}

// The floor's rows: both statements with the key inside, on the company's
// connection.
FilasReporte filasAMano(const BaseDatos &bd)
{
    const auto leer = [&](const QString &sql) {
        Consulta c(bd, sql);
        c << kNota;
        c.ejecutar();
        QStringList columnas;
        for (int i = 0; i < c.columnas(); ++i)
            columnas << c.campo(i).nombre;
        FilasReporte f(columnas);
        while (c.siguiente()) {
            QVariantList v;
            for (int i = 0; i < columnas.size(); ++i)
                v << c.valor(i);
            f.agregar(v);
        }
        return f;
    };
    FilasReporte encabezado = leer(QStringLiteral("select remision, fecha, obs, total, remision as no_ from "
                                                  "remisiones where remision = ?"));
    FilasReporte lineas = leer(QStringLiteral("select remision, item, codigo, descripcion, cantidad, importe, "
                                              "remision as no_ from [remisiones detalles] where remision = ? "
                                              "order by item"));
    std::vector<FilasReporte> hijos{lineas};
    encabezado.fijarCapitulo(QStringLiteral("registro"), std::move(hijos));
    return encabezado;
}

double milisegundosFormato(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

void medir(int partidas)
{
    QElapsedTimer reloj;
    reloj.start();
    EmpresaEnCache empresa(QStringLiteral("remisiones-%1").arg(partidas), ParametrosDeRemisiones(partidas));
    std::printf("Empresa de %d partidas de remisión %s en %.1f s\n", partidas,
                empresa.generada() ? "generada" : "copiada", reloj.nsecsElapsed() / 1e9);
    const BaseDatos &bd = empresa.bd();
    agregarNota(bd);
    GuardarFormato(bd, formatoBench(), kFormato, kEquipo);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("trabajo.pdf"));
    fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
        QList<ImpresoraFalsa>{{kImpresora, QSize(12240, 15840), pdf}}, kImpresora);
    InterfazGuion &ui = InterfazGuion::instalar();
    const EntornoFormato entorno{bd, kEquipo};
    const DisenoReporte aMano = disenoAMano();

    std::vector<double> programa, referencia;
    int paginas = 0;
    for (int i = 0; i < kTurnosFormato; ++i) {
        TurnoAlterno(
            i,
            [&] {
                programa.push_back(milisegundosFormato([&] {
                    if (!ImprimirFormato(entorno, TipoDocumentoReporte::Remisiones, kNota) || !ui.mostrados().isEmpty())
                        throw ErrorVeltrano(QStringLiteral("no se imprimió: ") + ui.textos().join(QLatin1Char('|')));
                }));
            },
            [&] {
                referencia.push_back(milisegundosFormato([&] {
                    const FilasReporte filas = filasAMano(bd);
                    const DocumentoReporte doc = PaginarReporte(aMano, filas, Ahora());
                    paginas = int(doc.paginas.size());
                    ImprimirReporteEn(doc, kImpresora, QStringLiteral("Reporte"), false);
                }));
            });
    }

    // The shares, each step timed apart in the order the print takes them.
    std::vector<double> lecturas, sentencias, aplicacion, paginado, escritura;
    for (int i = 0; i < kTurnosFormato; ++i) {
        FormatoCargado carga;
        lecturas.push_back(
            milisegundosFormato([&] { carga = CargarFormato(bd, 6, QStringLiteral("F"), kEquipo, kImpresora); }));
        if (!carga.formato)
            throw ErrorVeltrano(carga.rechazo.mensaje);
        FilasReporte filas;
        sentencias.push_back(milisegundosFormato([&] {
            const UsoDeLectura lectura(bd);
            filas = LeerRegistrosDocumento(lectura.bd(), *carga.formato, kNota);
        }));
        DisenoReporte diseno;
        aplicacion.push_back(milisegundosFormato([&] {
            diseno = AplicarFormato(DisenoPrnReporte(carga.formato->ReportNumber), *carga.formato, carga.objetos,
                                    filas);
        }));
        diseno.ancho = 10800;
        DocumentoReporte doc;
        paginado.push_back(milisegundosFormato([&] { doc = PaginarReporte(diseno, filas, Ahora()); }));
        escritura.push_back(
            milisegundosFormato([&] { ImprimirReporteEn(doc, kImpresora, QStringLiteral("Reporte"), false); }));
    }

    const double p = Mediana(programa), r = Mediana(referencia);
    std::printf("%s %9d partidas, nota de %d líneas, %d páginas, %zu objetos: programa %8.2f ms, a mano %8.2f ms, "
                "razón %.2f (meta 1.5) %s, carga %.1f\n",
                TipoDeBench().c_str(), partidas, kLineasNota, paginas, etiquetasBench().size(), p, r, p / r,
                AvisoSuelo(p / r), CargaMaquina());
    std::printf("%s partes: lecturas del formato %.2f ms, sentencias %.2f ms, aplicación %.2f ms, paginado %.2f ms, "
                "PDF %.2f ms\n",
                TipoDeBench().c_str(), Mediana(lecturas), Mediana(sentencias), Mediana(aplicacion), Mediana(paginado),
                Mediana(escritura));
    FormatoCargado carga = CargarFormato(bd, 6, QStringLiteral("F"), kEquipo, kImpresora);
    for (const QString &s : {carga.formato->GrupoDocumento, carga.formato->DetallesDocumento}) {
        const QString plan = PlanDe(bd, s, {kNota});
        std::printf("Plan de %s:\n%s\n  recorre una tabla: %s\n", qPrintable(s), qPrintable(plan),
                    PlanRecorreTabla(plan) ? "sí" : "no");
    }
    std::fflush(stdout);
    fuentesExternas().impresoras = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        for (const int partidas : TamanosDeBench("1000000"))
            medir(partidas);
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
