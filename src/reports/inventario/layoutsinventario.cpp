/*
 * Describes the stock print-outs as tables of columns, groups and footers, and turns each into a
 * report definition or, for the tender, into a finished design. A builder first fills the table;
 * what depends on the data or replaces a standard part is done afterwards by a hook that edits the
 * design on opening. Most layouts run a command handed over by the caller, while the kardex brings
 * its own. The tender differs: its design and its rows are built separately, from values already
 * in memory.
 */
#include "layoutsinventario.h"

#include "platform/error.h"
#include "printing/marco/tablareporte.h"
#include "reports/productos/columnastabla.h"

#include <QHash>

namespace {

constexpr unsigned kSumaInv = kPieGrupoYReporte;
const QString kFechaCorta = QStringLiteral("dd/MMM/yy");
const QString kFechaDia = QStringLiteral("d/MMM/yyyy");

GrupoTabla grupoInv(const QString &campo)
{
    return GrupoPorCampo(campo, 7000);
}

TablaReporte tablaInv(const QString &nombre, OrientacionReporte orientacion = OrientacionReporte::Vertical)
{
    return TablaComercial(nombre, orientacion);
}

// The report header of a layout that prints a heading of its own in place of
// the company's name, with a row of equals signs under it.
void encabezadoFijo(DisenoReporte &d, const QString &texto, int signos)
{
    // The table's design must already hold a control named EMPRESA, since its text is replaced and
    // no control is added for the heading.
    d.fijarTexto(QStringLiteral("EMPRESA"), texto);
    // The row is centred over the full width and its length is the count given, not one worked out
    // from the text: KARDEX, with six letters, and COSTO DEL INVENTARIO, with twenty characters,
    // both pass 27.
    ControlReporte r = EtiquetaTabla(QString(signos, QLatin1Char('=')), 0, 380, d.ancho, kCen,
                                     QStringLiteral("Subrayado"));
    r.negrita = true;
    d.encabezadoReporte.controles.append(r);
    // The height is set, not increased: the signs start at 380, take one text line and leave 60
    // below. If the row is moved, both places that hold 380 have to change together.
    d.encabezadoReporte.alto = 380 + kRenglonTabla + 60;
}

DefinicionReporte
conEncabezado(const TablaReporte &t, const QString &texto, int signos,
              std::function<void(DisenoReporte &, const FilasReporte &, const DatosReporte &)> mas = {})
{
    // The hook runs long after this function has returned, so it holds copies of the text, the
    // count and the further step.
    DefinicionReporte r = DefinicionDeTabla(
        t, ComandoEntregado, [texto, signos, mas](DisenoReporte &d, const FilasReporte &f, const DatosReporte &datos) {
            // The heading goes in first, so that the layout's own step finds it in place and can
            // still change it. That step is optional, and calling an empty std::function would
            // throw, hence the test.
            encabezadoFijo(d, texto, signos);
            if (mas)
                mas(d, f, datos);
        });
    return r;
}

DefinicionReporte deComando(const TablaReporte &t)
{
    // No hook is added here, so the report keeps the heading that the common table gives it.
    return DefinicionDeTabla(t, ComandoEntregado);
}

// ---- the stock cost and count sheets

DefinicionReporte inventario2()
{
    TablaReporte t = tablaInv(QStringLiteral("PrnInventario2"));
    t.caption = QStringLiteral("Costo del Inventario");
    // The two numbers of a column are its left edge and its width, and nothing moves the
    // neighbours when one changes. The code ends at 1600 and the product starts at 1660; the last
    // column ends at 9460 + 1340 = 10800, the right edge the other upright layouts here also keep
    // to. A wider column must be paid for by another.
    t.columnas = {ColumnaTabla(QStringLiteral("Código"), QStringLiteral("Codigo"), 0, 1600),
                  ColumnaTabla(QStringLiteral("Productos"), QStringLiteral("Producto"), 1660, 3400),
                  ColumnaTabla(QStringLiteral("Unid"), QStringLiteral("unidad"), 5100, 600, kCen),
                  ColumnaTabla(QStringLiteral("Ubic."), QStringLiteral("Ubicacion"), 5760, 1320, kDer),
                  ColumnaImporte(QStringLiteral("EXISTEN"), QStringLiteral("Existen"), 7140, 1100, kSumaInv),
                  ColumnaImporte(QStringLiteral("Costo $"), QStringLiteral("costo"), 8300, 1100),
                  ColumnaImporte(QStringLiteral("Total $"), QStringLiteral("total"), 9460, 1340, kSumaInv)};
    t.grupos = {grupoInv(QStringLiteral("Nombre"))};
    t.textoTotales.clear();
    // The report's sums stand alone under their columns: no caption, no rules.
    return conEncabezado(t, QStringLiteral("COSTO DEL INVENTARIO"), 27,
                         [](DisenoReporte &d, const FilasReporte &, const DatosReporte &) {
                             // Only the report's footer loses its rules; the group footers keep
                             // theirs.
                             d.pieReporte.controles.removeIf(
                                 [](const ControlReporte &c) { return c.tipo == TipoControlReporte::Linea; });
                         });
}

DefinicionReporte inventario1()
{
    TablaReporte t = tablaInv(QStringLiteral("PrnInventario1"));
    t.caption = QStringLiteral("Existencias de Productos");
    t.titulo = QStringLiteral("EXISTENCIAS DE PRODUCTOS");
    // The last amount ends at 9820 + 800 = 10620, which leaves just the strip from 10660 to 10800
    // for the blank rule. No column carries a sum, as the stock of different products is only
    // listed.
    t.columnas = {ColumnaTabla(QStringLiteral("Código"), QStringLiteral("Codigo"), 0, 1500),
                  ColumnaTabla(QStringLiteral("Productos"), QStringLiteral("Producto"), 1560, 3300),
                  ColumnaTabla(QStringLiteral("Uda"), QStringLiteral("unidad"), 4920, 500, kCen),
                  ColumnaTabla(QStringLiteral("Linea"), QStringLiteral("NombreLinea"), 5480, 1500),
                  ColumnaTabla(QStringLiteral("Ubicación"), QStringLiteral("Ubicacion"), 7040, 900),
                  ColumnaImporte(QStringLiteral("Venta $"), QStringLiteral("venta"), 8000, 900),
                  ColumnaImporte(QStringLiteral("Almacen1"), QStringLiteral("Almacen1"), 8960, 800),
                  ColumnaImporte(QStringLiteral("Almacen2"), QStringLiteral("Almacen2"), 9820, 800)};
    // The short blank rule at the line's right end.
    t.detalleAdicional = {ReglaTabla(10660, kRenglonTabla, 140)};
    t.grupos = {grupoInv(QStringLiteral("Nombre"))};
    return deComando(t);
}

DefinicionReporte inventario4()
{
    TablaReporte t = tablaInv(QStringLiteral("PrnInventario4"));
    t.caption = QStringLiteral("Conteo Ciclico");
    // C1 and C2 have a heading but an empty field name, so nothing is printed under them. Their
    // left edges and widths are repeated in the two rules below, and must be changed in both
    // places. The sheet has no groups, so the stock is summed only in the report's footer.
    t.columnas = {ColumnaTabla(QStringLiteral("Código"), QStringLiteral("Codigo"), 0, 1400),
                  ColumnaTabla(QStringLiteral("Producto"), QStringLiteral("Producto"), 1460, 2900),
                  ColumnaTabla(QStringLiteral("Ubic."), QStringLiteral("Ubicacion"), 4420, 800),
                  ColumnaTabla(QStringLiteral("Marca"), QStringLiteral("NombreMarca"), 5280, 1300),
                  ColumnaTabla(QStringLiteral("Ultima Compra"), QStringLiteral("Fecha Ultima Compra"), 6640, 900, kCen,
                               kFechaCorta),
                  ColumnaTabla(QStringLiteral("Ultima Venta"), QStringLiteral("Fecha Ultima Venta"), 7600, 900, kCen,
                               kFechaCorta),
                  ColumnaImporte(QStringLiteral("EXISTEN"), QStringLiteral("existen"), 8560, 900, kPieReporte),
                  ColumnaTabla(QStringLiteral("C1"), QString(), 9520, 600, kCen),
                  ColumnaTabla(QStringLiteral("C2"), QString(), 10180, 600, kCen)};
    // The counts are written by hand on the blank rules.
    t.detalleAdicional = {ReglaTabla(9520, kRenglonTabla, 600), ReglaTabla(10180, kRenglonTabla, 600)};
    t.textoTotales.clear();
    // Two text lines plus 600 keep the signature rules clear of the total printed at the top of
    // the same footer and leave room to sign.
    const int firmas = 2 * kRenglonTabla + 600;
    // Two blocks of equal width, from 1000 to 4000 and from 6000 to 9000, each with its caption 40
    // below the rule. The captions share their text, so their control names are what tells them
    // apart.
    t.pieAdicional = {ReglaTabla(1000, firmas, 3000),
                      EtiquetaTabla(QStringLiteral("FIRMA"), 1000, firmas + 40, 3000, kCen, QStringLiteral("Firma1")),
                      ReglaTabla(6000, firmas, 3000),
                      EtiquetaTabla(QStringLiteral("FIRMA"), 6000, firmas + 40, 3000, kCen, QStringLiteral("Firma2"))};
    return conEncabezado(t, QStringLiteral("UBICACION DEL INVENTARIO"), 27);
}

// ---- the stock movements

DefinicionReporte inventario3()
{
    TablaReporte t = tablaInv(QStringLiteral("PrnInventario3"));
    t.caption = QStringLiteral("Movimientos al Inventario");
    t.titulo = QStringLiteral("MOVIMIENTOS AL INVENTARIO");
    // The status column holds the longest status of every kind of movement
    // ("POR FACTURAR") whole.
    t.columnas = {ColumnaTabla(QStringLiteral("Código"), QStringLiteral("Codigo"), 0, 1100),
                  ColumnaTabla(QStringLiteral("Producto"), QStringLiteral("Descripcion"), 1140, 1900),
                  ColumnaTabla(QStringLiteral("Folio"), QStringLiteral("Folio"), 3080, 800, kCen),
                  ColumnaTabla(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 3920, 1000, kCen, kFechaDia),
                  ColumnaImporte(QStringLiteral("Entradas"), QStringLiteral("Entradas"), 4960, 850, kSumaInv),
                  ColumnaImporte(QStringLiteral("Salidas"), QStringLiteral("Salidas"), 5850, 850, kSumaInv),
                  ColumnaImporte(QStringLiteral("Precio"), QStringLiteral("Precio"), 6740, 850),
                  ColumnaImporte(QStringLiteral("Descuento"), QStringLiteral("Descuento"), 7630, 800),
                  ColumnaImporte(QStringLiteral("SubTotal"), QStringLiteral("SubTotal"), 8470, 950, kSumaInv),
                  ColumnaTabla(QStringLiteral("Status"), QStringLiteral("Status"), 9460, 1340, kCen)};
    t.grupos = {grupoInv(QStringLiteral("Movimiento"))};
    t.textoTotales.clear();
    return conEncabezado(t, QStringLiteral("INVENTARIOS"), 26);
}

// ---- the obsolete stock

DefinicionReporte obsoletos1()
{
    TablaReporte t = tablaInv(QStringLiteral("PrnObsoletos1"));
    t.caption = QStringLiteral("Obsoletos");
    ColumnaReporte compra = ColumnaTabla(QStringLiteral("Ultima\r\nCompra"), QStringLiteral("Fecha Ultima Compra"),
                                         6160, 900, kCen, QStringLiteral("dd/mm/yyyy"));
    // The caption holds a line break, so its heading needs the height of two text lines; with one,
    // the second word would have no room.
    compra.altoEncabezado = 2 * kRenglonTabla;
    ColumnaReporte total = ColumnaImporte(QStringLiteral("Costo Total $"), QStringLiteral("Costo Total"), 9700, 1100,
                                          kSumaInv);
    total.alineacionEncabezado = kCen;
    total.altoEncabezado = 2 * kRenglonTabla;
    // Field names have to match the columns of the command handed over, accents included: the
    // line's name is read here as "Nombre de Línea" and in obsoletos2 as "Nombre de Linea". These
    // are two different names, so the column cannot simply be shared between both layouts.
    t.columnas = {ColumnaTabla(QStringLiteral("Código"), QStringLiteral("Codigo"), 0, 1300),
                  ColumnaTabla(QStringLiteral("Producto"), QStringLiteral("Producto"), 1340, 2600),
                  ColumnaTabla(QStringLiteral("Linea"), QStringLiteral("Nombre de Línea"), 3980, 1000),
                  ColumnaTabla(QStringLiteral("Unid"), QStringLiteral("unidad"), 5020, 450, kCen),
                  ColumnaTabla(QStringLiteral("Ubic."), QStringLiteral("Ubicacion"), 5510, 600, kDer),
                  compra,
                  ColumnaTabla(QStringLiteral("Dias"), QStringLiteral("Dias"), 7100, 500, kCen),
                  ColumnaImporte(QStringLiteral("Existen"), QStringLiteral("Almacen1"), 7640, 900),
                  ColumnaImporte(QStringLiteral("Costo $"), QStringLiteral("Costo"), 8580, 1080),
                  total};
    t.grupos = {grupoInv(QStringLiteral("Nombre"))};
    t.textoTotales.clear();
    return conEncabezado(t, QStringLiteral("OBSOLETOS DEL INVENTARIO"), 27);
}

DefinicionReporte obsoletos2()
{
    TablaReporte t = tablaInv(QStringLiteral("PrnObsoletos2"), OrientacionReporte::Horizontal);
    t.caption = QStringLiteral("Obsoletos por Tipo de Compras");
    // Both day columns print the same caption, so each heading control gets a name of its own to
    // stay distinguishable. The caption is too long for a width of 1100 on one line, hence the
    // double height.
    const auto dia = [](const QString &nombre, const QString &campo, int izquierda) {
        ColumnaReporte c = ColumnaTabla(QStringLiteral("Dias Obsoletos"), campo, izquierda, 1100, kCen);
        c.nombreEncabezado = nombre;
        c.altoEncabezado = 2 * kRenglonTabla;
        return c;
    };
    const QString fecha = QStringLiteral("dd/mm/yyyy");
    // The columns are spaced 40 apart and the last one ends at 13440 + 960 = 14400, a width that
    // only the horizontal page gives.
    t.columnas = {
        ColumnaTabla(QStringLiteral("Código"), QStringLiteral("Codigo"), 0, 1300),
        ColumnaTabla(QStringLiteral("Producto"), QStringLiteral("Producto"), 1340, 2800),
        ColumnaTabla(QStringLiteral("Línea"), QStringLiteral("Nombre de Linea"), 4180, 1300),
        ColumnaTabla(QStringLiteral("Unid"), QStringLiteral("Unidad"), 5520, 500, kCen),
        ColumnaTabla(QStringLiteral("Ubic."), QStringLiteral("Ubicacion"), 6060, 900, kDer),
        ColumnaTabla(QStringLiteral("Ultima Compra"), QStringLiteral("Fecha Ultima Compra"), 7000, 1150, kCen, fecha),
        dia(QStringLiteral("e7"), QStringLiteral("Dias Ultima Compra"), 8190),
        ColumnaTabla(QStringLiteral("Ultima Venta"), QStringLiteral("Fecha Ultima Venta"), 9330, 1150, kCen, fecha),
        dia(QStringLiteral("e8"), QStringLiteral("Dias Ultima Venta"), 10520),
        ColumnaImporte(QStringLiteral("Existen"), QStringLiteral("almacen1"), 11660, 850),
        ColumnaImporte(QStringLiteral("Costo"), QStringLiteral("Costo"), 12550, 850),
        ColumnaImporte(QStringLiteral("Costo Total"), QStringLiteral("Costo Total"), 13440, 960, kSumaInv)};
    t.grupos = {grupoInv(QStringLiteral("Nombre"))};
    t.textoTotales.clear();
    return conEncabezado(t, QStringLiteral("DEVOLUCION DE REFACCIONES"), 32);
}

// ---- the product print-outs

DefinicionReporte productos0()
{
    TablaReporte t = tablaInv(QStringLiteral("PrnProductos0"));
    t.caption = QStringLiteral("Kardex");
    t.titulo = QStringLiteral(" ");
    // The column has no detail field, so the movement lines leave it blank; only the group's
    // footer prints, summing the existencias that the child statement works out per movement.
    // Entries of 10 and 5 with an exit of 3 give 10, 5 and -3, and the footer shows 12.
    ColumnaReporte existencias = ColumnaImporte(QStringLiteral("Existencias"), QString(), 7600, 1300, PieGrupo(0));
    existencias.campoPie = QStringLiteral("existencias");
    t.columnas = {ColumnaTabla(QStringLiteral("Movimiento"), QStringLiteral("Movimiento"), 0, 1900),
                  ColumnaTabla(QStringLiteral("Numero"), QStringLiteral("Numero"), 1960, 1500, kCen),
                  ColumnaTabla(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 3520, 1100, kCen, kFechaDia),
                  ColumnaImporte(QStringLiteral("Entradas"), QStringLiteral("Entradas"), 4680, 1400, PieGrupo(0)),
                  ColumnaImporte(QStringLiteral("Salidas"), QStringLiteral("Salidas"), 6140, 1400, PieGrupo(0)),
                  existencias,
                  ColumnaTabla(QStringLiteral("Status"), QStringLiteral("Status"), 8960, 1840, kCen)};
    GrupoTabla g;
    const QStringList etiquetas{QStringLiteral("Codigo:"), QStringLiteral("Unidad:"), QStringLiteral("Producto:"),
                                QStringLiteral("Marca:"), QStringLiteral("Linea:")};
    const QStringList campos{QStringLiteral("Codigo"), QStringLiteral("Unidad"), QStringLiteral("Producto"),
                             QStringLiteral("Marca"), QStringLiteral("Linea")};
    // Labels and fields are paired by position, so both lists need the same length and order. Rows
    // start at 20 and go down one text line each, the fifth at 20 + 4 lines. The header height
    // further down counts those five rows as a literal and has to grow with the lists.
    for (int i = 0; i < etiquetas.size(); ++i) {
        g.encabezado << EtiquetaTabla(etiquetas.at(i), 0, 20 + i * kRenglonTabla, 1000, kIzq,
                                      QStringLiteral("Etiqueta%1").arg(i));
        g.encabezado << CampoTabla(campos.at(i), 1060, 20 + i * kRenglonTabla, 6000);
    }
    // The text is only a placeholder: the opening hook finds this control by its name and writes
    // the store's label into it.
    ControlReporte tienda = EtiquetaTabla(QStringLiteral("ALMACEN1"), 8000, 20, 2800, kDer, QStringLiteral("Tienda"));
    tienda.negrita = true;
    g.encabezado << tienda;
    g.altoEncabezado = 20 + 5 * kRenglonTabla + 60;
    t.grupos = {g};
    DefinicionReporte r = DefinicionDeTabla(
        t,
        [](const BaseDatos &, const DatosReporte &) {
            // The work table is expected to hold the movements of one product, so one row of it is
            // enough for the heading. Movements under another code would relate to nothing and not
            // be printed, and an empty table gives no parent row and therefore no group.
            ComandoJerarquico c(QStringLiteral("select * from kardex limit 1"));
            CapituloComando h;
            h.nombre = QStringLiteral("registro");
            // Oldest first, as the movements happened.
            h.formaAccess = h.formaSqlServer = QStringLiteral(
                "select *, entradas-salidas as existencias from kardex order by fecha, rowid");
            h.columnasPadre = h.columnasHijo = {QStringLiteral("codigo")};
            c.capitulos = {h};
            return c;
        },
        [](DisenoReporte &d, const FilasReporte &, const DatosReporte &datos) {
            encabezadoFijo(d, QStringLiteral("KARDEX"), 27);
            // A label the caller did not supply comes back as an empty string, so the placeholder
            // is still replaced.
            d.fijarTexto(QStringLiteral("Tienda"), datos.Etiquetas.value(QStringLiteral("Tienda")));
            // The group's sums stand under "TOTALES:".
            SeccionReporte &pie = d.grupos.first().pie;
            // The caption ends at 2900 + 1700 = 4600, just left of the first sum at 4680.
            pie.controles.append(
                EtiquetaTabla(QStringLiteral("TOTALES:"), 2900, 20, 1700, kDer, QStringLiteral("TotalesKardex")));
            // The rule runs from 4680 to 8900, from the left edge of Entradas to the right edge of
            // Existencias (7600 + 1300), and so spans exactly the three sums. It has to follow any
            // change to those columns.
            pie.controles.prepend(ReglaTabla(4680, 10, 4220));
        });
    r.apertura = AperturaReporte::RenovarPorNombre;
    return r;
}

DefinicionReporte productos1()
{
    TablaReporte t = tablaInv(QStringLiteral("PrnProductos1"));
    t.caption = QStringLiteral("Productos");
    // This column gives only the heading: its field is empty because the values come from the
    // overlaid fields added below, at the same left edge and width. Naming the heading control
    // "Tipo" lets the hook change its caption.
    ColumnaReporte valor = ColumnaTabla(QStringLiteral("Venta $"), QString(), 8200, 1300, kDer);
    valor.nombreEncabezado = QStringLiteral("Tipo");
    t.columnas = {ColumnaTabla(QStringLiteral("Código"), QStringLiteral("Codigo"), 0, 1500),
                  ColumnaTabla(QStringLiteral("Producto"), QStringLiteral("Producto"), 1560, 3400),
                  ColumnaTabla(QStringLiteral("Unidad"), QStringLiteral("Unidad"), 5020, 600, kCen),
                  ColumnaTabla(QStringLiteral("Linea"), QStringLiteral("NombreLinea"), 5680, 1400),
                  ColumnaTabla(QStringLiteral("Ubicación"), QStringLiteral("Ubicacion"), 7140, 1000),
                  valor,
                  ColumnaTabla(QStringLiteral("Status"), QStringLiteral("Status"), 9560, 1240, kDer)};
    // The four value fields lie on one another, all hidden until the title
    // chooses one.
    const QStringList controles{QStringLiteral("Costo"), QStringLiteral("Precio"), QStringLiteral("Venta"),
                                QStringLiteral("Existen")};
    // These are the fields read, paired by position with the control names above. The two differ
    // in the last pair: the control Existen reads the field Existencias. ValorPorTitulo answers
    // with control names, so a renamed control must be renamed there too.
    const QStringList campos{QStringLiteral("Costo"), QStringLiteral("Precio"), QStringLiteral("Venta"),
                             QStringLiteral("Existencias")};
    for (int i = 0; i < controles.size(); ++i) {
        ControlReporte c = CampoTabla(campos.at(i), 8200, 0, 1300, kDer, kFormatoImporte);
        c.nombre = controles.at(i);
        c.visible = false;
        t.detalleAdicional << c;
    }
    t.grupos = {grupoInv(QStringLiteral("NombreMarca"))};
    DefinicionReporte r = deComando(t);
    // The hook already in the definition is copied into the new one before being replaced, and
    // runs first; assigning without that copy would drop whatever the table's own definition does
    // on opening.
    r.alAbrir = [previo = r.alAbrir](DisenoReporte &d, const FilasReporte &f, const DatosReporte &datos) {
        if (previo)
            previo(d, f, datos);
        const ColumnaValorProductos v = ValorPorTitulo(datos.Titulo);
        // A title that names no value leaves all four fields hidden, so the column prints its
        // heading "Venta $" over blank lines.
        if (v.control.isEmpty())
            return;
        d.control(v.control).visible = true;
        d.fijarTexto(QStringLiteral("Tipo"), v.caption);
    };
    return r;
}

} // namespace

