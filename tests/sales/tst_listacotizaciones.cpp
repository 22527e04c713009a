// The quotation and order lists offscreen on both database kinds: their
// toolbars, the key table with its modifiers, one guard per operation
// whatever starts it, the searches of every year with the value bound, the
// print hand-overs, and the order colours after a load, a search, a sort and
// a row rewritten by a save or a cancel.
#include "cotizacionprueba.h"
#include "listaprueba.h"
#include "sesionprueba.h"

#include "capturas.h"
#include "registropruebas.h"
#include "respuestaspermisos.h"

#include "common/rejilla/menuscontextuales.h"
#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "sales/instalarventas.h"
#include "sales/listacotizaciones/frmlistacotizaciones.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Opens each list over a test database, drives it with keys, buttons, menus and direct calls, and
// checks the grid, the questions asked and the calls handed to other parts of the program. The
// order of the steps matters: documento and linea fill the tables, definirLista stores the list's
// definition, and then abrirLista shows the window and waits for its rows. instalarRegistro
// replaces entries of the process-wide manejadores() with lambdas that write to m_llamadas, so
// add, edit, cancel, delete and print can be checked without their windows. init keeps a copy of
// those handlers and cleanup puts it back.
const QColor kRojoLc(255, 0, 0), kBlancoLc(255, 255, 255), kAmarilloLc(255, 255, 0), kNegroLc(0, 0, 0);

// The searches depend on these columns: folio, cliente, agente and the key must be in the list for
// F2, F3, F4, F6 and F7 to work, as busquedaSinColumna shows.
const char *const kSentenciaCotizaciones =
    "select cotizacion, serie, folio, cliente, agente, referencia, fecha, status, periodo from cotizaciones";
// There is no agente here, and F4 searches by referencia instead. status has to stay: without it
// the order list takes no colours, which sinColores checks.
const char
    *const kSentenciaPedidos = "select pedido, serie, folio, cliente, referencia, fecha, status, periodo from pedidos";

// Gives either list as their common base, so one test body serves both kinds. The window is
// neither shown nor loaded yet; barra relies on that to look at the buttons without a list
// definition.
std::unique_ptr<FrmListaCotizaciones> nuevaListaCotizaciones(bool pedidos)
{
    if (pedidos)
        return std::make_unique<FrmPedidos>();
    return std::make_unique<FrmCotizaciones>();
}

} // namespace

