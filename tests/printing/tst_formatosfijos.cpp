// The fixed invoice and credit-note layouts: their bands checked against the
// layout tables (tests/data/formatosfijos/controles.txt, rows written from the
// layouts' tables: layout, band, control, caption in quotes or field in
// backquotes, left, top, width, height; "=" rows give a band's height and
// options; "-" rows a control the layout lacks), and their open rules over
// rows built here as the print commands return them.
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/importeconletra.h"
#include "platform/error.h"
#include "platform/report/erroresreporte.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "printing/facturas/formatos/formatosfijos.h"

#include "dorados.h"
#include "registropruebas.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks the fixed layouts at three stages: the design as DisenoFormatoFijo builds it, its texts,
// visibility and positions once AbrirFormatoFijo has run over the rows, and the pages that
// PaginarReporte makes, down to the words of a PDF. The helpers build one invoice row with its
// lines in nested chapters, and tests override single fields of it. A design is built, then
// opened, then paged with the same rows; abierto joins the first two steps. Each test makes its
// own design and rows, so none depends on another, and this fixed moment keeps the pages the same
// on every run.
const QDateTime kMomentoFijos(QDate(2026, 12, 17), QTime(15, 4, 9));

// A 2048-bit seal in Base64: 344 characters.
QString selloLargo()
{
    // Each piece is 15 characters and a digit, so the loop stops after 22 pieces, at 352. Cutting
    // to 342 and adding "==" gives 344, the Base64 length of 256 bytes: 85 groups of three and one
    // byte left over, which takes two padding signs.
    QString s;
    for (int i = 0; s.size() < 340; ++i)
        s += QStringLiteral("QmFzZTY0U2VsbG8%1").arg(i % 10);
    return s.left(342) + QStringLiteral("==");
}

QStringList columnasFactura()
{
    // The names and the order of the document's columns. filaFactura walks this same list to lay
    // out its values, so a column can be added or moved here without the row going out of step;
    // one with no value in that map comes out null.
    return {QStringLiteral("factura"),
            QStringLiteral("folio"),
            QStringLiteral("nota"),
            QStringLiteral("hora"),
            QStringLiteral("fecha"),
            QStringLiteral("receptorcliente"),
            QStringLiteral("direccion"),
            QStringLiteral("municipio"),
            QStringLiteral("receptorrfc"),
            QStringLiteral("telefonos"),
            QStringLiteral("nombreagente"),
            QStringLiteral("vence"),
            QStringLiteral("metododepago"),
            QStringLiteral("numctapago"),
            QStringLiteral("condicionesdepago"),
            QStringLiteral("plazodias"),
            QStringLiteral("descuento1"),
            QStringLiteral("subtotal1"),
            QStringLiteral("iva1"),
            QStringLiteral("total1"),
            QStringLiteral("retencion iva $"),
            QStringLiteral("retencion isr $"),
            QStringLiteral("retencion ced $"),
            QStringLiteral("moneda"),
            QStringLiteral("obs"),
            QStringLiteral("regimen"),
            QStringLiteral("uuid"),
            QStringLiteral("fechatimbrado"),
            QStringLiteral("nocertificadosat"),
            QStringLiteral("nocertificado"),
            QStringLiteral("sello"),
            QStringLiteral("sellosat"),
            QStringLiteral("cadenaoriginalsat"),
            QStringLiteral("cadenaoriginal"),
            QStringLiteral("noaprobacion"),
            QStringLiteral("anoaprobacion"),
            QStringLiteral("referencia")};
}

// The document row as the print commands give it; `cambios` overrides fields.
QVariantList filaFactura(const QVariantMap &cambios = {})
{
    // The amounts agree with each other: 1063.88 + 170.62 = 1234.50, with discount and
    // withholdings at zero. Many tests expect these values as literal text, among them the due
    // date of 16 January 2027 and the total, so a change here has to be carried to them and to the
    // golden texts.
    QVariantMap v{
        {QStringLiteral("factura"), QStringLiteral("A-1001")},
        {QStringLiteral("folio"), 1001},
        {QStringLiteral("nota"), QStringLiteral("NC-7")},
        {QStringLiteral("hora"), QDateTime(QDate(2026, 12, 17), QTime(15, 4, 9))},
        {QStringLiteral("fecha"), QDateTime(QDate(2026, 12, 17), QTime(15, 4, 9))},
        {QStringLiteral("receptorcliente"), QStringLiteral("ABARROTES LA ESPERANZA ( 15 ) ")},
        {QStringLiteral("direccion"), QStringLiteral("AV. MADERO No. 120   Col: CENTRO CP 58000")},
        {QStringLiteral("municipio"), QStringLiteral("MORELIA, MICHOACAN")},
        {QStringLiteral("receptorrfc"), QStringLiteral("AES010101AB1")},
        {QStringLiteral("telefonos"), QStringLiteral("443 312 0000")},
        {QStringLiteral("nombreagente"), QStringLiteral("LUCIA RAMOS")},
        {QStringLiteral("vence"), QDateTime(QDate(2027, 1, 16), QTime(0, 0))},
        {QStringLiteral("metododepago"), QStringLiteral("EFECTIVO")},
        {QStringLiteral("numctapago"), QStringLiteral("NO IDENTIFICADO")},
        {QStringLiteral("condicionesdepago"), QStringLiteral("CREDITO")},
        {QStringLiteral("plazodias"), QStringLiteral("30 Dias")},
        {QStringLiteral("descuento1"), 0.0},
        {QStringLiteral("subtotal1"), 1063.88},
        {QStringLiteral("iva1"), 170.62},
        {QStringLiteral("total1"), 1234.5},
        {QStringLiteral("retencion iva $"), 0.0},
        {QStringLiteral("retencion isr $"), 0.0},
        {QStringLiteral("retencion ced $"), 0.0},
        {QStringLiteral("moneda"), QStringLiteral("MXN")},
        {QStringLiteral("obs"), QStringLiteral("ENTREGAR EN BODEGA")},
        {QStringLiteral("regimen"), QStringLiteral("Régimen Fiscal: 601 General de Ley Personas Morales")},
        {QStringLiteral("uuid"), QStringLiteral("5F3A2B1C-0D9E-4F8A-B7C6-112233445566")},
        {QStringLiteral("fechatimbrado"), QStringLiteral("2026-12-17T15:05:00")},
        {QStringLiteral("nocertificadosat"), QStringLiteral("00001000000504465028")},
        {QStringLiteral("nocertificado"), QStringLiteral("00001000000403258748")},
        {QStringLiteral("sello"), QStringLiteral("c2VsbG8gZGVsIGVtaXNvcg==")},
        {QStringLiteral("sellosat"), QStringLiteral("c2VsbG8gZGVsIFNBVA==")},
        {QStringLiteral("cadenaoriginalsat"), QStringLiteral("||1.0|5F3A2B1C-0D9E-4F8A-B7C6-112233445566||")},
        {QStringLiteral("cadenaoriginal"), QStringLiteral("||2.2|A|1001||")},
        {QStringLiteral("noaprobacion"), 12345},
        {QStringLiteral("anoaprobacion"), 2010},
        {QStringLiteral("referencia"), QStringLiteral("DEVOLUCION")},
    };
    // An override replaces the value under its key. A key that columnasFactura does not list, or
    // lists in another case, is dropped without notice by the loop below, and the test then runs
    // over the base row.
    for (auto i = cambios.cbegin(); i != cambios.cend(); ++i)
        v.insert(i.key(), i.value());
    QVariantList fila;
    for (const QString &c : columnasFactura())
        fila << v.value(c);
    return fila;
}

