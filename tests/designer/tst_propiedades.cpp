// The designer's property box on a company database: the object chooser and
// its one road to the selection, the box's toggle and drop, the property
// grid's heading rows, editors, stepping, cursor and keys, the commit and
// apply of every kind's rows, and the cell buttons with their dialogs.
#include "designer/frmreporte.h"
#include "designer/lienzo/escala.h"
#include "designer/objetos/accionesobjetos.h"
#include "designer/objetos/instalarobjetos.h"
#include "designer/objetos/objetosdisenador.h"
#include "designer/objetos/panelesdiseno.h"
#include "designer/propiedades/frmpropiedades.h"
#include "designer/propiedades/frmreportedatos.h"
#include "designer/propiedades/frmreporteimpresoras.h"
#include "designer/propiedades/frmreportesql.h"
#include "designer/propiedades/frmreportetitulo.h"
#include "designer/propiedades/reglaspropiedades.h"

#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"

#include "disenadorprueba.h"
#include "instalacionprueba.h"
#include "permisosprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

class TstPropiedades : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    QTemporaryDir m_imagenes;
    QTemporaryDir m_otra;
    QTemporaryDir m_instalacion;

    InterfazGuion &guion() { return m_sesion->ui(); }

    std::unique_ptr<FrmReporte> abrir()
    {
        FormatoActualPrograma().Clave = QStringLiteral("Facturas");
        auto v = std::make_unique<FrmReporte>();
        v->resize(1024, 768);
        v->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(v.get())); }();
        return v;
    }
    static FrmPropiedades &caja(FrmReporte &v) { return FrmPropiedades::De(v); }
    static Rejilla &rejilla(FrmReporte &v) { return *caja(v).fgPropiedades; }
    static void activar(FrmReporte &v, int seccion)
    {
        v.Documento.SeccionActiva = seccion;
        v.SeleccionarSeccion();
    }
    // Adds an object of the kind to the section; it ends selected.
    static void agregar(FrmReporte &v, TipoObjeto tipo, int seccion)
    {
        activar(v, seccion);
        v.PulsarBoton(7 + IndiceTipo(tipo));
    }
    static FilaFormato &registro(FrmReporte &v, TipoObjeto tipo, int seccion, int n)
    {
        return v.Documento.objeto(tipo, seccion, n);
    }
    // Types `texto` into the value of grid row `fila` and ends the edit.
    static void teclear(FrmReporte &v, int fila, const QString &texto)
    {
        Rejilla &g = rejilla(v);
        g.fijarCelda(fila, 3);
        g.editarCelda();
        auto *e = g.viewport()->findChild<QLineEdit *>();
        QVERIFY(e);
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    static void dobleClic(Rejilla &g, int fila)
    {
        const QRect r = g.visualRect(g.model()->index(fila - 1, 2));
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, r.center());
    }
    // Runs `accion` on the next modal dialog as soon as it shows.
    static void enDialogo(std::function<void(QDialog *)> accion)
    {
        QTimer::singleShot(0, [accion] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            accion(d);
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        EmpezarInstalacionDePrueba(m_instalacion);
        InstalarObjetosDisenador();
        InstalarPropiedades();
    }
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().sesion.Equipo = QStringLiteral("EQUIPO1");
        entorno().carpetas.Imagenes = m_imagenes.path();
        FormatoActualPrograma() = FormatoActual{};
    }
    void cleanup()
    {
        fuentesExternas().impresoras = nullptr;
        QCOMPARE(guion().faltantes(), 0);
        m_sesion.reset();
    }

    // ---------------------------------------------------------------- chooser

    void chooser_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("desdeCodigo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("seccion");
        QTest::addColumn<int>("etiqueta");
        QTest::newRow("etiqueta 12 de la sección 3") << "Sección 3 - Etiqueta12" << false << "Etiqueta" << 3 << 12;
        QTest::newRow("Sección 5") << "Sección 5" << false << "Sección" << 5 << 0;
        QTest::newRow("Reporte: la sección activa se queda") << "Reporte" << false << "Reporte" << 1 << 0;
        QTest::newRow("desde código") << "Sección 3 - Etiqueta12" << true << "Etiqueta" << 3 << 12;
    }
    void chooser()
    {
        QFETCH(QString, entrada);
        QFETCH(bool, desdeCodigo);
        auto v = abrir();
        for (int i = 0; i < 12; ++i)
            agregar(*v, TipoObjeto::Etiqueta, 3);
        activar(*v, 1);
        QComboBox *c = caja(*v).Controles;
        if (desdeCodigo) {
            c->setCurrentText(entrada);
        } else {
            c->setFocus();
            c->setCurrentIndex(c->findText(entrada));
        }
        QTEST(v->Documento.TipoSeleccionado, "tipo");
        QTEST(v->Documento.SeccionActiva, "seccion");
        QTEST(v->Documento.Actual[0], "etiqueta");
        for (int k = 1; k < kTiposObjeto; ++k)
            QCOMPARE(v->Documento.Actual[std::size_t(k)], 0);
        QCOMPARE(c->currentText(), entrada);
        QCOMPARE(rejilla(*v).texto(2, 3), (*caja(*v).registro())[2]);
        if (v->Documento.TipoSeleccionado == QLatin1String("Etiqueta"))
            QCOMPARE(rejilla(*v).texto(2, 3), QStringLiteral("Etiqueta12"));
        const bool objeto = v->Documento.TipoSeleccionado == QLatin1String("Etiqueta");
        QCOMPARE(v->Canvas->Border[0]->isVisible(), objeto);
        if (v->Documento.TipoSeleccionado == QLatin1String("Reporte"))
            for (int s = 0; s < kSeccionesFormato; ++s)
                QVERIFY(v->Canvas->e[std::size_t(s)]->palette().color(QPalette::Window) != QColor(0, 0, 255));
    }

    // The box is made when first asked for: selections made before it
    // still show the object on the canvas, and the box made then shows the
    // selection as one made with it.
    void cajaHechaDespues()
    {
        auto v = abrir();
        QVERIFY(!FrmPropiedades::Existente(*v));
        for (int i = 0; i < 3; ++i)
            agregar(*v, TipoObjeto::Etiqueta, 3);
        v->SeleccionarObjeto(TipoObjeto::Etiqueta, 3, 2);
        QVERIFY(!FrmPropiedades::Existente(*v));
        QVERIFY(v->Canvas->Border[0]->isVisible());
        QCOMPARE(v->Canvas->Border[0]->parentWidget(), v->Canvas->p[3]);
        FrmPropiedades &p = caja(*v);
        QVERIFY(!p.isVisible());
        QCOMPARE(p.Controles->currentText(), QStringLiteral("Sección 3 - Etiqueta2"));
        QCOMPARE(rejilla(*v).texto(2, 3), QStringLiteral("Etiqueta2"));
    }

    // F4 toggles the box; shown again it stands at its home place, wherever
    // it was dropped before.
    void alternar()
    {
        auto v = abrir();
        FrmPropiedades &p = caja(*v);
        QVERIFY(!p.isVisible());
        QTest::keyClick(v.get(), Qt::Key_F4);
        QVERIFY(p.isVisible());
        const QPoint casa(Twips(v->width()) - FrmPropiedades::kAncho - 360, FrmPropiedades::kArriba);
        QCOMPARE(p.lugar(), casa);
        p.fijarLugar(QPoint(3000, 3000));
        QTest::keyClick(v.get(), Qt::Key_F4);
        QVERIFY(!p.isVisible());
        QTest::keyClick(v.get(), Qt::Key_F4);
        QVERIFY(p.isVisible());
        QCOMPARE(p.lugar(), casa);
        QTest::mouseClick(p.Cerrar, Qt::LeftButton);
        QVERIFY(!p.isVisible());
    }

    // The four corrections of a drop, each on the place the one before left.
    void soltar_data()
    {
        QTest::addColumn<QPoint>("lugar");
        QTest::addColumn<QPoint>("esperado");
        // A client area of 15000 x 11000 twips, the box 4335 x 7545.
        QTest::newRow("dentro") << QPoint(5000, 2000) << QPoint(5000, 2000);
        QTest::newRow("fuera a la izquierda") << QPoint(-4000, 2000) << QPoint(1440 - 4335, 2000);
        QTest::newRow("arriba") << QPoint(5000, -7000) << QPoint(5000, 2880 - 7545);
        QTest::newRow("a la derecha") << QPoint(13600, 2000) << QPoint(15000 - 1440, 2000);
        QTest::newRow("abajo") << QPoint(5000, 9560) << QPoint(5000, 11000 - 1440);
        QTest::newRow("justo dentro a la derecha") << QPoint(13559, 9559) << QPoint(13559, 9559);
    }
    void soltar()
    {
        QFETCH(QPoint, lugar);
        QTEST(CorregirLugarCaja(lugar, QSize(4335, 7545), QSize(15000, 11000)), "esperado");
    }

    // A right-button press starts no drag, its release still corrects.
    void arrastre()
    {
        auto v = abrir();
        FrmPropiedades &p = caja(*v);
        p.MostrarPropiedades();
        const QPoint dentro(Pixeles(100), Pixeles(100));
        QTest::mousePress(&p, Qt::LeftButton, {}, dentro);
        QTest::mouseMove(&p, dentro + QPoint(-30, 20));
        QTest::mouseRelease(&p, Qt::LeftButton, {}, dentro + QPoint(-30, 20));
        const QPoint movida = p.lugar();
        QCOMPARE(movida.y(), FrmPropiedades::kArriba + Twips(20));
        p.fijarLugar(QPoint(-6000, 1000));
        QTest::mousePress(&p, Qt::RightButton, {}, dentro);
        QTest::mouseMove(&p, dentro + QPoint(40, 0));
        QTest::mouseRelease(&p, Qt::RightButton, {}, dentro + QPoint(40, 0));
        QCOMPARE(p.lugar().x(), 1440 - FrmPropiedades::kAncho);
    }

    // ---------------------------------------------------------------- grid

    void encabezados_data()
    {
        QTest::addColumn<int>("tipo"); // -1 report, -2 section
        QTest::addColumn<QList<int>>("filas");
        QTest::addColumn<QStringList>("categorias");
        QTest::newRow("Reporte") << -1 << QList<int>{1, 3, 8, 11, 13, 17}
                                 << QStringList{"Nombre", "Márgenes", "Posición", "Sql", "Impresión", "Diseñar"};
        QTest::newRow("Sección") << -2 << QList<int>{1, 3, 5, 8}
                                 << QStringList{"Nombre", "Posición", "Comportamiento", "Apariencia"};
        QTest::newRow("Etiqueta") << int(TipoObjeto::Etiqueta) << QList<int>{1, 4, 9, 11, 19}
                                  << QStringList{"Nombre", "Posición", "Comportamiento", "Apariencia", "Fuente"};
    }
    void encabezados()
    {
        QFETCH(int, tipo);
        QFETCH(QList<int>, filas);
        QFETCH(QStringList, categorias);
        auto v = abrir();
        if (tipo == -2)
            activar(*v, 2);
        else if (tipo >= 0)
            agregar(*v, TipoObjeto(tipo), 2);
        Rejilla &g = rejilla(*v);
        QCOMPARE(g.filasGrupo(), filas);
        for (int i = 0; i < filas.size(); ++i)
            QCOMPARE(g.texto(filas.at(i), 1), categorias.at(i));
        QCOMPARE(g.texto(0, 2), QStringLiteral("Propiedad"));
        QCOMPARE(g.texto(0, 3), QStringLiteral("Valor"));
        QCOMPARE(g.texto(2, 2), QStringLiteral("(Nombre)"));
        QCOMPARE(g.fila(), 2);
        QCOMPARE(g.columna(), 3);
        // Row k shows record column k.
        const FilaFormato *r = caja(*v).registro();
        for (int f = 1; f < g.filas(); ++f)
            if (!g.filaGrupo(f) && f < 21)
                QCOMPARE(g.texto(f, 3), (*r)[f]);
        // A heading folds away on a double-click and opens again on another.
        dobleClic(g, filas.at(1));
        QVERIFY(g.filaOculta(filas.at(1) + 1));
        dobleClic(g, filas.at(1));
        QVERIFY(!g.filaOculta(filas.at(1) + 1));
        dobleClic(g, filas.at(1));
        v->SeleccionarReporte();
        for (int f = 1; f < g.filas(); ++f)
            QVERIFY(!g.filaOculta(f));
    }

    // The editor of every value row, as the grid is told before the edit.
    void editores_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("limite");
        const QString boton = QStringLiteral("...");
        const QString siNo = QStringLiteral("Si|No");
        const QString bordes = QStringLiteral(
            "0 - Transparent|1 - Solid|2 - Dashes|3 - Dots|4 - Dash-Dot|5 - Dash-Dot-Dot");
        const QString fondo = QStringLiteral("0 - Transparent|1 - Opaque");
        const QString alineacion = QStringLiteral("0 - JustifyLeft|1 - JustifyRight|2 - JustifyCenter");
        QTest::newRow("Reporte 2") << "Reporte" << 2 << "" << 0;
        QTest::newRow("Reporte 4") << "Reporte" << 4 << "" << 4;
        QTest::newRow("Reporte 7") << "Reporte" << 7 << "" << 4;
        QTest::newRow("Reporte 9") << "Reporte" << 9 << "" << 5;
        QTest::newRow("Reporte 10") << "Reporte" << 10
                                    << "0 - rptOrientDefault|1 - rptOrientPortrait|2 - rptOrientLandscape" << 0;
        QTest::newRow("Reporte 12") << "Reporte" << 12 << boton << 0;
        QTest::newRow("Reporte 14") << "Reporte" << 14 << boton << 0;
        QTest::newRow("Reporte 16") << "Reporte" << 16 << siNo << 0;
        QTest::newRow("Reporte 18") << "Reporte" << 18 << "" << 0;
        QTest::newRow("Reporte 19") << "Reporte" << 19 << "" << 10;
        QTest::newRow("Reporte 20") << "Reporte" << 20 << "" << 3;
        QTest::newRow("Sección 4") << "Sección" << 4 << "" << 5;
        QTest::newRow("Sección 6") << "Sección" << 6
                                   << "0 - rptPageBreakNone|1 - rptPageBreakBefore|2 - rptPageBreakAfter|"
                                      "3 - rptPageBreakBeforeAndAfter"
                                   << 0;
        QTest::newRow("Sección 9") << "Sección" << 9 << siNo << 0;
        QTest::newRow("Etiqueta 3") << "Etiqueta" << 3 << alineacion << 0;
        QTest::newRow("Etiqueta 8") << "Etiqueta" << 8 << "" << 5;
        QTest::newRow("Etiqueta 10") << "Etiqueta" << 10 << siNo << 0;
        QTest::newRow("Etiqueta 12") << "Etiqueta" << 12 << boton << 0;
        QTest::newRow("Etiqueta 15") << "Etiqueta" << 15 << bordes << 0;
        QTest::newRow("Etiqueta 16") << "Etiqueta" << 16 << boton << 0;
        QTest::newRow("Etiqueta 18") << "Etiqueta" << 18 << siNo << 0;
        QTest::newRow("Etiqueta 20") << "Etiqueta" << 20 << boton << 0;
        QTest::newRow("Dato 17") << "Dato" << 17 << siNo << 0;
        QTest::newRow("Dato 19") << "Dato" << 19 << boton << 0;
        QTest::newRow("Dato 21") << "Dato" << 21 << boton << 0;
        QTest::newRow("Dato 22") << "Dato" << 22 << "" << 50;
        QTest::newRow("Función 23") << "Función" << 23
                                    << "0 - FuncSum|1 - FuncAv|2 - FuncMin|3 - FuncMax|4 - FuncRCnt|5 - FuncVCnt|"
                                       "6 - FuncSDEV|7 - FuncSERR"
                                    << 0;
        QTest::newRow("Imagen 4") << "Imagen" << 4 << "" << 5;
        QTest::newRow("Imagen 12") << "Imagen" << 12 << fondo << 0;
        QTest::newRow("Imagen 13") << "Imagen" << 13 << boton << 0;
        QTest::newRow("Imagen 14") << "Imagen" << 14
                                   << "0 - TopLef|1 - Top|2 - TopRight|3 - Right|4 - BottomRight|5 - Bottom|"
                                      "6 - BottomLeft|7 - Left|8 - Center"
                                   << 0;
        QTest::newRow("Imagen 15") << "Imagen" << 15 << "0 - SizeClip|1 - SizeStretch|2 - SizeZoom" << 0;
        QTest::newRow("Shape 12") << "Shape" << 12 << bordes << 0;
        QTest::newRow("Shape 13") << "Shape" << 13
                                  << "0 - Rectangle|1 - Square|2 - Oval|3 - Circle|4 - RoundedRectangle|"
                                     "5 - RoundedSquare"
                                  << 0;
        QTest::newRow("Línea 9") << "Línea" << 9 << boton << 0;
        QTest::newRow("Línea 11") << "Línea" << 11 << "0 - SlandNWSE|1 - SlandNEWS" << 0;
    }
    void editores()
    {
        QFETCH(QString, tipo);
        QFETCH(int, fila);
        QFETCH(QString, lista);
        QFETCH(int, limite);
        const EditorPropiedad e = EditorDePropiedad(tipo, fila);
        QCOMPARE(e.lista, lista);
        QCOMPARE(e.limite, limite);
        QCOMPARE(e.clase, lista.isEmpty()                 ? ClaseEditor::Texto
                          : lista == QLatin1String("...") ? ClaseEditor::Boton
                                                          : ClaseEditor::Lista);
        // Heading rows have none.
        QCOMPARE(EditorDePropiedad(tipo, 1).clase, ClaseEditor::Ninguno);
    }

    // Typing stops at the row's limit.
    void limites_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("largo");
        QTest::newRow("margen") << 4 << 4;
        QTest::newRow("ReportWidth") << 9 << 5;
        QTest::newRow("Serie") << 19 << 10;
        QTest::newRow("Renglones") << 20 << 3;
    }
    void limites()
    {
        QFETCH(int, fila);
        QFETCH(int, largo);
        auto v = abrir();
        Rejilla &g = rejilla(*v);
        g.fijarCelda(fila, 3);
        g.editarCelda();
        auto *e = g.viewport()->findChild<QLineEdit *>();
        QVERIFY(e);
        e->clear();
        QTest::keyClicks(e, QStringLiteral("123456789012"));
        QCOMPARE(e->text().size(), largo);
        QTest::keyClick(e, Qt::Key_Escape);
    }

    // A double-click on a list value steps it at once and stores it; a
    // value that is no entry of its list opens the list instead.
    void pasos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QStringList>("despues");
        QTest::newRow("Multilínea") << int(TipoObjeto::Etiqueta) << 10 << "No" << QStringList{"Si", "No"};
        QTest::newRow("BorderStyle de una etiqueta")
            << int(TipoObjeto::Etiqueta) << 15 << "5 - Dash-Dot-Dot" << QStringList{"0 - Transparent", "1 - Solid"};
        QTest::newRow("BorderStyle de una imagen")
            << int(TipoObjeto::Imagen) << 12 << "0 - Transparent" << QStringList{"1 - Opaque", "0 - Transparent"};
        QTest::newRow("fuera de su lista") << int(TipoObjeto::Imagen) << 12 << "3 - Dots" << QStringList{};
    }
    void pasos()
    {
        QFETCH(int, tipo);
        QFETCH(int, fila);
        QFETCH(QString, antes);
        QFETCH(QStringList, despues);
        auto v = abrir();
        agregar(*v, TipoObjeto(tipo), 2);
        FilaFormato &r = registro(*v, TipoObjeto(tipo), 2, 1);
        r[fila] = antes;
        v->SeleccionarObjeto(TipoObjeto(tipo), 2, 1);
        Rejilla &g = rejilla(*v);
        QCOMPARE(g.texto(fila, 3), antes);
        for (const QString &d : despues) {
            dobleClic(g, fila);
            QVERIFY(!g.editando());
            QCOMPARE(g.texto(fila, 3), d);
            QCOMPARE(r[fila], d);
        }
        if (despues.isEmpty()) {
            dobleClic(g, fila);
            QVERIFY(g.editando());
            QVERIFY(g.viewport()->findChild<QComboBox *>());
            QCOMPARE(r[fila], antes);
        }
    }

    // A click on a caption puts the cursor on its value; Left and Right keep
    // it there.
    void cursor()
    {
        auto v = abrir();
        agregar(*v, TipoObjeto::Etiqueta, 2);
        Rejilla &g = rejilla(*v);
        const QRect titulo = g.visualRect(g.model()->index(13 - 1, 2));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, titulo.center());
        QCOMPARE(g.fila(), 13);
        QCOMPARE(g.columna(), 3);
        QTest::keyClick(&g, Qt::Key_Left);
        QCOMPARE(g.columna(), 3);
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.fila(), 14);
        QCOMPARE(g.columna(), 3);
        // A heading row opens no editor.
        g.fijarCelda(11, 3);
        g.editarCelda();
        QVERIFY(!g.editando());
    }

    // The grid's keys; Delete deletes nothing from inside it, and the
    // window's keys act again once it has lost the focus.
    void teclas()
    {
        auto v = abrir();
        agregar(*v, TipoObjeto::Etiqueta, 2);
        FrmPropiedades &p = caja(*v);
        p.MostrarPropiedades();
        Rejilla &g = rejilla(*v);
        g.setFocus();
        QVERIFY(!v->VistaPreviaTeclas);
        QTest::keyClick(&g, Qt::Key_Delete);
        QVERIFY(v->Canvas->objeto(TipoObjeto::Etiqueta, 2, 1));
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Etiqueta"));
        QTest::keyClick(&g, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Etiqueta"));
        // Ctrl+S saves: a format never saved first asks for its series.
        guion().escribir(QString());
        QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(guion().mostrados().size(), 1);
        QCOMPARE(guion().ultimo().clase, InterfazGuion::Clase::Entrada);
        guion().limpiar();
        QTest::keyClick(&g, Qt::Key_F4);
        QVERIFY(!p.isVisible());
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Etiqueta"));
        p.MostrarPropiedades();
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_Escape);
        QVERIFY(!p.isVisible());
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Reporte"));
        v->setFocus();
        QVERIFY(v->VistaPreviaTeclas);
        v->SeleccionarObjeto(TipoObjeto::Etiqueta, 2, 1);
        QTest::keyClick(v.get(), Qt::Key_Delete);
        QVERIFY(!v->Canvas->objeto(TipoObjeto::Etiqueta, 2, 1));
    }

    // ---------------------------------------------------------------- commit and apply

    // A typed or picked value and what reaches the record and the grid; the
    // section is 10800 wide, the label 1200 wide at 0.
    void confirmar_data()
    {
        QTest::addColumn<int>("tipo"); // -1 report, -2 section 2
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("guardado");
        const int e = int(TipoObjeto::Etiqueta), d = int(TipoObjeto::Dato), f = int(TipoObjeto::Funcion);
        QTest::newRow("BackStyle guardado") << e << 13 << "1 - Opaque" << 13 << "1 - Opaque";
        QTest::newRow("(Nombre) restaurado") << e << 2 << "otro" << 2 << "Etiqueta1";
        QTest::newRow("Lef 10000") << e << 6 << "10000" << 6 << "9565";
        QTest::newRow("Lef justo al borde") << e << 6 << "9565" << 6 << "9565";
        QTest::newRow("Height vacío") << e << 5 << "" << 5 << "0";
        QTest::newRow("Top 1,200") << e << 7 << "1,200" << 7 << "1200";
        QTest::newRow("Top 12.5") << e << 7 << "12.5" << 7 << "12";
        QTest::newRow("Top 13.5") << e << 7 << "13.5" << 7 << "14";
        QTest::newRow("Top negativo") << e << 7 << "-50" << 7 << "0";
        QTest::newRow("Top pasa el límite") << e << 7 << "99999" << 7 << "32767";
        QTest::newRow("Visible de un dato") << d << 17 << "No" << 17 << "No";
        QTest::newRow("tol") << d << 22 << "tol" << 25 << "Tol";
        QTest::newRow("TOL") << d << 22 << "TOL" << 25 << "Tol";
        QTest::newRow("tol de una función") << f << 22 << "tol" << 25 << "tol";
        QTest::newRow("#,##0.00") << d << 22 << "#,##0.00" << 25 << "#,##0.00";
        QTest::newRow("Función") << f << 23 << "3 - FuncMax" << 26 << "3 - FuncMax";
        QTest::newRow("Multilínea de una función") << f << 10 << "Si" << 10 << "Si";
        const int i = int(TipoObjeto::Imagen), sh = int(TipoObjeto::Shape), l = int(TipoObjeto::Linea);
        QTest::newRow("AlinearImagen guardado") << i << 14 << "3 - Right" << 14 << "3 - Right";
        QTest::newRow("Lef de una imagen") << i << 5 << "10500" << 5 << "10165";
        QTest::newRow("Shape guardado") << sh << 13 << "2 - Oval" << 13 << "2 - Oval";
        QTest::newRow("(Nombre) de un shape") << sh << 2 << "x" << 2 << "Shape1";
        QTest::newRow("LineSlant guardado") << l << 11 << "1 - SlandNEWS" << 11 << "1 - SlandNEWS";
        QTest::newRow("Width de una línea") << l << 7 << "20000" << 7 << "10765";
        QTest::newRow("BackColor tecleado no se guarda") << e << 12 << "255" << 12 << "16777215";
        QTest::newRow("Orientation") << -1 << 10 << "2 - rptOrientLandscape" << 10 << "2 - rptOrientLandscape";
        QTest::newRow("Documento restaurado") << -1 << 18 << "Otro" << 18 << "Facturas";
        QTest::newRow("ReportWidth 31999") << -1 << 9 << "31999" << 9 << "31999";
        QTest::newRow("ReportWidth 32000") << -1 << 9 << "32000" << 9 << "10800";
        QTest::newRow("ReportWidth 0") << -1 << 9 << "0" << 9 << "10800";
        QTest::newRow("ReportWidth negativo") << -1 << 9 << "-5" << 9 << "10800";
        QTest::newRow("margen negativo") << -1 << 4 << "-30" << 4 << "0";
        QTest::newRow("Renglones negativo") << -1 << 20 << "-3" << 20 << "0";
        QTest::newRow("ForcePageBreak") << -2 << 6 << "1 - rptPageBreakBefore" << 6 << "1 - rptPageBreakBefore";
        QTest::newRow("Height de la sección") << -2 << 4 << "1000" << 4 << "1000";
    }
    void confirmar()
    {
        QFETCH(int, tipo);
        QFETCH(int, fila);
        QFETCH(QString, texto);
        QFETCH(int, columna);
        QFETCH(QString, guardado);
        auto v = abrir();
        v->SeleccionarReporte();
        rejilla(*v).fijarTexto(9, 3, QStringLiteral("10800"));
        caja(*v).ConfirmarPropiedad(9, 3);
        QCOMPARE(v->Canvas->bandas.anchoReporte(), 10800);
        FilaFormato *r = &v->Documento.reporte;
        if (tipo == -2) {
            activar(*v, 2);
            r = &v->Documento.secciones[2];
        } else if (tipo >= 0) {
            agregar(*v, TipoObjeto(tipo), tipo == int(TipoObjeto::Funcion) ? 4 : 2);
            r = caja(*v).registro();
        }
        Rejilla &g = rejilla(*v);
        g.fijarTexto(fila, 3, texto);
        caja(*v).ConfirmarPropiedad(fila, 3);
        QCOMPARE((*r)[columna], guardado);
        QCOMPARE(g.texto(fila, 3), guardado);
    }

    // A width that would pass the section's right edge stops 35 twips
    // short of it; one beyond the edge already ends inside it.
    void anchos_data()
    {
        QTest::addColumn<int>("izquierda");
        QTest::addColumn<QString>("ancho");
        QTest::addColumn<QString>("izquierdaGuardada");
        QTest::addColumn<QString>("anchoGuardado");
        QTest::newRow("2000 en 9000") << 9000 << "2000"
                                      << "9000"
                                      << "1765";
        QTest::newRow("1500 en 0") << 0 << "1500"
                                   << "0"
                                   << "1500";
        QTest::newRow("fuera del borde") << 11500 << "1200"
                                         << "9565"
                                         << "1200";
    }
    void anchos()
    {
        QFETCH(int, izquierda);
        QFETCH(QString, ancho);
        auto v = abrir();
        v->SeleccionarReporte();
        rejilla(*v).fijarTexto(9, 3, QStringLiteral("10800"));
        caja(*v).ConfirmarPropiedad(9, 3);
        agregar(*v, TipoObjeto::Etiqueta, 2);
        PanelObjeto *o = v->Canvas->objeto(TipoObjeto::Etiqueta, 2, 1);
        o->fijarGeometria({210, izquierda, 0, 1200});
        Rejilla &g = rejilla(*v);
        g.fijarTexto(6, 3, QString::number(izquierda));
        g.fijarTexto(8, 3, ancho);
        caja(*v).ConfirmarPropiedad(8, 3);
        const FilaFormato &r = registro(*v, TipoObjeto::Etiqueta, 2, 1);
        QTEST(r[6], "izquierdaGuardada");
        QTEST(r[8], "anchoGuardado");
        QCOMPARE(o->geometria().izquierda, r[6].toInt());
        QCOMPARE(o->geometria().ancho, r[8].toInt());
    }

    // A label asked for height 0 keeps "0"; the report's serie goes to
    // capitals; an image or shape applied goes behind the others; with
    // nothing selected the apply only restacks.
    void aplicar()
    {
        auto v = abrir();
        agregar(*v, TipoObjeto::Etiqueta, 2);
        Rejilla &g = rejilla(*v);
        g.fijarTexto(5, 3, QStringLiteral("0"));
        caja(*v).ConfirmarPropiedad(5, 3);
        QCOMPARE(registro(*v, TipoObjeto::Etiqueta, 2, 1)[5], QStringLiteral("0"));
        QCOMPARE(g.texto(5, 3), QStringLiteral("0"));

        agregar(*v, TipoObjeto::Imagen, 2);
        agregar(*v, TipoObjeto::Shape, 2);
        agregar(*v, TipoObjeto::Etiqueta, 2);
        v->SeleccionarObjeto(TipoObjeto::Imagen, 2, 1);
        caja(*v).AplicarPropiedades();
        const auto atras = [&] {
            for (QObject *h : v->Canvas->p[2]->children())
                if (auto *o = qobject_cast<PanelObjeto *>(h))
                    return o;
            return static_cast<PanelObjeto *>(nullptr);
        };
        QCOMPARE(atras(), v->Canvas->objeto(TipoObjeto::Imagen, 2, 1));
        v->SeleccionarObjeto(TipoObjeto::Shape, 2, 1);
        caja(*v).AplicarPropiedades();
        QCOMPARE(atras(), v->Canvas->objeto(TipoObjeto::Shape, 2, 1));

        v->Documento.reporte[ColumnaReporte::Serie] = QStringLiteral("ab");
        v->SeleccionarReporte();
        g.fijarTexto(19, 3, QStringLiteral("zz"));
        caja(*v).ConfirmarPropiedad(19, 3);
        QCOMPARE(v->Documento.reporte[ColumnaReporte::Serie], QStringLiteral("AB"));
        QCOMPARE(g.texto(19, 3), QStringLiteral("AB"));

        v->Documento.TipoSeleccionado.clear();
        const DocumentoFormato antes = v->Documento;
        caja(*v).AplicarPropiedades();
        caja(*v).ConfirmarPropiedad(2, 3);
        QCOMPARE(v->Documento, antes);
    }

    // A bold flag counts only as "Si".
    void banderas_data()
    {
        QTest::addColumn<QString>("negrita");
        QTest::addColumn<bool>("activa");
        QTest::newRow("Si") << "Si" << true;
        QTest::newRow("si") << "si" << false;
        QTest::newRow("SI") << "SI" << false;
    }
    void banderas()
    {
        QFETCH(QString, negrita);
        auto v = abrir();
        agregar(*v, TipoObjeto::Etiqueta, 2);
        registro(*v, TipoObjeto::Etiqueta, 2, 1)[21] = negrita;
        caja(*v).AplicarPropiedades();
        QTEST(qobject_cast<PanelTexto *>(v->Canvas->objeto(TipoObjeto::Etiqueta, 2, 1))->letra().bold(), "activa");
    }

    // ---------------------------------------------------------------- buttons

    // Colours and fonts through the ui's dialogs; a cancel writes the old
    // value back.
    void colores_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QColor>("elegido");
        QTest::addColumn<QString>("guardado");
        const QColor nada;
        QTest::newRow("BackColor de una etiqueta") << int(TipoObjeto::Etiqueta) << 12 << QColor(255, 0, 0) << "255";
        QTest::newRow("cancelado") << int(TipoObjeto::Etiqueta) << 12 << nada << "16777215";
        QTest::newRow("ForeColor de un dato") << int(TipoObjeto::Dato) << 16 << QColor(0, 0, 255) << "16711680";
        QTest::newRow("BorderColor de una imagen") << int(TipoObjeto::Imagen) << 11 << QColor(0, 128, 0) << "32768";
        QTest::newRow("BackColor de un shape") << int(TipoObjeto::Shape) << 9 << QColor(1, 2, 3) << "197121";
        QTest::newRow("BorderColor de una línea") << int(TipoObjeto::Linea) << 9 << nada << "0";
    }
    void colores()
    {
        QFETCH(int, tipo);
        QFETCH(int, fila);
        QFETCH(QColor, elegido);
        auto v = abrir();
        agregar(*v, TipoObjeto(tipo), 2);
        guion().responderColor(elegido);
        PulsarBotonPropiedad(v.get(), fila, 3);
        QTEST(registro(*v, TipoObjeto(tipo), 2, 1)[fila], "guardado");
        QTEST(rejilla(*v).texto(fila, 3), "guardado");
        QCOMPARE(guion().ultimo().clase, InterfazGuion::Clase::Color);
    }

    void fuentes_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("etiqueta") << int(TipoObjeto::Etiqueta) << true << "Liberation Serif|Si|No|12";
        QTest::newRow("cancelada") << int(TipoObjeto::Etiqueta) << false << "Arial|No|No|8";
        QTest::newRow("dato") << int(TipoObjeto::Dato) << true << "Liberation Serif|Si|No|12";
    }
    void fuentes()
    {
        QFETCH(int, tipo);
        QFETCH(bool, aceptar);
        auto v = abrir();
        agregar(*v, TipoObjeto(tipo), 2);
        const int fila = tipo == int(TipoObjeto::Etiqueta) ? 20 : 19;
        QFont f(QStringLiteral("Liberation Serif"));
        f.setBold(true);
        f.setPointSizeF(12);
        guion().responderFuente(f, aceptar);
        PulsarBotonPropiedad(v.get(), fila, 3);
        const FilaFormato &r = registro(*v, TipoObjeto(tipo), 2, 1);
        QTEST(QStringList({r[fila], r[fila + 1], r[fila + 2], r[fila + 3]}).join(QLatin1Char('|')), "guardado");
        QCOMPARE(rejilla(*v).texto(fila, 3), r[fila]);
        QCOMPARE(guion().ultimo().fuente.family(), QStringLiteral("Arial"));
    }

    // The caption dialog: accepted, it writes the caption; cancelled,
    // nothing.
    void titulo_data()
    {
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("aceptado") << true << "Total: %p de %P";
        QTest::newRow("cancelado") << false << "Etiqueta1";
    }
    void titulo()
    {
        QFETCH(bool, aceptar);
        auto v = abrir();
        agregar(*v, TipoObjeto::Etiqueta, 2);
        enDialogo([aceptar](QDialog *d) {
            auto *t = qobject_cast<FrmReporteTitulo *>(d);
            QVERIFY(t);
            QCOMPARE(t->Datos->toPlainText(), QStringLiteral("Etiqueta1"));
            t->Datos->setPlainText(QStringLiteral("Total: %p de %P"));
            (aceptar ? t->Aceptar : t->Cancelar)->click();
        });
        PulsarBotonPropiedad(v.get(), 16, 3);
        QTEST(registro(*v, TipoObjeto::Etiqueta, 2, 1)[16], "guardado");
    }

    // The data-field picker binds the object to the column chosen; a
    // cancel leaves the record as it was.
    void dato_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("seccion");
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("dato de detalles") << int(TipoObjeto::Dato) << 3 << true << "descripcion";
        QTest::newRow("dato de grupo") << int(TipoObjeto::Dato) << 2 << true << "cliente";
        QTest::newRow("función") << int(TipoObjeto::Funcion) << 4 << true << "descripcion";
        QTest::newRow("cancelado") << int(TipoObjeto::Dato) << 3 << false << "No Enlazado";
    }
    void dato()
    {
        QFETCH(int, tipo);
        QFETCH(int, seccion);
        QFETCH(bool, aceptar);
        QFETCH(QString, guardado);
        auto v = abrir();
        agregar(*v, TipoObjeto(tipo), seccion);
        enDialogo([aceptar, guardado](QDialog *d) {
            auto *p = qobject_cast<FrmReporteDatos *>(d);
            QVERIFY(p);
            const int f = p->Lista->buscarFila(guardado, 1, 1, false);
            if (f > 0)
                p->Lista->fijarCelda(f, 1);
            (aceptar ? p->Aceptar : p->Cancelar)->click();
        });
        PulsarBotonPropiedad(v.get(), 21, 3);
        QCOMPARE(registro(*v, TipoObjeto(tipo), seccion, 1)[24].toLower(), guardado.toLower());
    }

    // The statement and printer buttons of the report.
    void reporte()
    {
        auto v = abrir();
        v->SeleccionarReporte();
        enDialogo([](QDialog *d) {
            auto *s = qobject_cast<FrmReporteSql *>(d);
            QVERIFY(s);
            QCOMPARE(s->Relacion->text(), QStringLiteral("FACTURA"));
            s->Datos[1]->setPlainText(QStringLiteral("select * from [facturas detalles] order by descripcion"));
            s->Aceptar->click();
        });
        PulsarBotonPropiedad(v.get(), 12, 3);
        const QString par = QStringLiteral(
            "select * from facturas|select * from [facturas detalles] order by descripcion");
        QCOMPARE(v->Documento.reporte[ColumnaReporte::Sql], par);
        QCOMPARE(rejilla(*v).texto(12, 3), par);
        enDialogo([](QDialog *d) { qobject_cast<FrmReporteSql *>(d)->Cancelar->click(); });
        PulsarBotonPropiedad(v.get(), 12, 3);
        QCOMPARE(v->Documento.reporte[ColumnaReporte::Sql], par);

        fuentesExternas().impresoras = [] { return QStringList{QStringLiteral("Oficina"), QStringLiteral("Caja")}; };
        enDialogo([](QDialog *d) {
            auto *i = qobject_cast<FrmReporteImpresoras *>(d);
            QVERIFY(i);
            QCOMPARE(i->Lista->fila(), 1);
            i->Lista->fijarCelda(3, 1);
            i->Aceptar->click();
        });
        PulsarBotonPropiedad(v.get(), 14, 3);
        QCOMPARE(v->Documento.reporte[ColumnaReporte::Impresora], QStringLiteral("Caja"));
        QCOMPARE(rejilla(*v).texto(14, 3), QStringLiteral("Caja"));
        // A row without a button, and any button of a section, do nothing.
        const DocumentoFormato antes = v->Documento;
        PulsarBotonPropiedad(v.get(), 10, 3);
        activar(*v, 2);
        PulsarBotonPropiedad(v.get(), 4, 3);
        QCOMPARE(v->Documento.reporte, antes.reporte);
        QCOMPARE(guion().mostrados().size(), 0);
    }

    // A picture chosen inside the images folder is stored by its name; one
    // from elsewhere is copied first; another file of that name already in
    // the folder is replaced only after a Yes.
    void imagen_data()
    {
        QTest::addColumn<QString>("origen"); // "dentro", "fuera", "igual", "otra"
        QTest::addColumn<QList<Respuesta>>("respuestas");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("contenido"); // the colour of the picture left in the folder
        QTest::newRow("dentro") << "dentro" << QList<Respuesta>{} << "logo.bmp"
                                << "nuevo";
        QTest::newRow("fuera") << "fuera" << QList<Respuesta>{} << "logo.bmp"
                               << "nuevo";
        QTest::newRow("la misma en la carpeta") << "igual" << QList<Respuesta>{} << "logo.bmp"
                                                << "nuevo";
        QTest::newRow("otra del mismo nombre, No") << "otra" << QList<Respuesta>{Respuesta::No} << "(Ninguna)"
                                                   << "viejo";
        QTest::newRow("otra del mismo nombre, Sí") << "otra" << QList<Respuesta>{Respuesta::Si} << "logo.bmp"
                                                   << "nuevo";
        QTest::newRow("cancelado") << "" << QList<Respuesta>{} << "(Ninguna)"
                                   << "";
    }
    void imagen()
    {
        QFETCH(QString, origen);
        QFETCH(QList<Respuesta>, respuestas);
        QFETCH(QString, contenido);
        auto v = abrir();
        agregar(*v, TipoObjeto::Imagen, 2);
        const QString enCarpeta = m_imagenes.filePath(QStringLiteral("logo.bmp"));
        const QString fuera = m_otra.filePath(QStringLiteral("logo.bmp"));
        QFile::remove(enCarpeta);
        // "nuevo" a green picture, "viejo" a blue one.
        const auto escribir = [](const QString &ruta, const char *cual) {
            QImage i(8, 4, QImage::Format_RGB32);
            i.fill(qstrcmp(cual, "nuevo") == 0 ? Qt::green : Qt::blue);
            QVERIFY(i.save(ruta, "BMP"));
        };
        escribir(fuera, "nuevo");
        if (origen == QLatin1String("dentro") || origen == QLatin1String("igual"))
            escribir(enCarpeta, "nuevo");
        if (origen == QLatin1String("otra"))
            escribir(enCarpeta, "viejo");
        guion().elegirRuta(origen.isEmpty() ? QString() : origen == QLatin1String("dentro") ? enCarpeta : fuera);
        for (Respuesta r : respuestas)
            guion().responder(r);
        PulsarBotonPropiedad(v.get(), 13, 3);
        QTEST(registro(*v, TipoObjeto::Imagen, 2, 1)[13], "guardado");
        QCOMPARE(guion().mostrados().constFirst().carpeta, m_imagenes.path());
        QCOMPARE(guion().mostrados().constFirst().nombre, QString());
        if (!contenido.isEmpty())
            QCOMPARE(QImage(enCarpeta).pixelColor(0, 0),
                     QColor(contenido == QLatin1String("nuevo") ? Qt::green : Qt::blue));
        if (!respuestas.isEmpty())
            QCOMPARE(guion().mostrados().at(1).botones, Botones::SiNoPorOmisionNo);
    }

    // The copy of a picture is the company's: under the usual umask it is its
    // owner's alone, from a private source or a public one.
    void imagenSoloDelDueno_data()
    {
        QTest::addColumn<int>("modoOrigen");
        QTest::newRow("origen 0600") << int(QFile::ReadOwner | QFile::WriteOwner);
        QTest::newRow("origen 0644") << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    void imagenSoloDelDueno()
    {
        QFETCH(int, modoOrigen);
        UmaskHabitual();
        const QString fuera = m_otra.filePath(QStringLiteral("firma.bmp"));
        QImage i(4, 4, QImage::Format_RGB32);
        i.fill(Qt::red);
        QVERIFY(i.save(fuera, "BMP"));
        QVERIFY(QFile::setPermissions(fuera, QFile::Permissions(modoOrigen)));
        QFile::remove(m_imagenes.filePath(QStringLiteral("firma.bmp")));
        QCOMPARE(CopiarImagen(fuera, m_imagenes.path(), nullptr), std::optional<QString>(QStringLiteral("firma.bmp")));
        QVERIFY(SoloDelDueno(m_imagenes.filePath(QStringLiteral("firma.bmp"))));
    }

    // A copy that fails leaves the record as it was, with the message.
    void imagenFallida()
    {
        auto v = abrir();
        agregar(*v, TipoObjeto::Imagen, 2);
        const QString fuera = m_otra.filePath(QStringLiteral("foto.bmp"));
        {
            QFile f(fuera);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // The images folder's name is taken by a file: nothing can go in.
        QTemporaryDir base;
        const QString carpeta = base.filePath(QStringLiteral("imagenes"));
        {
            QFile f(carpeta);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        entorno().carpetas.Imagenes = carpeta;
        PulsarBotonPropiedad(v.get(), 13, 3);
        QCOMPARE(guion().textos(),
                 QStringList{QStringLiteral("Se requiere una carpeta de imagenes dentro de la siguiente ubicación\r\r")
                             + carpeta});
        QFile::remove(carpeta);
        QDir().mkpath(carpeta);
        QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        guion().elegirRuta(fuera);
        PulsarBotonPropiedad(v.get(), 13, 3);
        QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(registro(*v, TipoObjeto::Imagen, 2, 1)[13], QStringLiteral("(Ninguna)"));
        QCOMPARE(guion().ultimo().icono, Icono::Critico);
    }
};

VELTRANO_PRUEBA(TstPropiedades)
#include "tst_propiedades.moc"
