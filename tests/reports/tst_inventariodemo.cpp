// The stock reports on the demo company through the main window, with a
// stock adjustment of this month, a recent purchase and an old one of type
// "LPA" added: each item of "R&eportes" > "Inventario" opens its window and
// "Ver" previews its layout; "Generar Lpa" writes the file and leaves the
// replenishment grid open; the product list prints. The screens are
// captured to be looked at.
#include "catalogs/productos/frmproductos.h"
#include "common/sesion/entorno.h"
#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazguion.h"
#include "printing/marco/frmvistareporte.h"
#include "registropruebas.h"
#include "reports/inventario/ventanasinventario.h"
#include "sesionlimpia.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

// Drives the program's main window over a demo company as a user would, from menu to report window
// to print preview, and checks that something was produced at each stage. init() gives a test a
// reset session, a scripted user interface and its own database; the single test enters the
// company, adds rows through datosDelMes() and only then builds the main window. vistaDe() finds
// the previews by layout name among the MDI subwindows, and criticos() reads the messages the
// interface recorded to decide at the end whether anything went wrong.
class TstInventarioDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<BasePrueba> m_base;
    InterfazGuion *m_ui = nullptr;

    // Returns the first open preview whose nombre() matches, or null when there is none. The
    // qobject_cast passes over subwindows of other kinds, such as the report's own window, from
    // which the preview is opened.
    static FrmVistaReporte *vistaDe(MDIInicio &v, const QString &nombre)
    {
        for (QMdiSubWindow *s : v.Area->subWindowList())
            if (auto *f = qobject_cast<FrmVistaReporte *>(s->widget()); f && f->nombre() == nombre)
                return f;
        return nullptr;
    }

    // Adds the comparison's result, 0 or 1, for each recorded message, so warnings do not count
    // and only Icono::Critico does.
    int criticos() const
    {
        int n = 0;
        for (const auto &m : m_ui->mostrados())
            n += m.icono == Icono::Critico;
        return n;
    }

    // Dates are offsets from Ahora(), so the rows keep the same age whatever day the test runs:
    // the adjustment is from today, one purchase is 20 days old and the other 400.
    void datosDelMes()
    {
        const BaseDatos &bd = m_base->bd();
        const QDate hoy = Ahora().date();
        InsertarFilaValida(bd, QStringLiteral("ajustes de inventario"),
                           {{"ajuste", "99-Z"}, {"fecha", hoy}, {"almacen", "ALMACEN1"}});
        InsertarFilaValida(bd, QStringLiteral("ajustes de inventario detalles"),
                           {{"ajuste", "99-Z"},
                            {"fecha", hoy},
                            {"codigo", "HM-0001"},
                            {"descripcion", "MARTILLO DE UÑA 16 OZ MANGO DE FIBRA"},
                            {"entradas", 4.0},
                            {"salidas", 1.0},
                            {"costo", 85.5},
                            {"almacen", 1}});
        bd.ejecutar(
            bd.traducir(QStringLiteral("update productos set [fecha ultima compra] = ? where codigo = 'HM-0001'")),
            {hoy.addDays(-20)});
        // The last sale is put 100 days before the last purchase (500 against 400 days ago), and
        // the purchase date matches the compras row 9-Z added below.
        bd.ejecutar(
            bd.traducir(QStringLiteral("update productos set [fecha ultima compra] = ?, [fecha ultima venta] = ? "
                                       "where codigo = 'PI-0001'")),
            {hoy.addDays(-400), hoy.addDays(-500)});
        InsertarFilaValida(bd, QStringLiteral("compras"),
                           {{"compra", "9-Z"}, {"fecha", hoy.addDays(-400)}, {"tipo", "LPA"}});
        InsertarFilaValida(bd, QStringLiteral("compras detalles"),
                           {{"compra", "9-Z"}, {"item", 1}, {"codigo", "PI-0001"}, {"cantidad", 12.0}});
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init()
    {
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        m_base = std::make_unique<BasePrueba>();
    }

    // The session is reset while its database still exists; m_base goes last.
    void cleanup()
    {
        SesionLimpia::reiniciar();
        m_base.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    void inventarioDemo()
    {
        EntrarEmpresaDemo(*m_base);
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        datosDelMes();
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        // Position in the submenu, window name, window title and name of the layout that boton(4)
        // must preview.
        const QList<std::tuple<int, QString, QString, QString>> items{
            {1, "rptCostoInventario", "Costo del Inventario", "PrnInventario2"},
            {3, "rptMvtosInventario", "Movimientos al Inventario", "PrnInventario3"},
            {5, "rptObsoletosProductos", "Obsoletos Productos", "PrnObsoletos1"},
            {7, "rptObsoletosLpa", "Obsoletos por tipo de compras", "PrnObsoletos2"}};
        for (const auto &[indice, ventana, titulo, layout] : items) {
            QMdiSubWindow *sub = nullptr;
            auto *r = AbrirDesdeMenu<VentanaReporte>(v, QStringLiteral("mnuRte20"), indice, ventana, &sub);
            QVERIFY2(r, qPrintable(ventana));
            QCOMPARE(r->windowTitle(), titulo);
            if (ventana == QLatin1String("rptMvtosInventario")) {
                // The unchecked cast rests on the window name compared just above, the name this
                // window was opened under.
                static_cast<RptMvtosInventario *>(r)->Check(0)->setChecked(true);
                QVERIFY(r->ejecutar(false));
            }
            // toInt() gives 0 for text that is not a number, so an unset Tag fails here as well as
            // a zero one.
            QVERIFY2(r->Tag.toInt() > 0, qPrintable(ventana));
            if (ImagenesPedidas())
                QVERIFY(v.grab().save(CarpetaCapturas() + QLatin1Char('/') + ventana.toLower() + "-demo.png"));
            r->boton(4)->trigger();
            FrmVistaReporte *vista = vistaDe(v, layout);
            QVERIFY2(vista, qPrintable(layout));
            QVERIFY(!vista->documento().paginas.isEmpty());
            if (ImagenesPedidas()) {
                // vistaDe() found the view as a subwindow's widget, so its parent is the
                // QMdiSubWindow, and that is what has to be maximized.
                vista->parentWidget()->showMaximized();
                QTest::qWait(50);
                QVERIFY(v.grab().save(CarpetaCapturas() + QLatin1Char('/') + layout.toLower() + "-demo.png"));
            }
            // Emptying the area lets the next item start with no earlier preview for vistaDe() to
            // find.
            v.Area->closeAllSubWindows();
        }

        // "Generar Lpa" writes the file, then the grid stays open.
        v.ClickMenu(QStringLiteral("mnuUtil"), 6);
        QMdiSubWindow *lpa = v.VentanaAbierta(QStringLiteral("rptLpa"));
        QVERIFY(lpa);
        QVERIFY(qobject_cast<RptLpa *>(lpa->widget()));
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/rptlpa-demo.png")));
        v.Area->closeAllSubWindows();

        // The product list's print-out by cost.
        auto *productos = AbrirDesdeMenu<FrmProductos>(v, QStringLiteral("mnuCat"), 8, QStringLiteral("FrmProductos"));
        QVERIFY(productos);
        productos->ImprimirProductos(3);
        FrmVistaReporte *lista = vistaDe(v, QStringLiteral("PrnProductos1"));
        QVERIFY(lista);
        QVERIFY(lista->documento().paginas.first().buscar(QStringLiteral("Costo $")));
        if (ImagenesPedidas()) {
            lista->parentWidget()->showMaximized();
            QTest::qWait(50);
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/prnproductos1-demo.png")));
        }
        // Goes over the whole recorded list, so a critical message that a later one followed still
        // fails the test.
        QCOMPARE(criticos(), 0);
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstInventarioDemo)
#include "tst_inventariodemo.moc"
