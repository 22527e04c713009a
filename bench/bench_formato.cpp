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
// Then the same for a format of every kind on a second note of the same 200
// lines (series G): header data fields (one in words), five fields on each
// line, one of them "tol" (its amount in words), a picture from the images
// folder, a box, two rules and four functions in the document's footer,
// against the same rows printed through a layout made by hand with the same
// controls (the same words' hook, the same picture read from its file on each
// print, the same functions). Both comparisons give the wall clock and this
// process's processor time. Then the picture's and the words' shares of the
// program's print: the picture's reading plus what its drawing adds to the
// pages and the PDF, and what the words add to them, each the difference of
// the applied layout printed with and without them (alternated turns).
//
// VELTRANO_BENCH_TAMANOS chooses the sizes (1000000 by default); the
// companies are made once and kept (see empresaencache.h).
// VELTRANO_BENCH_TURNOS=N takes N turns instead of 15.
#include "empresaencache.h"
#include "filaprueba.h"
#include "referencias.h"
#include "soporte.h"

#include "common/instalarcomun.h"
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
#include "printing/formatos/impresion/textocampo.h"
#include "printing/formatos/propiedadesformato.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kTurnosFormato = qEnvironmentVariableIsSet("VELTRANO_BENCH_TURNOS")
                               ? qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS")
                               : 15;
constexpr int kLineasNota = 200;
const QString kNota = QStringLiteral("1-F");
const QString kFormato = QStringLiteral("Remisiones-F");
// The note and format of every kind.
const QString kNotaTodo = QStringLiteral("1-G");
const QString kFormatoTodo = QStringLiteral("Remisiones-G");
const QString kLogo = QStringLiteral("escuadra.bmp");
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

void agregarNota(const BaseDatos &bd, const QString &nota, const QString &serie)
{
    if (!bd.escalar(QStringLiteral("select remision from remisiones where remision = ?"), {nota}).isNull())
        return;
    UnidadDeTrabajo t(bd);
    InsertarFilaValida(bd, QStringLiteral("remisiones"),
                       {{"remision", nota},
                        {"serie", serie},
                        {"folio", 1},
                        {"cliente", 1},
                        {"obs", "NOTA DE PRUEBA"},
                        {"subtotal", 40000},
                        {"iva", 6400},
                        {"total", 46400}});
    for (int i = 1; i <= kLineasNota; ++i)
        InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                           {{"remision", nota},
                            {"item", i},
                            {"codigo", QStringLiteral("P%1").arg(i)},
                            {"descripcion", QStringLiteral("PRODUCTO DE PRUEBA %1").arg(i)},
                            {"cantidad", 2},
                            {"precio", 50 + i / 100.0},
                            {"importe", 100 + i / 50.0}});
    t.confirmar();
    if (bd.esServidor())
        bd.ejecutar(QStringLiteral("analyze remisiones"));
}

