// The invoices handed to an agent on a real company database of each kind:
// the keys as typed (lower case with blanks, an apostrophe), settled,
// cancelled and missing keys, a key listed twice, the grid keys (Insert and
// Delete on the last row, F1, Enter), and the print, which reads the listed
// invoices again.
#include "common/sesion/entorno.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/cartera/rptfacturasentregadas.h"

#include "alabrirse.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sesionprueba.h"
#include "vistascartera.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

#include <QtTest>

#include <memory>

// Each test starts from a new session with the same invoices, so a test can change or settle them
// without affecting the next one.
class TstFacturasEntregadas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Declared after the session, so it is also destroyed before it; cleanup() resets the two in
    // that same order.
    std::unique_ptr<RelojFijo> m_reloj;

    // This and ui() go through m_sesion, so they can be used only between init() and cleanup().
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The balance is worked out as total less payments, with discounts at zero: 1160 and 160 store
    // a balance of 1000. Callers that give no customer get number 15, the one datos() adds to the
    // catalogue.
    void factura(const QString &clave, const QString &status, double total, double abonos, int cliente = 15)
    {
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{QStringLiteral("factura"), clave},
                            {QStringLiteral("serie"), QStringLiteral("A")},
                            {QStringLiteral("cliente"), cliente},
                            {QStringLiteral("status"), status},
                            {QStringLiteral("total"), total},
                            {QStringLiteral("abonos"), abonos},
                            {QStringLiteral("descuentos"), 0.0},
                            {QStringLiteral("saldo"), total - abonos}});
    }

    // Only 10-A and 11-A can be listed. Each of the other three has one reason to be refused:
    // settled, cancelled, or a customer that does not exist.
    void datos()
    {
        InsertarFilaValida(
            bd(), QStringLiteral("clientes"),
            {{QStringLiteral("numero"), 15}, {QStringLiteral("nombre"), QStringLiteral("ABARROTES LUNA")}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"),
                           {{QStringLiteral("numero"), 3}, {QStringLiteral("nombre"), QStringLiteral("JUAN PEREZ")}});
        factura(QStringLiteral("10-A"), QStringLiteral("POR COBRAR"), 1160, 160);
        factura(QStringLiteral("11-A"), QStringLiteral("POR COBRAR"), 500.5, 0);
        factura(QStringLiteral("12-A"), QStringLiteral("LIQUIDADO"), 300, 300);
        factura(QStringLiteral("13-A"), QStringLiteral("BAJA"), 0, 0);
        // A customer missing from the catalogue.
        factura(QStringLiteral("14-A"), QStringLiteral("POR COBRAR"), 80, 0, 99);
    }

    // The caller owns the form, which closes when the test's pointer goes out of scope. The wait
    // matters because the key and focus tests need an active window; a failed wait only warns, and
    // the test goes on.
    std::unique_ptr<RptFacturasEntregadas> abrir()
    {
        auto v = std::make_unique<RptFacturasEntregadas>();
        v->resize(1000, 650);
        v->show();
        v->activateWindow();
        if (!QTest::qWaitForWindowActive(v.get()))
            qWarning("sin activar");
        return v;
    }

    // Joins columns 1 to 6 and leaves out column 0. An empty row therefore reads as five bars, the
    // value the tests expect for a refused key.
    QString fila(const RptFacturasEntregadas &v, int f)
    {
        QStringList r;
        for (int c = 1; c <= 6; ++c)
            r << v.Fg1->texto(f, c);
        return r.join(QLatin1Char('|'));
    }

private Q_SLOTS:
    // Sends QStandardPaths to its test locations, so the run does not touch the user's own
    // settings and data folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The session has to exist before datos(), which inserts through bd().
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_reloj = std::make_unique<RelojFijo>(QDate(2026, 12, 17));
        entorno().empresa.Nombre = QStringLiteral("ABARROTES LA ESPERANZA SA DE CV");
        datos();
    }

    // Report views outlive the test that printed them. They are deleted here, before the session
    // goes, so that a later test expecting exactly one view does not count old ones.
    void cleanup()
    {
        qDeleteAll(VistasReporte(false));
        QCOMPARE(ui().faltantes(), 0);
        m_reloj.reset();
        m_sesion.reset();
    }

    void alCargar()
    {
        auto v = abrir();
        // The 500 rows include the heading in row 0, so the last row a user can fill is 499, the
        // number the Insert, Delete and Enter tests rely on.
        QCOMPARE(v->Fg1->filas(), 500);
        QCOMPARE(v->Fg1->columnas(), 7);
        QCOMPARE(v->Fg1->texto(0, 1), QStringLiteral("Factura <F1>"));
        QCOMPARE(v->Fg1->colorFondo(0, 1), kColorEditable);
        QCOMPARE(v->Datos(0)->text(), QStringLiteral("0"));
        QCOMPARE(v->Nombre(1)->text(), QStringLiteral("F1"));
        // Nothing printed or read at load.
        QVERIFY(VistasReporte(false).isEmpty());
        QVERIFY(ui().mostrados().isEmpty());
    }

    // The columns after the customer are total, payments, discounts and balance. Outer blanks,
    // small letters and an apostrophe in the typed key do not stop it from finding its invoice,
    // and the row shows the key as 10-A or 11-A.
    void clave_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("minusculas con blancos") << "  10-a "
                                                << "10-A|ABARROTES LUNA (15)|1160|160|0|1000";
        QTest::newRow("con apostrofo") << "11-'A"
                                       << "11-A|ABARROTES LUNA (15)|500.5|0|0|500.5";
        QTest::newRow("liquidada") << "12-A"
                                   << "|||||";
        QTest::newRow("cancelada") << "13-A"
                                   << "|||||";
        QTest::newRow("inexistente") << "99-Z"
                                     << "|||||";
        // Invoice 14-A is still to be collected, but its customer 99 is not in the catalogue, so
        // the row stays empty as for an unknown key.
        QTest::newRow("cliente inexistente") << "14-A"
                                             << "|||||";
        QTest::newRow("vacia") << ""
                               << "|||||";
    }
    void clave()
    {
        QFETCH(QString, tecleada);
        QFETCH(QString, esperado);
        auto v = abrir();
        // A filled row first: a key that finds nothing empties it.
        v->EntrarClave(1, QStringLiteral("10-A"));
        v->Fg1->fijarCelda(1, 1);
        // The typed text is already in the cell when EntrarClave runs, as after an edit. The
        // comparison therefore also shows that a refused key such as 99-Z is wiped from column 1,
        // along with the values left by 10-A.
        v->Fg1->fijarTexto(1, 1, tecleada);
        v->EntrarClave(1, tecleada);
        QCOMPARE(fila(*v, 1), esperado);
        // A key that finds nothing is refused silently, unlike a repeated one, which brings up a
        // message.
        QVERIFY(ui().mostrados().isEmpty());
    }

    // Typed into the cell, Enter fills the row and moves to column 2.
    void tecleadaEnLaCelda()
    {
        auto v = abrir();
        v->Fg1->setFocus();
        v->Fg1->fijarCelda(2, 1);
        QVERIFY(v->Fg1->editable());
        v->Fg1->editarCelda();
        // The cell editor takes the focus when it opens, which is how it is found here. The check
        // that follows stops the test before any key is sent to a null pointer.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("11-a"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(fila(*v, 2), QStringLiteral("11-A|ABARROTES LUNA (15)|500.5|0|0|500.5"));
        QCOMPARE(v->Fg1->fila(), 2);
        QCOMPARE(v->Fg1->columna(), 2);
        // The caption follows the current cell. Enter moved to column 2, so it shows the customer
        // and not the key.
        QCOMPARE(v->CaptionFrame1->text(), QStringLiteral("ABARROTES LUNA (15)"));
        QVERIFY(!v->Fg1->editable());
    }

    // The repeat is found whatever the case typed: 10-a in row 3 matches 10-A in row 1. The second
    // row is left empty and the first keeps its invoice.
    void claveRepetida()
    {
        auto v = abrir();
        v->EntrarClave(1, QStringLiteral("10-A"));
        v->EntrarClave(3, QStringLiteral("10-a"));
        QCOMPARE(ui().ultimo().texto, QStringLiteral("La factura 10-A ya está en la lista"));
        QCOMPARE(fila(*v, 3), QStringLiteral("|||||"));
        QCOMPARE(fila(*v, 1).left(4), QStringLiteral("10-A"));
    }

    // Invoice 11-A sits in row 2, so the last column tells whether rows moved. Insert on row 2
    // pushes it down and leaves that row empty; Insert on row 499 adds row 500 and moves there;
    // Delete on row 499 falls back to 498. Outside column 1 neither key changes the 500 rows.
    void insertarYQuitar_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("filaActual");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("filaDespues");
        QTest::addColumn<QString>("fila2");
        QTest::newRow("Insert en la ultima fila") << int(Qt::Key_Insert) << 499 << 1 << 501 << 500 << "11-A";
        QTest::newRow("Insert arriba") << int(Qt::Key_Insert) << 2 << 1 << 501 << 2 << "";
        QTest::newRow("Insert fuera de la columna 1") << int(Qt::Key_Insert) << 2 << 3 << 500 << 2 << "11-A";
        QTest::newRow("Delete en la ultima fila") << int(Qt::Key_Delete) << 499 << 1 << 499 << 498 << "11-A";
        QTest::newRow("Delete de la fila 2") << int(Qt::Key_Delete) << 2 << 1 << 499 << 2 << "";
        QTest::newRow("Delete fuera de la columna 1") << int(Qt::Key_Delete) << 2 << 4 << 500 << 2 << "11-A";
    }
    void insertarYQuitar()
    {
        QFETCH(int, tecla);
        QFETCH(int, filaActual);
        QFETCH(int, columna);
        QFETCH(int, filas);
        QFETCH(int, filaDespues);
        QFETCH(QString, fila2);
        auto v = abrir();
        v->EntrarClave(2, QStringLiteral("11-A"));
        v->Fg1->setFocus();
        v->Fg1->fijarCelda(filaActual, columna);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        QCOMPARE(v->Fg1->filas(), filas);
        QCOMPARE(v->Fg1->fila(), filaDespues);
        QCOMPARE(v->Fg1->texto(2, 1), fila2);
    }

    // Enter goes right and, from column 6, to column 1 of the next row. On row 499 there is no
    // next row, so it returns to column 1 of the same one and adds none.
    void enter_data()
    {
        QTest::addColumn<int>("filaActual");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("filaDespues");
        QTest::addColumn<int>("columnaDespues");
        QTest::newRow("a la derecha") << 3 << 1 << 3 << 2;
        QTest::newRow("de la columna 6") << 3 << 6 << 4 << 1;
        QTest::newRow("columna 6 de la ultima fila") << 499 << 6 << 499 << 1;
    }
    void enter()
    {
        QFETCH(int, filaActual);
        QFETCH(int, columna);
        QFETCH(int, filaDespues);
        QFETCH(int, columnaDespues);
        auto v = abrir();
        v->Fg1->setFocus();
        v->Fg1->fijarCelda(filaActual, columna);
        QTest::keyClick(v->Fg1, Qt::Key_Return);
        QCOMPARE(v->Fg1->fila(), filaDespues);
        QCOMPARE(v->Fg1->columna(), columnaDespues);
    }

    // F1 in column 1 lists the invoices to collect; the choice fills the row
    // and moves down. Outside column 1 it opens nothing.
    void f1()
    {
        auto v = abrir();
        int abiertas = 0;
        // Has to be in place before F1 is pressed, since the lambda picks the row in the list once
        // it opens. It is declared after the counter it captures by reference, so it is gone
        // before the counter is.
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            ++abiertas;
            QCOMPARE(t.windowTitle(), QStringLiteral("Facturas x Cobrar"));
            // The search starts below the fixed rows, so the heading cannot match. The check on
            // the next line leaves only the lambda when it fails, not the test.
            const int f = t.Fg1->buscarFila(QStringLiteral("11-A"), t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        v->Fg1->setFocus();
        v->Fg1->fijarCelda(4, 2);
        QTest::keyClick(v->Fg1, Qt::Key_F1);
        QCOMPARE(abiertas, 0);
        v->Fg1->fijarCelda(4, 1);
        QTest::keyClick(v->Fg1, Qt::Key_F1);
        // Keeps the event loop running until the list has opened, so the test does not depend on
        // its opening within the key press itself.
        QTRY_COMPARE(abiertas, 1);
        QCOMPARE(fila(*v, 4).left(4), QStringLiteral("11-A"));
        QCOMPARE(v->Fg1->fila(), 5);
    }

    // The print re-reads the listed invoices: a payment recorded since shows
    // in the grid and the print, an invoice settled since is named and left
    // out; the rows print in grid order under the agent of the box.
    void impresion()
    {
        // Added only for this test, to be settled between listing and printing. The three keys go
        // in rows 1, 3 and 5, so the print also has to pass over the empty rows between them.
        factura(QStringLiteral("15-A"), QStringLiteral("POR COBRAR"), 70, 0);
        auto v = abrir();
        v->EntrarClave(1, QStringLiteral("11-A"));
        v->EntrarClave(3, QStringLiteral("15-A"));
        v->EntrarClave(5, QStringLiteral("10-A"));
        // These updates go straight to the database, so the grid still shows the old figures until
        // the print reads them again: 500.5 less 200 leaves 300.5.
        bd().ejecutar(QStringLiteral("update facturas set abonos = 200, saldo = 300.5 where factura = '11-A'"));
        bd().ejecutar(QStringLiteral("update facturas set status = 'LIQUIDADO', saldo = 0 where factura = '15-A'"));
        // Agent 3 is JUAN PEREZ in datos(), the name the report title has to show.
        v->Datos(0)->setText(QStringLiteral("3"));
        v->Fg1->setFocus();
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Ya no están por cobrar y no se imprimen: 15-A"));
        QCOMPARE(fila(*v, 1), QStringLiteral("11-A|ABARROTES LUNA (15)|500.5|200|0|300.5"));
        QCOMPARE(VistasReporte(false).size(), 1);
        // A reference into the view's own document, so it is valid only while that view exists,
        // which here is until cleanup().
        const DocumentoReporte &doc = VistasReporte(false).first()->documento();
        QCOMPARE(TextosDeControl(doc, BandaReporte::EncabezadoPagina, QStringLiteral("Titulo1")).value(0),
                 QStringLiteral("FACTURAS POR COBRAR ENTREGADAS AL AGENTE: JUAN PEREZ"));
        // 11-A comes first because it is in row 1 and 10-A in row 5; sorting by key would turn
        // them round.
        QCOMPARE(TextosDeControl(doc, BandaReporte::Detalle, QStringLiteral("Factura")), (QStringList{"11-A", "10-A"}));
        // Adds the new balance of 11-A to that of 10-A: 300.50 + 1,000.00. The total below is
        // 500.50 + 1,160.00. The 70 of 15-A is in neither.
        QCOMPARE(TextosDeControl(doc, BandaReporte::PieReporte, QStringLiteral("SumaSaldo")), QStringList{"1,300.50"});
        QCOMPARE(TextosDeControl(doc, BandaReporte::PieReporte, QStringLiteral("SumaTotal")), QStringList{"1,660.50"});
    }

    // More listed invoices than one statement's hundred keys are all read
    // again for the print, each found as the database finds a key (one
    // stored in small letters by the capitals typed).
    void impresionDeMasDeCienFacturas()
    {
        // Keys 100-B to 219-B at 10 each, plus 99-b at 5.25, make 121 invoices: one full hundred
        // and 21 more. The balance printed at the end, 1,205.25, is reached only if both groups
        // are read.
        for (int i = 0; i < 120; ++i)
            factura(QStringLiteral("%1-B").arg(100 + i), QStringLiteral("POR COBRAR"), 10, 0);
        factura(QStringLiteral("99-b"), QStringLiteral("POR COBRAR"), 5.25, 0);
        auto v = abrir();
        for (int i = 0; i < 120; ++i)
            v->EntrarClave(1 + i, QStringLiteral("%1-B").arg(100 + i));
        v->EntrarClave(121, QStringLiteral("99-B"));
        // The row takes the key as stored, not as typed.
        QCOMPARE(v->Fg1->texto(121, 1), QStringLiteral("99-b"));
        QVERIFY(v->ejecutar(true));
        QCOMPARE(VistasReporte(false).size(), 1);
        const DocumentoReporte &doc = VistasReporte(false).first()->documento();
        const QStringList facturas = TextosDeControl(doc, BandaReporte::Detalle, QStringLiteral("Factura"));
        QCOMPARE(facturas.size(), 121);
        // It was listed in row 121, so being last shows that grid order holds across more than one
        // statement.
        QCOMPARE(facturas.last(), QStringLiteral("99-b"));
        QCOMPARE(TextosDeControl(doc, BandaReporte::PieReporte, QStringLiteral("SumaSaldo")), QStringList{"1,205.25"});
    }

    // Esc goes to the agent box and back with Esc; Ctrl+C in the grid
    // copies the current cell; Space sorts nothing.
    void escCopiarYEspacio()
    {
        auto v = abrir();
        v->EntrarClave(1, QStringLiteral("10-A"));
        v->EntrarClave(2, QStringLiteral("11-A"));
        v->Fg1->setFocus();
        v->Fg1->fijarCelda(2, 2);
        // Emptied first, so the text compared below can only come from this Ctrl+C.
        QApplication::clipboard()->clear();
        QTest::keyClick(v->Fg1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ABARROTES LUNA (15)"));
        v->Fg1->fijarCelda(1, 1);
        // Sorted either way, 10-A would leave the first row.
        QTest::keyClick(v->Fg1, Qt::Key_Space);
        QCOMPARE(v->Fg1->texto(1, 1), QStringLiteral("10-A"));
        QTest::keyClick(v->Fg1, Qt::Key_Escape);
        QVERIFY(v->Datos(0)->hasFocus());
        QTest::keyClick(v->Datos(0), Qt::Key_Escape);
        QVERIFY(v->Fg1->hasFocus());
    }

    // The database does hold invoices to collect here; the message comes up because none is listed
    // in the grid, and no view is opened.
    void impresionVacia()
    {
        auto v = abrir();
        v->Datos(0)->setFocus();
        // Ctrl+1 outside the grid and F5 do nothing.
        QTest::keyClick(v->Datos(0), Qt::Key_1, Qt::ControlModifier);
        QTest::keyClick(v->Datos(0), Qt::Key_F5);
        QVERIFY(ui().mostrados().isEmpty());
        v->Fg1->setFocus();
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("No existen registros en la base de datos"));
        QVERIFY(VistasReporte(false).isEmpty());
    }
};

// As this class is also declared in a .cpp with Q_OBJECT, the .moc include has to stay at the end,
// after the full declaration.
VELTRANO_PRUEBA(TstFacturasEntregadas)
#include "tst_facturasentregadas.moc"