// The tests' state sits in three members that init renews before each data row: the session with
// its database and scripted answers, the saved handlers, and the record of calls. A pedidos flag
// picks the list, and the table, key column and expected texts follow from it.
class TstListaCotizaciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Copy of the process-wide handlers as they were before the test. Many of the lambdas
    // installed later capture this object, so they must not stay registered once the test is over.
    Manejadores m_antes;
    // The calls in the order they arrive, such as "FrmPedidosC:12-A" or "bajas". The tests join
    // them with a bar, so both the order and the number of calls are compared.
    QStringList m_llamadas;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The names of the header table and of its key column. The lines' table is the first name plus
    // " detalles", and the column there has the same name as in the header.
    static QString tabla(bool pedidos) { return pedidos ? QStringLiteral("pedidos") : QStringLiteral("cotizaciones"); }
    static QString clave(bool pedidos) { return pedidos ? QStringLiteral("pedido") : QStringLiteral("cotizacion"); }

    // A document of the working year "<folio>-A" with its two lines; `serie`
    // other than "A" makes "<folio>-<serie>" without lines in `periodo`.
    QString documento(bool pedidos, int folio, QVariantMap mas = {}, const QString &serie = QStringLiteral("A"),
                      int periodo = 2026)
    {
        // Series "A" is left to the helper, which gives the key, the working year and the lines;
        // serie and periodo are not passed on in this branch.
        if (serie == QLatin1String("A"))
            return DocumentoCotizacionPrueba(bd(), pedidos, folio, mas);
        const QString propia = QStringLiteral("%1-%2").arg(folio).arg(serie);
        // These four values go in after the caller's, so they win over the same names in mas. For
        // folio 12 and series "B" the key is "12-B". mas is a copy, and the caller's map does not
        // change.
        mas.insert(clave(pedidos), propia);
        mas.insert(QStringLiteral("serie"), serie);
        mas.insert(QStringLiteral("periodo"), periodo);
        // A day within the given period, so that the document's date and its period agree.
        mas.insert(QStringLiteral("fecha"), QDate(periodo, 6, 1));
        DocumentoCotizacionPrueba(bd(), pedidos, folio, mas, false);
        return propia;
    }

    void linea(bool pedidos, const QString &documento, int item, const QString &codigo, const QString &descripcion)
    {
        // tienda is 2 while init sets the session's to 1, and busquedas still expects the
        // documents of these lines to be found.
        QVariantMap l{{clave(pedidos), documento},
                      {"fecha", QDate(2025, 6, 1)},
                      {"item", item},
                      {"codigo", codigo},
                      {"descripcion", descripcion},
                      {"cantidad", 1},
                      {"precio", 10},
                      {"tienda", 2}};
        // The client is written on order lines only; a quotation's line is inserted without that
        // field.
        if (pedidos)
            l.insert(QStringLiteral("cliente"), 7);
        InsertarFilaValida(bd(), tabla(pedidos) + QStringLiteral(" detalles"), l);
    }

    void definirLista(bool pedidos, const QString &permisos = QString(), const QString &seguridad = QString(),
                      const QString &sentencia = QString(), const QString &orden = QStringLiteral("*"))
    {
        // The default "*" stands for ascending by key, which for orders is "[pedido] asc". An
        // empty orden is passed on as it is, for statements that do not select the key. An empty
        // sentencia takes the full statement of the list's kind.
        DefinirListaPrueba(
            bd(), pedidos ? QStringLiteral("Pedidos") : QStringLiteral("Cotizaciones"),
            sentencia.isEmpty() ? QString::fromLatin1(pedidos ? kSentenciaPedidos : kSentenciaCotizaciones) : sentencia,
            permisos, seguridad, orden == QLatin1String("*") ? QStringLiteral("[%1] asc").arg(clave(pedidos)) : orden);
    }

    // Returns an empty pointer if the rows are not counted in ten seconds. QVERIFY cannot be used
    // here because it returns without a value, so each caller checks the pointer itself.
    std::unique_ptr<FrmListaCotizaciones> abrirLista(bool pedidos)
    {
        auto v = nuevaListaCotizaciones(pedidos);
        // The spy is connected before show, since the signal may come during it. In that case the
        // spy already holds one, and waiting for another would run out the time.
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        v->resize(1000, 600);
        v->show();
        if (espia.isEmpty() && !espia.wait(10000))
            return {};
        // Brings in the remaining rows, so that the helpers that walk the grid see them all. The
        // tests call it again after a search that loads new rows.
        v->Fg1->leerTodo();
        return v;
    }

    // Keys in the order shown, starting after the fixed rows so that the headings stay out.
    QStringList claves(FrmListaCotizaciones &v)
    {
        QStringList r;
        const int c = IndiceColumna(v, v.definicion().clave);
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, c);
        return r;
    }

    // Each row's key and colours: "clave:R" red on white, "clave:A" yellow
    // on black, "clave:-" the grid's own.
    QStringList colores(FrmListaCotizaciones &v)
    {
        // Looks at the background in column 1 and in the last column, so colouring that stops
        // short of the end is noticed. A row red at column 1 but plain at the end gives "1-A:?",
        // which equals no expected value.
        QStringList r;
        const int c = IndiceColumna(v, v.definicion().clave);
        const int ultima = v.Fg1->columnas() - 1;
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f) {
            const QColor fondo = v.Fg1->colorFondo(f, 1), texto = v.Fg1->colorTexto(f, 1);
            QString m = QStringLiteral("-");
            if (fondo == kRojoLc && texto == kBlancoLc && v.Fg1->colorFondo(f, ultima) == kRojoLc)
                m = QStringLiteral("R");
            else if (fondo == kAmarilloLc && texto == kNegroLc && v.Fg1->colorFondo(f, ultima) == kAmarilloLc)
                m = QStringLiteral("A");
            else if (fondo == kRojoLc || fondo == kAmarilloLc || texto == kBlancoLc)
                m = QStringLiteral("?");
            r << v.Fg1->texto(f, c) + QLatin1Char(':') + m;
        }
        return r;
    }

    // Moves to the row with that key. If the key is not in the list nothing moves and nothing is
    // reported, and the operation that follows would act on the row selected before.
    void seleccionar(FrmListaCotizaciones &v, const QString &documento)
    {
        const int c = IndiceColumna(v, v.definicion().clave);
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            if (v.Fg1->texto(f, c) == documento)
                v.Fg1->fijarCelda(f, 1);
    }

    // The add and edit windows, the cancel, the delete and the print-outs
    // record their call; none shows anything.
    void instalarRegistro()
    {
        // A reference to the live table: what is inserted takes effect at once, and cleanup's
        // restore undoes it.
        QHash<QString, FabricaVentana> &w = manejadores().ventanas;
        for (const QString &nombre : {QStringLiteral("FrmCotizacionesA"), QStringLiteral("FrmCotizacionesC"),
                                      QStringLiteral("FrmPedidosA"), QStringLiteral("FrmPedidosC")})
            w.insert(nombre, [this, nombre](QWidget *) -> QWidget * {
                // Read when the window is asked for and not when the lambda is made, so it shows
                // the document the list left as current: "FrmPedidosC:12-A" for an edit, and
                // nothing after the colon for an add. nombre is captured by value because the
                // loop's reference is gone by then.
                const RegistroActual &r = entorno().registroActual;
                m_llamadas << nombre + QLatin1Char(':')
                                  + (nombre.startsWith(QLatin1String("FrmPedidos")) ? r.Pedido : r.Cotizacion);
                // No window is returned, so the list has nothing to show and the test goes on at
                // once.
                return nullptr;
            });
        // Both kinds record the same words, "bajas" and "borrar", with no document; the tests that
        // expect them have one row in the list.
        for (const QString &tipo : {QStringLiteral("COTIZACIONES"), QStringLiteral("PEDIDOS")}) {
            manejadores().cancelar.insert(tipo, [this](QWidget *) {
                m_llamadas << QStringLiteral("bajas");
                return true;
            });
            manejadores().borrar.insert(tipo, [this](QWidget *) {
                m_llamadas << QStringLiteral("borrar");
                return true;
            });
        }
        for (const QString &reporte : {QStringLiteral("PrnVerCotizaciones1"), QStringLiteral("PrnVerCotizaciones2"),
                                       QStringLiteral("PrnVerPedidos1")})
            manejadores().reportes.insert(reporte, [this, reporte](const QString &documento) {
                m_llamadas << reporte + QLatin1Char(':') + documento;
            });
        // One handler serves both lists and tipo tells them apart: the expected calls are
        // "formato:4:12-A" for a quotation and "formato:5:12-A" for an order.
        manejadores().imprimirFormato = [this](int tipo, const QString &documento) {
            m_llamadas << QStringLiteral("formato:%1:").arg(tipo) + documento;
            return true;
        };
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // Copied before textoPanel is replaced below, so that cleanup also brings back the
        // original panel text.
        m_antes = manejadores();
        Entorno &e = entorno();
        // The user's session and permissions are the same for each row; guardas varies only the
        // list's own strings, which it hands to definirLista.
        e.sesion.PermitirGuardar = true;
        e.sesion.Tienda = 1;
        e.sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        e.permisosUsuario.Cotizaciones = QStringLiteral("SSS");
        e.permisosUsuario.Pedidos = QStringLiteral("SSS");
        // Panel 5 gives the working year to the list. The test documents of series "A" belong to
        // 2026, so they are listed on opening, and a 2025 document appears only through a search.
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        // The searched text is shared by the whole program and would carry over from one row to
        // the next; busquedas checks it after its own search.
        AyudaPrograma().TextoBuscado.clear();
        // Client 12 has agent 5 while no test document of that client is given agent 5. The search
        // for agent 5 must therefore find 13-A by the document's own agent, and not 14-A by its
        // client's.
        ClientePrueba(bd(), 7, {{"agente", 3}});
        ClientePrueba(bd(), 12, {{"agente", 5}});
        ProductoPrueba(bd(), QStringLiteral("P1"));
        ProductoPrueba(bd(), QStringLiteral("P2"));
        m_llamadas.clear();
    }
    void cleanup()
    {
        // The handlers go back before the session is released, so none that reads the test's
        // database remains registered after it.
        manejadores() = m_antes;
        m_sesion.reset();
    }

    void registradas()
    {
        // Fills the process-wide table that is read below; cleanup puts the earlier handlers back.
        InstalarVentas();
        const struct
        {
            const char *nombre, *caption;
        } listas[] = {{"FrmCotizaciones", "Cotizaciones"}, {"FrmPedidos", "Pedidos"}};
        for (const auto &l : listas) {
            // value gives an empty function for a name that is not registered, so the QVERIFY has
            // to come before the call.
            const FabricaVentana f = manejadores().ventanas.value(QString::fromLatin1(l.nombre));
            QVERIFY(f);
            // The factory is called with no parent, so nobody else would delete the window; the
            // unique_ptr does.
            std::unique_ptr<QWidget> v(f(nullptr));
            QVERIFY(qobject_cast<FrmListaCotizaciones *>(v.get()));
            QCOMPARE(v->objectName(), QString::fromLatin1(l.nombre));
            QCOMPARE(v->windowTitle(), QString::fromLatin1(l.caption));
        }
    }

    // ---- the toolbar by position

    void barra_data()
    {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<QStringList>("botones"); // caption|hint|menu items, by position
        // Separators count as positions, here 4 and 8, so Copiar is button 5 and Código button 7.
        // guardas uses these same numbers to choose a permission, and moving a button means
        // changing both tables. The empty entry in "Diseño,,Código" is the separator of that menu.
        QTest::newRow("cotizaciones") << false
                                      << QStringList{"Altas|Insert|",
                                                     "Bajas|Supr, Ctrl-Supr|Borrar",
                                                     "Cambios|Enter|",
                                                     "||",
                                                     "Copiar|Ctrl-C|",
                                                     "Ver|Ctrl-1, Ctrl-2, Ctrl-3|Diseño,,Código",
                                                     "Código|F6, F7|Descripción",
                                                     "||",
                                                     "Cerrar|Esc|"};
        // The orders differ in two places: the hint of Altas, and the menu of Ver, which ends at
        // Diseño because this list has no third print-out.
        QTest::newRow("pedidos") << true
                                 << QStringList{"Altas|Altas Solicitado por REFACCIONES|",
                                                "Bajas|Supr, Ctrl-Supr|Borrar",
                                                "Cambios|Enter|",
                                                "||",
                                                "Copiar|Ctrl-C|",
                                                "Ver|Ctrl-1|Diseño",
                                                "Código|F6, F7|Descripción",
                                                "||",
                                                "Cerrar|Esc|"};
    }
    void barra()
    {
        QFETCH(bool, pedidos);
        // The window is not shown and has no list definition, so the buttons have to be there from
        // construction.
        auto v = nuevaListaCotizaciones(pedidos);
        QStringList botones;
        // Positions start at 1 and boton returns null past the last one, which ends the loop; an
        // extra or absent button shows up as a list of another length.
        for (int n = 1; v->boton(n); ++n) {
            QAction *a = v->boton(n);
            QStringList menu;
            if (a->menu())
                for (QAction *m : a->menu()->actions())
                    menu << m->text();
            // A button is written as caption, hint and menu, for instance "Bajas|Supr,
            // Ctrl-Supr|Borrar". A button without a menu ends in a bare bar.
            botones << (a->isSeparator() ? QStringLiteral("||")
                                         : a->text() + QLatin1Char('|') + a->toolTip() + QLatin1Char('|')
                                               + menu.join(QLatin1Char(',')));
        }
        QTEST(botones, "botones");
    }

    // ---- keys

    void teclas_data()
    {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("llamada");
        QTest::addColumn<QString>("pregunta");
        // Kept as int because the column is int; teclas turns them back into Qt's flags.
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        for (bool pedidos : {false, true}) {
            const char *k = pedidos ? "pedidos" : "cotizaciones";
            // Starts a row with the name and the first column and returns it, so what follows must
            // come in the order of the other columns: key, modifiers, call, question.
            const auto fila = [&](const char *caso) -> QTestData & {
                return QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(k, caso))) << pedidos;
            };
            // An add has no document, so nothing follows the colon. teclas clears the current
            // record before the key to make sure of that.
            const QString alta = pedidos ? "FrmPedidosA:" : "FrmCotizacionesA:";
            const QString cambio = pedidos ? "FrmPedidosC:12-A" : "FrmCotizacionesC:12-A";
            fila("insert") << int(Qt::Key_Insert) << 0 << alta << "";
            fila("ctrl-insert") << int(Qt::Key_Insert) << ctrl << alta << "";
            fila("enter") << int(Qt::Key_Return) << 0 << cambio << "";
            // Key_Enter is the one on the numeric keypad, and Key_Return the main one. Both must
            // open the edit, with Shift held too.
            fila("shift-enter") << int(Qt::Key_Enter) << shift << cambio << "";
            fila("supr") << int(Qt::Key_Delete) << 0 << "bajas"
                         << "";
            fila("shift-supr") << int(Qt::Key_Delete) << shift << "bajas"
                               << "";
            fila("ctrl-supr") << int(Qt::Key_Delete) << ctrl << "borrar"
                              << "";
            // Ctrl decides between the two operations: with it the key deletes, also when Alt is
            // held, and without it the key cancels, also with Shift.
            fila("ctrl-alt-supr") << int(Qt::Key_Delete) << (ctrl | alt) << "borrar"
                                  << "";
            fila("f2") << int(Qt::Key_F2) << 0 << ""
                       << "Número de Folio a Buscar";
            // The search keys work only when pressed alone. With a modifier neither a call nor a
            // question is expected, and the same goes for F4, F6 and F7 below.
            fila("shift-f2") << int(Qt::Key_F2) << shift << ""
                             << "";
            fila("ctrl-f2") << int(Qt::Key_F2) << ctrl << ""
                            << "";
            fila("f3") << int(Qt::Key_F3) << 0 << ""
                       << "Número del Cliente a Buscar";
            // The same key searches by different fields in the two lists, so the expected question
            // depends on the kind.
            fila("f4") << int(Qt::Key_F4) << 0 << ""
                       << (pedidos ? "Referencia a Buscar" : "Número del Agente a Buscar");
            fila("alt-f4") << int(Qt::Key_F4) << alt << ""
                           << "";
            fila("f6") << int(Qt::Key_F6) << 0 << ""
                       << "Código a Buscar";
            fila("ctrl-f6") << int(Qt::Key_F6) << ctrl << ""
                            << "";
            fila("f7") << int(Qt::Key_F7) << 0 << ""
                       << "Descripción a Buscar";
            fila("shift-f7") << int(Qt::Key_F7) << shift << ""
                             << "";
            fila("ctrl-1") << int(Qt::Key_1) << ctrl << (pedidos ? "PrnVerPedidos1:12-A" : "PrnVerCotizaciones1:12-A")
                           << "";
            // Shift held along with Ctrl changes nothing for the print-outs, whereas the bare
            // digit, in the row "uno", must do nothing.
            fila("ctrl-shift-1") << int(Qt::Key_1) << (ctrl | shift)
                                 << (pedidos ? "PrnVerPedidos1:12-A" : "PrnVerCotizaciones1:12-A") << "";
            fila("ctrl-2") << int(Qt::Key_2) << ctrl << (pedidos ? "formato:5:12-A" : "formato:4:12-A") << "";
            // Orders have no third print-out on the keyboard: Ctrl+3 must make no call there,
            // though ImprimirDocumento accepts mode 3, as impresion shows.
            fila("ctrl-3") << int(Qt::Key_3) << ctrl << (pedidos ? "" : "PrnVerCotizaciones2:12-A") << "";
            fila("uno") << int(Qt::Key_1) << 0 << ""
                        << "";
            fila("f9") << int(Qt::Key_F9) << 0 << ""
                       << "";
        }
    }
    void teclas()
    {
        QFETCH(bool, pedidos);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, pregunta);
        documento(pedidos, 12);
        definirLista(pedidos);
        instalarRegistro();
        auto v = abrirLista(pedidos);
        QVERIFY(v);
        // Cleared once the list is open, as opening it may already have set the current record.
        // What a call records after this was put there by the key.
        entorno().registroActual.Pedido.clear();
        entorno().registroActual.Cotizacion.clear();
        ui().limpiar();
        // An answer is queued only when a question is due. It is empty, so the search stops after
        // asking and the row checks the question alone.
        if (!pregunta.isEmpty())
            ui().escribir(QString());
        QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QTEST(m_llamadas.join(QLatin1Char('|')), "llamada");
        // Only input boxes are collected, so a plain notice does not pass for a question; a key
        // that asks twice gives two texts and fails the comparison.
        QStringList preguntas;
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            if (m.clase == InterfazGuion::Clase::Entrada)
                preguntas << m.texto;
        QCOMPARE(preguntas.join(QLatin1Char('|')), pregunta);
        QCOMPARE(ui().faltantes(), 0);
    }

    // Ctrl+C copies whatever else is held; a plain C does not.
    void copiar_data()
    {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("copia");
        QTest::newRow("cotizaciones-ctrl") << false << int(Qt::ControlModifier) << true;
        QTest::newRow("pedidos-ctrl-shift") << true << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("pedidos-sin-ctrl") << true << 0 << false;
    }
    void copiar()
    {
        QFETCH(bool, pedidos);
        QFETCH(int, modificadores);
        documento(pedidos, 12);
        definirLista(pedidos);
        auto v = abrirLista(pedidos);
        QVERIFY(v);
        // The clipboard belongs to the whole desktop and may still hold "12-A" from an earlier
        // row. Setting it first means the text found afterwards was copied by this key press.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        QTest::keyClick(v->Fg1, Qt::Key_C, Qt::KeyboardModifiers(modificadores));
        QTEST(QApplication::clipboard()->text().contains(QStringLiteral("12-A")), "copia");
    }

    // ---- one guard per operation

    void guardas_data()
    {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("caso"); // boton, vacia, contrasena
        const struct
        {
            // boton is the toolbar position whose guard applies, so borrar shares 2 with bajas,
            // and diseno shares 6 with ver. fila marks the operations that need a row and get a
            // "vacia" case; contrasena marks those that also get a password case.
            const char *operacion;
            int boton;
            bool fila;
            bool contrasena;
        } ops[] = {
            {"altas", 1, false, false},      {"cambios", 3, true, false},      {"bajas", 2, true, true},
            {"borrar", 2, true, true},       {"copiar", 5, true, true},        {"ver", 6, true, true},
            {"diseno", 6, true, true},       {"codigo", 7, false, true},       {"descripcion", 7, false, true},
            {"tecla-supr", 2, true, true},   {"menu-bajas", 2, true, true},    {"menu-copiar", 5, true, true},
            {"tecla-copiar", 5, true, true}, {"menu-cambios", 3, true, false},
        };
        for (bool pedidos : {false, true})
            for (const auto &o : ops) {
                const QString k = QStringLiteral("%1-%2").arg(pedidos ? "pedidos" : "cotizaciones", o.operacion);
                // The plain C strings are stored as QString by QtTest's own operator, which is why
                // the columns are declared QString. Each list gets 36 rows: 14 with the button
                // off, 11 with the list empty and 11 with a password.
                QTest::newRow(qPrintable(k + QStringLiteral("-boton"))) << pedidos << o.operacion << o.boton << "boton";
                if (o.fila)
                    QTest::newRow(qPrintable(k + QStringLiteral("-vacia")))
                        << pedidos << o.operacion << o.boton << "vacia";
                if (o.contrasena)
                    QTest::newRow(qPrintable(k + QStringLiteral("-contrasena")))
                        << pedidos << o.operacion << o.boton << "contrasena";
            }
    }
    void guardas()
    {
        QFETCH(bool, pedidos);
        QFETCH(QString, operacion);
        QFETCH(int, boton);
        QFETCH(QString, caso);
        // One digit per toolbar position, separators included. For button 6 the string becomes
        // "111110111": only that button is off, and the others stay on.
        QString permisos(9, QLatin1Char('1'));
        QString seguridad;
        if (caso == QLatin1String("boton"))
            permisos[boton - 1] = QLatin1Char('0');
        if (caso == QLatin1String("contrasena")) {
            // One line per button up to the one tested, the last of them with the 1. For button 2
            // the text is "|0||0", then "|1||0"; the buttons after it have no line.
            for (int n = 1; n < boton; ++n)
                seguridad += QStringLiteral("|0||0\n");
            seguridad += QStringLiteral("|1||0\n");
        }
        // The "vacia" case leaves the table empty, so the list opens with no row to act on.
        if (caso != QLatin1String("vacia"))
            documento(pedidos, 12);
        definirLista(pedidos, permisos, seguridad);
        instalarRegistro();
        auto v = abrirLista(pedidos);
        QVERIFY(v);
        ui().limpiar();
        // The context menu's item, chosen as it pops up.
        const auto menu = [&](int item) {
            // The timer is set before the click because a menu that runs its own event loop would
            // not return from the click until something is chosen. If no menu pops up the timer
            // does nothing.
            QTimer::singleShot(0, [item] {
                if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(ItemMenuContextual(item)).center());
            });
            const QRect celda = v->Fg1->visualRect(v->Fg1->model()->index(0, 0));
            QTest::mouseClick(v->Fg1->viewport(), Qt::RightButton, Qt::NoModifier, celda.center());
        };
        // The names must match those of guardas_data: value returns an empty function for an
        // unknown name, and calling it would throw. The context menu numbers its items in its own
        // way, so Copiar is 8 there and 5 on the toolbar.
        const QHash<QString, std::function<void()>> operaciones = {
            {"altas", [&] { v->AbrirAltas(); }},
            {"cambios", [&] { v->AbrirCambios(); }},
            {"bajas", [&] { v->DarDeBaja(); }},
            {"borrar", [&] { v->BorrarRegistro(); }},
            {"copiar", [&] { v->CopiarSeleccion(); }},
            {"ver", [&] { v->VerDocumento(1); }},
            {"diseno", [&] { v->VerDocumento(2); }},
            {"codigo", [&] { v->BuscarCodigo(); }},
            {"descripcion", [&] { v->BuscarDescripcion(); }},
            {"tecla-supr", [&] { QTest::keyClick(v->Fg1, Qt::Key_Delete); }},
            {"tecla-copiar", [&] { QTest::keyClick(v->Fg1, Qt::Key_C, Qt::ControlModifier); }},
            {"menu-bajas", [&] { menu(2); }},
            {"menu-cambios", [&] { menu(3); }},
            {"menu-copiar", [&] { menu(8); }},
        };
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        {
            // Holds a single answer, Esc, for the password window. With a password it must be used
            // up, so 0 remain; in the other two cases no password may be asked for, so 1 remains.
            RespuestasPermisos r({kEscPermisos});
            operaciones.value(operacion)();
            QCOMPARE(r.sobrantes(), caso == QLatin1String("contrasena") ? 0 : 1);
        }
        // Whichever way the operation was stopped, no handler may have run and the clipboard must
        // still hold its starting text.
        QCOMPARE(m_llamadas, QStringList{});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        // For the two searches this is the check that counts: the guard has to stop them before
        // they ask what to look for.
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            QVERIFY2(m.clase != InterfazGuion::Clase::Entrada, qPrintable(m.texto));
    }

    // ---- print hand-overs

    void impresion_data()
    {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<bool>("registrados");
        QTest::addColumn<QString>("llamadas");
        QTest::addColumn<int>("avisos"); // "Disponible próximamente"
        // The button gives the first report, Diseño the format and Código the second report, in
        // that order.
        QTest::newRow("cotizaciones") << false << true
                                      << "PrnVerCotizaciones1:12-A|formato:4:12-A|PrnVerCotizaciones2:12-A" << 0;
        // The format appears twice for orders: once from the Diseño item and once from the direct
        // call with mode 3.
        QTest::newRow("pedidos") << true << true << "PrnVerPedidos1:12-A|formato:5:12-A|formato:5:12-A" << 0;
        // With no handler registered, each of the three requests must show its notice and record
        // nothing.
        QTest::newRow("cotizaciones-sin-manejadores") << false << false << "" << 3;
        QTest::newRow("pedidos-sin-manejadores") << true << false << "" << 3;
    }
    void impresion()
    {
        QFETCH(bool, pedidos);
        QFETCH(bool, registrados);
        documento(pedidos, 12);
        definirLista(pedidos);
        if (registrados)
            instalarRegistro();
        else {
            // Emptied on purpose, since handlers may be registered before the test; cleanup brings
            // them back.
            manejadores().reportes.clear();
            manejadores().imprimirFormato = nullptr;
        }
        auto v = abrirLista(pedidos);
        QVERIFY(v);
        ui().limpiar();
        // Ver, then each item of its menu ("Diseño", and the quotations'
        // "Código" after the line); the orders' mode 3 is a designed format.
        v->boton(6)->trigger();
        // The separator between the menu items is also an action and is skipped, so only real
        // items are triggered.
        for (QAction *a : v->boton(6)->menu()->actions())
            if (!a->isSeparator())
                a->trigger();
        if (pedidos)
            v->ImprimirDocumento(QStringLiteral("12-A"), 3);
        QTEST(m_llamadas.join(QLatin1Char('|')), "llamadas");
        QTEST(int(ui().textos().count(QStringLiteral("Disponible próximamente"))), "avisos");
    }

    // ---- searches

    void busquedas_data()
    {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        for (bool pedidos : {false, true}) {
            const auto fila = [&](const char *caso) -> QTestData & {
                return QTest::newRow(
                           qPrintable(QStringLiteral("%1-%2").arg(pedidos ? "pedidos" : "cotizaciones", caso)))
                       << pedidos;
            };
            // The working year's documents. They are the expected result both when "*" asks for
            // them again and when an empty answer leaves the list as it was.
            const QStringList anio{"12-A", "13-A", "14-A"};
            // 12-B belongs to 2025 and is not in the list at first; it shares folio 12 with 12-A,
            // so finding both shows that the search is not held to the working year.
            fila("folio-otros-anios") << int(Qt::Key_F2) << "12" << QStringList{"12-A", "12-B"};
            // Text without digits is no folio: the list must end up empty and not fall back to the
            // whole year.
            fila("folio-sin-digitos") << int(Qt::Key_F2) << "abc" << QStringList{};
            fila("folio-estrella") << int(Qt::Key_F2) << "*" << anio;
            fila("folio-vacia") << int(Qt::Key_F2) << "" << anio;
            fila("cliente") << int(Qt::Key_F3) << "12" << QStringList{"12-B", "14-A"};
            fila("codigo") << int(Qt::Key_F6) << "P9" << QStringList{"12-B", "13-A"};
            // The code has to be equal: "P" begins P1 and P9 and still finds nothing, unlike the
            // description, where a part is enough.
            fila("codigo-exacto") << int(Qt::Key_F6) << "P" << QStringList{};
            fila("descripcion") << int(Qt::Key_F7) << "martillo" << QStringList{"12-B", "13-A", "14-A"};
            // The percent sign is looked for as such. As a wildcard it would also match "MARTILLO
            // 100 DCTO", the second line of 14-A, which must not appear.
            fila("descripcion-porcentaje") << int(Qt::Key_F7) << "10%" << QStringList{"13-A"};
            fila("descripcion-guion-bajo") << int(Qt::Key_F7) << "A_1" << QStringList{"12-B"};
            fila("descripcion-estrella") << int(Qt::Key_F7) << "*" << anio;
            if (pedidos) {
                // Part of the reference is enough and case does not matter: "fac" finds "FACTURA
                // ABC1", "FAC 50%" and "FAC C_1", and leaves out 12-A, whose reference is
                // "PEDIDO".
                fila("referencia") << int(Qt::Key_F4) << "fac" << QStringList{"12-B", "13-A", "14-A"};
                fila("referencia-porcentaje") << int(Qt::Key_F4) << "50%" << QStringList{"13-A"};
                fila("referencia-guion-bajo") << int(Qt::Key_F4) << "C_1" << QStringList{"14-A"};
            } else {
                fila("agente") << int(Qt::Key_F4) << "5" << QStringList{"13-A"};
                fila("agente-otros-anios") << int(Qt::Key_F4) << "9" << QStringList{"12-B"};
            }
        }
    }
    void busquedas()
    {
        QFETCH(bool, pedidos);
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        documento(pedidos, 12, {{"referencia", "PEDIDO"}});
        documento(pedidos, 13, {{"referencia", "FAC 50%"}, {"agente", 5}});
        documento(pedidos, 14, {{"referencia", "FAC C_1"}, {"cliente", 12}});
        // Same folio as 12-A but another series and year, with no lines of its own; the two below
        // are added so the code and description searches can find it.
        const QString otro = documento(pedidos, 12, {{"referencia", "FACTURA ABC1"}, {"cliente", 12}, {"agente", 9}},
                                       "B", 2025);
        linea(pedidos, otro, 1, QStringLiteral("P9"), QStringLiteral("MARTILLO A_1"));
        linea(pedidos, otro, 2, QStringLiteral("P1"), QStringLiteral("MARTILLO AB1"));
        bd().ejecutar(QStringLiteral("update [%1 detalles] set codigo = 'P9', descripcion = 'MARTILLO 10% DCTO' "
                                     "where %2 = '13-A' and item = 1")
                          .arg(tabla(pedidos), clave(pedidos)));
        bd().ejecutar(QStringLiteral("update [%1 detalles] set descripcion = 'MARTILLO 100 DCTO' "
                                     "where %2 = '14-A' and item = 2")
                          .arg(tabla(pedidos), clave(pedidos)));
        definirLista(pedidos);
        auto v = abrirLista(pedidos);
        QVERIFY(v);
        // Fixes the starting point: 12-B is not listed, so if it appears later the search brought
        // it.
        QCOMPARE(claves(*v), (QStringList{"12-A", "13-A", "14-A"}));
        // Queued before the key, because the question is asked and answered while the key press is
        // being handled.
        ui().escribir(respuesta);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        v->Fg1->leerTodo();
        QStringList obtenidas = claves(*v);
        // Sorted by key, as the order in which a search returns its rows is not what this test
        // checks.
        obtenidas.sort();
        QTEST(obtenidas, "esperadas");
        // The answer is kept as typed, "*" and the empty one included.
        QCOMPARE(AyudaPrograma().TextoBuscado, respuesta);
        QCOMPARE(ui().faltantes(), 0);
    }

    void busquedaSinColumna_data()
    {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cotizaciones-folio") << false << int(Qt::Key_F2) << "No se encuentra la columna [folio]";
        QTest::newRow("cotizaciones-cliente") << false << int(Qt::Key_F3) << "No se encuentra la columna [cliente]";
        QTest::newRow("cotizaciones-agente") << false << int(Qt::Key_F4) << "No se encuentra la columna [agente]";
        // The code and the description are in the lines' table, so these searches need the key
        // column to reach the document, and the message names that column.
        QTest::newRow("cotizaciones-codigo") << false << int(Qt::Key_F6) << "No se encuentra la columna [cotizacion]";
        QTest::newRow("cotizaciones-descripcion")
            << false << int(Qt::Key_F7) << "No se encuentra la columna [cotizacion]";
        QTest::newRow("pedidos-referencia") << true << int(Qt::Key_F4) << "No se encuentra la columna [referencia]";
        QTest::newRow("pedidos-codigo") << true << int(Qt::Key_F6) << "No se encuentra la columna [pedido]";
        QTest::newRow("pedidos-descripcion") << true << int(Qt::Key_F7) << "No se encuentra la columna [pedido]";
    }
    void busquedaSinColumna()
    {
        QFETCH(bool, pedidos);
        QFETCH(int, tecla);
        documento(pedidos, 12);
        // Leaves out folio, cliente, agente, referencia and the key. The order is passed empty
        // because the default one would sort by the key, which this statement does not select.
        definirLista(pedidos, QString(), QString(),
                     QStringLiteral("select serie, fecha, periodo from %1").arg(tabla(pedidos)), QString());
        auto v = abrirLista(pedidos);
        QVERIFY2(v, qPrintable(ui().textos().join(QLatin1Char('|'))));
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        // One window in all: the error takes the place of the question, which would have been
        // counted here as well.
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
    }

    // ---- the order colours

    // Red and yellow after a load, a search and a sort; a row rewritten by
    // an edit, an add or a cancel takes the colours of its new status.
    void colores()
    {
        // 1-A keeps the status the helper gives it, which has to be one the list paints red. The
        // four orders cover red, yellow and two cases without colour.
        documento(true, 1);
        documento(true, 2, {{"status", "BACKORDER"}});
        documento(true, 3, {{"status", "SURTIDO"}});
        documento(true, 4, {{"status", "BAJA"}});
        // Of another year, so it is not in the first load; the search for folio 1 brings it, and
        // it must come already painted.
        documento(true, 1, {{"status", "BACKORDER"}}, "B", 2025);
        definirLista(true);
        auto v = abrirLista(true);
        QVERIFY(v);
        QCOMPARE(colores(*v), (QStringList{"1-A:R", "2-A:A", "3-A:-", "4-A:-"}));
        // A search loads again and paints again.
        ui().escribir(QStringLiteral("1"));
        QTest::keyClick(v->Fg1, Qt::Key_F2);
        v->Fg1->leerTodo();
        QCOMPARE(colores(*v), (QStringList{"1-A:R", "1-B:A"}));
        // An empty answer loads nothing and leaves the colours.
        ui().escribir(QString());
        QTest::keyClick(v->Fg1, Qt::Key_F3);
        QCOMPARE(colores(*v), (QStringList{"1-A:R", "1-B:A"}));
        // "*" brings back the working year, painted.
        ui().escribir(QStringLiteral("*"));
        QTest::keyClick(v->Fg1, Qt::Key_F4);
        v->Fg1->leerTodo();
        QCOMPARE(colores(*v), (QStringList{"1-A:R", "2-A:A", "3-A:-", "4-A:-"}));
        // Ctrl+Space sorts and the colours follow the rows.
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), IndiceColumna(*v, QStringLiteral("pedido")));
        // The list is loaded in ascending key order, so two presses are needed to reach the
        // descending order expected below.
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        v->Fg1->leerTodo();
        QVERIFY(v->marca()->activa());
        QCOMPARE(colores(*v), (QStringList{"4-A:-", "3-A:-", "2-A:A", "1-A:R"}));

        // Emptied here so that the check after the cancel covers whatever the edits, the add and
        // the cancel may show.
        ui().limpiar();
        // The edit window's save rewrites its row: served, it loses the red.
        QHash<QString, FabricaVentana> &w = manejadores().ventanas;
        const auto guardado = [this](const QString &nuevo, const QString &status) {
            return [this, nuevo, status](QWidget *padre) -> QWidget * {
                auto *lista = qobject_cast<VentanaLista *>(padre);
                const QString documento = nuevo.isEmpty() ? entorno().registroActual.Pedido
                                                          : DocumentoCotizacionPrueba(bd(), true, 5);
                // The status is written before ActualizarFila, which has to find the new value in
                // the table to repaint the row. Its last argument is true for an added row and
                // false for one already in the grid.
                bd().ejecutar(QStringLiteral("update pedidos set status = ? where pedido = ?"), {status, documento});
                ActualizarFila(*lista, CondicionLista{QStringLiteral("pedido"), QStringLiteral("="), documento},
                               !nuevo.isEmpty());
                return nullptr;
            };
        };
        w.insert(QStringLiteral("FrmPedidosC"), guardado(QString(), QStringLiteral("SURTIDO")));
        seleccionar(*v, QStringLiteral("1-A"));
        v->AbrirCambios();
        QCOMPARE(colores(*v), (QStringList{"4-A:-", "3-A:-", "2-A:A", "1-A:-"}));
        // ... and a served order gone back to backorder turns yellow.
        w.insert(QStringLiteral("FrmPedidosC"), guardado(QString(), QStringLiteral("BACKORDER")));
        seleccionar(*v, QStringLiteral("3-A"));
        v->AbrirCambios();
        QCOMPARE(colores(*v), (QStringList{"4-A:-", "3-A:A", "2-A:A", "1-A:-"}));
        // The add window's new row is painted.
        w.insert(QStringLiteral("FrmPedidosA"), guardado(QStringLiteral("5-A"), QStringLiteral("POR SURTIR")));
        // The new order goes to the end though the list is sorted in descending order: 5-A is
        // expected last, since a row added by a save does not sort the list again.
        v->AbrirAltas();
        QCOMPARE(colores(*v), (QStringList{"4-A:-", "3-A:A", "2-A:A", "1-A:-", "5-A:R"}));
        // A cancel rewrites the row "BAJA": no colour.
        manejadores().cancelar.insert(QStringLiteral("PEDIDOS"), [this](QWidget *padre) {
            auto *lista = qobject_cast<VentanaLista *>(padre);
            bd().ejecutar(QStringLiteral("update pedidos set status = 'BAJA' where pedido = '2-A'"));
            ActualizarFila(*lista, CondicionLista{QStringLiteral("pedido"), QStringLiteral("="), QStringLiteral("2-A")},
                           false);
            return true;
        });
        seleccionar(*v, QStringLiteral("2-A"));
        v->DarDeBaja();
        QCOMPARE(colores(*v), (QStringList{"4-A:-", "3-A:A", "2-A:-", "1-A:-", "5-A:R"}));
        QVERIFY2(ui().textos().isEmpty(), qPrintable(ui().textos().join(QLatin1Char('|'))));
        // F5 reads them all again, painted as stored.
        QTest::keyClick(v->Fg1, Qt::Key_F5);
        // The reload may end after the key press has returned, so the test waits for the colours
        // to be active before reading the rows.
        QTRY_VERIFY(v->marca()->activa());
        v->Fg1->leerTodo();
        // The sort is gone and the rows are back in key order. The colours come from the statuses
        // as stored: 1-A served, 2-A and 4-A cancelled, 3-A in backorder and 5-A still to be
        // served.
        QCOMPARE(colores(*v), (QStringList{"1-A:-", "2-A:-", "3-A:A", "4-A:-", "5-A:R"}));
    }

    // The quotations have no colours; an order list without `status` none.
    void sinColores_data()
    {
        QTest::addColumn<bool>("pedidos");
        QTest::addColumn<QString>("sentencia");
        // An empty statement makes definirLista use the full one, which does include status: the
        // quotations go without colours because of their kind and not for want of the column.
        QTest::newRow("cotizaciones") << false << QString();
        QTest::newRow("pedidos-sin-status") << true << "select pedido, folio, periodo from pedidos";
    }
    void sinColores()
    {
        QFETCH(bool, pedidos);
        QFETCH(QString, sentencia);
        // The orders get the two statuses that would be painted, so a list that coloured them
        // without having the column would be noticed.
        documento(pedidos, 1, {{"status", pedidos ? "POR SURTIR" : "ALTA"}});
        documento(pedidos, 2, {{"status", pedidos ? "BACKORDER" : "BAJA"}});
        definirLista(pedidos, QString(), QString(), sentencia);
        auto v = abrirLista(pedidos);
        QVERIFY(v);
        // Checks the colouring itself as well as the rows: it has to be off, not merely without a
        // row to paint.
        QVERIFY(!v->marca()->activa());
        QCOMPARE(colores(*v), (QStringList{"1-A:-", "2-A:-"}));
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // The picture would be the same on the other database kind, so one is enough.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        for (bool pedidos : {false, true}) {
            documento(pedidos, 1);
            documento(pedidos, 2, {{"status", pedidos ? "BACKORDER" : "BAJA"}, {"cliente", 12}});
            documento(pedidos, 3, {{"status", pedidos ? "SURTIDO" : "ALTA"}});
            definirLista(pedidos);
            auto v = nuevaListaCotizaciones(pedidos);
            QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
            v->resize(1024, 600);
            v->show();
            // The same wait as in abrirLista, written out because the picture needs its own window
            // size. The signal may have come during show, and then there is no waiting.
            QVERIFY(!espia.isEmpty() || espia.wait(10000));
            // Selects the second row, so the picture shows a selected row next to rows that are
            // not.
            v->Fg1->fijarCelda(v->Fg1->filasFijas() + 1, 1);
            // The window's object name goes into the file name, so the pictures of the two lists
            // do not overwrite each other.
            QVERIFY(v->grab().save(CarpetaCapturas() + QStringLiteral("/%1-lista.png").arg(v->objectName())));
        }
    }
};

VELTRANO_PRUEBA(TstListaCotizaciones)
#include "tst_listacotizaciones.moc"
