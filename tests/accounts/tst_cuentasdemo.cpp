// The payments on the demo company through the main window: "&Registros" >
// "Cuentas por Cobr&ar" opens the list; Altas pays an invoice, which the
// invoice list's movements panel then shows and opens read-only; Ctrl+I
// settles a small balance.
#include "accounts/ventanas/frmpagoalta.h"
#include "accounts/ventanas/frmpagocambios.h"
#include "accounts/ventanas/frmpagos.h"
#include "accounts/ventanas/frmsaldar.h"
#include "capturas.h"
#include "common/documentos/saldos.h"
#include "common/sesion/entorno.h"
#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "lists/cajastexto/cajanotas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "registropruebas.h"
#include "sales/listafacturas/frmfacturas.h"
#include "sales/listafacturas/panelmovimientos.h"
#include "sesionlimpia.h"
#include "ventanaspagoprueba.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Replaces the window registered under `nombre` with one that, once its
// modal loop runs, is handed to `accion` (which fills it and saves or
// closes it).
template<typename Ventana>
void AlAbrir(const QString &nombre, std::function<void(Ventana &)> accion, int *abiertas)
{
    // The registered factory is copied out before its entry is replaced, so the new one still
    // builds the real window and does not call itself.
    const FabricaVentana original = manejadores().ventanas.value(nombre);
    // In a helper a failed check only returns from the helper: the failure is recorded and the
    // calling test runs on.
    QVERIFY(original);
    // `abiertas` points at a counter in the calling test, so that counter must outlive every
    // opening of the window.
    manejadores().ventanas.insert(nombre, [original, accion, abiertas](QWidget *padre) -> QWidget * {
        QWidget *w = original(padre);
        ++*abiertas;
        // The zero timer waits for an event loop, so the action runs after the factory has
        // returned and the caller has started showing the window. With `w` as its context it is
        // dropped if the window is destroyed first.
        QTimer::singleShot(0, w, [w, accion] {
            if (auto *v = qobject_cast<Ventana *>(w)) {
                // The boxes' leave handling needs the window active.
                QApplication::setActiveWindow(v);
                if (QTest::qWaitForWindowActive(v))
                    accion(*v);
            }
            // An action that saved may have closed the window already. One still open is closed
            // here, or its modal loop would hold the test forever.
            if (w->isVisible())
                w->close();
        });
        return w;
    });
}

} // namespace

class TstCuentasDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    // Borrowed from the reference `instalar()` returns and renewed before each test; this class
    // does not delete it.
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
        // The session is reset while the database it was entered on still exists; only then is the
        // database released.
        SesionLimpia::reiniciar();
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    void pagosDemo()
    {
        const BaseDatos &bd = m_base->bd();
        EntrarEmpresaDemo(*m_base);
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        const QDate hoy = QDate::currentDate();
        // The demo company has no invoices: one open of 116.00 and one with a
        // small balance of 1.50.
        for (const auto &[clave, folio, total] :
             {std::tuple{QStringLiteral("1-A"), 1, 116.0}, std::tuple{QStringLiteral("2-A"), 2, 1.5}})
            InsertarFilaValida(bd, QStringLiteral("facturas"),
                               {{"factura", clave},
                                {"serie", "A"},
                                {"folio", folio},
                                {"cliente", 1},
                                {"fecha", hoy},
                                {"plazo", 15},
                                {"total", total},
                                {"saldo", total},
                                {"abonos", 0},
                                {"descuentos", 0},
                                {"esquema", "CFDI"},
                                {"status", "POR COBRAR"},
                                {"periodo", hoy.year()}});
        // The invoices were written straight into the table, so the customer's balance is worked
        // out again here: 116.00 + 1.50 = 117.50, which the two payments must bring down to 0 by
        // the end.
        RecalcularSaldoCliente(bd, 1);
        // The picture names do not carry the database kind, so taking them on one kind keeps a
        // second run from overwriting them.
        const bool capturar = m_base->tipo() == TipoBase::Access && ImagenesPedidas();

        int altas = 0, cambios = 0, saldar = 0;
        AlAbrir<FrmPagoAlta>(
            QStringLiteral("FrmCxCa"),
            [capturar](FrmPagoAlta &v) {
                TeclearPago(v, 1, QStringLiteral("1"));
                TeclearPago(v, 2, QStringLiteral("1"));
                TeclearPago(v, 3, QStringLiteral("2"));
                v.Fg1->setFocus();
                v.Fg1->fijarCelda(1, 8);
                // No amount is typed for the invoice: F8 on row 1 has to supply it, and the check
                // that 1-A ends up "LIQUIDADO" depends on it being the whole 116.00.
                QTest::keyClick(v.Fg1, Qt::Key_F8);
                v.Anotacion->setText(QStringLiteral("PAGO DE CONTADO"));
                if (capturar)
                    v.grab().save(CarpetaCapturas() + QStringLiteral("/frmcxca-demo.png"));
                // If the save is refused the window stays open, AlAbrir closes it, and the checks
                // on the list and on the invoice's status then fail.
                v.Guardar->click();
            },
            &altas);
        bool soloLectura = false;
        AlAbrir<FrmPagoCambios>(
            QStringLiteral("FrmCxCc"),
            [&soloLectura, capturar](FrmPagoCambios &v) {
                // The answer goes out through a variable because a failed QVERIFY here would only
                // leave the lambda. `isHidden()` tells a button hidden on purpose from one whose
                // window is merely not shown.
                soloLectura = v.Guardar->isHidden() && v.Fg1->texto(1, 1) == QLatin1String("1-A");
                if (capturar)
                    v.grab().save(CarpetaCapturas() + QStringLiteral("/frmcxcc-demo.png"));
            },
            &cambios);
        AlAbrir<FrmSaldar>(
            QStringLiteral("FrmCxCs"),
            [hoy](FrmSaldar &v) {
                TeclearPago(v, 2, QStringLiteral("1"));
                TeclearPago(v, 3, QStringLiteral("2"));
                // This is the year both invoices were stored with as their `periodo`.
                TeclearPago(v, 4, QString::number(hoy.year()));
                TeclearPago(v, 5, QStringLiteral("-2"));
                TeclearPago(v, 6, QStringLiteral("2"));
                v.Anotacion->setText(QStringLiteral("AJUSTE DE CENTAVOS"));
                v.Guardar->click();
            },
            &saldar);

        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        QMdiSubWindow *sub = nullptr;
        auto *lista = AbrirDesdeMenu<FrmPagos>(v, QStringLiteral("mnuReg"), 14, QStringLiteral("FrmCxC"), &sub);
        QVERIFY(lista);
        sub->showMaximized();
        Rejilla *g = lista->Fg1;
        g->setFocus();
        // The payment window is modal, so its action has run and the window has closed by the time
        // this key press returns; the counter can be compared at once.
        QTest::keyClick(g, Qt::Key_Insert);
        QCOMPARE(altas, 1);
        QTRY_VERIFY(lista->tieneFilaDeDatos());
        // This "1-A" is the payment's key, which only happens to read like the key of the invoice
        // it pays.
        QCOMPARE(ValorColumna(*lista, QStringLiteral("pago")).toString(), QStringLiteral("1-A"));
        QCOMPARE(bd.escalar(QStringLiteral("select status from facturas where factura = '1-A'")).toString(),
                 QStringLiteral("LIQUIDADO"));
        if (capturar)
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmcxc-demo.png")));

        QTest::keyClick(g, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(saldar, 1);
        QCOMPARE(bd.escalar(QStringLiteral("select status from facturas where factura = '2-A'")).toString(),
                 QStringLiteral("LIQUIDADO"));
        // The settling payment has a series of its own, so it takes folio 1 there and not 2-A
        // after the first payment. Its amount is the whole balance of invoice 2-A.
        QCOMPARE(bd.escalar(QStringLiteral("select abono from cxc where pago = '1-SIS'")).toDouble(), 1.5);
        QCOMPARE(bd.escalar(QStringLiteral("select saldo from clientes where numero = 1")).toDouble(), 0.0);

        // The invoice list's panel shows the payment and opens it read-only.
        auto *facturas = AbrirDesdeMenu<FrmFacturas>(v, QStringLiteral("mnuReg"), 8, QStringLiteral("FrmFacturas"));
        QVERIFY(facturas);
        QTRY_VERIFY(facturas->tieneFilaDeDatos());
        // Everything is read first so that the loop below can find 1-A wherever it stands in the
        // list.
        facturas->Fg1->leerTodo();
        const int columna = facturas->Fg1->indiceCampo(QStringLiteral("factura"));
        for (int f = facturas->Fg1->filasFijas(); f < facturas->Fg1->filas(); ++f)
            if (facturas->Fg1->texto(f, columna) == QLatin1String("1-A"))
                facturas->Fg1->fijarFila(f);
        facturas->MostrarMovimientos();
        QVERIFY(facturas->Frame2->isVisible());
        QCOMPARE(facturas->Frame2->Fg2->texto(1, 1), QStringLiteral("CxC"));
        facturas->Frame2->Fg2->fijarFila(1);
        // This goes through the factory replaced above for "FrmCxCc", which counts the opening and
        // fills `soloLectura`.
        facturas->Frame2->AbrirMovimiento();
        QCOMPARE(cambios, 1);
        QVERIFY(soloLectura);
        // Opening the payment read-only must not leave the session itself unable to save.
        QVERIFY(entorno().sesion.PermitirGuardar);
        int criticos = 0;
        // Boxes with other icons are accepted; one critical box at any point of the test makes it
        // fail.
        for (const auto &m : m_ui->mostrados())
            criticos += m.icono == Icono::Critico;
        QCOMPARE(criticos, 0);
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstCuentasDemo)
#include "tst_cuentasdemo.moc"