// Invoice lines with predictable amounts, used both as the chapter of a plain invoice and as the
// chapter of a single delivery note.
FilasReporte lineas(int cuantas = 2)
{
    FilasReporte l({QStringLiteral("factura"), QStringLiteral("remision"), QStringLiteral("cantidad"),
                    QStringLiteral("unidad"), QStringLiteral("codigo"), QStringLiteral("descripcion"),
                    QStringLiteral("precio1"), QStringLiteral("dcto"), QStringLiteral("importe1"),
                    QStringLiteral("subtotal1")});
    for (int i = 0; i < cuantas; ++i) {
        l.agregar({QStringLiteral("A-1001"), QStringLiteral("R-%1").arg(1 + i % 2), 2.5 + i, QStringLiteral("PZA"),
                   QStringLiteral("P%1").arg(100 + i), QStringLiteral("ARTICULO NUMERO %1").arg(i + 1), 120.0, 5.0,
                   120.0 * (2.5 + i), 114.0 * (2.5 + i)});
    }
    return l;
}

// A document with its lines in chapter n2.
FilasReporte documento(const QVariantMap &cambios = {}, int cuantas = 2)
{
    FilasReporte f(columnasFactura());
    f.agregar(filaFactura(cambios));
    // A chapter is a list with one set of rows per parent row, in the parent's order. There is one
    // invoice row here, so the list has one set.
    std::vector<FilasReporte> hijos{lineas(cuantas)};
    f.fijarCapitulo(QStringLiteral("n2"), std::move(hijos));
    return f;
}

// One delivery note as a test states it; agrupada turns it into a row of n2 and a set of n3.
struct Remision
{
    QString remision;
    // A QVariant and not a QString, so that a test can tell a null order from an empty one;
    // remisionNota tries both.
    QVariant pedido;
    QVariant orden;
    QString obs;
    // How many lines the note gets, numbered again from the first for each note.
    int lineas;
};

// An invoice of delivery notes: n2 one row per note, n3 its lines.
FilasReporte agrupada(const QList<Remision> &rs, const QVariantMap &cambios = {})
{
    FilasReporte f(columnasFactura());
    f.agregar(filaFactura(cambios));
    // The columns are not in the order of Remision's fields: pedido comes first and the invoice
    // second. The row added in the loop follows this list, so both have to change together.
    FilasReporte n2({QStringLiteral("pedido"), QStringLiteral("factura"), QStringLiteral("remision"),
                     QStringLiteral("orden de compra"), QStringLiteral("obs")});
    std::vector<FilasReporte> n3;
    // Each pass adds one row to n2 and one set to n3, which keeps set i belonging to note i. With
    // no notes both stay empty, and the invoice row has a chapter without rows, the case
    // sinRemisiones needs.
    for (const Remision &r : rs) {
        n2.agregar({r.pedido, QStringLiteral("A-1001"), r.remision, r.orden, r.obs});
        n3.push_back(lineas(r.lineas));
    }
    // n3 is attached before n2 goes into hijos, because that list is built from a copy of n2.
    n2.fijarCapitulo(QStringLiteral("n3"), std::move(n3));
    std::vector<FilasReporte> hijos{n2};
    f.fijarCapitulo(QStringLiteral("n2"), std::move(hijos));
    return f;
}

EntradaFormatoFijo entrada()
{
    // The data that comes from outside the rows. The logo switch, the logo file and the QR or CBB
    // picture are left as the type starts them; tests about pictures set them on their own copy.
    EntradaFormatoFijo e;
    e.folio.Leyenda1 = QStringLiteral("COMERCIAL VELTRANO SA DE CV");
    e.folio.Domicilio = QStringLiteral("AV. CAMELINAS 100, MORELIA");
    e.folio.Leyenda2 = QStringLiteral("Leyenda dos");
    e.folio.Leyenda3 = QStringLiteral("Leyenda tres");
    e.nombreEmpresa = QStringLiteral("COMERCIAL VELTRANO SA DE CV");
    e.realizarPago = QStringLiteral("BANCO DEL CENTRO");
    e.emitio = QStringLiteral("CAJA1\\ANA");
    return e;
}

DisenoReporte abierto(const QString &nombre, const FilasReporte &filas, const EntradaFormatoFijo &e = entrada())
{
    // Opening writes into the design, so each call starts from a newly built one and returns it
    // ready for PaginarReporte. An error from either step goes through to the test. The caller
    // keeps the rows, since paging needs them again.
    DisenoReporte d = DisenoFormatoFijo(nombre);
    AbrirFormatoFijo(d, filas, e);
    return d;
}

