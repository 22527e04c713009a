/*
 * Builds the invoice preview's page as a description of bands and controls, which it fills but
 * does not draw. DisenoVistaFactura sets the page, then hands each band to its own function, which
 * places controls by fixed twips through a few small helpers. Amounts, receiver and stamp data are
 * bound by column name to the rows of the invoice query; the logo, legends, amount in words and QR
 * picture come ready in the EntradaVistaFactura. The one thing painted here is the word behind the
 * page, a picture made once and reused.
 */
#include "printing/vistaprevia/disenovistafactura.h"

#include "printing/marco/tablareporte.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kAnchoPagina = 10800;
constexpr int kMargen = 720;
// Dots per inch of the background pictures: sharp enough on paper, small
// enough to paint behind every page.
constexpr int kPuntosPorPulgada = 100;
constexpr int kTwipsPorPulgada = 1440;

const QColor kGris(224, 224, 224);

using H = AlineacionReporte;
using V = AlineacionVerticalReporte;

// Adds a control to the band and answers it, for the properties beyond its
// place and alignment.
ControlReporte &poner(SeccionReporte &s, TipoControlReporte tipo, const QString &nombre, int izquierda, int arriba,
                      int ancho, int alto, H horizontal = H::Izquierda, V vertical = V::Arriba)
{
    ControlReporte c = ControlEnCaja(tipo, izquierda, arriba, ancho, alto, horizontal);
    c.nombre = nombre;
    c.alineacionVertical = vertical;
    s.controles.append(c);
    // The reference points into the band's list, so the next control added to the same band may
    // leave it dangling. Callers set the further properties at once, before they place anything
    // else there.
    return s.controles.last();
}

// Fixed text.
ControlReporte &texto(SeccionReporte &s, const QString &nombre, const QString &texto, int izquierda, int arriba,
                      int ancho, int alto, H horizontal = H::Izquierda, V vertical = V::Arriba)
{
    ControlReporte &c = poner(s, TipoControlReporte::Etiqueta, nombre, izquierda, arriba, ancho, alto, horizontal,
                              vertical);
    c.texto = texto;
    return c;
}

// A field bound to a column of the row.
ControlReporte &campo(SeccionReporte &s, const QString &nombre, const QString &columna, int izquierda, int arriba,
                      int ancho, int alto, H horizontal = H::Izquierda, V vertical = V::Arriba,
                      const QString &formato = QString())
{
    ControlReporte &c = poner(s, TipoControlReporte::Campo, nombre, izquierda, arriba, ancho, alto, horizontal,
                              vertical);
    c.campo = columna;
    c.formato = formato;
    return c;
}

// A box with a solid border, filled grey or not filled.
void caja(SeccionReporte &s, const QString &nombre, int izquierda, int arriba, int ancho, int alto, bool gris)
{
    ControlReporte &c = poner(s, TipoControlReporte::Caja, nombre, izquierda, arriba, ancho, alto);
    c.fondoOpaco = gris;
    c.colorFondo = kGris;
}

void grisConBorde(ControlReporte &c)
{
    c.fondoOpaco = true;
    c.colorFondo = kGris;
    c.borde = true;
}

ControlReporte &imagen(SeccionReporte &s, const QString &nombre, const QImage &imagen, int izquierda, int arriba,
                       int ancho, int alto)
{
    ControlReporte &c = poner(s, TipoControlReporte::Imagen, nombre, izquierda, arriba, ancho, alto);
    c.imagen = imagen;
    c.modoImagen = ModoImagen::Ajustar;
    c.alineacionImagen = AlineacionImagen::Centro;
    return c;
}

// The small print of the totals' footer: 7 points, left and bottom.
ControlReporte &pequeno(ControlReporte &c)
{
    // Only the size changes here; the alignment is whatever the wrapped call gave. Returning the
    // same reference lets a caller go on to set `crecer` on the result.
    c.puntos = 7;
    return c;
}