// The order of the tests matters, as a title may hold several of the words: "PUNTO DE VENTA" also
// contains VENTA and has to be caught by PUNTO first, and a title with COSTO wins over all the
// others. The comparison is case-sensitive, so "Costo" matches nothing and the empty result is
// returned.
ColumnaValorProductos ValorPorTitulo(const QString &titulo)
{
    if (titulo.contains(QLatin1String("COSTO")))
        return {QStringLiteral("Costo"), QStringLiteral("Costo $")};
    if (titulo.contains(QLatin1String("PUNTO")))
        return {QStringLiteral("Precio"), QStringLiteral("Precio PV $")};
    if (titulo.contains(QLatin1String("VENTA")))
        return {QStringLiteral("Venta"), QStringLiteral("Venta $")};
    if (titulo.contains(QLatin1String("EXISTENCIAS")))
        return {QStringLiteral("Existen"), QStringLiteral("Existencias")};
    return {};
}

// Each call builds the definition anew, so a caller may change its own without touching another's.
// Names are compared exactly and an unknown one throws. A new builder is unreachable until it is
// added here, and the tender's layout is not among them: it comes from DisenoLicitacion.
DefinicionReporte LayoutInventario(const QString &nombre)
{
    if (nombre == QLatin1String("PrnInventario1"))
        return inventario1();
    if (nombre == QLatin1String("PrnInventario2"))
        return inventario2();
    if (nombre == QLatin1String("PrnInventario3"))
        return inventario3();
    if (nombre == QLatin1String("PrnInventario4"))
        return inventario4();
    if (nombre == QLatin1String("PrnObsoletos1"))
        return obsoletos1();
    if (nombre == QLatin1String("PrnObsoletos2"))
        return obsoletos2();
    if (nombre == QLatin1String("PrnProductos0"))
        return productos0();
    if (nombre == QLatin1String("PrnProductos1"))
        return productos1();
    throw ErrorVeltrano(QStringLiteral("No existe el reporte ") + nombre);
}

