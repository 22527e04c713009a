// The overdue and projection reports of customers and suppliers on a real
// company database of each kind, with hand-computed balances at a cut-off
// day: which work columns each document's balance lands in, the documents
// left out, the filters, the summary by partner with its empty cells, the
// refusal of limits out of order, and the print's totals.
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"
#include "reports/cartera/cartera.h"
#include "reports/cartera/cubetas.h"
#include "reports/cartera/layoutscartera.h"
#include "reports/cartera/rptcartera.h"
#include "reports/instalarreportes.h"

#include "capturas.h"
#include "dorados.h"
#include "empresademo.h"
#include "filaprueba.h"
#include "relojfijo.h"
#include "sesionprueba.h"
#include "tablaprueba.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "registropruebas.h"
#include "vistascartera.h"

#include <QtTest>

#include <memory>

namespace {

// Both the clock's day and the usual cut-off: the D of the row names for overdue reports and the C
// of those for projections.
const QDate kCorte(2026, 12, 17);

} // namespace

// Checks the overdue and projection reports at three depths: the work table filled straight from
// the company database, the window's grid, and its print. correr() reads the first, abrir() and
// ejecutar() drive the window, and the print is read from the document of its view. The documents
// of cartera() sit on both sides of the range limits, so one shared set serves the sums, refusals
// and failures. The company database and the work table are separate: rows go from one to the
// other, and a window writes its table apart from the run that fills its grid.
class TstCarteraVencida : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Fixes today to kCorte. Like the session it is new for each test, and it is let go first.
    std::unique_ptr<RelojFijo> m_reloj;

    // Needs the session of init(); it must not be called outside a test.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // `juridico` is a variant so that a test can pass null as well as "S" or "N".
    // statusDeClientes() depends on that third case.
    void cliente(int numero, const QString &nombre, const QVariant &juridico)
    {
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{QStringLiteral("numero"), numero},
                            {QStringLiteral("nombre"), nombre},
                            {QStringLiteral("credito"), 5000.0},
                            {QStringLiteral("juridico"), juridico}});
    }

    // An invoice due on `vence` (its date `plazo` days before).
    void factura(const QString &clave, int cliente, const QDate &vence, double saldo, int plazo = 30,
                 const QString &status = QStringLiteral("POR COBRAR"), const QString &serie = QStringLiteral("A"),
                 const QTime &hora = QTime(0, 0))
    {
        // Total and balance are the same, so no payment is implied. The date follows from the due
        // day: due on D + 31 with a term of 30, an invoice is dated D + 1, which is how 13-A falls
        // after the cut-off.
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{QStringLiteral("factura"), clave},
                            {QStringLiteral("serie"), serie},
                            {QStringLiteral("folio"), 1},
                            {QStringLiteral("cliente"), cliente},
                            {QStringLiteral("agente"), 1},
                            {QStringLiteral("plazo"), plazo},
                            {QStringLiteral("fecha"), QDateTime(vence.addDays(-plazo), hora)},
                            {QStringLiteral("depto"), QStringLiteral("PRODUCTOS")},
                            {QStringLiteral("status"), status},
                            {QStringLiteral("total"), saldo},
                            {QStringLiteral("saldo"), saldo}});
    }

    // The number and the name are given apart, so a test can make their two orders disagree.
    void proveedor(int numero, const QString &nombre)
    {
        InsertarFilaValida(bd(), QStringLiteral("proveedores"),
                           {{QStringLiteral("numero"), numero},
                            {QStringLiteral("nombre"), nombre},
                            {QStringLiteral("credito"), 9000.0}});
    }

    // A purchase due on `vence` by its term, on a counter-receipt that pays
    // it on `pago` (none when not valid).
    void compra(const QString &clave, int prov, const QDate &vence, double saldo, const QDate &pago = {})
    {
        InsertarFilaValida(bd(), QStringLiteral("compras"),
                           {{QStringLiteral("compra"), clave},
                            {QStringLiteral("proveedor"), prov},
                            {QStringLiteral("remision"), QString(QStringLiteral("R") + clave)},
                            {QStringLiteral("factura"), QString(QStringLiteral("F") + clave)},
                            {QStringLiteral("movimiento"), QStringLiteral("ALMACEN 1")},
                            {QStringLiteral("plazo"), 30},
                            {QStringLiteral("fecha"), vence.addDays(-30).startOfDay()},
                            {QStringLiteral("status"), QStringLiteral("POR PAGAR")},
                            {QStringLiteral("total"), saldo},
                            {QStringLiteral("saldo"), saldo}});
        // A default QDate is not valid, so leaving `pago` out saves the purchase with no
        // counter-receipt line. A line with an empty pay date is a different case, and the tests
        // that need it insert it themselves.
        if (pago.isValid())
            InsertarFilaValida(bd(), QStringLiteral("contrarecibos detalles"),
                               QVariantMap{{QStringLiteral("contrarecibo"), QString(QStringLiteral("CR-") + clave)},
                                           {QStringLiteral("compra"), clave},
                                           {QStringLiteral("proveedor"), prov},
                                           {QStringLiteral("fechaapagar"), pago.startOfDay()}});
    }

    // The work rows of one run by key: the balance columns Saldo0 to
    // Saldo4, Vence1 (and Vence2, and the days overdue), "|" between them,
    // an empty column empty.
    QMap<QString, QString> correr(LadoCartera lado, TipoCartera tipo, FiltrosCartera f)
    {
        // A work database of its own for each call, so two runs in one test cannot mix their rows.
        BaseTemporal t = CrearBaseTemporal(entorno().baseTemporal);
        // The table depends on side and kind, so it is created with the same two values that fill
        // it and read it back.
        CrearTablaCartera(t.bd, lado, tipo);
        LlenarCartera(bd(), t.bd, lado, tipo, f);
        const bool vencimiento = tipo == TipoCartera::Vencimiento;
        const QString clave = lado == LadoCartera::Clientes ? QStringLiteral("Factura") : QStringLiteral("Compra");
        QString sql = QStringLiteral("select %1, Saldo0, Saldo1, Saldo2, Saldo3, Saldo4, Vence1").arg(clave);
        // The overdue table has Vence2 as well, and for customers the days overdue too. A
        // customer's text therefore has eight values, a supplier's seven, and a projection's six.
        if (vencimiento)
            sql += lado == LadoCartera::Clientes ? QStringLiteral(", Vence2, DiasVencidos")
                                                 : QStringLiteral(", Vence2");
        sql += QStringLiteral(" from ") + TablaCartera(tipo);
        Consulta c(t.bd, sql);
        c.ejecutar();
        QMap<QString, QString> r;
        while (c.siguiente()) {
            QStringList v;
            // Column 0 is the key. A null becomes an empty text and a zero becomes "0", so
            // "nothing in this range" and "0 days overdue" stay apart.
            for (int i = 1; i < c.columnas(); ++i)
                v << (c.valor(i).isNull() ? QString() : QString::number(c.valor(i).toDouble()));
            r.insert(c.valor(0).toString(), v.join(QLatin1Char('|')));
        }
        return r;
    }

    // Eight invoices are shown. By range they add up to 300, 300, 900 and 600, which is 2,100
    // overdue; 700 + 80 = 780 is not yet due, for 2,880 in total. Many expected values below rest
    // on these sums, so a changed amount here moves them all.
    void cartera()
    {
        cliente(1, QStringLiteral("UNO"), QStringLiteral("N"));
        factura(QStringLiteral("1-A"), 1, kCorte, 100);
        // 14 days overdue is the last day of the first range; 3-A, a day older, opens the second.
        // 5-A and 6-A do the same for 44 and 45 days.
        factura(QStringLiteral("2-A"), 1, kCorte.addDays(-14), 200);
        factura(QStringLiteral("3-A"), 1, kCorte.addDays(-15), 300);
        factura(QStringLiteral("4-A"), 1, kCorte.addDays(-30), 400);
        factura(QStringLiteral("5-A"), 1, kCorte.addDays(-44), 500);
        factura(QStringLiteral("6-A"), 1, kCorte.addDays(-45), 600);
        factura(QStringLiteral("7-A"), 1, kCorte.addDays(1), 700);
        // Dated on the cut-off day in the afternoon: shown, not yet due.
        factura(QStringLiteral("8-A"), 1, kCorte.addDays(10), 80, 10, QStringLiteral("POR COBRAR"), QStringLiteral("A"),
                QTime(15, 30));
        // Never shown.
        factura(QStringLiteral("9-A"), 1, kCorte, 90, 0);
        // It still has a balance and a term, so only its status can keep it out.
        factura(QStringLiteral("10-A"), 1, kCorte, 91, 30, QStringLiteral("LIQUIDADO"));
        // More than zero but less than half a cent: a plain test for a positive balance would let
        // it in.
        factura(QStringLiteral("11-A"), 1, kCorte, 0.004);
        factura(QStringLiteral("12-A"), 1, kCorte, -5);
        // Due 31 days after the cut-off with a term of 30, so it is dated one day after it. Being
        // due later is not the reason, as 7-A shows.
        factura(QStringLiteral("13-A"), 1, kCorte.addDays(31), 93);
    }

    // The window makes its first run on opening, and several tests read Tag straight after this
    // call. The rows must be saved before it.
    std::unique_ptr<RptCartera> abrir(LadoCartera lado, TipoCartera tipo)
    {
        auto v = std::make_unique<RptCartera>(lado, tipo);
        v->resize(1000, 650);
        v->show();
        return v;
    }

    // Runs the window as F5 does, with the cut-off day and report chosen.
    void ejecutar(RptCartera &v, const QDate &corte, int reporte)
    {
        // Report 0 is the summary by partner and 1 the detail by document. Both are set before the
        // run, which reads them from the boxes. If the run fails, only this helper is left and the
        // caller goes on.
        v.DTPicker1->setDate(corte);
        v.Combo(1)->setCurrentIndex(reporte);
        QVERIFY(v.ejecutar(false));
    }

