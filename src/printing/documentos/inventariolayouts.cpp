/*
 * Describes the printed form of production orders, transfers and inventory adjustments as data.
 * Each layout is a sum of row lists (frames, labels with fields, line columns, totals band,
 * signatures), partly from the shared helpers and partly written out. LayoutsInventario pairs each
 * sum with its name, title and command; the transfer also gets a step that reads the header row
 * and may change the detail band's height. Constants in a file are initialised from top to bottom,
 * so a column list has to stand above the layout that uses it.
 */
#include "printing/documentos/comundocumentos.h"
#include "printing/documentos/inventariocomandos.h"
#include "printing/documentos/layoutdocumento.h"

namespace {

// Lefts and widths are chosen so that fields do not overlap: the description ends at 1335 + 4710 =
// 6045 and the unit starts at 6075, and the last column ends at 9690 + 1020 = 10710, inside the
// 10785 of the strip. The code column is written out because ColumnaCodigo fixes its field's name
// as Texto38. The order's header prints a Unidad, a Cantidad and a Costo of its own, so cap=n2 is
// needed here to name the lines' chapter.
const QList<ColumnaDocumento> kColumnasProduccion = {
    {{"Etiqueta4", "Código", 60, 1185}, {"Texto2", "Codigo", 60, 1185, "crece;cap=n2"}},
    ColumnaDescripcion(1335, 2385, 4710),
    {{"Etiqueta7", "Unidad", 6075, 735, "cen"}, {"Texto5", "Unidad", 6075, 735, "cen;cap=n2"}},
    ColumnaCantidad(6840, 765),
    ColumnaImporte(7635, 915, "Etiqueta1", "Consumo", "Texto1"),
    ColumnaImporte(8580, 1080, "Etiqueta24", "Costo", "Texto41"),
    ColumnaImporte(9690, 1020, "Etiqueta25", "Total", "Texto42"),
};

// The production order: customer, finished product with the quantity to
// produce, the two operators and the observations on the left; number,
// date, finishing date and status in the title frame; one line per
// component consumed; the order's cost and one signature.
const QList<FilaDiseno> kProduccion =
    FilasFechaDocumento() + MarcosDocumento(2235, 1305, 1845)
    + FilasDatos("Sección6",
                 {
                     {615, {"Etiqueta3", "Cliente:", 105, 675}, {"Texto25", "NombreCliente", 825, 6810, "crece"}},
                     FolioEnTitulo("Producción:", "Produccion"),
                     {885, {"Etiqueta8", "Código:", 105, 675}, {"Texto26", "ProductoTerminado", 825, 4425}},
                     {885,
                      {"Etiqueta11", "Producir:", 5295, 828, "der"},
                      {"Texto8", "Cantidad", 6168, 930, "der;fmt=#,##0.00;Arial 8.25 negrita;gris;borde"}},
                     {885, {}, {"Texto6", "Unidad", 7140, 525}},
                     {1155, {"e13", "Oper. I:", 105, 675}, {"a13", "OperadorInicia", 825, 3000}},
                     {1155, {"Etiqueta10", "Oper T:", 3960, 675}, {"Texto7", "OperadorTermina", 4665, 3000}},
                     EnTitulo(2, "e12", "Término:", "a12", "Termino"),
                     {1425, {"Etiqueta16", "Obs:", 105, 675}, {"Texto28", "Obs", 825, 6810, "crece"}},
                     EnTitulo(3, "e14", "Status:", "a14", "Status"),
                 })
    + ColumnasDocumento(1935, 255, kColumnasProduccion) + PieDocumento(1011)
    + QList<FilaDiseno>{
        {"Sección7", "Forma3", "forma", nullptr, 8430, 135, 2370, 456, "redondeado"},
        {"Sección7", "Línea1", "linea", nullptr, 0, 498, 2565, 0},
        {"Sección7", "Etiqueta26", "etiqueta", "Costo $", 8580, 255, 855, 210, "der"},
        {"Sección7", "Texto3", "campo", "Costo", 9480, 255, 1230, 210, "der;fmt=#,##0.00;Arial 8.25 negrita"},
        {"Sección7", "Etiqueta5", "etiqueta", "Realizó Producción", 0, 543, 2565, 210},
        {"Sección7", "Texto4", "campo", "Usuario", 0, 798, 2565, 210, "crece"},
    };

// The headings take the names e10 to e13. The title frame of this layout therefore calls its
// labels Label10 to Label12, and its date row is written out instead of coming from
// FilasFechaDocumento, whose label is e11 as well. Obs exists in the header and in each line; the
// field with cap=n2 is the line's. The last field ends at 5535 + 5235 = 10770, just inside the
// strip.
const QList<ColumnaDocumento> kColumnasTraspaso = {
    ColumnaCantidad(0, 765, "e10"),
    ColumnaCodigo(855, 1380, "e11"),
    ColumnaDescripcion(2265, 1425, 3240, "e12"),
    {{"e13", "Observaciones", 5535, 2430}, {"Texto5", "Obs", 5535, 5235, "crece;cap=n2"}},
};

// The transfer: source and destination, reference and observations; each
// line with its own observations; no amounts, two signatures.
const QList<FilaDiseno> kTraspaso =
    MarcosDocumento(1935, 1005, 1545, "f01")
    + FilasDatos("Sección6",
                 {
                     {615, {"Etiqueta3", "De:", 105, 315}, {"Texto25", "De", 465, 3000, "Arial 8.25 negrita"}},
                     {615, {"Etiqueta14", "A:", 3585, 375, "der"}, {"Texto27", "A", 4020, 3000, "Arial 8.25 negrita"}},
                     FolioEnTitulo("Traspaso:", "Traspaso", "Label10"),
                     {885, {"Etiqueta10", "Referencia:", 105, 885}, {"Texto26", "Referencia", 1050, 5970, "crece"}},
                     EnTitulo(1, "Label11", "Fecha:", "a11", "Fecha", "fmt=dd mmm yyyy"),
                     ObservacionesDocumento(1155, 105, 1380, 6240, 240),
                     EnTitulo(2, "Label12", "Status:", "a12", "Status"),
                 })
    + ColumnasDocumento(1635, 250, kColumnasTraspaso) + PieDocumento(1755)
    + QList<FilaDiseno>{
        {"Sección7", "Línea1", "linea", nullptr, 0, 1065, 2565, 0},
        {"Sección7", "Línea2", "linea", nullptr, 2835, 1065, 2565, 0},
        {"Sección7", "Etiqueta5", "etiqueta", "Entregó Mercancia", 0, 1110, 2565, 210},
        {"Sección7", "Etiqueta7", "etiqueta", "Recibió Mercancia", 2835, 1110, 2565, 210},
        {"Sección7", "Texto4", "campo", "Usuario", 0, 1365, 2565, 210},
    };

// The code's heading starts at 45 and its field at 60, but both end at 1260; ColumnaCodigo gives
// the two one left, so the column is written out. "Existen" is the one amount whose caption
// differs from its column and so passes Existencias too. Total is worked out per line by
// ComandoAjusteImpreso, while the Total in the totals band is the header's. The layout below names
// Forma4 a second time to move it, and that row has to come after the one from MarcosDocumento.
const QList<ColumnaDocumento> kColumnasAjuste = {
    {{"Etiqueta1", "Código", 45, 1215}, {"Texto38", "Codigo", 60, 1200, "crece;cap=n2"}},
    ColumnaDescripcion(1290, 1920, 3600),
    {{"Etiqueta4", "Ubicación", 4920, 780}, {"Texto1", "Ubicacion", 4920, 780, "cap=n2"}},
    ColumnaImporte(5730, 735, "Etiqueta8", "Existen", "Texto2", "Existencias"),
    ColumnaImporte(6495, 765, "Etiqueta13", "Entradas", "Texto6"),
    ColumnaImporte(7290, 765, "Etiqueta11", "Salidas", "Texto5"),
    ColumnaImporte(8085, 780, "Etiqueta14", "Real", "Texto7"),
    ColumnaImporte(8895, 885, "Etiqueta24", "Costo", "Texto41"),
    ColumnaImporte(9810, 900, "Etiqueta25", "Total", "Texto42"),
};

// The inventory adjustment: the warehouse adjusted and the observations;
// each line with its location, stock before, quantities added and removed,
// counted stock, unit cost and value moved; the total cost and three
// signatures.
const QList<FilaDiseno> kAjuste =
    FilasFechaYStatusDocumento() + MarcosDocumento(1950, 1020, 1560)
    + QList<FilaDiseno>{
        // The strip of this layout starts a little in from the left.
        {"Sección6", "Forma4", "", nullptr, 15, kIgual, 10770},
    }
    + FilasDatos("Sección6",
                 {
                     {615, {"Etiqueta3", "Ajuste de Inventario al Almacén de:", 105, 2670}, {"Texto25", "Almacen", 2820, 2670, "crece;Arial 8.25 negrita"}},
                     FolioEnTitulo("Ajuste:", "Ajuste"),
                     ObservacionesDocumento(885, 90, 1380, 6225),
                 })
    + ColumnasDocumento(1650, 250, kColumnasAjuste)
    + PieDocumento(1581)
    + QList<FilaDiseno>{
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
    // Without a header row there is no source or destination to read, and the band keeps its
    // normal height.
    if (filas.vacia())
        return;
    // Row 0 is the document's header. The comparison is exact, so "Foraneo" or a trailing space
    // does not count. The 500 is twice the 250 that kTraspaso gives the detail band, and has to
    // follow it if that changes.
    if (filas.valor(0, QStringLiteral("de")).toString() == foraneo
        || filas.valor(0, QStringLiteral("a")).toString() == foraneo)
        diseno.seccion(QStringLiteral("Sección1")).alto = 500;
}

} // namespace

const QList<LayoutDocumento> &LayoutsInventario()
{
    // Built once, on the first call, by copying the row lists above. That call must come after
    // this file's constants have been initialised, so not from another file's start-up
    // initialiser. An entry that ends in {} has an empty `adiciones`, which has to be tested
    // before it is called.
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
             // Adapts the function to the signature of `adiciones`; the company is not needed to
             // choose the spacing.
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
