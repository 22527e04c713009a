// The balance aging on a real company database of each kind: an invoice of
// 1,000.00 on 1 March paid 300.00 on 10 March, credited 100.00 on 20 March
// and paid 200.00 on 5 April, read at two cut-off days; another series'
// payment, a cancelled invoice, the balance check at a past cut-off, the
// all-time summary, and the print.
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"
#include "reports/cartera/antiguedad.h"
#include "reports/cartera/rptantiguedadsaldos.h"

#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sesionprueba.h"
#include "vistascartera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QStandardPaths>

#include <QtTest>

#include <memory>

namespace {

// The day the fixed clock gives in these tests. It is later than the inserted dates, the last
// being 1 June 2026, so a run at this cut-off counts all the payments a test has saved. It also
// stands for the case where the cut-off is today itself.
const QDate kHoy(2026, 12, 17);

} // namespace

// Checks the aging report by saving invoices, payments and credit notes as plain rows, then
// running the real window on them and reading its grid or its print. init() gives a test, or one
// data row of it, its own session and fixed clock, and cleanup() takes them away. A test fills the
// database first, opens the window with abrir(), and sets the cut-off and the report through
// correr(). Expected amounts are worked out by hand from the rows of fixture(). The last test
// opens no window: it compares two ways of making the print's rows.
class TstAntiguedad : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Made after the session and let go before it. Declared second, it is also destroyed first if
    // cleanup() never gets that far.
    std::unique_ptr<RelojFijo> m_reloj;

    // Valid only between init() and cleanup(), as m_sesion is null outside them.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // `total` and `saldo` are stored as given; nothing here works the balance out from payments.
    // The caller keeps them in step, as in fixture(), or sets them apart on purpose to show that a
    // past cut-off does not take the stored balance.
    void factura(const QString &clave, int cliente, const QDate &fecha, double total, double saldo,
                 const QString &serie = QStringLiteral("A"), const QString &status = QStringLiteral("POR COBRAR"))
    {
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{QStringLiteral("factura"), clave},
                            {QStringLiteral("serie"), serie},
                            {QStringLiteral("cliente"), cliente},
                            {QStringLiteral("plazo"), 30},
                            {QStringLiteral("fecha"), fecha.startOfDay()},
                            {QStringLiteral("depto"), QStringLiteral("PRODUCTOS")},
                            {QStringLiteral("status"), status},
                            {QStringLiteral("total"), total},
                            {QStringLiteral("saldo"), saldo}});
    }
    // Saved at noon, so a payment on the cut-off day is later than that day's midnight and would
    // be lost by a comparison with the bare date. The invoice's stored balance is not touched. Two
    // payments of one invoice carry the same "P-" key.
    void pago(const QString &factura, int cliente, const QDate &fecha, double abono)
    {
        InsertarFilaValida(bd(), QStringLiteral("cxc detalles"),
                           {{QStringLiteral("pago"), QString(QStringLiteral("P-") + factura)},
                            {QStringLiteral("fecha"), QDateTime(fecha, QTime(12, 0))},
                            {QStringLiteral("cliente"), cliente},
                            {QStringLiteral("factura"), factura},
                            {QStringLiteral("abono"), abono}});
    }
    // A credit note line, dated at midnight. Like pago(), it leaves the balance of the invoice as
    // it was saved.
    void nota(const QString &factura, int cliente, const QDate &fecha, double total)
    {
        InsertarFilaValida(bd(), QStringLiteral("notas cliente detalles"),
                           {{QStringLiteral("nota"), QString(QStringLiteral("N-") + factura)},
                            {QStringLiteral("fecha"), fecha.startOfDay()},
                            {QStringLiteral("cliente"), cliente},
                            {QStringLiteral("factura"), factura},
                            {QStringLiteral("total"), total}});
    }

    void fixture()
    {
        InsertarFilaValida(
            bd(), QStringLiteral("clientes"),
            {{QStringLiteral("numero"), 15}, {QStringLiteral("nombre"), QStringLiteral("ABARROTES LUNA")}});
        // The stored balance is the final one: 1,000 - 300 - 100 - 200 = 400. A run at 31 March
        // must still show 600.00, which it can only get from the dated rows below.
        factura(QStringLiteral("1-A"), 15, QDate(2026, 3, 1), 1000, 400);
        pago(QStringLiteral("1-A"), 15, QDate(2026, 3, 10), 300);
        nota(QStringLiteral("1-A"), 15, QDate(2026, 3, 20), 100);
        pago(QStringLiteral("1-A"), 15, QDate(2026, 4, 5), 200);
    }

    // The rows a test needs are saved before this call. The caller owns the window, and it goes at
    // the end of the test, before cleanup() drops the session.
    std::unique_ptr<RptAntiguedadSaldos> abrir()
    {
        auto v = std::make_unique<RptAntiguedadSaldos>();
        v->resize(1000, 650);
        v->show();
        return v;
    }

    // A failed QVERIFY here marks the test as failed but leaves only this helper, so the caller's
    // comparisons still run afterwards. With `imprimir` true the same run also opens a print view.
    void correr(RptAntiguedadSaldos &v, const QDate &corte, int reporte, bool imprimir = false)
    {
        // The window reads its boxes when it runs, so the date and the report (0 the summary, 1
        // the detail) are set before ejecutar().
        v.Fecha(0)->setDate(corte);
        v.Combo(2)->setCurrentIndex(reporte);
        QVERIFY(v.ejecutar(imprimir));
    }

    // Columns `desde` to `hasta` of a row as the grid shows them.
    QString fila(const RptAntiguedadSaldos &v, int f, int desde, int hasta)
    {
        // Both ends count: 3 to 7 gives five cells with four bars between them. The shown text
        // carries the number format, so a cell that is empty and one that shows 0.00 come out
        // different.
        QStringList r;
        for (int c = desde; c <= hasta; ++c)
            r << v.Fg1->textoMostrado(f, c);
        return r.join(QLatin1Char('|'));
    }

