#include "common/sesion/empresa.h"
#include "common/texto/importeconletra.h"
#include "printing/documentos/comprascomandos.h"
#include "printing/documentos/comundocumentos.h"
#include "printing/documentos/layoutdocumento.h"

namespace {

// The footer of the purchase order and of the purchase: the rule across the
// page, discount, subtotal and VAT in the totals frame, the two signature
// lines and the user who recorded the document.
const QList<FilaDiseno> kPieCompras = {
    {"Sección7", "Línea3", "linea", nullptr, 0, 36, 10785, 0},
    {"Sección7", "Línea1", "linea", nullptr, 0, 1065, 2565, 0},
    {"Sección7", "Línea2", "linea", nullptr, 2835, 1065, 2565, 0},
    {"Sección7", "Etiqueta26", "etiqueta", "Descuento $", 8130, 255, 1245, 210, "der"},
    {"Sección7", "Texto3", "campo", "Descuento", 9420, 255, 1230, 210, "der;fmt=#,##0.00"},
    {"Sección7", "Etiqueta28", "etiqueta", "SubTotal $", 8130, 540, 1245, 210, "der"},
    {"Sección7", "Texto8", "campo", "SubTotal", 9420, 540, 1230, 210, "der;fmt=#,##0.00"},
    {"Sección7", "Etiqueta29", "etiqueta", "IVA $", 8130, 825, 1245, 210, "der"},
    {"Sección7", "Texto9", "campo", "Iva", 9420, 825, 1230, 210, "der;fmt=#,##0.00"},
    {"Sección7", "Etiqueta7", "etiqueta", "Recibió Mercancia", 2835, 1110, 2565, 210},
    {"Sección7", "Texto4", "campo", "Usuario", 0, 1365, 2565, 210, "crece"},
};

// The purchase order: supplier, reference and observations on the left; the
// order's number, date, status and type in the title frame.
const QList<FilaDiseno> kOrdenCompra =
    FilasFechaYStatusDocumento() + kPieCompras
    + QList<FilaDiseno>{
        {"Sección6", "", "seccion", nullptr, kIgual, kIgual, kIgual, 2205},
        {"Sección6", "Forma2", "forma", nullptr, 7755, 465, 3030, 1260, "redondeado"},
        {"Sección6", "Forma5", "forma", nullptr, 0, 480, 7710, 1260, "redondeado"},
        {"Sección6", "Forma4", "forma", nullptr, 0, 1800, 10785, 375, "redondeado"},
        {"Sección6", "Etiqueta3", "etiqueta", "Proveedor:", 45, 615, 945, 240},
        {"Sección6", "Texto25", "campo", "NombreProveedor", 1035, 615, 6615, 240, "crece"},
        {"Sección6", "e10", "etiqueta", "Orden:", 7860, 615, 1350, 240},
        {"Sección6", "a10", "campo", "Orden", 9240, 615, 855, 240, "Arial 8.25 negrita"},
        {"Sección6", "e14", "etiqueta", "Referencia:", 45, 885, 945, 240},
        {"Sección6", "a14", "campo", "Referencia", 1035, 885, 3705, 240},
        {"Sección6", "Etiqueta16", "etiqueta", "Observaciones:", 45, 1155, 1230, 240},
        {"Sección6", "Texto28", "campo", "Obs", 1365, 1155, 6240, 525, "crece"},
        {"Sección6", "e13", "etiqueta", "Tipo:", 7860, 1425, 1350, 240},
        {"Sección6", "a13", "campo", "Tipo", 9240, 1425, 1425, 240},
        {"Sección6", "Etiqueta4", "etiqueta", "Marca", 5895, 1875, 900, 210},
        {"Sección6", "Etiqueta2", "etiqueta", "Cantidad", 0, 1890, 765, 210, "der"},
        {"Sección6", "Etiqueta1", "etiqueta", "Código", 855, 1890, 1380, 210},
        {"Sección6", "Etiqueta6", "etiqueta", "Descripción", 2265, 1890, 1260, 210},
        {"Sección6", "Etiqueta8", "etiqueta", "Línea", 6825, 1890, 900, 210},
        {"Sección6", "Etiqueta13", "etiqueta", "Ubicación", 7755, 1890, 900, 210},
        {"Sección6", "Etiqueta24", "etiqueta", "Precio", 8580, 1890, 1080, 210, "der"},
        {"Sección6", "Etiqueta25", "etiqueta", "Importe", 9690, 1890, 1020, 210, "der"},

        {"Sección1", "", "seccion", nullptr, kIgual, kIgual, kIgual, 250},
        {"Sección1", "Texto39", "campo", "Cantidad", 0, 0, 765, 210, "der;crece;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto38", "campo", "Codigo", 855, 0, 1380, 210, "crece;cap=n2"},
        {"Sección1", "Texto40", "campo", "Descripcion", 2265, 0, 3600, 210, "crece;cap=n2"},
        {"Sección1", "Texto1", "campo", "Marca", 5895, 0, 900, 210, "cap=n2"},
        {"Sección1", "Texto2", "campo", "Linea", 6825, 0, 900, 210, "cap=n2"},
        {"Sección1", "Texto6", "campo", "Ubicacion", 7755, 0, 900, 210, "cap=n2"},
        {"Sección1", "Texto41", "campo", "Precio", 8580, 0, 1080, 210, "der;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto42", "campo", "Importe", 9690, 0, 1020, 210, "der;fmt=#,##0.00;cap=n2"},

        {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, 1755, "junta"},
        {"Sección7", "Forma3", "forma", nullptr, 8010, 135, 2790, 1305, "redondeado"},
        {"Sección7", "Etiqueta5", "etiqueta", "Solicitó Mercancia", 0, 1110, 2565, 210},
        {"Sección7", "Etiqueta37", "etiqueta", "Total $", 8130, 1110, 1245, 210, "der"},
        {"Sección7", "Texto10", "campo", "Total", 9420, 1110, 1230, 210, "der;fmt=#,##0.00;Arial 8.25 negrita"},
    };

// The purchase: the supplier's invoice and delivery-note numbers, the
// supplier and the observations on the left; a fifth row for the movement
// (the warehouse that received the goods, or "GASTOS") in the title frame.
const QList<FilaDiseno> kCompra =
    FilasFechaYStatusDocumento() + kPieCompras
    + QList<FilaDiseno>{
        {"Sección6", "", "seccion", nullptr, kIgual, kIgual, kIgual, 2535},
        {"Sección6", "Forma2", "forma", nullptr, 7755, 465, 3030, 1590, "redondeado"},
        {"Sección6", "Forma5", "forma", nullptr, 0, 480, 7710, 1590, "redondeado"},
        {"Sección6", "Forma4", "forma", nullptr, 0, 2130, 10785, 375, "redondeado"},
        {"Sección6", "Etiqueta3", "etiqueta", "Factura Número:", 105, 615, 1380, 240},
        {"Sección6", "Texto25", "campo", "Factura", 1545, 615, 1335, 240, "crece"},
        {"Sección6", "e10", "etiqueta", "Compra:", 7860, 615, 1350, 240},
        {"Sección6", "a10", "campo", "Compra", 9240, 615, 855, 240, "Arial 8.25 negrita"},
        {"Sección6", "Etiqueta10", "etiqueta", "Remisión Número:", 105, 885, 1380, 240},
        {"Sección6", "Texto26", "campo", "Remision", 1545, 885, 1335, 240},
        {"Sección6", "Etiqueta14", "etiqueta", "Proveedor:", 105, 1155, 1230, 240},
        {"Sección6", "Texto27", "campo", "NombreProveedor", 1380, 1155, 6210, 240},
        {"Sección6", "Etiqueta16", "etiqueta", "Observaciones:", 105, 1425, 1230, 240},
        {"Sección6", "Texto28", "campo", "Obs", 1380, 1425, 6210, 525, "crece"},
        {"Sección6", "e13", "etiqueta", "Tipo:", 7860, 1425, 1350, 240},
        {"Sección6", "a13", "campo", "Tipo", 9240, 1425, 1425, 240},
        {"Sección6", "Etiqueta11", "etiqueta", "Movimiento:", 7860, 1700, 1350, 240},
        {"Sección6", "Texto5", "campo", "Movimiento", 9240, 1700, 1425, 240},
        {"Sección6", "Etiqueta2", "etiqueta", "Cantidad", 0, 2220, 900, 210, "der"},
        {"Sección6", "Etiqueta8", "etiqueta", "Uda", 960, 2220, 495, 210, "cen"},
        {"Sección6", "Etiqueta1", "etiqueta", "Código", 1515, 2220, 1830, 210},
        {"Sección6", "Etiqueta6", "etiqueta", "Descripción", 3375, 2220, 1260, 210},
        {"Sección6", "Etiqueta24", "etiqueta", "Precio", 8355, 2220, 1110, 210, "der"},
        {"Sección6", "Etiqueta25", "etiqueta", "Importe", 9555, 2220, 1155, 210, "der"},

        // The page number of this layout stands a little right of the others'.
        {"Sección3", "Pagina", "", nullptr, 4950},

        {"Sección1", "", "seccion", nullptr, kIgual, kIgual, kIgual, 250},
        {"Sección1", "Texto39", "campo", "Cantidad", 0, 0, 900, 210, "der;crece;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto2", "campo", "Unidad", 960, 0, 495, 210, "cen;cap=n2"},
        {"Sección1", "Texto38", "campo", "Codigo", 1515, 0, 1830, 210, "crece;cap=n2"},
        {"Sección1", "Texto40", "campo", "Descripcion", 3375, 0, 4950, 210, "crece;cap=n2"},
        {"Sección1", "Texto41", "campo", "Precio", 8355, 0, 1110, 210, "der;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto42", "campo", "Importe", 9555, 0, 1155, 210, "der;fmt=#,##0.00;cap=n2"},

        {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, 1755, "junta"},
        {"Sección7", "Forma3", "forma", nullptr, 8010, 135, 2790, 1590, "redondeado"},
        {"Sección7", "Etiqueta5", "etiqueta", "Capturó Movimiento", 0, 1110, 2565, 210},
        {"Sección7", "Etiqueta37", "etiqueta", "Retención $", 8130, 1110, 1245, 210, "der"},
        {"Sección7", "Texto10", "campo", "Retencion", 9420, 1110, 1230, 210, "der;fmt=#,##0.00"},
        {"Sección7", "Etiqueta4", "etiqueta", "Total $", 8130, 1395, 1245, 210, "der"},
        {"Sección7", "Texto1", "campo", "Total", 9420, 1395, 1230, 210, "der;fmt=#,##0.00;Arial 8.25 negrita"},
    };

// The supplier credit note: the supplier's fiscal address field by field;
// each line with the purchase it refers to and that purchase's delivery-note
// and invoice numbers; the amount in words under the observations.
const QList<FilaDiseno> kNotaProveedor =
    FilasFechaYStatusDocumento()
    + QList<FilaDiseno>{
        {"Sección6", "", "seccion", nullptr, kIgual, kIgual, kIgual, 2370},
        {"Sección6", "Forma2", "forma", nullptr, 7755, 465, 3030, 1290, "redondeado"},
        {"Sección6", "Forma5", "forma", nullptr, 0, 480, 7710, 1290, "redondeado"},
        {"Sección6", "Forma4", "forma", nullptr, 0, 1980, 10785, 375, "redondeado"},
        {"Sección6", "Etiqueta3", "etiqueta", "Proveedor:", 60, 615, 885, 240},
        {"Sección6", "Texto25", "campo", "Nombre", 975, 615, 4545, 240, "crece"},
        {"Sección6", "Etiqueta31", "etiqueta", "RFC:", 5685, 615, 735, 240},
        {"Sección6", "Texto32", "campo", "Rfc", 6450, 615, 1155, 240},
        {"Sección6", "e10", "etiqueta", "Nota:", 7860, 615, 1350, 240},
        {"Sección6", "a10", "campo", "Nota", 9240, 615, 855, 240, "Arial 8.25 negrita"},
        {"Sección6", "Etiqueta10", "etiqueta", "Calle:", 60, 885, 885, 240},
        {"Sección6", "Texto26", "campo", "Calle", 975, 885, 4545, 240},
        {"Sección6", "Etiqueta32", "etiqueta", "No. Ext:", 5685, 885, 735, 240},
        {"Sección6", "Texto33", "campo", "NoExterior", 6450, 885, 1155, 240},
        {"Sección6", "Etiqueta14", "etiqueta", "Colonia:", 60, 1155, 885, 240},
        {"Sección6", "Texto27", "campo", "Colonia", 975, 1155, 4545, 240},
        {"Sección6", "Etiqueta33", "etiqueta", "No. Int:", 5685, 1155, 735, 240},
        {"Sección6", "Texto34", "campo", "NoInterior", 6450, 1155, 1155, 240},
        {"Sección6", "Etiqueta16", "etiqueta", "Mpio:", 60, 1425, 885, 240},
        {"Sección6", "Texto28", "campo", "Municipio", 975, 1425, 1950, 240},
        {"Sección6", "Etiqueta35", "etiqueta", "Estado:", 2985, 1425, 855, 240, "der"},
        {"Sección6", "Texto30", "campo", "Estado", 3900, 1425, 1620, 240},
        {"Sección6", "Etiqueta34", "etiqueta", "C.P.:", 5685, 1425, 735, 240},
        {"Sección6", "Texto35", "campo", "CodigoPostal", 6450, 1425, 1155, 240},
        {"Sección6", "Etiqueta2", "etiqueta", "Cantidad", 0, 2070, 765, 210, "der"},
        {"Sección6", "Etiqueta1", "etiqueta", "Código", 825, 2070, 990, 210},
        {"Sección6", "Etiqueta6", "etiqueta", "Descripción", 1860, 2070, 2430, 210},
        {"Sección6", "Etiqueta4", "etiqueta", "Compra", 5580, 2070, 855, 210, "cen"},
        {"Sección6", "Etiqueta8", "etiqueta", "Remisión", 6465, 2070, 1020, 210, "cen"},
        {"Sección6", "Etiqueta13", "etiqueta", "Factura", 7515, 2070, 1020, 210, "cen"},
        {"Sección6", "Etiqueta24", "etiqueta", "Precio", 8580, 2070, 1050, 210, "der"},
        {"Sección6", "Etiqueta25", "etiqueta", "Importe", 9660, 2070, 1050, 210, "der"},

        {"Sección1", "", "seccion", nullptr, kIgual, kIgual, kIgual, 250},
        {"Sección1", "Texto39", "campo", "Cantidad", 0, 0, 765, 210, "der;crece;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto38", "campo", "Codigo", 825, 0, 990, 210, "crece;cap=n2"},
        {"Sección1", "Texto40", "campo", "Descripcion", 1860, 0, 3690, 210, "crece;cap=n2"},
        {"Sección1", "Texto1", "campo", "Compra", 5580, 0, 855, 210, "cen;cap=n2"},
        {"Sección1", "Texto2", "campo", "Rem", 6465, 0, 1020, 210, "cen;cap=n2"},
        {"Sección1", "Texto5", "campo", "Fac", 7515, 0, 1020, 210, "cen;cap=n2"},
        {"Sección1", "Texto41", "campo", "Precio", 8580, 0, 1050, 210, "der;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto42", "campo", "Importe", 9660, 0, 1050, 210, "der;fmt=#,##0.00;cap=n2"},

        {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, 3276, "junta"},
        {"Sección7", "Forma3", "forma", nullptr, 8010, 0, 2790, 1335, "redondeado"},
        {"Sección7", "Forma6", "forma", nullptr, 0, 945, 7650, 285, "redondeado"},
        {"Sección7", "Línea1", "linea", nullptr, 420, 2796, 2595, 0},
        {"Sección7", "Línea2", "linea", nullptr, 4050, 2796, 2595, 0},
        {"Sección7", "Línea3", "linea", nullptr, 7680, 2796, 2595, 0},
        {"Sección7", "tob", "campo", "Obs", 30, 120, 7530, 660},
        {"Sección7", "Etiqueta26", "etiqueta", "Descuento $", 8130, 120, 1245, 210, "der"},
        {"Sección7", "Texto3", "campo", "Descuento", 9420, 120, 1230, 210, "der;fmt=#,##0.00"},
        {"Sección7", "Etiqueta28", "etiqueta", "SubTotal $", 8130, 405, 1245, 210, "der"},
        {"Sección7", "Texto8", "campo", "SubTotal", 9420, 405, 1230, 210, "der;fmt=#,##0.00"},
        {"Sección7", "Etiqueta29", "etiqueta", "IVA $", 8130, 690, 1245, 210, "der"},
        {"Sección7", "Texto9", "campo", "Iva", 9420, 690, 1230, 210, "der;fmt=#,##0.00"},
        {"Sección7", "Etiqueta37", "etiqueta", "Total $", 8130, 975, 1245, 210, "der"},
        {"Sección7", "Texto10", "campo", "Total", 9420, 975, 1230, 210, "der;fmt=#,##0.00;Arial 8.25 negrita"},
        {"Sección7", "l9", "etiqueta", "", 30, 1020, 7515, 165, "Arial 6.75 negrita"},
        {"Sección7", "Etiqueta7", "etiqueta", "Realizó:", 420, 2841, 1305, 210},
        {"Sección7", "Etiqueta9", "etiqueta", "Recibió", 4050, 2841, 1305, 210},
        {"Sección7", "Etiqueta11", "etiqueta", "Autorizó", 7680, 2841, 1305, 210},
        {"Sección7", "Texto4", "campo", "Usuario", 420, 3066, 2355, 210},
    };

// The counter-receipt: one line per purchase covered; the total with its
// amount in words, the company's review and payment days, the warning and
// the two signatures.
const QList<FilaDiseno> kContraRecibo =
    FilasFechaYStatusDocumento()
    + QList<FilaDiseno>{
        {"Sección6", "", "seccion", nullptr, kIgual, kIgual, kIgual, 2310},
        {"Sección6", "Forma2", "forma", nullptr, 7755, 465, 3030, 1350, "redondeado"},
        {"Sección6", "Forma5", "forma", nullptr, 0, 480, 7710, 1350, "redondeado"},
        {"Sección6", "Forma4", "forma", nullptr, 0, 1905, 10785, 375, "redondeado"},
        {"Sección6", "Etiqueta14", "etiqueta", "Proveedor:", 105, 615, 885, 240},
        {"Sección6", "Texto27", "campo", "NombreProveedor", 1050, 615, 6540, 240},
        {"Sección6", "e10", "etiqueta", "ContraRecibo:", 7860, 615, 1350, 240},
        {"Sección6", "a10", "campo", "ContraRecibo", 9240, 615, 855, 240, "Arial 8.25 negrita"},
        {"Sección6", "Etiqueta3", "etiqueta", "Observaciones:", 105, 885, 1260, 240},
        {"Sección6", "Texto25", "campo", "Obs", 1455, 885, 6135, 795, "crece"},
        {"Sección6", "Etiqueta16", "etiqueta", "Ampara:", 7860, 1425, 1350, 240},
        {"Sección6", "Texto28", "campo", "Facturas", 9240, 1425, 345, 240, "crece"},
        {"Sección6", "Etiqueta31", "etiqueta", "Facturas", 9615, 1425, 1050, 240},
        {"Sección6", "Etiqueta2", "etiqueta", "Fecha Factura", 0, 1995, 1425, 210, "cen"},
        {"Sección6", "Etiqueta1", "etiqueta", "Factura", 1635, 1995, 1080, 210},
        {"Sección6", "Etiqueta6", "etiqueta", "Remisión", 2895, 1995, 1050, 210},
        {"Sección6", "Etiqueta25", "etiqueta", "Total $", 4080, 1995, 1230, 210, "der"},
        {"Sección6", "Etiqueta24", "etiqueta", "Fecha de Pago", 5565, 1995, 1740, 210, "cen"},

        // The page number of this layout stands a little left of the others'.
        {"Sección3", "Pagina", "", nullptr, 4875},

        {"Sección1", "", "seccion", nullptr, kIgual, kIgual, kIgual, 250},
        {"Sección1", "Texto39", "campo", "Fecha", 0, 0, 1425, 210, "cen;fmt=dd mmm yyyy;cap=n2"},
        {"Sección1", "Texto38", "campo", "Fac", 1635, 0, 1080, 210, "cap=n2"},
        {"Sección1", "Texto40", "campo", "Rem", 2895, 0, 1050, 210, "crece;cap=n2"},
        {"Sección1", "Texto42", "campo", "Total", 4080, 0, 1230, 210, "der;crece;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto41", "campo", "FechaAPagar", 5565, 0, 1740, 210, "cen;fmt=dd mmm yyyy;cap=n2"},

        {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, 2870, "junta"},
        {"Sección7", "Línea3", "linea", nullptr, 0, 36, 10785, 0},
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
    return ImporteConLetra(filas.valor(0, QStringLiteral("total")).toDouble(), QStringLiteral("MXN"));
}

} // namespace

const QList<LayoutDocumento> &LayoutsCompras()
{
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
             if (!filas.vacia())
                 diseno.fijarTexto(QStringLiteral("l9"), totalConLetra(filas));
         }},
        // Its preview is captioned "Compra", as the counter-receipt list has
        // always shown it.
        {QStringLiteral("PrnVerContraRecibos1"), QStringLiteral("Compra"), QStringLiteral("C O N T R A - R E C I B O"),
         kContraRecibo, &ComandoContraReciboImpreso,
         [](DisenoReporte &diseno, const FilasReporte &filas, const Empresa &empresa) {
             if (filas.vacia())
                 return;
             diseno.fijarTexto(QStringLiteral("Letra"), totalConLetra(filas));
             diseno.fijarTexto(QStringLiteral("Revision"), QStringLiteral("Revisión los días: ") + empresa.Revision);
             diseno.fijarTexto(QStringLiteral("Pagos"), QStringLiteral("Pago los días: ") + empresa.Pagos);
         }},
    };
    return layouts;
}
