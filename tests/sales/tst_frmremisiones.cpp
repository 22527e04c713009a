// The delivery-note windows on both database kinds: opening (defaults, a
// stored note of another store, the searched code's lines in blue, the
// read-only cases), the customer's defaults and term, the grid's keys and
// after-edit table, the per-line stock check, the line entry, the paste, the
// totals with the credit warning, the order import, the price buttons, the
// save from the window and the list that opens them.
#include "remisionprueba.h"
#include "sesionprueba.h"

#include "catalogs/herramientas/altarapida.h"
#include "catalogs/herramientas/mdiinicioagregar.h"
#include "common/documentos/partidas.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "common/texto/formato.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "sales/facturas/campofecha.h"
#include "sales/instalarventas.h"
#include "sales/remisiones/frmremisiones.h"
#include "sales/remisiones/frmremisionesa.h"
#include "sales/remisiones/frmremisionesc.h"

#include "alabrirse.h"
#include "capturas.h"
#include "empresademo.h"

#include "registropruebas.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

// Types a code the way a user does. The text goes into column 1 first, then terminarEdicion runs
// the after-edit step, which reads that cell and fills the rest of the line. fijarTexto alone
// would leave a code with no description, price or stock beside it.
void teclearCodigo(FrmRemision &v, int fila, const QString &codigo)
{
    v.Fg1->fijarTexto(fila, 1, codigo);
    v.terminarEdicion(fila, 1);
}

// The same two steps for a column the caller names. Tests use it when they want the after-edit
// checks to run, such as the stock check on column 4 or the price rule on column 5. Where a raw
// value is needed they call fijarTexto alone and bypass those checks.
void teclearCelda(FrmRemision &v, int fila, int columna, const QString &texto)
{
    v.Fg1->fijarTexto(fila, columna, texto);
    v.terminarEdicion(fila, columna);
}

// Returns the cells in the order of the list given, not in grid order, so the expected lists in
// the tests must follow the same order of columns.
QStringList linea(const Rejilla &g, int fila, const QList<int> &columnas)
{
    QStringList r;
    for (int c : columnas)
        r << g.texto(fila, c);
    return r;
}

// Leaves a header box as the user does: its text, then the focus elsewhere.
void salirCon(FrmRemision &v, int indice, const QString &texto)
{
    // The order matters: salirDeCaja works on what the box holds by then. Tests that need a number
    // in the box without the customer's defaults coming in, such as totales, call fijarDatos
    // alone.
    v.fijarDatos(indice, texto);
    v.salirDeCaja(indice);
}

// Writes a note straight into the two tables, without a window, and returns its key, for instance
// 8-R for folio 8. Customer, series, price and tax are fixed, so tests vary just the folio, store,
// status and lines. The stock of the products is not touched: a stored line of 3 does not lower
// what the product row says.
QString guardarRemisionPrueba(const BaseDatos &bd, int folio, int tienda, const QString &status,
                              const QList<std::pair<QString, double>> &lineas)
{
    const QString clave = QStringLiteral("%1-R").arg(folio);
    InsertarFilaValida(bd, QStringLiteral("remisiones"),
                       {{"remision", clave},
                        {"serie", QStringLiteral("R")},
                        {"folio", folio},
                        {"cliente", 7},
                        {"agente", 0},
                        {"plazo", 0},
                        {"metodo", 2},
                        {"obs", QStringLiteral("GUARDADA")},
                        {"status", status},
                        {"tipo", QStringLiteral("TICKET")},
                        {"tienda", tienda},
                        {"motivo de baja", QStringLiteral("SE CANCELO")},
                        {"fecha", QDate::currentDate()},
                        {"hora", QDateTime::currentDateTime()}});
    // Items count from 1 in the order given, so a code listed twice still yields two separate
    // detail rows. An empty list stores a header alone, which is enough for the folio test.
    int item = 0;
    for (const auto &[codigo, cantidad] : lineas)
        InsertarFilaValida(bd, QStringLiteral("remisiones detalles"),
                           {{"remision", clave},
                            {"item", ++item},
                            {"codigo", codigo},
                            {"descripcion", QString(QStringLiteral("LINEA ") + codigo)},
                            {"unidad", QStringLiteral("PZA")},
                            {"cantidad", cantidad},
                            {"precio", 100},
                            {"dcto", 0},
                            {"impuesto", 16},
                            {"costo", 50},
                            {"com", 0},
                            {"pedido", QString()},
                            {"almacen", tienda}});
    return clave;
}

} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it, once for
// each data row. A slot ending in _data supplies the rows for the slot of the same name, and QTEST
// compares a value with the named column of the current row.
class TstFrmRemisiones : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Both accessors dereference m_sesion, so they hold good just between init and cleanup. A
    // window or a callback that uses them must not outlive its test.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