// Returns a design ready for pagination, not a definition with a hook: the caller already has
// title, issuer and rows, so everything a hook would change on opening is set here directly.
DisenoReporte DisenoLicitacion(const QString &titulo, const QString &emitio)
{
    TablaReporte t = tablaInv(QStringLiteral("PrnLicitacion1"));
    ColumnaReporte producto = ColumnaTabla(QStringLiteral("Producto"), QStringLiteral("Producto"), 1660, 4600);
    producto.crece = true;
    t.columnas = {ColumnaTabla(QStringLiteral("Codigo"), QStringLiteral("Codigo"), 0, 1600), producto,
                  ColumnaImporte(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 6320, 1400),
                  ColumnaImporte(QStringLiteral("Precio"), QStringLiteral("Precio"), 7780, 1400),
                  ColumnaImporte(QStringLiteral("Total $"), QStringLiteral("Total"), 9240, 1560, PieGrupo(0))};
    // The grey rule lies 40 below the text line and the detail height leaves another 40 under it,
    // which separates one product from the next.
    t.detalleAdicional = {ReglaTabla(0, kRenglonTabla + 40, kAnchoVertical, QColor(192, 192, 192))};
    t.altoDetalle = kRenglonTabla + 80;
    GrupoTabla g;
    g.encabezado = {CampoTabla(QStringLiteral("Nombre"), 0, 20, 8000),
                    EtiquetaTabla(titulo, 0, 20 + kRenglonTabla, 8000, kIzq, QStringLiteral("Fecha"))};
    g.altoEncabezado = 20 + 2 * kRenglonTabla + 40;
    t.grupos = {g};
    t.titulo = QStringLiteral(" ");
    // The heading, the page break and the issuer's text are changes to the finished design, so the
    // table has to be complete before this call; later changes to it would not reach the design.
    DisenoReporte d = DisenoDeTabla(t);
    encabezadoFijo(d, QStringLiteral("COTIZACION PROVEEDORES"), 27);
    // Each supplier on a page of its own.
    d.grupos.first().encabezado.salto = SaltoPagina::Antes;
    d.fijarTexto(QStringLiteral("Emitio"), emitio);
    return d;
}

