#pragma once

#include "platform/report/disenoreporte.h"
#include "printing/marco/definicionreporte.h"

#include <QList>
#include <QString>

#include <optional>

// The column layouts of the report windows, written as tables.
//
// How a layout is written: fill a TablaReporte with the layout's name, its
// orientation, which company name its header shows and whether its title
// grows, then one ColumnaReporte per column, left to right (the heading in
// the page header, the field of the detail row, its place, alignment and
// display format, and in which footers it is added up or averaged), the
// group levels of a grouped layout (the header's fields, bold) and any
// further controls a band needs (a second detail line, a caption above the
// headings). DisenoDeTabla builds the bands every such layout shares around
// them: the company label `EMPRESA` over the page, the title `Titulo1`, the
// headings over a black rule, the italic group sums, the report footer with
// "TOTALES :" and its bold sums between two light grey rules, and the page
// footer with `Emitio`, "Pagina %p / %P" and "%d %T". DefinicionDeTabla turns
// the table and the layout's command into what FrmVistaReporte shows; only
// the layout's own rules are code, in its `alAbrir`. A new layout is a new
// table, never a copy of another layout's code:
//
//     TablaReporte t;
//     t.nombre = "PrnCxC5";
//     t.orientacion = OrientacionReporte::Horizontal;
//     t.columnas = {ColumnaTabla("Pago", "Pago", 0, 1500),
//                   ColumnaTabla("Abono $", "Abono", 10000, 1300, kDer, kFormatoImporte, kPieReporte)};
//     DefinicionReporte d = DefinicionDeTabla(t, comandoDelReporte);

// The alignments by short names, for the tables.
inline constexpr AlineacionReporte kIzq = AlineacionReporte::Izquierda;
inline constexpr AlineacionReporte kCen = AlineacionReporte::Centro;
inline constexpr AlineacionReporte kDer = AlineacionReporte::Derecha;

// Display formats of the layouts.
inline const QString kFormatoImporte = QStringLiteral("#,##0.00");
inline const QString kFormatoFechaCorta = QStringLiteral("dd-MMM-yy");
inline const QString kFormatoFechaLarga = QStringLiteral("dd-MMM-yyyy");
inline const QString kFormatoEntero = QStringLiteral("0");

// The footers that add up (or average) a column: bit n the footer of group
// level n (0 the outermost), kPieReporte the report footer.
inline constexpr unsigned kPieReporte = 0x100;
inline constexpr unsigned PieGrupo(int nivel)
{
    return 1u << unsigned(nivel);
}
inline constexpr unsigned kPieGrupoYReporte = PieGrupo(0) | kPieReporte;

struct ColumnaReporte
{
    QString encabezado; // the heading in the page header; empty, none
    QString campo;      // the detail row's field; empty, the column has none
    int izquierda = 0;
    int ancho = 0;
    AlineacionReporte alineacion = AlineacionReporte::Izquierda;
    QString formato;
    unsigned pies = 0; // where it is added up: PieGrupo(n), kPieReporte
    FuncionReporte funcion = FuncionReporte::Suma;
    bool crece = false; // the detail field grows downwards
    // The field the footers add up, when it is not the detail's (a parent
    // row's balance under its heading).
    QString campoPie;
    // The line of the report footer its sum stands on (0 the first).
    int renglonPie = 0;
    // The heading's own alignment, name (a heading the layout sets, "Sdo1"),
    // top and height; by default it follows the column on the headings' line.
    std::optional<AlineacionReporte> alineacionEncabezado;
    QString nombreEncabezado;
    int arribaEncabezado = -1;
    int altoEncabezado = 0;
    // The detail field's size in points, for a column whose place is fixed
    // and narrower than its longest text at the table's size; 0, the table's.
    double puntos = 0;
};

// One group level: its header's controls (fields of the parent row, printed
// bold unless they say otherwise) and the rows below it (the chapter, or a
// run of equal values of a field over flat rows).
struct GrupoTabla
{
    QList<ControlReporte> encabezado;
    int altoEncabezado = 0; // 0: one line
    QString capitulo = QStringLiteral("registro");
    QString campo;
    bool ordenar = false;
};

