// The banded report engine: where each band, row and text lands on which
// page, the page codes, the group functions over parent and child rows,
// keep-together and growing fields, its two handled conditions, the PDF file
// and the preview window driven by its keys.
#include "platform/error.h"
#include "platform/grid/serviciosrejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/disenoreporte.h"
#include "platform/report/erroresreporte.h"
#include "platform/report/filasreporte.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/report/vistapreviareporte.h"
#include "platform/ui/interfazguion.h"

#include "permisosprueba.h"
#include "registropruebas.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {

// A fixed moment passed to the layouts, so that texts with date and time codes come out the same
// on any day. Its hour is past noon: 15:04:09 must print as 03:04:09 p. m., which a morning hour
// would not check.
const QDateTime kMomento(QDate(2026, 12, 17), QTime(15, 4, 9));

ControlReporte etiquetaPrueba(const QString &nombre, const QString &texto, int arriba = 0, int ancho = 3000)
{
    // The type is not set here, so a control from this helper keeps the default type of
    // ControlReporte, which the tests rely on as a label. Measures are twips: 240 is 12 points,
    // enough for one line of the report's 8.25 point letter.
    ControlReporte c;
    c.nombre = nombre;
    c.texto = texto;
    c.arriba = arriba;
    c.ancho = ancho;
    c.alto = 240;
    return c;
}

ControlReporte campoPrueba(const QString &campo, int izquierda = 0, int arriba = 0, int ancho = 2000)
{
    // The control takes the name of its field, so a test can find the printed element with
    // deControl and the field's name. Two fields with the same name in one design could not be
    // told apart that way.
    ControlReporte c;
    c.tipo = TipoControlReporte::Campo;
    c.nombre = campo;
    c.campo = campo;
    c.izquierda = izquierda;
    c.arriba = arriba;
    c.ancho = ancho;
    c.alto = 240;
    return c;
}

ControlReporte funcionPrueba(const QString &nombre, const QString &campo, FuncionReporte f, int izquierda)
{
    // Starts as a field so that campo already names the column to add up, then changes the type
    // and gives the control a name of its own. That keeps a sum apart from a plain field of the
    // same column, as in a footer that prints both.
    ControlReporte c = campoPrueba(campo, izquierda);
    c.tipo = TipoControlReporte::Funcion;
    c.nombre = nombre;
    c.funcion = f;
    return c;
}

// Portrait, half-inch margins, a company header, a page header, detail rows
// of 300 twips and a page footer with the page codes.
DisenoReporte disenoPrueba()
{
    // The margins and the paper are left at the defaults of DisenoReporte; the positions checked
    // below count on 720 twips on each side of a letter sheet of 12240 by 15840. The width of
    // 10000 therefore fits in the 10800 that remain, and a test that wants the limit changes it.
    DisenoReporte d;
    d.ancho = 10000;
    d.encabezadoReporte.alto = 400;
    d.encabezadoReporte.controles = {etiquetaPrueba(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"))};
    d.encabezadoPagina.alto = 300;
    d.encabezadoPagina.controles = {etiquetaPrueba(QStringLiteral("Titulo1"), QStringLiteral("TITULO"))};
    d.detalle.alto = 300;
    // Written with a capital while the rows of nombres() call the column "nombre": the list tests
    // find the row texts printed, so fields are matched without regard to case.
    d.detalle.controles = {campoPrueba(QStringLiteral("Nombre"))};
    d.piePagina.alto = 300;
    // The second code needs the number of pages of the whole report, which is not known while the
    // first page is being placed. This footer therefore checks the count in each test that looks
    // for its text.
    d.piePagina.controles = {etiquetaPrueba(QStringLiteral("pagina"), QStringLiteral("Pagina %p / %P"))};
    return d;
}

FilasReporte nombres(int cuantos)
{
    // With cuantos at 0 the loop adds nothing and the result has a column but no rows, which is
    // how the tests reach the condition for a report without rows. Otherwise the texts run from
    // FILA 1 to FILA n, all different, so a text identifies its row.
    FilasReporte f({QStringLiteral("nombre")});
    for (int i = 1; i <= cuantos; ++i)
        f.agregar({QStringLiteral("FILA %1").arg(i)});
    return f;
}

QList<const ElementoPagina *> deBanda(const PaginaReporte &p, BandaReporte banda)
{
    // The pointers lead into the page's own list and keep its order. The page has to outlive them
    // and stay unchanged while they are in use, so a page held by a temporary document must be
    // copied or kept first.
    QList<const ElementoPagina *> r;
    for (const ElementoPagina &e : p.elementos) {
        if (e.banda == banda)
            r << &e;
    }
    return r;
}

int contarPaginasPdf(const QByteArray &pdf)
{
    // Counts the page objects in the file's bytes. The tree node that groups them is written /Type
    // /Pages and must not count: the word boundary and the look-ahead both refuse the s. Latin-1
    // maps one byte to one character, so binary parts of the file do no harm.
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    return int(QString::fromLatin1(pdf).count(pagina));
}

// A parent with one child chapter "n2" holding the values of "importe".
FilasReporte padreConImportes(const QVariantList &importes)
{
    // One parent row needs one child set, so the vector has a single entry whose index matches the
    // parent's row. An empty list of values still leaves the parent, and the report is then laid
    // out instead of being refused for having no rows.
    FilasReporte padre({QStringLiteral("doc")});
    padre.agregar({QStringLiteral("D1")});
    std::vector<FilasReporte> hijos(1, FilasReporte({QStringLiteral("importe")}));
    for (const QVariant &v : importes)
        hijos[0].agregar({v});
    padre.fijarCapitulo(QStringLiteral("n2"), std::move(hijos));
    return padre;
}

// The page painted on a white picture at 72 dots per inch (20 twips a dot).
QImage pintarPagina(const DocumentoReporte &doc, int pagina = 0)
{
    // A letter sheet at 72 dots per inch: 12240 / 20 = 612 wide and 15840 / 20 = 792 high. A place
    // in twips divided by 20 is therefore a dot of this picture, which oscuro() and claro() depend
    // on.
    QImage imagen(612, 792, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    PintarPaginaReporte(pintor, doc.paginas.at(pagina), 72, 72, doc.fondo);
    pintor.end();
    return imagen;
}

// A detail band of forty notes 700 twips apart and a name at 27000: taller
// than two pages.
DisenoReporte bandaEnTresPaginas()
{
    // The band is 40 * 700 = 28000 twips high and a page body holds 13400 on the first page and
    // 13800 on the others. The name comes last in the list although it stands above note 39 (27000
    // against 27300), so the order of the list is not the order down the page.
    DisenoReporte d = disenoPrueba();
    d.detalle.alto = 40 * 700;
    d.detalle.controles.clear();
    for (int i = 0; i < 40; ++i)
        d.detalle.controles << etiquetaPrueba(QStringLiteral("n%1").arg(i), QStringLiteral("NOTA %1").arg(i), i * 700);
    d.detalle.controles << campoPrueba(QStringLiteral("nombre"), 4000, 27000);
    return d;
}

// Every page of the two documents, read from the last: the same elements in
// the same places with the same texts.
void compararPaginas(const DocumentoReporte &juntas, const DocumentoReporte &diferidas)
{
    // A failed QCOMPARE returns from this helper alone, not from the test that called it, so a
    // caller with more checks has to ask QTest::currentTestFailed(). The sizes are compared first
    // because the loops index both lists with the same numbers.
    QCOMPARE(diferidas.paginas.size(), juntas.paginas.size());
    // Going backwards asks the deferred document for its last page before the ones in front of it,
    // which shows that a page does not need the earlier ones to have been read. The index is
    // signed, so the loop can end at -1.
    for (qsizetype p = juntas.paginas.size() - 1; p >= 0; --p) {
        const QList<ElementoPagina> &a = juntas.paginas.at(p).elementos;
        const QList<ElementoPagina> &b = diferidas.paginas.at(p).elementos;
        QCOMPARE(b.size(), a.size());
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(b.at(i).control, a.at(i).control);
            QCOMPARE(b.at(i).banda, a.at(i).banda);
            QCOMPARE(b.at(i).fila, a.at(i).fila);
            QCOMPARE(b.at(i).rect, a.at(i).rect);
            QCOMPARE(b.at(i).texto, a.at(i).texto);
            QCOMPARE(b.at(i).lineas, a.at(i).lineas);
            QCOMPARE(b.at(i).puntos, a.at(i).puntos);
        }
    }
}

// Ink at that place: a dark dot there or right beside it (a one-point rule
// falls between dots).
bool oscuro(const QImage &imagen, int xTwips, int yTwips)
{
    // Looks at the nine dots around the place, with antialiased grey below 160 taken as ink. The
    // place has to lie at least one dot inside the picture, since the neighbours are read without
    // a check of the edge.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (qGray(imagen.pixel(xTwips / 20 + dx, yTwips / 20 + dy)) < 160)
                return true;
        }
    }
    return false;
}

// No ink at that very dot.
bool claro(const QImage &imagen, int xTwips, int yTwips)
{
    // Stricter than oscuro() in place and in shade: one dot, lighter than 200. Greys from 160 to
    // 200 satisfy neither function, so a half-covered edge dot is not taken for ink nor for blank
    // paper.
    return qGray(imagen.pixel(xTwips / 20, yTwips / 20)) > 200;
}

// A preview of its own, shown with the focus, that goes when it closes.
VistaPreviaReporte *abrirVista(DocumentoReporte documento)
{
    // The window deletes itself when it closes, so it has to be on the heap and the caller must
    // not delete it. Callers hold it in a QPointer, which turns null at that moment and shows that
    // the closing took effect.
    auto *vista = new VistaPreviaReporte(std::move(documento), QString(), QStringLiteral("LISTA"));
    vista->setAttribute(Qt::WA_DeleteOnClose);
    vista->show();
    vista->activateWindow();
    vista->setFocus();
    return vista;
}

// One control alone in the detail of a one-row report.
DocumentoReporte soloControl(const ControlReporte &c, const QString &valor = QStringLiteral("V"))
{
    // Without headers the band starts at the top margin, so the control lands at (720 + izquierda,
    // 720 + arriba) on the page. The single column is called "campo"; a field control has to use
    // that name to find the value. The control may be higher than the band's 300 twips, as the
    // picture and style tests have it.
    DisenoReporte d;
    d.ancho = 10000;
    d.detalle.alto = 300;
    d.detalle.controles = {c};
    FilasReporte f({QStringLiteral("campo")});
    f.agregar({valor});
    return PaginarReporte(d, f, kMomento);
}

// A control of a stacked band: its place, how many lines its text has
// (one line each, so its height is known) and whether it grows; and the
// controls whose growth must reach it.
struct Apilado
{
    // The names in a case must be unique, because the growth of each control is looked up by name
    // and the printed element is found by it too.
    QString nombre;
    int izquierda = 0;
    int arriba = 0;
    int lineas = 1;
    bool crece = false;
    // Holds the indirect ones as well: with A over B over C, C lists both A and B, since B's own
    // growth and the push B received from A both reach it. The expected place is the designed top
    // plus the growth of the names listed here.
    QStringList empujan;
    int ancho = 3000;
};

} // namespace

// Test data travels through QVariant, so a type used with addColumn and QFETCH must be known to
// the meta-type system. The macro specialises a template of Qt and therefore has to stand at
// global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(QList<Apilado>)
Q_DECLARE_METATYPE(DisenoReporte)
Q_DECLARE_METATYPE(FilasReporte)
Q_DECLARE_METATYPE(BandaReporte)