void encabezadoReporte(SeccionReporte &s, const EntradaVistaFactura &e)
{
    s.nombre = QStringLiteral("EncabezadoReporte");
    s.alto = 4035;
    imagen(s, QStringLiteral("p"), e.logotipo, 0, 0, 4650, 2070);
    ControlReporte &leyenda = texto(s, QStringLiteral("t"), e.folio.Leyenda1, 4710, 0, 6075, 500, H::Derecha);
    leyenda.puntos = 11;
    leyenda.negrita = true;
    texto(s, QStringLiteral("t"), e.folio.Domicilio, 4710, 570, 6075, 1497, H::Derecha);
    caja(s, QStringLiteral("l1"), 0, 2097, kAnchoPagina, 1500, false);

    // The receiver's box runs from 2097 to 3597. Its five lines start at 2220 and step by 270, so
    // the last one starts at 3300 and ends at 3510, inside the box; a sixth would not fit without
    // moving everything below.
    texto(s, QStringLiteral("e1"), QStringLiteral("Nombre:"), 60, 2220, 765, 210);
    texto(s, QStringLiteral("e2"), QStringLiteral("Dirección:"), 60, 2490, 765, 210);
    texto(s, QStringLiteral("e3"), QStringLiteral("Ciudad:"), 60, 2760, 765, 210);
    texto(s, QStringLiteral("e4"), QStringLiteral("Agente:"), 60, 3030, 765, 210);
    texto(s, QStringLiteral("e4"), QStringLiteral("Método de Pago:"), 60, 3300, 1260, 210);
    texto(s, QStringLiteral("e5"), QStringLiteral("No Cta Pago:"), 4200, 3300, 1020, 210, H::Derecha);
    texto(s, QStringLiteral("e6"), QStringLiteral("Plazo:"), 6840, 3300, 555, 210, H::Derecha);
    texto(s, QStringLiteral("e7"), QStringLiteral("Condiciones de Pago:"), 8100, 3300, 1680, 210, H::Derecha);
    texto(s, QStringLiteral("e8"), QStringLiteral("Rfc:"), 6270, 2760, 450, 210, H::Derecha);
    texto(s, QStringLiteral("e9"), QStringLiteral("Fecha:"), 8190, 2760, 670, 210, H::Derecha);

    // Widths here stop short of what stands to the right: the first two fields end at 855 + 7425 =
    // 8280, before the invoice number's box at 8325, and the city ends at 6225, before the "Rfc:"
    // label at 6270.
    campo(s, QStringLiteral("d1"), QStringLiteral("receptorcliente"), 855, 2220, 7425, 210);
    campo(s, QStringLiteral("d2"), QStringLiteral("direccion"), 855, 2490, 7425, 210);
    campo(s, QStringLiteral("d3"), QStringLiteral("municipio"), 855, 2760, 5370, 210);
    campo(s, QStringLiteral("d4"), QStringLiteral("nombreagente"), 855, 3030, 4335, 210);
    campo(s, QStringLiteral("d5"), QStringLiteral("metododepago"), 1350, 3300, 2775, 210);
    campo(s, QStringLiteral("d6"), QStringLiteral("numctapago"), 5265, 3300, 1500, 210);
    campo(s, QStringLiteral("d7"), QStringLiteral("plazodias"), 7425, 3300, 630, 210);
    campo(s, QStringLiteral("d8"), QStringLiteral("condicionesdepago"), 9810, 3300, 960, 210);
    campo(s, QStringLiteral("d9"), QStringLiteral("receptorrfc"), 6750, 2760, 1410, 210);
    campo(s, QStringLiteral("d10"), QStringLiteral("hora"), 8895, 2760, 1875, 210);

    // The title and the key are stacked in the top right corner of the receiver's box: the title
    // ends at 2097 + 273 = 2370, the key runs from 2382 to 2685, and the date's line starts below
    // them at 2760.
    ControlReporte &titulo = texto(s, QStringLiteral("d11"), QStringLiteral("F A C T U R A"), 8325, 2097,
                                   kAnchoPagina - 8325, 273, H::Centro, V::Abajo);
    titulo.puntos = 9;
    grisConBorde(titulo);
    ControlReporte &clave = campo(s, QStringLiteral("d11"), QStringLiteral("factura"), 8325, 2382, 2460, 303, H::Centro,
                                  V::Abajo);
    clave.puntos = 12;
    clave.negrita = true;
    clave.color = QColor(192, 0, 0);

    // The headings' strip ends at 3645 + 375 = 4020, just inside the band's 4035. The headings are
    // fixed text placed apart from the detail fields, so moving a column means changing both this
    // band and `detalle`.
    caja(s, QStringLiteral("l1"), 0, 3645, kAnchoPagina, 375, true);
    texto(s, QStringLiteral("c1"), QStringLiteral("Cantidad"), 0, 3735, 845, 210, H::Derecha, V::Abajo);
    texto(s, QStringLiteral("c2"), QStringLiteral("Código"), 1635, 3735, 1455, 210, H::Izquierda, V::Abajo);
    texto(s, QStringLiteral("c3"), QStringLiteral("Descripción"), 3120, 3735, 4710, 210, H::Centro, V::Abajo);
    texto(s, QStringLiteral("c4"), QStringLiteral("Precio"), 7860, 3735, 1095, 210, H::Derecha, V::Abajo);
    texto(s, QStringLiteral("c5"), QStringLiteral("Dcto %"), 8985, 3735, 645, 210, H::Derecha, V::Abajo);
    texto(s, QStringLiteral("c6"), QStringLiteral("Importe"), 9660, 3735, 1050, 210, H::Derecha, V::Abajo);
}

