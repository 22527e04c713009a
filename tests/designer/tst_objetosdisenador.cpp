// The design objects in the designer window on a company database: the add
// of each kind from the Controles menu and the tool bar, its record and
// object-list entry, the clicks, double-clicks and stacking of the panes, a
// stored format's objects drawn by kind, and the demo company's format.
#include "designer/accionesdisenador.h"
#include "designer/frmreporte.h"
#include "designer/lienzo/escala.h"
#include "designer/objetos/accionesobjetos.h"
#include "designer/objetos/instalarobjetos.h"
#include "designer/objetos/objetosdisenador.h"
#include "designer/objetos/panelesdiseno.h"

#include "fiscal/demo/seriesdemo.h"
#include "printing/formatos/formatodemo.h"
#include "printing/formatos/guardadoformato.h"

#include "../printing/formatoprueba.h"
#include "empresademo.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

// Drives a real designer window with simulated menu choices, button presses and mouse events, then
// compares the document's records, the object list and the panes on the canvas. Before a test,
// init builds a session and clears the program-wide current format, and cleanup takes the session
// down after it. The tests open a window through abrir, make a section active and add objects,
// since an add depends on the active section. Results are read back by kind, section and number.
// Messages are read from the session's scripted interface, and double-click requests from m_filas,
// which a program-wide hook fills.
class TstObjetosDisenador : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Holds roja.png for the image tests. The folder and its contents go when the test object is
    // destroyed, so the picture outlives the session of a single test.
    QTemporaryDir m_imagenes;
    QTemporaryDir m_instalacion;
    // The cell-button rows the double-clicks asked for.
    QList<int> m_filas;

    // Dereferences m_sesion, so it can be called only between init and the reset in cleanup.
    InterfazGuion &guion() { return m_sesion->ui(); }

    // The key has to be in the program's current format before the window is constructed;
    // formatoGuardado and formatoDemo rely on this to open a stored format. The caller owns the
    // window, which closes when the returned pointer goes out of scope.
    std::unique_ptr<FrmReporte> abrir(const QString &clave = QStringLiteral("Facturas"))
    {
        FormatoActualPrograma().Clave = clave;
        auto v = std::make_unique<FrmReporte>();
        v->resize(1024, 768);
        v->show();
        // QVERIFY expands to a bare return on failure, which would not compile in a function that
        // returns a pointer, hence the lambda. A failure is recorded, but abrir still carries on
        // and returns the window.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(v.get())); }();
        return v;
    }

    // Sets the section number first, because SeleccionarSeccion takes no argument. An add leaves
    // the new object selected in place of the section, so tests that add several objects call this
    // again before the next one.
    static void activar(FrmReporte &v, int seccion)
    {
        v.Documento.SeccionActiva = seccion;
        v.SeleccionarSeccion();
    }

    // The kind's item of the Controles menu.
    static void agregarDeMenu(FrmReporte &v, TipoObjeto tipo) { v.mnuRte10->actions().at(IndiceTipo(tipo))->trigger(); }

    // Gives null both when there is no such pane and when the pane is not a PanelDiseno, so a
    // QVERIFY on the result checks existence and class together.
    static PanelDiseno *panel(FrmReporte &v, TipoObjeto tipo, int seccion, int numero)
    {
        return qobject_cast<PanelDiseno *>(v.Canvas->objeto(tipo, seccion, numero));
    }

    // The object panes of the section, back to front.
    static QList<QObject *> apilados(FrmReporte &v, int seccion)
    {
        // Qt keeps child widgets in stacking order: raise() moves one to the end of children() and
        // lower() to the start. Thus constFirst() of the result is the rearmost object and
        // constLast() the front one. The cast leaves out children that are not objects, such as
        // the handles.
        QList<QObject *> r;
        for (QObject *h : v.Canvas->p[std::size_t(seccion)]->children())
            if (qobject_cast<PanelObjeto *>(h))
                r << h;
        return r;
    }

    // Joins the record's columns from 1 on, so the first value in an expected string is column 1.
    // For a new label, "A" is column 1, the height 210 column 5 and the caption column 16, the
    // same numbers the other tests use to change a record.
    static QString registro(const FrmReporte &v, TipoObjeto tipo, int seccion, int numero)
    {
        const FilaFormato &f = v.Documento.objeto(tipo, seccion, numero);
        QStringList r;
        for (int c = 1; c < f.columnas(); ++c)
            r << f[c];
        return r.join(QLatin1Char('|'));
    }

