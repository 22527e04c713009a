/*
 * Builds the five report layouts of the cash cut in two stages: crearTablasCorte describes each
 * one as a table of columns, groups and footer sums, and crearDefinicionesCorte turns those tables
 * into report definitions and adjusts their bands. A table's name carries through both stages,
 * since it decides which adjustments apply and is the key LayoutCorteDe looks up. Positions and
 * widths are in twips, and the columns of the narrow layouts have to end by kAnchoAngosto, while
 * PrnDocumentos04 alone takes kAnchoVertical.
 */
#include "layoutscorte.h"

#include "reports/productos/columnastabla.h"
#include "reports/remisiones/layoutsremisiones.h"

namespace {

constexpr auto kIzqCorte = AlineacionReporte::Izquierda;
constexpr auto kCenCorte = AlineacionReporte::Centro;
constexpr auto kDerCorte = AlineacionReporte::Derecha;
// The controls that print this set Courier New, whose fixed pitch makes the length of the line
// depend on the count of 40 alone.
const QString kGuiones = QString(40, QLatin1Char('-'));

// A report footer's sum of a field the detail does not show, on its line.
ColumnaReporte sumaAl(const QString &campo, int izquierda, int ancho, int renglon)
{
    // The empty caption and field leave heading and detail without content, and campoPie names
    // what the footer adds up. The sum can so have its own place even where the field also has a
    // detail column, as "s" has in PrnDocumentos06.
    ColumnaReporte c = ColumnaImporte({}, {}, izquierda, ancho, kPieReporte, renglon);
    c.campoPie = campo;
    return c;
}

// The sums of the summary entries' report footer, one under another with
// their captions, then who printed and when.
void pieResumen(TablaReporte &t)
{
    t.columnas << sumaAl(QStringLiteral("s"), 2500, 1775, 0) << sumaAl(QStringLiteral("i"), 2500, 1775, 1)
               << sumaAl(QStringLiteral("t"), 2500, 1775, 2);
    // Three captions of their own replace the single totals text, so it is emptied.
    t.textoTotales.clear();
    t.reglaBajoTotales = false;
    const QStringList captions{QStringLiteral("SubTotal:"), QStringLiteral("Iva:"), QStringLiteral("Total:")};
    // Caption i shares the line of sum i: "Total:" is i = 2, at 90 + 2 * kRenglonTabla. It ends at
    // 1000 + 1450 = 2450, 50 short of the amounts.
    for (int i = 0; i < captions.size(); ++i)
        t.pieAdicional << EtiquetaTabla(captions.at(i), 1000, 90 + i * kRenglonTabla, 1450, kDerCorte);
    // Both labels sit on the fourth line, 60 lower to part them from the total; 2100 + 2175 again
    // closes at 4275.
    t.pieAdicional << EtiquetaTabla(QStringLiteral("E.R."), 0, 90 + 3 * kRenglonTabla + 60, 2100, kIzqCorte,
                                    QStringLiteral("Emitio"))
                   << EtiquetaTabla(QStringLiteral("%d %T"), 2100, 90 + 3 * kRenglonTabla + 60, 2175, kDerCorte,
                                    QStringLiteral("FechaHora"));
}

// The common start of all five tables, the wide PrnDocumentos04 included: it sets title and
// company name but no width, which crearDefinicionesCorte applies later.
TablaReporte angosta(const QString &nombre)
{
    TablaReporte t = TablaComercial(nombre, OrientacionReporte::Vertical, QStringLiteral("Corte de Caja"));
    t.empresa = NombreEmpresaReporte::Legal;
    return t;
}

// The names given here are compared again in crearDefinicionesCorte and looked up by
// LayoutCorteDe, so a renamed table has to be renamed in those places too.
QList<TablaReporte> crearTablasCorte()
{
    QList<TablaReporte> r;
    TablaReporte cuatro = angosta(QStringLiteral("PrnDocumentos04"));
    cuatro.columnas = {
        ColumnaEn(QStringLiteral("Remisión"), QStringLiteral("Remision"), 0, 1100),
        ColumnaEn(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 1150, 1000, kCenCorte, kFormatoFechaCorta),
        ColumnaEn(QStringLiteral("Dias"), QStringLiteral("Plazo"), 2200, 600, kCenCorte, kFormatoEntero),
        ColumnaEn(QStringLiteral("Cliente"), QStringLiteral("Numero"), 2850, 800, kCenCorte, kFormatoEntero),
        ColumnaEn(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 3700, 1500, kDerCorte, kFormatoImporte,
                  kPieGrupoYReporte),
        ColumnaEn(QStringLiteral("Iva"), QStringLiteral("Iva"), 5250, 1400, kDerCorte, kFormatoImporte,
                  kPieGrupoYReporte),
        ColumnaEn(QStringLiteral("Total"), QStringLiteral("Total"), 6700, 1500, kDerCorte, kFormatoImporte,
                  kPieGrupoYReporte),
        ColumnaEn(QStringLiteral("Status"), QStringLiteral("Status"), 8300, 1500, kCenCorte)};
    // One group per agent; the amount columns carry kPieGrupoYReporte, so they add up under each
    // agent and again at the end.
    cuatro.grupos = {GrupoPorCampo(QStringLiteral("NombreAgente"), 6690)};
    cuatro.textoTotales = QStringLiteral("TOTALES");
    r << cuatro;

    TablaReporte cinco = angosta(QStringLiteral("PrnDocumentos05"));
    // Each column starts 30 after the one before ends, and the last closes the paper's width: 3090
    // + 1185 = 4275.
    cinco.columnas = {
        ColumnaEn(QStringLiteral("Folio"), QStringLiteral("Remision"), 0, 1100),
        ColumnaEn(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 1130, 900, kCenCorte, kFormatoFechaCorta),
        ColumnaEn(QStringLiteral("Cant."), QStringLiteral("Cantidad"), 2060, 1000, kDerCorte, kFormatoImporte,
                  kPieReporte),
        ColumnaEn(QStringLiteral("Total"), QStringLiteral("Total"), 3090, 1185, kDerCorte, kFormatoImporte,
                  kPieReporte)};
    cinco.textoTotales = QStringLiteral("Total:");
    cinco.reglaBajoTotales = false;
    r << cinco;

    // The brands: the brand heads its group, the quantity and subtotal
    // beneath (of each line description in PrnDocumentos07).
    for (const QString &nombre : {QStringLiteral("PrnDocumentos06"), QStringLiteral("PrnDocumentos07")}) {
        TablaReporte t = angosta(nombre);
        // The two brand layouts differ only in the first column: PrnDocumentos07 fills it with the
        // description, while PrnDocumentos06 keeps the heading over an empty field.
        const bool descripcion = nombre.endsWith(QLatin1Char('7'));
        t.columnas = {
            ColumnaEn(QStringLiteral("Producto"), descripcion ? QStringLiteral("Descripcion") : QString(), 0, 1700),
            ColumnaImporte(QStringLiteral("Cantidad"), QStringLiteral("c"), 1700, 1100),
            ColumnaImporte(QStringLiteral("SubTotal"), QStringLiteral("s"), 2830, 1445)};
        t.grupos = {GrupoPorCampo(QStringLiteral("Nombre"), kAnchoAngosto)};
        // The control's name "Serie" is the key under which RteDocumentos2::Ver_Click hands over
        // the text of the run, so the two must stay equal.
        t.sobreEncabezados = {
            EtiquetaTabla(QStringLiteral("Serie: TODAS"), 0, 0, kAnchoAngosto, kIzqCorte, QStringLiteral("Serie"))};
        t.altoSobreEncabezados = kRenglonTabla;
        pieResumen(t);
        r << t;
    }

    TablaReporte ocho = angosta(QStringLiteral("PrnDocumentos08"));
    ocho.columnas = {ColumnaImporte(QStringLiteral("SubTotal"), QStringLiteral("s"), 0, 1400),
                     ColumnaImporte(QStringLiteral("Iva"), QStringLiteral("i"), 1430, 1300),
                     ColumnaImporte(QStringLiteral("Total"), QStringLiteral("t"), 2760, 1515)};
    // Written out by hand because this heading shows three fields, the series with its first and
    // last folio, over two lines, where GrupoPorCampo takes a single field.
    GrupoTabla serie;
    serie.encabezado = {EtiquetaTabla(QStringLiteral("Serie:"), 0, 20, 600),
                        CampoTabla(QStringLiteral("Serie"), 620, 20, 1000),
                        EtiquetaTabla(QStringLiteral("Del:"), 1700, 20, 500),
                        CampoTabla(QStringLiteral("fmin"), 2220, 20, 1000),
                        EtiquetaTabla(QStringLiteral("Al:"), 1700, 20 + kRenglonTabla, 500),
                        CampoTabla(QStringLiteral("fmax"), 2220, 20 + kRenglonTabla, 1000)};
    ocho.grupos = {serie};
    pieResumen(ocho);
    r << ocho;
    return r;
}

// The narrow layouts: no company header and no page footer, hyphens where
// the wide layouts draw rules.
void angostar(DisenoReporte &d)
{
    // The height goes to 0 along with the controls, as an emptied band would otherwise still take
    // up paper.
    d.encabezadoReporte.controles.clear();
    d.encabezadoReporte.alto = 0;
    d.piePagina.controles.clear();
    d.piePagina.alto = 0;
    for (ControlReporte &c : d.encabezadoPagina.controles) {
        if (c.tipo == TipoControlReporte::Linea) {
            // The position is read before c is overwritten by the label. It is raised by 30
            // because the hyphens print inside a text box, below its top edge, and not at the
            // height of the line itself.
            const int arriba = c.arriba - 30;
            c = EtiquetaTabla(kGuiones, 0, arriba, kAnchoAngosto, kIzqCorte, QStringLiteral("Guiones"));
            c.fuente = QStringLiteral("Courier New");
        }
    }
    // The hyphens need more height than the line they replace, hence half a row more.
    d.encabezadoPagina.alto += kRenglonTabla / 2;
    // In the report footer the lines are dropped without hyphens in their place; captions and sums
    // stay.
    QList<ControlReporte> &pie = d.pieReporte.controles;
    pie.erase(std::remove_if(pie.begin(), pie.end(),
                             [](const ControlReporte &c) { return c.tipo == TipoControlReporte::Linea; }),
              pie.end());
}

QList<DefinicionReporte> crearDefinicionesCorte()
{
    QList<DefinicionReporte> r;
    // Starts from TablasCorte(), the same tables that callers get, so that definitions and tables
    // cannot differ.
    for (const TablaReporte &t : TablasCorte()) {
        DefinicionReporte d;
        if (t.nombre == QLatin1String("PrnDocumentos04")) {
            // The first function also receives the data of the run and sets the detail's
            // visibility from it; the second depends on the design alone.
            d = DefinicionConAncho(
                t, kAnchoVertical,
                [](DisenoReporte &diseno, const FilasReporte &, const DatosReporte &datos) {
                    // The note lines show for "Detalles" alone.
                    diseno.detalle.visible = datos.DetalleCorte;
                },
                [](DisenoReporte &diseno) {
                    // The total's control is found by its name; if no control bears it, the loop
                    // changes nothing and the sum prints without the grey ground.
                    for (ControlReporte &c : diseno.pieReporte.controles) {
                        if (c.nombre == QLatin1String("SumaTotal")) {
                            c.fondoOpaco = true;
                            c.colorFondo = QColor(224, 224, 224);
                        }
                    }
                });
        } else {
            const bool grupoEnBlanco = t.nombre == QLatin1String("PrnDocumentos07");
            const bool grupoConGuiones = t.nombre == QLatin1String("PrnDocumentos08");
            // The two flags are captured by value, so the function does not depend on the loop's
            // t. Both layouts that index grupos[0] define exactly one group in crearTablasCorte.
            d = DefinicionConAncho(t, kAnchoAngosto, {}, [grupoEnBlanco, grupoConGuiones](DisenoReporte &diseno) {
                angostar(diseno);
                if (grupoEnBlanco)
                    diseno.grupos[0].pie.alto = kRenglonTabla;
                // PrnDocumentos08 closes each series with a line of hyphens, PrnDocumentos07 each
                // brand with one blank row. The font is set afterwards on the stored control.
                if (grupoConGuiones) {
                    diseno.grupos[0].pie.controles = {
                        EtiquetaTabla(kGuiones, 0, 0, kAnchoAngosto, kIzqCorte, QStringLiteral("Guiones"))};
                    diseno.grupos[0].pie.controles[0].fuente = QStringLiteral("Courier New");
                    diseno.grupos[0].pie.alto = kRenglonTabla;
                }
            });
        }
        // The cut waits on its preview.
        d.apertura = AperturaReporte::Modal;
        r << d;
    }
    return r;
}

} // namespace

const QList<TablaReporte> &TablasCorte()
{
    return TablasUnaVez<crearTablasCorte>();
}

const DefinicionReporte &LayoutCorteDe(const QString &nombre)
{
    return LayoutUnaVez<crearDefinicionesCorte>(nombre);
}
