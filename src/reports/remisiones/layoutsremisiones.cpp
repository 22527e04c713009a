/*
 * Describes the delivery-note layouts, by customer and by agent, and fits each to the page width
 * it was drawn with. Shared functions build the column sets; crearTablasRemisiones pairs the
 * resulting tables with their widths, and that one cached list feeds both TablasRemisiones and the
 * definitions LayoutRemisiones searches. DefinicionConAncho makes a definition whose design is
 * built from its table and then resized by FijarAnchoDiseno. Positions and widths are in twips.
 */
#include "layoutsremisiones.h"

namespace {

constexpr auto kIzqRem = AlineacionReporte::Izquierda;
constexpr auto kCenRem = AlineacionReporte::Centro;
constexpr auto kDerRem = AlineacionReporte::Derecha;
constexpr unsigned kGyR = kPieGrupoYReporte;
const QString kFechaRem = QStringLiteral("dd MMM yyyy");
const QString kPorcentajeRem = QStringLiteral("0.00");

// Keeps a table together with its design width, which is applied later to the finished design and
// not to the table.
struct Ancho
{
    TablaReporte tabla;
    int ancho;
};

// For percentages, whose sum means nothing: margins of 20 and 30 would add up to 50, so the foot
// shows an average instead.
ColumnaReporte promedio(ColumnaReporte c)
{
    c.funcion = FuncionReporte::Promedio;
    return c;
}

// A status column of 1185 twips, drawn so, is narrower than "POR FACTURAR" at
// the layout's size: the status prints whole a size smaller.
ColumnaReporte statusAngosto(ColumnaReporte c)
{
    c.puntos = 7.5;
    return c;
}

// Without a group field the table gets no group level, as in PrnRemisiones2 and PrnRemisiones6.
// Those two ask for sums at the report's foot alone, while the grouped tables use kGyR.
TablaReporte tabla(const QString &nombre, OrientacionReporte o, const QList<ColumnaReporte> &columnas,
                   const QString &grupo = {})
{
    TablaReporte t = TablaComercial(nombre, o, QStringLiteral("Remisiones"));
    t.columnas = columnas;
    if (!grupo.isEmpty())
        t.grupos = {GrupoPorCampo(grupo, 6690)};
    return t;
}

// The first columns every note list with amounts starts with: the note,
// its date and term, the partner's number fourth, the type, the amount, the
// discount and the subtotal.
QList<ColumnaReporte> inicioRemisiones(const QString &caption, const QString &campo, unsigned pies)
{
    return {ColumnaEn(QStringLiteral("Remisión"), QStringLiteral("Remision"), 0, 735),
            ColumnaEn(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 780, 1155, kCenRem, kFechaRem),
            ColumnaEn(QStringLiteral("Plazo"), QStringLiteral("Plazo"), 1980, 525, kCenRem, kFormatoEntero),
            ColumnaEn(caption, campo, 2550, 510, kCenRem, kFormatoEntero),
            ColumnaEn(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 3090, 660, kCenRem),
            ColumnaImporte(QStringLiteral("Importe"), QStringLiteral("Importe"), 3780, 1095, pies),
            ColumnaImporte(QStringLiteral("Descuento"), QStringLiteral("Descuento"), 4905, 930, pies, 1),
            ColumnaImporte(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 5880, 1200, pies)};
}

// The notes with their five amounts (PrnRemisiones1).
QList<ColumnaReporte> columnasImportes()
{
    // Status ends at 9600 + 1700 = 11300, inside the design width of 11370. With that room it
    // keeps the normal letter size, unlike the narrow status columns.
    QList<ColumnaReporte> r = inicioRemisiones(QStringLiteral("Agte"), QStringLiteral("Agente"), kGyR);
    r << ColumnaImporte(QStringLiteral("Iva"), QStringLiteral("Iva"), 7125, 1200, kGyR, 1)
      << ColumnaImporte(QStringLiteral("Total"), QStringLiteral("Total"), 8370, 1185, kGyR)
      << ColumnaEn(QStringLiteral("Status"), QStringLiteral("Status"), 9600, 1700, kCenRem);
    return r;
}

// The notes with cost, profit and its percentage (PrnRemisiones2 and
// PrnAgentes5).
QList<ColumnaReporte> columnasUtilidad(const QString &caption, const QString &campo, unsigned pies)
{
    // pies differs by layout: PrnRemisiones2 has no groups and passes the report footer alone,
    // PrnAgentes5 passes group and report. Status ends at 10185 + 1185 = 11370, exactly the design
    // width of both.
    QList<ColumnaReporte> r = inicioRemisiones(caption, campo, pies);
    r << ColumnaImporte(QStringLiteral("Costo"), QStringLiteral("Costo"), 7125, 1200, pies, 1)
      << ColumnaImporte(QStringLiteral("Utilidad"), QStringLiteral("Utilidad"), 8370, 1185, pies)
      << promedio(ColumnaEn(QStringLiteral("%"), QStringLiteral("Util"), 9600, 540, kDerRem, kPorcentajeRem, pies, 1))
      << statusAngosto(ColumnaEn(QStringLiteral("Status"), QStringLiteral("Status"), 10185, 1185, kCenRem));
    // Entry 7, counted from 0, is Sub Total from inicioRemisiones. A column added before it there
    // would shift this setting onto another heading.
    r[7].alineacionEncabezado = kDerRem;
    return r;
}

// The note lines (PrnRemisiones3, PrnAgentes6): "D %" shows the line's
// discount percentage.
QList<ColumnaReporte> columnasLineas(const QString &codigo)
{
    // Cantidad and Total are added up, but Costo, Precio and the discount percentage get no sum.
    // The heading of the code column varies with the layout while its field stays Codigo. The last
    // column ends at 10305 + 1200 = 11505, within the 11520 of both layouts.
    QList<ColumnaReporte> r{
        ColumnaEn(QStringLiteral("Remisión"), QStringLiteral("Remision"), 0, 840),
        ColumnaEn(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 870, 1095, kCenRem, kFormatoFechaCorta),
        ColumnaEn(codigo, QStringLiteral("Codigo"), 1995, 930),
        ColumnaEn(QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 2955, 3210),
        ColumnaEn(QStringLiteral("Uda"), QStringLiteral("Unidad"), 6195, 450, kCenRem),
        ColumnaEn(QStringLiteral("D %"), QStringLiteral("Dcto"), 6675, 450, kCenRem, kPorcentajeRem),
        ColumnaImporte(QStringLiteral("Costo"), QStringLiteral("Costo"), 7155, 1155),
        ColumnaImporte(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 8340, 870, kGyR),
        ColumnaImporte(QStringLiteral("Precio"), QStringLiteral("Precio"), 9240, 1035),
        ColumnaImporte(QStringLiteral("Total"), QStringLiteral("Total"), 10305, 1200, kGyR)};
    return r;
}

// The notes with their due date (PrnRemisiones4 and PrnAgentes7), at the
// places each was drawn with.
QList<ColumnaReporte> columnasVence(const QString &caption, const QString &campo, const QList<int> &izquierdas,
                                    const QList<int> &anchos)
{
    // Four lists run in parallel here: headings, fields, left edges and widths, twelve entries
    // each. The loop counts by campos, so a shorter list would be read past its end, and a column
    // put in the middle also shifts the index tests below.
    const QStringList encabezados{QStringLiteral("Remisión"),
                                  QStringLiteral("Fecha"),
                                  QStringLiteral("Plazo"),
                                  QStringLiteral("Vence"),
                                  caption,
                                  QStringLiteral("Tipo"),
                                  QStringLiteral("Importe"),
                                  QStringLiteral("Descuento"),
                                  QStringLiteral("Sub Total"),
                                  QStringLiteral("Iva"),
                                  QStringLiteral("Total"),
                                  QStringLiteral("Status")};
    const QStringList campos{QStringLiteral("Remision"),
                             QStringLiteral("Fecha"),
                             QStringLiteral("Plazo"),
                             QStringLiteral("Vence"),
                             campo,
                             QStringLiteral("Tipo"),
                             QStringLiteral("Importe"),
                             QStringLiteral("Descuento"),
                             QStringLiteral("SubTotal"),
                             QStringLiteral("Iva"),
                             QStringLiteral("Total"),
                             QStringLiteral("Status")};
    QList<ColumnaReporte> r;
    for (int i = 0; i < campos.size(); ++i) {
        // Columns start out centred and without a format, which is how Tipo (5) and Status (11)
        // keep their alignment. The rest are adjusted by index: 0 goes left, 1 and 3 are dates, 2
        // and 4 whole numbers, 6 to 10 amounts.
        ColumnaReporte c = ColumnaEn(encabezados.at(i), campos.at(i), izquierdas.at(i), anchos.at(i), kCenRem);
        if (i == 0)
            c.alineacion = kIzqRem;
        else if (i == 1 || i == 3)
            c.formato = kFechaRem;
        else if (i == 2 || i == 4)
            c.formato = kFormatoEntero;
        if (i >= 6 && i <= 10) {
            c.alineacion = kDerRem;
            c.formato = kFormatoImporte;
            c.pies = kGyR;
            // Descuento (7) and Iva (9) take the second footer line; Importe, Sub Total and Total
            // (6, 8, 10) stay on the first.
            c.renglonPie = (i == 7 || i == 9) ? 1 : 0;
        }
        if (i == 11)
            c = statusAngosto(c);
        r << c;
    }
    return r;
}

QList<Ancho> crearTablasRemisiones()
{
    using O = OrientacionReporte;
    // NombreCliente serves twice: as the group field of the customer layouts and, in
    // PrnRemisiones6, as an ordinary column.
    const QString cliente = QStringLiteral("NombreCliente");
    const QString agente = QStringLiteral("NombreAgente");
    QList<Ancho> r;
    r << Ancho{tabla(QStringLiteral("PrnRemisiones1"), O::Vertical, columnasImportes(), cliente), 11370};
    r << Ancho{tabla(QStringLiteral("PrnRemisiones2"), O::Vertical,
                     columnasUtilidad(QStringLiteral("Agte"), QStringLiteral("Agente"), kPieReporte)),
               11370};
    r << Ancho{tabla(QStringLiteral("PrnRemisiones3"), O::Vertical, columnasLineas(QStringLiteral("Código")), cliente),
               11520};
    // The last column closes the design width: 10335 + 1185 = 11520 here, and 10185 + 1185 = 11370
    // in PrnAgentes7, where Importe is 150 narrower and the columns after it move left. A changed
    // position has to be checked against the width given at the end.
    r << Ancho{tabla(QStringLiteral("PrnRemisiones4"), O::Vertical,
                     columnasVence(QStringLiteral("Agte"), QStringLiteral("Agente"),
                                   {0, 780, 1830, 2325, 3375, 3840, 4530, 5625, 6600, 7845, 9075, 10335},
                                   {735, 1000, 450, 1005, 435, 660, 1065, 930, 1200, 1200, 1200, 1185}),
                     cliente),
               11520};
    // PrnRemisiones6 lists the customer on every row instead of grouping by it, which is why it
    // needs the landscape page and has no group field.
    QList<ColumnaReporte> seis{
        ColumnaEn(QStringLiteral("Remisión"), QStringLiteral("Remision"), 0, 750),
        ColumnaEn(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 795, 990, kCenRem, kFormatoFechaCorta),
        ColumnaEn(QStringLiteral("Plazo"), QStringLiteral("Plazo"), 1830, 450, kCenRem, kFormatoEntero),
        ColumnaEn(QStringLiteral("Cliente"), cliente, 2325, 3885)};
    const QStringList importes{QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("SubTotal"),
                               QStringLiteral("Iva"),     QStringLiteral("Total"),     QStringLiteral("Costo"),
                               QStringLiteral("Utilidad")};
    const QStringList captions{QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("Sub Total"),
                               QStringLiteral("Iva"),     QStringLiteral("Total $"),   QStringLiteral("Costo"),
                               QStringLiteral("Utilidad")};
    // Left edges and widths go by position with importes and captions, seven entries each.
    const QList<int> izq{6240, 7500, 8565, 9645, 10575, 11835, 12750};
    const QList<int> anc{1230, 1035, 1050, 900, 1230, 885, 870};
    // i % 2 sets the footer line: Importe, SubTotal, Total and Utilidad on 0; Descuento, Iva and
    // Costo on 1. The percentage column added next follows with 1, beside Utilidad on 0.
    for (int i = 0; i < importes.size(); ++i)
        seis << ColumnaImporte(captions.at(i), importes.at(i), izq.at(i), anc.at(i), kPieReporte, i % 2);
    seis << promedio(ColumnaImporte(QStringLiteral("%"), QStringLiteral("Util"), 13710, 645, kPieReporte, 1));
    r << Ancho{tabla(QStringLiteral("PrnRemisiones6"), O::Horizontal, seis), kAnchoHorizontal};

    r << Ancho{tabla(QStringLiteral("PrnAgentes5"), O::Vertical,
                     columnasUtilidad(QStringLiteral("Cte"), QStringLiteral("Cliente"), kGyR), agente),
               11370};
    r << Ancho{tabla(QStringLiteral("PrnAgentes6"), O::Vertical, columnasLineas(QStringLiteral("No. Parte")), agente),
               11520};
    r << Ancho{tabla(QStringLiteral("PrnAgentes7"), O::Vertical,
                     columnasVence(QStringLiteral("Cte"), QStringLiteral("Cliente"),
                                   {0, 780, 1830, 2325, 3375, 3840, 4530, 5475, 6450, 7695, 8940, 10185},
                                   {735, 1000, 450, 1005, 435, 660, 915, 930, 1200, 1200, 1185, 1185}),
                     agente),
               11370};
    return r;
}

// Built on the first call and kept. Table names and definitions both come from this list, so a
// layout added to crearTablasRemisiones appears in both.
const QList<Ancho> &anchos()
{
    static const QList<Ancho> a = crearTablasRemisiones();
    return a;
}

QList<DefinicionReporte> crearDefinicionesRemisiones()
{
    QList<DefinicionReporte> r;
    for (const Ancho &a : anchos())
        r << DefinicionConAncho(a.tabla, a.ancho);
    return r;
}

} // namespace

