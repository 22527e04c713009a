// The counter-receipt and supplier credit-note lists from the program's menus
// on the demo company: "&Registros" > "ContraReci&bos" opens the
// counter-receipt list, whose Altas lists an unpaid purchase of the supplier
// and saves a counter-receipt holding it; "&Notas de Crédito Proveedores"
// opens the note list.
#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "common/sesion/entorno.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/compras/guardadocompra.h"
#include "purchasing/contrarecibos/frmcontrarecibo.h"
#include "purchasing/listacontrarecibos/frmlistacontrarecibos.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Follows one unpaid purchase from the save routine into a counter-receipt made through the
// windows, then opens the supplier note list. Each test starts on a new session and database, so
// nothing saved here reaches another test.
class TstContraRecibosDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    // Not owned here; `init` takes it again from `instalar` before each test.
    InterfazGuion *m_ui = nullptr;

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }
    void init()
    {
        // The session is reset before the interface and the database are set up, and `cleanup`
        // resets it again before destroying that database.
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
        const bool capturar = m_base->tipo() == TipoBase::Access;
        const BaseDatos &bd = m_base->bd();

        // An unpaid purchase of supplier 1.
        QString compra;
        {
            // The purchase is saved through the same routine the windows use, not inserted as a
            // row, under the database, session and company that entering the demo company left in
            // the environment. Supplier 1 has to match the number typed into the counter-receipt
            // window below, or the purchase would not be listed there.
            Entorno &e = entorno();
            ContextoGuardadoCompra ctx{e.base, e.sesion, e.empresa, QString(), 0};
            DatosCompra d;
            d.Serie = e.seriesPredeterminadas.Compras;
            d.Proveedor = 1;
            d.Remision = QStringLiteral("R-77");
            d.Plazo = 30;
            d.Obs = QStringLiteral("MERCANCIA A CREDITO");
            d.Fecha = QDate::currentDate();
            d.Tipo = QStringLiteral("DIRECTA");
            d.Movimiento = QStringLiteral("ALMACEN1");
            d.Status = QStringLiteral("POR PAGAR");
            PartidaCompra p;
            p.Item = 1;
            p.Codigo = QStringLiteral("HM-0001");
            p.Descripcion = QStringLiteral("RECIBIDO");
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = 4;
            p.Precio = 10;
            d.Partidas << p;
            const ResultadoGuardadoCompra r = GuardarCompra(ctx, d);
            // `rechazo` is tested before it is read, so a failure without a refusal still gives an
            // empty message instead of a bad access.
            QVERIFY2(r.guardado, qPrintable(r.rechazo ? r.rechazo->mensaje : QString()));
            // The key given by the save is kept, to find the purchase in the window's grid and to
            // compare it with the stored detail line.
            compra = r.clave;
        }

        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmContraRecibos>(v, QStringLiteral("mnuReg"), 3,
                                                       QStringLiteral("FrmContraRecibos"), &sub);
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), QStringLiteral("ContraRecibos"));
        QCOMPARE(m_ui->mostrados().size(), 0);
        // Counted beforehand, so the check after saving holds whatever number of counter-receipts
        // the demo company already has.
        const int antes = lista->Fg1->filas() - lista->Fg1->filasFijas();
        QString clave;
        {
            // Declared before `AbrirAltas` so that it can drive the window while that call runs;
            // the key and the row counts are read only after it returns.
            AlAbrirse<FrmContraRecibo> alta([&](FrmContraRecibo &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("ContraRecibos  ALTAS"));
                w.Datos(1)->setText(QStringLiteral("1"));
                // Leaving the supplier box is called by hand because setting its text does not
                // trigger it; the purchase is looked for in the grid only afterwards.
                w.salirDeCaja(1);
                w.Fg1->setFocus();
                QVERIFY(w.Nombre(2)->text() != QStringLiteral("F1"));
                // Looks for the purchase by its key. A result of 0 is the heading row and is not
                // accepted as a match.
                const int f = w.Fg1->buscarFila(compra, 1, 1);
                QVERIFY(f > 0);
                // Space on column 8 picks the purchase for the counter-receipt. The detail line
                // read after saving proves that the key press took effect.
                w.Fg1->fijarCelda(f, 8);
                QTest::keyClick(w.Fg1, Qt::Key_Space);
                w.Notas(2)->fijarTexto(QStringLiteral("REVISION DEL VIERNES"));
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmcontrarecibosa-demo.png"));
                w.Guardar->click();
                // Closes the window when the save was refused, so that `AbrirAltas` can return and
                // the checks below show the failure.
                if (w.isVisible())
                    w.reject();
            });
            lista->AbrirAltas();
            QCOMPARE(alta.abiertos, 1);
            // The window leaves the key of the record it saved in the environment; without it the
            // detail line could not be queried.
            clave = entorno().registroActual.Contrarecibo;
        }
        // The save must pass without showing a message, and the list must have gained exactly one
        // row by itself.
        QCOMPARE(m_ui->textos(), QStringList());
        QCOMPARE(lista->Fg1->filas() - lista->Fg1->filasFijas(), antes + 1);
        QCOMPARE(
            bd.escalar(QStringLiteral("select compra from [contrarecibos detalles] where contrarecibo = ?"), {clave})
                .toString(),
            compra);
        if (capturar) {
            sub->showMaximized();
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmcontrarecibos-demo.png")));
        }

        // This list is only opened, not used: its title and the absence of messages are checked.
        // `mostrados` has been empty since the test began, so the check covers the earlier windows
        // too.
        auto *notas = AbrirDesdeMenu<FrmNotasProveedor>(v, QStringLiteral("mnuReg"), 18,
                                                        QStringLiteral("FrmNotasProveedor"));
        QVERIFY(notas);
        QCOMPARE(notas->windowTitle(), QStringLiteral("Notas Proveedor"));
        QCOMPARE(m_ui->mostrados().size(), 0);
        v.Area->closeAllSubWindows();
    }
};

// The generated .moc must be included after the class, because it refers to the full declaration.
VELTRANO_PRUEBA(TstContraRecibosDemo)
#include "tst_contrarecibosdemo.moc"
