/*
 * Builds the fixed print layouts of invoices and credit notes from tables of rows. DisenoFijo
 * resolves the name, gets the empty bands from BandasDisenoFijo, fills them with kCfdiNormal and
 * then applies difference tables chosen by the name's prefix and ending. AplicarFilasDiseno
 * carries out each row on the design as the rows before it left it, so the order of the tables
 * matters: a row with an empty type can only alter a control that is already there. The tables are
 * built at program start in the order they stand, so one that is joined into another must be
 * defined above it.
 */
#include "printing/facturas/formatos/disenosfijos.h"

#include "platform/error.h"

#include <QStringList>

namespace {

// One letter keeps the tables narrow. In a row that alters a control it keeps the present value;
// in a row that creates one it leaves the default of ControlReporte. A row for Forma4 with K, 3375
// moves the top edge to 3375 and leaves the left edge alone.
constexpr int K = kIgual;

// Rows that remove the controls named from the band.
QList<FilaDiseno> quitar(const char *seccion, std::initializer_list<const char *> nombres)
{
    // A removal is strict: AplicarFilasDiseno throws when the band has no control of that name. A
    // table made here can therefore be applied only while all its controls are in place, and not
    // twice on one design.
    QList<FilaDiseno> filas;
    for (const char *nombre : nombres)
        filas.append({seccion, nombre, "quitar"});
    return filas;
}

// Rows that give every control named the same left, top, width and height,
// each kept where it is K.
QList<FilaDiseno> igualar(const char *seccion, std::initializer_list<const char *> nombres, int izquierda, int arriba,
                          int ancho = K, int alto = K)
{
    // The empty type makes these rows edits of existing controls, and the null sample leaves
    // captions and fields as they are. For Etiqueta6 and Etiqueta7 with K, 2340, K, 135, both get
    // top 2340 and height 135 and keep their own left edges and widths.
    QList<FilaDiseno> filas;
    for (const char *nombre : nombres)
        filas.append({seccion, nombre, "", nullptr, izquierda, arriba, ancho, alto});
    return filas;
}

// The grouped layouts' heading of each delivery note: its key across the
// band.
const QList<FilaDiseno> kEncabezadoRemision = {
    {"Sección8", "", "seccion", nullptr, K, K, K, 290},
    {"Sección8", "n2", "campo", "remision", 0, 15, 10740, 210, "cap=n2"},
};

// The totals' captions of the CBB layouts, at the left of their amounts.
const QList<FilaDiseno> kEtiquetasTotalesCbb = {
    {"Sección7", "e1", "", nullptr, 8130, 120, 1245, 210},
    {"Sección7", "e2", "", nullptr, 8130, 405, 1245, 210},
    {"Sección7", "e3", "", nullptr, 8130, 690, 1245, 210},
    {"Sección7", "e6", "", nullptr, 8130, 975, 1245, 210, "nombre=e4"},
};

// The CFDI invoice, normal: the layout every other one is told against.
const QList<FilaDiseno> kCfdiNormal = {
    {"Sección4", "", "seccion", nullptr, K, K, K, 0},
    {"Sección2", "", "seccion", nullptr, K, K, K, 0},
    {"Sección6", "", "seccion", nullptr, K, K, K, 4035},
    {"Sección6", "Image1", "imagen", nullptr, 0, 0, 4650, 2070, "alinimg=7;zoom"},
    {"Sección6", "l0", "etiqueta", "", 4710, 0, 6075, 500, "der;crece;Arial 11.25 negrita"},
    {"Sección6", "l1", "etiqueta", "", 4710, 570, 6075, 1497, "der"},
    {"Sección6", "Forma5", "forma", nullptr, 0, 2100, 10785, 1500, "rectangulo"},
    {"Sección6", "e00", "etiqueta", "F A C T U R A", 8325, 2097, 2460, 273, "cen;Arial 9 negrita;borde;gris"},
    {"Sección6", "Etiqueta3", "etiqueta", "Nombre:", 60, 2220, 765, 210},
    {"Sección6", "Texto25", "campo", "ReceptorCliente", 855, 2220, 7425, 210, "crece"},
    {"Sección6", "No", "etiqueta", "No.", 8325, 2382, 690, 288, "Arial 14.25"},
    {"Sección6", "Texto4", "campo", "Factura", 9045, 2382, 1725, 303, "Arial 14.25 negrita"},
    {"Sección6", "Etiqueta10", "etiqueta", "Dirección:", 60, 2490, 765, 210},
    {"Sección6", "Texto26", "campo", "Direccion", 855, 2490, 7425, 210},
    {"Sección6", "Etiqueta14", "etiqueta", "Ciudad:", 60, 2760, 765, 210},
    {"Sección6", "Texto27", "campo", "Municipio", 855, 2760, 5370, 210},
    {"Sección6", "Etiqueta31", "etiqueta", "Rfc:", 6270, 2760, 450, 210, "der"},
    {"Sección6", "Texto32", "campo", "ReceptorRfc", 6750, 2760, 1410, 210},
    {"Sección6", "Etiqueta4", "etiqueta", "Fecha:", 8190, 2760, 690, 210, "der"},
    {"Sección6", "Texto5", "campo", "Hora", 8895, 2760, 1875, 210, "fmt=dd mmm yyyy hh:mm:ss am/pm"},
    {"Sección6", "Etiqueta26", "etiqueta", "Agente:", 60, 3030, 765, 210},
    {"Sección6", "Texto10", "campo", "NombreAgente", 855, 3030, 4335, 210},
    {"Sección6", "Etiqueta28", "etiqueta", "Tel:", 5400, 3030, 405, 210, "der"},
    {"Sección6", "Texto12", "campo", "Telefonos", 5850, 3030, 2310, 210},
    {"Sección6", "Etiqueta27", "etiqueta", "Vence:", 8190, 3030, 690, 210, "der;Arial 8.25 negrita"},
    {"Sección6", "Texto11", "campo", "Vence", 8895, 3030, 1875, 210, "Arial 8.25 negrita;fmt=dd MMM yyyy"},
    {"Sección6", "Etiqueta9", "etiqueta", "Método de Pago:", 60, 3300, 1260, 210},
    {"Sección6", "Texto1", "campo", "MetodoDePago", 1350, 3300, 2775, 210},
    {"Sección6", "Etiqueta11", "etiqueta", "No Cta Pago:", 4200, 3300, 1020, 210, "der"},
    {"Sección6", "Texto3", "campo", "NumCtaPago", 5265, 3300, 1500, 210},
    {"Sección6", "Etiqueta17", "etiqueta", "Plazo:", 6840, 3300, 555, 210, "der"},
    {"Sección6", "Texto7", "campo", "PlazoDias", 7425, 3300, 630, 210},
    {"Sección6", "Etiqueta16", "etiqueta", "Condiciones de Pago:", 8100, 3300, 1680, 210, "der"},
    {"Sección6", "Texto6", "campo", "CondicionesDePago", 9810, 3300, 960, 210},
    {"Sección6", "Forma4", "forma", nullptr, 0, 3645, 10785, 375, "redondeado;gris"},
    {"Sección6", "Etiqueta2", "etiqueta", "Cantidad", 0, 3735, 825, 210, "der"},
    {"Sección6", "Etiqueta8", "etiqueta", "Unidad", 900, 3735, 700, 210, "cen"},
    {"Sección6", "Etiqueta5", "etiqueta", "Código", 1635, 3735, 1455, 210},
    {"Sección6", "Etiqueta1", "etiqueta", "Descripción", 3120, 3735, 4710, 210, "cen"},
    {"Sección6", "Etiqueta24", "etiqueta", "Precio Unitario", 7860, 3735, 1095, 210, "der"},
    {"Sección6", "Etiqueta23", "etiqueta", "Dcto %", 8985, 3735, 645, 210, "der"},
    {"Sección6", "Etiqueta25", "etiqueta", "Importe", 9660, 3735, 1050, 210, "der"},

    {"Sección1", "", "seccion", nullptr, K, K, K, 250},
    {"Sección1", "Texto39", "campo", "Cantidad", 0, 0, 825, 210, "der;crece;fmt=#,##0.00"},
    {"Sección1", "Texto2", "campo", "Unidad", 900, 0, 700, 210, "cen;fmt=#,##0.00"},
    {"Sección1", "Texto8", "campo", "Codigo", 1635, 0, 1455, 210, "crece"},
    {"Sección1", "Texto40", "campo", "Descripcion", 3120, 0, 4710, 210, "crece"},
    {"Sección1", "Texto41", "campo", "Precio1", 7860, 0, 1095, 210, "der;fmt=#,##0.00"},
    {"Sección1", "Texto9", "campo", "Dcto", 8985, 0, 645, 210, "der;fmt=#,##0.00"},
    {"Sección1", "Texto42", "campo", "SubTotal1", 9660, 0, 1050, 210, "der;fmt=#,##0.00"},

    {"Sección7", "", "seccion", nullptr, K, K, K, 4515, "junta"},
    {"Sección7", "d0", "etiqueta", "", 1065, 0, 6780, 375, "crece;Arial 6.75"},
    {"Sección7", "Forma3", "forma", nullptr, 8010, 0, 2790, 1335, "redondeado;gris"},
    {"Sección7", "e1", "etiqueta", "Descuento $", 8085, 120, 1290, 210, "der"},
    {"Sección7", "t1", "campo", "Descuento1", 9450, 120, 1260, 210, "der;fmt=#,##0.00"},
    {"Sección7", "e44", "etiqueta", "Retención IVA $", 4458, 405, 2007, 210, "der;Courier New 9;oculto"},
    {"Sección7", "t44", "campo", "Retencion IVA $", 6495, 405, 1080, 210, "der;fmt=#,##0.00;oculto"},
    {"Sección7", "e2", "etiqueta", "SubTotal $", 8085, 405, 1290, 210, "der"},
    {"Sección7", "t2", "campo", "SubTotal1", 9450, 405, 1260, 210, "der;fmt=#,##0.00"},
    {"Sección7", "e55", "etiqueta", "Retención ISR $", 4458, 615, 2007, 210, "der;Courier New 9;oculto"},
    {"Sección7", "t55", "campo", "Retencion ISR $", 6495, 615, 1080, 210, "der;fmt=#,##0.00;oculto"},
    {"Sección7", "e3", "etiqueta", "IVA $", 8085, 690, 1290, 210, "der"},
    {"Sección7", "t3", "campo", "Iva1", 9450, 690, 1260, 210, "der;fmt=#,##0.00"},
    {"Sección7", "e66", "etiqueta", "Retención CED $", 4458, 825, 2007, 210, "der;Courier New 9;oculto"},
    {"Sección7", "t66", "campo", "Retencion CED $", 6495, 825, 1080, 210, "der;fmt=#,##0.00;oculto"},
    {"Sección7", "e6", "etiqueta", "Total $", 8085, 975, 1290, 210, "der"},
    {"Sección7", "t6", "campo", "Total1", 9450, 975, 1260, 210, "der;Arial 8.25 negrita;fmt=#,##0.00"},
    {"Sección7", "Forma6", "forma", nullptr, 0, 1080, 7650, 285, "redondeado"},
    {"Sección7", "l9", "etiqueta", "Letra", 30, 1155, 7515, 165, "Arial 6.75"},
    {"Sección7", "e17", "etiqueta",
     "La reproducción no autorizada de este comprobante constituye un delito en los términos de las "
     "disposiciones fiscales",
     0, 1430, 7650, 475, "cen;Arial 6.75"},
    {"Sección7", "e40", "etiqueta", "Pago en una sola exhibición", 8025, 1710, 2730, 195, "cen"},
    {"Sección7", "d1", "etiqueta", "Régimen Fiscal:", 0, 1935, 7650, 195, "Arial 6.75"},
    {"Sección7", "l2", "etiqueta", "", 0, 2160, 10755, 195, "Arial 6.75"},
    {"Sección7", "l3", "etiqueta", "", 0, 2385, 10755, 195, "Arial 6.75"},
    {"Sección7", "Etiqueta6", "etiqueta", "Folio Fiscal / UUID:", 0, 2625, 1620, 150, "Arial 6.75 negrita"},
    {"Sección7", "Etiqueta7", "etiqueta", "Fecha Timbrado:", 3510, 2625, 1395, 150, "Arial 6.75 negrita"},
    {"Sección7", "Etiqueta18", "etiqueta", "Certificado SAT:", 5790, 2625, 1695, 150, "Arial 6.75 negrita"},
    {"Sección7", "Etiqueta20", "etiqueta", "Certificado del Emisor:", 8265, 2625, 1695, 150, "Arial 6.75 negrita"},
    {"Sección7", "Texto16", "campo", "UUID", 0, 2775, 3360, 165, "crece;Arial 6.75"},
    {"Sección7", "Texto17", "campo", "FechaTimbrado", 3510, 2775, 1920, 165, "crece;Arial 6.75"},
    {"Sección7", "Texto18", "campo", "noCertificadoSat", 5790, 2775, 2115, 165, "crece;Arial 6.75"},
    {"Sección7", "Texto19", "campo", "noCertificado", 8265, 2775, 2115, 165, "crece;Arial 6.75"},
    {"Sección7", "e19", "etiqueta", "Sello Digital:", 0, 2985, 1620, 150, "Arial 6.75 negrita"},
    {"Sección7", "Texto14", "campo", "sello", 0, 3135, 10800, 330, "crece;Arial 6.75"},
    {"Sección7", "Etiqueta19", "etiqueta", "Sello Digital del SAT:", 0, 3510, 1620, 150, "Arial 6.75 negrita"},
    {"Sección7", "Texto15", "campo", "selloSAT", 0, 3660, 10800, 330, "crece;Arial 6.75"},
    {"Sección7", "e18", "etiqueta", "Cadena Original del Complemento de Certificación Digital del SAT:", 0, 4035, 7830,
     150, "Arial 6.75 negrita"},
    {"Sección7", "Texto13", "campo", "CadenaOriginalSAT", 0, 4185, 10800, 330, "crece;Arial 6.75"},

    {"Sección3", "", "seccion", nullptr, K, K, K, 225},
    {"Sección3", "Etiqueta22", "etiqueta", "Este documento es una representación impresa de un CFDi", 0, 0, 6345, 225,
     "Arial 9 negrita"},
    {"Sección3", "Etiqueta21", "etiqueta", "Página %p/%P", 8745, 0, 2055, 225, "der"},

    {"Sección5", "", "seccion", nullptr, K, K, K, 2295, "junta"},
    {"Sección5", "Forma8", "forma", nullptr, 0, 0, 8880, 420, "redondeado"},
    {"Sección5", "d43", "etiqueta", "Realizar Pago", 90, 135, 8715, 195, "crece;Arial 6.75;oculto"},
    {"Sección5", "Image2", "imagen", nullptr, 8895, 0, 1890, 1770, "recortar"},
    {"Sección5", "Forma9", "forma", nullptr, 0, 465, 8880, 1830, "redondeado"},
    {"Sección5", "Etiqueta15", "etiqueta", "PAGARE", 135, 510, 1185, 255, "Arial 11.25 negrita"},
    {"Sección5", "d44", "etiqueta", "", 135, 825, 8685, 900, "crece;Arial 6.75"},
    {"Sección5", "Etiqueta12", "etiqueta", "Efecto fiscales al pago", 8895, 1755, 1890, 210, "cen;Arial 6.75"},
    {"Sección5", "Línea2", "linea", nullptr, 2820, 1815, 6015, 0},
    {"Sección5", "d45", "etiqueta", "Deudor =", 120, 1920, 8685, 210, "der"},
};

// The agent row of the invoice header, which only the CFDI normal invoice
// prints.
const QList<FilaDiseno> kSinAgente = quitar(
    "Sección6", {"Etiqueta26", "Texto10", "Etiqueta28", "Texto12", "Etiqueta27", "Texto11"});

// The three retention captions (e44, e55, e66) with their amounts (t44, t55, t66), which
// kCfdiNormal creates hidden. The CFD invoices and the ungrouped CFDI ones skip this table, so
// they keep the hidden boxes under those names.
const QList<FilaDiseno> kSinRetenciones = quitar("Sección7", {"e44", "t44", "e55", "t55", "e66", "t66"});

// The stamp block of the tax authority.
const QList<FilaDiseno> kSinTimbre = quitar("Sección7", {"Texto13", "Texto14", "Texto15", "Texto16", "Texto17",
                                                         "Texto18", "Texto19", "e18", "e19", "Etiqueta6", "Etiqueta7",
                                                         "Etiqueta18", "Etiqueta19", "Etiqueta20"});

// The issuer's own seal data of a CFD, in the place of the stamp block.
const QList<FilaDiseno> kSelloCfd = {
    {"Sección7", "e19", "etiqueta", "Sello Digital:", 0, 2700, 1245, 150, "Arial 6.75 negrita"},
    {"Sección7", "Etiqueta6", "etiqueta", "No. Certificado:", 1701, 2700, 1104, 150, "der;Arial 6.75 negrita"},
    {"Sección7", "Texto16", "campo", "NoCertificado", 2841, 2700, 1794, 150, "crece;Arial 6.75"},
    {"Sección7", "Etiqueta7", "etiqueta", "No. de Aprobación:", 4785, 2700, 1515, 150, "der;Arial 6.75 negrita"},
    {"Sección7", "Texto17", "campo", "NoAprobacion", 6330, 2700, 1470, 150, "crece;Arial 6.75"},
    {"Sección7", "Etiqueta18", "etiqueta", "Año de Aprobación:", 8010, 2700, 1530, 150, "der;Arial 6.75 negrita"},
    {"Sección7", "Texto18", "campo", "AnoAprobacion", 9570, 2700, 1200, 150, "crece;Arial 6.75"},
    {"Sección7", "Texto14", "campo", "sello", 0, 2850, 10800, 330, "crece;Arial 6.75"},
    {"Sección7", "Etiqueta19", "etiqueta", "Cadena Original:", 0, 3270, 1620, 150, "Arial 6.75 negrita"},
    {"Sección7", "Texto15", "campo", "CadenaOriginal", 0, 3420, 10800, 855, "crece;Arial 6.75"},
};

// The receiver block spaced anew, once the agent row is gone (credit notes,
// CFD and grouped CFDI invoices).
const QList<FilaDiseno> kReceptorAngosto =
    QList<FilaDiseno>{
        {"Sección6", "", "seccion", nullptr, K, K, K, 3765},  {"Sección6", "Forma5", "", nullptr, K, K, K, 1230},
        {"Sección6", "Etiqueta3", "", nullptr, K, K, 795},    {"Sección6", "Etiqueta10", "", nullptr, K, K, 795},
        {"Sección6", "Etiqueta14", "", nullptr, K, K, 795},   {"Sección6", "Texto25", "", nullptr, 945, K, 7200},
        {"Sección6", "Texto26", "", nullptr, 945, K, 7200},   {"Sección6", "Texto27", "", nullptr, 945, K, 3945},
        {"Sección6", "Etiqueta31", "", "RFC:", 5295, K, 600}, {"Sección6", "Texto32", "", nullptr, 5940},
        {"Sección6", "Etiqueta4", "", nullptr, 7965, K, 855}, {"Sección6", "Texto5", "", nullptr, 8850, K, 1920},
    }
    + igualar("Sección6",
              {"Etiqueta9", "Texto1", "Etiqueta11", "Texto3", "Etiqueta17", "Texto7", "Etiqueta16", "Texto6"}, K, 3030);

// The credit note of the CFDI scheme against the CFDI invoice.
const QList<FilaDiseno> kNotaCfdi =
    QList<FilaDiseno>{
        {"Sección6", "e00", "", "N O T A   D E   C R E D I T O"},
        {"Sección6", "Texto4", "", "Nota"},
        {"Sección6", "Forma4", "", nullptr, K, 3375},
        {"Sección6", "Etiqueta2", "", nullptr, K, 3465, 855},
        {"Sección6", "Etiqueta1", "", nullptr, K, 3465, 4215},
        {"Sección6", "Etiqueta23", "", "Factura", 7380, 3465, 975, K, "cen"},
        {"Sección6", "Etiqueta24", "", nullptr, 8385, 3465, 1245},
        {"Sección1", "Texto39", "", nullptr, K, K, 855},
        {"Sección1", "Texto40", "", nullptr, K, K, 4215},
        {"Sección1", "Texto9", "", "Factura", 7380, K, 975, K, "cen;fmt="},
        {"Sección1", "Texto41", "", nullptr, 8385, K, 1245},
        {"Sección1", "Texto42", "", "Importe1"},
        {"Sección7", "", "seccion", nullptr, K, K, K, 5480, "junta"},
        {"Sección7", "d0", "", nullptr, 0, K, 7650, K, "fijo"},
        {"Sección7", "Forma6", "", nullptr, K, 945},
        {"Sección7", "l9", "", nullptr, K, 1020},
        {"Sección7", "t6", "", nullptr, 9465},
        {"Sección7", "Texto14", "", nullptr, K, K, 8805, 650},
        {"Sección7", "Etiqueta19", "", nullptr, K, 3945},
        {"Sección7", "Texto15", "", nullptr, K, 4095, 8805, 425},
        {"Sección7", "e18", "", nullptr, K, 4710},
        {"Sección7", "Texto13", "", nullptr, K, 4860, 8805, 620},
        {"Sección7", "Image2", "imagen", nullptr, 8850, 3135, 1890, 1770, "recortar"},
        {"Sección7", "Etiqueta12", "etiqueta", "Efecto fiscales al pago", 8850, 4950, 1890, 210, "cen;Arial 6.75"},
        {"Sección5", "", "vaciar"},
        {"Sección5", "", "seccion", nullptr, K, K, K, 5, "suelta"},
    }
    + quitar("Sección6", {"Etiqueta17", "Texto7"})
    + igualar("Sección6", {"Etiqueta8", "Etiqueta5", "Etiqueta25"}, K, 3465);

// The credit note of the CFD scheme against the CFDI credit note.
const QList<FilaDiseno> kNotaCfd = {
    {"Sección7", "", "seccion", nullptr, K, K, K, 4310, "junta"},
    {"Sección7", "Image2", "quitar"},
    {"Sección7", "Etiqueta12", "quitar"},
    {"Sección7", "t6", "", nullptr, 9450},
    {"Sección3", "Etiqueta22", "", "Este documento es una representación impresa de un CFD"},
};

// The credit note of the CBB scheme against the CFDI credit note.
const QList<FilaDiseno> kNotaCbb =
    QList<FilaDiseno>{
        {"Sección6", "Forma5", "", nullptr, K, 2097},
        {"Sección6", "Forma4", "", nullptr, K, 3372},
        {"Sección6", "Etiqueta2", "", nullptr, K, 3462},
        {"Sección6", "Etiqueta25", "", nullptr, K, 3462},
        {"Sección1", "Texto9", "", nullptr, K, K, K, K, "nombre=Texto7"},
        {"Sección7", "", "seccion", nullptr, K, K, K, 2465, "junta"},
        {"Sección7", "Image2", "", nullptr, 0, 0, 1890, 1770, "zoom"},
        {"Sección7", "Etiqueta12", "", nullptr, 0, 1755, 1890, 210},
        {"Sección7", "d0", "", nullptr, 1995, 0, 5655, 710},
        {"Sección7", "Forma6", "", nullptr, 1980, 945, 5670, 285},
        {"Sección7", "l9", "", nullptr, 2070, 1020, 5475, 165},
        // Narrower than the legend: it wraps within its two lines.
        {"Sección7", "e17", "", nullptr, 1980, 1310, 5670, 330, "crece"},
        {"Sección7", "e40", "", nullptr, 8025, 1425, 2730, 195},
        {"Sección7", "d1", "", nullptr, 1995, 1770, 5865, 195},
        {"Sección7", "l2", "", nullptr, 0, 1995, 10770, 195, "crece"},
        {"Sección7", "l3", "", nullptr, 0, 2220, 10770, 195, "crece"},
    }
    + kEtiquetasTotalesCbb
    + QList<FilaDiseno>{
        {"Sección7", "t1", "", nullptr, 9450, 120, 1260, 210, "nombre=Texto9"},
        {"Sección7", "t2", "", nullptr, 9450, 405, 1260, 210, "nombre=Texto10"},
        {"Sección7", "t3", "", nullptr, 9450, 690, 1260, 210, "nombre=Texto11"},
        {"Sección7", "t6", "", nullptr, 9450, 975, 1260, 210, "nombre=Texto12"},
        {"Sección3", "", "vaciar"},
        {"Sección3", "", "seccion", nullptr, K, K, K, 0},
        {"Sección5", "", "seccion", nullptr, K, K, K, 0},
    };

// The credit note of the NOTA scheme against the CFDI credit note.
const QList<FilaDiseno> kNotaNota =
    QList<FilaDiseno>{
        {"Sección6", "", "seccion", nullptr, K, K, K, 3540},
    }
    + quitar("Sección6", {"Etiqueta31", "Texto32", "Etiqueta9", "Texto1", "Etiqueta11", "Texto3", "Etiqueta16", "Texto6"})
    + QList<FilaDiseno>{
        {"Sección6", "l0", "", nullptr, K, K, K, K, "Arial 9 negrita"},
        {"Sección6", "l1", "", nullptr, K, K, K, K, "Arial 6.75"},
        {"Sección6", "e00", "", "N O T A", 8400, 2097, 2385, 273},
        {"Sección6", "No", "", nullptr, 8400, 2382, 690, 288},
        {"Sección6", "Texto4", "", "Folio", 9150, 2382, 1620, 303},
        {"Sección6", "Etiqueta4", "", nullptr, 8040, 2760, 855, 210},
        {"Sección6", "Texto5", "", nullptr, 8925, 2760, 1845, 210},
        {"Sección6", "Etiqueta6", "etiqueta", "Referencia:", 5025, 2760, 933, 210, "der"},
        {"Sección6", "Texto1", "campo", "Referencia", 6048, 2760, 1812, 210},
        {"Sección6", "Forma5", "", nullptr, 0, 2097, 10785, 993},
        {"Sección6", "Forma4", "", nullptr, 0, 3150, 10785, 375},
    }
    + igualar("Sección6", {"Etiqueta2", "Etiqueta8", "Etiqueta5", "Etiqueta1", "Etiqueta24", "Etiqueta25"}, K, 3240)
    + QList<FilaDiseno>{
        {"Sección6", "Etiqueta23", "", "Documento", 7395, 3240, 975, 210, "cen"},
        {"Sección1", "Texto9", "", nullptr, K, K, K, K, "nombre=Texto7"},
        {"Sección7", "", "seccion", nullptr, K, K, K, 1885, "junta"},
    }
    + quitar("Sección7", {"e2", "e3", "e6", "t1", "t2", "t3", "t6", "e17", "e40", "d1", "Etiqueta12", "Image2"})
    + QList<FilaDiseno>{
        {"Sección7", "Forma3", "", nullptr, 8010, 0, 2790, 460},
        {"Sección7", "e1", "", "Total $", 8130, 120, 1245, 210},
        {"Sección7", "Texto9", "campo", "Total1", 9450, 120, 1260, 210, "der;fmt=#,##0.00"},
        {"Sección7", "l2", "", nullptr, 0, 1440, 10755, 195},
        {"Sección7", "l3", "", nullptr, 0, 1665, 10755, 195},
        {"Sección3", "", "vaciar"},
        {"Sección3", "", "seccion", nullptr, K, K, K, 0},
        {"Sección5", "", "seccion", nullptr, K, K, K, 0},
    };

// The delivery-note heading and closing line of the grouped CFDI invoice.
const QList<FilaDiseno> kCfdiAgrupar =
    QList<FilaDiseno>{
        {"Sección6", "Etiqueta23", "quitar"},
        {"Sección6", "Forma5", "", nullptr, K, 2097},
        {"Sección6", "Forma4", "", nullptr, K, 3372},
        {"Sección6", "Texto32", "", nullptr, K, K, 1830},
        {"Sección6", "Etiqueta2", "", nullptr, K, 3462, 855},
        {"Sección6", "Etiqueta8", "", nullptr, K, 3465},
        {"Sección6", "Etiqueta5", "", nullptr, K, 3465, 1575},
        {"Sección6", "Etiqueta1", "", nullptr, 3240, 3465, 5100},
        {"Sección6", "Etiqueta24", "", nullptr, 8385, 3465, 1245},
        {"Sección6", "Etiqueta25", "", nullptr, K, 3462},
        {"Sección1", "Texto9", "quitar"},
        {"Sección1", "Texto39", "", nullptr, 0, K, 855, K, "cen;fmt=;crece"},
        {"Sección1", "Texto8", "", nullptr, K, K, 1575},
        {"Sección1", "Texto40", "", nullptr, 3240, K, 5100},
        {"Sección1", "Texto41", "", nullptr, 8385, K, 1245},
        {"Sección1", "Texto42", "", "Importe1"},
        {"Sección9", "", "seccion", nullptr, K, K, K, 290, "junta"},
        {"Sección9", "Línea1", "linea", nullptr, 0, 30, 750, 0},
        {"Sección9", "Función2", "suma", "Cantidad", 0, 75, 750, 210, "cen;cap=n3;fmt=0"},
        {"Sección9", "Texto14", "campo", "Obs", 1455, 45, 7065, 150, "crece;cap=n2"},
        {"Sección9", "Línea3", "linea", nullptr, 9420, 30, 1290, 0, "linea128"},
        {"Sección9", "Función1", "suma", "Importe1", 9420, 75, 1290, 150, "der;cap=n3;fmt=#,##0.00;Arial 8.25 cursiva"},
        {"Sección7", "", "seccion", nullptr, K, K, K, 4215, "junta"},
        {"Sección7", "d0", "", nullptr, 0, K, 7650},
        {"Sección7", "Forma6", "", nullptr, K, 945},
        {"Sección7", "l9", "", nullptr, K, 1020},
        {"Sección7", "e17", "", nullptr, K, 1260, K, 360},
        {"Sección7", "e40", "", nullptr, K, 1425},
        {"Sección7", "d1", "", nullptr, K, 1650},
        {"Sección7", "l2", "", nullptr, K, 1875},
        {"Sección7", "l3", "", nullptr, K, 2100},
        {"Sección7", "e19", "", nullptr, K, 2685},
        {"Sección7", "Texto14", "", nullptr, K, 2835},
        {"Sección7", "Etiqueta19", "", nullptr, K, 3210},
        {"Sección7", "Texto15", "", nullptr, K, 3360},
        {"Sección7", "e18", "", nullptr, K, 3735},
        {"Sección7", "Texto13", "", nullptr, K, 3885},
    }
    + kEncabezadoRemision + igualar("Sección7", {"e1", "e2", "e3", "e6"}, 8130, K, 1245)
    + igualar("Sección7", {"Texto16", "Texto17", "Texto18", "Texto19"}, K, 2475)
    + igualar("Sección7", {"Etiqueta6", "Etiqueta7"}, K, 2340, K, 135)
    + igualar("Sección7", {"Etiqueta18", "Etiqueta20"}, K, 2325);

// The CFD invoice against the CFDI one (after the receiver block and the
// seal block).
const QList<FilaDiseno> kCfd =
    QList<FilaDiseno>{
        {"Sección6", "Forma4", "", nullptr, K, 3375},
        {"Sección6", "Etiqueta2", "", nullptr, K, 3465, 855},
        {"Sección6", "Texto32", "", nullptr, K, K, 1830},
        {"Sección6", "e00", "", nullptr, K, 2100, K, 270},
        {"Sección6", "No", "", nullptr, K, 2385, K, 285},
        {"Sección6", "Texto4", "", nullptr, K, 2385, K, 300},
        {"Sección6", "l0", "", nullptr, K, K, K, 495},
        {"Sección6", "l1", "", nullptr, K, K, K, 1500},
        {"Sección1", "Texto39", "", nullptr, K, K, 855},
        {"Sección7", "", "seccion", nullptr, K, K, K, 4310, "junta"},
        {"Sección7", "d0", "", nullptr, 0, K, 7650, K, "fijo"},
        {"Sección3", "Etiqueta22", "", "Este documento es una representación impresa de un CFD"},
        {"Sección5", "", "seccion", nullptr, K, K, K, K, "suelta"},
        {"Sección5", "d43", "", nullptr, K, K, 10635},
        {"Sección5", "Línea2", "", nullptr, K, K, 7935},
    }
    + igualar("Sección6", {"Etiqueta8", "Etiqueta5", "Etiqueta1", "Etiqueta24", "Etiqueta23", "Etiqueta25"}, K, 3465)
    + quitar("Sección5", {"Image2", "Etiqueta12"}) + igualar("Sección5", {"Forma9", "Forma8"}, K, K, 10800)
    + igualar("Sección5", {"d44", "d45"}, K, K, 10605);

// Goes on top of kCfd. The unit column widens from 700 to 840 and the code column gives up the
// room: it moves from 1635 to 1770 and shrinks from 1455 to 1320, so its right edge stays at 3090
// and the description need not move. Heading and line boxes must change together or the columns no
// longer line up. The delivery-note rows need Sección8 and Sección9, which only grouped designs
// have.
const QList<FilaDiseno> kCfdAgrupar =
    QList<FilaDiseno>{
        {"Sección6", "Etiqueta8", "", nullptr, K, K, 840},
        {"Sección6", "Etiqueta5", "", nullptr, 1770, K, 1320},
        {"Sección1", "Texto2", "", nullptr, K, K, 840},
        {"Sección1", "Texto8", "", nullptr, 1770, K, 1320},
    }
    + kEncabezadoRemision
    + QList<FilaDiseno>{
        {"Sección9", "", "seccion", nullptr, K, K, K, 290, "suelta"},
        {"Sección9", "Texto12", "campo", "Obs", 1440, 30, 7065, 150, "crece;cap=n2"},
        {"Sección9", "Línea3", "linea", nullptr, 9675, 15, 1020, 0, "linea128"},
        {"Sección9", "Función1", "suma", "Importe1", 9405, 60, 1290, 150, "der;cap=n3;fmt=#,##0.00;Arial 8.25 cursiva"},
    };

// The CBB invoice against the CFDI one.
const QList<FilaDiseno> kCbb =
    QList<FilaDiseno>{
        {"Sección6", "Etiqueta23", "quitar"},
        {"Sección6", "Forma5", "", nullptr, 0, 2097, 10785, 1230},
        {"Sección6", "Forma4", "", nullptr, 0, 3372, 10785, 375},
        {"Sección6", "Texto32", "", nullptr, K, K, 1830},
        {"Sección6", "Etiqueta2", "", nullptr, 30, 3450, 855},
        {"Sección6", "Etiqueta8", "", nullptr, 930, 3450},
        {"Sección6", "Etiqueta5", "", nullptr, 1665, 3450},
        {"Sección6", "Etiqueta1", "", nullptr, 3150, 3450},
        {"Sección6", "Etiqueta24", "", nullptr, 7890, 3450},
        {"Sección6", "o1", "etiqueta", "Dcto %", 9015, 3450, 645, 210, "der"},
        {"Sección6", "Etiqueta25", "", nullptr, 9690, 3450},
        {"Sección1", "Texto39", "", nullptr, K, K, 855},
        {"Sección1", "Texto41", "", nullptr, K, K, K, K, "nombre=dp1"},
        {"Sección1", "Texto9", "", nullptr, K, K, K, K, "nombre=dd1"},
        {"Sección1", "Texto42", "", "Importe1", K, K, K, K, "nombre=di1"},
        {"Sección7", "", "seccion", nullptr, K, K, K, 2295, "junta"},
        {"Sección7", "t1", "", nullptr, K, K, K, K, "nombre=v1"},
        {"Sección7", "t2", "", nullptr, K, K, K, K, "nombre=Texto10"},
        {"Sección7", "t3", "", nullptr, K, K, K, K, "nombre=Texto11"},
        {"Sección7", "t6", "", nullptr, K, K, K, K, "nombre=Texto12"},
    }
    + kEtiquetasTotalesCbb
    + QList<FilaDiseno>{
        {"Sección7", "Forma6", "", nullptr, 0, 945, 7650, 285},
        {"Sección7", "l9", "", nullptr, 30, 1020, 7515, 165},
        {"Sección7", "e17", "", nullptr, 0, 1260, 7650, 360},
        {"Sección7", "e40", "", nullptr, 8025, 1425, 2730, 195},
        {"Sección7", "d1", "", nullptr, 0, 1650, 7650, 195},
        {"Sección7", "l2", "", nullptr, 0, 1875, 10755, 195},
        {"Sección7", "l3", "", nullptr, 0, 2100, 10755, 195},
        {"Sección7", "d0", "", nullptr, 0, 0, 7650, 375, "fijo"},
        {"Sección3", "", "vaciar"},
        {"Sección3", "", "seccion", nullptr, K, K, K, 5},
        {"Sección5", "Image2", "", nullptr, K, K, K, K, "zoom"},
    };

// The column headings at the CFDI invoice's left edges, in the grouped and
// sheet CBB invoices.
const QList<FilaDiseno> kCbbEncabezados = {
    {"Sección6", "Etiqueta2", "", nullptr, 0, 3462},     {"Sección6", "Etiqueta8", "", nullptr, 900, 3465},
    {"Sección6", "Etiqueta5", "", nullptr, 1635, 3465},  {"Sección6", "Etiqueta1", "", nullptr, 3120, 3465},
    {"Sección6", "Etiqueta24", "", nullptr, 7860, 3465}, {"Sección6", "o1", "", nullptr, 8985, 3462},
    {"Sección6", "Etiqueta25", "", nullptr, 9660, 3462},
};

// Goes on top of kCbb and kCbbEncabezados. Some renames give back what kCbb had changed: dp1 is
// Texto41 again and di1 is Texto42, while dd1 becomes Texto17 and v1 becomes Texto9. kCbb has
// emptied Sección3, so the page footer here is created from nothing and its Etiqueta21 inherits no
// property of the CFDI one.
const QList<FilaDiseno> kCbbAgrupar =
    QList<FilaDiseno>{
        {"Sección6", "o1", "", nullptr, K, K, K, K, "nombre=Etiqueta23"},
    }
    + kEncabezadoRemision
    + QList<FilaDiseno>{
        {"Sección1", "dp1", "", nullptr, K, K, K, K, "nombre=Texto41"},
        {"Sección1", "di1", "", nullptr, K, K, K, K, "nombre=Texto42"},
        {"Sección1", "dd1", "", nullptr, K, K, K, K, "nombre=Texto17"},
        {"Sección9", "", "seccion", nullptr, K, K, K, 290, "junta"},
        {"Sección9", "Texto14", "campo", "Obs", 1455, 45, 7065, 150, "crece;cap=n2"},
        {"Sección9", "Línea3", "linea", nullptr, 9690, 30, 1020, 0, "linea128"},
        {"Sección9", "Función1", "suma", "Importe1", 9420, 75, 1290, 150, "der;cap=n3;fmt=#,##0.00;Arial 8.25 cursiva"},
        {"Sección7", "v1", "", nullptr, K, K, K, K, "nombre=Texto9"},
        {"Sección3", "", "seccion", nullptr, K, K, K, 240},
        {"Sección3", "Línea1", "linea", nullptr, 0, 0, 10800, 0},
        {"Sección3", "Emitio", "etiqueta", "E.R.:", 0, 30, 4000, 210},
        {"Sección3", "Etiqueta20", "etiqueta", "Página: %p/%P", 4568, 30, 1665, 210, "cen"},
        {"Sección3", "Etiqueta21", "etiqueta", "%d %T", 8745, 30, 2055, 210, "der"},
    };

// The sheet's closing block, in the page footer: the totals as labels.
const QList<FilaDiseno> kCbbHoja = {
    {"Sección6", "Etiqueta4", "", nullptr, 8025, K, 795},
    {"Sección3", "v1", "quitar"},
    {"Sección3", "Texto10", "quitar"},
    {"Sección3", "Texto11", "quitar"},
    {"Sección3", "Texto12", "quitar"},
    {"Sección3", "v1", "etiqueta", "0.00", 9450, 120, 1260, 210, "der"},
    {"Sección3", "v2", "etiqueta", "0.00", 9450, 405, 1260, 210, "der"},
    {"Sección3", "v3", "etiqueta", "0.00", 9450, 690, 1260, 210, "der"},
    {"Sección3", "v4", "etiqueta", "0.00", 9450, 975, 1260, 210, "der;Arial 8.25 negrita"},
    {"Sección3", "Image2", "", nullptr, 8910, 2340},
    {"Sección3", "", "seccion", nullptr, K, K, K, 4635, "junta"},
    {"Sección7", "", "seccion", nullptr, K, K, K, 5, "junta"},
    {"Sección5", "", "seccion", nullptr, K, K, K, 3, "suelta"},
};

// The NOTA invoice, whole: its bands share little with the CFDI invoice's.
const QList<FilaDiseno> kNotaFactura = {
    {"Sección2", "", "seccion", nullptr, K, K, K, 2100, "oculta"},
    {"Sección2", "Image1", "imagen", nullptr, 0, 0, 4650, 2070, "alinimg=7;zoom"},
    {"Sección2", "l0", "etiqueta", "", 4710, 90, 6075, 210, "der;crece;Arial 9 negrita"},
    {"Sección2", "l1", "etiqueta", "", 4710, 750, 6075, 1320, "der;Arial 6.75"},
    {"Sección6", "", "seccion", nullptr, K, K, K, 1365},
    {"Sección6", "Forma5", "forma", nullptr, 0, 0, 10785, 945, "rectangulo"},
    {"Sección6", "e00", "etiqueta", "C O T I Z A C I O N", 8400, 0, 2385, 270, "cen;Arial 9 negrita;borde;gris"},
    {"Sección6", "Etiqueta3", "etiqueta", "Nombre:", 60, 120, 795, 210},
    {"Sección6", "Texto25", "campo", "ReceptorCliente", 945, 120, 7200, 210, "crece"},
    {"Sección6", "No", "etiqueta", "No.", 8400, 285, 690, 285, "Arial 14.25"},
    {"Sección6", "Texto4", "campo", "Folio", 9150, 285, 1620, 300, "Arial 14.25 negrita"},
    {"Sección6", "Etiqueta10", "etiqueta", "Dirección:", 60, 390, 795, 210},
    {"Sección6", "Texto26", "campo", "Direccion", 945, 390, 7200, 210},
    {"Sección6", "Etiqueta4", "etiqueta", "Del día:", 8190, 660, 705, 210, "der"},
    {"Sección6", "Texto5", "campo", "Hora", 8925, 660, 1845, 210, "fmt=dd mmm yyyy hh:mm:ss am/pm"},
    {"Sección6", "Forma4", "forma", nullptr, 0, 975, 10785, 375, "redondeado;gris"},
    {"Sección6", "Etiqueta2", "etiqueta", "Cantidad", 0, 1065, 855, 210, "der"},
    {"Sección6", "Etiqueta8", "etiqueta", "Unidad", 900, 1065, 700, 210, "cen"},
    {"Sección6", "Etiqueta5", "etiqueta", "Código", 1635, 1065, 1455, 210},
    {"Sección6", "Etiqueta1", "etiqueta", "Descripción", 3120, 1065, 5235, 210, "cen"},
    {"Sección6", "Etiqueta24", "etiqueta", "Precio Unitario", 8385, 1065, 1245, 210, "der"},
    {"Sección6", "Etiqueta25", "etiqueta", "Importe", 9660, 1065, 1050, 210, "der"},
    {"Sección1", "", "seccion", nullptr, K, K, K, 250},
    {"Sección1", "Texto39", "campo", "Cantidad", 0, 0, 855, 210, "der;crece;fmt=#,##0.00"},
    {"Sección1", "Texto2", "campo", "Unidad", 900, 0, 700, 210, "cen;fmt=#,##0.00"},
    {"Sección1", "Texto8", "campo", "Codigo", 1635, 0, 1455, 210, "crece"},
    {"Sección1", "Texto40", "campo", "Descripcion", 3120, 0, 5235, 210, "crece"},
    {"Sección1", "Texto41", "campo", "Precio1", 8385, 0, 1245, 210, "der;fmt=#,##0.00"},
    {"Sección1", "Texto42", "campo", "Importe1", 9660, 0, 1050, 210, "der;fmt=#,##0.00"},
    {"Sección7", "", "seccion", nullptr, K, K, K, 1885, "junta"},
    {"Sección7", "d0", "etiqueta", "", 0, 0, 7650, 375, "Arial 6.75"},
    {"Sección7", "Forma3", "forma", nullptr, 8010, 0, 2790, 460, "redondeado;gris"},
    {"Sección7", "e1", "etiqueta", "Total $", 8130, 120, 1245, 210, "der"},
    {"Sección7", "Texto9", "campo", "Total1", 9450, 120, 1260, 210, "der;fmt=#,##0.00"},
    {"Sección7", "Forma6", "forma", nullptr, 0, 945, 7650, 285, "redondeado"},
    {"Sección7", "l9", "etiqueta", "Letra", 30, 1020, 7515, 165, "Arial 6.75"},
    {"Sección7", "l2", "etiqueta", "", 0, 1440, 10755, 195, "Arial 6.75"},
    {"Sección7", "l3", "etiqueta", "", 0, 1665, 10755, 195, "Arial 6.75"},
    {"Sección3", "", "seccion", nullptr, K, K, K, 0},
    {"Sección5", "", "seccion", nullptr, K, K, K, 2350, "junta"},
    {"Sección5", "Forma9", "forma", nullptr, 0, 0, 10800, 2350, "redondeado"},
    {"Sección5", "Etiqueta15", "etiqueta", "PAGARE", 135, 45, 1185, 255, "Arial 11.25 negrita"},
    {"Sección5", "d44", "etiqueta", "", 135, 360, 10590, 970, "crece;Arial 6.75"},
    {"Sección5", "Línea2", "linea", nullptr, 6060, 1917, 4650, 0},
    {"Sección5", "d45", "etiqueta", "Deudor =", 120, 2022, 10590, 210, "der"},
};

// Goes on top of kNotaFactura. The heading bar goes down 45 twips (975 to 1020) and so do the
// captions (1065 to 1110), which keeps them 90 below its top edge. The heading band reads
// remision, pedido and orden de compra from chapter "n2"; the closing band reads obs from "n2" and
// sums the lines of "n3". These are columns ComandoFactura supplies in its grouped form. The
// promissory-note band and its box shrink together, from 2350 to 1830.
const QList<FilaDiseno> kNotaFacturaAgrupar =
    QList<FilaDiseno>{
        {"Sección6", "", "seccion", nullptr, K, K, K, 1425},
        {"Sección6", "Forma5", "", nullptr, K, K, K, 975},
        {"Sección6", "Forma4", "", nullptr, K, 1020},
        {"Sección6", "Etiqueta4", "", "Del Día:", 8205, K, 690},
        {"Sección6", "Texto5", "", nullptr, K, K, K, K, "fmt=dd mmm yyyy"},
        {"Sección8", "", "seccion", nullptr, K, K, K, 290, "oculta"},
        {"Sección8", "Etiqueta18", "etiqueta", "Remisión:", 0, 15, 780, 210, "der"},
        {"Sección8", "Texto16", "campo", "Remision", 825, 15, 1140, 210, "cap=n2"},
        {"Sección8", "Etiqueta6", "etiqueta", "Pedido:", 2268, 15, 690, 210, "der"},
        {"Sección8", "Texto13", "campo", "Pedido", 3000, 15, 2473, 210, "cap=n2"},
        {"Sección8", "Etiqueta7", "etiqueta", "Orde de compra:", 6048, 15, 1440, 210, "der"},
        {"Sección8", "Texto15", "campo", "Orden de compra", 7533, 15, 2500, 210, "cap=n2"},
        {"Sección9", "", "seccion", nullptr, K, K, K, 290, "junta"},
        {"Sección9", "Línea3", "linea", nullptr, 9690, 30, 1020, 0, "linea128"},
        {"Sección9", "Texto14", "campo", "Obs", 1455, 45, 7065, 150, "crece;cap=n2"},
        {"Sección9", "Función1", "suma", "Importe1", 9420, 75, 1290, 150, "der;cap=n3;fmt=#,##0.00;Arial 8.25 cursiva"},
        {"Sección5", "", "seccion", nullptr, K, K, K, 1830},
        {"Sección5", "Forma9", "", nullptr, K, K, K, 1830},
        {"Sección5", "d44", "", nullptr, K, K, 10560, 900},
        {"Sección5", "d45", "", nullptr, K, 1455, 10560},
        {"Sección5", "Línea2", "", nullptr, 4695, 1350, 6015},
    }
    + igualar("Sección6", {"Etiqueta2", "Etiqueta8", "Etiqueta5", "Etiqueta1", "Etiqueta24", "Etiqueta25"}, K, 1110);

// Goes on top of kNotaFactura. A discount column joins the lines, for which the description
// narrows by 675 (5235 to 4560) and the price moves left by as much (8385 to 7710). The closing
// block is written anew in the page footer, whose height of 3825 is where Forma9 ends (1995 +
// 1830). The labels v1, v2 and v3 stand beside subtotal, discount and total; in kCbbHoja v1 stands
// beside the discount and v2 beside the subtotal, so code that fills them must know which sheet it
// has.
const QList<FilaDiseno> kNotaFacturaHoja = {
    {"Sección6", "", "seccion", nullptr, K, K, K, 1470},
    {"Sección6", "Forma5", "", nullptr, K, K, K, 1005},
    {"Sección6", "Forma4", "", nullptr, K, 1080},
    {"Sección6", "Etiqueta2", "", nullptr, K, 1170},
    {"Sección6", "Etiqueta25", "", nullptr, K, 1170},
    {"Sección6", "Etiqueta8", "", nullptr, K, 1185},
    {"Sección6", "Etiqueta5", "", nullptr, K, 1185},
    {"Sección6", "Etiqueta1", "", nullptr, K, 1185, 4560},
    {"Sección6", "Etiqueta24", "", nullptr, 7710, 1185},
    {"Sección6", "Etiqueta23", "etiqueta", "Dcto %", 8985, 1170, 645, 210, "der"},
    {"Sección6", "Etiqueta3", "", nullptr, K, 135},
    {"Sección6", "Texto25", "", nullptr, K, 135},
    {"Sección6", "Etiqueta10", "", nullptr, K, 405},
    {"Sección6", "Texto26", "", nullptr, K, 405},
    {"Sección6", "No", "", nullptr, K, K, K, 300},
    {"Sección6", "Texto4", "", nullptr, K, K, K, 315},
    {"Sección6", "Etiqueta4", "", nullptr, 8175, 675, 720},
    {"Sección6", "Texto5", "", nullptr, K, 675, K, K, "fmt=dd mmm yyyy"},
    {"Sección1", "", "seccion", nullptr, K, K, K, 255},
    {"Sección1", "Texto40", "", nullptr, K, K, 4560},
    {"Sección1", "Texto41", "", nullptr, 7710},
    {"Sección1", "Texto9", "campo", "Dcto", 8985, 0, 645, 210, "der;fmt=#,##0.00"},
    {"Sección7", "", "vaciar"},
    {"Sección7", "", "seccion", nullptr, K, K, K, 5, "junta"},
    {"Sección5", "", "vaciar"},
    {"Sección5", "", "seccion", nullptr, K, K, K, 3, "suelta"},
    {"Sección3", "", "seccion", nullptr, K, K, K, 3825, "junta"},
    {"Sección3", "d0", "etiqueta", "", 0, 0, 7650, 375, "Arial 6.75"},
    {"Sección3", "Forma3", "forma", nullptr, 8010, 0, 2790, 960, "redondeado;gris"},
    {"Sección3", "Etiqueta6", "etiqueta", "SubTotal $", 8100, 105, 1245, 210, "der"},
    {"Sección3", "v1", "etiqueta", "0.00", 9405, 105, 1260, 210, "der"},
    {"Sección3", "Etiqueta9", "etiqueta", "Descuento $", 8100, 375, 1245, 210, "der"},
    {"Sección3", "v2", "etiqueta", "0.00", 9420, 375, 1260, 210, "der"},
    {"Sección3", "e1", "etiqueta", "Total $", 8100, 645, 1245, 210, "der"},
    {"Sección3", "v3", "etiqueta", "0.00", 9450, 645, 1260, 210, "der"},
    {"Sección3", "Forma6", "forma", nullptr, 0, 945, 7650, 285, "redondeado"},
    {"Sección3", "l9", "etiqueta", "Letra", 30, 1020, 7515, 165, "Arial 6.75"},
    {"Sección3", "l2", "etiqueta", "", 0, 1440, 10755, 195, "Arial 6.75"},
    {"Sección3", "l3", "etiqueta", "", 0, 1665, 10755, 195, "Arial 6.75"},
    {"Sección3", "Forma9", "forma", nullptr, 0, 1995, 10800, 1830, "redondeado"},
    {"Sección3", "Etiqueta15", "etiqueta", "PAGARE", 135, 2040, 1185, 255, "Arial 11.25 negrita"},
    {"Sección3", "d44", "etiqueta", "", 135, 2355, 10590, 900, "crece;Arial 6.75"},
    {"Sección3", "Línea2", "linea", nullptr, 4695, 3345, 6015, 0},
    {"Sección3", "d45", "etiqueta", "Deudor =", 120, 3450, 10590, 210, "der"},
};

// The CFDI invoice of a company that sells by sizes: the lines read the work
// database's chapter, each with its grid of sizes.
const QList<FilaDiseno> kTallas = {
    {"Sección6", "Etiqueta8", "", nullptr, K, K, 840},
    {"Sección6", "Texto4", "", nullptr, K, K, K, K, "rojo192"},
    {"Sección6", "Texto5", "", "Fecha"},
    {"Sección1", "Texto39", "", nullptr, K, K, K, K, "cen;fmt="},
    {"Sección1", "Texto20", "campo", "Puntos", 0, 0, 9645, 210, "der;crece;Courier New 8.25"},
    {"Sección7", "Función1", "suma", "Cantidad", 0, 80, 750, 210, "cen;cap=n1;Arial 8.25 negrita"},
    {"Sección7", "Línea1", "linea", nullptr, 0, 35, 750, 0},
};

// Reached only for a control the band does not have yet. A row meant to alter a control has an
// empty type, so if its target is missing, because a table ran too early or the control was
// renamed or removed, the empty word ends in the exception below instead of creating a stray
// control.
TipoControlReporte tipoDe(const QString &tipo)
{
    if (tipo == QLatin1String("etiqueta"))
        return TipoControlReporte::Etiqueta;
    if (tipo == QLatin1String("campo"))
        return TipoControlReporte::Campo;
    if (tipo == QLatin1String("suma"))
        return TipoControlReporte::Funcion;
    if (tipo == QLatin1String("linea"))
        return TipoControlReporte::Linea;
    if (tipo == QLatin1String("forma"))
        return TipoControlReporte::Caja;
    if (tipo == QLatin1String("imagen"))
        return TipoControlReporte::Imagen;
    throw ErrorVeltrano(QStringLiteral("Tipo de control desconocido: %1").arg(tipo));
}

// Carries out a row's options from left to right on a new or an existing control. Properties
// without an option in the list keep their value, so an altering row states just the difference,
// and undoing a flag takes its opposite word: d0 is created with "crece" and the credit notes say
// "fijo".
void aplicarOtros(ControlReporte &c, const QString &otros)
{
    const QColor gris(224, 224, 224);
    // The semicolon separates options, so no value may contain one. "fmt=" with nothing after it
    // still counts as an option and clears the format, as kTallas does for the quantity. Empty
    // parts are dropped, so a row without options changes nothing here.
    for (const QString &o : otros.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The words match by exact case. What no branch recognises is read as a font, so a new
        // option needs its own branch before the last else.
        if (o == QLatin1String("izq"))
            c.alineacion = AlineacionReporte::Izquierda;
        else if (o == QLatin1String("der"))
            c.alineacion = AlineacionReporte::Derecha;
        else if (o == QLatin1String("cen"))
            c.alineacion = AlineacionReporte::Centro;
        else if (o == QLatin1String("crece"))
            c.crecer = true;
        else if (o == QLatin1String("fijo"))
            c.crecer = false;
        else if (o == QLatin1String("oculto"))
            c.visible = false;
        else if (o == QLatin1String("visible"))
            c.visible = true;
        else if (o.startsWith(QLatin1String("cap=")))
            c.capitulo = o.mid(4);
        else if (o.startsWith(QLatin1String("fmt=")))
            c.formato = o.mid(4);
        else if (o.startsWith(QLatin1String("nombre=")))
            c.nombre = o.mid(7);
        else if (o.startsWith(QLatin1String("alinimg=")))
            c.alineacionImagen = AlineacionImagen(o.mid(8).toInt());
        else if (o == QLatin1String("borde"))
            c.borde = true;
        else if (o == QLatin1String("gris")) {
            // One option sets the colour and the opaque flag together, so a row cannot give one
            // and forget the other.
            c.fondoOpaco = true;
            c.colorFondo = gris;
        } else if (o == QLatin1String("rectangulo"))
            c.forma = FormaReporte::Rectangulo;
        else if (o == QLatin1String("redondeado"))
            c.forma = FormaReporte::RectanguloRedondeado;
        else if (o == QLatin1String("zoom"))
            c.modoImagen = ModoImagen::Ajustar;
        else if (o == QLatin1String("recortar"))
            c.modoImagen = ModoImagen::Recortar;
        else if (o == QLatin1String("linea128"))
            c.color = QColor(128, 128, 128);
        else if (o == QLatin1String("rojo192"))
            c.color = QColor(192, 0, 0);
        else {
            // A font: its face, its size and "negrita" or "cursiva".
            QStringList partes = o.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The style words are taken out first, which leaves the size as the last part. Both
            // flags are set by each font option, not merely turned on: "Arial 6.75" on a bold
            // control makes it regular.
            c.negrita = partes.removeAll(QStringLiteral("negrita")) > 0;
            c.cursiva = partes.removeAll(QStringLiteral("cursiva")) > 0;
            bool esNumero = false;
            const double puntos = partes.isEmpty() ? 0 : partes.last().toDouble(&esNumero);
            // A font needs a face and a size. A misspelt word such as "centro" has no number and
            // "9" alone has no face; both throw, with the option in the message.
            if (!esNumero || partes.size() < 2)
                throw ErrorVeltrano(QStringLiteral("Opción de control desconocida: %1").arg(o));
            partes.removeLast();
            // The face may have several words: "Courier New 8.25" leaves "Courier New" once the
            // size is off.
            c.fuente = partes.join(QLatin1Char(' '));
            c.puntos = puntos;
        }
    }
}

// Bands know four words and have no font to fall back on, so any other text throws. A flag not
// mentioned keeps its value: kNotaFacturaAgrupar gives Sección5 just a new height, and the band
// stays "junta" from kNotaFactura. kCfd has to say "suelta" to undo what kCfdiNormal set.
void aplicarOtrosSeccion(SeccionReporte &s, const QString &otros)
{
    for (const QString &o : otros.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (o == QLatin1String("junta"))
            s.mantenerJunta = true;
        else if (o == QLatin1String("suelta"))
            s.mantenerJunta = false;
        else if (o == QLatin1String("oculta"))
            s.visible = false;
        else if (o == QLatin1String("visible"))
            s.visible = true;
        else
            throw ErrorVeltrano(QStringLiteral("Opción de sección desconocida: %1").arg(o));
    }
}

// A name counts within its own band: the grouped CFDI invoice has a Texto14 in Sección7 and
// another in Sección9. The index, or -1 when there is none, decides in AplicarFilasDiseno between
// altering, creating and refusing a removal.
qsizetype buscar(const SeccionReporte &s, const QString &nombre)
{
    for (qsizetype i = 0; i < s.controles.size(); ++i) {
        // With equal names the first control wins and a row cannot reach the second, so a name
        // given by "nombre=" has to be free in its band.
        if (s.controles.at(i).nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

// Returns the skeleton alone: names, chapters and width, without controls. Heights come with the
// "seccion" rows of the tables. The band names are the keys by which the tables reach a band, so
// they must be changed in both places or not at all.
DisenoReporte BandasDisenoFijo(const QString &nombre, bool agrupado, const QString &capituloLineas)
{
    DisenoReporte d;
    d.nombre = nombre;
    // In twips, 1440 to the inch, so 7.5 inches. Full-width boxes such as Texto15, from 0 with a
    // width of 10800, fill it exactly.
    d.ancho = 10800;
    d.encabezadoReporte.nombre = QStringLiteral("Sección4");
    d.encabezadoPagina.nombre = QStringLiteral("Sección2");
    GrupoReporte documento;
    documento.encabezado.nombre = QStringLiteral("Sección6");
    documento.pie.nombre = QStringLiteral("Sección7");
    // A grouped design does not use `capituloLineas`: the document holds its delivery notes ("n2")
    // and the nested group below holds their lines ("n3"). Otherwise the document holds its lines
    // directly, in the chapter the caller names.
    documento.capitulo = agrupado ? QStringLiteral("n2") : capituloLineas;
    d.grupos.append(documento);
    // The groups go from the outside in, so the delivery note comes after the document. Sección8
    // and Sección9 exist only in this case, and a table with rows for them is not for an ungrouped
    // design.
    if (agrupado) {
        GrupoReporte remision;
        remision.encabezado.nombre = QStringLiteral("Sección8");
        remision.pie.nombre = QStringLiteral("Sección9");
        remision.capitulo = QStringLiteral("n3");
        d.grupos.append(remision);
    }
    d.detalle.nombre = QStringLiteral("Sección1");
    d.piePagina.nombre = QStringLiteral("Sección3");
    d.pieReporte.nombre = QStringLiteral("Sección5");
    return d;
}

namespace {

// Moves every control of one band into another, `bajar` twips lower.
void pasarControles(DisenoReporte &d, const QString &de, const QString &a, int bajar)
{
    // The two bands must differ, since the loop appends to one while it walks the other, and the
    // source is emptied at the end. With `bajar` 2340, a box at 135 lands at 2475. Heights and
    // flags of both bands stay as they are; the table applied afterwards sets them.
    SeccionReporte &origen = d.seccion(de);
    for (ControlReporte c : std::as_const(origen.controles)) {
        c.arriba += bajar;
        d.seccion(a).controles.append(c);
    }
    origen.controles.clear();
}

// The layout's name as the table spells it, whatever its case.
QString nombreCanonico(const QString &nombre)
{
    // The table's spelling is returned because DisenoFijo goes on to compare prefixes, endings and
    // whole names by exact case: "prnvernotacfdnormal" has to become "PrnVerNotaCFDNormal" to find
    // its branch.
    for (const QString &n : NombresFormatosFijos()) {
        if (n.compare(nombre, Qt::CaseInsensitive) == 0)
            return n;
    }
    // An unknown name stops here, before any band is built; no default layout takes its place.
    throw ErrorVeltrano(QStringLiteral("No existe el formato %1").arg(nombre));
}

} // namespace

// The closed list of names DisenoFijo accepts. The spelling carries meaning: the prefix picks the
// tables, and the endings "Agrupar", "Hoja" and "Tallas" pick the variant. A name added here that
// matches no branch there would come out as the plain CFDI invoice.
const QStringList &NombresFormatosFijos()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList nombres{
        QStringLiteral("PrnVerFacturaCFDiNormal"),  QStringLiteral("PrnVerFacturaCFDiNormalTallas"),
        QStringLiteral("PrnVerFacturaCFDiAgrupar"), QStringLiteral("PrnVerFacturaCFDNormal"),
        QStringLiteral("PrnVerFacturaCFDAgrupar"),  QStringLiteral("PrnVerFacturaCBBNormal"),
        QStringLiteral("PrnVerFacturaCBBAgrupar"),  QStringLiteral("PrnVerFacturaCBBHoja"),
        QStringLiteral("PrnVerFacturaNOTANormal"),  QStringLiteral("PrnVerFacturaNOTAAgrupar"),
        QStringLiteral("PrnVerFacturaNOTAHoja"),    QStringLiteral("PrnVerNotaCFDiNormal"),
        QStringLiteral("PrnVerNotaCFDNormal"),      QStringLiteral("PrnVerNotaCBBNormal"),
        QStringLiteral("PrnVerNotaNOTANormal")};
    return nombres;
}

// Applies the rows to `d` in place and in order. An exception halfway leaves the earlier rows
// applied, so the design should then be dropped, as happens to the local one in DisenoFijo.
void AplicarFilasDiseno(DisenoReporte &d, const QList<FilaDiseno> &filas)
{
    for (const FilaDiseno &f : filas) {
        SeccionReporte &s = d.seccion(QString::fromUtf8(f.seccion));
        const QString tipo = QString::fromUtf8(f.tipo);
        const QString nombre = QString::fromUtf8(f.nombre);
        const QString otros = QString::fromUtf8(f.otros);
        if (tipo == QLatin1String("seccion")) {
            // A band row sets height and flags and leaves the controls alone. Height K keeps the
            // present one, as in kCfd's row for Sección5, which just says "suelta".
            if (f.alto != kIgual)
                s.alto = f.alto;
            aplicarOtrosSeccion(s, otros);
            continue;
        }
        if (tipo == QLatin1String("vaciar")) {
            // Height and flags survive, so a table that wants the band closed up adds a "seccion"
            // row: kNotaCbb empties Sección3 and then gives it height 0.
            s.controles.clear();
            continue;
        }
        // The search goes by the name the control has now. Once kCbb has turned t1 into v1, a row
        // for t1 would find nothing.
        const qsizetype i = buscar(s, nombre);
        if (tipo == QLatin1String("quitar")) {
            // A missing control points to tables applied in the wrong order or twice, and the
            // error shows it before anything is printed.
            if (i < 0)
                throw ErrorVeltrano(QStringLiteral("La sección %1 no tiene el control %2").arg(s.nombre, nombre));
            s.controles.removeAt(i);
            continue;
        }
        ControlReporte nuevo;
        // The row's type counts only here. It cannot turn an existing control into another kind,
        // so kCbbHoja removes the field v1 before it creates a label of that name.
        if (i < 0) {
            nuevo.tipo = tipoDe(tipo);
            nuevo.nombre = nombre;
        }
        // Both cases are edited through one reference. A new control is not in the band yet, so it
        // has to be complete before the append below copies it.
        ControlReporte &c = i < 0 ? nuevo : s.controles[i];
        // Null and "" differ: null keeps the caption or field, while "" sets an empty one, as l0
        // and l1 get. For anything but a label the sample is the field's name: kNotaCfdi's "Nota"
        // makes Texto4 read that column instead of Factura.
        if (f.muestra) {
            if (c.tipo == TipoControlReporte::Etiqueta)
                c.texto = QString::fromUtf8(f.muestra);
            else
                c.campo = QString::fromUtf8(f.muestra);
        }
        // 0 is a real position, so K and not 0 means "keep": kNotaCfdi moves d0 to the left edge
        // with 0, while its K keeps the top.
        if (f.izquierda != kIgual)
            c.izquierda = f.izquierda;
        if (f.arriba != kIgual)
            c.arriba = f.arriba;
        if (f.ancho != kIgual)
            c.ancho = f.ancho;
        if (f.alto != kIgual)
            c.alto = f.alto;
        // A "nombre=" among the options takes effect from the next row on; this row was still
        // found by the old name.
        aplicarOtros(c, otros);
        if (i < 0)
            s.controles.append(nuevo);
    }
}

// Tells the chapter of the detail lines by the ending of the name, in upper or lower case, and
// does not check that the layout exists. PrnVerFacturaCBBAgrupar gives "n3",
// PrnVerFacturaCFDiNormalTallas "n1" and PrnVerNotaCFDNormal "n2". The answers must agree with the
// chapters that ComandoFactura, ComandoNota and ComandoTallas build, or the fields would name a
// chapter the command lacks.
QString CapituloDetalleFijo(const QString &nombre)
{
    if (nombre.endsWith(QLatin1String("Agrupar"), Qt::CaseInsensitive))
        return QStringLiteral("n3");
    if (nombre.endsWith(QLatin1String("Tallas"), Qt::CaseInsensitive))
        return QStringLiteral("n1");
    return QStringLiteral("n2");
}

// Lays difference tables over the CFDI invoice, general ones first and the variant's own last,
// since a later row wins on the same property. PrnVerFacturaCBBAgrupar, for instance, goes through
// kCfdiNormal, kSinAgente, kSinRetenciones, kSinTimbre, kReceptorAngosto, kCbb, kCbbEncabezados
// and kCbbAgrupar. Each call builds a design of its own.
DisenoReporte DisenoFijo(const QString &nombreDado)
{
    const QString nombre = nombreCanonico(nombreDado);
    const auto es = [&](const char *n) { return nombre == QLatin1String(n); };
    const bool agrupado = nombre.endsWith(QLatin1String("Agrupar"));
    DisenoReporte d = BandasDisenoFijo(nombre, agrupado, CapituloDetalleFijo(nombre));
    // Has to come first, because the altering rows of the other tables need its controls. It also
    // sets heights that later tables leave alone: in the NOTA invoices the height 0 of Sección4
    // comes from here.
    AplicarFilasDiseno(d, kCfdiNormal);

    if (nombre.startsWith(QLatin1String("PrnVerNota"))) {
        // The agent row goes so that kReceptorAngosto can move the payment row up into its place,
        // from 3300 to 3030. The 270 twips gained are the ones by which that table shortens the
        // header band (4035 to 3765) and the receiver's box (1500 to 1230).
        AplicarFilasDiseno(d, kSinAgente);
        AplicarFilasDiseno(d, kSinRetenciones);
        AplicarFilasDiseno(d, kReceptorAngosto);
        // Has to follow kReceptorAngosto, which still places Etiqueta17 and Texto7, while this
        // table removes them. It also has to precede kSinTimbre, because it moves boxes of the
        // stamp block, such as Texto13 and e18, that must still exist.
        AplicarFilasDiseno(d, kNotaCfdi);
        if (es("PrnVerNotaCFDNormal")) {
            // The stamp block goes first because kSelloCfd uses several of its names again for
            // other data. Removed, these start from default properties; boxes without a successor,
            // such as Texto13 and Etiqueta20, would otherwise stay on the page.
            AplicarFilasDiseno(d, kSinTimbre);
            AplicarFilasDiseno(d, kSelloCfd);
            // Takes out Image2 and Etiqueta12, which kNotaCfdi has put into Sección7, and sets the
            // band to 4310, a little below the end of the seal block at 4275 (3420 + 855).
            AplicarFilasDiseno(d, kNotaCfd);
        } else if (es("PrnVerNotaCBBNormal")) {
            AplicarFilasDiseno(d, kSinTimbre);
            // Here Image2 stays but moves to the left corner, 1890 wide, so d0 beside it starts at
            // 1995.
            AplicarFilasDiseno(d, kNotaCbb);
        } else if (es("PrnVerNotaNOTANormal")) {
            AplicarFilasDiseno(d, kSinTimbre);
            // The table removes Texto1 from the header and then creates it again for Referencia.
            // Altering the old box instead would keep whatever properties the row does not
            // mention.
            AplicarFilasDiseno(d, kNotaNota);
        }
    } else if (es("PrnVerFacturaCFDiAgrupar")) {
        AplicarFilasDiseno(d, kSinAgente);
        AplicarFilasDiseno(d, kSinRetenciones);
        AplicarFilasDiseno(d, kReceptorAngosto);
        // This grouped layout keeps the stamp block: kSinTimbre is not applied, and the table
        // moves the block up instead. Its last box ends at 4215 (3885 + 330), which is the height
        // given to Sección7.
        AplicarFilasDiseno(d, kCfdiAgrupar);
    } else if (nombre.startsWith(QLatin1String("PrnVerFacturaCFD"))
               && !nombre.startsWith(QLatin1String("PrnVerFacturaCFDi"))) {
        // CFDi names begin with CFD too, so the condition rules them out. Case counts:
        // PrnVerFacturaCFDNormal comes here and PrnVerFacturaCFDiNormal does not.
        AplicarFilasDiseno(d, kSinAgente);
        AplicarFilasDiseno(d, kReceptorAngosto);
        AplicarFilasDiseno(d, kSinTimbre);
        AplicarFilasDiseno(d, kSelloCfd);
        AplicarFilasDiseno(d, kCfd);
        if (agrupado)
            AplicarFilasDiseno(d, kCfdAgrupar);
    } else if (nombre.startsWith(QLatin1String("PrnVerFacturaCBB"))) {
        AplicarFilasDiseno(d, kSinAgente);
        AplicarFilasDiseno(d, kSinRetenciones);
        AplicarFilasDiseno(d, kSinTimbre);
        AplicarFilasDiseno(d, kReceptorAngosto);
        // Renames boxes of the lines and totals (Texto41 to dp1, t1 to v1) and empties Sección3.
        // The steps below count on both: they use the new names, and they fill a page footer that
        // holds nothing else.
        AplicarFilasDiseno(d, kCbb);
        if (agrupado) {
            // Must come before kCbbAgrupar: both find the discount heading as o1, and kCbbAgrupar
            // renames it to Etiqueta23.
            AplicarFilasDiseno(d, kCbbEncabezados);
            AplicarFilasDiseno(d, kCbbAgrupar);
        } else if (es("PrnVerFacturaCBBHoja")) {
            AplicarFilasDiseno(d, kCbbEncabezados);
            // The sheet prints its closing in the page footer. The totals go over at their own
            // positions, and the promissory-note band follows 2340 lower, 45 twips under the 2295
            // the totals take. 2340 plus that band's own 2295 gives 4635, the height kCbbHoja sets
            // for Sección3.
            pasarControles(d, QStringLiteral("Sección7"), QStringLiteral("Sección3"), 0);
            pasarControles(d, QStringLiteral("Sección5"), QStringLiteral("Sección3"), 2340);
            // Only after the moves are the total fields in Sección3, where this table removes them
            // and puts labels in their place. Run earlier, its removals would throw.
            AplicarFilasDiseno(d, kCbbHoja);
        }
    } else if (nombre.startsWith(QLatin1String("PrnVerFacturaNOTA"))) {
        // kNotaFactura describes its boxes whole, so the CFDI ones are cleared first. Otherwise a
        // box of the same name would be altered and keep options the new row omits: d0 would go on
        // growing from its old "crece". Sección2 is not in the list because kCfdiNormal gives it
        // no controls. Heights and flags are not cleared.
        for (const char *s : {"Sección6", "Sección1", "Sección7", "Sección3", "Sección5"})
            d.seccion(QString::fromUtf8(s)).controles.clear();
        AplicarFilasDiseno(d, kNotaFactura);
        // Both variants alter boxes kNotaFactura has just created, so they come after it;
        // PrnVerFacturaNOTANormal takes neither.
        if (agrupado)
            AplicarFilasDiseno(d, kNotaFacturaAgrupar);
        else if (es("PrnVerFacturaNOTAHoja"))
            AplicarFilasDiseno(d, kNotaFacturaHoja);
    } else if (es("PrnVerFacturaCFDiNormalTallas")) {
        // Keeps the rest of the CFDI invoice, agent row and stamp included. The quantity total
        // names chapter "n1" itself, since it stands in a footer that the loop below does not
        // reach. PrnVerFacturaCFDiNormal matches no branch and stays as kCfdiNormal made it.
        AplicarFilasDiseno(d, kTallas);
    }

    // The detail's boxes read the lines' chapter.
    const QString lineas = CapituloDetalleFijo(nombre);
    // Runs after the tables because some add detail fields, such as Texto20 in kTallas and Texto9
    // in kNotaFacturaHoja. In PrnVerFacturaCBBAgrupar the quantity gets "n3" here. A chapter given
    // by "cap=" is kept, and fields in other bands are not touched.
    for (ControlReporte &c : d.detalle.controles) {
        if (c.tipo == TipoControlReporte::Campo && c.capitulo.isEmpty())
            c.capitulo = lineas;
    }
    return d;
}
