// The purchase windows from the program's menus on the demo company:
// "&Registros" > "&Compras" opens the list over "Compras", whose Altas,
// "Gastos" and Cambios open the purchase windows; a purchase saved there
// moves the stock and the cost of its product.
#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/compras/frmcompra.h"
#include "purchasing/compras/frmcompras.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

// Runs the purchase windows end to end against a database built anew for the test. A single test
// walks the whole path, because each step leans on the one before: the purchase saved by Altas is
// the row that Cambios later opens.
class TstComprasDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    // Points at the instance that `instalar` hands out; this class does not own it and must not
    // delete it.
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
        // Ends each test by requiring the scripted interface to report nothing outstanding, then
        // resets the session before the database is destroyed, the reverse of the order in `init`.
        QCOMPARE(m_ui->faltantes(), 0);
        SesionLimpia::reiniciar();
        m_base.reset();
    }
    // Clears the installed interface, so none stays set once this class has finished.
    void cleanupTestCase() { instalarUi(nullptr); }

    void desdeElMenu()
    {
        EntrarEmpresaDemo(*m_base);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        entorno().sesion.Equipo = QStringLiteral("CAJA1");

        // Receives the MDI frame around the list, needed at the end to maximize it for the
        // picture.
        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmCompras>(v, QStringLiteral("mnuReg"), 2, QStringLiteral("FrmCompras"), &sub);
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), QStringLiteral("Compras"));
        QCOMPARE(m_ui->mostrados().size(), 0);
        // Pictures are taken on just one database type, so runs on another type do not write the
        // same file names.
        const bool capturar = m_base->tipo() == TipoBase::Access;

        // Altas: goods into the store's warehouse, typed and saved.
        const BaseDatos &bd = m_base->bd();
        // Read before the save, because the demo company's stock is not assumed; the later check
        // is relative to it.
        const double existencia = bd.escalar(QStringLiteral("select almacen1 from productos where codigo = 'HM-0001'"))
                                      .toDouble();
        {
            // The handler has to exist before `AbrirAltas` is called, since it does its work while
            // that call is running. By the time the call returns, `abiertos` tells whether the
            // window really came up once.
            AlAbrirse<FrmCompra> alta([&](FrmCompra &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Compras  ALTAS"));
                QCOMPARE(w.Movimiento->text(), QStringLiteral("ALMACEN1"));
                // Setting the text in code does not move the focus, so leaving the box is run
                // explicitly.
                w.Datos(1)->setText(QStringLiteral("1"));
                w.salirDeCaja(1);
                w.BuscarProducto(QStringLiteral("HM-0001"), 1, 10);
                // The price goes straight into the grid cell, and the totals are then recomputed
                // explicitly before saving.
                w.Fg1->fijarTexto(1, 5, QStringLiteral("90"));
                w.CalcularTotales();
                w.Datos(3)->setText(QStringLiteral("F-123"));
                w.Datos(5)->setText(QStringLiteral("REPOSICION"));
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmcomprasa-demo.png"));
                // A refused save leaves the window visible. Rejecting it lets `AbrirAltas` return,
                // and the checks that follow then report the failure.
                w.Guardar->click();
                if (w.isVisible())
                    w.reject();
            });
            lista->AbrirAltas(QStringLiteral("ALMACEN"));
            QCOMPARE(alta.abiertos, 1);
        }
        QCOMPARE(m_ui->textos(), QStringList());
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from compras")).toInt(), 1);
        QCOMPARE(bd.escalar(QStringLiteral("select almacen1 from productos where codigo = 'HM-0001'")).toDouble(),
                 existencia + 10);
        // The typed price becomes the cost unchanged. The sale price checked next divides by 1 -
        // 0.40, giving 90 / 0.6 = 150; adding 40% on top of the cost would give 126.
        QCOMPARE(bd.escalar(QStringLiteral("select costo from productos where codigo = 'HM-0001'")).toDouble(), 90.0);
        // The financial margin of 40% on the new cost.
        QCOMPARE(bd.escalar(QStringLiteral("select precio1 from productos where codigo = 'HM-0001'")).toDouble(),
                 90 / 0.6);
        // The list shows the new purchase without being reopened; fixed heading rows are
        // subtracted from the count.
        QCOMPARE(lista->Fg1->filas() - lista->Fg1->filasFijas(), 1);

        // The menu item "Gastos" of Altas: an expense, without Ordenes.
        {
            AlAbrirse<FrmCompra> gastos([&](FrmCompra &w) {
                QCOMPARE(w.Movimiento->text(), QStringLiteral("GASTOS"));
                QCOMPARE(w.Label0->text(), QStringLiteral("Movimiento de:"));
                QVERIFY(w.Ordenes->isHidden());
                w.reject();
            });
            // The expense entry is the first action of the drop-down menu on button 1. Both
            // pointers are verified before the menu is used, and the window is rejected, so no
            // second purchase is added.
            QAction *altas = lista->boton(1);
            QVERIFY(altas && altas->menu());
            altas->menu()->actions().constFirst()->trigger();
            QCOMPARE(gastos.abiertos, 1);
        }

        // Cambios on the new row.
        {
            AlAbrirse<FrmCompra> cambio([&](FrmCompra &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Compras  CAMBIOS"));
                QCOMPARE(w.Datos(3)->text(), QStringLiteral("F-123"));
                QCOMPARE(w.Fg1->texto(1, 1), QStringLiteral("HM-0001"));
                QVERIFY(w.Guardar->isEnabled());
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmcomprasc-demo.png"));
                w.reject();
            });
            // `filasFijas` is also the index of the first data row, which here is the purchase
            // just saved.
            lista->Fg1->fijarCelda(lista->Fg1->filasFijas(), 1);
            lista->AbrirCambios();
            QCOMPARE(cambio.abiertos, 1);
        }
        if (capturar) {
            // The short wait lets the maximized window lay itself out and paint before it is
            // grabbed.
            sub->showMaximized();
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmcompras-demo.png")));
        }
        v.Area->closeAllSubWindows();
    }
};

// Registers the class with the test runner. The .moc include below is needed because a Q_OBJECT
// class declared in a .cpp has its meta-object code compiled there.
VELTRANO_PRUEBA(TstComprasDemo)
#include "tst_comprasdemo.moc"