// One line of the invoice. The price and the amount use the caller's `formatoPrecio`, while the
// quantity and the discount keep two decimals. Both amounts are the columns
// LlenarCifrasVistaFactura has already converted to the invoice's currency, so nothing is
// calculated here. The unit fills the gap between quantity and code, from 900 to 1600, and has no
// heading of its own.
void detalle(SeccionReporte &s, const EntradaVistaFactura &e)
{
    s.nombre = QStringLiteral("Detalle");
    s.alto = 250;
    const QString dos = QStringLiteral("#,##0.00");
    campo(s, QStringLiteral("d"), QStringLiteral("cantidad"), 0, 0, 855, 210, H::Derecha, V::Abajo, dos);
    campo(s, QStringLiteral("d"), QStringLiteral("unidad"), 900, 0, 700, 210, H::Centro, V::Abajo);
    campo(s, QStringLiteral("d"), QStringLiteral("codigo"), 1635, 0, 1575, 210, H::Izquierda, V::Abajo);
    campo(s, QStringLiteral("d"), QStringLiteral("concepto"), 3240, 0, 5100, 210, H::Izquierda, V::Abajo);
    campo(s, QStringLiteral("d"), QStringLiteral("dprecio"), 7860, 0, 1095, 210, H::Derecha, V::Abajo, e.formatoPrecio);
    campo(s, QStringLiteral("d"), QStringLiteral("ddcto"), 8985, 0, 645, 210, H::Derecha, V::Abajo, dos);
    campo(s, QStringLiteral("d"), QStringLiteral("dimporte"), 9660, 0, 1050, 210, H::Derecha, V::Abajo,
          e.formatoPrecio);
}