// The floor's rows: both statements with the key inside, on the company's
// connection.
FilasReporte filasAMano(const BaseDatos &bd, const QString &nota, const QString &grupo, const QString &lineas)
{
    const auto leer = [&](const QString &sql) {
        Consulta c(bd, sql);
        c << nota;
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
    FilasReporte encabezado = leer(grupo);
    std::vector<FilasReporte> hijos{leer(lineas)};
    encabezado.fijarCapitulo(QStringLiteral("registro"), std::move(hijos));
    return encabezado;
}

FilasReporte filasAMano(const BaseDatos &bd)
{
    return filasAMano(bd, kNota,
                      QStringLiteral("select remision, fecha, obs, total, remision as no_ from "
                                     "remisiones where remision = ?"),
                      QStringLiteral("select remision, item, codigo, descripcion, cantidad, importe, "
                                     "remision as no_ from [remisiones detalles] where remision = ? "
                                     "order by item"));
}

// ---- the format of every kind

const QString kGrupoTodo = QStringLiteral("select remision, fecha, obs, subtotal, iva, total from remisiones");
const QString kDetallesTodo = QStringLiteral("select remision, item, codigo, descripcion, cantidad, precio, importe "
                                             "from [remisiones detalles] order by item");

// A field of the format of every kind: its section, place, column, format and
// alignment (0 left, 1 right).
struct DatoBench
{
    int seccion;
    int izquierda;
    int arriba;
    int ancho;
    const char *campo;
    const char *formato;
    int alineacion;
};

const std::vector<DatoBench> &datosTodo()
{
    static const std::vector<DatoBench> d{
        {2, 8700, 420, 2065, "remision", "", 1},
        {2, 8700, 660, 2065, "fecha", "dd/mm/yyyy", 1},
        {2, 1400, 1680, 9365, "obs", "", 0},
        {3, 0, 0, 1000, "cantidad", "#,##0.00", 1},
        {3, 1100, 0, 1300, "codigo", "", 0},
        {3, 2500, 0, 2800, "descripcion", "", 0},
        {3, 5400, 0, 1500, "importe", "#,##0.00", 1},
        {3, 7000, 0, 3765, "importe", "tol", 0},
        {4, 9000, 120, 1765, "subtotal", "#,##0.00", 1},
        {4, 9000, 360, 1765, "iva", "#,##0.00", 1},
        {4, 9000, 600, 1765, "total", "#,##0.00", 1},
        {4, 0, 840, 10765, "total", "tol", 0},
    };
    return d;
}

struct FuncionBench
{
    int izquierda;
    int arriba;
    const char *formato;
    FuncionReporte tipo;
};

// Sum, row count, mean and largest of the lines' amounts.
const std::vector<FuncionBench> &funcionesTodo()
{
    static const std::vector<FuncionBench> f{
        {1900, 120, "#,##0.00", FuncionReporte::Suma},
        {1900, 360, "", FuncionReporte::CuentaFilas},
        {4000, 120, "#,##0.00", FuncionReporte::Promedio},
        {4000, 360, "#,##0.00", FuncionReporte::Maximo},
    };
    return f;
}

struct EtiquetaTodo
{
    int seccion;
    int izquierda;
    int arriba;
    const char *texto;
};

const std::vector<EtiquetaTodo> &etiquetasTodo()
{
    static const std::vector<EtiquetaTodo> e{
        {2, 7800, 0, "REMISIÓN"},       {2, 7800, 420, "Folio:"},     {2, 7800, 660, "Fecha:"},
        {2, 0, 1680, "Observaciones:"}, {2, 0, 2160, "Cantidad"},     {2, 1100, 2160, "Código"},
        {2, 2500, 2160, "Descripción"}, {2, 5400, 2160, "Importe"},   {4, 0, 120, "Partidas:"},
        {4, 7000, 600, "Total:"},       {5, 0, 0, "Página %p de %P"},
    };
    return e;
}

constexpr int kAltoTexto = 225; // stored; the control is 15 less
const Geometria kImagen{540, 6000, 660, 1600};
const Geometria kCaja{530, 7750, 380, 3050};
const Geometria kRayaEncabezado{0, 0, 2400, 10765};
const Geometria kRayaPie{0, 0, 60, 10765};
const int kAlturasTodo[kSeccionesFormato] = {0, 0, 2460, 240, 1080, 300, 0};

DocumentoFormato formatoTodo()
{
    DocumentoFormato d(QStringLiteral("Remisiones"));
    d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
    d.reporte[ColumnaReporte::Sql] = kGrupoTodo + QLatin1Char('|') + kDetallesTodo;
    d.reporte[ColumnaReporte::Impresora] = kImpresora;
    d.reporte[ColumnaReporte::VistaPreliminar] = QStringLiteral("No");
    d.reporte[ColumnaReporte::VistaImpresoras] = QStringLiteral("No");
    for (int s = 0; s < kSeccionesFormato; ++s)
        d.secciones[std::size_t(s)][ColumnaSeccion::Height] = QString::number(kAlturasTodo[s]);
    for (const EtiquetaTodo &e : etiquetasTodo()) {
        const int n = d.agregarObjeto(TipoObjeto::Etiqueta, e.seccion);
        d.fijarGeometria(TipoObjeto::Etiqueta, e.seccion, n, {kAltoTexto, e.izquierda, e.arriba, 2000});
        d.objeto(TipoObjeto::Etiqueta, e.seccion, n)[16] = QString::fromUtf8(e.texto);
    }
    for (const DatoBench &c : datosTodo()) {
        const int n = d.agregarObjeto(TipoObjeto::Dato, c.seccion);
        d.fijarGeometria(TipoObjeto::Dato, c.seccion, n, {kAltoTexto, c.izquierda, c.arriba, c.ancho});
        FilaFormato &f = d.objeto(TipoObjeto::Dato, c.seccion, n);
        f[3] = ListasFormato::Alignment().value(c.alineacion);
        f[24] = QString::fromLatin1(c.campo);
        f[25] = QString::fromLatin1(c.formato);
    }
    for (const FuncionBench &c : funcionesTodo()) {
        const int n = d.agregarObjeto(TipoObjeto::Funcion, 4);
        d.fijarGeometria(TipoObjeto::Funcion, 4, n, {kAltoTexto, c.izquierda, c.arriba, 1500});
        FilaFormato &f = d.objeto(TipoObjeto::Funcion, 4, n);
        f[3] = ListasFormato::Alignment().value(1);
        f[24] = QStringLiteral("importe");
        f[25] = QString::fromLatin1(c.formato);
        f[26] = ListasFormato::FunctionType().value(int(c.tipo));
    }
    const int imagen = d.agregarObjeto(TipoObjeto::Imagen, 2);
    d.fijarGeometria(TipoObjeto::Imagen, 2, imagen, kImagen);
    FilaFormato &i = d.objeto(TipoObjeto::Imagen, 2, imagen);
    i[13] = kLogo;
    i[14] = ListasFormato::PictureAlignment().value(int(AlineacionImagen::Centro));
    i[15] = ListasFormato::SizeMode().value(int(ModoImagen::Ajustar));
    const int caja = d.agregarObjeto(TipoObjeto::Shape, 2);
    d.fijarGeometria(TipoObjeto::Shape, 2, caja, kCaja);
    FilaFormato &c = d.objeto(TipoObjeto::Shape, 2, caja);
    c[12] = ListasFormato::BorderStyle().value(1);
    c[13] = ListasFormato::Shape().value(int(FormaReporte::RectanguloRedondeado));
    for (const auto &[seccion, g] : {std::pair{2, kRayaEncabezado}, std::pair{4, kRayaPie}}) {
        const int n = d.agregarObjeto(TipoObjeto::Linea, seccion);
        d.fijarGeometria(TipoObjeto::Linea, seccion, n, g);
        d.objeto(TipoObjeto::Linea, seccion, n)[10] = ListasFormato::BorderStyle().value(1);
    }
    return d;
}

// The same controls made by hand, the picture read from its file: what the
// format of every kind gives. The header's fields are bound to the header row.
DisenoReporte disenoTodoAMano(const QString &imagenes)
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
    for (int s = 0; s < 7; ++s)
        bandas[s]->alto = qMax(0, kAlturasTodo[s] - 15);
    const auto texto = [](int izquierda, int arriba, int ancho) {
        ControlReporte c;
        c.izquierda = izquierda;
        c.arriba = arriba;
        c.ancho = ancho;
        c.alto = kAltoTexto - 15;
        c.fuente = QStringLiteral("Arial");
        c.puntos = 8;
        return c;
    };
    for (const EtiquetaTodo &e : etiquetasTodo()) {
        ControlReporte c = texto(e.izquierda, e.arriba, 2000);
        c.texto = QString::fromUtf8(e.texto);
        bandas[e.seccion]->controles.append(c);
    }
    for (const DatoBench &e : datosTodo()) {
        ControlReporte c = texto(e.izquierda, e.arriba, e.ancho);
        c.tipo = TipoControlReporte::Campo;
        c.campo = QString::fromLatin1(e.campo);
        c.alineacion = e.alineacion == 1 ? AlineacionReporte::Derecha : AlineacionReporte::Izquierda;
        if (EsFormatoConLetra(QString::fromLatin1(e.formato)))
            c.alFormatear = DataLetter;
        else
            c.formato = QString::fromLatin1(e.formato);
        if (e.seccion == 3)
            c.capitulo = QStringLiteral("registro");
        bandas[e.seccion]->controles.append(c);
    }
    for (const FuncionBench &e : funcionesTodo()) {
        ControlReporte c = texto(e.izquierda, e.arriba, 1500);
        c.tipo = TipoControlReporte::Funcion;
        c.capitulo = QStringLiteral("registro");
        c.campo = QStringLiteral("importe");
        c.formato = QString::fromLatin1(e.formato);
        c.funcion = e.tipo;
        c.alineacion = AlineacionReporte::Derecha;
        bandas[4]->controles.append(c);
    }
    const auto caja = [](TipoControlReporte tipo, const Geometria &g) {
        ControlReporte c;
        c.tipo = tipo;
        c.izquierda = g.izquierda;
        c.arriba = g.arriba;
        c.ancho = g.ancho;
        c.alto = tipo == TipoControlReporte::Linea ? g.alto : g.alto - 15;
        return c;
    };
    ControlReporte imagen = caja(TipoControlReporte::Imagen, kImagen);
    imagen.alineacionImagen = AlineacionImagen::Centro;
    imagen.modoImagen = ModoImagen::Ajustar;
    imagen.cargarImagen(QDir(imagenes).filePath(kLogo));
    bandas[2]->controles.append(imagen);
    ControlReporte forma = caja(TipoControlReporte::Caja, kCaja);
    forma.forma = FormaReporte::RectanguloRedondeado;
    bandas[2]->controles.append(forma);
    bandas[2]->controles.append(caja(TipoControlReporte::Linea, kRayaEncabezado));
    bandas[4]->controles.append(caja(TipoControlReporte::Linea, kRayaPie));
    return d;
}

