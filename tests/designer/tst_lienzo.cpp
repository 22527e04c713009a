// The designer's canvas without a database: the bands growing to their
// objects, the title-bar and width-bar drops, an object's drag and drop
// inside its band, the first free object number and the active section.
#include "designer/lienzo/escala.h"
#include "designer/lienzo/lienzo.h"

#include "platform/ui/interfazguion.h"

#include "registropruebas.h"

#include <QtTest>

namespace {

// Object n of the kind in the section at that place, on the canvas.
PanelObjeto *poner(Lienzo &l, TipoObjeto tipo, int seccion, int numero, const Geometria &g)
{
    DocumentoFormato &d = l.documento();
    d.objeto(tipo, seccion, numero) = DocumentoFormato::NuevoObjeto(tipo, numero);
    d.fijarGeometria(tipo, seccion, numero, g);
    return l.agregarObjeto(tipo, seccion, numero);
}

} // namespace

Q_DECLARE_METATYPE(Geometria)

class TstLienzo : public QObject
{
    Q_OBJECT

    std::unique_ptr<DocumentoFormato> m_documento;
    std::unique_ptr<Lienzo> m_lienzo;
    InterfazGuion *m_ui = nullptr;

    Lienzo &lienzo() { return *m_lienzo; }

private Q_SLOTS:
    void init()
    {
        m_ui = &InterfazGuion::instalar();
        m_documento = std::make_unique<DocumentoFormato>(QStringLiteral("Facturas"));
        m_lienzo = std::make_unique<Lienzo>(*m_documento);
        m_lienzo->areaVisible = [] { return QSize(15000, 9000); };
        m_lienzo->resize(1100, 700);
        m_lienzo->show();
        m_lienzo->AcomodarSecciones();
    }
    void cleanup()
    {
        m_lienzo.reset();
        m_documento.reset();
        instalarUi(nullptr);
    }

    // The stack as a new format leaves it, written into the document.
    void pilaInicial()
    {
        const Bandas &b = lienzo().bandas;
        QCOMPARE(b.anchoReporte(), 10800);
        QCOMPARE(m_documento->reporte[ColumnaReporte::ReportWidth], QStringLiteral("10800"));
        const QStringList altos{"15", "15", "810", "315", "315", "795", "15"};
        for (int s = 0; s < kSeccionesFormato; ++s)
            QCOMPARE(m_documento->secciones[std::size_t(s)][ColumnaSeccion::Height], altos.at(s));
        // Each pane under its bar, each bar under the band above.
        QCOMPARE(b.arribaTitulo(0), 1230);
        QCOMPARE(b.arribaSeccion(0), 1440);
        QCOMPARE(b.arribaTitulo(1), 1455);
        QCOMPARE(b.altoBarra(), b.arribaTitulo(7) - 1230 + 210);
        QCOMPARE(lienzo().e[3]->text(), QStringLiteral(" Detalles ( s3 )"));
        QCOMPARE(lienzo().e[7]->text(), QStringLiteral(" Fin"));
        QCOMPARE(lienzo().p[3]->y(), Pixeles(b.arribaSeccion(3) - kArribaLienzo));
        QCOMPARE(lienzo().vRuler[5]->height(), lienzo().p[5]->height());
        QCOMPARE(lienzo().hRuler->largo(), 10800);
    }

