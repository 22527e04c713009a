// The shared report window on a real company database of each kind, through
// a small report of its own: the starting dates, the window keys with their
// modifiers, the grid keys, the right click, the current-row frame, the
// filter boxes by tag, and a run that fails.
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "reports/ventana/ventanareporte.h"

#include "filaprueba.h"
#include "registropruebas.h"
#include "relojfijo.h"
#include "sesionprueba.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>

#include <QtTest>

#include <memory>

namespace {

// A report just large enough to drive the base window. The constructor lays out the filters,
// MostrarReporte stands for a report's own query, and the counters and the list record what the
// base called. Tests change sql, valores or the sharing fields on an open window and then run it
// again.
class RptPrueba : public VentanaReporte
{
public:
    // The box numbers are 0, 2 and 3, with no 1. Code that walks the boxes must follow those that
    // exist, as enterYFlechasEnLasCajas checks when Enter goes from box 0 straight to box 2.
    RptPrueba()
        : VentanaReporte(QStringLiteral("rptPrueba"), QStringLiteral("Prueba"))
    {
        // The box tied to the customers: leaving it with a known number puts the customer's name
        // in Nombre(0).
        agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"),
                    QStringLiteral("Catálogo de clientes"));
        agregarCaja(2, QStringLiteral("Serie:"), QString(), QString(), QString());
        agregarTexto(QStringLiteral("Días:"));
        // Leaving this box makes its text a number without sign: cajasAlSalir expects "-20" to
        // become "20" and "abc" to become "0".
        agregarCajaSinCaption(3, QStringLiteral("1"), QStringLiteral("15"));
        nuevaFila();
        agregarPeriodo();
        agregarLista(9, QStringLiteral("Reporte"), {QStringLiteral("UNO"), QStringLiteral("DOS")});
    }

    // Opening the window already runs the report once, so a test that counts runs sets this back
    // to zero first.
    int corridas = 0;
    int impresiones = 0;
    // One number for each call of listaElegida, in order of arrival.
    QList<int> listas;
    // The order by numero fixes the grid rows the tests rely on: 12 in row 1, 13 in row 2 and 14
    // in row 3.
    QString sql = QStringLiteral("select numero, nombre, saldo from clientes order by numero");
    QVariantList valores;

    // Ctrl+1 reads once for the grid and the print.
    bool compartida = false;
    // Columns the grid shows after a shared read, in this order; an empty list shows all of them.
    QStringList columnasRejilla;
    // The rows of the last shared read. A read that fails leaves the earlier pointer here, which
    // unaLecturaParaRejillaEImpresion compares.
    std::shared_ptr<const FilasReporte> leidas;

    // Counts before it reads, so a run whose statement fails is counted too. F5 adds one to
    // corridas alone, Ctrl+1 adds one to both counters. The shared read needs both Imprimir and
    // compartida; every other run only fills the grid, and nothing is really printed.
    void MostrarReporte(bool Imprimir) override
    {
        ++corridas;
        if (Imprimir)
            ++impresiones;
        if (Imprimir && compartida)
            leidas = leerYMostrar(sql, valores, columnasRejilla);
        else
            mostrarEnRejilla(sql, valores);
    }

protected:
    // Packs list and item into one number: item 0 of list 9 gives 90. This stays unambiguous while
    // items are below 10.
    void listaElegida(int indice, int elemento) override { listas << indice * 10 + elemento; }
};

} // namespace

// Every test starts with a fresh session, a fixed clock and three customers, then opens its own
// window through abrir(). The first run is done by the time abrir() returns, so tests begin with a
// filled grid of one heading row and three data rows. Messages are read from the session's
// scripted interface, and panel texts from m_paneles, which a global handler fills.
class TstVentanaReporte : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Held by pointer, like the session, so that init() and cleanup() decide when it starts and
    // ends.
    std::unique_ptr<RelojFijo> m_reloj;
    // Last text sent to each panel, by panel number; panel 3 carries the row count.
    QHash<int, QString> m_paneles;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    void cliente(int numero, const QString &nombre, double saldo = 0)
    {
        InsertarFilaValida(
            bd(), QStringLiteral("clientes"),
            {{QStringLiteral("numero"), numero}, {QStringLiteral("nombre"), nombre}, {QStringLiteral("saldo"), saldo}});
    }

    // Returns a window that is shown and, if the platform allows, active, because the focus checks
    // depend on it. A window that does not become active only gives a warning here. The test owns
    // the result, so it is destroyed when the test function returns, before cleanup() ends the
    // session.
    std::unique_ptr<RptPrueba> abrir()
    {
        auto v = std::make_unique<RptPrueba>();
        v->resize(900, 600);
        v->show();
        v->activateWindow();
        if (!QTest::qWaitForWindowActive(v.get()))
            qWarning("sin activar");
        return v;
    }

