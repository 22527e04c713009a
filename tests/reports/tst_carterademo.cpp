// The overdue, projection, aging and handed-invoice windows on the demo
// company through the main window: two invoices on credit and a purchase on
// a counter-receipt saved, each item of "R&eportes" opens its window with
// its first run done, and the screen is captured to be looked at.
#include "common/sesion/entorno.h"
#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazguion.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "reports/ventana/ventanareporte.h"
#include "sesionlimpia.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <QtTest>

// Opens report windows from the main window's menu on the demo company and checks what their first
// run finds. One data row is one menu item, with a new database and a reset session. The test
// fixes the clock, enters the company and saves its documents before the main window is made,
// because a report window runs as it opens. It then compares the window's name, caption and row
// count and makes sure that no critical message was shown.
class TstCarteraDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Made again for each data row, so the documents saved for one window are not there for the
    // next.
    std::unique_ptr<BasePrueba> m_base;
    // Not owned here: it points to the interface installed by init() and is kept to read the
    // messages it collected.
    InterfazGuion *m_ui = nullptr;

private Q_SLOTS:
    // The temporary folder is a member because it has to last as long as the whole run; it is
    // deleted with the test object.
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init()
    {
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
    }

    void cleanup()
    {
        // The session is reset while this test's database still exists, and only then is the
        // database dropped.
        SesionLimpia::reiniciar();
        m_base.reset();
    }

    // Uninstalls the scripted interface once the last test is over; m_ui is not read after this.
    void cleanupTestCase() { instalarUi(nullptr); }

    // `menu` and `indice` say which item to press, and `ventana` is both the name to find and the
    // name of the capture. The "2" rows count the customers of the two invoices, the "1" rows the
    // supplier of the single purchase.
    void desdeElMenu_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("filas");
        QTest::newRow("proyeccion de cobranza") << "mnuRte8" << 5 << "rptProyeccionCobranza"
                                                << "Proyección de Cobranza a Clientes"
                                                << "2";
        QTest::newRow("cartera vencida de clientes") << "mnuRte8" << 6 << "rptVencimientoCobranza"
                                                     << "Vencimiento de Cartera de Clientes"
                                                     << "2";
        QTest::newRow("antiguedad de saldos") << "mnuRte8" << 10 << "rptAntiguedadSaldos"
                                              << "Antiguedad de Saldos"
                                              << "2";
        QTest::newRow("proyeccion de pagos") << "mnuRte2" << 3 << "rptProyeccionPagos"
                                             << "Proyección de Pagos a Proveedores"
                                             << "1";
        QTest::newRow("cartera vencida a proveedores") << "mnuRte2" << 4 << "rptVencimientoPagos"
                                                       << "Vencimiento de Cartera a Proveedores"
                                                       << "1";
        QTest::newRow("entrega de facturas") << "mnuRte14" << 3 << "rptFacturasEntregadas"
                                             << "Relación de Facturas Entregadas a Cobrar"
                                             << "";
    }
    void desdeElMenu()
    {
        QFETCH(QString, menu);
        QFETCH(int, indice);
        QFETCH(QString, ventana);
        QFETCH(QString, caption);
        QFETCH(QString, filas);
        // Declared first in the test, so it outlives the main window and the report windows, which
        // are gone before the real clock returns.
        const RelojFijo reloj(QDate(2026, 12, 17));
        const BaseDatos &bd = m_base->bd();
        EntrarEmpresaDemo(*m_base);
        // Read from the fixed clock, so it is 17 December 2026 and the documents below keep their
        // distance from the cut-off whenever the test is run.
        const QDate hoy = Ahora().date();
        // `dias` is the invoice's age, not its delay: with a term of 30, it is overdue by `dias` -
        // 30 days. The balance equals the total, so it is wholly unpaid.
        const auto factura = [&](const QString &clave, int cliente, int dias, double total) {
            InsertarFilaValida(bd, QStringLiteral("facturas"),
                               {{"factura", clave},
                                {"serie", "A"},
                                {"folio", 1},
                                {"cliente", cliente},
                                {"agente", 3},
                                {"fecha", hoy.addDays(-dias)},
                                {"plazo", 30},
                                {"depto", "PRODUCTOS"},
                                {"total", total},
                                {"saldo", total},
                                {"status", "POR COBRAR"}});
        };
        // 50 days old is 20 days overdue; the next one, 10 days old, falls due in 20 days. The
        // customers differ, so a summary by customer has two rows.
        factura(QStringLiteral("1-A"), 2, 50, 1160);
        factura(QStringLiteral("2-A"), 3, 10, 580);
        InsertarFilaValida(bd, QStringLiteral("compras"),
                           {{"compra", "1-C"},
                            {"proveedor", 1},
                            {"fecha", hoy.addDays(-20)},
                            {"plazo", 30},
                            {"total", 2320.0},
                            {"saldo", 2320.0},
                            {"status", "POR PAGAR"}});
        // Puts the purchase on a counter-receipt payable today, while by its own term it falls due
        // in 10 days.
        InsertarFilaValida(bd, QStringLiteral("contrarecibos detalles"),
                           {{"contrarecibo", "1-CR"}, {"compra", "1-C"}, {"proveedor", 1}, {"fechaapagar", hoy}});

        // Made only now, with the documents saved: what is inserted after a window's first run
        // would not be counted by it.
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        auto *r = AbrirDesdeMenu<VentanaReporte>(v, menu, indice, ventana);
        QVERIFY(r);
        QCOMPARE(r->windowTitle(), caption);
        // The test never asks for a run, so the number in Tag comes from the one made on opening.
        QCOMPARE(r->Tag, filas);
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QLatin1Char('/') + ventana + QStringLiteral("-demo.png")));
        // An error shown while opening could leave caption and row count as expected, so the
        // critical messages are counted apart.
        int criticos = 0;
        for (const auto &m : m_ui->mostrados())
            criticos += m.icono == Icono::Critico;
        QCOMPARE(criticos, 0);
        // Closes the report windows while the clock and the database they used are still there.
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstCarteraDemo)
#include "tst_carterademo.moc"
