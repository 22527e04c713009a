// The design objects on a canvas without a database: each kind drawn from its
// record (text placed by alignment, outlines by border code, function words,
// pictures, shapes, lines) and resized by the eight grab handles.
#include "designer/lienzo/escala.h"
#include "designer/lienzo/lienzo.h"
#include "designer/objetos/bordes.h"
#include "designer/objetos/dibujoobjetos.h"
#include "designer/objetos/objetosdisenador.h"
#include "designer/objetos/panelesdiseno.h"

#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "platform/ui/interfazguion.h"

#include "registropruebas.h"

#include <QBackingStore>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Expected outline colour for border code 0, whatever colour the record holds.
const QColor kGrisContorno(128, 128, 128);
// This is the colour a record writes as "255": red is the low byte of the number, so "65280",
// which is 255 * 256, is pure green.
const QColor kRojoPrueba(255, 0, 0);
// The section pane's background in these tests: what shows through where a
// shape or a line pane is transparent.
const QColor kFondoSeccion(255, 255, 0);

// The pane as the canvas shows it: its own painting over its section's
// background.
QImage vistaObjeto(QWidget *w)
{
    // The parent supplies the background, so the pane must already be inside a section.
    const QWidget *seccion = w->parentWidget();
    QImage img(w->size(), QImage::Format_ARGB32);
    img.fill(seccion->palette().color(seccion->backgroundRole()));
    // DrawChildren without DrawWindowBackground keeps the fill above wherever the pane paints
    // nothing. With the background flag the pane's own brush could cover it and transparency could
    // not be seen.
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// How many pixels of row y (or of column x when `columna`) have the colour.
int pixelesDeColor(const QImage &img, int indice, const QColor &color, bool columna = false)
{
    // Counts exact matches, so blended pixels do not add up. A solid line along a row of 100
    // pixels gives 100, a dotted one clearly less.
    int n = 0;
    const int largo = columna ? img.height() : img.width();
    for (int i = 0; i < largo; ++i)
        n += (columna ? img.pixelColor(indice, i) : img.pixelColor(i, indice)) == color;
    return n;
}

// A geometry as a rectangle (Left, Top, Width, Height) for the tables.
QRect comoRect(const Geometria &g)
{
    // Geometria is written in braces as height, left, top, width: {300, 1500, 150, 1500} becomes
    // the rectangle at 1500, 150 with size 1500 x 300.
    return QRect(g.izquierda, g.arriba, g.ancho, g.alto);
}

// What the window shows on the screen: its backing store, as the paints
// since it was shown left it.
QImage enPantalla(QWidget &ventana)
{
    // Pending paints are let through first, then the buffer is read without asking for a new
    // paint, so areas that should have been repainted show up stale.
    QApplication::processEvents();
    // The paint device is a QImage only on platforms that draw in memory; elsewhere the cast fails
    // and a null image is returned.
    const auto *img = dynamic_cast<const QImage *>(ventana.backingStore()->paintDevice());
    return img ? img->convertToFormat(QImage::Format_RGB32) : QImage();
}

// The window drawn anew whole.
QImage dibujada(QWidget &ventana)
{
    // Uses the same format as enPantalla(), because QImage treats images of different formats as
    // unequal even when their pixels agree.
    return ventana.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Puts design objects on a shown canvas whose document lives only in memory and checks what they
// paint, pixel by pixel where needed, and where they end up. Most tests go through poner(), which
// writes a record and adds its pane; those that use the grab handles then call seleccionar(),
// because the handles act on the selection held by the document. Places are in twips and images in
// pixels, 15 twips to a pixel. Document, canvas and scripted messages are new for each data row,
// while the picture files are written once.
class TstDibujoObjetos : public QObject
{
    Q_OBJECT

    std::unique_ptr<DocumentoFormato> m_documento;
    // Built on a reference to m_documento, so it must go first. Being declared after it, it is
    // also destroyed before it when the members are.
    std::unique_ptr<Lienzo> m_lienzo;
    // Points at the scripted interface installed by init() and is not to be used after cleanup().
    InterfazGuion *m_ui = nullptr;
    // Lives as long as the test object, so the pictures serve all its tests; the folder is removed
    // with it.
    QTemporaryDir m_imagenes;

    Lienzo &lienzo() { return *m_lienzo; }

    // Object 1 of the kind in section 2 with a new object's record, the
    // columns given and that place, drawn on the canvas.
    template<typename Panel = PanelDiseno>
    Panel *poner(TipoObjeto tipo, const Geometria &g, const QHash<int, QString> &columnas = {}, int numero = 1)
    {
        DocumentoFormato &d = lienzo().documento();
        FilaFormato &f = d.objeto(tipo, 2, numero);
        // The new record replaces the whole row, so the columns given are written after it. The
        // place comes last, since it is kept in the record too, and agregarObjeto() must find
        // everything ready to draw the pane.
        f = DocumentoFormato::NuevoObjeto(tipo, numero);
        for (auto it = columnas.begin(); it != columnas.end(); ++it)
            f[it.key()] = it.value();
        d.fijarGeometria(tipo, 2, numero, g);
        auto *o = qobject_cast<Panel *>(lienzo().agregarObjeto(tipo, 2, numero));
        // QVERIFY leaves with a plain return, which a function returning a pointer does not
        // accept; the lambda gives it a void function to return from.
        [&] { QVERIFY(o); }();
        return o;
    }

    // Makes object 1 of the kind the selection of section 2.
    void seleccionar(TipoObjeto tipo)
    {
        // Handles are pressed by number without naming an object, so the document has to say which
        // one is selected. The other kinds are set to 0 to leave one object current. Object 1 of
        // the kind must already be on the canvas, as its pane is dereferenced to place the
        // handles.
        DocumentoFormato &d = lienzo().documento();
        d.SeccionActiva = 2;
        d.TipoSeleccionado = Clase(tipo).palabra;
        d.Actual.fill(0);
        d.Actual[std::size_t(IndiceTipo(tipo))] = 1;
        lienzo().MarcarSeccionActiva();
        lienzo().UbicarBordes(*lienzo().objeto(tipo, 2, 1));
        lienzo().VerBordes(true);
    }

    void escribirImagen(const QString &nombre, const QSize &tamano)
    {
        QImage img(tamano, QImage::Format_RGB32);
        img.fill(kRojoPrueba);
        // The format is named because "(Ninguna)" has no extension from which QImage could derive
        // it.
        QVERIFY(img.save(m_imagenes.filePath(nombre), "PNG"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        RegistrarPanelesDiseno();
        QVERIFY(m_imagenes.isValid());
        escribirImagen(QStringLiteral("roja.png"), {40, 20});
        // A real picture under the name that means none, so a test can tell that the name itself
        // is what keeps it from showing.
        escribirImagen(QStringLiteral("(Ninguna)"), {40, 20});
        // One pixel over the limit of 8,000 in width, and 2 in height to keep it small.
        escribirImagen(QStringLiteral("ancha.png"), {8001, 2});
        QFile rota(m_imagenes.filePath(QStringLiteral("rota.png")));
        QVERIFY(rota.open(QIODevice::WriteOnly));
        // Starts like a PNG but cannot be decoded, so the file exists and the failure comes from
        // reading it.
        rota.write("\x89PNG esto no es una imagen");
        rota.close();
        // A file past 20 MB, without writing 20 MB.
        QFile pesada(m_imagenes.filePath(QStringLiteral("pesada.png")));
        QVERIFY(pesada.open(QIODevice::WriteOnly));
        // 20 << 20 is 20,971,520 bytes, exactly 20 MB, and the extra byte puts the file just over
        // the limit.
        QVERIFY(pesada.resize((20 << 20) + 1));
        pesada.close();
    }
    void init()
    {
        // The scripted interface and the pictures folder are set before there is a canvas, so that
        // both are in place when a pane is first drawn.
        m_ui = &InterfazGuion::instalar();
        entorno().carpetas.Imagenes = m_imagenes.path();
        m_documento = std::make_unique<DocumentoFormato>(QStringLiteral("Facturas"));
        m_lienzo = std::make_unique<Lienzo>(*m_documento);
        // A fixed area, 1000 x 600 pixels in twips, keeps the results independent of the screen
        // the tests run on.
        m_lienzo->areaVisible = [] { return QSize(15000, 9000); };
        m_lienzo->resize(1100, 700);
        // Must be shown, because tests ask isVisible() of the handles and read the window's
        // backing store.
        m_lienzo->show();
        m_lienzo->AcomodarSecciones();
        // vistaObjeto() fills with this same palette role, so transparent areas come out in
        // kFondoSeccion, a colour the objects here do not use.
        QPalette paleta = m_lienzo->p[2]->palette();
        paleta.setColor(m_lienzo->p[2]->backgroundRole(), kFondoSeccion);
        m_lienzo->p[2]->setPalette(paleta);
    }
    void cleanup()
    {
        // The canvas refers to the document and goes first. The environment and the interface are
        // put back last, so nothing reaches the next test.
        m_lienzo.reset();
        m_documento.reset();
        entorno() = Entorno{};
        instalarUi(nullptr);
    }

    // ---------------------------------------------------------------- text

    void posicionTexto_data()
    {
        // In a box of 1200, a text of 500 starts at 1200 - 500 = 700 on the right and at 700 / 2 =
        // 350 in the centre. A wider text is not held at 0: 1200 - 1500 = -300, so its beginning
        // is cut and its end stays visible. Without a leading number the alignment counts as 0,
        // left.
        QTest::addColumn<QString>("alineacion");
        QTest::addColumn<int>("anchoTexto");
        QTest::addColumn<int>("izquierda");
        QTest::newRow("derecha") << "1 - JustifyRight" << 500 << 700;
        QTest::newRow("centro") << "2 - JustifyCenter" << 500 << 350;
        QTest::newRow("izquierda") << "0 - JustifyLeft" << 500 << 0;
        QTest::newRow("sin número") << "JustifyRight" << 500 << 0;
        QTest::newRow("más ancho, a la derecha") << "1 - JustifyRight" << 1500 << -300;
    }
    void posicionTexto()
    {
        QFETCH(QString, alineacion);
        QFETCH(int, anchoTexto);
        QTEST(PosicionTexto(1200, anchoTexto, int(ValorNumerico(alineacion))), "izquierda");
    }

    // On the pane the caption ends at the right edge, in the record's font
    // and text colour, on its back colour.
    void textoEnPanel()
    {
        // Columns used: 3 alignment, 16 caption, 17 text colour (red) and 12 back colour (green).
        // The pane measures 200 x 40 pixels.
        auto *o = poner<PanelEtiqueta>(TipoObjeto::Etiqueta, {600, 0, 0, 3000},
                                       {{3, "1 - JustifyRight"}, {16, "MMMM"}, {17, "255"}, {12, "65280"}});
        // Measured with the pane's own font and device, so the expected start agrees with what is
        // installed on the machine.
        const int ancho = Twips(QFontMetrics(o->letra(), o).horizontalAdvance(QStringLiteral("MMMM")));
        QCOMPARE(o->izquierdaTexto(), 3000 - ancho);
        const QImage img = vistaObjeto(o);
        // A quarter of the way across is well left of a short text placed at the right, so plain
        // back colour is expected there.
        QCOMPARE(img.pixelColor(img.width() / 4, 20), QColor(0, 255, 0));
        // Ink, in the text colour, only right of where the text starts.
        int tintaIzquierda = 0, tintaDerecha = 0, rojos = 0;
        // The outermost pixels are skipped because the outline is drawn on them and would count as
        // ink.
        for (int y = 1; y < 20; ++y) {
            for (int x = 1; x < img.width() - 1; ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c == QColor(0, 255, 0))
                    continue;
                // Smoothed letters blend red with green, so a near red counts as text colour
                // rather than only the exact one.
                rojos += c.red() > 200 && c.green() < 60;
                (x < Pixeles(o->izquierdaTexto()) - 1 ? tintaIzquierda : tintaDerecha)++;
            }
        }
        QCOMPARE(tintaIzquierda, 0);
        QVERIFY(tintaDerecha > 10);
        QVERIFY(rojos > 5);
        // Font name and size were not given to poner(), so these are the values a new object's
        // record brings.
        QCOMPARE(o->letra().family(), QStringLiteral("Arial"));
        QCOMPARE(o->letra().pointSizeF(), 8.0);
    }

    // The outline by border code and colour: grey for code 0 whatever the
    // colour (dotted for labels and images, solid for data fields and
    // functions), the code's pen in the colour otherwise.
    void contornos_data()
    {
        // The number that opens the style decides the pen: the image's "1 - Opaque" gives the same
        // solid line as the label's "1 - Solid". Code 0 ignores the colour 255 and uses grey.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("estilo");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("punteado");
        const int e = int(TipoObjeto::Etiqueta), d = int(TipoObjeto::Dato), f = int(TipoObjeto::Funcion),
                  i = int(TipoObjeto::Imagen);
        QTest::newRow("etiqueta sin borde, color 255") << e << "0 - Transparent" << kGrisContorno << true;
        QTest::newRow("etiqueta 3 - Dots") << e << "3 - Dots" << kRojoPrueba << true;
        QTest::newRow("etiqueta 1 - Solid") << e << "1 - Solid" << kRojoPrueba << false;
        QTest::newRow("etiqueta 2 - Dashes") << e << "2 - Dashes" << kRojoPrueba << true;
        QTest::newRow("dato sin borde, color 255") << d << "0 - Transparent" << kGrisContorno << false;
        QTest::newRow("dato 3 - Dots") << d << "3 - Dots" << kRojoPrueba << true;
        QTest::newRow("función sin borde") << f << "0 - Transparent" << kGrisContorno << false;
        QTest::newRow("imagen sin borde") << i << "0 - Transparent" << kGrisContorno << true;
        QTest::newRow("imagen 1 - Opaque") << i << "1 - Opaque" << kRojoPrueba << false;
    }
    void contornos()
    {
        QFETCH(int, tipo);
        QFETCH(QString, estilo);
        QFETCH(QColor, color);
        QFETCH(bool, punteado);
        const TipoObjeto t = TipoObjeto(tipo);
        const bool imagen = t == TipoObjeto::Imagen;
        if (t == TipoObjeto::Funcion)
            lienzo().documento().SeccionActiva = 2;
        // A function lives in sections 4 and 6 only.
        const int seccion = t == TipoObjeto::Funcion ? 4 : 2;
        DocumentoFormato &doc = lienzo().documento();
        // The record is written here and not through poner(), which places objects in section 2,
        // where a function cannot be.
        FilaFormato &fila = doc.objeto(t, seccion, 1);
        fila = DocumentoFormato::NuevoObjeto(t, 1);
        // Images keep style and colour in columns 12 and 11, the text kinds in 15 and 14.
        fila[imagen ? 12 : 15] = estilo;
        fila[imagen ? 11 : 14] = QStringLiteral("255");
        doc.fijarGeometria(t, seccion, 1, {600, 0, 0, 1500});
        auto *o = qobject_cast<PanelDiseno *>(lienzo().agregarObjeto(t, seccion, 1));
        QVERIFY(o);
        const QImage img = vistaObjeto(o);
        const int abajo = img.height() - 1;
        const int enColor = pixelesDeColor(img, abajo, color);
        if (punteado) {
            // On a bottom row of 100 pixels a dotted or dashed line must colour from 25 to 97 of
            // them: enough to be a line, with gaps enough not to be solid.
            QVERIFY2(enColor >= img.width() / 4 && enColor < img.width() - 2, qPrintable(QString::number(enColor)));
        } else {
            QCOMPARE(enColor, img.width());
        }
        // The left side asks something of solid outlines alone: its full height in the colour.
        QCOMPARE(pixelesDeColor(img, 0, color, true), punteado ? pixelesDeColor(img, 0, color, true) : img.height());
        QVERIFY(!o->bordePropio());
    }

    // While a handle is held a text pane shows its own plain frame; the
    // outline comes back with the release.
    void marcoPropio()
    {
        auto *o = poner<PanelDato>(TipoObjeto::Dato, {600, 0, 0, 1500}, {{15, "3 - Dots"}, {14, "255"}});
        // With false the drawn outline gives way to the pane's own frame, so the bottom row turns
        // wholly black and its red dots vanish; true brings them back.
        o->DibujarDato(false);
        QVERIFY(o->bordePropio());
        QImage img = vistaObjeto(o);
        QCOMPARE(pixelesDeColor(img, img.height() - 1, Qt::black), img.width());
        QCOMPARE(pixelesDeColor(img, img.height() - 1, kRojoPrueba), 0);
        o->DibujarDato(true);
        img = vistaObjeto(o);
        QVERIFY(pixelesDeColor(img, img.height() - 1, kRojoPrueba) > 0);
    }

    // The drawing an apply owes is that of the record and size as they were
    // applied, whatever changed before it was first needed; showing the
    // object draws it again from the record as it stands.
    void dibujoDelRegistroAplicado()
    {
        auto *o = poner<PanelEtiqueta>(TipoObjeto::Etiqueta, {600, 0, 0, 3000},
                                       {{16, "MMMM"}, {17, "255"}, {12, "65280"}});
        const QSize aplicado = o->size();
        // Caption and size are changed before anything has asked for the drawing. The first
        // dibujo() must still give the 200 x 40 one with its text, not the 300 x 60 one without.
        lienzo().documento().objeto(TipoObjeto::Etiqueta, 2, 1)[16] = QString();
        o->fijarGeometria({900, 0, 0, 4500});
        // Counts reddish pixels inside the outline, that is, pixels of the caption.
        const auto rojos = [](const QImage &img) {
            int n = 0;
            for (int y = 1; y < img.height() - 1; ++y) {
                for (int x = 1; x < img.width() - 1; ++x) {
                    const QColor c = img.pixelColor(x, y);
                    n += c.red() > 200 && c.green() < 60;
                }
            }
            return n;
        };
        QCOMPARE(o->dibujo().size(), aplicado);
        QVERIFY(rojos(o->dibujo()) > 5);
        // Drawing again takes the record as it is now: the size becomes 300 x 60 and the emptied
        // caption leaves no red.
        o->MostrarContorno();
        QCOMPARE(o->dibujo().size(), o->size());
        QCOMPARE(rojos(o->dibujo()), 0);
    }

    void palabrasFuncion_data()
    {
        // The word is what follows "Func" in the type, in capitals: "4 - FuncRCnt" gives RCNT.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("suma, sin enlazar") << "0 - FuncSum"
                                           << "No Enlazado"
                                           << "SUM(No Enlazado)";
        QTest::newRow("promedio") << "1 - FuncAv"
                                  << "precio"
                                  << "AV(precio)";
        QTest::newRow("mínimo") << "2 - FuncMin"
                                << "precio"
                                << "MIN(precio)";
        QTest::newRow("máximo") << "3 - FuncMax"
                                << "importe"
                                << "MAX(importe)";
        QTest::newRow("renglones") << "4 - FuncRCnt"
                                   << "importe"
                                   << "RCNT(importe)";
        QTest::newRow("valores") << "5 - FuncVCnt"
                                 << "importe"
                                 << "VCNT(importe)";
        QTest::newRow("desviación") << "6 - FuncSDEV"
                                    << "importe"
                                    << "SDEV(importe)";
        QTest::newRow("error estándar") << "7 - FuncSERR"
                                        << "importe"
                                        << "SERR(importe)";
        // With nothing after "Func" the word is empty in spite of the 7, so it comes from the text
        // and not from the number.
        QTest::newRow("tipo corto") << "7 - Func"
                                    << "importe"
                                    << "(importe)";
    }
    void palabrasFuncion()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, campo);
        DocumentoFormato &d = lienzo().documento();
        d.objeto(TipoObjeto::Funcion, 6, 1) = DocumentoFormato::NuevoObjeto(TipoObjeto::Funcion, 1);
        // Column 26 holds the function type and column 24 the field it works on.
        d.objeto(TipoObjeto::Funcion, 6, 1)[26] = tipo;
        d.objeto(TipoObjeto::Funcion, 6, 1)[24] = campo;
        auto *o = qobject_cast<PanelFuncion *>(lienzo().agregarObjeto(TipoObjeto::Funcion, 6, 1));
        QVERIFY(o);
        QTEST(o->texto(), "texto");
    }

    // ---------------------------------------------------------------- shapes

    // The figure over the pane's grey dotted outline; outside the figure the
    // pane shows what lies under it.
    void figuras_data()
    {
        // The pane is 80 x 40 pixels. Circle and square take the shorter side, 40, and are
        // centred, so they start at x = (80 - 40) / 2 = 20 and end at 59. The oval uses the full
        // width, which is why x = 10 is inside it but outside the circle.
        QTest::addColumn<QString>("figura");
        QTest::addColumn<QString>("relleno");
        QTest::addColumn<QString>("borde");
        QTest::addColumn<QPoint>("punto");
        QTest::addColumn<QColor>("color");
        const QColor transparente = kFondoSeccion;
        QTest::newRow("círculo relleno, centro") << "3 - Circle"
                                                 << "1 - Opaque"
                                                 << "1 - Solid" << QPoint(40, 20) << kRojoPrueba;
        QTest::newRow("círculo, fuera del círculo") << "3 - Circle"
                                                    << "1 - Opaque"
                                                    << "1 - Solid" << QPoint(10, 20) << transparente;
        QTest::newRow("círculo, borde izquierdo del círculo") << "3 - Circle"
                                                              << "1 - Opaque"
                                                              << "1 - Solid" << QPoint(20, 20) << QColor(Qt::black);
        QTest::newRow("óvalo, a lo ancho") << "2 - Oval"
                                           << "1 - Opaque"
                                           << "1 - Solid" << QPoint(10, 20) << kRojoPrueba;
        QTest::newRow("sin relleno") << "3 - Circle"
                                     << "0 - Transparent"
                                     << "1 - Solid" << QPoint(40, 20) << transparente;
        QTest::newRow("rectángulo con contorno") << "0 - Rectangle"
                                                 << "0 - Transparent"
                                                 << "1 - Solid" << QPoint(0, 20) << QColor(Qt::black);
        QTest::newRow("rectángulo sin contorno ni relleno") << "0 - Rectangle"
                                                            << "0 - Transparent"
                                                            << "0 - Transparent" << QPoint(40, 20) << transparente;
        // The points 20 and 19 lie on either side of the square's left edge, so a shift of one
        // pixel fails one of the two rows.
        QTest::newRow("cuadrado relleno, centrado") << "1 - Square"
                                                    << "1 - Opaque"
                                                    << "0 - Transparent" << QPoint(20, 1) << kRojoPrueba;
        QTest::newRow("cuadrado, fuera") << "1 - Square"
                                         << "1 - Opaque"
                                         << "0 - Transparent" << QPoint(19, 20) << transparente;
    }
    void figuras()
    {
        QFETCH(QString, figura);
        QFETCH(QString, relleno);
        QFETCH(QString, borde);
        QFETCH(QPoint, punto);
        // Columns used: 13 figure, 10 fill, 12 outline and 9 colour.
        auto *o = poner<PanelShape>(TipoObjeto::Shape, {600, 0, 0, 1200},
                                    {{13, figura}, {10, relleno}, {12, borde}, {9, "255"}});
        QCOMPARE(o->size(), QSize(80, 40));
        // An invalid colour means the pane has no background of its own, which lets the section
        // show through around the figure.
        QVERIFY(!o->fondo().isValid());
        const QImage img = vistaObjeto(o);
        QTEST(img.pixelColor(punto), "color");
        if (borde.startsWith(QLatin1Char('0'))) {
            // No figure outline anywhere: only the pane's grey dots.
            QCOMPARE(pixelesDeColor(img, 0, Qt::black, true) + pixelesDeColor(img, img.height() - 1, Qt::black), 0);
            QVERIFY(pixelesDeColor(img, 0, kGrisContorno, true) > 3);
        }
    }

    // While a handle is dragged the figure keeps its size; it fills the pane
    // again when placed.
    void figuraAlRedimensionar()
    {
        // Starts as 40 x 40 pixels and is widened to 80. DibujarBordeShape() renews the pane's
        // drawing at the new size but leaves the figure at 40; ColocarShape() is the step that
        // fits the figure to the pane.
        auto *o = poner<PanelShape>(TipoObjeto::Shape, {600, 0, 0, 600});
        o->fijarGeometria({600, 0, 0, 1200});
        o->DibujarBordeShape();
        QCOMPARE(o->dibujo().size(), QSize(80, 40));
        QCOMPARE(o->Shape->size(), QSize(40, 40));
        o->ColocarShape();
        QCOMPARE(o->Shape->size(), QSize(80, 40));
    }

    // ---------------------------------------------------------------- lines

    void lineas_data()
    {
        // puestos are pixels the line must cover and libres pixels it must leave to the
        // background. On a 100 x 50 pane the slant is told by which pair of opposite corners is
        // coloured.
        QTest::addColumn<QString>("inclinacion");
        QTest::addColumn<QString>("borde");
        QTest::addColumn<int>("alto");
        QTest::addColumn<QList<QPoint>>("puestos");
        QTest::addColumn<QList<QPoint>>("libres");
        QTest::addColumn<QColor>("color");
        using L = QList<QPoint>;
        QTest::newRow("0 - SlandNWSE") << "0 - SlandNWSE"
                                       << "1 - Solid" << 750 << L{{0, 0}, {99, 49}} << L{{99, 0}, {0, 49}}
                                       << QColor(kRojoPrueba);
        QTest::newRow("1 - SlandNEWS") << "1 - SlandNEWS"
                                       << "1 - Solid" << 750 << L{{99, 0}, {0, 49}} << L{{0, 0}, {99, 49}}
                                       << QColor(kRojoPrueba);
        // A height of 0 still gets one row of pixels, so the line can be seen and picked; slant no
        // longer matters.
        QTest::newRow("alto 0: una línea visible")
            << "1 - SlandNEWS"
            << "1 - Solid" << 0 << L{{0, 0}, {40, 0}, {99, 0}} << L{} << QColor(kRojoPrueba);
        QTest::newRow("sin borde: gris punteado")
            << "0 - SlandNWSE"
            << "0 - Transparent" << 750 << L{{0, 0}} << L{{99, 0}} << kGrisContorno;
    }
    void lineas()
    {
        QFETCH(QString, inclinacion);
        QFETCH(QString, borde);
        QFETCH(int, alto);
        QFETCH(QList<QPoint>, puestos);
        QFETCH(QList<QPoint>, libres);
        QFETCH(QColor, color);
        // Columns used: 11 slant, 10 border style and 9 colour.
        auto *o = poner<PanelLinea>(TipoObjeto::Linea, {alto, 0, 0, 1500},
                                    {{11, inclinacion}, {10, borde}, {9, "255"}});
        const QImage img = vistaObjeto(o);
        for (const QPoint &p : puestos)
            QVERIFY2(img.pixelColor(p) == color, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        for (const QPoint &p : libres)
            QCOMPARE(img.pixelColor(p), kFondoSeccion);
        // A solid line leaves no gap between its ends.
        if (borde.startsWith(QLatin1Char('1'))) {
            const bool descendente = inclinacion.startsWith(QLatin1Char('0'));
            for (int x = 0; x < img.width(); ++x) {
                // Height of the ideal line at column x. For x = 50 going down on 100 x 50 it is 50
                // * 49 / 99 = 24.7, so row 24 or row 25 may hold the pixel, whichever way the
                // drawing rounds. For a height of 0 both rows are 0.
                const double y = (descendente ? x : img.width() - 1 - x) * double(img.height() - 1) / (img.width() - 1);
                const int y0 = int(y), y1 = std::min(y0 + 1, img.height() - 1);
                QVERIFY2(img.pixelColor(x, y0) == color || img.pixelColor(x, y1) == color,
                         qPrintable(QString::number(x)));
            }
        }
        // The record keeps what it holds.
        QCOMPARE(o->registro()[4], QString::number(alto));
        if (borde.startsWith(QLatin1Char('0'))) {
            int grises = 0;
            for (int x = 0; x < 100; ++x)
                grises += img.pixelColor(x, x / 2) == kGrisContorno;
            QVERIFY(grises > 10 && grises < 90);
        }
    }

    // ---------------------------------------------------------------- pictures

    // A 40 x 20 picture in a 100 x 60 pane, by alignment and size mode.
    void imagenes_data()
    {
        // Centred, the picture goes to (100 - 40) / 2 = 30 and (60 - 20) / 2 = 20. On the right it
        // starts at 59, one pixel short of 100 - 40, while at the bottom it starts at 60 - 20 = 40
        // exactly. An alignment above 8 falls back to the top left corner, and stretching ignores
        // the alignment.
        QTest::addColumn<QString>("alineacion");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QRect>("lugar");
        QTest::newRow("8 - Center") << "8 - Center"
                                    << "0 - SizeClip" << QRect(30, 20, 40, 20);
        QTest::newRow("2 - TopRight") << "2 - TopRight"
                                      << "0 - SizeClip" << QRect(59, 0, 40, 20);
        QTest::newRow("4 - BottomRight") << "4 - BottomRight"
                                         << "0 - SizeClip" << QRect(59, 40, 40, 20);
        QTest::newRow("6 - BottomLeft") << "6 - BottomLeft"
                                        << "0 - SizeClip" << QRect(0, 40, 40, 20);
        QTest::newRow("fuera de 0 a 8") << "9 - Otra"
                                        << "0 - SizeClip" << QRect(0, 0, 40, 20);
        QTest::newRow("2 - SizeZoom como recorte") << "8 - Center"
                                                   << "2 - SizeZoom" << QRect(30, 20, 40, 20);
        QTest::newRow("1 - SizeStretch") << "2 - TopRight"
                                         << "1 - SizeStretch" << QRect(0, 0, 100, 60);
    }
    void imagenes()
    {
        QFETCH(QString, alineacion);
        QFETCH(QString, modo);
        QFETCH(QRect, lugar);
        // Columns used: 13 file name, 14 alignment and 15 size mode.
        auto *o = poner<PanelImagen>(TipoObjeto::Imagen, {900, 0, 0, 1500},
                                     {{13, "roja.png"}, {14, alineacion}, {15, modo}});
        QCOMPARE(o->Imagen->geometry(), lugar);
        const QImage img = vistaObjeto(o);
        QCOMPARE(img.pixelColor(lugar.topLeft()), kRojoPrueba);
        QCOMPARE(img.pixelColor(lugar.bottomRight()), kRojoPrueba);
        // The pixel diagonally before the picture's corner shows that it does not start earlier.
        // At the top or left edge that pixel is off the pane, as with (58, -1), and there is
        // nothing to check.
        const QPoint fuera = lugar.topLeft() - QPoint(1, 1);
        if (QRect(0, 0, 100, 60).contains(fuera))
            QVERIFY(img.pixelColor(fuera) != kRojoPrueba);
        QVERIFY(o->sobreImagen(lugar.center()));
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // A picture that is not shown: the record keeps its name, except for a
    // file that is no picture, which shows the failure and leaves "(Ninguna)".
    void imagenesNoMostradas_data()
    {
        // An icono of -1 stands for no message. A missing file is passed over in silence, while
        // one that is too large or whose name has a path is refused with a warning and keeps its
        // name in the record.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("icono");
        QTest::addColumn<QString>("despues");
        const int ninguno = -1;
        QTest::newRow("(Ninguna) con un archivo de ese nombre") << "(Ninguna)" << ninguno << "(Ninguna)";
        QTest::newRow("archivo que falta") << "falta.png" << ninguno << "falta.png";
        // The one case here that changes the record: a name left in place is replaced by
        // "(Ninguna)" after the critical message.
        QTest::newRow("archivo dañado") << "rota.png" << int(Icono::Critico) << "(Ninguna)";
        QTest::newRow("más de 8,000 pixeles") << "ancha.png" << int(Icono::Exclamacion) << "ancha.png";
        QTest::newRow("más de 20 MB") << "pesada.png" << int(Icono::Exclamacion) << "pesada.png";
        QTest::newRow("con ..") << "../roja.png" << int(Icono::Exclamacion) << "../roja.png";
        QTest::newRow("con carpeta") << "sub/roja.png" << int(Icono::Exclamacion) << "sub/roja.png";
    }
    void imagenesNoMostradas()
    {
        QFETCH(QString, nombre);
        QFETCH(int, icono);
        auto *o = poner<PanelImagen>(TipoObjeto::Imagen, {900, 0, 0, 1500}, {{13, nombre}});
        QVERIFY(o->Imagen->imagen().isNull());
        QVERIFY(!o->sobreImagen(QPoint(50, 30)));
        QTEST(o->registro()[13], "despues");
        // Silent cases end here, as there is no last message to look at.
        if (icono < 0) {
            QCOMPARE(m_ui->mostrados().size(), 0);
            return;
        }
        QCOMPARE(m_ui->mostrados().size(), 1);
        QCOMPARE(int(m_ui->ultimo().icono), icono);
        QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Veltrano"));
        QVERIFY2(m_ui->ultimo().texto.contains(nombre), qPrintable(m_ui->ultimo().texto));
        // Shown again, a refused picture is not said twice.
        o->ColocarImagen();
        QCOMPARE(m_ui->mostrados().size(), 1);
    }

    // ---------------------------------------------------------------- property rows

    // Each kind's rows grouped under their categories: row k shows record
    // column k, but for the Datos rows of data fields and functions.
    void filasPropiedades_data()
    {
        // ultima is the last row of the box and categorias the rows taken by category headings,
        // which count as rows themselves.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("ultima");
        QTest::addColumn<QList<int>>("categorias");
        using L = QList<int>;
        QTest::newRow("Etiqueta") << int(TipoObjeto::Etiqueta) << 20 << L{1, 4, 9, 11, 19};
        QTest::newRow("Dato") << int(TipoObjeto::Dato) << 22 << L{1, 4, 9, 11, 18, 20};
        QTest::newRow("Función") << int(TipoObjeto::Funcion) << 23 << L{1, 4, 9, 11, 18, 20};
        QTest::newRow("Imagen") << int(TipoObjeto::Imagen) << 16 << L{1, 3, 8};
        QTest::newRow("Shape") << int(TipoObjeto::Shape) << 14 << L{1, 3, 8};
        QTest::newRow("Línea") << int(TipoObjeto::Linea) << 12 << L{1, 3, 8};
    }
    void filasPropiedades()
    {
        QFETCH(int, tipo);
        // Rows of the Datos category do not follow the record's column numbers, so they are looked
        // up by title. A title not in this table gives 0 and fails, since property rows start at
        // 2.
        const QHash<QString, int> datos{
            {QStringLiteral("Dato"), 21}, {QStringLiteral("Formato"), 22}, {QStringLiteral("Función"), 23}};
        int fila = 0;
        QString categoria;
        QList<int> categorias;
        for (const FilaPropiedad &p : FilasPropiedades(TipoObjeto(tipo))) {
            // A heading is counted when the category changes from the previous property. For a
            // label, heading 1 is followed by columns 2 and 3 and then heading 4. A category split
            // in two would be counted twice and fail the list.
            if (p.categoria != categoria) {
                categoria = p.categoria;
                categorias << ++fila;
            }
            ++fila;
            QCOMPARE(fila, p.categoria == QLatin1String("Datos") ? datos.value(p.titulo) : p.columna);
        }
        QTEST(fila, "ultima");
        QTEST(categorias, "categorias");
        QCOMPARE(FilasPropiedades(TipoObjeto(tipo)).constFirst().titulo, QStringLiteral("(Nombre)"));
    }

    // ---------------------------------------------------------------- handles

    void moverBorde_data()
    {
        // movido is the part of the displacement that was applied, 0 on an axis whose change was
        // refused.
        QTest::addColumn<int>("borde");
        QTest::addColumn<QPoint>("desplazamiento");
        QTest::addColumn<QRect>("despues");
        QTest::addColumn<QPoint>("movido");
        const QRect g(1500, 150, 1500, 300);
        // Handle 2 moves the top edge alone: top 150 + 200 = 350, height 300 - 200 = 100, and the
        // 7 across is ignored.
        QTest::newRow("2 arriba, hacia abajo") << 2 << QPoint(7, 200) << QRect(1500, 350, 1500, 100) << QPoint(0, 200);
        // A displacement that would leave a height of 0 is refused whole, not shortened to the
        // last valid size.
        QTest::newRow("2 pasado del fondo") << 2 << QPoint(0, 300) << g << QPoint(0, 0);
        QTest::newRow("1 arriba y a la izquierda")
            << 1 << QPoint(-300, -100) << QRect(1200, 50, 1800, 400) << QPoint(-300, -100);
        // The axes are judged apart: 1500 - 1600 is negative, so the width stays, while the height
        // still grows by 50.
        QTest::newRow("5 a la izquierda pasado del borde izquierdo")
            << 5 << QPoint(-1600, 50) << QRect(1500, 150, 1500, 350) << QPoint(0, 50);
        QTest::newRow("3 arriba y a la derecha")
            << 3 << QPoint(100, -100) << QRect(1500, 50, 1600, 400) << QPoint(100, -100);
        // A width of 1 is the least that is accepted.
        QTest::newRow("4 derecha") << 4 << QPoint(-1499, 9) << QRect(1500, 150, 1, 300) << QPoint(-1499, 0);
        QTest::newRow("6 abajo hasta 0") << 6 << QPoint(0, -300) << g << QPoint(0, 0);
        QTest::newRow("7 abajo y a la izquierda")
            << 7 << QPoint(-100, 100) << QRect(1400, 150, 1600, 400) << QPoint(-100, 100);
        QTest::newRow("8 izquierda pasada del borde derecho") << 8 << QPoint(1500, 0) << g << QPoint(0, 0);
    }
    void moverBorde()
    {
        QFETCH(int, borde);
        QFETCH(QPoint, desplazamiento);
        QPoint movido;
        const Geometria g = MoverBorde(borde, {300, 1500, 150, 1500}, desplazamiento.x(), desplazamiento.y(), movido);
        QTEST(comoRect(g), "despues");
        QTEST(movido, "movido");
    }

    // Handle 2 dragged down past the bottom: the top edge follows until the
    // height would reach 0, stays there, and follows again when the pointer
    // comes back far enough.
    void bordeArribaPasadoDelFondo()
    {
        auto *o = poner(TipoObjeto::Etiqueta, {300, 1500, 150, 1500});
        seleccionar(TipoObjeto::Etiqueta);
        BordesObjeto &b = BordesObjeto::De(lienzo());
        // Points are twips within the section. Handle 2 is pressed at the middle of the top edge,
        // 1500 + 750 across. The bottom edge stays at 150 + 300 = 450 throughout.
        b.Presionar(2, Qt::LeftButton, {2250, 150});
        b.Mover({2250, 550});
        QCOMPARE(comoRect(o->geometria()), QRect(1500, 150, 1500, 300));
        b.Mover({2250, 350});
        QCOMPARE(comoRect(o->geometria()), QRect(1500, 350, 1500, 100));
        // 550 lies below the bottom edge again, so the top stays where the last valid move left
        // it, at 350, and does not return to 150.
        b.Mover({2250, 550});
        QCOMPARE(comoRect(o->geometria()), QRect(1500, 350, 1500, 100));
        // Back above 450 the edge follows the pointer at once: top 400, height 450 - 400 = 50.
        b.Mover({2250, 400});
        QCOMPARE(comoRect(o->geometria()), QRect(1500, 400, 1500, 50));
        b.Soltar();
        QCOMPARE(comoRect(lienzo().documento().geometria(TipoObjeto::Etiqueta, 2, 1)), QRect(1500, 400, 1500, 50));
    }

    // The release ends inside the band as a drop does; the left button's
    // pointer stays inside the band while it moves, another button's not.
    void soltarDentro_data()
    {
        // Handle 1 goes from (1500, 150) to (-600, -300). With the left button the pointer stops
        // at (0, 0), which gives 3000 x 450. With the right one the object grows by 2100 and 450
        // to 3600 x 750 at (-600, -300), and the release then moves it to (0, 0) without changing
        // its size.
        QTest::addColumn<int>("boton");
        QTest::addColumn<QRect>("despues");
        QTest::newRow("botón izquierdo") << int(Qt::LeftButton) << QRect(0, 0, 3000, 450);
        QTest::newRow("botón derecho") << int(Qt::RightButton) << QRect(0, 0, 3600, 750);
    }
    void soltarDentro()
    {
        QFETCH(int, boton);
        auto *o = poner(TipoObjeto::Imagen, {300, 1500, 150, 1500});
        seleccionar(TipoObjeto::Imagen);
        BordesObjeto &b = BordesObjeto::De(lienzo());
        b.Presionar(1, Qt::MouseButton(boton), {1500, 150});
        // During a left button resize the pressed handle alone stays in view; another button
        // leaves the eight showing.
        const int visibles = int(std::count_if(lienzo().Border.begin(), lienzo().Border.end(),
                                               [&](QWidget *w) { return w->isVisibleTo(lienzo().p[2]); }));
        QCOMPARE(visibles, boton == Qt::LeftButton ? 1 : 8);
        b.Mover({-600, -300});
        b.Soltar();
        QFETCH(QRect, despues);
        QCOMPARE(comoRect(o->geometria()), despues);
        QCOMPARE(comoRect(lienzo().documento().geometria(TipoObjeto::Imagen, 2, 1)), despues);
        for (QWidget *w : lienzo().Border)
            QVERIFY(w->isVisibleTo(lienzo().p[2]));
        // The first handle sits 35 twips up and left of the object's corner, so it must have
        // followed the object to its final place.
        QCOMPARE(lienzo().Border[0]->pos(), QPoint(Pixeles(despues.x() - 35), Pixeles(despues.y() - 35)));
        QVERIFY(!b.Redimensionando);
    }

    // A release lost to another window (the pressed handle hidden) ends
    // the resize where the object is.
    void soltarPerdido()
    {
        auto *o = poner(TipoObjeto::Dato, {300, 1500, 150, 1500});
        seleccionar(TipoObjeto::Dato);
        BordesObjeto &b = BordesObjeto::De(lienzo());
        // Border counts from 0, so index 5 is handle 6, the one for the bottom edge.
        QWidget *asa = lienzo().Border[5];
        QTest::mousePress(asa, Qt::LeftButton, {}, asa->rect().center());
        QVERIFY(b.Redimensionando);
        QTest::mouseMove(asa, asa->rect().center() + QPoint(0, 6));
        // Hiding the pressed handle stands for the lost release: no release event is sent, yet the
        // resize must end by itself.
        asa->hide();
        QVERIFY(!b.Redimensionando);
        QCOMPARE(lienzo().documento().geometria(TipoObjeto::Dato, 2, 1), o->geometria());
        // Six pixels down are 90 twips, so the height is 300 + 90 = 390: the move made before the
        // loss is kept.
        QCOMPARE(o->geometria().alto, 390);
        QVERIFY(!o->bordePropio());
    }

    // An object being dragged or resized shows, on the screen as well, as
    // it would at that place and size in its section with its handles
    // hidden: over the objects under it, clipped at its band's edge, and
    // with all eight handles shown for another button's resize. Dropped or
    // released, it stands at the front of its section, its handles above.
    void enMovimientoComoEnSuSeccion_data()
    {
        // arrastre chooses between dragging the object and resizing it by handle 5; punto is where
        // the pointer goes, in two rows far beyond the right edge.
        QTest::addColumn<bool>("arrastre");
        QTest::addColumn<int>("boton");
        QTest::addColumn<QPoint>("punto");
        QTest::newRow("arrastre sobre otros objetos") << true << int(Qt::LeftButton) << QPoint(900, 150);
        QTest::newRow("arrastre pasado del borde derecho") << true << int(Qt::LeftButton) << QPoint(8500, 0);
        QTest::newRow("redimensión con el botón izquierdo") << false << int(Qt::LeftButton) << QPoint(3600, 600);
        QTest::newRow("redimensión con otro botón") << false << int(Qt::RightButton) << QPoint(11000, 600);
    }
    void enMovimientoComoEnSuSeccion()
    {
        QFETCH(bool, arrastre);
        QFETCH(int, boton);
        QFETCH(QPoint, punto);
        // The label is added last, so it stands in front of the other three, which it partly
        // covers as it moves.
        poner(TipoObjeto::Shape, {600, 2000, 0, 1200}, {{13, "1"}});
        poner(TipoObjeto::Imagen, {600, 1000, 100, 900}, {{13, "roja.png"}});
        poner(TipoObjeto::Dato, {300, 2600, 300, 1500});
        auto *o = poner(TipoObjeto::Etiqueta, {300, 1500, 150, 1500});
        seleccionar(TipoObjeto::Etiqueta);
        // Paints the window once before the action, so what the buffer shows later depends on the
        // repaints the movement itself asked for.
        enPantalla(lienzo());
        BordesObjeto &b = BordesObjeto::De(lienzo());
        if (arrastre) {
            lienzo().TomarObjeto(*o, Qt::MouseButton(boton), 0, 0);
            lienzo().MoverObjeto(*o, punto.x(), punto.y());
        } else {
            b.Presionar(5, Qt::MouseButton(boton), {3000, 450});
            b.Mover(punto);
        }
        // While it moves, the pane is held by another parent than the section; that is why
        // clipping and stacking have to be compared with the real thing.
        QVERIFY(o->parentWidget() != lienzo().p[2]);
        // The screen is read before the full redraw, which is the reference and must not influence
        // it.
        const QImage pantalla = enPantalla(lienzo());
        const QImage moviendo = dibujada(lienzo());
        // Returned to its section at the same place, the object gives the expected image, and the
        // three pictures must be equal.
        lienzo().devolverObjeto(*o);
        QCOMPARE(o->parentWidget(), lienzo().p[2]);
        const QImage enSeccion = dibujada(lienzo());
        QCOMPARE(pantalla, enSeccion);
        QCOMPARE(moviendo, enSeccion);
        QCOMPARE(enPantalla(lienzo()), enSeccion);
        // The drag goes on from where it was.
        if (arrastre) {
            // After the comparison the object is back in the section, so moving it again must also
            // cope with taking it out once more.
            lienzo().MoverObjeto(*o, 0, 0);
            lienzo().SoltarObjeto(*o);
        } else {
            b.Soltar();
        }
        QCOMPARE(o->parentWidget(), lienzo().p[2]);
        // Qt keeps child widgets in stacking order, back to front. The four objects take places 0
        // to 3, with the moved one last, and the eight handles follow from 4 to 11.
        const QObjectList hijos = lienzo().p[2]->children();
        QCOMPARE(hijos.size(), 4 + 8);
        QCOMPARE(hijos.at(3), o);
        for (std::size_t i = 0; i < 8; ++i) {
            QCOMPARE(hijos.at(4 + qsizetype(i)), lienzo().Border[i]);
            QVERIFY(lienzo().Border[i]->isVisible());
        }
        QCOMPARE(enPantalla(lienzo()), dibujada(lienzo()));
    }

    // A picture sent behind the other objects stays behind them while it is
    // resized, on the screen as well.
    void alFondoAlRedimensionar()
    {
        poner(TipoObjeto::Etiqueta, {300, 1500, 150, 1500});
        auto *o = poner(TipoObjeto::Imagen, {600, 1000, 100, 900}, {{13, "roja.png"}});
        seleccionar(TipoObjeto::Imagen);
        // lower() puts the picture first among the section's children, the place checked both
        // during the resize and after it.
        o->lower();
        enPantalla(lienzo());
        BordesObjeto &b = BordesObjeto::De(lienzo());
        // The press is at the bottom right corner, (1000 + 900, 100 + 600). Moving by 600 and 50
        // gives 1500 x 650.
        b.Presionar(5, Qt::LeftButton, {1900, 700});
        b.Mover({2500, 750});
        QCOMPARE(comoRect(o->geometria()), QRect(1000, 100, 1500, 650));
        QCOMPARE(lienzo().p[2]->children().constFirst(), o);
        QCOMPARE(enPantalla(lienzo()), dibujada(lienzo()));
        b.Soltar();
        QCOMPARE(lienzo().p[2]->children().constFirst(), o);
    }

    // With the mouse on handle 5: the label shows its own frame while the
    // handle is held, is not redrawn during the moves, and takes its
    // outline, place and size at the release; a line is redrawn at every
    // move.
    void redimensionarConRaton_data()
    {
        // redibujada tells whether the kind is drawn anew during the moves or only at the release.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("redibujada");
        QTest::newRow("etiqueta") << int(TipoObjeto::Etiqueta) << false;
        QTest::newRow("línea") << int(TipoObjeto::Linea) << true;
    }
    void redimensionarConRaton()
    {
        QFETCH(int, tipo);
        QFETCH(bool, redibujada);
        const TipoObjeto t = TipoObjeto(tipo);
        auto *o = poner(t, {300, 1500, 150, 1500});
        seleccionar(t);
        BordesObjeto::De(lienzo());
        lienzo().UbicarBordes(*o);
        lienzo().VerBordes(true);
        // Index 4 is handle 5, the bottom right corner. The events go to the handle widget itself,
        // so its own mouse handling is tested and not just Presionar() and Mover().
        QWidget *asa = lienzo().Border[4];
        const QPoint centro = asa->rect().center();
        QTest::mousePress(asa, Qt::LeftButton, {}, centro);
        // The plain frame replaces the label's outline for the length of the resize; a line has no
        // use for it and keeps its own drawing.
        QCOMPARE(o->bordePropio(), t == TipoObjeto::Etiqueta);
        QVERIFY(asa->isVisible());
        QVERIFY(!lienzo().Border[0]->isVisible());
        QTest::mouseMove(asa, centro + QPoint(10, 4));
        // Ten and four pixels are 150 and 60 twips, so 1500 x 300 becomes 1650 x 360.
        QCOMPARE(comoRect(o->geometria()), QRect(1500, 150, 1650, 360));
        // The geometry has changed for both kinds, but the label still has its drawing of 100 x
        // 20, while the line already has one of 110 x 24.
        QCOMPARE(o->dibujo().size(), redibujada ? QSize(110, 24) : QSize(100, 20));
        QTest::mouseRelease(asa, Qt::LeftButton, {}, centro);
        QVERIFY(!o->bordePropio());
        // The release settles what the moves left pending: the label's drawing reaches the new
        // size and the document receives the geometry.
        QCOMPARE(o->dibujo().size(), QSize(110, 24));
        QCOMPARE(comoRect(lienzo().documento().geometria(t, 2, 1)), QRect(1500, 150, 1650, 360));
        QVERIFY(lienzo().Border[0]->isVisible());
    }
};

// The class is declared in a source file, so its moc output has to be included here, after the
// class.
VELTRANO_PRUEBA(TstDibujoObjetos)
#include "tst_dibujoobjetos.moc"