private Q_SLOTS:
    // Keeps the standard paths of the tests apart from the user's; it is done once, before any
    // session.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_reloj = std::make_unique<RelojFijo>(kCorte);
        entorno().empresa.Empresa = QStringLiteral("ABARROTES LA ESPERANZA");
    }

    void cleanup()
    {
        // Views are deleted before the session they were made in, and so that the next test can
        // expect exactly one.
        qDeleteAll(VistasReporte(false));
        QCOMPARE(ui().faltantes(), 0);
        m_reloj.reset();
        m_sesion.reset();
    }

    // Saldo0 is the overdue sum, Saldo1 to Saldo4 its ranges, Vence1 what is not yet due, and
    // Vence2 both together. The ranges are 0 to 14, 15 to 29, 30 to 44 and 45 days or more: a
    // limit belongs to the range that follows it.
    void vencimientoPorFactura_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("esperado"); // Saldo0..4|Vence1|Vence2|DiasVencidos
        QTest::newRow("vence D") << "1-A"
                                 << "100|100|||||100|0";
        QTest::newRow("D - 14") << "2-A"
                                << "200|200|||||200|14";
        QTest::newRow("D - 15") << "3-A"
                                << "300||300||||300|15";
        QTest::newRow("D - 30") << "4-A"
                                << "400|||400|||400|30";
        QTest::newRow("D - 44") << "5-A"
                                << "500|||500|||500|44";
        QTest::newRow("D - 45") << "6-A"
                                << "600||||600||600|45";
        // Due tomorrow: the overdue columns are empty and not zero, while the days are 0 and not a
        // negative number.
        QTest::newRow("D + 1") << "7-A"
                               << "|||||700|700|0";
        QTest::newRow("fechada el dia de corte con hora") << "8-A"
                                                          << "|||||80|80|0";
        QTest::newRow("de contado") << "9-A"
                                    << "";
        QTest::newRow("liquidada") << "10-A"
                                   << "";
        QTest::newRow("saldo de 0.004") << "11-A"
                                        << "";
        QTest::newRow("saldo negativo") << "12-A"
                                        << "";
        QTest::newRow("fechada despues del corte") << "13-A"
                                                   << "";
    }
    void vencimientoPorFactura()
    {
        QFETCH(QString, clave);
        QFETCH(QString, esperado);
        cartera();
        FiltrosCartera f;
        f.corte = kCorte;
        // A key that is not in the map gives an empty text. A row that was shown has at least its
        // bars, so the cases that expect nothing prove that the invoice is absent.
        QCOMPARE(correr(LadoCartera::Clientes, TipoCartera::Vencimiento, f).value(clave), esperado);
    }

    // The days overdue count to the cut-off day: a day earlier, what is due
    // on D is not yet due, and what was due on D - 14 is 13 days old.
    void diasVencidosAlCorte()
    {
        cartera();
        FiltrosCartera f;
        // The clock stays at D and only the cut-off moves back. Days counted to today instead
        // would still give 14 for 2-A.
        f.corte = kCorte.addDays(-1);
        const QMap<QString, QString> r = correr(LadoCartera::Clientes, TipoCartera::Vencimiento, f);
        QCOMPARE(r.value(QStringLiteral("1-A")), QStringLiteral("|||||100|100|0"));
        QCOMPARE(r.value(QStringLiteral("2-A")), QStringLiteral("200|200|||||200|13"));
        // Dated on the cut-off day: now after it.
        QVERIFY(!r.contains(QStringLiteral("8-A")));
    }

    // The option is the button's index. Customer 3, whose field is null, belongs with the current
    // ones: a filter for "N" alone would lose it, and so would one for other than "S", as SQL does
    // not hold a comparison with null to be true.
    void statusDeClientes_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("clientes");
        QTest::newRow("Vigentes") << 0 << "1 3";
        QTest::newRow("Suspendidos") << 1 << "2";
        QTest::newRow("Todos") << 2 << "1 2 3";
    }
    void statusDeClientes()
    {
        QFETCH(int, opcion);
        QFETCH(QString, clientes);
        cliente(1, QStringLiteral("UNO"), QStringLiteral("N"));
        cliente(2, QStringLiteral("DOS"), QStringLiteral("S"));
        // A null that still carries the text type, unlike an empty text, which would be a value.
        cliente(3, QStringLiteral("TRES"), QVariant(QMetaType(QMetaType::QString)));
        for (int c = 1; c <= 3; ++c)
            factura(QStringLiteral("%1-A").arg(c), c, kCorte, 10 * c);
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        v->Option1[opcion]->setChecked(true);
        ejecutar(*v, kCorte, 0);
        // Row 0 holds the captions. In the summary, column 1 is the customer's number, so the
        // joined text tells who was listed and in what order.
        QStringList r;
        for (int f = 1; f < v->Fg1->filas(); ++f)
            r << v->Fg1->texto(f, 1);
        QCOMPARE(r.join(QLatin1Char(' ')), clientes);
    }

    // The customer and agent boxes as a run reads them: 0 or less (a
    // negative number kept as typed), letters, a fraction to the nearest
    // whole number with a half to the even one.
    void numeroDeCliente_data()
    {
        // `caja` 0 is the customer box and 1 the agent box. `queda` is what the box shows after
        // the run, which is not always the number used: "2.5" stays as typed and filters by 2.
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("clientes");
        QTest::newRow("2") << 0 << "2"
                           << "2"
                           << "2";
        // Zero or less means no filter, so the three customers are listed.
        QTest::newRow("-2") << 0 << "-2"
                            << "-2"
                            << "1 2 3";
        QTest::newRow("-0") << 0 << "-0"
                            << "0"
                            << "1 2 3";
        QTest::newRow("abc") << 0 << "abc"
                             << "0"
                             << "1 2 3";
        QTest::newRow("2a") << 0 << "2a"
                            << "2"
                            << "2";
        QTest::newRow("2.5") << 0 << "2.5"
                             << "2.5"
                             << "2";
        // Together with 2.5 this fixes the rounding: 1.5 goes up to 2 and 2.5 goes down to 2, each
        // to the even neighbour. Rounding halves up would look for customer 3 in the case above.
        QTest::newRow("1.5") << 0 << "1.5"
                             << "1.5"
                             << "2";
        QTest::newRow("agente -7") << 1 << "-7"
                                   << "-7"
                                   << "1 2 3";
        // factura() gives its invoices agent 1, so a real filter by agent 7 finds nothing.
        QTest::newRow("agente 7") << 1 << "7"
                                  << "7"
                                  << "";
    }
    void numeroDeCliente()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(QString, clientes);
        for (int c = 1; c <= 3; ++c) {
            cliente(c, QStringLiteral("C%1").arg(c), QStringLiteral("N"));
            factura(QStringLiteral("%1-A").arg(c), c, kCorte, 10 * c);
        }
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        v->Datos(caja)->setText(texto);
        ejecutar(*v, kCorte, 0);
        // Read after the run, which rewrites text that is not a number: "abc" becomes 0 and "2a"
        // becomes 2.
        QCOMPARE(v->Datos(caja)->text(), queda);
        QStringList r;
        for (int f = 1; f < v->Fg1->filas(); ++f)
            r << v->Fg1->texto(f, 1);
        QCOMPARE(r.join(QLatin1Char(' ')), clientes);
    }

    // "A" takes series A alone, not AB or CA.
    void serieExacta()
    {
        cliente(1, QStringLiteral("UNO"), QStringLiteral("N"));
        factura(QStringLiteral("1-A"), 1, kCorte, 10, 30, QStringLiteral("POR COBRAR"), QStringLiteral("A"));
        // Its key and series begin with A, and the next one's series ends with it, so a match by
        // prefix, by suffix or by content would show up as an extra key.
        factura(QStringLiteral("1-AB"), 1, kCorte, 20, 30, QStringLiteral("POR COBRAR"), QStringLiteral("AB"));
        factura(QStringLiteral("1-CA"), 1, kCorte, 40, 30, QStringLiteral("POR COBRAR"), QStringLiteral("CA"));
        FiltrosCartera f;
        f.corte = kCorte;
        f.serie = QStringLiteral("A");
        QCOMPARE(correr(LadoCartera::Clientes, TipoCartera::Vencimiento, f).keys(), QStringList{"1-A"});
        // An empty series is no filter: the three come back, so the single row above was the
        // filter's doing.
        f.serie.clear();
        QCOMPARE(correr(LadoCartera::Clientes, TipoCartera::Vencimiento, f).size(), 3);
    }

    // One row per customer with its sums, a column where none of its
    // invoices lands empty, "Saldo Total $" always filled; the captions name
    // the boxes.
    void resumenPorCliente()
    {
        cartera();
        cliente(2, QStringLiteral("DOS"), QStringLiteral("N"));
        // Not yet due, so this customer's four ranges and overdue sum have nothing to add up.
        factura(QStringLiteral("20-A"), 2, kCorte.addDays(5), 55.5);
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        ejecutar(*v, kCorte, 0);
        // The caption row is counted here, while Tag below counts only the two customers.
        QCOMPARE(v->Fg1->filas(), 3);
        QStringList uno, dos;
        for (int c = 1; c <= 10; ++c) {
            uno << v->Fg1->textoMostrado(1, c);
            dos << v->Fg1->textoMostrado(2, c);
        }
        // After number, name and credit come the four ranges, the overdue sum 300 + 300 + 900 +
        // 600 = 2,100, the 780 not yet due, and 2,880 in all.
        QCOMPARE(uno.join(QLatin1Char('|')), QStringLiteral("1|UNO|5,000.00|300.00|300.00|900.00|600.00|2,100.00|"
                                                            "780.00|2,880.00"));
        // Five empty cells in a row: a sum over no amounts stays empty and does not turn into
        // 0.00. The last two columns both hold the 55.50.
        QCOMPARE(dos.join(QLatin1Char('|')), QStringLiteral("2|DOS|5,000.00||||||55.50|55.50"));
        QCOMPARE(v->Fg1->texto(0, 4), QStringLiteral("Vencido\ra 15 Días"));
        QCOMPARE(v->Fg1->texto(0, 7), QStringLiteral("Vencido\r+ 45 Días"));
        QCOMPARE(v->Fg1->altoFila(0), 540);
        QCOMPARE(v->Tag, QStringLiteral("2"));
    }

    // A fraction in a day box: the nearest whole day, a half to the even
    // one, while the captions show the box's number.
    void limiteConFraccion()
    {
        cartera();
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        // 15.5 lies halfway between 15 and 16 and goes to the even 16. At a limit of 15, invoice
        // 3-A would be in the second range.
        v->Datos(3)->setText(QStringLiteral("15.5"));
        ejecutar(*v, kCorte, 1);
        // 3-A, 15 days overdue, is still in the first range with 16.
        const int fila = v->Fg1->buscarFila(QStringLiteral("3-A"), 1, 1);
        // Row 0 is the caption row, so only a positive number is a document's row.
        QVERIFY(fila > 0);
        // In the detail, column 13 is the first range, whose caption keeps the 15.5 as typed.
        QCOMPARE(v->Fg1->textoMostrado(fila, 13), QStringLiteral("300.00"));
        QCOMPARE(v->Fg1->texto(0, 13), QStringLiteral("Vencido\ra 15.5 Días"));
    }

    void limitesDesordenados()
    {
        cartera();
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        // The first run, made on opening, lists the single customer. The refusal is measured
        // against this state.
        QCOMPARE(v->Tag, QStringLiteral("1"));
        v->Datos(3)->setText(QStringLiteral("30"));
        v->Datos(4)->setText(QStringLiteral("15"));
        // The detail is chosen on purpose: had the run gone through, Tag would be 8 and not 1.
        v->Combo(1)->setCurrentIndex(1);
        // A refusal is not a failure: ejecutar() still returns true, and only the message and the
        // untouched grid show that nothing ran.
        QVERIFY(v->ejecutar(false));
        QCOMPARE(ui().ultimo().texto, kLimitesDesordenados);
        // Boxes and grid as they were: still the summary's one row.
        QCOMPARE(v->Datos(3)->text(), QStringLiteral("30"));
        QCOMPARE(v->Tag, QStringLiteral("1"));
        QCOMPARE(v->Fg1->texto(1, 2), QStringLiteral("UNO"));
    }

    // A failed run (a day limit beyond 16 bits, a customer or agent number
    // beyond 32) shows its error, then the report's own message; the grid
    // keeps the run before.
    void falloConservaLaRejilla_data()
    {
        // The kind travels as a number and is cast back in the test. Boxes 3 to 5 are the day
        // limits, 0 the customer and 1 the agent.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        const QString vencida = QStringLiteral("No se encontró ningún registro en cartera vencida");
        const QString proyeccion = QStringLiteral("No se encontró ningún registro en proyección de cobranza");
        // 40000 is above 32767, the largest signed 16-bit number. The next case uses 2147483648,
        // one more than the largest signed 32-bit number, so it also catches a limit that is off
        // by one.
        QTest::newRow("dias") << int(TipoCartera::Vencimiento) << 5 << "40000" << vencida;
        QTest::newRow("cliente") << int(TipoCartera::Vencimiento) << 0 << "2147483648" << vencida;
        QTest::newRow("agente") << int(TipoCartera::Vencimiento) << 1 << "99999999999" << vencida;
        QTest::newRow("proyeccion cliente") << int(TipoCartera::Proyeccion) << 0 << "2147483648" << proyeccion;
        QTest::newRow("proyeccion agente") << int(TipoCartera::Proyeccion) << 1 << "99999999999" << proyeccion;
    }
    void falloConservaLaRejilla()
    {
        QFETCH(int, tipo);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        cartera();
        auto w = abrir(LadoCartera::Clientes, TipoCartera(tipo));
        QCOMPARE(w->Tag, QStringLiteral("1"));
        w->Datos(caja)->setText(texto);
        // Asks for the detail, so a run that got through would bring eight rows and change both
        // Tag and the first cells.
        w->Combo(1)->setCurrentIndex(1);
        w->ejecutar(false);
        const int n = int(ui().mostrados().size());
        // The order of the two messages matters: the critical one is next to last and the report's
        // own one closes. The size is checked first so that the index below cannot be negative.
        QVERIFY(n >= 2);
        QCOMPARE(ui().mostrados().at(n - 2).icono, Icono::Critico);
        QCOMPARE(ui().ultimo().texto, mensaje);
        QCOMPARE(w->Tag, QStringLiteral("1"));
        QCOMPARE(w->Fg1->texto(1, 2), QStringLiteral("UNO"));
    }

    // The print of the summary: the bucket headings from the boxes, the
    // customers' rows and the totals of the report footer.
    void impresionDelResumen()
    {
        cartera();
        cliente(2, QStringLiteral("DOS"), QStringLiteral("N"));
        // 20 days overdue puts 55.50 in the second range, so both customers have an amount there
        // and the footer must add them.
        factura(QStringLiteral("20-A"), 2, kCorte.addDays(-20), 55.5);
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        v->DTPicker1->setDate(kCorte);
        // The report box is left as it opened, on the summary; the same call runs the report and
        // opens its print.
        QVERIFY(v->ejecutar(true));
        QCOMPARE(VistasReporte(false).size(), 1);
        const DocumentoReporte &doc = VistasReporte(false).first()->documento();
        QCOMPARE(TextosDeControl(doc, BandaReporte::EncabezadoPagina, QStringLiteral("Sdo1")).value(0),
                 QStringLiteral(" a 15 Días"));
        QCOMPARE(TextosDeControl(doc, BandaReporte::EncabezadoPagina, QStringLiteral("Sdo4")).value(0),
                 QStringLiteral(" + 45 Días"));
        QCOMPARE(TextosDeControl(doc, BandaReporte::EncabezadoPagina, QStringLiteral("Titulo1")).value(0),
                 QStringLiteral("VENCIMIENTOS DE CARTERA DE CLIENTES A LA FECHA DEL JUEVES, 17 DICIEMBRE 2026"));
        // UNO before DOS is the order of their numbers, 1 and 2; by name DOS would come first.
        QCOMPARE(TextosDeControl(doc, BandaReporte::Detalle, QStringLiteral("Nombre")), (QStringList{"UNO", "DOS"}));
        // 300 + 55.50 in the second range. The same 55.50 takes the overdue sum from 2,100 to
        // 2,155.50 and the general total from 2,880 to 2,935.50.
        QCOMPARE(TextosDeControl(doc, BandaReporte::PieReporte, QStringLiteral("SumaSaldo2_")), QStringList{"355.50"});
        QCOMPARE(TextosDeControl(doc, BandaReporte::PieReporte, QStringLiteral("SumaSaldo0_")),
                 QStringList{"2,155.50"});
        QCOMPARE(TextosDeControl(doc, BandaReporte::PieReporte, QStringLiteral("SumaVence2_")),
                 QStringList{"2,935.50"});
    }

    // The summary printed on a printer that writes PDF: the totals line as
    // the PDF's text reads it.
    void totalesEnElPdf()
    {
        cartera();
        cliente(2, QStringLiteral("DOS"), QStringLiteral("N"));
        factura(QStringLiteral("20-A"), 2, kCorte.addDays(-20), 55.5);
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        ejecutar(*v, kCorte, 0);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("vencidos.pdf"));
        // A false printer whose output goes to `ruta`, so the print can be read back as a file and
        // needs no real device.
        fuentesExternas().impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF Carta"), QSize(12240, 15840), ruta}});
        DatosReporte datos;
        datos.Titulo = QStringLiteral("VENCIMIENTOS");
        datos.Comando = ComandoCartera(LadoCartera::Clientes, TipoCartera::Vencimiento, false);
        datos.Etiquetas = EtiquetasRangos(QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"));
        // The print reads the work table that the window's run has made, so the window must stay
        // open until the print is done.
        datos.Base = v->trabajo().bd;
        const bool impreso = FrmVistaReporte::Imprimir(LayoutCartera(QStringLiteral("PrnVencimiento1")), datos,
                                                       QStringLiteral("PDF Carta"), false);
        // Taken away before the check: a failed QVERIFY leaves the test at once, and the false
        // printer would stay installed for the ones that follow.
        fuentesExternas().impresoras = nullptr;
        QVERIFY(impreso);
        // Needs the pdftotext program on the machine. "-layout" keeps the figures of one printed
        // line on one line of text, and the final "-" sends the text to standard output.
        const QString texto = CorrerPrograma(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
        QString totales;
        for (const QString &l : texto.split(QLatin1Char('\n'))) {
            // simplified() turns the runs of blanks between columns into single ones, so the
            // comparison does not depend on the widths of the layout.
            if (l.contains(QStringLiteral("TOTALES :")))
                totales = l.simplified();
        }
        QCOMPARE(totales, QStringLiteral("TOTALES : 300.00 355.50 900.00 600.00 2,155.50 780.00 2,935.50"));
        QVERIFY(texto.contains(QStringLiteral("a 15 Días")));
    }

    // The printed detail groups by customer, its sums per group.
    void impresionDelDetalle()
    {
        cartera();
        cliente(2, QStringLiteral("DOS"), QStringLiteral("N"));
        factura(QStringLiteral("20-A"), 2, kCorte.addDays(-20), 55.5);
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        v->DTPicker1->setDate(kCorte);
        // Set without a run in between: the printing run below reads the box itself.
        v->Combo(1)->setCurrentIndex(1);
        QVERIFY(v->ejecutar(true));
        QCOMPARE(VistasReporte(false).size(), 1);
        const DocumentoReporte &doc = VistasReporte(false).first()->documento();
        QCOMPARE(TextosDeControl(doc, BandaReporte::EncabezadoGrupo, QStringLiteral("NombreCliente")),
                 (QStringList{"UNO (1)", "DOS (2)"}));
        // One sum per group, in the order of the groups: 3-A is UNO's only invoice in the second
        // range and 20-A is DOS's.
        QCOMPARE(TextosDeControl(doc, BandaReporte::PieGrupo, QStringLiteral("SumaSaldo2")),
                 (QStringList{"300.00", "55.50"}));
        // Only 7-A and 8-A are not yet due: 700 + 80.
        QCOMPARE(TextosDeControl(doc, BandaReporte::PieReporte, QStringLiteral("SumaVence1")), QStringList{"780.00"});
        if (ImagenesPedidas()) {
            FrmVistaReporte *vista = VistasReporte(false).first();
            vista->resize(1024, 768);
            QVERIFY(vista->grab().save(QDir(CarpetaCapturas()).filePath(QStringLiteral("PrnVencimiento2.png"))));
        }
    }

    void vacioAvisaAlImprimir()
    {
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        // No document has been saved, so the first run finds none and does so without failing.
        QCOMPARE(v->Tag, QStringLiteral("0"));
        // Nothing to print counts as a run that went well: it returns true, gives the notice and
        // opens no view.
        QVERIFY(v->ejecutar(true));
        QCOMPARE(ui().ultimo().texto, QStringLiteral("No existen registros en la base de datos"));
        QVERIFY(VistasReporte(false).isEmpty());
    }

    // Here Saldo0 is what is due by the cut-off and Vence1 the whole balance. A limit closes its
    // own range: 15 days ahead is still the first and 16 the second. In the overdue report it is
    // the other way round, where 15 days already belong to the second.
    void proyeccionPorFactura_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("esperado"); // Saldo0..4|Vence1
        QTest::newRow("C") << 0 << "10|||||10";
        QTest::newRow("C + 15") << 15 << "|10||||10";
        QTest::newRow("C + 16") << 16 << "||10|||10";
        QTest::newRow("C + 30") << 30 << "||10|||10";
        QTest::newRow("C + 45") << 45 << "|||10||10";
        QTest::newRow("C + 46") << 46 << "||||10|10";
    }
    // The invoice has a term of 60 so that it is always dated before the cut-off: due on C + 46,
    // it is dated C - 14. With the usual 30 it would be dated C + 16 and left out, whatever its
    // range.
    void proyeccionPorFactura()
    {
        QFETCH(int, dias);
        QFETCH(QString, esperado);
        cliente(1, QStringLiteral("UNO"), QStringLiteral("S"));
        // A customer in legal collection is projected too.
        factura(QStringLiteral("1-A"), 1, kCorte.addDays(dias), 10, 60);
        FiltrosCartera f;
        f.corte = kCorte;
        QCOMPARE(correr(LadoCartera::Clientes, TipoCartera::Proyeccion, f).value(QStringLiteral("1-A")), esperado);
    }

    // The supplier projection by the purchase's term or by the counter
    // receipt's pay date; a purchase on no counter-receipt is absent from
    // that mode, one whose line has no pay date only in "Saldo Total $".
    void proyeccionDePagos_data()
    {
        QTest::addColumn<bool>("contraRecibo");
        QTest::addColumn<QString>("c1");
        QTest::addColumn<QString>("c2");
        QTest::addColumn<QString>("c3");
        // By term, 1-C is due on C + 15 and falls in the first range, 2-C is due on C itself, and
        // 3-C on C + 30 in the second.
        QTest::newRow("por fecha de compra") << false << "|10||||10"
                                             << "20|||||20"
                                             << "||30|||30";
        // By counter-receipt, 1-C is paid on C + 16 and moves on to the second range. 2-C has a
        // line with no date, so it fits no range and only its total is filled. 3-C has no line and
        // no row.
        QTest::newRow("por fecha de contrarecibo") << true << "||10|||10"
                                                   << "|||||20"
                                                   << "";
    }
    void proyeccionDePagos()
    {
        QFETCH(bool, contraRecibo);
        QFETCH(QString, c1);
        QFETCH(QString, c2);
        QFETCH(QString, c3);
        proveedor(7, QStringLiteral("ACEROS"));
        compra(QStringLiteral("1-C"), 7, kCorte.addDays(15), 10, kCorte.addDays(16));
        compra(QStringLiteral("2-C"), 7, kCorte, 20);
        // Inserted by hand because compra() writes a line only for a valid pay date. The null
        // carries the type of the column.
        InsertarFilaValida(bd(), QStringLiteral("contrarecibos detalles"),
                           QVariantMap{{QStringLiteral("contrarecibo"), QStringLiteral("CR-2")},
                                       {QStringLiteral("compra"), QStringLiteral("2-C")},
                                       {QStringLiteral("proveedor"), 7},
                                       {QStringLiteral("fechaapagar"), QVariant(QMetaType(QMetaType::QDateTime))}});
        compra(QStringLiteral("3-C"), 7, kCorte.addDays(30), 30);
        FiltrosCartera f;
        f.corte = kCorte;
        f.porContraRecibo = contraRecibo;
        const QMap<QString, QString> r = correr(LadoCartera::Proveedores, TipoCartera::Proyeccion, f);
        QCOMPARE(r.value(QStringLiteral("1-C")), c1);
        QCOMPARE(r.value(QStringLiteral("2-C")), c2);
        // In the counter-receipt mode the key is missing from the map, which gives the same empty
        // text that the data row expects.
        QCOMPARE(r.value(QStringLiteral("3-C")), c3);
    }

    // The suppliers' overdue balances: the same columns as the customers'.
    // On the demo company with a few documents saved, each window as its
    // menu item makes it (the registry): its first run at load finds them.
    void ventanasDelMenu_data()
    {
        // Row counts are texts because Tag is. They count partners and not documents, as the
        // windows open on their summary.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("filas");
        QTest::newRow("cartera vencida de clientes") << "rptVencimientoCobranza"
                                                     << "Vencimiento de Cartera de Clientes"
                                                     << "2";
        QTest::newRow("proyeccion de cobranza") << "rptProyeccionCobranza"
                                                << "Proyección de Cobranza a Clientes"
                                                << "2";
        QTest::newRow("antiguedad de saldos") << "rptAntiguedadSaldos"
                                              << "Antiguedad de Saldos"
                                              << "2";
        QTest::newRow("cartera vencida a proveedores") << "rptVencimientoPagos"
                                                       << "Vencimiento de Cartera a Proveedores"
                                                       << "1";
        QTest::newRow("proyeccion de pagos") << "rptProyeccionPagos"
                                             << "Proyección de Pagos a Proveedores"
                                             << "1";
        QTest::newRow("entrega de facturas") << "rptFacturasEntregadas"
                                             << "Relación de Facturas Entregadas a Cobrar"
                                             << "";
    }
    void ventanasDelMenu()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, caption);
        QFETCH(QString, filas);
        CargarEmpresaDemo(bd());
        // One invoice is 20 days overdue and the other due in 5 days, so both the overdue and the
        // projection windows must take in what is on either side of the cut-off.
        factura(QStringLiteral("1-A"), 2, kCorte.addDays(-20), 1160);
        factura(QStringLiteral("2-A"), 3, kCorte.addDays(5), 580);
        compra(QStringLiteral("1-C"), 1, kCorte.addDays(-3), 2320, kCorte.addDays(10));
        // Fills the registry of windows, which is read just below by the window's name.
        InstalarReportes();
        const FabricaVentana crear = manejadores().ventanas.value(ventana);
        // A name that is not registered gives an empty function; this stops the test before it is
        // called.
        QVERIFY(crear);
        // Made with no parent, so the pointer is the only owner and deletes the window when the
        // test ends.
        std::unique_ptr<QWidget> w(crear(nullptr));
        auto *v = qobject_cast<VentanaReporte *>(w.get());
        QVERIFY(v);
        QCOMPARE(v->objectName(), ventana);
        QCOMPARE(v->windowTitle(), caption);
        v->resize(1024, 768);
        v->show();
        QCOMPARE(v->Tag, filas);
        if (ImagenesPedidas())
            QVERIFY(v->grab().save(QDir(CarpetaCapturas()).filePath(ventana + QStringLiteral(".png"))));
    }

    // The print's and the grid's rows, made from the run's own rows, are
    // those the layout's command and the grid's statement read on the work
    // table: columns, order, values and their
    // types, empty cells, partners with their documents. Two customers and
    // two suppliers, a document with a time of day, one of each sort key
    // order, a credit left empty, a counter-receipt line with no pay date.
    void filasDeLaImpresion_data()
    {
        QTest::addColumn<int>("lado");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("detalles");
        QTest::addColumn<bool>("contraRecibo");
        // Five reports in two forms give ten cases. The counter-receipt mode is tried only for the
        // supplier projection.
        for (const bool detalles : {false, true}) {
            const char *forma = detalles ? " detalles" : " resumen";
            QTest::addRow("vencimiento de clientes%s", forma)
                << int(LadoCartera::Clientes) << int(TipoCartera::Vencimiento) << detalles << false;
            QTest::addRow("proyeccion de clientes%s", forma)
                << int(LadoCartera::Clientes) << int(TipoCartera::Proyeccion) << detalles << false;
            QTest::addRow("vencimiento de proveedores%s", forma)
                << int(LadoCartera::Proveedores) << int(TipoCartera::Vencimiento) << detalles << false;
            QTest::addRow("proyeccion de proveedores%s", forma)
                << int(LadoCartera::Proveedores) << int(TipoCartera::Proyeccion) << detalles << false;
            QTest::addRow("proyeccion por contrarecibo%s", forma)
                << int(LadoCartera::Proveedores) << int(TipoCartera::Proyeccion) << detalles << true;
        }
    }
    void filasDeLaImpresion()
    {
        QFETCH(int, lado);
        QFETCH(int, tipo);
        QFETCH(bool, detalles);
        QFETCH(bool, contraRecibo);
        cartera();
        cliente(3, QStringLiteral("TRES"), QVariant());
        // cliente() writes a credit of 5,000 for whomever it saves, so the null has to be put in
        // afterwards. It checks that an empty credit stays empty in both readings.
        bd().ejecutar(QStringLiteral("update clientes set credito = null where numero = 3"));
        factura(QStringLiteral("0-B"), 3, kCorte.addDays(-20), 12.34);
        // Same customer and same due day as 0-B, so the order of the two rests on what comes after
        // the date. The time of day, down to the second, must survive too.
        factura(QStringLiteral("30-B"), 3, kCorte.addDays(-20), 45.6, 30, QStringLiteral("POR COBRAR"),
                QStringLiteral("B"), QTime(9, 15, 7));
        // ACEROS has the higher number and BARRAS the lower, so ordering by name and ordering by
        // number disagree.
        proveedor(7, QStringLiteral("ACEROS"));
        proveedor(2, QStringLiteral("BARRAS"));
        compra(QStringLiteral("1-C"), 7, kCorte.addDays(15), 10, kCorte.addDays(16));
        compra(QStringLiteral("2-C"), 2, kCorte.addDays(-3), 20.5, kCorte.addDays(2));
        // 50 days overdue and with no date on its counter-receipt line: in the counter-receipt
        // projection it has a total and no range.
        compra(QStringLiteral("3-C"), 7, kCorte.addDays(-50), 30);
        InsertarFilaValida(bd(), QStringLiteral("contrarecibos detalles"),
                           QVariantMap{{QStringLiteral("contrarecibo"), QStringLiteral("CR-3")},
                                       {QStringLiteral("compra"), QStringLiteral("3-C")},
                                       {QStringLiteral("proveedor"), 7},
                                       {QStringLiteral("fechaapagar"), QVariant(QMetaType(QMetaType::QDateTime))}});
        const auto l = LadoCartera(lado);
        const auto t = TipoCartera(tipo);
        FiltrosCartera f;
        f.corte = kCorte;
        f.porContraRecibo = contraRecibo;
        BaseTemporal w = CrearBaseTemporal(entorno().baseTemporal);
        CrearTablaCartera(w.bd, l, t);
        TrabajoCartera filas;
        // The run writes the table and also hands back its rows in `filas`; the rest of the test
        // compares the two. Three is the least that must come out, one for each supplier purchase.
        QVERIFY(LlenarCartera(bd(), w.bd, l, t, f, &filas) >= 3);
        const FilasReporte hechas = FilasCartera(l, t, detalles, filas);
        const FilasReporte leidas = LeerFilasReporte(w.bd, ComandoCartera(l, t, detalles));
        // At least two partners, so that their order is really put to the test.
        QVERIFY(leidas.filas() >= 2);
        CompararFilasReporte(hechas, leidas);
        // The grid's rows alike, on the columns the grid shows.
        const QStringList columnas = ColumnasRejillaCartera(l, t, detalles);
        const FilasReporte rejilla = FilasRejillaCartera(l, t, detalles, filas);
        // Rebuilt with only the columns the grid shows, taken by name, since the rows made by the
        // run need not have just those columns in that order.
        FilasReporte mostradas(columnas);
        for (int i = 0; i < rejilla.filas(); ++i) {
            QVariantList fila;
            for (const QString &c : columnas)
                fila << rejilla.valor(i, c);
            mostradas.agregar(fila);
        }
        CompararFilasReporte(mostradas, LeerFilasReporte(w.bd, ComandoJerarquico(RejillaCartera(l, t, detalles))));
        // The window's run writes its table apart: once waited for, it holds
        // exactly those rows.
        auto v = abrir(l, t);
        if (v->Option1[2])
            v->Option1[2]->setChecked(true);
        // Only where the window offers the choice: 1 goes by the counter-receipt and 0 by the
        // purchase. It has to agree with `f`, or the two sets of rows would differ.
        if (v->Opcion[0])
            v->Opcion[contraRecibo ? 1 : 0]->setChecked(true);
        ejecutar(*v, kCorte, detalles ? 1 : 0);
        // The same expected rows as above, now read from the table that the window wrote by
        // itself.
        CompararFilasReporte(hechas, LeerFilasReporte(v->trabajo().bd, ComandoCartera(l, t, detalles)));
    }

    // A work table that could not be written is reported on the next run
    // (the grid as it was, the run after that made) and on the close.
    void fallaDeLaEscritura()
    {
        cartera();
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        QCOMPARE(v->Tag, QStringLiteral("1"));
        // Its folder does not exist, so the table cannot be created there whatever rights the
        // tests run with.
        const QString perdido = QDir(QDir::tempPath()).filePath(QStringLiteral("no-existe/QUVA0.TMP"));
        // Starts a write that is bound to fail, in place of the one a run would start. The error
        // is not shown at once; it waits for the next run or for the close.
        const auto fallar = [&] {
            v->escritura().empezar(perdido, LadoCartera::Clientes, TipoCartera::Vencimiento,
                                   std::make_shared<const TrabajoCartera>());
        };
        fallar();
        v->Combo(1)->setCurrentIndex(1);
        // The run that meets the earlier failure tells it and stops, returning false. The message
        // must name the path, so that the user knows which table was lost.
        QVERIFY(!v->ejecutar(false));
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY2(ui().ultimo().texto.contains(perdido), qPrintable(ui().ultimo().texto));
        QCOMPARE(v->Tag, QStringLiteral("1"));
        // The failure is told only once: the same request now goes through and brings the eight
        // invoices.
        QVERIFY(v->ejecutar(false));
        QCOMPARE(v->Tag, QStringLiteral("8"));
        const auto antes = ui().mostrados().size();
        fallar();
        v->close();
        // Exactly one more message: the close reports the second failure and does not repeat the
        // first.
        QCOMPARE(ui().mostrados().size(), antes + 1);
        QVERIFY(ui().ultimo().texto.contains(perdido));
    }

    // Closing waits for the table still being written.
    void cierreEsperaLaEscritura()
    {
        cartera();
        auto v = abrir(LadoCartera::Clientes, TipoCartera::Vencimiento);
        v->Combo(1)->setCurrentIndex(1);
        // Returns as soon as the grid is filled; the table may still be on its way when the next
        // line closes the window.
        QVERIFY(v->ejecutar(false));
        v->close();
        QVERIFY(!v->escritura().enCurso());
        // The whole table is there after the close, with the eight rows of the detail and not just
        // a part of them.
        QCOMPARE(ValoresDeConsulta(v->trabajo().bd, QStringLiteral("select count(*) from Vencidos")).value(0),
                 QStringLiteral("8"));
    }

    void vencimientoDePagos()
    {
        proveedor(7, QStringLiteral("ACEROS"));
        // None of the four purchases is on a counter-receipt, so the overdue report must go by
        // their term alone.
        compra(QStringLiteral("1-C"), 7, kCorte, 10);
        compra(QStringLiteral("2-C"), 7, kCorte.addDays(-15), 20);
        compra(QStringLiteral("3-C"), 7, kCorte.addDays(-45), 30);
        compra(QStringLiteral("4-C"), 7, kCorte.addDays(1), 40);
        FiltrosCartera f;
        f.corte = kCorte;
        const QMap<QString, QString> r = correr(LadoCartera::Proveedores, TipoCartera::Vencimiento, f);
        // Seven values, as suppliers have no days overdue. The limits work as for customers: 15
        // days is already the second range and 45 the fourth.
        QCOMPARE(r.value(QStringLiteral("1-C")), QStringLiteral("10|10|||||10"));
        QCOMPARE(r.value(QStringLiteral("2-C")), QStringLiteral("20||20||||20"));
        QCOMPARE(r.value(QStringLiteral("3-C")), QStringLiteral("30||||30||30"));
        QCOMPARE(r.value(QStringLiteral("4-C")), QStringLiteral("|||||40|40"));
        // The window's summary and its print, grouped by supplier.
        auto v = abrir(LadoCartera::Proveedores, TipoCartera::Vencimiento);
        QCOMPARE(v->Tag, QStringLiteral("1"));
        // The overdue sum of the supplier, 10 + 20 + 30. The 40 due tomorrow is not in it, but it
        // is in the 100.00 of the print's last check.
        QCOMPARE(v->Fg1->textoMostrado(1, 8), QStringLiteral("60.00"));
        v->Combo(1)->setCurrentIndex(1);
        QVERIFY(v->ejecutar(true));
        QCOMPARE(VistasReporte(false).size(), 1);
        const DocumentoReporte &doc = VistasReporte(false).first()->documento();
        QCOMPARE(TextosDeControl(doc, BandaReporte::EncabezadoGrupo, QStringLiteral("NombreProveedor")),
                 QStringList{"ACEROS (7)"});
        QCOMPARE(TextosDeControl(doc, BandaReporte::PieReporte, QStringLiteral("SumaVence2")), QStringList{"100.00"});
    }
};

VELTRANO_PRUEBA(TstCarteraVencida)
#include "tst_carteravencida.moc"
