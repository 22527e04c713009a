/*
 * Turns the description of a tabular report into a full page design, and that design into a
 * definition the report start-up can run. DisenoDeTabla lays out the bands from one list of
 * columns, so a heading, its detail field and its sums share a left edge and width, except where
 * centring widens the field. A column's `pies` bits choose the footers that sum it.
 * DefinicionDeTabla wraps this so that a design is built on request, and fills in the title when
 * its label is not `Titulo1`.
 */
#include "tablareporte.h"

#include <algorithm>

namespace {

const QColor kGrisRegla(192, 192, 192);
constexpr int kAltoEmpresa = 360;

ControlReporte control(TipoControlReporte tipo, int izquierda, int arriba, int ancho, AlineacionReporte alineacion)
{
    return ControlEnCaja(tipo, izquierda, arriba, ancho, kRenglonTabla, alineacion);
}

int anchoDe(OrientacionReporte orientacion)
{
    return orientacion == OrientacionReporte::Horizontal ? kAnchoHorizontal : kAnchoVertical;
}

QString campoDePie(const ColumnaReporte &c)
{
    return c.campoPie.isEmpty() ? c.campo : c.campoPie;
}

// Shared by the group and report footers, which pass their chapter and then set italic or bold.
// The name is `Suma` plus the summed field, whatever the function: a field `Importe` gives
// `SumaImporte`.
ControlReporte funcionDe(const ColumnaReporte &c, int arriba, const QString &capitulo)
{
    ControlReporte f = control(TipoControlReporte::Funcion, c.izquierda, arriba, c.ancho, c.alineacion);
    f.campo = campoDePie(c);
    f.capitulo = capitulo;
    f.formato = c.formato;
    f.funcion = c.funcion;
    f.nombre = QStringLiteral("Suma") + f.campo;
    return f;
}

} // namespace

ControlReporte ControlEnCaja(TipoControlReporte tipo, int izquierda, int arriba, int ancho, int alto,
                             AlineacionReporte alineacion)
{
    // Designated initialisers must follow the order in which ControlReporte declares its members;
    // those not named keep their defaults.
    return ControlReporte{
        .tipo = tipo, .izquierda = izquierda, .arriba = arriba, .ancho = ancho, .alto = alto, .alineacion = alineacion};
}

ColumnaReporte ColumnaTabla(const QString &encabezado, const QString &campo, int izquierda, int ancho,
                            AlineacionReporte alineacion, const QString &formato, unsigned pies)
{
    ColumnaReporte c;
    c.encabezado = encabezado;
    c.campo = campo;
    c.izquierda = izquierda;
    c.ancho = ancho;
    c.alineacion = alineacion;
    c.formato = formato;
    c.pies = pies;
    return c;
}

// With no name given the text doubles as the name. fijarTexto is given a label's name, so a label
// whose text is replaced later needs a stable one.
ControlReporte EtiquetaTabla(const QString &texto, int izquierda, int arriba, int ancho, AlineacionReporte alineacion,
                             const QString &nombre)
{
    ControlReporte c = control(TipoControlReporte::Etiqueta, izquierda, arriba, ancho, alineacion);
    c.texto = texto;
    c.nombre = nombre.isEmpty() ? texto : nombre;
    return c;
}

ControlReporte CampoTabla(const QString &campo, int izquierda, int arriba, int ancho, AlineacionReporte alineacion,
                          const QString &formato)
{
    ControlReporte c = control(TipoControlReporte::Campo, izquierda, arriba, ancho, alineacion);
    c.campo = campo;
    c.nombre = campo;
    c.formato = formato;
    return c;
}

ControlReporte ReglaTabla(int izquierda, int arriba, int ancho, const QColor &color)
{
    ControlReporte c = control(TipoControlReporte::Linea, izquierda, arriba, ancho, AlineacionReporte::Izquierda);
    c.alto = 0;
    c.color = color;
    return c;
}

