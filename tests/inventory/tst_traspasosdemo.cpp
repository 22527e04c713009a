// The stock documents' lists from the program's menus on the demo company:
// "&Registros" > "&Traspasos" (also Ctrl+T) and "&Inventarios" open the
// lists over "Traspasos" and "Ajustes de Inventario"; a transfer typed in the
// add window opened from the list moves the stock and shows in the list; the
// stock history's viewer opens it read-only.
#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "inventory/listas/frmlistainventario.h"
#include "inventory/traspasos/frmtraspaso.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives a main window on a fresh demo database, from menu and shortcut to a saved transfer and
// back to the list. The windows opened on the way are handled by callbacks held in AlAbrirse
// objects, which must exist before the key press or handler call that opens the window. The steps
// build on one another: the list row and the read-only viewer both rely on the transfer 1-A saved
// by the add step. Stock is read straight from the database, so that check does not depend on what
// the windows show.
class TstTraspasosDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }
    void init()
    {
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
    }
    void cleanup()
    {
        QCOMPARE(m_ui->faltantes(), 0);
        // The session is reset while the test's database still exists; the database goes last.
        SesionLimpia::reiniciar();
        m_base.reset();
    }
    void cleanupTestCase() { instalarUi(nullptr); }

    void desdeElMenu()
    {
        EntrarEmpresaDemo(*m_base);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        entorno().sesion.Equipo = QStringLiteral("BODEGA1");
        // Pictures are taken on Access only; a run on another kind of database makes the same
        // checks without writing them.
        const bool capturar = m_base->tipo() == TipoBase::Access;
        const BaseDatos &bd = m_base->bd();

        // "&Inventarios" opens the adjustments' list.
        auto *ajustes = AbrirDesdeMenu<FrmListaInventario>(v, QStringLiteral("mnuReg"), 22,
                                                           QStringLiteral("FrmAjustes"));
        QVERIFY(ajustes);
        QCOMPARE(ajustes->windowTitle(), QStringLiteral("Ajustes de Inventario"));

        // Ctrl+T opens the transfers' list.
        QTest::keyClick(&v, Qt::Key_T, Qt::ControlModifier);
        QMdiSubWindow *sub = v.VentanaAbierta(QStringLiteral("FrmTraspasos"));
        QVERIFY(sub);
        auto *lista = qobject_cast<FrmListaInventario *>(sub->widget());
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), QStringLiteral("Traspasos"));
        QCOMPARE(m_ui->mostrados().size(), 0);

        // Queries the table at each call, so the calls around the add step give the stock before
        // and after it.
        const auto existencias = [&] {
            return bd.escalar(QStringLiteral("select almacen2 from productos where codigo = 'HM-0001'")).toDouble();
        };
        const double antes = existencias();
        {
            AlAbrirse<FrmTraspaso> alta([&](FrmTraspaso &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Traspasos  ALTAS"));
                w.Combo0->setCurrentText(QStringLiteral("FORANEO"));
                w.Combo1->setCurrentText(QStringLiteral("ALMACEN2"));
                w.CargarProductoPartida(QStringLiteral("HM-0001"), 1, 5);
                w.CalcularTotales();
                w.Datos(2)->setText(QStringLiteral("LLEGADA DE BODEGA EXTERNA"));
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmtraspasosa-demo.png"));
                w.Guardar->click();
                // If Guardar leaves the window open, it is dismissed here and the checks after the
                // block report the failed save.
                if (w.isVisible())
                    w.reject();
            });
            QTest::keyClick(lista->Fg1, Qt::Key_Insert);
            // A callback that never ran would check nothing, so the count proves that the window
            // did open, and only once.
            QCOMPARE(alta.abiertos, 1);
        }
        QCOMPARE(m_ui->textos(), QStringList());
        QCOMPARE(existencias(), antes + 5);
        // Fixed rows are taken off the total, which leaves the transfer just saved; the test
        // itself does not reload the list.
        QCOMPARE(lista->Fg1->filas() - lista->Fg1->filasFijas(), 1);
        QCOMPARE(ValorColumna(*lista, QStringLiteral("traspaso")).toString(), QStringLiteral("1-A"));

        // The stock history's viewer: the edit window without Guardar.
        {
            AlAbrirse<FrmTraspaso> visor([&](FrmTraspaso &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Traspasos  CAMBIOS"));
                // isHidden is true only for a widget hidden explicitly, so this cannot pass merely
                // because the window is not on screen yet.
                QVERIFY(w.Guardar->isHidden());
                QCOMPARE(w.Fg1->texto(1, 1), QStringLiteral("HM-0001"));
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmtraspasosc-demo.png"));
                w.reject();
            });
            LlamarManejador(manejadores().documentosSoloLectura, QStringLiteral("traspasos"), QStringLiteral("1-A"));
            QCOMPARE(visor.abiertos, 1);
        }
        if (capturar) {
            sub->showMaximized();
            // Runs the event loop for 50 ms so that the maximised list can be laid out and painted
            // before the grab.
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmtraspasos-demo.png")));
        }
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstTraspasosDemo)
#include "tst_traspasosdemo.moc"
