// The adjustments and the stock maintenance run on the demo company through
// the program's windows: an adjustment typed and saved moves the stock of
// its warehouse, the product's stock history opens it read-only, and
// "&Utilerias" > "&Mantenimiento" > "Inventarios" runs the maintenance and
// closes. The demo company saves without stock; the adjustments run no check.
#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "catalogs/productos/frmproductos.h"
#include "catalogs/productos/panelkardex.h"
#include "inventory/ajustes/frmajuste.h"
#include "inventory/mantenimiento/mdiiniciomanto1.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Saves one adjustment on the demo company and follows it through the rest of the program in a
// single test. The steps depend on their order: the stock read first is the base for the later
// comparison, and the key the save leaves in the session's current record finds the adjustment in
// the stock history and in the last query. The windows are modal, so their checks go into an
// AlAbrirse callback that must exist before the window is opened. Each test function starts with a
// reset session, a scripted interface and a new database.
class TstAjustesDemo : public QObject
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
        // The session is reset while the database still exists, and the database goes last.
        SesionLimpia::reiniciar();
        m_base.reset();
    }
    void cleanupTestCase() { instalarUi(nullptr); }

    void ajusteYKardex()
    {
        EntrarEmpresaDemo(*m_base);
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        const BaseDatos &bd = m_base->bd();
        // The pictures have fixed file names, so just the Access run writes them and a run on the
        // other kind cannot overwrite them.
        const bool capturar = m_base->tipo() == TipoBase::Access;
        auto existencia = [&](int almacen) {
            return bd.escalar(QStringLiteral("select almacen%1 from productos where codigo = 'HM-0001'").arg(almacen))
                .toDouble();
        };
        // The later check is relative to this reading, so a change in the demo's own stock does
        // not break the test.
        const double antes = existencia(2);

        // The add window, as the list opens it for the warehouse chosen.
        entorno().registroActual.AlmacenElegido = QStringLiteral("ALMACEN2");
        {
            AlAbrirse<FrmAjustesA> alta([&](FrmAjustesA &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Ajustes de Inventario  ALTAS"));
                QCOMPARE(w.Almacen->text(), QStringLiteral("ALMACEN2"));
                w.Notas(1)->fijarTexto(QStringLiteral("CONTEO DE BODEGA"));
                w.CargarProductoPartida(QStringLiteral("HM-0001"), 1, 0, 0);
                // Columns 5 and 6 are the units in and out. The texts are set directly, without an
                // edit, so CalcularTotales has to be called before saving.
                w.Fg1->fijarTexto(1, 5, QStringLiteral("7"));
                w.Fg1->fijarTexto(1, 6, QStringLiteral("2"));
                w.CalcularTotales();
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmajustesa-demo.png"));
                w.Guardar->click();
                // A refused save leaves the window open. Rejecting it lets the modal call return,
                // so the test fails on the checks below instead of hanging.
                if (w.isVisible())
                    w.reject();
            });
            AbrirVentanaModal(QStringLiteral("FrmAjustesA"), &v);
            // Without this count, a window that did not open would pass unnoticed, since the
            // checks inside the callback would not have run.
            QCOMPARE(alta.abiertos, 1);
        }
        QCOMPARE(m_ui->textos(), QStringList());
        const QString clave = entorno().registroActual.Ajuste;
        QVERIFY(!clave.isEmpty());
        // 7 units in less 2 out raise warehouse 2 by 5.
        QCOMPARE(existencia(2), antes + 5);

        // The product's stock history of warehouse 2 shows the adjustment and
        // opens it read-only.
        auto *productos = AbrirDesdeMenu<FrmProductos>(v, QStringLiteral("mnuCat"), 8, QStringLiteral("FrmProductos"));
        QVERIFY(productos);
        const int fila = productos->Fg1->buscarFila(QStringLiteral("HM-0001"), productos->Fg1->filasFijas(), 1);
        QVERIFY(fila > 0);
        productos->Fg1->fijarFila(fila);
        productos->MostrarKardex();
        PanelKardex *p = productos->Frame2;
        // Index 1 is the second entry, warehouse 2. The history is built after the choice so that
        // it belongs to that warehouse.
        p->Almacen->setCurrentIndex(1);
        p->Construir();
        const int movimiento = p->Fg2->buscarFila(QStringLiteral("INVENTARIO"), 1, 1);
        QVERIFY(movimiento > 0);
        QCOMPARE(p->Fg2->texto(movimiento, 2), clave);
        // AbrirDocumentoKardex takes no argument, so the row to open has to be the current one
        // first.
        p->Fg2->fijarFila(movimiento);
        {
            AlAbrirse<FrmAjustesC> visor([&](FrmAjustesC &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Ajustes de Inventario  CAMBIOS"));
                // The read-only viewer is the edit window, title included; the hidden Guardar is
                // what sets it apart here.
                QVERIFY(w.Guardar->isHidden());
                QCOMPARE(w.Fg1->texto(1, 1), QStringLiteral("HM-0001"));
                QCOMPARE(w.Fg1->texto(1, 5), QStringLiteral("7"));
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmajustesc-demo.png"));
                w.Salir->click();
            });
            p->AbrirDocumentoKardex();
            QCOMPARE(visor.abiertos, 1);
        }
        QCOMPARE(m_ui->textos(), QStringList());
        v.Area->closeAllSubWindows();

        // The maintenance run from its menu runs and closes, asking nothing.
        {
            AlAbrirse<MDIInicioManto1> manto(
                [&](MDIInicioManto1 &w) { QCOMPARE(w.Msg->text(), QStringLiteral("¡ Inventariando !")); });
            v.ClickMenu(QStringLiteral("mnuUtil4"), 1);
            // Keeps the event loop running until no modal window is left, which is how the test
            // sees the maintenance close by itself.
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        QCOMPARE(m_ui->textos(), QStringList());
        QCOMPARE(bd.escalar(bd.traducir(QStringLiteral("select periodo from [ajustes de inventario] where ajuste = ?")),
                            {clave})
                     .toInt(),
                 QDate::currentDate().year());
    }
};

VELTRANO_PRUEBA(TstAjustesDemo)
#include "tst_ajustesdemo.moc"