void pieFactura(SeccionReporte &s, const EntradaVistaFactura &e)
{
    s.nombre = QStringLiteral("gf");
    s.alto = 4515;
    // The totals and the stamp data stay on one page.
    s.mantenerJunta = true;
    const QString dos = QStringLiteral("#,##0.00");
    // The four totals step by 285 from 120, so the last ends at 975 + 210 = 1185, inside the grey
    // box, whose foot is at 30 + 1250 = 1280. Label and field of a line share the same top and
    // have to move together.
    caja(s, QStringLiteral("l"), 8200, 30, kAnchoPagina - 8200, 1250, true);
    texto(s, QStringLiteral("e"), QStringLiteral("Descuento $"), 8085, 120, 1290, 210, H::Derecha, V::Abajo);
    texto(s, QStringLiteral("e"), QStringLiteral("SubTotal $"), 8085, 405, 1290, 210, H::Derecha, V::Abajo);
    texto(s, QStringLiteral("e"), QStringLiteral("IVA $"), 8085, 690, 1290, 210, H::Derecha, V::Abajo);
    texto(s, QStringLiteral("e"), QStringLiteral("Total $"), 8085, 975, 1290, 210, H::Derecha, V::Abajo);
    campo(s, QStringLiteral("d"), QStringLiteral("fdescuento"), 9450, 120, 1260, 210, H::Derecha, V::Abajo, dos);
    // This subtotal is already net of the discount printed above it: lines of 1000.00 with a
    // discount of 100.00 show 100.00 and then 900.00, so the discount must not be taken off again.
    campo(s, QStringLiteral("d"), QStringLiteral("fsubtotal"), 9450, 405, 1260, 210, H::Derecha, V::Abajo, dos);
    campo(s, QStringLiteral("d"), QStringLiteral("fiva"), 9450, 690, 1260, 210, H::Derecha, V::Abajo, dos);
    campo(s, QStringLiteral("d"), QStringLiteral("ftotal"), 9450, 975, 1260, 210, H::Derecha, V::Abajo, dos)
        .negrita = true;
    pequeno(texto(s, QStringLiteral("e"), e.importeLetra, 30, 1155, 7515, 165, H::Izquierda, V::Abajo));

    // One flag governs all three rows: when it is set, a retention of zero gets its row too, and
    // when it is not, the space beside the totals stays empty.
    if (e.conRetenciones) {
        const QString etiquetas[3] = {QStringLiteral("Retención IVA $"), QStringLiteral("Retención ISR $"),
                                      QStringLiteral("Retención CED $")};
        // The invoice query spells these columns in lower case, as it does `uuid` and the other
        // stamp columns below, so the lookup of a bound column has to ignore case. Labels and
        // columns pair by position, and both arrays must keep the same order. That order need not
        // follow the one ConvertirCifras takes, since the fields are bound by name.
        const QString columnas[3] = {QStringLiteral("Retencion IVA $"), QStringLiteral("Retencion ISR $"),
                                     QStringLiteral("Retencion CED $")};
        for (int i = 0; i < 3; ++i) {
            // For the last row, i = 2 gives a top of 405 + 420 = 825, the label `r3` and the field
            // `r6`.
            const int arriba = 405 + 210 * i;
            texto(s, QStringLiteral("r%1").arg(i + 1), etiquetas[i], 4458, arriba, 2007, 210, H::Derecha, V::Abajo)
                .fuente = QStringLiteral("Courier New");
            campo(s, QStringLiteral("r%1").arg(i + 4), columnas[i], 6495, arriba, 1080, 210, H::Derecha, V::Abajo, dos)
                .fuente = QStringLiteral("Courier New");
        }
    }

    pequeno(texto(s, QStringLiteral("e"),
                  QStringLiteral("La reproducción no autorizada de este comprobante constituye un delito en los "
                                 "términos de las disposiciones fiscales"),
                  0, 1430, 7650, 165, H::Centro, V::Abajo));
    pequeno(campo(s, QStringLiteral("d"), QStringLiteral("regimen"), 0, 1935, 7650, 165, H::Izquierda, V::Abajo));
    pequeno(campo(s, QStringLiteral("d"), QStringLiteral("formadepago"), 8200, 1710, 2600, 165, H::Centro, V::Abajo));
    // The invoice states its own regime (the row above); no other
    // document's is drawn under the series' legend.
    pequeno(texto(s, QStringLiteral("e"), e.folio.Leyenda2, 0, 2160, 10755, 165, H::Izquierda, V::Abajo));
    pequeno(texto(s, QStringLiteral("e"), e.folio.Leyenda3, 0, 2385, 10755, 165, H::Izquierda, V::Abajo));

    // Each of these captions shares its left edge with the value 150 twips below it (0, 3510, 5790
    // and 8265), so a caption and its value move as a pair.
    pequeno(texto(s, QStringLiteral("e"), QStringLiteral("Folio Fiscal / UUID:"), 0, 2625, 1440, 165, H::Izquierda,
                  V::Abajo));
    pequeno(texto(s, QStringLiteral("e"), QStringLiteral("Fecha Timbrado:"), 3510, 2625, 1440, 165, H::Izquierda,
                  V::Abajo));
    pequeno(texto(s, QStringLiteral("e"), QStringLiteral("Certificado SAT:"), 5790, 2625, 1440, 165, H::Izquierda,
                  V::Abajo));
    pequeno(texto(s, QStringLiteral("e"), QStringLiteral("Certificado del Emisor:"), 8265, 2625, 1440, 165,
                  H::Izquierda, V::Abajo));
    pequeno(campo(s, QStringLiteral("d"), QStringLiteral("UUID"), 0, 2775, 3360, 165, H::Izquierda, V::Abajo));
    pequeno(
        campo(s, QStringLiteral("d"), QStringLiteral("FechaTimbrado"), 3510, 2775, 1920, 165, H::Izquierda, V::Abajo));
    pequeno(campo(s, QStringLiteral("d"), QStringLiteral("noCertificadoSat"), 5790, 2775, 2115, 165, H::Izquierda,
                  V::Abajo));
    pequeno(
        campo(s, QStringLiteral("d"), QStringLiteral("noCertificado"), 8265, 2775, 2115, 165, H::Izquierda, V::Abajo));
    pequeno(
        texto(s, QStringLiteral("d"), QStringLiteral("Sello Digital:"), 0, 2985, 1440, 165, H::Izquierda, V::Abajo));
    pequeno(campo(s, QStringLiteral("d"), QStringLiteral("sello"), 0, 3135, 8700, 165, H::Izquierda, V::Abajo))
        .crecer = true;
    pequeno(texto(s, QStringLiteral("e"), QStringLiteral("Sello Digital del SAT:"), 0, 3510, 3600, 165, H::Izquierda,
                  V::Abajo));
    pequeno(campo(s, QStringLiteral("e"), QStringLiteral("SelloSAT"), 0, 3660, 8700, 165, H::Izquierda, V::Abajo))
        .crecer = true;
    pequeno(texto(s, QStringLiteral("e"),
                  QStringLiteral("Cadena Original del Complemento de Certificación Digital del SAT:"), 0, 4035, 7830,
                  165, H::Izquierda, V::Abajo));
    pequeno(
        campo(s, QStringLiteral("d"), QStringLiteral("CadenaOriginalSAT"), 0, 4185, 8700, 165, H::Izquierda, V::Abajo))
        .crecer = true;
    // The code stands to the right of the seals, which end at 8700, 105 twips before it. The
    // control and its red frame are added even when `e.qr` is a null picture.
    ControlReporte &qr = imagen(s, QStringLiteral("cbb"), e.qr, 8805, 3000, 1995, 1995);
    qr.codigoBarras = true;
    qr.borde = true;
    qr.colorBorde = QColor(255, 0, 0);
}

