// The simple catalogs' list window: its toolbar positions, the key table with
// its modifier rules, the guard order of the operations (button, data row,
// password), the searches and the context menu, on a real company database of
// the kind the run asks for, with the window offscreen and the scripted ui.
#include "capturas.h"
#include "catalogs/instalarcatalogos.h"
#include "catalogs/listas/frmcatalogo.h"
#include "common/bajas/registros.h"
#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "respuestaspermisos.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include "rejillaprueba.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

#include <QtTest>

#include <memory>

namespace {

// Ends each line of the stored password text: seguridadConClave joins its lines with a carriage
// return (character 13), not a line feed.
const QChar kFinLineaCat(13);
// Serves twice: init makes it the session user's password and ordenDeGuardas types it as the right
// answer. The accepted rows pass only while both places use this same constant.
const QString kClaveCat = QStringLiteral("CLAVE");

// Every password line asks for the user's password.
QString seguridadConClave()
{
    // Eleven identical lines, each closed by its separator, the last one included. definir stores
    // the text in the seguridad column. Tests that leave that column empty, such as teclas, run
    // the same operations with no password question.
    QString s;
    for (int i = 0; i < 11; ++i)
        s += QStringLiteral("|1||0") + kFinLineaCat;
    return s;
}

} // namespace

// Each test seeds rows, stores a list definition with definir, opens the window with abrir and
// then sends real key or mouse events to its grid. The operations themselves are replaced in init
// by small recorders, so a test checks which operation was chosen and for which record, not what
// that operation does to the database. observar turns the outcome into one comparable string.
class TstFrmCatalogo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // The handler table as it stood before init changed it. It is global and the recorders capture
    // this object, so cleanup has to put the old table back or later code could call into a
    // fixture that no longer exists.
    Manejadores m_antes;
    // Filled by the recorders that init installs, in the order they run. observar empties it
    // before the action, so calls made while the window was opening do not count.
    QStringList m_llamadas;

    // Both accessors go through m_sesion, so they are valid only between init and cleanup.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The default definition of a catalog's list over `sentencia`, its saved
    // statement `busqueda` (empty: the plain one), rights and passwords.
    void definir(const QString &caption, const QString &sentencia, const QString &permisos = QString(),
                 const QString &seguridad = QString(), const QString &busqueda = QString())
    {
        // The seven placeholders take the seven bound values in column order, and the last five
        // columns are fixed literals. The row is stored for kUsuarioPredeterminado, not for the
        // user JUAN that init signs in. It has to exist before abrir, because the tests expect the
        // window to open on it.
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "seguridad, ordenar, extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, ?, ?, ?, '', 0, 0, 0, 0)"),
                      {caption, kUsuarioPredeterminado, sentencia, CadenaPredeterminada(bd(), sentencia),
                       busqueda.isEmpty() ? sentencia : busqueda, permisos, seguridad});
    }

    // The insertion order 1, 12, 3 differs from number order. Sorted by number the list reads 1,
    // 3, 12, which puts bank 12 last for menuContextual; sorted as text it reads 1, 12, 3, which
    // is what busquedas compares.
    void bancos()
    {
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 1}, {"nombre", "BANORTE"}});
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 12}, {"nombre", "BANAMEX"}});
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 3}, {"nombre", "SANTANDER"}});
    }

    // Two customers, so that busquedaSinColumna can tell an untouched list (two rows) from one
    // that was emptied.
    void clientes()
    {
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 7}, {"nombre", "ACME"}, {"rfc", "ACM010101ABC"}});
        InsertarFilaValida(bd(), QStringLiteral("clientes"),
                           {{"numero", 8}, {"nombre", "BETA"}, {"rfc", "BET020202XYZ"}});
    }

    // Returns null when the window has no catalog or when no row count arrives within ten seconds,
    // so each caller checks the result before using it. The caller owns the window, and it closes
    // with the test.
    std::unique_ptr<FrmCatalogo> abrir(const QString &ventana)
    {
        const CatalogoLista *c = CatalogoDeVentana(ventana);
        if (!c)
            return {};
        auto v = std::make_unique<FrmCatalogo>(*c);
        // The spy has to be connected before show, since the count may be emitted while the window
        // is being shown. For the same reason the wait below runs only if nothing has been
        // recorded yet: waiting for a second signal would time out.
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        v->show();
        if (espia.isEmpty() && !espia.wait(10000))
            return {};
        v->Fg1->leerTodo();
        return v;
    }

    // What a key or an operation did, as one word: the handlers' records, a
    // search prompt, a reload, a sort, a copy, the window closed.
    QString observar(FrmCatalogo &v, const std::function<void()> &accion)
    {
        // Everything the window did while opening is discarded here, and an empty answer is queued
        // for a search prompt. An empty answer cancels the search, so F2 gives just "buscar:..."
        // with no "recargar" after it.
        m_llamadas.clear();
        ui().limpiar();
        ui().escribir(QString());
        // A marker that any copied text replaces. A copy whose whole text was "-" would go
        // unnoticed, so the seeded data must not produce it.
        QApplication::clipboard()->setText(QStringLiteral("-"));
        // Taken before the action because the sort is judged by change alone: Ctrl-Space counts as
        // "ordenar" when the Sort text differs afterwards, whatever the column or direction.
        const QString orden = v.Adodc1.Sort;
        // Every load empties the row count first: a count still there means
        // that nothing loaded the list again.
        v.Tag = QStringLiteral("sin recarga");
        // The action must finish before it returns, since the state is read straight after it.
        // That holds for a key click, and also for menuContextual, whose timer fires while its
        // mouse events are still being handled.
        accion();
        // The words always come in this order: recorded calls, prompts, reload, sort, copy, close.
        // An action with two effects would give both, joined by a comma, so an expected single
        // word also proves that nothing else happened.
        QStringList r = m_llamadas;
        for (const auto &m : ui().mostrados()) {
            // Only input prompts are reported. A plain message box leaves no word here, so tests
            // that care about one look at ui() themselves.
            if (m.clase == InterfazGuion::Clase::Entrada)
                r << QStringLiteral("buscar:") + m.texto;
        }
        if (v.Tag != QLatin1String("sin recarga"))
            r << QStringLiteral("recargar");
        if (v.Adodc1.Sort != orden)
            r << QStringLiteral("ordenar");
        if (QApplication::clipboard()->text() != QStringLiteral("-"))
            r << QStringLiteral("copiar");
        if (!v.isVisible())
            r << QStringLiteral("cerrar");
        return r.join(QLatin1Char(','));
    }