// The measures of the shared bands, where a family of layouts draws them
// its own way (the catalogue lists' bold title and headings).
struct EstiloTabla
{
    double puntos = 8.25; // every control that names no size
    double puntosTitulo = 9.75;
    bool tituloNegrita = false;
    int anchoTitulo = 0; // 0: the band's width
    int altoTitulo = 255;
    int bajoTitulo = 45; // from the title's foot to what follows it
    bool encabezadosNegrita = false;
    int altoEncabezado = 210;
    int arribaRegla = 30; // the black rule, below the headings' foot
    int bajoRegla = 45;   // the band's foot, below the rule
    int arribaPiePagina = 60;
    int bajoPiePagina = 60;
};

struct TablaReporte
{
    QString nombre;
    QString caption; // the preview window's
    OrientacionReporte orientacion = OrientacionReporte::Vertical;
    NombreEmpresaReporte empresa = NombreEmpresaReporte::Legal;
    bool tituloCrece = true; // a longer title takes more lines; otherwise it is cut
    QString nombreTitulo = QStringLiteral("Titulo1");
    // The title's design text: a layout of a fixed title keeps it (its
    // definition then takes no title).
    QString titulo;
    EstiloTabla estilo;
    QList<ColumnaReporte> columnas;
    QList<GrupoTabla> grupos; // the outermost first
    int altoDetalle = 0;      // 0: one line
    int arribaDetalle = 0;    // the detail fields' top
    // Further controls: in the page header above the headings (they push the
    // headings down by `altoSobreEncabezados`), in the detail band, in the
    // report footer.
    QList<ControlReporte> sobreEncabezados;
    int altoSobreEncabezados = 0;
    QList<ControlReporte> detalleAdicional;
    QList<ControlReporte> pieAdicional;
    QString textoTotales = QStringLiteral("TOTALES :");
    bool reglaBajoTotales = true;
    bool detalleJunto = false; // the detail row never splits across pages
};

// A column of a table: heading, field, place, alignment, format, footers.
ColumnaReporte ColumnaTabla(const QString &encabezado, const QString &campo, int izquierda, int ancho,
                            AlineacionReporte alineacion = kIzq, const QString &formato = {}, unsigned pies = 0);

// A control of that kind in that box, with that alignment and every other
// property as a new control has it.
ControlReporte ControlEnCaja(TipoControlReporte tipo, int izquierda, int arriba, int ancho, int alto,
                             AlineacionReporte alineacion = AlineacionReporte::Izquierda);

// Controls for the tables' further lines, 8.25-point Arial as the layouts.
ControlReporte EtiquetaTabla(const QString &texto, int izquierda, int arriba, int ancho,
                             AlineacionReporte alineacion = AlineacionReporte::Izquierda, const QString &nombre = {});
ControlReporte CampoTabla(const QString &campo, int izquierda, int arriba, int ancho,
                          AlineacionReporte alineacion = AlineacionReporte::Izquierda, const QString &formato = {});
ControlReporte ReglaTabla(int izquierda, int arriba, int ancho, const QColor &color = Qt::black);

// The twips of one line of 8.25-point text in these layouts.
inline constexpr int kRenglonTabla = 240;
// The bands' widths: portrait and landscape letter between margins of 720.
inline constexpr int kAnchoVertical = 10800;
inline constexpr int kAnchoHorizontal = 14400;

// The layout's bands from its table.
DisenoReporte DisenoDeTabla(const TablaReporte &tabla);

// The layout as FrmVistaReporte shows it: the table's bands, its command,
// the title handed over, the company name the table asks for, and the
// layout's own rules run after the shared captions. A print while the
// layout's preview is open shows the new run in place of the old one.
DefinicionReporte
DefinicionDeTabla(const TablaReporte &tabla,
                  std::function<ComandoJerarquico(const BaseDatos &base, const DatosReporte &datos)> comando,
                  std::function<void(DisenoReporte &, const FilasReporte &, const DatosReporte &)> alAbrir = {});
