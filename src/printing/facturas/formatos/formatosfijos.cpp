/*
 * Fills the design of a fixed invoice or credit-note layout with the data of one document. The
 * layout's name alone decides which steps apply: it is turned once into a set of switches, and the
 * opening routine then works through them, reading the document from row 0 and writing into the
 * design's sections, labels and pictures. Missing columns and unusable dates or totals surface as
 * ErrorVeltrano. The design is changed in place as the steps run, so a throw midway leaves it
 * partly filled.
 */
#include "printing/facturas/formatos/formatosfijos.h"

#include "common/texto/formato.h"
#include "common/texto/importeconletra.h"
#include "platform/error.h"
#include "platform/report/erroresreporte.h"
#include "printing/facturas/formatos/disenosfijos.h"
#include "printing/marco/inicioreporte.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// What a layout does once its rows are read, besides the frame's steps.
enum class Pagare { Ninguno, AEmpresa, TextoA, TextoB };
// What d45 says under the promissory note: Cliente names the receiver after "Deudor = ", Firmas
// prints a fixed heading for several signatures, and Ninguno leaves the label as designed.
enum class Deudor { Ninguno, Cliente, Firmas };

// reglasDe sets only what departs from these defaults, so a new switch needs a default that leaves
// the existing layouts unchanged.
struct ReglasFormato
{
    bool encabezadoPagina = false; // the company block in the page header, shown with the logo
    bool alinearEmpresa = true;
    bool exigeRemision = false;
    bool remisionConPedido = false; // the delivery-note header shown when the first has an order
    // No branch of reglasDe turns this off, so each layout needs an obs field in its row and a d0
    // label in its design.
    bool observaciones = true;
    bool regimen = true;
    bool retenciones = false;
    bool lugarPago = false;
    Pagare pagare = Pagare::Ninguno;
    Deudor deudor = Deudor::Ninguno;
    bool emitio = false;
    QStringList totales;   // the sheet's amount labels v1, v2, ... take these fields
    QString seccionImagen; // where MostrarImagenCbb puts the picture; empty, no picture
};

