/*
 * Describes the four purchasing print-outs as tables of cells and pairs each with the command that
 * reads its data. A layout joins shared pieces for date, frames and footer with its own rows and
 * columns, and the cells name the query fields they show. Texts that no field holds, such as the
 * total in words, start as empty labels and are filled in by a function once the rows are read.
 * The tables are built in the order they are written here, so a piece has to stand above the
 * layout that includes it.
 */
#include "common/sesion/empresa.h"
#include "common/texto/importeconletra.h"
#include "printing/documentos/comprascomandos.h"
#include "printing/documentos/comundocumentos.h"
#include "printing/documentos/layoutdocumento.h"

namespace {

// The footer of the purchase order and of the purchase: the rule across the
// page, discount, subtotal and VAT in the totals frame, the two signature
// lines and the user who recorded the document.
const QList<FilaDiseno> kPieCompras =
    PieDocumento(1755)
    + QList<FilaDiseno>{
        {"Sección7", "Línea1", "linea", nullptr, 0, 1065, 2565, 0},
        {"Sección7", "Línea2", "linea", nullptr, 2835, 1065, 2565, 0},
    }
    + FilasDatos("Sección7",
                 {
                     EnTotales(255, 0, "Etiqueta26", "Descuento $", "Texto3", "Descuento"),
                     EnTotales(255, 1, "Etiqueta28", "SubTotal $", "Texto8", "SubTotal"),
                     EnTotales(255, 2, "Etiqueta29", "IVA $", "Texto9", "Iva"),
                 })
    + QList<FilaDiseno>{
        {"Sección7", "Etiqueta7", "etiqueta", "Recibió Mercancia", 2835, 1110, 2565, 210},
        {"Sección7", "Texto4", "campo", "Usuario", 0, 1365, 2565, 210, "crece"},
    };

// Each entry pairs a heading with the data cell under it, both with left edge and width, so a
// column is moved by changing the two alike: the brand runs from 5895 to 6795 and the next column
// starts at 6825. The brand's heading is left empty because kOrdenCompra places it by hand, a
// little higher. "cap=n2" makes a cell read the order's lines; without it the name would refer to
// the header. Brand, line and location come from the product joined by the order's line query.
const QList<ColumnaDocumento> kColumnasOrdenCompra = {
    ColumnaCantidad(0, 765),
    ColumnaCodigo(855, 1380),
    ColumnaDescripcion(2265, 1260, 3600),
    {{}, {"Texto1", "Marca", 5895, 900, "cap=n2"}},
    {{"Etiqueta8", "Línea", 6825, 900}, {"Texto2", "Linea", 6825, 900, "cap=n2"}},
    {{"Etiqueta13", "Ubicación", 7755, 900}, {"Texto6", "Ubicacion", 7755, 900, "cap=n2"}},
    ColumnaImporte(8580, 1080, "Etiqueta24", "Precio", "Texto41"),
    ColumnaImporte(9690, 1020, "Etiqueta25", "Importe", "Texto42"),
};

// The purchase order: supplier, reference and observations on the left; the
// order's number, date, status and type in the title frame.
const QList<FilaDiseno> kOrdenCompra =
    FilasFechaYStatusDocumento() + kPieCompras + MarcosDocumento(2205, 1260, 1800)
    + FilasDatos("Sección6",
                 {
                     {615, {"Etiqueta3", "Proveedor:", 45, 945}, {"Texto25", "NombreProveedor", 1035, 6615, "crece"}},
                     FolioEnTitulo("Orden:", "Orden"),
                     {885, {"e14", "Referencia:", 45, 945}, {"a14", "Referencia", 1035, 3705}},
                     ObservacionesDocumento(1155, 45, 1365, 6240),
                     EnTitulo(3, "e13", "Tipo:", "a13", "Tipo"),
                 })
    // The brand's heading stands a little above the others, before them.
    + QList<FilaDiseno>{{"Sección6", "Etiqueta4", "etiqueta", "Marca", 5895, 1875, 900, 210}}
    + ColumnasDocumento(1890, 250, kColumnasOrdenCompra)
    + QList<FilaDiseno>{
        {"Sección7", "Forma3", "forma", nullptr, 8010, 135, 2790, 1305, "redondeado"},
        {"Sección7", "Etiqueta5", "etiqueta", "Solicitó Mercancia", 0, 1110, 2565, 210},
    }
    + FilasDatos("Sección7", {EnTotales(255, 3, "Etiqueta37", "Total $", "Texto10", "Total",
                                        "der;fmt=#,##0.00;Arial 8.25 negrita")});

// The line query for purchases joins no product, so a cell here can only name a column of the
// purchase lines themselves, as "Unidad" does. The last column ends at 10710 (9555 plus 1155), the
// same right edge as in the order and the credit note. In the footer, the shared part fills rows 0
// to 2 of the totals: the order puts its total in row 3, while the purchase has the withholding
// there and the total in row 4, in a frame 285 taller (1590 against 1305).
const QList<ColumnaDocumento> kColumnasCompra = {
    ColumnaCantidad(0, 900),
    {{"Etiqueta8", "Uda", 960, 495, "cen"}, {"Texto2", "Unidad", 960, 495, "cen;cap=n2"}},
    ColumnaCodigo(1515, 1830),
    ColumnaDescripcion(3375, 1260, 4950),
    ColumnaImporte(8355, 1110, "Etiqueta24", "Precio", "Texto41"),
    ColumnaImporte(9555, 1155, "Etiqueta25", "Importe", "Texto42"),
};

// The purchase: the supplier's invoice and delivery-note numbers, the
// supplier and the observations on the left; a fifth row for the movement
// (the warehouse that received the goods, or "GASTOS") in the title frame.
const QList<FilaDiseno> kCompra =
    FilasFechaYStatusDocumento() + kPieCompras + MarcosDocumento(2535, 1590, 2130)
    + FilasDatos(
        "Sección6",
        {
            {615, {"Etiqueta3", "Factura Número:", 105, 1380}, {"Texto25", "Factura", 1545, 1335, "crece"}},
            FolioEnTitulo("Compra:", "Compra"),
            {885, {"Etiqueta10", "Remisión Número:", 105, 1380}, {"Texto26", "Remision", 1545, 1335}},
            {1155, {"Etiqueta14", "Proveedor:", 105, 1230}, {"Texto27", "NombreProveedor", 1380, 6210}},
            ObservacionesDocumento(1425, 105, 1380, 6210),
            EnTitulo(3, "e13", "Tipo:", "a13", "Tipo"),
            {1700, {"Etiqueta11", "Movimiento:", 7860, 1350}, {"Texto5", "Movimiento", 9240, 1425}},
        })
    + ColumnasDocumento(2220, 250, kColumnasCompra)
    + QList<FilaDiseno>{
        // The page number of this layout stands a little right of the others'.
        {"Sección3", "Pagina", "", nullptr, 4950},

        {"Sección7", "Forma3", "forma", nullptr, 8010, 135, 2790, 1590, "redondeado"},
        {"Sección7", "Etiqueta5", "etiqueta", "Capturó Movimiento", 0, 1110, 2565, 210},
    }
    + FilasDatos("Sección7", {
                                 EnTotales(255, 3, "Etiqueta37", "Retención $", "Texto10", "Retencion"),
                                 EnTotales(255, 4, "Etiqueta4", "Total $", "Texto1", "Total",
                                           "der;fmt=#,##0.00;Arial 8.25 negrita"),
                             });

// "Rem" and "Fac" are the aliases that ComandoNotaProveedorImpresa gives to the purchase's
// delivery-note and invoice numbers, while "Compra" belongs to the credit note's own lines.
// Renaming an alias in the query means renaming it here as well. The three reference columns
// follow each other closely: 5580 plus 855 ends at 6435, with the next at 6465, and that one ends
// at 7485, with the next at 7515, so widening one means moving those to its right.
const QList<ColumnaDocumento> kColumnasNotaProveedor = {
    ColumnaCantidad(0, 765),
    ColumnaCodigo(825, 990),
    ColumnaDescripcion(1860, 2430, 3690),
    {{"Etiqueta4", "Compra", 5580, 855, "cen"}, {"Texto1", "Compra", 5580, 855, "cen;cap=n2"}},
    {{"Etiqueta8", "Remisión", 6465, 1020, "cen"}, {"Texto2", "Rem", 6465, 1020, "cen;cap=n2"}},
    {{"Etiqueta13", "Factura", 7515, 1020, "cen"}, {"Texto5", "Fac", 7515, 1020, "cen;cap=n2"}},
    ColumnaImporte(8580, 1050, "Etiqueta24", "Precio", "Texto41"),
    ColumnaImporte(9660, 1050, "Etiqueta25", "Importe", "Texto42"),
};

// The supplier credit note: the supplier's fiscal address field by field;
// each line with the purchase it refers to and that purchase's delivery-note
// and invoice numbers; the amount in words under the observations.
const QList<FilaDiseno> kNotaProveedor =
    FilasFechaYStatusDocumento() + MarcosDocumento(2370, 1290, 1980)
    + FilasDatos("Sección6",
                 {
                     {615, {"Etiqueta3", "Proveedor:", 60, 885}, {"Texto25", "Nombre", 975, 4545, "crece"}},
                     {615, {"Etiqueta31", "RFC:", 5685, 735}, {"Texto32", "Rfc", 6450, 1155}},
                     FolioEnTitulo("Nota:", "Nota"),
                     {885, {"Etiqueta10", "Calle:", 60, 885}, {"Texto26", "Calle", 975, 4545}},
                     {885, {"Etiqueta32", "No. Ext:", 5685, 735}, {"Texto33", "NoExterior", 6450, 1155}},
                     {1155, {"Etiqueta14", "Colonia:", 60, 885}, {"Texto27", "Colonia", 975, 4545}},
                     {1155, {"Etiqueta33", "No. Int:", 5685, 735}, {"Texto34", "NoInterior", 6450, 1155}},
                     {1425, {"Etiqueta16", "Mpio:", 60, 885}, {"Texto28", "Municipio", 975, 1950}},
                     {1425, {"Etiqueta35", "Estado:", 2985, 855, "der"}, {"Texto30", "Estado", 3900, 1620}},
                     {1425, {"Etiqueta34", "C.P.:", 5685, 735}, {"Texto35", "CodigoPostal", 6450, 1155}},
                 })
    + ColumnasDocumento(2070, 250, kColumnasNotaProveedor)
    + QList<FilaDiseno>{
        {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, 3276, "junta"},
        {"Sección7", "Forma3", "forma", nullptr, 8010, 0, 2790, 1335, "redondeado"},
        {"Sección7", "Forma6", "forma", nullptr, 0, 945, 7650, 285, "redondeado"},
        {"Sección7", "Línea1", "linea", nullptr, 420, 2796, 2595, 0},
        {"Sección7", "Línea2", "linea", nullptr, 4050, 2796, 2595, 0},
        {"Sección7", "Línea3", "linea", nullptr, 7680, 2796, 2595, 0},
        {"Sección7", "tob", "campo", "Obs", 30, 120, 7530, 660},
    }
    + FilasDatos("Sección7", {
                                 EnTotales(120, 0, "Etiqueta26", "Descuento $", "Texto3", "Descuento"),
                                 EnTotales(120, 1, "Etiqueta28", "SubTotal $", "Texto8", "SubTotal"),
                                 EnTotales(120, 2, "Etiqueta29", "IVA $", "Texto9", "Iva"),
                                 EnTotales(120, 3, "Etiqueta37", "Total $", "Texto10", "Total",
                                           "der;fmt=#,##0.00;Arial 8.25 negrita"),
                             })
    + QList<FilaDiseno>{
        {"Sección7", "l9", "etiqueta", "", 30, 1020, 7515, 165, "Arial 6.75 negrita"},
        {"Sección7", "Etiqueta7", "etiqueta", "Realizó:", 420, 2841, 1305, 210},
        {"Sección7", "Etiqueta9", "etiqueta", "Recibió", 4050, 2841, 1305, 210},
        {"Sección7", "Etiqueta11", "etiqueta", "Autorizó", 7680, 2841, 1305, 210},
        {"Sección7", "Texto4", "campo", "Usuario", 420, 3066, 2355, 210},
    };

// "Total" in this table is the amount of one covered purchase line, because of "cap=n2"; the cell
// of the same name in the footer has no such mark and shows the receipt's own total. Both use the
// format "#,##0.00", so 1234.5 prints as 1,234.50. "Fecha", "FechaAPagar" and "Total" are columns
// of the receipt's lines, and "Fac" and "Rem" are aliases from the joined purchase. The columns
// end at 7305 (5565 plus 1740), well short of the other layouts.
const QList<ColumnaDocumento> kColumnasContraRecibo = {
    {{"Etiqueta2", "Fecha Factura", 0, 1425, "cen"}, {"Texto39", "Fecha", 0, 1425, "cen;fmt=dd mmm yyyy;cap=n2"}},
    {{"Etiqueta1", "Factura", 1635, 1080}, {"Texto38", "Fac", 1635, 1080, "cap=n2"}},
    {{"Etiqueta6", "Remisión", 2895, 1050}, {"Texto40", "Rem", 2895, 1050, "crece;cap=n2"}},
    {{"Etiqueta25", "Total $", 4080, 1230, "der"}, {"Texto42", "Total", 4080, 1230, "der;crece;fmt=#,##0.00;cap=n2"}},
    {{"Etiqueta24", "Fecha de Pago", 5565, 1740, "cen"},
     {"Texto41", "FechaAPagar", 5565, 1740, "cen;fmt=dd mmm yyyy;cap=n2"}},
};

// The counter-receipt: one line per purchase covered; the total with its
// amount in words, the company's review and payment days, the warning and
// the two signatures.
const QList<FilaDiseno> kContraRecibo =
    FilasFechaYStatusDocumento() + MarcosDocumento(2310, 1350, 1905)
    + FilasDatos("Sección6",
                 {
                     {615, {"Etiqueta14", "Proveedor:", 105, 885}, {"Texto27", "NombreProveedor", 1050, 6540}},
                     FolioEnTitulo("ContraRecibo:", "ContraRecibo"),
                     {885, {"Etiqueta3", "Observaciones:", 105, 1260}, {"Texto25", "Obs", 1455, 6135, "crece"}, 795},
                     {1425, {"Etiqueta16", "Ampara:", 7860, 1350}, {"Texto28", "Facturas", 9240, 345, "crece"}},
                     {1425, {"Etiqueta31", "Facturas", 9615, 1050}, {}},
                 })
    + ColumnasDocumento(1995, 250, kColumnasContraRecibo)
    + QList<FilaDiseno>{
        // The page number of this layout stands a little left of the others'.
        {"Sección3", "Pagina", "", nullptr, 4875},
    }
    + PieDocumento(2870)
    + QList<FilaDiseno>{
        {"Sección7", "Forma3", "forma", nullptr, 0, 135, 5355, 935, "redondeado"},
        {"Sección7", "Línea2", "linea", nullptr, 90, 2310, 4845, 0},
        {"Sección7", "Línea1", "linea", nullptr, 5775, 2310, 2700, 0},
        {"Sección7", "Etiqueta4", "etiqueta", "Importe Total $", 2745, 285, 1275, 210, "der"},
        {"Sección7", "Texto1", "campo", "Total", 4080, 285, 1155, 210, "der;fmt=#,##0.00;Arial 8.25 negrita"},
        {"Sección7", "Revision", "etiqueta", "", 5925, 315, 4635, 210},
        {"Sección7", "Letra", "etiqueta", "", 135, 615, 5100, 165, "crece;Arial 6.75"},
        {"Sección7", "Pagos", "etiqueta", "", 5925, 705, 4635, 210},
        {"Sección7", "Etiqueta8", "etiqueta", "No se entregará cheque SIN ContraRecibo Sellado y Firmado", 90, 1200,
         5505, 255, "Arial 9 negrita"},
        {"Sección7", "Texto2", "campo", "NombreProveedor", 90, 2355, 4845, 210, "crece"},
        {"Sección7", "Texto4", "campo", "Usuario", 5775, 2355, 2700, 210, "crece"},
        {"Sección7", "Etiqueta7", "etiqueta", "Recibió ContraRecibo", 90, 2595, 2385, 210},
    };

// The document's total in words, always in pesos.
QString totalConLetra(const FilasReporte &filas)
{
    // Reads the first row, which exists only when the document was found, so callers test for
    // empty rows first. A null total converts to 0 and is put in words as zero.
    return ImporteConLetra(filas.valor(0, QStringLiteral("total")).toDouble(), QStringLiteral("MXN"));
}

} // namespace

