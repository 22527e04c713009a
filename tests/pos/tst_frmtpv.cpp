// The sale screens as a cashier uses them, on both database kinds: a new sale
// (folio, state, colour), the exit question, the agent of the store, the key
// and toolbar tables, the consult state, the hand-over of the reprint and of
// the checkout, the manager's authorisation, and the three screens with a few
// lines at 1024x768 for a look.
#include "catalogs/herramientas/mdiinicioprecios.h"
#include "common/documentos/partidas.h"
#include "common/sesion/cajacontrasena.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/twips.h"
#include "platform/manejadores/fuentesexternas.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ventatpv/frmtpv.h"
#include "pos/ventatpv/manejadorestpv.h"
#include "pos/ventatpv/partidastpv.h"
#include "pos/ventatpv/reglasventatpv.h"

#include "alabrirse.h"
#include "capturas.h"
#include "empresademo.h"
#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Compared as a whole string in pasosPendientes, so the wording and the accent have to match what
// the screen shows.
const QString kNoDisponible = QStringLiteral("Disponible próximamente");

// Replaces whatever the box holds and sends Enter straight to it, so the window needs neither
// focus nor to be shown. setText does not emit textEdited, so a rule hung on that signal would not
// run through this helper. An empty text still sends the Enter, which is how the tests check that
// an empty box adds nothing.
void teclearEnCaja(QLineEdit *caja, const QString &texto)
{
    caja->setText(texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

} // namespace

// QtTest runs init before and cleanup after each data row, so a row starts on a fresh SesionPrueba
// and leaves no lines, folios or agents to the next one. The _data functions run before init,
// while m_sesion is still null, so they may hold literals but must not call bd() or ui(). The sale
// session, the handlers and the external sources are process-wide objects outside m_sesion, which
// is why init and cleanup write them by hand.
class TstFrmTpv : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Dereferences m_sesion without a check, so it is usable from init's first line until cleanup
    // resets the pointer.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    // Same lifetime as bd(). Tests hand it an answer with responder() before the action that asks,
    // and afterwards read the messages back through textos(), mostrados() or ultimo().
    InterfazGuion &ui() { return m_sesion->ui(); }

    // precio is the price with tax and venta the one without: 116 gives 116 / 1.16 = 100 at the 16
    // % of impuesto. Expected totals across the tests rest on that pair, on the cost of 10 and on
    // the stock of 100.
    void producto(const QString &codigo, double precio, const QVariantMap &otros = {})
    {
        QVariantMap v{{"codigo", codigo},
                      {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                      {"unidad", "PZA"},
                      {"precio", precio},
                      {"venta", precio / 1.16},
                      {"impuesto", 16},
                      {"costo", 10},
                      {"almacen1", 100},
                      {"marca", 1}};
        // insert() replaces the value of a key already in the map, so a caller's field wins over
        // the default above, and a key not listed there is added.
        for (auto it = otros.cbegin(); it != otros.cend(); ++it)
            v.insert(it.key(), it.value());
        InsertarFilaValida(bd(), QStringLiteral("productos"), v);
    }

    // Builds the key as folio-series, so folio 7 of series T is stored as "7-T", the same form the
    // screen shows for a new sale and the lookup is searched by.
    void remision(const QString &serie, int folio, const QString &status, const QString &tipo = "TICKET")
    {
        // The minute is folio % 60 because QTime takes no minute above 59: folio 40 is 10:40, and
        // 75 would be 10:15. Small folios therefore get rising times.
        InsertarFilaValida(bd(), QStringLiteral("remisiones"),
                           {{"remision", QStringLiteral("%1-%2").arg(folio).arg(serie)},
                            {"serie", serie},
                            {"folio", folio},
                            {"status", status},
                            {"tipo", tipo},
                            {"cliente", 1},
                            {"hora", QDateTime(QDate(2026, 1, 1), QTime(10, folio % 60))}});
    }

private Q_SLOTS:
    // The session comes first because the inserts further down go through bd(). Tests that need
    // other settings, such as elegirPrecio, change them in their own body before they build the
    // window.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        sesionTpv() = SesionTpv{};
        // A reference into the global session, so the assignments below change what the screens
        // read, not a copy.
        ConfiguracionTpv &t = sesionTpv().configuracionTpv;
        // Two different series let the tests tell a new sale from a saved note: new sales are
        // numbered in T, while the saved notes the tests look up are in N.
        t.Actual.Serie = QStringLiteral("T");
        t.Nota.Serie = QStringLiteral("N");
        t.ClientePorDefaultEnTpv = 1;
        t.PermitirModificarPrecioEnTpv = QStringLiteral("S");
        t.PermitirModificarDescuentoEnTpv = QStringLiteral("S");
        // Has to agree with the "tienda" value of the agents the tests insert: store 1 is the
        // user's, store 2 is somebody else's.
        entorno().sesion.Tienda = 1;
        entorno().empresa.Guardar_Sin_Existencias = false;
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 1}, {"nombre", "PUBLICO EN GENERAL"}});
        // The second code lets the tests type A1 or a1 and expect P100 in the grid, which shows
        // that the line carries the product's main code and not the typed one.
        producto(QStringLiteral("P100"), 116, {{"codigo2", "A1"}});
        producto(QStringLiteral("P200"), 58);
        // With the lower bound as the draw's result, nothing on screen depends on chance.
        fuentesExternas().sorteo = [](int minimo, int) { return minimo; };
        // A fixed time makes the date label comparable: 15:04:09 has to come out as 03:04:09 PM in
        // nuevaVenta.
        fuentesExternas().reloj = [] { return QDateTime(QDate(2026, 3, 5), QTime(15, 4, 9)); };
    }

    // Runs after each data row, so the check on faltantes() covers the rows that expect no message
    // too.
    void cleanup()
    {
        QCOMPARE(ui().faltantes(), 0);
        // teclasYBarra registers lambdas that hold its local variables by reference. Those locals
        // are gone by now, so the handlers must be dropped before another test can reach them.
        manejadoresTpv() = ManejadoresTpv{};
        fuentesExternas() = FuentesExternas{};
        sesionTpv() = SesionTpv{};
        m_sesion.reset();
    }

    // The folio is the series' highest plus one, whatever the status.
    void nuevaVenta_data()
    {
        QTest::addColumn<QList<int>>("foliosT"); // delivery notes of series T, the last one cancelled
        QTest::addColumn<QString>("remision");
        // Series N already holds folio 40 in this row, so the expected 1 also shows that another
        // series does not count.
        QTest::newRow("serie-vacia") << QList<int>{} << "1-T";
        // The last folio in the list is stored as BAJA. Folio 7 is that one here, so 8-T proves
        // that cancelled notes count; skipping them would give 4-T.
        QTest::newRow("baja-cuenta") << QList<int>{3, 7} << "8-T";
    }

    void nuevaVenta()
    {
        QFETCH(QList<int>, foliosT);
        // i + 1 == size picks the last element, whose status becomes BAJA; the others stay POR
        // FACTURAR. An empty list inserts nothing.
        for (int i = 0; i < foliosT.size(); ++i)
            remision(QStringLiteral("T"), foliosT.at(i), i + 1 == foliosT.size() ? "BAJA" : "POR FACTURAR");
        remision(QStringLiteral("N"), 40, QStringLiteral("POR FACTURAR"));
        FrmTpv v(2);
        QCOMPARE(v.windowTitle(), QStringLiteral("Punto de Venta"));
        QTEST(v.Remision->text(), "remision");
        QCOMPARE(v.Serie->text(), QStringLiteral("T"));
        QCOMPARE(v.Status->text(), kVentaNormal);
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("1"));
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("PUBLICO EN GENERAL"));
        // The count includes the heading row, so the last row for lines has index 499, the one
        // enterEnRejilla starts from.
        QCOMPARE(v.Fg1->filas(), 500);
        QCOMPARE(v.colorVenta(), QColor(201, 231, 231));
        QCOMPARE(v.Fg1->colorFondoAlterno(), QColor(201, 231, 231));
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
        // The text is compared exactly: Spanish month name, two spaces before the time and a
        // twelve-hour clock.
        QCOMPARE(v.Fecha->text(), QStringLiteral("05/marzo/2026  03:04:09 PM"));

        // Lines on screen go at once with Ctrl+N.
        teclearEnCaja(v.Datos(0), QStringLiteral("2*A1"));
        // Two units of P100 at 116 with tax make 232.00.
        QCOMPARE(v.Total->text(), QStringLiteral("232.00"));
        // No answer is prepared before the key, in contrast to leaving the screen with lines,
        // which asks first (see salir).
        QTest::keyClick(v.Datos(0), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
        QCOMPARE(v.Fg1->texto(1, 1), QString());
    }

    // Enter in the code box on each screen that has one; a code without a
    // product keeps the text and opens the lookup by code.
    void codigoEnCaja_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("total");
        QTest::newRow("tpv1") << 1 << "406.00"; // 3 x 100 + 16 % + 1 x 50
        QTest::newRow("tpv2") << 2 << "406.00";
    }

    void codigoEnCaja()
    {
        QFETCH(int, pantalla);
        FrmTpv v(pantalla);
        // The lower-case second code with a quantity prefix: 3 units of P100 come to 348.00, and
        // the P200 below, without a prefix, counts as one unit and adds 58 to reach 406.00.
        teclearEnCaja(v.Datos(0), QStringLiteral("3*a1"));
        // A code that was found empties the box, ready for the next one; the NOHAY case below
        // checks the opposite.
        QCOMPARE(v.Datos(0)->text(), QString());
        teclearEnCaja(v.Datos(0), QStringLiteral("P200"));
        QTEST(v.Total->text(), "total");
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P100"));
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("P200"));

        QString buscado;
        // Declared before the Enter that opens the lookup, so that it is in place when the dialog
        // appears. The search text is read inside the callback, while the lookup is open, and
        // ElegirFila(false) leaves it without a pick.
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            buscado = AyudaPrograma().Texto;
            t.ElegirFila(false);
        });
        teclearEnCaja(v.Datos(0), QStringLiteral("2*NOHAY"));
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("No existe ningún producto con el código: NOHAY")});
        QCOMPARE(lista.abiertos, 1);
        QCOMPARE(buscado, QStringLiteral("NOHAY"));
        // The lookup was given just NOHAY, but the box keeps the quantity prefix as well, so the
        // cashier can correct the code without typing the 2 again.
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("2*NOHAY"));
        // Enter on an empty box adds nothing.
        teclearEnCaja(v.Datos(0), QString());
        QCOMPARE(v.Fg1->texto(3, 1), QString());
    }

    // FrmTpv3 takes its lines in the grid: quantity, then code.
    void lineaEnRejillaTpv3()
    {
        // Only the code cell is filled; the quantity cell is left blank and has to become 1 by
        // itself, which gives one P100 at 116.00.
        FrmTpv v(3);
        QCOMPARE(v.Msg1->text(), QStringLiteral("Referencia:"));
        QVERIFY(v.Datos(2));
        QVERIFY(v.Costo);
        v.Fg1->fijarCelda(1, 2);
        v.Fg1->fijarTexto(1, 2, QStringLiteral("A1"));
        // fijarTexto puts the text in the cell without an editor, so the rule that follows an edit
        // is called by hand. The cell is made current first, as it would be when a cashier edits
        // it.
        v.despuesDeEditar(1, 2);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("1"));
        QCOMPARE(v.Total->text(), QStringLiteral("116.00"));
        v.Fg1->fijarCelda(1, 1);
        // The cost shown includes tax: 10 x 1.16 = 11.60. It is read after the current cell has
        // moved to column 1 of the line.
        QCOMPARE(v.Costo->text(), QStringLiteral("11.60"));
    }

    void salir_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("respuesta"); // -1 no question expected
        QTest::addColumn<bool>("cerrada");
        // An empty entry adds no line, so the total stays at zero and the window closes without a
        // question.
        QTest::newRow("total-cero") << "" << kVentaNormal << -1 << true;
        QTest::newRow("con-lineas-no") << "A1" << kVentaNormal << int(Respuesta::No) << false;
        QTest::newRow("con-lineas-cancelar") << "A1" << kVentaNormal << int(Respuesta::Cancelar) << false;
        QTest::newRow("con-lineas-si") << "A1" << kVentaNormal << int(Respuesta::Si) << true;
        // The sale has a line and a total of 116, yet the consult state alone is enough to close
        // without asking.
        QTest::newRow("consulta") << "A1" << kVentaConsulta << -1 << true;
    }

    void salir()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, estado);
        QFETCH(int, respuesta);
        // On the heap because WA_DeleteOnClose makes the window delete itself when it closes; a
        // local variable would then be destroyed twice. The QPointer turns null at that moment,
        // which is how the test sees that it closed.
        auto *v = new FrmTpv(2);
        v->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<FrmTpv> p(v);
        v->show();
        teclearEnCaja(v->Datos(0), entrada);
        // Set after the line is entered, because in the consult state the entry would be refused
        // and the total would stay at zero.
        v->Status->setText(estado);
        // The answer must be waiting before Alt+Q, since the question comes up while the key is
        // being handled.
        if (respuesta >= 0)
            ui().responder(Respuesta(respuesta));
        QTest::keyClick(v->Datos(0), Qt::Key_Q, Qt::AltModifier);
        // Closing only posts the deletion. Nothing returns to an event loop here, so the posted
        // delete is delivered by hand; without it p would still be set in the rows that close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFETCH(bool, cerrada);
        QCOMPARE(p.isNull(), cerrada);
        QCOMPARE(ui().mostrados().size(), respuesta >= 0 ? 1 : 0);
        if (respuesta >= 0)
            QCOMPARE(ui().ultimo().texto, QStringLiteral("Salir sin guardar los cambios de esta venta"));
        // Frees the window in the rows where it stayed open. Where it closed, p is null and delete
        // does nothing.
        delete p.data();
    }

    void agenteDeTienda_data()
    {
        QTest::addColumn<int>("agentes");
        QTest::addColumn<int>("esperado");
        // The store's agent is taken when there is exactly one. With none or two there is no
        // obvious choice, and the sale is left with agent 0.
        QTest::newRow("cero") << 0 << 0;
        QTest::newRow("uno") << 1 << 1;
        QTest::newRow("dos") << 2 << 0;
    }

    void agenteDeTienda()
    {
        QFETCH(int, agentes);
        for (int i = 1; i <= agentes; ++i)
            InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", i}, {"tienda", 1}});
        FrmTpv v(1);
        // Starting from 9 makes the expected 0 meaningful: it shows that the earlier agent is
        // cleared, not that it was missing from the start.
        v.fijarAgenteVenta(9);
        v.AgenteDeTienda();
        QTEST(v.agenteVenta(), "esperado");
    }

    // The window keys in the boxes and on the grid, and the toolbar, reach
    // their operations; checkout and the sale's opening answer by name.
    void teclasYBarra_data()
    {
        QTest::addColumn<QString>("donde"); // "caja", "rejilla", "boton"
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("boton");
        // The expected call as one text. For the ticket the three figures are imprimir, zonas and
        // reimpresion in that order, so "1 0 1" is a printed reprint and "0 1 1" the zones
        // variant.
        QTest::addColumn<QString>("llamada");
        QTest::newRow("f10-caja") << "caja" << int(Qt::Key_F10) << 0 << 0 << "CobrarVenta";
        QTest::newRow("f10-rejilla") << "rejilla" << int(Qt::Key_F10) << 0 << 0 << "CobrarVenta";
        QTest::newRow("guardar") << "boton" << 0 << 0 << 2 << "CobrarVenta";
        QTest::newRow("ctrl-b-caja") << "caja" << int(Qt::Key_B) << int(Qt::ControlModifier) << 0 << "AbrirVenta";
        QTest::newRow("editar") << "boton" << 0 << 0 << 4 << "AbrirVenta";
        QTest::newRow("ctrl-i-rejilla") << "rejilla" << int(Qt::Key_I) << int(Qt::ControlModifier) << 0
                                        << "ImprimirTicket 1 0 1";
        QTest::newRow("imprimir") << "boton" << 0 << 0 << 6 << "ImprimirTicket 1 0 1";
        QTest::newRow("ctrl-z-caja") << "caja" << int(Qt::Key_Z) << int(Qt::ControlModifier) << 0
                                     << "ImprimirTicket 0 1 1";
        QTest::newRow("zonas") << "zonas" << 0 << 0 << 0 << "ImprimirTicket 0 1 1";
    }

    void teclasYBarra()
    {
        QFETCH(QString, donde);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, boton);
        // The one saved note in the lookup, of type NOTA in series N, so that a pick can be told
        // from the new sale of series T by both key and type.
        remision(QStringLiteral("N"), 4, QStringLiteral("POR FACTURAR"), QStringLiteral("NOTA"));
        QStringList llamadas;
        QString clave, tipo;
        manejadoresTpv().operaciones.insert(kCobrarVenta, [&](FrmTpv &) { llamadas << kCobrarVenta; });
        // Opening a sale passes the chosen key through the sale session, so it is read from there;
        // the ticket gets it in its request. Both end up in clave and are compared with the same
        // 4-N below.
        manejadoresTpv().operaciones.insert(kAbrirVenta, [&](FrmTpv &) {
            llamadas << kAbrirVenta;
            clave = sesionTpv().ventaTpv.Remision;
        });
        manejadoresTpv().impresiones.insert(kImprimirTicket, [&](const SolicitudTicket &s) {
            llamadas << QStringLiteral("ImprimirTicket %1 %2 %3").arg(s.imprimir).arg(s.zonas).arg(s.reimpresion);
            clave = s.clave;
            tipo = sesionTpv().ventaTpv.Tipo;
            return true;
        });
        // Stands in for the cashier choosing in the lookup: finds 4-N in column 1 below the
        // heading rows, makes that row current and accepts it. The checkout rows do not need it.
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) {
            const int f = t.Fg1->buscarFila(QStringLiteral("4-N"), t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        FrmTpv v(2);
        v.show();
        // The key goes to the box or to the grid so that both ways of catching the window's keys
        // are exercised. The zones row triggers the first entry of button 6's menu, and the rest
        // click a button.
        if (donde == QLatin1String("caja"))
            QTest::keyClick(v.Datos(0), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        else if (donde == QLatin1String("rejilla"))
            QTest::keyClick(v.Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        else if (donde == QLatin1String("zonas"))
            v.boton(6)->menu()->actions().at(0)->trigger();
        else
            v.boton(boton)->click();
        // Joining the list also catches a handler that ran twice or a second operation that
        // followed the first.
        QTEST(llamadas.join(QLatin1Char(',')), "llamada");
        // value(0) gives an empty text for an empty list, so a missing call cannot cause an
        // out-of-range access here.
        if (llamadas.value(0) != kCobrarVenta)
            QCOMPARE(clave, QStringLiteral("4-N"));
        QCOMPARE(tipo, llamadas.value(0).startsWith(kImprimirTicket) ? QStringLiteral("NOTA") : QString());
        // Opening leaves the chosen key in the sale session; after a reprint or a checkout the
        // field is still empty.
        QCOMPARE(sesionTpv().ventaTpv.Remision, llamadas.value(0) == kAbrirVenta ? QStringLiteral("4-N") : QString());
    }

    // Without the checkout and the ticket print yet, they say so.
    void pasosPendientes()
    {
        remision(QStringLiteral("N"), 4, QStringLiteral("POR FACTURAR"), QStringLiteral("NOTA"));
        FrmTpv v(2);
        v.show();
        QTest::keyClick(v.Datos(0), Qt::Key_F10);
        // Created after F10, since checkout opens no lookup. The single note is the first row
        // under the headings, hence filasFijas() as the row.
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) {
            t.Fg1->fijarCelda(t.Fg1->filasFijas(), 1);
            t.ElegirFila(true);
        });
        QTest::keyClick(v.Datos(0), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(ui().textos(), (QStringList{kNoDisponible, kNoDisponible}));
        // The chosen note's type reaches the sale session even though no print handler is
        // registered to receive the request.
        QCOMPARE(sesionTpv().ventaTpv.Tipo, QStringLiteral("NOTA"));
    }

    // A saved sale on screen: entries, Insert and Delete refused.
    void consulta()
    {
        FrmTpv v(1);
        v.show();
        // The line has to go in before the state changes. It then gives Delete something to
        // remove, so that finding P100 in row 1 afterwards means something.
        teclearEnCaja(v.Datos(0), QStringLiteral("A1"));
        v.Status->setText(kVentaConsulta);
        teclearEnCaja(v.Datos(0), QStringLiteral("P200"));
        v.Fg1->fijarCelda(1, 1);
        QTest::keyClick(v.Fg1, Qt::Key_Insert);
        QTest::keyClick(v.Fg1, Qt::Key_Delete);
        const QString consulta = QStringLiteral("Esta venta es solamente de consulta");
        // One message for each of the three attempts: the code box, Insert and Delete.
        QCOMPARE(ui().textos(), (QStringList{consulta, consulta, consulta}));
        QCOMPARE(v.Fg1->texto(2, 1), QString());
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("P100"));
        QVERIFY(!v.Fg1->editable());
    }

    // Enter on the grid walks the variant's columns.
    void enterEnRejilla()
    {
        FrmTpv v(2);
        v.show();
        // Row 499 is the last one. Enter from column 7 goes back to column 1, and as there is no
        // row below, the row has to stay the same.
        v.Fg1->fijarCelda(499, 7);
        QTest::keyClick(v.Fg1, Qt::Key_Return);
        QCOMPARE(v.Fg1->fila(), 499);
        QCOMPARE(v.Fg1->columna(), 1);
    }

    // Enter inside the editor ends the edit, whose rule runs, and moves one
    // column right.
    void enterEnEditor()
    {
        FrmTpv v(2);
        v.show();
        v.activateWindow();
        // focusWidget() below needs an active window; without this wait the editor might not have
        // the focus yet.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        teclearEnCaja(v.Datos(0), QStringLiteral("A1"));
        v.Fg1->setFocus();
        v.Fg1->fijarCelda(1, 5);
        v.Fg1->editarCelda();
        QTRY_VERIFY(v.Fg1->editando());
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor);
        // The cell held 1, so the expected "2" shows that typing replaces the content; appending
        // would give 12 or 21. The total follows to 2 x 116 = 232.00, proof that the rule after
        // the edit ran.
        QTest::keyClicks(editor, QStringLiteral("2"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits instead of comparing at once, because the move to the next column may come after
        // the key has been handled.
        QTRY_COMPARE(v.Fg1->columna(), 6);
        QCOMPARE(v.Fg1->fila(), 1);
        QCOMPARE(v.Fg1->texto(1, 5), QStringLiteral("2"));
        QCOMPARE(v.Total->text(), QStringLiteral("232.00"));
    }

    // The grid's context menu: "&Pegar" disabled while it is up; "Insertar"
    // and "Eliminar" act as the keys, after the menu closed.
    void menuDeRejilla_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("filas");
        // Entries are counted from 1 here and turned into an index with item - 1 at the click.
        // Starting from 500 rows, inserting gives 501 and deleting 499.
        QTest::newRow("insertar") << 4 << 501;
        QTest::newRow("eliminar") << 5 << 499;
    }

    void menuDeRejilla()
    {
        QFETCH(int, item);
        QFETCH(int, filas);
        FrmTpv v(2);
        v.show();
        teclearEnCaja(v.Datos(0), QStringLiteral("A1"));
        v.Fg1->fijarCelda(1, 1);
        QList<bool> habilitados;
        // Scheduled before menuRejilla because that call does not return while the menu is up; the
        // timer fires inside the menu's own event loop. If no menu is found the list stays empty,
        // and the check after the call fails.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // The states are noted before the click, since "&Pegar" is disabled just for the time
            // the menu is open.
            for (QAction *a : menu->actions())
                habilitados.append(a->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(item - 1)).center());
        });
        v.menuRejilla(v.Fg1->mapToGlobal(QPoint(60, 60)));
        QVERIFY(!habilitados.isEmpty());
        QVERIFY(!habilitados.at(1));
        // The row count changes after the menu has closed, so the test waits for it.
        QTRY_COMPARE(v.Fg1->filas(), filas);
    }

    // FrmTpv3 asks the manager once per negative line; the second refusal
    // fails the check, and the lines are still checked.
    void autorizacionTpv3()
    {
        entorno().sesion.ContrasenaGerente = QStringLiteral("JEFE");
        FrmTpv v(3);
        v.show();
        for (int f : {1, 2}) {
            v.Fg1->fijarCelda(f, 2);
            v.Fg1->fijarTexto(f, 2, QStringLiteral("P200"));
            v.despuesDeEditar(f, 2);
            // Written after the edit rule has run and without calling it again, so the negative
            // value is still in the line when ValidarVenta looks at it.
            v.Fg1->fijarTexto(f, 6, QStringLiteral("-5"));
        }
        int vez = 0;
        AlAbrirse<MDIInicioAutorizacion> dialogo([&](MDIInicioAutorizacion &d) {
            ++vez;
            // The first line is authorised with the password set above and the second is refused.
            // Two openings and a false result show that the first approval does not cover the
            // second line.
            if (vez == 1) {
                d.Autorizar->setText(QStringLiteral("JEFE"));
                d.ValidarAutorizacion();
            } else {
                d.reject();
            }
        });
        QVERIFY(!v.ValidarVenta());
        QCOMPARE(dialogo.abiertos, 2);
        // The refusal itself ends the matter; no further message is shown.
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // F1 on the price: the product's levels with tax on FrmTpv2 and FrmTpv3,
    // also where the price may not be typed; a cancelled picker changes
    // nothing.
    void elegirPrecio_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("derecho");
        QTest::addColumn<bool>("elegir");
        QTest::addColumn<QString>("precio");
        // The pick is the second price level with tax: 110 x 1.16 = 127.6. Cancelling leaves
        // P100's own 116.
        QTest::newRow("tpv2-elegido") << 2 << "S" << true << "127.6";
        QTest::newRow("tpv2-cancelado") << 2 << "S" << false << "116";
        QTest::newRow("tpv3-sin-derecho") << 3 << "N" << true << "127.6";
    }

    void elegirPrecio()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, derecho);
        QFETCH(bool, elegir);
        // Overrides the right that init grants, before the window is built.
        sesionTpv().configuracionTpv.PermitirModificarPrecioEnTpv = derecho;
        Consulta c(bd(),
                   QStringLiteral(
                       "update productos set precio1 = 100, precio2 = 110, costo = 10, utilidad1 = 10, utilidad2 = 10, "
                       "utilidad3 = 10, utilidad4 = 10, utilidad5 = 10"));
        c.ejecutar();
        FrmTpv v(pantalla);
        v.show();
        // The column numbers differ between the screens, so they come from the variant instead of
        // being written here.
        const VarianteTpv &t = v.variante();
        v.Fg1->fijarCelda(1, t.colCodigo);
        v.Fg1->fijarTexto(1, t.colCodigo, QStringLiteral("P100"));
        v.despuesDeEditar(1, t.colCodigo);
        // Confirms the starting point of the third row: the cell cannot be typed in, and yet F1
        // changes its price further down.
        QCOMPARE(CeldaEditableTpv(*v.Fg1, t.colPrecio, true), derecho == QLatin1String("S"));
        AlAbrirse<MDIInicioPrecios> picker([&](MDIInicioPrecios &p) {
            if (!elegir) {
                p.reject();
                return;
            }
            p.Fg1()->fijarCelda(2, 2);
            p.elegir();
        });
        v.Fg1->fijarCelda(1, t.colPrecio);
        QTest::keyClick(v.Fg1, Qt::Key_F1);
        QCOMPARE(picker.abiertos, 1);
        QTEST(v.Fg1->texto(1, t.colPrecio), "precio");
    }

    // Each visible column at its design width in the window's proportion.
    void anchosAlRedimensionar()
    {
        FrmTpv v(1);
        v.resize(960, 500);
        v.show();
        // The design width of 3405 is scaled by the window's width in twips over the design's
        // 12000. At 15 twips a pixel, 960 pixels are 14400 twips, a factor of 1.2, and the column
        // gets 4086.
        QCOMPARE(v.Fg1->anchoColumna(2), int(qRound(3405.0 * PixelesATwips(960) / 12000)));
        // Column 0 is left out of the scaling and stays at 480.
        QCOMPARE(v.Fg1->anchoColumna(0), 480);
    }

    // An amount wider than its column's design width widens the column, so
    // that no digit is cut; the room comes out of the description's column
    // and the grid keeps its width.
    void columnasCabenSusImportes_data()
    {
        QTest::addColumn<int>("pantalla");
        for (int pantalla : {1, 2, 3})
            QTest::addRow("tpv%d", pantalla) << pantalla;
    }
    void columnasCabenSusImportes()
    {
        QFETCH(int, pantalla);
        producto(QStringLiteral("P900"), 580935);
        producto(QStringLiteral("P950"), 1234.57);
        // Raises the stock from 100 to ten million, enough to cover the quantity of 999999 below.
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 10000000"));
        FrmTpv v(pantalla);
        v.resize(1024, 700);
        v.show();
        const VarianteTpv &t = v.variante();
        // Adds up what the user sees: hidden columns and column 0 are skipped. Taken before the
        // lines and again after them, it shows whether widening one column was paid for by
        // another.
        const auto sumaAnchos = [&] {
            int suma = 0;
            for (int c = 1; c < v.Fg1->columnas(); ++c)
                if (!v.Fg1->columnaOculta(c))
                    suma += v.Fg1->anchoColumna(c);
            return suma;
        };
        const int antes = sumaAnchos();
        // Quantity and code of each line. The totals grow from 580935 through 1000 x 1234.57 =
        // 1234570 to 999999 x 116 = 115999884, each wider than the one before.
        const QList<QPair<QString, QString>> lineas{{"1", "P900"}, {"1000", "P950"}, {"999999", "P100"}};
        for (int f = 1; f <= lineas.size(); ++f) {
            const auto &[cantidad, codigo] = lineas.at(f - 1);
            // FrmTpv3 has no code box, so quantity and code go into their cells one after the
            // other with the edit rule called for each; the other screens take "1000*P950" in the
            // box.
            if (pantalla == 3) {
                v.Fg1->fijarCelda(f, 1);
                v.Fg1->fijarTexto(f, 1, cantidad);
                v.despuesDeEditar(f, 1);
                v.Fg1->fijarCelda(f, 2);
                v.Fg1->fijarTexto(f, 2, codigo);
                v.despuesDeEditar(f, 2);
            } else {
                teclearEnCaja(v.Datos(0), cantidad + QLatin1Char('*') + codigo);
            }
        }
        // The last line holding its code shows that the huge quantity was accepted; otherwise the
        // width check would run over empty cells.
        QCOMPARE(v.Fg1->texto(lineas.size(), t.colCodigo), QStringLiteral("P100"));
        QVERIFY(v.Fg1->textoMostrado(1, t.colTotal).startsWith(QStringLiteral("5")));
        for (int f = 1; f <= lineas.size(); ++f) {
            for (int c = 1; c < v.Fg1->columnas(); ++c) {
                // The description gives up the room, so its text may be cut and it is not
                // measured.
                if (v.Fg1->columnaOculta(c) || c == t.colProducto)
                    continue;
                const QString texto = v.Fg1->textoMostrado(f, c);
                // The text and the cell's padding of two pixels a side.
                const int necesario = QFontMetrics(v.Fg1->fuente(f, c)).horizontalAdvance(texto) + 4;
                QVERIFY2(TwipsAPixeles(v.Fg1->anchoColumna(c)) >= necesario,
                         qPrintable(QStringLiteral("fila %1 columna %2: \"%3\"").arg(f).arg(c).arg(texto)));
            }
        }
        // Converting between pixels and twips rounds each column, so a difference of up to one
        // pixel per column is allowed.
        QVERIFY2(qAbs(sumaAnchos() - antes) <= PixelesATwips(t.columnas.size()),
                 qPrintable(QStringLiteral("%1 -> %2").arg(antes).arg(sumaAnchos())));
        QTest::qWait(50); // the layouts take the new texts' sizes
        if (ImagenesPedidas())
            QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/frmtpv%1-importes-grandes.png").arg(pantalla)));
    }

    // "A": the agents of the user's store; a pick is the sale's agent,
    // leaving without one clears it.
    void ayudaAgentes_data()
    {
        QTest::addColumn<bool>("elegir");
        QTest::addColumn<int>("agente");
        QTest::newRow("elegido") << true << 2;
        QTest::newRow("sin-eleccion") << false << 0;
    }

    void ayudaAgentes()
    {
        QFETCH(bool, elegir);
        // One agent in store 2 and one in store 1. A lookup that ignored the store would list two
        // rows, and its first row could be the wrong agent.
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 1}, {"tienda", 2}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 2}, {"tienda", 1}});
        int filas = 0;
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            filas = t.Fg1->filas() - t.Fg1->filasFijas();
            t.Fg1->fijarCelda(t.Fg1->filasFijas(), 1);
            t.ElegirFila(elegir);
        });
        FrmTpv v(1);
        // A previous agent makes the row without a pick tell clearing (0) from leaving things as
        // they were (7).
        v.fijarAgenteVenta(7);
        v.AyudaVenta(QStringLiteral("A"));
        QCOMPARE(filas, 1);
        QTEST(v.agenteVenta(), "agente");
    }

    // FrmTpv3's Ctrl+V: into the quantity or code cell as if typed; elsewhere
    // nothing.
    void pegarTpv3()
    {
        FrmTpv v(3);
        v.show();
        // Lower case and the second code, so the pasted text has to go through the same search as
        // a typed one to become P100, with the quantity filled in as 1.
        QGuiApplication::clipboard()->setText(QStringLiteral("a1"));
        v.Fg1->fijarCelda(1, 2);
        QTest::keyClick(v.Fg1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(v.Fg1->texto(1, 2), QStringLiteral("P100"));
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("1"));
        QGuiApplication::clipboard()->setText(QStringLiteral("3"));
        v.Fg1->fijarCelda(1, 1);
        QTest::keyClick(v.Fg1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("3"));
        // The clipboard still holds 3 at this point. The description must not take it, and the
        // total stays at 3 x 116 = 348.00.
        v.Fg1->fijarCelda(1, 3);
        QTest::keyClick(v.Fg1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(v.Fg1->texto(1, 3), QStringLiteral("PRODUCTO P100"));
        QCOMPARE(v.Total->text(), QStringLiteral("348.00"));
    }

    // Esc moves between the boxes and the grid; FrmTpv3's Enter walks
    // customer, reference, observations, grid.
    void foco()
    {
        FrmTpv v(3);
        v.show();
        // hasFocus() is false in a window that is not active, so the checks below depend on this
        // activation.
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setFocus();
        QTest::keyClick(v.Datos(1), Qt::Key_Return);
        QTRY_VERIFY(v.Datos(0)->hasFocus());
        // Sombra1 accompanies the boxes: visible while one of them has the focus, hidden once the
        // grid takes it.
        QVERIFY(v.Sombra1->isVisibleTo(&v));
        QTest::keyClick(v.Datos(0), Qt::Key_Down);
        QTRY_VERIFY(v.Datos(2)->hasFocus());
        QTest::keyClick(v.Datos(2), Qt::Key_Up);
        QTRY_VERIFY(v.Datos(0)->hasFocus());
        QTest::keyClick(v.Datos(0), Qt::Key_Escape);
        QTRY_VERIFY(v.Fg1->hasFocus());
        QVERIFY(!v.Sombra1->isVisibleTo(&v));
        // From the grid, Esc goes to Datos(0), the box it was left from.
        QTest::keyClick(v.Fg1, Qt::Key_Escape);
        QTRY_VERIFY(v.Datos(0)->hasFocus());
    }

    // Each screen inside a 1024x768 frame with a few lines of the demo
    // company.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // Empties the two tables that init filled, so the pictures show the demo company's rows.
        // The accented PÚBLICO EN GENERAL checked further down tells its customer from init's
        // unaccented one.
        for (const char *tabla : {"clientes", "productos"})
            bd().ejecutar(QStringLiteral("delete from ") + QLatin1String(tabla));
        CargarEmpresaDemo(bd());
        entorno().sesion.ColorFoco = QColor(255, 255, 192);
        const QStringList entradas{QStringLiteral("3*HM-0001"), QStringLiteral("EL-0003"), QStringLiteral("2*PL-0003")};
        for (int pantalla : {1, 2, 3}) {
            QMainWindow marco;
            auto *area = new QMdiArea(&marco);
            marco.setCentralWidget(area);
            marco.resize(1024, 768);
            marco.show();
            // Not deleted here: addSubWindow takes it into the MDI area, which belongs to marco,
            // so it goes away with the frame at the end of each pass.
            auto *v = new FrmTpv(pantalla);
            QMdiSubWindow *sub = area->addSubWindow(v);
            // The extra 12 x 34 pixels make room for the subwindow's border and title bar, so the
            // screen keeps its own size inside.
            sub->resize(v->size() + QSize(12, 34));
            sub->show();
            if (pantalla == 3) {
                v->Datos(0)->setText(QStringLiteral("MOSTRADOR"));
                for (int f = 1; f <= entradas.size(); ++f) {
                    const QString &e = entradas.at(f - 1);
                    v->Fg1->fijarCelda(f, 1);
                    // The same entries serve the three screens. Here they are split into quantity
                    // and code for the two cells, where the code box takes them whole.
                    v->Fg1->fijarTexto(f, 1, QString::number(ExtraerCantidad(e)));
                    v->despuesDeEditar(f, 1);
                    v->Fg1->fijarCelda(f, 2);
                    v->Fg1->fijarTexto(f, 2, ExtraerCodigo(e));
                    v->despuesDeEditar(f, 2);
                }
            } else {
                for (const QString &e : entradas)
                    teclearEnCaja(v->Datos(0), e);
                // Left in the box without Enter, so the picture shows a code being typed.
                v->Datos(0)->setText(QStringLiteral("2*PI"));
            }
            // Lets pending layout and paint events run before the picture is taken.
            QTest::qWait(50);
            QCOMPARE(v->Nombre(0)->text(), QStringLiteral("PÚBLICO EN GENERAL"));
            QVERIFY(marco.grab().save(CarpetaCapturas() + QStringLiteral("/frmtpv%1.png").arg(pantalla)));
        }
    }
};

VELTRANO_PRUEBA(TstFrmTpv)
#include "tst_frmtpv.moc"
