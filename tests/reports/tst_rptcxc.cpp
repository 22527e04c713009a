// The collections report on a hand-computed company of each kind: a payment
// of three invoices on the first day, one with a time of day on the last,
// a cancelled one, one the day after and one the day before the period, a
// payment whose method is not in the catalogue under a bank that has no
// other payment. The rows of each choice, the group and report sums of the
// print-outs (each customer's balance once), the titles, the text of the
// PDF printer, and the warnings of an empty result, an A4 printer and a work
// folder that cannot be written.
#include "common/sesion/entorno.h"
#include "common/ventanas/impresoras.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/comandojerarquico.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/printers/impresoras.h"
#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/cobranza/rptcxc.h"
#include "reports/cobranza/sentenciascxc.h"

#include "capturas.h"
#include "dorados.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sesionprueba.h"
#include "vistasreporte.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

#include <memory>

// Drives the collections window through its seven choices and compares its grid, previews, PDF
// text and warnings with figures worked out by hand from one small data set. Qt Test calls init
// before a test row and cleanup after it, so a row starts from a new session, clock, printers and
// data. A test opens the window with abrir, picks a choice in Combo(9), then calls ejecutar or
// presses Ctrl+1 on the grid. It reads the outcome from the window's Tag and Fg1, from the
// previews that VistasReporte lists, and from the messages the scripted interface recorded.
class TstRptCxC : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<RelojFijo> m_reloj;
    // One folder serves the whole class and is removed with it, so cxc.pdf stays on disk after the
    // test that prints it.
    QTemporaryDir m_pdfs;
    // Shared with fuentesExternas, which gets it in init and lets it go in cleanup.
    std::shared_ptr<ImpresorasFalsas> m_impresoras;

    // Valid only between init and cleanup, because the session behind it is made and released
    // there.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The balance is stored as the caller gives it and is not worked out from the payments. A-1
    // keeps 600 of its 1000, although P-1, P-2 and P-0 pay 470 of it between them. The period is
    // the year of the date.
    void factura(const QString &clave, int folio, int cliente, int agente, double total, double saldo,
                 const QDate &fecha)
    {
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{"factura", clave},
                            {"serie", "A"},
                            {"folio", folio},
                            {"cliente", cliente},
                            {"agente", agente},
                            {"fecha", fecha},
                            {"total", total},
                            {"saldo", saldo},
                            {"esquema", "CFDI"},
                            {"status", "POR COBRAR"},
                            {"periodo", fecha.year()}});
    }

    // The header amount and the line amounts are written separately, and nothing here makes them
    // agree. P-3 relies on that: its header says 40 while its one line holds 0, so a test can tell
    // whether a report adds headers or lines. A reason for cancelling is stored only when the
    // status is BAJA.
    void pago(const QString &clave, int folio, const QDateTime &fecha, int cliente, int metodo, int banco, double abono,
              const QList<std::pair<QString, double>> &lineas, const QString &status = QStringLiteral("ALTA"))
    {
        InsertarFilaValida(bd(), QStringLiteral("cxc"),
                           {{"pago", clave},
                            {"serie", "A"},
                            {"folio", folio},
                            {"fecha", fecha},
                            {"cliente", cliente},
                            {"metodo", metodo},
                            {"banco", banco},
                            {"abono", abono},
                            {"anotacion", QStringLiteral("NOTA %1").arg(clave)},
                            {"status", status},
                            {"motivo de baja", status == QLatin1String("BAJA") ? "ERROR DE CAPTURA" : ""},
                            {"periodo", fecha.date().year()}});
        // Lines are numbered from 1 in the order of the list, and they repeat the customer and the
        // full date and time of the header.
        int item = 0;
        for (const auto &[f, importe] : lineas)
            InsertarFilaValida(bd(), QStringLiteral("cxc detalles"),
                               {{"pago", clave},
                                {"item", ++item},
                                {"factura", f},
                                {"abono", importe},
                                {"cliente", cliente},
                                {"fecha", fecha}});
    }

    // The caller owns the window, so it closes when the test function ends. The keys of the tests
    // are sent straight to the grid, so a desktop that does not activate the window gives a
    // warning and not a failure.
    std::unique_ptr<RptCxC> abrir()
    {
        auto v = std::make_unique<RptCxC>();
        v->resize(1000, 700);
        v->show();
        v->activateWindow();
        if (!QTest::qWaitForWindowActive(v.get()))
            qWarning("sin activar");
        return v;
    }

    // Gives the column as the user sees it, formatted, without the fixed rows that hold the
    // captions. An empty grid gives an empty list.
    QStringList columna(const Rejilla &g, int c)
    {
        QStringList r;
        for (int f = g.filasFijas(); f < g.filas(); ++f)
            r << g.textoMostrado(f, c);
        return r;
    }

