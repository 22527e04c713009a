/*
 * Describes the sales print-outs (two quotations, order, delivery note) in shared tables, where
 * each control or column carries one entry per layout. filasVentas picks one layout's entries and
 * turns them into design rows, comandoVentas writes the SQL for the header and its lines, and
 * layoutVentas joins the two under a name and title. The LayoutVentas value is the index into
 * every table, so the entries have to keep the order of the enum. A further layout needs an entry
 * in each table and in en4 and texto4: an entry left out becomes zeros or null, and a box of width
 * 0 still counts as present.
 */
#include "printing/documentos/layoutdocumento.h"

#include <array>

namespace {

// The four sales layouts, in the order of the tables below.
enum LayoutVentas { Cotizacion1, Cotizacion2, Pedido1, Remision1, kLayoutsVentas };

using CajaVentas = std::array<int, 4>; // left, top, width, height; a width below 0: the layout lacks it
using CuatroCajas = std::array<CajaVentas, kLayoutsVentas>;
using CuatroTextos = std::array<const char *, kLayoutsVentas>;

// Marks a control the layout does not have. Only the width is tested, so a signature line of
// height 0 is still drawn.
constexpr CajaVentas kSinCaja{0, 0, -1, 0};

// The same box in all the layouts, for controls that do not move.
constexpr CuatroCajas en4(int l, int t, int w, int h)
{
    return {CajaVentas{l, t, w, h}, CajaVentas{l, t, w, h}, CajaVentas{l, t, w, h}, CajaVentas{l, t, w, h}};
}

// The same text in all the layouts; null is allowed and is what frames and lines pass as their
// caption.
constexpr CuatroTextos texto4(const char *t)
{
    return {t, t, t, t};
}

// One control of the sales layouts: its caption or column and its style per
// layout, and its box per layout.
struct ControlVentas
{
    // The band that holds the control: Sección6 for the header, Sección7 for the totals.
    const char *seccion;
    const char *nombre;
    const char *tipo;
    // A label's caption or a field's column, by layout: the folio field reads Cotizacion, Pedido
    // or Remision. Null for frames and lines.
    CuatroTextos muestra;
    // Style options by layout, parts separated by semicolons; an empty string when there are none.
    CuatroTextos otros;
    CuatroCajas cajas;
};

// Tall enough for the strip of headings, which ends the band: the delivery note's strip ends at
// 2130 + 375 = 2505, inside 2520. A change to a layout's frames has to be carried through to its
// strip, its headings and this height.
const std::array<int, kLayoutsVentas> kAltoEncabezado{2250, 2235, 2205, 2520};

// The order has no agent or term, so its reference moves up to 885 and its observations to 1155,
// where a field 525 high ends at 1680, inside the frame's foot at 480 + 1260 = 1740. The delivery
// note has one more row, its Pedido at 1695, and so the taller frames of 1590. The first box of a
// list is spelled with its type because a bare brace there would be taken for the inner array of
// std::array.
const QList<ControlVentas> kEncabezadoVentas = {
    // The document header, besides the frame's title and company labels.
    {"Sección6",
     "MarcoFolio",
     "forma",
     texto4(nullptr),
     texto4("redondeado"),
     {CajaVentas{7755, 465, 3030, 1305}, {7755, 465, 3030, 1305}, {7755, 465, 3030, 1260}, {7755, 465, 3030, 1590}}},
    {"Sección6",
     "MarcoCliente",
     "forma",
     texto4(nullptr),
     texto4("redondeado"),
     {CajaVentas{0, 480, 7710, 1305}, {0, 480, 7710, 1305}, {0, 480, 7710, 1260}, {0, 480, 7710, 1590}}},
    {"Sección6",
     "eCliente",
     "etiqueta",
     texto4("Cliente:"),
     texto4(""),
     {CajaVentas{105, 615, 945, 240}, {105, 615, 945, 240}, {105, 615, 885, 240}, {105, 615, 945, 240}}},
    {"Sección6",
     "NombreCliente",
     "campo",
     texto4("NombreCliente"),
     texto4("crece"),
     {CajaVentas{1080, 615, 6525, 240}, {1080, 615, 6525, 240}, {1065, 615, 6570, 240}, {1080, 615, 6525, 240}}},
    {"Sección6",
     "eFolio",
     "etiqueta",
     {"Cotización:", "Cotización:", "Pedido:", "Remisión:"},
     texto4(""),
     en4(7860, 615, 1350, 240)},
    {"Sección6",
     "Folio",
     "campo",
     {"Cotizacion", "Cotizacion", "Pedido", "Remision"},
     texto4("Arial 8.25 negrita"),
     en4(9240, 615, 855, 240)},
    {"Sección6",
     "eAgente",
     "etiqueta",
     texto4("Agente:"),
     texto4(""),
     {CajaVentas{105, 885, 945, 240}, {105, 885, 945, 240}, kSinCaja, {105, 885, 945, 240}}},
    {"Sección6",
     "NombreAgente",
     "campo",
     texto4("NombreAgente"),
     texto4(""),
     {CajaVentas{1080, 885, 6525, 240}, {1080, 885, 6525, 240}, kSinCaja, {1080, 885, 6525, 240}}},
    {"Sección6", "eFecha", "etiqueta", texto4("Fecha:"), texto4(""), en4(7860, 885, 1350, 240)},
    {"Sección6", "Fecha", "campo", texto4("Fecha"), texto4("fmt=dd mmm yyyy"), en4(9240, 885, 1425, 240)},
    {"Sección6",
     "eReferencia",
     "etiqueta",
     texto4("Referencia:"),
     texto4(""),
     {CajaVentas{105, 1155, 945, 240}, {105, 1155, 945, 240}, {90, 885, 885, 240}, {105, 1155, 945, 240}}},
    {"Sección6",
     "Referencia",
     "campo",
     texto4("Referencia"),
     texto4(""),
     {CajaVentas{1080, 1155, 3390, 240}, {1080, 1155, 3390, 240}, {1065, 885, 3465, 240}, {1080, 1155, 3390, 240}}},
    {"Sección6",
     "ePlazo",
     "etiqueta",
     texto4("Plazo:"),
     texto4("der"),
     {CajaVentas{4815, 1155, 600, 240}, {4815, 1155, 600, 240}, kSinCaja, {4815, 1155, 600, 240}}},
    {"Sección6",
     "Plazo",
     "campo",
     texto4("Plazo"),
     texto4("cen"),
     {CajaVentas{5460, 1155, 330, 240}, {5460, 1155, 330, 240}, kSinCaja, {5460, 1155, 330, 240}}},
    {"Sección6",
     "eDias",
     "etiqueta",
     texto4("Dias"),
     texto4(""),
     {CajaVentas{5820, 1155, 345, 240}, {5820, 1155, 345, 240}, kSinCaja, {5820, 1155, 345, 240}}},
    {"Sección6", "eStatus", "etiqueta", texto4("Status:"), texto4(""), en4(7860, 1155, 1350, 240)},
    {"Sección6", "Status", "campo", texto4("Status"), texto4(""), en4(9240, 1155, 1425, 240)},
    {"Sección6",
     "eObs",
     "etiqueta",
     texto4("Observaciones:"),
     texto4(""),
     {CajaVentas{90, 1425, 1230, 240}, {90, 1425, 1230, 240}, {90, 1155, 1230, 240}, {90, 1425, 1230, 240}}},
    {"Sección6",
     "Obs",
     "campo",
     texto4("Obs"),
     {"crece", "", "crece", "crece"},
     {CajaVentas{1380, 1425, 6225, 240}, {1380, 1425, 6225, 240}, {1365, 1155, 6240, 525}, {1380, 1425, 6225, 525}}},
    {"Sección6", "eTipo", "etiqueta", texto4("Tipo:"), texto4(""), en4(7860, 1425, 1350, 240)},
    {"Sección6", "Tipo", "campo", texto4("Tipo"), texto4(""), en4(9240, 1425, 1425, 240)},
    {"Sección6",
     "ePedido",
     "etiqueta",
     texto4("Pedido:"),
     texto4(""),
     {kSinCaja, kSinCaja, kSinCaja, CajaVentas{7875, 1695, 1350, 240}}},
    {"Sección6",
     "Pedido",
     "campo",
     texto4("Pedido"),
     texto4(""),
     {kSinCaja, kSinCaja, kSinCaja, CajaVentas{9255, 1695, 1425, 240}}},
    {"Sección6",
     "MarcoColumnas",
     "forma",
     texto4(nullptr),
     texto4("redondeado"),
     {CajaVentas{0, 1845, 10785, 375}, {0, 1845, 10785, 375}, {0, 1800, 10785, 375}, {0, 2130, 10785, 375}}},
};

// Where a column of a line stands in one layout: its left (below 0, the
// layout lacks the column), its field's width, its heading's when that is
// another (0: the field's) and its heading's top when the heading does not
// stand on the layout's line of headings (0: it does).
struct LugarVentas
{
    // 0 is a real position, the left edge where the quantity stands; only a negative value means
    // the column is absent.
    int izquierda;
    int ancho;
    // The first quotation's description uses it: a heading of 2430 over a field of 4425.
    int anchoEncabezado = 0;
    // Measured from the top of the header band, not from the line of headings.
    int arribaEncabezado = 0;
};

// A column of a line: the heading in the strip and the field in the detail
// band, at the column's place in each layout.
struct ColumnaVentas
{
    // Name of the heading's label; `texto` is the caption it shows.
    const char *encabezado;
    const char *texto;
    const char *otrosEncabezado;
    // Serves both as the field's name and as the column it reads.
    const char *campo;
    // Options by layout, since the code grows in the second quotation and the delivery note but
    // not in the order.
    CuatroTextos otrosCampo;
    std::array<LugarVentas, kLayoutsVentas> lugares;
};

// The line of headings of each layout, 90 twips below its strip's top.
const std::array<int, kLayoutsVentas> kArribaColumnas{1935, 1935, 1890, 2220};

// The first quotation lacks the code and gives its room to the description, which runs from 900 to
// 5325; in the others it runs from 2265 to 5865. Within a layout each field ends before the next
// one starts, so widening a column means moving those to its right. The amounts end at 9690 + 1020
// = 10710, inside the strip's 10785.
const QList<ColumnaVentas> kColumnasVentas = {
    {"hCantidad",
     "Cantidad",
     "der",
     "Cantidad",
     texto4("der;crece;fmt=#,##0.00"),
     {LugarVentas{0, 840}, {0, 795}, {0, 765}, {0, 765}}},
    {"hCodigo",
     "Código",
     "",
     "Codigo",
     {"", "crece", "", "crece"},
     {LugarVentas{-1, 0}, {855, 1380}, {855, 1380}, {855, 1380}}},
    {"hDescripcion",
     "Descripción",
     "",
     "Descripcion",
     texto4("crece"),
     {LugarVentas{900, 4425, 2430}, {2265, 3600, 1260}, {2265, 3600, 1260}, {2265, 3600, 1425}}},
    // The order's brand heading stands a little higher than its others.
    {"hMarca",
     "Marca",
     "",
     "Marca",
     texto4(""),
     {LugarVentas{5385, 1125}, {5895, 900}, {5895, 900, 0, 1875}, {5895, 900}}},
    {"hLinea", "Línea", "", "Linea", texto4(""), {LugarVentas{6555, 975}, {6825, 900}, {6825, 900, 825}, {6825, 900}}},
    {"hUbicacion",
     "Ubicación",
     "",
     "Ubicacion",
     texto4(""),
     {LugarVentas{7575, 975}, {7755, 900}, {7755, 900}, {7755, 900}}},
    {"hPrecio",
     "Precio",
     "der",
     "Precio",
     texto4("der;fmt=#,##0.00"),
     {LugarVentas{8580, 1080}, {8685, 975}, {8685, 975}, {8685, 975}}},
    {"hImporte",
     "Importe",
     "der",
     "Importe",
     texto4("der;fmt=#,##0.00"),
     {LugarVentas{9690, 1020}, {9690, 1020}, {9690, 1020}, {9690, 1020}}},
};

// The totals and signatures, once after the last line.
const QList<ControlVentas> kPieVentas = {
    {"Sección7", "Línea2", "linea", texto4(nullptr), texto4(""), en4(0, 36, 10785, 0)},
    {"Sección7", "MarcoTotales", "forma", texto4(nullptr), texto4("redondeado"), en4(8010, 135, 2790, 1305)},
    {"Sección7", "eDescuento", "etiqueta", texto4("Descuento $"), texto4("der"), en4(8130, 255, 1245, 210)},
    {"Sección7", "Descuento", "campo", texto4("Descuento"), texto4("der;fmt=#,##0.00"), en4(9420, 255, 1230, 210)},
    {"Sección7", "eSubTotal", "etiqueta", texto4("SubTotal $"), texto4("der"), en4(8130, 540, 1245, 210)},
    {"Sección7", "SubTotal", "campo", texto4("SubTotal"), texto4("der;fmt=#,##0.00"), en4(9420, 540, 1230, 210)},
    {"Sección7", "eIva", "etiqueta", texto4("IVA $"), texto4("der"), en4(8130, 825, 1245, 210)},
    {"Sección7", "Iva", "campo", texto4("Iva"), texto4("der;fmt=#,##0.00"), en4(9420, 825, 1230, 210)},
    {"Sección7", "Firma1", "linea", texto4(nullptr), texto4(""), en4(0, 1065, 2565, 0)},
    {"Sección7",
     "Firma2",
     "linea",
     texto4(nullptr),
     texto4(""),
     {kSinCaja, kSinCaja, CajaVentas{2835, 1065, 2565, 0}, {2835, 1065, 2565, 0}}},
    {"Sección7",
     "eFirma1",
     "etiqueta",
     {"Realizó Cotización", "Realizó Cotización", "Solicitó Mercancia", "Entregó Mercancia"},
     texto4(""),
     en4(0, 1110, 2565, 210)},
    {"Sección7",
     "eFirma2",
     "etiqueta",
     texto4("Recibió Mercancia"),
     texto4(""),
     {kSinCaja, kSinCaja, CajaVentas{2835, 1110, 2565, 210}, {2835, 1110, 2565, 210}}},
    {"Sección7", "eTotal", "etiqueta", texto4("Total $"), texto4("der"), en4(8130, 1110, 1245, 210)},
    {"Sección7", "Total", "campo", texto4("Total"), texto4("der;Arial 8.25 negrita;fmt=#,##0.00"),
     en4(9420, 1110, 1230, 210)},
    {"Sección7", "Usuario", "campo", texto4("Usuario"), texto4("crece"), en4(0, 1365, 2565, 210)},
};

// Turns the tables into the rows of one layout: band heights, header controls, column headings,
// detail fields, then totals. The lookups use at(), so a value outside the tables, such as
// kLayoutsVentas itself, throws instead of reading past the end.
QList<FilaDiseno> filasVentas(LayoutVentas layout)
{
    // The band rows give only a height. The detail's 250 holds fields 210 high with 40 twips left
    // between lines.
    QList<FilaDiseno> filas{
        {"Sección6", "", "seccion", nullptr, kIgual, kIgual, kIgual, kAltoEncabezado.at(layout)},
        {"Sección1", "", "seccion", nullptr, kIgual, kIgual, kIgual, 250},
        {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, 1755},
    };
    // Used for the header and again for the totals; it appends straight to `filas`, so the order
    // of the calls is the order of the rows.
    const auto agregar = [&](const QList<ControlVentas> &controles) {
        for (const ControlVentas &c : controles) {
            const CajaVentas &caja = c.cajas.at(layout);
            if (caja[2] < 0)
                continue;
            filas.append({c.seccion, c.nombre, c.tipo, c.muestra.at(layout), caja[0], caja[1], caja[2], caja[3],
                          c.otros.at(layout)});
        }
    };
    agregar(kEncabezadoVentas);
    // Fields are gathered apart, so that one pass over the columns still leaves all the headings
    // ahead of the fields.
    QList<FilaDiseno> campos;
    for (const ColumnaVentas &c : kColumnasVentas) {
        const LugarVentas &l = c.lugares.at(layout);
        if (l.izquierda < 0)
            continue;
        // A 0 in the place means the usual value. The order's brand heading has its own top, 1875
        // instead of 1890, and the field's width of 900; its product line heading has the usual
        // top and its own width of 825.
        filas.append({"Sección6", c.encabezado, "etiqueta", c.texto, l.izquierda,
                      l.arribaEncabezado ? l.arribaEncabezado : kArribaColumnas.at(layout),
                      l.anchoEncabezado ? l.anchoEncabezado : l.ancho, 210, c.otrosEncabezado});
        // The field keeps `ancho` even where its heading is narrower, and its top is 0 because it
        // is measured within the detail band.
        campos.append({"Sección1", c.campo, "campo", c.campo, l.izquierda, 0, l.ancho, 210, c.otrosCampo.at(layout)});
    }
    filas += campos;
    agregar(kPieVentas);
    return filas;
}

// The customer's name followed by its number in parentheses.
QString nombreClienteVentas()
{
    // Relies on comandoVentas giving `clientes` the alias k.
    return QStringLiteral("k.nombre || ' ( ' || cast(k.numero as varchar(20)) || ' ) ' as nombrecliente");
}

QString nombreAgenteVentas()
{
    // A subquery rather than a join: a document whose agent is missing still prints, with a null
    // name. It relies on the document's table having the alias c.
    return QStringLiteral("(select a.nombre from agentes a where a.numero = c.agente) as nombreagente");
}

// A sales document and its lines: the header joined with its customer (a
// document whose customer is gone has no header row), the lines with the
// brand, product line and location of their product, in line order.
ComandoJerarquico comandoVentas(const QString &tabla, const QString &columna, bool conAgente, const QString &clave)
{
    ComandoJerarquico c;
    // arg() applies to the last literal alone, so a %1 placed in an earlier piece would stay
    // unfilled. The table's name goes in without brackets here and has to be a single word.
    c.formaAccess = c.formaSqlServer =
        QStringLiteral("select c.*, ") + nombreClienteVentas()
        + (conAgente ? QStringLiteral(", ") + nombreAgenteVentas() : QString())
        + QStringLiteral(" from %1 c inner join clientes k on c.cliente = k.numero where c.%2 = ?").arg(tabla, columna);
    c.valores = {clave};
    CapituloComando lineas;
    lineas.nombre = QStringLiteral("n2");
    // The lines' table is named after the document's: `pedidos` gives [pedidos detalles], in
    // brackets because of the space. The subqueries leave brand, product line or location null
    // when the product is missing, and the line still prints.
    lineas.formaAccess = lineas.formaSqlServer =
        QStringLiteral("select d.*, (select m.nombre from productos p, marcas m where p.codigo = d.codigo and "
                       "m.numero = p.marca) as marca, (select l.nombre from productos p, lineas l where p.codigo = "
                       "d.codigo and l.numero = p.linea) as linea, (select p.ubicacion from productos p where "
                       "p.codigo = d.codigo) as ubicacion from [%1 detalles] d where d.%2 = ? order by d.item")
            .arg(tabla, columna);
    // The lines' statement has its own "?", so the key is bound a second time.
    lineas.valores = {clave};
    // The same column filters both statements and relates them, so header and lines must both
    // return it under that name.
    lineas.columnasPadre = lineas.columnasHijo = QStringList{columna};
    c.capitulos << lineas;
    return c;
}

// `conAgente` has to agree with the tables: the layouts with a NombreAgente box need the column in
// the statement, and the order, which has kSinCaja there, passes false. `adiciones` stays empty.
LayoutDocumento layoutVentas(LayoutVentas cual, const QString &nombre, const QString &caption, const QString &titulo,
                             const QString &tabla, const QString &columna, bool conAgente)
{
    LayoutDocumento l;
    l.nombre = nombre;
    l.caption = caption;
    l.titulo = titulo;
    // The rows are worked out once, when the layout is built, while the command is made anew for
    // each key.
    l.filas = filasVentas(cual);
    // Captured by value because the parameters are references to temporaries that are gone by the
    // time a document is printed.
    l.comando = [tabla, columna, conAgente](const QString &clave) {
        return comandoVentas(tabla, columna, conAgente, clave);
    };
    return l;
}

} // namespace

