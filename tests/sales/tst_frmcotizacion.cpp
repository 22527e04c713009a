// The quotation and order windows on both database kinds: a new document per
// window, the header boxes and their keys, the credit warning, the grid's keys
// and menu, code entry with the quick add, the discount buttons, the opening
// of a stored document editable or read-only, and the lists of the menu.
#include "sales/cotizaciones/accionescotizaciones.h"
#include "sales/cotizaciones/frmcotizacion.h"
#include "sales/instalarventas.h"
#include "sales/listacotizaciones/frmlistacotizaciones.h"

#include "catalogs/herramientas/altarapida.h"
#include "catalogs/herramientas/mdiinicioagregar.h"
#include "catalogs/herramientas/mdiinicioprecios.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "sales/facturas/totalesfactura.h"

#include "alabrirse.h"
#include "capturas.h"
#include "cotizacionprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Writes the code straight into column 1 and then reports the edit as finished. The order matters:
// terminarEdicion receives just the row and column, so the new text has to be in the cell before
// the window reacts to it.
void teclearCodigo(FrmCotizacion &v, int fila, const QString &codigo)
{
    v.Fg1->fijarTexto(fila, 1, codigo);
    v.terminarEdicion(fila, 1);
}

// The same two steps for any column. Callers take the column from diseno() where a test runs on
// both kinds, because the layouts differ: the discount, for example, is column 7 in a quotation
// and column 8 in an order.
void teclear(FrmCotizacion &v, int fila, int columna, const QString &texto)
{
    v.Fg1->fijarTexto(fila, columna, texto);
    v.terminarEdicion(fila, columna);
}

// Builds the window without showing it. The constructors read the default series and the current
// record from entorno(), so whatever a test wants to see in the new window must be set before this
// call. The final return is reached only for a value outside the four cases, and callers use the
// result without a null check.
std::unique_ptr<FrmCotizacion> ventana(VentanaCotizacion v)
{
    switch (v) {
    case VentanaCotizacion::CotizacionesA:
        return std::make_unique<FrmCotizacionesA>();
    case VentanaCotizacion::CotizacionesC:
        return std::make_unique<FrmCotizacionesC>();
    case VentanaCotizacion::PedidosA:
        return std::make_unique<FrmPedidosA>();
    case VentanaCotizacion::PedidosC:
        return std::make_unique<FrmPedidosC>();
    }
    return nullptr;
}