class TstReporte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // QtTest runs initTestCase first and skips the tests when it fails. Line breaks, widths
        // and heights in the cases below depend on the faces, so a computer without them stops
        // here with one message that lists what to install, not with many odd failures.
        const QStringList faltan = FuentesReporteFaltantes();
        if (!faltan.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Faltan las fuentes %1: instale fonts-liberation (scripts/install-deps)")
                                 .arg(faltan.join(QStringLiteral(", ")))));
    }

    void carasDeLasFuentes_data()
    {
        // The names are matched without regard to case ("courier new"), and a name with no
        // counterpart of its own, such as "MS Sans Serif", falls back to the sans face.
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QString>("cara");
        QTest::newRow("arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("courier") << "courier new"
                                 << "Liberation Mono";
        QTest::newRow("times") << "Times New Roman"
                               << "Liberation Serif";
        QTest::newRow("otra") << "MS Sans Serif"
                              << "Liberation Sans";
    }
    void carasDeLasFuentes()
    {
        QFETCH(QString, fuente);
        QFETCH(QString, cara);
        QCOMPARE(FamiliaFuenteReporte(fuente), cara);
        // QFontInfo reports the family that was really loaded. Comparing the returned name alone
        // would pass even where Qt had quietly put another font in its place.
        QCOMPARE(QFontInfo(QFont(FamiliaFuenteReporte(fuente))).family(), cara);
    }

    void seccionesOcultasYSaltos_data()
    {
        // The first row's top is the margin 720 plus the report header 400, plus 300 more when the
        // page header shows: 1120 or 1420. A hidden band takes no room at all.
        QTest::addColumn<bool>("encabezadoVisible");
        QTest::addColumn<SaltoPagina>("salto");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<int>("arribaPrimera");
        QTest::newRow("oculto no ocupa") << false << SaltoPagina::Ninguno << 1 << 720 + 400;
        QTest::newRow("mostrado") << true << SaltoPagina::Ninguno << 1 << 720 + 700;
        // Three rows give three pages, not four: a break before the first row is not made, as that
        // row stays on page 1. In the same way the break after the last row leaves no empty page
        // at the end.
        QTest::newRow("salto antes") << true << SaltoPagina::Antes << 3 << 720 + 700;
        QTest::newRow("salto despues") << true << SaltoPagina::Despues << 3 << 720 + 700;
        // The break after one row and the break before the next fall in the same spot and count
        // once. Counted twice they would put blank pages between the rows, five pages in place of
        // three.
        QTest::newRow("antes y despues") << false << SaltoPagina::AntesYDespues << 3 << 720 + 400;
    }
    void seccionesOcultasYSaltos()
    {
        QFETCH(bool, encabezadoVisible);
        QFETCH(SaltoPagina, salto);
        QFETCH(int, paginas);
        QFETCH(int, arribaPrimera);
        DisenoReporte d = disenoPrueba();
        // The names carry an accent and are looked up below in other cases (SECCIÓN2, sección2),
        // so the comparison has to fold accented letters too, not just the plain alphabet.
        d.encabezadoPagina.nombre = QStringLiteral("Sección2");
        d.detalle.nombre = QStringLiteral("Sección1");
        // Hidden in the design, shown by the start-up before the layout.
        d.seccion(QStringLiteral("SECCIÓN2")).visible = false;
        // Set through the property road, by name and with a variant, after the member was set
        // directly. Both reach the same value, and the one set last holds when the layout starts.
        d.seccion(QStringLiteral("sección2")).fijarPropiedad(QStringLiteral("Visible"), encabezadoVisible);
        // The enumeration travels as its number, which is how the property takes it; the numbers
        // of SaltoPagina must therefore stay those of ForcePageBreak.
        d.seccion(QStringLiteral("Sección1")).fijarPropiedad(QStringLiteral("ForcePageBreak"), int(salto));
        const DocumentoReporte doc = PaginarReporte(d, nombres(3), kMomento);
        QCOMPARE(doc.paginas.size(), paginas);
        // Checks the height at which the first row lands and with it the room taken by the
        // headers. It holds on the first page in the break cases too, since nothing pushes row 1
        // off it.
        QCOMPARE(doc.paginas.at(0).buscar(QStringLiteral("FILA 1"))->rect.top(), arribaPrimera);
        QCOMPARE(doc.paginas.at(0).buscar(QStringLiteral("TITULO")) != nullptr, encabezadoVisible);
        QCOMPARE(doc.paginas.last().buscar(QStringLiteral("FILA 3")) != nullptr, true);
    }

    void capitulosAnidadosConFuncionesPorGrupo()
    {
        // Two documents (n1), their delivery notes (n2) and the notes' lines (n3).
        FilasReporte docs({QStringLiteral("doc"), QStringLiteral("total")});
        // The totals agree with the lines hung below: 10 + 5 + 15 = 30 for F1 and 7 for F2. A
        // group sum over the lines can thus be checked against the parent's own figure.
        docs.agregar({QStringLiteral("F1"), 30.0});
        docs.agregar({QStringLiteral("F2"), 7.0});
        // A chapter is a vector with one set per parent row, in the same order: remisiones[0]
        // belongs to F1 and remisiones[1] to F2. The line sets below follow the same rule one
        // level down, so lineasR has two entries for R1 and R2.
        std::vector<FilasReporte> remisiones(2, FilasReporte({QStringLiteral("remision")}));
        remisiones[0].agregar({QStringLiteral("R1")});
        remisiones[0].agregar({QStringLiteral("R2")});
        remisiones[1].agregar({QStringLiteral("R3")});
        std::vector<FilasReporte> lineasR(2, FilasReporte({QStringLiteral("importe")}));
        lineasR[0].agregar({10.0});
        lineasR[0].agregar({5.0});
        lineasR[1].agregar({15.0});
        // The lines have to be attached before the notes are moved into docs a few lines below;
        // after that move the vector here no longer holds them.
        remisiones[0].fijarCapitulo(QStringLiteral("n3"), std::move(lineasR));
        std::vector<FilasReporte> lineasF2(1, FilasReporte({QStringLiteral("importe")}));
        lineasF2[0].agregar({7.0});
        // The other set calls it "n3" and the design asks for "n3", so the capital shows that
        // chapter names are matched without regard to case.
        remisiones[1].fijarCapitulo(QStringLiteral("N3"), std::move(lineasF2));
        docs.fijarCapitulo(QStringLiteral("n2"), std::move(remisiones));

        const auto seccion = [](const QString &nombre, const QList<ControlReporte> &controles) {
            SeccionReporte s;
            s.nombre = nombre;
            s.alto = 240;
            s.controles = controles;
            return s;
        };
        // Adds a column of the parent rows from the report footer: 30 + 7 = 37. Added once for
        // each line it would be 30 * 3 + 7 = 97, so the figure shows at which level the sum runs.
        ControlReporte totalDocs = funcionPrueba(QStringLiteral("totalDocs"), QStringLiteral("total"),
                                                 FuncionReporte::Suma, 0);
        ControlReporte lineas = funcionPrueba(QStringLiteral("lineas"), QStringLiteral("importe"),
                                              FuncionReporte::CuentaFilas, 3000);
        // Naming the chapter sets the level whose rows are counted. The lines of the notes are 10,
        // 5, 15 and 7, four in all, against two documents and three notes.
        lineas.capitulo = QStringLiteral("n3");
        DisenoReporte d = disenoPrueba();
        // The outer group walks the documents and opens chapter n2 under each; the inner one walks
        // the notes and opens n3, whose rows feed the detail. Both footers sum "importe", a column
        // two levels below the document, so a footer must gather the lines of everything under its
        // row: 30 for F1, 15 for R1.
        d.grupos = {
            GrupoReporte{
                seccion(QStringLiteral("Sección6"), {campoPrueba(QStringLiteral("doc"))}),
                seccion(QStringLiteral("Sección7"),
                        {funcionPrueba(QStringLiteral("sumaDoc"), QStringLiteral("importe"), FuncionReporte::Suma, 0)}),
                QStringLiteral("n2")},
            GrupoReporte{
                seccion(QStringLiteral("Sección8"), {campoPrueba(QStringLiteral("remision"))}),
                seccion(QStringLiteral("Sección9"),
                        {funcionPrueba(QStringLiteral("sumaRem"), QStringLiteral("importe"), FuncionReporte::Suma, 0)}),
                QStringLiteral("n3")}};
        // Names no chapter, and the line rows have no "doc" column: the value comes from the
        // document above. It prints again beside each line.
        ControlReporte deDoc = campoPrueba(QStringLiteral("doc"), 3000);
        d.detalle.controles = {campoPrueba(QStringLiteral("importe")), deDoc};
        // The parent's total once per document, however many lines it has.
        d.pieReporte = seccion(QStringLiteral("Sección5"), {totalDocs, lineas});
        const DocumentoReporte doc = PaginarReporte(d, docs, kMomento);
        // Gathers section and text in printing order and leaves out the page's own headers and
        // footer. The detail section has no name, so its entries start with the equals sign.
        QStringList cuerpo;
        for (const ElementoPagina &e : doc.paginas.at(0).elementos) {
            if (e.banda != BandaReporte::EncabezadoReporte && e.banda != BandaReporte::EncabezadoPagina
                && e.banda != BandaReporte::PiePagina)
                cuerpo << e.seccion + QLatin1Char('=') + e.texto;
        }
        const QStringList esperado = QStringLiteral(
                                         "Sección6=F1|Sección8=R1|=10|=F1|=5|=F1|Sección9=15|Sección8=R2|=15|=F1|"
                                         "Sección9=15|Sección7=30|Sección6=F2|Sección8=R3|=7|=F2|Sección9=7|"
                                         "Sección7=7|Sección5=37|Sección5=4")
                                         .split(QLatin1Char('|'));
        QCOMPARE(cuerpo, esperado);
    }

    void gruposPorCampoOrdenadosONo_data()
    {
        // Without sorting a group is a run of equal neighbours, so B, A, B, A makes four groups.
        // With sorting the rows of one value come together and there are two: A with 2 + 8 = 10
        // and B with 1 + 4 = 5.
        QTest::addColumn<bool>("ordenar");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("en su orden") << false << "B:1|A:2|B:4|A:8";
        // Stable: the rows of one value keep their order.
        QTest::newRow("ordenados") << true << "A:10|B:5";
    }
    void gruposPorCampoOrdenadosONo()
    {
        QFETCH(bool, ordenar);
        QFETCH(QString, esperado);
        FilasReporte f({QStringLiteral("marca"), QStringLiteral("precio"), QStringLiteral("orden")});
        // The prices are powers of two, so a sum tells exactly which rows went into it: 5 can only
        // be the first and the third.
        f.agregar({QStringLiteral("B"), 1, 1});
        f.agregar({QStringLiteral("A"), 2, 2});
        f.agregar({QStringLiteral("B"), 4, 3});
        f.agregar({QStringLiteral("A"), 8, 4});
        DisenoReporte d = disenoPrueba();
        GrupoReporte g;
        g.campo = QStringLiteral("marca");
        g.ordenar = ordenar;
        g.pie.alto = 300;
        g.pie.controles = {campoPrueba(QStringLiteral("marca")),
                           funcionPrueba(QStringLiteral("suma"), QStringLiteral("precio"), FuncionReporte::Suma, 3000)};
        d.grupos = {g};
        d.detalle.controles = {campoPrueba(QStringLiteral("orden"))};
        const DocumentoReporte doc = PaginarReporte(d, f, kMomento);
        QStringList pies;
        const auto pie = deBanda(doc.paginas.at(0), BandaReporte::PieGrupo);
        // Each group footer prints two elements, the value and its sum, in the order of the
        // design; hence the step of two. The test i + 1 keeps the second read inside the list if a
        // footer lacks one.
        for (int i = 0; i + 1 < pie.size(); i += 2)
            pies << pie.at(i)->texto + QLatin1Char(':') + pie.at(i + 1)->texto;
        QCOMPARE(pies.join(QLatin1Char('|')), esperado);
        if (ordenar) {
            QStringList orden;
            for (const ElementoPagina *e : deBanda(doc.paginas.at(0), BandaReporte::Detalle))
                orden << e->texto;
            // The column "orden" holds the original row numbers. A's rows come as 2 and 4, B's as
            // 1 and 3; a sort that is not stable could swap the numbers inside a group while the
            // sums stay right.
            QCOMPARE(orden, (QStringList{"2", "4", "1", "3"}));
        }
    }

    void funciones_data()
    {
        QTest::addColumn<FuncionReporte>("funcion");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QString>("esperado");
        // No rows at all: the counts give 0 but the other functions give an empty text, since a
        // sum or an average of nothing is not a figure.
        const QVariantList ninguno;
        const QVariantList uno{5.0};
        // Eight values and a null. The sum is 40 and the mean 40 / 8 = 5, so the null counts
        // neither as a value nor as a zero; only the count of rows reaches 9. The squared
        // distances to the mean add up to 9 + 1 + 1 + 1 + 0 + 0 + 4 + 16 = 32.
        const QVariantList varios{2.0, 4.0, QVariant(), 4.0, 4.0, 5.0, 5.0, 7.0, 9.0};
        QTest::newRow("suma de ninguno") << FuncionReporte::Suma << ninguno << "";
        QTest::newRow("suma de uno") << FuncionReporte::Suma << uno << "5";
        QTest::newRow("suma de varios") << FuncionReporte::Suma << varios << "40";
        QTest::newRow("promedio de ninguno") << FuncionReporte::Promedio << ninguno << "";
        QTest::newRow("promedio de varios") << FuncionReporte::Promedio << varios << "5";
        QTest::newRow("minimo de ninguno") << FuncionReporte::Minimo << ninguno << "";
        QTest::newRow("minimo de varios") << FuncionReporte::Minimo << varios << "2";
        QTest::newRow("maximo de uno") << FuncionReporte::Maximo << uno << "5";
        QTest::newRow("maximo de varios") << FuncionReporte::Maximo << varios << "9";
        QTest::newRow("filas de ninguno") << FuncionReporte::CuentaFilas << ninguno << "0";
        QTest::newRow("filas de varios, nulos incluidos") << FuncionReporte::CuentaFilas << varios << "9";
        QTest::newRow("valores de ninguno") << FuncionReporte::CuentaValores << ninguno << "0";
        QTest::newRow("valores de varios") << FuncionReporte::CuentaValores << varios << "8";
        // The sample deviation divides by n - 1, which is 0 for a single value, so the text stays
        // empty.
        QTest::newRow("desviacion de uno") << FuncionReporte::DesviacionEstandar << uno << "";
        // Sample: sqrt(32 / 7).
        QTest::newRow("desviacion de varios") << FuncionReporte::DesviacionEstandar << varios << "2.1380899352994";
        QTest::newRow("error de ninguno") << FuncionReporte::ErrorEstandar << ninguno << "";
        // sqrt(32 / 7) / sqrt(8).
        QTest::newRow("error de varios") << FuncionReporte::ErrorEstandar << varios << "0.755928946018454";
    }
    void funciones()
    {
        QFETCH(FuncionReporte, funcion);
        QFETCH(QVariantList, valores);
        QFETCH(QString, esperado);
        DisenoReporte d = disenoPrueba();
        GrupoReporte g;
        // The values hang as a child chapter of one parent row. Put at the top level, the cases
        // without values would be refused as a report without rows before a function could be
        // worked out.
        g.capitulo = QStringLiteral("n2");
        g.pie.alto = 300;
        g.pie.controles = {funcionPrueba(QStringLiteral("f"), QStringLiteral("importe"), funcion, 0)};
        d.grupos = {g};
        d.detalle.controles = {};
        const DocumentoReporte doc = PaginarReporte(d, padreConImportes(valores), kMomento);
        QCOMPARE(doc.paginas.at(0).deControl(QStringLiteral("f"))->texto, esperado);
    }

    void ganchoDelValor()
    {
        ControlReporte c = campoPrueba(QStringLiteral("campo"));
        // The function receives the field's value as a variant and what it returns is printed in
        // its place. The layout calls it, so an exception thrown inside comes out of there, as the
        // test of a page that fails makes use of.
        c.alFormatear = [](const QVariant &v) { return QVariant(QStringLiteral("(") + v.toString() + ")"); };
        QCOMPARE(soloControl(c, QStringLiteral("CIEN")).paginas.at(0).deControl(QStringLiteral("campo"))->texto,
                 QStringLiteral("(CIEN)"));
    }

    // A field built from several fields of the row of the chapter it names.
    void valorCalculadoDeLaFila()
    {
        FilasReporte docs({QStringLiteral("doc")});
        docs.agregar({QStringLiteral("F1")});
        std::vector<FilasReporte> notas(1, FilasReporte({QStringLiteral("remision"), QStringLiteral("pedido")}));
        notas[0].agregar({QStringLiteral("R1"), QStringLiteral("P9")});
        // The second note has no order number. Its null reads as an empty text and the joined
        // value ends in the bare slash, "R2/".
        notas[0].agregar({QStringLiteral("R2"), QVariant()});
        docs.fijarCapitulo(QStringLiteral("n2"), std::move(notas));
        ControlReporte c = campoPrueba(QStringLiteral("remision"));
        c.capitulo = QStringLiteral("n2");
        // Receives a reader in place of a value: leer(name) gives a field of the row the control
        // is printing for, here the current row of n2. The result replaces the field's own value,
        // although campo still names "remision".
        c.calcular = [](const std::function<QVariant(const QString &)> &leer) {
            return QVariant(leer(QStringLiteral("remision")).toString() + QLatin1Char('/')
                            + leer(QStringLiteral("pedido")).toString());
        };
        DisenoReporte d = disenoPrueba();
        // The group has neither header nor footer. It is there to open chapter n2, so that the
        // detail runs once for each of the two notes and not once for the document.
        GrupoReporte g;
        g.capitulo = QStringLiteral("n2");
        d.grupos = {g};
        d.detalle.controles = {c};
        const DocumentoReporte doc = PaginarReporte(d, docs, kMomento);
        QStringList textos;
        for (const ElementoPagina &e : doc.paginas.at(0).elementos) {
            if (e.control == QLatin1String("remision") && e.banda == BandaReporte::Detalle)
                textos << e.texto;
        }
        QCOMPARE(textos, QStringList({QStringLiteral("R1/P9"), QStringLiteral("R2/")}));
    }

    void lineasDeLasEtiquetas_data()
    {
        // A CR LF pair is one break, and a lone CR or a lone LF is one as well. Breaks written in
        // the text make lines even when the control does not grow; the last case, 900 twips or 45
        // points wide, also breaks between words.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("crecer");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("una") << "UNO" << false << 3000 << QStringList{"UNO"};
        QTest::newRow("CR LF sin crecer") << "UNO\r\nDOS" << false << 3000 << QStringList{"UNO", "DOS"};
        QTest::newRow("CR y LF, crece") << "UNO\rDOS\nTRES" << true << 3000 << QStringList{"UNO", "DOS", "TRES"};
        QTest::newRow("palabras que no caben")
            << "CALLE REFORMA 100" << true << 900 << QStringList{"CALLE", "REFORMA", "100"};
    }
    void lineasDeLasEtiquetas()
    {
        QFETCH(QString, texto);
        QFETCH(bool, crecer);
        QFETCH(int, ancho);
        QFETCH(QStringList, lineas);
        ControlReporte c = etiquetaPrueba(QStringLiteral("dd"), texto, 0, ancho);
        c.crecer = crecer;
        const DocumentoReporte doc = soloControl(c);
        const ElementoPagina *e = doc.paginas.at(0).deControl(QStringLiteral("dd"));
        QCOMPARE(e->lineas, lineas);
        // The report font: Arial 8.25.
        QCOMPARE(e->fuente, QStringLiteral("Arial"));
        QCOMPARE(e->puntos, 8.25);
        // The letter is 8.25 * 20 = 165 twips high and the box 240. The line spacing has to lie
        // between them, so that one line fits the box and two do not.
        QVERIFY(e->interlineado > 165 && e->interlineado < 240);
        // A growing box takes the height of its lines but does not shrink below the designed 240,
        // as the case with one line would otherwise show. One that does not grow keeps 240 even
        // with two lines in it.
        QCOMPARE(e->rect.height(), crecer ? std::max(240, int(lineas.size()) * e->interlineado) : 240);
    }

    void imagenes_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<AlineacionImagen>("alineacion");
        QTest::addColumn<ModoImagen>("modo");
        QTest::addColumn<QSize>("caja");
        QTest::addColumn<QRect>("esperado");
        // A picture of 96 by 48 dots: at 96 dpi 1440 by 720 twips.
        const QSize caja(2880, 1440);
        QTest::newRow("recorte arriba izquierda")
            << 96 << AlineacionImagen::ArribaIzquierda << ModoImagen::Recortar << caja << QRect(0, 0, 1440, 720);
        QTest::newRow("recorte centro") << 96 << AlineacionImagen::Centro << ModoImagen::Recortar << caja
                                        << QRect(720, 360, 1440, 720);
        QTest::newRow("recorte abajo derecha")
            << 96 << AlineacionImagen::AbajoDerecha << ModoImagen::Recortar << caja << QRect(1440, 720, 1440, 720);
        QTest::newRow("recorte izquierda")
            << 96 << AlineacionImagen::Izquierda << ModoImagen::Recortar << caja << QRect(0, 360, 1440, 720);
        QTest::newRow("sin resolucion, a 96")
            << 0 << AlineacionImagen::Arriba << ModoImagen::Recortar << caja << QRect(720, 0, 1440, 720);
        QTest::newRow("a 192 dpi, la mitad")
            << 192 << AlineacionImagen::ArribaIzquierda << ModoImagen::Recortar << caja << QRect(0, 0, 720, 360);
        // Stretching fills the box and ignores the shape of the picture. Fitting, in the next
        // case, keeps the 2 to 1 shape: in a box of 2880 by 2880 it becomes 2880 by 1440, which
        // aligned to the bottom starts at 1440.
        QTest::newRow("estirada") << 96 << AlineacionImagen::Centro << ModoImagen::Estirar << caja
                                  << QRect(0, 0, 2880, 1440);
        QTest::newRow("ajustada abajo") << 96 << AlineacionImagen::Abajo << ModoImagen::Ajustar << QSize(2880, 2880)
                                        << QRect(0, 1440, 2880, 1440);
        // A picture larger than its box gets a negative offset: (720 - 1440) / 2 = -360, so both
        // sides are cut equally. The rectangle is that of the whole picture; the cutting happens
        // when it is painted.
        QTest::newRow("mas grande que la caja, recortada")
            << 96 << AlineacionImagen::Centro << ModoImagen::Recortar << QSize(720, 720) << QRect(-360, 0, 1440, 720);
    }
    void imagenes()
    {
        QFETCH(int, dpi);
        QFETCH(AlineacionImagen, alineacion);
        QFETCH(ModoImagen, modo);
        QFETCH(QSize, caja);
        QFETCH(QRect, esperado);
        QImage imagen(96, 48, QImage::Format_RGB32);
        imagen.fill(Qt::black);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The resolution is kept as dots per metre, hence the division by 0.0254 metres to the
        // inch: 96 dots per inch become 3780.
        imagen.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        imagen.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        imagen.save(&buffer, dpi == 0 ? "BMP" : "PNG");
        ControlReporte c;
        c.tipo = TipoControlReporte::Imagen;
        c.nombre = QStringLiteral("Image1");
        c.izquierda = 1000;
        c.ancho = caja.width();
        c.alto = caja.height();
        // The property takes the bytes of a picture file, not a QImage, so the test covers the
        // reading of the file as well, with its resolution.
        c.fijarPropiedad(QStringLiteral("Picture"), png);
        c.fijarPropiedad(QStringLiteral("PictureAlignment"), int(alineacion));
        c.fijarPropiedad(QStringLiteral("SizeMode"), int(modo));
        // Clears the resolution on the picture the control has loaded, after the property is set,
        // so the case holds whatever the file reader filled in. Done earlier, the loading would
        // write over it.
        if (dpi == 0) {
            c.imagen.setDotsPerMeterX(0);
            c.imagen.setDotsPerMeterY(0);
        }
        const DocumentoReporte doc = soloControl(c);
        const ElementoPagina *e = doc.paginas.at(0).deControl(QStringLiteral("Image1"));
        QCOMPARE(e->rectImagen, esperado);
        // Painted where it lands, and never beyond its box.
        const QImage pagina = pintarPagina(doc);
        // Moves the expected place onto the page and cuts it with the box. For the picture larger
        // than its box this keeps the middle 720 twips, so the dot tested for ink lies in the part
        // that is printed.
        const QRect dentro = esperado.translated(e->rect.topLeft()).intersected(e->rect);
        QVERIFY(oscuro(pagina, dentro.center().x(), dentro.center().y()));
        // Five dots to the right of the box. The clipped picture would reach 360 twips beyond its
        // box on that side, so ink there means that it was not cut.
        QVERIFY(!oscuro(pagina, e->rect.right() + 100, e->rect.top() + 100));
    }

    void formasYLineas_data()
    {
        // The variant is the number given to LineSlant or Shape; -1 stands for slant 0 with no
        // height. Each case names one place on the page that must have ink and one that must be
        // white.
        QTest::addColumn<TipoControlReporte>("tipo");
        QTest::addColumn<int>("variante");
        QTest::addColumn<bool>("rellena");
        QTest::addColumn<QPoint>("tinta");
        QTest::addColumn<QPoint>("blanco");
        // The box: 2000 by 1000 twips at (720, 720) on the page.
        QTest::newRow("linea descendente")
            << TipoControlReporte::Linea << 0 << false << QPoint(1720, 1220) << QPoint(1720 - 400, 1220 + 400);
        // The white place (1320, 1020) lies on the other diagonal, from (720, 720) to (2720,
        // 1720), so a rising line drawn as a falling one fails here.
        QTest::newRow("linea ascendente")
            << TipoControlReporte::Linea << 1 << false << QPoint(1720, 1220) << QPoint(1720 - 400, 1220 - 200);
        // The outline alone: ink on the left edge and white in the middle. The filled case that
        // follows has ink in the middle and is white at x 2800, past the right edge at 2720.
        QTest::newRow("rectangulo") << TipoControlReporte::Caja << 0 << false << QPoint(730, 1220)
                                    << QPoint(1720, 1220);
        QTest::newRow("rectangulo relleno")
            << TipoControlReporte::Caja << 0 << true << QPoint(1720, 1220) << QPoint(2800, 1220);
        // The square takes the shorter side, 1000, and stands in the middle of the 2000: from x
        // 1220 to 2220. Ink at 1230 and white at 740 tell it from a rectangle. The circle is
        // placed by the same rule.
        QTest::newRow("cuadrado") << TipoControlReporte::Caja << 1 << false << QPoint(1230, 1220) << QPoint(740, 1220);
        QTest::newRow("ovalo") << TipoControlReporte::Caja << 2 << true << QPoint(1720, 1220) << QPoint(745, 745);
        QTest::newRow("circulo") << TipoControlReporte::Caja << 3 << true << QPoint(1720, 1220) << QPoint(1230, 745);
        // The middle of the top edge has ink while the corner itself stays white, as the rounding
        // cuts it off. The rounded square has its corner at x 1220, so its white place moves
        // there.
        QTest::newRow("redondeado") << TipoControlReporte::Caja << 4 << true << QPoint(1720, 730) << QPoint(725, 725);
        QTest::newRow("cuadrado redondeado")
            << TipoControlReporte::Caja << 5 << true << QPoint(1720, 1220) << QPoint(1225, 725);
        QTest::newRow("linea de alto cero")
            << TipoControlReporte::Linea << -1 << false << QPoint(1720, 720) << QPoint(1720, 1220);
    }
    void formasYLineas()
    {
        QFETCH(TipoControlReporte, tipo);
        QFETCH(int, variante);
        QFETCH(bool, rellena);
        QFETCH(QPoint, tinta);
        QFETCH(QPoint, blanco);
        ControlReporte c;
        c.tipo = tipo;
        c.nombre = QStringLiteral("x");
        c.ancho = 2000;
        c.alto = variante < 0 ? 0 : 1000;
        c.fijarPropiedad(tipo == TipoControlReporte::Linea ? QStringLiteral("LineSlant") : QStringLiteral("Shape"),
                         std::max(0, variante));
        // The case of a line without height passes -1 and still needs a valid slant, so it is
        // raised to 0.
        if (rellena) {
            c.fijarPropiedad(QStringLiteral("BackStyle"), 1);
            c.fijarPropiedad(QStringLiteral("BackColor"), 0); // black
        }
        // Built here and not with soloControl, since the band is 1000 twips high like the control.
        // The row from nombres(1) is needed only for the detail to print once; a shape reads no
        // field.
        DisenoReporte d;
        d.ancho = 10000;
        d.detalle.alto = 1000;
        d.detalle.controles = {c};
        const QImage pagina = pintarPagina(PaginarReporte(d, nombres(1), kMomento));
        QVERIFY(oscuro(pagina, tinta.x(), tinta.y()));
        QVERIFY(claro(pagina, blanco.x(), blanco.y()));
    }

    void controlesSinTamano_data()
    {
        // A label or box without a positive width and height prints nothing, while a line may have
        // height 0, which is a plain horizontal rule. A negative width drops the line too.
        QTest::addColumn<TipoControlReporte>("tipo");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
        QTest::addColumn<bool>("imprime");
        QTest::newRow("etiqueta sin ancho") << TipoControlReporte::Etiqueta << 0 << 240 << false;
        QTest::newRow("etiqueta de alto negativo") << TipoControlReporte::Etiqueta << 1000 << -5 << false;
        QTest::newRow("caja sin alto") << TipoControlReporte::Caja << 1000 << 0 << false;
        QTest::newRow("linea sin alto: horizontal") << TipoControlReporte::Linea << 1000 << 0 << true;
        QTest::newRow("linea de ancho negativo") << TipoControlReporte::Linea << -1 << 100 << false;
    }
    void controlesSinTamano()
    {
        QFETCH(TipoControlReporte, tipo);
        QFETCH(int, ancho);
        QFETCH(int, alto);
        QFETCH(bool, imprime);
        // Starts from a label with text, so the label cases have something to print and its
        // absence comes from the size alone.
        ControlReporte c = etiquetaPrueba(QStringLiteral("x"), QStringLiteral("TEXTO"));
        c.tipo = tipo;
        c.ancho = ancho;
        c.alto = alto;
        QCOMPARE(soloControl(c).paginas.at(0).deControl(QStringLiteral("x")) != nullptr, imprime);
    }

    void estiloDelTexto()
    {
        ControlReporte c = etiquetaPrueba(QStringLiteral("x"), QStringLiteral("TEXTO"));
        c.alto = 900;
        // The names come with and without the dot and in other cases, and -1 counts as true.
        // Colours are numbers with red in the lowest byte: 0x0000FF is red, 0xFF0000 blue and
        // 0x00FF00 green, the reverse of the usual web order.
        for (const auto &[p, v] : QList<std::pair<QString, QVariant>>{{"Font.Italic", true},
                                                                      {"FontBold", -1},
                                                                      {"FONT.NAME", "Courier New"},
                                                                      {"FontSize", 12},
                                                                      {"ForeColor", 0x0000FF},
                                                                      {"BackStyle", 1},
                                                                      {"BackColor", 0xFF0000},
                                                                      {"BorderStyle", 1},
                                                                      {"BorderColor", 0x00FF00},
                                                                      {"VerticalAlignment", 2},
                                                                      {"Alignment", 1}})
            c.fijarPropiedad(p, v);
        const DocumentoReporte doc = soloControl(c);
        // The element carries the resolved style, so the painter needs nothing more from the
        // design. Alignment 1 arrives as right and VerticalAlignment 2 as bottom.
        const ElementoPagina *e = doc.paginas.at(0).deControl(QStringLiteral("x"));
        QVERIFY(e->cursiva && e->negrita);
        QCOMPARE(e->fuente, QStringLiteral("Courier New"));
        QCOMPARE(e->puntos, 12.0);
        QCOMPARE(e->color, QColor(Qt::red));
        QCOMPARE(e->fondo, QColor(Qt::blue));
        QCOMPARE(e->borde, QColor(Qt::green));
        QCOMPARE(e->alineacion, AlineacionReporte::Derecha);
        QCOMPARE(e->alineacionVertical, AlineacionVerticalReporte::Abajo);
        // Painted at the bottom of its box: its top is still the back colour.
        const QImage pagina = pintarPagina(doc);
        // Reads a dot 100 twips inside the top left corner. The box is 900 high and one line of 12
        // points takes about a third of it, so text aligned to the top would lie near this dot and
        // text at the bottom leaves it blue.
        QCOMPARE(QColor(pagina.pixel((e->rect.left() + 100) / 20, (e->rect.top() + 100) / 20)), QColor(Qt::blue));
    }

    void propiedadesPorNombre_data()
    {
        // An empty control name means that the property is the section's own. A refused case may
        // fail at any of three steps: the section is not found, the control is not found, or the
        // property is unknown or its value out of range.
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("propiedad");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("aceptada");
        QTest::newRow("caption") << "s3"
                                 << "l1"
                                 << "Caption" << QVariant("HOLA") << true;
        // A number written as text is taken and one made of letters is refused, so the value is
        // converted and the conversion checked.
        QTest::newRow("left con texto numerico") << "s3"
                                                 << "l1"
                                                 << "Left" << QVariant("1200") << true;
        QTest::newRow("left con letras") << "s3"
                                         << "l1"
                                         << "Left" << QVariant("abc") << false;
        QTest::newRow("visible como numero") << "s3"
                                             << "L1"
                                             << "Visible" << QVariant(0) << true;
        QTest::newRow("alineacion fuera de rango") << "s3"
                                                   << "l1"
                                                   << "Alignment" << QVariant(5) << false;
        QTest::newRow("funcion 7") << "s3"
                                   << "l1"
                                   << "FunctionType" << QVariant(7) << true;
        QTest::newRow("tamano cero") << "s3"
                                     << "l1"
                                     << "Font.Size" << QVariant(0) << false;
        QTest::newRow("propiedad que no existe") << "s3"
                                                 << "l1"
                                                 << "Texto" << QVariant("X") << false;
        QTest::newRow("control que no existe") << "s3"
                                               << "l9"
                                               << "Caption" << QVariant("X") << false;
        QTest::newRow("seccion que no existe") << "s9"
                                               << "l1"
                                               << "Caption" << QVariant("X") << false;
        // The section accepts a break from the numbers of SaltoPagina, 3 included, and refuses 4
        // in the next case.
        QTest::newRow("salto de la seccion") << "s3"
                                             << ""
                                             << "ForcePageBreak" << QVariant(3) << true;
        QTest::newRow("salto fuera de rango") << "s3"
                                              << ""
                                              << "ForcePageBreak" << QVariant(4) << false;
        QTest::newRow("propiedad de seccion que no existe") << "s3"
                                                            << ""
                                                            << "Caption" << QVariant("X") << false;
    }
    void propiedadesPorNombre()
    {
        QFETCH(QString, seccion);
        QFETCH(QString, control);
        QFETCH(QString, propiedad);
        QFETCH(QVariant, valor);
        QFETCH(bool, aceptada);
        DisenoReporte d = disenoPrueba();
        d.detalle.nombre = QStringLiteral("s3");
        // A label with a known text, to show after a refused change that the control still holds
        // what it had. It is also the control that the accepted cases read back.
        d.detalle.controles.append(etiquetaPrueba(QStringLiteral("l1"), QStringLiteral("ANTES")));
        bool lanzo = false;
        // The search for the section and the control is inside the block as well, because an
        // unknown name is reported by the same exception as a bad value.
        try {
            SeccionReporte &s = d.seccion(seccion);
            if (control.isEmpty())
                s.fijarPropiedad(propiedad, valor);
            else
                s.control(control).fijarPropiedad(propiedad, valor);
        } catch (const ErrorVeltrano &) {
            lanzo = true;
        }
        QCOMPARE(lanzo, !aceptada);
        // Only two of the accepted properties are read back: the text, and the left edge given as
        // the text "1200". For the other accepted ones the test goes no further than the lack of
        // an exception.
        if (aceptada && propiedad == QLatin1String("Caption"))
            QCOMPARE(d.control(QStringLiteral("l1")).texto, valor.toString());
        if (aceptada && propiedad == QLatin1String("Left"))
            QCOMPARE(d.control(QStringLiteral("l1")).izquierda, 1200);
        if (!aceptada)
            QCOMPARE(d.control(QStringLiteral("l1")).texto, QStringLiteral("ANTES"));
    }

    void fondoDeCadaPagina()
    {
        DisenoReporte d = disenoPrueba();
        // Ten dots square and wholly black, far smaller than the page. The place tested, (100,
        // 100) twips, is in the margin where no band prints, so ink there can come only from the
        // background.
        d.fondo = QImage(10, 10, QImage::Format_RGB32);
        d.fondo.fill(Qt::black);
        const DocumentoReporte doc = PaginarReporte(d, nombres(100), kMomento);
        QCOMPARE(doc.paginas.size(), 3);
        for (int p = 0; p < 3; ++p)
            QVERIFY(oscuro(pintarPagina(doc, p), 100, 100));
    }

    void impresorasFalsasYPapel_data()
    {
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<bool>("imprime");
        QTest::newRow("carta, a un PDF") << "PDF Carta" << true;
        QTest::newRow("angosta") << "Ticket 80" << false;
        QTest::newRow("A4: 11906 twips de ancho") << "Laser A4" << false;
    }
    void impresorasFalsasYPapel()
    {
        QFETCH(QString, impresora);
        QFETCH(bool, imprime);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("trabajo.pdf"));
        // Three pretend printers, each with its name, its paper in twips and the file it writes;
        // an empty file name belongs to those expected to refuse. The last argument is the default
        // printer.
        auto falsas = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("Ticket 80"), QSize(4535, 15840), QString()},
                                  {QStringLiteral("Laser A4"), QSize(11906, 16838), QString()},
                                  {QStringLiteral("PDF Carta"), QSize(12240, 15840), ruta}},
            QStringLiteral("Laser A4"));
        // The list of printers is a process-wide hook that the report code reads. It stays
        // replaced until it is put back below, so the calls in between see these three printers
        // and not the computer's own.
        fuentesExternas().impresoras = falsas;
        QCOMPARE(NombresImpresoras().size(), 3);
        QCOMPARE(ImpresoraPredeterminada(), QStringLiteral("Laser A4"));
        DisenoReporte d = disenoPrueba();
        // 10800 plus two margins of 720 is 12240, exactly the letter paper. The layout accepts it,
        // and the check is made again when printing against the paper of the chosen printer: 4535
        // and 11906 twips are too narrow.
        d.ancho = 10800; // the whole letter sheet with its margins
        const DocumentoReporte doc = PaginarReporte(d, nombres(100), kMomento);
        int numero = 0;
        try {
            QVERIFY(ImprimirReporteEn(doc, impresora, QStringLiteral("LISTA"), false));
        } catch (const ErrorVeltrano &error) {
            numero = error.numero();
        }
        // Put back before the comparisons, because a failed QCOMPARE leaves the function at once
        // and the pretend printers would stay for the tests that follow.
        fuentesExternas().impresoras = nullptr;
        QCOMPARE(numero, imprime ? 0 : kReporteMasAnchoQuePapel);
        // A refused print must not leave a file behind; the width is checked before anything is
        // written.
        QCOMPARE(QFile::exists(ruta), imprime);
        if (imprime) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(contarPaginasPdf(f.readAll()), 3);
        }
    }
    void paginasDeUnaListaLarga()
    {
        // Usable height: 15840 - 720 - 720 - footer 300 = 14100; page 1 takes
        // 400 + 300 of headers, the next ones 300: (14100-700)/300 = 44 rows
        // on page 1, (14100-300)/300 = 46 on the next.
        const DocumentoReporte doc = PaginarReporte(disenoPrueba(), nombres(100), kMomento);
        // 44 + 46 = 90 rows on the first two pages, so the remaining 10 need a third.
        QCOMPARE(doc.paginas.size(), 3);
        QStringList filas;
        for (int p = 0; p < doc.paginas.size(); ++p) {
            const PaginaReporte &pagina = doc.paginas.at(p);
            QCOMPARE(deBanda(pagina, BandaReporte::EncabezadoReporte).size(), p == 0 ? 1 : 0);
            QCOMPARE(deBanda(pagina, BandaReporte::EncabezadoPagina).size(), 1);
            // Looks for the resolved text, so each page must carry its own number and the same
            // total. The elements hold the final text, not the code.
            const ElementoPagina *pie = pagina.buscar(QStringLiteral("Pagina %1 / 3").arg(p + 1));
            QVERIFY(pie);
            // The page footer sits at the bottom of the page.
            QCOMPARE(pie->rect.top(), 15840 - 720 - 300);
            for (const ElementoPagina *e : deBanda(pagina, BandaReporte::Detalle)) {
                // A row that runs into the footer's place fails here, whatever the counts of rows
                // say.
                QVERIFY(e->rect.bottom() < pie->rect.top());
                filas << e->texto;
            }
        }
        QCOMPARE(deBanda(doc.paginas.at(0), BandaReporte::Detalle).size(), 44);
        QCOMPARE(deBanda(doc.paginas.at(1), BandaReporte::Detalle).size(), 46);
        QCOMPARE(filas.size(), 100);
        QCOMPARE(filas.first(), QStringLiteral("FILA 1"));
        QCOMPARE(filas.last(), QStringLiteral("FILA 100"));
        // removeDuplicates returns how many entries it took out. With the size at 100, zero means
        // that no row was printed twice at a change of page, and so none is missing.
        QCOMPARE(filas.removeDuplicates(), 0);
        // The first row comes under the headers, at the left margin.
        const ElementoPagina *primera = doc.paginas.at(0).buscar(QStringLiteral("FILA 1"));
        QCOMPARE(primera->rect.topLeft(), QPoint(720, 720 + 400 + 300));
        // Row 45 is the first of the second page. It lies right under the page header, without the
        // 400 twips of the report header, which is printed once.
        QCOMPARE(doc.paginas.at(1).buscar(QStringLiteral("FILA 45"))->rect.top(), 720 + 300);
    }

    void codigosDePagina_data()
    {
        // Upper and lower case differ: %p is the page and %P the number of pages. A percent sign
        // before any other character, or at the end of the text, stays as it is, so a text such as
        // "100% de" prints unharmed.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("pagina y paginas") << "Pagina %p / %P"
                                          << "Pagina 2 / 7";
        QTest::newRow("fecha y hora") << "%d %T"
                                      << "17/12/2026 03:04:09 p. m.";
        QTest::newRow("por ciento suelto") << "100% de %x"
                                           << "100% de %x";
        QTest::newRow("al final") << "fin %"
                                  << "fin %";
    }
    void codigosDePagina()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(ResolverCodigosPagina(texto, 2, 7, kMomento), esperado);
    }

    void horaDeLaManana()
    {
        // The first hour of the day is 12 on the twelve-hour clock, not 00.
        QCOMPARE(ResolverCodigosPagina(QStringLiteral("%T"), 1, 1, QDateTime(QDate(2026, 1, 2), QTime(0, 5, 1))),
                 QStringLiteral("12:05:01 a. m."));
    }

    void losCodigosNoTocanLosDatos()
    {
        FilasReporte f({QStringLiteral("nombre")});
        // The text comes from the rows and contains what looks like a page code. Codes are
        // resolved in the texts of the design alone; a name or description from the data prints as
        // it was stored.
        f.agregar({QStringLiteral("AL 100%p")});
        const DocumentoReporte doc = PaginarReporte(disenoPrueba(), f, kMomento);
        QVERIFY(doc.paginas.at(0).buscar(QStringLiteral("AL 100%p")));
    }

    void condicionesManejadas_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<OrientacionReporte>("orientacion");
        QTest::addColumn<int>("numero");
        // Having no rows is tested before the width: the third case breaks both rules and reports
        // the first.
        QTest::newRow("sin filas") << 0 << 10000 << OrientacionReporte::Vertical << kReporteSinFilas;
        // The limit is exact. Upright, 12240 - 1440 = 10800 twips remain and 10801 is refused; on
        // its side the sheet offers 15840 - 1440 = 14400, which the two last cases meet and pass
        // by one.
        QTest::newRow("mas ancho que el papel")
            << 3 << 10801 << OrientacionReporte::Vertical << kReporteMasAnchoQuePapel;
        QTest::newRow("sin filas y mas ancho") << 0 << 20000 << OrientacionReporte::Vertical << kReporteSinFilas;
        QTest::newRow("cabe acostado") << 3 << 14400 << OrientacionReporte::Horizontal << 0;
        QTest::newRow("no cabe acostado") << 3 << 14401 << OrientacionReporte::Horizontal << kReporteMasAnchoQuePapel;
    }
    void condicionesManejadas()
    {
        QFETCH(int, filas);
        QFETCH(int, ancho);
        QFETCH(OrientacionReporte, orientacion);
        QFETCH(int, numero);
        DisenoReporte d = disenoPrueba();
        d.ancho = ancho;
        d.orientacion = orientacion;
        // When no exception comes the case must be one that expects 0; when one comes its number
        // must be the expected one. Either road ends in a comparison, so a case cannot pass by
        // taking the wrong one.
        try {
            const DocumentoReporte doc = PaginarReporte(d, nombres(filas), kMomento);
            QCOMPARE(numero, 0);
            QCOMPARE(doc.paginas.size(), 1);
        } catch (const ErrorVeltrano &error) {
            QCOMPARE(error.numero(), numero);
        }
    }

    void funcionesDeGrupoSobreHijos()
    {
        // Parents: customers; children ("registro"): their invoices.
        FilasReporte padres({QStringLiteral("cliente"), QStringLiteral("NOMBRE")});
        padres.agregar({1, QStringLiteral("ACME")});
        padres.agregar({2, QStringLiteral("BETA")});
        // Children set without a chapter name: one set per parent row, in the same order. The
        // column names differ in case between rows and design ("Importe", "IMPORTE", "importe")
        // and still match.
        std::vector<FilasReporte> hijos(2, FilasReporte({QStringLiteral("Importe"), QStringLiteral("cliente")}));
        hijos[0].agregar({100.0, 1});
        hijos[0].agregar({50.5, 1});
        hijos[0].agregar({QVariant(), 1}); // a null adds nothing and is not averaged
        hijos[1].agregar({10.0, 2});
        padres.fijarHijos(std::move(hijos));

        DisenoReporte d = disenoPrueba();
        GrupoReporte g;
        // The fields are, in order, the height, whether the band is kept together, the page break
        // and the controls. Empty braces stand for no break.
        g.encabezado = SeccionReporte{300, false, {}, {campoPrueba(QStringLiteral("nombre"))}};
        d.detalle.controles = {campoPrueba(QStringLiteral("IMPORTE"), 3000)};
        g.pie = SeccionReporte{
            300,
            false,
            {},
            {funcionPrueba(QStringLiteral("suma"), QStringLiteral("importe"), FuncionReporte::Suma, 3000),
             funcionPrueba(QStringLiteral("promedio"), QStringLiteral("importe"), FuncionReporte::Promedio, 6000)}};
        // The group names neither a chapter nor a field, so each parent row is a group and its
        // nameless children are the detail rows.
        d.grupos = {g};
        d.pieReporte = SeccionReporte{
            300,
            true,
            {},
            {funcionPrueba(QStringLiteral("total"), QStringLiteral("importe"), FuncionReporte::Suma, 3000)}};
        const DocumentoReporte doc = PaginarReporte(d, padres, kMomento);
        QCOMPARE(doc.paginas.size(), 1);
        QStringList cuerpo;
        for (const ElementoPagina &e : doc.paginas.at(0).elementos) {
            if (e.banda != BandaReporte::EncabezadoReporte && e.banda != BandaReporte::EncabezadoPagina
                && e.banda != BandaReporte::PiePagina)
                cuerpo << e.texto;
        }
        // The row with the null still prints, with an empty text. The average is 150.5 / 2 =
        // 75.25, over the two rows with an amount, and the report's total adds both customers:
        // 150.5 + 10 = 160.5.
        QCOMPARE(cuerpo, (QStringList{QStringLiteral("ACME"), QStringLiteral("100"), QStringLiteral("50.5"), QString(),
                                      QStringLiteral("150.5"), QStringLiteral("75.25"), QStringLiteral("BETA"),
                                      QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10"),
                                      QStringLiteral("160.5")}));
    }

    void gruposPorCampoDeUnConjuntoPlano()
    {
        FilasReporte f({QStringLiteral("marca"), QStringLiteral("precio")});
        f.agregar({QStringLiteral("A"), 1.0});
        f.agregar({QStringLiteral("A"), 2.0});
        f.agregar({QStringLiteral("B"), 4.0});
        DisenoReporte d = disenoPrueba();
        GrupoReporte g;
        // A group by field over flat rows: a new group starts where the value differs from the row
        // before. The rows are already in order here, so there are two groups.
        g.campo = QStringLiteral("MARCA");
        g.encabezado = SeccionReporte{300, false, SaltoPagina::Antes, {campoPrueba(QStringLiteral("marca"))}};
        d.detalle.controles = {campoPrueba(QStringLiteral("precio"), 3000)};
        g.pie = SeccionReporte{
            300,
            false,
            {},
            {funcionPrueba(QStringLiteral("suma"), QStringLiteral("precio"), FuncionReporte::Suma, 3000)}};
        d.grupos = {g};
        const DocumentoReporte doc = PaginarReporte(d, f, kMomento);
        // A page break before every group header but the first on its page.
        QCOMPARE(doc.paginas.size(), 2);
        // Page 1 holds the group A, with 1 + 2 = 3 in its footer, and page 2 the group B with 4. A
        // sum carried over from the first group would give 7.
        QCOMPARE(deBanda(doc.paginas.at(0), BandaReporte::PieGrupo).first()->texto, QStringLiteral("3"));
        QCOMPARE(deBanda(doc.paginas.at(1), BandaReporte::EncabezadoGrupo).first()->texto, QStringLiteral("B"));
        QCOMPARE(deBanda(doc.paginas.at(1), BandaReporte::PieGrupo).first()->texto, QStringLiteral("4"));
    }

    void pieDeReporteJuntoOPartido_data()
    {
        QTest::addColumn<bool>("junta");
        QTest::addColumn<int>("paginaDelTotal");
        QTest::newRow("junta: pasa entero a la siguiente") << true << 2;
        QTest::newRow("sin juntar: se parte") << false << 1;
    }
    void pieDeReporteJuntoOPartido()
    {
        QFETCH(bool, junta);
        QFETCH(int, paginaDelTotal);
        // 44 rows fill page 1 to 14100 - 700 - 44*300 = 200 twips short of
        // the footer; the report footer's first line fits there, its second
        // line does not.
        DisenoReporte d = disenoPrueba();
        d.pieReporte.alto = 600;
        d.pieReporte.mantenerJunta = junta;
        d.pieReporte.controles = {etiquetaPrueba(QStringLiteral("totales"), QStringLiteral("TOTALES :"), 0),
                                  etiquetaPrueba(QStringLiteral("gran"), QStringLiteral("GRAN TOTAL"), 300)};
        // Lowered from 240 to 200, exactly the room left on page 1. An element that ends right at
        // the limit still fits; with 240 the first line would go to the next page in both cases.
        d.pieReporte.controles[0].alto = 200;
        const DocumentoReporte doc = PaginarReporte(d, nombres(44), kMomento);
        QCOMPARE(doc.paginas.size(), 2);
        QVERIFY(doc.paginas.at(paginaDelTotal - 1).buscar(QStringLiteral("TOTALES :")));
        const ElementoPagina *gran = doc.paginas.at(1).buscar(QStringLiteral("GRAN TOTAL"));
        QVERIFY(gran);
        // On the second page it comes right under the page header.
        QCOMPARE(gran->rect.top(), junta ? 720 + 300 + 300 : 720 + 300);
        QCOMPARE(doc.paginas.at(1).buscar(QStringLiteral("Pagina 2 / 2")) != nullptr, true);
    }

    void campoQueCrece()
    {
        FilasReporte f({QStringLiteral("nombre"), QStringLiteral("clave")});
        f.agregar({QStringLiteral("UNA DESCRIPCION MUY LARGA QUE NO CABE EN UNA SOLA LINEA DEL CAMPO ANGOSTO"),
                   QStringLiteral("C1")});
        f.agregar({QStringLiteral("CORTA"), QStringLiteral("C2")});
        DisenoReporte d = disenoPrueba();
        // At 1500 twips the long name breaks into several lines, and the key is designed right
        // below it at 240, where the name grows over it unless the key moves.
        ControlReporte nombre = campoPrueba(QStringLiteral("nombre"), 0, 0, 1500);
        nombre.crecer = true;
        d.detalle.controles = {nombre, campoPrueba(QStringLiteral("clave"), 0, 240, 1500)};
        const DocumentoReporte doc = PaginarReporte(d, f, kMomento);
        const PaginaReporte &p = doc.paginas.at(0);
        // The elements come in printing order: 0 is the report header's label, 1 the page header's
        // and 2 the first control of the first row.
        const ElementoPagina *largo = p.elementos.at(2).texto.startsWith(QStringLiteral("UNA")) ? &p.elementos.at(2)
                                                                                                : nullptr;
        QVERIFY(largo);
        QVERIFY(largo->ajustar);
        // Asks for at least 660 twips, or three lines of 220. The exact height depends on the line
        // spacing of the font, so it is not fixed here.
        QVERIFY2(largo->rect.height() >= 3 * 240 - 60, qPrintable(QString::number(largo->rect.height())));
        const ElementoPagina *c1 = p.buscar(QStringLiteral("C1"));
        const ElementoPagina *corta = p.buscar(QStringLiteral("CORTA"));
        // The key under the long name moves down with it; the next row starts
        // below both.
        QVERIFY(c1->rect.top() > largo->rect.bottom());
        QVERIFY(corta->rect.top() > c1->rect.bottom());
        // The second row holds a short name and keeps its designed layout: growth belongs to the
        // row where it happened and does not stay in the band.
        QCOMPARE(p.buscar(QStringLiteral("C2"))->rect.top() - corta->rect.top(), 240);
    }

    // Pages laid out on demand are the pages laid out in one pass, whichever
    // is read first: the count comes from the bands' heights (growing texts
    // read), a page starts where the count left it (inside a band split over
    // two pages too), and its page codes carry the whole count.
    void paginasDiferidas_data()
    {
        // The whole design and the rows travel as test data, so one test body lays out each report
        // by both roads and compares them.
        QTest::addColumn<DisenoReporte>("diseno");
        QTest::addColumn<FilasReporte>("filas");

        // 44 rows on the first page, 46 on the second, 10 on the third.
        QTest::newRow("lista larga") << disenoPrueba() << nombres(100);

        // Every third name grows to three lines and takes its key down.
        FilasReporte crecen({QStringLiteral("nombre"), QStringLiteral("clave")});
        for (int i = 1; i <= 90; ++i)
            crecen.agregar(
                {i % 3 == 0 ? QStringLiteral("UNA DESCRIPCION MUY LARGA QUE NO CABE EN EL CAMPO %1").arg(i) : QString(),
                 QStringLiteral("C%1").arg(i)});
        DisenoReporte creciente = disenoPrueba();
        ControlReporte nombre = campoPrueba(QStringLiteral("nombre"), 0, 0, 1500);
        nombre.crecer = true;
        creciente.detalle.controles = {nombre, campoPrueba(QStringLiteral("clave"), 0, 240, 1500)};
        creciente.detalle.alto = 500;
        QTest::newRow("textos que crecen") << creciente << crecen;

        // Groups by a field: a header kept with a break before it, sums in the
        // footer, a report footer kept together.
        FilasReporte marcas({QStringLiteral("marca"), QStringLiteral("precio")});
        // i / 25 gives the marks M0 to M4: four groups of 25 rows and a last one of 20. A break
        // before each but the first makes five pages, and a page laid out on demand starts inside
        // a group order it has not walked.
        for (int i = 0; i < 120; ++i)
            marcas.agregar({QStringLiteral("M%1").arg(i / 25), double(i)});
        DisenoReporte grupos = disenoPrueba();
        GrupoReporte g;
        g.campo = QStringLiteral("marca");
        g.encabezado = SeccionReporte{300, true, SaltoPagina::Antes, {campoPrueba(QStringLiteral("marca"))}};
        g.pie = SeccionReporte{
            300,
            true,
            {},
            {funcionPrueba(QStringLiteral("suma"), QStringLiteral("precio"), FuncionReporte::Suma, 3000)}};
        grupos.grupos = {g};
        grupos.detalle.controles = {campoPrueba(QStringLiteral("precio"), 3000)};
        grupos.pieReporte = SeccionReporte{
            600,
            true,
            {},
            {funcionPrueba(QStringLiteral("total"), QStringLiteral("precio"), FuncionReporte::Suma, 3000)}};
        QTest::newRow("grupos con saltos y sumas") << grupos << marcas;

        // A report footer taller than a page, split over three.
        DisenoReporte alto = disenoPrueba();
        // The 30 rows take 9000 of the first page's 13400 twips, so the footer begins with 4400
        // there, goes on with 13800 and ends with 11800. Its labels use %P, so texts on a page in
        // the middle need the total as well.
        alto.pieReporte.alto = 30000;
        for (int i = 0; i < 100; ++i)
            alto.pieReporte.controles << etiquetaPrueba(QStringLiteral("n%1").arg(i),
                                                        QStringLiteral("NOTA %1 DE %P").arg(i), i * 300);
        QTest::newRow("banda partida en varias paginas") << alto << nombres(30);
    }
    void paginasDiferidas()
    {
        QFETCH(DisenoReporte, diseno);
        QFETCH(FilasReporte, filas);
        const DocumentoReporte juntas = PaginarReporte(diseno, filas, kMomento);
        const DocumentoReporte diferidas = PaginarReporteDiferido(diseno, filas, kMomento);
        const int paginas = int(juntas.paginas.size());
        // Fewer pages would weaken the test: with a single page, the last would be the one laid
        // out at the start.
        QVERIFY(paginas >= 3);
        QCOMPARE(diferidas.paginas.size(), paginas);
        // Only the first page is laid out before it is read.
        QVERIFY(diferidas.paginas.hecha(0));
        // Has to be asked before compararPaginas, which reads the last page and so lays it out.
        QVERIFY(!diferidas.paginas.hecha(paginas - 1));
        compararPaginas(juntas, diferidas);
        // The comparison returns from its helper when it fails. Without this check the test would
        // go on with a document already known to differ.
        if (QTest::currentTestFailed())
            return;
        // The last page holds the last row and the count in its codes.
        QVERIFY(diferidas.paginas.last().buscar(QStringLiteral("Pagina %1 / %1").arg(paginas)));
    }

    // The pages counted before the first is shown are the pages the layout
    // gives, wherever a band meets a page's end: a band cut between its
    // elements (growing texts, a group's header), a break before each group,
    // a band or a single box taller than a page, a report of no bands. Each
    // page laid out on demand, read from the last, is the page laid out in
    // one pass.
    void cuentaDePaginas_data()
    {
        QTest::addColumn<DisenoReporte>("diseno");
        QTest::addColumn<FilasReporte>("filas");
        // The band the case is about, and whether one of its rows is left
        // partly on one page and partly on the next.
        QTest::addColumn<BandaReporte>("banda");
        QTest::addColumn<bool>("cortada");

        // A key beside a name of one to six lines, a note under the name taken
        // down by it: at a page's end the key stays and the grown name and
        // its note go on to the next page.
        FilasReporte crecen({QStringLiteral("clave"), QStringLiteral("nombre"), QStringLiteral("nota")});
        // As 7 and 11 have no common factor, (i * 7) % 11 takes each value from 0 to 10 once in
        // eleven rows. The heights therefore vary without a short cycle, and over 160 rows the
        // ends of pages fall at many different places in a row.
        for (int i = 1; i <= 160; ++i)
            crecen.agregar({QStringLiteral("C%1").arg(i),
                            QString(QStringLiteral("PALABRA ").repeated((i * 7) % 11) + QString::number(i)),
                            QStringLiteral("NOTA %1").arg(i)});
        DisenoReporte creciente = disenoPrueba();
        // Starts at 1000, to the right of the key, which ends at 900. The key therefore stays at
        // the top of the row while the note, in the same column as the name, is pushed down.
        ControlReporte nombre = campoPrueba(QStringLiteral("nombre"), 1000, 0, 1500);
        nombre.crecer = true;
        creciente.detalle.controles = {campoPrueba(QStringLiteral("clave"), 0, 0, 900), nombre,
                                       campoPrueba(QStringLiteral("nota"), 1000, 240, 1500)};
        creciente.detalle.alto = 500;
        QTest::newRow("textos que crecen al pie de la pagina") << creciente << crecen << BandaReporte::Detalle << true;

        // The same names in a growing report footer of many rows' texts.
        DisenoReporte pieCreciente = creciente;
        // Ninety repetitions in a column of 1500 twips give a single text far longer than what the
        // last page has left. It goes over to another page, together with the label under it.
        ControlReporte lista = etiquetaPrueba(QStringLiteral("lista"),
                                              QStringLiteral("RENGLON DE LA LISTA ").repeated(90), 0, 1500);
        lista.crecer = true;
        pieCreciente.pieReporte = SeccionReporte{
            300, false, {}, {lista, etiquetaPrueba(QStringLiteral("fin"), QStringLiteral("FIN"), 240)}};
        QTest::newRow("pie de reporte que crece en dos paginas")
            << pieCreciente << crecen << BandaReporte::PieReporte << true;

        // Groups of 3 to 12 rows under a header of two lines, at every height
        // of the page: kept together it moves whole, else it is cut.
        FilasReporte marcas({QStringLiteral("marca"), QStringLiteral("precio")});
        // (g * 5) % 10 is 0 for even g and 5 for odd g, so groups of 3 and 8 rows alternate, 220
        // rows in all. The counter fila runs on across the groups and gives each row a price of
        // its own.
        for (int g = 0, fila = 0; g < 40; ++g) {
            for (int i = 0; i < 3 + (g * 5) % 10; ++i, ++fila)
                marcas.agregar({QStringLiteral("M%1").arg(g, 2, 10, QLatin1Char('0')), double(fila)});
        }
        DisenoReporte grupos = disenoPrueba();
        GrupoReporte g;
        g.campo = QStringLiteral("marca");
        // The two labels take 0 to 240 and 300 to 540 of the band's 600 twips, so a page can end
        // between them and leave the first behind.
        g.encabezado = SeccionReporte{600,
                                      false,
                                      {},
                                      {campoPrueba(QStringLiteral("marca")),
                                       etiquetaPrueba(QStringLiteral("precios"), QStringLiteral("PRECIOS"), 300)}};
        g.pie = SeccionReporte{
            300,
            false,
            {},
            {funcionPrueba(QStringLiteral("suma"), QStringLiteral("precio"), FuncionReporte::Suma, 3000)}};
        grupos.grupos = {g};
        grupos.detalle.controles = {campoPrueba(QStringLiteral("precio"), 3000)};
        QTest::newRow("encabezado de grupo al pie de la pagina")
            << grupos << marcas << BandaReporte::EncabezadoGrupo << true;
        // The same report with the header kept together. The rows still reach the page's end at
        // the same varied heights, but the header then moves as a whole and the case expects no
        // cut.
        DisenoReporte juntos = grupos;
        juntos.grupos[0].encabezado.mantenerJunta = true;
        QTest::newRow("encabezado de grupo junto") << juntos << marcas << BandaReporte::EncabezadoGrupo << false;

        // A page before each group, and after each group's footer.
        DisenoReporte antes = grupos;
        antes.grupos[0].encabezado.salto = SaltoPagina::Antes;
        QTest::newRow("salto antes de cada grupo") << antes << marcas << BandaReporte::EncabezadoGrupo << false;
        DisenoReporte despues = grupos;
        // The break follows the footer, so each header after the first starts a new page and
        // cannot be cut, the same result as a break before the header by another road.
        despues.grupos[0].pie.salto = SaltoPagina::Despues;
        QTest::newRow("salto despues de cada grupo") << despues << marcas << BandaReporte::EncabezadoGrupo << false;

        QTest::newRow("banda mas alta que una pagina")
            << bandaEnTresPaginas() << nombres(4) << BandaReporte::Detalle << true;

        // One box taller than a page beside a row's name: the name stays, the
        // box goes on to a page of its own and prints cut there.
        DisenoReporte caja = disenoPrueba();
        ControlReporte rectangulo;
        rectangulo.tipo = TipoControlReporte::Caja;
        rectangulo.nombre = QStringLiteral("caja");
        rectangulo.ancho = 5000;
        // Higher than the 13800 twips a page can give, in a single element. A band can be cut
        // between its elements but not inside one, so the layout must move on all the same and not
        // look for a page where it fits.
        rectangulo.alto = 20000;
        caja.detalle.controles << rectangulo;
        caja.detalle.alto = 20000;
        QTest::newRow("caja mas alta que una pagina") << caja << nombres(3) << BandaReporte::Detalle << true;

        // Rows, but no band that prints them: the headers and footers alone.
        DisenoReporte vacio = disenoPrueba();
        // Without report header and detail there remain the page header and footer. The 500 rows
        // must not add pages, as nothing prints them.
        vacio.encabezadoReporte = {};
        vacio.detalle = {};
        QTest::newRow("reporte sin bandas") << vacio << nombres(500) << BandaReporte::Detalle << false;
        // No rows at all: refused by both, with the same condition.
        QTest::newRow("reporte sin filas") << disenoPrueba() << nombres(0) << BandaReporte::Detalle << false;
    }
    void cuentaDePaginas()
    {
        QFETCH(DisenoReporte, diseno);
        QFETCH(FilasReporte, filas);
        QFETCH(BandaReporte, banda);
        QFETCH(bool, cortada);
        if (filas.vacia()) {
            // Runs one of the two layouts and gives the number of its error, or 0 when none came.
            // Both must refuse, and the deferred one at the call itself, not when a page is read.
            const auto numeroDe = [](const std::function<void()> &paginar) {
                try {
                    paginar();
                } catch (const ErrorVeltrano &error) {
                    return error.numero();
                }
                return 0;
            };
            QCOMPARE(numeroDe([&] { PaginarReporte(diseno, filas, kMomento); }), kReporteSinFilas);
            QCOMPARE(numeroDe([&] { PaginarReporteDiferido(diseno, filas, kMomento); }), kReporteSinFilas);
            // There is no document to compare after a refusal, and laying the report out below
            // would throw again.
            return;
        }
        const DocumentoReporte juntas = PaginarReporte(diseno, filas, kMomento);
        const DocumentoReporte diferidas = PaginarReporteDiferido(diseno, filas, kMomento);
        QCOMPARE(diferidas.paginas.size(), juntas.paginas.size());
        compararPaginas(juntas, diferidas);
        // Whether some row's elements of the band land on two pages.
        QSet<int> antes;
        // Keeps the row numbers that the band printed on the page before and looks for them on the
        // current one: a number on both means that this row was cut. The comparison must come
        // before antes is replaced, or a page would be compared with itself.
        bool enDos = false;
        for (const PaginaReporte &p : juntas.paginas) {
            QSet<int> aqui;
            for (const ElementoPagina *e : deBanda(p, banda))
                aqui.insert(e->fila);
            enDos = enDos || aqui.intersects(antes);
            antes = aqui;
        }
        // Guards the data more than the layout: it makes sure that a case meant to cut its band
        // really does, so a change of heights cannot empty the case without notice.
        QCOMPARE(enDos, cortada);
    }

    // What is left of a band over three pages lands right under each page's
    // header, and the next row starts right under its last piece.
    void restoDeUnaBandaEnTresPaginas()
    {
        // Laid out on demand, so pages 2 and 3 have to start inside the band from what the count
        // left for them.
        const DocumentoReporte doc = PaginarReporteDiferido(bandaEnTresPaginas(), nombres(2), kMomento);
        // Gives the tops of one row's elements on one page, in the order of the design and not
        // down the page. That is why, for the third page, note 39 comes before the name although
        // it lies lower.
        const auto notas = [&](int pagina, int fila) {
            QList<int> arriba;
            for (const ElementoPagina *e : deBanda(doc.paginas.at(pagina), BandaReporte::Detalle)) {
                if (e->fila == fila)
                    arriba << e->rect.top();
            }
            return arriba;
        };
        // Page 1 from 720 + 400 + 300 to its footer at 15840 - 720 - 300 =
        // 14820: notes 0 to 18 (the 19th, at 13300, would end past 13400).
        QCOMPARE(notas(0, 0).size(), 19);
        QCOMPARE(notas(0, 0).first(), 1420);
        // Page 2 from 1020, 13800 twips: notes 19 to 38, from 13300 up.
        QCOMPARE(notas(1, 0).size(), 20);
        QCOMPARE(notas(1, 0).first(), 1020);
        // Note 38 is designed at 26600; less the 13300 already printed and plus the top at 1020 it
        // lands at 14320. The name, at 27000 to 27240, would end past the 13300 + 13800 = 27100
        // that this page reaches.
        QCOMPARE(notas(1, 0).last(), 1020 + 38 * 700 - 13300);
        // Page 3: note 39 and the name (at 27000, now the top) in the band's
        // last 1000 twips; the second row from 2020.
        QCOMPARE(notas(2, 0), (QList<int>{1020 + 300, 1020}));
        // The band is 28000 high and the third page starts at 27000 of it, so 1000 twips are left
        // and the second row begins at 1020 + 1000.
        QCOMPARE(notas(2, 1).first(), 2020);
    }

    // A page laid out on demand whose rules refuse a row: the preview shows
    // it blank and says the failure once, however often it is painted.
    void paginaDiferidaQueFalla()
    {
        // Puts a scripted interface in place of the real one. It records the messages shown, so
        // the test can count them, and no dialog waits for a person.
        InterfazGuion &ui = InterfazGuion::instalar();
        DisenoReporte d = disenoPrueba();
        // The exception comes from the formatting of row 60, which is on page 2 (rows 45 to 90).
        // The field does not grow, so counting the pages does not format it, and the preview can
        // open on page 1 with the right total.
        d.detalle.controles[0].alFormatear = [](const QVariant &v) {
            if (v.toString() == QLatin1String("FILA 60"))
                throw ErrorVeltrano(QStringLiteral("Fila rechazada"));
            return v;
        };
        auto *vista = new VistaPreviaReporte(PaginarReporteDiferido(d, nombres(100), kMomento), QString(),
                                             QStringLiteral("LISTA"));
        vista->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<VistaPreviaReporte> viva(vista);
        vista->show();
        QVERIFY(QTest::qWaitForWindowExposed(vista));
        QCOMPARE(vista->paginas(), 3);
        vista->irAPagina(2);
        // repaint() paints at once, while update() would join two requests into one. The failed
        // page is therefore painted twice, and the second time must not show the message again.
        vista->vista()->viewport()->repaint();
        vista->vista()->viewport()->repaint();
        // Waits in the event loop, as the message need not have been shown by the time the
        // painting returns.
        QTRY_COMPARE(ui.mostrados().size(), 1);
        QCOMPARE(ui.ultimo().texto, QStringLiteral("Fila rechazada"));
        // The failure belongs to one page: the next can still be laid out and holds the last row.
        vista->irAPagina(3);
        QVERIFY(vista->documento().paginas.at(2).buscar(QStringLiteral("FILA 100")));
        vista->close();
        // The window is deleted by a later event and not inside close(), so the test waits for the
        // pointer to turn null before it checks that closing showed no further message.
        QTRY_VERIFY(!viva);
        QCOMPARE(ui.mostrados().size(), 1);
        // Takes the scripted interface away, so the tests that follow do not find it installed
        // with what it recorded here.
        instalarUi(nullptr);
    }

    // The preview's scroll bar, painted in bands, looks dot for dot as the
    // application's style paints it, the first time and again.
    void barraDeLaVistaComoLaDelEstilo_data()
    {
        QTest::addColumn<int>("pagina");
        // Three positions of the slider: the top, the middle and the bottom. At either end one
        // part of the groove is gone, which bands painted separately could get wrong.
        QTest::newRow("arriba") << 1;
        QTest::newRow("en medio") << 2;
        QTest::newRow("abajo") << 3;
    }
    void barraDeLaVistaComoLaDelEstilo()
    {
        QFETCH(int, pagina);
        VistaPreviaReporte vista(PaginarReporteDiferido(disenoPrueba(), nombres(100), kMomento), QString(),
                                 QStringLiteral("LISTA"));
        // Sized so that the page does not fit in height. Without a visible bar at least 200 dots
        // long there would be little to compare, which the two checks below make sure of.
        vista.resize(600, 900);
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        vista.irAPagina(pagina);
        QScrollBar *barra = vista.vista()->verticalScrollBar();
        QVERIFY(barra->isVisible());
        QVERIFY(barra->height() >= 200);
        // Taken before the style is changed: the first picture is painted fresh and the second has
        // the kept one to draw on. Both are compared, as an error in the keeping would show only
        // in the second.
        const QImage pintada = barra->grab().toImage();
        // Painted again, as it was kept.
        const QImage otraVez = barra->grab().toImage();
        // Gives this same bar the application's style, so size, range, position and state are
        // equal in both pictures. It has to be the last step, since after it the bar no longer
        // paints in its own way.
        barra->setStyle(QApplication::style());
        const QImage esperada = barra->grab().toImage();
        QCOMPARE(pintada.size(), esperada.size());
        QVERIFY(pintada == esperada);
        QVERIFY(otraVez == esperada);
    }

    // The whole page in view stands white on grey, its shadow three dots
    // wide to its right and under it, the corners the shadow's offset leaves
    // grey.
    void paginaBlancaConSombra()
    {
        VistaPreviaReporte vista(PaginarReporteDiferido(disenoPrueba(), nombres(1), kMomento), QString(),
                                 QStringLiteral("LISTA"));
        vista.resize(600, 700);
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        // Fits the whole page in the window, so all four edges and the shadow are inside the
        // picture; the default zoom need not show them.
        vista.vista()->fitInView();
        const QImage vistaPintada = vista.vista()->viewport()->grab().toImage();
        const QColor gris(160, 160, 165), sombra(90, 90, 90);
        const auto color = [&](int x, int y) { return QColor(vistaPintada.pixel(x, y)); };
        // The page: the white run across the middle line, and down its
        // middle column (the first and last white dot of `n` dots).
        const auto blancos = [&](int n, auto &&enPunto) {
            // The pair stays at -1 when no white dot is found, and the check izquierda > 0 then
            // fails. Taking the first and the last white dot and not a run without gaps means that
            // letters on the way do not shorten the page.
            std::pair<int, int> r{-1, -1};
            for (int i = 0; i < n; ++i) {
                if (enPunto(i) == QColor(Qt::white)) {
                    if (r.first < 0)
                        r.first = i;
                    r.second = i;
                }
            }
            return r;
        };
        const int medio = vistaPintada.height() / 2;
        const auto [izquierda, derecha] = blancos(vistaPintada.width(), [&](int x) { return color(x, medio); });
        QVERIFY(izquierda > 0);
        const int centro = (izquierda + derecha) / 2;
        const auto [arriba, abajo] = blancos(vistaPintada.height(), [&](int y) { return color(centro, y); });
        // The three dots of shadow and the grey dot after them are read below; here it is made
        // sure that they fall inside the picture.
        QVERIFY(arriba > 0 && abajo + 4 < vistaPintada.height());
        // The shadow is the page's shape moved three dots right and down. Beside the right edge it
        // starts at arriba + 3, so arriba + 2 is still grey, and under the page it starts at
        // izquierda + 3 by the same rule.
        for (int d = 1; d <= 3; ++d) {
            QCOMPARE(color(derecha + d, arriba), gris);
            QCOMPARE(color(derecha + d, arriba + 2), gris);
            QCOMPARE(color(derecha + d, arriba + 3), sombra);
            QCOMPARE(color(derecha + d, medio), sombra);
            QCOMPARE(color(derecha + d, abajo + 3), sombra);
            QCOMPARE(color(izquierda, abajo + d), gris);
            QCOMPARE(color(izquierda + 2, abajo + d), gris);
            QCOMPARE(color(izquierda + 3, abajo + d), sombra);
            QCOMPARE(color(centro, abajo + d), sombra);
        }
        // The dot just outside the left and the top edge is grey, as the shadow does not show on
        // those sides; to the right and below the fourth dot is grey again, which fixes its width
        // at three.
        QCOMPARE(color(izquierda - 1, medio), gris);
        QCOMPARE(color(centro, arriba - 1), gris);
        QCOMPARE(color(derecha + 4, medio), gris);
        QCOMPARE(color(centro, abajo + 4), gris);
    }

    // A page's texts land dot for dot where QPainter::drawText puts them
    // (left, centred or right in their box, cut at the box when wider), in
    // every face and resolution, painted first and painted again.
    void textosComoLosPintaQt_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("alineacion");
        // Chosen for what can go wrong when glyphs are placed one by one: spaces at the start and
        // the end, accents, a tab, and signs. Spaces at the ends matter for right and centred
        // texts, whose width includes them.
        const QStringList textos{QStringLiteral("IMPORTE TOTAL"), QStringLiteral("  $1,234,567.89"),
                                 QStringLiteral("CAJA1   "),      QStringLiteral("Ñandú Ávila Güemes"),
                                 QStringLiteral("uno\tdos"),      QStringLiteral("fijo ()[]{}/\\ _-|")};
        const char *alineaciones[] = {"izquierda", "centro", "derecha"};
        for (const QString &t : textos) {
            for (int a = 0; a < 3; ++a)
                QTest::addRow("%s, %s", qPrintable(t.simplified()), alineaciones[a]) << t << a;
        }
    }
    void textosComoLosPintaQt()
    {
        QFETCH(QString, texto);
        QFETCH(int, alineacion);
        // The order must match the names used for the rows in the data function, as the test gets
        // just the index.
        const AlineacionReporte alineaciones[] = {AlineacionReporte::Izquierda, AlineacionReporte::Centro,
                                                  AlineacionReporte::Derecha};
        PaginaReporte pagina;
        int arriba = 200;
        for (const char *fuente : {"Arial", "Courier New", "Times New Roman"}) {
            for (const double puntos : {8.25, 11.0}) {
                // Plain, bold and italic. With three faces, two sizes and three widths the page
                // gets 3 * 2 * 3 * 3 = 54 texts, one under the other every 320 twips with boxes of
                // 300, so they do not share dots.
                for (const int estilo : {0, 1, 2}) {
                    QFont letra(FamiliaFuenteReporte(QLatin1String(fuente)));
                    // The painter is scaled so that one unit is one twip, hence the letter is set
                    // in pixels of that size: 8.25 points become 165. A size in points would be
                    // scaled a second time by the device's resolution.
                    letra.setPixelSize(int(std::lround(puntos * 20)));
                    letra.setBold(estilo == 1);
                    letra.setItalic(estilo == 2);
                    // Rounded up, so the box is at least as wide as the text and the middle case
                    // counts as fitting. Two thirds of it is too narrow and makes the text be cut.
                    const int justo = int(std::ceil(QFontMetricsF(letra).horizontalAdvance(texto)));
                    // Wide, just wide enough, and too narrow.
                    for (const int ancho : {5000, justo, justo * 2 / 3}) {
                        ElementoPagina e;
                        e.rect = QRect(300, arriba, ancho, 300);
                        e.texto = texto;
                        e.lineas = {texto};
                        e.interlineado = int(std::ceil(QFontMetricsF(letra).lineSpacing()));
                        e.fuente = QLatin1String(fuente);
                        e.puntos = puntos;
                        e.negrita = estilo == 1;
                        e.cursiva = estilo == 2;
                        e.alineacion = alineaciones[alineacion];
                        e.color = Qt::black;
                        pagina.elementos.append(e);
                        arriba += 320;
                    }
                }
            }
        }
        // Qt's own painting of each line in its box, cut at the box when
        // wider than it.
        const auto comoQt = [&](QPainter &pintor, double dpi) {
            pintor.save();
            // 1440 twips to the inch: at 72 dpi a unit is a twentieth of a dot.
            pintor.scale(dpi / 1440.0, dpi / 1440.0);
            for (const ElementoPagina &e : std::as_const(pagina.elementos)) {
                QFont letra(FamiliaFuenteReporte(e.fuente));
                letra.setPixelSize(int(std::lround(e.puntos * 20)));
                letra.setBold(e.negrita);
                letra.setItalic(e.cursiva);
                pintor.setFont(letra);
                pintor.setPen(e.color);
                const bool cabe = QFontMetricsF(letra).horizontalAdvance(e.texto) <= e.rect.width();
                // The inner save keeps the clip to one text. Clipping only when the text is too
                // wide matters as well, since letters can lean past their measured width, and a
                // clip at the box would cut dots of a text that fits.
                pintor.save();
                if (!cabe)
                    pintor.setClipRect(e.rect);
                const Qt::Alignment a = e.alineacion == AlineacionReporte::Centro    ? Qt::AlignHCenter
                                        : e.alineacion == AlineacionReporte::Derecha ? Qt::AlignRight
                                                                                     : Qt::AlignLeft;
                pintor.drawText(QRect(e.rect.left(), e.rect.top(), e.rect.width(), e.interlineado),
                                int(a) | Qt::AlignTop | Qt::TextSingleLine, e.texto);
                pintor.restore();
            }
            pintor.restore();
        };
        for (const double dpi : {72.0, 96.0, 300.0}) {
            // 8.5 inches wide and as high as the texts need, not a letter sheet: 54 rows of 320
            // twips are longer than one. Ten dots more leave room under the last.
            const QSize tamano(int(8.5 * dpi), int(arriba * dpi / 1440) + 10);
            QImage esperada(tamano, QImage::Format_RGB32);
            esperada.fill(Qt::white);
            QPainter conQt(&esperada);
            // The comparison is dot for dot, so the reference must be smoothed in the same way as
            // the report's painter does it. A change of hints there has to be repeated here.
            conQt.setRenderHint(QPainter::Antialiasing);
            conQt.setRenderHint(QPainter::TextAntialiasing);
            conQt.setRenderHint(QPainter::SmoothPixmapTransform);
            comoQt(conQt, dpi);
            conQt.end();
            // The second round paints the same page on a new picture, when anything kept from the
            // first may be in use; both must match the same reference.
            for (int vez = 1; vez <= 2; ++vez) {
                QImage pintada(tamano, QImage::Format_RGB32);
                pintada.fill(Qt::white);
                QPainter pintor(&pintada);
                PintarPaginaReporte(pintor, pagina, dpi, dpi);
                pintor.end();
                // The dots are counted only once the pictures are known to differ, to give the
                // message a size: a few dots point to rounding, many to a wrong place or face.
                if (pintada != esperada) {
                    int distintos = 0;
                    for (int y = 0; y < tamano.height(); ++y)
                        for (int x = 0; x < tamano.width(); ++x)
                            distintos += pintada.pixel(x, y) != esperada.pixel(x, y);
                    QFAIL(qPrintable(
                        QStringLiteral("%1 dpi, vez %2: %3 puntos distintos").arg(dpi).arg(vez).arg(distintos)));
                }
            }
        }
    }

    // Texts of several colours and faces between filled and framed boxes,
    // rules and shapes, some in several lines and some cut at their box,
    // land dot for dot as Qt paints them one by one with their own pen and
    // font: nothing a text or a rule set is carried to the next one.
    void coloresYFiguras_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::newRow("72") << 72.0;
        QTest::newRow("96") << 96.0;
        QTest::newRow("300") << 300.0;
        // A view fitted to its width, at whatever size that gives.
        QTest::newRow("81.3") << 81.3;
        QTest::newRow("117.9") << 117.9;
    }
    void coloresYFiguras()
    {
        QFETCH(double, dpi);
        // Read together with the faces below, neighbours in the list change the colour alone (0 to
        // 1), the face alone (3 to 4) or both (1 to 2), and from 5 back to 0 neither changes. A
        // painter that skips setting what it believes unchanged is tried in each way.
        const QColor colores[] = {Qt::black, Qt::red, Qt::black, QColor(0, 0, 160), QColor(0, 0, 160), Qt::black};
        const char *fuentes[] = {"Arial", "Arial", "Courier New", "Courier New", "Times New Roman", "Arial"};
        PaginaReporte pagina;
        int arriba = 200;
        for (int i = 0; i < 18; ++i) {
            ElementoPagina e;
            e.fuente = QLatin1String(fuentes[i % 6]);
            // The periods 4, 5, 3 and 6 of the size, weight, lines and colours do not coincide, so
            // the 18 elements mix them in many ways. Element 14, for example, has two lines, a
            // filled ground and a box too narrow for its text.
            e.puntos = i % 4 == 3 ? 11.0 : 8.25;
            e.negrita = i % 5 == 1;
            e.color = colores[i % 6];
            e.interlineado = 260;
            e.lineas = i % 3 == 2 ? QStringList{QStringLiteral("PRIMERA %1").arg(i), QStringLiteral("segunda línea")}
                                  : QStringList{QStringLiteral("TEXTO %1 $1,234.50").arg(i)};
            e.texto = e.lineas.join(QLatin1Char(' '));
            // Every fifth too narrow for its text.
            e.rect = QRect(300 + (i % 2) * 4000 + i * 37, arriba, i % 5 == 4 ? 600 : 3500 + i * 13,
                           260 * int(e.lineas.size()));
            e.alineacion = i % 3 == 0   ? AlineacionReporte::Izquierda
                           : i % 3 == 1 ? AlineacionReporte::Derecha
                                        : AlineacionReporte::Centro;
            if (i % 4 == 1)
                e.borde = QColor(0, 128, 0);
            if (i % 6 == 2)
                e.fondo = QColor(255, 255, 200);
            pagina.elementos.append(e);
            // The rule goes after its text in the list and so between two texts when painted: its
            // pen must not reach the next text. It has height 0 and alternates black and red.
            if (i % 3 == 0) {
                ElementoPagina regla;
                regla.tipo = TipoElementoPagina::Linea;
                regla.rect = QRect(300, arriba + e.rect.height() + 20, 8000, 0);
                regla.color = i % 2 ? Qt::red : Qt::black;
                pagina.elementos.append(regla);
            }
            if (i % 4 == 2) {
                ElementoPagina caja;
                caja.tipo = TipoElementoPagina::Caja;
                caja.rect = QRect(8600, arriba, 900, 250);
                caja.color = Qt::blue;
                // A filled box right before another text: its brush must not stay set for the
                // frame or the ground of what follows.
                caja.fondo = QColor(220, 220, 220);
                pagina.elementos.append(caja);
            }
            arriba += e.rect.height() + 80;
        }
        const auto comoQt = [&](QPainter &pintor) {
            pintor.save();
            pintor.scale(dpi / 1440.0, dpi / 1440.0);
            // The elements are painted in the order of the list, and each sets its own pen, font
            // and brush, so nothing here depends on the element before it.
            for (const ElementoPagina &e : std::as_const(pagina.elementos)) {
                if (e.tipo == TipoElementoPagina::Linea) {
                    // 20 twips are one point, the thickness of rules and frames in the report.
                    pintor.setPen(QPen(e.color, 20));
                    pintor.drawLine(e.rect.topLeft(), e.rect.topLeft() + QPoint(e.rect.width(), e.rect.height()));
                    continue;
                }
                if (e.tipo == TipoElementoPagina::Caja) {
                    pintor.setPen(QPen(e.color, 20));
                    pintor.setBrush(e.fondo);
                    pintor.drawRect(e.rect);
                    continue;
                }
                // Ground first, then the frame, then the text. In another order the ground would
                // cover part of the frame or the letters.
                if (e.fondo.isValid())
                    pintor.fillRect(e.rect, e.fondo);
                if (e.borde.isValid()) {
                    pintor.setPen(QPen(e.borde, 20));
                    // Without it the brush of an earlier box would still be set and drawRect would
                    // fill the frame with its colour, over the element's own ground.
                    pintor.setBrush(Qt::NoBrush);
                    pintor.drawRect(e.rect);
                }
                QFont letra(FamiliaFuenteReporte(e.fuente));
                letra.setPixelSize(int(std::lround(e.puntos * 20)));
                letra.setBold(e.negrita);
                pintor.setFont(letra);
                pintor.setPen(e.color);
                // Decided for the element as a whole: one line that is too wide clips the others
                // too, at the same box.
                bool cabe = true;
                for (const QString &l : e.lineas)
                    cabe = cabe && QFontMetricsF(letra).horizontalAdvance(l) <= e.rect.width();
                pintor.save();
                if (!cabe)
                    pintor.setClipRect(e.rect);
                const Qt::Alignment a = e.alineacion == AlineacionReporte::Centro    ? Qt::AlignHCenter
                                        : e.alineacion == AlineacionReporte::Derecha ? Qt::AlignRight
                                                                                     : Qt::AlignLeft;
                // Each line goes one spacing of 260 lower than the last, and the box was made 260
                // high per line, so the lines stay within its height.
                int y = e.rect.top();
                for (const QString &l : e.lineas) {
                    pintor.drawText(QRect(e.rect.left(), y, e.rect.width(), e.interlineado),
                                    int(a) | Qt::AlignTop | Qt::TextSingleLine, l);
                    y += e.interlineado;
                }
                pintor.restore();
            }
            pintor.restore();
        };
        const QSize tamano(int(8.5 * dpi), int(arriba * dpi / 1440) + 10);
        // The reference is painted once and both rounds below are compared with it, so the second
        // round also shows that the first left nothing behind that alters the result.
        QImage esperada(tamano, QImage::Format_RGB32);
        esperada.fill(Qt::white);
        QPainter conQt(&esperada);
        conQt.setRenderHint(QPainter::Antialiasing);
        conQt.setRenderHint(QPainter::TextAntialiasing);
        conQt.setRenderHint(QPainter::SmoothPixmapTransform);
        comoQt(conQt);
        conQt.end();
        for (int vez = 1; vez <= 2; ++vez) {
            QImage pintada(tamano, QImage::Format_RGB32);
            pintada.fill(Qt::white);
            QPainter pintor(&pintada);
            PintarPaginaReporte(pintor, pagina, dpi, dpi);
            pintor.end();
            QVERIFY2(pintada == esperada, qPrintable(QStringLiteral("vez %1").arg(vez)));
        }
    }

    // A figure wider than its box prints whole in smaller letters; one that
    // fits keeps its size, and a plain text keeps its size and is cut.
    void cifraQueNoCabe_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("achica");
        // In a column of 1230 twips "1,243,174,875.32" does not fit in bold 8.25 and "5,737.08"
        // does. A cut figure could be read as a different, smaller amount, which is why figures
        // shrink and words do not.
        QTest::newRow("total-de-diez-cifras") << QVariant(1243174875.32) << "#,##0.00" << true;
        QTest::newRow("limite-de-importe") << QVariant(9999999999999.99) << "#,##0.00" << true;
        QTest::newRow("negativo") << QVariant(-1243174875.32) << "#,##0.00" << true;
        QTest::newRow("cabe") << QVariant(5737.08) << "#,##0.00" << false;
        // Words that do not fit keep their size: only numbers are made smaller, and the kind of
        // the value decides, not the length of its text.
        QTest::newRow("texto-largo") << QVariant(QStringLiteral("UNA DESCRIPCION QUE NO CABE")) << "" << false;
    }
    void cifraQueNoCabe()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, formato);
        QFETCH(bool, achica);
        FilasReporte f({QStringLiteral("total")});
        f.agregar({valor});
        DisenoReporte d = disenoPrueba();
        ControlReporte total = campoPrueba(QStringLiteral("total"), 0, 0, 1230);
        total.formato = formato;
        total.puntos = 8.25;
        total.negrita = true;
        d.detalle.controles = {total};
        const DocumentoReporte doc = PaginarReporte(d, f, kMomento);
        // Found by the control's name and band order, since the headers and the footer of
        // disenoPrueba print on the same page. It stays null, and the check below fails, if the
        // control did not print.
        const ElementoPagina *e = nullptr;
        for (const ElementoPagina &x : doc.paginas.at(0).elementos)
            if (x.control == QLatin1String("total"))
                e = &x;
        QVERIFY(e);
        // The same formatting function the grid uses, so a figure reads alike on the screen and on
        // paper. The text must stay whole; only its size may change.
        QCOMPARE(e->texto, FormatearValorRejilla(valor, formato));
        QCOMPARE(e->lineas, QStringList{e->texto});
        QCOMPARE(e->puntos < 8.25, achica);
        // Measures the text again with the size the layout chose, rounded to whole twips as the
        // painter does it. Measuring with fractions could pass a size that is too wide once
        // rounded.
        QFont fuente(FamiliaFuenteReporte(e->fuente));
        fuente.setPixelSize(int(std::lround(e->puntos * 20)));
        fuente.setBold(true);
        if (achica)
            QVERIFY2(QFontMetricsF(fuente).horizontalAdvance(e->texto) <= e->rect.width(),
                     qPrintable(QString::number(e->puntos)));
    }

    // A control moves down by the whole growth of what lies above it in its
    // column, carried through the controls stacked between; a control beside
    // them stays where it is designed.
    void controlesApilados_data()
    {
        QTest::addColumn<QList<Apilado>>("controles");
        const auto c = [](const char *nombre, int izquierda, int arriba, int lineas, bool crece,
                          const QStringList &empujan = {}, int ancho = 3000) {
            // The order of the fields is that of Apilado; the width comes last so that most cases
            // can leave it at 3000.
            return Apilado{QLatin1String(nombre), izquierda, arriba, lineas, crece, empujan, ancho};
        };
        // Every control is 240 high and, unless given, 3000 wide.
        QTest::newRow("dos que crecen, uno debajo")
            << QList<Apilado>{c("A", 0, 0, 3, true), c("B", 0, 300, 3, true, {"A"}),
                              c("C", 0, 600, 1, false, {"A", "B"}), c("D", 4000, 300, 1, false)};
        QTest::newRow("tres que crecen, uno debajo") << QList<Apilado>{c("A", 0, 0, 2, true),
                                                                       c("B", 0, 300, 4, true, {"A"}),
                                                                       c("C", 0, 600, 3, true, {"A", "B"}),
                                                                       c("E", 0, 900, 1, false, {"A", "B", "C"}),
                                                                       c("D", 4000, 0, 1, false),
                                                                       c("F", 4000, 900, 1, false)};
        QTest::newRow("etiqueta entre dos que crecen")
            << QList<Apilado>{c("A", 0, 0, 3, true), c("e", 0, 300, 1, false, {"A"}), c("B", 0, 600, 3, true, {"A"}),
                              c("f", 0, 900, 1, false, {"A", "B"}), c("D", 3500, 600, 1, false)};
        QTest::newRow("columnas que crecen por separado")
            << QList<Apilado>{c("A", 0, 0, 4, true), c("B", 4000, 0, 2, true), c("C", 0, 300, 1, false, {"A"}),
                              c("D", 4000, 300, 1, false, {"B"}), c("E", 1500, 600, 1, false, {"A"})};
        // The heading inside the box moves with the box, not by its own column.
        QTest::newRow("caja alrededor de un encabezado")
            << QList<Apilado>{c("A", 0, 0, 3, true), c("D", 5000, 0, 1, false), c("M", 0, 600, 1, false, {"A"}, 9000),
                              c("h", 5000, 660, 1, false, {"A"}, 2000)};
        QTest::newRow("sin crecer nada se mueve")
            << QList<Apilado>{c("A", 0, 0, 3, false), c("B", 0, 300, 1, false), c("D", 4000, 0, 1, false)};
    }
    void controlesApilados()
    {
        QFETCH(QList<Apilado>, controles);
        DisenoReporte d;
        d.ancho = 10000;
        for (const Apilado &a : controles) {
            QStringList lineas;
            // The lines are two or three characters long, so they do not wrap and the number of
            // lines is the one given in the case.
            for (int i = 1; i <= a.lineas; ++i)
                lineas << a.nombre + QString::number(i);
            ControlReporte e = etiquetaPrueba(a.nombre, lineas.join(QStringLiteral("\r\n")), a.arriba);
            e.izquierda = a.izquierda;
            e.ancho = a.ancho;
            e.crecer = a.crece;
            d.detalle.controles << e;
        }
        // Stands at the foot of the band: 1200 + 240 = 1440, its whole height. Wherever the growth
        // happens, it shows how far the end of the band went down.
        d.detalle.controles << etiquetaPrueba(QStringLiteral("fin"), QStringLiteral("FIN"), 1200);
        d.detalle.alto = 1440;
        FilasReporte f({QStringLiteral("campo")});
        // The second row exists to show where the band ends: its top gives the height the first
        // row really took.
        f.agregar({QStringLiteral("V")});
        f.agregar({QStringLiteral("W")});
        // Copied by value: the document is a temporary that is gone at the end of this statement,
        // and a reference or pointer to its page would be left hanging. The pointers used below
        // lead into this copy.
        const PaginaReporte p = PaginarReporte(d, f, kMomento).paginas.at(0);
        const auto primera = [&p](const QString &nombre) { return p.deControl(nombre); };
        // The spacing is read from the layout and not fixed, as it depends on the font. All the
        // controls use the same letter, so the first one's serves for the others.
        const int interlineado = primera(controles.first().nombre)->interlineado;
        QVERIFY(interlineado > 0 && interlineado < 240);
        // How much each control grew, from its line count alone.
        QHash<QString, int> crecio;
        for (const Apilado &a : controles)
            crecio.insert(a.nombre, a.crece ? std::max(0, a.lineas * interlineado - 240) : 0);
        // The first control is pushed by nothing: the band's top.
        const int arribaBanda = primera(controles.first().nombre)->rect.top() - controles.first().arriba;
        int bajoTodo = 0;
        for (const Apilado &a : controles) {
            int esperado = a.arriba;
            for (const QString &n : a.empujan)
                esperado += crecio.value(n);
            const ElementoPagina *e = primera(a.nombre);
            QVERIFY(e);
            QCOMPARE(e->rect.top() - arribaBanda, esperado);
            QCOMPARE(e->rect.height(), 240 + crecio.value(a.nombre));
            // How far the lower edge of a control went down: the push it received plus its own
            // growth. The greatest of them is the growth of the band, 720 in the first case with a
            // spacing of 200.
            bajoTodo = std::max(bajoTodo, esperado + e->rect.height() - a.arriba - 240);
        }
        // No two controls of the row that the design keeps apart share a dot.
        QList<const ElementoPagina *> fila;
        for (const ElementoPagina &e : p.elementos) {
            if (e.fila == 0)
                fila << &e;
        }
        // The rectangle as designed, found by name. A control that is not in the design would give
        // an empty rectangle, which intersects nothing, so the pair would be checked and not
        // skipped.
        const auto disenado = [&](const ElementoPagina *e) {
            for (const ControlReporte &k : d.detalle.controles) {
                if (k.nombre == e->control)
                    return QRect(k.izquierda, k.arriba, k.ancho, k.alto);
            }
            return QRect();
        };
        for (int i = 0; i < fila.size(); ++i) {
            for (int j = i + 1; j < fila.size(); ++j) {
                // Controls that overlap in the design, such as the heading inside its box, may
                // overlap on paper too, so these pairs are left out.
                if (disenado(fila.at(i)).intersects(disenado(fila.at(j))))
                    continue;
                QVERIFY2(!fila.at(i)->rect.intersects(fila.at(j)->rect),
                         qPrintable(fila.at(i)->control + QStringLiteral(" / ") + fila.at(j)->control));
            }
        }
        // The band grows by the most any column grew: the next row starts
        // that much lower, and the control at its foot keeps its place in it.
        QCOMPARE(primera(QStringLiteral("fin"))->rect.top() - arribaBanda, 1200 + bajoTodo);
        const ElementoPagina *siguiente = nullptr;
        for (const ElementoPagina &e : p.elementos) {
            // deControl is used above for the first row; the second needs the row number as well,
            // since the same control names repeat in it.
            if (e.fila == 1 && e.control == controles.first().nombre)
                siguiente = &e;
        }
        QVERIFY(siguiente);
        // The second row starts at the designed height 1440 plus the growth of the first. Taking
        // off the control's own top gives the start of the band.
        QCOMPARE(siguiente->rect.top() - arribaBanda - controles.first().arriba, 1440 + bajoTodo);
    }

    void pdfEnteroOParaNada()
    {
        QTemporaryDir dir;
        const DocumentoReporte doc = PaginarReporte(disenoPrueba(), nombres(100), kMomento);
        const QString ruta = dir.filePath(QStringLiteral("lista.pdf"));
        GuardarReportePdf(doc, ruta, QStringLiteral("LISTA"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        // The start and the end of the file show that it was written to the last byte; the count
        // of pages shows that nothing between was left out.
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QCOMPARE(contarPaginasPdf(pdf), 3);

        // Whatever the umask, only its owner reads it (it prints the
        // company's documents and lists).
        UmaskHabitual();
        const QString privado = dir.filePath(QStringLiteral("privado.pdf"));
        GuardarReportePdf(doc, privado, QStringLiteral("LISTA"));
        QVERIFY(SoloDelDueno(privado));

        const QString imposible = dir.filePath(QStringLiteral("no/existe/lista.pdf"));
        // The folders do not exist, so the file cannot be created. The failure must reach the
        // caller as an exception, and nothing may remain at that path.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, GuardarReportePdf(doc, imposible));
        QVERIFY(!QFile::exists(imposible));
    }

    // A bar-code picture goes into the PDF losslessly, whatever its pixel
    // format, and keeps its size in pixels.
    void codigoDeBarrasSinPerdida_data()
    {
        QTest::addColumn<int>("formato");
        QTest::newRow("color") << int(QImage::Format_RGB32);
        QTest::newRow("con transparencia") << int(QImage::Format_ARGB32);
        QTest::newRow("indexada") << int(QImage::Format_Indexed8);
    }
    void codigoDeBarrasSinPerdida()
    {
        QFETCH(int, formato);
        QImage barras(129, 129, QImage::Format_RGB32);
        barras.fill(Qt::white);
        // Thin bars of one dot, six apart, black and dark blue by turns. Fine lines and two close
        // colours are what a lossy compression would blur first.
        for (int x = 8; x < 121; x += 6)
            for (int y = 8; y < 121; ++y)
                barras.setPixelColor(x, y, (x / 6) % 2 ? Qt::black : QColor(0, 0, 90));
        ControlReporte c;
        c.tipo = TipoControlReporte::Imagen;
        c.nombre = QStringLiteral("Image2");
        // The place on the page is 1890 by 1770 twips while the picture is square, 129 by 129. The
        // file must keep the 129 dots and leave the scaling to whoever draws it.
        c.ancho = 1890;
        c.alto = 1770;
        c.imagen = barras.convertToFormat(QImage::Format(formato));
        c.codigoBarras = true;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("codigo.pdf"));
        GuardarReportePdf(soloControl(c), ruta);
        // Needs the program pdfimages of the poppler tools on the computer that runs the test.
        // Without it the process does not finish properly and the check below fails.
        QProcess lista;
        lista.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta});
        QVERIFY(lista.waitForFinished(20000));
        const QStringList filas =
            QString::fromLatin1(lista.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        // The first two lines of the list are its headings, dropped by mid(2). One line left means
        // one picture: a transparency mask would be listed on a line of its own.
        QCOMPARE(filas.size(), 1);
        // page num type width height color comp bpc enc ...
        const QStringList columnas = filas.first().simplified().split(QLatin1Char(' '));
        QCOMPARE(columnas.at(3), QStringLiteral("129"));
        QCOMPARE(columnas.at(4), QStringLiteral("129"));
        // Column 8 is the encoding. The check refuses jpeg and leaves open which lossless one is
        // used; the whole line goes into the message.
        QVERIFY2(columnas.at(8) != QLatin1String("jpeg"), qPrintable(filas.first()));
    }

    void pdfEnLaOrientacionDelReporte_data()
    {
        QTest::addColumn<OrientacionReporte>("orientacion");
        QTest::addColumn<QString>("caja");
        // Letter paper in points: 612 by 792.
        QTest::newRow("vertical") << OrientacionReporte::Vertical << "/MediaBox \\[0 0 612(\\.0*)? 792(\\.0*)?\\]";
        QTest::newRow("horizontal") << OrientacionReporte::Horizontal << "/MediaBox \\[0 0 792(\\.0*)? 612(\\.0*)?\\]";
    }
    void pdfEnLaOrientacionDelReporte()
    {
        QFETCH(OrientacionReporte, orientacion);
        QFETCH(QString, caja);
        QTemporaryDir dir;
        DisenoReporte d = disenoPrueba();
        d.orientacion = orientacion;
        const QString ruta = dir.filePath(QStringLiteral("r.pdf"));
        GuardarReportePdf(PaginarReporte(d, nombres(3), kMomento), ruta);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        // Found just for the failure message, which shows the 60 bytes from the first box so the
        // real measures can be read.
        const qsizetype en = pdf.indexOf("/MediaBox");
        QVERIFY2(QString::fromLatin1(pdf).contains(QRegularExpression(caja)), pdf.mid(en, 60).constData());
    }

    void impresionDeUnIntervalo()
    {
        // A printer that writes a file stands in for a real one: the same
        // road, the pages chosen in the printer dialog only.
        QTemporaryDir dir;
        const DocumentoReporte doc = PaginarReporte(disenoPrueba(), nombres(100), kMomento);
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(dir.filePath(QStringLiteral("impreso.pdf")));
        // The range counts only with this mode set; from and to are inclusive and start at 1, so 2
        // to 3 prints two of the three pages.
        impresora.setPrintRange(QPrinter::PageRange);
        impresora.setFromTo(2, 3);
        ImprimirReporte(doc, impresora);
        QFile f(dir.filePath(QStringLiteral("impreso.pdf")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(contarPaginasPdf(f.readAll()), 2);
    }

    // A preview opened after another has closed has every button and key,
    // and they act on it alone; one whose buttons its window took away or
    // turned off leaves the next preview whole.
    void segundaVistaConSusBotones()
    {
        // Finds a button by the text it shows, and gives null when the bar has none. The texts are
        // part of what is tested: a button with another caption is not found.
        const auto accion = [](VistaPreviaReporte &v, const QString &texto) -> QAction * {
            for (QAction *a : v.barra()->actions()) {
                if (a->text() == texto)
                    return a;
            }
            return nullptr;
        };
        QStringList textos;
        {
            // In a block of its own, so this preview is destroyed before the next is opened.
            // Anything the previews shared and the first took with it would be missing in the
            // second.
            VistaPreviaReporte primera(PaginarReporte(disenoPrueba(), nombres(100), kMomento), QString(),
                                       QStringLiteral("LISTA"));
            primera.show();
            QVERIFY(QTest::qWaitForWindowExposed(&primera));
            // The texts are read before anything is removed, as they are the list the following
            // previews must show complete.
            for (QAction *a : primera.barra()->actions())
                textos << a->text();
            // Its window keeps no Cerrar of the preview's and no printing.
            QAction *cerrar = accion(primera, QStringLiteral("Cerrar"));
            // The action is taken from the window and from its bar, because the two keep separate
            // lists: one gives the key, the other the button.
            primera.removeAction(cerrar);
            primera.barra()->removeAction(cerrar);
            accion(primera, QStringLiteral("Imprimir"))->setEnabled(false);
        }
        QCOMPARE(textos.size(), 15);
        for (int vez = 1; vez <= 2; ++vez) {
            // 160 and 220 rows make four and five pages, against three in the first preview. A
            // button still tied to an earlier window would show the wrong page or the wrong total.
            VistaPreviaReporte *vista = abrirVista(PaginarReporte(disenoPrueba(), nombres(100 + 60 * vez), kMomento));
            QPointer<VistaPreviaReporte> viva(vista);
            QVERIFY(QTest::qWaitForWindowExposed(vista));
            QStringList ahora;
            for (QAction *a : vista->barra()->actions())
                ahora << a->text();
            QCOMPARE(ahora, textos);
            QVERIFY(vista->barra()->isVisible());
            QVERIFY(accion(*vista, QStringLiteral("Imprimir"))->isEnabled());
            QVERIFY(vista->paginas() > 3);
            // The keys are sent to the page view inside the window and still have to work there,
            // as that is where the focus may be.
            QTest::keyClick(vista->vista(), Qt::Key_End);
            QCOMPARE(vista->paginaActual(), vista->paginas());
            accion(*vista, QStringLiteral("Primera"))->trigger();
            QCOMPARE(vista->paginaActual(), 1);
            accion(*vista, QStringLiteral("Siguiente"))->trigger();
            QCOMPARE(vista->paginaActual(), 2);
            const QLabel *pagina = vista->barra()->findChild<QLabel *>();
            QVERIFY(pagina);
            // The label changes with the page shown and carries the total of its own document. It
            // is trimmed because the text may have spaces around it in the bar.
            QCOMPARE(pagina->text().trimmed(), QStringLiteral("Página 2 de %1").arg(vista->paginas()));
            QTest::keyClick(vista->vista(), Qt::Key_Escape);
            QTRY_VERIFY(!viva);
        }
    }

    void vistaPreviaConTeclas()
    {
        InterfazGuion &ui = InterfazGuion::instalar();
        QTemporaryDir dir;
        VistaPreviaReporte *vista = abrirVista(PaginarReporte(disenoPrueba(), nombres(100), kMomento));
        QPointer<VistaPreviaReporte> viva(vista);
        QVERIFY(QTest::qWaitForWindowExposed(vista));
        // The widget counts its pages when it paints the preview, so the number may arrive after
        // the window is on the screen.
        QTRY_COMPARE(vista->vista()->pageCount(), 3);
        QCOMPARE(vista->paginaActual(), 1);
        QTest::keyClick(vista->vista(), Qt::Key_PageDown);
        QCOMPARE(vista->paginaActual(), 2);
        QTest::keyClick(vista->vista(), Qt::Key_End);
        QCOMPARE(vista->paginaActual(), 3);
        // Past the last page the key does nothing: it neither goes back to the first nor leaves
        // the range.
        QTest::keyClick(vista->vista(), Qt::Key_PageDown);
        QCOMPARE(vista->paginaActual(), 3);
        QTest::keyClick(vista->vista(), Qt::Key_Home);
        QCOMPARE(vista->paginaActual(), 1);
        const qreal antes = vista->vista()->zoomFactor();
        QTest::keyClick(vista->vista(), Qt::Key_Plus);
        QVERIFY(vista->vista()->zoomFactor() > antes);

        // Ctrl+S: the save dialog, then the file (".pdf" added).
        ui.elegirRuta(dir.filePath(QStringLiteral("copia")));
        QTest::keyClick(vista->vista(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ui.mostrados().size(), 1);
        QCOMPARE(ui.ultimo().clase, InterfazGuion::Clase::GuardarArchivo);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("copia.pdf"))));
        // Ctrl+P with no printer installed says so, without a dialog.
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(QList<ImpresoraFalsa>{});
        QTest::keyClick(vista->vista(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(ui.ultimo().clase, InterfazGuion::Clase::Mensaje);
        QCOMPARE(ui.ultimo().texto, QStringLiteral("No hay ninguna impresora instalada en este equipo.\n"
                                                   "La vista previa puede guardar el documento en PDF."));
        QCOMPARE(ui.ultimo().icono, Icono::Exclamacion);
        // With one, Ctrl+P with the printer dialog cancelled prints nothing.
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF Carta"), QSize(12240, 15840), QString(), QString()}});
        ui.aceptarImpresora(false);
        QTest::keyClick(vista->vista(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(ui.ultimo().clase, InterfazGuion::Clase::Impresora);
        QCOMPARE(ui.faltantes(), 0);
        // Gives the real list of printers back; the hook is shared by the whole process and other
        // tests would otherwise find the pretend printer.
        fuentesExternas().impresoras = nullptr;

        QTest::keyClick(vista->vista(), Qt::Key_Escape);
        // Escape closes the window and its deletion comes in a later event. The wait has to end
        // before the scripted interface is taken away, so the closing preview still finds it.
        QTRY_VERIFY(!viva);
        instalarUi(nullptr);
    }
};

// The class has Q_OBJECT and is declared in a source file, not in a header, so the output of moc
// has to be included after it or the slots and the meta-object would not link.
VELTRANO_PRUEBA(TstReporte)
#include "tst_reporte.moc"
