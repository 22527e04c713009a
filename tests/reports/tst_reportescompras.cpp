// The payables and purchasing reports on a hand-computed company of each
// kind: two suppliers; purchases of two types and three statuses, one of
// three lines, one of "SERVICIO" on the last day with a time of day, one the
// day after, one of a supplier that is not in the catalogue; a payment of two
// purchases from one bank, one from a bank that has no row and a cancelled
// one; a counter-receipt of three purchases and a cancelled one; a note
// crediting two purchases and a cancelled one; an order half received;
// products of two brands of one name. The rows of each option, the filters,
// the groups, sums and titles of the print-outs, the text of the PDF printer.
#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "platform/db/comandojerarquico.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/compras/rptcompras.h"
#include "reports/compras/sentenciascompras.h"

#include "capturas.h"
#include "dorados.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sesionprueba.h"
#include "vistasreporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

#include <memory>

namespace {

// Maps a window's name, as the data rows spell it, to a new window held through the base class, so
// one test body can drive all six. The last return has no test of its own: a name that matches
// none of the five above also opens RptProductosComprados, so a misspelt name in a data row shows
// up as wrong columns or counts and not as a missing window.
std::unique_ptr<VentanaCompras> crear(const QString &nombre)
{
    if (nombre == QLatin1String("rptCxP"))
        return std::make_unique<RptCxP>();
    if (nombre == QLatin1String("rptContraRecibos"))
        return std::make_unique<RptContraRecibos>();
    if (nombre == QLatin1String("rptNotasProveedores"))
        return std::make_unique<RptNotasProveedores>();
    if (nombre == QLatin1String("rptCompras"))
        return std::make_unique<RptCompras>();
    if (nombre == QLatin1String("rptOrdenesCompra"))
        return std::make_unique<RptOrdenesCompra>();
    return std::make_unique<RptProductosComprados>();
}

// The option list of a window: "Reporte" is list 2 of the purchases and
// the orders, 9 of the others.
int listaReporte(const QString &ventana)
{
    // The || binds tighter than the ?:, so either of the two names gives 2. abrir uses the result
    // as the index it passes to Combo.
    return ventana == QLatin1String("rptCompras") || ventana == QLatin1String("rptOrdenesCompra") ? 2 : 9;
}

} // namespace

// Qt Test calls init before and cleanup after each data row, so every row starts from a new
// session and the same company, and no row depends on what another one left. The helpers compra,
// pago, contraRecibo and nota only write rows; the windows opened by abrir are what is tested. A
// change to one amount in init usually moves expectations in several of the data tables below.
class TstReportesCompras : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Stands at 17 December 2026 while a row runs. The period the windows open with, 1 to 31
    // December, is checked in filas, and the expected titles and row counts are written for that
    // month.
    std::unique_ptr<RelojFijo> m_reloj;
    // Lives as long as the test object, not just one row, and Qt removes the directory with its
    // contents at the end. The printer set up in init writes compras.pdf here and textoDelPdf
    // reads it back.
    QTemporaryDir m_pdfs;
    // Shared with fuentesExternas(). cleanup clears that global pointer, while this one keeps the
    // printers alive until the next init replaces them.
    std::shared_ptr<ImpresorasFalsas> m_impresoras;

    // This and ui() go through m_sesion, so they hold only between init and cleanup; outside them
    // the pointer is null.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // One line of a purchase. The subtotal is that of the whole line, not a unit price: {"P1", 2,
    // 100, 16} is two pieces for 100 before tax, and compra stores 100 / 2 = 50 as the price.
    struct Linea
    {
        // Also gives the description, so P1 is stored as PRODUCTO P1 in the purchase although the
        // catalogue calls it BOMBA.
        QString codigo;
        double cantidad, subtotal, iva;
    };

    // Writes a purchase header and its lines. The header's amounts are summed from the lines, so
    // the two levels agree; the payments are the caller's figure and the balance is what remains.
    // For C-1 that is 300 + 48 - 100 = 248. Nothing is looked up: the supplier may have no row,
    // and the payments have to be kept in step by hand with those written through pago.
    void compra(const QString &clave, int folio, int proveedor, const QDateTime &fecha, int plazo, const QString &tipo,
                const QString &status, const QString &movimiento, double abonos, const QList<Linea> &lineas)
    {
        double subtotal = 0, iva = 0;
        // The comma joins both sums into one statement, so both belong to the loop although it has
        // no braces. Turning it into two statements needs braces, or the second would fall outside
        // the loop.
        for (const Linea &l : lineas)
            subtotal += l.subtotal, iva += l.iva;
        InsertarFilaValida(bd(), QStringLiteral("compras"),
                           {{"compra", clave},
                            {"serie", "A"},
                            {"folio", folio},
                            {"proveedor", proveedor},
                            {"fecha", fecha},
                            {"plazo", plazo},
                            {"remision", QString(QStringLiteral("R") + clave)},
                            {"factura", QString(QStringLiteral("F") + clave)},
                            {"tipo", tipo},
                            {"status", status},
                            {"movimiento", movimiento},
                            {"importe", subtotal},
                            {"subtotal", subtotal},
                            {"iva", iva},
                            {"total", subtotal + iva},
                            {"abonos", abonos},
                            {"saldo", subtotal + iva - abonos},
                            {"usuario", "ADMINISTRADOR"},
                            {"periodo", fecha.date().year()}});
        // Raised before use, so the items run 1, 2, 3 in the order the lines are given. Each line
        // also repeats the header's supplier and date.
        int item = 0;
        for (const Linea &l : lineas)
            InsertarFilaValida(bd(), QStringLiteral("compras detalles"),
                               {{"compra", clave},
                                {"item", ++item},
                                {"proveedor", proveedor},
                                {"fecha", fecha},
                                {"codigo", l.codigo},
                                {"descripcion", QString(QStringLiteral("PRODUCTO ") + l.codigo)},
                                {"unidad", "PZA"},
                                {"cantidad", l.cantidad},
                                {"precio", l.cantidad ? l.subtotal / l.cantidad : 0},
                                {"importe", l.subtotal},
                                {"subtotal", l.subtotal},
                                {"iva", l.iva},
                                {"total", l.subtotal + l.iva}});
    }

    // Writes a payment header and one line per purchase paid. The header's amount is passed apart
    // from the lines and is not checked against them, so the caller has to make them agree, as X-1
    // does with 150 = 100 + 50. The purchases are not touched: their paid amount and balance are
    // those given to compra. The bank need not have a row, and a reason for cancelling is written
    // only with the status BAJA.
    void pago(const QString &clave, int folio, const QDateTime &fecha, int proveedor, int banco, double abono,
              const QList<std::pair<QString, double>> &lineas, const QString &status = QStringLiteral("ALTA"))
    {
        InsertarFilaValida(bd(), QStringLiteral("cxp"),
                           {{"pago", clave},
                            {"serie", "A"},
                            {"folio", folio},
                            {"fecha", fecha},
                            {"proveedor", proveedor},
                            {"banco", banco},
                            {"abono", abono},
                            {"cheque", folio * 100},
                            {"beneficiario", QString(QStringLiteral("BENEFICIARIO ") + clave)},
                            {"anotacion", QString(QStringLiteral("NOTA ") + clave)},
                            {"status", status},
                            {"motivo de baja", status == QLatin1String("BAJA") ? "ERROR DE CAPTURA" : ""},
                            {"periodo", fecha.date().year()}});
        // Numbers the lines from 1, in the order of the list; c in the loop is the key of the
        // purchase that the line pays.
        int item = 0;
        for (const auto &[c, importe] : lineas)
            InsertarFilaValida(bd(), QStringLiteral("cxp detalles"),
                               {{"pago", clave},
                                {"item", ++item},
                                {"compra", c},
                                {"abono", importe},
                                {"proveedor", proveedor},
                                {"fecha", fecha}});
    }

    // Writes a counter-receipt and one line per purchase. No amounts are passed, so the totals the
    // tests expect come from the purchases named: C-1, C-3 and C-6 give 348 + 0 + 200 = 548. The
    // date to pay is the same fixed day in every line, which the row "contrarecibos a pagar"
    // expects as 15 ene 2027.
    void contraRecibo(const QString &clave, const QDateTime &fecha, int proveedor, const QString &status,
                      const QStringList &compras)
    {
        InsertarFilaValida(bd(), QStringLiteral("contrarecibos"),
                           {{"contrarecibo", clave},
                            {"serie", "A"},
                            {"proveedor", proveedor},
                            {"fecha", fecha},
                            {"status", status},
                            {"periodo", fecha.date().year()}});
        for (const QString &c : compras)
            InsertarFilaValida(bd(), QStringLiteral("contrarecibos detalles"),
                               {{"contrarecibo", clave},
                                {"fecha", fecha},
                                {"proveedor", proveedor},
                                {"compra", c},
                                {"fechaapagar", QDate(2027, 1, 15)}});
    }

    // A note of 25 + 4 per line; its header the lines' sums.
    void nota(const QString &clave, int folio, const QDate &fecha, int proveedor, const QString &status,
              const QList<std::pair<int, QString>> &lineas)
    {
        // A double so that the header's products are amounts of the same kind as in the other
        // documents. Two lines give 50 + 8 = 58, the total expected of N-1.
        const double n = lineas.size();
        InsertarFilaValida(bd(), QStringLiteral("notas proveedor"),
                           {{"nota", clave},
                            {"serie", "A"},
                            {"folio", folio},
                            {"proveedor", proveedor},
                            {"fecha", fecha},
                            {"importe", 25 * n},
                            {"subtotal", 25 * n},
                            {"iva", 4 * n},
                            {"total", 29 * n},
                            {"obs", QString(QStringLiteral("OBS ") + clave)},
                            {"status", status},
                            {"motivo de baja", status == QLatin1String("BAJA") ? "DEVUELTA" : ""},
                            {"usuario", "ADMINISTRADOR"},
                            {"periodo", fecha.year()}});
        // The item comes from the caller and is not counted here, so the lines can be stored in an
        // order other than that of their numbers. N-1 uses this to show that the summary takes the
        // purchase of item 1 and not that of the row written first.
        for (const auto &[item, c] : lineas)
            InsertarFilaValida(bd(), QStringLiteral("notas proveedor detalles"),
                               {{"nota", clave},
                                {"item", item},
                                {"proveedor", proveedor},
                                {"fecha", fecha},
                                {"compra", c},
                                {"codigo", "P1"},
                                {"descripcion", "PRODUCTO P1"},
                                {"unidad", "PZA"},
                                {"cantidad", 1},
                                {"precio", 25},
                                {"importe", 25},
                                {"subtotal", 25},
                                {"iva", 4},
                                {"total", 29}});
    }

    // Opens a window ready for checking and hands its ownership to the caller, so the window
    // closes when the test's variable goes out of scope. With option 0 nothing is chosen or run
    // here: periodo reads the row count straight after this call, so the window has to fill its
    // grid by itself on opening. Another option is selected in the window's own list and then run.
    std::unique_ptr<VentanaCompras> abrir(const QString &nombre, int opcion = 0)
    {
        auto v = crear(nombre);
        v->resize(1000, 700);
        v->show();
        v->activateWindow();
        // Only a warning here and below: QVERIFY and QCOMPARE leave the function with a bare
        // return, which a function that returns a window cannot have. The checks in the caller
        // then show the failure.
        if (!QTest::qWaitForWindowActive(v.get()))
            qWarning("sin activar");
        if (opcion != 0) {
            // The option has to be chosen before the run, which reads it. The argument false fills
            // the grid only; with true the run also brings up a print preview, as
            // rejillaDeLaImpresionComoLaDeF5 checks.
            v->Combo(listaReporte(nombre))->setCurrentIndex(opcion);
            if (!v->ejecutar(false))
                qWarning("sin correr");
        }
        return v;
    }

    // Reads one column from top to bottom without the heading rows. It takes the text as
    // displayed, not the stored value, which is why the expectations read "0.00" or "15 ene 2027".
    static QStringList columna(const Rejilla &g, int c)
    {
        QStringList r;
        for (int f = g.filasFijas(); f < g.filas(); ++f)
            r << g.textoMostrado(f, c);
        return r;
    }