private Q_SLOTS:
    // Runs before each test row, so each row gets a new session, database state and handler table.
    // The order matters: the session comes first, the handler table is copied before anything is
    // added to it, and the recorders go in after InstalarCatalogos so that theirs are the last
    // entries written.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_antes = manejadores();
        entorno().sesion.Usuario = QStringLiteral("JUAN");
        entorno().sesion.Contrasena = kClaveCat;
        // The remembered search text is shared by the whole program, so it is emptied to keep one
        // search row from proposing its text to the next.
        AyudaPrograma().TextoBuscado.clear();
        InstalarCatalogos();
        Manejadores &m = manejadores();
        // Returning null tells the caller that no window was created; the recorder only leaves its
        // word in m_llamadas.
        m.ventanas.insert(QStringLiteral("MDIInicioFiltrar"), [this](QWidget *) -> QWidget * {
            m_llamadas << QStringLiteral("filtro");
            return nullptr;
        });
        m.ventanas.insert(QStringLiteral("MDIInicioFormato"), [this](QWidget *) -> QWidget * {
            m_llamadas << QStringLiteral("formato");
            return nullptr;
        });
        // Covers every simple catalog, not just the one under test, with the same words. A key
        // that opened another catalog's window would therefore look the same, except that
        // "cambios" also carries the record number.
        for (const CatalogoLista &c : CatalogosLista()) {
            m.ventanas.insert(c.ventanaAlta, [this](QWidget *) -> QWidget * {
                m_llamadas << QStringLiteral("altas");
                return nullptr;
            });
            m.ventanas.insert(c.ventanaCambio, [this](QWidget *) -> QWidget * {
                // Reads the current record at the moment of the call, so "cambios:12" proves that
                // the list set the number before asking for the edit window.
                m_llamadas << QStringLiteral("cambios:%1").arg(entorno().registroActual.Numero);
                return nullptr;
            });
            // Deletions are looked up by record type rather than by window name, so the key has to
            // be derived from the list's window.
            const QString tipo = TipoRegistroDeVentana(c.ventana);
            m.cancelar.insert(tipo, [this](QWidget *) {
                m_llamadas << QStringLiteral("baja");
                // True reports the operation as done, although no row is touched. That is why the
                // row counts in menuContextual stay at 3 after "bajas".
                return true;
            });
            m.borrar.insert(tipo, [this](QWidget *) {
                m_llamadas << QStringLiteral("borrar");
                return true;
            });
            m.reportes.insert(c.reporte, [this](const QString &) { m_llamadas << QStringLiteral("ver"); });
        }
    }

    void cleanup()
    {
        // Copies the saved table back, which also removes whatever InstalarCatalogos added after
        // the copy was taken.
        manejadores() = m_antes;
        m_sesion.reset();
    }

    // The positions every stored definition counts on: gaps and separators
    // included, "Cerrar" last but one.
    void barraPorPosicion_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QStringList>("posiciones");
        // Each entry is "caption|tooltip", an empty entry is a gap and "-" is a separator. The
        // first seven positions are common to the lists; moving one would shift the digits of the
        // stored permission strings tried in ordenDeGuardas.
        const QStringList inicio = {
            "Altas|Insert", "Bajas|Supr, Ctrl-Supr", "Cambios|Enter", "", "Copiar|Ctrl-C", "Ver|Ctrl-1", "-"};
        QTest::newRow("clientes") << "FrmClientes" << inicio + QStringList{"Mvtos", "-", "Cerrar|Esc", "-"};
        for (const char *v : {"FrmProveedores", "FrmAgentes", "FrmMarcas", "FrmLineas"})
            QTest::newRow(v) << v << inicio + QStringList{"Cerrar|Esc", "-"};
        QStringList bancos = inicio + QStringList{"Cerrar|Esc", "-"};
        // The bank list differs only in the tooltip of this button, which leaves out Ctrl-Supr.
        // The key itself still works there, as the "ctrl-supr" row of teclas shows.
        bancos[1] = QStringLiteral("Bajas|Supr");
        QTest::newRow("bancos") << "FrmBancos" << bancos;
    }

    void barraPorPosicion()
    {
        QFETCH(QString, ventana);
        QFETCH(QStringList, posiciones);
        const CatalogoLista *c = CatalogoDeVentana(ventana);
        QVERIFY(c);
        FrmCatalogo v(*c);
        QStringList r;
        // QAction falls back to its text when no tooltip was set, so equal strings mean there is
        // none. A gap has neither and comes out as an empty entry, which keeps the later positions
        // in place.
        for (QAction *a : v.Toolbar1->actions()) {
            // A button without a tooltip of its own shows its caption.
            if (a->isSeparator())
                r << QStringLiteral("-");
            else if (a->toolTip() == a->text())
                r << a->text();
            else
                r << a->text() + QLatin1Char('|') + a->toolTip();
        }
        QCOMPARE(r, posiciones);
        QCOMPARE(v.objectName(), ventana);
        QCOMPARE(v.windowTitle(), c->caption);
        // The drop-down of this button starts with Borrar, the operation that Ctrl-Supr runs from
        // the keyboard.
        QCOMPARE(v.boton(2)->menu()->actions().constFirst()->text(), QStringLiteral("Borrar"));
    }

    // Each key with its modifiers: what runs, or nothing (the key passes).
    void teclas_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("resultado");
        // Plain ints, because the modifiers travel through int data columns; teclas casts them
        // back to Qt::KeyboardModifiers.
        const int n = Qt::NoModifier, s = Qt::ShiftModifier, c = Qt::ControlModifier, a = Qt::AltModifier,
                  k = Qt::KeypadModifier;
        const QString b = QStringLiteral("FrmBancos"), cl = QStringLiteral("FrmClientes");
        QTest::newRow("esc") << b << int(Qt::Key_Escape) << n << "cerrar";
        QTest::newRow("shift-esc") << b << int(Qt::Key_Escape) << s << "cerrar";
        QTest::newRow("insert") << b << int(Qt::Key_Insert) << n << "altas";
        QTest::newRow("ctrl-insert") << b << int(Qt::Key_Insert) << c << "altas";
        QTest::newRow("enter") << b << int(Qt::Key_Return) << n << "cambios:1";
        // The numeric pad's Enter arrives as another key code and with the keypad modifier set, so
        // it needs a row of its own beside Return.
        QTest::newRow("enter-teclado-numerico") << b << int(Qt::Key_Enter) << k << "cambios:1";
        QTest::newRow("supr") << b << int(Qt::Key_Delete) << n << "baja";
        // Delete only asks whether Ctrl is down: Shift or Alt alone still give "baja", and Ctrl
        // with Shift still gives "borrar".
        QTest::newRow("shift-supr") << b << int(Qt::Key_Delete) << s << "baja";
        QTest::newRow("alt-supr") << b << int(Qt::Key_Delete) << a << "baja";
        QTest::newRow("ctrl-supr") << b << int(Qt::Key_Delete) << c << "borrar";
        QTest::newRow("ctrl-shift-supr") << b << int(Qt::Key_Delete) << (c | s) << "borrar";
        QTest::newRow("f2") << b << int(Qt::Key_F2) << n << "buscar:Número de Banco a Buscar";
        // The search keys and F5 are stricter than Delete. With the modifiers tried here they do
        // nothing, while the Ctrl combinations further down accept an extra Shift or Alt.
        QTest::newRow("shift-f2") << b << int(Qt::Key_F2) << s << "";
        // F3 searches by RFC, which the bank list does not offer, so the key passes without a
        // prompt.
        QTest::newRow("f3-bancos") << b << int(Qt::Key_F3) << n << "";
        QTest::newRow("f3-clientes") << cl << int(Qt::Key_F3) << n << "buscar:Rfc del Cliente a Buscar";
        QTest::newRow("f4") << b << int(Qt::Key_F4) << n << "buscar:Nombre de la Banco a Buscar";
        QTest::newRow("f4-clientes") << cl << int(Qt::Key_F4) << n << "buscar:Nombre del Cliente a Buscar";
        QTest::newRow("ctrl-f4") << b << int(Qt::Key_F4) << c << "";
        QTest::newRow("f5") << b << int(Qt::Key_F5) << n << "recargar";
        QTest::newRow("alt-f5") << b << int(Qt::Key_F5) << a << "";
        QTest::newRow("f8") << b << int(Qt::Key_F8) << n << "";
        QTest::newRow("ctrl-f9") << b << int(Qt::Key_F9) << c << "formato";
        QTest::newRow("ctrl-shift-f9") << b << int(Qt::Key_F9) << (c | s) << "formato";
        QTest::newRow("f9") << b << int(Qt::Key_F9) << n << "";
        QTest::newRow("ctrl-1") << b << int(Qt::Key_1) << c << "ver";
        QTest::newRow("1") << b << int(Qt::Key_1) << n << "";
        QTest::newRow("ctrl-b") << b << int(Qt::Key_B) << c << "filtro";
        QTest::newRow("ctrl-alt-b") << b << int(Qt::Key_B) << (c | a) << "filtro";
        QTest::newRow("ctrl-c") << b << int(Qt::Key_C) << c << "copiar";
        QTest::newRow("ctrl-espacio") << b << int(Qt::Key_Space) << c << "ordenar";
        QTest::newRow("ctrl-shift-espacio") << b << int(Qt::Key_Space) << (c | s) << "ordenar";
        QTest::newRow("espacio") << b << int(Qt::Key_Space) << n << "";
    }

    void teclas()
    {
        QFETCH(QString, ventana);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        bancos();
        clientes();
        // Number order, so that the current row is the first number.
        definir(QStringLiteral("Bancos"), QStringLiteral("select numero, nombre from bancos order by numero"));
        definir(QStringLiteral("Clientes"), QStringLiteral("select numero, nombre, rfc from clientes order by numero"));
        auto v = abrir(ventana);
        QVERIFY(v);
        // The click goes to the grid, which holds the focus in normal use, and not to the window,
        // so the path from grid to key table is tested too.
        const QString r = observar(
            *v, [&] { QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores)); });
        QFETCH(QString, resultado);
        if (resultado == QLatin1String("cambios:1") && ventana == QLatin1String("FrmClientes"))
            resultado = QStringLiteral("cambios:7");
        QCOMPARE(r, resultado);
    }

    // Button, then data row, then password: the password window never shows
    // on an empty list or for a disabled button.
    void ordenDeGuardas_data()
    {
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<bool>("conFilas");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        // An empty answer here means that no question is expected at all; it is not an empty
        // password.
        QTest::addColumn<QString>("respuesta"); // the password typed, kEscPermisos to leave
        QTest::addColumn<int>("preguntas");
        QTest::addColumn<QString>("resultado");
        const int n = Qt::NoModifier, c = Qt::ControlModifier;
        const int supr = Qt::Key_Delete, uno = Qt::Key_1, letraC = Qt::Key_C;
        // Adding is the one operation in this table that needs no data row, so it still runs on an
        // empty list.
        QTest::newRow("vacia-altas") << "" << false << int(Qt::Key_Insert) << n << "" << 0 << "altas";
        QTest::newRow("vacia-cambios") << "" << false << int(Qt::Key_Return) << n << "" << 0 << "";
        QTest::newRow("vacia-bajas") << "" << false << supr << n << "" << 0 << "";
        QTest::newRow("vacia-borrar") << "" << false << supr << c << "" << 0 << "";
        QTest::newRow("vacia-copiar") << "" << false << letraC << c << "" << 0 << "";
        QTest::newRow("vacia-ver") << "" << false << uno << c << "" << 0 << "";
        // The permission digits follow the toolbar positions: the first is Altas, the second
        // Bajas, the third Cambios, the fifth Copiar and the sixth Ver, with the fourth falling on
        // the gap. A 0 disables the button; an empty string leaves them enabled. The second digit
        // governs both "baja" and "borrar".
        QTest::newRow("sin-altas") << "0111111" << true << int(Qt::Key_Insert) << n << "" << 0 << "";
        QTest::newRow("sin-cambios") << "1101111" << true << int(Qt::Key_Return) << n << "" << 0 << "";
        QTest::newRow("sin-bajas") << "1011111" << true << supr << n << "" << 0 << "";
        QTest::newRow("sin-bajas-borrar") << "1011111" << true << supr << c << "" << 0 << "";
        QTest::newRow("sin-copiar") << "1111011" << true << letraC << c << "" << 0 << "";
        QTest::newRow("sin-ver") << "1111101" << true << uno << c << "" << 0 << "";
        QTest::newRow("bajas-clave-dejada") << "" << true << supr << n << kEscPermisos << 1 << "";
        QTest::newRow("bajas-clave") << "" << true << supr << n << kClaveCat << 1 << "baja";
        QTest::newRow("borrar-clave") << "" << true << supr << c << kClaveCat << 1 << "borrar";
        QTest::newRow("copiar-clave-dejada") << "" << true << letraC << c << kEscPermisos << 1 << "";
        QTest::newRow("ver-clave") << "" << true << uno << c << kClaveCat << 1 << "ver";
        // Editing asks nothing even though the stored definition has a password on each line, and
        // "vacia-altas" shows the same for adding.
        QTest::newRow("cambios-sin-clave") << "" << true << int(Qt::Key_Return) << n << "" << 0 << "cambios:1";
    }

    void ordenDeGuardas()
    {
        QFETCH(QString, permisos);
        QFETCH(bool, conFilas);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, respuesta);
        if (conFilas)
            bancos();
        definir(QStringLiteral("Bancos"), QStringLiteral("select numero, nombre from bancos order by numero"), permisos,
                seguridadConClave());
        auto v = abrir(QStringLiteral("FrmBancos"));
        QVERIFY(v);
        // Created after the window is open and kept until the end of the test, so it sees the
        // questions raised by the key itself. Rows that expect no question get an empty script.
        RespuestasPermisos claves(respuesta.isEmpty() ? QStringList{} : QStringList{respuesta});
        const QString r = observar(
            *v, [&] { QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores)); });
        // The count matters as much as the result: a refused button and an abandoned password both
        // end in "", and only the number of questions tells them apart.
        QTEST(int(claves.mensajes.size()), "preguntas");
        QVERIFY(!claves.sinGuion);
        QTEST(r, "resultado");
    }

    // The searches load the list again with the answer bound; "*" drops the
    // saved filter, any other answer leaves it for the next load.
    void busquedas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QString>("recordado");
        const int f2 = Qt::Key_F2, f4 = Qt::Key_F4;
        QTest::newRow("numero") << f2 << "12" << QStringList{"12"} << "12";
        // The search keeps the digits, so "1,2" looks for 12, but what is remembered is the text
        // as typed. With no digits, as in "abc", the list comes back empty instead of failing.
        QTest::newRow("numero-con-coma") << f2 << "1,2" << QStringList{"12"} << "1,2";
        QTest::newRow("numero-sin-digitos") << f2 << "abc" << QStringList{} << "abc";
        QTest::newRow("nombre-contiene") << f4 << "nor" << QStringList{"1"} << "nor";
        // Outer spaces and apostrophes are removed before the search, so " BAN'ORTE " becomes
        // BANORTE. Here the cleaned text is also the one remembered.
        QTest::newRow("nombre-apostrofe") << f4 << " BAN'ORTE " << QStringList{"1"} << "BANORTE";
        QTest::newRow("nombre-comodin-sql") << f4 << "%' or '1'='1" << QStringList{} << "% or 1=1";
        // A cancelled search loads nothing and leaves the filtered list in place, but it does
        // replace the remembered "anterior" with an empty text.
        QTest::newRow("cancelada") << f4 << "" << QStringList{"3"} << "";
        QTest::newRow("todos") << f2 << "*" << QStringList{"1", "12", "3"} << "*";
    }

    void busquedas()
    {
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        QFETCH(QStringList, numeros);
        bancos();
        const QString plana = QStringLiteral("select numero, nombre from bancos");
        // The plain statement and the saved one differ on purpose. The list opens with bank 3
        // alone, and a search for 12 still finds its row, so a search starts from the plain
        // statement and not from the saved filter.
        definir(QStringLiteral("Bancos"), plana, QString(), QString(),
                QStringLiteral("select numero, nombre from bancos where numero = 3"));
        AyudaPrograma().TextoBuscado = QStringLiteral("anterior");
        auto v = abrir(QStringLiteral("FrmBancos"));
        QVERIFY(v);
        QCOMPARE(ColumnaLista(*v->Fg1, 1), QStringList{"3"});
        ui().escribir(respuesta);
        // A new spy, connected before the key, because the load may finish within the click. The
        // cancelled row must not wait, since no signal would ever come.
        QSignalSpy cargas(v.get(), &VentanaLista::filasContadas);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        if (!respuesta.isEmpty())
            QVERIFY(!cargas.isEmpty() || cargas.wait(10000));
        QCOMPARE(ui().ultimo().propuesta, QStringLiteral("anterior"));
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        QStringList r = ColumnaLista(*v->Fg1, 1);
        // The statement has no order of its own, so both sides are compared sorted as text: 1, 12,
        // 3.
        std::sort(r.begin(), r.end());
        QCOMPARE(r, numeros);
        QTEST(AyudaPrograma().TextoBuscado, "recordado");

        // F5: the saved filter again, unless "*" dropped it.
        QSignalSpy recarga(v.get(), &VentanaLista::filasContadas);
        QTest::keyClick(v->Fg1, Qt::Key_F5);
        QVERIFY(!recarga.isEmpty() || recarga.wait(10000));
        r = ColumnaLista(*v->Fg1, 1);
        std::sort(r.begin(), r.end());
        // After a search for 12, F5 shows bank 3 again, because the search never touched the saved
        // filter. After "*" the three banks stay, because the filter itself is gone.
        QCOMPARE(r, respuesta == QLatin1String("*") ? numeros : QStringList{"3"});
    }

    // A list whose query lost the searched column says so and stays as it was.
    void busquedaSinColumna_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("numero") << int(Qt::Key_F2) << "No se encuentra la columna [numero]";
        QTest::newRow("rfc") << int(Qt::Key_F3) << "No se encuentra la columna [rfc]";
        QTest::newRow("nombre") << int(Qt::Key_F4) << "No se encuentra la columna [nombre]";
    }

    void busquedaSinColumna()
    {
        QFETCH(int, tecla);
        clientes();
        // The query returns only the street, so each of the three searched columns is missing.
        definir(QStringLiteral("Clientes"), QStringLiteral("select calle from clientes"));
        auto v = abrir(QStringLiteral("FrmClientes"));
        QVERIFY(v);
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        // Exactly one message, and it is the error: the column is checked before the prompt, so
        // the user is never asked for a text that could not be used.
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ColumnaLista(*v->Fg1, 1).size(), 2);
    }

    // A right click: the row under the pointer becomes current, the menu's
    // entry runs its operation; dismissing it runs nothing.
    void menuContextual_data()
    {
        // Counts menu entries from 1, separators included since it indexes the menu's action list;
        // 0 dismisses the menu with Esc.
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<int>("filas");
        QTest::newRow("altas") << 1 << "altas" << 3;
        QTest::newRow("bajas") << 2 << "baja" << 3;
        QTest::newRow("cambios") << 3 << "cambios:12" << 3;
        // Quitar takes the row off the list only: no deletion handler runs and nothing is loaded
        // again, so the result is empty and two of the three rows remain.
        QTest::newRow("quitar") << 5 << "" << 2;
        QTest::newRow("buscar") << 7 << "filtro" << 3;
        QTest::newRow("copiar") << 8 << "copiar" << 3;
        QTest::newRow("descartado") << 0 << "" << 3;
    }

    void menuContextual()
    {
        QFETCH(int, entrada);
        bancos();
        definir(QStringLiteral("Bancos"), QStringLiteral("select numero, nombre from bancos order by numero"));
        auto v = abrir(QStringLiteral("FrmBancos"));
        QVERIFY(v);
        Rejilla &g = *v->Fg1;
        const int ultima = g.filas() - 1;
        // Makes sure the click will land on bank 12. The list opens on bank 1, so "cambios:12" can
        // only come from the right click having moved the current row.
        QCOMPARE(g.texto(ultima, 1), QStringLiteral("12"));
        // The grid counts its fixed rows and columns but the model does not, so both are
        // subtracted to get the model index of the same cell.
        const QPoint punto = g.visualRect(g.model()->index(ultima - g.filasFijas(), 1 - g.columnasFijas())).center();
        const QString r = observar(*v, [&] {
            // Queued before the mouse press because an open context menu can hold control in its
            // own event loop until it closes. The timer then fires inside that loop and picks the
            // entry; code placed after the press would run too late.
            QTimer::singleShot(0, this, [&] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                if (entrada == 0)
                    QTest::keyClick(menu, Qt::Key_Escape);
                else
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(menu->actions().at(entrada - 1)).center());
            });
            QTest::mousePress(g.viewport(), Qt::RightButton, {}, punto);
            QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, punto);
        });
        QTEST(r, "resultado");
        QTEST(g.filas() - g.filasFijas(), "filas");
        // After Quitar the clicked row no longer exists, so the current row can only be checked
        // for the other entries.
        if (entrada != 5)
            QCOMPARE(g.fila(), ultima);
    }

    // The six lists on their default definitions, for a look.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // The pictures do not depend on the database kind, so they are taken on one of them only.
        // No definition is stored here, which leaves each list on its default one.
        if (m_sesion->base().tipo() != TipoBase::Access)
            QSKIP("una captura por tipo basta");
        bancos();
        clientes();
        for (const CatalogoLista &c : CatalogosLista()) {
            auto v = abrir(c.ventana);
            QVERIFY(v);
            QVERIFY(
                v->grab().save(CarpetaCapturas() + QLatin1Char('/') + c.ventana.toLower() + QStringLiteral(".png")));
        }
    }
};

VELTRANO_PRUEBA(TstFrmCatalogo)
#include "tst_frmcatalogo.moc"