// Derives the switches from the name's prefix and ending. Credit notes and NOTA invoices return
// early, so the last part holds only for the remaining invoices. Matching ignores case, as
// EsFormatoFijo does, so a name accepted there gets the same rules in any spelling.
ReglasFormato reglasDe(const QString &nombre)
{
    const auto es = [&](const char *n) { return nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    const bool agrupado = nombre.endsWith(QLatin1String("Agrupar"), Qt::CaseInsensitive);
    ReglasFormato r;
    if (nombre.startsWith(QLatin1String("PrnVerNota"), Qt::CaseInsensitive)) {
        r.regimen = !es("PrnVerNotaNOTANormal");
        // Only these two notes take the folio's alignment; the others keep the one in their
        // design.
        r.alinearEmpresa = es("PrnVerNotaCFDiNormal") || es("PrnVerNotaCFDNormal");
        if (es("PrnVerNotaCFDiNormal") || es("PrnVerNotaCBBNormal"))
            r.seccionImagen = QStringLiteral("Sección7");
        return r;
    }
    if (nombre.startsWith(QLatin1String("PrnVerFacturaNOTA"), Qt::CaseInsensitive)) {
        r.encabezadoPagina = true;
        r.regimen = false;
        r.remisionConPedido = agrupado;
        // The grouped layout uses the mixed-case note with a blank payee line, the other two the
        // text in capitals.
        r.pagare = agrupado ? Pagare::TextoB : Pagare::TextoA;
        r.deudor = es("PrnVerFacturaNOTANormal") ? Deudor::Firmas : Deudor::Cliente;
        if (es("PrnVerFacturaNOTAHoja"))
            r.totales = {QStringLiteral("subtotal1"), QStringLiteral("descuento1"), QStringLiteral("total1")};
        return r;
    }
    r.exigeRemision = agrupado;
    r.lugarPago = true;
    r.pagare = Pagare::AEmpresa;
    r.deudor = Deudor::Cliente;
    const bool cbb = nombre.startsWith(QLatin1String("PrnVerFacturaCBB"), Qt::CaseInsensitive);
    // Found by exclusion, because "PrnVerFacturaCFD" also begins the CFDi names:
    // PrnVerFacturaCFDNormal gives true here, PrnVerFacturaCFDiNormal gives false.
    const bool cfd = !cbb && !nombre.startsWith(QLatin1String("PrnVerFacturaCFDi"), Qt::CaseInsensitive);
    // The CBB layouts and the grouped CFDi one stay out, so opening them asks for no retention
    // fields.
    r.retenciones = cfd || es("PrnVerFacturaCFDiNormal") || es("PrnVerFacturaCFDiNormalTallas");
    if (!cfd)
        r.seccionImagen = es("PrnVerFacturaCBBHoja") ? QStringLiteral("Sección3") : QStringLiteral("Sección5");
    r.emitio = es("PrnVerFacturaCBBAgrupar");
    // List order is label order: v1 takes the discount, v2 the subtotal, v3 the tax and v4 the
    // total, whereas the NOTA sheet starts with the subtotal.
    if (es("PrnVerFacturaCBBHoja"))
        r.totales = {QStringLiteral("descuento1"), QStringLiteral("subtotal1"), QStringLiteral("iva1"),
                     QStringLiteral("total1")};
    return r;
}

// A field of the document's row; a field the command lacks fails the rule.
QVariant campo(const FilasReporte &filas, const QString &nombre)
{
    if (filas.columna(nombre) < 0)
        throw ErrorVeltrano(QStringLiteral("El elemento %1 no se encuentra en la colección").arg(nombre), 3265);
    // Reads row 0 without checking that it exists; AbrirFormatoFijo rejects an empty result before
    // any rule gets here.
    return filas.valor(0, nombre);
}

QString texto(const FilasReporte &filas, const QString &nombre)
{
    return TextoDeValor(campo(filas, nombre));
}

double numero(const FilasReporte &filas, const QString &nombre)
{
    // For figures the print cannot do without: a value LeerCifra cannot read throws instead of
    // passing as zero.
    double n = 0;
    if (!LeerCifra(campo(filas, nombre), &n))
        throw ErrorVeltrano(QStringLiteral("El campo %1 no tiene un número").arg(nombre), 94);
    return n;
}

QDateTime fecha(const FilasReporte &filas, const QString &nombre)
{
    // The variant's own conversion comes first; the patterns are a fallback for dates that arrive
    // as text, so any other type that does not convert goes straight to the error.
    const QVariant v = campo(filas, nombre);
    QDateTime f = v.toDateTime();
    if (!f.isValid() && v.typeId() == QMetaType::QString) {
        // The text is cut to the pattern's length before parsing, so a tail such as fractions of a
        // second does not spoil the match: "2024-03-05 10:20:30.000" is read from its first 19
        // characters. The date alone must stay last, since it would match the first 10 characters
        // of a longer text and drop the time.
        for (const char *patron : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd"}) {
            f = QDateTime::fromString(v.toString().left(int(qstrlen(patron))), QLatin1String(patron));
            if (f.isValid())
                break;
        }
    }
    if (!f.isValid())
        throw ErrorVeltrano(QStringLiteral("El campo %1 no tiene una fecha").arg(nombre), 94);
    return f;
}

QString letra(const FilasReporte &filas)
{
    // The currency goes with the amount into ImporteConLetra, so a null one is refused here rather
    // than turned into an empty name.
    const QVariant moneda = campo(filas, QStringLiteral("moneda"));
    if (moneda.isNull())
        throw ErrorVeltrano(QStringLiteral("El campo moneda no tiene valor"), 94);
    return ImporteConLetra(numero(filas, QStringLiteral("total1")), moneda.toString());
}

QString importe(double valor)
{
    return FormatoNumero(valor, QStringLiteral("#,##0.00"));
}

// The promissory note of the electronic invoices, to the order of `beneficiario`.
QString pagareAOrden(const FilasReporte &filas, const QString &beneficiario)
{
    // Needs vence, total1 and moneda; if one is missing or unreadable the exception leaves before
    // any caption is set. The payee is a parameter so that the same text serves the company's name
    // and a blank line.
    return QStringLiteral("Debo y Pagaré Incondicionalmente a la órden de: ") + beneficiario + QStringLiteral(", ")
           + QStringLiteral("en esta Ciudad ó donde se me requiera el Pago de éste Documento. El día: ")
           + FormatoFecha(fecha(filas, QStringLiteral("vence")), QStringLiteral("dd mmmm yyyy")) + QStringLiteral(" ")
           + QStringLiteral("la cantidad de $ ") + importe(numero(filas, QStringLiteral("total1")))
           + QStringLiteral(" ") + letra(filas) + QStringLiteral(", ")
           + QStringLiteral("Valor del servicio recibido a mi entera satisfacción. Este Pagaré es Mercantil y esta "
                            "Regido por la Ley General de Títulos y Operaciones de Crédito, en su artículo 173 parte "
                            "final.")
           + QStringLiteral("\r\n")
           + QStringLiteral("En caso de No Liquidar éste Documento en la Fecha de su Vencimiento CAUSARA UN INTERES "
                            "MORATORIO DEL 3 % MENSUAL. Sin que se Considere Prorrogado el Plazo.");
}

// The short date: day/month/year, with the time where it is not midnight.
QString fechaCorta(const QDateTime &f)
{
    // 5 March 2024 at midnight gives "05/03/2024"; the same day at half past two in the afternoon
    // gives "05/03/2024 14:30:00".
    QString t = f.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (f.time() != QTime(0, 0))
        t += QLatin1Char(' ') + f.time().toString(QStringLiteral("hh:mm:ss"));
    return t;
}

// The NOTA invoice's promissory note in capitals, the payee left blank.
QString pagareNota(const FilasReporte &filas)
{
    // Takes the same three fields as pagareAOrden, but writes the due date in figures and raises
    // the amount in words to capitals to match the rest of the text.
    return QStringLiteral("DEBEMOS Y PAGAREMOS INCONDICIONALMENTE EN ESTA CIUDAD O EN CUALQUIER OTRA QUE SE ME "
                          "REQUIERA ")
           + QStringLiteral("ESTE PAGARE A LA ORDEN DE _______________________________________ EL DIA ")
           + fechaCorta(fecha(filas, QStringLiteral("vence"))) + QStringLiteral(" ") + QStringLiteral("LA CANTIDAD DE ")
           + importe(numero(filas, QStringLiteral("total1"))) + QStringLiteral(" ") + letra(filas).toUpper()
           + QStringLiteral(", ")
           + QStringLiteral("CANTIDAD QUE CORRESPONDE AL VALOR QUE HE RECIBIDO A MI(NUESTRA) ENTERA SATISFACCION. ")
           + QStringLiteral("ESTE PAGARE FORMA PARTE DE UNA SERIE NUMERADA DEL 1 AL_____ Y TODOS ESTAN SUJETOS A LA "
                            "CONDICION ")
           + QStringLiteral("DE QUE, AL NO PAGARSE CUALQUIERA DE ELLOS A SU VENCIMIENTO SERAN EXIGIDOS TODOS LOS QUE "
                            "LE SIGAN EN NUMERO, ")
           + QStringLiteral("ADEMAS DE LOS YA VENCIDOS, DESDE LA FECHA DE VENCIMIENTO DE ESTE DOCUMENTO HASTA EL DIA "
                            "DE SU LIQUIDACION. ")
           + QStringLiteral("ESTE PAGARE ES SIN PROTESTO EN CASO DE MORA EN EL PLAZO SE CUBRIRAN INTERESES A LA TASA "
                            "DE___% SIN QUE POR ELLO ")
           + QStringLiteral("SE CONSIDERE PRORROGADO EL PLAZO.");
}

// The delivery notes of the invoice, one row each; a grouped layout needs one.
const FilasReporte &remisiones(const FilasReporte &filas)
{
    // The notes hang as chapter n2 from the document's row 0. A missing chapter and an empty one
    // are the same error, so callers may read row 0 of the result.
    const FilasReporte *n2 = filas.capitulo(QStringLiteral("n2"), 0);
    if (!n2 || n2->vacia())
        throw ErrorVeltrano(QStringLiteral("La factura no tiene remisiones que imprimir agrupadas"), 3021);
    return *n2;
}

// The delivery-note heading: its number and, where it has them, its orders.
QVariant encabezadoRemision(const std::function<QVariant(const QString &)> &leer)
{
    // Installed as the calculation of the n2 control, so it takes its values through `leer` and
    // not from the document's row. With note 120, order 45 and no purchase order it gives
    // "Remisión: 120", ten spaces, "Pedido: 45"; an empty part is left out together with its
    // caption.
    const QString blancos(10, QLatin1Char(' '));
    QString t = QStringLiteral("Remisión: ") + TextoDeValor(leer(QStringLiteral("remision")));
    const QString pedido = TextoDeValor(leer(QStringLiteral("pedido")));
    if (!pedido.isEmpty())
        t += blancos + QStringLiteral("Pedido: ") + pedido;
    const QString orden = TextoDeValor(leer(QStringLiteral("orden de compra")));
    if (!orden.isEmpty())
        t += blancos + QStringLiteral("Orden de compra: ") + orden;
    return t;
}

// The company logo: its file, where the series puts it.
void mostrarLogotipo(DisenoReporte &d, const QString &seccion, const EntradaFormatoFijo &e)
{
    SeccionReporte &s = d.seccion(seccion);
    ControlReporte &imagen = s.control(QStringLiteral("Image1"));
    // Without a usable file the picture is cleared and nothing moves: the labels keep their
    // designed places even when the folio asks for the logo on the other side.
    if (e.logotipo.isEmpty() || !QFileInfo::exists(e.logotipo)) {
        imagen.imagen = QImage();
        return;
    }
    // The picture goes to the right and both company labels to the left edge, so they do not share
    // the same space. Any other value keeps the designed positions.
    if (e.folio.UbicarLogoTipo == 1) {
        imagen.izquierda = 6150;
        s.control(QStringLiteral("l0")).izquierda = 0;
        s.control(QStringLiteral("l1")).izquierda = 0;
    }
    imagen.fijarPropiedad(QStringLiteral("PictureAlignment"), e.folio.AlinearLogotipo);
    imagen.cargarImagen(e.logotipo);
}

// The caption of a label the rules fill; a layout without it fails the rule.
void caption(DisenoReporte &d, const QString &control, const QString &texto)
{
    d.control(control).fijarPropiedad(QStringLiteral("Caption"), texto);
}

} // namespace

