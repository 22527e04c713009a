// A supplier credit note on the demo company: a purchase of the demo's first
// supplier is saved, the add window opened by its name takes a prompt-payment
// discount on it that settles it, and the purchase list from "&Registros"
// shows the note in the purchase's "Mvtos" panel, which opens it in the edit
// window without Guardar.
#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "listacomprasprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "common/sesion/entorno.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/compras/frmcompras.h"
#include "purchasing/compras/guardadocompra.h"
#include "purchasing/listacompras/panelmovimientoscompra.h"
#include "purchasing/notasproveedor/frmnotaproveedor.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs one long scenario in which each step feeds the next: the key returned by the saved purchase
// is typed into the note window, and the key of the saved note is then looked for in the list's
// panel. Both note windows are driven by callbacks registered with AlAbrirse before the window
// opens, and the count of openings proves that each callback ran. Results are read from the
// database as well as from the widgets. The session, the scripted interface and the database are
// set up afresh around the test by init and cleanup.
class TstNotasProveedorDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }
    void init()
    {
        // The session is cleared first, so the new interface and database start without state left
        // by an earlier test.
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
    }
    void cleanup()
    {
        // A scripted answer that no window asked for counts as a failure, so this is checked while
        // the interface still belongs to the test.
        QCOMPARE(m_ui->faltantes(), 0);
        SesionLimpia::reiniciar();
        m_base.reset();
    }
    void cleanupTestCase() { instalarUi(nullptr); }

    void notaQueLiquida()
    {
        EntrarEmpresaDemo(*m_base);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        // A reference, so the note key written during the modal window can be read through it
        // afterwards.
        Entorno &e = entorno();
        e.sesion.Equipo = QStringLiteral("CAJA1");
        const bool capturar = ImagenesPedidas() && m_base->tipo() == TipoBase::Access;
        const BaseDatos &bd = m_base->bd();

        // A purchase of ten hammers from supplier 1 in the working year.
        QString compra;
        {
            ContextoGuardadoCompra ctx{e.base, e.sesion, e.empresa, QString(), 0};
            DatosCompra d;
            d.Serie = e.seriesPredeterminadas.Compras;
            d.Proveedor = 1;
            d.Factura = QStringLiteral("F-771");
            d.Plazo = 30;
            d.Obs = QStringLiteral("MARTILLOS");
            // Panel 5 holds the working year as text, so "2026" gives 15 January 2026.
            d.Fecha = QDate(QString(TextoPanel(5)).toInt(), 1, 15);
            d.Tipo = QStringLiteral("DIRECTA");
            d.Movimiento = QStringLiteral("ALMACEN1");
            d.Status = QStringLiteral("POR PAGAR");
            // Ten at 100 make 1,000, and 16 percent adds 160: the 1,160.00 expected later as the
            // note's total.
            d.Impuesto = 16;
            PartidaCompra p;
            p.Item = 1;
            p.Codigo = QStringLiteral("HM-0001");
            p.Descripcion = QStringLiteral("MARTILLO");
            p.Unidad = QStringLiteral("PIEZA");
            p.Cantidad = 10;
            p.Precio = 100;
            p.Impuesto = 16;
            d.Partidas << p;
            const ResultadoGuardadoCompra r = GuardarCompra(ctx, d);
            QVERIFY2(r.guardado, qPrintable(r.rechazo ? r.rechazo->mensaje : QString()));
            compra = r.clave;
        }

        // The add window by its name: a discount of the whole balance.
        QString nota;
        {
            AlAbrirse<FrmNotaProveedor> alta([&](FrmNotaProveedor &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Notas de Crédito Proveedores  ALTAS"));
                w.Datos(1)->setText(QStringLiteral("1"));
                // Setting the text from code does not leave the box, so the leave step is called
                // by hand before Nombre2 is checked.
                w.salirDeCaja(1);
                QVERIFY(w.Nombre2->text() != QStringLiteral("F1"));
                w.Fg1->fijarTexto(1, 1, compra);
                // Ending the edit is what makes the window act on the purchase key; the concept in
                // column 3 and the total are checked only after it.
                w.terminarEdicion(1, 1);
                QCOMPARE(w.Fg1->texto(1, 3), QStringLiteral("DPPP"));
                QCOMPARE(w.Total->text(), QStringLiteral("1,160.00"));
                w.Datos(2)->setText(QStringLiteral("NC-0457"));
                w.Datos(3)->setText(QStringLiteral("PRONTO PAGO"));
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmnotasproveedora-demo.png"));
                w.Guardar->click();
                // A window still open after the click is closed here so that the modal call can
                // return; the checks below then show whether the note was saved.
                if (w.isVisible())
                    w.reject();
            });
            AbrirVentanaModal(QStringLiteral("FrmNotasProveedorA"), &v);
            QCOMPARE(alta.abiertos, 1);
            nota = e.registroActual.Nota;
        }
        QCOMPARE(m_ui->textos(), QStringList());
        QCOMPARE(bd.escalar(QStringLiteral("select status from compras where compra = ?"), {compra}).toString(),
                 QStringLiteral("LIQUIDADA"));
        // The note covers the whole 1,160.00, so nothing may remain on the supplier's balance.
        QCOMPARE(bd.escalar(QStringLiteral("select saldo from proveedores where numero = 1")).toDouble(), 0.0);

        // The purchase list's Mvtos: the note, opened without Guardar.
        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmCompras>(v, QStringLiteral("mnuReg"), 2, QStringLiteral("FrmCompras"), &sub);
        QVERIFY(lista);
        // Rows may arrive after the window opens, so the test keeps processing events until there
        // is one.
        QTRY_VERIFY(lista->tieneFilaDeDatos());
        lista->Fg1->leerTodo();
        QVERIFY(IrACompra(*lista, compra));
        lista->boton(9)->trigger();
        PanelMovimientosCompra *panel = lista->Frame2;
        QVERIFY(panel->isVisible());
        // The caption row plus one movement: the purchase has no payments, only the note.
        QCOMPARE(panel->Fg2->filas(), 2);
        QCOMPARE(panel->Fg2->texto(1, 1), QStringLiteral("NC PROVEEDOR"));
        QCOMPARE(panel->Fg2->texto(1, 2), nota);
        if (capturar) {
            sub->showMaximized();
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/listacompras-demo-nota.png")));
        }
        // Starts as true so that the later check fails if the callback never gets to read the
        // button.
        bool guardar = true;
        AlAbrirse<FrmNotaProveedor> ver([&](FrmNotaProveedor &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Notas de Crédito Proveedores  CAMBIOS"));
            QCOMPARE(w.Datos(2)->text(), QStringLiteral("NC-0457"));
            // isHidden tells whether the button itself was hidden, whatever the state of its
            // parent window.
            guardar = !w.Guardar->isHidden();
            if (capturar)
                w.grab().save(CarpetaCapturas() + QStringLiteral("/frmnotasproveedorc-demo.png"));
            w.reject();
        });
        // The double click carries no row, so the note's cell is made current first.
        panel->Fg2->fijarCelda(1, 1);
        Q_EMIT panel->Fg2->dobleClic();
        QCOMPARE(ver.abiertos, 1);
        QVERIFY(!guardar);
        // The save permission belongs to the shared session, so it must be on again once the
        // read-only window closes.
        QVERIFY(e.sesion.PermitirGuardar);
        QCOMPARE(m_ui->mostrados().size(), 0);
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstNotasProveedorDemo)
#include "tst_notasproveedordemo.moc"