// Besides naming the kind, the result picks the entorno() field, the tables and the expected
// column count wherever a test body serves both quotations and orders.
bool esPedido(VentanaCotizacion v)
{
    return v == VentanaCotizacion::PedidosA || v == VentanaCotizacion::PedidosC;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and again for each row of a
// _data function, so no row sees the documents stored by another. A test stores what it needs,
// opens a window and drives it through the same entry points as the user's keys and clicks;
// questions are answered by the scripted interface, and modal lists by AlAbrirse handlers.
class TstFrmCotizacion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Both accessors dereference m_sesion, so they are usable only between init() and cleanup().
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Opens the edit window of the kind on the stored document `clave`.
    std::unique_ptr<FrmCotizacion> abrir(VentanaCotizacion v, const QString &clave)
    {
        (esPedido(v) ? entorno().registroActual.Pedido : entorno().registroActual.Cotizacion) = clave;
        // The key is already in registroActual at this point, which is how the edit window learns
        // which document to load. Setting it after construction would be too late.
        return ventana(v);
    }

private Q_SLOTS:
    // The common ground for the tests. Customers 7 and 12 differ in agent (3 and 5) and term (15
    // and 45), so a check can tell which of the two a value came from.
    void init()
    {
        // Comes first because bd(), used by the inserts below, goes through the session.
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.empresa.Impuesto = 16;
        e.sesion.PermitirGuardar = true;
        e.seriesPredeterminadas.Cotizaciones = QStringLiteral("A");
        e.seriesPredeterminadas.Pedidos = QStringLiteral("A");
        // The current customer and the search text are reached through free functions and not
        // through the session. marcasAzules, for one, puts "p1" in TextoBuscado, and a leftover
        // search would colour the lines of documents opened by later tests.
        e.clienteActual = ClienteActual{};
        AyudaPrograma().TextoBuscado.clear();
        ClientePrueba(bd(), 7, {{"agente", 3}, {"plazo", 15}});
        // A balance of 900 against a limit of 1000 leaves 100 of credit: a line of 150 goes over
        // it and a line of 50 does not. The credit tests rest on these two numbers.
        ClientePrueba(bd(), 12, {{"agente", 5}, {"plazo", 45}, {"saldo", 900}, {"credito", 1000}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 3}, {"nombre", "AGENTE 3"}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 5}, {"nombre", "AGENTE 5"}});
        ProductoPrueba(bd(), QStringLiteral("P1"));
        ProductoPrueba(bd(), QStringLiteral("P2"));
        ProductoPrueba(bd(), QStringLiteral("A100"), {{"venta", 100}, {"costo", 50}});
        ProductoPrueba(bd(), QStringLiteral("C300"), {{"venta", 200}});
    }
    // The action table is emptied because guardarPorNombre registers a lambda that holds
    // references to its own local variables, which are gone by now. Qt Test also calls this after
    // a failed check, so the table does not leak from a test that stopped halfway.
    void cleanup()
    {
        accionesCotizaciones().clear();
        m_sesion.reset();
    }

    // Looks each window up by the name it was registered under, builds it without a parent and
    // compares its object name and caption. The captions of the four document windows contain two
    // spaces, and the comparison is exact.
    void registradas()
    {
        InstalarVentas();
        const struct
        {
            const char *nombre, *caption;
        } ventanas[] = {{"FrmCotizacionesA", "Cotizaciones  ALTAS"}, {"FrmCotizacionesC", "Cotizaciones  CAMBIOS"},
                        {"FrmPedidosA", "Pedidos  ALTAS"},           {"FrmPedidosC", "Pedidos  CAMBIOS"},
                        {"FrmCotizaciones", "Cotizaciones"},         {"FrmPedidos", "Pedidos"}};
        for (const auto &w : ventanas) {
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(w.nombre));
            // value() returns an empty factory for a name that was not registered; the check stops
            // the test before that factory is called.
            QVERIFY(f);
            std::unique_ptr<QWidget> v(f(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(w.nombre));
            QCOMPARE(v->windowTitle(), QString::fromUtf8(w.caption));
        }
    }

    // ---- a new document

    void nuevoDocumento_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("status");
        // The test stores folio 12 in series A, so the next one there is 13. Series B has no
        // document and starts at 1, as the following row shows. Orders number the same way but
        // start with another type and status.
        QTest::newRow("cotizacion-siguiente") << VentanaCotizacion::CotizacionesA << "A"
                                              << "13"
                                              << "DIRECTA"
                                              << "ALTA";
        QTest::newRow("cotizacion-primera-de-la-serie") << VentanaCotizacion::CotizacionesA << "B"
                                                        << "1"
                                                        << "DIRECTA"
                                                        << "ALTA";
        QTest::newRow("pedido-siguiente") << VentanaCotizacion::PedidosA << "A"
                                          << "13"
                                          << "TICKET"
                                          << "POR SURTIR";
        QTest::newRow("pedido-primero-de-la-serie") << VentanaCotizacion::PedidosA << "B"
                                                    << "1"
                                                    << "TICKET"
                                                    << "POR SURTIR";
    }

    // Stores one document first so that the numbering has something to continue from, then checks
    // what an untouched window shows: folio, series and status filled, customer and term at 0, a
    // grid of 100 rows and no way to save yet.
    void nuevoDocumento()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(QString, serie);
        const bool pedido = esPedido(ventana);
        (pedido ? entorno().seriesPredeterminadas.Pedidos : entorno().seriesPredeterminadas.Cotizaciones) = serie;
        DocumentoCotizacionPrueba(bd(), pedido, 12, {}, false);
        // The local variable fetched above hides the helper of the same name; the leading ::
        // reaches the function.
        auto v = ::ventana(ventana);
        QCOMPARE(v->Serie->text(), serie);
        QTEST(v->Datos(0)->text(), "folio");
        QVERIFY(v->Datos(0)->isReadOnly());
        QVERIFY(v->Datos(2)->isReadOnly());
        QTEST(v->Tipo->currentText(), "tipo");
        QTEST(v->Status->text(), "status");
        QCOMPARE(v->Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(v->Datos(3)->text(), QStringLiteral("0"));
        QCOMPARE(v->Nombre(0)->text(), QStringLiteral("F1"));
        QCOMPARE(v->Fg1->filas(), 100);
        // An order has one column more than a quotation. It lies before the discount column, so
        // column numbers from there on cannot be shared between the two kinds.
        QCOMPARE(v->Fg1->columnas(), pedido ? 19 : 18);
        // The background of the heading cell (0, 1) tells an editable grid from a locked one:
        // ColorMarcaEditable here, ColorMarcaConsulta in the tests that open a locked document.
        QCOMPARE(v->Fg1->colorFondo(0, 1), ColorMarcaEditable);
        QCOMPARE(v->Fg1->texto(0, 1), pedido ? QStringLiteral("Código <F1> <F3>") : QStringLiteral("Código <F1>"));
        QVERIFY(!v->Guardar->isEnabled());
        // Each of these buttons exists in one kind only and its pointer is null in the other, so
        // code shared by both kinds must test the pointer before using it.
        QCOMPARE(v->AplicarDescuento != nullptr, !pedido);
        QCOMPARE(v->AplicarCotizacion != nullptr, pedido);
        QVERIFY(v->Msg1->isHidden());
        QVERIFY(v->Comision->isHidden());
        QCOMPARE(v->Total->text(), QStringLiteral("0.00"));
        // A customer lets Guardar on.
        v->fijarDatos(1, QStringLiteral("7"));
        QVERIFY(v->Guardar->isEnabled());
    }

    // ---- the header boxes

    void cajaCliente_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("agente");
        QTest::addColumn<QString>("nombreAgente");
        QTest::addColumn<QString>("plazo");
        // The add windows of both kinds must agree: the sign of "-12" is dropped, while text that
        // is no number and a customer that does not exist both fall back to customer 0, the F1
        // hint in both name labels and a term of 5. That 5 comes from leaving the box, since a new
        // window starts with a term of 0.
        for (VentanaCotizacion w : {VentanaCotizacion::CotizacionesA, VentanaCotizacion::PedidosA}) {
            const char *k = esPedido(w) ? "pedido" : "cotizacion";
            QTest::addRow("%s/menos-12", k) << w << "-12"
                                            << "12"
                                            << "CLIENTE 12"
                                            << "5"
                                            << "AGENTE 5"
                                            << "45";
            QTest::addRow("%s/letras", k) << w << "ABC"
                                          << "0"
                                          << "F1"
                                          << "0"
                                          << "F1"
                                          << "5";
            QTest::addRow("%s/no-existe", k) << w << "99"
                                             << "0"
                                             << "F1"
                                             << "0"
                                             << "F1"
                                             << "5";
        }
        // The two edit windows differ here. The stored document carries agent 3 and term 15; a
        // quotation keeps them when its customer changes to 12, whereas an order takes over
        // customer 12's agent 5 and term 45.
        QTest::newRow("cotizacion-cambios/conserva-agente-y-plazo") << VentanaCotizacion::CotizacionesC << "12"
                                                                    << "12"
                                                                    << "CLIENTE 12"
                                                                    << "3"
                                                                    << "AGENTE 3"
                                                                    << "15";
        QTest::newRow("pedido-cambios/copia-agente-y-plazo") << VentanaCotizacion::PedidosC << "12"
                                                             << "12"
                                                             << "CLIENTE 12"
                                                             << "5"
                                                             << "AGENTE 5"
                                                             << "45";
    }

    // Types into the customer box and then leaves it, and checks the five boxes and labels that
    // depend on the customer. A document is stored for the add windows too, so that one body
    // serves all the rows.
    void cajaCliente()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(QString, tecleado);
        const QString clave = DocumentoCotizacionPrueba(bd(), esPedido(ventana), 12);
        auto v = abrir(ventana, clave);
        v->fijarDatos(1, tecleado);
        v->salirDeCaja(1);
        QTEST(v->Datos(1)->text(), "cliente");
        QTEST(v->Nombre(0)->text(), "nombre");
        QTEST(v->Datos(2)->text(), "agente");
        QTEST(v->Nombre(1)->text(), "nombreAgente");
        QTEST(v->Datos(3)->text(), "plazo");
    }

    // F8 in the folio box unlocks it in the add windows only. In the edit windows the folio is
    // part of the stored document's key and the box keeps its state.
    void teclaF8_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<bool>("desbloquea");
        QTest::newRow("cotizacion-alta") << VentanaCotizacion::CotizacionesA << true;
        QTest::newRow("pedido-alta") << VentanaCotizacion::PedidosA << true;
        QTest::newRow("cotizacion-cambios") << VentanaCotizacion::CotizacionesC << false;
        QTest::newRow("pedido-cambios") << VentanaCotizacion::PedidosC << false;
    }

    void teclaF8()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(bool, desbloquea);
        const QString clave = DocumentoCotizacionPrueba(bd(), esPedido(ventana), 12);
        auto v = abrir(ventana, clave);
        const bool antes = v->Datos(0)->isReadOnly();
        QTest::keyClick(v->Datos(0), Qt::Key_F8);
        // Compared with the state before the key and not with a fixed value. In the add windows
        // the first F8 inverts the lock and the second restores it; in the edit windows neither
        // press changes anything, so the comparison with `antes` after the second press holds for
        // both.
        QCOMPARE(v->Datos(0)->isReadOnly(), desbloquea ? !antes : antes);
        QTest::keyClick(v->Datos(0), Qt::Key_F8);
        QCOMPARE(v->Datos(0)->isReadOnly(), antes);
        // F8 in any other box does nothing.
        const bool referencia = v->Datos(4)->isReadOnly();
        QTest::keyClick(v->Datos(4), Qt::Key_F8);
        QCOMPARE(v->Datos(4)->isReadOnly(), referencia);
    }

    // F1 on an order's folio opens the list of series. Series B already holds folio 4, so choosing
    // it must change the series box and also renumber the document to 5.
    void serieDelPedido()
    {
        InsertarFilaValida(bd(), QStringLiteral("series"),
                           {{"documento", "pedidos"}, {"serie", "B"}, {"nombre", "SERIE B"}, {"item", 2}});
        InsertarFilaValida(bd(), QStringLiteral("series"),
                           {{"documento", "pedidos"}, {"serie", "A"}, {"nombre", "SERIE A"}, {"item", 1}});
        InsertarFilaValida(bd(), QStringLiteral("pedidos"),
                           {{"pedido", "4-B"}, {"serie", "B"}, {"folio", 4}, {"cliente", 7}});
        FrmPedidosA v;
        // The handler has to exist before F1 is pressed: the list opens and is answered before
        // keyClick returns, which is why the count can be checked right after it.
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) {
            const int f = t.Fg1->buscarFila(QStringLiteral("B"), t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            // ElegirFila(true) takes the list's current row, so the cell is placed first.
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        v.Datos(0)->setFocus();
        QTest::keyClick(v.Datos(0), Qt::Key_F1);
        QCOMPARE(lista.abiertos, 1);
        QCOMPARE(v.Serie->text(), QStringLiteral("B"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("5"));
        // The quotation's folio has no lookup.
        FrmCotizacionesA c;
        QTest::keyClick(c.Datos(0), Qt::Key_F1);
        // The handler is still alive and would have counted a second list, so an unchanged 1
        // proves that none opened.
        QCOMPARE(lista.abiertos, 1);
    }

    // Which boxes offer a lookup depends on the window and the status. The term has none; the
    // customer can be looked up in an order's edit window but not in a quotation's; the agent can
    // be looked up in a quotation's edit window while its status is ALTA, but no longer when it is
    // BAJA.
    void ayudaDeCajas_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("lista"); // the lookup's title; empty: none opens
        QTest::newRow("alta/cliente") << VentanaCotizacion::CotizacionesA << "ALTA" << 1 << "Clientes";
        QTest::newRow("alta/agente") << VentanaCotizacion::CotizacionesA << "ALTA" << 2 << "Agentes";
        QTest::newRow("alta/plazo") << VentanaCotizacion::CotizacionesA << "ALTA" << 3 << "";
        QTest::newRow("cambios/cliente-no") << VentanaCotizacion::CotizacionesC << "ALTA" << 1 << "";
        QTest::newRow("cambios/agente") << VentanaCotizacion::CotizacionesC << "ALTA" << 2 << "Agentes";
        QTest::newRow("cambios-baja/agente-no") << VentanaCotizacion::CotizacionesC << "BAJA" << 2 << "";
        QTest::newRow("pedido-cambios/cliente") << VentanaCotizacion::PedidosC << "POR SURTIR" << 1 << "Clientes";
    }

    void ayudaDeCajas()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(QString, status);
        QFETCH(int, caja);
        QFETCH(QString, lista);
        const QString clave = DocumentoCotizacionPrueba(bd(), esPedido(ventana), 12, {{"status", status}});
        auto v = abrir(ventana, clave);
        QString titulo;
        // The same handler serves both lists. Customer 12 exists and is chosen; the agents are 3
        // and 5, so the agents list has no row 12 and is closed without a choice. Either branch
        // must close the list, or the key press that opened it would not return.
        AlAbrirse<MDIInicioTablas> ayuda([&](MDIInicioTablas &t) {
            titulo = t.windowTitle();
            const int f = t.Fg1->buscarFila(QStringLiteral("12"), t.Fg1->filasFijas(), 1);
            if (f > 0) {
                t.Fg1->fijarCelda(f, 1);
                t.ElegirFila(true);
            } else {
                t.ElegirFila(false);
            }
        });
        QTest::keyClick(v->Datos(caja), Qt::Key_F1);
        // When no list opens the handler never runs, `titulo` stays empty and equals the empty
        // title of that row.
        QCOMPARE(titulo, lista);
        QCOMPARE(ayuda.abiertos, lista.isEmpty() ? 0 : 1);
        // A double click is the same lookup.
        QTest::mouseDClick(v->Datos(caja), Qt::LeftButton);
        // The count is cumulative: one list from F1 and one from the double click.
        QCOMPARE(ayuda.abiertos, lista.isEmpty() ? 0 : 2);
        if (lista == QLatin1String("Clientes"))
            QCOMPARE(v->Datos(1)->text(), QStringLiteral("12"));
    }

    void teclasDeCajas()
    {
        FrmCotizacionesA v;
        // Guardar is disabled until there is a customer, and a disabled button cannot take the
        // focus. Without this line the last step, from the remarks to Guardar, could not succeed.
        v.fijarDatos(1, QStringLiteral("7"));
        v.show();
        // focusWidget() reports a widget only while its window is active, so the checks below have
        // to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        v.Datos(1)->setFocus();
        QTest::keyClick(v.Datos(1), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v.Salir);
        QTest::keyClick(v.Salir, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), v.Fg1);
        v.Datos(3)->setFocus();
        QTest::keyClick(v.Datos(3), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), v.Datos(4));
        QTest::keyClick(v.Datos(4), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), v.Datos(3));
        // Enter in the remarks moves on instead of starting a line.
        v.Notas(5)->setFocus();
        QTest::keyClick(v.Notas(5), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), v.Guardar);
        QVERIFY(!v.Notas(5)->texto().contains(QLatin1Char('\n')));
    }

    // ---- totals and the credit warning

    void avisoDeCredito_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::newRow("cotizacion-alta") << VentanaCotizacion::CotizacionesA;
        QTest::newRow("cotizacion-cambios") << VentanaCotizacion::CotizacionesC;
        QTest::newRow("pedido-alta") << VentanaCotizacion::PedidosA;
        QTest::newRow("pedido-cambios") << VentanaCotizacion::PedidosC;
    }

    // Follows the warning from off to on and back to off. In the edit windows the customer is
    // already loaded, but typing it again lets the same steps serve all four windows.
    void avisoDeCredito()
    {
        QFETCH(VentanaCotizacion, ventana);
        const bool pedido = esPedido(ventana);
        // A stored document of customer 12 (balance 900, limit 1000) whose
        // stored total was 150: the edit windows add the whole total too.
        const QString clave = DocumentoCotizacionPrueba(bd(), pedido, 12, {{"cliente", 12}, {"total", 150}}, false);
        auto v = abrir(ventana, clave);
        v->fijarDatos(1, QStringLiteral("12"));
        v->salirDeCaja(1);
        v->fijarDatos(3, QStringLiteral("30"));
        v->salirDeCaja(3);
        QCOMPARE(v->Saldo->text(), QStringLiteral("900.00"));
        QCOMPARE(v->Credito->text(), QStringLiteral("1,000.00"));
        // An interval of 0 means that the blinking is stopped. 500 and 2500 are its two paces
        // while the warning is on.
        QCOMPARE(v->intervalo(), 0);
        const DisenoCotizacion &d = v->diseno();
        teclearCodigo(*v, 1, QStringLiteral("A100"));
        teclear(*v, 1, d.cantidad(), QStringLiteral("1"));
        teclear(*v, 1, d.precio(), QStringLiteral("150"));
        // With the tax at 0 the line total is exactly the typed price. At the usual 16 the 150
        // would become 174 and the balances below would not match.
        teclear(*v, 1, d.impuesto(), QStringLiteral("0"));
        QCOMPARE(v->Total->text(), QStringLiteral("150.00"));
        // The balance shown includes the document being entered: 900 + 150 = 1,050, over the limit
        // of 1,000. This starts the blinking and sets the flag in the record returned by
        // LeerDatos().
        QCOMPARE(v->Saldo->text(), QStringLiteral("1,050.00"));
        QCOMPARE(v->intervalo(), 500);
        QCOMPARE(v->Msg1->text(), QStringLiteral("Límite de crédito excedido ! ! !"));
        QVERIFY(v->LeerDatos().AvisoCredito);
        // tic() is called directly, so the test does not wait for the timer. The first call hides
        // the message; the second shows it again and leaves the interval at 2500.
        v->tic();
        QVERIFY(v->Msg1->isHidden());
        v->tic();
        QVERIFY(!v->Msg1->isHidden());
        QCOMPARE(v->intervalo(), 2500);
        // A lower total stops it.
        teclear(*v, 1, d.precio(), QStringLiteral("50"));
        // 900 + 50 = 950 is back within the limit: the interval returns to 0, the message is
        // hidden and the flag is cleared. The typed 50 equals the cost of A100, so the cost floor
        // does not raise it.
        QCOMPARE(v->Saldo->text(), QStringLiteral("950.00"));
        QCOMPARE(v->intervalo(), 0);
        QVERIFY(v->Msg1->isHidden());
        QVERIFY(!v->LeerDatos().AvisoCredito);
    }

    // Leaving the remarks recomputes the totals as every header box does: the
    // credit warning, blinking at its slow pace, starts over at the fast one.
    void salirDeObservaciones_data() { avisoDeCredito_data(); }

    // Uses a real change of focus, for which the window must be shown and active. The total is 150
    // before and after, so the recomputation is visible only in the blinking pace.
    void salirDeObservaciones()
    {
        QFETCH(VentanaCotizacion, ventana);
        const QString clave = DocumentoCotizacionPrueba(bd(), esPedido(ventana), 12, {{"cliente", 12}}, false);
        auto v = abrir(ventana, clave);
        v->show();
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        // The focus goes to the remarks before the lines are entered, as the helpers below do not
        // need it. The check just before Salir takes the focus confirms that none of those steps
        // moved it; otherwise that last step would not be a departure from the remarks.
        v->Notas(5)->setFocus();
        v->fijarDatos(1, QStringLiteral("12"));
        v->salirDeCaja(1);
        const DisenoCotizacion &d = v->diseno();
        teclearCodigo(*v, 1, QStringLiteral("A100"));
        teclear(*v, 1, d.cantidad(), QStringLiteral("1"));
        teclear(*v, 1, d.precio(), QStringLiteral("150"));
        teclear(*v, 1, d.impuesto(), QStringLiteral("0"));
        // Two calls bring the warning to its slow pace of 2500. Without them the interval would be
        // 500 already, and the check after leaving the box would prove nothing.
        v->tic();
        v->tic();
        QCOMPARE(v->intervalo(), 2500);
        QCOMPARE(QApplication::focusWidget(), v->Notas(5));
        v->Salir->setFocus();
        QCOMPARE(v->intervalo(), 500);
        QCOMPARE(v->Total->text(), QStringLiteral("150.00"));
    }

    // ---- the grid

    void teclasDeLaRejilla_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::newRow("cotizacion") << VentanaCotizacion::CotizacionesA;
        QTest::newRow("pedido") << VentanaCotizacion::PedidosA;
    }

    // One sequence on a small grid, where each step starts from the rows left by the one before,
    // so the order of the blocks cannot be changed freely. teclaRejilla returns true when the
    // window has dealt with the key, even if nothing changed, and false when the grid should
    // handle it.
    void teclasDeLaRejilla()
    {
        QFETCH(VentanaCotizacion, ventana);
        auto v = ::ventana(ventana);
        const DisenoCotizacion &d = v->diseno();
        // Three rows are the heading and two lines, which makes row 2 the last one. A new window
        // has 100 rows, and its end would be awkward to reach.
        v->Fg1->fijarFilas(3);
        ConfigurarPartidas(*v->Fg1, d.tipoPartidas, true);
        teclearCodigo(*v, 1, QStringLiteral("A100"));
        teclear(*v, 1, d.cantidad(), QStringLiteral("2"));
        teclearCodigo(*v, 2, QStringLiteral("C300"));
        // Insert outside column 1: nothing.
        v->Fg1->fijarCelda(2, 2);
        QVERIFY(v->teclaRejilla(Qt::Key_Insert, Qt::NoModifier));
        QCOMPARE(v->Fg1->filas(), 3);
        // Insert on the last row appends one.
        v->Fg1->fijarCelda(2, 1);
        QVERIFY(v->teclaRejilla(Qt::Key_Insert, Qt::NoModifier));
        QCOMPARE(v->Fg1->filas(), 4);
        // Delete in a numeric column empties the cell and recomputes.
        v->Fg1->fijarCelda(1, d.cantidad());
        QVERIFY(v->teclaRejilla(Qt::Key_Delete, Qt::NoModifier));
        // The cell is emptied to "0", not to blank text, and the line amount follows it to 0.
        QCOMPARE(v->Fg1->texto(1, d.cantidad()), QStringLiteral("0"));
        QCOMPARE(v->Fg1->texto(1, d.importe()), QStringLiteral("0"));
        // Delete in the description: nothing.
        v->Fg1->fijarCelda(1, 2);
        QVERIFY(v->teclaRejilla(Qt::Key_Delete, Qt::NoModifier));
        QCOMPARE(v->Fg1->texto(1, 2), QStringLiteral("PRODUCTO A100"));
        // Delete in column 1 removes the row.
        v->Fg1->fijarCelda(1, 1);
        QVERIFY(v->teclaRejilla(Qt::Key_Delete, Qt::NoModifier));
        QCOMPARE(v->Fg1->filas(), 3);
        // C300 has moved up from row 2 to row 1, and the row appended by Insert is now row 2, the
        // last. The checks below depend on this arrangement.
        QCOMPARE(v->Fg1->texto(1, 1), QStringLiteral("C300"));
        // Enter in the last column goes to column 1 of the next row, and on
        // the last row to column 1 of the same row.
        v->Fg1->fijarCelda(1, d.utilidad());
        QVERIFY(v->teclaRejilla(Qt::Key_Return, Qt::NoModifier));
        QCOMPARE(v->Fg1->fila(), 2);
        QCOMPARE(v->Fg1->columna(), 1);
        v->Fg1->fijarCelda(2, d.utilidad());
        v->teclaRejilla(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(v->Fg1->fila(), 2);
        QCOMPARE(v->Fg1->columna(), 1);
        // Ctrl+C copies the current cell; C alone is the grid's.
        v->Fg1->fijarCelda(1, 1);
        QVERIFY(!v->teclaRejilla(Qt::Key_C, Qt::NoModifier));
        QVERIFY(v->teclaRejilla(Qt::Key_C, Qt::ControlModifier));
        // trimmed() drops white space around the copied cell, so that just the code is compared.
        QCOMPARE(QApplication::clipboard()->text().trimmed(), QStringLiteral("C300"));
        // The cost floor of a typed price.
        teclear(*v, 1, d.precio(), QStringLiteral("10"));
        // The typed 10 is lower than the floor and is replaced by 58 when the edit ends, so the
        // cell does not keep what the user entered.
        QCOMPARE(v->Fg1->texto(1, d.precio()), QStringLiteral("58"));
        // The edit limits.
        bool cancelar = false;
        // The grid asks through this signal before a cell is edited. The window answers by setting
        // the maximum length or by writing to the bool behind the pointer, and the answer is ready
        // when the emit returns.
        Q_EMIT v->Fg1->antesDeEditar(1, d.com(), &cancelar);
        QCOMPARE(v->Fg1->longitudMaximaEdicion(), 6);
        Q_EMIT v->Fg1->antesDeEditar(1, d.impuesto(), &cancelar);
        QCOMPARE(v->Fg1->longitudMaximaEdicion(), 6);
        Q_EMIT v->Fg1->antesDeEditar(1, d.precio(), &cancelar);
        QCOMPARE(v->Fg1->longitudMaximaEdicion(), 12);
        QVERIFY(!cancelar);
        Q_EMIT v->Fg1->antesDeEditar(1, d.importe(), &cancelar);
        // The amount is computed, so editing it is refused. This case comes last because it sets
        // the shared flag; before it, one check of `cancelar` covers the three columns that may be
        // edited.
        QVERIFY(cancelar);
    }

    // `ranura` is the index of the chosen menu entry. Starting from four rows, the heading and
    // three lines, an insert gives 5 and leaves row 2 empty; a delete gives 3 and brings P1 up
    // into row 2. As with the keys, inserting works only from column 1.
    void menuMovimientos_data()
    {
        QTest::addColumn<int>("ranura");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("codigo"); // of row 2 afterwards
        QTest::newRow("copiar") << 0 << 1 << 4 << "C300";
        QTest::newRow("insertar-en-columna-1") << 3 << 1 << 5 << "";
        QTest::newRow("insertar-fuera-de-columna-1") << 3 << 2 << 4 << "C300";
        QTest::newRow("eliminar-en-columna-1") << 4 << 1 << 3 << "P1";
        QTest::newRow("productos") << 6 << 1 << 4 << "P2";
    }

    void menuMovimientos()
    {
        QFETCH(int, ranura);
        QFETCH(int, columna);
        FrmCotizacionesA v;
        v.Fg1->fijarFilas(4);
        ConfigurarPartidas(*v.Fg1, TipoPartidas::Cotizaciones, true);
        teclearCodigo(v, 1, QStringLiteral("A100"));
        teclearCodigo(v, 2, QStringLiteral("C300"));
        teclearCodigo(v, 3, QStringLiteral("P1"));
        v.Fg1->fijarCelda(2, columna);
        if (ranura == 6) // the list opens on the line's code: an empty line lists every product
            v.Fg1->fijarTexto(2, 1, QString());
        // Installed for every row of data although only entry 6 opens the list, so the count also
        // shows that the other entries open none.
        AlAbrirse<MDIInicioTablas> lista([](MDIInicioTablas &t) {
            QCOMPARE(t.windowTitle(), QStringLiteral("Productos"));
            const int f = t.Fg1->buscarFila(QStringLiteral("P2"), t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        // The menu hands over its choice as one flag per entry; exactly one is set here.
        std::array<bool, 9> elegidos{};
        elegidos[size_t(ranura)] = true;
        v.atenderMenuMovimientos(elegidos);
        QTEST(v.Fg1->filas(), "filas");
        QTEST(v.Fg1->texto(2, 1), "codigo");
        QCOMPARE(lista.abiertos, ranura == 6 ? 1 : 0);
        if (ranura == 0)
            QCOMPARE(QApplication::clipboard()->text().trimmed(), QStringLiteral("C300"));
        // After a product is chosen the cursor moves on to column 2 of the same line.
        if (ranura == 6)
            QCOMPARE(v.Fg1->columna(), 2);
    }

    void pegar_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::newRow("cotizacion") << VentanaCotizacion::CotizacionesA;
        QTest::newRow("pedido") << VentanaCotizacion::PedidosA;
    }

    // Pastes a block copied from another window. Only the code and the quantity count: the
    // description and the price are fetched again from the catalogue, the heading line is skipped,
    // and a line with an over-long code leaves its row empty.
    void pegar()
    {
        QFETCH(VentanaCotizacion, ventana);
        auto v = ::ventana(ventana);
        const DisenoCotizacion &d = v->diseno();
        // Another window's copied block: its header line, two lines, an
        // over-long code.
        QStringList cabecera = {v->Fg1->texto(0, 1), v->Fg1->texto(0, 2), v->Fg1->texto(0, 3)};
        // The lower-case "a100" must arrive as A100. The X, Y and W texts must not survive, since
        // the descriptions come from the catalogue. The 21 letters of the third line are the
        // over-long code.
        QStringList l1 = {"a100", "X", "X"}, l2 = {"C300", "Y", "Y"}, l3 = {QString(21, QLatin1Char('Z')), "W", "W"};
        for (int c = 4; c <= d.cantidad(); ++c) {
            cabecera << v->Fg1->texto(0, c);
            // The quantity column gets 3 or 4 and any column before it gets 9, so a quantity read
            // from the wrong column would show up as 9.
            l1 << (c == d.cantidad() ? "3" : "9");
            l2 << (c == d.cantidad() ? "4" : "9");
            l3 << "1";
        }
        v->Fg1->fijarCelda(1, 1);
        v->RevisarPartidas(QStringList{cabecera.join('\t'), l1.join('\t'), l2.join('\t'), l3.join('\t')}.join('\n'));
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(v->Fg1->texto(1, 1), QStringLiteral("A100"));
        QCOMPARE(v->Fg1->texto(1, 2), QStringLiteral("PRODUCTO A100"));
        QCOMPARE(v->Fg1->texto(1, d.cantidad()), QStringLiteral("3"));
        QCOMPARE(v->Fg1->texto(2, d.cantidad()), QStringLiteral("4"));
        // The pasted block ends at the quantity, so this 200 can only be the catalogue price of
        // C300.
        QCOMPARE(v->Fg1->texto(2, d.precio()), QStringLiteral("200"));
        QCOMPARE(v->Fg1->texto(3, 1), QString());
        QCOMPARE(v->Fg1->texto(3, 2), QString());
        QCOMPARE(v->Total->text(), QStringLiteral("1,276.00")); // (300 + 800) x 1.16
    }

    void pegarEnUnaRejillaBloqueada_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::newRow("cotizacion") << VentanaCotizacion::CotizacionesC;
        QTest::newRow("pedido") << VentanaCotizacion::PedidosC;
    }

    // A SURTIDO order and a BAJA quotation open locked. The paste and both keys are tried with the
    // cursor in column 1, where they would act on an editable grid, and the heading plus two
    // stored lines must stay as they were.
    void pegarEnUnaRejillaBloqueada()
    {
        QFETCH(VentanaCotizacion, ventana);
        const bool pedido = esPedido(ventana);
        const QString clave = DocumentoCotizacionPrueba(bd(), pedido, 12, {{"status", pedido ? "SURTIDO" : "BAJA"}});
        auto v = abrir(ventana, clave);
        v->Fg1->fijarCelda(1, 1);
        v->RevisarPartidas(QStringLiteral("A100\tX\tX"));
        QCOMPARE(v->Fg1->texto(1, 1), QStringLiteral("P1"));
        QCOMPARE(v->Fg1->filas(), 3);
        // Insert and Delete change nothing either.
        v->teclaRejilla(Qt::Key_Insert, Qt::NoModifier);
        v->teclaRejilla(Qt::Key_Delete, Qt::NoModifier);
        QCOMPARE(v->Fg1->filas(), 3);
        QCOMPARE(v->Fg1->colorFondo(0, 1), ColorMarcaConsulta);
    }

    // ---- code entry and the quick add

    void altaRapida_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<QString>("cantidad");
        QTest::newRow("cotizacion-cantidad-0") << VentanaCotizacion::CotizacionesA << "0";
        QTest::newRow("pedido-conserva-la-cantidad") << VentanaCotizacion::PedidosA << "5";
    }

    // Typing an unknown code asks whether to add it, opens the add window on Yes, and puts the
    // saved product in the row. The quotation drops the quantity of 5 passed in and shows 0, while
    // the order keeps it and copies it to the column to be supplied.
    void altaRapida()
    {
        QFETCH(VentanaCotizacion, ventana);
        auto v = ::ventana(ventana);
        const DisenoCotizacion &d = v->diseno();
        AlAbrirse<MDIInicioAgregar> agregar([&](MDIInicioAgregar &a) {
            QCOMPARE(entorno().registroActual.Codigo, QStringLiteral("NUEVO"));
            // The user saved it under another code.
            ProductoPrueba(bd(), QStringLiteral("NUEVO-1"), {{"venta", 40}});
            // The code travels through registroActual.Codigo in both directions: the typed one
            // goes in, and the one actually saved is read back. The row must therefore show
            // NUEVO-1 and its price of 40.
            entorno().registroActual.Codigo = QStringLiteral("NUEVO-1");
            resultadoAltaRapida().ProductoAgregado = true;
            a.accept();
        });
        // The answer is queued before the code is entered, because the question is asked inside
        // CapturarCodigo.
        ui().responder(Respuesta::Si);
        v->CapturarCodigo(QStringLiteral("NUEVO"), 1, 5);
        QCOMPARE(agregar.abiertos, 1);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Este código no existe en productos\r\rAgregar código ? NUEVO"));
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ui().ultimo().botones, Botones::SiNoCancelar);
        QCOMPARE(v->Fg1->texto(1, 1), QStringLiteral("NUEVO-1"));
        QCOMPARE(v->Fg1->texto(1, d.precio()), QStringLiteral("40"));
        QTEST(v->Fg1->texto(1, d.cantidad()), "cantidad");
        if (d.pedido)
            QTEST(v->Fg1->texto(1, d.surtir()), "cantidad");
        // Answering No leaves the row empty and opens nothing.
        ui().responder(Respuesta::No);
        teclearCodigo(*v, 2, QStringLiteral("OTRO"));
        QCOMPARE(agregar.abiertos, 1);
        QCOMPARE(v->Fg1->texto(2, 1), QString());
    }

    // The stored line has a price of 100, so 70 shows that the picked price was taken and 100 that
    // it was not.
    void elegirPrecio_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("permitir");
        QTest::addColumn<QString>("precio");
        QTest::newRow("cotizacion") << VentanaCotizacion::CotizacionesC << "ALTA" << true << "70";
        QTest::newRow("cotizacion-solo-lectura") << VentanaCotizacion::CotizacionesC << "ALTA" << false << "100";
        QTest::newRow("pedido") << VentanaCotizacion::PedidosC << "POR SURTIR" << true << "70";
    }

    void elegirPrecio()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(QString, status);
        QFETCH(bool, permitir);
        // Set before the window is opened, since without this permission the document opens
        // read-only.
        entorno().sesion.PermitirGuardar = permitir;
        bd().ejecutar(QStringLiteral("update productos set utilidad1 = 10 where codigo = ?"), {QStringLiteral("P1")});
        const QString clave = DocumentoCotizacionPrueba(bd(), esPedido(ventana), 12, {{"status", status}});
        auto v = abrir(ventana, clave);
        const int precio = v->diseno().precio();
        AlAbrirse<MDIInicioPrecios> picker([](MDIInicioPrecios &p) {
            QCOMPARE(p.windowTitle(), QStringLiteral("Precios"));
            p.Fg1()->fijarCelda(3, 1);
            p.elegir();
        });
        v->Fg1->fijarCelda(1, precio);
        QVERIFY(v->teclaRejilla(Qt::Key_F1, Qt::NoModifier));
        // The price window opens in the read-only row too; only the change of the cell is withheld
        // there.
        QCOMPARE(picker.abiertos, 1);
        QTEST(v->Fg1->texto(1, precio), "precio");
        // A row without a code takes nothing.
        v->Fg1->fijarTexto(2, 1, QString());
        v->Fg1->fijarCelda(2, precio);
        v->teclaRejilla(Qt::Key_F1, Qt::NoModifier);
        QCOMPARE(picker.abiertos, 2);
        // The price window opened a second time, but with the code removed from the line the
        // choice is not applied and the old price stays.
        QCOMPARE(v->Fg1->texto(2, precio), QStringLiteral("100"));
    }

    // F3 in an order lists the special prices of the current customer. The second price belongs to
    // customer 8 and must not appear for customer 7.
    void listaEspeciales()
    {
        ClientePrueba(bd(), 8);
        InsertarFilaValida(bd(), QStringLiteral("productos precios"),
                           {{"cliente", 7}, {"codigo", "A100"}, {"precio", 77.5}, {"item", 1}});
        InsertarFilaValida(bd(), QStringLiteral("productos precios"),
                           {{"cliente", 8}, {"codigo", "C300"}, {"precio", 150}, {"item", 1}});
        FrmPedidosA v;
        v.fijarDatos(1, QStringLiteral("7"));
        // The customer has to be entered and its box left before F3 is pressed, since the list is
        // limited to that customer.
        v.salirDeCaja(1);
        v.Fg1->fijarCelda(1, 3);
        QStringList codigos;
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            QCOMPARE(t.windowTitle(), QStringLiteral("Productos Precios"));
            for (int f = t.Fg1->filasFijas(); f < t.Fg1->filas(); ++f)
                codigos << t.Fg1->texto(f, 1);
            t.Fg1->fijarCelda(t.Fg1->filasFijas(), 1);
            t.ElegirFila(true);
        });
        QVERIFY(v.teclaRejilla(Qt::Key_F3, Qt::NoModifier));
        QCOMPARE(lista.abiertos, 1);
        QCOMPARE(codigos, QStringList{QStringLiteral("A100")});
        QCOMPARE(v.Fg1->texto(1, 1), QStringLiteral("A100"));
        // 77.5 is the special price; the catalogue price of A100 is 100. The cursor then moves to
        // column 2, as it does after the product list.
        QCOMPARE(v.Fg1->texto(1, 6), QStringLiteral("77.5"));
        QCOMPARE(v.Fg1->columna(), 2);
        // The quotations have no special-price list.
        FrmCotizacionesA c;
        c.teclaRejilla(Qt::Key_F3, Qt::NoModifier);
        QCOMPARE(lista.abiertos, 1);
    }

    // ---- the discount buttons

    void descuentoGlobal_data()
    {
        // An empty answer stands for cancelling and leaves the discounts at 0 in silence. A value
        // outside 0 to 100 also changes nothing, but shows a second message.
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("dcto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("doce-y-medio") << "12.5"
                                      << "12.5"
                                      << "";
        QTest::newRow("cancelar") << ""
                                  << "0"
                                  << "";
        QTest::newRow("fuera-de-rango") << "150"
                                        << "0"
                                        << "El porcentaje de descuento debe estar entre 0 y 100";
    }

    void descuentoGlobal()
    {
        QFETCH(QString, respuesta);
        QFETCH(QString, mensaje);
        FrmCotizacionesA v;
        teclearCodigo(v, 1, QStringLiteral("A100"));
        // Row 2 is left empty on purpose: the discount must reach the lines before and after the
        // gap and write nothing into a row without a code.
        teclearCodigo(v, 3, QStringLiteral("C300"));
        ui().escribir(respuesta);
        v.AplicarDescuento->click();
        QCOMPARE(ui().mostrados().first().texto, QStringLiteral("Aplicar descuento %"));
        QCOMPARE(ui().mostrados().first().propuesta, QStringLiteral("0"));
        QTEST(v.Fg1->texto(1, 7), "dcto");
        QTEST(v.Fg1->texto(3, 7), "dcto");
        QCOMPARE(v.Fg1->texto(2, 7), QString());
        QCOMPARE(ui().mostrados().size(), mensaje.isEmpty() ? 1 : 2);
        if (!mensaje.isEmpty())
            QCOMPARE(ui().ultimo().texto, mensaje);
    }

    void descuentoEnPrecio_data()
    {
        QTest::addColumn<QString>("dcto");
        QTest::addColumn<int>("segunda");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("mensaje");
        // 200 less 10 % is 180. Answering No to the second question keeps 200, and so does a
        // discount of 150, which is reported with the number of its row.
        QTest::newRow("aplicado") << "10" << int(Respuesta::Si) << "180"
                                  << "";
        QTest::newRow("no-a-la-segunda") << "10" << int(Respuesta::No) << "200"
                                         << "";
        QTest::newRow("fuera-de-rango") << "150" << int(Respuesta::Si) << "200"
                                        << "El descuento debe estar entre 0 y 100 en la fila: 2";
    }

    // Moves the discount column into the selling prices after two confirmations. Only row 2 has a
    // discount, so row 1 must keep its price of 100.
    void descuentoEnPrecio()
    {
        QFETCH(QString, dcto);
        QFETCH(int, segunda);
        QFETCH(QString, mensaje);
        FrmPedidosA v;
        teclearCodigo(v, 1, QStringLiteral("A100"));
        teclearCodigo(v, 2, QStringLiteral("C300"));
        teclear(v, 2, 8, dcto);
        // The two answers are given out in the order they are queued: Yes to the first question,
        // the row's value to the second.
        ui().responder(Respuesta::Si).responder(Respuesta(segunda));
        v.AplicarDescuentoEnPrecio->click();
        QTEST(v.Fg1->texto(2, 6), "precio");
        QCOMPARE(v.Fg1->texto(1, 6), QStringLiteral("100"));
        QCOMPARE(ui().mostrados().at(0).texto,
                 QStringLiteral("Aplicar descuento en precios de venta de la columna Dcto %"));
        QCOMPARE(ui().mostrados().at(1).texto,
                 QStringLiteral("Seguro aplicar descuento en precios de venta de la columna Dcto %"));
        if (!mensaje.isEmpty())
            QCOMPARE(ui().ultimo().texto, mensaje);
        else
            QCOMPARE(ui().mostrados().size(), 2);
    }

    // ---- opening a stored document

    void apertura_data()
    {
        // ALTA for quotations, and POR SURTIR and BACKORDER for orders, open editable. BAJA locks
        // both kinds, and SURTIDO locks an order.
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("editable");
        QTest::newRow("cotizacion-alta") << VentanaCotizacion::CotizacionesC << "ALTA"
                                         << "ALTA" << true;
        QTest::newRow("cotizacion-baja") << VentanaCotizacion::CotizacionesC << "BAJA"
                                         << "BAJA" << false;
        QTest::newRow("pedido-por-surtir") << VentanaCotizacion::PedidosC << "POR SURTIR"
                                           << "POR SURTIR" << true;
        QTest::newRow("pedido-backorder") << VentanaCotizacion::PedidosC << "BACKORDER"
                                          << "BACKORDER" << true;
        QTest::newRow("pedido-surtido") << VentanaCotizacion::PedidosC << "SURTIDO"
                                        << "SURTIDO" << false;
        QTest::newRow("pedido-baja") << VentanaCotizacion::PedidosC << "BAJA"
                                     << "BAJA" << false;
    }

    // Reads a stored document back through each box, the grid and the record for saving. A locked
    // document still shows Guardar, but disabled, which differs from the hidden button of a user
    // without permission.
    void apertura()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(QString, guardado);
        QFETCH(bool, editable);
        const bool pedido = esPedido(ventana);
        const QString clave = DocumentoCotizacionPrueba(
            bd(), pedido, 12, {{"status", guardado}, {"motivo de baja", "SIN STOCK 01/02/2026 ADMINISTRADOR"}});
        auto v = abrir(ventana, clave);
        QTEST(v->Status->text(), "status");
        QCOMPARE(v->Serie->text(), QStringLiteral("A"));
        QCOMPARE(v->Datos(0)->text(), QStringLiteral("12"));
        QCOMPARE(v->Datos(1)->text(), QStringLiteral("7"));
        QCOMPARE(v->Nombre(0)->text(), QStringLiteral("CLIENTE 7"));
        QCOMPARE(v->Datos(2)->text(), QStringLiteral("3"));
        QCOMPARE(v->Nombre(1)->text(), QStringLiteral("AGENTE 3"));
        QCOMPARE(v->Datos(3)->text(), QStringLiteral("15"));
        QCOMPARE(v->Datos(4)->text(), QStringLiteral("REF 1"));
        QCOMPARE(v->Notas(5)->texto(), QStringLiteral("NOTAS"));
        QCOMPARE(v->Tipo->currentText(), QStringLiteral("NOTA"));
        QCOMPARE(v->Fecha->dateTime().date(), QDate(2026, 3, 4));
        // The reason for cancelling is stored in every row of data, yet its box is shown only when
        // the status is BAJA. The text alone is not enough to show it.
        QCOMPARE(v->Notas(6)->isHidden(), v->Status->text() != QLatin1String("BAJA"));
        QCOMPARE(v->Guardar->isEnabled(), editable);
        QVERIFY(!v->Guardar->isHidden());
        QCOMPARE(v->Fg1->colorFondo(0, 1), editable ? ColorMarcaEditable : ColorMarcaConsulta);
        QCOMPARE(v->Fg1->filas(), 3);
        QCOMPARE(v->Fg1->texto(1, 1), QStringLiteral("P1"));
        QCOMPARE(v->Fg1->texto(1, 0), QStringLiteral("1"));
        const DisenoCotizacion &d = v->diseno();
        // Two units at 100 plus 16 % tax make 232. The first line adds 116, which gives the 348.00
        // of the whole document.
        QCOMPARE(v->Fg1->texto(2, d.total()), QStringLiteral("232"));
        QCOMPARE(v->Total->text(), QStringLiteral("348.00"));
        if (pedido) {
            QCOMPARE(v->Tienda->text(), QStringLiteral("2"));
            QCOMPARE(v->Fg1->texto(2, d.surtir()), QStringLiteral("2"));
        } else {
            // TotalOriginal is kept apart from the total recomputed from the lines: 232 against
            // 348. The shop also lives in different places, a visible box in the order and a plain
            // field in the quotation, but LeerDatos() returns 2 for both.
            QCOMPARE(v->TotalOriginal, 232.0);
            QCOMPARE(v->TiendaDocumento, 2);
        }
        QCOMPARE(QApplication::focusWidget() == v->Salir || !v->isVisible(), true);
        // The value record the save reads.
        const DatosCotizacion r = v->LeerDatos();
        QCOMPARE(r.Clave, clave);
        QCOMPARE(r.Tienda, 2);
        QCOMPARE(r.Partidas.size(), 2);
        QCOMPARE(r.Partidas.at(1).Com, 2.0);
        QCOMPARE(r.Partidas.at(1).Costo, 50.0);
        QCOMPARE(r.Impuesto, 16.0);
        // Typing into the header never lets a locked document be saved.
        v->fijarDatos(4, QStringLiteral("OTRA"));
        QCOMPARE(v->Guardar->isEnabled(), editable);
    }

    // Without permission to save, the button is hidden even though the document's status would let
    // it be edited.
    void guardarOculto()
    {
        entorno().sesion.PermitirGuardar = false;
        const QString clave = DocumentoCotizacionPrueba(bd(), false, 12);
        auto v = abrir(VentanaCotizacion::CotizacionesC, clave);
        QVERIFY(v->Guardar->isHidden());
    }

    void marcasAzules_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::newRow("cotizacion") << VentanaCotizacion::CotizacionesC;
        QTest::newRow("pedido") << VentanaCotizacion::PedidosC;
    }

    // Opening a document while a search text is set colours the lines whose code matches, moves to
    // the first of them and reports how many there are. The stored document has P1 and P2, so a
    // third line with P1 is added to get two matches with another line in between.
    void marcasAzules()
    {
        QFETCH(VentanaCotizacion, ventana);
        const bool pedido = esPedido(ventana);
        const QString clave = DocumentoCotizacionPrueba(bd(), pedido, 12);
        const QString detalles = pedido ? QStringLiteral("pedidos detalles") : QStringLiteral("cotizaciones detalles");
        QVariantMap l{{pedido ? "pedido" : "cotizacion", clave},
                      {"item", 3},
                      {"codigo", "P1"},
                      {"descripcion", "OTRA"},
                      {"unidad", "PZA"},
                      {"cantidad", 1},
                      {"precio", 100},
                      {"costo", 50}};
        // The order's detail lines carry the customer as well; the quotation's do not get that
        // field here.
        if (pedido)
            l.insert(QStringLiteral("cliente"), 7);
        InsertarFilaValida(bd(), detalles, l);
        // Set before the window is opened, because the matches are marked while it loads. The
        // lower-case "p1" also checks that case is ignored.
        AyudaPrograma().TextoBuscado = QStringLiteral("p1");
        auto v = abrir(ventana, clave);
        QCOMPARE(v->Fg1->colorTexto(1, 1), ColorBusqueda);
        QCOMPARE(v->Fg1->colorTexto(3, 1), ColorBusqueda);
        QCOMPARE(v->Fg1->colorTexto(2, 1), QColor(Qt::black));
        QCOMPARE(v->Fg1->fila(), 1);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("El código P1 fué encontrado 2 veces"));
        // Blue stays through a recomputation.
        v->CalcularTotales();
        QCOMPARE(v->Fg1->colorTexto(3, 1), ColorBusqueda);
    }

    // Three ways in which a document can refer to something that is not there. A missing customer
    // or document blocks saving; a missing agent only clears the agent box. Each assignment builds
    // the new window before the previous one is destroyed, so two windows exist for a moment.
    void catalogosFaltantes()
    {
        // A customer no longer in the catalogue: read-only; an agent no
        // longer there: editable.
        const QString sinCliente = DocumentoCotizacionPrueba(bd(), true, 12, {{"cliente", 77}});
        auto v = abrir(VentanaCotizacion::PedidosC, sinCliente);
        QCOMPARE(v->Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(v->Nombre(0)->text(), QStringLiteral("F1"));
        // The current customer is cleared along with the box, so nothing of an earlier customer
        // stays in entorno().
        QCOMPARE(entorno().clienteActual.Numero, 0);
        QVERIFY(!v->Guardar->isEnabled());
        const QString sinAgente = DocumentoCotizacionPrueba(bd(), true, 13, {{"agente", 88}});
        v = abrir(VentanaCotizacion::PedidosC, sinAgente);
        QCOMPARE(v->Datos(2)->text(), QStringLiteral("0"));
        QCOMPARE(v->Nombre(1)->text(), QStringLiteral("F1"));
        QVERIFY(v->Guardar->isEnabled());
        // A key that matches no document: folio and customer 0, read-only.
        v = abrir(VentanaCotizacion::CotizacionesC, QStringLiteral("99-Z"));
        QCOMPARE(v->Datos(0)->text(), QStringLiteral("0"));
        QVERIFY(!v->Guardar->isEnabled());
        QCOMPARE(v->Fg1->colorFondo(0, 1), ColorMarcaConsulta);
    }

    void lineaSinProducto()
    {
        // An order line whose product was deleted still shows.
        const QString clave = DocumentoCotizacionPrueba(bd(), true, 12);
        // Deleted after the document was stored, so the line refers to a product that existed when
        // it was written. The line must also be in the record read for saving, or saving the order
        // would lose it.
        bd().ejecutar(QStringLiteral("delete from productos where codigo = ?"), {QStringLiteral("P2")});
        auto v = abrir(VentanaCotizacion::PedidosC, clave);
        QCOMPARE(v->Fg1->filas(), 3);
        QCOMPARE(v->Fg1->texto(2, 1), QStringLiteral("P2"));
        QCOMPARE(v->LeerDatos().Partidas.size(), 2);
    }

    void pasoFallido()
    {
        // The lines cannot be read: the error shows and the window opens
        // read-only, never to save a half-read document.
        const QString clave = DocumentoCotizacionPrueba(bd(), false, 12);
        // Only the detail table is removed. The header can still be read, so customer 7 appears,
        // while the failed lines set cargaIncompleta() and lock the window.
        bd().ejecutar(QStringLiteral("drop table [cotizaciones detalles]"));
        auto v = abrir(VentanaCotizacion::CotizacionesC, clave);
        QVERIFY(v->cargaIncompleta());
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(v->Datos(1)->text(), QStringLiteral("7"));
        QVERIFY(!v->Guardar->isEnabled());
        QCOMPARE(v->Fg1->colorFondo(0, 1), ColorMarcaConsulta);
    }

    // The save action is looked up by name at the moment of the click. With nothing registered the
    // user gets a notice; once an action is inserted, the window that was already open finds it
    // and passes itself as the argument.
    void guardarPorNombre()
    {
        FrmCotizacionesA v;
        v.fijarDatos(1, QStringLiteral("7"));
        v.Guardar->click();
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Disponible próximamente"));
        int llamadas = 0;
        accionesCotizaciones().insert(kGuardarCotizacion.toString(), [&](FrmCotizacion &f) {
            ++llamadas;
            QCOMPARE(&f, &v);
        });
        v.Guardar->click();
        QCOMPARE(llamadas, 1);
    }

    // ---- the lists of the menu

    void listas()
    {
        InstalarVentas();
        DocumentoCotizacionPrueba(bd(), false, 12);
        entorno().sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        // Panel 5 answers with 2026, the year of the stored document's date. The hook is global
        // and is set back to null once the rows have been counted.
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        FrmCotizaciones lista;
        // The spy is created before show(), as the count may be reported while the window is being
        // shown.
        QSignalSpy contadas(&lista, &VentanaLista::filasContadas);
        lista.resize(1000, 600);
        lista.show();
        // wait() looks for a new emission only. If the signal has already arrived, waiting would
        // run into the timeout, so the recorded ones are checked first.
        const bool contado = !contadas.isEmpty() || contadas.wait(10000);
        // On failure the texts of the messages shown so far are printed, since an error message
        // may be why no count arrived.
        QVERIFY2(contado, qPrintable(ui().textos().join(QStringLiteral(" / "))));
        manejadores().textoPanel = nullptr;
        QVERIFY(lista.tieneFilaDeDatos());
        QCOMPARE(lista.windowTitle(), QStringLiteral("Cotizaciones"));
        AlAbrirse<FrmCotizacionesC> cambios([](FrmCotizacionesC &c) {
            QCOMPARE(c.Datos(0)->text(), QStringLiteral("12"));
            // Closes the edit window from inside the handler, so that AbrirCambios() can return.
            c.reject();
        });
        lista.AbrirCambios();
        QCOMPARE(cambios.abiertos, 1);
        QCOMPARE(entorno().registroActual.Cotizacion, QStringLiteral("12-A"));
        AlAbrirse<FrmCotizacionesA> altas([](FrmCotizacionesA &a) { a.reject(); });
        QTest::keyClick(lista.Fg1, Qt::Key_Insert);
        QCOMPARE(altas.abiertos, 1);
        // Esc closes the list's frame window, not the window around it.
        QMainWindow principal;
        auto *area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        auto *otra = new FrmPedidos;
        QMdiSubWindow *sub = area->addSubWindow(otra);
        principal.show();
        sub->show();
        QTest::keyClick(otra->Fg1, Qt::Key_Escape);
        QVERIFY(principal.isVisible());
        // The sub-window may have been destroyed or merely hidden. The empty list is tested first,
        // so `sub` is not touched once it is gone.
        QVERIFY(area->subWindowList().isEmpty() || !sub->isVisible());
    }

    // ---- pictures

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        InstalarServiciosRejilla();
        const QString pedido = DocumentoCotizacionPrueba(bd(), true, 12, {{"cliente", 12}, {"plazo", 30}});
        const QString cotizacion = DocumentoCotizacionPrueba(bd(), false, 12, {{"status", "BAJA"}});
        for (VentanaCotizacion w : {VentanaCotizacion::CotizacionesA, VentanaCotizacion::CotizacionesC,
                                    VentanaCotizacion::PedidosA, VentanaCotizacion::PedidosC}) {
            auto v = abrir(w, esPedido(w) ? pedido : cotizacion);
            // The edit windows show the stored document. The add windows start empty, so customer
            // 12 and two lines are typed in to give the picture some content.
            if (!v->diseno().cambios) {
                v->fijarDatos(1, QStringLiteral("12"));
                v->salirDeCaja(1);
                const DisenoCotizacion &d = v->diseno();
                teclearCodigo(*v, 1, QStringLiteral("A100"));
                teclear(*v, 1, d.cantidad(), QStringLiteral("1"));
                teclearCodigo(*v, 2, QStringLiteral("C300"));
                teclear(*v, 2, d.cantidad(), QStringLiteral("2"));
                // A cost of 500 is far above the catalogue price of 200, so the picture shows how
                // a line with such a cost looks.
                teclear(*v, 2, d.costo(), QStringLiteral("500"));
            }
            // After two calls a running credit warning is visible again, as avisoDeCredito shows;
            // after one it would be missing from the picture.
            v->tic();
            v->tic();
            v->resize(1024, 768);
            v->show();
            // The window must be exposed before grab(), so that the picture is taken of a window
            // already on screen. The object name gives each file its own name.
            QVERIFY(QTest::qWaitForWindowExposed(v.get()));
            QVERIFY(v->grab().save(CarpetaCapturas() + QStringLiteral("/%1.png").arg(v->objectName())));
        }
        entorno().sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        for (bool pedidos : {false, true}) {
            std::unique_ptr<FrmListaCotizaciones> propia;
            if (pedidos)
                propia = std::make_unique<FrmPedidos>();
            else
                propia = std::make_unique<FrmCotizaciones>();
            FrmListaCotizaciones &lista = *propia;
            QSignalSpy contadas(&lista, &VentanaLista::filasContadas);
            lista.resize(1024, 600);
            lista.show();
            QVERIFY(!contadas.isEmpty() || contadas.wait(10000));
            QVERIFY(lista.grab().save(CarpetaCapturas() + QStringLiteral("/%1.png").arg(lista.objectName())));
        }
        // Set back to null because the hook is global and would otherwise go on answering after
        // this test.
        manejadores().textoPanel = nullptr;
    }
};

VELTRANO_PRUEBA(TstFrmCotizacion)
#include "tst_frmcotizacion.moc"