bool EsFormatoFijo(const QString &nombre)
{
    return NombresFormatosFijos().contains(nombre, Qt::CaseInsensitive);
}

DisenoReporte DisenoFormatoFijo(const QString &nombre)
{
    return DisenoFijo(nombre);
}

QString TituloFormatoFijo(const QString &nombre)
{
    // Only the prefix is looked at, so a name that is no fixed layout also gets "Facturas".
    return nombre.startsWith(QStringLiteral("PrnVerNota"), Qt::CaseInsensitive) ? QStringLiteral("Notas")
                                                                                : QStringLiteral("Facturas");
}

void AbrirFormatoFijo(DisenoReporte &d, const FilasReporte &filas, const EntradaFormatoFijo &e)
{
    // Must come first: the readers below take row 0 for granted.
    if (filas.vacia())
        throw ErrorVeltrano(AvisoErrorReporte(kReporteSinFilas, QString()), kReporteSinFilas);
    // The rules follow the name the design carries, so `d` has to come with its layout name set.
    const ReglasFormato r = reglasDe(d.nombre);

    // The company block beside the logo, or across the page without it.
    const QString bloque = r.encabezadoPagina ? QStringLiteral("Sección2") : QStringLiteral("Sección6");
    SeccionReporte &empresa = d.seccion(bloque);
    ControlReporte &l0 = empresa.control(QStringLiteral("l0"));
    ControlReporte &l1 = empresa.control(QStringLiteral("l1"));
    // With the logo switched on the section is shown even if the file turns out to be missing;
    // switched off, its visibility stays as designed and the two labels are widened over the
    // logo's place.
    if (e.folio.ImprimirLogotipo) {
        mostrarLogotipo(d, bloque, e);
        empresa.visible = true;
    } else {
        for (ControlReporte *c : {&l0, &l1}) {
            c->izquierda = 0;
            c->ancho = 10800;
        }
    }
    if (r.alinearEmpresa) {
        l0.fijarPropiedad(QStringLiteral("Alignment"), e.folio.AlinearEmpresa);
        l1.fijarPropiedad(QStringLiteral("Alignment"), e.folio.AlinearEmpresa);
    }
    // l0 and l1 are set through the chosen section, since the block differs between layouts; l2
    // and l3 are looked up in the whole design.
    l0.texto = e.folio.Leyenda1;
    l1.texto = e.folio.Domicilio;
    caption(d, QStringLiteral("l2"), e.folio.Leyenda2);
    caption(d, QStringLiteral("l3"), e.folio.Leyenda3);

    if (r.exigeRemision) {
        // Called only for its exception: a grouped layout without delivery notes stops here. The
        // heading itself is computed later, through the function stored in n2.
        remisiones(filas);
        d.control(QStringLiteral("n2")).calcular = encabezadoRemision;
    }
    if (r.remisionConPedido) {
        // Only the first note's order decides; if it is empty, the section keeps its designed
        // visibility. An invoice without notes throws here too.
        const QVariant pedido = remisiones(filas).valor(0, QStringLiteral("pedido"));
        if (!TextoDeValor(pedido).isEmpty())
            d.seccion(QStringLiteral("Sección8")).visible = true;
    }
    // Worked out for every layout, with or without a promissory note, so moneda and total1 are
    // always required.
    const QString enLetra = letra(filas);
    caption(d, QStringLiteral("l9"), enLetra);
    // Labels count from 1 and the list from 0: entry 0 goes to v1. A design with fewer labels than
    // entries fails in caption.
    for (qsizetype i = 0; i < r.totales.size(); ++i) {
        caption(d, QStringLiteral("v%1").arg(i + 1),
                Formato(campo(filas, r.totales.at(i)), QStringLiteral("#,##0.00")));
    }
    if (r.observaciones)
        caption(d, QStringLiteral("d0"), texto(filas, QStringLiteral("obs")));
    if (r.regimen)
        caption(d, QStringLiteral("d1"), texto(filas, QStringLiteral("regimen")));
    if (r.retenciones) {
        bool alguna = false;
        for (const char *f : {"retencion isr $", "retencion iva $", "retencion ced $"}) {
            double n = 0;
            // LeerCifra is used directly, so an unreadable amount counts as no retention instead
            // of throwing; a missing column still throws.
            if (LeerCifra(campo(filas, QLatin1String(f)), &n) && n > 0)
                alguna = true;
        }
        // The three retentions show or hide as one block: with amounts 0, 12.50 and 0 all six
        // controls appear, and with none above zero all six are hidden, whatever the design says.
        for (const char *c : {"e44", "t44", "e55", "t55", "e66", "t66"})
            d.control(QLatin1String(c)).visible = alguna;
    }
    if (r.lugarPago) {
        ControlReporte &lugar = d.control(QStringLiteral("d43"));
        // An empty place hides the control and leaves its text alone, so the heading never prints
        // by itself.
        lugar.visible = !e.realizarPago.isEmpty();
        if (lugar.visible)
            lugar.texto = QStringLiteral("Favor de Realizar Su Pago En:") + e.realizarPago;
    }
    switch (r.pagare) {
    case Pagare::AEmpresa:
        caption(d, QStringLiteral("d44"), pagareAOrden(filas, e.nombreEmpresa));
        break;
    // Thirty-nine underscores stand where the payee would be, to be filled in by hand.
    case Pagare::TextoB:
        caption(d, QStringLiteral("d44"), pagareAOrden(filas, QString(39, QLatin1Char('_'))));
        break;
    case Pagare::TextoA:
        caption(d, QStringLiteral("d44"), pagareNota(filas));
        break;
    case Pagare::Ninguno:
        break;
    }
    if (r.deudor == Deudor::Cliente)
        caption(d, QStringLiteral("d45"),
                QStringLiteral("Deudor = ") + texto(filas, QStringLiteral("receptorcliente")));
    else if (r.deudor == Deudor::Firmas)
        caption(d, QStringLiteral("d45"), QStringLiteral("FIRMAS DEL(LOS) DEUDOR(ES)/AVAL(ES)"));
    if (r.emitio)
        caption(d, QStringLiteral("Emitio"), e.emitio);
    if (!r.seccionImagen.isEmpty()) {
        ControlReporte &imagen = d.seccion(r.seccionImagen).control(QStringLiteral("Image2"));
        // Marked as a barcode picture whether or not there is a file; without one the picture is
        // cleared, so nothing left in the design prints in its place.
        imagen.codigoBarras = true;
        if (!e.imagenCbb.isEmpty() && QFileInfo::exists(e.imagenCbb))
            imagen.cargarImagen(e.imagenCbb);
        else
            imagen.imagen = QImage();
    }
}