private Q_SLOTS:
    // Qt then keeps the standard locations in separate test directories, so what is saved through
    // them does not mix with the user's own settings and files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Builds the whole company anew for each data row. The session comes first because bd() goes
    // through it; the documents follow the catalogues they refer to. The figures are small enough
    // to add by hand, and the expected texts further down are those sums.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_reloj = std::make_unique<RelojFijo>(QDate(2026, 12, 17), QTime(9, 30, 5));
        Entorno &e = entorno();
        // The computer and the user are printed together at the foot of the reports: impresiones
        // expects CAJA1\ADMINISTRADOR.
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        // The two names differ on purpose of the check in impresiones: the payment layouts head
        // the page with this one and the other layouts with the shorter one below.
        e.empresa.Nombre = QStringLiteral("COMERCIAL DEL BAJIO SA DE CV");
        e.empresa.Empresa = QStringLiteral("EL BAJIO");
        // A single printer named PDF, whose output goes to a file in m_pdfs, so printing needs no
        // real device and the result can be read as text.
        m_impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF"), QSize(12240, 15840), m_pdfs.filePath("compras.pdf"), {}}},
            QStringLiteral("PDF"));
        // A global of the program, not of the session, so replacing the session would not undo it;
        // cleanup has to set it back to null.
        fuentesExternas().impresoras = m_impresoras;
        // The printer in use is also kept outside this class. It is set here and again in cleanup
        // so that a row does not start with a printer chosen in an earlier one.
        FijarImpresoraEnUso(QString());

        // The supplier's own balance appears in the payments print-out by supplier beside the
        // name, as 1,000.00. It is unrelated to the purchases below, whose open balances do not
        // add up to it.
        InsertarFilaValida(bd(), QStringLiteral("proveedores"), {{"numero", 1}, {"nombre", "ACME"}, {"saldo", 1000.0}});
        // This balance of 500 must not reach that print-out's total, which stays at 1,000.00,
        // because BETA heads no group there. Suppliers 1 and 2 are the only ones with a row.
        InsertarFilaValida(bd(), QStringLiteral("proveedores"), {{"numero", 2}, {"nombre", "BETA"}, {"saldo", 500.0}});
        // The only bank with a row. Payment X-2 names bank 9, which stays without one.
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 1}, {"nombre", "BANORTE"}});
        // Two brands of one name, one line.
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 1}, {"nombre", "FORD"}});
        // Same name, other number: a grouping by name would merge the two brands or give each of
        // them the products of both. entregaComprados expects two groups named FORD with different
        // products.
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 2}, {"nombre", "FORD"}});
        InsertarFilaValida(bd(), QStringLiteral("lineas"), {{"numero", 1}, {"nombre", "MOTOR"}});
        // The fourth warehouse holds an amount large enough to show if it were added: the stock
        // expected for P1 is 1 + 2 + 3 = 6.00, not 106.00.
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", "P1"},
                            {"producto", "BOMBA"},
                            {"unidad", "PZA"},
                            {"marca", 1},
                            {"linea", 1},
                            {"costo", 10.0},
                            {"venta", 15.0},
                            {"almacen1", 1.0},
                            {"almacen2", 2.0},
                            {"almacen3", 3.0},
                            {"almacen4", 100.0}});
        // Differs from P1 in brand but shares the line, so the report by brands has two groups and
        // the one by lines a single group. Its expected stock is the 5.00 of the first warehouse.
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", "P2"},
                            {"producto", "FILTRO"},
                            {"unidad", "PZA"},
                            {"marca", 2},
                            {"linea", 1},
                            {"costo", 20.0},
                            {"venta", 30.0},
                            {"almacen1", 5.0}});
        // Midnight, for documents that carry only a day. Those with another time test that the end
        // of the period includes the whole of its last day.
        const QTime cero(0, 0);
        // Three lines: 300 + 48 = 348, 100 paid.
        compra(QStringLiteral("C-1"), 1, 1, QDateTime(QDate(2026, 12, 1), cero), 30, QStringLiteral("LPA"),
               QStringLiteral("POR PAGAR"), QStringLiteral("ALMACEN1"), 100,
               {{"P1", 2, 100, 16}, {"P2", 1, 100, 16}, {"P1", 3, 100, 16}});
        // The last day, late in the afternoon, paid in full.
        compra(QStringLiteral("C-2"), 2, 2, QDateTime(QDate(2026, 12, 31), QTime(17, 45)), 15,
               QStringLiteral("SERVICIO"), QStringLiteral("LIQUIDADA"), QStringLiteral("GASTOS"), 116,
               {{"P2", 4, 100, 16}});
        // Cancelled: its amounts are 0.
        compra(QStringLiteral("C-3"), 3, 1, QDateTime(QDate(2026, 12, 10), cero), 0, QStringLiteral("LPA"),
               QStringLiteral("BAJA"), QStringLiteral("ALMACEN1"), 0, {{"P1", 5, 0, 0}});
        // The day after, a supplier that is not in the catalogue, and the
        // month before.
        compra(QStringLiteral("C-4"), 4, 2, QDateTime(QDate(2027, 1, 1), cero), 0, QStringLiteral("LPA"),
               QStringLiteral("POR PAGAR"), QStringLiteral("ALMACEN1"), 0, {{"P1", 1, 50, 8}});
        // Falls inside December, but supplier 99 has no row and the purchase must not appear in
        // any of the expected rows. Its quantity of 7 would give it away: with it P2 would count
        // 12 pieces in the report by codes instead of 1 + 4 = 5.
        compra(QStringLiteral("C-5"), 5, 99, QDateTime(QDate(2026, 12, 5), cero), 0, QStringLiteral("LPA"),
               QStringLiteral("POR PAGAR"), QStringLiteral("ALMACEN1"), 0, {{"P2", 7, 10, 0}});
        // November, so it is outside the purchases report for December. It still counts where a
        // December document refers to it: payment X-1, counter-receipt R-1 and note N-1 each name
        // it, and their own date decides the period.
        compra(QStringLiteral("C-6"), 6, 1, QDateTime(QDate(2026, 11, 20), cero), 0, QStringLiteral("LPA"),
               QStringLiteral("POR PAGAR"), QStringLiteral("ALMACEN1"), 50, {{"P1", 1, 200, 0}});

        // Two purchases from one bank; one from a bank with no row; a
        // cancelled one.
        pago(QStringLiteral("X-1"), 1, QDateTime(QDate(2026, 12, 15), QTime(10, 0)), 1, 1, 150,
             {{"C-1", 100}, {"C-6", 50}});
        // Bank 9 has no row, so this payment is missing from the payment reports, the plain list
        // included, although its supplier and its date would both fit. It is the only payment to
        // BETA.
        pago(QStringLiteral("X-2"), 2, QDateTime(QDate(2026, 12, 31), QTime(10, 0)), 2, 9, 116, {{"C-2", 116}});
        // A cancelled payment stays in the lists with 0.00 and adds nothing to the sums. With
        // folio 3 it comes before X-1, as the lists run from the highest folio down.
        pago(QStringLiteral("X-3"), 3, QDateTime(QDate(2026, 12, 20), QTime(10, 0)), 1, 1, 0, {{"C-1", 0}},
             QStringLiteral("BAJA"));

        // Three purchases on the last day; a cancelled one (its lines'
        // purchase "BAJA"); one the day after.
        contraRecibo(QStringLiteral("R-1"), QDateTime(QDate(2026, 12, 31), QTime(12, 0)), 1, QStringLiteral("ALTA"),
                     {"C-1", "C-3", "C-6"});
        // Dated in December, yet not expected in the results: the summary has R-1 alone for
        // December, and R-1 and R-3 once January is taken in.
        contraRecibo(QStringLiteral("R-2"), QDateTime(QDate(2026, 12, 5), cero), 2, QStringLiteral("BAJA"), {"BAJA"});
        // One day past the end of the default period; the periodo test moves the final date to
        // reach it and expects the count to go from 1 to 2.
        contraRecibo(QStringLiteral("R-3"), QDateTime(QDate(2027, 1, 1), cero), 2, QStringLiteral("ALTA"), {"C-2"});

        // Two purchases credited, the second line written first; a
        // cancelled note.
        nota(QStringLiteral("N-1"), 1, QDate(2026, 12, 12), 1, QStringLiteral("ALTA"), {{2, "C-6"}, {1, "C-1"}});
        // The cancelled note has to stay out of both note reports: the summary expects one row and
        // the details the two lines of N-1.
        nota(QStringLiteral("N-2"), 2, QDate(2026, 12, 13), 2, QStringLiteral("BAJA"), {{1, "BAJA"}});

        // Half received; a service order without lines on the last day.
        InsertarFilaValida(bd(), QStringLiteral("ordenes de compra"),
                           {{"orden", "O-1"},
                            {"serie", "A"},
                            {"folio", 1},
                            {"proveedor", 1},
                            {"fecha", QDate(2026, 12, 3)},
                            {"tipo", "LPA"},
                            {"referencia", "REF1"},
                            {"status", "BACKORDER"},
                            {"importe", 200.0},
                            {"subtotal", 200.0},
                            {"iva", 32.0},
                            {"total", 232.0},
                            {"periodo", 2026}});
        // Ten pieces at 20 make the 200 of the header, and 200 + 32 the 232. Five are still to
        // come, which is what the column "Por Surtir" and the print-out show as 5.00 beside the
        // 10.00 ordered.
        InsertarFilaValida(bd(), QStringLiteral("ordenes de compra detalles"),
                           {{"orden", "O-1"},
                            {"item", 1},
                            {"proveedor", 1},
                            {"codigo", "P1"},
                            {"descripcion", "BOMBA"},
                            {"unidad", "PZA"},
                            {"cantidad", 10.0},
                            {"surtir", 5.0},
                            {"precio", 20.0},
                            {"importe", 200.0},
                            {"subtotal", 200.0},
                            {"iva", 32.0},
                            {"total", 232.0}});
        // Written without a row in the details table, so it shows in the list of orders and is
        // absent from the details, both in the grid and in the print-out. Its time of 9:00 on the
        // last day also tests the end of the period.
        InsertarFilaValida(bd(), QStringLiteral("ordenes de compra"),
                           {{"orden", "O-2"},
                            {"serie", "A"},
                            {"folio", 2},
                            {"proveedor", 2},
                            {"fecha", QDateTime(QDate(2026, 12, 31), QTime(9, 0))},
                            {"tipo", "SERVICIO"},
                            {"status", "POR SURTIR"},
                            {"importe", 100.0},
                            {"subtotal", 100.0},
                            {"iva", 16.0},
                            {"total", 116.0},
                            {"periodo", 2026}});
    }

    // Undoes init backwards: what the test opened, then the printers, then the clock and the
    // session last, since the others may still lean on it.
    void cleanup()
    {
        // The previews are not owned by the tests, which only look them up through VistasReporte.
        // They are deleted here, while the session and the printers still exist, so that the next
        // row finds none and can count its own.
        qDeleteAll(VistasReporte(false));
        QCOMPARE(ui().faltantes(), 0);
        fuentesExternas().impresoras = nullptr;
        FijarImpresoraEnUso(QString());
        m_reloj.reset();
        m_sesion.reset();
    }

    // The rows of each option over December: one column's texts, top down.
    void filas_data()
    {
        // A row names the window, its option, the column, that column's heading and its expected
        // texts. The heading is checked along with the texts, so a column that moves fails by its
        // name and not only by its values.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("textos");
        // Highest folio first; X-2's bank has no row.
        QTest::newRow("pagos por proveedor")
            << "rptCxP" << 0 << 12 << "Abono $" << QStringList{"0.00", "100.00", "50.00"};
        // One row per line paid, not per payment: first the line of X-3, then the two of X-1. C-1
        // therefore appears twice.
        QTest::newRow("pagos compras") << "rptCxP" << 1 << 5 << "Compra" << QStringList{"C-1", "C-1", "C-6"};
        QTest::newRow("pagos status") << "rptCxP" << 0 << 16 << "Status" << QStringList{"BAJA", "ALTA", "ALTA"};
        // This option has one row per payment: X-3 with 0.00, then X-1 with the 150.00 of its
        // header instead of 100.00 and 50.00.
        QTest::newRow("relacion de pagos") << "rptCxP" << 2 << 5 << "Abono $" << QStringList{"0.00", "150.00"};
        // The totals of the three purchases of R-1: 348 for C-1, 0 for the cancelled C-3 and 200
        // for C-6. Before tax, as the next row has it, 300 + 0 + 200 = 500.
        QTest::newRow("contrarecibos resumen") << "rptContraRecibos" << 0 << 7 << "Total" << QStringList{"548.00"};
        QTest::newRow("contrarecibos subtotal") << "rptContraRecibos" << 0 << 5 << "SubTotal" << QStringList{"500.00"};
        QTest::newRow("contrarecibos detalles")
            << "rptContraRecibos" << 1 << 4 << "Compra" << QStringList{"C-1", "C-3", "C-6"};
        QTest::newRow("contrarecibos a pagar") << "rptContraRecibos" << 1 << 9 << "FechaAPagar"
                                               << QStringList{"15 ene 2027", "15 ene 2027", "15 ene 2027"};
        // The first line's purchase, and the note's own total.
        QTest::newRow("notas resumen") << "rptNotasProveedores" << 0 << 7 << "Compra" << QStringList{"C-1"};
        // The invoice belongs to the purchase, not to the note: compra stores the letter F before
        // the key, so C-1 gives FC-1.
        QTest::newRow("notas resumen factura") << "rptNotasProveedores" << 0 << 9 << "Factura" << QStringList{"FC-1"};
        // Two lines of 29, while the purchase and invoice shown in the same row are those of the
        // first line only.
        QTest::newRow("notas resumen total") << "rptNotasProveedores" << 0 << 14 << "Total" << QStringList{"58.00"};
        QTest::newRow("notas detalles") << "rptNotasProveedores" << 1 << 7 << "Compra" << QStringList{"C-1", "C-6"};
        QTest::newRow("compras relacion") << "rptCompras" << 0 << 1 << "Compra" << QStringList{"C-1", "C-2", "C-3"};
        // The date plus the days of credit: 1 December + 30 is the 31st, 31 December + 15 is 15
        // January, and with 0 days the date itself is kept.
        QTest::newRow("compras vence") << "rptCompras" << 0 << 6 << "Vence"
                                       << QStringList{"31 dic 2026", "15 ene 2027", "10 dic 2026"};
        // Total less payments: 348 - 100 = 248 for C-1 and 116 - 116 = 0 for C-2; the cancelled
        // C-3 has no amounts at all.
        QTest::newRow("compras saldos") << "rptCompras" << 2 << 18 << "Saldo" << QStringList{"248.00", "0.00", "0.00"};
        // The three lines of C-1 in item order, then those of C-2 and C-3. P1 is not merged within
        // C-1, and the cancelled purchase still lists its 5 pieces.
        QTest::newRow("compras detalles")
            << "rptCompras" << 1 << 13 << "Cantidad" << QStringList{"2.00", "1.00", "3.00", "4.00", "5.00"};
        QTest::newRow("ordenes relacion") << "rptOrdenesCompra" << 0 << 1 << "Orden" << QStringList{"O-1", "O-2"};
        QTest::newRow("ordenes por surtir") << "rptOrdenesCompra" << 1 << 11 << "Por Surtir" << QStringList{"5.00"};
        QTest::newRow("ordenes cantidad") << "rptOrdenesCompra" << 1 << 12 << "Cantidad" << QStringList{"10.00"};
        // Supplier and product, by quantity; "TODOS" leaves C-3 out.
        QTest::newRow("comprados por marcas")
            << "rptProductosComprados" << 0 << 3 << "Codigo" << QStringList{"P1", "P2", "P2"};
        // Pieces added by supplier and product: ACME bought 2 + 3 = 5 of P1 and 1 of P2, BETA 4 of
        // P2. From most to least that is 5, 4, 1, hence P2 twice in the row above.
        QTest::newRow("comprados cantidades")
            << "rptProductosComprados" << 1 << 8 << "Cantidad" << QStringList{"5.00", "4.00", "1.00"};
        // By codes the suppliers are merged, so P2 becomes 1 + 4 = 5 and equals P1.
        QTest::newRow("comprados por codigos")
            << "rptProductosComprados" << 3 << 7 << "Cantidad" << QStringList{"5.00", "5.00"};
        // The stock is the sum of the first three warehouses: 1 + 2 + 3 for P1, with the 100 of
        // the fourth left out, and 5 for P2.
        QTest::newRow("comprados existencias")
            << "rptProductosComprados" << 3 << 10 << "Existencias" << QStringList{"6.00", "5.00"};
    }
    // Checks one column of one option as shown on the screen. The dates come first: every expected
    // list holds for December only, and a wrong default period would otherwise look like wrong
    // rows.
    void filas()
    {
        QFETCH(QString, ventana);
        QFETCH(int, opcion);
        QFETCH(int, col);
        QFETCH(QString, caption);
        QFETCH(QStringList, textos);
        auto v = abrir(ventana, opcion);
        QCOMPARE(v->Fecha(0)->date(), QDate(2026, 12, 1));
        QCOMPARE(v->Fecha(1)->date(), QDate(2026, 12, 31));
        QCOMPARE(v->Fg1->texto(0, col), caption);
        QCOMPARE(columna(*v->Fg1, col), textos);
        // The window keeps its row count as text in Tag; here it has to agree with the rows in the
        // grid, and the tests that follow rely on it alone.
        QCOMPARE(v->Tag, QString::number(textos.size()));
    }

    // A filter's rows: a box's text or a list's item, the rows, the box
    // after the run.
    void filtros_data()
    {
        // Each row uses either a text box or a list and gives -1 for the one it leaves alone.
        // "queda" is the text the box should hold after the run, which shows whether the window
        // rewrote what was typed.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("lista");
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<int>("filas");
        // Zero means no condition: all three purchases of December remain.
        QTest::newRow("proveedor 0") << "rptCompras" << 0 << 0 << "0" << -1 << ""
                                     << "0" << 3;
        // Text that is not a number becomes 0 in the box and so filters nothing.
        QTest::newRow("proveedor abc") << "rptCompras" << 0 << 0 << "abc" << -1 << ""
                                       << "0" << 3;
        // BETA has only C-2 in December; C-4 is also its purchase but falls on 1 January.
        QTest::newRow("proveedor 2") << "rptCompras" << 0 << 0 << "2" << -1 << ""
                                     << "2" << 1;
        // A negative number still in the box applies no condition and stays
        // as typed; only leaving the box makes it positive.
        QTest::newRow("proveedor negativo") << "rptCompras" << 0 << 0 << "-2" << -1 << ""
                                            << "-2" << 3;
        // Minus zero is still zero, so unlike -2 it is rewritten, as "0".
        QTest::newRow("proveedor -0") << "rptCompras" << 0 << 0 << "-0" << -1 << ""
                                      << "0" << 3;
        // The leading digits count and the rest is dropped: "2a" becomes 2 and filters like it.
        QTest::newRow("proveedor 2a") << "rptCompras" << 0 << 0 << "2a" << -1 << ""
                                      << "2" << 1;
        // In the payments window box 0 is the supplier and box 1 the bank; the rule for negative
        // numbers is the same in both.
        QTest::newRow("banco negativo") << "rptCxP" << 0 << 1 << "-1" << -1 << ""
                                        << "-1" << 3;
        QTest::newRow("pagos proveedor negativo") << "rptCxP" << 2 << 0 << "-2" << -1 << ""
                                                  << "-2" << 2;
        QTest::newRow("contrarecibos proveedor negativo") << "rptContraRecibos" << 0 << 0 << "-2" << -1 << ""
                                                          << "-2" << 1;
        QTest::newRow("notas proveedor negativo") << "rptNotasProveedores" << 1 << 0 << "-1" << -1 << ""
                                                  << "-1" << 2;
        QTest::newRow("comprados proveedor negativo") << "rptProductosComprados" << 0 << 0 << "-2" << -1 << ""
                                                      << "-2" << 3;
        // A positive number is applied even if no supplier has it: the result is empty and the box
        // keeps the 77.
        QTest::newRow("proveedor desconocido") << "rptCompras" << 0 << 0 << "77" << -1 << ""
                                               << "77" << 0;
        QTest::newRow("tipo servicio") << "rptCompras" << 0 << -1 << "" << 0 << "SERVICIO"
                                       << "" << 1;
        // A type in the fixed list that no purchase has: the run still succeeds and the count is
        // 0.
        QTest::newRow("tipo taller") << "rptCompras" << 0 << -1 << "" << 0 << "TALLER"
                                     << "" << 0;
        QTest::newRow("status baja") << "rptCompras" << 0 << -1 << "" << 1 << "BAJA"
                                     << "" << 1;
        QTest::newRow("status liquidada") << "rptCompras" << 0 << -1 << "" << 1 << "LIQUIDADA"
                                          << "" << 1;
        QTest::newRow("ordenes servicio") << "rptOrdenesCompra" << 0 << -1 << "" << 0 << "SERVICIO"
                                          << "" << 1;
        QTest::newRow("ordenes backorder") << "rptOrdenesCompra" << 0 << -1 << "" << 1 << "BACKORDER"
                                           << "" << 1;
        // Neither order is cancelled, so the filter gives an empty result and not an error.
        QTest::newRow("ordenes baja") << "rptOrdenesCompra" << 0 << -1 << "" << 1 << "BAJA"
                                      << "" << 0;
        // Three lines: one of the cancelled X-3 and two of X-1.
        QTest::newRow("banco 1") << "rptCxP" << 0 << 1 << "1" << -1 << ""
                                 << "1" << 3;
        // X-2 does carry bank 9, but a payment whose bank has no row is not listed, so asking for
        // that very number finds nothing either.
        QTest::newRow("banco sin fila") << "rptCxP" << 0 << 1 << "9" << -1 << ""
                                        << "9" << 0;
        // The only payment to supplier 2 is X-2, which its bank leaves out.
        QTest::newRow("pagos proveedor 2") << "rptCxP" << 2 << 0 << "2" << -1 << ""
                                           << "2" << 0;
        // Supplier 2 has a cancelled counter-receipt in December and another one in January, so
        // none is left in the period.
        QTest::newRow("contrarecibos proveedor 2") << "rptContraRecibos" << 0 << 0 << "2" << -1 << ""
                                                   << "2" << 0;
        QTest::newRow("notas proveedor 1") << "rptNotasProveedores" << 1 << 0 << "1" << -1 << ""
                                           << "1" << 2;
        // "BAJA" ranks only the cancelled purchase; a warehouse leaves
        // "GASTOS" out.
        QTest::newRow("comprados baja") << "rptProductosComprados" << 0 << -1 << "" << 1 << "BAJA"
                                        << "" << 1;
        // The purchases whose movement is ALMACEN1 leave C-1 only, since C-2 went to GASTOS: P1
        // and P2 of ACME, two rows.
        QTest::newRow("comprados almacen1") << "rptProductosComprados" << 0 << -1 << "" << 0 << "ALMACEN1"
                                            << "" << 2;
        QTest::newRow("comprados almacen2") << "rptProductosComprados" << 0 << -1 << "" << 0 << "ALMACEN2"
                                            << "" << 0;
        // Only P2 from C-2; C-4 would add P1 but is dated in January.
        QTest::newRow("comprados proveedor 2") << "rptProductosComprados" << 0 << 0 << "2" << -1 << ""
                                               << "2" << 1;
    }
    // Sets one filter on a window that abrir has already filled, runs it again and compares the
    // box and the count. The box is read after the run because it is the run that rewrites the
    // text.
    void filtros()
    {
        QFETCH(QString, ventana);
        QFETCH(int, opcion);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(int, lista);
        QFETCH(QString, elemento);
        QFETCH(QString, queda);
        QFETCH(int, filas);
        auto v = abrir(ventana, opcion);
        if (caja >= 0)
            v->Datos(caja)->setText(texto);
        if (lista >= 0) {
            const int i = v->Combo(lista)->findText(elemento);
            QVERIFY(i > 0);
            v->Combo(lista)->setCurrentIndex(i);
        }
        QVERIFY(v->ejecutar(false));
        if (caja >= 0)
            QCOMPARE(v->Datos(caja)->text(), queda);
        QCOMPARE(v->Tag, QString::number(filas));
    }

    // The period: a document on the last day with a time of day counts, one
    // on the day after only once the period takes it in.
    void periodo_data()
    {
        // Two counts for each window: one for the period it opens with, one after its end moves to
        // 1 January.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("diciembre");
        QTest::addColumn<int>("conEnero");
        // C-2, at 17:45 on 31 December, is already among the first three; C-4 of 1 January is the
        // fourth.
        QTest::newRow("compras") << "rptCompras" << 3 << 4;
        QTest::newRow("contrarecibos") << "rptContraRecibos" << 1 << 2;
        // No order is dated in January, so widening the period adds nothing. O-2, at 9:00 on the
        // 31st, is counted from the start.
        QTest::newRow("ordenes") << "rptOrdenesCompra" << 2 << 2;
        // No payment is dated in January either. The three are the lines of X-1 and X-3, as X-2 is
        // left out for its bank and not for its date.
        QTest::newRow("pagos") << "rptCxP" << 3 << 3;
    }
    // Reads the first count straight after opening, which shows that the window runs by itself,
    // then moves only the final date and runs it again.
    void periodo()
    {
        QFETCH(QString, ventana);
        QFETCH(int, diciembre);
        QFETCH(int, conEnero);
        auto v = abrir(ventana);
        QCOMPARE(v->Tag, QString::number(diciembre));
        v->Fecha(1)->setDate(QDate(2027, 1, 1));
        QVERIFY(v->ejecutar(false));
        QCOMPARE(v->Tag, QString::number(conEnero));
    }

    // The fixed lists, and the headings centred where the window centres
    // them: every one of the counter-receipts, the purchases and the orders,
    // the payments' notes and reasons.
    void listasYEncabezados_data()
    {
        // Each row ties two separate checks together: the entries of one list, and the alignment
        // of one column's heading. A window has several rows where more than one list or heading
        // matters.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("lista");
        QTest::addColumn<QStringList>("elementos");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("encabezado");
        using namespace AlineacionRejilla;
        QTest::newRow("pagos") << "rptCxP" << 9
                               << QStringList{"AGRUPAR x PROVEEDOR", "AGRUPAR x BANCO", "RELACION DE PAGOS"} << 14
                               << Centro;
        // The same list as above, to check a second heading: column 3 stays on the left while
        // column 14 is centred.
        QTest::newRow("pagos proveedor") << "rptCxP" << 9
                                         << QStringList{"AGRUPAR x PROVEEDOR", "AGRUPAR x BANCO", "RELACION DE PAGOS"}
                                         << 3 << Izquierda;
        QTest::newRow("contrarecibos") << "rptContraRecibos" << 9 << QStringList{"RESUMEN", "DETALLES"} << 3 << Centro;
        QTest::newRow("notas") << "rptNotasProveedores" << 9 << QStringList{"RESUMEN", "DETALLES"} << 5 << Izquierda;
        QTest::newRow("tipos de compra") << "rptCompras" << 0
                                         << QStringList{"TODOS",  "LPA",      "POL",     "MAN",     "ESPECIAL",
                                                        "OPROV",  "CLIENTE",  "DIRECTA", "CAMPAÑA", "SERVICIO",
                                                        "TALLER", "COLISION", "GARANTIA"}
                                         << 3 << Centro;
        QTest::newRow("status de compra")
            << "rptCompras" << 1 << QStringList{"TODOS", "POR PAGAR", "LIQUIDADA", "BAJA"} << 3 << Centro;
        QTest::newRow("status de orden") << "rptOrdenesCompra" << 1
                                         << QStringList{"TODOS", "POR SURTIR", "SURTIDO", "BACKORDER", "BAJA"} << 3
                                         << Centro;
        QTest::newRow("almacenes") << "rptProductosComprados" << 0
                                   << QStringList{"TODOS", "ALMACEN1", "ALMACEN2", "ALMACEN3"} << 2 << Izquierda;
        QTest::newRow("agrupaciones") << "rptProductosComprados" << 9
                                      << QStringList{"POR MARCAS", "POR LINEAS", "POR PROVEEDORES", "POR CODIGOS"} << 1
                                      << Centro;
    }
    // Compares the entries in order, not as a set: the tests pick an option by its position, so a
    // list in another order would run a different report. The first entry must also be the one
    // selected on opening.
    void listasYEncabezados()
    {
        QFETCH(QString, ventana);
        QFETCH(int, lista);
        QFETCH(QStringList, elementos);
        QFETCH(int, col);
        QFETCH(int, encabezado);
        auto v = abrir(ventana);
        QStringList items;
        for (int i = 0; i < v->Combo(lista)->count(); ++i)
            items << v->Combo(lista)->itemText(i);
        QCOMPARE(items, elementos);
        QCOMPARE(v->Combo(lista)->currentIndex(), 0);
        QCOMPARE(v->Fg1->alineacionFija(col), encabezado);
    }

    // The check box ranks the products by total instead of by quantity. In the option by brands,
    // P1 from ACME totals 116 + 116 = 232 and P2 totals 116 from each supplier; by quantity BETA's
    // P2, with 4 pieces, would come before ACME's, with 1.
    void ordenarPorTotal()
    {
        auto v = abrir(QStringLiteral("rptProductosComprados"));
        // The check box belongs to the derived class and abrir returns the base. The cast is
        // unchecked, so it holds only because the name asked for above gives exactly this window.
        auto *p = static_cast<RptProductosComprados *>(v.get());
        QVERIFY(!p->Checar->isChecked());
        p->Checar->setChecked(true);
        QVERIFY(v->ejecutar(false));
        // 232 first; the two of 116 by supplier.
        QCOMPARE(columna(*v->Fg1, 11), (QStringList{"232.00", "116.00", "116.00"}));
        // Column 1 is the supplier's number in the option by brands. In the option by codes, run
        // below, the same column holds the product's code.
        QCOMPARE(columna(*v->Fg1, 1), (QStringList{"1", "1", "2"}));
        // By code it stays ranked by quantity.
        v->Combo(9)->setCurrentIndex(3);
        QVERIFY(v->ejecutar(false));
        QCOMPARE(columna(*v->Fg1, 1), (QStringList{"P1", "P2"}));
    }

    // Each option's print-out: its layout, title, groups, group sums and
    // report totals.
    void impresiones_data()
    {
        // The three lists hold the printed texts of one kind of band each, over the whole document
        // and in printing order. With two groups the sums of the second simply follow those of the
        // first, so the number of texts is checked along with their values.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<QStringList>("sumasGrupo");
        QTest::addColumn<QStringList>("totales");
        // The default period as the titles print it; each title below ends with it.
        const QString periodo = QStringLiteral("DE LA FECHA 01 dic 2026 A LA FECHA 31 dic 2026");
        // BETA's only payment is from a bank with no row: no group.
        QTest::newRow("PrnCxP1") << "rptCxP" << 0 << "PrnCxP1"
                                 << "RELACION DE PAGOS POR PROVEEDORES " + periodo
                                 << QStringList{"ACME  ( 1 )", "1,000.00"} << QStringList{"150.00"}
                                 << QStringList{"150.00", "1,000.00", "TOTALES :"};
        // BANORTE's group holds X-1 and the cancelled X-3: 150 + 0.
        QTest::newRow("PrnCxP2") << "rptCxP" << 1 << "PrnCxP2"
                                 << "RELACION DE PAGOS POR BANCOS " + periodo << QStringList{"BANORTE  ( 1 )"}
                                 << QStringList{"150.00"} << QStringList{"150.00", "TOTALES :"};
        // This layout has no groups, so both group lists have to come out empty and only the
        // report's total remains.
        QTest::newRow("PrnCxP3") << "rptCxP" << 2 << "PrnCxP3"
                                 << "RELACION DE PAGOS DE PROVEEDORES " + periodo << QStringList{} << QStringList{}
                                 << QStringList{"150.00", "TOTALES :"};
        QTest::newRow("PrnContraRecibo1") << "rptContraRecibos" << 0 << "PrnContraRecibo1"
                                          << "RELACION DE CONTRARECIBOS " + periodo << QStringList{} << QStringList{}
                                          << QStringList{"500.00", "48.00", "548.00", "TOTALES :"};
        // The name ends in a space, as the group heading prints it. The comparison is exact, so
        // the space has to stay in the expected text.
        QTest::newRow("PrnContraRecibo2")
            << "rptContraRecibos" << 1 << "PrnContraRecibo2"
            << "DETALLES DE CONTRARECIBOS " + periodo << QStringList{"ACME ( 1 ) "}
            << QStringList{"500.00", "48.00", "548.00"} << QStringList{"500.00", "48.00", "548.00", "TOTALES :"};
        QTest::newRow("PrnNotasProveedor1")
            << "rptNotasProveedores" << 0 << "PrnNotasProveedor1"
            << "RESUMEN DE NOTAS DE CREDITO POR PROVEEDORES " + periodo << QStringList{"ACME ( 1 ) "}
            << QStringList{"50.00", "0.00", "50.00", "8.00", "58.00"}
            << QStringList{"50.00", "0.00", "50.00", "8.00", "58.00", "TOTALES"};
        QTest::newRow("PrnNotasProveedor2")
            << "rptNotasProveedores" << 1 << "PrnNotasProveedor2"
            << "DETALLES DE NOTAS DE CREDITO POR PROVEEDORES " + periodo << QStringList{"ACME ( 1 ) "}
            << QStringList{"50.00", "0.00", "50.00", "8.00", "58.00"}
            << QStringList{"50.00", "0.00", "50.00", "8.00", "58.00", "TOTALES"};
        // Five amounts for ACME, then five for BETA. The cancelled C-3 belongs to ACME's group but
        // adds 0, so ACME's total is C-1's 348; with BETA's 116 the report comes to 464.
        QTest::newRow("PrnCompras1") << "rptCompras" << 0 << "PrnCompras1"
                                     << "RELACION DE COMPRAS POR PROVEEDOR " + periodo
                                     << QStringList{"ACME ( 1 ) ", "BETA ( 2 ) "}
                                     << QStringList{"300.00", "0.00", "300.00", "48.00", "348.00",
                                                    "100.00", "0.00", "100.00", "16.00", "116.00"}
                                     << QStringList{"400.00", "0.00", "400.00", "64.00", "464.00", "TOTALES :"};
        // Pieces and totals. ACME has 2 + 1 + 3 = 6 pieces in C-1 and 5 more in the cancelled C-3,
        // 11 in all with no amount for the last five; BETA adds 4 for a report total of 15.
        QTest::newRow("PrnCompras2") << "rptCompras" << 1 << "PrnCompras2"
                                     << "DETALLES DE COMPRAS POR PROVEEDOR " + periodo
                                     << QStringList{"ACME ( 1 ) ", "BETA ( 2 ) "}
                                     << QStringList{"11.00", "348.00", "4.00", "116.00"}
                                     << QStringList{"15.00", "464.00", "TOTALES :"};
        // The last figure of each four is what is still owed: 348 - 100 = 248 for ACME, 116 - 116
        // = 0 for BETA, and 464 - 216 = 248 for the report.
        QTest::newRow("PrnCompras3") << "rptCompras" << 2 << "PrnCompras3"
                                     << "RELACION DE COMPRAS Y SALDOS POR PROVEEDOR " + periodo
                                     << QStringList{"ACME ( 1 ) ", "BETA ( 2 ) "}
                                     << QStringList{"348.00", "100.00", "0.00", "248.00",
                                                    "116.00", "116.00", "0.00", "0.00"}
                                     << QStringList{"464.00", "216.00", "0.00", "248.00", "TOTALES :"};
        // O-1 for ACME and O-2 for BETA. The order without lines counts here because this layout
        // is built from the headers: 232 + 116 = 348.
        QTest::newRow("PrnOrdenesCompra1")
            << "rptOrdenesCompra" << 0 << "PrnOrdenesCompra1"
            << "RELACION DE ORDENES DE COMPRA POR PROVEEDOR " + periodo << QStringList{"ACME ( 1 ) ", "BETA ( 2 ) "}
            << QStringList{"200.00", "0.00", "200.00", "32.00", "232.00", "100.00", "0.00", "100.00", "16.00", "116.00"}
            << QStringList{"300.00", "0.00", "300.00", "48.00", "348.00", "TOTALES :"};
        // The order without lines heads no group.
        QTest::newRow("PrnOrdenesCompra2")
            << "rptOrdenesCompra" << 1 << "PrnOrdenesCompra2"
            << "DETALLES DE ORDENES DE COMPRA POR PROVEEDOR " + periodo << QStringList{"ACME ( 1 ) "}
            << QStringList{"5.00", "10.00", "232.00"} << QStringList{"5.00", "10.00", "232.00", "TOTALES :"};
    }
    // Prints through the keyboard as a user would, with Ctrl+1 on the grid, and checks the
    // paginated document behind the preview, not its picture. Only the first page is searched for
    // the heading controls, while the group and total bands are gathered from the whole document.
    // The purchased products have no rows here; entregaComprados covers them.
    void impresiones()
    {
        QFETCH(QString, ventana);
        QFETCH(int, opcion);
        QFETCH(QString, layout);
        QFETCH(QString, titulo);
        QFETCH(QStringList, grupos);
        QFETCH(QStringList, sumasGrupo);
        QFETCH(QStringList, totales);
        auto v = abrir(ventana, opcion);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        const QList<FrmVistaReporte *> vistas = VistasReporte(true);
        // There must be exactly one: none would make first() invalid, and more than one would mean
        // a preview left over or opened twice.
        QCOMPARE(vistas.size(), 1);
        FrmVistaReporte *vista = vistas.first();
        QCOMPARE(vista->nombre(), layout);
        const DocumentoReporte &doc = vista->documento();
        // The two note layouts and the plain list of payments are printed on a landscape page, the
        // others upright.
        const bool horizontal = layout.startsWith(QLatin1String("PrnNotas")) || layout == QLatin1String("PrnCxP3");
        QCOMPARE(doc.orientacion, horizontal ? OrientacionReporte::Horizontal : OrientacionReporte::Vertical);
        const PaginaReporte &p = doc.paginas.first();
        QCOMPARE(p.deControl(QStringLiteral("Titulo1"))->texto, titulo);
        QCOMPARE(p.deControl(QStringLiteral("EMPRESA"))->texto, layout.startsWith(QLatin1String("PrnCxP"))
                                                                    ? QStringLiteral("COMERCIAL DEL BAJIO SA DE CV")
                                                                    : QStringLiteral("EL BAJIO"));
        QCOMPARE(p.deControl(QStringLiteral("Emitio"))->texto, QStringLiteral("CAJA1\\ADMINISTRADOR"));
        QCOMPARE(TextosDeBanda(doc, BandaReporte::EncabezadoGrupo), grupos);
        QCOMPARE(TextosDeBanda(doc, BandaReporte::PieGrupo), sumasGrupo);
        QCOMPARE(TextosDeBanda(doc, BandaReporte::PieReporte), totales);
    }

    // Each option's print rows read in one statement: the same groups,
    // lines and values, in the same order, as its hierarchical command read
    // whole (each line's row carrying its group's values after its own).
    void filasEnUnaLectura_data()
    {
        using Comando = ComandoJerarquico (*)(int, const FiltrosCompras &);
        using Lectura = LecturaCompartidaCompras (*)(int, const FiltrosCompras &);
        // Function pointers as columns let one test body serve all the reports. QFETCH requires
        // the type of the column, so the two aliases must stay the same here and in
        // filasEnUnaLectura.
        QTest::addColumn<Comando>("comando");
        QTest::addColumn<Lectura>("lectura");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<int>("grupos");
        // Takes the pair of functions that must agree and the number of groups expected, 0 for an
        // option whose rows are not grouped.
        const auto fila = [](const char *nombre, Comando c, Lectura l, int opcion, int grupos) {
            QTest::newRow(nombre) << c << l << opcion << grupos;
        };
        fila("pagos por proveedor", ComandoCxP, LecturaCxP, 0, 1);
        fila("pagos por banco", ComandoCxP, LecturaCxP, 1, 1);
        // 0 says that the option has no groups, not that it has no rows; the test asks for at
        // least one row in any case.
        fila("relacion de pagos", ComandoCxP, LecturaCxP, 2, 0);
        fila("contrarecibos resumen", ComandoContraRecibos, LecturaContraRecibos, 0, 0);
        fila("contrarecibos detalles", ComandoContraRecibos, LecturaContraRecibos, 1, 1);
        fila("notas resumen", ComandoNotasProveedor, LecturaNotasProveedor, 0, 1);
        fila("notas detalles", ComandoNotasProveedor, LecturaNotasProveedor, 1, 1);
        fila("compras relacion", ComandoCompras, LecturaCompras, 0, 2);
        fila("compras detalles", ComandoCompras, LecturaCompras, 1, 2);
        fila("compras saldos", ComandoCompras, LecturaCompras, 2, 2);
        fila("ordenes relacion", ComandoOrdenesCompra, LecturaOrdenesCompra, 0, 2);
        // One group against the two of the list above: BETA's only order has no lines.
        fila("ordenes detalles", ComandoOrdenesCompra, LecturaOrdenesCompra, 1, 1);
        // Two groups because the brands are told apart by number; by name there would be a single
        // FORD. Both products share the line MOTOR, hence one group in the next option.
        fila("comprados por marcas", ComandoComprados, LecturaComprados, 0, 2);
        fila("comprados por lineas", ComandoComprados, LecturaComprados, 1, 1);
        fila("comprados por proveedores", ComandoComprados, LecturaComprados, 2, 2);
        fila("comprados por codigos", ComandoComprados, LecturaComprados, 3, 0);
    }
    // Reads the same report in two ways straight from the database, without a window, and compares
    // them cell by cell. The hierarchical command is the reference and the single statement is
    // what is being checked.
    void filasEnUnaLectura()
    {
        using Comando = ComandoJerarquico (*)(int, const FiltrosCompras &);
        using Lectura = LecturaCompartidaCompras (*)(int, const FiltrosCompras &);
        QFETCH(Comando, comando);
        QFETCH(Lectura, lectura);
        QFETCH(int, opcion);
        QFETCH(int, grupos);
        // Only the period is set, the same December the windows open with; the other filters keep
        // their initial values.
        FiltrosCompras f;
        f.desde = QDate(2026, 12, 1);
        f.hasta = QDate(2026, 12, 31);
        const FilasReporte todo(LeerComandoJerarquico(bd(), comando(opcion, f)));
        const FilasReporte una = FilasDeLectura(bd(), lectura(opcion, f));
        QCOMPARE(una.columnas(), todo.columnas());
        QCOMPARE(una.filas(), todo.filas());
        QCOMPARE(una.capitulos(), todo.capitulos());
        // filas() counts groups only if the rows have children; otherwise they are the lines
        // themselves and the number to compare is 0. The check after it keeps two empty results
        // from passing as equal.
        QCOMPARE(una.tieneHijos() ? una.filas() : 0, grupos);
        QVERIFY(una.filas() >= 1);
        for (int r = 0; r < todo.filas(); ++r) {
            QCOMPARE(una.fila(r), todo.fila(r));
            if (!todo.tieneHijos())
                continue;
            const FilasReporte &a = todo.hijos(r);
            const FilasReporte &b = una.hijos(r);
            QCOMPARE(b.columnas(), a.columnas());
            QCOMPARE(b.filas(), a.filas());
            // A group without lines is not allowed in either reading, in line with BETA missing
            // from the details of the orders.
            QVERIFY(b.filas() >= 1);
            // The single statement returns the group's values after those of the line, so only the
            // first part of its row, as wide as the reference, is compared. The group's own values
            // were compared just above, through fila(r).
            for (int h = 0; h < a.filas(); ++h)
                QCOMPARE(b.fila(h).mid(0, a.columnas().size()), a.fila(h));
        }
    }

    // Ctrl+1 reads its rows once for the grid and the print: the grid then
    // shows what F5's statement shows (captions, widths, alignments,
    // formats, cells, the row count), from the print's rows.
    void rejillaDeLaImpresionComoLaDeF5_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("opcion");
        // Each window with the number of its options, which gives 3 + 2 + 2 + 3 + 2 + 4 = 16 rows.
        // An option added to a window has to be counted here too, or it is not tested.
        for (const auto &[ventana, opciones] :
             {std::pair{"rptCxP", 3}, std::pair{"rptContraRecibos", 2}, std::pair{"rptNotasProveedores", 2},
              std::pair{"rptCompras", 3}, std::pair{"rptOrdenesCompra", 2}, std::pair{"rptProductosComprados", 4}})
            for (int o = 0; o < opciones; ++o)
                QTest::addRow("%s %d", ventana, o) << QString::fromLatin1(ventana) << o;
    }
    // Runs the same option twice in one window, first for the screen only and then with the print,
    // and compares two snapshots of the grid. enMemoria() tells the two sources apart: false after
    // the first run and true after the second, which proves that the grid was really refilled from
    // the rows of the print.
    void rejillaDeLaImpresionComoLaDeF5()
    {
        QFETCH(QString, ventana);
        QFETCH(int, opcion);
        auto v = abrir(ventana, opcion);
        // Flattens the grid into a list of texts: the row count, then width, alignments and format
        // of each column, then every cell with the heading row included. Column 0 is left out. It
        // reads the window anew at each call, so the same lambda serves before and after the
        // print.
        const auto foto = [&] {
            const Rejilla &g = *v->Fg1;
            QStringList r{v->Tag};
            for (int c = 1; c < g.columnas(); ++c)
                r << QStringLiteral("%1|%2|%3|%4")
                         .arg(g.anchoColumna(c))
                         .arg(g.alineacionColumna(c))
                         .arg(g.alineacionFija(c))
                         .arg(g.formatoColumna(c));
            for (int f = 0; f < g.filas(); ++f)
                for (int c = 1; c < g.columnas(); ++c)
                    r << g.textoMostrado(f, c);
            return r;
        };
        QVERIFY(v->ejecutar(false));
        QVERIFY(!v->Fg1->modelo()->lectura()->enMemoria());
        const QStringList deF5 = foto();
        // The row count, one text per column for its format and one per column for its heading
        // make 1 + 2 * (columns - 1) texts, for example 23 with 12 columns. Anything above that is
        // data, so two empty grids cannot pass as equal.
        QVERIFY(deF5.size() > 1 + 2 * (v->Fg1->columnas() - 1));
        QVERIFY(v->ejecutar(true));
        QCOMPARE(VistasReporte(true).size(), 1);
        QVERIFY(v->Fg1->modelo()->lectura()->enMemoria());
        QCOMPARE(foto(), deF5);
    }

    // The most-purchased products go to the most-sold products' layouts by
    // name, with their title and a command whose groups relate by number:
    // the two brands named FORD each keep their own products.
    void entregaComprados_data()
    {
        // "codigos" holds one list of products for each group, in the order of "grupos". An option
        // without groups has a single list, for the main rows.
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<QList<QStringList>>("codigos");
        const QString periodo = QStringLiteral("DE LA FECHA 01 dic 2026 A LA FECHA 31 dic 2026");
        // P2 is listed twice in its group because its rows are kept by supplier, with 4 pieces
        // from BETA and 1 from ACME. If the groups were related by name, both would hold all three
        // products.
        QTest::newRow("marcas") << 0 << "PrnVendidas1"
                                << "PRODUCTOS MAS COMPRADOS POR MARCAS " + periodo << QStringList{"FORD", "FORD"}
                                << QList<QStringList>{{"P1"}, {"P2", "P2"}};
        QTest::newRow("lineas") << 1 << "PrnVendidas2"
                                << "PRODUCTOS MAS COMPRADOS POR LINEAS " + periodo << QStringList{"MOTOR"}
                                << QList<QStringList>{{"P1", "P2", "P2"}};
        // Grouped by supplier each product appears once in its group: P1 and P2 for ACME, P2 for
        // BETA.
        QTest::newRow("proveedores") << 2 << "PrnVendidas3"
                                     << "PRODUCTOS MAS COMPRADOS POR PROVEEDORES " + periodo
                                     << QStringList{"ACME", "BETA"} << QList<QStringList>{{"P1", "P2"}, {"P2"}};
        // No groups, and the suppliers are merged, so P2 appears once.
        QTest::newRow("codigos") << 3 << "PrnVendidas4"
                                 << "PRODUCTOS MAS COMPRADOS POR CODIGOS " + periodo << QStringList{}
                                 << QList<QStringList>{{"P1", "P2"}};
    }
    // Checks what the window hands over for printing, its layout name, title and command, and then
    // runs that command on the database to see the groups and products it would give to the
    // layout.
    void entregaComprados()
    {
        QFETCH(int, opcion);
        QFETCH(QString, layout);
        QFETCH(QString, titulo);
        QFETCH(QStringList, grupos);
        QFETCH(QList<QStringList>, codigos);
        auto v = abrir(QStringLiteral("rptProductosComprados"), opcion);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(v->layoutEntregado, layout);
        QCOMPARE(v->datosEntregados.Titulo, titulo);
        const ConjuntoJerarquico c = LeerComandoJerarquico(bd(), v->datosEntregados.Comando);
        // Collects the product codes of a result. The column is found without regard to case, as
        // column names may be spelt either way. If there is none, k stays at -1 and value() gives
        // empty texts, so the comparison fails instead of reading out of range.
        const auto codigosDe = [](const ConjuntoJerarquico &filas) {
            QStringList r;
            const int i = filas.columnas.indexOf(QStringLiteral("codigo"), 0);
            int k = -1;
            for (int j = 0; j < filas.columnas.size(); ++j)
                if (filas.columnas.at(j).compare(QLatin1String("Codigo"), Qt::CaseInsensitive) == 0)
                    k = j;
            Q_UNUSED(i);
            for (const QVariantList &f : filas.filas)
                r << f.value(k).toString();
            return r;
        };
        // Without groups the products are the main rows of the result; with groups the main rows
        // are the groups and the products hang below them.
        if (grupos.isEmpty()) {
            QCOMPARE(codigosDe(c), codigos.first());
        } else {
            QStringList nombres;
            int n = -1;
            for (int j = 0; j < c.columnas.size(); ++j)
                if (c.columnas.at(j).compare(QLatin1String("Nombre"), Qt::CaseInsensitive) == 0)
                    n = j;
            for (const QVariantList &f : c.filas)
                nombres << f.value(n).toString();
            QCOMPARE(nombres, grupos);
            // The children sit in a single chapter, one set for each main row and in the same
            // order, so hijos.at(g) belongs to the group named in grupos.at(g).
            QCOMPARE(c.capitulos.size(), 1);
            QCOMPARE(c.capitulos.first().nombre, QStringLiteral("registro"));
            for (int g = 0; g < grupos.size(); ++g)
                QCOMPARE(codigosDe(c.capitulos.first().hijos.at(g)), codigos.at(g));
        }
    }

    // Follows one report to the end: it prints the preview to the PDF printer and reads the file
    // back as text with pdftotext, which has to be installed. impresiones checks the document in
    // memory; this checks what reaches the paper.
    void textoDelPdf()
    {
        auto v = abrir(QStringLiteral("rptCompras"));
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(VistasReporte(true).size(), 1);
        // The answer to the choice of printer is given beforehand, since imprimir() below runs
        // without anyone there to accept it.
        ui().aceptarImpresora(true);
        VistasReporte(true).first()->imprimir();
        const QString pdf = m_pdfs.filePath("compras.pdf");
        QVERIFY(QFileInfo::exists(pdf));
        DejarPaginasParaMirar(pdf, QStringLiteral("prncompras1"));
        // With -layout the tool keeps the texts of one printed line together, which the whole-line
        // comparisons below depend on; the final dash sends the result to standard output instead
        // of a file.
        QString texto = CorrerPrograma(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Runs of blanks become one space, so the expected lines do not depend on the width of the
        // gaps between columns. Line ends are left alone, as the text is split on them next.
        texto.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
        const QStringList lineas = texto.split(QLatin1Char('\n'));
        // Compares whole lines without the blanks at their ends. An amount missing or added
        // anywhere in a printed row therefore fails, which a search for part of the text would
        // miss.
        const auto hay = [&lineas](const QString &buscada) {
            for (const QString &l : lineas)
                if (l.trimmed() == buscada)
                    return true;
            return false;
        };
        QVERIFY(hay(QStringLiteral("EL BAJIO")));
        QVERIFY(hay(QStringLiteral("ACME ( 1 )")));
        // A full row: key, date, days of credit, type, the R and F references that compra derives
        // from the key, the five amounts and the status.
        QVERIFY(hay(QStringLiteral("C-1 01 dic 2026 30 LPA RC-1 FC-1 300.00 0.00 300.00 48.00 348.00 POR PAGAR")));
        QVERIFY(hay(QStringLiteral("C-2 31 dic 2026 15 SERVICIO RC-2 FC-2 100.00 0.00 100.00 16.00 116.00 LIQUIDADA")));
        QVERIFY(hay(QStringLiteral("C-3 10 dic 2026 0 LPA RC-3 FC-3 0.00 0.00 0.00 0.00 0.00 BAJA")));
        // The five totals are staggered over two printed lines: 400.00, 400.00 and 464.00 on the
        // first, and the 0.00 and 64.00 that belong between them on the second.
        QVERIFY(hay(QStringLiteral("TOTALES : 400.00 400.00 464.00")));
        QVERIFY(hay(QStringLiteral("0.00 64.00")));
        // Searched for anywhere in the text and not as a line of its own, because other texts may
        // be printed beside it.
        QVERIFY(texto.contains(QStringLiteral("Pagina 1 / 1")));
    }

    // Saves pictures of two windows for someone to look at. Nothing is compared with a stored
    // picture; the test fails only if a run or the saving of a file fails. The size is fixed so
    // that pictures from different runs can be laid side by side.
    void captura()
    {
        auto v = abrir(QStringLiteral("rptCompras"));
        v->resize(1024, 768);
        QVERIFY(v->ejecutar(false));
        QVERIFY(v->grab().save(CarpetaCapturas() + QStringLiteral("/rptcompras.png")));
        auto p = abrir(QStringLiteral("rptProductosComprados"));
        p->resize(1024, 768);
        QVERIFY(p->grab().save(CarpetaCapturas() + QStringLiteral("/rptproductoscomprados.png")));
    }
};

// The class uses Q_OBJECT inside a source file, so the .moc include has to stay below this line,
// after the full declaration of the class.
VELTRANO_PRUEBA(TstReportesCompras)
#include "tst_reportescompras.moc"
