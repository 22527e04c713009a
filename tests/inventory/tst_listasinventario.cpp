// The transfer, adjustment and production lists on a real company database
// of the kind the run asks for, offscreen with the scripted ui: their keys
// and the modifiers, each operation's guards, the searches with bound
// values, the warehouse of a new adjustment, the print-outs handed over by
// name, the production list's finish action and its colours by age, and
// Ctrl+T in the main window: the production list's while it is active, the
// menu's "&Traspasos" elsewhere.
#include "app/ventanaprincipal/mdiinicio.h"
#include "capturas.h"
#include "common/sesion/entorno.h"
#include "inventory/instalarinventario.h"
#include "inventory/listas/frmlistainventario.h"
#include "lists/ayudas/ayuda.h"
#include "lists/definiciones/definiciones.h"
#include "lists/filtro/mdiiniciofiltrar.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "printing/documentos/inventariocomandos.h"

#include "empresademoprueba.h"
#include "filaprueba.h"
#include "instalacionprueba.h"
#include "relojfijo.h"
#include "respuestaspermisos.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// The year has to be the one init() answers for panel 5: the search tests expect the opening list
// to hold the documents dated on this day and to leave out those of 2025. Change both together.
const QDate kHoy(2026, 3, 10);
const QColor kRojo(255, 0, 0);
const QColor kBlanco(255, 255, 255);
const QColor kAmarillo(255, 255, 0);
const QColor kNegro(0, 0, 0);

// The lists of a test row.
enum Lista { Traspasos, Ajustes, Produccion };
// Indexed by Lista, as are the three-entry arrays in teclas_data(), so the order of the entries
// must follow the enum.
const char *const kNombresListas[] = {"traspasos-", "ajustes-", "produccion-"};

} // namespace

// Each test runs on a session of its own: init() builds it and swaps the program's handlers for
// ones that write to m_llamadas, and cleanup() undoes both. A test then inserts documents, writes
// the list's row in `tablas` with definirListaDe(), opens the list with abrirListaDe() and drives
// it by key, button or method. The results are read from m_llamadas, from what the scripted ui
// recorded and from the grid. The rows must be in the database before the list opens, as opening
// is what loads them.
class TstListasInventario : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // Exists from init() to cleanup(); bd() and ui() dereference it without a check, so neither
    // can be used outside a test.
    std::unique_ptr<SesionPrueba> m_sesion;
    // The handlers as they stood before instalarRegistro() replaced them. registro() also puts
    // them back, to start without the recording ones.
    Manejadores m_antes;
    // What the recording handlers were asked to do, in order: "window:datum", "report:key",
    // "formato:type:key", or plain "bajas" and "borrar".
    QStringList m_llamadas;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    static const DefinicionListaInventario &definicion(bool ajustes)
    {
        return ajustes ? DefinicionAjustes() : DefinicionTraspasos();
    }
    // Anything but Produccion and Ajustes falls through to the transfers, so a new value of Lista
    // needs its own case here.
    static const DefinicionListaInventario &definicionDe(int lista)
    {
        return lista == Produccion ? DefinicionProduccion() : definicion(lista == Ajustes);
    }

    // The series is what follows the hyphen of the key, "B" for "7-B", and the period is the year
    // of the date. A key without a hyphen would leave the series empty.
    void traspaso(const QString &clave, int folio, const QDate &fecha, const QString &de = "ALMACEN1",
                  const QString &a = "ALMACEN2")
    {
        InsertarFilaValida(bd(), QStringLiteral("traspasos"),
                           {{"traspaso", clave},
                            {"serie", clave.section(QLatin1Char('-'), 1)},
                            {"folio", folio},
                            {"fecha", fecha},
                            {"de", de},
                            {"a", a},
                            {"status", "APLICADO"},
                            {"periodo", fecha.year()}});
    }

    void ajuste(const QString &clave, int folio, const QDate &fecha, const QString &almacen = "ALMACEN1")
    {
        InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario"),
                           {{"ajuste", clave},
                            {"serie", clave.section(QLatin1Char('-'), 1)},
                            {"folio", folio},
                            {"fecha", fecha},
                            {"almacen", almacen},
                            {"status", "ALTA"},
                            {"periodo", fecha.year()}});
    }

    // `lugar` is the origin of a transfer or the one warehouse of an adjustment; `destino` is
    // ignored for adjustments.
    void documento(bool ajustes, const QString &clave, int folio, const QDate &fecha, const QString &lugar,
                   const QString &destino = QStringLiteral("ALMACEN2"))
    {
        if (ajustes)
            ajuste(clave, folio, fecha, lugar);
        else
            traspaso(clave, folio, fecha, lugar, destino);
    }

    // coloresTrasBusquedas() counts on these defaults: it finds its orders by product PT-1 and by
    // customer 1 without naming either when it inserts them.
    void orden(const QString &clave, int folio, const QDate &fecha, const QString &status = "EN PROCESO",
               int cliente = 1, const QString &codigo = "PT-1")
    {
        InsertarFilaValida(bd(), QStringLiteral("produccion"),
                           {{"produccion", clave},
                            {"serie", clave.section(QLatin1Char('-'), 1)},
                            {"folio", folio},
                            {"cliente", cliente},
                            {"codigo", codigo},
                            {"cantidad", 1},
                            {"fecha", fecha},
                            {"status", status},
                            {"periodo", fecha.year()}});
    }

    // A line has no date or status of its own. Those are the order's, which is why the component
    // searches are tested with orders of several years and statuses.
    void lineaProduccion(const QString &clave, int item, const QString &codigo, const QString &descripcion)
    {
        InsertarFilaValida(bd(), QStringLiteral("produccion detalles"),
                           {{"produccion", clave},
                            {"item", item},
                            {"codigo", codigo},
                            {"descripcion", descripcion},
                            {"cantidad", 1},
                            {"consumo", 1}});
    }

    // A document of any of the three lists.
    void documentoDe(int lista, const QString &clave, int folio, const QDate &fecha)
    {
        if (lista == Produccion)
            orden(clave, folio, fecha);
        else
            documento(lista == Ajustes, clave, folio, fecha, QStringLiteral("ALMACEN1"));
    }

    // Only the table and the name of its key column change between the two kinds; the other
    // columns are shared.
    void linea(bool ajustes, const QString &clave, int item, const QString &codigo, const QString &descripcion)
    {
        InsertarFilaValida(
            bd(), ajustes ? QStringLiteral("ajustes de inventario detalles") : QStringLiteral("traspasos detalles"),
            {{ajustes ? "ajuste" : "traspaso", clave},
             {"item", item},
             {"codigo", codigo},
             {"descripcion", descripcion}});
    }

    void definirLista(bool ajustes, const QString &permisos = QString(), const QString &seguridad = QString(),
                      const QString &sentencia = QString(), bool ordenPorClave = true)
    {
        definirListaDe(ajustes ? Ajustes : Traspasos, permisos, seguridad, sentencia, ordenPorClave);
    }

    // Writes the row of `tablas` that describes the list, under its caption and the default user,
    // and has to run before the list is opened. An empty `sentencia` stands for the usual select
    // of that list, so a test data row can pass QString() for "no change".
    void definirListaDe(int lista, const QString &permisos = QString(), QString seguridad = QString(),
                        QString sentencia = QString(), bool ordenPorClave = true)
    {
        if (sentencia.isEmpty())
            sentencia = lista == Ajustes
                            ? QStringLiteral("select ajuste, serie, folio, fecha, almacen, status, periodo "
                                             "from [ajustes de inventario]")
                        : lista == Traspasos
                            ? QStringLiteral("select traspaso, serie, folio, fecha, de, a, status, periodo "
                                             "from traspasos")
                            : QStringLiteral("select produccion, serie, folio, cliente, codigo, fecha, status, "
                                             "periodo from produccion");
        // Callers end each security entry with a line feed for readability, while the column gets
        // carriage returns. The parameter is taken by value so that it can be changed here.
        seguridad.replace(QLatin1Char('\n'), QChar(13));
        const DefinicionListaInventario &def = definicionDe(lista);
        // The same select goes into both `sentencia` and `busqueda`. The order is by the key
        // column, so a select that lacks that column has to come with ordenPorClave false, as in
        // busquedaSinColumna().
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "seguridad, ordenar, extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                      {def.caption, kUsuarioPredeterminado, sentencia, CadenaPredeterminada(bd(), sentencia), sentencia,
                       permisos, seguridad, ordenPorClave ? QStringLiteral("[%1] asc").arg(def.clave) : QString()});
    }

    std::unique_ptr<FrmListaInventario> abrirLista(bool ajustes) { return abrirListaDe(ajustes ? Ajustes : Traspasos); }

    // Returns null when the rows have not been counted within ten seconds, so every caller checks
    // the pointer before using it.
    std::unique_ptr<FrmListaInventario> abrirListaDe(int lista)
    {
        auto v = std::make_unique<FrmListaInventario>(definicionDe(lista));
        // Connected before show(), so that a count finished while the window is being shown is not
        // missed.
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        v->resize(1000, 600);
        v->show();
        // wait() answers only to a new signal. Were the count already in, waiting for another
        // would run out the ten seconds, hence the look at isEmpty() first.
        if (espia.isEmpty() && !espia.wait(10000))
            return {};
        // Brings in the remaining rows, since the tests compare the whole list and not just what
        // has been loaded to paint the window.
        v->Fg1->leerTodo();
        return v;
    }

    // Reads the grid from the first row after the fixed ones, in the order shown. The key column
    // is looked up by name because its position depends on the select in use.
    QStringList claves(FrmListaInventario &v)
    {
        QStringList r;
        const int c = IndiceColumna(v, v.definicion().clave);
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, c);
        return r;
    }

    // The list's keys, sorted, once `tecla` was answered with `respuesta`.
    QStringList clavesTrasBuscar(FrmListaInventario &v, int tecla, const QString &respuesta)
    {
        // The answer is queued before the key is sent: the prompt opens inside keyClick(), which
        // does not return until it has been answered.
        ui().escribir(respuesta);
        QTest::keyClick(v.Fg1, Qt::Key(tecla));
        v.Fg1->leerTodo();
        QStringList r = claves(v);
        // Sorted as text, so the expected lists do not depend on the order in which a search
        // returns its rows.
        r.sort();
        return r;
    }

    // What the scripted windows and hand-overs record.
    void instalarRegistro()
    {
        // The factories write down the window's name and return null, so no dialog opens and the
        // operation goes on as if it had been closed. Tests that need more from a window replace
        // its entry after this.
        QHash<QString, FabricaVentana> &w = manejadores().ventanas;
        for (const QString &nombre :
             {QStringLiteral("FrmTraspasosA"), QStringLiteral("FrmTraspasosC"), QStringLiteral("FrmAjustesA"),
              QStringLiteral("FrmAjustesC"), QStringLiteral("FrmProduccionA"), QStringLiteral("FrmProduccionC"),
              QStringLiteral("FrmProduccionT"), QStringLiteral("MDIInicioFiltrar"), QStringLiteral("MDIInicioFormato")})
            w.insert(nombre, [this, nombre](QWidget *) -> QWidget * {
                // Read when the window is asked for, not when the handler is installed, so the
                // datum is what the list had set by that moment.
                const RegistroActual &r = entorno().registroActual;
                QString dato;
                // The prefix takes in FrmTraspasosA too, so an expected "FrmTraspasosA:" also says
                // that no transfer key was set for a new one. FrmProduccionA has no case below,
                // and its entry ends at the colon whatever the current order is.
                if (nombre.startsWith(QLatin1String("FrmTraspasos")))
                    dato = r.Traspaso;
                else if (nombre == QLatin1String("FrmProduccionC") || nombre == QLatin1String("FrmProduccionT"))
                    dato = r.Produccion;
                else if (nombre == QLatin1String("FrmAjustesA"))
                    dato = r.AlmacenElegido;
                else if (nombre == QLatin1String("FrmAjustesC"))
                    dato = r.Ajuste;
                m_llamadas << nombre + QLatin1Char(':') + dato;
                return nullptr;
            });
        // Cancelling and deleting are looked up by document type and log the same words for the
        // three lists; the tests tell the operation apart, not the type. True reports the
        // operation as done.
        for (const char *tipo : {"TRASPASOS", "AJUSTES", "PRODUCCION"}) {
            manejadores().cancelar.insert(QString::fromLatin1(tipo), [this](QWidget *) {
                m_llamadas << QStringLiteral("bajas");
                return true;
            });
            manejadores().borrar.insert(QString::fromLatin1(tipo), [this](QWidget *) {
                m_llamadas << QStringLiteral("borrar");
                return true;
            });
        }
        // `reporte` is captured as a pointer, which is sound because it points to a string literal
        // that lives as long as the program.
        for (const char *reporte : {"PrnVerTraspasos1", "PrnVerAjustes1", "PrnVerProduccion1"})
            manejadores().reportes.insert(QString::fromLatin1(reporte), [this, reporte](const QString &clave) {
                m_llamadas << QString::fromLatin1(reporte) + QLatin1Char(':') + clave;
            });
        // The number of the format type is part of the entry, so handing a key over with another
        // list's type makes the comparison fail.
        manejadores().imprimirFormato = [this](int tipo, const QString &clave) {
            m_llamadas << QStringLiteral("formato:%1:%2").arg(tipo).arg(clave);
            return true;
        };
    }