void grupoRemision(GrupoReporte &g, const EntradaVistaFactura &e)
{
    g.campo = QStringLiteral("remision");
    // The query returns the lines in item order, where the remissions can alternate. Without
    // sorting, lines of A, B, A would make three groups and two partial sums for A; sorted, they
    // make two groups. Lines typed on the invoice carry an empty `remision` and so form a group of
    // their own.
    g.ordenar = true;
    g.encabezado.nombre = QStringLiteral("grEncabezado");
    g.encabezado.alto = 300;
    texto(g.encabezado, QStringLiteral("e"), QStringLiteral("Remisión:"), 60, 50, 900, 210);
    campo(g.encabezado, QStringLiteral("d"), QStringLiteral("remision"), 910, 50, 3600, 210);
    g.pie.nombre = QStringLiteral("grPie");
    g.pie.alto = 300;
    poner(g.pie, TipoControlReporte::Linea, QStringLiteral("l"), 9700, 30, 1000, 0).color = QColor(128, 128, 128);
    // The sum takes the same place, width and format as the detail's `dimporte`, so it lines up
    // under that column. It adds the converted amounts before discount: lines of 100.00 and 250.50
    // give 350.50, whatever their discounts.
    ControlReporte &suma = poner(g.pie, TipoControlReporte::Funcion, QStringLiteral("d"), 9660, 75, 1050, 210,
                                 H::Derecha, V::Abajo);
    suma.funcion = FuncionReporte::Suma;
    suma.campo = QStringLiteral("dimporte");
    suma.formato = e.formatoPrecio;
    suma.cursiva = true;
}

void piePagina(SeccionReporte &s, const EntradaVistaFactura &e)
{
    s.nombre = QStringLiteral("PiePagina");
    s.alto = 210;
    poner(s, TipoControlReporte::Linea, QStringLiteral("l1"), 0, 0, kAnchoPagina, 1);
    const QString leyenda = LeyendaRepresentacionImpresa(e.esquema);
    if (!leyenda.isEmpty())
        texto(s, QStringLiteral("p1"), leyenda, 0, 50, kAnchoPagina, 210).fuente = QStringLiteral("Arial");
}