private Q_SLOTS:
    // In test mode QStandardPaths points to separate locations, so the user's own settings and
    // data are not touched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // The window takes its opening period from the current date. With the clock on 17 December
        // 2026 it opens on 1 to 31 December, which is the period the payments below are built
        // around.
        m_reloj = std::make_unique<RelojFijo>(QDate(2026, 12, 17), QTime(9, 30, 5));
        // The environment is shared by the whole process, so it is filled in again for each test.
        // The print-outs show these values: Nombre as the company, and Equipo and Usuario joined
        // as CAJA1\ADMINISTRADOR.
        Entorno &e = entorno();
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.empresa.Nombre = QStringLiteral("COMERCIAL DEL BAJIO SA DE CV");
        e.empresa.Empresa = QStringLiteral("EL BAJIO");
        // The PDF entry writes to the path where textoDelPdf looks for its file. The A4 entry is
        // there for avisos, which expects the report to refuse it.
        m_impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{QStringLiteral("PDF"), QSize(12240, 15840), m_pdfs.filePath("cxc.pdf"), {}},
                                  {QStringLiteral("A4"), QSize(11906, 16838), {}, {}}},
            QStringLiteral("PDF"));
        fuentesExternas().impresoras = m_impresoras;
        // The printer in use outlives a test, so it is cleared here and again in cleanup.
        // Otherwise the A4 chosen in avisos would carry over.
        FijarImpresoraEnUso(QString());

        // The balances of the two customers, 500 and 300, are the source of the 800.00 in the
        // report totals. They are independent of the balances of the invoices.
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 1}, {"nombre", "ANA"}, {"saldo", 500.0}, {"cuenta", "1105-01"}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 2}, {"nombre", "LUIS"}, {"saldo", 300.0}, {"cuenta", "1105-02"}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 7}, {"nombre", "PEDRO"}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 8}, {"nombre", "MARIA"}});
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 1}, {"nombre", "BANORTE"}, {"cuenta", "1102"}});
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 2}, {"nombre", "HSBC"}, {"cuenta", "1103"}});
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 3}, {"nombre", "SANTANDER"}});
        // Two agents share the invoices of customer 1, so the three lines of P-1 split between
        // them: 300 and 200 for agent 7, 50 for agent 8.
        factura(QStringLiteral("A-1"), 1, 1, 7, 1000, 600, QDate(2026, 11, 1));
        factura(QStringLiteral("A-2"), 2, 1, 7, 500, 0, QDate(2026, 11, 15));
        factura(QStringLiteral("A-3"), 3, 1, 8, 200, 150, QDate(2026, 12, 1));
        factura(QStringLiteral("B-1"), 4, 2, 8, 300, 300, QDate(2026, 12, 5));
        // Three invoices paid on the first day.
        pago(QStringLiteral("P-1"), 1, QDateTime(QDate(2026, 12, 1), QTime(0, 0)), 1, 2, 1, 550,
             {{"A-1", 300}, {"A-2", 200}, {"A-3", 50}});
        // The last day, late in the afternoon.
        pago(QStringLiteral("P-2"), 2, QDateTime(QDate(2026, 12, 31), QTime(17, 45)), 1, 3, 2, 100, {{"A-1", 100}});
        // Cancelled: its line holds 0.
        pago(QStringLiteral("P-3"), 3, QDateTime(QDate(2026, 12, 15), QTime(10, 0)), 2, 2, 2, 40, {{"B-1", 0}},
             QStringLiteral("BAJA"));
        // The day after and the day before the period.
        pago(QStringLiteral("P-4"), 4, QDateTime(QDate(2027, 1, 1), QTime(8, 0)), 2, 2, 1, 60, {{"B-1", 60}});
        // Even at 23:00 on the eve it must stay out, just as P-2 at 17:45 on the last day must
        // stay in. Together they show that the period runs over whole days at both ends.
        pago(QStringLiteral("P-0"), 5, QDateTime(QDate(2026, 11, 30), QTime(23, 0)), 1, 2, 1, 70, {{"A-1", 70}});
        // A method with no catalogue row, under a bank nothing else uses.
        pago(QStringLiteral("P-5"), 6, QDateTime(QDate(2026, 12, 10), QTime(12, 0)), 2, 99, 3, 10, {{"B-1", 10}});
    }

    void cleanup()
    {
        // The previews are deleted while the session, the printers and the clock still exist,
        // since those are released further down.
        qDeleteAll(VistasReporte(false));
        // Checked here so that it holds for all the tests without each one repeating it.
        QCOMPARE(ui().faltantes(), 0);
        fuentesExternas().impresoras = nullptr;
        FijarImpresoraEnUso(QString());
        m_reloj.reset();
        m_sesion.reset();
    }

    // P-3 comes before P-2 although it is dated 15 December and P-2 the 31st, so the order is not
    // by date. P-0 and P-4 fall outside the period, and P-5 is missing because its method 99 has
    // no catalogue row.
    void filasPorOpcion_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QStringList>("pagos");
        QTest::addColumn<QStringList>("abonos");
        QTest::addColumn<QString>("caption");
        QTest::newRow("clientes") << 0 << QStringList{"P-3", "P-2", "P-1", "P-1", "P-1"}
                                  << QStringList{"0.00", "100.00", "300.00", "200.00", "50.00"} << "Abono $";
        QTest::newRow("agentes") << 1 << QStringList{"P-3", "P-2", "P-1", "P-1", "P-1"}
                                 << QStringList{"0.00", "100.00", "300.00", "200.00", "50.00"} << "Abono $";
        // One row per payment with the header amount, so the cancelled P-3 shows 40.00 here,
        // against the 0.00 of its line in the rows above.
        QTest::newRow("relacion") << 4 << QStringList{"P-3", "P-2", "P-1"} << QStringList{"40.00", "100.00", "550.00"}
                                  << "Abono $";
    }
    void filasPorOpcion()
    {
        QFETCH(int, indice);
        QFETCH(QStringList, pagos);
        QFETCH(QStringList, abonos);
        QFETCH(QString, caption);
        auto v = abrir();
        // The window opens on December and the first choice.
        QCOMPARE(v->Fecha(0)->date(), QDate(2026, 12, 1));
        QCOMPARE(v->Fecha(1)->date(), QDate(2026, 12, 31));
        v->Combo(9)->setCurrentIndex(indice);
        QVERIFY(v->ejecutar(false));
        // The payment list has fewer columns than the line choices, so the amount, the reason and
        // the status sit further left: 6, 8 and 9 instead of 8, 11 and 12.
        const int colAbono = indice == 4 ? 6 : 8;
        QCOMPARE(columna(*v->Fg1, 1), pagos);
        QCOMPARE(columna(*v->Fg1, colAbono), abonos);
        QCOMPARE(v->Fg1->texto(0, colAbono), caption);
        // After a run the Tag holds the number of data rows as text, without the caption row. The
        // other tests count rows through it.
        QCOMPARE(v->Tag, QString::number(pagos.size()));
        // The cancelled payment with its status and reason.
        QCOMPARE(v->Fg1->texto(1, indice == 4 ? 9 : 12), QStringLiteral("BAJA"));
        // Row 1 is the first data row, and in these three choices that is P-3, the only cancelled
        // payment.
        QCOMPARE(v->Fg1->texto(1, indice == 4 ? 8 : 11), QStringLiteral("ERROR DE CAPTURA"));
    }

    // The boxes are 0 customer, 1 agent, 2 method and 3 bank. The queda column is the text the box
    // must hold after the run, and filas the number of rows. Without a condition the first choice
    // gives 5 rows: one of P-3, one of P-2 and three of P-1.
    void filtros_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<int>("filas");
        // The leading digits are kept, so 12a becomes customer 12, who does not exist. That gives
        // no rows, unlike abc, which becomes 0 and applies no condition.
        QTest::newRow("cliente 12a no existe") << 0 << 0 << "12a"
                                               << "12" << 0;
        QTest::newRow("cliente vacio") << 0 << 0 << ""
                                       << "0" << 5;
        // A number of 0 or less still in the box applies no condition; a
        // negative one stays as typed (leaving the box makes it positive).
        QTest::newRow("cliente negativo") << 0 << 0 << "-2"
                                          << "-2" << 5;
        QTest::newRow("cliente -0") << 0 << 0 << "-0"
                                    << "0" << 5;
        QTest::newRow("cliente abc") << 0 << 0 << "abc"
                                     << "0" << 5;
        QTest::newRow("agente negativo") << 0 << 1 << "-8"
                                         << "-8" << 5;
        QTest::newRow("metodo negativo") << 0 << 2 << "-3"
                                         << "-3" << 5;
        QTest::newRow("banco negativo") << 0 << 3 << "-1"
                                        << "-1" << 5;
        // Agent 8 has A-3, paid by P-1, and B-1, on the cancelled P-3: two lines. P-5 also pays
        // B-1 but is left out for its method.
        QTest::newRow("agente") << 0 << 1 << "8"
                                << "8" << 2;
        QTest::newRow("metodo") << 0 << 2 << "3"
                                << "3" << 1;
        // Only P-1 went into bank 1 within the period, and its three lines make the 3 rows.
        QTest::newRow("banco") << 0 << 3 << "1"
                               << "1" << 3;
        // A payment one of whose lines pays an invoice of the agent.
        QTest::newRow("relacion con agente") << 4 << 1 << "8"
                                             << "8" << 2;
    }
    void filtros()
    {
        QFETCH(int, indice);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(int, filas);
        auto v = abrir();
        v->Combo(9)->setCurrentIndex(indice);
        v->Datos(caja)->setText(texto);
        QVERIFY(v->ejecutar(false));
        // The run itself rewrites the box, as no key or change of focus is sent here.
        QCOMPARE(v->Datos(caja)->text(), queda);
        QCOMPARE(v->Tag, QString::number(filas));
    }

    // The dates are not swapped and nothing is reported: the run succeeds with 0 rows. Only the
    // print warns about an empty result, as avisos checks.
    void periodoAlReves()
    {
        auto v = abrir();
        v->Fecha(0)->setDate(QDate(2026, 12, 31));
        v->Fecha(1)->setDate(QDate(2026, 12, 1));
        QVERIFY(v->ejecutar(false));
        QCOMPARE(v->Tag, QStringLiteral("0"));
        QVERIFY(ui().mostrados().isEmpty());
    }

    // The grouped print-outs read their rows in one statement: the same
    // groups, lines and values, in the same order, as their hierarchical
    // command read whole; a line whose invoice has no agent makes a group of
    // no lines, where the command's relate leaves it.
    void filasEnUnaLectura_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("sinAgente");
        QTest::newRow("clientes") << 0 << false;
        QTest::newRow("agentes") << 1 << false;
        QTest::newRow("agentes, una factura sin agente") << 1 << true;
        QTest::newRow("metodo") << 2 << false;
        QTest::newRow("banco") << 3 << false;
        QTest::newRow("relacion") << 4 << false;
    }
    void filasEnUnaLectura()
    {
        QFETCH(int, indice);
        QFETCH(bool, sinAgente);
        // The change has to come before both reads, or they would see different data. B-1 is
        // chosen because the cancelled P-3 brings it into the period.
        if (sinAgente)
            bd().ejecutar(QStringLiteral("update facturas set agente = null where factura = ?"),
                          {QStringLiteral("B-1")});
        // Only the period is set; the other conditions keep their defaults, so both reads cover
        // the same payments.
        FiltrosCxC f;
        f.desde = QDate(2026, 12, 1);
        f.hasta = QDate(2026, 12, 31);
        // The hierarchical command is read whole and serves as the reference. FilasCxC, the
        // reading under test, must match it row by row.
        const FilasReporte comando(LeerComandoJerarquico(bd(), ComandoCxC(indice, f)));
        const FilasReporte una = FilasCxC(bd(), indice, f);
        // The payment list's rows, read once for the grid too, carry the
        // grid's name of the amount after the command's columns.
        const qsizetype m = comando.columnas().size();
        // Only the first m columns are compared, because the single reading may add its own after
        // those of the command.
        QCOMPARE(una.columnas().mid(0, m), comando.columnas());
        // Only a result without child rows gets the extra amount column at this level. In a
        // grouped one the extra columns belong to the lines, and the groups must have none.
        QCOMPARE(una.columnas().mid(m).join(QLatin1Char(',')).toLower(),
                 comando.tieneHijos() ? QString() : QStringLiteral("abono $"));
        QCOMPARE(una.filas(), comando.filas());
        // Two empty results would agree on everything, so at least two rows are required for the
        // comparison to mean something.
        QVERIFY(una.filas() >= 2);
        QCOMPARE(una.capitulos(), comando.capitulos());
        for (int r = 0; r < comando.filas(); ++r) {
            QCOMPARE(una.fila(r).mid(0, m), comando.fila(r));
            if (!comando.tieneHijos())
                continue;
            const FilasReporte &a = comando.hijos(r);
            const FilasReporte &b = una.hijos(r);
            // The lines, read once for the grid too, carry the grid's one
            // column more after the command's own.
            const qsizetype n = a.columnas().size();
            QCOMPARE(b.columnas().mid(0, n), a.columnas());
            // Two columns follow those of the command, the amount and the balance under the names
            // the grid uses.
            QCOMPARE(b.columnas().size(), n + 2);
            QCOMPARE(b.columnas().mid(n).join(QLatin1Char(',')).toLower(), QStringLiteral("abono $,saldo $"));
            // The counts are compared before the loop, which goes by the rows of the command and
            // would not notice a surplus line.
            QCOMPARE(b.filas(), a.filas());
            for (int h = 0; h < a.filas(); ++h)
                QCOMPARE(b.fila(h).mid(0, n), a.fila(h));
        }
    }

    // Ctrl+1 reads its rows once for the grid and the print: the grid then
    // shows what F5's statement shows (cells as formatted, captions,
    // widths, the row count, a sort by a column, the sum of a selection),
    // from the print's rows, with no statement of its own.
    void rejillaDeLaImpresionComoLaDeF5_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("columnaSuma");
        QTest::newRow("clientes") << 0 << 8;
        QTest::newRow("agentes") << 1 << 8;
        QTest::newRow("metodo") << 2 << 7;
        QTest::newRow("banco") << 3 << 9;
        QTest::newRow("relacion") << 4 << 6;
    }
    void rejillaDeLaImpresionComoLaDeF5()
    {
        QFETCH(int, indice);
        QFETCH(int, columnaSuma);
        QHash<int, QString> paneles;
        // Keeps the last text sent to each panel so that suma can read it. The hash is local and
        // captured by reference, so the handler is taken away at the end of the test.
        manejadores().fijarTextoPanel = [&](int panel, const QString &texto) { paneles[panel] = texto; };
        auto v = abrir();
        v->Combo(9)->setCurrentIndex(indice);
        // Flattens what the grid shows into one list: the Tag, then width, alignment and format of
        // the columns, then the text of the cells with the captions first. A single comparison
        // then covers them all. Column 0 is left out.
        const auto foto = [&] {
            const Rejilla &g = *v->Fg1;
            QStringList r{v->Tag};
            for (int c = 1; c < g.columnas(); ++c)
                r << QStringLiteral("%1|%2|%3")
                         .arg(g.anchoColumna(c))
                         .arg(g.alineacionColumna(c))
                         .arg(g.formatoColumna(c));
            // The captions without regard to case: a sort shows the field
            // names, which each kind spells in its own case.
            for (int f = 0; f < g.filas(); ++f)
                for (int c = 1; c < g.columnas(); ++c)
                    r << (f == 0 ? g.textoMostrado(f, c).toLower() : g.textoMostrado(f, c));
            return r;
        };
        // Selects the whole column below the captions and returns the text that the sum puts in
        // panel 4. The old text is removed first, so a sum that writes nothing gives an empty
        // string and not the previous result.
        const auto suma = [&] {
            v->Fg1->seleccionar(1, columnaSuma, v->Fg1->filas() - 1, columnaSuma);
            paneles.remove(4);
            SumarSeleccionRejilla(*v->Fg1);
            return paneles.value(4);
        };
        QVERIFY(v->ejecutar(false));
        // Tells the two sources apart: F5 leaves a reading that is not in memory, while Ctrl+1
        // must leave one that is. Without both checks the test could compare one path with itself.
        QVERIFY(!v->Fg1->modelo()->lectura()->enMemoria());
        const QStringList deF5 = foto();
        const QString sumaF5 = suma();
        // By the amounts paid, each line's its own.
        const int columnaOrden = indice == 4 ? 6 : 8;
        // Sorted only after the plain picture and the sum have been taken. The run that prints
        // must then bring back the unsorted order, since it is compared with deF5.
        v->Fg1->ordenar(columnaOrden, true);
        const QStringList ordenadaF5 = foto();
        QVERIFY(v->ejecutar(true));
        QCOMPARE(VistasReporte(true).size(), 1);
        QVERIFY(v->Fg1->modelo()->lectura()->enMemoria());
        QCOMPARE(foto(), deF5);
        // Two empty texts would also be equal, so this proves that a sum was really written.
        QVERIFY(sumaF5.contains(QStringLiteral("Suma = ")));
        QCOMPARE(suma(), sumaF5);
        v->Fg1->ordenar(columnaOrden, true);
        // Sorting the rows held in memory must give the same order, ties included, as sorting the
        // reading of F5.
        QCOMPARE(foto(), ordenadaF5);
        manejadores().fijarTextoPanel = nullptr;
    }

    void impresiones_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<QStringList>("sumasGrupo");
        QTest::addColumn<QStringList>("totales");
        QTest::addColumn<QString>("titulo");
        // ANA is 300 + 200 + 50 + 100 = 650, and LUIS is 0 because his only line belongs to the
        // cancelled P-3. The 800.00 is 500 + 300, one balance per customer; adding it once per
        // line would give 4 x 500 + 300 = 2300.
        QTest::newRow("clientes") << 0 << "PrnCxC1" << QStringList{"ANA  ( 1 )", "500.00", "LUIS  ( 2 )", "300.00"}
                                  << QStringList{"650.00", "0.00"} << QStringList{"650.00", "800.00", "TOTALES :"}
                                  << "RELACION DE COBRANZA POR CLIENTES DE LA FECHA 01 dic 2026 A LA FECHA 31 dic 2026";
        // PEDRO has 300 and 100 from A-1 and 200 from A-2, which make 600. MARIA has 50 from A-3
        // and 0 from B-1.
        QTest::newRow("agentes") << 1 << "PrnCxC2" << QStringList{"PEDRO  ( 7 )", "MARIA  ( 8 )"}
                                 << QStringList{"600.00", "50.00"} << QStringList{"650.00", "TOTALES :"}
                                 << "RELACION DE COBRANZA POR AGENTES DE LA FECHA 01 dic 2026 A LA FECHA 31 dic 2026";
        // P-3 also has method 2, but it adds the 0 of its line and not the 40 of its header, so
        // EFECTIVO stays at 550.
        QTest::newRow("metodo") << 2 << "PrnCxC3" << QStringList{"EFECTIVO  ( 2 )", "CHEQUE  ( 3 )"}
                                << QStringList{"550.00", "100.00"} << QStringList{"650.00", "TOTALES :"}
                                << "RELACION DE COBRANZA POR METODO DE PAGO DE LA FECHA 01 dic 2026 A LA FECHA 31 dic "
                                   "2026";
        // SANTANDER heads no group: its only payment has no method.
        QTest::newRow("banco") << 3 << "PrnCxC4" << QStringList{"BANORTE  ( 1 )", "HSBC  ( 2 )"}
                               << QStringList{"550.00", "100.00"} << QStringList{"650.00", "TOTALES :"}
                               << "RELACION DE COBRANZA POR BANCOS DE LA FECHA 01 dic 2026 A LA FECHA 31 dic 2026";
        // There are no groups, and the total adds the header amounts: 40 + 100 + 550 = 690. The
        // cancelled payment counts here, while the grouped print-outs stop at 650.
        QTest::newRow("relacion") << 4 << "PrnCxC5" << QStringList{} << QStringList{}
                                  << QStringList{"690.00", "TOTALES :"}
                                  << "RELACION DE PAGOS DE CLIENTES DE LA FECHA 01 dic 2026 A LA FECHA 31 dic 2026";
    }
    void impresiones()
    {
        QFETCH(int, indice);
        QFETCH(QString, layout);
        QFETCH(QStringList, grupos);
        QFETCH(QStringList, sumasGrupo);
        QFETCH(QStringList, totales);
        QFETCH(QString, titulo);
        auto v = abrir();
        v->Combo(9)->setCurrentIndex(indice);
        // Ctrl+1 on the grid runs the query and opens the preview in one step, so no ejecutar is
        // needed first.
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        const QList<FrmVistaReporte *> vistas = VistasReporte(true);
        QCOMPARE(vistas.size(), 1);
        FrmVistaReporte *vista = vistas.first();
        QCOMPARE(vista->nombre(), layout);
        QCOMPARE(vista->windowTitle(), QStringLiteral("Cobranza"));
        const DocumentoReporte &doc = vista->documento();
        // The payment list is the only one of these five that prints across the page.
        QCOMPARE(doc.orientacion, indice == 4 ? OrientacionReporte::Horizontal : OrientacionReporte::Vertical);
        const PaginaReporte &p = doc.paginas.first();
        QCOMPARE(p.deControl(QStringLiteral("Titulo1"))->texto, titulo);
        QCOMPARE(p.deControl(QStringLiteral("EMPRESA"))->texto, QStringLiteral("COMERCIAL DEL BAJIO SA DE CV"));
        QCOMPARE(p.deControl(QStringLiteral("Emitio"))->texto, QStringLiteral("CAJA1\\ADMINISTRADOR"));
        QCOMPARE(TextosDeBanda(doc, BandaReporte::EncabezadoGrupo), grupos);
        QCOMPARE(TextosDeBanda(doc, BandaReporte::PieGrupo), sumasGrupo);
        QCOMPARE(TextosDeBanda(doc, BandaReporte::PieReporte), totales);
        // The grid shows the same run.
        QCOMPARE(v->Tag, indice == 4 ? QStringLiteral("3") : QStringLiteral("5"));
    }

    void textoDelPdf()
    {
        auto v = abrir();
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(VistasReporte(true).size(), 1);
        // The answer for the printer dialog has to be ready before imprimir asks for it.
        ui().aceptarImpresora(true);
        VistasReporte(true).first()->imprimir();
        const QString pdf = m_pdfs.filePath("cxc.pdf");
        QVERIFY(QFileInfo::exists(pdf));
        DejarPaginasParaMirar(pdf, QStringLiteral("prncxc1"));
        // Needs the pdftotext program. With -layout the cells of a printed row stay on one text
        // line, and the final dash sends the text to standard output.
        QString texto = CorrerPrograma(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The width of the gaps depends on the layout, so runs of blanks shrink to one space. Line
        // breaks are kept, because the search goes line by line.
        texto.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
        const QStringList lineas = texto.split(QLatin1Char('\n'));
        // The whole line must match after trimming, so a missing column or an extra one on the
        // same row makes the check fail.
        const auto hay = [&lineas](const QString &buscada) {
            for (const QString &l : lineas)
                if (l.trimmed() == buscada)
                    return true;
            return false;
        };
        QVERIFY(hay(QStringLiteral("COMERCIAL DEL BAJIO SA DE CV")));
        QVERIFY(hay(QStringLiteral("ANA ( 1 ) 500.00")));
        QVERIFY(hay(QStringLiteral("LUIS ( 2 ) 300.00")));
        QVERIFY(hay(QStringLiteral("A-1 01-dic-26 7 300.00 EFECTIVO BANORTE NOTA P-1")));
        QVERIFY(hay(QStringLiteral("A-1 31-dic-26 7 100.00 CHEQUE HSBC NOTA P-2")));
        // Stands alone on its line as the sum of ANA's group; the report total comes with its
        // caption and the balances.
        QVERIFY(hay(QStringLiteral("650.00")));
        QVERIFY(hay(QStringLiteral("TOTALES : 650.00 800.00")));
        QVERIFY(texto.contains(QStringLiteral("Pagina 1 / 1")));
    }

    void dosImpresionesSeguidas()
    {
        auto v = abrir();
        v->Combo(9)->setCurrentIndex(4);
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(VistasReporte(true).size(), 1);
        // The same layout again with another customer: the new rows, in the
        // one preview of that name.
        v->Datos(0)->setText(QStringLiteral("2"));
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(VistasReporte(true).size(), 1);
        // Customer 2 also has P-4 and P-5, but one falls after the period and the other has no
        // method in the catalogue, which leaves P-3.
        QCOMPARE(DetalleReporte(VistasReporte(true).first()->documento(), QStringLiteral("Pago")),
                 QStringList{QStringLiteral("P-3")});
    }

    void avisos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("sin filas") << "vacio"
                                   << "No existen registros en la base de datos";
        QTest::newRow("impresora A4") << "a4"
                                      << "Para este modelo de impresora: A4";
    }
    void avisos()
    {
        QFETCH(QString, caso);
        QFETCH(QString, aviso);
        auto v = abrir();
        if (caso == QLatin1String("vacio"))
            v->Fecha(0)->setDate(QDate(2025, 1, 1)), v->Fecha(1)->setDate(QDate(2025, 1, 31));
        else
            FijarImpresoraEnUso(QStringLiteral("A4"));
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        // In both cases the warning takes the place of the preview, and it is the only message
        // shown.
        QCOMPARE(VistasReporte(true).size(), 0);
        QCOMPARE(ui().mostrados().size(), 1);
        // Only the beginning is compared, so the rest of the message may vary.
        QVERIFY(ui().ultimo().texto.startsWith(aviso));
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
    }

    void marcoMostrar()
    {
        auto v = abrir();
        // isHidden looks at the frame's own state, whereas isVisible would also depend on the
        // windows around it.
        QVERIFY(v->Frame2->isHidden());
        v->Combo(9)->setCurrentIndex(5);
        QVERIFY(!v->Frame2->isHidden());
        QVERIFY(v->Option2->isChecked());
        v->Combo(9)->setCurrentIndex(6);
        QVERIFY(!v->Frame2->isHidden());
        v->Combo(9)->setCurrentIndex(1);
        QVERIFY(v->Frame2->isHidden());
    }

    void comisionesEnLaRejillaYLaImpresion()
    {
        auto v = abrir();
        v->Combo(9)->setCurrentIndex(6);
        // The invoices' commissions: 3 % of, 5 % of B-1.
        bd().ejecutar(QStringLiteral("update facturas set comision = total * 0.03 where factura in ('A-1', 'A-2')"));
        // B-1 gets 15 on its total of 300. P-5 pays 10 of it, so the commission earned is 15 x 10
        // / 300 = 0.50.
        bd().ejecutar(QStringLiteral("update facturas set comision = total * 0.05 where factura = 'B-1'"));
        QTest::keyClick(v->Fg1, Qt::Key_1, Qt::ControlModifier);
        // P-1's lines of, P-2's of A-1 and P-5's of B-1 (a
        // method not in the catalogue still pays): A-3 has no commission.
        QCOMPARE(v->Tag, QStringLiteral("4"));
        QCOMPARE(v->Fg1->texto(0, 1), QStringLiteral("Item"));
        QCOMPARE(VistasReporte(true).size(), 1);
        const DocumentoReporte &doc = VistasReporte(true).first()->documento();
        QCOMPARE(TextosDeBanda(doc, BandaReporte::EncabezadoGrupo),
                 (QStringList{QStringLiteral("PEDRO"), QStringLiteral("MARIA")}));
        // An amount and a commission for each agent. PEDRO collected 600 at 3 %: 9 and 3 on the
        // two payments of A-1 and 6 on A-2, which make 18.00. MARIA has only the 10 of P-5, as A-3
        // carries no commission and the line of P-3 does not count.
        QCOMPARE(TextosDeBanda(doc, BandaReporte::PieGrupo),
                 (QStringList{QStringLiteral("600.00"), QStringLiteral("18.00"), QStringLiteral("10.00"),
                              QStringLiteral("0.50")}));
        QCOMPARE(TextosDeBanda(doc, BandaReporte::PieReporte),
                 (QStringList{QStringLiteral("610.00"), QStringLiteral("18.50"), QStringLiteral("TOTALES")}));
        // The grid shown from the print's read of the work table is F5's.
        QVERIFY(v->Fg1->modelo()->lectura()->enMemoria());
        // Row 0 is included, so the captions are compared as well as the cells.
        const auto celdas = [&] {
            QStringList r;
            for (int f = 0; f < v->Fg1->filas(); ++f)
                for (int c = 1; c < v->Fg1->columnas(); ++c)
                    r << v->Fg1->textoMostrado(f, c);
            return r;
        };
        const QStringList compartida = celdas();
        QVERIFY(v->ejecutar(false));
        QVERIFY(!v->Fg1->modelo()->lectura()->enMemoria());
        QCOMPARE(celdas(), compartida);
        // Back to a grouped choice, the grid lays its columns out again.
        v->Combo(9)->setCurrentIndex(0);
        QVERIFY(v->ejecutar(false));
        QCOMPARE(v->Fg1->texto(0, 1), QStringLiteral("Pago"));
    }

    void carpetaDeTrabajoSinPermiso()
    {
        auto v = abrir();
        v->Combo(9)->setCurrentIndex(5);
        QVERIFY(v->ejecutar(false));
        // Taken after a good run, to show later that the failed one left the row count alone.
        const QString antes = v->Tag;
        // A work folder no one may write in, root included.
        const QByteArray tmp = qgetenv("TMPDIR");
        // On Unix Qt takes its temporary folder from TMPDIR, and on Linux /proc accepts no new
        // files, whatever the user's rights.
        qputenv("TMPDIR", "/proc");
        v->ejecutar(false);
        // The variable belongs to the whole process, so it is restored before the checks: a failed
        // check returns at once and would leave /proc set for the tests that follow.
        if (tmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmp);
        // The failure gives more than one message; the one about the report must come last.
        QVERIFY(ui().mostrados().size() >= 2);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("No se pudo crear este reporte"));
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(v->Tag, antes);
    }

    // Saves a picture of the window with its rows for looking at. Only the saving is checked, not
    // the picture itself.
    void captura()
    {
        auto v = abrir();
        v->resize(1024, 768);
        QVERIFY(v->ejecutar(false));
        QVERIFY(v->grab().save(CarpetaCapturas() + QStringLiteral("/rptcxc.png")));
    }
};

// The generated moc code is included after this because a class with Q_OBJECT declared in a source
// file needs it in the same file.
VELTRANO_PRUEBA(TstRptCxC)
#include "tst_rptcxc.moc"
