// The collections report on the demo company through the main window: an
// invoice and its payment saved, "R&eportes" > "Cuentas x Cobrar" >
// "Relación de Cobranza a Clientes" opens rptCxC on the month's payment,
// "Ver" previews it by customer, and the menu again brings the open window
// forward without a new run. The screen is captured to be looked at.
#include "accounts/pagos/guardadopago.h"
#include "common/documentos/saldos.h"
#include "common/sesion/entorno.h"
#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/frmvistareporte.h"
#include "registropruebas.h"
#include "reports/cobranza/rptcxc.h"
#include "sesionlimpia.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

// Takes one invoice and its payment from the database to the printed collections report, on a demo
// company built afresh for the test. The invoice row is inserted, the customer's balance is
// recalculated, and GuardarPago applies a payment to the open document read back. The report
// window is then opened by its menu entry, and the payment's key and amount are looked for in its
// grid and the remaining balance on the preview's page. init sets up the session, the scripted ui
// and the database that the steps share, and the demo company must be entered before entorno() is
// used.
class TstCobranzaDemo : public QObject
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
        // The session state is cleared while the database still exists, and only then is the
        // database destroyed.
        SesionLimpia::reiniciar();
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    void cobranzaDemo()
    {
        const BaseDatos &bd = m_base->bd();
        EntrarEmpresaDemo(*m_base);
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        // Invoice and payment both take the program's current day, so they fall in the month the
        // report opens on.
        const QDate hoy = Ahora().date();
        InsertarFilaValida(bd, QStringLiteral("facturas"),
                           {{"factura", "1-A"},
                            {"serie", "A"},
                            {"folio", 1},
                            {"cliente", 2},
                            {"agente", 3},
                            {"fecha", hoy},
                            {"plazo", 30},
                            {"total", 1160.0},
                            {"saldo", 1160.0},
                            {"abonos", 0},
                            {"descuentos", 0},
                            {"esquema", "CFDI"},
                            {"status", "POR COBRAR"},
                            {"periodo", hoy.year()}});
        // The invoice row went straight into its table, so the customer's balance is recalculated
        // before the payment is saved on top of it.
        RecalcularSaldoCliente(bd, 2);
        DatosPago d;
        d.Socio = 2;
        d.Metodo = 4;
        d.Banco = 2;
        d.Fecha = hoy;
        d.Anotacion = QStringLiteral("TRANSFERENCIA DE OBRA");
        d.Documentos = LeerDocumentosAbiertos(bd, LadoPago::Clientes, 2);
        // Exactly the invoice inserted above must come back as open; first() below needs a list
        // that is not empty.
        QCOMPARE(d.Documentos.size(), 1);
        // Paying 500 of 1,160.00 leaves 660.00, the balance looked for on the printed page.
        d.Documentos.first().Abono = 500;
        ContextoPago ctx;
        ctx.bd = bd;
        ctx.sesion = entorno().sesion;
        const ResultadoPago guardado = GuardarPago(ctx, d);
        QVERIFY(guardado.guardado);

        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        QMdiSubWindow *sub = nullptr;
        auto *r = AbrirDesdeMenu<RptCxC>(v, QStringLiteral("mnuRte14"), 1, QStringLiteral("rptCxC"), &sub);
        QVERIFY(r);
        QCOMPARE(r->windowTitle(), QStringLiteral("Relación de Cuentas x Cobrar"));
        QCOMPARE(r->Tag, QStringLiteral("1"));
        QCOMPARE(r->Fg1->texto(1, 1), guardado.clave);
        QCOMPARE(r->Fg1->textoMostrado(1, 8), QStringLiteral("500.00"));
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/rptcxc-demo.png")));

        r->boton(4)->trigger();
        FrmVistaReporte *vista = nullptr;
        // The preview is found by its type among the MDI children; vista stays null when none was
        // opened.
        for (QMdiSubWindow *s : v.Area->subWindowList())
            if (auto *f = qobject_cast<FrmVistaReporte *>(s->widget()))
                vista = f;
        QVERIFY(vista);
        QCOMPARE(vista->nombre(), QStringLiteral("PrnCxC1"));
        const PaginaReporte &p = vista->documento().paginas.first();
        QVERIFY(p.buscar(QStringLiteral("CONSTRUCTORA DEL VALLE DE ATEMAJAC SA DE CV  ( 2 )")));
        QVERIFY(p.buscar(QStringLiteral("660.00")));
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/prncxc1-demo.png")));

        // The menu again: the open window comes forward as it was.
        r->Datos(0)->setText(QStringLiteral("2"));
        auto *otra = AbrirDesdeMenu<RptCxC>(v, QStringLiteral("mnuRte14"), 1, QStringLiteral("rptCxC"));
        // The same pointer shows that no second window was made, and the 2 typed just before shows
        // that its inputs were not reset.
        QCOMPARE(otra, r);
        QCOMPARE(r->Datos(0)->text(), QStringLiteral("2"));
        int criticos = 0;
        for (const auto &m : m_ui->mostrados())
            criticos += m.icono == Icono::Critico;
        QCOMPARE(criticos, 0);
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstCobranzaDemo)
#include "tst_cobranzademo.moc"
