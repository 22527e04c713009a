/*
 * Describes the sales reports as data instead of drawing them. Small helpers make single columns,
 * shared functions assemble the column lists that several invoice reports have in common, and
 * crearTablasVentas gathers the finished tables. crearDefinicionesVentas then turns each table
 * into a printable definition, adding a header with the issuer's data to the tax report alone. The
 * field names given to the columns must match those of the rows handed over for printing, while
 * the captions are free text.
 */
#include "layoutsventas.h"

#include "reports/productos/columnastabla.h"

namespace {

constexpr auto kIzqVentas = AlineacionReporte::Izquierda;
constexpr auto kCenVentas = AlineacionReporte::Centro;
constexpr auto kDerVentas = AlineacionReporte::Derecha;
// Footer choices: kGVentas puts a figure under each group and at the end of the report, kRVentas
// only at the end. Tables without a group use the second.
constexpr unsigned kGVentas = kPieGrupoYReporte;
constexpr unsigned kRVentas = kPieReporte;
constexpr auto kPromVentas = FuncionReporte::Promedio;
const QString kFechaLargaVentas = QStringLiteral("dd MMM yyyy");
const QString kDosDecimalesVentas = QStringLiteral("0.00");

ColumnaSeguida texto(const QString &encabezado, const QString &campo, int ancho, AlineacionReporte a = kIzqVentas,
                     const QString &formato = {})
{
    return {encabezado, campo, ancho, a, formato};
}

// The function is preset to a sum, but it shows only where pies names a footer; with the default 0
// the column prints its rows and no total.
ColumnaSeguida importe(const QString &encabezado, const QString &campo, int ancho, unsigned pies = 0, int renglon = 0)
{
    return {encabezado, campo, ancho, kDerVentas, kFormatoImporte, pies, FuncionReporte::Suma, renglon};
}

// The profit percentage: a plain average of the rows' percentages in the
// footers.
ColumnaReporte porcentaje(ColumnaReporte c)
{
    // Replaces the sum that importe sets: rows of 20 and 30 percent should give 25, not 50. The
    // average is not weighted, so a small invoice counts as much as a large one.
    c.funcion = kPromVentas;
    return c;
}

// "Factura", "Fecha", "Plazo" and the partner's number of the invoice lists.
QList<ColumnaSeguida> inicioFacturas(const QString &caption, const QString &campo)
{
    // The order matters to columnasVentas, which inserts and changes columns by their index in
    // this list.
    return {texto(QStringLiteral("Factura"), QStringLiteral("Factura"), 1000),
            texto(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 950, kCenVentas, kFechaLargaVentas),
            texto(QStringLiteral("Plazo"), QStringLiteral("Plazo"), 450, kCenVentas, kFormatoEntero),
            texto(caption, campo, 450, kCenVentas, kFormatoEntero),
            texto(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 750, kCenVentas)};
}

// The invoices with cost, profit and its percentage (PrnFacturas1 and 2,
// PrnAgentes1).
QList<ColumnaReporte> columnasUtilidad(const QString &caption, const QString &campo, unsigned pies, bool escalonado)
{
    QList<ColumnaSeguida> s = inicioFacturas(caption, campo);
    // With escalonado, Descuento, Costo and the percentage get renglon 1 while the columns between
    // them keep 0, so neighbouring footer figures do not share a line. The percentage is built
    // directly because importe would fix both its function and its format.
    s << importe(QStringLiteral("Importe"), QStringLiteral("Importe"), 1000, pies)
      << importe(QStringLiteral("Descuento"), QStringLiteral("Descuento"), 900, pies, escalonado ? 1 : 0)
      << importe(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 1000, pies)
      << importe(QStringLiteral("Costo"), QStringLiteral("Costo"), 1000, pies, escalonado ? 1 : 0)
      << importe(QStringLiteral("Utilidad"), QStringLiteral("Utilidad"), 1000, pies)
      << ColumnaSeguida{QStringLiteral("%"), QStringLiteral("Util"), 600, kDerVentas, kDosDecimalesVentas, pies,
                        kPromVentas,         escalonado ? 1 : 0}
      << texto(QStringLiteral("Status"), QStringLiteral("Status"), 1200, kCenVentas);
    return ColumnasSeguidas(s);
}

// The invoices with their due date and tax (PrnFacturas4, PrnAgentes3).
QList<ColumnaReporte> columnasVentas(const QString &caption, const QString &campo, bool escalonado)
{
    QList<ColumnaSeguida> s = inicioFacturas(caption, campo);
    // Vence goes in after Plazo, which moves the partner's number to index 4 and Tipo to index 5.
    s.insert(3, texto(QStringLiteral("Vence"), QStringLiteral("Vence"), 950, kCenVentas, kFechaLargaVentas));
    // This is Tipo, narrowed from 750 to 650, and the index is right only after the insertion
    // above. Before it, the list would have no element 5.
    s[5].ancho = 650;
    s << importe(QStringLiteral("Importe"), QStringLiteral("Importe"), 900, kGVentas)
      << importe(QStringLiteral("Descuento"), QStringLiteral("Descuento"), 850, kGVentas, escalonado ? 1 : 0)
      << importe(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 900, kGVentas)
      << importe(QStringLiteral("Iva"), QStringLiteral("Iva"), 850, kGVentas, escalonado ? 1 : 0)
      << importe(QStringLiteral("Total"), QStringLiteral("Total"), 1000, kGVentas)
      << texto(QStringLiteral("Status"), QStringLiteral("Status"), 1200, kCenVentas);
    return ColumnasSeguidas(s);
}

// The invoice lines (PrnFacturas3, PrnAgentes2): "D %" shows the line's
// discount percentage.
QList<ColumnaReporte> columnasLineas(const QString &codigo)
{
    // Only Cantidad and Total get footers, for the group and for the report. Cost, price and
    // discount percentage belong to a single line and are not added up.
    return ColumnasSeguidas(
        {texto(QStringLiteral("Factura"), QStringLiteral("Factura"), 1000),
         texto(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 850, kCenVentas, kFormatoFechaCorta),
         texto(codigo, QStringLiteral("Codigo"), 1300),
         texto(QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 2900),
         texto(QStringLiteral("Uda"), QStringLiteral("Unidad"), 450, kCenVentas),
         texto(QStringLiteral("D %"), QStringLiteral("Dcto"), 500, kCenVentas, kDosDecimalesVentas),
         importe(QStringLiteral("Costo"), QStringLiteral("Costo"), 800),
         importe(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 800, kGVentas),
         importe(QStringLiteral("Precio"), QStringLiteral("Precio"), 800),
         importe(QStringLiteral("Total"), QStringLiteral("Total"), 950, kGVentas)});
}

TablaReporte tabla(const QString &nombre, OrientacionReporte o, const QList<ColumnaReporte> &columnas,
                   const QString &grupo = {})
{
    TablaReporte t = TablaComercial(nombre, o, QStringLiteral("Ventas"));
    t.columnas = columnas;
    // Without a group name the table keeps no grouping of its own, and its rows print as one run.
    if (!grupo.isEmpty())
        t.grupos = {GrupoPorCampo(grupo)};
    return t;
}

// The fields are the aliases of the statement in SentenciaInforme, so a renamed alias must be
// changed here too. Currency and exchange rate are not printed, and no column has a footer.
TablaReporte informe()
{
    // The date comes as the text "dd/mm/yyyy hh:mm:ss" and prints as it is.
    TablaReporte t = tabla(
        QStringLiteral("PrnInforme1"), OrientacionReporte::Vertical,
        ColumnasSeguidas({texto(QStringLiteral("Rfc"), QStringLiteral("Rfc"), 1500),
                          texto(QStringLiteral("Serie"), QStringLiteral("Serie"), 700, kCenVentas),
                          texto(QStringLiteral("Folio"), QStringLiteral("Folio"), 800, kCenVentas, kFormatoEntero),
                          texto(QStringLiteral("Aprobación"), QStringLiteral("No Aprobacion"), 1400, kCenVentas),
                          texto(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 1700, kCenVentas),
                          importe(QStringLiteral("Total $"), QStringLiteral("Monto Total $"), 1300),
                          importe(QStringLiteral("Iva $"), QStringLiteral("Iva $"), 1100),
                          texto(QStringLiteral("Status"), QStringLiteral("Status"), 600, kCenVentas),
                          texto(QStringLiteral("Tipo"), QStringLiteral("Comprobante"), 600, kCenVentas)}));
    t.caption = QStringLiteral("Informe SAT");
    return t;
}

QList<TablaReporte> crearTablasVentas()
{
    using O = OrientacionReporte;
    // In the pairs below the short word is the caption and the long one the field: the column
    // headed "Agte" prints the field "Agente".
    const QString agte = QStringLiteral("Agte");
    const QString agente = QStringLiteral("Agente");
    const QString cte = QStringLiteral("Cte");
    const QString cliente = QStringLiteral("Cliente");
    const QString nombreCliente = QStringLiteral("NombreCliente");
    const QString nombreAgente = QStringLiteral("NombreAgente");
    QList<TablaReporte> r;
    // The first two share their columns and differ in grouping: PrnFacturas1 totals each customer
    // as well as the report, PrnFacturas2 has no groups and so asks for report footers only.
    r << tabla(QStringLiteral("PrnFacturas1"), O::Vertical, columnasUtilidad(agte, agente, kGVentas, false),
               nombreCliente)
      << tabla(QStringLiteral("PrnFacturas2"), O::Vertical, columnasUtilidad(agte, agente, kRVentas, false))
      << tabla(QStringLiteral("PrnFacturas3"), O::Vertical, columnasLineas(QStringLiteral("Código")), nombreCliente)
      << tabla(QStringLiteral("PrnFacturas4"), O::Vertical, columnasVentas(agte, agente, false), nombreCliente);

    // The widths add up to 13800, against 10300 for the columns of PrnFacturas1, and the table is
    // laid out horizontally.
    QList<ColumnaReporte> f6 = ColumnasSeguidas(
        {texto(QStringLiteral("Factura"), QStringLiteral("Factura"), 1200),
         texto(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 900, kCenVentas, kFormatoFechaCorta),
         texto(QStringLiteral("Plazo"), QStringLiteral("Plazo"), 500, kCenVentas, kFormatoEntero),
         texto(cliente, nombreCliente, 3000),
         importe(QStringLiteral("Importe"), QStringLiteral("Importe"), 1100, kRVentas),
         importe(QStringLiteral("Descuento"), QStringLiteral("Descuento"), 1000, kRVentas),
         importe(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 1100, kRVentas),
         importe(QStringLiteral("Iva"), QStringLiteral("Iva"), 1000, kRVentas),
         importe(QStringLiteral("Total $"), QStringLiteral("Total"), 1100, kRVentas),
         importe(QStringLiteral("Costo"), QStringLiteral("Costo"), 1100, kRVentas),
         importe(QStringLiteral("Utilidad"), QStringLiteral("Utilidad"), 1100, kRVentas),
         importe(QStringLiteral("%"), QStringLiteral("Util"), 700, kRVentas)});
    // The percentage was made by importe and would be summed. This relies on it being the last
    // column, so a new one must go in before it.
    f6.last() = porcentaje(f6.last());
    r << tabla(QStringLiteral("PrnFacturas6"), O::Horizontal, f6);

    QList<ColumnaSeguida> s7{texto(cliente, cliente, 700, kCenVentas),
                             texto(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 3700)};
    // Caption and field come from the same word: spaces and "$" are dropped and "_" is added, so
    // "Sub Total" reads "SubTotal_" and "Total $" reads "Total_". A caption changed here changes
    // the field it looks for.
    for (const char *c : {"Importe", "Descuento", "Sub Total", "Iva", "Total $", "Costo", "Utilidad"}) {
        const QString caption = QString::fromUtf8(c);
        QString campo = caption;
        campo.remove(QLatin1Char(' ')).remove(QLatin1Char('$'));
        s7 << importe(caption, campo + QLatin1Char('_'), 1100, kRVentas);
    }
    // Kept out of the loop because its field, "Util", follows neither the caption nor the
    // underscore rule.
    s7 << importe(QStringLiteral("%"), QStringLiteral("Util"), 700, kRVentas);
    QList<ColumnaReporte> f7 = ColumnasSeguidas(s7);
    f7.last() = porcentaje(f7.last());
    r << tabla(QStringLiteral("PrnFacturas7"), O::Horizontal, f7);

    // The month's sub totals with their sum, and the customers' percentages
    // with their plain average on the same line, a little left of its column.
    const QString utilidad = QStringLiteral("Utilidad %");
    // The columns sit at explicit positions instead of following one another. The percentage
    // column asks for no footer, since its average is added by hand below.
    TablaReporte f8 = tabla(
        QStringLiteral("PrnFacturas8"), O::Vertical,
        {ColumnaEn(cliente, cliente, 0, 750, kCenVentas),
         ColumnaEn(QStringLiteral("Nombre"), QStringLiteral("Nombre del Cliente"), 795, 7290),
         ColumnaImporte(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 8190, 1560, kRVentas),
         ColumnaImporte(QStringLiteral("%"), utilidad, 9930, 840)});
    // Starts at 9915, which is 15 to the left of the column at 9930, with the same width of 840.
    // Moving the column means moving this control as well.
    ControlReporte promedio = ControlEnCaja(TipoControlReporte::Funcion, 9915, 90, 840, kRenglonTabla, kDerVentas);
    // The name begins with "Suma", but the function set below is the average.
    promedio.nombre = QStringLiteral("Suma") + utilidad;
    promedio.campo = utilidad;
    promedio.funcion = kPromVentas;
    promedio.formato = kFormatoImporte;
    promedio.negrita = true;
    f8.pieAdicional << promedio;
    // In PrnFacturas9 the sign is part of the field name "Total $", whereas PrnFacturas6 uses
    // "Total $" only as the caption of the field "Total".
    r << f8
      << tabla(QStringLiteral("PrnFacturas9"), O::Vertical,
               ColumnasSeguidas(
                   {texto(QStringLiteral("Numero"), QStringLiteral("Numero"), 900, kCenVentas, kFormatoEntero),
                    texto(cliente, QStringLiteral("Nombre"), 6000),
                    texto(QStringLiteral("Plazo"), QStringLiteral("Plazo"), 900, kCenVentas, kFormatoEntero),
                    importe(QStringLiteral("Total $"), QStringLiteral("Total $"), 1700, kRVentas)}));

    // These mirror the customer reports: the rows are grouped by agent, and the partner column
    // shows the customer. The two lists with many amounts ask for staggered footers, which the
    // customer versions do not.
    r << tabla(QStringLiteral("PrnAgentes1"), O::Vertical, columnasUtilidad(cte, cliente, kGVentas, true), nombreAgente)
      << tabla(QStringLiteral("PrnAgentes2"), O::Vertical, columnasLineas(QStringLiteral("No. Parte")), nombreAgente)
      << tabla(QStringLiteral("PrnAgentes3"), O::Vertical, columnasVentas(cte, cliente, true), nombreAgente);

    // The products by brand, at the places the layout was drawn with.
    TablaReporte m = TablaComercial(QStringLiteral("PrnVentasMarcas1"), O::Horizontal, QStringLiteral("Ventas"));
    // The numbers are left edge and width, so each column must start after the one before it ends:
    // 0 + 945 is followed by 990. Widening one means shifting all those to its right; the last
    // ends at 13155 + 1245 = 14400. SubTotal and Total take renglon 1, apart from the tax between
    // them.
    m.columnas = {ColumnaEn(QStringLiteral("Código"), QStringLiteral("Codigo"), 0, 945),
                  ColumnaEn(QStringLiteral("Producto"), QStringLiteral("Producto"), 990, 4155),
                  ColumnaEn(cliente, cliente, 5175, 675, kCenVentas),
                  ColumnaEn(agente, agente, 5880, 675, kCenVentas),
                  ColumnaEn(QStringLiteral("Factura"), QStringLiteral("Factura"), 6585, 750, kCenVentas),
                  ColumnaEn(QStringLiteral("Marca"), QStringLiteral("Marca"), 7380, 1140),
                  ColumnaEn(QStringLiteral("Linea"), QStringLiteral("Linea"), 8565, 1050),
                  ColumnaImporte(QStringLiteral("Dcto $"), QStringLiteral("Descuento"), 9645, 915, kRVentas),
                  ColumnaImporte(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 10590, 660),
                  ColumnaImporte(QStringLiteral("SubTotal"), QStringLiteral("SubTotal"), 11280, 960, kRVentas, 1),
                  ColumnaImporte(QStringLiteral("I.V.A."), QStringLiteral("IVA"), 12270, 855, kRVentas),
                  ColumnaImporte(QStringLiteral("TOTAL $"), QStringLiteral("Total"), 13155, 1245, kRVentas, 1)};
    // Index 7 is "Dcto $"; it must be adjusted if a column is added or removed before it.
    m.columnas[7].alineacionEncabezado = kCenVentas;
    r << m;

    r << informe();
    return r;
}

// PrnInforme1's report header: the issuer's captioned fiscal data in two
// columns over a light grey rule.
void encabezadoInforme(DisenoReporte &d, const DatosReporte &datos)
{
    static const char *const kCaptions[8] = {
        "Razón Social:", "Dirección:", "Colonia:", "Localidad:", "Municipio:", "Estado:", "C.P.:", "RFC:"};
    SeccionReporte &s = d.encabezadoReporte;
    // The height so far is the starting point, so the data goes below whatever the header already
    // holds. It has to be read before the height is raised at the end.
    const int arriba = s.alto;
    // Fills the left column with the first four captions and the right one with the rest. For i =
    // 5, "Estado:", the column is 1 and the row 1, which gives x = 6000, one line below the start,
    // and the label e6.
    for (int i = 0; i < 8; ++i) {
        const int columna = i / 4;
        const int y = arriba + (i % 4) * kRenglonTabla;
        const int x = columna * 6000;
        ControlReporte caption = EtiquetaTabla(QString::fromUtf8(kCaptions[i]), x, y, 1300, kDerVentas,
                                               QStringLiteral("Caption%1").arg(i + 1));
        caption.negrita = true;
        const QString nombre = QStringLiteral("e%1").arg(i + 1);
        // The value starts 1400 after the caption and is 4500 wide, so the left column ends at
        // 5900, short of the right one at 6000. A label that was not supplied prints as empty text
        // beside its caption.
        s.controles << caption << EtiquetaTabla(datos.Etiquetas.value(nombre), x + 1400, y, 4500, kIzqVentas, nombre);
    }
    s.controles << ReglaTabla(0, arriba + 4 * kRenglonTabla + 30, d.ancho, QColor(192, 192, 192));
    // The height takes in the four lines and the rule, 30 below them, and leaves 90 of space
    // before what follows.
    s.alto = arriba + 4 * kRenglonTabla + 120;
}

QList<DefinicionReporte> crearDefinicionesVentas()
{
    QList<DefinicionReporte> r;
    // Goes through TablasVentas and not crearTablasVentas, so the definitions rest on the same
    // list that other code is given.
    for (const TablaReporte &t : TablasVentas()) {
        // The header is attached by name. If the name changed in informe() alone, the report would
        // still print but without the issuer's data. The lambda captures nothing, so it can
        // outlive this function.
        if (t.nombre == QLatin1String("PrnInforme1"))
            r << DefinicionDeTabla(
                t, ComandoEntregado,
                [](DisenoReporte &d, const FilasReporte &, const DatosReporte &datos) { encabezadoInforme(d, datos); });
        else
            r << DefinicionDeTabla(t, ComandoEntregado);
    }
    return r;
}

} // namespace

const QList<TablaReporte> &TablasVentas()
{
    return TablasUnaVez<crearTablasVentas>();
}

const DefinicionReporte &LayoutVentas(const QString &nombre)
{
    return LayoutUnaVez<crearDefinicionesVentas>(nombre);
}

// The keys must follow the order of kCaptions in encabezadoInforme, which pairs caption i + 1 with
// label e(i + 1). Street and number are joined by a space, state and country by a comma; the
// separator stays even when one part is empty.
QHash<QString, QString> EtiquetasInforme(const Empresa &e)
{
    return {{QStringLiteral("e1"), e.Nombre},       {QStringLiteral("e2"), e.Calle + QLatin1Char(' ') + e.NoExterior},
            {QStringLiteral("e3"), e.Colonia},      {QStringLiteral("e4"), e.Localidad},
            {QStringLiteral("e5"), e.Municipio},    {QStringLiteral("e6"), e.Estado + QStringLiteral(", ") + e.Pais},
            {QStringLiteral("e7"), e.CodigoPostal}, {QStringLiteral("e8"), e.Rfc}};
}
