// The delivery-note, order and credit-note report windows on the demo
// company of each kind with a few documents of this month: each window of
// the menu opens from the registry, each print entry previews its layout (or
// says why not), and one window captured for a look.
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/instalarreportes.h"
#include "reports/ventana/ventanareporte.h"

#include "capturas.h"
#include "empresademo.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sesionprueba.h"
#include "vistasreporte.h"

#include <QComboBox>
#include <QStandardPaths>

#include <QtTest>

#include <memory>

namespace {

// The print opens its preview without handing it to the test, so previews are found among all
// widgets of the application, hidden ones included. The order is not defined; callers check that
// there is exactly one before they take the first. The list is a copy, so its members may be
// deleted while looping over it.
QList<FrmVistaReporte *> vistasAbiertas()
{
    QList<FrmVistaReporte *> r;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *v = qobject_cast<FrmVistaReporte *>(w))
            r << v;
    return r;
}

} // namespace

// The reports are put in the registry once, and each test then gets a new session with the demo
// company and one document of each kind. abrir() builds a window by its registered name, a key
// press runs or prints it, and the result is read from Tag, from the messages shown or from the
// open previews. Previews outlive the call that made them, so cleanup() deletes them before the
// session goes.
class TstVentanasRemisiones : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<RelojFijo> m_reloj;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Calls the registered maker with no parent, so the returned pointer is the window's only
    // owner. The test run stops at once if the result is null or not a report window, since
    // nothing after it could work.
    std::unique_ptr<VentanaReporte> abrir(const QString &nombre)
    {
        auto *v = qobject_cast<VentanaReporte *>(manejadores().ventanas.value(nombre)(nullptr));
        if (!v)
            qFatal("sin ventana %s", qPrintable(nombre));
        v->resize(1024, 600);
        v->show();
        v->activateWindow();
        (void)QTest::qWaitForWindowActive(v);
        return std::unique_ptr<VentanaReporte>(v);
    }