private Q_SLOTS:
    // Qt's test mode moves the standard paths to test locations, so a run does not touch the
    // user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The session comes first because the customers are inserted through its database. The clock
    // must be set before a window opens, as the starting dates are taken from it.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_reloj = std::make_unique<RelojFijo>(QDate(2026, 12, 17));
        m_paneles.clear();
        // The handler is global and captures this object, so cleanup() has to take it away again.
        manejadores().fijarTextoPanel = [this](int panel, const QString &texto) { m_paneles[panel] = texto; };
        cliente(12, QStringLiteral("FERRETERIA DOCE"), 100);
        cliente(13, QStringLiteral("TLAPALERIA TRECE"), 50);
        cliente(14, QStringLiteral("CATORCE"), 25);
    }

    // The check comes first because ui() goes through the session, which the last line destroys.
    void cleanup()
    {
        QCOMPARE(ui().faltantes(), 0);
        manejadores().fijarTextoPanel = nullptr;
        m_reloj.reset();
        m_sesion.reset();
    }

    // The starting period is the whole month of the clock's day, not the month up to that day: 17
    // December gives 1 to 31. February 2028 checks the leap year, and 30 April checks that the
    // last day does not slip into May.
    void fechasAlCargar_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QDate>("del");
        QTest::addColumn<QDate>("al");
        QTest::newRow("diciembre") << QDate(2026, 12, 17) << QDate(2026, 12, 1) << QDate(2026, 12, 31);
        QTest::newRow("febrero bisiesto") << QDate(2028, 2, 10) << QDate(2028, 2, 1) << QDate(2028, 2, 29);
        QTest::newRow("ultimo dia") << QDate(2027, 4, 30) << QDate(2027, 4, 1) << QDate(2027, 4, 30);
    }
    void fechasAlCargar()
    {
        QFETCH(QDate, hoy);
        QFETCH(QDate, del);
        QFETCH(QDate, al);
        // Set before abrir(), since the window reads the day as it opens.
        const RelojFijo reloj(hoy);
        auto v = abrir();
        QCOMPARE(v->Fecha(0)->date(), del);
        QCOMPARE(v->Fecha(1)->date(), al);
        // Item 0 of the list chosen, its rule run, and one first run.
        QCOMPARE(v->Combo(9)->currentIndex(), 0);
        // 90 is 9 * 10 + 0, and the single element shows that choosing the first item ran the rule
        // once, not twice.
        QCOMPARE(v->listas, QList<int>{90});
        QCOMPARE(v->corridas, 1);
        // Tag holds the row count as text, without the heading row.
        QCOMPARE(v->Tag, QStringLiteral("3"));
        QCOMPARE(m_paneles.value(3), QStringLiteral("3 filas"));
    }

    // Modifiers must match exactly. F5 works only bare, while Ctrl+1 also works with Shift; the
    // last two columns are the runs and prints expected from one key press.
    void teclasDeVentana_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("corridas");
        QTest::addColumn<int>("impresiones");
        QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << 1 << 0;
        QTest::newRow("F5 con Shift") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << 0 << 0;
        QTest::newRow("F5 con Ctrl") << int(Qt::Key_F5) << int(Qt::ControlModifier) << 0 << 0;
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << int(Qt::ControlModifier) << 1 << 1;
        // With Shift held, the key for 1 arrives as an exclamation mark on many keyboard layouts,
        // so this row sends that key code.
        QTest::newRow("Ctrl+Shift+1") << int(Qt::Key_Exclam) << int(Qt::ControlModifier | Qt::ShiftModifier) << 1 << 1;
        // Same key code as Ctrl+1; only the keypad modifier tells them apart, and it must stop the
        // shortcut.
        QTest::newRow("Ctrl+1 del teclado numerico")
            << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::KeypadModifier) << 0 << 0;
        QTest::newRow("1 sin Ctrl") << int(Qt::Key_1) << int(Qt::NoModifier) << 0 << 0;
    }
    // Sends the same key to a filter box and then to the grid of one window, because the window
    // must catch it wherever the focus is.
    void teclasDeVentana()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, corridas);
        QFETCH(int, impresiones);
        auto v = abrir();
        v->corridas = 0;
        // From a filter box and from the grid alike.
        for (QWidget *w : {static_cast<QWidget *>(v->Datos(0)), static_cast<QWidget *>(v->Fg1)}) {
            // Reset for each widget, so that the second press is also expected to count 1 and not
            // 2.
            v->corridas = 0;
            v->impresiones = 0;
            w->setFocus();
            QTest::keyClick(w, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
            QCOMPARE(v->corridas, corridas);
            QCOMPARE(v->impresiones, impresiones);
        }
    }

    // Cell (1, 2) is the name of the first customer. The key is sent to a filter box, yet the
    // grid's cell must be copied, not the box's text. The clipboard starts with another word so
    // that a copy that never happened is noticed.
    void ctrlCCopia()
    {
        auto v = abrir();
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        v->Fg1->fijarCelda(1, 2);
        v->Datos(0)->setFocus();
        QTest::keyClick(v->Datos(0), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("FERRETERIA DOCE"));
    }

    // Data cells run from row 1 to 3 and column 1 to 3. Enter goes right; from (1, 3) it wraps to
    // (2, 1), and from (3, 3), with no row below, it returns to column 1 of the same row.
    void enterEnLaRejilla_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("filaDespues");
        QTest::addColumn<int>("columnaDespues");
        QTest::newRow("a la derecha") << 1 << 1 << 1 << 2;
        QTest::newRow("ultima columna") << 1 << 3 << 2 << 1;
        QTest::newRow("ultima fila, ultima columna") << 3 << 3 << 3 << 1;
    }
    void enterEnLaRejilla()
    {
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(int, filaDespues);
        QFETCH(int, columnaDespues);
        auto v = abrir();
        v->Fg1->setFocus();
        v->Fg1->fijarCelda(fila, columna);
        QTest::keyClick(v->Fg1, Qt::Key_Return);
        QCOMPARE(v->Fg1->fila(), filaDespues);
        QCOMPARE(v->Fg1->columna(), columnaDespues);
    }

    // Esc swaps the focus between the grid and the first filter box, in both directions.
    void escape()
    {
        auto v = abrir();
        v->Fg1->setFocus();
        QTest::keyClick(v->Fg1, Qt::Key_Escape);
        QVERIFY(v->Datos(0)->hasFocus());
        QTest::keyClick(v->Datos(0), Qt::Key_Escape);
        QVERIFY(v->Fg1->hasFocus());
        // Esc never closes the window.
        QVERIFY(v->isVisible());
    }

    // Enter and Down go to the next box and Up goes back, without leaving the row of filters.
    void enterYFlechasEnLasCajas()
    {
        auto v = abrir();
        v->Datos(0)->setFocus();
        QTest::keyClick(v->Datos(0), Qt::Key_Return);
        QVERIFY(v->Datos(2)->hasFocus());
        QTest::keyClick(v->Datos(2), Qt::Key_Down);
        QVERIFY(v->Datos(3)->hasFocus());
        QTest::keyClick(v->Datos(3), Qt::Key_Up);
        QVERIFY(v->Datos(2)->hasFocus());
    }

    // The sort direction lives outside the window and may carry over from an earlier test, so the
    // test reads it first and expects the opposite. If it was descending, the space sorts
    // ascending and row 1 holds 12; otherwise row 1 holds 14.
    void espacioOrdena()
    {
        auto v = abrir();
        v->Fg1->setFocus();
        v->Fg1->fijarCelda(1, 1);
        const bool antes = OrdenPorColumnaDescendente();
        QTest::keyClick(v->Fg1, Qt::Key_Space);
        QCOMPARE(OrdenPorColumnaDescendente(), !antes);
        QCOMPARE(v->Fg1->texto(1, 1), antes ? QStringLiteral("12") : QStringLiteral("14"));
    }

    void clicDerecho()
    {
        auto v = abrir();
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        QList<bool> habilitados;
        bool elegido = false;
        // The menu blocks the right click below until it closes, so the timer must be set
        // beforehand; it fires inside the menu's own event loop. If no menu is open, elegido stays
        // false and the test fails after the click.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Read while the menu is still open, because the items are expected to be enabled
            // again once it has closed.
            for (int i : {1, 2, 3, 5, 7, 8})
                habilitados << ItemMenuContextual(i)->isEnabled();
            elegido = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ItemMenuContextual(8)).center());
        });
        // Outside the selection: the clicked cell becomes current.
        const QRect celda = v->Fg1->visualRect(v->Fg1->model()->index(2, 1));
        // Model indexes leave out the heading row and the fixed column, so model cell (2, 1) is
        // grid cell (3, 2), the name of customer 14.
        QTest::mouseClick(v->Fg1->viewport(), Qt::RightButton, Qt::NoModifier, celda.center());
        QVERIFY(elegido);
        QCOMPARE(habilitados, (QList<bool>{false, false, false, false, false, true}));
        for (int i : {1, 2, 3, 5, 7, 8})
            QVERIFY(ItemMenuContextual(i)->isEnabled());
        QCOMPARE(v->Fg1->fila(), 3);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("CATORCE"));
    }

    // The names count grid columns, fixed one included: two fields make three columns. The frame
    // needs at least that many and a data row to stand on.
    void marcoDeLaFilaActual_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("marco");
        QTest::newRow("tres columnas") << "select numero, nombre from clientes order by numero" << true;
        QTest::newRow("dos columnas") << "select numero from clientes order by numero" << false;
        QTest::newRow("sin filas") << "select numero, nombre from clientes where numero < 0" << false;
    }
    void marcoDeLaFilaActual()
    {
        QFETCH(QString, sql);
        QFETCH(bool, marco);
        auto v = abrir();
        // Replacing the statement does nothing until ejecutar() runs the report again.
        v->sql = sql;
        QVERIFY(v->ejecutar(false));
        const int ultima = v->Fg1->columnas() - 1;
        if (!marco) {
            for (int f = v->Fg1->filasFijas(); f < v->Fg1->filas(); ++f)
                QVERIFY(v->Fg1->borde(f, 1).vacio());
            // With no data rows only the heading is left, so there is no row 2 to move to.
            if (v->Fg1->filas() > 1) {
                v->Fg1->fijarCelda(2, 1);
                QVERIFY(v->Fg1->borde(2, 1).vacio());
            }
            return;
        }
        // The frame goes round the whole row: its left side is on the first data column and its
        // right side on the last one.
        QCOMPARE(v->Fg1->borde(1, 1).izquierda, 1);
        QCOMPARE(v->Fg1->borde(1, ultima).derecha, 1);
        QCOMPARE(v->Fg1->borde(1, 1).color, QColor(0, 0, 125));
        // Moving to another row must clear the old frame as well as draw the new one.
        v->Fg1->fijarCelda(3, 1);
        QVERIFY(v->Fg1->borde(1, 1).vacio());
        QCOMPARE(v->Fg1->borde(3, 1).arriba, 1);
    }

    // A number box keeps the leading digits, so "12a" becomes 12. A customer that is empty or
    // unknown falls back to 0 with "F1" as its name. An empty nombre in a row means that no name
    // is checked.
    void cajasAlSalir_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("12a") << 0 << "12a"
                             << "12"
                             << "FERRETERIA DOCE";
        QTest::newRow("vacia") << 0 << ""
                               << "0"
                               << "F1";
        QTest::newRow("numero desconocido") << 0 << "99"
                                            << "0"
                                            << "F1";
        QTest::newRow("dias negativos") << 3 << "-20"
                                        << "20"
                                        << "";
        QTest::newRow("dias sin numero") << 3 << "abc"
                                         << "0"
                                         << "";
    }
    void cajasAlSalir()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QFETCH(QString, nombre);
        auto v = abrir();
        QLineEdit *c = v->Datos(caja);
        c->setFocus();
        c->setText(texto);
        // Taking the focus away is what makes the window correct the text, so the checks can only
        // come after this line.
        v->Fg1->setFocus();
        QCOMPARE(c->text(), queda);
        if (!nombre.isEmpty())
            QCOMPARE(v->Nombre(0)->text(), nombre);
    }

    void f1EnCajaDeDias()
    {
        auto v = abrir();
        v->Datos(3)->setFocus();
        QTest::keyClick(v->Datos(3), Qt::Key_F1);
        QTest::mouseDClick(v->Datos(3), Qt::LeftButton);
        // No look-up opened, nothing shown.
        QVERIFY(ui().mostrados().isEmpty());
        QVERIFY(v->Datos(3)->hasFocus());
    }

    // The window's first run succeeds, which gives the failed run a result to leave in place: four
    // grid rows, one of them the heading.
    void corridaFallida()
    {
        auto v = abrir();
        v->Datos(0)->setText(QStringLiteral("13"));
        v->sql = QStringLiteral("select numero, nombre from tabla_que_no_existe");
        QVERIFY(!v->ejecutar(false));
        // The error shown; the filters and the last result kept.
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(v->Datos(0)->text(), QStringLiteral("13"));
        QCOMPARE(v->Fg1->filas(), 4);
        QCOMPARE(v->Fg1->texto(1, 2), QStringLiteral("FERRETERIA DOCE"));
        QCOMPARE(v->Tag, QStringLiteral("3"));
    }

    // A result longer than the grid's first screen shows that screen first
    // and its row count after it: the tag and panel 3 stay empty (never a
    // number not yet true) until the count comes, then hold it exactly; a
    // count the database refuses is shown and leaves them empty. A result
    // within the first screen is counted as it shows. The statement gives
    // the numbers 1 to `filas`; the database refuses the row `falla`.
    void cuentaTrasLaPrimeraPantalla_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("falla");
        // The numbers start at 1, so a falla of 0 matches no row and nothing fails.
        QTest::newRow("en la primera pantalla") << 3 << 0;
        QTest::newRow("mas filas") << 3000 << 0;
        // Row 2500 lies far beyond the first screen of at most 100 rows, so the statement starts
        // well and fails only while the rest is counted.
        QTest::newRow("la cuenta falla") << 3000 << 2500;
    }
    void cuentaTrasLaPrimeraPantalla()
    {
        QFETCH(int, filas);
        QFETCH(int, falla);
        auto v = abrir();
        // The smallest 64-bit integer has no positive counterpart, so abs() of it overflows and
        // the database raises an error at that row. It is written as a subtraction because its
        // digits alone do not fit a 64-bit integer. Every other n is positive and passes the
        // condition.
        v->sql = QStringLiteral("with recursive s(n) as (select 1 union all select n + 1 from s where n < ?) select "
                                "n from s where abs(case when n = ? then -9223372036854775807 - 1 else n end) > 0");
        // Same order as the question marks: first the last number to produce, then the row to
        // refuse.
        v->valores = {filas, falla};
        // Drops the "3 filas" left by the opening run, which would hide whether this run wrote
        // anything.
        m_paneles.clear();
        // Made before the run so that the signal cannot be missed.
        QSignalSpy cuenta(v->Fg1, &Rejilla::cuentaTerminada);
        QVERIFY(v->ejecutar(false));
        QCOMPARE(v->Fg1->texto(1, 1), QStringLiteral("1"));
        QCOMPARE(v->Fg1->fila(), 1);
        if (filas < 100) {
            QCOMPARE(v->Tag, QStringLiteral("3"));
            QCOMPARE(m_paneles.value(3), QStringLiteral("3 filas"));
            return;
        }
        // The heading row is taken off; what remains is the first screen. These checks must come
        // before the wait, whose event loop lets the count finish.
        QVERIFY(v->Fg1->filas() - 1 <= 100);
        QCOMPARE(v->Tag, QString());
        QCOMPARE(m_paneles.value(3), QString());
        // The signal comes when the count fails too, so both cases wait here. The minute is an
        // upper limit, not a pause.
        QVERIFY(cuenta.wait(60000));
        if (falla) {
            QCOMPARE(v->Tag, QString());
            QCOMPARE(m_paneles.value(3), QString());
            QCOMPARE(ui().mostrados().size(), 1);
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
            // The window's activation shows no number either.
            v->MostrarFilas();
            QCOMPARE(m_paneles.value(3), QString());
        } else {
            QCOMPARE(v->Tag, QStringLiteral("3000"));
            QCOMPARE(m_paneles.value(3), QStringLiteral("3000 filas"));
            QVERIFY(ui().mostrados().isEmpty());
        }
    }

    // One read for grid and print: the grid shows the chosen columns of the
    // rows handed to the print, as a statement's (tag, panel, frame on row
    // 1); a refused statement leaves the grid and its rows as they were.
    void unaLecturaParaRejillaEImpresion_data()
    {
        // The second row gives a name in capitals and reverses the order: names match without
        // regard to case, and the grid follows the order asked for. campos holds the field names
        // expected, in grid order.
        QTest::addColumn<QStringList>("columnas");
        QTest::addColumn<QStringList>("campos");
        QTest::newRow("todas") << QStringList{} << QStringList{"numero", "nombre", "saldo"};
        QTest::newRow("elegidas") << QStringList{"NOMBRE", "numero"} << QStringList{"nombre", "numero"};
    }
    // Takes the texts of the ordinary run as the reference, then repeats the run with the shared
    // read and expects the same texts cell by cell.
    void unaLecturaParaRejillaEImpresion()
    {
        QFETCH(QStringList, columnas);
        QFETCH(QStringList, campos);
        auto v = abrir();
        QStringList deF5;
        // Looks columns up by field name, so the texts are gathered in the order of campos even
        // where the ordinary grid has another.
        for (int f = 1; f < v->Fg1->filas(); ++f)
            for (const QString &campo : campos)
                deF5 << v->Fg1->textoMostrado(f, v->Fg1->indiceCampo(campo));
        v->compartida = true;
        v->columnasRejilla = columnas;
        m_paneles.clear();
        QVERIFY(v->ejecutar(true));
        QVERIFY(v->Fg1->modelo()->lectura()->enMemoria());
        // The print receives all three columns, even when the grid shows only two of them.
        QCOMPARE(v->leidas->filas(), 3);
        QCOMPARE(v->leidas->columnas().size(), 3);
        // The extra one is the grid's fixed column.
        QCOMPARE(v->Fg1->columnas(), 1 + int(campos.size()));
        QStringList compartidas;
        for (int f = 1; f < v->Fg1->filas(); ++f)
            for (int c = 1; c < v->Fg1->columnas(); ++c)
                compartidas << v->Fg1->textoMostrado(f, c);
        QCOMPARE(compartidas, deF5);
        QCOMPARE(v->Tag, QStringLiteral("3"));
        QCOMPARE(m_paneles.value(3), QStringLiteral("3 filas"));
        QCOMPARE(v->Fg1->fila(), 1);
        // This copy keeps the earlier rows alive, so the equal pointers checked after the failure
        // mean the same object and not a new one at a reused address.
        const std::shared_ptr<const FilasReporte> antes = v->leidas;
        v->sql = QStringLiteral("select numero, nombre from tabla_que_no_existe");
        QVERIFY(!v->ejecutar(true));
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(v->leidas, antes);
        QCOMPARE(v->Fg1->texto(1, 1), compartidas.first());
        QCOMPARE(v->Tag, QStringLiteral("3"));
    }

    // Buttons are numbered from 1 and the separators take numbers too, so adding one shifts those
    // after it. Triggering 4 must count a print, and 6 must close the window.
    void botones()
    {
        auto v = abrir();
        QCOMPARE(v->boton(1)->text(), QStringLiteral("Ejecutar"));
        QCOMPARE(v->boton(1)->toolTip(), QStringLiteral("Ejecutar consulta   F5"));
        QVERIFY(v->boton(2)->isSeparator());
        QCOMPARE(v->boton(3)->toolTip(), QStringLiteral("Copiar datos   Ctrl-C"));
        QCOMPARE(v->boton(4)->toolTip(), QStringLiteral("Ctrl-1"));
        QVERIFY(v->boton(5)->isSeparator());
        QCOMPARE(v->boton(6)->text(), QStringLiteral("Cerrar"));
        v->corridas = 0;
        v->boton(4)->trigger();
        QCOMPARE(v->impresiones, 1);
        v->boton(6)->trigger();
        QVERIFY(!v->isVisible());
    }
};

VELTRANO_PRUEBA(TstVentanaReporte)
#include "tst_ventanareporte.moc"
