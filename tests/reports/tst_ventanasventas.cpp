// The sales report windows on the demo company of each kind with a few
// invoices of this month: each window of the "&Facturas" menu opens from the
// registry, each print entry previews its layout (or says why not), the tool
// bars, the frame's shared behaviour as these windows use it (the sort
// direction across two windows, the selection sum, an empty run, a series
// typed with an apostrophe), and one window captured for a look.
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/instalarreportes.h"
#include "reports/ventas/rptinforme.h"
#include "reports/ventas/ventanaventas.h"

#include "capturas.h"
#include "empresademo.h"
#include "filaprueba.h"
#include "relojfijo.h"
#include "sesionprueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>

#include <QtTest>

#include <memory>

namespace {

// Walks every widget of the application, hidden ones included, so a preview that was closed but
// not yet deleted still counts. The widgets come in no set order, which is why the tests check for
// a size of 1 before they take at(0).
QList<FrmVistaReporte *> vistasVentas()
{
    QList<FrmVistaReporte *> r;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *v = qobject_cast<FrmVistaReporte *>(w))
            r << v;
    }
    return r;
}

// Deletes each preview at once instead of leaving it to the event loop, so the next vistasVentas()
// no longer finds it. The loop runs over a list taken beforehand, so deleting the widgets doesn't
// disturb it.
void cerrarVistasVentas()
{
    for (FrmVistaReporte *v : vistasVentas()) {
        v->close();
        delete v;
    }
}

// Writes each separator as "-", so one comparison of lists checks the captions, their order and
// their grouping together.
QStringList captionsBarra(const VentanaReporte &v)
{
    QStringList r;
    for (QAction *a : v.Toolbar1->actions())
        r << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return r;
}

} // namespace

// Each test, and each row of a data table, runs between init() and cleanup() on a session of its
// own holding just the demo company and two invoices. The tests drive the windows with keys sent
// to Fg1 and read the outcome from the grid, from Tag (the row count as text), from the messages
// kept by ui() and from the texts caught in m_paneles.
class TstVentanasVentas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<RelojFijo> m_reloj;
    // The last text sent to each panel, by panel number. A panel never written and one set to
    // empty both read as an empty string through value().
    QHash<int, QString> m_paneles;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Stores an invoice with one line. The date falls in the month of the clock that init() fixes,
    // so a window whose dates are left alone finds it. No tax is added: subtotal, importe and
    // total are the same amount, and utilidad is half of it.
    void factura(const QString &clave, const QString &serie, int folio, int cliente, double subtotal)
    {
        const QDateTime dia(QDate(2026, 12, 3), QTime(11, 0));
        InsertarFilaValida(bd(), "facturas",
                           {{"factura", clave},
                            {"serie", serie},
                            {"folio", folio},
                            {"cliente", cliente},
                            {"agente", 1},
                            {"fecha", dia},
                            {"hora", dia},
                            {"subtotal", subtotal},
                            {"importe", subtotal},
                            {"total", subtotal},
                            {"utilidad", subtotal / 2},
                            {"status", "POR COBRAR"},
                            {"depto", "PRODUCTOS"},
                            {"esquema", "CFD"},
                            {"moneda", "MXN"},
                            {"tipocambio", 1.0},
                            {"noaprobacion", "1"}});
        // The single line carries the whole amount of the invoice, so sums over the lines and over
        // the headers agree.
        InsertarFilaValida(bd(), "facturas detalles",
                           {{"factura", clave},
                            {"item", 1},
                            {"codigo", "HM-0001"},
                            {"cantidad", 1.0},
                            {"subtotal", subtotal},
                            {"total", subtotal}});
    }

    // Creates the window through its registered factory with no parent, so the returned pointer is
    // its only owner and the window goes when the test's variable does. It waits for the window to
    // become active because the tests send it keys right away and panel 3 belongs to the active
    // window. A name that gives no VentanaReporte ends the whole run, since nothing after it could
    // be tested.
    std::unique_ptr<VentanaReporte> abrir(const QString &nombre)
    {
        QWidget *w = manejadores().ventanas.value(nombre)(nullptr);
        auto *v = qobject_cast<VentanaReporte *>(w);
        if (!v)
            qFatal("sin ventana %s", qPrintable(nombre));
        v->resize(1024, 600);
        v->show();
        v->activateWindow();
        QTest::qWaitForWindowActive(v);
        return std::unique_ptr<VentanaReporte>(v);
    }

