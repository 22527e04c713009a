/*
 * Describes the printed tables of the payables and purchasing windows as data: which field goes in
 * which column, where it starts, how wide it is, how it is formatted and which footers total it.
 * crearTablas assembles the tables one after another, using grupoProveedor and two local lambdas
 * for the parts that several of them share. TablasCompras hands out that list and LayoutCompras
 * finds one definition in it by name. The windows build those names from a stem and the chosen
 * option's number, so a table's number has to agree with its option's place in the report list.
 */
#include "layoutscompras.h"

#include "reports/productos/columnastabla.h"

namespace tc {

// The footers that total a column: kG totals it for each group and for the whole report, kR for
// the whole report only. Tables without groups use kR, and so does the supplier balance of
// PrnCxP1.
constexpr unsigned kG = kPieGrupoYReporte;
constexpr unsigned kR = kPieReporte;
// A Qt date pattern: two-digit day, short month name, four-digit year.
const QString kDiaMes = QStringLiteral("dd MMM yyyy");

// The heading shared by the tables that group on the supplier's name; the group rows of their
// commands have to carry a field called NombreProveedor. PrnCxP1 builds its own heading because it
// also shows the balance there.
GrupoTabla grupoProveedor()
{
    return GrupoPorCampo(QStringLiteral("NombreProveedor"), 6690);
}

// Each table is appended only when complete: the list stores a copy, so a later change to the
// local variable would not reach it. Columns are placed by hand from left to right. In PrnCxP1,
// for example, Fecha ends at 0 + 1005 and Remisión starts at 1035, a gap of 30; widening one
// column means moving those after it.
QList<TablaReporte> crearTablas()
{
    using O = OrientacionReporte;
    using E = NombreEmpresaReporte;
    // Field names that several tables use. Fecha, Factura and Status double as captions, while
    // Remision needs a separate accented caption.
    const QString fecha = QStringLiteral("Fecha");
    const QString remision = QStringLiteral("Remision");
    const QString factura = QStringLiteral("Factura");
    const QString status = QStringLiteral("Status");
    QList<TablaReporte> r;

    // Supplier payments by supplier: each supplier's balance now in its
    // heading, added up once per supplier in the report footer.
    TablaReporte p1 = TablaDe(QStringLiteral("PrnCxP1"), O::Vertical, E::Legal);
    // The line field is left empty, so nothing prints beside each payment and campoPie alone names
    // what the footer adds up. That lets the column, from 9330 to 10770, share its room with
    // Anotación, which runs from 8175 to 10755. A line field here would repeat the supplier's
    // balance on every payment.
    ColumnaReporte saldo = ColumnaImporte(QStringLiteral("Saldo $"), QString(), 9330, 1440, kR);
    saldo.campoPie = QStringLiteral("Saldo");
    p1.columnas = {ColumnaEn(fecha, fecha, 0, 1005, kCen, kFormatoFechaCorta),
                   ColumnaEn(QStringLiteral("Remisión"), remision, 1035, 1065, kCen),
                   ColumnaEn(factura, factura, 2130, 1065, kCen),
                   ColumnaEn(QStringLiteral("Transferencia"), QStringLiteral("Transferencia"), 3225, 1110, kCen),
                   ColumnaEn(QStringLiteral("Cheque"), QStringLiteral("Cheque"), 4365, 870, kCen),
                   ColumnaImporte(QStringLiteral("Abono $"), QStringLiteral("Abono"), 5265, 975, kG),
                   ColumnaEn(QStringLiteral("Banco"), QStringLiteral("Banco"), 6270, 1875, kCen),
                   ColumnaEn(QStringLiteral("Anotación"), QStringLiteral("Anotacion"), 8175, 2580),
                   saldo};
    // The name takes 0 to 8805 and the balance 9090 to 10770, the same right edge as the Saldo $
    // column whose footer adds these balances up.
    p1.grupos = {GrupoConEncabezado({CampoTabla(QStringLiteral("Nombre"), 0, 20, 8805),
                                     CampoTabla(QStringLiteral("Saldo"), 9090, 20, 1680, kDer, kFormatoImporte)})};
    r << p1;

    TablaReporte p2 = TablaDe(QStringLiteral("PrnCxP2"), O::Vertical, E::Legal);
    p2.columnas = {ColumnaEn(fecha, fecha, 0, 1005, kCen, kFormatoFechaCorta),
                   ColumnaEn(QStringLiteral("Proveedor"), QStringLiteral("Proveedor"), 1035, 2130),
                   ColumnaEn(QStringLiteral("Remisión"), remision, 3195, 1065, kCen),
                   ColumnaEn(factura, factura, 4290, 1065, kCen),
                   ColumnaEn(QStringLiteral("Transf."), QStringLiteral("Transferencia"), 5385, 870, kCen),
                   ColumnaEn(QStringLiteral("Cheque"), QStringLiteral("Cheque"), 6285, 870, kCen),
                   ColumnaImporte(QStringLiteral("Abono $"), QStringLiteral("Abono"), 7185, 975, kG),
                   ColumnaEn(QStringLiteral("Anotación"), QStringLiteral("Anotacion"), 8190, 2595, kDer)};
    // The bank heads the group here, so it is not a column, and the supplier is a column instead.
    p2.grupos = {GrupoConEncabezado({CampoTabla(QStringLiteral("Banco"), 0, 20, 8805)})};
    r << p2;

    TablaReporte p3 = TablaDe(QStringLiteral("PrnCxP3"), O::Horizontal, E::Legal);
    // A plain list without groups, hence kR on its one totalled column. Status ends at 13620 + 780
    // = 14400, well past the 10785 where PrnCxP2 ends, so the table needs the landscape page.
    p3.columnas = {ColumnaEn(QStringLiteral("Pago"), QStringLiteral("Pago"), 0, 900),
                   ColumnaEn(fecha, fecha, 930, 1005, kCen, kFormatoFechaCorta),
                   ColumnaEn(QStringLiteral("Proveedor"), QStringLiteral("Proveedor"), 1965, 2385),
                   ColumnaEn(QStringLiteral("Transf."), QStringLiteral("Transferencia"), 4380, 780, kCen),
                   ColumnaEn(QStringLiteral("Cheque"), QStringLiteral("Cheque"), 5190, 780, kCen),
                   ColumnaEn(QStringLiteral("Beneficiario"), QStringLiteral("Beneficiario"), 6000, 3390),
                   ColumnaImporte(QStringLiteral("Abono $"), QStringLiteral("Abono"), 9420, 975, kR),
                   ColumnaEn(QStringLiteral("Anotación"), QStringLiteral("Anotacion"), 10440, 3150, kDer),
                   ColumnaEn(status, status, 13620, 780, kCen)};
    r << p3;

    // Counter-receipts: the list, and the lines by supplier.
    TablaReporte c1 = TablaDe(QStringLiteral("PrnContraRecibo1"), O::Vertical, E::Comercial);
    // No groups here either, so the amounts are totalled for the report only. The trailing 1 on
    // Iva puts its total on the second footer line, while SubTotal and Total stay on the first.
    c1.columnas = {ColumnaEn(QStringLiteral("ContraRecibo"), QStringLiteral("ContraRecibo"), 0, 1140),
                   ColumnaEn(fecha, fecha, 1200, 1005, kCen, kFormatoFechaCorta),
                   ColumnaEn(QStringLiteral("Proveedor"), QStringLiteral("Proveedor"), 2280, 930, kCen, kFormatoEntero),
                   ColumnaEn(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 3270, 3765),
                   ColumnaImporte(QStringLiteral("SubTotal $"), QStringLiteral("SubTotal"), 7110, 1140, kR),
                   ColumnaImporte(QStringLiteral("Iva $"), QStringLiteral("Iva"), 8325, 1095, kR, 1),
                   ColumnaImporte(QStringLiteral("Total $"), QStringLiteral("Total"), 9495, 1275, kR)};
    r << c1;

    TablaReporte c2 = TablaDe(QStringLiteral("PrnContraRecibo2"), O::Vertical, E::Comercial);
    // With kG each supplier gets totals of its own before those of the report. The last column
    // ends at 9600 + 1170 = 10770, as in PrnContraRecibo1, so both fit the same portrait width.
    c2.columnas = {
        ColumnaEn(QStringLiteral("ContraRecibo"), QStringLiteral("ContraRecibo"), 0, 1035),
        ColumnaEn(fecha, fecha, 1065, 1005, kCen, kFormatoFechaCorta),
        ColumnaEn(QStringLiteral("Mvto"), QStringLiteral("Movimiento"), 2115, 930, kCen),
        ColumnaEn(QStringLiteral("Compra"), QStringLiteral("Compra"), 3090, 900, kCen),
        ColumnaEn(QStringLiteral("Remisión"), remision, 4035, 990, kCen),
        ColumnaEn(factura, factura, 5070, 900, kCen),
        ColumnaEn(QStringLiteral("Fecha a Pagar"), QStringLiteral("FechaAPagar"), 6030, 1290, kCen, kFormatoFechaCorta),
        ColumnaImporte(QStringLiteral("SubTotal $"), QStringLiteral("SubTotal"), 7365, 1170, kG),
        ColumnaImporte(QStringLiteral("Iva $"), QStringLiteral("Iva"), 8580, 975, kG, 1),
        ColumnaImporte(QStringLiteral("Total $"), QStringLiteral("Total"), 9600, 1170, kG)};
    c2.grupos = {grupoProveedor()};
    r << c2;

    // Supplier credit notes by supplier, landscape: the notes and their
    // lines.
    TablaReporte n1 = TablaDe(QStringLiteral("PrnNotasProveedor1"), O::Horizontal, E::Comercial);
    // Held in a variable because its heading is centred apart from the alignment of its text, and
    // ColumnaEn is given no heading alignment. The change has to come before the list below, which
    // copies the column.
    ColumnaReporte obs = ColumnaEn(QStringLiteral("Observaciones"), QStringLiteral("Obs"), 10185, 3585);
    obs.alineacionEncabezado = kCen;
    // The five amounts are all totalled on one footer line, without the 1 that staggers them in
    // the purchase tables. Status ends at 13830 + 960 = 14790, the widest of these tables.
    n1.columnas = {ColumnaEn(QStringLiteral("Nota"), QStringLiteral("Nota"), 0, 795),
                   ColumnaEn(fecha, fecha, 840, 930, kCen, kDiaMes),
                   ColumnaEn(QStringLiteral("Compra"), QStringLiteral("Compra"), 1815, 945, kCen),
                   ColumnaEn(QStringLiteral("Remisión"), remision, 2805, 945, kCen),
                   ColumnaEn(factura, factura, 3720, 945, kCen),
                   ColumnaImporte(QStringLiteral("Importe"), QStringLiteral("Importe"), 4695, 1020, kG),
                   ColumnaImporte(QStringLiteral("Descuento"), QStringLiteral("Descuento"), 5745, 930, kG),
                   ColumnaImporte(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 6720, 1095, kG),
                   ColumnaImporte(QStringLiteral("Iva"), QStringLiteral("Iva"), 7860, 960, kG),
                   ColumnaImporte(QStringLiteral("Total $"), QStringLiteral("Total"), 8880, 1185, kG),
                   obs,
                   ColumnaEn(status, status, 13830, 960, kCen)};
    n1.grupos = {grupoProveedor()};
    // Only the two credit note tables set a label for their totals and turn reglaBajoTotales off;
    // the others keep what TablaDe gives them.
    n1.textoTotales = QStringLiteral("TOTALES");
    n1.reglaBajoTotales = false;
    r << n1;

    TablaReporte n2 = TablaDe(QStringLiteral("PrnNotasProveedor2"), O::Horizontal, E::Comercial);
    // Quantity and price are given no footer, unlike the amounts from Importe on: unit prices and
    // the quantities of different products do not add up to a useful figure. As with obs above,
    // the heading's alignment must be set before the column is copied into the list.
    ColumnaReporte cantidad = ColumnaImporte(QStringLiteral("Cant."), QStringLiteral("Cantidad"), 6750, 615);
    cantidad.alineacionEncabezado = kCen;
    n2.columnas = {ColumnaEn(QStringLiteral("Nota"), QStringLiteral("Nota"), 0, 705),
                   ColumnaEn(fecha, fecha, 765, 945, kCen, kDiaMes),
                   ColumnaEn(factura, factura, 1770, 930, kCen),
                   ColumnaEn(QStringLiteral("Código"), QStringLiteral("Codigo"), 2760, 1260),
                   ColumnaEn(QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 4080, 2625),
                   cantidad,
                   ColumnaImporte(QStringLiteral("Precio"), QStringLiteral("Precio"), 7410, 735),
                   ColumnaImporte(QStringLiteral("Importe"), QStringLiteral("Importe"), 8190, 930, kG),
                   ColumnaImporte(QStringLiteral("Dcto"), QStringLiteral("Descuento"), 9150, 780, kG),
                   ColumnaImporte(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 9975, 1095, kG),
                   ColumnaImporte(QStringLiteral("Iva"), QStringLiteral("Iva"), 11130, 870, kG),
                   ColumnaImporte(QStringLiteral("Total $"), QStringLiteral("Total"), 12060, 1185, kG),
                   ColumnaEn(status, status, 13425, 960, kCen)};
    n2.grupos = {grupoProveedor()};
    n2.textoTotales = QStringLiteral("TOTALES");
    n2.reglaBajoTotales = false;
    r << n2;

    // Purchases and orders by supplier: the documents' amounts on two
    // staggered lines of totals, the lines' quantity and total on one. The
    // status column reaches past the band into the right margin, as
    // designed: it still prints on the paper.
    const auto documentos = [&](const QString &nombre, const QString &clave, const QList<ColumnaReporte> &medio) {
        // The text in clave is both caption and field of the first column. The columns in medio
        // have to fit between Plazo, which ends at 1815 + 450 = 2265, and Importe at 4875.
        // Descuento and Iva go on the second footer line, so no two neighbouring amounts have
        // their totals on the same line.
        TablaReporte t = TablaDe(nombre, O::Vertical, E::Comercial);
        t.columnas = {ColumnaEn(clave, clave, 0, 735), ColumnaEn(fecha, fecha, 765, 1005, kCen, kDiaMes),
                      ColumnaEn(QStringLiteral("Plazo"), QStringLiteral("Plazo"), 1815, 450, kCen, kFormatoEntero)};
        t.columnas += medio;
        t.columnas += {ColumnaImporte(QStringLiteral("Importe"), QStringLiteral("Importe"), 4875, 885, kG),
                       ColumnaImporte(QStringLiteral("Descuento"), QStringLiteral("Descuento"), 5790, 855, kG, 1),
                       ColumnaImporte(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 6675, 1125, kG),
                       ColumnaImporte(QStringLiteral("Iva"), QStringLiteral("Iva"), 7845, 1050, kG, 1),
                       ColumnaImporte(QStringLiteral("Total"), QStringLiteral("Total"), 8940, 1185, kG),
                       ColumnaEn(status, status, 10185, 1185, kCen)};
        t.grupos = {grupoProveedor()};
        return t;
    };
    const auto lineas = [&](const QString &nombre, const QString &clave, int anchoDescripcion,
                            const QList<ColumnaReporte> &cantidades) {
        // The description's width also moves Unidad, which starts 30 after the description ends:
        // with 3465 it runs from 2745 + 3465 = 6210 to 6870. The columns in cantidades have to fit
        // between that point and Precio at 7785, so more quantity columns call for a narrower
        // description.
        TablaReporte t = TablaDe(nombre, O::Vertical, E::Comercial);
        t.columnas = {
            ColumnaEn(clave, clave, 0, 735), ColumnaEn(fecha, fecha, 780, 1005, kCen, kDiaMes),
            ColumnaEn(QStringLiteral("Codigo"), QStringLiteral("Codigo"), 1830, 855),
            ColumnaEn(QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 2715, anchoDescripcion),
            ColumnaEn(QStringLiteral("Unidad"), QStringLiteral("Unidad"), 2745 + anchoDescripcion, 660, kCen)};
        t.columnas += cantidades;
        t.columnas += {ColumnaImporte(QStringLiteral("Precio"), QStringLiteral("Precio"), 7785, 1125),
                       ColumnaImporte(QStringLiteral("Total"), QStringLiteral("Total"), 8940, 1185, kG),
                       ColumnaEn(status, status, 10185, 1185, kCen)};
        t.grupos = {grupoProveedor()};
        return t;
    };

    // The middle columns run from 2310 to 4035 + 810 = 4845, just short of Importe at 4875.
    r << documentos(QStringLiteral("PrnCompras1"), QStringLiteral("Compra"),
                    {ColumnaEn(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 2310, 855, kCen),
                     ColumnaEn(QStringLiteral("Remisión"), remision, 3195, 810, kCen),
                     ColumnaEn(factura, factura, 4035, 810, kCen)});
    // A single quantity column, from 6900 to 7755, leaves room for the wider description.
    r << lineas(QStringLiteral("PrnCompras2"), QStringLiteral("Compra"), 3465,
                {ColumnaImporte(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 6900, 855, kG)});
    TablaReporte s3 = TablaDe(QStringLiteral("PrnCompras3"), O::Vertical, E::Comercial);
    // Written out in full because its columns after Plazo fit neither lambda. Vence uses a shorter
    // date, without a leading zero on the day and with a two-digit year. Abonos and Saldo are
    // totalled on the second footer line, alternating with Total and Descuentos. Status ends at
    // 9945 + 1425 = 11370, the same right edge as in the other purchase and order tables.
    s3.columnas = {
        ColumnaEn(QStringLiteral("Compra"), QStringLiteral("Compra"), 0, 735),
        ColumnaEn(fecha, fecha, 765, 1005, kCen, kDiaMes),
        ColumnaEn(QStringLiteral("Plazo"), QStringLiteral("Plazo"), 1815, 450, kCen, kFormatoEntero),
        ColumnaEn(QStringLiteral("Vence"), QStringLiteral("Vence"), 2295, 1005, kCen, QStringLiteral("d/MMM/yy")),
        ColumnaEn(QStringLiteral("Remisión"), remision, 3345, 810, kCen),
        ColumnaEn(factura, factura, 4185, 810, kCen),
        ColumnaImporte(QStringLiteral("Total"), QStringLiteral("Total"), 5025, 1200, kG),
        ColumnaImporte(QStringLiteral("Abonos"), QStringLiteral("Abonos"), 6255, 1200, kG, 1),
        ColumnaImporte(QStringLiteral("Descuentos"), QStringLiteral("Descuentos"), 7485, 1200, kG),
        ColumnaImporte(QStringLiteral("Saldo"), QStringLiteral("Saldo"), 8715, 1200, kG, 1),
        ColumnaEn(status, status, 9945, 1425, kCen)};
    s3.grupos = {grupoProveedor()};
    r << s3;

    // Referencia takes the room that Remisión and Factura share in PrnCompras1 and ends at the
    // same 3165 + 1680 = 4845.
    r << documentos(QStringLiteral("PrnOrdenesCompra1"), QStringLiteral("Orden"),
                    {ColumnaEn(QStringLiteral("Tipo"), QStringLiteral("Tipo"), 2280, 855, kCen),
                     ColumnaEn(QStringLiteral("Referencia"), QStringLiteral("Referencia"), 3165, 1680)});
    // Two quantity columns need a description of only 2550: Unidad then ends at 2745 + 2550 + 660
    // = 5955 and Por Surtir starts at 5985. The field name Por Surtir contains a space and has to
    // match the command's field as written. Its total and that of Cantidad go on different footer
    // lines.
    r << lineas(QStringLiteral("PrnOrdenesCompra2"), QStringLiteral("Orden"), 2550,
                {ColumnaImporte(QStringLiteral("Por Surtir"), QStringLiteral("Por Surtir"), 5985, 885, kG),
                 ColumnaImporte(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), 6900, 855, kG, 1)});
    return r;
}

} // namespace tc

const QList<TablaReporte> &TablasCompras()
{
    // The builder is passed as a template argument, and callers receive a reference to a list they
    // cannot change.
    return TablasUnaVez<tc::crearTablas>();
}

const DefinicionReporte &LayoutCompras(const QString &nombre)
{
    // The search ignores case, so prncxp1 finds PrnCxP1. The layouts of the most-bought products
    // are not in this list; RptProductosComprados takes them from LayoutVendidas.
    return LayoutUnaVez<DefinicionesDeTablas<TablasCompras>, Qt::CaseInsensitive>(nombre);
}