// Builds the parent rows and their lines from maps already read, one set of lines for each
// supplier row. With suppliers 7 and 9 and lines for 7, 7 and 12, supplier 7 gets two lines, 9
// gets an empty set, and the line for 12 is not printed because no parent asks for it.
FilasReporte FilasLicitacion(const QList<QVariantMap> &padre, const QList<QVariantMap> &registro)
{
    const QStringList columnasPadre{QStringLiteral("proveedor"), QStringLiteral("nombre")};
    const QStringList columnasHijo{QStringLiteral("codigo"), QStringLiteral("proveedor"), QStringLiteral("cantidad"),
                                   QStringLiteral("precio"), QStringLiteral("total"),     QStringLiteral("producto"),
                                   QStringLiteral("unidad")};
    // Each supplier's lines gathered once, in their order.
    QHash<qlonglong, FilasReporte> porProveedor;
    for (const QVariantMap &r : registro) {
        // A line whose product has no row (read without a name) is left out.
        if (r.value(QStringLiteral("producto")).toString().isEmpty())
            continue;
        // Values are taken in the order of columnasHijo, which keeps them under the right column.
        // A key missing from the map gives an empty value and not a shorter row; the map's keys
        // are case-sensitive.
        QVariantList v;
        for (const QString &c : columnasHijo)
            v << r.value(c);
        auto it = porProveedor.find(r.value(QStringLiteral("proveedor")).toLongLong());
        if (it == porProveedor.end())
            it = porProveedor.insert(r.value(QStringLiteral("proveedor")).toLongLong(), FilasReporte(columnasHijo));
        it->agregar(std::move(v));
    }
    FilasReporte f(columnasPadre);
    std::vector<FilasReporte> hijos;
    for (const QVariantMap &p : padre) {
        f.agregar({p.value(columnasPadre.at(0)), p.value(columnasPadre.at(1))});
        // One set is added for every parent row, an empty one when the supplier has no lines,
        // because sets and rows are matched by position. Skipping a supplier here would shift the
        // lines of all those after it.
        hijos.push_back(
            porProveedor.value(p.value(QStringLiteral("proveedor")).toLongLong(), FilasReporte(columnasHijo)));
    }
    f.fijarHijos(std::move(hijos));
    return f;
}