QImage dibujarFondo(const QString &palabra)
{
    // Multiplying before dividing keeps the integer arithmetic exact: a letter width of 12240
    // twips gives 12240 * 100 / 1440 = 850 pixels, where dividing first would leave 8 inches and
    // 800 pixels.
    const int ancho = AnchoPapel(OrientacionReporte::Vertical) * kPuntosPorPulgada / kTwipsPorPulgada;
    const int alto = AltoPapel(OrientacionReporte::Vertical) * kPuntosPorPulgada / kTwipsPorPulgada;
    QImage imagen(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    // One size for both words: the longer, "Original", about as long as the
    // page is wide.
    QFont fuente(FamiliaFuenteReporte(QStringLiteral("Arial")));
    fuente.setBold(true);
    fuente.setPixelSize(200);
    const double medida = QFontMetricsF(fuente).horizontalAdvance(QStringLiteral("Original"));
    // The width measured at 200 pixels is scaled to 85 % of the page's. On a picture 850 pixels
    // wide, a measure of 800 gives 200 * 850 * 0.85 / 800 = 180.6, cut to 180. The lower bound
    // keeps the size valid for setPixelSize, which needs more than zero.
    fuente.setPixelSize(std::max(1, int(200 * ancho * 0.85 / medida)));
    QPainterPath trazo;
    trazo.addText(0, 0, fuente, palabra);
    const QRectF caja = trazo.boundingRect();
    // Slanted upward across the middle of the page, the letters outlined in
    // orange and left empty so the document reads through them.
    pintor.translate(ancho / 2.0, alto / 2.0);
    pintor.rotate(-30);
    // The painter applies these steps to the path in reverse: its centre goes to the origin, it
    // turns there, and then it moves to the middle of the page. The text was laid out from its
    // baseline, so without this shift it would turn about its lower left corner and sit off
    // centre.
    pintor.translate(-caja.center());
    pintor.setPen(QPen(QColor(255, 153, 0), 3));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawPath(trazo);
    return imagen;
}

} // namespace

QImage FondoVistaPrevia(int indice)
{
    // Both words are painted on the first call, whichever is asked for, and kept for the rest of
    // the run; that call needs the GUI application to exist, as it uses fonts. The constants
    // kFondoCopia and kFondoOriginal serve as positions in this array, so its order has to follow
    // them. Another index gets a null picture, with no access outside the array.
    static const std::array<QImage, 3> fondos{QImage(), dibujarFondo(QStringLiteral("Copia")),
                                              dibujarFondo(QStringLiteral("Original"))};
    return indice == kFondoCopia || indice == kFondoOriginal ? fondos[std::size_t(indice)] : QImage();
}

QString LeyendaRepresentacionImpresa(const QString &esquema)
{
    if (esquema == QLatin1String("CFDI"))
        return QStringLiteral("Esta factura es una representación impresa de un CFDi");
    if (esquema == QLatin1String("CFD"))
        return QStringLiteral("Esta factura es una representación impresa de un CFD");
    return QString();
}

DisenoReporte DisenoVistaFactura(const EntradaVistaFactura &e)
{
    DisenoReporte d;
    d.nombre = QStringLiteral("MDIInicioReportes2");
    d.orientacion = OrientacionReporte::Vertical;
    d.ancho = kAnchoPagina;
    // The width and the two side margins make 10800 + 2 * 720 = 12240 twips, the 8.5 inches of a
    // letter page. The background is sized for portrait as well, so a change of orientation has to
    // reach dibujarFondo too.
    d.margenIzquierdo = d.margenDerecho = d.margenSuperior = d.margenInferior = kMargen;
    d.fuente = QStringLiteral("Arial");
    d.puntos = 8;
    d.fondo = FondoVistaPrevia(e.fondo);
    encabezadoReporte(d.encabezadoReporte, e);
    detalle(d.detalle, e);

    // Every row belongs to the one invoice, so this group spans them all and needs no sorting. It
    // exists for its footer, the totals and stamp data; its header is hidden.
    GrupoReporte factura;
    factura.campo = QStringLiteral("factura");
    factura.encabezado.nombre = QStringLiteral("gfEncabezado");
    factura.encabezado.visible = false;
    pieFactura(factura.pie, e);
    GrupoReporte remision;
    grupoRemision(remision, e);
    // The outermost group comes first, which puts the remission sums before the invoice's totals.
    // The list takes copies, so both groups must be complete by this point.
    d.grupos = {factura, remision};

    piePagina(d.piePagina, e);
    return d;
}