private Q_SLOTS:
    void initTestCase() { EmpezarInstalacionDePrueba(m_config); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // Taken before any handler is replaced below; copying it later would make cleanup() put
        // the recording handlers back.
        m_antes = manejadores();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.sesion.Contrasena = QStringLiteral("clave juan");
        // Panel 5 supplies the working year and the other panels are empty. Without it the opening
        // lists could not be told from those of other years.
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        // The text last searched for outlives a list and so would outlive a test; busquedas()
        // compares it with its own answer.
        AyudaPrograma().TextoBuscado.clear();
        m_llamadas.clear();
        instalarRegistro();
    }

    void cleanup()
    {
        // Some tests install handlers that capture their local variables by reference, as
        // terminar() does. Those variables are gone by now, so no such handler may stay in place.
        manejadores() = m_antes;
        m_sesion.reset();
    }

    void registro()
    {
        // Drops the recording handlers first, so that the factories called below are the ones
        // InstalarInventario() registers.
        manejadores() = m_antes;
        InstalarInventario();
        for (const char *nombre : {"FrmTraspasos", "FrmAjustes", "FrmProduccion"}) {
            // Called with no parent, so the window belongs to this pointer and is destroyed on
            // each turn. value() gives an empty function for an unregistered name, and calling
            // that would throw.
            std::unique_ptr<QWidget> v(manejadores().ventanas.value(QString::fromLatin1(nombre))(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
        }
    }

    void barra_data()
    {
        // The three string lists of a row run in parallel, one entry per toolbar action with
        // separators included. Positions are therefore the button numbers used elsewhere: Copiar
        // comes after the first separator and is number 5.
        QTest::addColumn<int>("lista");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("botones");
        QTest::addColumn<QStringList>("ayudas");
        QTest::addColumn<QStringList>("menus"); // each button's drop-down items, "/" between them
        QTest::newRow("traspasos") << int(Traspasos) << "Traspasos"
                                   << QStringList{"Altas", "Bajas",  "Cambios", "",      "Copiar",
                                                  "Ver",   "Código", "",        "Cerrar"}
                                   << QStringList{"Insert",         "Supr, Ctrl-Supr", "Enter", "",   "Ctrl-C",
                                                  "Ctrl-1, Ctrl-2", "F6, F7",          "",      "Esc"}
                                   << QStringList{"", "Borrar", "", "", "", "Diseño", "Descripción", "", ""};
        QTest::newRow("ajustes") << int(Ajustes) << "Ajustes de Inventario"
                                 << QStringList{"Altas", "Bajas",  "Cambios", "",      "Copiar",
                                                "Ver",   "Código", "",        "Cerrar"}
                                 << QStringList{"Insert",         "Supr",   "Enter", "",   "Ctrl-C",
                                                "Ctrl-1, Ctrl-2", "F6, F7", "",      "Esc"}
                                 << QStringList{"Almacén 1/Almacén 2/Almacén 3/Almacén 4/Almacén 5",
                                                "Borrar",
                                                "",
                                                "",
                                                "",
                                                "Diseño",
                                                "Descripción",
                                                "",
                                                ""};
        // Terminar takes position 8 and pushes the second separator and Cerrar one place on. This
        // list thus has ten positions against nine in the others, which guardas() repeats in the
        // length of its permissions.
        QTest::newRow("produccion") << int(Produccion) << "Produccion"
                                    << QStringList{"Altas", "Bajas",  "Cambios",  "", "Copiar",
                                                   "Ver",   "Código", "Terminar", "", "Cerrar"}
                                    << QStringList{"Insert", "Supr, Ctrl-Supr", "Enter",
                                                   "",       "Ctrl-C",          "Ctrl-1, Ctrl-2, Ctrl-3",
                                                   "F6, F7", "Ctrl-T",          "",
                                                   "Esc"}
                                    << QStringList{"", "Borrar", "", "", "", "Diseño", "Descripción", "", "", ""};
    }
    void barra()
    {
        QFETCH(int, lista);
        // Built without a row in `tablas` and never shown: title, toolbar and menus come from the
        // definition alone.
        FrmListaInventario v(definicionDe(lista));
        QTEST(v.windowTitle(), "titulo");
        QStringList botones, ayudas, menus;
        for (QAction *a : v.Toolbar1->actions()) {
            botones << a->text();
            // A separator counts as an empty entry whatever tooltip the action carries, which
            // keeps the lists at the same length.
            ayudas << (a->isSeparator() ? QString() : a->toolTip());
            QStringList entradas;
            if (QMenu *m = a->menu())
                for (QAction *e : m->actions())
                    entradas << e->text();
            menus << entradas.join(QLatin1Char('/'));
        }
        QTEST(botones, "botones");
        QTEST(ayudas, "ayudas");
        QTEST(menus, "menus");
        QCOMPARE(v.objectName(), definicionDe(lista).nombre);
        QCOMPARE(v.Requerido1, definicionDe(lista).clave);
        QCOMPARE(v.Requerido2, QStringLiteral("periodo"));
    }

    // ---------------------------------------------------------------- keys

    void teclas_data()
    {
        QTest::addColumn<int>("lista");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("llamada");  // what it started; empty: nothing
        QTest::addColumn<QString>("pregunta"); // the search prompt shown
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        // Entries left out of the braces are null pointers, and QString::fromUtf8() turns null
        // into an empty string. So {} means nothing in any list, while {"", "", "x"} means
        // production only.
        struct Caso
        {
            const char *nombre;
            int tecla, modificadores;
            // What each list starts and asks: transfers, adjustments, production.
            const char *llamadas[3], *preguntas[3];
        };
        // The rows with modifiers fix which keys tolerate them. Insert, Enter and Supr still work,
        // with Ctrl turning Supr from cancelling into deleting; F2, F3 and F6 do nothing with the
        // modifier tried. Digits and T need Ctrl. F4 asks nothing in the adjustments, which have
        // no destination, and Ctrl+3 prints only in production, with the same type as Ctrl+2.
        const Caso casos[] = {
            {"insert", Qt::Key_Insert, 0, {"FrmTraspasosA:", "FrmAjustesA:ALMACEN1", "FrmProduccionA:"}, {}},
            {"ctrl-insert", Qt::Key_Insert, ctrl, {"FrmTraspasosA:", "FrmAjustesA:ALMACEN1", "FrmProduccionA:"}, {}},
            {"enter", Qt::Key_Return, 0, {"FrmTraspasosC:1-A", "FrmAjustesC:1-A", "FrmProduccionC:1-A"}, {}},
            {"shift-enter-teclado",
             Qt::Key_Enter,
             shift,
             {"FrmTraspasosC:1-A", "FrmAjustesC:1-A", "FrmProduccionC:1-A"},
             {}},
            {"supr", Qt::Key_Delete, 0, {"bajas", "bajas", "bajas"}, {}},
            {"alt-supr", Qt::Key_Delete, alt, {"bajas", "bajas", "bajas"}, {}},
            {"ctrl-supr", Qt::Key_Delete, ctrl, {"borrar", "borrar", "borrar"}, {}},
            {"f2",
             Qt::Key_F2,
             0,
             {},
             {"Número de Folio a Buscar", "Número de Folio a Buscar", "Número de Folio a Buscar"}},
            {"shift-f2", Qt::Key_F2, shift, {}, {}},
            {"f3", Qt::Key_F3, 0, {}, {"Del Almacén", "Almacén a Buscar", "Número del Cliente a Buscar"}},
            {"ctrl-f3", Qt::Key_F3, ctrl, {}, {}},
            {"f4", Qt::Key_F4, 0, {}, {"Al Almacén", "", "Código a Buscar"}},
            {"f6", Qt::Key_F6, 0, {}, {"Código a Buscar", "Código a Buscar", "Código a Buscar"}},
            {"alt-f6", Qt::Key_F6, alt, {}, {}},
            {"f7", Qt::Key_F7, 0, {}, {"Descripción a Buscar", "Descripción a Buscar", "Descripción a Buscar"}},
            {"ctrl-1", Qt::Key_1, ctrl, {"PrnVerTraspasos1:1-A", "PrnVerAjustes1:1-A", "PrnVerProduccion1:1-A"}, {}},
            {"ctrl-2", Qt::Key_2, ctrl, {"formato:9:1-A", "formato:14:1-A", "formato:8:1-A"}, {}},
            {"ctrl-3", Qt::Key_3, ctrl, {"", "", "formato:8:1-A"}, {}},
            {"1", Qt::Key_1, 0, {}, {}},
            {"ctrl-t", Qt::Key_T, ctrl, {"", "", "FrmProduccionT:1-A"}, {}},
            {"ctrl-shift-t", Qt::Key_T, ctrl | shift, {"", "", "FrmProduccionT:1-A"}, {}},
            {"t", Qt::Key_T, 0, {}, {}},
            {"ctrl-b", Qt::Key_B, ctrl, {"MDIInicioFiltrar:", "MDIInicioFiltrar:", "MDIInicioFiltrar:"}, {}},
            {"ctrl-f9", Qt::Key_F9, ctrl, {"MDIInicioFormato:", "MDIInicioFormato:", "MDIInicioFormato:"}, {}},
            {"f9", Qt::Key_F9, 0, {}, {}},
        };
        // Crosses every key with the three lists, so a key that does nothing in one list is tested
        // there as well.
        for (const Caso &c : casos)
            for (int lista : {Traspasos, Ajustes, Produccion})
                QTest::newRow(qPrintable(QLatin1String(kNombresListas[lista]) + QLatin1String(c.nombre)))
                    << lista << c.tecla << c.modificadores << QString::fromUtf8(c.llamadas[lista])
                    << QString::fromUtf8(c.preguntas[lista]);
    }

    void teclas()
    {
        QFETCH(int, lista);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, llamada);
        QFETCH(QString, pregunta);
        // One document is enough for the keys that act on a row: with nothing selected by the
        // test, 1-A has to be the current one.
        documentoDe(lista, QStringLiteral("1-A"), 1, kHoy);
        definirListaDe(lista);
        auto v = abrirListaDe(lista);
        QVERIFY(v);
        // Forgets whatever was shown while the list opened, so the prompts counted below come from
        // the key alone.
        ui().limpiar();
        // An answer is queued only where a prompt is expected. It is empty, so the search ends
        // without loading anything and the test stays on the key itself.
        if (!pregunta.isEmpty())
            ui().escribir(QString());
        QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QCOMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        QStringList preguntas;
        // Only input prompts are collected; a message box is not compared here.
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            if (m.clase == InterfazGuion::Clase::Entrada)
                preguntas << m.texto;
        QCOMPARE(preguntas.join(QLatin1Char('|')), pregunta);
        QCOMPARE(ui().faltantes(), 0);
        // The list claims its keys ahead of the main menu's shortcuts, and
        // only those: Ctrl+T is the menu's "&Traspasos" outside production.
        if (tecla == Qt::Key_T && (modificadores & Qt::ControlModifier)) {
            // Qt sends this event to the focused widget before it looks for a matching shortcut. A
            // widget that accepts it receives the key itself, and the menu's shortcut does not
            // fire.
            QKeyEvent anticipo(QEvent::ShortcutOverride, tecla, Qt::KeyboardModifiers(modificadores));
            // Events start out accepted, so without this the check could not tell a list that
            // claims the key from one that never looked at it.
            anticipo.ignore();
            QApplication::sendEvent(v->Fg1, &anticipo);
            QCOMPARE(anticipo.isAccepted(), lista == Produccion);
        }
    }

    void escCierra()
    {
        definirLista(false);
        auto v = abrirLista(false);
        QVERIFY(v);
        // Shift is held on purpose: Escape has to close the list whatever modifier goes with it,
        // unlike the function keys.
        QTest::keyClick(v->Fg1, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(!v->isVisible());
    }

    // ---------------------------------------------------------------- guards

    void guardas_data()
    {
        QTest::addColumn<int>("lista");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("caso"); // boton, vacia, contrasena
        // `boton` is the position in the toolbar counted from 1, `fila` says that the operation
        // needs a current document, and `contrasena` that it gets a password case. Operations with
        // the same number share one permission and one password: cancel and delete on 2, print and
        // design on 6, both line searches on 7.
        const struct
        {
            const char *operacion;
            int boton;
            bool fila;
            bool contrasena;
        } ops[] = {
            {"altas", 1, false, false},  {"cambios", 3, true, false}, {"bajas", 2, true, true},
            {"borrar", 2, true, true},   {"copiar", 5, true, true},   {"ver", 6, true, true},
            {"diseno", 6, true, true},   {"codigo", 7, false, true},  {"descripcion", 7, false, true},
            {"terminar", 8, true, true}, {"ctrl-t", 8, true, true},   {"diseno-ctrl-3", 6, true, true},
        };
        for (int lista : {Traspasos, Ajustes, Produccion})
            for (const auto &o : ops) {
                // Button 8 is Terminar in production but a separator in the other two, and Ctrl+3
                // prints nothing there, so these operations are tested for production alone.
                if (o.boton == 8 || QByteArray(o.operacion).endsWith("ctrl-3"))
                    if (lista != Produccion)
                        continue;
                const QString n = QLatin1String(kNombresListas[lista]) + QLatin1String(o.operacion);
                QTest::newRow(qPrintable(n + QLatin1String("-boton"))) << lista << o.operacion << o.boton << "boton";
                // New documents and the line searches have no such case, as they do not start from
                // a row.
                if (o.fila)
                    QTest::newRow(qPrintable(n + QLatin1String("-vacia")))
                        << lista << o.operacion << o.boton << "vacia";
                // Altas gets its password case in the adjustments' list only, added here because
                // the table above is shared by the three lists.
                if (o.contrasena || (lista == Ajustes && o.boton == 1))
                    QTest::newRow(qPrintable(n + QLatin1String("-contrasena")))
                        << lista << o.operacion << o.boton << "contrasena";
            }
    }

    // Each case closes one guard and leaves the others open, then checks that the operation left
    // no trace: no call recorded, the clipboard untouched and no search prompt.
    void guardas()
    {
        QFETCH(int, lista);
        QFETCH(QString, operacion);
        QFETCH(int, boton);
        QFETCH(QString, caso);
        // One character per toolbar position, separators included, "1" for allowed. The string
        // index is therefore one less than the button number.
        QString permisos(lista == Produccion ? 10 : 9, QLatin1Char('1'));
        QString seguridad;
        if (caso == QLatin1String("boton"))
            permisos[boton - 1] = QLatin1Char('0');
        // One entry per button, in order, and only the tested one asks for a password. For button
        // 3 this gives two entries "|0||0" followed by "|1||0".
        if (caso == QLatin1String("contrasena")) {
            for (int n = 1; n < boton; ++n)
                seguridad += QStringLiteral("|0||0\n");
            seguridad += QStringLiteral("|1||0\n");
        }
        if (caso != QLatin1String("vacia"))
            documentoDe(lista, QStringLiteral("1-A"), 1, kHoy);
        definirListaDe(lista, permisos, seguridad);
        auto v = abrirListaDe(lista);
        QVERIFY(v);
        ui().limpiar();
        // Most operations are called directly. Ctrl+3 and Ctrl+T go through the keyboard, to show
        // that the key meets the same guards as the button.
        const QHash<QString, std::function<void()>> operaciones = {
            {"altas", [&] { v->AbrirAltas(); }},
            {"cambios", [&] { v->AbrirCambios(); }},
            {"bajas", [&] { v->DarDeBaja(); }},
            {"borrar", [&] { v->BorrarRegistro(); }},
            {"copiar", [&] { v->CopiarSeleccion(); }},
            {"ver", [&] { v->Imprimir(1); }},
            {"diseno", [&] { v->Imprimir(2); }},
            {"diseno-ctrl-3", [&] { QTest::keyClick(v->Fg1, Qt::Key_3, Qt::ControlModifier); }},
            {"codigo", [&] { v->BuscarCodigo(); }},
            {"descripcion", [&] { v->BuscarDescripcion(); }},
            {"terminar", [&] { v->TerminarProduccion(); }},
            {"ctrl-t", [&] { QTest::keyClick(v->Fg1, Qt::Key_T, Qt::ControlModifier); }},
        };
        // A known text to start from, so that a copy which should have been stopped shows up as a
        // change.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        {
            // One Escape is ready for the password prompt. sobrantes() tells whether it was used:
            // 0 left means the password was asked for and declined, 1 left means the operation
            // stopped before asking.
            RespuestasPermisos r({kEscPermisos});
            operaciones.value(operacion)();
            QCOMPARE(r.sobrantes(), caso == QLatin1String("contrasena") ? 0 : 1);
        }
        QCOMPARE(m_llamadas, QStringList{});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            QVERIFY2(m.clase != InterfazGuion::Clase::Entrada, qPrintable(m.texto));
    }

    // Ctrl+C copies the selection even with Copiar switched off and its
    // password asked for.
    void copiarConTecla()
    {
        traspaso(QStringLiteral("1-A"), 1, kHoy);
        QString permisos(9, QLatin1Char('1'));
        // Index 4 is button 5, Copiar, and the fifth entry of the security text below is the one
        // that asks for a password.
        permisos[4] = QLatin1Char('0');
        definirLista(false, permisos, QStringLiteral("|0||0\n|0||0\n|0||0\n|0||0\n|1||0\n"));
        auto v = abrirLista(false);
        QVERIFY(v);
        // The current cell is put on the key column, so that the copied text has a key to look
        // for.
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), IndiceColumna(*v, QStringLiteral("traspaso")));
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        RespuestasPermisos r({kEscPermisos});
        QTest::keyClick(v->Fg1, Qt::Key_C, Qt::ControlModifier);
        // The Escape is still there: no password was asked for.
        QCOMPARE(r.sobrantes(), 1);
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("1-A")));
    }

    // The guards passed, each operation hands over the current document.
    void operacionesConFila_data()
    {
        QTest::addColumn<int>("lista");
        QTest::addColumn<QStringList>("llamadas");
        QTest::newRow("traspasos") << int(Traspasos)
                                   << QStringList{"FrmTraspasosC:2-A", "PrnVerTraspasos1:2-A", "formato:9:2-A"};
        QTest::newRow("ajustes") << int(Ajustes)
                                 << QStringList{"FrmAjustesC:2-A", "PrnVerAjustes1:2-A", "formato:14:2-A"};
        QTest::newRow("produccion") << int(
            Produccion) << QStringList{"FrmProduccionC:2-A", "PrnVerProduccion1:2-A", "formato:8:2-A", "formato:8:2-A"};
    }
    void operacionesConFila()
    {
        QFETCH(int, lista);
        documentoDe(lista, QStringLiteral("1-A"), 1, kHoy);
        documentoDe(lista, QStringLiteral("2-A"), 2, kHoy);
        definirListaDe(lista);
        auto v = abrirListaDe(lista);
        QVERIFY(v);
        // Moves to the second document. With the first one current, a list that ignored the
        // current row would hand over the right key by chance.
        v->Fg1->fijarCelda(v->Fg1->filasFijas() + 1, 1);
        v->AbrirCambios();
        v->Imprimir(1);
        v->Imprimir(2);
        // Production has a third print option, which hands over the same format type as the
        // second; hence the repeated "formato:8:2-A" in its row.
        if (lista == Produccion)
            v->Imprimir(3);
        QTEST(m_llamadas, "llamadas");
    }

    // The finish action on the current order: a finished one is warned of
    // first, and the dialog opens on it either way; the grid keeps the focus.
    void terminar_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("terminada");
        QTest::newRow("en-proceso") << "EN PROCESO" << false;
        QTest::newRow("terminada") << "CERRADA" << true;
    }
    // The main toolbar's Filtrar over an empty list opens on no cell, with
    // no engine text: nothing to offer but removing the filter.
    void filtroDeListaVacia_data()
    {
        QTest::addColumn<int>("lista");
        QTest::newRow("produccion") << int(Produccion);
        QTest::newRow("ajustes") << int(Ajustes);
        QTest::newRow("traspasos") << int(Traspasos);
    }
    void filtroDeListaVacia()
    {
        QFETCH(int, lista);
        definirListaDe(lista);
        auto v = abrirListaDe(lista);
        QVERIFY(v);
        // The window has to be active before the filter is built over it, as the filter looks at
        // the list in use.
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        ui().limpiar();
        // Never run: the constructor alone fills Texto, so the value is checked without a dialog
        // waiting for an answer.
        MDIInicioFiltrar d(v.get());
        QCOMPARE(ui().textos(), QStringList());
        QCOMPARE(d.Texto->text(), QStringLiteral("*"));
    }

    void terminar()
    {
        QFETCH(QString, status);
        QFETCH(bool, terminada);
        orden(QStringLiteral("1-A"), 1, kHoy);
        // The second order is the one acted on; the first stays open in both cases, so a warning
        // can only come from the current row.
        orden(QStringLiteral("2-A"), 2, kHoy, status);
        // The finished case has both the CERRADA status and an end date in `termino`.
        if (terminada)
            bd().ejecutar(QStringLiteral("update produccion set termino = ? where produccion = '2-A'"),
                          {QDateTime(kHoy, QTime(12, 30))});
        definirListaDe(Produccion);
        auto v = abrirListaDe(Produccion);
        QVERIFY(v);
        // focusWidget() gives null while no window of the program is active, so the focus check at
        // the end depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        v->Fg1->fijarCelda(v->Fg1->filasFijas() + 1, 1);
        ui().limpiar();
        QStringList sucesos;
        // Replaces the recording entry for this test. It holds references to local variables,
        // which is valid only until cleanup() puts the handlers back.
        manejadores().ventanas.insert(QStringLiteral("FrmProduccionT"), [&](QWidget *) -> QWidget * {
            sucesos << QStringLiteral("dialogo:") + entorno().registroActual.Produccion;
            // Copies what the ui had shown by the time the dialog was asked for. A warning given
            // afterwards would be missing from `sucesos`, and that is how the order of the two is
            // checked.
            sucesos << ui().textos();
            return nullptr;
        });
        // Goes through the toolbar button, which guardas() does not: there the method and the key
        // are used.
        v->boton(8)->trigger();
        const QStringList esperado = terminada
                                         ? QStringList{"dialogo:2-A", "Esta orden de producción se encuentra terminada"}
                                         : QStringList{"dialogo:2-A"};
        QCOMPARE(sucesos, esperado);
        if (terminada) {
            QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
            QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        }
        QCOMPARE(QApplication::focusWidget(), v->Fg1);
    }

    // Without designed formats "Diseño" says so and the grid keeps the focus.
    void disenoNoDisponible()
    {
        traspaso(QStringLiteral("1-A"), 1, kHoy);
        definirLista(false);
        auto v = abrirLista(false);
        QVERIFY(v);
        // Emptied once the list is already open, so this also shows that the hand-over is looked
        // up when the key is pressed.
        manejadores().imprimirFormato = {};
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("Disponible próximamente")});
    }

    // The adjustment menu's warehouses; Insert and the context menu's
    // "Altas" always the first.
    void almacenDeAjuste_data()
    {
        QTest::addColumn<int>("entrada"); // 0: Insert; 1 to 5: the menu items
        QTest::addColumn<QString>("llamada");
        QTest::newRow("insert") << 0 << "FrmAjustesA:ALMACEN1";
        QTest::newRow("almacen-1") << 1 << "FrmAjustesA:ALMACEN1";
        QTest::newRow("almacen-4") << 4 << "FrmAjustesA:ALMACEN4";
        QTest::newRow("almacen-5") << 5 << "FrmAjustesA:ALMACEN5";
    }
    void almacenDeAjuste()
    {
        QFETCH(int, entrada);
        definirLista(true);
        auto v = abrirLista(true);
        QVERIFY(v);
        // The menu cases start with another warehouse left over: items 1 and 5 pass only if the
        // menu overwrites it. The Insert case starts with none and has to set the first by itself.
        entorno().registroActual.AlmacenElegido = QStringLiteral("ALMACEN4");
        if (entrada == 0) {
            entorno().registroActual.AlmacenElegido.clear();
            QTest::keyClick(v->Fg1, Qt::Key_Insert);
        } else {
            // The actions count from 0 and `entrada` from 1, so 4 takes at(3), "Almacén 4".
            v->boton(1)->menu()->actions().at(entrada - 1)->trigger();
        }
        QFETCH(QString, llamada);
        QCOMPARE(m_llamadas, QStringList{llamada});
    }

    // ---------------------------------------------------------------- searches

    void busquedas_data()
    {
        QTest::addColumn<bool>("ajustes");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        for (bool ajustes : {false, true}) {
            const QString n = QString::fromLatin1(ajustes ? "ajustes-" : "traspasos-");
            auto fila = [&](const char *nombre, int tecla, const char *respuesta, const QStringList &esperadas) {
                QTest::newRow(qPrintable(n + QLatin1String(nombre)))
                    << ajustes << tecla << QString::fromUtf8(respuesta) << esperadas;
            };
            // Folio 7 exists in 2026 and in 2025 and both are expected: a search is not held to
            // the working year, unlike the opening list. An empty answer and "*" both end with the
            // two documents of 2026.
            fila("folio-otro-anio", Qt::Key_F2, "7", {"7-A", "7-B"});
            fila("folio-sin-digitos", Qt::Key_F2, "abc", {});
            fila("folio-vacia", Qt::Key_F2, "", {"1-A", "7-A"});
            fila("folio-estrella", Qt::Key_F2, "*", {"1-A", "7-A"});
            fila("origen", Qt::Key_F3, "CEN4", {"7-B"});
            // In the warehouse searches a typed "%" is a wildcard: "EN%4" matches inside ALMACEN4,
            // where the EN is followed later by a 4. The description search below takes the same
            // sign as itself.
            fila("origen-porcentaje", Qt::Key_F3, "EN%4", {"7-B"});
            fila("codigo", Qt::Key_F6, "P-1", {"1-A", "7-B"});
            // The code has to match whole. "P" is a part of both P-1 and P-2 and still finds
            // nothing.
            fila("codigo-exacto", Qt::Key_F6, "P", {});
            fila("descripcion", Qt::Key_F7, "martillo", {"1-A", "7-A", "7-B"});
            // As a wildcard the "%" would also let in 1-A, whose "MARTILLO 500 G" contains 50.
            // Taken as itself it leaves only the line "50% DESCUENTO".
            fila("descripcion-porcentaje-literal", Qt::Key_F7, "50%", {"7-A"});
            fila("descripcion-estrella", Qt::Key_F7, "*", {"1-A", "7-A"});
            fila("descripcion-apostrofo", Qt::Key_F7, "o'neil", {});
            if (!ajustes)
                fila("destino", Qt::Key_F4, "FORAN", {"7-A"});
        }
    }

    void busquedas()
    {
        QFETCH(bool, ajustes);
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        documento(ajustes, QStringLiteral("1-A"), 1, kHoy, QStringLiteral("ALMACEN1"));
        documento(ajustes, QStringLiteral("7-A"), 7, kHoy, QStringLiteral("ALMACEN2"), QStringLiteral("FORANEO"));
        documento(ajustes, QStringLiteral("7-B"), 7, QDate(2025, 5, 1), QStringLiteral("ALMACEN4"));
        linea(ajustes, QStringLiteral("1-A"), 1, QStringLiteral("P-1"), QStringLiteral("MARTILLO 500 G"));
        // A second line with the same code and description: 1-A must still be listed once when
        // both lines match.
        linea(ajustes, QStringLiteral("1-A"), 2, QStringLiteral("P-1"), QStringLiteral("MARTILLO 500 G"));
        linea(ajustes, QStringLiteral("7-A"), 1, QStringLiteral("P-2"), QStringLiteral("MARTILLO 50% DESCUENTO"));
        linea(ajustes, QStringLiteral("7-B"), 1, QStringLiteral("P-1"), QStringLiteral("MARTILLO A_B"));
        definirLista(ajustes);
        auto v = abrirLista(ajustes);
        QVERIFY(v);
        QCOMPARE(claves(*v), (QStringList{"1-A", "7-A"}));
        QTEST(clavesTrasBuscar(*v, tecla, respuesta), "esperadas");
        // The answer as cleaned: without apostrophes.
        QCOMPARE(AyudaPrograma().TextoBuscado, QString(respuesta).remove(QLatin1Char('\'')));
    }

    void busquedaSinColumna_data()
    {
        QTest::addColumn<int>("lista");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mensaje");
        // The searches by code or description look for the key column, since they go from the
        // lines back to the document. The other searches look for the column they compare.
        const auto fila = [](const char *nombre, int lista, int tecla, const char *columna) {
            QTest::newRow(nombre) << lista << tecla << QStringLiteral("No se encuentra la columna [%1]").arg(columna);
        };
        fila("traspasos-folio", Traspasos, Qt::Key_F2, "folio");
        fila("traspasos-de", Traspasos, Qt::Key_F3, "de");
        fila("traspasos-a", Traspasos, Qt::Key_F4, "a");
        fila("traspasos-clave", Traspasos, Qt::Key_F6, "traspaso");
        fila("ajustes-almacen", Ajustes, Qt::Key_F3, "almacen");
        fila("ajustes-clave", Ajustes, Qt::Key_F7, "ajuste");
        fila("produccion-folio", Produccion, Qt::Key_F2, "folio");
        fila("produccion-cliente", Produccion, Qt::Key_F3, "cliente");
        fila("produccion-codigo", Produccion, Qt::Key_F4, "codigo");
        fila("produccion-clave-f6", Produccion, Qt::Key_F6, "produccion");
        fila("produccion-clave-f7", Produccion, Qt::Key_F7, "produccion");
    }
    void busquedaSinColumna()
    {
        QFETCH(int, lista);
        QFETCH(int, tecla);
        // The select keeps only three columns, none of which a search uses. The last argument is
        // false because the key is not there to sort by.
        definirListaDe(lista, QString(), QString(),
                       QStringLiteral("select serie, fecha, periodo from ") + definicionDe(lista).tabla, false);
        auto v = abrirListaDe(lista);
        QVERIFY(v);
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        // A single entry, the error itself: the missing column is noticed before the prompt would
        // open, so no answer is queued.
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
    }

    // The production searches: the folio, the customer and the finished
    // product among the orders of every year; the component searches over
    // every order's lines whatever its year and status, "%" and "_" typed
    // taken as themselves.
    void busquedasProduccion_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("folio-otro-anio") << int(Qt::Key_F2) << "7" << QStringList{"7-A", "7-B"};
        QTest::newRow("cliente") << int(Qt::Key_F3) << "3" << QStringList{"1-A", "7-B"};
        QTest::newRow("cliente-sin-digitos") << int(Qt::Key_F3) << "abc" << QStringList{};
        // The finished product has to match whole: order 9-A makes PT-10 and must stay out, and
        // "PT" alone finds nothing.
        QTest::newRow("producto-exacto") << int(Qt::Key_F4) << "PT-1" << QStringList{"1-A", "7-B"};
        QTest::newRow("producto-parte") << int(Qt::Key_F4) << "PT" << QStringList{};
        // These three orders are open, finished and cancelled, and one is of 2025. Component C-10
        // in 9-A must stay out, as codes are not matched by their beginning.
        QTest::newRow("componente-cualquier-status") << int(Qt::Key_F6) << "C-1" << QStringList{"1-A", "7-A", "7-B"};
        QTest::newRow("componente-otro-anio") << int(Qt::Key_F6) << "C-10" << QStringList{"9-A"};
        QTest::newRow("componente-estrella") << int(Qt::Key_F6) << "*" << QStringList{"1-A", "7-A"};
        QTest::newRow("componente-vacia") << int(Qt::Key_F6) << "" << QStringList{"1-A", "7-A"};
        // 7-B has "CINTA 50 TEFLON" and 9-A "CINTA 5000 TEFLON", and both would match if the "%"
        // were a wildcard. In the same way "LLAVE AXB" of 9-A would match "A_B" if the "_" stood
        // for any character.
        QTest::newRow("descripcion-porcentaje-literal") << int(Qt::Key_F7) << "50%" << QStringList{"1-A"};
        QTest::newRow("descripcion-guion-bajo-literal") << int(Qt::Key_F7) << "A_B" << QStringList{"7-B"};
        QTest::newRow("descripcion-apostrofo") << int(Qt::Key_F7) << "o'neil" << QStringList{};
    }
    void busquedasProduccion()
    {
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        orden(QStringLiteral("1-A"), 1, kHoy, QStringLiteral("EN PROCESO"), 3, QStringLiteral("PT-1"));
        orden(QStringLiteral("7-A"), 7, kHoy, QStringLiteral("CERRADA"), 5, QStringLiteral("PT-2"));
        orden(QStringLiteral("7-B"), 7, QDate(2025, 5, 1), QStringLiteral("BAJA"), 3, QStringLiteral("PT-1"));
        orden(QStringLiteral("9-A"), 9, QDate(2025, 6, 1), QStringLiteral("EN PROCESO"), 9, QStringLiteral("PT-10"));
        lineaProduccion(QStringLiteral("1-A"), 1, QStringLiteral("C-1"), QStringLiteral("LLAVE DE PASO"));
        lineaProduccion(QStringLiteral("1-A"), 2, QStringLiteral("C-2"), QStringLiteral("CINTA 50% TEFLON"));
        lineaProduccion(QStringLiteral("1-A"), 3, QStringLiteral("C-1"), QStringLiteral("LLAVE DE PASO"));
        lineaProduccion(QStringLiteral("7-A"), 1, QStringLiteral("C-1"), QStringLiteral("LLAVE DE PASO"));
        lineaProduccion(QStringLiteral("7-B"), 1, QStringLiteral("C-1"), QStringLiteral("LLAVE A_B"));
        lineaProduccion(QStringLiteral("7-B"), 2, QStringLiteral("C-3"), QStringLiteral("CINTA 50 TEFLON"));
        lineaProduccion(QStringLiteral("9-A"), 1, QStringLiteral("C-10"), QStringLiteral("CINTA 5000 TEFLON"));
        lineaProduccion(QStringLiteral("9-A"), 2, QStringLiteral("C-11"), QStringLiteral("LLAVE AXB"));
        definirListaDe(Produccion);
        auto v = abrirListaDe(Produccion);
        QVERIFY(v);
        QCOMPARE(claves(*v), (QStringList{"1-A", "7-A"}));
        QTEST(clavesTrasBuscar(*v, tecla, respuesta), "esperadas");
        QCOMPARE(AyudaPrograma().TextoBuscado, QString(respuesta).remove(QLatin1Char('\'')));
        QCOMPARE(ui().faltantes(), 0);
    }

    // ---------------------------------------------------------------- colours

    // One order listed on a fixed day: the open ones by their age, the
    // finished and cancelled ones never; a list without `fecha` or `status`
    // colours nothing and says nothing.
    void coloresProduccion_data()
    {
        QTest::addColumn<int>("dias"); // before today; negative: a later date
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sentencia"); // empty: the list's usual one
        QTest::addColumn<QString>("color");     // rojo, amarillo; empty: none
        const QString sinFecha = QStringLiteral("select produccion, folio, status, periodo from produccion");
        const QString sinStatus = QStringLiteral("select produccion, folio, fecha, periodo from produccion");
        // These rows sit on both sides of each limit: five days or more is red, exactly four has
        // no colour, and three or less is yellow, future dates included.
        QTest::newRow("cinco-dias") << 5 << "EN PROCESO" << QString() << "rojo";
        QTest::newRow("treinta-dias") << 30 << "EN PROCESO" << QString() << "rojo";
        QTest::newRow("cuatro-dias") << 4 << "EN PROCESO" << QString() << "";
        QTest::newRow("tres-dias") << 3 << "EN PROCESO" << QString() << "amarillo";
        QTest::newRow("hoy") << 0 << "EN PROCESO" << QString() << "amarillo";
        QTest::newRow("fecha-posterior") << -2 << "EN PROCESO" << QString() << "amarillo";
        QTest::newRow("cerrada") << 5 << "CERRADA" << QString() << "";
        QTest::newRow("cerrada-hoy") << 0 << "CERRADA" << QString() << "";
        QTest::newRow("baja") << 5 << "BAJA" << QString() << "";
        QTest::newRow("sin-fecha") << 5 << "EN PROCESO" << sinFecha << "";
        QTest::newRow("sin-status") << 5 << "EN PROCESO" << sinStatus << "";
    }
    void coloresProduccion()
    {
        QFETCH(int, dias);
        QFETCH(QString, status);
        QFETCH(QString, sentencia);
        QFETCH(QString, color);
        // Holds the program's clock at eight in the morning of kHoy, so the ages do not depend on
        // the day the test runs.
        const RelojFijo reloj(kHoy, QTime(8, 0));
        orden(QStringLiteral("1-A"), 1, kHoy.addDays(-dias), status);
        // Late in the day: the age counts calendar days, not hours.
        bd().ejecutar(QStringLiteral("update produccion set fecha = ?"),
                      {QDateTime(kHoy.addDays(-dias), QTime(23, 30))});
        definirListaDe(Produccion, QString(), QString(), sentencia, false);
        auto v = abrirListaDe(Produccion);
        QVERIFY(v);
        const Rejilla &g = *v->Fg1;
        const int f = g.filasFijas();
        QCOMPARE(g.filas(), f + 1);
        const int ultima = g.columnas() - 1;
        // An inner column and the last one, to show that the colour runs along the row and is not
        // limited to one cell.
        for (int c : {1, ultima}) {
            if (color == QLatin1String("rojo")) {
                QCOMPARE(g.colorFondo(f, c), kRojo);
                QCOMPARE(g.colorTexto(f, c), kBlanco);
            } else if (color == QLatin1String("amarillo")) {
                QCOMPARE(g.colorFondo(f, c), kAmarillo);
                QCOMPARE(g.colorTexto(f, c), kNegro);
            } else {
                // Only the colours with a meaning are ruled out, so the test does not depend on
                // the grid's own background.
                QVERIFY(g.colorFondo(f, c) != kRojo && g.colorFondo(f, c) != kAmarillo);
                QVERIFY(g.colorTexto(f, c) != kBlanco);
            }
        }
        // This also covers the selects without `fecha` or `status`: the missing column must not
        // raise a message.
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // The folio, customer and product searches show their rows plain; the
    // component searches ("*" too) colour them again, and a sort keeps what
    // the list showed.
    void coloresTrasBusquedas()
    {
        const RelojFijo reloj(kHoy);
        // Five days old and dated today, one order for each colour, so a row that loses or swaps
        // its colour is noticed.
        orden(QStringLiteral("1-A"), 1, kHoy.addDays(-5));
        orden(QStringLiteral("2-A"), 2, kHoy);
        lineaProduccion(QStringLiteral("1-A"), 1, QStringLiteral("C-1"), QStringLiteral("LLAVE DE PASO"));
        lineaProduccion(QStringLiteral("2-A"), 1, QStringLiteral("C-1"), QStringLiteral("LLAVE DE PASO"));
        definirListaDe(Produccion);
        auto v = abrirListaDe(Produccion);
        QVERIFY(v);
        // Reads the grid to the end on each call, because a search loads it anew. One column
        // stands for the row here; coloresProduccion() checks the width.
        const auto colores = [&] {
            v->Fg1->leerTodo();
            QStringList r;
            for (int f = v->Fg1->filasFijas(); f < v->Fg1->filas(); ++f)
                r << v->Fg1->texto(f, IndiceColumna(*v, QStringLiteral("produccion"))) + QLatin1Char(':')
                         + (v->Fg1->colorFondo(f, 1) == kRojo       ? QStringLiteral("rojo")
                            : v->Fg1->colorFondo(f, 1) == kAmarillo ? QStringLiteral("amarillo")
                                                                    : QStringLiteral("ninguno"));
            return r;
        };
        const QStringList coloreadas{"1-A:rojo", "2-A:amarillo"};
        const QStringList planas{"1-A:ninguno", "2-A:ninguno"};
        QCOMPARE(colores(), coloreadas);
        const auto buscar = [&](Qt::Key tecla, const QString &respuesta) {
            ui().escribir(respuesta);
            QTest::keyClick(v->Fg1, tecla);
        };
        // Finds both orders by the default product of orden(), and customer "1" further down does
        // the same. The rows thus stay the same from search to search and only their colours
        // change.
        buscar(Qt::Key_F4, QStringLiteral("PT-1"));
        QCOMPARE(colores(), planas);
        // An empty answer loads nothing: the rows stay as they show.
        buscar(Qt::Key_F2, QString());
        QCOMPARE(colores(), planas);
        buscar(Qt::Key_F6, QStringLiteral("C-1"));
        QCOMPARE(colores(), coloreadas);
        buscar(Qt::Key_F3, QStringLiteral("1"));
        QCOMPARE(colores(), planas);
        // Sorts by the current column. This first sort follows a plain search and the later one a
        // coloured search, so both states are checked after sorting.
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(colores(), planas);
        buscar(Qt::Key_F7, QStringLiteral("*"));
        QCOMPARE(colores(), coloreadas);
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        QStringList ordenadas = colores();
        // The rows are put in key order before comparing, so the direction of this second sort
        // does not matter.
        ordenadas.sort();
        QCOMPARE(ordenadas, coloreadas);
        QCOMPARE(ui().faltantes(), 0);
    }

    // ---------------------------------------------------------------- print-out

    // The adjustment print-out's line total is what the line moved, entries
    // less exits at the unit cost, and the lines add up to the header.
    void totalAjusteImpreso()
    {
        ajuste(QStringLiteral("1-A"), 1, kHoy);
        // Entries, exits and unit cost of each line: (10 - 0) x 2.5 = 25, (0 - 4) x 3 = -12 and (1
        // - 1) x 7 = 0. The last has no cost at all and has to come out as 0.
        const QList<QVariantList> lineas = {{10, 0, 2.5}, {0, 4, 3}, {1, 1, 7}, {2, 0, QVariant()}};
        int item = 0;
        for (const QVariantList &l : lineas)
            InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario detalles"),
                               {{"ajuste", "1-A"},
                                {"item", ++item},
                                {"codigo", "P1"},
                                {"entradas", l.at(0)},
                                {"salidas", l.at(1)},
                                {"costo", l.at(2)}});
        const ComandoJerarquico comando = ComandoAjusteImpreso(QStringLiteral("1-A"));
        QCOMPARE(comando.capitulos.size(), 1);
        const CapituloComando &lineasImpresas = comando.capitulos.constFirst();
        // The command carries one form of its query for each kind of database. The run decides
        // which is used, so both are tested only when the test is run on both.
        Consulta c(bd(), bd().traducir(bd().esServidor() ? lineasImpresas.formaSqlServer : lineasImpresas.formaAccess));
        c.enlazar(lineasImpresas.valores).ejecutar();
        QStringList totales;
        while (c.siguiente())
            totales << QString::number(c.valor(QStringLiteral("total")).toDouble());
        QCOMPARE(totales, (QStringList{"25", "-12", "0", "0"}));
    }

    // ---------------------------------------------------------------- main window

    // The demo company from the main window: its kit is a finished product
    // with a bill of two components in stock, and "Prod&ucción" opens the
    // production list. Ctrl+T while that list is active finishes its current
    // order; with the adjustments' list active it opens "&Traspasos".
    void desdeLaVentanaPrincipal()
    {
        EntrarEmpresaDemo(m_sesion->base());
        QCOMPARE(bd().escalar(QStringLiteral("select pt from productos where codigo = 'PL-0004'")).toString(),
                 QStringLiteral("S"));
        Consulta c(bd(), QStringLiteral("select c.equivale, c.cantidad, p.almacen1 from [productos consumos] c "
                                        "inner join productos p on p.codigo = c.equivale "
                                        "where c.codigo = 'PL-0004' order by c.item"));
        c.ejecutar();
        QStringList consumos;
        while (c.siguiente())
            consumos << QStringLiteral("%1 x%2 (%3)")
                            .arg(c.valor(0).toString())
                            .arg(c.valor(1).toDouble())
                            .arg(c.valor(2).toDouble());
        // Each entry is the component, the quantity used per kit and, in brackets, the stock in
        // the first warehouse: one PL-0002 with 18 in stock and two PL-0003 with 240.
        QCOMPARE(consumos, (QStringList{"PL-0002 x1 (18)", "PL-0003 x2 (240)"}));

        // Dated by the program's clock and not by kHoy, as this test sets no fixed clock.
        orden(QStringLiteral("1-A"), 1, Ahora().date(), QStringLiteral("EN PROCESO"), 2, QStringLiteral("PL-0004"));
        // Set again after entering the demo company, so that the finish dialog is recorded and not
        // opened whatever handler is in place by then.
        manejadores().ventanas.insert(QStringLiteral("FrmProduccionT"), [this](QWidget *) -> QWidget * {
            m_llamadas << QStringLiteral("FrmProduccionT:") + entorno().registroActual.Produccion;
            return nullptr;
        });
        PrincipalPrueba v;
        QVERIFY(MostrarPrincipal(v, QSize(1024, 768)));
        // Menu shortcuts work only in an active window. Without this wait the second Ctrl+T could
        // find no shortcut to trigger.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        auto *lista = AbrirDesdeMenu<FrmListaInventario>(v, QStringLiteral("mnuReg"), 10,
                                                         QStringLiteral("FrmProduccion"));
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), QStringLiteral("Produccion"));
        // The rows arrive after the window has opened, and Ctrl+T needs a current order, so the
        // test waits for the first one.
        QTRY_VERIFY(lista->tieneFilaDeDatos());
        lista->Fg1->setFocus();
        // Typed where the focus is, as the keyboard sends it.
        QTest::keyClick(lista->Fg1, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(m_llamadas, QStringList{QStringLiteral("FrmProduccionT:1-A")});
        // The key must not also reach the menu: the list finishes its order and the transfers stay
        // closed.
        QVERIFY(!v.VentanaAbierta(QStringLiteral("FrmTraspasos")));

        auto *ajustes = AbrirDesdeMenu<FrmListaInventario>(v, QStringLiteral("mnuReg"), 22,
                                                           QStringLiteral("FrmAjustes"));
        QVERIFY(ajustes);
        ajustes->Fg1->setFocus();
        QTest::keyClick(ajustes->Fg1, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(v.VentanaAbierta(QStringLiteral("FrmTraspasos")));
        // Still the one entry from before: with the adjustments active, Ctrl+T did not reach the
        // production list, which is still open behind.
        QCOMPARE(m_llamadas.size(), 1);
        QCOMPARE(ui().faltantes(), 0);
        v.Area->closeAllSubWindows();
    }
};

VELTRANO_PRUEBA(TstListasInventario)
#include "tst_listasinventario.moc"