const QList<LayoutDocumento> &LayoutsVentas()
{
    // Built on the first call and kept. The tables above have to be initialised by then, so the
    // call must not come from another file's start-up initialiser. The two quotations share table,
    // key and title, and differ in name and in the places of their controls.
    static const QList<LayoutDocumento> layouts{
        layoutVentas(Cotizacion1, QStringLiteral("PrnVerCotizaciones1"), QStringLiteral("Cotizaciones"),
                     QStringLiteral("C O T I Z A C I O N"), QStringLiteral("cotizaciones"),
                     QStringLiteral("cotizacion"), true),
        layoutVentas(Cotizacion2, QStringLiteral("PrnVerCotizaciones2"), QStringLiteral("Cotizaciones"),
                     QStringLiteral("C O T I Z A C I O N"), QStringLiteral("cotizaciones"),
                     QStringLiteral("cotizacion"), true),
        layoutVentas(Pedido1, QStringLiteral("PrnVerPedidos1"), QStringLiteral("Pedidos"),
                     QStringLiteral("P E D I D O"), QStringLiteral("pedidos"), QStringLiteral("pedido"), false),
        layoutVentas(Remision1, QStringLiteral("PrnVerRemisiones1"), QStringLiteral("Remisiones"),
                     QStringLiteral("R E M I S I O N"), QStringLiteral("remisiones"), QStringLiteral("remision"), true),
    };
    return layouts;
}
