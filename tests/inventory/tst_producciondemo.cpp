// Production on the demo company from the program's menus: "&Registros" >
// "Prod&ucción" opens the list over "Produccion"; an order for the demo's kit
// typed in the add window takes its two components from warehouse 1; the
// list's Terminar finishes it and brings the kits in; the kit's stock
// history shows the finished order and opens it read-only.
#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "catalogs/productos/frmproductos.h"
#include "catalogs/productos/panelkardex.h"
#include "inventory/listas/frmlistainventario.h"
#include "inventory/produccion/frmproduccion.h"
#include "inventory/produccion/frmproducciont.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Walks one production order through its whole life in the real windows, as a single test whose
// steps build on each other. The order saved in the add window is the one the list finishes, and
// the stock history then has to find it as 1-A. Stock is read from the database before the first
// step, and later checks compare against those readings, so the steps can't be reordered or run
// apart. Windows that open on the way are driven by handlers set up before the key or call that
// opens them. The session, the scripted interface and the database are renewed around the test,
// while the configuration folder lasts for the whole run.
class TstProduccionDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    // Not owned: init points it at the interface it installs, and it must not be used once
    // cleanupTestCase has uninstalled that one.
    InterfazGuion *m_ui = nullptr;

    // Asks the database instead of reading a grid, so the stock checks don't depend on a window
    // having refreshed.
    double almacen1(const QString &codigo) const
    {
        return m_base->bd()
            .escalar(QStringLiteral("select almacen1 from productos where codigo = ?"), {codigo})
            .toDouble();
    }

    // A box typed into as a user does: focus, the text, Enter to move on.
    static void teclear(QLineEdit *caja, const QString &texto)
    {
        caja->setFocus();
        // With everything selected, the typed text replaces what the box already holds instead of
        // being added to it.
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }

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
        // No message may be left unaccounted for by the script. The session is then reset while
        // its database still exists, and the database goes last.
        QCOMPARE(m_ui->faltantes(), 0);
        SesionLimpia::reiniciar();
        m_base.reset();
    }
    void cleanupTestCase() { instalarUi(nullptr); }

    void desdeElMenu()
    {
        EntrarEmpresaDemo(*m_base);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        entorno().sesion.Equipo = QStringLiteral("TALLER1");
        // Images are saved on one database kind only; the checks are the same on both.
        const bool capturar = m_base->tipo() == TipoBase::Access;
        const BaseDatos &bd = m_base->bd();
        // Later checks are differences from these three readings, so the demo's own stock figures
        // can change without breaking the test.
        const double llaves = almacen1(QStringLiteral("PL-0002"));
        const double cintas = almacen1(QStringLiteral("PL-0003"));
        const double kits = almacen1(QStringLiteral("PL-0004"));

        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmListaInventario>(v, QStringLiteral("mnuReg"), 10,
                                                         QStringLiteral("FrmProduccion"), &sub);
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), QStringLiteral("Produccion"));

        // Three kits for customer 1, the bill exploded when the kit's box is left.
        {
            // The handler has to exist before Insert is pressed. The count of opened windows,
            // checked after the key, is what catches a window that never appeared, since the
            // checks inside would then simply not run.
            AlAbrirse<FrmProduccionOrden> alta([&](FrmProduccionOrden &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Producción  ALTAS"));
                QCOMPARE(w.Datos(0)->text(), QStringLiteral("1"));
                teclear(w.Datos(1), QStringLiteral("1"));
                QVERIFY(!w.Nombre(0)->text().isEmpty());
                teclear(w.Datos(2), QStringLiteral("PL-0004"));
                QCOMPARE(w.Nombre(1)->text(), QStringLiteral("KIT DE LLAVE DE PASO 1/2 PULG CON TEFLÓN"));
                teclear(w.Datos(3), QStringLiteral("3"));
                QCOMPARE(w.Datos(3)->text(), QStringLiteral("3.00"));
                teclear(w.Datos(4), QStringLiteral("PEDRO"));
                w.Notas(6)->setPlainText(QStringLiteral("KITS PARA EXHIBICIÓN"));
                QStringList lineas;
                // Reads the component rows below the heading up to the first one without a code.
                // They are sorted afterwards so that the order of the bill doesn't matter: 3 kits
                // take 3 x 1 of PL-0002 and 3 x 2 = 6 of PL-0003.
                for (int f = 1; f < w.Fg1->filas() && !w.Fg1->texto(f, 1).isEmpty(); ++f)
                    lineas << w.Fg1->texto(f, 1) + QLatin1Char('|') + w.Fg1->texto(f, 5);
                lineas.sort();
                QCOMPARE(lineas, (QStringList{"PL-0002|3", "PL-0003|6"}));
                // 3 x 1 x 110 + 3 x 2 x 6.5
                QCOMPARE(w.Costo->text(), QStringLiteral("369.00"));
                QVERIFY(w.Guardar->isEnabled());
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmproducciona-demo.png"));
                w.Guardar->click();
                // If saving didn't close the window, it is closed here so the test can go on; the
                // message and stock checks below then show the failure.
                if (w.isVisible())
                    w.reject();
            });
            QTest::keyClick(lista->Fg1, Qt::Key_Insert);
            QCOMPARE(alta.abiertos, 1);
        }
        // Joined into one string so that a failed comparison prints the messages that were shown.
        QCOMPARE(m_ui->textos().join(QLatin1Char('|')), QString());
        QCOMPARE(almacen1(QStringLiteral("PL-0002")), llaves - 3);
        QCOMPARE(almacen1(QStringLiteral("PL-0003")), cintas - 6);
        // Saving takes out the components only; the kits come in when the order is finished.
        QCOMPARE(almacen1(QStringLiteral("PL-0004")), kits);
        // Fixed rows are headings and don't count, so the list must hold just the new order.
        QCOMPARE(lista->Fg1->filas() - lista->Fg1->filasFijas(), 1);
        QCOMPARE(ValorColumna(*lista, QStringLiteral("produccion")).toString(), QStringLiteral("1-A"));

        // Terminar from the list, Ctrl+T with the list active.
        {
            AlAbrirse<FrmProduccionT> fin([&](FrmProduccionT &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Terminar"));
                QVERIFY(!w.ConFecha->isChecked());
                w.ConFecha->setChecked(true);
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmproducciont-demo.png"));
                w.Aceptar->click();
            });
            lista->Fg1->setFocus();
            QTest::keyClick(lista->Fg1, Qt::Key_T, Qt::ControlModifier);
            QCOMPARE(fin.abiertos, 1);
        }
        QCOMPARE(m_ui->textos(), QStringList());
        // Only now do the 3 kits enter warehouse 1, on top of the stock read at the start.
        QCOMPARE(almacen1(QStringLiteral("PL-0004")), kits + 3);
        QCOMPARE(bd.escalar(QStringLiteral("select status from produccion where produccion = '1-A'")).toString(),
                 QStringLiteral("CERRADA"));
        if (capturar) {
            sub->showMaximized();
            // Lets the event loop handle the resize and repaint before the window is captured.
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmproduccion-demo.png")));
        }

        // The kit's stock history shows the finished order and opens it
        // read-only.
        auto *productos = AbrirDesdeMenu<FrmProductos>(v, QStringLiteral("mnuCat"), 8, QStringLiteral("FrmProductos"));
        QVERIFY(productos);
        // The search starts below the fixed rows, so a heading can't match, and a result of 0 or
        // less counts as not found.
        const int fila = productos->Fg1->buscarFila(QStringLiteral("PL-0004"), productos->Fg1->filasFijas(), 1);
        QVERIFY(fila > 0);
        // MostrarKardex is given no product code, so the kit's row must be the current one before
        // the call.
        productos->Fg1->fijarFila(fila);
        productos->MostrarKardex();
        PanelKardex *p = productos->Frame2;
        const int movimiento = p->Fg2->buscarFila(QStringLiteral("PRODUCCION PT"), 1, 1);
        QVERIFY(movimiento > 0);
        // Ties the movement to the order saved above, not just to some finished production.
        QCOMPARE(p->Fg2->texto(movimiento, 2), QStringLiteral("1-A"));
        // The same holds here: the document to open is chosen by the history's current row.
        p->Fg2->fijarFila(movimiento);
        {
            AlAbrirse<FrmProduccionOrden> visor([&](FrmProduccionOrden &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Producción  CAMBIOS"));
                // The same window class serves for adding and viewing; here the save button must
                // be hidden, not merely disabled.
                QVERIFY(w.Guardar->isHidden());
                QCOMPARE(w.Status->text(), QStringLiteral("CERRADA"));
                QCOMPARE(w.Datos(2)->text(), QStringLiteral("PL-0004"));
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmproduccionc-demo.png"));
                w.Salir->click();
            });
            p->AbrirDocumentoKardex();
            QCOMPARE(visor.abiertos, 1);
        }
        QCOMPARE(m_ui->textos(), QStringList());
        // Closes the list and the products window while the main window and the database are still
        // there.
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstProduccionDemo)
#include "tst_producciondemo.moc"
