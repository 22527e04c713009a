// The invoice preview on the demo company, as a user reaches it: the invoice
// list of "&Registros" > "&Facturas", Ctrl+1 and Ctrl+2 on a stamped invoice
// open a new preview each in the main window's frame; its Pdf writes the PDF
// beside the XML and opens the file chosen in the open dialog.
#include "../fiscal/demofacturacion.h"
#include "facturavistaprueba.h"

#include "instalacionprueba.h"

#include "app/ventanaprincipal/mdiinicio.h"
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "printing/vistaprevia/mdiinicioreportes2.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/frmfacturas.h"

#include "capturas.h"
#include "principalprueba.h"
#include "registropruebas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

class TstVistaPreviaDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<DemoFacturacionPrueba> m_demo;

    const BaseDatos &bd() const { return m_demo->base.bd(); }

    static QList<MDIInicioReportes2 *> vistas(QMdiArea &area)
    {
        QList<MDIInicioReportes2 *> r;
        for (QMdiSubWindow *sub : area.subWindowList()) {
            if (auto *v = qobject_cast<MDIInicioReportes2 *>(sub->widget()))
                r << v;
        }
        return r;
    }

    // A stamped invoice of the demo's CFDI series for customer 2, dated
    // today so that the list's working year shows it; its key, empty when
    // the demo lacks the series.
    QString facturaDemo(int folio)
    {
        const QVariant serie = bd().escalar(QStringLiteral("select numero from [folios facturas] where serie = ?"),
                                            {QStringLiteral("FE")});
        if (serie.isNull())
            return QString();
        const QString clave = QStringLiteral("%1-FE").arg(folio);
        factura(bd(), clave,
                {{"serie", "FE"},
                 {"folio", folio},
                 {"ingreso", serie},
                 {"cliente", 2},
                 {"fecha", QDate::currentDate()},
                 {"hora", QDateTime::currentDateTime()}});
        linea(bd(), clave, 1, 2, 50, QVariant(), 0, 16);
        return clave;
    }

    // Ctrl+1 on the invoice's row of the list.
    static void vistaPrevia(Rejilla &g, const QString &clave)
    {
        const int fila = g.buscarFila(clave, g.filasFijas(), g.indiceCampo(QStringLiteral("factura")));
        QVERIFY(fila > 0);
        g.fijarCelda(fila, 1);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_1, Qt::ControlModifier);
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }
    void init() { m_demo = std::make_unique<DemoFacturacionPrueba>(); }
    void cleanup()
    {
        m_demo.reset();
        instalarUi(nullptr);
    }

    void verYPdf()
    {
        const QString clave = facturaDemo(1);
        QVERIFY(!clave.isEmpty());
        PrincipalPrueba v;
        FrmFacturas *lista = AbrirListaFacturasDemo(v);
        QVERIFY(lista);
        QStringList abiertos;
        accionesFacturas().abrirArchivo = [&abiertos](const QString &archivo) { abiertos << archivo; };
        Rejilla *g = lista->Fg1;
        vistaPrevia(*g, clave);
        QTest::keyClick(g, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(m_demo->ui.faltantes(), 0);
        const QList<MDIInicioReportes2 *> abiertas = vistas(*v.Area);
        QCOMPARE(abiertas.size(), 2);
        MDIInicioReportes2 *vista = abiertas.last();
        QCOMPARE(vista->numeroDocumento(), clave);
        QCOMPARE(v.Area->activeSubWindow()->widget(), vista);
        QCOMPARE(vista->windowTitle(), QStringLiteral("Factura ") + clave);
        QVERIFY(vista->documentoMostrado().paginas.value(0).buscar(QStringLiteral("116.00")));
        QCOMPARE(m_demo->ui.mostrados().size(), 0);

        // Pdf: the file beside the XML, then the open dialog; the PDF chosen
        // opens.
        const QString pdf = entorno().carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".pdf");
        QVERIFY(QDir().mkpath(entorno().carpetas.Xml));
        m_demo->ui.elegirRuta(pdf);
        vista->boton(5)->trigger();
        QCOMPARE(m_demo->ui.faltantes(), 0);
        QVERIFY(QFileInfo::exists(pdf));
        QCOMPARE(m_demo->ui.ultimo().nombre, QLatin1Char('*') + clave + QLatin1Char('*'));
        QCOMPARE(abiertos, QStringList{pdf});

        if (m_demo->base.tipo() == TipoBase::Access && ImagenesPedidas()) {
            v.resize(1024, 768);
            v.Area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(vista->parentWidget()));
            QApplication::processEvents();
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/vistaprevia-demo.png")));
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                               CarpetaCapturas() + QStringLiteral("/vistaprevia-demo-pdf")});
        }
        v.Area->closeAllSubWindows();
    }

    // On a main window of 1024x768 whose invoice list is not maximised, the
    // preview opens wholly inside the frame's visible area.
    void vistaDentroDelArea()
    {
        const QString clave = facturaDemo(2);
        QVERIFY(!clave.isEmpty());
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        auto *lista = AbrirDesdeMenu<FrmFacturas>(v, QStringLiteral("mnuReg"), 8, QStringLiteral("FrmFacturas"));
        QVERIFY(lista);
        vistaPrevia(*lista->Fg1, clave);
        const QList<MDIInicioReportes2 *> abiertas = vistas(*v.Area);
        QCOMPARE(abiertas.size(), 1);
        auto *sub = qobject_cast<QMdiSubWindow *>(abiertas.first()->parentWidget());
        QVERIFY(sub);
        QVERIFY(!sub->isMaximized());
        const QRect area = v.Area->viewport()->rect();
        QVERIFY2(
            area.contains(sub->geometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height())));
        if (m_demo->base.tipo() == TipoBase::Access && ImagenesPedidas()) {
            QApplication::processEvents();
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/vistaprevia-dentro.png")));
        }
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstVistaPreviaDemo)
#include "tst_vistapreviademo.moc"