// Stretches or shifts controls by their position alone, whatever they hold. Going from 10800 to
// 11370, a rule at 0 with width 10800 becomes 11370 wide, and a control at 9000 with width 1800,
// ending on the old edge, moves to 9570. One from 3600 to 7200 touches neither condition and
// stays.
void FijarAnchoDiseno(DisenoReporte &d, int ancho)
{
    // The old width is what the controls are compared with, so it is read before d.ancho changes.
    const int anterior = d.ancho;
    for (SeccionReporte *s : d.secciones()) {
        for (ControlReporte &c : s->controles) {
            // What spans the page spans it at the new width; a page footer's
            // thirds keep to the page.
            if (c.izquierda == 0 && c.ancho == anterior)
                c.ancho = ancho;
            else if (c.izquierda + c.ancho == anterior && c.ancho > 0)
                c.izquierda = std::max(0, ancho - c.ancho);
        }
    }
    d.ancho = ancho;
    // Centres the design on the paper with at most 720 a side. On paper 12240 wide, a design of
    // 11370 gets 435, one of 11520 gets 360 and one of 10800 the full 720. A design wider than the
    // paper gives a negative half, which the next line turns into 0.
    const int margen = std::min(720, (AnchoPapel(d.orientacion) - ancho) / 2);
    d.margenIzquierdo = d.margenDerecho = std::max(0, margen);
}