// Gives nullptr when the band lacks the control, which the "-" rows of the table and the layouts
// without a picture rely on. The pointer leads into the section's own list, so it holds only while
// that section lives and its controls stay unchanged.
const ControlReporte *buscarControl(const SeccionReporte &s, const QString &nombre)
{
    for (const ControlReporte &c : s.controles) {
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// The texts of the pages one after another, one entry per element. contains() on this list
// compares whole entries: "Remisión:" is found only where an element prints just that, not inside
// "Remisión: R-1".
QStringList textos(const DocumentoReporte &doc)
{
    QStringList t;
    for (const PaginaReporte &p : doc.paginas)
        t += p.textos();
    return t;
}

// The due date and the amount are written for the base row of filaFactura, so this text fits only
// documents that keep its vence, total1 and moneda. The beneficiary is the one part that varies:
// the company's name, or a line of underscores to fill in by hand.
QString pagareEsperado(const QString &beneficiario)
{
    return QStringLiteral("Debo y Pagaré Incondicionalmente a la órden de: ") + beneficiario
           + QStringLiteral(", en esta Ciudad ó donde se me requiera el Pago de éste Documento. El día: 16 enero 2027 "
                            "la cantidad de $ 1,234.50 ")
           + ImporteConLetra(1234.5, QStringLiteral("MXN"))
           + QStringLiteral(", Valor del servicio recibido a mi entera satisfacción. Este Pagaré es Mercantil y esta "
                            "Regido por la Ley General de Títulos y Operaciones de Crédito, en su artículo 173 parte "
                            "final.\r\nEn caso de No Liquidar éste Documento en la Fecha de su Vencimiento CAUSARA UN "
                            "INTERES MORATORIO DEL 3 % MENSUAL. Sin que se Considere Prorrogado el Plazo.");
}

QString dirDoradosFijos()
{
    // Two literals joined at compile time, so the macro has to be a string literal itself.
    return QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/formatosfijos");
}

// The words of each page, sorted (the order within a page is the reader's
// guess); pages apart.
QStringList palabrasPorPagina(const QString &texto)
{
    // "b a\fc\f" becomes {"a b", "c"}. simplified() turns line breaks and runs of spaces into one
    // space, so spacing does not count, while a word missing or printed twice does. Pieces without
    // words are dropped, such as the one after a closing form feed.
    QStringList paginas;
    for (const QString &p : texto.split(QLatin1Char('\f'))) {
        QStringList palabras = p.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        palabras.sort();
        if (!palabras.isEmpty())
            paginas << palabras.join(QLatin1Char(' '));
    }
    return paginas;
}

// A logo and a picture of squares, drawn the same on every run.
QString dibujar(const QString &ruta, int ancho, int alto, bool cuadros)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    if (cuadros) {
        // Squares of 8 in steps of 16; each second row starts 8 further right, which gives the
        // chequered pattern: x begins at 0 for y = 0, at 8 for y = 8, and at 0 again for y = 16.
        for (int y = 0; y < alto; y += 8)
            for (int x = (y / 8) % 2 * 8; x < ancho; x += 16)
                p.fillRect(x, y, 8, 8, Qt::black);
    } else {
        // For the 240 by 100 logo the white centre is 120 by 50, starting at (60, 25).
        p.fillRect(0, 0, ancho, alto, QColor(40, 40, 120));
        p.fillRect(ancho / 4, alto / 4, ancho / 2, alto / 2, Qt::white);
    }
    // The painter has to let go of the image before it is saved.
    p.end();
    // The format is named because one caller passes a path ending in .tmp, from which QImage could
    // not tell it.
    img.save(ruta, "PNG");
    return ruta;
}

} // namespace

