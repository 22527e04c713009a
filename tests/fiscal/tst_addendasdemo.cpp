// The customers' addenda on the demo company, as a user goes: an invoice of
// the "COPPEL" customer saved on the CFDI series and stamped at the
// simulator, then opened from the list ("Cambios"), its Addenda button
// opening the capture, and the capture saved: the stamped file then ends
// with Coppel's addenda, every other byte as it was. The insurers' customers
// open their own capture from the same button.
#include "demofacturacion.h"
#include "escenariofiscal.h"
#include "escenariotimbrado.h"

#include "app/inicio/inicio.h"
#include "app/ventanaprincipal/mdiinicio.h"
#include "common/sesion/entorno.h"
#include "fiscal/addendas/addendaxml.h"
#include "fiscal/demo/seriesdemo.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/certificados/certificados.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/secretos/secretos.h"
#include "platform/ui/interfazguion.h"
#include "platform/xml/documentoxml.h"
#include "sales/addendas/frmaddendacoppel.h"
#include "sales/addendas/frmaddendainbursa.h"
#include "sales/addendas/frmaddendaqualitas.h"
#include "sales/facturas/frmfactura.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/frmfacturas.h"

#include "alabrirse.h"
#include "baseprueba.h"
#include "capturas.h"
#include "principalprueba.h"
#include "registropruebas.h"
#include "sesionlimpia.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Each test gets a fresh demo company from init(), saves one invoice through the real windows and
// returns to it from the list. Windows that open in mid-call are driven by AlAbrirse handlers,
// which have to exist before the action that opens them. A QVERIFY inside such a handler leaves
// only the lambda, so the tests also check the handlers' abiertos counts and the rows and files
// left behind.
class TstAddendasDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Holds a company only between init() and cleanup(); bd() and the handlers dereference it
    // without checking, so they must not be used outside a running test.
    std::unique_ptr<DemoFacturacionPrueba> m_demo;

    const BaseDatos &bd() const { return m_demo->base.bd(); }

    // The main window on the demo company with the invoice list open.
    FrmFacturas *abrirLista(MDIInicio &v) { return AbrirListaFacturasDemo(v); }

    // Insert on the list: an invoice of `cliente` on `serie` with one line,
    // saved. Answers its key.
    QString guardarFactura(FrmFacturas &lista, const QString &serie, const QString &cliente)
    {
        // Both handlers are set up before the Insert key is pressed, because that one key press
        // leads through the series table and then the invoice capture. This function returns a
        // QString, so the QVERIFY calls can stand only in the lambdas, which return nothing.
        AlAbrirse<MDIInicioTablas> series([&](MDIInicioTablas &t) {
            const int f = t.Fg1->buscarFila(serie, t.Fg1->filasFijas(), 2);
            QVERIFY2(f > 0, qPrintable(serie));
            // The row has to be current before ElegirFila takes it; the search above starts after
            // the fixed rows and looks for the series in column 2.
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        AlAbrirse<FrmFactura> alta([&](FrmFactura &f) {
            f.Datos(0)->setFocus();
            QTest::keyClick(f.Datos(0), Qt::Key_F1);
            // The F1 key may have taken the activation elsewhere, so the capture is made active
            // again before the customer is typed with simulated keys.
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            f.Datos(1)->setFocus();
            // Selecting first makes the typed key replace whatever the box proposes; the Tab then
            // leaves the box as a user would.
            f.Datos(1)->selectAll();
            QTest::keyClicks(f.Datos(1), cliente);
            QTest::keyClick(f.Datos(1), Qt::Key_Tab);
            f.Fg1->fijarTexto(1, 1, QStringLiteral("PI-0001"));
            // fijarTexto only writes the cell; terminarEdicion is called after each of the two
            // cells, product first and quantity second, as when a user leaves them.
            f.terminarEdicion(1, 1);
            f.Fg1->fijarTexto(1, 4, QStringLiteral("2"));
            f.terminarEdicion(1, 4);
            f.Guardar->click();
            // A save that succeeds closes the capture. One that is still visible did not, and is
            // rejected here so that the test goes on to fail in its own checks with the window
            // gone.
            if (f.isVisible())
                f.reject();
        });
        lista.Fg1->setFocus();
        QTest::keyClick(lista.Fg1, Qt::Key_Insert);
        // The key is put together, not read back: the company is new in each test, so the first
        // invoice of series FE is expected to be "1-FE". The callers look that key up in the
        // database afterwards.
        return QStringLiteral("1-") + serie;
    }

    // The invoice opened from the list ("Cambios") and its Addenda button
    // clicked.
    void abrirAddenda(FrmFacturas &lista, const QString &clave)
    {
        Rejilla *g = lista.Fg1;
        // The column is found by its field name, so the search holds if the list's columns are
        // rearranged. A missing invoice gives no positive row and stops at the next check.
        const int fila = g->buscarFila(clave, g->filasFijas(), g->indiceCampo(QStringLiteral("factura")));
        QVERIFY(fila > 0);
        // AbrirCambios takes no key, so the invoice to open has to be made the current row first.
        g->fijarCelda(fila, 1);
        AlAbrirse<FrmFactura> cambio([&](FrmFactura &f) {
            QVERIFY(f.Addenda->isVisible());
            // The picture is taken on the Access base alone; the clicks and checks are the same on
            // any base.
            if (m_demo->base.tipo() == TipoBase::Access)
                f.grab().save(CarpetaCapturas() + QStringLiteral("/frmfacturasc-addenda-demo.png"));
            // The click opens the addenda's own capture, handled by an AlAbrirse of the calling
            // test. The invoice is rejected afterwards, so this visit leaves it without a second
            // save.
            f.Addenda->click();
            f.reject();
        });
        lista.AbrirCambios();
        // Without this count, a capture that never opened would pass unnoticed, since the checks
        // inside the handler would not have run.
        QCOMPARE(cambio.abiertos, 1);
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init() { m_demo = std::make_unique<DemoFacturacionPrueba>(); }

    // Qt Test calls this after a failed test too, so the company and the installed ui are dropped
    // here and not at the end of each test.
    void cleanup()
    {
        m_demo.reset();
        instalarUi(nullptr);
    }

    void coppel()
    {
        // Declared before the main window, so it is destroyed after it and answers for as long as
        // the window exists. Its folder lies in the test's temporary directory.
        SimuladorPrueba simulador(m_config.path() + QStringLiteral("/simulador-coppel"));
        QVERIFY(simulador.corriendo());
        PrincipalPrueba v;
        FrmFacturas *lista = abrirLista(v);
        QVERIFY(lista);
        const QString clave = guardarFactura(*lista, QStringLiteral("FE"), QStringLiteral("8"));
        QCOMPARE(bd().escalar(QStringLiteral("select cliente from facturas where factura = ?"), {clave}).toInt(), 8);
        Rejilla *g = lista->Fg1;
        // Timbrar works from the list's current row, so the new invoice is selected first.
        g->fijarCelda(g->buscarFila(clave, g->filasFijas(), g->indiceCampo(QStringLiteral("factura"))), 1);
        lista->Timbrar();
        const QString ruta = entorno().carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".xml");
        // These bytes are the reference for the rest of the test and must be read before the
        // addenda is captured. If the stamp is missing, the failure prints the messages the ui
        // showed, which tell why.
        const QByteArray timbrado = LeerArchivoTimbrado(ruta);
        QVERIFY2(timbrado.contains("<tfd:TimbreFiscalDigital"), qPrintable(m_demo->ui.textos().join(QLatin1Char('|'))));
        // Two fixed decimals, as the addenda is expected to write the amount: a total of 3161.3
        // becomes "3161.30".
        const QString total = QString::number(
            bd().escalar(QStringLiteral("select total from facturas where factura = ?"), {clave}).toDouble(), 'f', 2);

        // Drops the messages of saving and stamping, so that the exact list compared after the
        // capture holds just the addenda's own message.
        m_demo->ui.limpiar();
        AlAbrirse<FrmAddendaCoppel> captura([&](FrmAddendaCoppel &w) {
            // Ten texts for Datos(0) to Datos(9), in box order; the first one comes back below as
            // the "ON" reference.
            const QStringList textos{
                "4500012345", "OC 2026-118", "102938", "1", "BODEGA CULIACÁN", "CARRETERA A IMALA KM 3",
                "CULIACÁN",   "80000",       "30",     "1"};
            for (int i = 0; i < textos.size(); ++i)
                w.Datos(i)->setText(textos.at(i));
            // Day 13 cannot be read as a month, so the 13/12/2026 expected in the file proves the
            // day is written first.
            w.FechaPedido->setDate(QDate(2026, 12, 13));
            // Eleven values for columns 1 to 11 of the first row. The "est-55" in small letters is
            // deliberate: the file is expected to carry EST-55.
            const QStringList linea{"est-55", "27", "pi-0001", "2",       "1580.65", "1580.65",
                                    "1",      "0",  "0",       "3161.29", "3161.29"};
            for (int c = 0; c < linea.size(); ++c) {
                w.Fg1->fijarTexto(1, c + 1, linea.at(c));
                w.terminarEdicion(1, c + 1);
            }
            if (m_demo->base.tipo() == TipoBase::Access)
                w.grab().save(CarpetaCapturas() + QStringLiteral("/frmaddendacoppel-demo.png"));
            w.Guardar->click();
            if (w.isVisible())
                w.reject();
        });
        abrirAddenda(*lista, clave);
        QCOMPARE(captura.abiertos, 1);
        QCOMPARE(m_demo->ui.textos(), QStringList{QStringLiteral("Addenda cargada exitosamente")});

        // The stamped file with the addenda before the root's end tag, its
        // other bytes as they were; the stamp's cadena unchanged.
        const QByteArray conAddenda = LeerArchivoTimbrado(ruta);
        QCOMPARE(QuitarAddendasXml(conAddenda), timbrado);
        QVERIFY(CadenaOriginalTimbre(conAddenda) == CadenaOriginalTimbre(timbrado));
        const DocumentoXml d = DocumentoXml::leer(conAddenda);
        const QList<NodoXml> hijos = d.raiz().hijos();
        // The order of the root's children matters as well: the addenda comes last and the
        // Complemento that holds the stamp right before it.
        QCOMPARE(hijos.last().nombreLocal(), QStringLiteral("Addenda"));
        QCOMPARE(hijos.at(hijos.size() - 2).nombreLocal(), QStringLiteral("Complemento"));
        QVERIFY(conAddenda.contains("<alternateTradeItemIdentification type=\"BUYER_ASSIGNED\">EST-55<"));
        QVERIFY(conAddenda.contains("<referenceIdentification type=\"ON\">4500012345</referenceIdentification>"));
        QVERIFY(conAddenda.contains("<ReferenceDate>13/12/2026</ReferenceDate>"));
        QVERIFY2(
            conAddenda.contains(QByteArray("<payableAmount><Amount>" + total.toUtf8() + "</Amount></payableAmount>")),
            qPrintable(total));
        v.Area->closeAllSubWindows();
    }

    // The insurers' customers: a CFD invoice (no stamp needed) whose Addenda
    // button opens the insurer's capture, saved for the invoice.
    void aseguradoras_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("tabla");
        // The rows carry the customer's key and the table its addenda is stored in; the table name
        // has a space, hence the brackets in the query that counts it.
        QTest::newRow("qualitas") << "9"
                                  << "addenda qualitas";
        QTest::newRow("inbursa") << "10"
                                 << "addenda inbursa";
    }
    void aseguradoras()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, tabla);
        PrincipalPrueba v;
        FrmFacturas *lista = abrirLista(v);
        QVERIFY(lista);
        const QString clave = guardarFactura(*lista, QStringLiteral("FD"), cliente);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from facturas where factura = ?"), {clave}).toInt(), 1);
        const bool capturar = m_demo->base.tipo() == TipoBase::Access;
        // Both insurers' handlers are set up whatever the row, since the button decides which
        // capture opens.
        AlAbrirse<FrmAddendaQualitas> qualitas([&](FrmAddendaQualitas &w) {
            // Pairs of box index and text. The indexes have gaps: the boxes not listed keep what
            // the capture put in them on opening.
            const QList<std::pair<int, QString>> valores{
                {0, "Q0123"},        {2, "5301234567"},       {5, "04123456789"},
                {6, "04987654321"},  {10, "NISSAN"},          {11, "VERSA"},
                {12, "2019"},        {13, "BLANCO"},          {14, "3N1CN7AD9KL812345"},
                {15, "JKL1234"},     {20, "MARTHA ESPINOZA"}, {21, "facturas@laescuadra.example"},
                {22, "33 3614 2500"}};
            for (const auto &[caja, texto] : valores)
                w.Datos(caja)->setText(texto);
            if (capturar)
                for (int p = 0; p < 4; ++p) {
                    w.TabStrip1->setCurrentIndex(p);
                    w.grab().save(CarpetaCapturas() + QStringLiteral("/frmaddendaqualitas-%1.png").arg(p + 1));
                }
            w.Guardar->click();
            if (w.isVisible())
                w.reject();
        });
        AlAbrirse<FrmAddendaInbursa> inbursa([&](FrmAddendaInbursa &w) {
            w.Datos(0)->setText(QStringLiteral("E-7781"));
            w.Datos(1)->setText(QStringLiteral("S-2026-0042"));
            w.Datos(2)->setText(QStringLiteral("1,500.00"));
            if (capturar)
                w.grab().save(CarpetaCapturas() + QStringLiteral("/frmaddendainbursa.png"));
            w.Guardar->click();
            if (w.isVisible())
                w.reject();
        });
        abrirAddenda(*lista, clave);
        // One capture in total, such as 1 + 0 for customer 9. The sum does not tell which insurer
        // it was; the row counted in that insurer's table below does.
        QCOMPARE(qualitas.abiertos + inbursa.abiertos, 1);
        // The messages are not cleared in this test, so a warning or error shown while the invoice
        // was being saved fails it too.
        for (const auto &m : m_demo->ui.mostrados())
            QVERIFY2(m.icono != Icono::Critico && m.icono != Icono::Exclamacion, qPrintable(m.texto));
        QCOMPARE(
            bd().escalar(QStringLiteral("select count(*) from [%1] where factura = ?").arg(tabla), {clave}).toInt(), 1);
        v.Area->closeAllSubWindows();
    }
};

// The class declares Q_OBJECT inside a .cpp, so the moc output has to be included after it.
VELTRANO_PRUEBA(TstAddendasDemo)
#include "tst_addendasdemo.moc"