    void acomodar_data()
    {
        QTest::addColumn<int>("seccion");
        QTest::addColumn<int>("barra");
        QTest::addColumn<int>("izquierda");
        QTest::addColumn<int>("arriba");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alto");
        QTest::addColumn<int>("altoEsperado");
        QTest::addColumn<int>("barraEsperada");
        QTest::newRow("objeto bajo el fondo de su banda") << 3 << 11065 << 100 << 500 << 600 << 100 << 635 << 11065;
        QTest::newRow("objeto pasado de la barra") << 3 << 11000 << 10000 << 0 << 900 << 100 << 315 << 11195;
        QTest::newRow("objeto dentro") << 2 << 11065 << 100 << 100 << 600 << 100 << 810 << 11065;
    }
    void acomodar()
    {
        QFETCH(int, seccion);
        QFETCH(int, barra);
        QFETCH(int, izquierda);
        QFETCH(int, arriba);
        QFETCH(int, ancho);
        QFETCH(int, alto);
        lienzo().bandas.izquierdaBarra = barra;
        poner(lienzo(), TipoObjeto::Etiqueta, seccion, 1, {alto, izquierda, arriba, ancho});
        lienzo().AcomodarSecciones();
        QTEST(lienzo().bandas.alto[std::size_t(seccion)], "altoEsperado");
        QTEST(lienzo().bandas.izquierdaBarra, "barraEsperada");
        QCOMPARE(m_documento->secciones[std::size_t(seccion)][ColumnaSeccion::Height],
                 QString::number(lienzo().bandas.alto[std::size_t(seccion)]));
        QCOMPARE(m_documento->reporte[ColumnaReporte::ReportWidth],
                 QString::number(lienzo().bandas.izquierdaBarra - 265));
        // A band without objects keeps its height, however small.
        QCOMPARE(lienzo().bandas.alto[0], 15);
        QCOMPARE(lienzo().bandas.alto[6], 15);
        // Restacking again changes nothing: the bands only grow to their objects.
        const Bandas antes = lienzo().bandas;
        lienzo().AcomodarSecciones();
        QCOMPARE(lienzo().bandas.alto, antes.alto);
        QCOMPARE(lienzo().bandas.izquierdaBarra, antes.izquierdaBarra);
    }

    // Dropping a title bar e(i) sets the height of the band above it.
    void soltarTitulo_data()
    {
        QTest::addColumn<int>("barra");
        QTest::addColumn<QString>("destino"); // "e<j>", "p<j>" or "" for the background
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("agarreY");
        QTest::addColumn<int>("seccion");
        QTest::addColumn<int>("altoEsperado");
        // e(1) at 1455; p(2) at 1890, e(2) at 1680, p(3) at 2910.
        QTest::newRow("en la barra de arriba") << 3 << "e1" << 0 << 0 << 2 << 0;
        QTest::newRow("en si misma") << 3 << "e3" << 0 << 0 << 2 << 810;
        QTest::newRow("en un panel") << 3 << "p3" << 100 << 50 << 2 << 1070;
        QTest::newRow("en el fondo") << 3 << "" << 2000 << 100 << 2 << 10;
        QTest::newRow("en el fondo, arriba de su banda") << 3 << "" << 1000 << 100 << 2 << 0;
        QTest::newRow("Fin en el fondo") << 7 << "" << 6000 << 0 << 6 << 1035;
    }
    void soltarTitulo()
    {
        QFETCH(int, barra);
        QFETCH(QString, destino);
        QFETCH(int, y);
        QFETCH(int, agarreY);
        QFETCH(int, seccion);
        QWidget *w = nullptr;
        if (destino.startsWith(QLatin1Char('e')))
            w = lienzo().e[std::size_t(destino.mid(1).toInt())];
        else if (destino.startsWith(QLatin1Char('p')))
            w = lienzo().p[std::size_t(destino.mid(1).toInt())];
        QSignalSpy elegida(&lienzo(), &Lienzo::seccionElegida);
        lienzo().TomarTitulo(barra, 0, agarreY);
        QCOMPARE(elegida.size(), 1);
        QCOMPARE(elegida.at(0).at(0).toInt(), barra - 1);
        QCOMPARE(m_documento->SeccionActiva, barra - 1);
        lienzo().SoltarSobre(w, 0, y);
        QTEST(lienzo().bandas.alto[std::size_t(seccion)], "altoEsperado");
        QCOMPARE(m_documento->secciones[std::size_t(seccion)][ColumnaSeccion::Height],
                 QString::number(lienzo().bandas.alto[std::size_t(seccion)]));
        // The bar is back at the bottom of its band.
        QCOMPARE(lienzo().e[std::size_t(barra)]->y(), Pixeles(lienzo().bandas.arribaTitulo(barra) - kArribaLienzo));
    }