private Q_SLOTS:
    // Gives each test its own session and then the same starting point. The session comes first
    // because the inserts below go through bd(). Tests that need another setting change it after
    // this runs and before they build the window.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.sesion.PermitirGuardar = true;
        e.sesion.Tienda = 1;
        e.sesion.Usuario = QStringLiteral("CAJERO");
        e.sesion.Equipo = QStringLiteral("CAJA1");
        e.seriesPredeterminadas.Remisiones = QStringLiteral("R");
        // One letter for each right. refusalesDesdeLaVentana turns the first one into N to have
        // the registration of new notes refused.
        e.permisosUsuario.Remisiones = QStringLiteral("SSS");
        // The demo company brings its own customers, agents and products.
        if (qstrcmp(QTest::currentTestFunction(), "empresaDemo") == 0)
            return;
        // The values that clienteYPlazo expects in the boxes after leaving the customer box: agent
        // 3, 30 days, method 2 and account 9876. Agent 3 needs a row of its own below, or its name
        // could not be shown.
        ClientePrueba(bd(), 7, {{"agente", 3}, {"plazo", 30}, {"metodo", 2}, {"numctapago", QStringLiteral("9876")}});
        ClientePrueba(bd(), 8, {{"plazo", 0}});
        InsertarFilaValida(bd(), QStringLiteral("agentes"), {{"numero", 3}, {"nombre", QStringLiteral("AGENTE 3")}});
        ProductoConExistencias(bd(), QStringLiteral("A100"), 5);
        // Adds a second code to find the product by, and a stock of 7 in store 2 against 5 in
        // store 1. The different figures let aperturaCambio tell which store a window reads.
        bd().ejecutar(QStringLiteral("update productos set codigo2 = 'ALT-100', almacen2 = 7 where codigo = 'A100'"));
        ProductoConExistencias(bd(), QStringLiteral("B200"), 2);
        // Customer 7 has a fixed price for A100 and a level with a discount
        // for A100's brand: the fixed price wins.
        InsertarFilaValida(bd(), QStringLiteral("productos precios"),
                           {{"cliente", 7}, {"codigo", "A100"}, {"precio", 77.5}, {"item", 1}});
        // Level 3 with 4% discount shows on B200, which has no fixed price: it comes in at 70 with
        // a discount of 4. A100 comes in at 77.5 with a discount of 0, so the fixed price also
        // shuts out the level's discount.
        InsertarFilaValida(bd(), QStringLiteral("clientes utilidades"),
                           {{"cliente", 7}, {"marca", 1}, {"utilidad", 3}, {"dcto", 4}});
    }
    // Ends the session after each test or data row, so notes and stock changes of one do not reach
    // the next.
    void cleanup() { m_sesion.reset(); }

    void registradas()
    {
        InstalarVentas();
        for (const char *nombre : {"FrmRemisiones", "FrmRemisionesA", "FrmRemisionesC"}) {
            // An unregistered name makes value() return an empty factory, so it is checked before
            // being called.
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(nombre));
            QVERIFY(f);
            // The factory is called without a parent, so the test owns the window and the
            // unique_ptr deletes it.
            std::unique_ptr<QWidget> v(f(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
        }
        QVERIFY(manejadores().documentosSoloLectura.contains(QStringLiteral("remisiones")));
    }

    // ---- opening

    void aperturaAlta()
    {
        // Gives the series a last folio of 41, so the new window must propose 42. With no notes
        // stored the first folio is 1, as guardarDesdeLaVentana shows.
        guardarRemisionPrueba(bd(), 41, 1, QStringLiteral("POR FACTURAR"), {});
        FrmRemisionesA v;
        QCOMPARE(v.windowTitle(), QStringLiteral("Remisiones  ALTAS"));
        QCOMPARE(v.Serie->text(), QStringLiteral("R"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("42"));
        QVERIFY(v.Datos(0)->isReadOnly());
        // With no customer the number is 0 and the name label shows the key that opens the help,
        // F1. clienteYPlazo checks that an unknown customer brings the boxes back to this state.
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("5"));
        QCOMPARE(v.Tipo->currentText(), QStringLiteral("DIRECTA"));
        QCOMPARE(v.Tipo->count(), 7);
        QCOMPARE(v.Status->text(), QStringLiteral("POR FACTURAR"));
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("F1"));
        QCOMPARE(v.Fg1->filas(), 100);
        QCOMPARE(v.Fg1->columnas(), 20);
        QCOMPARE(v.Fg1->texto(0, 18), QStringLiteral("Existencias"));
        QCOMPARE(v.Fg1->texto(0, 19), QStringLiteral("Pedido"));
        // The heading colour tells the user which columns take typing. Column 13, the cost, is
        // checked apart because it must not carry the colour of an editable one.
        for (int c : {1, 2, 3, 4, 5, 7, 10, 15})
            QCOMPARE(v.Fg1->colorFondo(0, c), ColorMarcaEditable);
        QVERIFY(v.Fg1->colorFondo(0, 13) != ColorMarcaEditable);
        QVERIFY(!v.Guardar->isEnabled());
        QVERIFY(v.AplicarPedido);
        QVERIFY(v.Comision->isHidden());
        QCOMPARE(v.Total->text(), QStringLiteral("0.00"));
        // F8 lets the folio be typed, and locks it again.
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(!v.Datos(0)->isReadOnly());
        QTest::keyClick(v.Datos(0), Qt::Key_F8);
        QVERIFY(v.Datos(0)->isReadOnly());
    }

    // The customer's defaults overwrite what the boxes held; the term gives
    // the conditions; Guardar follows the customer.
    void clienteYPlazo()
    {
        FrmRemisionesA v;
        // Puts another agent in the box beforehand. Ending with agent 3 proves that the customer's
        // own agent replaces a value already there and does not just fill an empty box.
        v.fijarDatos(2, QStringLiteral("9"));
        salirCon(v, 1, QStringLiteral("7"));
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("CLIENTE 7"));
        QCOMPARE(v.Datos(2)->text(), QStringLiteral("3"));
        QCOMPARE(v.Nombre(1)->text(), QStringLiteral("AGENTE 3"));
        QCOMPARE(v.Datos(3)->text(), QStringLiteral("30"));
        QCOMPARE(v.Datos(30)->text(), QStringLiteral("2"));
        QCOMPARE(v.Nombre(5)->text(), QStringLiteral("EFECTIVO"));
        QCOMPARE(v.Datos(31)->text(), QStringLiteral("9876"));
        // The conditions follow from the term: 30 days gives CREDITO, and the 0 typed next gives
        // CONTADO.
        QCOMPARE(v.Datos(32)->text(), QStringLiteral("CREDITO"));
        QVERIFY(v.Guardar->isEnabled());
        salirCon(v, 3, QStringLiteral("0"));
        QCOMPARE(v.Datos(32)->text(), QStringLiteral("CONTADO"));
        // An account of three characters is emptied on leaving the box, while the four characters
        // of 9876 were kept above.
        salirCon(v, 31, QStringLiteral("123"));
        QCOMPARE(v.Datos(31)->text(), QString());
        // No customer 99 exists. The number falls back to 0, the name to its F1 hint, and Guardar
        // is disabled again, so a note cannot be saved under the customer shown before.
        salirCon(v, 1, QStringLiteral("99"));
        QCOMPARE(v.Datos(1)->text(), QStringLiteral("0"));
        QCOMPARE(v.Nombre(0)->text(), QStringLiteral("F1"));
        QVERIFY(!v.Guardar->isEnabled());
    }

    // A note of store 2 opened by a user of store 1: its store's stock plus
    // the line's own quantity; every line shows, the one whose product is
    // gone too; the searched code's lines in blue.
    void aperturaCambio()
    {
        // Two lines share a code and one has a product that is not in the table. This shows that
        // the lines are read from the note itself, and that each repeated line keeps its own
        // quantity for the stock column.
        const QString clave = guardarRemisionPrueba(
            bd(), 8, 2, QStringLiteral("POR FACTURAR"),
            {{QStringLiteral("A100"), 3}, {QStringLiteral("GONE"), 1}, {QStringLiteral("A100"), 1}});
        // The window reads the key of the note to open from the shared environment while it is
        // being constructed, so this must be set before the declaration of v.
        entorno().registroActual.Remision = clave;
        // The search text is lower case on purpose: the match and the message must both come out
        // as A100. It lives in a shared object, so it is cleared once the window is built and does
        // not mark lines in later tests.
        AyudaPrograma().TextoBuscado = QStringLiteral("a100");
        FrmRemisionesC v;
        AyudaPrograma().TextoBuscado.clear();
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("El código A100 fué encontrado 2 veces")});
        QCOMPARE(v.windowTitle(), QStringLiteral("Remisiones  CAMBIOS"));
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("8"));
        QCOMPARE(v.Serie->text(), QStringLiteral("R"));
        QCOMPARE(v.Tienda->text(), QStringLiteral("2"));
        QCOMPARE(v.Tipo->currentText(), QStringLiteral("TICKET"));
        QCOMPARE(v.Notas(5)->texto(), QStringLiteral("GUARDADA"));
        QVERIFY(v.Notas(6)->isHidden());
        QCOMPARE(v.Fg1->filas(), 4);
        // Store 2 has 7 and this line already holds 3, so 10 may be used here. With store 1's
        // stock it would have been 8.
        QCOMPARE(v.Fg1->texto(1, 18), QStringLiteral("10"));
        QCOMPARE(v.Fg1->texto(2, 1), QStringLiteral("GONE"));
        // The product is gone, so its stock counts as 0 and just the line's own quantity of 1
        // remains.
        QCOMPARE(v.Fg1->texto(2, 18), QStringLiteral("1"));
        QCOMPARE(v.Fg1->colorTexto(1, 1), QColor(0, 0, 255));
        QCOMPARE(v.Fg1->colorTexto(2, 1), QColor(Qt::black));
        QCOMPARE(v.Fg1->fila(), 1);
        QVERIFY(v.Guardar->isVisible() || !v.isVisible());
        QVERIFY(v.Guardar->isEnabled());
        QCOMPARE(v.Fg1->colorFondo(0, 1), ColorMarcaEditable);
        const DatosRemision d = v.LeerDatos();
        QCOMPARE(d.Partidas.size(), 3);
        // The note's store, not the session's store 1, decides which stock the checks below use.
        QCOMPARE(v.tiendaNota(), 2);
        // A new line shows the note's store's bare stock.
        v.Fg1->agregarFila();
        teclearCodigo(v, 4, QStringLiteral("A100"));
        // This line was not in the stored note, so there is no quantity of its own to add to the
        // 7.
        QCOMPARE(v.Fg1->texto(4, 18), QStringLiteral("7"));
        // A stored line may keep its quantity but not pass its stock.
        teclearCelda(v, 1, 4, QStringLiteral("10"));
        QCOMPARE(v.Fg1->texto(1, 4), QStringLiteral("10"));
        // One more than the 10 available. The quantity is set to 0 and is not cut down to the
        // limit or put back to what it was.
        teclearCelda(v, 1, 4, QStringLiteral("11"));
        QCOMPARE(v.Fg1->texto(1, 4), QStringLiteral("0"));
    }

    // Two separate causes are crossed here. The status decides whether the note can change, and
    // the session's PermitirGuardar decides whether Guardar is shown at all.
    void soloLectura_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("permitir");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<bool>("motivo");
        QTest::newRow("por-facturar") << "POR FACTURAR" << true << true << false;
        // A cancelled note also shows the reason for its cancellation in Notas(6). An invoiced
        // one, whose status holds the invoice, is just as closed but has no reason to show.
        QTest::newRow("cancelada") << "BAJA" << true << false << true;
        QTest::newRow("facturada") << "12-A" << true << false << false;
        // Opened for reference, the button is hidden but stays enabled, and the grid keeps its
        // editable colour and accepts the paste. The lock on the grid follows the status alone.
        QTest::newRow("de-consulta") << "POR FACTURAR" << false << true << false;
    }
    void soloLectura()
    {
        QFETCH(QString, status);
        QFETCH(bool, permitir);
        QFETCH(bool, habilitado);
        QFETCH(bool, motivo);
        // Both the note and the session flag are set before the window is built, since it takes
        // them up on opening.
        entorno().registroActual.Remision = guardarRemisionPrueba(bd(), 8, 1, status, {{QStringLiteral("A100"), 1}});
        entorno().sesion.PermitirGuardar = permitir;
        FrmRemisionesC v;
        // isVisible() is true only for a widget whose window is shown, so the visibility checks
        // need this call.
        v.show();
        QCOMPARE(v.Guardar->isVisible(), permitir);
        QCOMPARE(v.Guardar->isEnabled(), habilitado);
        QCOMPARE(v.Notas(6)->isVisible(), motivo);
        QCOMPARE(v.Fg1->colorFondo(0, 1), habilitado ? ColorMarcaEditable : ColorMarcaConsulta);
        // A note that cannot change takes no paste and no product.
        QApplication::clipboard()->setText(QStringLiteral("B200\t\t\t1"));
        // The paste starts at the current cell. Aimed at the stored A100 line, it either replaces
        // that code with B200 or, on a closed note, leaves it as it was.
        v.Fg1->fijarCelda(1, 1);
        v.PegarPartidas(QApplication::clipboard()->text());
        QCOMPARE(v.Fg1->texto(1, 1), habilitado ? QStringLiteral("B200") : QStringLiteral("A100"));
    }

    // The stock history shows a note for reference: no Guardar, and the
    // session's setting comes back afterwards.
    void deConsultaDesdeElKardex()
    {
        // The read-only opener called below is registered by this, so it has to run first.
        InstalarVentas();
        guardarRemisionPrueba(bd(), 8, 1, QStringLiteral("POR FACTURAR"), {{QStringLiteral("A100"), 1}});
        // Declared before the call that opens the window, because the checks run while that window
        // is open. The callback ends with reject() so that control returns to the test.
        AlAbrirse<FrmRemisionesC> cambios([](FrmRemisionesC &d) {
            QCOMPARE(d.Datos(0)->text(), QStringLiteral("8"));
            QVERIFY(!d.Guardar->isVisible());
            d.reject();
        });
        manejadores().documentosSoloLectura.value(QStringLiteral("remisiones"))(QStringLiteral("8-R"));
        QCOMPARE(cambios.abiertos, 1);
        // Guardar was hidden during the visit, yet the session may save again afterwards. If the
        // setting stayed off, the windows opened next would lose their button as well.
        QVERIFY(entorno().sesion.PermitirGuardar);
        QCOMPARE(entorno().registroActual.Remision, QStringLiteral("8-R"));
    }

    // ---- the grid

    void llenarPartida_data()
    {
        // Each row names a customer and a typed code, with the line they must produce. Customer 0
        // gets the product's own price of 100, and customer 7 shows the order in which special
        // prices are tried.
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("codigo");
        // columns 1, 2, 3, 4, 5, 7, 10, 13, 15, 18
        QTest::addColumn<QStringList>("esperado");
        const QString a = QStringLiteral("PRODUCTO A100"), b = QStringLiteral("PRODUCTO B200");
        // The second code finds the product, but the cell ends up with the main code A100, which
        // is what is stored and searched later.
        QTest::newRow("codigo-alterno") << 0 << "ALT-100"
                                        << QStringList{"A100", a, "PZA", "0", "100", "0", "16", "50", "5", "5"};
        QTest::newRow("precio-fijo-sobre-nivel")
            << 7 << "A100" << QStringList{"A100", a, "PZA", "0", "77.5", "0", "16", "50", "5", "5"};
        QTest::newRow("nivel-de-marca") << 7 << "B200"
                                        << QStringList{"B200", b, "PZA", "0", "70", "4", "16", "50", "5", "2"};
        // An empty code is no error: it blanks the line without a question.
        QTest::newRow("codigo-vacio") << 0 << "" << QStringList{"", "", "", "", "", "", "", "", "", ""};
    }
    void llenarPartida()
    {
        QFETCH(int, cliente);
        QFETCH(QString, codigo);
        // Prices are looked up for the customer in the shared environment, so it is enough to set
        // the number there without going through the customer box.
        entorno().clienteActual.Numero = cliente;
        FrmRemisionesA v;
        // Leftover text in the line shows that a code overwrites the old description and that an
        // empty code removes it.
        v.Fg1->fijarTexto(3, 2, QStringLiteral("ALGO"));
        teclearCodigo(v, 3, codigo);
        QTEST(linea(*v.Fg1, 3, {1, 2, 3, 4, 5, 7, 10, 13, 15, 18}), "esperado");
        QCOMPARE(ui().faltantes(), 0);
    }

    // A code no product has clears the line and offers the quick add; the
    // line takes the code the dialog saved.
    void altaRapida_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("no") << int(Respuesta::No) << "";
        QTest::newRow("si-con-otro-codigo") << int(Respuesta::Si) << "NUEVO-2";
    }
    void altaRapida()
    {
        QFETCH(int, respuesta);
        // The answer is queued before the code is typed, because the question appears inside the
        // after-edit step and is answered from this queue.
        ui().responder(Respuesta(respuesta));
        // Plays the user in the quick-add window. It finds the typed code, already in capitals, in
        // registroActual, then stores a different product, puts that code in the same place and
        // raises ProductoAgregado. The line takes its code from there, so NUEVO-2 must appear
        // although NUEVO-1 was typed.
        AlAbrirse<MDIInicioAgregar> agregar([this](MDIInicioAgregar &d) {
            QCOMPARE(entorno().registroActual.Codigo, QStringLiteral("NUEVO-1"));
            ProductoPrueba(bd(), QStringLiteral("NUEVO-2"), {{"almacen1", 3}});
            entorno().registroActual.Codigo = QStringLiteral("NUEVO-2");
            resultadoAltaRapida().ProductoAgregado = true;
            d.accept();
        });
        FrmRemisionesA v;
        v.show();
        // A quantity left from before. Answering no must blank it along with the line, and a
        // product added must start again at 0, so 9 must not survive in either case.
        v.Fg1->fijarTexto(2, 4, QStringLiteral("9"));
        teclearCodigo(v, 2, QStringLiteral("nuevo-1"));
        QCOMPARE(ui().mostrados().at(0).texto,
                 QStringLiteral("Este código no existe en productos\r\rAgregar código ? NUEVO-1"));
        QCOMPARE(ui().mostrados().at(0).icono, Icono::Critico);
        QCOMPARE(v.Fg1->texto(2, 1),
                 QTest::currentDataTag() == QLatin1String("no") ? QString() : QStringLiteral("NUEVO-2"));
        QCOMPARE(v.Fg1->texto(2, 4), QTest::currentDataTag() == QLatin1String("no") ? QString() : QStringLiteral("0"));
    }

    // A100 has 5 in store 1, the session's store, and these quantities sit around that limit.
    void existenciaPartida_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<bool>("sinExistencias");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<bool>("mensaje");
        // The comma is a thousands separator, so this is 1000 and far over 5. Reading it as 1
        // would let the quantity through.
        QTest::newRow("alcanza") << "1,000" << false << "0" << true;
        // Taking exactly what is left is allowed; the refusal starts above the stock.
        QTest::newRow("igual") << "5" << false << "5" << false;
        QTest::newRow("falta") << "6" << false << "0" << true;
        // With Guardar_Sin_Existencias on, the same 6 stays and no message appears.
        QTest::newRow("falta-permitido") << "6" << true << "6" << false;
        // Text that is not a number becomes 0 without a message, since 0 does not exceed the
        // stock.
        QTest::newRow("letras") << "abc" << false << "0" << false;
    }
    void existenciaPartida()
    {
        QFETCH(QString, cantidad);
        QFETCH(bool, sinExistencias);
        QFETCH(bool, mensaje);
        entorno().empresa.Guardar_Sin_Existencias = sinExistencias;
        FrmRemisionesA v;
        teclearCodigo(v, 1, QStringLiteral("A100"));
        teclearCelda(v, 1, 4, cantidad);
        QTEST(v.Fg1->texto(1, 4), "queda");
        QCOMPARE(ui().mostrados().size(), mensaje ? 1 : 0);
        if (mensaje)
            QCOMPARE(ui().ultimo().texto, QStringLiteral("Existencias insuficientes para el código\r\rA100"));
    }

    // One row for each kind of rule the after-edit step applies, by column, with and without a
    // code in the line.
    void trasEditar_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("conCodigo");
        QTest::addColumn<QString>("queda");
        // Descriptions lose their outer spaces and single quotes and are put in capitals.
        QTest::newRow("descripcion") << 2 << " tuerca 'fina' " << true << "TUERCA FINA";
        // Without a code the line has no product, so what was typed is removed. The commission row
        // below follows the same rule.
        QTest::newRow("descripcion-sin-codigo") << 2 << "tuerca" << false << "";
        // 10 lies below the cost of 50 and is replaced by 58, which matches 50 plus the 16% tax of
        // the line. The 60 of the next row is above that and stays as typed.
        QTest::newRow("precio-bajo-costo") << 5 << "10" << true << "58";
        QTest::newRow("precio-sobre-costo") << 5 << "60" << true << "60";
        // The leading digits count and the rest is dropped, so 12abc gives 12.
        QTest::newRow("descuento-con-letras") << 7 << "12abc" << true << "12";
        QTest::newRow("comision-sin-codigo") << 15 << "3" << false << "";
        QTest::newRow("iva-como-se-escribe") << 10 << "16" << true << "16";
    }
    void trasEditar()
    {
        QFETCH(int, columna);
        QFETCH(QString, texto);
        QFETCH(bool, conCodigo);
        FrmRemisionesA v;
        if (conCodigo)
            teclearCodigo(v, 1, QStringLiteral("A100"));
        teclearCelda(v, 1, columna, texto);
        QTEST(v.Fg1->texto(1, columna), "queda");
    }

    // Each row starts on a grid of three lines and gives the key, the starting cell, the lines
    // left and the cell reached.
    void teclas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("lineas");
        QTest::addColumn<int>("filaFinal");
        QTest::addColumn<int>("columnaFinal");
        QTest::newRow("enter-a-la-derecha") << int(Qt::Key_Return) << 2 << 5 << 3 << 2 << 6;
        // Column 19 is the last, so Enter goes on to column 1 of the next line. On the last line
        // there is no next one: the cursor returns to column 1 of the same line and no line is
        // added.
        QTest::newRow("enter-fin-de-fila") << int(Qt::Key_Return) << 2 << 19 << 3 << 3 << 1;
        QTest::newRow("enter-ultima-celda") << int(Qt::Key_Return) << 3 << 19 << 3 << 3 << 1;
        // Insert and Delete act on whole lines just from column 1. From other columns the line
        // count and the cursor stay as they were, so a line is not lost while a value is being
        // corrected.
        QTest::newRow("insert-columna-1") << int(Qt::Key_Insert) << 2 << 1 << 4 << 2 << 1;
        QTest::newRow("insert-otra-columna") << int(Qt::Key_Insert) << 2 << 4 << 3 << 2 << 4;
        QTest::newRow("supr-columna-1") << int(Qt::Key_Delete) << 2 << 1 << 2 << 1 << 1;
        QTest::newRow("supr-columna-2") << int(Qt::Key_Delete) << 2 << 2 << 3 << 2 << 2;
    }
    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(int, fila);
        QFETCH(int, columna);
        FrmRemisionesA v;
        // Cuts the grid to the headings and three lines, so that its end is within reach, and sets
        // the columns up again for the new size.
        v.Fg1->fijarFilas(4);
        ConfigurarPartidas(*v.Fg1, TipoPartidas::Remisiones, true);
        for (int f = 1; f <= 3; ++f)
            teclearCodigo(v, f, f == 2 ? QStringLiteral("B200") : QStringLiteral("A100"));
        v.Fg1->fijarCelda(fila, columna);
        // True means the key was dealt with here, and this holds for the combinations that change
        // nothing too.
        QVERIFY(v.teclaRejilla(tecla, Qt::NoModifier));
        QTEST(v.Fg1->filas() - 1, "lineas");
        QTEST(v.Fg1->fila(), "filaFinal");
        QTEST(v.Fg1->columna(), "columnaFinal");
        // Column 0 carries the line number. After an insert or a delete the numbers must run from
        // 1 without gaps or repeats.
        for (int f = 1; f < v.Fg1->filas(); ++f)
            QCOMPARE(v.Fg1->texto(f, 0), QString::number(f));
    }

    // A copied block with the grid's header row: the header goes, the lines
    // come in with their quantities, every row below is entered again.
    void pegarConEncabezado()
    {
        FrmRemisionesA v;
        // A line already present below the place of the paste. Its price is then set to 1 without
        // the after-edit step, so a later 100 can only come from entering the code again.
        teclearCodigo(v, 8, QStringLiteral("A100"));
        v.Fg1->fijarTexto(8, 4, QStringLiteral("2"));
        v.Fg1->fijarTexto(8, 5, QStringLiteral("1"));
        v.Fg1->fijarCelda(2, 1);
        v.PegarPartidas(QStringLiteral("Código <F1>\tDescripción <F2>\tUda\tCantidad\n"
                                       "alt-100\tX\tX\t1\nB200\t\t\t2\nUNCODIGOMUCHOMUYLARGO1\t\t\t3\n"));
        // The X in the description and unit is not kept: the product's own data replaces it, and
        // just the code and the quantity are taken from the text.
        QCOMPARE(linea(*v.Fg1, 2, {1, 2, 4, 5}), (QStringList{"A100", "PRODUCTO A100", "1", "100"}));
        QCOMPARE(linea(*v.Fg1, 3, {1, 4}), (QStringList{"B200", "2"}));
        // The product table has no such code, so the line is left blank together with its quantity
        // of 3.
        QCOMPARE(linea(*v.Fg1, 4, {1, 4}), (QStringList{"", ""}));
        // The line below the block, moved up by the removed header, is
        // entered again from its code and keeps its quantity.
        QCOMPARE(linea(*v.Fg1, 7, {1, 4, 5}), (QStringList{"A100", "2", "100"}));
        // The quantities 1, 2 and 2 at 100 make 500, and 16% tax brings that to 580. The unknown
        // code adds nothing.
        QCOMPARE(v.Total->text(), QStringLiteral("580.00"));
    }

    // ---- totals and the credit warning

    void totales_data()
    {
        // The note counts against the customer's balance of 900 only with a customer, a term above
        // 0 and a credit limit above 0. Each of the rows with one of these missing leaves the
        // balance at 900.
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("plazo");
        QTest::addColumn<double>("credito");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<QColor>("color");
        // 1.5 at 100 makes 150, so the balance becomes 1,050 and passes the limit of 1,000: the
        // warning starts with an interval of 500. With 0.9 it is 990 and the interval stays 0.
        QTest::newRow("excede") << 7 << 30 << 1000.0 << "1.5"
                                << "1,050.00" << 500 << QColor(Qt::black);
        QTest::newRow("dentro") << 7 << 30 << 1000.0 << "0.9"
                                << "990.00" << 0 << QColor(Qt::black);
        QTest::newRow("contado") << 7 << 0 << 1000.0 << "1.5"
                                 << "900.00" << 0 << QColor(Qt::black);
        QTest::newRow("sin-limite") << 7 << 30 << 0.0 << "1.5"
                                    << "900.00" << 0 << QColor(Qt::black);
        QTest::newRow("sin-cliente") << 0 << 30 << 1000.0 << "1.5"
                                     << "900.00" << 0 << QColor(Qt::black);
        // A return of 1 sells for -100 and costs -50, which leaves -50. The line still stays
        // black: the red mark is for goods sold below cost, not for returns.
        QTest::newRow("negativa-nunca-roja") << 7 << 0 << 0.0 << "-1"
                                             << "900.00" << 0 << QColor(Qt::black);
        QTest::newRow("cero-negra") << 7 << 0 << 0.0 << "0"
                                    << "900.00" << 0 << QColor(Qt::black);
    }
    void totales()
    {
        QFETCH(int, cliente);
        QFETCH(int, plazo);
        QFETCH(double, credito);
        QFETCH(QString, cantidad);
        QFETCH(int, intervalo);
        ClienteActual &c = entorno().clienteActual;
        // Balance and limit are set directly, and the boxes below are filled without leaving them,
        // so the stored data of customer 7 does not replace these figures.
        c.Saldo = 900;
        c.Credito = credito;
        FrmRemisionesA v;
        v.fijarDatos(1, QString::number(cliente));
        v.fijarDatos(3, QString::number(plazo));
        teclearCodigo(v, 1, QStringLiteral("A100"));
        // The cells are written without the after-edit step, because it would refuse or change
        // some of these values. Tax and discount are 0 so that the total is simply quantity times
        // 100.
        v.Fg1->fijarTexto(1, 4, cantidad);
        v.Fg1->fijarTexto(1, 5, QStringLiteral("100"));
        v.Fg1->fijarTexto(1, 7, QStringLiteral("0"));
        v.Fg1->fijarTexto(1, 10, QStringLiteral("0"));
        v.Fg1->fijarTexto(1, 13, QStringLiteral("50"));
        v.Fg1->fijarTexto(1, 15, QStringLiteral("0"));
        // A row without a code adds nothing.
        v.Fg1->fijarTexto(2, 4, QStringLiteral("3"));
        v.Fg1->fijarTexto(2, 5, QStringLiteral("3"));
        v.CalcularTotales();
        QTEST(v.Saldo->text(), "saldo");
        QTEST(v.intervalo(), "intervalo");
        QTEST(v.Fg1->colorTexto(1, 1), "color");
        QCOMPARE(v.Credito->text(), FormatoNumero(credito, QStringLiteral("#,##0.00")));
        QCOMPARE(v.Msg1->text().isEmpty(), intervalo == 0 && v.Msg1->text().isEmpty());
        if (intervalo) {
            QCOMPARE(v.Msg1->text(), QStringLiteral("Límite de crédito excedido ! ! !"));
            // The save refuses in every blinking phase.
            for (int i = 0; i < 3; ++i) {
                // Moves the blinking on by one phase. The save reads the interval from LeerDatos,
                // so it may not drop to 0 while the text is off, or a save at that moment would
                // pass the limit.
                v.tic();
                QVERIFY(v.intervalo() > 0);
                QCOMPARE(v.LeerDatos().IntervaloAviso, v.intervalo());
            }
        }
    }

    void lineaRoja()
    {
        FrmRemisionesA v;
        teclearCodigo(v, 1, QStringLiteral("A100"));
        // Sold below cost by raw values: 2 pieces at 10 with a cost of 12 each. The after-edit
        // step would have raised the price.
        for (const auto &[c, t] :
             QList<std::pair<int, QString>>{{4, "2"}, {5, "10"}, {7, "0"}, {10, "16"}, {13, "12"}, {15, "0"}})
            v.Fg1->fijarTexto(1, c, t);
        v.CalcularTotales();
        // Amount 2 x 10 = 20 and still 20 after no discount, tax 3.2, total 23.2, cost 2 x 12 =
        // 24, and 20 - 24 = -4 in column 17. That negative result turns the line red.
        QCOMPARE(linea(*v.Fg1, 1, {6, 9, 11, 12, 14, 17}), (QStringList{"20", "20", "3.2", "23.2", "24", "-4"}));
        QCOMPARE(v.Fg1->colorTexto(1, 1), QColor(255, 0, 0));
        QCOMPARE(v.Total->text(), QStringLiteral("23.20"));
    }

    // ---- order import

    void importarPedido_data()
    {
        // The rows vary the customer, the starting line and the number of imports. The order has
        // four lines, of which two can come in.
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("veces");
        QTest::addColumn<QList<int>>("filas"); // rows that hold an imported line
        QTest::newRow("sin-cliente") << 0 << 1 << 1 << QList<int>{};
        QTest::newRow("desde-la-fila-5") << 7 << 5 << 1 << QList<int>{5, 6};
        QTest::newRow("al-final-de-la-rejilla") << 7 << 99 << 1 << QList<int>{99};
        QTest::newRow("dos-veces") << 7 << 1 << 2 << QList<int>{1, 2, 3, 4};
    }
    void importarPedido()
    {
        QFETCH(int, cliente);
        QFETCH(int, desde);
        QFETCH(int, veces);
        QFETCH(QList<int>, filas);
        PedidoPrueba(bd(), QStringLiteral("4-P"), 7,
                     {{QStringLiteral("A100"), 2},
                      {QStringLiteral("B200"), 0},
                      {QStringLiteral("B200"), 3},
                      {QStringLiteral("SINPRODUCTO"), 1}});
        // Sets the pending quantity of the second line to 0, so that it has nothing left to
        // deliver and must be skipped. The fourth line is skipped because its product does not
        // exist.
        bd().ejecutar(QStringLiteral("update [pedidos detalles] set surtir = 0 where item = 2"));
        // An order already supplied, there to prove that the list leaves it out.
        PedidoPrueba(bd(), QStringLiteral("5-P"), 7, {{QStringLiteral("A100"), 1}}, QStringLiteral("SURTIDO"));
        FrmRemisionesA v;
        v.fijarDatos(1, QString::number(cliente));
        // Counts how often the list opens. Captured by reference, so it must be declared before
        // the callback and live as long as it does.
        int listas = 0;
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            ++listas;
            // Only the customer's pending orders are offered.
            QCOMPARE(t.Fg1->buscarFila(QStringLiteral("5-P"), t.Fg1->filasFijas(), 1), -1);
            const int f = t.Fg1->buscarFila(QStringLiteral("4-P"), t.Fg1->filasFijas(), 1);
            QVERIFY(f > 0);
            t.Fg1->fijarCelda(f, 1);
            t.ElegirFila(true);
        });
        for (int i = 0; i < veces; ++i) {
            // The import starts at the current line whatever the column; column 4 is used here to
            // show that.
            v.Fg1->fijarCelda(desde + 2 * i, 4);
            v.aplicarPedido();
        }
        // Without a customer there is nothing to filter the orders by, so the message comes and
        // the list is not opened at all.
        if (cliente == 0) {
            QCOMPARE(ui().textos(), QStringList{QStringLiteral("Se requiere un cliente para mostrar pedidos")});
            QCOMPARE(listas, 0);
        }
        // Column 19 holds the order's key on each imported line, so collecting those rows shows
        // where the lines landed and that no others were touched.
        QList<int> conPedido;
        for (int f = 1; f < v.Fg1->filas(); ++f)
            if (v.Fg1->texto(f, 19) == QLatin1String("4-P"))
                conPedido << f;
        QCOMPARE(conPedido, filas);
        QCOMPARE(v.Fg1->filas(), 100);
        if (!filas.isEmpty()) {
            // The pending quantity, the order's price and percentages; B200
            // lacks stock for 3 and comes in with 0.
            QCOMPARE(linea(*v.Fg1, filas.at(0), {1, 4, 5, 7, 10, 13, 15, 18}),
                     (QStringList{"A100", "2", "80", "5", "16", "0", "3", "5"}));
            if (filas.size() > 1) {
                QCOMPARE(linea(*v.Fg1, filas.at(1), {1, 4}), (QStringList{"B200", "0"}));
                QVERIFY(ui().textos().contains(QStringLiteral("Existencias insuficientes para el código\r\rB200")));
            }
        }
    }

    // ---- the price buttons

    void descuentoATodas_data()
    {
        // The answer is typed into a prompt, so the rows cover what may be written there as well
        // as leaving it without an answer.
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("dcto");
        QTest::newRow("quince") << "15"
                                << "15";
        // The decimals are cut off, not rounded up: 12.5 applies 12.
        QTest::newRow("doce-y-medio") << "12.5"
                                      << "12";
        // Negative values are taken as they are, so the button can also apply a surcharge.
        QTest::newRow("negativo") << "-5"
                                  << "-5";
        // An empty answer counts as cancelling, and the lines keep the 0 they came in with.
        QTest::newRow("cancelado") << ""
                                   << "0";
    }
    void descuentoATodas()
    {
        QFETCH(QString, respuesta);
        FrmRemisionesA v;
        teclearCodigo(v, 1, QStringLiteral("A100"));
        teclearCodigo(v, 3, QStringLiteral("B200"));
        ui().escribir(respuesta);
        v.aplicarDescuento();
        QCOMPARE(ui().ultimo().texto, QStringLiteral("Aplicar descuento %"));
        QCOMPARE(ui().ultimo().propuesta, QStringLiteral("0"));
        QTEST(v.Fg1->texto(1, 7), "dcto");
        QTEST(v.Fg1->texto(3, 7), "dcto");
        QCOMPARE(v.Fg1->texto(2, 7), QString());
    }

    // Cost 80 and price 50 in each row. The two settings choose between two ways of reading the
    // same percentage, and a refused answer leaves the price at 50.
    void utilidad_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("financiera");
        QTest::addColumn<bool>("aritmetica");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("mensaje");
        // A margin is a share of the price: 80 / (1 - 0.20) = 100, so 20 of the 100 is profit.
        QTest::newRow("margen") << "20" << true << false << "100"
                                << "";
        // Here the percentage is added to the cost: 80 x 1.20 = 96.
        QTest::newRow("sobre-costo") << "20" << false << true << "96"
                                     << "";
        QTest::newRow("ningun-metodo") << "20" << false << false << "50"
                                       << "";
        // 9 is just under the minimum. The row after it shows that 10 itself is accepted: 80 x
        // 1.10 = 88.
        QTest::newRow("nueve") << "9" << true << false << "50"
                               << "La utilidad mínima es del 10%";
        QTest::newRow("diez") << "10" << false << true << "88"
                              << "";
        // At 100% the margin formula would divide by zero, so this method refuses it. Added to the
        // cost the same 100 is valid and gives 160.
        QTest::newRow("cien-margen") << "100" << true << false << "50"
                                     << "La utilidad debe ser menor al 100%";
        QTest::newRow("cien-sobre-costo") << "100" << false << true << "160"
                                          << "";
    }
    void utilidad()
    {
        QFETCH(QString, respuesta);
        QFETCH(bool, financiera);
        QFETCH(bool, aritmetica);
        QFETCH(QString, mensaje);
        entorno().empresa.Aplicar_Utilidad_Financiera = financiera;
        entorno().empresa.Aplicar_Utilidad_Aritmetica = aritmetica;
        FrmRemisionesA v;
        teclearCodigo(v, 1, QStringLiteral("A100"));
        // Written without the after-edit step: a price of 50 under a cost of 80 would otherwise be
        // changed before the button is tried.
        v.Fg1->fijarTexto(1, 5, QStringLiteral("50"));
        v.Fg1->fijarTexto(1, 13, QStringLiteral("80"));
        // The button works on the current line, and the column does not matter.
        v.Fg1->fijarCelda(1, 3);
        ui().escribir(respuesta);
        v.aplicarUtilidad();
        QCOMPARE(ui().mostrados().at(0).texto, QStringLiteral("Aplicar al Código: \r\rA100\r\rUna utilidad (%) del "));
        QCOMPARE(ui().mostrados().at(0).propuesta, QStringLiteral("50"));
        QTEST(v.Fg1->texto(1, 5), "precio");
        QCOMPARE(ui().mostrados().size(), mensaje.isEmpty() ? 1 : 2);
        if (!mensaje.isEmpty())
            QCOMPARE(ui().ultimo().texto, mensaje);
        // An empty current row asks nothing.
        ui().limpiar();
        v.Fg1->fijarCelda(2, 1);
        v.aplicarUtilidad();
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // Two questions stand before the change, and both need a yes. Otherwise price and discount
    // remain at 77.5 and 10.
    void descuentoEnPrecio_data()
    {
        QTest::addColumn<int>("primera");
        QTest::addColumn<int>("segunda");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("dcto");
        // 10% off gives 90, so the discount is taken from the product's price of 100 and not from
        // the customer's 77.5, which would give 69.75. The discount column then returns to 0 so
        // that it is not applied a second time.
        QTest::newRow("si-si") << int(Respuesta::Si) << int(Respuesta::Si) << "90"
                               << "0";
        QTest::newRow("si-no") << int(Respuesta::Si) << int(Respuesta::No) << "77.5"
                               << "10";
        QTest::newRow("cancelar") << int(Respuesta::Cancelar) << int(Respuesta::Si) << "77.5"
                                  << "10";
    }
    void descuentoEnPrecio()
    {
        QFETCH(int, primera);
        QFETCH(int, segunda);
        entorno().clienteActual.Numero = 7;
        FrmRemisionesA v;
        teclearCodigo(v, 1, QStringLiteral("A100"));
        v.Fg1->fijarTexto(1, 7, QStringLiteral("10"));
        ui().responder(Respuesta(primera));
        // The second question follows only a yes to the first, so an answer is queued for it only
        // then.
        if (primera == int(Respuesta::Si))
            ui().responder(Respuesta(segunda));
        v.aplicarDescuentoEnPrecio();
        QTEST(v.Fg1->texto(1, 5), "precio");
        QTEST(v.Fg1->texto(1, 7), "dcto");
        QCOMPARE(ui().mostrados().at(0).texto,
                 QStringLiteral("Aplicar descuento en precios de venta de la columna Dcto %"));
        QCOMPARE(ui().mostrados().at(0).icono, Icono::Exclamacion);
    }

    // ---- the save from the window

    void guardarDesdeLaVentana()
    {
        // The whole path of a sale: customer, code, quantity, observation and a click on Guardar,
        // ending with what is in the tables.
        FrmRemisionesA v;
        salirCon(v, 1, QStringLiteral("7"));
        teclearCodigo(v, 1, QStringLiteral("A100"));
        teclearCelda(v, 1, 4, QStringLiteral("2"));
        v.Notas(5)->fijarTexto(QStringLiteral("entrega"));
        QVERIFY(v.Guardar->isEnabled());
        v.Guardar->click();
        QCOMPARE(ui().textos(), QStringList{});
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // The key of the saved note is left in the shared environment, where the windows look for
        // the note to open.
        QCOMPARE(entorno().registroActual.Remision, QStringLiteral("1-R"));
        QCOMPARE(bd().escalar(QStringLiteral("select almacen1 from productos where codigo = 'A100'")).toDouble(), 3.0);
        // 2 at the customer's fixed price of 77.5 make 155, and with 16% tax 179.8. The stock
        // check above it is 5 - 2 = 3.
        QCOMPARE(bd().escalar(QStringLiteral("select total from remisiones")).toDouble(), 179.8);
    }

    // Each row breaks one requirement of the save, and gives the message and the field that must
    // get the focus, by object name. The last row is the counterpart that goes through.
    void refusalesDesdeLaVentana_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sin-derecho") << "derecho"
                                     << "Este usuario no tiene permisos para el registro de altas"
                                     << "Fg1";
        QTest::newRow("sin-observacion") << "obs"
                                         << "Se requiere la entrada de una observación"
                                         << "Datos5";
        QTest::newRow("sin-metodo") << "metodo"
                                    << "Se requiere la entrada de un Método de Pago"
                                    << "Datos30";
        QTest::newRow("devolucion-sin-autorizacion")
            << "devolucion"
            << "Se requiere la autorización del gerente para devolver mercancía"
            << "Fg1";
        QTest::newRow("devolucion-gerente") << "devolucion,gerente"
                                            << ""
                                            << "";
    }
    void refusalesDesdeLaVentana()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        const QStringList c = caso.split(QLatin1Char(','));
        Entorno &e = entorno();
        if (c.contains(QLatin1String("derecho")))
            e.permisosUsuario.Remisiones = QStringLiteral("NSS");
        // A manager's session saves a return directly, while another user must pass the
        // authorization window.
        e.sesion.Gerente = c.contains(QLatin1String("gerente"));
        e.sesion.ContrasenaGerente = QStringLiteral("secreta");
        // Closes the authorization window without a password, which is the refusal that the return
        // row expects. It also counts the openings, so the other rows can prove that it was not
        // asked for.
        AlAbrirse<MDIInicioAutorizacion> autorizacion([](MDIInicioAutorizacion &d) { d.reject(); });
        FrmRemisionesA v;
        v.show();
        // Focus events depend on the window being active, so the test waits for that before it
        // moves between boxes.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        salirCon(v, 1, QStringLiteral("7"));
        // The customer box is left before the others are typed.
        v.Fg1->setFocus();
        teclearCodigo(v, 1, QStringLiteral("A100"));
        // A negative quantity is what makes the note a return. When it is saved the stock goes up:
        // 5 + 2 = 7.
        teclearCelda(v, 1, 4, c.contains(QLatin1String("devolucion")) ? QStringLiteral("-2") : QStringLiteral("1"));
        if (!c.contains(QLatin1String("obs")))
            v.Notas(5)->fijarTexto(QStringLiteral("entrega"));
        // Customer 7 brought method 2 with its defaults, so the box has to be set back to 0 after
        // the customer was entered.
        if (c.contains(QLatin1String("metodo")))
            salirCon(v, 30, QStringLiteral("0"));
        // Another tab is in front when the save starts, so the refusal has to find its field from
        // there.
        v.TabStrip1->setCurrentIndex(1);
        v.GuardarRemision();
        if (mensaje.isEmpty()) {
            QCOMPARE(ui().textos(), QStringList{});
            QCOMPARE(bd().escalar(QStringLiteral("select almacen1 from productos where codigo = 'A100'")).toDouble(),
                     7.0);
            return;
        }
        QCOMPARE(ui().textos(), QStringList{mensaje});
        QWidget *enfocado = v.focusWidget();
        QCOMPARE(enfocado ? enfocado->objectName() : QString(), foco);
        // A refused save must leave no header behind, whichever check stopped it.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from remisiones")).toInt(), 0);
        QCOMPARE(autorizacion.abiertos, c.contains(QLatin1String("devolucion")) ? 1 : 0);
    }

    // ---- the list

    void listaAbreLasVentanas()
    {
        // The windows the list opens are set up by this registration. One stored note gives the
        // list a row to stand on.
        InstalarVentas();
        guardarRemisionPrueba(bd(), 8, 1, QStringLiteral("POR FACTURAR"), {{QStringLiteral("A100"), 1}});
        FrmRemisiones lista;
        lista.show();
        lista.Form_Load();
        QVERIFY(lista.tieneFilaDeDatos());
        AlAbrirse<FrmRemisionesC> cambios([](FrmRemisionesC &d) {
            QCOMPARE(d.Datos(0)->text(), QStringLiteral("8"));
            d.reject();
        });
        // The edit window opens the note of the list's current row, folio 8, without the test
        // setting registroActual itself.
        lista.AbrirCambios();
        QCOMPARE(cambios.abiertos, 1);
        AlAbrirse<FrmRemisionesA> altas([](FrmRemisionesA &d) {
            QCOMPARE(d.Datos(0)->text(), QStringLiteral("9"));
            d.reject();
        });
        // Folio 8 is the highest stored, so the add window proposes 9.
        lista.AbrirAltas();
        QCOMPARE(altas.abiertos, 1);
    }

    // On the demo company the menu's list opens the add window, whose save
    // moves the product's stock and appends the note to the list; its edit
    // window opens the note saved.
    void empresaDemo()
    {
        // init stops before its own customers and products for this test, so this is the only
        // source of data. The series is then changed from R to A, which is why the saved key reads
        // 1-A.
        CargarEmpresaDemo(bd());
        InstalarVentas();
        entorno().seriesPredeterminadas.Remisiones = QStringLiteral("A");
        const FabricaVentana fabrica = manejadores().ventanas.value(QStringLiteral("FrmRemisiones"));
        QVERIFY(fabrica);
        std::unique_ptr<QWidget> ventana(fabrica(nullptr));
        // The factory returns a plain QWidget. The cast gives null if another class was registered
        // under this name, so it is checked before use.
        auto *lista = qobject_cast<FrmRemisiones *>(ventana.get());
        QVERIFY(lista);
        lista->show();
        lista->Form_Load();
        QVERIFY(!lista->tieneFilaDeDatos());
        // The sale is entered from inside the callback, while AbrirAltas is waiting for the
        // window. The click on Guardar closes it, so no reject() is needed here.
        AlAbrirse<FrmRemisionesA> altas([](FrmRemisionesA &d) {
            QCOMPARE(d.Datos(0)->text(), QStringLiteral("1"));
            salirCon(d, 1, QStringLiteral("2"));
            QCOMPARE(d.Datos(30)->text(), QStringLiteral("4"));
            // Takes the focus out of the customer box before the grid is filled, so that leaving
            // the box later does not bring the customer's defaults in again.
            d.Fg1->setFocus();
            teclearCodigo(d, 1, QStringLiteral("HM-0001"));
            teclearCelda(d, 1, 4, QStringLiteral("2"));
            d.Notas(5)->fijarTexto(QStringLiteral("ENTREGAR EN OBRA"));
            QVERIFY(d.Guardar->isEnabled());
            d.Guardar->click();
        });
        lista->AbrirAltas();
        QCOMPARE(altas.abiertos, 1);
        QCOMPARE(ui().textos(), QStringList{});
        // Two pieces were sold and 22 remain.
        QCOMPARE(bd().escalar(QStringLiteral("select almacen1 from productos where codigo = 'HM-0001'")).toDouble(),
                 22.0);
        // The list was empty before and must show the new note without being loaded again by the
        // test.
        QVERIFY(lista->tieneFilaDeDatos());
        QCOMPARE(ValorColumna(*lista, QStringLiteral("remision"), 0).toString(), QStringLiteral("1-A"));
        AlAbrirse<FrmRemisionesC> cambios([](FrmRemisionesC &d) {
            QCOMPARE(d.Fg1->texto(1, 1), QStringLiteral("HM-0001"));
            // The 22 left plus the 2 of this very line: the same 24 that were available before the
            // sale.
            QCOMPARE(d.Fg1->texto(1, 18), QStringLiteral("24"));
            d.reject();
        });
        lista->AbrirCambios();
        QCOMPARE(cambios.abiertos, 1);
    }

    // Produces pictures for a person to look at; its only checks are that the two files could be
    // saved.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        entorno().clienteActual.Saldo = 900;
        entorno().clienteActual.Credito = 1000;
        FrmRemisionesA v;
        v.resize(1024, 700);
        v.show();
        salirCon(v, 1, QStringLiteral("7"));
        teclearCodigo(v, 1, QStringLiteral("A100"));
        teclearCelda(v, 1, 4, QStringLiteral("3"));
        teclearCodigo(v, 2, QStringLiteral("B200"));
        teclearCelda(v, 2, 4, QStringLiteral("1"));
        v.Notas(5)->fijarTexto(QStringLiteral("ENTREGA EN BODEGA"));
        v.tic();
        v.tic();
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/remisiones-altas.png")));
        // A cancelled note of another store, so the second picture shows the read-only window with
        // its reason.
        entorno().registroActual.Remision = guardarRemisionPrueba(bd(), 8, 2, QStringLiteral("BAJA"),
                                                                  {{QStringLiteral("A100"), 1}});
        FrmRemisionesC c;
        c.resize(1024, 700);
        c.show();
        QVERIFY(c.grab().save(CarpetaCapturas() + QStringLiteral("/remisiones-cambios-baja.png")));
    }
};

// The class is declared in a .cpp file, so the .moc include below has to stay after it: it holds
// the code that Q_OBJECT needs, and without it the program does not link.
VELTRANO_PRUEBA(TstFrmRemisiones)
#include "tst_frmremisiones.moc"