private Q_SLOTS:
    // Runs once, before any init(). Test mode keeps the standard paths away from the user's own
    // folders, and the reports have to be installed before abrir() looks up their windows.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        InstalarReportes();
    }

    // The session comes first because bd() and ui() reach through it, and the demo company is
    // loaded before the invoices that refer to its customers and agent.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // The 17th of December 2026 makes the invoices of the 3rd belong to the current month.
        m_reloj = std::make_unique<RelojFijo>(QDate(2026, 12, 17));
        m_paneles.clear();
        manejadores().fijarTextoPanel = [this](int panel, const QString &texto) { m_paneles[panel] = texto; };
        CargarEmpresaDemo(bd());
        entorno().empresa.Empresa = QStringLiteral("FERRETERIA DEMO");
        entorno().empresa.Rfc = QStringLiteral("XAXX010101000");
        entorno().carpetas.Bak = QDir::tempPath();
        entorno().carpetas.Xml = QDir::tempPath();
        // Many expected values rest on these two rows: the count of 2, the sum 10 + 1000.5 =
        // 1010.5, the keys 1-A and 2-A in the sort test and both lines of the SAT file. Changing
        // one means changing those too.
        factura("1-A", "A", 1, 4, 10);
        factura("2-A", "A", 2, 5, 1000.5);
    }

    // The previews go first, while the session they were opened under still exists. The panel hook
    // captures this object, so it is taken out before the session ends.
    void cleanup()
    {
        cerrarVistasVentas();
        QCOMPARE(ui().faltantes(), 0);
        manejadores().fijarTextoPanel = nullptr;
        m_reloj.reset();
        m_sesion.reset();
    }

    // An empty layout marks the entry that has no print, here the customers' entry 4. An entry of
    // -1 marks rptInforme, where the test sets Combo(0) and not the list of entries in Combo(9).
    void cadaEntradaPrevisualiza_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("layout");
        const QStringList clientes{"PrnFacturas1", "PrnFacturas2", "PrnFacturas3", "PrnFacturas4", "",
                                   "PrnFacturas6", "PrnFacturas7", "PrnFacturas8", "PrnFacturas9"};
        for (int i = 0; i < clientes.size(); ++i)
            QTest::addRow("rptVentasClientes %d", i) << "rptVentasClientes" << i << clientes.at(i);
        // Layouts are numbered from 1 and entries from 0, so entry 2 expects PrnAgentes3.
        for (int i = 0; i < 3; ++i)
            QTest::addRow("rptVentasAgentes %d", i)
                << "rptVentasAgentes" << i << QStringLiteral("PrnAgentes%1").arg(i + 1);
        QTest::newRow("rptVentasMarcas") << "rptVentasMarcas" << 0 << "PrnVentasMarcas1";
        for (int i = 0; i < 4; ++i)
            QTest::addRow("rptProductosVendidos %d", i)
                << "rptProductosVendidos" << i << QStringLiteral("PrnVendidas%1").arg(i + 1);
        QTest::newRow("rptInforme") << "rptInforme" << -1 << "PrnInforme1";
    }
    void cadaEntradaPrevisualiza()
    {
        QFETCH(QString, ventana);
        QFETCH(int, entrada);
        QFETCH(QString, layout);
        auto v = abrir(ventana);
        if (entrada >= 0)
            v->Combo(9)->setCurrentIndex(entrada);
        else
            v->Combo(0)->setCurrentIndex(1); // "CFD"
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        // Without a layout the key must give exactly one message and leave no preview open.
        if (layout.isEmpty()) {
            QCOMPARE(ui().mostrados().size(), 1);
            QCOMPARE(ui().mostrados().at(0).texto, QStringLiteral("Este reporte no tiene impresión"));
            QVERIFY(vistasVentas().isEmpty());
            return;
        }
        // Checked before the count of previews so that a failure shows the text of the unexpected
        // message. value(0) yields an empty item when the list has none, where at(0) would not be
        // allowed.
        QVERIFY2(ui().mostrados().isEmpty(), qPrintable(ui().mostrados().value(0).texto));
        QCOMPARE(vistasVentas().size(), 1);
        QCOMPARE(vistasVentas().at(0)->nombre(), layout);
        QVERIFY(v->Tag.toInt() > 0);
    }

    // Only entries whose grid and print share one reading are listed. The customers' entry 1 comes
    // with the summary off; cuentaTrasLaVistaPrevia runs the same entry with the box as the window
    // opens it.
    void unaLecturaMuestraLaMismaRejilla_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<bool>("resumen");
        for (int i : {0, 3, 5, 6, 7, 8})
            QTest::addRow("rptVentasClientes %d", i) << "rptVentasClientes" << i << true;
        QTest::newRow("rptVentasClientes 1 sin resumen") << "rptVentasClientes" << 1 << false;
        QTest::newRow("rptVentasMarcas") << "rptVentasMarcas" << 0 << false;
        for (int i = 0; i < 4; ++i)
            QTest::addRow("rptProductosVendidos %d", i) << "rptProductosVendidos" << i << false;
        QTest::newRow("rptInforme") << "rptInforme" << -1 << false;
    }
    // Ctrl+1 reads the grid's rows with the print's once: the grid shows
    // what F5 shows, its statement's rows and columns, cell by cell.
    void unaLecturaMuestraLaMismaRejilla()
    {
        QFETCH(QString, ventana);
        QFETCH(int, entrada);
        QFETCH(bool, resumen);
        auto v = abrir(ventana);
        if (entrada >= 0)
            v->Combo(9)->setCurrentIndex(entrada);
        else
            v->Combo(0)->setCurrentIndex(1); // "CFD"
        // The cast gives null for the other windows, so "resumen" has no effect on their rows.
        if (auto *c = qobject_cast<RptVentasClientes *>(v.get()))
            c->Resumen->setChecked(resumen);
        // Copies the whole grid as text. leerTodo() comes first because the grid loads its rows in
        // parts, and rows not loaded yet would be left out of the comparison. Row 0 holds the
        // headings, so a change of columns shows up as well.
        const auto celdas = [&v] {
            v->Fg1->leerTodo();
            QList<QStringList> r;
            for (int f = 0; f < v->Fg1->filas(); ++f) {
                QStringList fila;
                for (int c = 0; c < v->Fg1->columnas(); ++c)
                    fila << v->Fg1->texto(f, c);
                r << fila;
            }
            return r;
        };
        QTest::keyClick(v->Fg1, Qt::Key_F5);
        const QList<QStringList> f5 = celdas();
        const QString tag = v->Tag;
        // Asks for at least one row under the headings; otherwise two empty grids would compare
        // equal and prove nothing.
        QVERIFY(f5.size() > 1);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QVERIFY2(ui().mostrados().isEmpty(), qPrintable(ui().mostrados().value(0).texto));
        QCOMPARE(vistasVentas().size(), 1);
        QCOMPARE(celdas(), f5);
        QCOMPARE(v->Tag, tag);
    }

    // Ctrl+1 of an entry whose grid reads apart from its print, over more
    // invoices than the grid's first screen: while the preview covers the
    // grid no count runs and the tag and panel 3 stay empty, also when a
    // second Ctrl+1 replaces the preview; once the preview closes, or the
    // window comes back to the front, the count holds the grid's rows.
    void cuentaTrasLaVistaPrevia_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("entrada");
        QTest::addColumn<bool>("repetir");
        QTest::addColumn<bool>("cerrar");
        QTest::newRow("clientes RELACION, se cierra") << "rptVentasClientes" << 1 << false << true;
        QTest::newRow("agentes UTILIDAD, otra vista, se cierra") << "rptVentasAgentes" << 0 << true << true;
        QTest::newRow("agentes VENTAS, vuelve al frente") << "rptVentasAgentes" << 2 << false << false;
    }
    void cuentaTrasLaVistaPrevia()
    {
        QFETCH(QString, ventana);
        QFETCH(int, entrada);
        QFETCH(bool, repetir);
        QFETCH(bool, cerrar);
        {
            // Adds invoices 3 to 150, which with the two of init() make 150. Odd numbers go to
            // customer 5 and even ones to customer 4, each for an amount equal to its number. The
            // block ends the unit of work before the window opens and reads.
            UnidadDeTrabajo t(bd());
            for (int i = 3; i <= 150; ++i)
                factura(QStringLiteral("%1-A").arg(i), "A", i, 4 + i % 2, i);
            t.confirmar();
        }
        auto v = abrir(ventana);
        v->Combo(9)->setCurrentIndex(entrada);
        // Set up before the first Ctrl+1, so a count that ended during the print would be caught
        // too.
        QSignalSpy cuenta(v->Fg1, &Rejilla::cuentaTerminada);
        for (int vez = 0; vez < (repetir ? 2 : 1); ++vez) {
            QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
            QVERIFY2(ui().mostrados().isEmpty(), qPrintable(ui().mostrados().value(0).texto));
            QVERIFY(!vistasVentas().isEmpty());
            // filas() includes the heading row. Fewer than 150 rows here shows the grid is still
            // partly loaded, so the total can only come from a count.
            QVERIFY(v->Fg1->filas() - 1 < 150);
            // The absence of a signal can't be waited for, so the event loop runs for 200 ms to
            // give a count started too early the time to show itself.
            QTest::qWait(200);
            QCOMPARE(cuenta.size(), 0);
            QCOMPARE(v->Tag, QString());
            QCOMPARE(m_paneles.value(3), QString());
        }
        if (cerrar) {
            cerrarVistasVentas();
        } else {
            v->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(v.get()));
        }
        QVERIFY(cuenta.wait(60000));
        QCOMPARE(v->Tag, QStringLiteral("150"));
        // Panel 3 is the active window's.
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        QCOMPARE(m_paneles.value(3), QStringLiteral("150 filas"));
        // Loads the remaining rows to check that the counted 150 is what the grid really holds.
        v->Fg1->leerTodo();
        QCOMPARE(v->Fg1->filas() - 1, 150);
    }

    // "Informe SAT" on the demo company writes the month's file in its
    // backup folder.
    void informeEnLaEmpresaDemo()
    {
        // Replaces the folder set by init() for this test only, as the next init() sets it again.
        // The directory and the file in it are removed when the test returns.
        QTemporaryDir bak;
        entorno().carpetas.Bak = bak.path();
        auto v = abrir("rptInforme");
        v->Combo(0)->setCurrentIndex(1); // "CFD"
        // Both answers have to be queued before the action runs, because the questions come up
        // inside trigger().
        ui().responder(Respuesta::Si).responder(Respuesta::Si);
        v->boton(4)->trigger();
        // The name is a 1, the company's Rfc from init(), the month 12 and the year 2026.
        QFile f(bak.filePath("1XAXX010101000122026.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is compared byte by byte: Ñ is the single byte D1, as in Latin-1, amounts have
        // two decimals and lines end in CR LF. The literal is split after \xD1 because the
        // hexadecimal escape would otherwise take in the digits that follow.
        QCOMPARE(f.readAll(), QByteArray("|G&A0504148K2|A|1|20261|03/12/2026 11:00:00|10.00|0.00|1|I||||\r\n"
                                         "|DA\xD1"
                                         "110620H53|A|2|20261|03/12/2026 11:00:00|1000.50|0.00|1|I||||\r\n"));
    }

    void barras()
    {
        const QStringList seis{"Ejecutar", "-", "Copiar", "Ver", "-", "Cerrar"};
        for (const char *n : {"rptVentasClientes", "rptVentasAgentes", "rptProductosVendidos"})
            QCOMPARE(captionsBarra(*abrir(QString::fromLatin1(n))), seis);
        // The brands' window has the same six items and a separator after the last one.
        QCOMPARE(captionsBarra(*abrir("rptVentasMarcas")), seis + QStringList{"-"});
        QCOMPARE(captionsBarra(*abrir("rptInforme")),
                 (QStringList{"Ejecutar", "-", "Abrir", "Informe SAT", "-", "Copiar", "Ver", "-", "Cerrar"}));
    }

    // The grid is already filled when the window opens, with the heading column and 28 more. With
    // the summary off it shows every field of the table, counted from the database so that a new
    // field doesn't break the test. The box alone is not enough: F5 reads again.
    void resumenCambiaLasColumnas()
    {
        auto v = abrir("rptVentasClientes");
        auto *c = static_cast<RptVentasClientes *>(v.get());
        QCOMPARE(v->Fg1->columnas(), 1 + 28);
        QCOMPARE(v->Fg1->texto(0, 7), QStringLiteral("Nombre del Cliente"));
        c->Resumen->setChecked(false);
        QTest::keyClick(v->Fg1, Qt::Key_F5);
        QCOMPARE(v->Fg1->columnas(), 1 + int(bd().camposDeTabla("facturas").size()));
    }

    // The apostrophe is taken out of the field itself, and the run then filters on series A and
    // finds both invoices.
    void serieConApostrofo()
    {
        auto v = abrir("rptVentasAgentes");
        v->Datos(2)->setText("A'");
        QTest::keyClick(v->Fg1, Qt::Key_F5);
        QCOMPARE(v->Datos(2)->text(), QStringLiteral("A"));
        QCOMPARE(v->Tag, QStringLiteral("2"));
    }

    // A type of the company named "TODOS", further down the list, filters
    // on that type.
    void tipoLlamadoTodos()
    {
        InsertarFilaValida(bd(), "tipos", {{"nombre", "TODOS"}});
        auto v = abrir("rptVentasAgentes");
        QComboBox *tipos = v->Combo(3);
        // The server gives the types in no set order: find the company's.
        int suyo = tipos->count() - 1;
        // Searches from the end so that the company's type is met before the list's own first
        // entry. Reaching 0 means it wasn't found.
        while (suyo > 0 && tipos->itemText(suyo) != QLatin1String("TODOS"))
            --suyo;
        QVERIFY(suyo > 0);
        QCOMPARE(v->Tag, QStringLiteral("2"));
        tipos->setCurrentIndex(suyo);
        QTest::keyClick(v->Fg1, Qt::Key_F5);
        // Neither invoice is of that type, so the filter leaves none. Had the entry been taken by
        // its text for "all types", the count would have stayed at 2.
        QCOMPARE(v->Tag, QStringLiteral("0"));
    }

    // January 2026 lies before both invoices. The empty grid keeps its heading row, hence filas()
    // of 1, and printing gives a message in place of a preview.
    void corridaVacia()
    {
        auto v = abrir("rptVentasClientes");
        v->Fecha(0)->setDate(QDate(2026, 1, 1));
        v->Fecha(1)->setDate(QDate(2026, 1, 31));
        QTest::keyClick(v->Fg1, Qt::Key_F5);
        QCOMPARE(m_paneles.value(3), QStringLiteral("0 filas"));
        QCOMPARE(v->Fg1->filas(), 1);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().mostrados().at(0).texto, QStringLiteral("No existen registros en la base de datos"));
        QVERIFY(vistasVentas().isEmpty());
    }

    // The direction is one for the whole program: a sort in another window
    // flips it for the next one here.
    void ordenEntreDosVentanas()
    {
        auto a = abrir("rptVentasClientes");
        auto b = abrir("rptVentasAgentes");
        // Puts the current cell on the first row and column of data in both windows, so that Space
        // sorts by the invoice key in the customers' grid.
        for (VentanaReporte *v : {a.get(), b.get()})
            v->Fg1->fijarCelda(1, 1);
        // The direction outlives the windows, so the test starts from whatever it finds. If it was
        // ascending, the three keys give descending, ascending, descending, and 2-A ends first.
        // With a direction per window, the two keys in the first one would have cancelled out.
        const bool antes = OrdenPorColumnaDescendente();
        QTest::keyClick(a->Fg1, Qt::Key_Space);
        QCOMPARE(OrdenPorColumnaDescendente(), !antes);
        QTest::keyClick(b->Fg1, Qt::Key_Space);
        QCOMPARE(OrdenPorColumnaDescendente(), antes);
        QTest::keyClick(a->Fg1, Qt::Key_Space);
        QCOMPARE(OrdenPorColumnaDescendente(), !antes);
        // Descending puts 2-A first, ascending 1-A.
        QCOMPARE(a->Fg1->texto(1, 1), !antes ? QStringLiteral("2-A") : QStringLiteral("1-A"));
    }

    // filaFinal is the number of rows selected from row 4 on: 3 takes rows 4 to 6 and gives the
    // count and the sum, while 1 takes row 4 alone and leaves the panel empty.
    void sumaDeLaSeleccion_data()
    {
        QTest::addColumn<int>("filaFinal");
        QTest::addColumn<QString>("panel");
        // 10 + 1,000.50 + an empty subtotal (a customer without invoices).
        QTest::newRow("tres filas") << 3 << "3,  Suma = 1010.5";
        QTest::newRow("una fila") << 1 << "";
    }
    void sumaDeLaSeleccion()
    {
        QFETCH(int, filaFinal);
        QFETCH(QString, panel);
        auto v = abrir("rptVentasClientes");
        v->Datos(0)->setText("0");
        v->Combo(9)->setCurrentIndex(VcMensual);
        QTest::keyClick(v->Fg1, Qt::Key_F5);
        // Customers 4 and 5 have the invoices, 6 none.
        v->Fg1->seleccionar(4, 3, 3 + filaFinal, 4);
        QCOMPARE(m_paneles.value(4), panel);
    }

    // The grid is detached from its data so that its size can be set by hand. One heading row and
    // 32768 more are selected from row 1 down, and panel 4 shows the error with that number where
    // the sum would go.
    void demasiadasFilas()
    {
        auto v = abrir("rptVentasClientes");
        Rejilla &g = *v->Fg1;
        g.desenlazar();
        g.fijarColumnas(3);
        g.fijarFilas(1 + 32768);
        g.seleccionar(1, 1, 32768, 2);
        QCOMPARE(m_paneles.value(4), QStringLiteral("Error, Demasiadas filas = 32768"));
    }

    // Nothing compares the pictures: this fails only when a preview is not there or a file can't
    // be saved. The short waits let the resize and the repaint go through before each grab.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        auto v = abrir("rptVentasClientes");
        v->resize(1024, 768);
        QTest::qWait(50);
        QVERIFY(v->grab().save(QDir(CarpetaCapturas()).filePath("rptVentasClientes.png")));
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(vistasVentas().size(), 1);
        vistasVentas().at(0)->resize(1024, 768);
        QTest::qWait(50);
        QVERIFY(vistasVentas().at(0)->grab().save(QDir(CarpetaCapturas()).filePath("PrnFacturas1.png")));
        // The customers' preview has to go now, or the count of 1 expected after the print of
        // rptInforme would be 2.
        cerrarVistasVentas();
        auto m = abrir("rptVentasMarcas");
        m->resize(1024, 768);
        QTest::qWait(50);
        QVERIFY(m->grab().save(QDir(CarpetaCapturas()).filePath("rptVentasMarcas.png")));
        auto i = abrir("rptInforme");
        i->resize(1024, 768);
        QTest::qWait(50);
        QVERIFY(i->grab().save(QDir(CarpetaCapturas()).filePath("rptInforme.png")));
        i->Combo(0)->setCurrentIndex(1);
        QTest::keyClick(i->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(vistasVentas().size(), 1);
        vistasVentas().at(0)->resize(1024, 768);
        QTest::qWait(50);
        QVERIFY(vistasVentas().at(0)->grab().save(QDir(CarpetaCapturas()).filePath("PrnInforme1.png")));
    }
};

// The .moc file is included below because the class with Q_OBJECT is defined in this .cpp and not
// in a header.
VELTRANO_PRUEBA(TstVentanasVentas)
#include "tst_ventanasventas.moc"