// Starts from the ordinary table definition, which brings the command and the opening step, and
// replaces just its design function with one that also sets the width.
DefinicionReporte
DefinicionConAncho(const TablaReporte &tabla, int ancho,
                   std::function<void(DisenoReporte &, const FilasReporte &, const DatosReporte &)> alAbrir,
                   std::function<void(DisenoReporte &)> ajustar)
{
    DefinicionReporte d = DefinicionDeTabla(tabla, ComandoEntregado, std::move(alAbrir));
    // The closure outlives this call, so it holds its own copy of the table and takes over
    // ajustar. Every call builds a new design, so changes made to an opened report do not carry
    // over into the next.
    d.diseno = [tabla, ancho, ajustar = std::move(ajustar)] {
        DisenoReporte r = DisenoDeTabla(tabla);
        FijarAnchoDiseno(r, ancho);
        // Runs after the width is set, so the adjustment sees the final positions. The test is
        // needed because calling an empty std::function throws.
        if (ajustar)
            ajustar(r);
        return r;
    };
    return d;
}

const QList<TablaReporte> &TablasRemisiones()
{
    // Copies the tables out of the pairs once, in the same order, for callers that need the names
    // and not the widths.
    static const QList<TablaReporte> t = [] {
        QList<TablaReporte> r;
        for (const Ancho &a : anchos())
            r << a.tabla;
        return r;
    }();
    return t;
}

const DefinicionReporte &LayoutRemisiones(const QString &nombre)
{
    // The static list keeps the returned reference valid between calls. Names are compared with
    // their case, and an unknown one throws.
    static const QList<DefinicionReporte> d = crearDefinicionesRemisiones();
    return DefinicionLlamada(d, nombre);
}
