// The demo company from the main window, as a user goes: "&Registros" >
// "&Facturas", Insert opens the add window, F1 chooses the electronic series,
// a customer and a product are typed and Guardar saves; the sealed file is
// written and the list shows the invoice. Timbrar then stamps a CFDI one at
// the simulator and the row shows the UUID, and Ctrl+X cancels that folio
// there. A customer whose RFC the issue
// refuses keeps the window open with the box and the blinking message.
#include "demofacturacion.h"
#include "escenariofiscal.h"
#include "escenariotimbrado.h"

#include "app/inicio/inicio.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "common/sesion/entorno.h"
#include "fiscal/demo/seriesdemo.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/secretos/secretos.h"
#include "platform/ui/interfazguion.h"
#include "platform/xml/documentoxml.h"
#include "sales/facturas/frmfactura.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/frmfacturas.h"

#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "principalprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TstFacturacionDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    std::unique_ptr<DemoFacturacionPrueba> m_demo;

    const BaseDatos &bd() const { return m_demo->base.bd(); }

    // The main window on the demo company with the invoice list open.
    FrmFacturas *abrirLista(MDIInicio &v) { return AbrirListaFacturasDemo(v); }

    static int filaDe(Rejilla &g, const QString &clave)
    {
        return g.buscarFila(clave, g.filasFijas(), g.indiceCampo(QStringLiteral("factura")));
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init() { m_demo = std::make_unique<DemoFacturacionPrueba>(); }

    void cleanup()
    {
        m_demo.reset();
        instalarUi(nullptr);
    }

    void guardarYTimbrar_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("esquema");
        QTest::newRow("cfdi") << "FE"
                              << "CFDI";
        QTest::newRow("cfd") << "FD"
                             << "CFD";
    }
    void guardarYTimbrar()
    {
        QFETCH(QString, serie);
        QFETCH(QString, esquema);
        SimuladorPrueba simulador(m_config.path() + QStringLiteral("/simulador-") + esquema);
        QVERIFY(simulador.corriendo());
        PrincipalPrueba v;
        FrmFacturas *lista = abrirLista(v);
        QVERIFY(lista);

        const bool capturar = m_demo->base.tipo() == TipoBase::Access && esquema == QLatin1String("CFDI");
        AlAbrirse<FrmFactura> alta([&](FrmFactura &f) {
            LlenarFacturaDemo(f, serie, QStringLiteral("2"));
            if (capturar)
                f.grab().save(CarpetaCapturas() + QStringLiteral("/frmfacturasa-guardar-demo.png"));
            f.Guardar->click();
            // A refused save keeps the window: close it, so the checks below
            // fail instead of waiting on it.
            if (f.isVisible())
                f.reject();
        });
        lista->Fg1->setFocus();
        QTest::keyClick(lista->Fg1, Qt::Key_Insert);
        QCOMPARE(alta.abiertos, 1);
        QCOMPARE(m_demo->ui.faltantes(), 0);

        const QString clave = QStringLiteral("1-") + serie;
        QCOMPARE(bd().escalar(QStringLiteral("select esquema from facturas where factura = ?"), {clave}).toString(),
                 esquema);
        const QString ruta = entorno().carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml");
        QFile archivo(ruta);
        QVERIFY2(archivo.open(QIODevice::ReadOnly), qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        const DocumentoXml d = DocumentoXml::leer(archivo.readAll());
        const QByteArray certificado = QByteArray::fromBase64(
            d.raiz().atributo(QStringLiteral("certificado")).toLatin1());
        const QString cadena =
            bd().escalar(QStringLiteral("select cadenaoriginal from facturas where factura = ?"), {clave}).toString();
        QVERIFY(VerificarSelloSha1(certificado, cadena.toUtf8(), d.raiz().atributo(QStringLiteral("sello"))));
        QCOMPARE(bd().escalar(QStringLiteral("select sello from facturas where factura = ?"), {clave}).toString(),
                 d.raiz().atributo(QStringLiteral("sello")));
        // Written aside during the save, renamed after it: no temporary left.
        QVERIFY(QDir(entorno().carpetas.Xml).entryList({QStringLiteral("*.xml.*")}, QDir::Files).isEmpty());

        Rejilla *g = lista->Fg1;
        const int fila = filaDe(*g, clave);
        QVERIFY(fila > 0);
        if (esquema != QLatin1String("CFDI"))
            return;

        // Timbrar on the saved row: the stamp stored and shown at once.
        g->fijarCelda(fila, 1);
        lista->Timbrar();
        const QString uuid = bd().escalar(QStringLiteral("select uuid from facturas where factura = ?"), {clave})
                                 .toString();
        QVERIFY2(uuid.size() == 36, qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        QCOMPARE(g->texto(fila, g->indiceCampo(QStringLiteral("uuid"))), uuid);
        // The stamped file replaced the sealed one whole.
        QFile timbrado(ruta);
        QVERIFY(timbrado.open(QIODevice::ReadOnly));
        QVERIFY(timbrado.readAll().contains("<tfd:TimbreFiscalDigital"));
        for (const auto &m : m_demo->ui.mostrados())
            QVERIFY2(m.icono != Icono::Critico, qPrintable(m.texto));
        if (capturar)
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmfacturas-timbrada-demo.png")));

        // Pdf "Original" on the stamped row writes its PDF in the XML folder;
        // the list then offers the folder's files (cancelled here).
        const QString pdf = entorno().carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".pdf");
        m_demo->ui.elegirRuta(QString());
        lista->Pdf(QStringLiteral("Original"));
        QCOMPARE(m_demo->ui.faltantes(), 0);
        QVERIFY2(QFileInfo::exists(pdf), qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        QCOMPARE(m_demo->ui.ultimo().clase, InterfazGuion::Clase::AbrirArchivo);
        if (capturar)
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                               CarpetaCapturas() + QStringLiteral("/pdf-timbrada-demo")});

        // Ctrl+X cancels the folio at the simulator with a certificate and
        // key of the company's RFC that the user picks and opens.
        GuionCancelacion(m_demo->ui, m_config.path(), uuid);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_demo->ui.faltantes(), 0);
        QVERIFY2(m_demo->ui.ultimo().detalles.contains(QStringLiteral("<Codigo>201</Codigo>")),
                 qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        QVERIFY(
            !bd().escalar(QStringLiteral("select cancelacionsat from facturas where factura = ?"), {clave}).isNull());
        v.Area->closeAllSubWindows();
    }

    // An RFC the issue refuses: the box, the blinking message, the window
    // still open with its inputs, nothing saved and no file.
    void rechazoDeLaEmision()
    {
        bd().ejecutar(QStringLiteral("update clientes set rfc = ? where numero = 3"), {QStringLiteral("ABC")});
        PrincipalPrueba v;
        FrmFacturas *lista = abrirLista(v);
        QVERIFY(lista);
        QString mensaje;
        AlAbrirse<FrmFactura> alta([&](FrmFactura &f) {
            LlenarFacturaDemo(f, QStringLiteral("FE"), QStringLiteral("3"));
            const int mostrados = m_demo->ui.mostrados().size();
            f.Guardar->click();
            QVERIFY(f.isVisible());
            QCOMPARE(m_demo->ui.mostrados().size(), mostrados + 1);
            mensaje = f.Msg1->text();
            QCOMPARE(m_demo->ui.ultimo().texto, mensaje);
            QVERIFY(f.intervalo() > 0);
            QCOMPARE(f.Datos(1)->text(), QStringLiteral("3"));
            QCOMPARE(f.Fg1->texto(1, 1), QStringLiteral("HM-0001"));
            // It blinks: shown and hidden by the timer.
            QTRY_VERIFY(f.Msg1->isVisible());
            if (m_demo->base.tipo() == TipoBase::Access)
                f.grab().save(CarpetaCapturas() + QStringLiteral("/frmfacturasa-rechazo-demo.png"));
            QTRY_VERIFY(!f.Msg1->isVisible());
            f.reject();
        });
        lista->Fg1->setFocus();
        QTest::keyClick(lista->Fg1, Qt::Key_Insert);
        QCOMPARE(alta.abiertos, 1);
        QVERIFY2(mensaje.contains(QStringLiteral("RFC")), qPrintable(mensaje));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from facturas")).toInt(), 0);
        QVERIFY(QDir(entorno().carpetas.Xml).entryList(QDir::Files).isEmpty());
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstFacturacionDemo)
#include "tst_facturaciondemo.moc"
