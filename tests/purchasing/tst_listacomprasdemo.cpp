// The purchase list from the program's menus on the demo company:
// "&Registros" > "&Compras" opens it with its toolbar; Altas and its item
// "Gastos" open the add window for the store's warehouse and for an
// expense; "Mvtos" shows the panel of a purchase's payment, which opens the
// program's own payment window without Guardar, while the same payment
// opened as the payment list opens it keeps Guardar.
#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "filaprueba.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/compras/frmcompra.h"
#include "purchasing/compras/frmcompras.h"
#include "purchasing/listacompras/panelmovimientoscompra.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

// Puts one partly paid purchase into the demo company, opens the list from the menu and works
// through its toolbar, its payments panel and the payment window. init sets up a clean session, a
// scripted interface and a database, shared through m_ui and m_base, and cleanup takes them down
// again. Windows opened on the way are handled by AlAbrirse objects, which must exist before the
// action that opens the window, since their function checks the window and closes it.
class TstListaComprasDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Created in init and released last in cleanup, so the session is reset while its database
    // still exists.
    std::unique_ptr<BasePrueba> m_base;
    // Not owned: it points at the object that instalar() returns by reference.
    InterfazGuion *m_ui = nullptr;

    // A purchase of the demo's first supplier in the working year, with a
    // payment of part of it.
    void compraConPago(int anio)
    {
        const BaseDatos &bd = m_base->bd();
        const QDate fecha(anio, 1, 15);
        // The amounts agree with the payment below: a total of 1160 less the 400 paid leaves a
        // balance of 760.
        InsertarFilaValida(bd, QStringLiteral("compras"),
                           {{"compra", "900-A"},
                            {"serie", "A"},
                            {"folio", 900},
                            {"proveedor", 1},
                            {"fecha", fecha},
                            {"factura", "F-900"},
                            {"status", "POR PAGAR"},
                            {"periodo", anio},
                            {"total", 1160},
                            {"saldo", 760}});
        InsertarFilaValida(bd, QStringLiteral("cxp"),
                           {{"pago", "900-A"},
                            {"serie", "A"},
                            {"folio", 900},
                            {"proveedor", 1},
                            {"banco", 1},
                            {"fecha", fecha.addDays(3)},
                            {"abono", 400},
                            {"status", "ALTA"},
                            {"periodo", anio},
                            {"beneficiario", "DISTRIBUIDORA FERRETERA DE OCCIDENTE SA DE CV"}});
        // Ties the payment to the purchase. Both keys read "900-A", and the single item applies
        // the whole 400.
        InsertarFilaValida(bd, QStringLiteral("cxp detalles"),
                           {{"pago", "900-A"},
                            {"item", 1},
                            {"compra", "900-A"},
                            {"abono", 400},
                            {"proveedor", 1},
                            {"fecha", fecha.addDays(3)}});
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
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        // The year is read from the status bar, so the main window must be shown first. Text that
        // is no number would give year 0, for which QDate is invalid.
        compraConPago(QString(TextoPanel(5)).toInt());

        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmCompras>(v, QStringLiteral("mnuReg"), 2, QStringLiteral("FrmCompras"), &sub);
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), QStringLiteral("Compras"));
        QStringList botones;
        // Separators become "-", so the comparison also fixes the groups. They count in the
        // numbering from 1 that boton() uses: Altas is 1 and Mvtos is 9.
        for (QAction *a : lista->Toolbar1->actions())
            botones << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(botones, (QStringList{"Altas", "Bajas", "Cambios", "-", "Copiar", "Ver", "Código", "-", "Mvtos", "-",
                                       "Cerrar", "-"}));
        // The rows may arrive after the window opens, so this keeps processing events until there
        // is one.
        QTRY_VERIFY(lista->tieneFilaDeDatos());
        QCOMPARE(ValorColumna(*lista, QStringLiteral("compra")).toString(), QStringLiteral("900-A"));
        // The picture names do not carry the database kind, so one kind alone saves them.
        const bool capturar = m_base->tipo() == TipoBase::Access;

        // Altas: goods into the store's warehouse; its item "Gastos": an expense.
        for (const bool gastos : {false, true}) {
            AlAbrirse<FrmCompra> alta([&](FrmCompra &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Compras  ALTAS"));
                QCOMPARE(w.Movimiento->text(), gastos ? QStringLiteral("GASTOS") : QStringLiteral("ALMACEN1"));
                w.reject();
            });
            QAction *altas = lista->boton(1);
            (gastos ? altas->menu()->actions().constFirst() : altas)->trigger();
            // Without this count, a window that never opened would skip the checks above
            // unnoticed.
            QCOMPARE(alta.abiertos, 1);
        }

        // Mvtos: the panel with the purchase's payment.
        lista->boton(9)->trigger();
        PanelMovimientosCompra *panel = lista->Frame2;
        QVERIFY(panel->isVisible());
        // The header row plus one payment.
        QCOMPARE(panel->Fg2->filas(), 2);
        QCOMPARE(panel->Fg2->texto(1, 1), QStringLiteral("CxP"));
        QCOMPARE(panel->Fg2->texto(1, 2), QStringLiteral("900-A"));
        QCOMPARE(panel->Fg2->textoMostrado(1, 4), QStringLiteral("400.00"));
        if (capturar) {
            sub->showMaximized();
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/listacompras-demo.png")));
        }

        // The payment from the panel: the program's window, without Guardar.
        const auto abrirPago = [&](const std::function<void()> &abrir) {
            // Returns 1 when Guardar is offered, 0 when it is hidden and -1 unless exactly one
            // window opened. isHidden() tells whether the button itself was hidden, whatever the
            // state of its parent.
            bool visible = true;
            AlAbrirse<QDialog> pago([&](QDialog &w) {
                QCOMPARE(w.objectName(), QStringLiteral("FrmCxPc"));
                visible = !w.findChild<QPushButton *>(QStringLiteral("Guardar"))->isHidden();
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/listacompras-demo-pago.png"));
                w.reject();
            });
            abrir();
            return pago.abiertos == 1 ? int(visible) : -1;
        };
        // The signal is emitted by hand and carries no cell, so the payment's row is made current
        // first.
        panel->Fg2->fijarCelda(1, 1);
        QCOMPARE(abrirPago([&] { Q_EMIT panel->Fg2->dobleClic(); }), 0);
        // Must be true once the panel's window has closed, because the next opening expects
        // Guardar.
        QVERIFY(entorno().sesion.PermitirGuardar);
        // The same payment as the supplier payment list opens it.
        QCOMPARE(abrirPago([&] {
                     entorno().registroActual.Pago = QStringLiteral("900-A");
                     AbrirVentanaModal(QStringLiteral("FrmCxPc"), lista);
                 }),
                 1);
        QCOMPARE(m_ui->mostrados().size(), 0);
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstListaComprasDemo)
#include "tst_listacomprasdemo.moc"