double milisegundosFormato(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The wall clock and this process's processor time of the program's and the
// floor's turns, alternated.
struct Comparacion
{
    std::vector<double> programa, referencia, cpuPrograma, cpuReferencia;
};

Comparacion comparar(const std::function<void()> &programa, const std::function<void()> &referencia)
{
    Comparacion r;
    const auto tomar = [](const std::function<void()> &f, std::vector<double> &pared, std::vector<double> &cpu) {
        const double c0 = ProcesadorDelProceso();
        pared.push_back(milisegundosFormato(f));
        cpu.push_back(ProcesadorDelProceso() - c0);
    };
    for (int i = 0; i < kTurnosFormato; ++i)
        TurnoAlterno(
            i, [&] { tomar(programa, r.programa, r.cpuPrograma); },
            [&] { tomar(referencia, r.referencia, r.cpuReferencia); });
    return r;
}

void informar(const char *que, int partidas, int paginas, std::size_t objetos, const Comparacion &c)
{
    const double p = Mediana(c.programa), r = Mediana(c.referencia);
    const double cp = Mediana(c.cpuPrograma), cr = Mediana(c.cpuReferencia);
    std::printf("%s %9d partidas, nota de %d líneas, %s, %d páginas, %zu objetos: programa %8.2f ms, a mano %8.2f ms, "
                "razón %.2f (meta 1.5) %s; procesador %8.2f / %8.2f ms, razón %.2f %s; carga %.1f\n",
                TipoDeBench().c_str(), partidas, kLineasNota, que, paginas, objetos, p, r, p / r, AvisoSuelo(p / r), cp,
                cr, cp / cr, AvisoSuelo(cp / cr), CargaMaquina());
}

void medir(int partidas)
{
    QElapsedTimer reloj;
    reloj.start();
    EmpresaEnCache empresa(QStringLiteral("remisiones-%1").arg(partidas), ParametrosDeRemisiones(partidas));
    std::printf("Empresa de %d partidas de remisión %s en %.1f s\n", partidas,
                empresa.generada() ? "generada" : "copiada", reloj.nsecsElapsed() / 1e9);
    const BaseDatos &bd = empresa.bd();
    agregarNota(bd, kNota, QStringLiteral("F"));
    agregarNota(bd, kNotaTodo, QStringLiteral("G"));
    GuardarFormato(bd, formatoBench(), kFormato, kEquipo);
    GuardarFormato(bd, formatoTodo(), kFormatoTodo, kEquipo);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("trabajo.pdf"));
    const QString imagenes = dir.filePath(QStringLiteral("Imagenes"));
    QDir().mkpath(imagenes);
    if (!QFile::copy(QStringLiteral(VELTRANO_DIR_PRUEBAS "/../schema/demo/") + kLogo, QDir(imagenes).filePath(kLogo)))
        throw ErrorVeltrano(QStringLiteral("no se copió el logo"));
    fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
        QList<ImpresoraFalsa>{{kImpresora, QSize(12240, 15840), pdf, {}}}, kImpresora);
    InterfazGuion &ui = InterfazGuion::instalar();
    const EntornoFormato entorno{bd, kEquipo, imagenes};
    const DisenoReporte aMano = disenoAMano();

    const auto imprimir = [&](const QString &nota) {
        if (!ImprimirFormato(entorno, TipoDocumentoReporte::Remisiones, nota) || !ui.mostrados().isEmpty())
            throw ErrorVeltrano(QStringLiteral("no se imprimió: ") + ui.textos().join(QLatin1Char('|')));
    };
    int paginas = 0;
    const Comparacion etiquetas = comparar([&] { imprimir(kNota); },
                                           [&] {
                                               const FilasReporte filas = filasAMano(bd);
                                               const DocumentoReporte doc = PaginarReporte(aMano, filas, Ahora());
                                               paginas = int(doc.paginas.size());
                                               ImprimirReporteEn(doc, kImpresora, QStringLiteral("Reporte"), false);
                                           });
    informar("40 etiquetas", partidas, paginas, etiquetasBench().size(), etiquetas);

    const QString grupoAMano = kGrupoTodo + QStringLiteral(" where remision = ?");
    const QString lineasAMano = QStringLiteral("select remision, item, codigo, descripcion, cantidad, precio, importe "
                                               "from [remisiones detalles] where remision = ? order by item");
    // Both sides print the same document: the first line's words, the
    // header's, the lines' sum and count (written from the rows by hand).
    const auto comprobar = [&](const DocumentoReporte &doc, const char *lado) {
        const PaginaReporte &primera = doc.paginas.value(0), &ultima = doc.paginas.value(doc.paginas.size() - 1);
        for (const char *t : {"(Cien Pesos 02/100 M.N.)", "1-G", "NOTA DE PRUEBA"})
            if (!primera.buscar(QString::fromUtf8(t)))
                throw ErrorVeltrano(
                    QStringLiteral("%1: falta %2").arg(QString::fromLatin1(lado), QString::fromUtf8(t)));
        for (const char *t : {"20,402.00", "200", "46,400.00", "(Cuarenta y Seis Mil Cuatrocientos Pesos 00/100 M.N.)"})
            if (!ultima.buscar(QString::fromUtf8(t)))
                throw ErrorVeltrano(QStringLiteral("%1: falta %2 en %3")
                                        .arg(QString::fromLatin1(lado), QString::fromUtf8(t),
                                             ultima.textos().mid(ultima.textos().size() - 30).join(QLatin1Char('|'))));
    };
    {
        FormatoCargado carga = CargarFormato(bd, 6, QStringLiteral("G"), kEquipo, kImpresora);
        if (!carga.formato)
            throw ErrorVeltrano(carga.rechazo.mensaje);
        const UsoDeLectura lectura(bd);
        const FilasReporte filas = LeerRegistrosDocumento(lectura.bd(), *carga.formato, kNotaTodo);
        DisenoReporte d = AplicarFormato(DisenoPrnReporte(carga.formato->ReportNumber), *carga.formato, carga.objetos,
                                         filas, imagenes);
        comprobar(PaginarReporte(d, filas, Ahora()), "programa");
        comprobar(
            PaginarReporte(disenoTodoAMano(imagenes), filasAMano(bd, kNotaTodo, grupoAMano, lineasAMano), Ahora()),
            "a mano");
    }
    int paginasTodo = 0;
    const Comparacion todo = comparar([&] { imprimir(kNotaTodo); },
                                      [&] {
                                          const DisenoReporte diseno = disenoTodoAMano(imagenes);
                                          const FilasReporte filas = filasAMano(bd, kNotaTodo, grupoAMano, lineasAMano);
                                          const DocumentoReporte doc = PaginarReporte(diseno, filas, Ahora());
                                          paginasTodo = int(doc.paginas.size());
                                          ImprimirReporteEn(doc, kImpresora, QStringLiteral("Reporte"), false);
                                      });
    const std::size_t objetosTodo = etiquetasTodo().size() + datosTodo().size() + funcionesTodo().size() + 4;
    informar("de todo tipo", partidas, paginasTodo, objetosTodo, todo);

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
    std::printf("%s partes: lecturas del formato %.2f ms, sentencias %.2f ms, aplicación %.2f ms, paginado %.2f ms, "
                "PDF %.2f ms\n",
                TipoDeBench().c_str(), Mediana(lecturas), Mediana(sentencias), Mediana(aplicacion), Mediana(paginado),
                Mediana(escritura));

    // The picture's and the words' shares of the format of every kind: its
    // applied layout laid out and written whole, without the picture and
    // without the words, alternated; the picture's reading timed apart.
    {
        FormatoCargado carga = CargarFormato(bd, 6, QStringLiteral("G"), kEquipo, kImpresora);
        if (!carga.formato)
            throw ErrorVeltrano(carga.rechazo.mensaje);
        const UsoDeLectura lectura(bd);
        const FilasReporte filas = LeerRegistrosDocumento(lectura.bd(), *carga.formato, kNotaTodo);
        DisenoReporte entero = AplicarFormato(DisenoPrnReporte(carga.formato->ReportNumber), *carga.formato,
                                              carga.objetos, filas, imagenes);
        DisenoReporte sinImagen = entero, sinLetra = entero;
        int conImagen = 0, conLetra = 0;
        for (SeccionReporte *s : sinImagen.secciones())
            for (ControlReporte &c : s->controles)
                if (c.tipo == TipoControlReporte::Imagen && !c.imagen.isNull()) {
                    c.imagen = QImage();
                    ++conImagen;
                }
        for (SeccionReporte *s : sinLetra.secciones())
            for (ControlReporte &c : s->controles)
                if (c.alFormatear) {
                    c.alFormatear = nullptr;
                    ++conLetra;
                }
        if (conImagen != 1 || conLetra != 1)
            throw ErrorVeltrano(QStringLiteral("el formato aplicado no tiene su imagen o su campo con letra"));
        const auto imprimirDiseno = [&](const DisenoReporte &d) {
            return milisegundosFormato([&] {
                const DocumentoReporte doc = PaginarReporte(d, filas, Ahora());
                ImprimirReporteEn(doc, kImpresora, QStringLiteral("Reporte"), false);
            });
        };
        // Three times the turns: each share is the difference of two prints
        // some 15 ms long.
        std::vector<double> completo, sinI, sinL, carga_, palabras;
        QVariantList importes;
        for (int i = 1; i <= kLineasNota; ++i)
            importes << QVariant(100 + i / 50.0);
        for (int i = 0; i < 3 * kTurnosFormato; ++i) {
            const int orden = i % 3;
            for (int k = 0; k < 3; ++k) {
                switch ((orden + k) % 3) {
                case 0:
                    completo.push_back(imprimirDiseno(entero));
                    break;
                case 1:
                    sinI.push_back(imprimirDiseno(sinImagen));
                    break;
                default:
                    sinL.push_back(imprimirDiseno(sinLetra));
                }
            }
            ControlReporte c;
            carga_.push_back(milisegundosFormato([&] { c.cargarImagen(QDir(imagenes).filePath(kLogo)); }));
            // The words' hook alone over the note's 200 amounts.
            palabras.push_back(milisegundosFormato([&] {
                for (const QVariant &v : importes)
                    DataLetter(v);
            }));
        }
        const auto minimo = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
        const double total = Mediana(todo.programa);
        const double imagen = Mediana(carga_) + Mediana(completo) - Mediana(sinI);
        const double letra = Mediana(completo) - Mediana(sinL);
        std::printf("%s de todo tipo: impresión %.2f ms; páginas y PDF %.2f ms (mín %.2f), sin imagen %.2f ms (mín "
                    "%.2f), sin letra %.2f ms (mín %.2f); lectura de la imagen %.2f ms; las 200 letras solas %.2f ms; "
                    "parte de la imagen %.2f ms (%.1f %%; por mínimos %.1f %%), de la letra %.2f ms (%.1f %%; por "
                    "mínimos %.1f %%; el gancho solo %.1f %%)\n",
                    TipoDeBench().c_str(), total, Mediana(completo), minimo(completo), Mediana(sinI), minimo(sinI),
                    Mediana(sinL), minimo(sinL), Mediana(carga_), Mediana(palabras), imagen, 100 * imagen / total,
                    100 * (Mediana(carga_) + minimo(completo) - minimo(sinI)) / total, letra, 100 * letra / total,
                    100 * (minimo(completo) - minimo(sinL)) / total, 100 * Mediana(palabras) / total);
    }

    for (const QString &serie : {QStringLiteral("F"), QStringLiteral("G")}) {
        FormatoCargado carga = CargarFormato(bd, 6, serie, kEquipo, kImpresora);
        for (const QString &s : {carga.formato->GrupoDocumento, carga.formato->DetallesDocumento}) {
            const QString plan = PlanDe(bd, s, {serie == QLatin1String("F") ? kNota : kNotaTodo});
            std::printf("Plan de %s:\n%s\n  recorre una tabla: %s\n", qPrintable(s), qPrintable(plan),
                        PlanRecorreTabla(plan) ? "sí" : "no");
        }
    }
    std::fflush(stdout);
    fuentesExternas().impresoras = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The display formats and the amount in words, as the program installs them.
    InstalarComun();
    try {
        for (const int partidas : TamanosDeBench("1000000"))
            medir(partidas);
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
