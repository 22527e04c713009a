// A shop day on the demo company, on a real screen of 1024x768 with a window
// manager (the test runs under xvfb-run with openbox), as a user goes from
// the program's main window: a counter sale on sale screen 2 paid on payment
// screen 2 with change; a delivery note typed and saved from its list
// (Insert); that note invoiced from the invoice add window's "&Remisiones" in
// the sealed CFD series; the invoice's preview from its list (Ctrl+1); and
// the customer's payment of it from "Cuentas por Cobr&ar". The stored rows
// are checked, and every window the day opened lay inside the screen (a
// child window also inside the main window's area).
#include "../accounts/ventanaspagoprueba.h"
#include "../fiscal/demofacturacion.h"

#include "accounts/ventanas/frmpagoalta.h"
#include "accounts/ventanas/frmpagos.h"
#include "app/inicio/inicio.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "common/sesion/entorno.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/cajastexto/cajanotas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "pos/cobro/frmtpvguardar.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ticket/instalarticket.h"
#include "pos/ventatpv/frmtpv.h"
#include "printing/vistaprevia/mdiinicioreportes2.h"
#include "sales/facturar/mdiiniciofacturar.h"
#include "sales/facturas/frmfacturasa.h"
#include "sales/listafacturas/frmfacturas.h"
#include "sales/remisiones/frmremisiones.h"
#include "sales/remisiones/frmremisionesa.h"

#include "alabrirse.h"
#include "capturas.h"
#include "enpantalla.h"
#include "instalacionprueba.h"
#include "registropruebas.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