DisenoReporte DisenoDeTabla(const TablaReporte &t)
{
    DisenoReporte d;
    d.nombre = t.nombre;
    d.orientacion = t.orientacion;
    d.ancho = anchoDe(t.orientacion);
    d.margenIzquierdo = d.margenDerecho = d.margenSuperior = d.margenInferior = 720;
    const EstiloTabla &e = t.estilo;
    d.fuente = QStringLiteral("Arial");
    d.puntos = e.puntos;

    // Report header: the company's name over the page.
    ControlReporte empresa = EtiquetaTabla(QStringLiteral("EMPRESA"), 0, 0, d.ancho, AlineacionReporte::Centro,
                                           QStringLiteral("EMPRESA"));
    // The text `EMPRESA` is a placeholder; FijarEtiquetasReporte sets the company's name through
    // the label's name.
    empresa.puntos = 12;
    empresa.negrita = true;
    empresa.alto = kAltoEmpresa;
    d.encabezadoReporte.nombre = QStringLiteral("Sección8");
    d.encabezadoReporte.controles = {empresa};
    d.encabezadoReporte.alto = kAltoEmpresa + 60;

    // Page header: the title, anything the layout puts above the headings,
    // the headings, a black rule under them.
    SeccionReporte &encabezado = d.encabezadoPagina;
    encabezado.nombre = QStringLiteral("Sección2");
    // With no fixed title the label holds its own name as text until the start-up sets the real
    // one, so that name must match the one DefinicionDeTabla writes to.
    ControlReporte titulo = EtiquetaTabla(t.titulo.isEmpty() ? t.nombreTitulo : t.titulo, 0, 0,
                                          e.anchoTitulo > 0 ? e.anchoTitulo : d.ancho, AlineacionReporte::Izquierda,
                                          t.nombreTitulo);
    titulo.puntos = e.puntosTitulo;
    titulo.negrita = e.tituloNegrita;
    titulo.alto = e.altoTitulo;
    titulo.crecer = t.tituloCrece;
    encabezado.controles = {titulo};
    const int arribaSobre = e.altoTitulo + e.bajoTitulo;
    // Their tops count from below the title: with a title 300 high and a gap of 60, a control at
    // 20 lands at 380.
    for (ControlReporte c : t.sobreEncabezados) {
        c.arriba += arribaSobre;
        encabezado.controles.append(c);
    }
    const int arribaEncabezados = arribaSobre + t.altoSobreEncabezados;
    int fondoEncabezados = arribaEncabezados + e.altoEncabezado;
    for (const ColumnaReporte &c : t.columnas) {
        // A column with neither text nor name has no heading; one with just a name gets an empty
        // label that can be filled later.
        if (c.encabezado.isEmpty() && c.nombreEncabezado.isEmpty())
            continue;
        ControlReporte h = EtiquetaTabla(c.encabezado, c.izquierda, arribaEncabezados, c.ancho,
                                         c.alineacionEncabezado.value_or(c.alineacion), c.nombreEncabezado);
        h.alto = c.altoEncabezado > 0 ? c.altoEncabezado : e.altoEncabezado;
        h.negrita = e.encabezadosNegrita;
        // A given top counts from arribaSobre, not from the headings' line, so a heading can sit
        // higher, beside the controls above; a negative one means the usual line.
        if (c.arribaEncabezado >= 0)
            h.arriba = arribaSobre + c.arribaEncabezado;
        h.crecer = c.altoEncabezado > e.altoEncabezado;
        // The lowest heading places the rule: with headings from 360 to 600 and one that reaches
        // 840, the rule goes arribaRegla below 840.
        fondoEncabezados = std::max(fondoEncabezados, h.arriba + h.alto);
        encabezado.controles.append(h);
    }
    encabezado.controles.append(ReglaTabla(0, fondoEncabezados + e.arribaRegla, d.ancho));
    encabezado.alto = fondoEncabezados + e.arribaRegla + e.bajoRegla;

    // Groups: the header's fields in bold, the footer's italic sums.
    for (int nivel = 0; nivel < t.grupos.size(); ++nivel) {
        const GrupoTabla &g = t.grupos.at(nivel);
        GrupoReporte grupo;
        grupo.capitulo = g.capitulo;
        grupo.campo = g.campo;
        grupo.ordenar = g.ordenar;
        grupo.encabezado.nombre = QStringLiteral("Sección4");
        int alto = g.altoEncabezado > 0 ? g.altoEncabezado : kRenglonTabla + 40;
        for (ControlReporte c : g.encabezado) {
            if (c.tipo == TipoControlReporte::Campo && !c.cursiva)
                c.negrita = true;
            alto = std::max(alto, c.arriba + c.alto);
            grupo.encabezado.controles.append(c);
        }
        grupo.encabezado.alto = alto;
        grupo.pie.nombre = QStringLiteral("Sección5");
        // The sums read the chapter the group's rows come from.
        const QString capitulo = g.campo.isEmpty() ? g.capitulo : QString();
        for (const ColumnaReporte &c : t.columnas) {
            if (!(c.pies & PieGrupo(nivel)))
                continue;
            ControlReporte f = funcionDe(c, 20, capitulo);
            f.cursiva = true;
            grupo.pie.controles.append(f);
        }
        // A group with no sums gets a footer of no height. Otherwise the sums start at 20, and the
        // extra 60 leaves 40 under them.
        grupo.pie.alto = grupo.pie.controles.isEmpty() ? 0 : kRenglonTabla + 60;
        d.grupos.append(grupo);
    }

    // Detail: one field per column, and the layout's further controls.
    d.detalle.nombre = QStringLiteral("Sección1");
    int altoDetalle = t.altoDetalle > 0 ? t.altoDetalle : t.arribaDetalle + kRenglonTabla + 20;
    for (const ColumnaReporte &c : t.columnas) {
        // A column without a field prints nothing here, yet it keeps any heading and still counts
        // as a neighbour below.
        if (c.campo.isEmpty())
            continue;
        ControlReporte f = CampoTabla(c.campo, c.izquierda, t.arribaDetalle, c.ancho, c.alineacion, c.formato);
        // A centred field takes half the space between it and the columns
        // (or the band's edge) on either side, evenly: a date or a status a
        // little wider than its column then prints whole, still centred, and
        // never meets its neighbours' texts.
        if (c.alineacion == AlineacionReporte::Centro) {
            // A column at 1000, 600 wide, with neighbours ending at 900 and starting at 1800 has
            // gaps of 100 and 200; the smaller gives 50 on each side, so the field runs from 950
            // to 1650. Two centred neighbours each take at most half the gap between them. Columns
            // that overlap this one set no limit.
            int hueco = std::min(c.izquierda, d.ancho - (c.izquierda + c.ancho));
            for (const ColumnaReporte &o : t.columnas) {
                if (&o == &c || o.ancho <= 0)
                    continue;
                if (o.izquierda + o.ancho <= c.izquierda)
                    hueco = std::min(hueco, c.izquierda - (o.izquierda + o.ancho));
                else if (o.izquierda >= c.izquierda + c.ancho)
                    hueco = std::min(hueco, o.izquierda - (c.izquierda + c.ancho));
            }
            // A column reaching past the band gives a negative gap; the floor at zero keeps its
            // field from shrinking.
            const int mas = std::max(0, hueco / 2);
            f.izquierda -= mas;
            f.ancho += 2 * mas;
        }
        f.crecer = c.crece;
        if (c.puntos > 0)
            f.puntos = c.puntos;
        d.detalle.controles.append(f);
    }
    // These tops count from the band's own top, without arribaDetalle, and the band grows to hold
    // them even past an explicit altoDetalle.
    for (const ControlReporte &c : t.detalleAdicional) {
        d.detalle.controles.append(c);
        altoDetalle = std::max(altoDetalle, c.arriba + c.alto);
    }
    d.detalle.alto = altoDetalle;
    d.detalle.mantenerJunta = t.detalleJunto;

    // Page footer: who printed, the page of the pages, the date and time.
    const int tercio = d.ancho / 3;
    d.piePagina.nombre = QStringLiteral("Sección3");
    const int arribaPie = e.arribaPiePagina;
    // The last third takes what the division drops: a width of 10000 gives 3333, 3333 and 3334.
    d.piePagina.controles = {EtiquetaTabla(QStringLiteral("E.R.:"), 0, arribaPie, tercio, AlineacionReporte::Izquierda,
                                           QStringLiteral("Emitio")),
                             EtiquetaTabla(QStringLiteral("Pagina %p / %P"), tercio, arribaPie, tercio,
                                           AlineacionReporte::Centro, QStringLiteral("Pagina")),
                             EtiquetaTabla(QStringLiteral("%d %T"), 2 * tercio, arribaPie, d.ancho - 2 * tercio,
                                           AlineacionReporte::Derecha, QStringLiteral("FechaHora"))};
    d.piePagina.alto = arribaPie + kRenglonTabla + e.bajoPiePagina;

    // Report footer: a grey rule, "TOTALES :" and the sums in bold on their
    // lines, a second grey rule.
    SeccionReporte &pie = d.pieReporte;
    pie.nombre = QStringLiteral("Sección9");
    pie.mantenerJunta = true;
    QList<const ColumnaReporte *> sumadas;
    for (const ColumnaReporte &c : t.columnas) {
        if (c.pies & kPieReporte)
            sumadas.append(&c);
    }
    // With neither sums nor extra controls the band gets no rules and no label.
    if (!sumadas.isEmpty() || !t.pieAdicional.isEmpty()) {
        pie.controles.append(ReglaTabla(0, 30, d.ancho, kGrisRegla));
        int renglones = 1;
        int primera = d.ancho;
        for (const ColumnaReporte *c : std::as_const(sumadas)) {
            ControlReporte f = funcionDe(*c, 90 + c->renglonPie * kRenglonTabla, QString());
            f.negrita = true;
            pie.controles.append(f);
            renglones = std::max(renglones, c->renglonPie + 1);
            if (c->renglonPie == 0)
                primera = std::min(primera, c->izquierda);
        }
        if (!sumadas.isEmpty() && !t.textoTotales.isEmpty()) {
            const int ancho = std::min(primera, 1800);
            ControlReporte totales = EtiquetaTabla(t.textoTotales, primera - ancho, 90, ancho,
                                                   AlineacionReporte::Derecha, QStringLiteral("Totales"));
            totales.negrita = true;
            pie.controles.append(totales);
        }
        int fondo = 90 + renglones * kRenglonTabla;
        for (const ControlReporte &c : t.pieAdicional) {
            pie.controles.append(c);
            fondo = std::max(fondo, c.arriba + c.alto);
        }
        if (t.reglaBajoTotales)
            pie.controles.append(ReglaTabla(0, fondo + 30, d.ancho, kGrisRegla));
        pie.alto = fondo + 90;
    }
    return d;
}

