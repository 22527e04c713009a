// The designer on the demo company, as a user reaches it: Catálogos >
// "Diseño de Formatos" opens it maximised in the main window's frame; the
// demo invoice format opened from the list of formats, saved as another
// series, and that copy deleted.
#include "designer/frmreporte.h"

#include "fiscal/demo/seriesdemo.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "printing/formatos/formatodemo.h"

#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "principalprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

// Walks one user scenario through the designer window on a freshly built demo company. init()
// fills a new base with the demo series and format, installs a scripted interface that answers the
// questions, and clears the program-wide current format. The single test then opens the window
// from the menu, loads the demo format, saves it under another series, deletes that copy and
// closes the window. Each step starts from the state the one before it left, so their order
// matters. Results are checked both in the window and by counting rows in the database.
class TstDisenadorDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Declared before the session so that it is destroyed after it, the order cleanup() also
    // follows.
    std::unique_ptr<BasePrueba> m_base;
    std::unique_ptr<SesionLimpia> m_sesion;
    InterfazGuion *m_ui = nullptr;

    const BaseDatos &bd() const { return m_base->bd(); }
    // Counts the stored objects of one format. The test compares it with the canvas's own count,
    // so one row stands for one object.
    int formatos(const QString &clave) const
    {
        return bd()
            .escalar(QStringLiteral("select count(*) from [reporte controles] where reporte = ?"), {clave})
            .toInt();
    }

private Q_SLOTS:
    // The demo's certificate key is stored protected by the installation key.
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }
    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        m_sesion = std::make_unique<SesionLimpia>();
        m_ui = &InterfazGuion::instalar();
        EntrarEmpresaDemo(*m_base);
        entorno().sesion.Equipo = QStringLiteral("CAJA 1");
        AgregarSeriesElectronicasDemo(bd());
        AgregarFormatoDemo(bd(), QStringLiteral("CAJA 1"));
        // The current format is shared by the whole program, so a key left by an earlier test
        // would decide what the window opens on.
        FormatoActualPrograma() = FormatoActual{};
    }
    void cleanup()
    {
        // Checked while the scripted interface is still installed; after that the session goes
        // before the base it was set up with.
        QCOMPARE(m_ui->faltantes(), 0);
        instalarUi(nullptr);
        m_sesion.reset();
        m_base.reset();
    }

    void abrirGuardarComoYBorrar()
    {
        // The series part of the key is read from the base, not assumed. Without a matching row
        // the text is empty and the check below stops the test.
        const QString demo = bd().escalar(QStringLiteral("select reporte from reporte where reporte like 'Facturas-%'"))
                                 .toString();
        QVERIFY(demo.startsWith(QLatin1String("Facturas-")));
        // The baseline for the rest of the test: the loaded canvas, the copy and the surviving
        // original must all match it.
        const int objetos = formatos(demo);
        QVERIFY(objetos > 0);

        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        QMdiSubWindow *sub = nullptr;
        auto *d = AbrirDesdeMenu<FrmReporte>(v, QStringLiteral("mnuCat"), 15, QStringLiteral("FrmReporte"), &sub);
        QVERIFY(d);
        QVERIFY(sub->isMaximized());
        QCOMPARE(d->windowTitle(), QStringLiteral("Reporte"));
        // init() left the key empty, and the window turns that into the plain invoice key.
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas"));
        QCOMPARE(TextoPanel(4), QStringLiteral("Facturas"));

        // Abrir (Ctrl+A) lists the demo's format; choosing it loads it.
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            // The search starts after the fixed heading rows and looks in column 1, which holds
            // the format's key.
            const int f = t.Fg1->buscarFila(demo, t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        // The handler above must exist before this key press: the list is opened and answered
        // inside it, so the results can be checked straight after.
        QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(lista.abiertos, 1);
        QCOMPARE(FormatoActualPrograma().Clave, demo);
        QCOMPARE(d->Canvas->cuentaObjetos(), objetos);
        QCOMPARE(TextoPanel(4), demo);
        // The design had no changes, so replacing it with another format asks nothing.
        QCOMPARE(m_ui->mostrados().size(), 0);

        // Guardar como, series X.
        m_ui->escribir(QStringLiteral("x")).responder(Respuesta::Si).responder(Respuesta::Si);
        // Uses up the three scripted answers in order: the typed series, then two confirmations.
        // The lower-case "x" ends up as the key Facturas-X.
        d->mnuRte->actions().at(3)->trigger();
        QCOMPARE(m_ui->textos().size(), 3);
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas-X"));
        QCOMPARE(TextoPanel(4), QStringLiteral("Facturas-X"));
        QCOMPARE(formatos(QStringLiteral("Facturas-X")), objetos);

        // Limited to one kind of base, so that runs on the other kinds do not write the same
        // picture again.
        if (m_base->tipo() == TipoBase::Access && ImagenesPedidas()) {
            // SeleccionarSeccion() takes no argument; the section has to be set in the document
            // first.
            d->Documento.SeccionActiva = 3;
            d->SeleccionarSeccion();
            QApplication::processEvents();
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/disenador-demo.png")));
        }

        // Delete with the report selected: that copy goes, the demo's stays.
        m_ui->limpiar();
        m_ui->responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        d->SeleccionarReporte();
        // Buttons are numbered from 1 with the separators counted, which makes 5 Borrar and 16
        // Salir.
        d->PulsarBoton(5);
        // Three questions since limpiar(), one for each scripted Sí.
        QCOMPARE(m_ui->textos().size(), 3);
        QCOMPARE(formatos(QStringLiteral("Facturas-X")), 0);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from reporte where reporte = ?"),
                              {QStringLiteral("Facturas-X")})
                     .toInt(),
                 0);
        QCOMPARE(formatos(demo), objetos);
        // After the deletion the window falls back to the plain key with an empty canvas, not to
        // the demo format opened earlier.
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas"));
        QCOMPARE(d->Canvas->cuentaObjetos(), 0);

        // Ctrl+F shows the invoice list beside it.
        QTest::keyClick(d, Qt::Key_F, Qt::ControlModifier);
        QMdiSubWindow *facturas = v.VentanaAbierta(QStringLiteral("FrmFacturas"));
        QVERIFY(facturas);
        QCOMPARE(v.Area->activeSubWindow(), facturas);
        facturas->close();

        // Salir closes the window.
        d->PulsarBoton(16);
        QApplication::processEvents();
        QVERIFY(!v.VentanaAbierta(QStringLiteral("FrmReporte")));
    }
};

VELTRANO_PRUEBA(TstDisenadorDemo)
#include "tst_disenadordemo.moc"