private Q_SLOTS:
    // Runs once for the whole class, so what it installs is shared by the tests. The object kinds
    // have to be installed before the first window adds anything.
    void initTestCase()
    {
        EmpezarInstalacionDePrueba(m_instalacion);
        InstalarObjetosDisenador();
        QVERIFY(m_imagenes.isValid());
        // The size matters to the tests that click on and beside the picture: a new image pane is
        // 600 units square, which is 40 by 40 pixels at 15 units a pixel, so this picture fills
        // its width but only half its height.
        QImage roja(40, 20, QImage::Format_RGB32);
        roja.fill(Qt::red);
        QVERIFY(roja.save(m_imagenes.filePath(QStringLiteral("roja.png")), "PNG"));
    }
    // Runs before each test and each data row. The current format and the double-click hook are
    // program-wide, so they are set anew here; otherwise a key or a row from an earlier test would
    // carry over.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().sesion.Equipo = QStringLiteral("EQUIPO1");
        // Records name a picture by its file name alone, as in "roja.png", so the images folder
        // has to point at the temporary one.
        entorno().carpetas.Imagenes = m_imagenes.path();
        FormatoActualPrograma() = FormatoActual{};
        m_filas.clear();
        // A wrong column fails the QCOMPARE and leaves the lambda before the row is stored, so a
        // later comparison of m_filas fails as well.
        AccionPulsarBotonPropiedad() = [this](FrmReporte *, int fila, int columna) {
            QCOMPARE(columna, 3);
            m_filas << fila;
        };
    }
    void cleanup()
    {
        // The hook captures this test object and is program-wide, so it is removed before anything
        // else here can fail and return early.
        AccionPulsarBotonPropiedad() = nullptr;
        // Has to come before the reset, because guion() reads the session.
        QCOMPARE(guion().faltantes(), 0);
        m_sesion.reset();
    }

    // ---------------------------------------------------------------- adding

    // Without an active section (for a Función, without section 4 or 6)
    // an add shows its warning and makes nothing.
    void sinSeccion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("seccion");
        QTest::addColumn<QString>("aviso");
        const QString ninguna = QStringLiteral("Se requiere que una sección esté activa para agregar el control");
        const QString funcion = QStringLiteral("Se requiere que la sección 4 o 6 esté activa para agregar el control");
        // A section of -1 stands for none active. The rows come from the list of kinds, so a kind
        // added to that list is tested here without a change; the two rows after the loop cover
        // Función in sections that exist but do not take it.
        for (const ClaseObjeto &c : ClasesObjeto())
            QTest::newRow(qPrintable(c.palabra + QStringLiteral(" sin sección")))
                << int(c.tipo) << -1 << (c.tipo == TipoObjeto::Funcion ? funcion : ninguna);
        QTest::newRow("Función en la sección 3") << int(TipoObjeto::Funcion) << 3 << funcion;
        QTest::newRow("Función en la sección 5") << int(TipoObjeto::Funcion) << 5 << funcion;
    }
    void sinSeccion()
    {
        QFETCH(int, tipo);
        QFETCH(int, seccion);
        auto v = abrir();
        if (seccion >= 0)
            activar(*v, seccion);
        // The report chosen after a section: no title bar is active any more.
        else {
            // Section 2 is made active first, so the row tests that choosing the report takes the
            // active section away, and not just the state of a newly opened window.
            activar(*v, 2);
            v->SeleccionarReporte();
        }
        agregarDeMenu(*v, TipoObjeto(tipo));
        QCOMPARE(guion().mostrados().size(), 1);
        QTEST(guion().ultimo().texto, "aviso");
        QCOMPARE(guion().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(guion().ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(v->Canvas->cuentaObjetos(), 0);
        // An untouched format has 8 entries in the object list, so an unchanged count shows that
        // the refused add left no entry behind. A successful add makes it 9, as agregar checks.
        QCOMPARE(v->Documento.Controles.size(), 8);
        for (int s = 0; s < kSeccionesFormato; ++s)
            QVERIFY(!TipoEnSeccion(TipoObjeto(tipo), s) || !v->Documento.objeto(TipoObjeto(tipo), s, 1).enUso());
    }

    // A new object from the tool bar: its record as a new object's, with the
    // pane's place (a line at Top 120, 1200 wide and 0 high), its entry,
    // selected, its pane in its section at its add-time place and size,
    // drawn at once in its record's colours, with the handles around it.
    void agregar_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("seccion");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("entrada");
        // The place is in the record's units, not pixels, and is written left, top, width, height,
        // while the records hold height, left, top, width. The line's "0|0|120|1200" is therefore
        // QRect(0, 120, 1200, 0).
        QTest::addColumn<QRect>("lugar");
        QTest::newRow("Etiqueta")
            << int(TipoObjeto::Etiqueta) << 2
            << "A|Etiqueta1|0 - JustifyLeft||210|0|0|1200||No||16777215|0 - Transparent|0|0 - Transparent|"
               "Etiqueta1|0|Si||Arial|No|No|8"
            << "Sección 2 - Etiqueta1" << QRect(0, 0, 1200, 210);
        QTest::newRow("Dato") << int(TipoObjeto::Dato) << 3
                              << "A|Dato1|0 - JustifyLeft||210|0|0|1200||No||16777215|0 - Transparent|0|"
                                 "0 - Transparent|0|Si||Arial|No|No|8||No Enlazado|"
                              << "Sección 3 - Dato1" << QRect(0, 0, 1200, 210);
        QTest::newRow("Imagen") << int(TipoObjeto::Imagen) << 0
                                << "A|Imagen1||600|0|0|600||16777215|0 - Transparent|0|0 - Transparent|(Ninguna)|"
                                   "8 - Center|0 - SizeClip|Si"
                                << "Sección 0 - Imagen1" << QRect(0, 0, 600, 600);
        QTest::newRow("Shape") << int(TipoObjeto::Shape) << 5
                               << "A|Shape1||600|0|0|600||16777215|0 - Transparent|0|1 - Solid|4 - RoundedRectangle|Si"
                               << "Sección 5 - Shape1" << QRect(0, 0, 600, 600);
        QTest::newRow("Línea") << int(TipoObjeto::Linea) << 0 << "A|Línea1||0|0|120|1200||0|1 - Solid|0 - SlandNWSE|Si"
                               << "Sección 0 - Línea1" << QRect(0, 120, 1200, 0);
        QTest::newRow("Función") << int(TipoObjeto::Funcion) << 6
                                 << "A|Función1|0 - JustifyLeft||210|0|0|1200||No||16777215|0 - Transparent|0|"
                                    "0 - Transparent|0|Si||Arial|No|No|8||No Enlazado||0 - FuncSum"
                                 << "Sección 6 - Función1" << QRect(0, 0, 1200, 210);
    }
    void agregar()
    {
        QFETCH(int, tipo);
        QFETCH(int, seccion);
        QFETCH(QRect, lugar);
        const TipoObjeto t = TipoObjeto(tipo);
        auto v = abrir();
        activar(*v, seccion);
        // The tool bar's buttons for the kinds follow each other from index 7 in the order of
        // TipoObjeto, so a label, whose value is 0, is button 7. Reordering either one breaks
        // this.
        v->PulsarBoton(7 + tipo);
        QCOMPARE(guion().mostrados().size(), 0);
        QTEST(registro(*v, t, seccion, 1), "registro");
        QTEST(v->Documento.Controles.constLast(), "entrada");
        QCOMPARE(v->Documento.Controles.size(), 9);
        QCOMPARE(v->Documento.TipoSeleccionado, Clase(t).palabra);
        QCOMPARE(v->Documento.SeccionActiva, seccion);
        // Actual is indexed by kind and holds the number of the current object of that kind, here
        // the first one.
        QCOMPARE(v->Documento.Actual[std::size_t(tipo)], 1);
        PanelDiseno *o = panel(*v, t, seccion, 1);
        QVERIFY(o);
        QCOMPARE(o->parentWidget(), v->Canvas->p[std::size_t(seccion)]);
        const Geometria g = o->geometria();
        QCOMPARE(QRect(g.izquierda, g.arriba, g.ancho, g.alto), lugar);
        QVERIFY(!o->dibujo().isNull());
        // Shapes and lines have no background colour, which shows as an invalid QColor. The others
        // take theirs from the record, where 16777215 is white.
        QCOMPARE(o->fondo().isValid(), t != TipoObjeto::Shape && t != TipoObjeto::Linea);
        if (o->fondo().isValid())
            QCOMPARE(o->fondo(), QColor(Qt::white));
        QCOMPARE(v->Canvas->e[std::size_t(seccion)]->palette().color(QPalette::Window), QColor(0, 0, 255));
        for (QWidget *b : v->Canvas->Border) {
            QCOMPARE(b->parentWidget(), o->parentWidget());
            QVERIFY(b->isVisible());
        }
        // QRect::right() and bottom() give the last unit inside, one less than left plus width or
        // top plus height, hence the + 1. A label of 1200 by 210 has its corner at 1200, 210,
        // which is pixel 80, 14. The line's bottom() is 119, so its corner is correctly at 120.
        QCOMPARE(v->Canvas->Border[4]->geometry().center(),
                 QPoint(Pixeles(lugar.right() + 1), Pixeles(lugar.bottom() + 1)));
    }

    // The 51st of a kind in a section shows its message; other sections and
    // other kinds still accept.
    void lleno_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("seccion");
        QTest::addColumn<int>("otra");
        QTest::addColumn<QString>("aviso");
        const auto aviso = [](const char *controles) {
            return QStringLiteral("Se han agregado un total máximo de 50 controles de %1 en esta sección")
                .arg(QString::fromUtf8(controles));
        };
        QTest::newRow("Etiqueta") << int(TipoObjeto::Etiqueta) << 0 << 1 << aviso("etiquetas");
        QTest::newRow("Dato") << int(TipoObjeto::Dato) << 3 << 2 << aviso("datos");
        QTest::newRow("Imagen") << int(TipoObjeto::Imagen) << 2 << 6 << aviso("Imagenes");
        QTest::newRow("Shape") << int(TipoObjeto::Shape) << 5 << 0 << aviso("shapes");
        QTest::newRow("Línea") << int(TipoObjeto::Linea) << 1 << 3 << aviso("Lineas");
        QTest::newRow("Función") << int(TipoObjeto::Funcion) << 4 << 6 << aviso("Funciones");
    }
    void lleno()
    {
        QFETCH(int, tipo);
        QFETCH(int, seccion);
        QFETCH(int, otra);
        const TipoObjeto t = TipoObjeto(tipo);
        auto v = abrir();
        // The section is made active again on each turn because the previous add left its object
        // selected.
        for (int i = 0; i < kObjetosPorSeccion; ++i) {
            activar(*v, seccion);
            agregarDeMenu(*v, t);
        }
        // The limit is inclusive: all 50 adds go through without a message, and the warning comes
        // with the 51st.
        QCOMPARE(guion().mostrados().size(), 0);
        QCOMPARE(v->Documento.Actual[std::size_t(tipo)], 50);
        activar(*v, seccion);
        agregarDeMenu(*v, t);
        QFETCH(QString, aviso);
        QCOMPARE(guion().textos(), QStringList{aviso});
        // The refused add made no pane, so the section still has 50.
        QCOMPARE(v->Canvas->objetosDeSeccion(seccion).size(), 50);
        activar(*v, otra);
        agregarDeMenu(*v, t);
        QVERIFY(panel(*v, t, otra, 1));
        // Any kind other than the full one will do. The label serves, except when the label itself
        // is under test, and both are accepted in every section used here.
        const TipoObjeto otroTipo = t == TipoObjeto::Etiqueta ? TipoObjeto::Dato : TipoObjeto::Etiqueta;
        activar(*v, seccion);
        agregarDeMenu(*v, otroTipo);
        QVERIFY(panel(*v, otroTipo, seccion, 1));
        // Still the one message from the 51st add: neither the other section nor the other kind
        // caused a second.
        QCOMPARE(guion().mostrados().size(), 1);
    }

    // After a delete the next add takes the lowest free number again, with
    // a new object's record.
    void numeroLibre()
    {
        auto v = abrir();
        for (int i = 0; i < 3; ++i) {
            activar(*v, 0);
            agregarDeMenu(*v, TipoObjeto::Etiqueta);
        }
        DocumentoFormato &d = v->Documento;
        // Column 16 is a label's caption. The changed text would survive if the next add reused
        // the old record as it stands, so the later check for "Etiqueta2" shows that the record is
        // filled afresh.
        d.objeto(TipoObjeto::Etiqueta, 0, 2)[16] = QStringLiteral("Cambiada");
        // Deleted as the designer deletes an object.
        v->Canvas->quitarObjeto(TipoObjeto::Etiqueta, 0, 2);
        // A deletion has three parts: the pane, the "A" in column 1 that marks a record in use,
        // and the entry in the list. Leaving the mark at "A" would keep number 2 taken, and the
        // next add would get 4.
        d.objeto(TipoObjeto::Etiqueta, 0, 2)[1] = QStringLiteral("B");
        d.Controles.removeAll(QStringLiteral("Sección 0 - Etiqueta2"));
        activar(*v, 0);
        agregarDeMenu(*v, TipoObjeto::Etiqueta);
        QCOMPARE(d.Actual[0], 2);
        // The entry goes to the end of the list, after Etiqueta3, and not back to its old
        // position.
        QCOMPARE(d.Controles.constLast(), QStringLiteral("Sección 0 - Etiqueta2"));
        QCOMPARE(d.objeto(TipoObjeto::Etiqueta, 0, 2)[16], QStringLiteral("Etiqueta2"));
        QCOMPARE(d.objeto(TipoObjeto::Etiqueta, 0, 2)[1], QStringLiteral("A"));
        QVERIFY(panel(*v, TipoObjeto::Etiqueta, 0, 2));
    }

    // ---------------------------------------------------------------- events

    // A click selects the object; the double-click that follows asks for
    // the cell button of its kind's row.
    void dobleClic_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QPoint>("punto");
        QTest::addColumn<int>("fila");
        // The rows show how the text decides. A label asks for row 16 if its caption contains
        // "Etiqueta" with that capital, otherwise row 20. A data field asks for row 21 when its
        // link is exactly "No Enlazado", otherwise row 19. A function gives 19 even when not
        // linked.
        const int e = int(TipoObjeto::Etiqueta), d = int(TipoObjeto::Dato), i = int(TipoObjeto::Imagen);
        QTest::newRow("etiqueta nueva") << e << 16 << "Etiqueta1" << QPoint(5, 5) << 16;
        QTest::newRow("etiqueta con otro título") << e << 16 << "Total" << QPoint(5, 5) << 20;
        QTest::newRow("etiqueta con Etiqueta entre otras") << e << 16 << "Mi Etiqueta aquí" << QPoint(5, 5) << 16;
        QTest::newRow("etiqueta en minúsculas") << e << 16 << "etiqueta" << QPoint(5, 5) << 20;
        QTest::newRow("dato sin enlazar") << d << 24 << "No Enlazado" << QPoint(5, 5) << 21;
        QTest::newRow("dato enlazado") << d << 24 << "importe" << QPoint(5, 5) << 19;
        QTest::newRow("dato no enlazado en minúsculas") << d << 24 << "no enlazado" << QPoint(5, 5) << 19;
        QTest::newRow("función") << int(TipoObjeto::Funcion) << 24 << "No Enlazado" << QPoint(5, 5) << 19;
        // In the 40 by 40 pixel pane the centred picture, 40 by 20, covers rows 10 to 29. Point 2,
        // 2 is therefore above it and 20, 20 on it. Without a picture the same point 20, 20 counts
        // as free.
        QTest::newRow("imagen, parte libre") << i << 13 << "roja.png" << QPoint(2, 2) << 9;
        QTest::newRow("imagen, sobre la imagen") << i << 13 << "roja.png" << QPoint(20, 20) << 13;
        QTest::newRow("imagen sin imagen") << i << 13 << "(Ninguna)" << QPoint(20, 20) << 9;
        QTest::newRow("forma") << int(TipoObjeto::Shape) << 2 << "Shape1" << QPoint(5, 5) << 9;
        // A line's pane is one pixel high, so y has to be 0 for the point to lie inside it.
        QTest::newRow("línea") << int(TipoObjeto::Linea) << 2 << "Línea1" << QPoint(5, 0) << 9;
    }
    void dobleClic()
    {
        QFETCH(int, tipo);
        QFETCH(int, columna);
        QFETCH(QString, valor);
        QFETCH(QPoint, punto);
        const TipoObjeto t = TipoObjeto(tipo);
        // Función is accepted only in sections 4 and 6, so it cannot share section 2 with the
        // others.
        const int seccion = t == TipoObjeto::Funcion ? 4 : 2;
        auto v = abrir();
        activar(*v, seccion);
        agregarDeMenu(*v, t);
        v->Documento.objeto(t, seccion, 1)[columna] = valor;
        PanelDiseno *o = panel(*v, t, seccion, 1);
        // Writing to the record does not by itself hand the new value to the pane; aplicar passes
        // it on before the clicks.
        o->aplicar(v->Documento.objeto(t, seccion, 1));
        // The add has already selected the object. Choosing the report first makes the checks
        // after the click prove that the click selected it.
        v->SeleccionarReporte();
        QTest::mouseClick(o, Qt::LeftButton, {}, punto);
        QCOMPARE(v->Documento.TipoSeleccionado, Clase(t).palabra);
        QCOMPARE(v->Documento.SeccionActiva, seccion);
        QCOMPARE(v->Documento.Actual[std::size_t(tipo)], 1);
        QTest::mouseDClick(o, Qt::LeftButton, {}, punto);
        QFETCH(int, fila);
        // Exactly one row is expected, so this also shows that the single click before it did not
        // ask for a cell button.
        QCOMPARE(m_filas, QList<int>{fila});
        // Until the property box is there, the cell button is not available.
        AccionPulsarBotonPropiedad() = nullptr;
        QTest::mouseDClick(o, Qt::LeftButton, {}, punto);
        QCOMPARE(guion().textos(), QStringList{QStringLiteral("Disponible próximamente")});
    }

    // Pressing brings an object to the front (a shape to the back); the
    // click after it sends a shape, and an image pressed on its free part,
    // to the back; a line stays in front.
    void apilado()
    {
        auto v = abrir();
        activar(*v, 2);
        for (TipoObjeto t : {TipoObjeto::Shape, TipoObjeto::Imagen, TipoObjeto::Linea, TipoObjeto::Etiqueta}) {
            activar(*v, 2);
            agregarDeMenu(*v, t);
        }
        PanelDiseno *forma = panel(*v, TipoObjeto::Shape, 2, 1), *imagen = panel(*v, TipoObjeto::Imagen, 2, 1),
                    *linea = panel(*v, TipoObjeto::Linea, 2, 1), *etiqueta = panel(*v, TipoObjeto::Etiqueta, 2, 1);
        v->Documento.objeto(TipoObjeto::Imagen, 2, 1)[13] = QStringLiteral("roja.png");
        // At the top left the picture covers rows 0 to 19 of the pane, so 10, 10 lies on it and
        // 35, 35 on the free part.
        v->Documento.objeto(TipoObjeto::Imagen, 2, 1)[14] = QStringLiteral("0 - TopLef");
        imagen->aplicar(v->Documento.objeto(TipoObjeto::Imagen, 2, 1));

        // The shape is checked after a whole click and again while the button is still down, since
        // the press and the click each have their own effect on the stacking.
        QTest::mouseClick(forma, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(apilados(*v, 2).constFirst(), forma);
        QTest::mousePress(forma, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(apilados(*v, 2).constFirst(), forma);
        QTest::mouseRelease(forma, Qt::LeftButton, {}, QPoint(30, 30));

        // The two image clicks differ only in their point: on the picture the pane stays in front,
        // on the free part it ends up behind.
        QTest::mouseClick(imagen, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(apilados(*v, 2).constLast(), imagen);
        QTest::mouseClick(imagen, Qt::LeftButton, {}, QPoint(35, 35));
        QCOMPARE(apilados(*v, 2).constFirst(), imagen);

        QTest::mouseClick(linea, Qt::LeftButton, {}, QPoint(10, 0));
        QCOMPARE(apilados(*v, 2).constLast(), linea);
        // The right button is used here, to show that a press with it brings an object forward
        // too.
        QTest::mousePress(etiqueta, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(apilados(*v, 2).constLast(), etiqueta);
        QTest::mouseRelease(etiqueta, Qt::RightButton, {}, QPoint(3, 3));
        // The handles stay in front of every object.
        const QObjectList hijos = v->Canvas->p[2]->children();
        // The last child is the frontmost, and here the list is not filtered, so the handles are
        // included.
        QVERIFY(hijos.constLast()->objectName().startsWith(QLatin1String("Border")));
    }

    // A drop and a handle's resize with the mouse; the click after the drop
    // writes the new place into the record.
    void arrastrarYRedimensionar()
    {
        auto v = abrir();
        activar(*v, 2);
        agregarDeMenu(*v, TipoObjeto::Etiqueta);
        PanelDiseno *o = panel(*v, TipoObjeto::Etiqueta, 2, 1);
        QTest::mousePress(o, Qt::LeftButton, {}, QPoint(5, 5));
        // The pointer moves 20 pixels right and 10 down. At 15 units a pixel that is 300 and 150,
        // the new left and top expected below.
        QTest::mouseMove(o, QPoint(25, 15));
        QTest::mouseRelease(o, Qt::LeftButton, {}, QPoint(25, 15));
        // Geometria lists height, left, top and width, in the order of the record, so 210 and 1200
        // are the size a new label has, unchanged by the move.
        QCOMPARE(v->Documento.geometria(TipoObjeto::Etiqueta, 2, 1), (Geometria{210, 300, 150, 1200}));
        // This handle changes the width alone: 20 pixels to the right add 300, from 1200 to 1500,
        // while height, left and top stay as they were.
        QWidget *asa = v->Canvas->Border[3];
        QVERIFY(asa->isVisible());
        const QPoint centro = asa->rect().center();
        QTest::mousePress(asa, Qt::LeftButton, {}, centro);
        QTest::mouseMove(asa, centro + QPoint(20, 0));
        QTest::mouseRelease(asa, Qt::LeftButton, {}, centro + QPoint(20, 0));
        QCOMPARE(v->Documento.geometria(TipoObjeto::Etiqueta, 2, 1), (Geometria{210, 300, 150, 1500}));
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Etiqueta"));
    }

    // ---------------------------------------------------------------- stored formats

    // A stored format's objects become their kind's panes, drawn from their
    // records: shapes and lines over nothing, the others on their colours.
    void formatoGuardado()
    {
        DocumentoFormato d = FormatoDePrueba();
        // Colours are stored as numbers with red in the lowest byte, so 255 is pure red,
        // QColor(255, 0, 0), and not blue.
        d.objeto(TipoObjeto::Etiqueta, 2, 1)[12] = QStringLiteral("255");
        // The shape gets a colour of its own as well, so the later check shows that its pane has
        // no background even with one set in the record.
        d.objeto(TipoObjeto::Shape, 2, 1)[9] = QStringLiteral("255");
        // The format is saved for EQUIPO1, the machine name that init gives the session.
        GuardarFormato(m_sesion->bd(), d, QStringLiteral("Facturas-B"), QStringLiteral("EQUIPO1"));
        auto v = abrir(QStringLiteral("Facturas-B"));
        QVERIFY(qobject_cast<PanelEtiqueta *>(v->Canvas->objeto(TipoObjeto::Etiqueta, 2, 1)));
        QVERIFY(qobject_cast<PanelDato *>(v->Canvas->objeto(TipoObjeto::Dato, 3, 1)));
        QVERIFY(qobject_cast<PanelImagen *>(v->Canvas->objeto(TipoObjeto::Imagen, 2, 1)));
        QVERIFY(qobject_cast<PanelShape *>(v->Canvas->objeto(TipoObjeto::Shape, 2, 1)));
        QVERIFY(qobject_cast<PanelLinea *>(v->Canvas->objeto(TipoObjeto::Linea, 2, 1)));
        auto *funcion = qobject_cast<PanelFuncion *>(v->Canvas->objeto(TipoObjeto::Funcion, 4, 1));
        QVERIFY(funcion);
        // The text joins the function's name and its link, and an object without a link shows "No
        // Enlazado" in the brackets.
        QCOMPARE(funcion->texto(), QStringLiteral("SUM(No Enlazado)"));
        QCOMPARE(qobject_cast<PanelEtiqueta *>(v->Canvas->objeto(TipoObjeto::Etiqueta, 2, 1))->texto(),
                 QStringLiteral("Uno A"));
        QCOMPARE(panel(*v, TipoObjeto::Etiqueta, 2, 1)->fondo(), QColor(255, 0, 0));
        QVERIFY(!panel(*v, TipoObjeto::Shape, 2, 1)->fondo().isValid());
        QVERIFY(!panel(*v, TipoObjeto::Linea, 2, 1)->fondo().isValid());
        // A line may have height 0 in its record, but its pane needs one pixel to be seen and
        // clicked.
        QCOMPARE(panel(*v, TipoObjeto::Linea, 2, 1)->height(), 1);
        // Opening a stored format makes its objects without selecting any; the report is what
        // stays selected.
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Reporte"));
        QCOMPARE(guion().mostrados().size(), 0);
    }

    // The demo company's invoice format: its labels, data fields and lines
    // drawn by kind. With VELTRANO_CAPTURA set to a folder, the window is
    // captured there with one object of each kind added, dragged, resized
    // and selected in turn.
    void formatoDemo()
    {
        CargarEmpresaDemo(m_sesion->bd());
        AgregarSeriesElectronicasDemo(m_sesion->bd());
        AgregarFormatoDemo(m_sesion->bd(), QStringLiteral("EQUIPO1"));
        // The key includes a part that comes from the demo data, so it is looked up by its
        // beginning instead of being written here.
        const QString clave = m_sesion->bd()
                                  .escalar(
                                      QStringLiteral("select reporte from reporte where reporte like 'Facturas-%'"))
                                  .toString();
        QVERIFY(!clave.isEmpty());
        auto v = abrir(clave);
        QCOMPARE(v->Canvas->cuentaObjetos(), 36);
        for (int s = 0; s < kSeccionesFormato; ++s)
            for (PanelObjeto *o : v->Canvas->objetosDeSeccion(s))
                QVERIFY(qobject_cast<PanelDiseno *>(o));
        const auto *linea = panel(*v, TipoObjeto::Linea, 2, 1);
        QVERIFY(linea);
        // The pane has a single row of pixels, so the sample is taken at y 0, halfway along to
        // stay away from the ends.
        QCOMPARE(linea->dibujo().pixelColor(linea->width() / 2, 0), QColor(Qt::black));

        const QString carpeta = qEnvironmentVariable("VELTRANO_CAPTURA");
        // Shown at the size of a small screen rather than maximised.
        v->setWindowState(Qt::WindowNoState);
        v->resize(1024, 768);
        // Without the environment variable this does nothing, and the adding, dragging and
        // selecting below are still checked.
        const auto capturar = [&](const QString &nombre) {
            if (!carpeta.isEmpty())
                QVERIFY(v->grab().save(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png")));
        };
        capturar(QStringLiteral("demo"));
        for (const ClaseObjeto &c : ClasesObjeto()) {
            const int seccion = c.tipo == TipoObjeto::Funcion ? 6 : 0;
            activar(*v, seccion);
            agregarDeMenu(*v, c.tipo);
            PanelDiseno *o = panel(*v, c.tipo, seccion, 1);
            QVERIFY(o);
            // Each kind gets its own place, 100 pixels apart, from 10 for index 0 to 510 for index
            // 5. The widest new object is 80 pixels and grows by 12 below, so at 92 it does not
            // reach the next.
            const int x = 10 + 100 * IndiceTipo(c.tipo);
            // The press is at y 0 because the same steps serve the line, whose pane is one pixel
            // high.
            QTest::mousePress(o, Qt::LeftButton, {}, QPoint(2, 0));
            QTest::mouseMove(o, QPoint(2 + x, 4));
            QTest::mouseRelease(o, Qt::LeftButton, {}, QPoint(2 + x, 4));
            QWidget *asa = v->Canvas->Border[4];
            const QPoint centro = asa->rect().center();
            QTest::mousePress(asa, Qt::LeftButton, {}, centro);
            // The corner handle changes both sides at once, so this adds 12 pixels to the width
            // and 16 to the height.
            QTest::mouseMove(asa, centro + QPoint(12, 16));
            QTest::mouseRelease(asa, Qt::LeftButton, {}, centro + QPoint(12, 16));
            QCOMPARE(v->Documento.TipoSeleccionado, c.palabra);
            QVERIFY(o->geometria().izquierda > 0);
        }
        QCOMPARE(guion().mostrados().size(), 0);
        // A second round, once all the objects are in place, so that each capture shows the full
        // set with a different one selected.
        for (const ClaseObjeto &c : ClasesObjeto()) {
            const int seccion = c.tipo == TipoObjeto::Funcion ? 6 : 0;
            QTest::mouseClick(panel(*v, c.tipo, seccion, 1), Qt::LeftButton, {}, QPoint(1, 0));
            QCOMPARE(v->Documento.TipoSeleccionado, c.palabra);
            capturar(QStringLiteral("seleccion-") + c.palabra);
        }
    }
};

VELTRANO_PRUEBA(TstObjetosDisenador)
#include "tst_objetosdisenador.moc"
