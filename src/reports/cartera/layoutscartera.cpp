/*
 * Declares the printed layouts of the credit balance reports as tables of columns and serves them
 * by name. Each table is written as short Col rows that columnasTabla turns into ColumnaReporte
 * entries; helpers then add the caption over the bucket columns, the two-line heading and the
 * partner group. crearTablasCartera collects the tables, TablasCartera shares them as one list and
 * LayoutCartera looks a definition up in it. The columns hold field names, so they must agree with
 * the rows or command a run hands over. Bucket columns also carry a name such as Sdo1, for which
 * EtiquetasRangos supplies the run's text.
 */
#include "layoutscartera.h"

#include "reports/productos/columnastabla.h"

namespace {

// The two masks go with grouping: the tables below that set `grupos` ask for sums at the foot of
// both group and report, those without a group at the foot of the report alone. Adding or removing
// a group means changing the mask on the table's amounts too.
constexpr unsigned kGrupoCartera = kPieGrupoYReporte;
constexpr unsigned kTotalCartera = kPieReporte;

// One column, filled by position so that a table reads as a list of rows. The members with
// defaults come last and can be left off from the right; a new member belongs at the end, or the
// values in the tables below no longer line up. The pointers own nothing and are fed with string
// literals.
struct Col
{
    const char *encabezado;
    // Empty for a column that prints no data: a heading shared by two columns, or a blank space to
    // write in.
    const char *campo;
    int izquierda;
    int ancho;
    AlineacionReporte alineacion = kIzq;
    const char *formato = "";
    // Flags for the footers that sum the column; 0 asks for none.
    unsigned pies = 0;
    const char *nombreEncabezado = ""; // a heading the run sets (Sdo1)
};

// An amount: right-aligned, "#,##0.00".
Col monto(const char *encabezado, const char *campo, int izquierda, int ancho, unsigned pies, const char *nombre = "")
{
    return {encabezado, campo, izquierda, ancho, kDer, "#,##0.00", pies, nombre};
}

// Keeps the order of the list, so a column's place in the braces is the index used later in
// expressions such as `columnas[6]`. The texts go through fromUtf8 because headings such as
// "Remisión/Factura" are not plain ASCII.
QList<ColumnaReporte> columnasTabla(std::initializer_list<Col> lista)
{
    QList<ColumnaReporte> r;
    for (const Col &c : lista) {
        ColumnaReporte k = ColumnaTabla(QString::fromUtf8(c.encabezado), QString::fromUtf8(c.campo), c.izquierda,
                                        c.ancho, c.alineacion, QString::fromUtf8(c.formato), c.pies);
        // ColumnaTabla is not given this name, so it is set on its result; without it a bucket
        // column would lose the key that ties it to EtiquetasRangos.
        k.nombreEncabezado = QString::fromUtf8(c.nombreEncabezado);
        r << k;
    }
    return r;
}

TablaReporte tablaCartera(const char *nombre, const char *caption, OrientacionReporte orientacion,
                          NombreEmpresaReporte empresa, bool tituloCrece)
{
    return TablaDe(QString::fromUtf8(nombre), orientacion, empresa, QString::fromUtf8(caption), tituloCrece);
}

// The bold caption over the bucket headings with a short black rule under
// it, from `izquierda` over `ancho`.
void sobreRangos(TablaReporte &t, const QString &texto, int izquierda, int ancho)
{
    ControlReporte c = EtiquetaTabla(texto, izquierda, 0, ancho, kCen, QStringLiteral("Etiqueta4"));
    c.negrita = true;
    // The rule takes the middle half of the caption: for 4320 and 4980 it starts at 4320 + 1245 =
    // 5565 and runs 2490, to 8055, with 1245 free on each side. The divisions are whole-number
    // ones, so 3570 gives 892 and 1785, one unit off centre.
    t.sobreEncabezados = {c, ReglaTabla(izquierda + ancho / 4, kRenglonTabla + 10, ancho / 2)};
    // One line for the caption plus 180 for the rule, which lies 10 below that line.
    t.altoSobreEncabezados = kRenglonTabla + 180;
}

// The overdue total's heading stands higher, on two lines.
void carteraEnDosRenglones(TablaReporte &t)
{
    // The column is found by its exact heading, so `columnas` must be filled before the call. A
    // table whose heading is reworded would keep the ordinary one-line form without any error.
    for (ColumnaReporte &c : t.columnas) {
        if (c.encabezado == QLatin1String("Cartera Vencida")) {
            c.alineacionEncabezado = kCen;
            c.altoEncabezado = 390;
            // Comes out as kRenglonTabla, which is the height set by sobreRangos less 180. If that
            // height changes, this sum needs the same change to keep the distance between them.
            c.arribaEncabezado = kRenglonTabla + 180 - 180;
        }
    }
}

GrupoTabla grupoSocio(const char *campo, int ancho)
{
    return GrupoPorCampo(QString::fromUtf8(campo), ancho);
}

// In the overdue and projection pairs the summary reads fields ending in an underscore (Saldo1_)
// and the detail the same names without it (Saldo1). A column copied from one to the other needs
// its field renamed as well as its footer mask changed.
QList<TablaReporte> crearTablasCartera()
{
    using O = OrientacionReporte;
    using E = NombreEmpresaReporte;
    QList<TablaReporte> r;

    // ---- the customers' overdue portfolio
    TablaReporte v1 = tablaCartera("PrnVencimiento1", "Cartera Vencida", O::Horizontal, E::Comercial, false);
    // The caption covers exactly the four bucket columns: it starts at the left of Saldo1_, 4320,
    // and ends at 4320 + 4980 = 9300, the right edge of Saldo4_ (8100 + 1200). Moving or widening
    // a bucket means changing these two numbers too.
    sobreRangos(v1, QStringLiteral("VENCIMIENTOS DE CARTERA"), 4320, 4980);
    // Positions are absolute, with 60 between neighbours: Nombre ends at 860 + 3400 = 4260 and the
    // first bucket starts at 4320. Widening one column therefore means shifting every column to
    // its right.
    v1.columnas = columnasTabla({{"Cliente", "Cliente", 0, 800, kCen},
                                 {"Nombre", "Nombre", 860, 3400},
                                 monto("CxC", "Saldo1_", 4320, 1200, kTotalCartera, "Sdo1"),
                                 monto("CxC", "Saldo2_", 5580, 1200, kTotalCartera, "Sdo2"),
                                 monto("CxC", "Saldo3_", 6840, 1200, kTotalCartera, "Sdo3"),
                                 monto("CxC", "Saldo4_", 8100, 1200, kTotalCartera, "Sdo4"),
                                 monto("Cartera Vencida", "Saldo0_", 9360, 1200, kTotalCartera),
                                 monto("Por Vencer", "Vence1_", 10620, 1200, kTotalCartera),
                                 monto("Saldo Total $", "Vence2_", 11880, 1300, kTotalCartera)});
    carteraEnDosRenglones(v1);
    r << v1;

    TablaReporte v2 = tablaCartera("PrnVencimiento2", "Cartera Vencida", O::Horizontal, E::Comercial, false);
    sobreRangos(v2, QStringLiteral("VENCIMIENTOS DE CARTERA"), 5720, 4380);
    v2.columnas = columnasTabla({{"Factura", "Factura", 0, 1000},
                                 {"Depto", "Depto", 1040, 1040},
                                 {"Fecha", "Fecha", 2120, 800, kCen, "dd-MMM-yy"},
                                 {"Plazo", "Plazo", 2980, 450, kCen, "0"},
                                 {"Agte", "Agente", 3490, 450, kCen, "0"},
                                 {"Vence", "Vencimiento", 4000, 1000, kCen, "dd-MMM-yyyy"},
                                 {"Dias V.", "DiasVencidos", 5060, 600, kCen},
                                 monto("CxC", "Saldo1", 5720, 1050, kGrupoCartera, "Sdo1"),
                                 monto("CxC", "Saldo2", 6830, 1050, kGrupoCartera, "Sdo2"),
                                 monto("CxC", "Saldo3", 7940, 1050, kGrupoCartera, "Sdo3"),
                                 monto("CxC", "Saldo4", 9050, 1050, kGrupoCartera, "Sdo4"),
                                 monto("Cartera Vencida", "Saldo0", 10160, 1050, kGrupoCartera),
                                 monto("Por Vencer", "Vence1", 11270, 1050, kGrupoCartera),
                                 monto("Saldo Total $", "Vence2", 12380, 1150, kGrupoCartera)});
    carteraEnDosRenglones(v2);
    // The customer's name comes from the group, which is why the detail has no Nombre column of
    // its own.
    v2.grupos = {grupoSocio("NombreCliente", 7000)};
    r << v2;

    // ---- the customers' collections projection
    TablaReporte p1 = tablaCartera("PrnProyeccion1", "Proyeccion de Cobranza", O::Horizontal, E::Comercial, false);
    p1.nombreTitulo = QStringLiteral("TITULOS");
    sobreRangos(p1, QStringLiteral("PROYECCION DE COBRANZA"), 7040, 5380);
    // Vence1_ is the total balance here, while in the overdue tables it is the part not yet due
    // and Vence2_ is the total. Crédito passes 0 for its footers, so unlike the balances beside
    // it, it is not summed.
    p1.columnas = columnasTabla({{"Cliente", "Cliente", 0, 800, kCen},
                                 {"Nombre", "Nombre", 860, 3400},
                                 monto("Crédito", "Credito", 4320, 1300, 0),
                                 monto("Cartera Vencida", "Saldo0_", 5680, 1300, kTotalCartera),
                                 monto("CxC", "Saldo1_", 7040, 1300, kTotalCartera, "Sdo1"),
                                 monto("CxC", "Saldo2_", 8400, 1300, kTotalCartera, "Sdo2"),
                                 monto("CxC", "Saldo3_", 9760, 1300, kTotalCartera, "Sdo3"),
                                 monto("CxC", "Saldo4_", 11120, 1300, kTotalCartera, "Sdo4"),
                                 monto("Saldo Total $", "Vence1_", 12480, 1300, kTotalCartera)});
    r << p1;

    TablaReporte p2 = tablaCartera("PrnProyeccion2", "Proyeccion de Cobranza", O::Horizontal, E::Comercial, false);
    p2.nombreTitulo = QStringLiteral("TITULOS");
    sobreRangos(p2, QStringLiteral("PROYECCION DE COBRANZA"), 6670, 5580);
    p2.columnas = columnasTabla({{"Factura", "Factura", 0, 1300},
                                 {"Depto", "Depto", 1360, 900},
                                 {"Fecha", "Fecha", 2320, 850, kCen, "dd-MMM-yy"},
                                 {"Plazo", "Plazo", 3230, 500, kCen, "0"},
                                 {"Agte", "Agente", 3790, 500, kCen, "0"},
                                 {"Vence", "Vencimiento", 4350, 850, kCen, "dd-MMM-yy"},
                                 monto("Cartera Vencida", "Saldo0", 5260, 1350, kGrupoCartera),
                                 monto("CxC", "Saldo1", 6670, 1350, kGrupoCartera, "Sdo1"),
                                 monto("CxC", "Saldo2", 8080, 1350, kGrupoCartera, "Sdo2"),
                                 monto("CxC", "Saldo3", 9490, 1350, kGrupoCartera, "Sdo3"),
                                 monto("CxC", "Saldo4", 10900, 1350, kGrupoCartera, "Sdo4"),
                                 monto("Saldo Total $", "Vence1", 12310, 1400, kGrupoCartera)});
    // Index 6 is "Cartera Vencida". This table does not go through carteraEnDosRenglones, so the
    // heading is centred by position, and a column inserted before it would move the centring to
    // another one.
    p2.columnas[6].alineacionEncabezado = kCen;
    p2.grupos = {grupoSocio("NombreCliente", 7000)};
    r << p2;

    // ---- the suppliers' overdue balances: no credit limit printed
    TablaReporte v3 = tablaCartera("PrnVencimiento3", "Cartera Vencida", O::Horizontal, E::Comercial, false);
    // The width is four buckets of 1395 and the three gaps of 60 between them: 5580 + 180 = 5760.
    sobreRangos(v3, QStringLiteral("VENCIMIENTOS DE CARTERA"), 4230, 5760);
    v3.columnas = columnasTabla({{"Proveedor", "Proveedor", 0, 930, kCen},
                                 {"Nombre", "Nombre", 990, 3180},
                                 monto("CxP", "Saldo1_", 4230, 1395, kTotalCartera, "Sdo1"),
                                 monto("CxP", "Saldo2_", 5685, 1395, kTotalCartera, "Sdo2"),
                                 monto("CxP", "Saldo3_", 7140, 1395, kTotalCartera, "Sdo3"),
                                 monto("CxP", "Saldo4_", 8595, 1395, kTotalCartera, "Sdo4"),
                                 monto("Cartera Vencida", "Saldo0_", 10050, 1395, kTotalCartera),
                                 monto("Por Vencer", "Vence1_", 11505, 1395, kTotalCartera),
                                 monto("Saldo Total $", "Vence2_", 12960, 1395, kTotalCartera)});
    carteraEnDosRenglones(v3);
    r << v3;

    // The purchase's delivery note and invoice side by side under one
    // heading.
    TablaReporte v4 = tablaCartera("PrnVencimiento4", "Cartera Vencida", O::Horizontal, E::Comercial, false);
    sobreRangos(v4, QStringLiteral("VENCIMIENTOS DE CARTERA"), 5745, 4560);
    // "Remisión/Factura" has a heading and no field, and the two columns after it have fields and
    // no heading. It spans both: 825 + 1350 = 2175, where Factura ends (1515 + 660), so the three
    // have to move together.
    v4.columnas = columnasTabla({{"Compra", "Compra", 0, 795},
                                 {"Remisión/Factura", "", 825, 1350, kCen},
                                 {"", "Remision", 825, 660, kCen},
                                 {"", "Factura", 1515, 660, kCen},
                                 {"Mvto", "Movimiento", 2220, 1200, kCen},
                                 {"Fecha", "Fecha", 3450, 950, kCen, "dd-MMM-yy"},
                                 {"P", "Plazo", 4425, 315, kCen, "0"},
                                 {"Vence", "Vencimiento", 4785, 940, kCen, "dd-MMM-yyyy"},
                                 monto("CxP", "Saldo1", 5745, 1110, kGrupoCartera, "Sdo1"),
                                 monto("CxP", "Saldo2", 6885, 1140, kGrupoCartera, "Sdo2"),
                                 monto("CxP", "Saldo3", 8055, 1140, kGrupoCartera, "Sdo3"),
                                 monto("CxP", "Saldo4", 9225, 1140, kGrupoCartera, "Sdo4"),
                                 monto("Cartera Vencida", "Saldo0", 10395, 1320, kGrupoCartera),
                                 monto("Por Vencer", "Vence1", 11745, 1290, kGrupoCartera),
                                 monto("Saldo Total $", "Vence2", 13065, 1335, kGrupoCartera)});
    carteraEnDosRenglones(v4);
    v4.grupos = {grupoSocio("NombreProveedor", 8040)};
    r << v4;

    // ---- the suppliers' payment projection
    TablaReporte p3 = tablaCartera("PrnProyeccion3", "Proyeccion de Pagos", O::Horizontal, E::Comercial, false);
    // Here the caption is narrower than the buckets it stands over: it runs from 8790 to 12360,
    // while they run from 7140 to 12900.
    sobreRangos(p3, QStringLiteral("PROYECCION DE PAGOS"), 8790, 3570);
    // EtiquetasRangos has entries for Sdo1 to Sdo4 only, so it gives no text for the Sdo0 of
    // "Cartera Vencida".
    p3.columnas = columnasTabla({{"Proveedor", "Proveedor", 0, 885, kCen},
                                 {"Nombre", "Nombre", 930, 3555},
                                 monto("Crédito", "Credito", 4560, 1185, 0),
                                 monto("Cartera Vencida", "Saldo0_", 5790, 1305, kTotalCartera, "Sdo0"),
                                 monto("CxP", "Saldo1_", 7140, 1395, kTotalCartera, "Sdo1"),
                                 monto("CxP", "Saldo2_", 8595, 1395, kTotalCartera, "Sdo2"),
                                 monto("CxP", "Saldo3_", 10050, 1395, kTotalCartera, "Sdo3"),
                                 monto("CxP", "Saldo4_", 11505, 1395, kTotalCartera, "Sdo4"),
                                 monto("Saldo Total $", "Vence1_", 12960, 1395, kTotalCartera)});
    r << p3;

    TablaReporte p4 = tablaCartera("PrnProyeccion4", "Proyeccion de Pagos", O::Horizontal, E::Comercial, false);
    p4.nombreTitulo = QStringLiteral("TITULOS");
    sobreRangos(p4, QStringLiteral("PROYECCION DE PAGOS"), 8655, 3570);
    p4.columnas = columnasTabla({{"Compra", "Compra", 0, 795},
                                 {"Remisión/Factura", "", 840, 1335, kCen},
                                 {"", "Remision", 825, 660, kCen},
                                 {"", "Factura", 1515, 660, kCen},
                                 {"Fecha", "Fecha", 2205, 1080, kCen, "dd-MMM-yy"},
                                 {"P", "Plazo", 3315, 315, kCen, "0"},
                                 {"Mvto", "Movimiento", 3660, 1195, kCen},
                                 {"Vence", "Vencimiento", 4890, 975, kCen, "dd-MMM-yy"},
                                 monto("Cartera Vencida", "Saldo0", 5895, 1305, kGrupoCartera, "Sdo0"),
                                 monto("CxP", "Saldo1", 7230, 1305, kGrupoCartera, "Sdo1"),
                                 monto("CxP", "Saldo2", 8625, 1395, kGrupoCartera, "Sdo2"),
                                 monto("CxP", "Saldo3", 10125, 1395, kGrupoCartera, "Sdo3"),
                                 monto("CxP", "Saldo4", 11610, 1395, kGrupoCartera, "Sdo4"),
                                 monto("Saldo Total $", "Vence1", 13035, 1320, kGrupoCartera)});
    // Index 8 is "Cartera Vencida": the heading-only "Remisión/Factura" entry counts as a column
    // too.
    p4.columnas[8].alineacionEncabezado = kCen;
    p4.grupos = {grupoSocio("NombreProveedor", 8040)};
    r << p4;

    // ---- the balance aging
    TablaReporte a1 = tablaCartera("PrnAntiguedad1", "Saldos", O::Vertical, E::Comercial, true);
    // The field names contain spaces and differ from those of the detail under the same heading:
    // "Total Factura" prints Facturado here and "Total Factura" there, and "Saldo" prints "Saldo
    // Facturado" here and "Saldo Factura" there.
    a1.columnas = columnasTabla({{"Cliente", "Nombre Del Cliente", 0, 3800},
                                 monto("Total Factura", "Facturado", 3860, 1350, kTotalCartera),
                                 monto("Pagos CxC", "CxC", 5270, 1350, kTotalCartera),
                                 monto("Pagos NC", "NC", 6680, 1350, kTotalCartera),
                                 monto("Total Pago", "Total Pagos", 8090, 1350, kTotalCartera),
                                 monto("Saldo", "Saldo Facturado", 9500, 1300, kTotalCartera)});
    r << a1;

    TablaReporte a2 = tablaCartera("PrnAntiguedad2", "Saldos", O::Vertical, E::Comercial, true);
    a2.columnas = columnasTabla({{"Factura", "Factura", 0, 1500},
                                 {"Fecha", "Fecha", 1560, 1000, kCen, "dd-MMM-yy"},
                                 {"Dias", "Plazo", 2620, 600, kCen, "0"},
                                 monto("Total Factura", "Total Factura", 3280, 1400, kGrupoCartera),
                                 monto("Pagos CxC", "CxC", 4740, 1400, kGrupoCartera),
                                 monto("Pagos NC", "NC", 6200, 1400, kGrupoCartera),
                                 monto("Total Pago", "Total Pagos", 7660, 1400, kGrupoCartera),
                                 monto("Saldo", "Saldo Factura", 9120, 1400, kGrupoCartera)});
    a2.grupos = {grupoSocio("Nombre", 7000)};
    r << a2;

    // ---- the invoices handed to an agent: a taller row ending in a blank
    // rule on which the agent writes what was collected; the sums on two
    // lines.
    TablaReporte c7 = tablaCartera("PrnCxC7", "Cobranza", O::Vertical, E::Legal, true);
    c7.columnas = columnasTabla({{"Factura", "Factura", 0, 1300},
                                 {"Cliente", "Nombre", 1360, 3000},
                                 monto("Facturado", "Total", 4420, 1200, kTotalCartera),
                                 monto("Abonos", "Abonos", 5680, 1100, kTotalCartera),
                                 monto("Descuentos", "Descuentos", 6840, 1100, kTotalCartera),
                                 monto("Saldo", "Saldo", 8000, 1200, kTotalCartera),
                                 {"Pago", "", 9300, 1245}});
    c7.columnas[1].crece = true;
    // Abonos and Saldo put their sums on the second footer line while Facturado and Descuentos
    // stay on the first, so no two neighbouring amounts have their sums side by side.
    c7.columnas[3].renglonPie = 1;
    c7.columnas[5].renglonPie = 1;
    c7.altoDetalle = 405;
    c7.arribaDetalle = 75;
    // The rule repeats the left edge and width of the Pago column, 9300 and 1245, and lies at 345
    // in a row 405 high. It must follow that column if it moves, and stay above altoDetalle.
    c7.detalleAdicional = {ReglaTabla(9300, 345, 1245)};
    r << c7;
    return r;
}

} // namespace

