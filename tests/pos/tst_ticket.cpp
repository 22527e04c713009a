/*
 * Checks the tickets of a sale from layout text to finished print run. Before each test init()
 * builds a new session, inserts the sale and replaces the program's global printers and clock with
 * fakes; cleanup() takes them down and empties the folder the tests share. Some tests call the
 * functions that build lines and compare strings, others run a whole print and then read back the
 * job files, the drawer's device file and the recorded message boxes. The last two go through the
 * handler that the sale screen uses, so they also set and restore the global point-of-sale state.
 */
#include "common/texto/formato.h"
#include "common/ventanas/impresoras.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/esquema/esquema.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ticket/formatosticket.h"
#include "pos/ticket/imprimirticket.h"
#include "pos/ticket/instalarticket.h"
#include "pos/ticket/zonasticket.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/manejadorestpv.h"

#include "alabrirse.h"
#include "filaprueba.h"
#include "sesionprueba.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include "registropruebas.h"

#include <memory>

// The ticket printing of the point of sale on fake printers: every job lands
// as a numbered file of the test's folder ("001-TICKETS.txt"), and the
// parallel port's device is a file of the same folder.
//
// The sale: note 15-T of user CAJERO, customer 1, agent 1, reference
// "MESA 4", two lines (2 x P100 at 50.00 in ZONA01, 1 x P200 at 50.00 in
// ZONA02, both at 16% VAT), subtotal 150.00, VAT 24.00, total 174.00; sold on
// 5 March 2026 at 14:30 and printed at 15:04:09.
class TstTicket : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // One folder serves the whole run of the class, not one test, so cleanup() has to empty it or
    // the jobs of one test would be listed in the next.
    QTemporaryDir m_dir;
    // Shared with fuentesExternas(), which the program reads; keeping the concrete type here lets
    // a test change the fake after init(), as zonaQueFalla() does with the job folder.
    std::shared_ptr<ImpresorasFalsas> m_impresoras;
    // The settings each test edits before it prints. init() resets them, so a change made for one
    // data row does not reach the next.
    ConfiguracionTpv m_conf;

    // Both accessors go through m_sesion, so they may be used only between init() and the reset in
    // cleanup().
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }
    // The name has no "0" in front and no ".txt", which keeps the device out of the list that
    // trabajos() returns.
    QString lpt1() const { return m_dir.filePath(QStringLiteral("lp0")); }

    // A file that cannot be opened gives a marker text instead of empty bytes. That way "the
    // drawer got nothing" (file there, empty) and "the file is not there" compare differently.
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
    }
    // A golden text of tests/data/tickets as the printer gets it.
    static QByteArray esperado(const QString &nombre)
    {
        // The macro is joined to the literal by the compiler, so it must expand to a string
        // literal. A golden file that is missing yields the marker of leer() and the comparison
        // fails.
        QByteArray b = leer(QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/tickets/") + nombre);
        // The golden files are kept with bare LF and the printer gets CR LF. A golden file saved
        // with CR LF would end up with CR CR LF and stop matching.
        b.replace("\n", "\r\n");
        return b;
    }
    QStringList trabajos() const
    {
        // Sorting by name gives the order of printing because the job number leads the name with
        // zeros in front. The pattern also leaves out "lp0" and the "tickets.txt" that the handler
        // tests print to.
        return QDir(m_dir.path()).entryList({QStringLiteral("0*.txt")}, QDir::Files, QDir::Name);
    }
    // The index counts from 0 in printing order, so trabajo(0) is job 001. With no such job
    // value() gives an empty name, and what comes back is not a ticket text.
    QByteArray trabajo(int i) const { return leer(m_dir.filePath(trabajos().value(i))); }
    // Joins title and text in one string per box, in the order shown, so a single list comparison
    // checks the number, the order and the wording of the boxes.
    QStringList cuadros() const
    {
        QStringList r;
        for (const InterfazGuion::Mostrado &m : m_sesion->ui().mostrados())
            r << m.titulo + QLatin1Char('|') + m.texto;
        return r;
    }

    // Inserts a note and its lines. The totals of the note are fixed at 150, 24 and 174 whatever
    // lines are passed, so a note with other lines, such as 16-T, does not add up. The folio is
    // the part of the key before the dash, 15 for "15-T", while the series is fixed at "T".
    void remision(const QString &clave, int cliente, const QVariantList &partidas)
    {
        InsertarFilaValida(bd(), QStringLiteral("remisiones"),
                           {{"remision", clave},
                            {"serie", "T"},
                            {"folio", clave.section('-', 0, 0).toInt()},
                            {"cliente", cliente},
                            {"agente", 1},
                            {"referencia", "MESA 4"},
                            {"obs", "SIN CEBOLLA"},
                            {"usuario", "CAJERO"},
                            {"tipo", "TICKET"},
                            {"fecha", QDate(2026, 3, 5)},
                            {"hora", QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12))},
                            {"descuento", 0},
                            {"subtotal", 150},
                            {"iva", 24},
                            {"total", 174}});
        int item = 0;
        for (const QVariant &p : partidas) {
            QVariantMap v = p.toMap();
            v.insert("remision", clave);
            // Items are numbered from 1 in the order of the list, which is the order the lines
            // have on the note.
            v.insert("item", ++item);
            v.insert("impuesto", 16);
            // The subtotal must go into the map before the total, which reads it back: 2 x 50
            // gives 100, then 100 x 1.16 gives 116.
            v.insert("subtotal", v.value("cantidad").toDouble() * v.value("precio").toDouble());
            v.insert("total", v.value("subtotal").toDouble() * 1.16);
            InsertarFilaValida(bd(), QStringLiteral("remisiones detalles"), v);
        }
    }
    // The price is fixed at 50 for all test lines; remision() adds the key, the item number, the
    // tax and the amounts.
    static QVariantMap partida(const char *codigo, const char *descripcion, double cantidad)
    {
        return {{"codigo", codigo}, {"descripcion", descripcion}, {"cantidad", cantidad}, {"precio", 50}};
    }
    void venta()
    {
        remision("15-T", 1, {partida("P100", "MARTILLO DE UNA PIEZA 16 OZ", 2), partida("P200", "PINZAS", 1)});
    }

    // Runs the print with the current m_conf. The second argument is the name of the printer that
    // is current before the run; empty means there is none yet.
    ResultadoTicket imprimir(const PeticionTicket &p, const QString &actual = QString())
    {
        return ImprimirTicket(bd(), p, m_conf, actual, ui());
    }

