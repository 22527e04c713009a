// A demo supplier's electronic invoice into a purchase of the demo company:
// the supplier's copy of the program issues its CFDI 3.2 (its own database,
// the tax authority's test certificate), and on the demo company
// "&Registros" > "&Compras" > Altas imports the file through "&Facturas XML >>"
// and saves the purchase with the invoice's lines and number.
#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "empresademoprueba.h"
#include "facturaproveedorprueba.h"
#include "instalacionprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/compras/frmcompra.h"
#include "purchasing/compras/frmcompras.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs the import end to end: a short-lived supplier database yields the invoice as bytes, a
// temporary file carries it over, and the purchase window reads it from there. The window steps
// sit in a callback registered before the menu action fires, and the file choice is answered in
// advance through m_ui. Afterwards the database is queried directly for the header, the lines and
// the stock. Session, scripted interface and m_base are renewed around each test function, while
// the two temporary folders last as long as the object.
class TstImportacionDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_archivos;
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
        SesionLimpia::reiniciar();
        m_base.reset();
    }
    void cleanupTestCase() { instalarUi(nullptr); }

    void facturaDeProveedorDemo()
    {
        // Demo supplier 1 issues the invoice on its own system.
        QByteArray xml;
        {
            // The supplier's database lives only in this block; nothing but the bytes in xml
            // passes to the demo company.
            BasePrueba proveedor;
            xml = FacturaDelEscritor(
                m_config, proveedor.bd(), true,
                {{QStringLiteral("HM-0001"), QStringLiteral("MARTILLO DE UNA 16 OZ"), QStringLiteral("PIEZA"), 10, 88,
                  16},
                 {QStringLiteral("HM-0002"), QStringLiteral("DESARMADOR PLANO"), QStringLiteral("PIEZA"), 24, 31.5, 16},
                 {QStringLiteral("TO-0001"), QStringLiteral("TORNILLO PARA MADERA C/100"), QStringLiteral("CAJA"), 5,
                  70, 16}},
                QStringLiteral("8817"),
                {QStringLiteral("DFO950823AB7"), QStringLiteral("DISTRIBUIDORA FERRETERA DE OCCIDENTE SA DE CV")});
        }
        QVERIFY(!xml.isEmpty());
        QVERIFY(xml.contains("rfc=\"DFO950823AB7\""));
        const QString ruta = m_archivos.filePath(QStringLiteral("DFO950823AB7-A8817.xml"));
        EscribirFacturaProveedor(ruta, xml);

        EntrarEmpresaDemo(*m_base);
        const BaseDatos &bd = m_base->bd();
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        entorno().sesion.Equipo = QStringLiteral("CAJA1");
        auto *lista = AbrirDesdeMenu<FrmCompras>(v, QStringLiteral("mnuReg"), 2, QStringLiteral("FrmCompras"));
        QVERIFY(lista);
        // Stock is read before the import, so the last check can compare the difference instead of
        // relying on the demo data's figure.
        const double martillos = bd.escalar(QStringLiteral("select almacen1 from productos where codigo = 'HM-0001'"))
                                     .toDouble();
        const bool capturar = m_base->tipo() == TipoBase::Access;
        {
            // Must be in place before the action is triggered, since the steps run when the window
            // opens. A failed QCOMPARE in here returns from the lambda only, not from the test
            // function.
            AlAbrirse<FrmCompra> alta([&](FrmCompra &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Compras  ALTAS"));
                QCOMPARE(w.Facturas->text(), QStringLiteral("&Facturas XML >>"));
                QCOMPARE(w.Ordenes->text(), QStringLiteral("Or&denes de Compra >>"));
                w.Datos(1)->setText(QStringLiteral("1"));
                w.salirDeCaja(1);
                // The path is queued before the click because the click is what asks for the file.
                m_ui->elegirRuta(ruta);
                w.Facturas->click();
                QCOMPARE(w.Datos(3)->text(), QStringLiteral("A8817"));
                // The invoice says "MARTILLO DE UNA 16 OZ", so this longer text shows that the
                // grid does not simply copy the XML's description.
                QCOMPARE(w.Fg1->texto(1, 2), QStringLiteral("MARTILLO DE UÑA 16 OZ MANGO DE FIBRA"));
                QCOMPARE(w.Fg1->texto(3, 3), QStringLiteral("CAJA"));
                // 10 x 88 + 24 x 31.5 + 5 x 70 = 880 + 756 + 350 = 1,986.00; the total is the same
                // while no VAT is entered.
                QCOMPARE(w.Importe->text(), QStringLiteral("1,986.00"));
                QCOMPARE(w.Total->text(), QStringLiteral("1,986.00"));
                // The supplier's VAT is typed by the user: 16% on every line.
                for (int f = 1; f <= 3; ++f)
                    w.Fg1->fijarTexto(f, 10, QStringLiteral("16"));
                w.CalcularTotales();
                // 16% of 1,986.00 is 317.76, which brings the total to 2,303.76.
                QCOMPARE(w.Total->text(), QStringLiteral("2,303.76"));
                w.Datos(5)->setText(QStringLiteral("FACTURA ELECTRONICA DEL PROVEEDOR"));
                if (capturar)
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmcomprasa-importada-demo.png"));
                w.Guardar->click();
                // A window still open after Guardar is closed here, so the checks below report the
                // failed save.
                if (w.isVisible())
                    w.reject();
            });
            QAction *altas = lista->boton(1);
            QVERIFY(altas);
            altas->trigger();
            // Proves the callback ran; without it the comparisons inside could be skipped
            // unnoticed.
            QCOMPARE(alta.abiertos, 1);
        }
        const QStringList mostrados = m_ui->textos();
        QCOMPARE(mostrados.size(), 1); // the open dialog alone
        QCOMPARE(m_ui->mostrados().constFirst().clase, InterfazGuion::Clase::AbrirArchivo);
        QCOMPARE(bd.escalar(QStringLiteral("select factura from compras")).toString(), QStringLiteral("A8817"));
        QCOMPARE(bd.escalar(QStringLiteral("select total from compras")).toDouble(), 2303.76);
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from [compras detalles]")).toInt(), 3);
        QCOMPARE(bd.escalar(QStringLiteral("select almacen1 from productos where codigo = 'HM-0001'")).toDouble(),
                 martillos + 10);
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstImportacionDemo)
#include "tst_importaciondemo.moc"