// The builder is passed as a template argument, so this list has an instantiation of TablasUnaVez
// to itself. Callers get a reference and share the list instead of building their own.
const QList<TablaReporte> &TablasCartera()
{
    return TablasUnaVez<crearTablasCartera>();
}

// Names are compared without regard to case, so "prncxc7" finds PrnCxC7, and two tables must not
// have names that differ only in case.
const DefinicionReporte &LayoutCartera(const QString &nombre)
{
    return LayoutUnaVez<DefinicionesDeTablas<TablasCartera>, Qt::CaseInsensitive>(nombre);
}

// The keys must match the names given to the bucket columns above. The limits are inserted as
// text, neither parsed nor checked for order, so the caller passes boxes already cleaned. Sdo4
// reuses dias3 because the last bucket has no upper limit: it is whatever lies beyond the third.
QHash<QString, QString> EtiquetasRangos(const QString &dias1, const QString &dias2, const QString &dias3)
{
    return {{QStringLiteral("Sdo1"), QStringLiteral(" a ") + dias1 + QStringLiteral(" Días")},
            {QStringLiteral("Sdo2"), QStringLiteral(" a ") + dias2 + QStringLiteral(" Días")},
            {QStringLiteral("Sdo3"), QStringLiteral(" a ") + dias3 + QStringLiteral(" Días")},
            {QStringLiteral("Sdo4"), QStringLiteral(" + ") + dias3 + QStringLiteral(" Días")}};
}