class TstDiaDeTienda : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<DemoFacturacionPrueba> m_demo;
    QStringList m_fallas;
    QStringList m_revisadas;

    const BaseDatos &bd() const { return m_demo->base.bd(); }
    static QRect pantalla() { return QGuiApplication::primaryScreen()->geometry(); }

    // Where a window lies on the screen, and where it must: a child window
    // of the main window inside the area's visible part, any other window
    // inside the screen.
    void revisar(const QString &nombre, QWidget *ventana)
    {
        if (!ventana || !ventana->isVisible())
            return;
        QRect marco, limite = pantalla();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget() ? ventana->parentWidget() : ventana);
            sub && sub->mdiArea()) {
            QWidget *area = sub->mdiArea()->viewport();
            marco = QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
            limite = QRect(area->mapToGlobal(QPoint(0, 0)), area->size()).intersected(pantalla());
        } else {
            marco = ventana->window()->frameGeometry();
        }
        m_revisadas << nombre;
        if (const QString fuera = FueraDe(marco, limite); !fuera.isEmpty())
            m_fallas << nombre + QLatin1Char(' ') + fuera;
        if (ImagenesPedidas()) {
            QTest::qWait(150);
            QGuiApplication::primaryScreen()->grabWindow(0).save(CarpetaCapturas() + QStringLiteral("/dia-") + nombre
                                                                 + QStringLiteral(".png"));
        }
    }

    // Every window shown during the day, checked once it has settled: a
    // modal one while it is open, a child window as soon as it shows.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show) {
            auto *w = qobject_cast<QWidget *>(objeto);
            const bool hija = qobject_cast<QMdiSubWindow *>(w);
            if (w && (hija || (w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)))) {
                QPointer<QWidget> vista = hija ? static_cast<QMdiSubWindow *>(w)->widget() : w;
                QTimer::singleShot(300, this, [this, vista] {
                    if (vista)
                        revisar(vista->objectName(), vista);
                });
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

    double columna(const QString &sql, const QVariantList &valores = {}) const
    {
        return bd().escalar(bd().traducir(sql), valores).toDouble();
    }

private Q_SLOTS:
    void initTestCase()
    {
        EmpezarInstalacionDePrueba(m_config);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(pantalla().size(), QSize(1024, 768));
        PrepararAplicacion(*qApp);
    }

    void diaDeTienda()
    {
        m_demo = std::make_unique<DemoFacturacionPrueba>();
        Entorno &e = entorno();
        e.sesion.PermitirGuardar = true;
        e.seriesPredeterminadas.Remisiones = QStringLiteral("A");
        // The demo's ticket printer is a file of the data folder, as ./run
        // writes it.
        bd().ejecutar(QStringLiteral("update configurar set ticketimpresoraoriginal = ?"),
                      {m_config.filePath(QStringLiteral("tickets.txt"))});
        QVERIFY(CargarConfiguracionTpv(bd(), QStringLiteral("ADMINISTRADOR"), QStringLiteral("A"),
                                       sesionTpv().configuracionTpv));
        FijarImpresoraTicketEnUso(QString());
        qApp->installEventFilter(this);

        AbrirVentanaPrincipal();
        QPointer<MDIInicio> principal = MDIInicio::principal();
        QVERIFY(principal);
        QVERIFY(QTest::qWaitForWindowExposed(principal));
        QTRY_VERIFY(pantalla().contains(principal->frameGeometry()));
        const double hm0001 = columna(QStringLiteral("select almacen1 from productos where codigo = 'HM-0001'"));

        // A counter sale of two hammers on sale screen 2, paid with 500 on
        // payment screen 2: the change shows before the sale is stored.
        sesionTpv().configuracionTpv.PantallaPorDefaultEnTpv = 2;
        sesionTpv().configuracionTpv.PantallaDeCobroEnTpv = 2;
        principal->ClickMenu(QStringLiteral("mnuReg"), 24);
        auto *tpv = qobject_cast<FrmTpv *>(principal->VentanaActiva());
        QVERIFY(tpv);
        revisar(QStringLiteral("FrmTpv2"), tpv);
        tpv->Datos(0)->setFocus();
        QTest::keyClicks(tpv->Datos(0), QStringLiteral("2*HM-0001"));
        QTest::keyClick(tpv->Datos(0), Qt::Key_Return);
        const QString venta = tpv->Remision->text();
        QString cambio;
        {
            AlAbrirse<FrmTpvGuardar> cobro([&](FrmTpvGuardar &d) {
                revisar(QStringLiteral("FrmTpvGuardar2"), &d);
                d.Datos(1)->setFocus();
                d.Datos(1)->selectAll();
                QTest::keyClicks(d.Datos(1), QStringLiteral("500"));
                cambio = d.Datos(2)->text();
                d.Guardar->click();
            });
            QTest::keyClick(tpv->Datos(0), Qt::Key_F10);
            QCOMPARE(cobro.abiertos, 1);
        }
        // 2 x 165.30 = 330.60 paid with 500.00.
        QVERIFY2(cambio.contains(QStringLiteral("169.40")), qPrintable(cambio));
        QCOMPARE(bd().escalar(QStringLiteral("select tipo from remisiones where remision = ?"), {venta}).toString(),
                 QStringLiteral("TICKET"));
        principal->Area->closeAllSubWindows();

        // A delivery note of three hammers for customer 2, from the list.
        principal->ClickMenu(QStringLiteral("mnuReg"), 7);
        auto *remisiones = qobject_cast<FrmRemisiones *>(principal->VentanaActiva());
        QVERIFY(remisiones);
        {
            AlAbrirse<FrmRemisionesA> alta([&](FrmRemisionesA &d) {
                revisar(QStringLiteral("FrmRemisionesA"), &d);
                d.Datos(1)->setFocus();
                d.Datos(1)->selectAll();
                QTest::keyClicks(d.Datos(1), QStringLiteral("2"));
                QTest::keyClick(d.Datos(1), Qt::Key_Tab);
                d.Fg1->setFocus();
                d.Fg1->fijarTexto(1, 1, QStringLiteral("HM-0001"));
                d.terminarEdicion(1, 1);
                d.Fg1->fijarTexto(1, 4, QStringLiteral("3"));
                d.terminarEdicion(1, 4);
                d.Notas(5)->fijarTexto(QStringLiteral("ENTREGAR EN OBRA"));
                d.Guardar->click();
                if (d.isVisible())
                    d.reject();
            });
            remisiones->Fg1->setFocus();
            QTest::keyClick(remisiones->Fg1, Qt::Key_Insert);
            QCOMPARE(alta.abiertos, 1);
        }
        const QString nota = bd().escalar(QStringLiteral("select remision from remisiones where cliente = 2"))
                                 .toString();
        QVERIFY2(!nota.isEmpty(), qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        QCOMPARE(columna(QStringLiteral("select costo from [remisiones detalles] where remision = ?"), {nota}), 85.5);
        QCOMPARE(columna(QStringLiteral("select almacen1 from productos where codigo = 'HM-0001'")), hm0001 - 5);
        principal->Area->closeAllSubWindows();

        // The note invoiced in the sealed CFD series from the invoice add
        // window's "&Remisiones".
        principal->ClickMenu(QStringLiteral("mnuReg"), 8);
        auto *facturas = qobject_cast<FrmFacturas *>(principal->VentanaActiva());
        QVERIFY(facturas);
        {
            AlAbrirse<MDIInicioFacturar> porFacturar([&](MDIInicioFacturar &m) {
                revisar(QStringLiteral("MDIInicioFacturar"), &m);
                m.marcarCliente(2);
                m.RecalcularSeleccion();
                m.Aceptar->click();
            });
            AlAbrirse<FrmFacturasA> alta([&](FrmFacturasA &f) {
                revisar(QStringLiteral("FrmFacturasA"), &f);
                AlAbrirse<MDIInicioTablas> series([&](MDIInicioTablas &t) {
                    const int fila = t.Fg1->buscarFila(QStringLiteral("FD"), t.Fg1->filasFijas(), 2);
                    QVERIFY(fila > 0);
                    t.Fg1->fijarCelda(fila, 1);
                    t.ElegirFila(true);
                });
                f.Datos(0)->setFocus();
                QTest::keyClick(f.Datos(0), Qt::Key_F1);
                QCOMPARE(series.abiertos, 1);
                f.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&f));
                f.Remisiones->click();
                QCOMPARE(porFacturar.abiertos, 1);
                QCOMPARE(f.Fg1->texto(1, 18), nota);
                f.Guardar->click();
                if (f.isVisible())
                    f.reject();
            });
            facturas->Fg1->setFocus();
            QTest::keyClick(facturas->Fg1, Qt::Key_Insert);
            QCOMPARE(alta.abiertos, 1);
        }
        const QString factura = QStringLiteral("1-FD");
        QVERIFY2(bd().escalar(QStringLiteral("select count(*) from facturas where factura = ?"), {factura}).toInt()
                     == 1,
                 qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        QCOMPARE(bd().escalar(QStringLiteral("select status from remisiones where remision = ?"), {nota}).toString(),
                 factura);
        // 3 x 142.50 less 3 x 85.50 of cost, less the commission: the cost
        // came with the note's line.
        QCOMPARE(columna(QStringLiteral("select costo from [facturas detalles] where factura = ?"), {factura}), 85.5);
        const double total = columna(QStringLiteral("select total from facturas where factura = ?"), {factura});
        QCOMPARE(total, 495.9);

        // Its preview from the list, inside the main window's area.
        QTRY_VERIFY(facturas->tieneFilaDeDatos());
        Rejilla *g = facturas->Fg1;
        g->leerTodo();
        const int fila = g->buscarFila(factura, g->filasFijas(), g->indiceCampo(QStringLiteral("factura")));
        QVERIFY(fila > 0);
        g->fijarCelda(fila, 1);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_1, Qt::ControlModifier);
        auto *vista = qobject_cast<MDIInicioReportes2 *>(principal->VentanaActiva());
        QVERIFY(vista);
        QTest::qWait(100);
        revisar(QStringLiteral("MDIInicioReportes2"), vista);
        principal->Area->closeAllSubWindows();

        // The customer pays the invoice in full from "Cuentas por Cobr&ar".
        int pagos = 0, documentos = -1;
        const FabricaVentana original = manejadores().ventanas.value(QStringLiteral("FrmCxCa"));
        QVERIFY(original);
        manejadores().ventanas.insert(QStringLiteral("FrmCxCa"), [&](QWidget *padre) -> QWidget * {
            QWidget *w = original(padre);
            ++pagos;
            QTimer::singleShot(0, w, [&, w] {
                auto *p = qobject_cast<FrmPagoAlta *>(w);
                if (p) {
                    // The boxes' leave handling needs the window active.
                    QApplication::setActiveWindow(p);
                }
                if (p && QTest::qWaitForWindowActive(p)) {
                    revisar(QStringLiteral("FrmCxCa"), p);
                    p->Datos(1)->setFocus();
                    p->Datos(1)->selectAll();
                    QTest::keyClicks(p->Datos(1), QStringLiteral("2"));
                    QTest::keyClick(p->Datos(1), Qt::Key_Tab);
                    documentos = p->Fg1->filas() - p->Fg1->filasFijas();
                    TeclearPago(*p, 3, QStringLiteral("2"));
                    p->Fg1->setFocus();
                    p->Fg1->fijarCelda(1, 8);
                    QTest::keyClick(p->Fg1, Qt::Key_F8);
                    p->Anotacion->setText(QStringLiteral("PAGO DE LA FACTURA"));
                    p->Guardar->click();
                }
                if (w->isVisible())
                    w->close();
            });
            return w;
        });
        principal->ClickMenu(QStringLiteral("mnuReg"), 14);
        auto *cobranza = qobject_cast<FrmPagos *>(principal->VentanaActiva());
        QVERIFY(cobranza);
        cobranza->Fg1->setFocus();
        QTest::keyClick(cobranza->Fg1, Qt::Key_Insert);
        QCOMPARE(pagos, 1);
        QCOMPARE(documentos, 1);
        QVERIFY2(bd().escalar(QStringLiteral("select status from facturas where factura = ?"), {factura}).toString()
                     == QLatin1String("LIQUIDADO"),
                 qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        QCOMPARE(columna(QStringLiteral("select saldo from clientes where numero = 2")), 0.0);
        principal->Area->closeAllSubWindows();
        QTRY_VERIFY(principal->Area->subWindowList().isEmpty());

        qApp->removeEventFilter(this);
        QVERIFY2(m_fallas.isEmpty(), qPrintable(m_fallas.join(QLatin1Char('\n'))));
        for (const char *nombre :
             {"FrmTpvGuardar2", "FrmRemisionesA", "MDIInicioFacturar", "FrmFacturasA", "MDIInicioReportes2", "FrmCxCa"})
            QVERIFY2(m_revisadas.contains(QLatin1String(nombre)), qPrintable(m_revisadas.join(QLatin1Char(' '))));
        int criticos = 0;
        for (const auto &m : m_demo->ui.mostrados())
            criticos += m.icono == Icono::Critico;
        QVERIFY2(criticos == 0, qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));

        principal->close();
        QTRY_VERIFY(!principal);
        TerminarPrograma();
        m_demo.reset();
        instalarUi(nullptr);
    }
};

VELTRANO_PRUEBA(TstDiaDeTienda)
#include "tst_diadetienda.moc"