private Q_SLOTS:
    // Qt's test mode moves the standard paths to separate test locations, so a run does not read
    // or write the settings and data of the user who starts it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt Test calls this before each test function and again before each data row, so a row starts
    // from a new session, sale and set of printers.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Must come before the inserts, since bd() and ui() go through this pointer.
        m_sesion = std::make_unique<SesionPrueba>();
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 1}, {"nombre", "PUBLICO EN GENERAL"}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 1}, {"nombre", "RAMIREZ SOTO JUAN CARLOS"}});
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", "P100"}, {"producto", "MARTILLO"}, {"zona", "ZONA01"}});
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", "P200"}, {"producto", "PINZAS"}, {"zona", "ZONA02"}});
        venta();

        // COPIAS is the system's default printer; TICKETS hangs on LPT1.
        m_impresoras = std::make_shared<ImpresorasFalsas>(
            QList<ImpresoraFalsa>{{"COPIAS", {}, {}, "usb://EPSON/TM-T20"},
                                  {"TICKETS", {}, {}, lpt1()},
                                  {"ZONA02", {}, {}, "socket://10.0.0.7"},
                                  {"ZONA01", {}, {}, "socket://10.0.0.6"}},
            "COPIAS");
        // Without a job folder of the test's own the files would not be where trabajos() looks for
        // them.
        m_impresoras->fijarCarpetaTrabajos(m_dir.path());
        // The same path is the port of TICKETS above. That match is what makes TICKETS the one
        // printer here that can open the drawer; the others are on USB or network ports.
        m_impresoras->fijarDispositivoLpt1(lpt1());
        // The program takes its printers from this global, so the fakes have to be in place before
        // anything prints.
        fuentesExternas().impresoras = m_impresoras;
        // A fixed clock keeps the time printed at the foot of a ticket equal to the one in the
        // golden texts.
        fuentesExternas().reloj = [] { return QDateTime(QDate(2026, 3, 5), QTime(15, 4, 9)); };
        QFile f(lpt1());
        // Opening for writing creates the device as an empty file. Rows that expect no pulse
        // compare it with empty bytes, and cajonQueFalla() removes it to make the drawer fail.
        QVERIFY(f.open(QIODevice::WriteOnly));

        m_conf = ConfiguracionTpv{};
        // The four sets get the same header and footer, so which set was used shows in the printer
        // and not in the text. Header and footer lines are addressed from 1; the "." in the second
        // one prints as a blank line.
        for (ImpresionTpv *i : {&m_conf.Ticket, &m_conf.Nota, &m_conf.Cotizacion, &m_conf.Actual}) {
            i->Encabezado[1] = QStringLiteral("FERRETERIA LA ESCUADRA");
            i->Encabezado[2] = QStringLiteral(".");
            i->Pie[1] = QStringLiteral("GRACIAS POR SU COMPRA");
            i->RMI = 1;
        }
    }

    void cleanup()
    {
        // Has to run while the session exists, because ui() belongs to it.
        QCOMPARE(ui().faltantes(), 0);
        // Puts the default sources back, so the global no longer holds the fakes or the fixed
        // clock when the next test starts.
        fuentesExternas() = FuentesExternas{};
        m_sesion.reset();
        // The tests expect their first job to be 001 and compare the complete list of jobs, so a
        // file left here would break the next one.
        for (const QString &f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(f));
    }

    // Each layout's text for the sale, an original and a reprinted copy.
    void formatos_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("copiaReimpresa");
        // Five layouts by two variants give ten rows. The values must follow the order and the
        // types of the columns added above.
        for (int n = 1; n <= 5; ++n) {
            QTest::addRow("formato-%d-original", n) << n << false;
            QTest::addRow("formato-%d-copia-reimpresa", n) << n << true;
        }
    }
    void formatos()
    {
        QFETCH(int, formato);
        QFETCH(bool, copiaReimpresa);
        // The same flag fills both arguments, copy and reprint, so a layout is checked here with
        // both off or both on. manejador() covers a reprint that is not a copy.
        ImprimirTicketFormato(bd(), formato, "15-T", copiaReimpresa, copiaReimpresa, m_conf.Ticket, "TICKETS", ui());
        QCOMPARE(trabajos(), QStringList{"001-TICKETS.txt"});
        // Layout 3 as a reprinted copy, for example, is compared with
        // "formato3-copia-reimpresion.txt". The comparison is byte by byte, line ends and trailing
        // blanks included.
        QCOMPARE(
            trabajo(0),
            esperado(QStringLiteral("formato%1%2.txt").arg(formato).arg(copiaReimpresa ? "-copia-reimpresion" : "")));
        QVERIFY(ui().mostrados().isEmpty());
    }

    // A header or footer text: "." a blank line, empty none, the rest centred
    // on 40 columns, a half to the even number of spaces.
    void centrado_data()
    {
        QTest::addColumn<int>("largo");
        QTest::addColumn<int>("espacios");
        // The margin is (40 - length) / 2 with a half rounded to the even neighbour: 39 gives 0.5
        // and so 0, 37 gives 1.5 and so 2, 35 gives 2.5 and so 2, 1 gives 19.5 and so 20. Ordinary
        // rounding would give 1, 2, 3 and 20.
        QTest::newRow("39") << 39 << 0;
        QTest::newRow("37") << 37 << 2;
        QTest::newRow("35") << 35 << 2;
        QTest::newRow("1") << 1 << 20;
        // A longer text is cut to its first 40 characters, which leaves no margin.
        QTest::newRow("50-se-corta-a-40") << 50 << 0;
    }
    void centrado()
    {
        QFETCH(int, largo);
        QFETCH(int, espacios);
        const QString texto(largo, QLatin1Char('X'));
        QCOMPARE(LineaCentrada(texto), QStringList{QString(espacios, ' ') + QString(qMin(largo, 40), 'X')});
        // A blank line is one space and not an empty string, while an empty text below adds no
        // line at all; the two must stay apart.
        QCOMPARE(LineaCentrada("."), QStringList{" "});
        QCOMPARE(LineaCentrada(""), QStringList{});
        // The text is not trimmed before it is compared with ".". With its blanks it is an
        // ordinary text of three characters: (40 - 3) / 2 is 18.5, which goes to 18.
        QCOMPARE(LineaCentrada(" . "), QStringList{QString(18, ' ') + " . "});
    }

    // Every line of every layout, and of the zone ticket, stays within the
    // ticket's forty columns with long amounts, each amount printed whole:
    // what an amount needs comes out of the description on its line (or the
    // blanks between the amounts), and amounts that cannot share one line
    // take lines of their own. The longest: 15 significant digits, what a
    // stored amount holds to the cent.
    void renglonesDentroDelTicket_data()
    {
        QTest::addColumn<int>("formato"); // 0: the zone ticket
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("importe"); // the line's amounts and the note's totals
        QTest::addColumn<QString>("codigo");
        // Thirteen digits before the point and two after it. A double keeps 15 significant decimal
        // digits, so this value still prints to the exact cent.
        const double largo = 9999999999999.99;
        // Five amounts for each of the six texts, so thirty rows. The amount of the line is given
        // by the row and not worked out from quantity and price, which lets the longest row use
        // the same value for all three.
        for (int formato = 0; formato <= 5; ++formato) {
            QTest::addRow("formato-%d-precio-1500.25", formato) << formato << 1.0 << 1500.25 << 1500.25 << "P100";
            QTest::addRow("formato-%d-cantidad-1000000", formato) << formato << 1000000.0 << 1.0 << 1000000.0 << "P100";
            QTest::addRow("formato-%d-importe-99999.99", formato) << formato << 1.0 << 99999.99 << 99999.99 << "P100";
            QTest::addRow("formato-%d-millones", formato) << formato << 99999.5 << 99999.99 << 9999450005.0 << "P100";
            QTest::addRow("formato-%d-los-mas-largos", formato)
                << formato << largo << largo << largo << "CODIGO-DE-20-LETRAS";
        }
    }
    void renglonesDentroDelTicket()
    {
        QFETCH(int, formato);
        QFETCH(double, cantidad);
        QFETCH(double, precio);
        QFETCH(double, importe);
        QFETCH(QString, codigo);
        const QString descripcion = QStringLiteral("DESCRIPCION DE UN PRODUCTO CON NOMBRE MUY LARGO");
        QStringList l;
        // The quantity is the one amount that a zone ticket must show; the layouts add the price
        // and the line's amount further down.
        QList<double> montos{cantidad};
        if (formato == 0) {
            FilaZona z;
            z.remision = "15-T";
            z.usuario = "CAJERO";
            z.descripcion = descripcion;
            z.cantidad = cantidad;
            l = RenglonesZona({z}, false);
        } else {
            FilaTicket f;
            f.folio = 15;
            f.fecha = QDate(2026, 3, 5);
            f.usuario = "CAJERO";
            f.codigo = codigo;
            f.descripcion = descripcion;
            f.cantidad = cantidad;
            f.precio = precio;
            // With a tax above 0 a layout that prints prices with tax would show another number,
            // and the search for the price below would miss it.
            f.impuesto = 0; // the price with tax is the price
            f.subtotalPartida = f.totalPartida = importe;
            f.descuento = f.subtotal = f.total = importe;
            // The empty settings leave header and footer out, and no valid date and time is needed
            // since only widths and amounts are checked.
            l = RenglonesTicket(formato, {f}, "15-T", false, false, ImpresionTpv{}, QDateTime());
            montos << precio << importe;
        }
        // size() counts UTF-16 units, which equals the printed columns for the plain letters and
        // digits used here.
        for (const QString &r : l)
            QVERIFY2(r.size() <= 40, qPrintable(QStringLiteral("%1 columnas: \"%2\"").arg(r.size()).arg(r)));
        // Each amount whole, with or without its thousands separators, and
        // the code whole where the layout prints it so.
        const QString texto = l.join(QLatin1Char('\n'));
        // 1500.25 may appear as "1,500.25" or as "1500.25", because a layout may drop the
        // separators to gain room. Cut digits match neither form.
        for (double m : montos)
            QVERIFY2(texto.contains(FormatoNumero(m, "#,##0.00"))
                         || texto.contains(FormatoNumero(m, "#,##0.00", false)),
                     qPrintable(FormatoNumero(m, "#,##0.00") + QStringLiteral(" falta en:\n") + texto));
        // Layouts 2 and 3 are the ones held to showing the whole product code, even next to the
        // longest amounts.
        if (formato == 2 || formato == 3)
            QVERIFY(texto.contains(codigo));
        // The description gives way to the amounts, but it may not vanish: its first letter has to
        // remain.
        QVERIFY(texto.contains(descripcion.left(1)));
    }

    // In zone order the dotted line goes before the first line of every zone
    // but the first; in line order never.
    void ordenPorZonas_data()
    {
        QTest::addColumn<QString>("zonas");
        QTest::addColumn<QList<int>>("separadores"); // item lines (0-based) preceded by the dotted line
        // The lines lie in zones A, A, B and C. The zone changes at the third and at the fourth
        // line, so the 0-based positions are 2 and 3.
        QTest::newRow("por-zonas") << "S" << QList<int>{2, 3};
        QTest::newRow("por-partida") << "N" << QList<int>{};
    }
    void ordenPorZonas()
    {
        QFETCH(QString, zonas);
        QFETCH(QList<int>, separadores);
        QList<FilaTicket> filas;
        // The lines are handed over already grouped by zone, so the test looks at the separators
        // and not at sorting.
        for (const char *z : {"A", "A", "B", "C"}) {
            FilaTicket f;
            f.zona = z;
            f.descripcion = QStringLiteral("ART ") + z;
            filas << f;
        }
        ImpresionTpv impresion;
        impresion.ImprimirEnZonas = zonas;
        // Works on rows built in memory, without the database or a printer, and with empty header
        // and footer texts.
        const QStringList l = RenglonesTicket(1, filas, "1-T", false, false, impresion, QDateTime());
        // The whole line is compared, outer blanks included, so a change of its padding counts as
        // a missing separator.
        const QString separador = QStringLiteral("           . . . . . . . . . .          ");
        QList<int> antes;
        int item = 0;
        for (int i = 0; i < l.size(); ++i) {
            // The number of item lines seen so far is the 0-based index of the next one. After the
            // two A lines it is 2, so the separator before B is noted as 2 and the one before C as
            // 3.
            if (l.at(i) == separador)
                antes << item;
            else if (l.at(i).contains(QLatin1String(" ART ")))
                ++item;
        }
        QCOMPARE(antes, separadores);
        // Makes sure the search for " ART " really met the four item lines. Without it the row
        // that expects no separators would also pass on an empty ticket.
        QCOMPARE(item, 4);
    }

    // The run: flags, kinds, counts, layouts, answers, missing printers and
    // ports; the jobs printed, the drawer's bytes, the boxes in order, the
    // confirmation and the printer left current.
    void corrida_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("banderas");  // I imprimir, Z zonas, R reimpresion, C abrir el cajón
        QTest::addColumn<QVariantMap>("juego"); // the TICKET set's fields that differ from nothing
        QTest::addColumn<QString>("actual");    // the point of sale's current printer
        // The answers travel as int and corrida() turns them back into Respuesta before queueing
        // them.
        QTest::addColumn<QList<int>>("respuestas");
        QTest::addColumn<QStringList>("esperados"); // job files
        QTest::addColumn<bool>("pulso");
        QTest::addColumn<QStringList>("vistos"); // "title|text"
        QTest::addColumn<bool>("confirmado");
        QTest::addColumn<QString>("queda");

        const QString tit = QStringLiteral("Veltrano|");
        const QString lpt = tit + QStringLiteral("Se requiere conectar la impresora al puerto paralelo LPT1:");
        // The base of most rows: one original in layout 1 on TICKETS. Keys that a row leaves out
        // become 0 or an empty text in corrida().
        const QVariantMap uno{{"orig", 1}, {"fo", 1}, {"io", "TICKETS"}};
        // The base is taken by value, so "uno" stays as it is for the other rows. A key in the
        // second map replaces the one in the base: with {"fo", 7} the result keeps one original on
        // TICKETS but in layout 7.
        auto con = [](QVariantMap base, const QVariantMap &mas) {
            for (auto it = mas.cbegin(); it != mas.cend(); ++it)
                base.insert(it.key(), it.value());
            return base;
        };
        const QList<int> nada;
        const int si = int(Respuesta::Si), no = int(Respuesta::No), cancelar = int(Respuesta::Cancelar);

        // The Z flag alone prints no zones: the set must ask for them too, and here it does not.
        QTest::newRow("venta-abre-cajon-e-imprime-el-original")
            << "TICKET"
            << "IZC" << con(uno, {{"cajon", "S"}}) << "" << nada << QStringList{"001-TICKETS.txt"} << true
            << QStringList{} << true << "TICKETS";
        // The zones come after the original, and the last zone's printer is the one left current.
        // The C flag gives no pulse because the set does not have the drawer on.
        QTest::newRow("venta-con-zonas-imprime-despues-las-zonas")
            << "TICKET"
            << "IZC" << con(uno, {{"zonas", "S"}}) << "" << nada
            << QStringList{"001-TICKETS.txt", "002-ZONA01.txt", "003-ZONA02.txt"} << false << QStringList{} << true
            << "ZONA02";
        QTest::newRow("zonas-sin-imprimir-no-pulsa-ni-pregunta")
            << "TICKET"
            << "ZR" << con(uno, {{"zonas", "S"}, {"cajon", "S"}, {"preguntar", "S"}}) << "" << nada
            << QStringList{"001-ZONA01.txt", "002-ZONA02.txt"} << false << QStringList{} << false << "ZONA02";
        QTest::newRow("zonas-pedidas-pero-el-juego-no-imprime-en-zonas")
            << "TICKET"
            << "ZR" << uno << "" << nada << QStringList{} << false << QStringList{} << false << "";
        // With no originals and no copies there is nothing to ask about, so no question appears
        // and nothing is confirmed. The drawer does not depend on the counts. Its printer is
        // looked at but does not become the current one.
        QTest::newRow("conteos-en-cero-el-cajon-abre-igual")
            << "TICKET"
            << "IC" << QVariantMap{{"cajon", "S"}, {"io", "TICKETS"}, {"preguntar", "S"}} << "" << nada << QStringList{}
            << true << QStringList{} << false << "";
        QTest::newRow("pregunta-y-si") << "TICKET"
                                       << "I" << con(uno, {{"preguntar", "S"}}) << "" << QList<int>{si}
                                       << QStringList{"001-TICKETS.txt"} << false
                                       << QStringList{tit + "Imprimir la remisión: 15-T"} << true << "TICKETS";
        // The drawer is opened before the question, so a No comes too late to stop it. The No
        // holds back originals and copies but not the zones.
        QTest::newRow("pregunta-no-el-cajon-ya-abrio-y-las-zonas-imprimen")
            << "TICKET"
            << "IZC" << con(uno, {{"preguntar", "S"}, {"cajon", "S"}, {"zonas", "S"}}) << "" << QList<int>{no}
            << QStringList{"001-ZONA01.txt", "002-ZONA02.txt"} << true
            << QStringList{tit + "Imprimir la remisión: 15-T"} << false << "ZONA02";
        QTest::newRow("pregunta-cancelar")
            << "TICKET"
            << "I" << con(uno, {{"preguntar", "S"}}) << "" << QList<int>{cancelar} << QStringList{} << false
            << QStringList{tit + "Imprimir la remisión: 15-T"} << false << "";
        // The set does not ask for the question; the reprint does. The copies' printer is written
        // "copias" and is still found, and the name left current is the printer's own spelling,
        // COPIAS.
        QTest::newRow("reimpresion-siempre-pregunta-y-no-abre-el-cajon")
            << "TICKET"
            << "IR" << con(uno, {{"cajon", "S"}, {"copia", 1}, {"fc", 2}, {"ic", "copias"}}) << "" << QList<int>{si}
            << QStringList{"001-TICKETS.txt", "002-COPIAS.txt"} << false
            << QStringList{tit + "ReImprimir la remisión: 15-T"} << true << "COPIAS";
        // The settings are compared with a capital "S" exactly, so "s" counts as off for the
        // drawer and for the question.
        QTest::newRow("s-minuscula-no-cuenta")
            << "TICKET"
            << "IC" << con(uno, {{"cajon", "s"}, {"preguntar", "s"}}) << "" << nada << QStringList{"001-TICKETS.txt"}
            << false << QStringList{} << true << "TICKETS";
        // Layout 0 prints nothing but shows a box for each original, so two originals give two
        // boxes. The run still counts as confirmed and its printer becomes current.
        QTest::newRow("dos-originales-en-formato-0")
            << "TICKET"
            << "I" << con(uno, {{"orig", 2}, {"fo", 0}}) << "" << nada << QStringList{} << false
            << QStringList{tit + "Formato Original 0", tit + "Formato Original 0"} << true << "TICKETS";
        QTest::newRow("copia-en-formato-0")
            << "TICKET"
            << "I" << QVariantMap{{"copia", 1}, {"fc", 0}} << "" << nada << QStringList{} << false
            << QStringList{tit + "Formato Copia 0"} << true << "";
        // A number beyond the five layouts passes in silence, unlike layout 0, and the run is
        // confirmed all the same.
        QTest::newRow("formato-7-nada-sin-mensaje") << "TICKET"
                                                    << "I" << con(uno, {{"fo", 7}}) << "" << nada << QStringList{}
                                                    << false << QStringList{} << true << "TICKETS";
        // The copy has no printer of its own and goes to the one that the originals have just left
        // current.
        QTest::newRow("dos-originales-y-una-copia-en-la-misma-impresora")
            << "TICKET"
            << "I" << con(uno, {{"orig", 2}, {"copia", 1}, {"fc", 3}}) << "" << nada
            << QStringList{"001-TICKETS.txt", "002-TICKETS.txt", "003-TICKETS.txt"} << false << QStringList{} << true
            << "TICKETS";
        // The warning replaces the originals alone: the copies go on to their own printer and the
        // run is confirmed.
        QTest::newRow("falta-la-de-originales-las-copias-imprimen")
            << "TICKET"
            << "I" << con(uno, {{"io", "EPSON"}, {"copia", 1}, {"fc", 1}, {"ic", "COPIAS"}}) << "" << nada
            << QStringList{"001-COPIAS.txt"} << false
            << QStringList{"Impresión en ORIGINAL|" + AvisoImpresoraFaltante("EPSON")} << true << "COPIAS";
        // The copy is not sent to another printer in place of the missing one, and TICKETS stays
        // current.
        QTest::newRow("falta-la-de-copias")
            << "TICKET"
            << "I" << con(uno, {{"copia", 1}, {"fc", 1}, {"ic", "EPSON"}}) << "" << nada
            << QStringList{"001-TICKETS.txt"} << false
            << QStringList{"Impresión en COPIA|" + AvisoImpresoraFaltante("EPSON")} << true << "TICKETS";
        QTest::newRow("sin-nombre-imprime-en-la-actual")
            << "TICKET"
            << "I" << QVariantMap{{"orig", 1}, {"fo", 1}} << "ZONA01" << nada << QStringList{"001-ZONA01.txt"} << false
            << QStringList{} << true << "ZONA01";
        // With neither a name nor a current printer the job goes to the system's default, COPIAS,
        // but the name left current stays empty: falling back to the default is not recorded.
        QTest::newRow("sin-nombre-ni-actual-imprime-en-la-predeterminada")
            << "TICKET"
            << "I" << QVariantMap{{"orig", 1}, {"fo", 1}} << "" << nada << QStringList{"001-COPIAS.txt"} << false
            << QStringList{} << true << "";
        // COPIAS is on a USB port, so the pulse is refused with a warning, and the ticket prints
        // after it.
        QTest::newRow("cajon-en-puerto-usb-avisa-y-el-ticket-imprime")
            << "TICKET"
            << "IC" << con(uno, {{"cajon", "S"}, {"io", "COPIAS"}}) << "" << nada << QStringList{"001-COPIAS.txt"}
            << false << QStringList{lpt} << true << "COPIAS";
        // The drawer looks at the printer it is about to use for the originals, TICKETS on LPT1,
        // and not at ZONA02, which was current before the run.
        QTest::newRow("cajon-mira-la-de-originales-no-la-zona-que-quedo")
            << "TICKET"
            << "IC" << con(uno, {{"cajon", "S"}}) << "ZONA02" << nada << QStringList{"001-TICKETS.txt"} << true
            << QStringList{} << true << "TICKETS";
        QTest::newRow("cajon-sin-nombre-mira-la-actual")
            << "TICKET"
            << "IC" << QVariantMap{{"cajon", "S"}, {"orig", 1}, {"fo", 1}} << "TICKETS" << nada
            << QStringList{"001-TICKETS.txt"} << true << QStringList{} << true << "TICKETS";
        // The row's fields go to the TICKET set, which names TICKETS. The job on ZONA01 shows that
        // the note's own set was used.
        QTest::newRow("tipo-nota-usa-su-juego")
            << "NOTA"
            << "I" << uno << "" << nada << QStringList{"001-ZONA01.txt"} << false << QStringList{} << true << "ZONA01";
        // The kind is compared with its capitals, so "ticket" matches none and the run keeps the
        // Actual set, whose printer is ZONA02.
        QTest::newRow("tipo-desconocido-conserva-el-actual")
            << "ticket"
            << "I" << uno << "" << nada << QStringList{"001-ZONA02.txt"} << false << QStringList{} << true << "ZONA02";
    }
    void corrida()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, banderas);
        QFETCH(QVariantMap, juego);
        QFETCH(QString, actual);
        QFETCH(QList<int>, respuestas);
        QFETCH(QStringList, esperados);
        QFETCH(bool, pulso);
        QFETCH(QStringList, vistos);
        QFETCH(bool, confirmado);
        QFETCH(QString, queda);

        ImpresionTpv &t = m_conf.Ticket;
        // A key the row left out gives an invalid QVariant, which converts to 0 here and to an
        // empty text in the fields below.
        t.ImpresionesEnOriginal = juego.value("orig").toInt();
        t.ImpresionesEnCopia = juego.value("copia").toInt();
        t.FormatoOriginal = juego.value("fo").toInt();
        t.FormatoCopia = juego.value("fc").toInt();
        t.ImpresoraOriginal = juego.value("io").toString();
        t.ImpresoraCopia = juego.value("ic").toString();
        t.AbrirCajon = juego.value("cajon").toString();
        t.PreguntarPorImprimir = juego.value("preguntar").toString();
        t.ImprimirEnZonas = juego.value("zonas").toString();
        // The other kinds print one original in layout 1 on their own printer.
        m_conf.Nota.ImpresionesEnOriginal = m_conf.Actual.ImpresionesEnOriginal = 1;
        m_conf.Nota.FormatoOriginal = m_conf.Actual.FormatoOriginal = 1;
        // Each kind gets a printer of its own so that the name of the job file tells which set the
        // run picked.
        m_conf.Nota.ImpresoraOriginal = QStringLiteral("ZONA01");
        m_conf.Actual.ImpresoraOriginal = QStringLiteral("ZONA02");
        // The answers are queued before the run, which takes them as it asks.
        for (int r : respuestas)
            ui().responder(Respuesta(r));

        PeticionTicket p;
        p.remision = QStringLiteral("15-T");
        p.tipo = tipo;
        p.imprimir = banderas.contains('I');
        p.zonas = banderas.contains('Z');
        p.reimpresion = banderas.contains('R');
        p.abrirCajon = banderas.contains('C');
        const ResultadoTicket r = imprimir(p, actual);

        QCOMPARE(trabajos(), esperados);
        // The device must hold exactly one pulse or nothing. init() left it empty, so any other
        // byte comes from this run.
        QCOMPARE(leer(lpt1()), pulso ? PulsoCajon() : QByteArray());
        QCOMPARE(cuadros(), vistos);
        QCOMPARE(r.confirmado, confirmado);
        QCOMPARE(r.impresora, queda);
        // An answer left in the queue means that the run asked fewer questions than the row
        // expects.
        QCOMPARE(ui().pendientes(), 0);
        // The same choice as in the run: TICKET and NOTA have their own sets and any other kind
        // falls to Actual. The printer's name is enough to tell the sets apart.
        const ImpresionTpv &esperado = tipo == "TICKET" ? m_conf.Ticket : tipo == "NOTA" ? m_conf.Nota : m_conf.Actual;
        QCOMPARE(r.actual.ImpresoraOriginal, esperado.ImpresoraOriginal);
    }

    // The drawer pulse is the seven bytes ESC p 0 60 210 CR LF.
    void pulso() { QCOMPARE(PulsoCajon(), QByteArray("\x1b\x70\x00\x3c\xd2\x0d\x0a", 7)); }

    // A device that cannot be written: its description alone, critical, and
    // the run goes on.
    void cajonQueFalla()
    {
        // Takes away the file that init() created, so opening the device fails although TICKETS is
        // still on the LPT1 port.
        QFile::remove(lpt1());
        m_conf.Ticket.AbrirCajon = QStringLiteral("S");
        m_conf.Ticket.ImpresoraOriginal = QStringLiteral("TICKETS");
        m_conf.Ticket.ImpresionesEnOriginal = 1;
        m_conf.Ticket.FormatoOriginal = 1;
        // The two true values ask for the ticket and for the drawer; zones and reprint are off, so
        // no question is asked and no answer is needed.
        PeticionTicket p{"15-T", true, false, false, true, "TICKET"};
        QVERIFY(imprimir(p).confirmado);
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        // Only the start is compared, with the path of the device; the message is printed when the
        // check fails.
        QVERIFY2(ui().ultimo().texto.startsWith("No se puede abrir " + lpt1()), qPrintable(ui().ultimo().texto));
        QCOMPARE(trabajos(), QStringList{"001-TICKETS.txt"});
    }

    // The warning's eleven lines tell the CUPS way.
    void avisoImpresoraFaltante()
    {
        // Splitting the text lets a failure name the line that differs. The printer's name has to
        // appear in the first and in the last line. The parentheses around the list are needed
        // because the macro would take its commas as further arguments.
        QCOMPARE(
            AvisoImpresoraFaltante("ZONA09").split('\n'),
            (QStringList{
                "No se encuentra ninguna impresora con el nombre: ZONA09", "", "Se debe hacer lo siguiente", "",
                "Ir a la administración de impresoras (CUPS), Agregar una impresora", "",
                "Si cuenta con una impresora de Ticket's, tiene que agregar el siguiente modelo:", "Fabricante: Raw",
                "Impresoras: Raw Queue", "", "Cambiarle el nombre a la impresora por: ZONA09"}));
    }

    // Two zones on their two printers, zones ascending, each ticket its own
    // job; the reprint banner and the time of the sale.
    void zonas()
    {
        // The result is the printer left current: the one of the last zone printed, not the
        // TICKETS passed in.
        QCOMPARE(ImprimirZonas(bd(), "15-T", true, "TICKETS", ui()), QStringLiteral("ZONA02"));
        QCOMPARE(trabajos(), (QStringList{"001-ZONA01.txt", "002-ZONA02.txt"}));
        QCOMPARE(trabajo(0), esperado("zona01.txt"));
        // The quantity is that of the line, 1 x P200, aligned to the right end of the forty
        // columns.
        QVERIFY(trabajo(1).contains("PINZAS                              1.00\r\n"));
        QVERIFY(ui().mostrados().isEmpty());
    }

    // Zones without a printer: one warning each, the others print; a line
    // whose product is gone or has no zone is on no zone ticket.
    void zonasSinImpresora()
    {
        // Only ZONA02 exists now and there is no default printer. The fake is a new object, so it
        // needs its job folder and its place in the global again.
        m_impresoras = std::make_shared<ImpresorasFalsas>(QList<ImpresoraFalsa>{{"ZONA02", {}, {}, {}}});
        m_impresoras->fijarCarpetaTrabajos(m_dir.path());
        fuentesExternas().impresoras = m_impresoras;
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", "P300"}, {"producto", "CLAVOS"}, {"zona", "ZONA03"}});
        InsertarFilaValida(bd(), QStringLiteral("productos"), {{"codigo", "P400"}, {"producto", "X"}, {"zona", ""}});
        // The five lines cover the cases out of zone order: ZONA03 without a printer, ZONA01
        // without a printer, a code that is not among the products, a product with an empty zone,
        // and ZONA02, which can print.
        remision("16-T", 1,
                 {partida("P300", "CLAVOS", 1), partida("P100", "MARTILLO", 1), partida("P999", "SE FUE", 1),
                  partida("P400", "SIN ZONA", 1), partida("P200", "PINZAS", 3)});
        // ZONA03 comes after ZONA02 but has no printer, so it does not change the one left
        // current.
        QCOMPARE(ImprimirZonas(bd(), "16-T", false, QString(), ui()), QStringLiteral("ZONA02"));
        // The warnings follow the order of the zones, not of the items: ZONA01 comes first
        // although its line is the second of the note.
        QCOMPARE(cuadros(), (QStringList{"Impresión en Zonas|" + AvisoImpresoraFaltante("ZONA01"),
                                         "Impresión en Zonas|" + AvisoImpresoraFaltante("ZONA03")}));
        QCOMPARE(trabajos(), QStringList{"001-ZONA02.txt"});
        QVERIFY(trabajo(0).contains("PINZAS                              3.00\r\n"));
        QVERIFY(!trabajo(0).contains("SE FUE"));
    }

    // A zone printer that fails: the error with its number, and the zones
    // after it are not printed.
    void zonaQueFalla()
    {
        // The printer is still found, but its job cannot be written because the folder does not
        // exist. This is a failure while printing, not the missing printer of the test above.
        m_impresoras->fijarCarpetaTrabajos(m_dir.filePath("no-existe"));
        // The printer that failed is still the one returned. The sale also has a line in ZONA02,
        // so a single box shows that the run stopped at ZONA01.
        QCOMPARE(ImprimirZonas(bd(), "15-T", false, QString(), ui()), QStringLiteral("ZONA01"));
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("No se pudo imprimir en la impresora ZONA01 -1"));
    }

    // A gone product and a gone customer: every line prints with its stored
    // description, the name line is empty, the totals are the note's.
    void productoYClienteBorrados()
    {
        // Neither customer 99 nor product P999 was inserted, so looking them up finds nothing and
        // the line must not drop out of the ticket.
        remision("17-T", 99, {partida("P999", "ARTICULO QUE SE FUE", 2), partida("P200", "PINZAS", 1)});
        ImprimirTicketFormato(bd(), 1, "17-T", false, false, m_conf.Ticket, "TICKETS", ui());
        const QList<QByteArray> l = trabajo(0).split('\n');
        // Splitting at LF leaves the CR on each line, so an empty line reads as "\r". Position 5
        // is where layout 1 prints the customer's name; the line stays in place when there is no
        // name.
        QCOMPARE(l.value(5), QByteArray("\r"));
        // The stored description is cut to make room for the price and the amount, 2 x 50.00 =
        // 100.00.
        QVERIFY(l.contains("  2.00 ARTICULO QUE SE   50.00    100.00\r"));
        QVERIFY(l.contains("  1.00 PINZAS            50.00     50.00\r"));
        QVERIFY(l.contains("                     TOTAL   $    174.00\r"));
    }

    // A note without lines, or no note: nothing printed, nothing said.
    void sinFilas()
    {
        // The key 99-T is not inserted by any test, so the query gives no rows, and that must not
        // produce an empty job.
        ImprimirTicketFormato(bd(), 2, "99-T", false, false, m_conf.Ticket, "TICKETS", ui());
        QVERIFY(trabajos().isEmpty());
        QVERIFY(ui().mostrados().isEmpty());
    }

    // A printer that fails: the layout shows the description alone.
    void formatoQueFalla()
    {
        // The layout function is called directly with a printer that does not exist. The error
        // then comes up under the program's title, without the long instructions that
        // ImprimirTicket() shows.
        ImprimirTicketFormato(bd(), 1, "15-T", false, false, m_conf.Ticket, "EPSON", ui());
        QCOMPARE(cuadros(), QStringList{"Veltrano|No se encuentra la impresora EPSON"});
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
    }

    // The sale screens' handler: the session's set of the sale's kind, the
    // key in RegistroActual, the point of sale's own printer kept for the
    // next print, and the reports' printer untouched. The demo's set prints
    // to a file.
    void manejador()
    {
        // Registers the handler that is looked up further down under kImprimirTicket, so it has to
        // run before that call.
        InstalarImpresionTicket();
        const QString archivo = m_dir.filePath("tickets.txt");
        SesionTpv &tpv = sesionTpv();
        // The state of the point of sale is global and not part of the session, so it is cleared
        // here and again at the end of the test.
        tpv = SesionTpv{};
        tpv.configuracionTpv = m_conf;
        tpv.configuracionTpv.Ticket.ImpresionesEnOriginal = 1;
        tpv.configuracionTpv.Ticket.FormatoOriginal = 1;
        // A file path in place of a printer's name makes the ticket go to that file, outside the
        // fake printers and their numbered jobs.
        tpv.configuracionTpv.Ticket.ImpresoraOriginal = archivo;
        tpv.ventaTpv.Tipo = QStringLiteral("TICKET");
        FijarImpresoraTicketEnUso(QString());
        // The request is a reprint, which asks for confirmation even though the set does not.
        ui().responder(Respuesta::Si);
        SolicitudTicket s{"15-T", true, false, true, false};
        QVERIFY(manejadoresTpv().impresiones.value(kImprimirTicket)(s));
        // A reprint that is not a copy has no golden file of its own. The expected text is the
        // original's with three lines put in after the header: a blank, the forty-column banner
        // and another blank.
        QCOMPARE(leer(archivo), esperado("formato1.txt")
                                    .replace("         FERRETERIA LA ESCUADRA\r\n \r\n",
                                             "         FERRETERIA LA ESCUADRA\r\n \r\n \r\n"
                                             "************** REIMPRESION *************\r\n \r\n"));
        QCOMPARE(entorno().registroActual.Remision, QStringLiteral("15-T"));
        // The handler leaves the set it used in Actual, as the session's set in force.
        QCOMPARE(tpv.configuracionTpv.Actual.ImpresoraOriginal, archivo);
        // The ticket printer is remembered apart from the printer of the reports, which the next
        // check expects to be still empty.
        QCOMPARE(ImpresoraTicketEnUso(), archivo);
        QCOMPARE(ImpresoraEnUso(), QString());
        // cleanup() does not touch the handlers, the remembered printer or the point of sale's
        // state, so the test resets them itself.
        manejadoresTpv() = ManejadoresTpv{};
        FijarImpresoraTicketEnUso(QString());
        tpv = SesionTpv{};
    }

    // The demo company as ./run makes it, its data folder in place of
    // @DATOS@: a reprint from the sale screen (Ctrl+I, the note picked in
    // the lookup) appends the ticket to tickets.txt of that folder, without
    // opening the drawer.
    void reimpresionEnLaDemo()
    {
        // Clears what init() inserted so that the rows of the demo do not mix with it. The lines
        // go before the notes, and the notes before the customers and agents they refer to.
        for (const char *tabla : {"remisiones detalles", "remisiones", "productos", "clientes", "agentes"})
            bd().ejecutar(bd().traducir(QStringLiteral("delete from [%1]").arg(QLatin1String(tabla))));
        const QString ruta = QStringLiteral(VELTRANO_DIR_PRUEBAS "/../schema/demo/demo.esquema");
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        Esquema demo = Esquema::delPrograma();
        // Keeps the program's schema but drops its own rows, so that what is inserted below comes
        // from the demo file alone.
        demo.filas.clear();
        // The placeholder must be replaced before the text is parsed, because it is part of the
        // path that the demo uses as its ticket printer.
        demo.agregar(QString::fromUtf8(f.readAll()).replace("@DATOS@", m_dir.path()), ruta);
        demo.insertarFilas(bd(), demo.filas);
        // A note to reprint: 142.50 plus 16% tax, 22.80, makes 165.30. It has no time of sale; the
        // 15:04:09 on the ticket is that of the fixed clock.
        InsertarFilaValida(bd(), QStringLiteral("remisiones"),
                           {{"remision", "1-A"},
                            {"serie", "A"},
                            {"folio", 1},
                            {"cliente", 1},
                            {"agente", 1},
                            {"referencia", ""},
                            {"usuario", "ADMINISTRADOR"},
                            {"tipo", "TICKET"},
                            {"fecha", QDate(2026, 3, 5)},
                            {"descuento", 0},
                            {"subtotal", 142.5},
                            {"iva", 22.8},
                            {"total", 165.3}});
        InsertarFilaValida(bd(), QStringLiteral("remisiones detalles"),
                           {{"remision", "1-A"},
                            {"item", 1},
                            {"codigo", "HM-0001"},
                            {"descripcion", "MARTILLO DE UÑA 16 OZ MANGO DE FIBRA"},
                            {"cantidad", 1},
                            {"precio", 142.5},
                            {"impuesto", 16},
                            {"subtotal", 142.5},
                            {"total", 165.3}});

        SesionTpv &tpv = sesionTpv();
        tpv = SesionTpv{};
        // Reads the settings from the demo's rows for this user and series, so the header, the
        // footer and the file checked below come from the database and not from m_conf.
        QVERIFY(CargarConfiguracionTpv(bd(), "ADMINISTRADOR", "A", tpv.configuracionTpv));
        // Were a pulse asked for, the file printer's port would bring the
        // "LPT1:" warning.
        tpv.configuracionTpv.Ticket.AbrirCajon = QStringLiteral("S");
        entorno().sesion.Tienda = 1;
        InstalarImpresionTicket();
        FijarImpresoraTicketEnUso(QString());
        // Queued before the key is pressed, because the question comes up while the key is being
        // handled.
        ui().responder(Respuesta::Si);
        // Has to exist before the key press: the lookup opens during it, and this function then
        // picks the note in the user's place.
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) {
            // The search starts after the fixed header rows and looks in column 1. A note that is
            // not found ends this function before any row is chosen.
            const int f = t.Fg1->buscarFila(QStringLiteral("1-A"), t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        {
            // The inner block destroys the window before the results are checked and the global
            // state is reset.
            FrmTpv v(2);
            v.show();
            // The key goes to the grid, and keyClick() returns after it has been handled, so the
            // ticket is already written when the block ends.
            QTest::keyClick(v.Fg1, Qt::Key_I, Qt::ControlModifier);
        }
        // The question is the one box shown. A request to open the drawer would have added the
        // LPT1 warning to this list.
        QCOMPARE(ui().textos(), QStringList{"ReImprimir la remisión: 1-A"});

        const QString guiones(40, '-');
        // The expected lines go through BytesTextoCrudo() because the accented letters have to be
        // compared in the bytes sent to the printer. The stored description is longer and is cut
        // after "UÑA" to leave room for the amounts.
        QCOMPARE(leer(m_dir.filePath("tickets.txt")), BytesTextoCrudo({" ",
                                                                       "         FERRETERÍA LA ESCUADRA",
                                                                       "        AV. JUÁREZ 1234, CENTRO",
                                                                       "          GUADALAJARA, JALISCO",
                                                                       " ",
                                                                       " ",
                                                                       "************** REIMPRESION *************",
                                                                       " ",
                                                                       "FOLIO: 1                       05/mar/26",
                                                                       " ",
                                                                       "PÚBLICO EN GENERAL",
                                                                       " ",
                                                                       "LE ATENDIO: ADMINISTRADOR",
                                                                       guiones,
                                                                       " Cant.    Producto      Precio Importe $",
                                                                       guiones,
                                                                       "  1.00 MARTILLO DE UÑA  142.50    142.50",
                                                                       "                               ---------",
                                                                       "                   DESCUENTO $      0.00",
                                                                       " ",
                                                                       "                    SUBTOTAL $    142.50",
                                                                       "                      IVA    $     22.80",
                                                                       "                     TOTAL   $    165.30",
                                                                       " ",
                                                                       "                                15:04:09",
                                                                       " ",
                                                                       " ",
                                                                       "          GRACIAS POR SU COMPRA",
                                                                       " ",
                                                                       " ",
                                                                       " "}));
        // The ticket went to the file, so none of the fake printers may have received a job.
        QVERIFY(trabajos().isEmpty());
        // The same reset of the global state as in manejador(), for the tests that run afterwards.
        manejadoresTpv() = ManejadoresTpv{};
        FijarImpresoraTicketEnUso(QString());
        tpv = SesionTpv{};
    }
};

// Registers the class with the test program. The moc output follows because a Q_OBJECT class
// defined in a .cpp needs its generated code in the same translation unit, after the class.
VELTRANO_PRUEBA(TstTicket)
#include "tst_ticket.moc"
