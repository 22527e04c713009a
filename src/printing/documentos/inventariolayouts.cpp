#include "printing/documentos/comundocumentos.h"
#include "printing/documentos/inventariocomandos.h"
#include "printing/documentos/layoutdocumento.h"

namespace {

// The production order: customer, finished product with the quantity to
// produce, the two operators and the observations on the left; number,
// date, finishing date and status in the title frame; one line per
// component consumed; the order's cost and one signature.
const QList<FilaDiseno> kProduccion =
    FilasFechaDocumento()
    + QList<FilaDiseno>{
        {"Sección6", "", "seccion", nullptr, kIgual, kIgual, kIgual, 2235},
        {"Sección6", "Forma2", "forma", nullptr, 7755, 465, 3030, 1305, "redondeado"},
        {"Sección6", "Forma5", "forma", nullptr, 0, 480, 7710, 1305, "redondeado"},
        {"Sección6", "Forma4", "forma", nullptr, 0, 1845, 10785, 375, "redondeado"},
        {"Sección6", "Etiqueta3", "etiqueta", "Cliente:", 105, 615, 675, 240},
        {"Sección6", "Texto25", "campo", "NombreCliente", 825, 615, 6810, 240, "crece"},
        {"Sección6", "e10", "etiqueta", "Producción:", 7860, 615, 1350, 240},
        {"Sección6", "a10", "campo", "Produccion", 9240, 615, 855, 240, "Arial 8.25 negrita"},
        {"Sección6", "Etiqueta8", "etiqueta", "Código:", 105, 885, 675, 240},
        {"Sección6", "Texto26", "campo", "ProductoTerminado", 825, 885, 4425, 240},
        {"Sección6", "Etiqueta11", "etiqueta", "Producir:", 5295, 885, 828, 240, "der"},
        {"Sección6", "Texto8", "campo", "Cantidad", 6168, 885, 930, 240,
         "der;fmt=#,##0.00;Arial 8.25 negrita;gris;borde"},
        {"Sección6", "Texto6", "campo", "Unidad", 7140, 885, 525, 240},
        {"Sección6", "e13", "etiqueta", "Oper. I:", 105, 1155, 675, 240},
        {"Sección6", "a13", "campo", "OperadorInicia", 825, 1155, 3000, 240},
        {"Sección6", "Etiqueta10", "etiqueta", "Oper T:", 3960, 1155, 675, 240},
        {"Sección6", "Texto7", "campo", "OperadorTermina", 4665, 1155, 3000, 240},
        {"Sección6", "e12", "etiqueta", "Término:", 7860, 1155, 1350, 240},
        {"Sección6", "a12", "campo", "Termino", 9240, 1155, 1425, 240},
        {"Sección6", "Etiqueta16", "etiqueta", "Obs:", 105, 1425, 675, 240},
        {"Sección6", "Texto28", "campo", "Obs", 825, 1425, 6810, 240, "crece"},
        {"Sección6", "e14", "etiqueta", "Status:", 7860, 1425, 1350, 240},
        {"Sección6", "a14", "campo", "Status", 9240, 1425, 1425, 240},
        {"Sección6", "Etiqueta4", "etiqueta", "Código", 60, 1935, 1185, 210},
        {"Sección6", "Etiqueta6", "etiqueta", "Descripción", 1335, 1935, 2385, 210},
        {"Sección6", "Etiqueta7", "etiqueta", "Unidad", 6075, 1935, 735, 210, "cen"},
        {"Sección6", "Etiqueta2", "etiqueta", "Cantidad", 6840, 1935, 765, 210, "der"},
        {"Sección6", "Etiqueta1", "etiqueta", "Consumo", 7635, 1935, 915, 210, "der"},
        {"Sección6", "Etiqueta24", "etiqueta", "Costo", 8580, 1935, 1080, 210, "der"},
        {"Sección6", "Etiqueta25", "etiqueta", "Total", 9690, 1935, 1020, 210, "der"},

        {"Sección1", "", "seccion", nullptr, kIgual, kIgual, kIgual, 255},
        {"Sección1", "Texto2", "campo", "Codigo", 60, 0, 1185, 210, "crece;cap=n2"},
        {"Sección1", "Texto40", "campo", "Descripcion", 1335, 0, 4710, 210, "crece;cap=n2"},
        {"Sección1", "Texto5", "campo", "Unidad", 6075, 0, 735, 210, "cen;cap=n2"},
        {"Sección1", "Texto39", "campo", "Cantidad", 6840, 0, 765, 210, "der;crece;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto1", "campo", "Consumo", 7635, 0, 915, 210, "der;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto41", "campo", "Costo", 8580, 0, 1080, 210, "der;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto42", "campo", "Total", 9690, 0, 1020, 210, "der;fmt=#,##0.00;cap=n2"},

        {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, 1011, "junta"},
        {"Sección7", "Línea3", "linea", nullptr, 0, 36, 10785, 0},
        {"Sección7", "Forma3", "forma", nullptr, 8430, 135, 2370, 456, "redondeado"},
        {"Sección7", "Línea1", "linea", nullptr, 0, 498, 2565, 0},
        {"Sección7", "Etiqueta26", "etiqueta", "Costo $", 8580, 255, 855, 210, "der"},
        {"Sección7", "Texto3", "campo", "Costo", 9480, 255, 1230, 210, "der;fmt=#,##0.00;Arial 8.25 negrita"},
        {"Sección7", "Etiqueta5", "etiqueta", "Realizó Producción", 0, 543, 2565, 210},
        {"Sección7", "Texto4", "campo", "Usuario", 0, 798, 2565, 210, "crece"},
    };

// The transfer: source and destination, reference and observations; each
// line with its own observations; no amounts, two signatures.
const QList<FilaDiseno> kTraspaso = {
    {"Sección6", "", "seccion", nullptr, kIgual, kIgual, kIgual, 1935},
    {"Sección6", "Forma2", "forma", nullptr, 7755, 465, 3030, 1005, "redondeado"},
    {"Sección6", "Forma5", "forma", nullptr, 0, 480, 7710, 1005, "redondeado"},
    {"Sección6", "f01", "forma", nullptr, 0, 1545, 10785, 375, "redondeado"},
    {"Sección6", "Etiqueta3", "etiqueta", "De:", 105, 615, 315, 240},
    {"Sección6", "Texto25", "campo", "De", 465, 615, 3000, 240, "Arial 8.25 negrita"},
    {"Sección6", "Etiqueta14", "etiqueta", "A:", 3585, 615, 375, 240, "der"},
    {"Sección6", "Texto27", "campo", "A", 4020, 615, 3000, 240, "Arial 8.25 negrita"},
    {"Sección6", "Label10", "etiqueta", "Traspaso:", 7860, 615, 1350, 240},
    {"Sección6", "a10", "campo", "Traspaso", 9240, 615, 855, 240, "Arial 8.25 negrita"},
    {"Sección6", "Etiqueta10", "etiqueta", "Referencia:", 105, 885, 885, 240},
    {"Sección6", "Texto26", "campo", "Referencia", 1050, 885, 5970, 240, "crece"},
    {"Sección6", "Label11", "etiqueta", "Fecha:", 7860, 885, 1350, 240},
    {"Sección6", "a11", "campo", "Fecha", 9240, 885, 1425, 240, "fmt=dd mmm yyyy"},
    {"Sección6", "Etiqueta16", "etiqueta", "Observaciones:", 105, 1155, 1230, 240},
    {"Sección6", "Texto28", "campo", "Obs", 1380, 1155, 6240, 240, "crece"},
    {"Sección6", "Label12", "etiqueta", "Status:", 7860, 1155, 1350, 240},
    {"Sección6", "a12", "campo", "Status", 9240, 1155, 1425, 240},
    {"Sección6", "e10", "etiqueta", "Cantidad", 0, 1635, 765, 210, "der"},
    {"Sección6", "e11", "etiqueta", "Código", 855, 1635, 1380, 210},
    {"Sección6", "e12", "etiqueta", "Descripción", 2265, 1635, 1425, 210},
    {"Sección6", "e13", "etiqueta", "Observaciones", 5535, 1635, 2430, 210},

    {"Sección1", "", "seccion", nullptr, kIgual, kIgual, kIgual, 250},
    {"Sección1", "Texto39", "campo", "Cantidad", 0, 0, 765, 210, "der;crece;fmt=#,##0.00;cap=n2"},
    {"Sección1", "Texto38", "campo", "Codigo", 855, 0, 1380, 210, "crece;cap=n2"},
    {"Sección1", "Texto40", "campo", "Descripcion", 2265, 0, 3240, 210, "crece;cap=n2"},
    {"Sección1", "Texto5", "campo", "Obs", 5535, 0, 5235, 210, "crece;cap=n2"},

    {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, 1755, "junta"},
    {"Sección7", "Línea3", "linea", nullptr, 0, 36, 10785, 0},
    {"Sección7", "Línea1", "linea", nullptr, 0, 1065, 2565, 0},
    {"Sección7", "Línea2", "linea", nullptr, 2835, 1065, 2565, 0},
    {"Sección7", "Etiqueta5", "etiqueta", "Entregó Mercancia", 0, 1110, 2565, 210},
    {"Sección7", "Etiqueta7", "etiqueta", "Recibió Mercancia", 2835, 1110, 2565, 210},
    {"Sección7", "Texto4", "campo", "Usuario", 0, 1365, 2565, 210},
};

// The inventory adjustment: the warehouse adjusted and the observations;
// each line with its location, stock before, quantities added and removed,
// counted stock, unit cost and value moved; the total cost and three
// signatures.
const QList<FilaDiseno> kAjuste =
    FilasFechaYStatusDocumento()
    + QList<FilaDiseno>{
        {"Sección6", "", "seccion", nullptr, kIgual, kIgual, kIgual, 1950},
        {"Sección6", "Forma2", "forma", nullptr, 7755, 465, 3030, 1020, "redondeado"},
        {"Sección6", "Forma5", "forma", nullptr, 0, 480, 7710, 1020, "redondeado"},
        {"Sección6", "Forma4", "forma", nullptr, 15, 1560, 10770, 375, "redondeado"},
        {"Sección6", "Etiqueta3", "etiqueta", "Ajuste de Inventario al Almacén de:", 105, 615, 2670, 240},
        {"Sección6", "Texto25", "campo", "Almacen", 2820, 615, 2670, 240, "crece;Arial 8.25 negrita"},
        {"Sección6", "e10", "etiqueta", "Ajuste:", 7860, 615, 1350, 240},
        {"Sección6", "a10", "campo", "Ajuste", 9240, 615, 855, 240, "Arial 8.25 negrita"},
        {"Sección6", "Etiqueta16", "etiqueta", "Observaciones:", 90, 885, 1230, 240},
        {"Sección6", "Texto28", "campo", "Obs", 1380, 885, 6225, 525, "crece"},
        {"Sección6", "Etiqueta1", "etiqueta", "Código", 45, 1650, 1215, 210},
        {"Sección6", "Etiqueta6", "etiqueta", "Descripción", 1290, 1650, 1920, 210},
        {"Sección6", "Etiqueta4", "etiqueta", "Ubicación", 4920, 1650, 780, 210},
        {"Sección6", "Etiqueta8", "etiqueta", "Existen", 5730, 1650, 735, 210, "der"},
        {"Sección6", "Etiqueta13", "etiqueta", "Entradas", 6495, 1650, 765, 210, "der"},
        {"Sección6", "Etiqueta11", "etiqueta", "Salidas", 7290, 1650, 765, 210, "der"},
        {"Sección6", "Etiqueta14", "etiqueta", "Real", 8085, 1650, 780, 210, "der"},
        {"Sección6", "Etiqueta24", "etiqueta", "Costo", 8895, 1650, 885, 210, "der"},
        {"Sección6", "Etiqueta25", "etiqueta", "Total", 9810, 1650, 900, 210, "der"},

        {"Sección1", "", "seccion", nullptr, kIgual, kIgual, kIgual, 250},
        {"Sección1", "Texto38", "campo", "Codigo", 60, 0, 1200, 210, "crece;cap=n2"},
        {"Sección1", "Texto40", "campo", "Descripcion", 1290, 0, 3600, 210, "crece;cap=n2"},
        {"Sección1", "Texto1", "campo", "Ubicacion", 4920, 0, 780, 210, "cap=n2"},
        {"Sección1", "Texto2", "campo", "Existencias", 5730, 0, 735, 210, "der;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto6", "campo", "Entradas", 6495, 0, 765, 210, "der;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto5", "campo", "Salidas", 7290, 0, 765, 210, "der;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto7", "campo", "Real", 8085, 0, 780, 210, "der;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto41", "campo", "Costo", 8895, 0, 885, 210, "der;fmt=#,##0.00;cap=n2"},
        {"Sección1", "Texto42", "campo", "Total", 9810, 0, 900, 210, "der;fmt=#,##0.00;cap=n2"},

        {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, 1581, "junta"},
        {"Sección7", "Línea3", "linea", nullptr, 0, 36, 10785, 0},
        {"Sección7", "Forma3", "forma", nullptr, 8010, 135, 2790, 440, "redondeado"},
        {"Sección7", "Línea1", "linea", nullptr, 0, 1071, 2565, 0},
        {"Sección7", "Línea2", "linea", nullptr, 2670, 1071, 2565, 0},
        {"Sección7", "Línea4", "linea", nullptr, 5370, 1071, 2565, 0},
        {"Sección7", "Etiqueta26", "etiqueta", "Costo Total $", 8085, 255, 1110, 210, "der"},
        {"Sección7", "Texto3", "campo", "Total", 9240, 255, 1410, 210, "der;fmt=#,##0.00"},
        {"Sección7", "Etiqueta5", "etiqueta", "Realizó Ajuste", 0, 1116, 2565, 210},
        {"Sección7", "Etiqueta7", "etiqueta", "Revisó Ajuste", 2670, 1116, 2565, 210},
        {"Sección7", "Etiqueta10", "etiqueta", "Autorizó Ajuste", 5370, 1116, 2565, 210},
        {"Sección7", "Texto4", "campo", "Usuario", 0, 1371, 2565, 210, "crece"},
    };

// A transfer from or to an outside place ("FORANEO", exactly as stored)
// prints its lines twice as far apart: the fields keep their place at the
// top of the taller band.
void AlargarLineasForaneas(DisenoReporte &diseno, const FilasReporte &filas)
{
    const QString foraneo = QStringLiteral("FORANEO");
    if (filas.vacia())
        return;
    if (filas.valor(0, QStringLiteral("de")).toString() == foraneo
        || filas.valor(0, QStringLiteral("a")).toString() == foraneo)
        diseno.seccion(QStringLiteral("Sección1")).alto = 500;
}

} // namespace

const QList<LayoutDocumento> &LayoutsInventario()
{
    static const QList<LayoutDocumento> layouts{
        {QStringLiteral("PrnVerProduccion1"),
         QStringLiteral("Producción"),
         QStringLiteral("P R O D U C C I O N"),
         kProduccion,
         &ComandoProduccionImpresa,
         {}},
        {QStringLiteral("PrnVerTraspasos1"), QStringLiteral("Traspasos"), QStringLiteral("T R A S P A S O"), kTraspaso,
         &ComandoTraspasoImpreso,
         [](DisenoReporte &diseno, const FilasReporte &filas, const Empresa &) {
             AlargarLineasForaneas(diseno, filas);
         }},
        {QStringLiteral("PrnVerAjustes1"),
         QStringLiteral("Ajustes"),
         QStringLiteral("I N V E N T A R I O"),
         kAjuste,
         &ComandoAjusteImpreso,
         {}},
    };
    return layouts;
}