    // The first bar has no band above it: pressing it does nothing.
    void primerTitulo()
    {
        QSignalSpy elegida(&lienzo(), &Lienzo::seccionElegida);
        const Bandas antes = lienzo().bandas;
        QTest::mousePress(lienzo().e[0], Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseRelease(lienzo().e[0], Qt::LeftButton, {},
                            lienzo().e[0]->mapFrom(&lienzo(), lienzo().p[2]->geometry().center()));
        QCOMPARE(elegida.size(), 0);
        QCOMPARE(m_documento->SeccionActiva, -1);
        QCOMPARE(lienzo().bandas.alto, antes.alto);
    }

    // A real drag with the mouse: the " Detalles ( s3 )" bar dropped on the
    // page header's bar.
    void arrastrarTituloConRaton()
    {
        TituloSeccion *detalles = lienzo().e[3];
        QTest::mousePress(detalles, Qt::LeftButton, {}, QPoint(40, 5));
        const QPoint sobre = detalles->mapFrom(&lienzo(), lienzo().e[1]->geometry().center());
        QTest::mouseMove(detalles, sobre);
        QTest::mouseRelease(detalles, Qt::LeftButton, {}, sobre);
        QCOMPARE(lienzo().bandas.alto[2], 0);
        QCOMPARE(m_documento->SeccionActiva, 2);
    }

    void soltarBarra_data()
    {
        QTest::addColumn<int>("derechaObjeto"); // 0: none
        QTest::addColumn<int>("anchoEsperado");
        QTest::newRow("sin objeto mas a la derecha") << 0 << 5000;
        QTest::newRow("con objeto mas a la derecha") << 6000 << 6030;
    }
    void soltarBarra()
    {
        QFETCH(int, derechaObjeto);
        if (derechaObjeto)
            poner(lienzo(), TipoObjeto::Dato, 3, 1, {100, derechaObjeto - 1000, 0, 1000});
        lienzo().TomarBarra(50, 400);
        lienzo().SoltarSobre(lienzo().p[4], 5000, 100);
        QTEST(lienzo().bandas.anchoReporte(), "anchoEsperado");
        QCOMPARE(m_documento->reporte[ColumnaReporte::ReportWidth], QString::number(lienzo().bandas.anchoReporte()));
        QCOMPARE(lienzo().hRuler->largo(), lienzo().bandas.anchoReporte());
        // On the background, less the press offset.
        lienzo().TomarBarra(30, 400);
        lienzo().SoltarSobre(nullptr, 9030, 2000);
        QCOMPARE(lienzo().bandas.izquierdaBarra, 9000);
    }

    // A drop on anything but a bar, a pane or the background changes nothing.
    void soltarEnOtroControl()
    {
        const Bandas antes = lienzo().bandas;
        lienzo().TomarTitulo(4, 0, 0);
        lienzo().SoltarSobre(lienzo().vRuler[2], 0, 100);
        lienzo().TomarBarra(0, 0);
        lienzo().SoltarSobre(lienzo().hRuler, 3000, 100);
        QCOMPARE(lienzo().bandas.alto, antes.alto);
        QCOMPARE(lienzo().bandas.izquierdaBarra, antes.izquierdaBarra);
    }

    // An object released past its band's edges comes back inside them, 35
    // twips from the right and bottom edges.
    void soltarObjeto_data()
    {
        QTest::addColumn<Geometria>("antes");
        QTest::addColumn<Geometria>("despues");
        QTest::addColumn<int>("altoBanda");
        // Band 3 is 315 high, the report 10800 wide.
        QTest::newRow("izquierda negativa") << Geometria{100, -120, 40, 500} << Geometria{100, 0, 40, 500} << 315;
        QTest::newRow("pasado del borde derecho")
            << Geometria{100, 9900, 40, 1200} << Geometria{100, 9565, 40, 1200} << 315;
        QTest::newRow("justo en el margen derecho")
            << Geometria{100, 9565, 40, 1200} << Geometria{100, 9565, 40, 1200} << 315;
        QTest::newRow("pasado del borde de abajo")
            << Geometria{100, 50, 300, 500} << Geometria{100, 50, 180, 500} << 315;
        QTest::newRow("mas alto que su banda") << Geometria{400, 50, 100, 500} << Geometria{400, 50, 0, 500} << 435;
    }
    void soltarObjeto()
    {
        QFETCH(Geometria, antes);
        PanelObjeto *o = poner(lienzo(), TipoObjeto::Etiqueta, 3, 1, antes);
        lienzo().bandas.alto[3] = 315;
        lienzo().TomarObjeto(*o, Qt::LeftButton, 10, 10);
        QVERIFY(lienzo().objetoEnArrastre());
        lienzo().SoltarObjeto(*o);
        QVERIFY(!lienzo().objetoEnArrastre());
        QTEST(o->geometria(), "despues");
        QTEST(lienzo().bandas.alto[3], "altoBanda");
        // The handles show again around it.
        for (QWidget *b : lienzo().Border)
            QVERIFY(b->isVisibleTo(&lienzo()));
    }

    // A drag with the mouse keeps the press point under the pointer, and the
    // pointer inside the object's band.
    void arrastrarObjetoConRaton()
    {
        PanelObjeto *o = poner(lienzo(), TipoObjeto::Etiqueta, 2, 1, {300, 1500, 150, 1500});
        QTest::mousePress(o, Qt::LeftButton, {}, QPoint(10, 10));
        for (QWidget *b : lienzo().Border)
            QVERIFY(!b->isVisibleTo(&lienzo()));
        QTest::mouseMove(o, QPoint(30, 20));
        QCOMPARE(o->geometria().izquierda, 1500 + 20 * kTwipsPorPixel);
        QCOMPARE(o->geometria().arriba, 150 + 10 * kTwipsPorPixel);
        // Far below the band: the point stops at its bottom edge.
        QTest::mouseMove(o, QPoint(10, 2000));
        QCOMPARE(o->geometria().arriba + Twips(10), 810);
        QTest::mouseRelease(o, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(o->geometria().arriba, 810 - 35 - 300);
        QVERIFY(!lienzo().objetoEnArrastre());
    }

    // A release lost to another window (the focus gone mid-drag) still
    // ends the drag, the object pulled inside its band.
    void soltarPerdido()
    {
        PanelObjeto *o = poner(lienzo(), TipoObjeto::Etiqueta, 3, 1, {100, 10000, 40, 1200});
        QTest::mousePress(o, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(lienzo().objetoEnArrastre());
        QEvent perdida(QEvent::UngrabMouse);
        QApplication::sendEvent(o, &perdida);
        QVERIFY(!lienzo().objetoEnArrastre());
        QCOMPARE(o->geometria().izquierda, 10800 - 35 - 1200);
    }

    // An object removed in the middle of its drag leaves the handles where
    // clicks reach them.
    void quitarEnArrastre()
    {
        PanelObjeto *o = poner(lienzo(), TipoObjeto::Etiqueta, 3, 1, {100, 1000, 40, 1200});
        lienzo().UbicarBordes(*o);
        lienzo().TomarObjeto(*o, Qt::LeftButton, 0, 0);
        lienzo().MoverObjeto(*o, 150, 0);
        QVERIFY(o->parentWidget() != lienzo().p[3]);
        lienzo().quitarObjeto(TipoObjeto::Etiqueta, 3, 1);
        lienzo().VerBordes(true);
        for (QWidget *b : lienzo().Border)
            QCOMPARE(lienzo().childAt(b->mapTo(&lienzo(), b->rect().center())), b);
    }

    // A right-button press begins no drag but brings the object forward (a
    // shape frame backward); the release still shows the handles.
    void botonDerecho_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("alFrente");
        QTest::newRow("etiqueta") << int(TipoObjeto::Etiqueta) << true;
        QTest::newRow("forma") << int(TipoObjeto::Shape) << false;
    }
    void botonDerecho()
    {
        QFETCH(int, tipo);
        m_documento->SeccionActiva = 2;
        lienzo().MarcarSeccionActiva();
        poner(lienzo(), TipoObjeto::Linea, 2, 1, {100, 0, 0, 3000});
        PanelObjeto *o = poner(lienzo(), TipoObjeto(tipo), 2, 2, {300, 100, 100, 1000});
        poner(lienzo(), TipoObjeto::Dato, 2, 3, {100, 0, 0, 3000});
        const Geometria antes = o->geometria();
        QTest::mousePress(o, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(!lienzo().objetoEnArrastre());
        QTest::mouseMove(o, QPoint(40, 15));
        QCOMPARE(o->geometria(), antes);
        const QObjectList hijos = lienzo().p[2]->children();
        QList<QObject *> objetos;
        for (QObject *h : hijos)
            if (qobject_cast<PanelObjeto *>(h))
                objetos << h;
        QFETCH(bool, alFrente);
        QCOMPARE(alFrente ? objetos.constLast() : objetos.constFirst(), o);
        // The handles stay in front of everything.
        QCOMPARE(qobject_cast<QWidget *>(hijos.constLast())->objectName().left(6), QStringLiteral("Border"));
        QTest::mouseRelease(o, Qt::RightButton, {}, QPoint(5, 5));
        for (QWidget *b : lienzo().Border)
            QVERIFY(b->isVisibleTo(&lienzo()));
    }

    void indiceLibre_data()
    {
        QTest::addColumn<QList<int>>("numeros");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("libre");
        QTest::newRow("1, 2 y 4") << QList<int>{1, 2, 4} << "es3" << 3;
        QTest::newRow("ninguno") << QList<int>{} << "es3" << 1;
        QList<int> cincuenta;
        for (int n = 1; n <= 50; ++n)
            cincuenta << n;
        QTest::newRow("cincuenta") << cincuenta << "es3" << 51;
        QTest::newRow("otro arreglo") << QList<int>{1, 2, 4} << "ds3" << 1;
    }
    void indiceLibre()
    {
        QFETCH(QList<int>, numeros);
        for (int n : numeros)
            poner(lienzo(), TipoObjeto::Etiqueta, 3, n, {100, 0, 0, 100});
        // Section 2 holds Etiqueta 3: another section's objects do not count.
        poner(lienzo(), TipoObjeto::Etiqueta, 2, 3, {100, 0, 0, 100});
        m_documento->SeccionActiva = 3;
        QFETCH(QString, nombre);
        QTEST(lienzo().IndiceLibre(nombre), "libre");
    }

    void ubicarSeccionActiva()
    {
        m_documento->SeccionActiva = 4;
        lienzo().MarcarSeccionActiva();
        QCOMPARE(lienzo().Border[0]->parentWidget(), lienzo().p[4]);
        m_documento->SeccionActiva = 0;
        lienzo().UbicarSeccionActiva();
        QCOMPARE(m_documento->SeccionActiva, 4);
        lienzo().DesmarcarSecciones();
        lienzo().VerBordes(true);
        lienzo().UbicarSeccionActiva();
        QCOMPARE(m_documento->SeccionActiva, -1);
        for (QWidget *b : lienzo().Border)
            QVERIFY(!b->isVisibleTo(&lienzo()));
    }

    // Past the canvas's bounds the designer warns once, not at every restack.
    void limites()
    {
        lienzo().bandas.izquierdaBarra = 15000 + 32768;
        lienzo().AcomodarSecciones();
        lienzo().AcomodarSecciones();
        QCOMPARE(m_ui->textos(), QStringList{"Se ha exedido a la anchura máxima del diseñador"});
        QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Diseñador"));
        QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
        m_ui->limpiar();
        lienzo().bandas.alto[2] = 42000;
        lienzo().AcomodarSecciones();
        lienzo().AcomodarSecciones();
        QCOMPARE(m_ui->textos(), QStringList{"Se ha exedido a la altura máxima del diseñador"});
    }
};

VELTRANO_PRUEBA(TstLienzo)
#include "tst_lienzo.moc"