private Q_SLOTS:
    // Test mode turns the standard paths to folders of their own, so the user's real settings and
    // data are left alone. It has to be on before the first session is made.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Runs before each data row too, so rows saved for one case are never seen by the next.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_reloj = std::make_unique<RelojFijo>(kHoy);
        entorno().empresa.Empresa = QStringLiteral("ABARROTES LA ESPERANZA");
    }

    void cleanup()
    {
        // The views go while their session is still there. A view left over would also be counted
        // by the next data row of impresion(), which expects exactly one.
        qDeleteAll(VistasReporte(false));
        QCOMPARE(ui().faltantes(), 0);
        m_reloj.reset();
        m_sesion.reset();
    }

    // The five amounts hang together: the fourth is the second plus the third, and the fifth is
    // the first less the fourth.
    void alCorte_data()
    {
        QTest::addColumn<QDate>("corte");
        QTest::addColumn<int>("reporte");
        QTest::addColumn<QString>("esperado"); // total, cxc, nc, Total Pagos, balance
        // By 31 March the 300 payment and the 100 credit note are in: 300 + 100 = 400 and 1,000 -
        // 400 = 600. The 200 paid on 5 April is still to come.
        QTest::newRow("resumen al 31 de marzo") << QDate(2026, 3, 31) << 0 << "1,000.00|300.00|100.00|400.00|600.00";
        QTest::newRow("detalle al 31 de marzo") << QDate(2026, 3, 31) << 1 << "1,000.00|300.00|100.00|400.00|600.00";
        // Now the April payment counts: 300 + 200 = 500 of payments, 600 with the credit note, and
        // 400 is left.
        QTest::newRow("resumen al 30 de abril") << QDate(2026, 4, 30) << 0 << "1,000.00|500.00|100.00|600.00|400.00";
        QTest::newRow("detalle al 30 de abril") << QDate(2026, 4, 30) << 1 << "1,000.00|500.00|100.00|600.00|400.00";
        // The cut-off equals the clock's day. The amounts must match those of 30 April, since
        // nothing is dated between the two.
        QTest::newRow("resumen de hoy, de todo tiempo") << kHoy << 0 << "1,000.00|500.00|100.00|600.00|400.00";
        // A payment dated on the cut-off day counts, at any hour.
        QTest::newRow("detalle al 10 de marzo") << QDate(2026, 3, 10) << 1 << "1,000.00|300.00|0.00|300.00|700.00";
        // Before any payment: 0.00, not an empty cell, on both kinds.
        QTest::newRow("detalle al 5 de marzo") << QDate(2026, 3, 5) << 1 << "1,000.00|0.00|0.00|0.00|1,000.00";
    }
    void alCorte()
    {
        QFETCH(QDate, corte);
        QFETCH(int, reporte);
        QFETCH(QString, esperado);
        fixture();
        auto v = abrir();
        correr(*v, corte, reporte);
        // Tag holds the number of data rows as text. Payments and notes must not multiply the
        // invoice's row.
        QCOMPARE(v->Tag, QStringLiteral("1"));
        // The same five amounts sit in columns 3 to 7 of the summary and 6 to 10 of the detail.
        // Row 0 holds the captions, so the first data row is 1.
        QCOMPARE(reporte == 0 ? fila(*v, 1, 3, 7) : fila(*v, 1, 6, 10), esperado);
    }

    // With a series chosen only its invoices' payments count: the other
    // series' payment does not drive the balance below zero.
    void otraSerie()
    {
        fixture();
        // Same customer, other series, already paid in full. Both of its rows fall before the
        // cut-off, so only the series can keep them out.
        factura(QStringLiteral("2-B"), 15, QDate(2026, 3, 2), 50, 0, QStringLiteral("B"), QStringLiteral("LIQUIDADO"));
        pago(QStringLiteral("2-B"), 15, QDate(2026, 3, 3), 50);
        auto v = abrir();
        // Typed with a leading blank and an apostrophe. The run strips both and writes the result
        // back in the box, which the next comparison reads.
        v->Datos(1)->setText(QStringLiteral(" A'"));
        correr(*v, QDate(2026, 3, 31), 0);
        QCOMPARE(v->Datos(1)->text(), QStringLiteral("A"));
        // Were the 50 of series B taken off here, the payments would be 350.00 and the balance
        // 550.00.
        QCOMPARE(fila(*v, 1, 3, 7), QStringLiteral("1,000.00|300.00|100.00|400.00|600.00"));
        // A series typed for today's date is applied too.
        correr(*v, kHoy, 0);
        QCOMPARE(fila(*v, 1, 3, 7), QStringLiteral("1,000.00|500.00|100.00|600.00|400.00"));
        // With no series both invoices add up: 1,000 + 50 = 1,050 of total and 300 + 50 = 350 of
        // payments. The balance stays at 600.00 because 2-B owes nothing.
        v->Datos(1)->clear();
        correr(*v, QDate(2026, 3, 31), 0);
        QCOMPARE(fila(*v, 1, 3, 7), QStringLiteral("1,050.00|350.00|100.00|450.00|600.00"));
    }

    // A cancelled invoice (total 0) is listed in the detail only without the
    // balance check.
    void facturaCancelada()
    {
        fixture();
        factura(QStringLiteral("3-A"), 15, QDate(2026, 3, 5), 0, 0, QStringLiteral("A"), QStringLiteral("BAJA"));
        auto v = abrir();
        correr(*v, QDate(2026, 3, 31), 1);
        // The balance check is on when the window opens, so 3-A, with a balance of zero, is left
        // out and only 1-A remains.
        QCOMPARE(v->Tag, QStringLiteral("1"));
        v->Check->setChecked(false);
        correr(*v, QDate(2026, 3, 31), 1);
        QCOMPARE(v->Tag, QStringLiteral("2"));
        // Newest first.
        QCOMPARE(v->Fg1->texto(1, 1), QStringLiteral("3-A"));
        QCOMPARE(fila(*v, 1, 6, 10), QStringLiteral("0.00|0.00|0.00|0.00|0.00"));
    }

    // The check tests the balance at the cut-off: paid in full since, the
    // invoice still owed then.
    void saldoAlCorte()
    {
        fixture();
        // This completes the invoice: 300 + 100 + 200 + 400 = 1,000. The stored balance still says
        // 400, so the empty result at 30 June must come from the payments.
        pago(QStringLiteral("1-A"), 15, QDate(2026, 6, 1), 400);
        auto v = abrir();
        correr(*v, QDate(2026, 3, 31), 0);
        // At 31 March the balance is 600, as the payments of April and June are later. The summary
        // is tried here and the detail below, so both kinds go through the check.
        QCOMPARE(v->Tag, QStringLiteral("1"));
        correr(*v, QDate(2026, 6, 30), 1);
        QCOMPARE(v->Tag, QStringLiteral("0"));
    }

    void captionsDeLaRejilla()
    {
        fixture();
        auto v = abrir();
        correr(*v, QDate(2026, 3, 31), 1);
        QCOMPARE(v->Fg1->texto(0, 5), QStringLiteral("Nombre del Cliente"));
        QCOMPARE(v->Fg1->texto(0, 7), QStringLiteral("Abonos\rCuentas x Cobrar"));
        // The caption of the last column is made by the run from the cut-off date; "\r" parts its
        // two lines.
        QCOMPARE(v->Fg1->texto(0, 10), QStringLiteral("Saldo Factura $\ral 31 mar 2026"));
    }

    void impresion_data()
    {
        QTest::addColumn<int>("reporte");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("resumen") << 0 << "RESUMEN DE ANTIGUEDAD DE SALDOS DE FACTURAS A LA FECHA 31 mar 2026";
        QTest::newRow("detalle") << 1 << "DETALLES DE ANTIGUEDAD DE SALDOS DE FACTURAS A LA FECHA 31 mar 2026";
    }
    void impresion()
    {
        QFETCH(int, reporte);
        QFETCH(QString, titulo);
        fixture();
        // A second customer gives the print a second group and makes the report's total differ
        // from that of one customer.
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{QStringLiteral("numero"), 16}, {QStringLiteral("nombre"), QStringLiteral("SOL")}});
        factura(QStringLiteral("4-A"), 16, QDate(2026, 3, 4), 250.5, 250.5);
        auto v = abrir();
        correr(*v, QDate(2026, 3, 31), reporte, true);
        QCOMPARE(VistasReporte(false).size(), 1);
        // A reference into the view, good until cleanup() deletes it.
        const DocumentoReporte &doc = VistasReporte(false).first()->documento();
        QCOMPARE(TextosDeControl(doc, BandaReporte::EncabezadoPagina, QStringLiteral("Titulo1")).value(0), titulo);
        // The two layouts name their footer total differently, so the name is chosen along with
        // the report.
        const QString saldo = reporte == 0 ? QStringLiteral("SumaSaldo Facturado")
                                           : QStringLiteral("SumaSaldo Factura");
        // 600.00 left on 1-A at 31 March plus 250.50 on 4-A, which has no payments.
        QCOMPARE(TextosDeControl(doc, BandaReporte::PieReporte, saldo), QStringList{"850.50"});
        // Only the detail is read by its group bands. SOL's group prints 0.00, not an empty text,
        // and the first group has 300.00 because the April payment is after the cut-off.
        if (reporte == 1) {
            QCOMPARE(TextosDeControl(doc, BandaReporte::EncabezadoGrupo, QStringLiteral("Nombre")),
                     (QStringList{"ABARROTES LUNA", "SOL"}));
            QCOMPARE(TextosDeControl(doc, BandaReporte::PieGrupo, QStringLiteral("SumaCxC")),
                     (QStringList{"300.00", "0.00"}));
        }
    }

    // The print's rows from one read of the grid's statement are those its
    // command reads: the summary, and the customers (two invoices of one,
    // dated apart, and another's) with their invoices.
    void filasDeLaImpresion_data()
    {
        QTest::addColumn<bool>("detalles");
        QTest::newRow("resumen") << false;
        QTest::newRow("detalle") << true;
    }
    void filasDeLaImpresion()
    {
        QFETCH(bool, detalles);
        fixture();
        factura(QStringLiteral("2-A"), 15, QDate(2026, 3, 2), 80, 80);
        // Number 9 comes before 15, but SOL comes after ABARROTES LUNA. Ordering by number and
        // ordering by name give different rows, so a mix-up between the two shows.
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{QStringLiteral("numero"), 9}, {QStringLiteral("nombre"), QStringLiteral("SOL")}});
        factura(QStringLiteral("4-A"), 9, QDate(2026, 3, 4), 250.5, 250.5);
        // Only the cut-off and the form are set. The same filters go to both readings, so a
        // difference can only come from how the rows are made.
        FiltrosAntiguedad f;
        f.corte = QDate(2026, 3, 31);
        f.detalles = detalles;
        const FilasReporte leidas = LeerFilasReporte(bd(), ComandoAntiguedad(bd(), f, kHoy));
        // Two customers in either form, since 2-A joins 1-A under customer 15. The count also
        // keeps the comparison below from passing on two empty results.
        QCOMPARE(leidas.filas(), 2);
        CompararFilasReporte(FilasAntiguedad(bd(), f, kHoy), leidas);
    }
};

VELTRANO_PRUEBA(TstAntiguedad)
#include "tst_antiguedad.moc"