DefinicionReporte
DefinicionDeTabla(const TablaReporte &tabla,
                  std::function<ComandoJerarquico(const BaseDatos &base, const DatosReporte &datos)> comando,
                  std::function<void(DisenoReporte &, const FilasReporte &, const DatosReporte &)> alAbrir)
{
    DefinicionReporte r;
    r.nombre = tabla.nombre;
    r.caption = tabla.caption;
    r.comando = std::move(comando);
    // Captures a copy of the table, so the definition can outlive the caller's, and builds a new
    // design at each call: armar edits the one it gets, and one run's captions do not reach the
    // next.
    r.diseno = [tabla] { return DisenoDeTabla(tabla); };
    r.tomaTitulo = tabla.titulo.isEmpty();
    r.cursorEspera = true;
    r.empresa = tabla.empresa;
    r.apertura = AperturaReporte::RenovarPorNombre;
    // Empty for a table with a fixed title, which keeps the hook below from overwriting it.
    const QString nombreTitulo = r.tomaTitulo ? tabla.nombreTitulo : QString();
    r.alAbrir = [nombreTitulo, alAbrir = std::move(alAbrir)](DisenoReporte &d, const FilasReporte &filas,
                                                             const DatosReporte &datos) {
        // The shared start-up sets `Titulo1`; a layout whose title label has
        // another name takes the title here.
        if (!nombreTitulo.isEmpty() && nombreTitulo != QLatin1String("Titulo1"))
            d.fijarTexto(nombreTitulo, datos.Titulo);
        // Runs after the captions and the title are in place, so the table's own rules have the
        // last word.
        if (alAbrir)
            alAbrir(d, filas, datos);
    };
    return r;
}