// Gives the same list on each call; the commands in it are only pointers here and run no query.
const QList<LayoutDocumento> &LayoutsCompras()
{
    // Built on the first call and kept until the program ends. Each entry holds, in order, the
    // layout's name, the preview's caption, the printed title, the cell table, the command and the
    // function that completes the texts. The table and the command belong together: a cell can
    // only show a field that its command selects. The order and the purchase leave the last member
    // empty because their cells take all they show from the query.
    static const QList<LayoutDocumento> layouts{
        {QStringLiteral("PrnVerOrdenCompra1"),
         QStringLiteral("Ordenes de Compra"),
         QStringLiteral("O R D E N  C O M P R A"),
         kOrdenCompra,
         &ComandoOrdenCompraImpresa,
         {}},
        {QStringLiteral("PrnVerCompras1"),
         QStringLiteral("Compras"),
         QStringLiteral("C O M P R A"),
         kCompra,
         &ComandoCompraImpresa,
         {}},
        {QStringLiteral("PrnVerNotasProveedor1"), QStringLiteral("Notas"), QStringLiteral("N O T A    C R E D I T O"),
         kNotaProveedor, &ComandoNotaProveedorImpresa,
         [](DisenoReporte &diseno, const FilasReporte &filas, const Empresa &) {
             // "l9" is the label that kNotaProveedor declares with an empty text, and the two
             // names must match. When the note was not found the label stays empty instead of
             // showing an amount.
             if (!filas.vacia())
                 diseno.fijarTexto(QStringLiteral("l9"), totalConLetra(filas));
         }},
        // Its preview is captioned "Compra", as the counter-receipt list has
        // always shown it.
        {QStringLiteral("PrnVerContraRecibos1"), QStringLiteral("Compra"), QStringLiteral("C O N T R A - R E C I B O"),
         kContraRecibo, &ComandoContraReciboImpreso,
         [](DisenoReporte &diseno, const FilasReporte &filas, const Empresa &empresa) {
             // Without a receipt, all three labels stay empty, even the two that depend only on
             // the company.
             if (filas.vacia())
                 return;
             // "Letra", "Revision" and "Pagos" are declared without text in kContraRecibo; a name
             // changed there has to be changed in these calls too.
             diseno.fijarTexto(QStringLiteral("Letra"), totalConLetra(filas));
             // The days come from the company's record, not from the receipt, so a reprint shows
             // the days set at present. If none are set, only the introductory words are printed.
             diseno.fijarTexto(QStringLiteral("Revision"), QStringLiteral("Revisión los días: ") + empresa.Revision);
             diseno.fijarTexto(QStringLiteral("Pagos"), QStringLiteral("Pago los días: ") + empresa.Pagos);
         }},
    };
    // The list is static, so the reference, and pointers to its entries, stay valid after the
    // call.
    return layouts;
}