private Q_SLOTS:
    // The registry must be filled before the first abrir(), and once is enough for all the tests.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        InstalarReportes();
    }

    // The order matters: the demo company needs the session's database, and the documents inserted
    // here refer to its customer, agent and article. The clock is fixed in December 2026 before a
    // window opens, so that the starting period covers the documents.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_reloj = std::make_unique<RelojFijo>(QDate(2026, 12, 17));
        CargarEmpresaDemo(bd());
        // An earlier day of the clock's month, inside the period the windows start with.
        const QDateTime dia(QDate(2026, 12, 3), QTime(11, 0));
        // One delivery note, one order and one credit note, each with a single detail line joined
        // by the document's key. That gives one row in each window, the "1" that
        // cadaEntradaPrevisualiza expects in Tag.
        InsertarFilasValidas(
            bd(),
            {FilaDe("remisiones", {{"remision", "1-A"},
                                   {"serie", "A"},
                                   {"folio", 1},
                                   {"cliente", 2},
                                   {"agente", 1},
                                   {"metodo", 2},
                                   {"fecha", dia},
                                   {"hora", dia},
                                   {"subtotal", 100.0},
                                   {"total", 116.0},
                                   {"utilidad", 40.0},
                                   {"status", "POR FACTURAR"}}),
             FilaDe("remisiones detalles",
                    {{"remision", "1-A"}, {"item", 1}, {"codigo", "HM-0001"}, {"cantidad", 1.0}, {"total", 116.0}}),
             FilaDe("pedidos", {{"pedido", "1-P"},
                                {"serie", "P"},
                                {"folio", 1},
                                {"cliente", 2},
                                {"fecha", dia},
                                {"tipo", "PEDIDO"},
                                {"status", "POR SURTIR"},
                                {"total", 116.0}}),
             FilaDe("pedidos detalles",
                    {{"pedido", "1-P"}, {"item", 1}, {"codigo", "HM-0001"}, {"cantidad", 2.0}, {"surtir", 1.0}}),
             FilaDe("notas cliente", {{"nota", "1-N"},
                                      {"serie", "N"},
                                      {"folio", 1},
                                      {"cliente", 2},
                                      {"fecha", dia},
                                      {"status", "ALTA"},
                                      {"total", 58.0}}),
             FilaDe("notas cliente detalles", {{"nota", "1-N"}, {"item", 1}, {"factura", "1-A"}, {"total", 58.0}})});
    }

    // Previews left open would be counted by the next test, which expects exactly one. They are
    // deleted while the session still exists, and the message check also needs it.
    void cleanup()
    {
        for (FrmVistaReporte *v : vistasAbiertas())
            delete v;
        QCOMPARE(ui().faltantes(), 0);
        m_reloj.reset();
        m_sesion.reset();
    }

    // Each row names a window, the number of its report list, the entry to choose and the layout
    // the preview must carry. An empty layout marks an entry that has no print.
    void cadaEntradaPrevisualiza_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("lista");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("layout");
        // The position in this list is the entry number. Entry 4 has no print, entries 6 to 8 use
        // invoice layouts, and entry 9 shares its layout with entry 0.
        const QStringList clientes{
            "PrnRemisiones1", "PrnRemisiones2", "PrnRemisiones3", "PrnRemisiones4", "",
            "PrnRemisiones6", "PrnFacturas7",   "PrnFacturas8",   "PrnFacturas9",   "PrnRemisiones1"};
        for (int i = 0; i < clientes.size(); ++i)
            QTest::addRow("rptRemisionesClientes %d", i) << "rptRemisionesClientes" << 9 << i << clientes.at(i);
        // The layouts of the three entries start at 5: entry 0 expects PrnAgentes5 and entry 2
        // expects PrnAgentes7.
        for (int i = 0; i < 3; ++i)
            QTest::addRow("rptRemisionesAgentes %d", i)
                << "rptRemisionesAgentes" << 9 << i << QStringLiteral("PrnAgentes%1").arg(i + 5);
        // Both windows number their layouts from 1, but the list of entries is number 2 in the
        // orders window and 9 in the credit notes window.
        for (int i = 0; i < 2; ++i) {
            QTest::addRow("rptPedidos %d", i) << "rptPedidos" << 2 << i << QStringLiteral("PrnPedidos%1").arg(i + 1);
            QTest::addRow("rptNotasClientes %d", i)
                << "rptNotasClientes" << 9 << i << QStringLiteral("PrnNotasCliente%1").arg(i + 1);
        }
    }
    void cadaEntradaPrevisualiza()
    {
        QFETCH(QString, ventana);
        QFETCH(int, lista);
        QFETCH(int, entrada);
        QFETCH(QString, layout);
        auto v = abrir(ventana);
        // The opening run must find the one document; otherwise the print would have no rows to
        // show.
        QCOMPARE(v->Tag, QStringLiteral("1"));
        // The entry must be chosen before the key press, because the print follows the list's
        // current item.
        v->Combo(lista)->setCurrentIndex(entrada);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        // An entry without a print must say so once and open no preview.
        if (layout.isEmpty()) {
            QCOMPARE(ui().mostrados().size(), 1);
            QCOMPARE(ui().mostrados().at(0).texto, QStringLiteral("Este reporte no tiene impresión"));
            QVERIFY(vistasAbiertas().isEmpty());
            return;
        }
        // If a message did appear, its text becomes the failure text. value(0) also works on an
        // empty list, where at(0) would not be allowed.
        QVERIFY2(ui().mostrados().isEmpty(), qPrintable(ui().mostrados().value(0).texto));
        QCOMPARE(vistasAbiertas().size(), 1);
        QCOMPARE(vistasAbiertas().at(0)->nombre(), layout);
    }

    // The number boxes as F5 reads them with the box still focused, over a
    // second document of another customer, agent and method: 0 or less and
    // letters apply no condition; a customer number with decimals names no
    // order and no note.
    void cajasDeNumero_data()
    {
        // The expected count follows from the two documents, one of customer 2 and one of customer
        // 1. "2" finds one, "4" finds none, and a box that sets no condition leaves both. "2a" is
        // read as 2.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("filas");
        for (const char *v : {"rptPedidos", "rptNotasClientes", "rptRemisionesClientes"}) {
            const QString n = QString::fromLatin1(v);
            QTest::addRow("%s 2", v) << n << 0 << "2" << 1;
            QTest::addRow("%s 4", v) << n << 0 << "4" << 0;
            QTest::addRow("%s -2", v) << n << 0 << "-2" << 2;
            QTest::addRow("%s -0", v) << n << 0 << "-0" << 2;
            QTest::addRow("%s 0", v) << n << 0 << "0" << 2;
            QTest::addRow("%s abc", v) << n << 0 << "abc" << 2;
            QTest::addRow("%s 2a", v) << n << 0 << "2a" << 1;
        }
        // Decimals are neither cut nor rounded: 1.5 would find a document as 1 or as 2, and 2.6
        // would find one if cut to 2, yet both expect none. "2.0" equals 2 and finds one.
        for (const char *v : {"rptPedidos", "rptNotasClientes"}) {
            const QString n = QString::fromLatin1(v);
            QTest::addRow("%s 1.5", v) << n << 0 << "1.5" << 0;
            QTest::addRow("%s 2.6", v) << n << 0 << "2.6" << 0;
            QTest::addRow("%s 2.0", v) << n << 0 << "2.0" << 1;
        }
        // Box 1 is the agent and box 2 the method. The first delivery note has agent 1 and method
        // 2, the second has them the other way round, so each number finds one.
        QTest::newRow("agente 1") << "rptRemisionesClientes" << 1 << "1" << 1;
        QTest::newRow("agente -1") << "rptRemisionesClientes" << 1 << "-1" << 2;
        QTest::newRow("metodo 2") << "rptRemisionesClientes" << 2 << "2" << 1;
        QTest::newRow("metodo -2") << "rptRemisionesClientes" << 2 << "-2" << 2;
    }
    void cajasDeNumero()
    {
        QFETCH(QString, ventana);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(int, filas);
        // Also within the clock's month, so only the number box can leave this document out.
        const QDateTime dia(QDate(2026, 12, 4), QTime(11, 0));
        // Inserted before the window opens, as its first run must already count both. Customer,
        // agent and method all differ from those of the documents in init(), so a condition on any
        // of them separates the two.
        InsertarFilasValidas(
            bd(),
            {FilaDe("remisiones", {{"remision", "2-A"},
                                   {"serie", "A"},
                                   {"folio", 2},
                                   {"cliente", 1},
                                   {"agente", 2},
                                   {"metodo", 1},
                                   {"fecha", dia},
                                   {"hora", dia},
                                   {"subtotal", 10.0},
                                   {"total", 11.6},
                                   {"status", "POR FACTURAR"}}),
             FilaDe("pedidos", {{"pedido", "2-P"},
                                {"serie", "P"},
                                {"folio", 2},
                                {"cliente", 1},
                                {"fecha", dia},
                                {"tipo", "PEDIDO"},
                                {"status", "POR SURTIR"},
                                {"total", 11.6}}),
             FilaDe("pedidos detalles", {{"pedido", "2-P"}, {"item", 1}, {"codigo", "HM-0001"}, {"cantidad", 1.0}}),
             FilaDe("notas cliente", {{"nota", "2-N"},
                                      {"serie", "N"},
                                      {"folio", 2},
                                      {"cliente", 1},
                                      {"fecha", dia},
                                      {"status", "ALTA"},
                                      {"total", 5.8}}),
             FilaDe("notas cliente detalles", {{"nota", "2-N"}, {"item", 1}, {"factura", "2-A"}, {"total", 5.8}})});
        auto v = abrir(ventana);
        // Two rows before the filter is typed shows that a lower count afterwards comes from the
        // box.
        QCOMPARE(v->Tag, QStringLiteral("2"));
        v->Datos(caja)->setFocus();
        v->Datos(caja)->setText(texto);
        // Sent to the box itself, so the focus does not leave it and the report has to read the
        // text as typed.
        QTest::keyClick(v->Datos(caja), Qt::Key_F5);
        QCOMPARE(v->Tag, QString::number(filas));
        QVERIFY(ui().mostrados().isEmpty());
    }

    // Saves pictures of one window and of several prints for a person to look at; the checks only
    // make sure that each preview opened and each file was written.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        auto v = abrir("rptRemisionesClientes");
        v->resize(1024, 768);
        // Gives the window time to handle the new size and repaint before it is captured.
        QTest::qWait(50);
        QVERIFY(v->grab().save(QDir(CarpetaCapturas()).filePath("rptRemisionesClientes.png")));
        v->Combo(9)->setCurrentIndex(0);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(vistasAbiertas().size(), 1);
        vistasAbiertas().at(0)->resize(1024, 768);
        QTest::qWait(50);
        QVERIFY(vistasAbiertas().at(0)->grab().save(QDir(CarpetaCapturas()).filePath("PrnRemisiones1.png")));
        // The first page of each print with a status or a footer of its own,
        // as it prints.
        const QList<std::tuple<QString, int, int>> impresiones{{"rptRemisionesClientes", 9, 1},
                                                               {"rptRemisionesClientes", 9, 3},
                                                               {"rptRemisionesClientes", 9, 7},
                                                               {"rptRemisionesAgentes", 9, 0},
                                                               {"rptPedidos", 2, 0},
                                                               {"rptPedidos", 2, 1},
                                                               {"rptNotasClientes", 9, 0}};
        // Each element is a window, the number of its list and the entry to print.
        for (const auto &[ventana, lista, entrada] : impresiones) {
            // Removes the preview of the pass before, or on the first pass the one captured above,
            // so that the single preview found below belongs to this print.
            for (FrmVistaReporte *w : vistasAbiertas())
                delete w;
            auto r = abrir(ventana);
            r->Combo(lista)->setCurrentIndex(entrada);
            QTest::keyClick(r->Fg1, Qt::Key_1, Qt::ControlModifier);
            QCOMPARE(vistasAbiertas().size(), 1);
            const FrmVistaReporte *vista = vistasAbiertas().at(0);
            // Page 0 is the first page, drawn from the document and not from the screen. The file
            // takes the layout's name, so two entries with the same layout would write over each
            // other; those listed above all differ.
            QVERIFY(GuardarPaginaReporte(vista->documento(), 0,
                                         QDir(CarpetaCapturas()).filePath(vista->nombre() + QStringLiteral(".png"))));
        }
    }
};

VELTRANO_PRUEBA(TstVentanasRemisiones)
#include "tst_ventanasremisiones.moc"