// The class has no fields, so nothing passes from one test to the next. Qt Test pairs each test
// with the slot of the same name ending in _data and runs it once for every row added there.
class TstFormatosFijos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once, ahead of the tests, so the grid services are in place before
    // the first design is opened or paged.
    void initTestCase() { InstalarServiciosRejilla(); }

    void controles_data()
    {
        QTest::addColumn<QStringList>("fila");
        // Fields are split at each "|", so a caption in the table cannot contain one. The tag
        // needs the first three fields, and at() demands that they exist. The running number keeps
        // tags apart when layout, band and control repeat; it counts rows and skips empty lines,
        // so it may differ from the line in the file.
        QFile f(QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/formatosfijos/controles.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        int n = 0;
        for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList c = linea.split(QLatin1Char('|'));
            QTest::addRow("%d %s %s %s", ++n, qPrintable(c.at(0)), qPrintable(c.at(1)), qPrintable(c.at(2))) << c;
        }
    }
    void controles()
    {
        QFETCH(QStringList, fila);
        // The design is read as built, without AbrirFormatoFijo: the table describes positions and
        // captions before the open rules move, fill or hide them.
        DisenoReporte d = DisenoFormatoFijo(fila.at(0));
        const SeccionReporte &s = d.seccion(fila.at(1));
        // A band row: field 3 is the height, field 4 may say "junta" or "suelta", and another
        // value there leaves that option unchecked.
        if (fila.at(2) == QLatin1String("=")) {
            QCOMPARE(s.alto, fila.at(3).toInt());
            if (fila.at(4) == QLatin1String("junta"))
                QVERIFY(s.mantenerJunta);
            if (fila.at(4) == QLatin1String("suelta"))
                QVERIFY(!s.mantenerJunta);
            // value() gives an empty string when the row ends early, so a band is expected to be
            // visible unless the table says "oculta".
            QCOMPARE(s.visible, fila.value(5) != QLatin1String("oculta"));
            return;
        }
        const ControlReporte *c = buscarControl(s, fila.at(2));
        // An absent control is the expected result here, so this comes before the check that the
        // control was found.
        if (fila.at(3) == QLatin1String("-")) {
            QVERIFY2(!c, "el formato no debe tener este control");
            return;
        }
        QVERIFY2(c, "falta el control");
        const QString muestra = fila.at(3);
        // The mark tells a caption from a field: the text between quotes must match exactly, while
        // a field name is compared without regard to case. A sample with neither mark leaves kind
        // and text unchecked, and only the measures below count.
        if (muestra.startsWith(QLatin1Char('"'))) {
            QCOMPARE(c->tipo, TipoControlReporte::Etiqueta);
            // Takes off the mark at each end: 7 characters with their quotes leave 5.
            QCOMPARE(c->texto, muestra.mid(1, muestra.size() - 2));
        } else if (muestra.startsWith(QLatin1Char('`'))) {
            QVERIFY(c->tipo == TipoControlReporte::Campo || c->tipo == TipoControlReporte::Funcion);
            QCOMPARE(c->campo.toLower(), muestra.mid(1, muestra.size() - 2).toLower());
        }
        // In the order of fields 4 to 7 of the table. An empty field means that measure is not
        // compared, but the field itself has to be there, as at() does not accept a missing one.
        const int valores[] = {c->izquierda, c->arriba, c->ancho, c->alto};
        for (int i = 0; i < 4; ++i) {
            if (!fila.at(4 + i).isEmpty())
                QCOMPARE(valores[i], fila.at(4 + i).toInt());
        }
    }

    // Every layout's rows print within the letter page, and the detail reads
    // the chapter of the lines.
    void todosCaben_data()
    {
        // These names also feed sinCaptionsDeDiseno. The grouped layouts are not among them: they
        // read delivery notes with an n3 chapter, which documento() does not build and agrupada
        // does.
        QTest::addColumn<QString>("nombre");
        for (const char *n :
             {"PrnVerFacturaCFDiNormal", "PrnVerFacturaCFDiNormalTallas", "PrnVerFacturaCFDNormal",
              "PrnVerFacturaCBBNormal", "PrnVerFacturaCBBHoja", "PrnVerFacturaNOTANormal", "PrnVerFacturaNOTAHoja",
              "PrnVerNotaCFDiNormal", "PrnVerNotaCFDNormal", "PrnVerNotaCBBNormal", "PrnVerNotaNOTANormal"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void todosCaben()
    {
        QFETCH(QString, nombre);
        QVERIFY(EsFormatoFijo(nombre));
        FilasReporte filas = documento();
        // This layout takes its lines from chapter n1 instead of n2, so the same invoice is built
        // again with the other chapter name.
        if (nombre.endsWith(QLatin1String("Tallas"))) {
            FilasReporte f(columnasFactura());
            f.agregar(filaFactura());
            std::vector<FilasReporte> hijos{lineas(2)};
            f.fijarCapitulo(QStringLiteral("n1"), std::move(hijos));
            filas = f;
        }
        DisenoReporte d = abierto(nombre, filas);
        const DocumentoReporte doc = PaginarReporte(d, filas, kMomentoFijos);
        // Finding the second line shows that the detail went through the chapter and did not stop
        // at its first row.
        QVERIFY(textos(doc).contains(QStringLiteral("ARTICULO NUMERO 2")));
        for (const PaginaReporte &p : doc.paginas) {
            // The letter page at 1440 units to the inch is 12240 by 15840. The right edge has to
            // stay half an inch short of the paper, at 11520 or less, while the bottom may reach
            // the edge of the sheet.
            for (const ElementoPagina &e : p.elementos)
                QVERIFY2(e.rect.right() <= 12240 - 720 && e.rect.bottom() <= 15840, qPrintable(e.control));
        }
    }

    void titulos()
    {
        // The title follows the kind of document in the name and not the variant. Names are looked
        // up without regard to case. There is no CFDi sheet although CBB and NOTA have one, so
        // that name is both denied by EsFormatoFijo and refused with an error by
        // DisenoFormatoFijo.
        QCOMPARE(TituloFormatoFijo(QStringLiteral("PrnVerFacturaCBBHoja")), QStringLiteral("Facturas"));
        QCOMPARE(TituloFormatoFijo(QStringLiteral("PrnVerNotaCBBNormal")), QStringLiteral("Notas"));
        QVERIFY(EsFormatoFijo(QStringLiteral("prnverfacturacfdinormal")));
        QVERIFY(!EsFormatoFijo(QStringLiteral("PrnVerFacturaCFDiHoja")));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, DisenoFormatoFijo(QStringLiteral("PrnVerFacturaCFDiHoja")));
    }

    // The rules of the CFDI invoice over its one row.
    void reglasCfdi()
    {
        DisenoReporte d = abierto(QStringLiteral("PrnVerFacturaCFDiNormal"), documento());
        QCOMPARE(d.texto(QStringLiteral("d0")), QStringLiteral("ENTREGAR EN BODEGA"));
        QCOMPARE(d.texto(QStringLiteral("d1")), QStringLiteral("Régimen Fiscal: 601 General de Ley Personas Morales"));
        QCOMPARE(d.texto(QStringLiteral("l9")), ImporteConLetra(1234.5, QStringLiteral("MXN")));
        QCOMPARE(d.texto(QStringLiteral("d43")), QStringLiteral("Favor de Realizar Su Pago En:BANCO DEL CENTRO"));
        // Made out to the company, with the base row's due date and total.
        QCOMPARE(d.texto(QStringLiteral("d44")), pagareEsperado(QStringLiteral("COMERCIAL VELTRANO SA DE CV")));
        // The customer's name goes in as the row has it, trailing space included.
        QCOMPARE(d.texto(QStringLiteral("d45")), QStringLiteral("Deudor = ABARROTES LA ESPERANZA ( 15 ) "));
        QCOMPARE(d.texto(QStringLiteral("l0")), QStringLiteral("COMERCIAL VELTRANO SA DE CV"));
        QCOMPARE(d.texto(QStringLiteral("l1")), QStringLiteral("AV. CAMELINAS 100, MORELIA"));
        QCOMPARE(d.texto(QStringLiteral("l2")), QStringLiteral("Leyenda dos"));
        QCOMPARE(d.texto(QStringLiteral("l3")), QStringLiteral("Leyenda tres"));
        QVERIFY(d.control(QStringLiteral("d43")).visible);
    }

    void dolares()
    {
        // The currency of the row changes the amount in words, and the promissory note must carry
        // those same words: its text contains the whole of l9, so the two cannot name different
        // currencies.
        const DisenoReporte d = abierto(QStringLiteral("PrnVerFacturaCFDiNormal"),
                                        documento({{QStringLiteral("moneda"), "USD"}}));
        QVERIFY(d.texto(QStringLiteral("l9")).contains(QStringLiteral(" Dólares ")));
        QVERIFY(!d.texto(QStringLiteral("l9")).contains(QStringLiteral("M.N.")));
        QVERIFY(d.texto(QStringLiteral("d44")).contains(d.texto(QStringLiteral("l9"))));
    }

    void sinLugarDePago()
    {
        // With no place to pay, the rule hides d43 alone; Forma8 stays, so hiding the text must
        // not take the shape with it.
        EntradaFormatoFijo e = entrada();
        e.realizarPago.clear();
        DisenoReporte d = abierto(QStringLiteral("PrnVerFacturaCFDiNormal"), documento(), e);
        QVERIFY(!d.control(QStringLiteral("d43")).visible);
        QVERIFY(d.control(QStringLiteral("Forma8")).visible);
    }

    void retenciones_data()
    {
        QTest::addColumn<QVariant>("iva");
        QTest::addColumn<QVariant>("isr");
        QTest::addColumn<QVariant>("ced");
        QTest::addColumn<bool>("visibles");
        // One positive amount is enough to show the controls of the three withholdings. Zeros,
        // negative amounts and nulls hide them, and a null is no error here, unlike the null total
        // in faltaCampo.
        QTest::newRow("solo iva") << QVariant(16.0) << QVariant(0.0) << QVariant(0.0) << true;
        QTest::newRow("solo ced") << QVariant(0.0) << QVariant(0.0) << QVariant(3.5) << true;
        QTest::newRow("ceros") << QVariant(0.0) << QVariant(0.0) << QVariant(0.0) << false;
        QTest::newRow("negativas") << QVariant(-1.0) << QVariant(-2.0) << QVariant(0.0) << false;
        QTest::newRow("nulas") << QVariant() << QVariant() << QVariant() << false;
    }
    void retenciones()
    {
        QFETCH(QVariant, iva);
        QFETCH(QVariant, isr);
        QFETCH(QVariant, ced);
        QFETCH(bool, visibles);
        const FilasReporte filas = documento({{QStringLiteral("retencion iva $"), iva},
                                              {QStringLiteral("retencion isr $"), isr},
                                              {QStringLiteral("retencion ced $"), ced}});
        for (const char *nombre : {"PrnVerFacturaCFDiNormal", "PrnVerFacturaCFDNormal"}) {
            DisenoReporte d = abierto(QLatin1String(nombre), filas);
            // The six controls go together: either each of them is visible or none is, whichever
            // withholding has the amount.
            for (const char *c : {"e44", "t44", "e55", "t55", "e66", "t66"})
                QCOMPARE(d.control(QLatin1String(c)).visible, visibles);
        }
        // Both rows that get here have isr at 0.0, so its caption must print although nothing was
        // withheld under it.
        if (visibles) {
            DisenoReporte d = abierto(QStringLiteral("PrnVerFacturaCFDiNormal"), filas);
            const QStringList t = textos(PaginarReporte(d, filas, kMomentoFijos));
            QVERIFY(t.contains(QStringLiteral("Retención ISR $")));
            QVERIFY(t.contains(QStringLiteral("0.00")));
        }
    }

    // The logo road: off, on without a logo, on at the right.
    void logotipo_data()
    {
        QTest::addColumn<bool>("imprimir");
        QTest::addColumn<bool>("conArchivo");
        QTest::addColumn<int>("ubicar");
        QTest::addColumn<int>("izquierdaImagen");
        QTest::addColumn<int>("izquierdaEmpresa");
        QTest::addColumn<int>("anchoEmpresa");
        QTest::addColumn<bool>("conImagen");
        // Without the logo the company block takes the full 10800 from the left edge, even if the
        // file exists. With it the block narrows to 6075 and starts at 4710, to the right of the
        // picture; for a logo on the right the block moves to 0 and the picture to 6150, which
        // leaves 75 between them. When the file cannot be found the request for the right side has
        // no effect: the block stays at 4710 and the picture at 0.
        QTest::newRow("sin logotipo") << false << true << 0 << 0 << 0 << 10800 << false;
        QTest::newRow("con logotipo sin archivo") << true << false << 1 << 0 << 4710 << 6075 << false;
        QTest::newRow("con logotipo a la izquierda") << true << true << 0 << 0 << 4710 << 6075 << true;
        QTest::newRow("con logotipo a la derecha") << true << true << 1 << 6150 << 0 << 6075 << true;
    }
    void logotipo()
    {
        QFETCH(bool, imprimir);
        QFETCH(bool, conArchivo);
        QFETCH(int, ubicar);
        QFETCH(int, izquierdaImagen);
        QFETCH(int, izquierdaEmpresa);
        QFETCH(int, anchoEmpresa);
        QFETCH(bool, conImagen);
        QTemporaryDir dir;
        QImage logo(200, 90, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        const QString archivo = dir.filePath(QStringLiteral("logo.png"));
        QVERIFY(logo.save(archivo));
        EntradaFormatoFijo e = entrada();
        e.folio.ImprimirLogotipo = imprimir;
        e.folio.UbicarLogoTipo = qint16(ubicar);
        // The two settings use different scales: 2 centres the company block and 8 centres the
        // logo, as the checks below expect.
        e.folio.AlinearEmpresa = 2;
        e.folio.AlinearLogotipo = 8;
        // A path inside the new, private directory is sure not to exist. Opening has to go on
        // without the picture, not fail.
        e.logotipo = conArchivo ? archivo : dir.filePath(QStringLiteral("no-existe.png"));
        DisenoReporte d = abierto(QStringLiteral("PrnVerFacturaCFDiNormal"), documento(), e);
        const ControlReporte &imagen = d.control(QStringLiteral("Image1"));
        QCOMPARE(imagen.izquierda, izquierdaImagen);
        QCOMPARE(!imagen.imagen.isNull(), conImagen);
        // Without a picture its alignment is left unchecked.
        if (conImagen)
            QCOMPARE(imagen.alineacionImagen, AlineacionImagen::Centro);
        for (const char *c : {"l0", "l1"}) {
            const ControlReporte &l = d.control(QLatin1String(c));
            QCOMPARE(l.izquierda, izquierdaEmpresa);
            QCOMPARE(l.ancho, anchoEmpresa);
            QCOMPARE(l.alineacion, AlineacionReporte::Centro);
        }
    }

    // The NOTA invoices print the company block in the page header, and only
    // with the logo; the NOTA and CBB credit notes keep it right-aligned.
    void encabezadoNota()
    {
        EntradaFormatoFijo e = entrada();
        // 0 asks for left alignment. The CFDi credit note at the end obeys it, while the CBB and
        // NOTA ones stay at the right, so the setting shows which layouts ignore it.
        e.folio.AlinearEmpresa = 0;
        DisenoReporte sin = abierto(QStringLiteral("PrnVerFacturaNOTANormal"), documento(), e);
        QVERIFY(!sin.seccion(QStringLiteral("Sección2")).visible);
        // The pages are made as well, to see that the hidden band leaves no company name on paper.
        const DocumentoReporte doc = PaginarReporte(sin, documento(), kMomentoFijos);
        QVERIFY(!textos(doc).contains(QStringLiteral("COMERCIAL VELTRANO SA DE CV")));
        // The switch stays on in e for the credit notes below. No logo file is given, so the block
        // sits at 4710 as in the row of logotipo that lacks its file.
        e.folio.ImprimirLogotipo = true;
        DisenoReporte con = abierto(QStringLiteral("PrnVerFacturaNOTANormal"), documento(), e);
        QVERIFY(con.seccion(QStringLiteral("Sección2")).visible);
        QCOMPARE(con.seccion(QStringLiteral("Sección2")).control(QStringLiteral("l0")).izquierda, 4710);
        for (const char *n : {"PrnVerNotaCBBNormal", "PrnVerNotaNOTANormal"}) {
            DisenoReporte d = abierto(QLatin1String(n), documento(), e);
            QCOMPARE(d.control(QStringLiteral("l0")).alineacion, AlineacionReporte::Derecha);
        }
        DisenoReporte cfdi = abierto(QStringLiteral("PrnVerNotaCFDiNormal"), documento(), e);
        QCOMPARE(cfdi.control(QStringLiteral("l0")).alineacion, AlineacionReporte::Izquierda);
    }

    void sinFilas()
    {
        // The columns are present and just the rows are lacking, which sets this error apart from
        // a missing field. It is caught by hand because its number and its text are both compared.
        DisenoReporte d = DisenoFormatoFijo(QStringLiteral("PrnVerFacturaCFDiNormal"));
        try {
            AbrirFormatoFijo(d, FilasReporte(columnasFactura()), entrada());
            QFAIL("debió fallar");
        } catch (const ErrorVeltrano &e) {
            QCOMPARE(e.numero(), kReporteSinFilas);
            QCOMPARE(e.descripcion(), QStringLiteral("No existen registros en la base de datos"));
        }
    }

    void faltaCampo()
    {
        // Two ways to lack a needed value: a row without most of the columns, and a complete row
        // whose total1 is null. Both must stop the opening, since the amount in words and the
        // promissory note are made from the total.
        FilasReporte f({QStringLiteral("factura"), QStringLiteral("total1")});
        f.agregar({QStringLiteral("A-1"), 10.0});
        DisenoReporte d = DisenoFormatoFijo(QStringLiteral("PrnVerFacturaCFDiNormal"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, AbrirFormatoFijo(d, f, entrada()));
        DisenoReporte nulo = DisenoFormatoFijo(QStringLiteral("PrnVerFacturaCFDiNormal"));
        QVERIFY_THROWS_EXCEPTION(
            ErrorVeltrano, AbrirFormatoFijo(nulo, documento({{QStringLiteral("total1"), QVariant()}}), entrada()));
    }

    // A 2048-bit seal prints whole, its box grown to hold it.
    void selloLargoCompleto()
    {
        const QString sello = selloLargo();
        QCOMPARE(sello.size(), 344);
        const FilasReporte filas = documento({{QStringLiteral("sello"), sello}, {QStringLiteral("sellosat"), sello}});
        DisenoReporte d = abierto(QStringLiteral("PrnVerFacturaCFDiNormal"), filas);
        const DocumentoReporte doc = PaginarReporte(d, filas, kMomentoFijos);
        // Points into doc, which has to outlive it. The first page that has the control wins, and
        // later pages are not asked once it is found.
        const ElementoPagina *e = nullptr;
        for (const PaginaReporte &p : doc.paginas) {
            if (!e)
                e = p.deControl(QStringLiteral("Texto14"));
        }
        QVERIFY(e);
        QCOMPARE(e->texto, sello);
        // lineas holds the text as it was broken to fit the box, so joining the pieces shows that
        // none was left out. Spaces are removed before comparing; a Base64 seal has none of its
        // own.
        QCOMPARE(e->lineas.join(QString()).remove(QLatin1Char(' ')), sello);
    }

    void encabezadoRemision_data()
    {
        QTest::addColumn<QString>("nombre");
        // The grouped NOTA layout is not here because its header follows another rule, tested in
        // remisionNota.
        QTest::newRow("cfdi") << QStringLiteral("PrnVerFacturaCFDiAgrupar");
        QTest::newRow("cfd") << QStringLiteral("PrnVerFacturaCFDAgrupar");
        QTest::newRow("cbb") << QStringLiteral("PrnVerFacturaCBBAgrupar");
    }
    void encabezadoRemision()
    {
        QFETCH(QString, nombre);
        // The first note has both orders and the second a null pedido, so one document shows the
        // header with and without that part.
        const FilasReporte filas = agrupada(
            {{QStringLiteral("R-1"), QStringLiteral("P-77"), QStringLiteral("OC-5"), QStringLiteral("OBS UNO"), 2},
             {QStringLiteral("R-2"), QVariant(), QStringLiteral("OC-9"), QStringLiteral("OBS DOS"), 1}});
        DisenoReporte d = abierto(nombre, filas);
        const QStringList t = textos(PaginarReporte(d, filas, kMomentoFijos));
        const QString diez(10, QLatin1Char(' '));
        // The parts are joined by ten spaces. For R-2 the null pedido takes away its label and its
        // gap together, so the purchase order follows at once and no empty "Pedido:" is left.
        QVERIFY(t.contains(QStringLiteral("Remisión: R-1") + diez + QStringLiteral("Pedido: P-77") + diez
                           + QStringLiteral("Orden de compra: OC-5")));
        QVERIFY(t.contains(QStringLiteral("Remisión: R-2") + diez + QStringLiteral("Orden de compra: OC-9")));
        QVERIFY(t.contains(QStringLiteral("OBS UNO")));
        QVERIFY(t.contains(QStringLiteral("OBS DOS")));
        // The sums of the amounts: 300 + 420 and 300.
        QVERIFY(t.contains(QStringLiteral("720.00")));
        // The bare caption of the design must not print; each note's own text has to have replaced
        // it.
        QVERIFY(!t.contains(QStringLiteral("Remisión:")));
    }

    void sinRemisiones_data()
    {
        QTest::addColumn<QString>("nombre");
        for (const char *n : {"PrnVerFacturaCFDiAgrupar", "PrnVerFacturaCFDAgrupar", "PrnVerFacturaCBBAgrupar",
                              "PrnVerFacturaNOTAAgrupar"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void sinRemisiones()
    {
        QFETCH(QString, nombre);
        DisenoReporte d = DisenoFormatoFijo(nombre);
        try {
            // The invoice row exists, so this is not the case of sinFilas: what is empty is the
            // chapter of delivery notes. The four grouped layouts must refuse it with 3021, NOTA
            // among them.
            AbrirFormatoFijo(d, agrupada({}), entrada());
            QFAIL("debió fallar");
        } catch (const ErrorVeltrano &e) {
            QCOMPARE(e.numero(), 3021);
            QVERIFY(!e.descripcion().isEmpty());
        }
    }

    // The NOTA grouped invoice shows its delivery-note header for all of them
    // or for none, by the first one's order.
    void remisionNota_data()
    {
        QTest::addColumn<QVariant>("primerPedido");
        QTest::addColumn<bool>("visible");
        QTest::newRow("con pedido") << QVariant(QStringLiteral("P-1")) << true;
        // Empty text and null count alike as having no order.
        QTest::newRow("pedido vacio") << QVariant(QString()) << false;
        QTest::newRow("pedido nulo") << QVariant() << false;
    }
    void remisionNota()
    {
        QFETCH(QVariant, primerPedido);
        QFETCH(bool, visible);
        // The second note has an order in every case. If the first lacks one, P-2 must stay off
        // the page too, which shows that the decision is taken once for the document and not note
        // by note.
        const FilasReporte filas = agrupada({{QStringLiteral("R-1"), primerPedido, QVariant(), QString(), 1},
                                             {QStringLiteral("R-2"), QStringLiteral("P-2"), QVariant(), QString(), 1}});
        DisenoReporte d = abierto(QStringLiteral("PrnVerFacturaNOTAAgrupar"), filas);
        QCOMPARE(d.seccion(QStringLiteral("Sección8")).visible, visible);
        const QStringList t = textos(PaginarReporte(d, filas, kMomentoFijos));
        // contains() wants the whole text of an element, so the caption is written here just as
        // the layout prints it.
        QCOMPARE(t.contains(QStringLiteral("Orde de compra:")), visible);
        QCOMPARE(t.contains(QStringLiteral("P-2")), visible);
    }

    void pagaresNota()
    {
        DisenoReporte normal = abierto(QStringLiteral("PrnVerFacturaNOTANormal"), documento());
        const QString a = normal.texto(QStringLiteral("d44"));
        // The plain NOTA invoice has a wording of its own: in capitals, with the date as
        // 16/01/2027, the amount in words raised to capitals too, and 39 underscores where the
        // beneficiary is written by hand.
        QVERIFY(a.startsWith(QStringLiteral("DEBEMOS Y PAGAREMOS INCONDICIONALMENTE EN ESTA CIUDAD O EN CUALQUIER "
                                            "OTRA QUE SE ME REQUIERA ESTE PAGARE A LA ORDEN DE ")
                             + QString(39, QLatin1Char('_'))
                             + QStringLiteral(" EL DIA 16/01/2027 LA CANTIDAD DE "
                                              "1,234.50 ")
                             + ImporteConLetra(1234.5, QStringLiteral("MXN")).toUpper() + QStringLiteral(", ")));
        QVERIFY(a.endsWith(QStringLiteral("INTERESES A LA TASA DE___% SIN QUE POR ELLO SE CONSIDERE PRORROGADO EL "
                                          "PLAZO.")));
        QCOMPARE(normal.texto(QStringLiteral("d45")), QStringLiteral("FIRMAS DEL(LOS) DEUDOR(ES)/AVAL(ES)"));
        const FilasReporte filas = agrupada({{QStringLiteral("R-1"), QVariant(), QVariant(), QString(), 1}});
        DisenoReporte agrupado = abierto(QStringLiteral("PrnVerFacturaNOTAAgrupar"), filas);
        // The grouped layout uses the CFDI wording instead, but keeps the blank of 39 underscores
        // in place of the company's name, and it names the debtor where the plain one has a
        // heading for signatures.
        QCOMPARE(agrupado.texto(QStringLiteral("d44")), pagareEsperado(QString(39, QLatin1Char('_'))));
        QCOMPARE(agrupado.texto(QStringLiteral("d45")), QStringLiteral("Deudor = ABARROTES LA ESPERANZA ( 15 ) "));
        DisenoReporte hoja = abierto(QStringLiteral("PrnVerFacturaNOTAHoja"), documento());
        // The sheet repeats the plain layout's note word for word. Of its three totals, the first
        // is subtotal1 and the last total1; the 170.62 of iva1 is not among them.
        QCOMPARE(hoja.texto(QStringLiteral("d44")), a);
        QCOMPARE(hoja.texto(QStringLiteral("v1")), QStringLiteral("1,063.88"));
        QCOMPARE(hoja.texto(QStringLiteral("v2")), QStringLiteral("0.00"));
        QCOMPARE(hoja.texto(QStringLiteral("v3")), QStringLiteral("1,234.50"));
    }

    void totalesHojaCbb()
    {
        // Here the four boxes are discount, subtotal, tax and total, so v1 is not the same amount
        // as in the NOTA sheet, where it holds the subtotal. A discount other than zero makes the
        // first box tell apart from an empty one.
        DisenoReporte d = abierto(QStringLiteral("PrnVerFacturaCBBHoja"),
                                  documento({{QStringLiteral("descuento1"), 12.5}}));
        QCOMPARE(d.texto(QStringLiteral("v1")), QStringLiteral("12.50"));
        QCOMPARE(d.texto(QStringLiteral("v2")), QStringLiteral("1,063.88"));
        QCOMPARE(d.texto(QStringLiteral("v3")), QStringLiteral("170.62"));
        QCOMPARE(d.texto(QStringLiteral("v4")), QStringLiteral("1,234.50"));
    }

    void emitio()
    {
        // The text given in entrada() has to arrive unchanged, with its single backslash.
        const FilasReporte filas = agrupada({{QStringLiteral("R-1"), QVariant(), QVariant(), QString(), 1}});
        DisenoReporte d = abierto(QStringLiteral("PrnVerFacturaCBBAgrupar"), filas);
        QCOMPARE(d.texto(QStringLiteral("Emitio")), QStringLiteral("CAJA1\\ANA"));
    }

    // The QR or CBB picture lands where the layout has it; a missing file
    // leaves it empty; the CFD and NOTA layouts have none.
    void imagenCbb_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("seccion");
        QTest::newRow("cfdi") << QStringLiteral("PrnVerFacturaCFDiNormal") << QStringLiteral("Sección5");
        QTest::newRow("cbb hoja") << QStringLiteral("PrnVerFacturaCBBHoja") << QStringLiteral("Sección3");
        QTest::newRow("nota cfdi") << QStringLiteral("PrnVerNotaCFDiNormal") << QStringLiteral("Sección7");
        QTest::newRow("nota cbb") << QStringLiteral("PrnVerNotaCBBNormal") << QStringLiteral("Sección7");
        // An empty section name means the layout has no Image2 at all.
        QTest::newRow("cfd") << QStringLiteral("PrnVerFacturaCFDNormal") << QString();
        QTest::newRow("nota") << QStringLiteral("PrnVerFacturaNOTANormal") << QString();
        QTest::newRow("nota de credito cfd") << QStringLiteral("PrnVerNotaCFDNormal") << QString();
    }
    void imagenCbb()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, seccion);
        QTemporaryDir dir;
        QImage qr(129, 129, QImage::Format_RGB32);
        qr.fill(Qt::white);
        const QString archivo = dir.filePath(QStringLiteral("cbb.tmp"));
        // BMP is named because the .tmp ending does not tell QImage what to write. Reading it back
        // must not depend on the ending either.
        QVERIFY(qr.save(archivo, "BMP"));
        EntradaFormatoFijo e = entrada();
        e.imagenCbb = archivo;
        DisenoReporte d = abierto(nombre, documento(), e);
        bool hay = false;
        // Every band is searched, so a picture in the wrong one fails on the band's name, and a
        // picture in a layout that should have none fails as well.
        for (const SeccionReporte *s : d.secciones()) {
            if (const ControlReporte *c = buscarControl(*s, QStringLiteral("Image2"))) {
                hay = true;
                QCOMPARE(s->nombre, seccion);
                QVERIFY(!c->imagen.isNull());
            }
        }
        QCOMPARE(hay, !seccion.isEmpty());
        // The layout is opened again with a path that does not exist: the control stays in its
        // band with no image, and no error is raised.
        if (hay) {
            e.imagenCbb = dir.filePath(QStringLiteral("no-existe.tmp"));
            DisenoReporte sin = abierto(nombre, documento(), e);
            QVERIFY(sin.seccion(seccion).control(QStringLiteral("Image2")).imagen.isNull());
        }
    }

    // Each layout to PDF, over the same invoice (the sheet over one of several
    // pages): its pages as pictures within a tolerance and its words as the
    // golden text gives them (tests/data/formatosfijos/LEEME.md).
    void pdfDorados_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("lineasFactura");
        for (const QString &n :
             {QStringLiteral("PrnVerFacturaCFDiNormal"), QStringLiteral("PrnVerFacturaCFDiNormalTallas"),
              QStringLiteral("PrnVerFacturaCFDiAgrupar"), QStringLiteral("PrnVerFacturaCFDNormal"),
              QStringLiteral("PrnVerFacturaCFDAgrupar"), QStringLiteral("PrnVerFacturaCBBNormal"),
              QStringLiteral("PrnVerFacturaCBBAgrupar"), QStringLiteral("PrnVerFacturaNOTANormal"),
              QStringLiteral("PrnVerFacturaNOTAAgrupar"), QStringLiteral("PrnVerNotaCFDiNormal"),
              QStringLiteral("PrnVerNotaCFDNormal"), QStringLiteral("PrnVerNotaCBBNormal"),
              QStringLiteral("PrnVerNotaNOTANormal")})
            QTest::newRow(qPrintable(n)) << n << 3;
        // The sheets get 40 lines so that they run over several pages; the others get 3.
        QTest::newRow("PrnVerFacturaCBBHoja") << QStringLiteral("PrnVerFacturaCBBHoja") << 40;
        QTest::newRow("PrnVerFacturaNOTAHoja") << QStringLiteral("PrnVerFacturaNOTAHoja") << 40;
    }
    void pdfDorados()
    {
        QFETCH(QString, nombre);
        QFETCH(int, lineasFactura);
        QTemporaryDir dir;
        EntradaFormatoFijo e = entrada();
        e.folio.ImprimirLogotipo = true;
        e.folio.AlinearEmpresa = 1;
        e.folio.AlinearLogotipo = 7;
        // The pictures are drawn into the temporary directory, so the test needs no image files of
        // its own, and both have to exist before the design is opened.
        e.logotipo = dibujar(dir.filePath(QStringLiteral("logo.png")), 240, 100, false);
        e.imagenCbb = dibujar(dir.filePath(QStringLiteral("cbb.tmp")), 120, 120, true);
        FilasReporte filas;
        // The grouped layouts do not use lineasFactura: their two notes have 2 and 1 lines, which
        // also makes 3.
        if (nombre.endsWith(QLatin1String("Agrupar"))) {
            filas = agrupada(
                {{QStringLiteral("R-1"), QStringLiteral("P-77"), QStringLiteral("OC-5"), QStringLiteral("OBS UNO"), 2},
                 {QStringLiteral("R-2"), QVariant(), QStringLiteral("OC-9"), QStringLiteral("OBS DOS"), 1}});
        } else if (nombre.endsWith(QLatin1String("Tallas"))) {
            filas = FilasReporte(columnasFactura());
            filas.agregar(filaFactura());
            FilasReporte l = lineas(lineasFactura);
            // The size layout reads one more column, puntos. It is added at the end, so each row
            // can be copied from lineas() and have its value appended.
            FilasReporte conPuntos(l.columnas() + QStringList{QStringLiteral("puntos")});
            for (int i = 0; i < l.filas(); ++i) {
                QVariantList v = l.fila(i);
                // Only the first line has a size table, a text of several lines that makes its row
                // grow; the others have empty text, so both heights appear in one document.
                v << (i == 0 ? QStringLiteral("\r\n\r\n\r\n22   -  23   -  24   -\r\n------------------------\r\n"
                                              "1   0   0   3   2   0\r\n.")
                             : QString());
                conPuntos.agregar(v);
            }
            std::vector<FilasReporte> hijos{conPuntos};
            filas.fijarCapitulo(QStringLiteral("n1"), std::move(hijos));
        } else {
            filas = documento({}, lineasFactura);
        }
        DisenoReporte d = abierto(nombre, filas, e);
        const QString pdf = dir.filePath(QStringLiteral("formato.pdf"));
        GuardarReportePdf(PaginarReporte(d, filas, kMomentoFijos), pdf, TituloFormatoFijo(nombre));
        DejarPaginasParaMirar(pdf, nombre);

        // The last "-" makes pdftotext write to standard output, where the pages come apart by
        // form feeds, as palabrasPorPagina expects.
        const QString texto = CorrerPrograma(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QFile esperado(dirDoradosFijos() + QLatin1Char('/') + nombre + QStringLiteral(".txt"));
        QVERIFY2(esperado.open(QIODevice::ReadOnly), qPrintable(esperado.fileName()));
        // Both sides go through the same sorting, so the golden file can differ in spacing and
        // word order but not in the words of a page or in how many pages have text.
        QCOMPARE(palabrasPorPagina(texto), palabrasPorPagina(QString::fromUtf8(esperado.readAll())));
    }

    // No design caption prints once the rules ran.
    void sinCaptionsDeDiseno_data() { todosCaben_data(); }
    void sinCaptionsDeDiseno()
    {
        QFETCH(QString, nombre);
        FilasReporte filas = documento();
        if (nombre.endsWith(QLatin1String("Tallas"))) {
            FilasReporte f(columnasFactura());
            f.agregar(filaFactura());
            std::vector<FilasReporte> hijos{lineas(2)};
            f.fijarCapitulo(QStringLiteral("n1"), std::move(hijos));
            filas = f;
        }
        DisenoReporte d = abierto(nombre, filas);
        const QStringList t = textos(PaginarReporte(d, filas, kMomentoFijos));
        // Whole elements are compared, so "Deudor =" followed by a name passes and the bare
        // caption does not. The literals hold accented letters in UTF-8, hence fromUtf8.
        for (const char *caption : {"Letra", "Régimen Fiscal:", "Deudor =", "Realizar Pago", "E.R.:"})
            QVERIFY2(!t.contains(QString::fromUtf8(caption)), caption);
    }
};

VELTRANO_PRUEBA(TstFormatosFijos)
#include "tst_formatosfijos.moc"
