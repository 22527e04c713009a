// The purchase list on a real company database of the kind the run asks
// for, offscreen with the scripted ui: its toolbar by position with the
// drop-downs, its keys and their modifiers, each operation's guards however
// it starts, the five searches, the context menu and the hand-overs of the
// fixed layout and the designed format.
#include "capturas.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "purchasing/compras/frmcompra.h"
#include "purchasing/compras/frmcompras.h"
#include "purchasing/instalarcompras.h"
#include "purchasing/listacompras/panelmovimientoscompra.h"

#include "alabrirse.h"
#include "listacomprasprueba.h"
#include "respuestaspermisos.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include <QtTest>

#include <memory>

namespace {

// Falls in 2026, the year the stubbed panel 5 gives, so purchases dated with it appear when the
// list opens; the one dated in 2025 in busquedas does not.
const QDate kDia(2026, 3, 10);

} // namespace

// Each test seeds purchases, defines the list with DefinirListaCompras, opens it and then drives
// it by button, key, menu or direct call. The windows, reports and handlers it would start are
// replaced by recorders that write to m_llamadas, so a test compares strings such as
// "FrmComprasC:1-A" instead of looking at real windows.
class TstListaCompras : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // The global handler table as it was before the test touched it. cleanup puts it back, and
    // registrada also uses it to drop the recorders.
    Manejadores m_antes;
    // One entry per hand-over, in the order they happened; tests join it with "|" or compare it
    // whole, so an unexpected extra call also fails.
    QStringList m_llamadas;
    // What the designed-format stub answers: true for printed, false to take the path where
    // nothing came out.
    bool m_formatoImpreso = true;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // For the default window size; imagenesParaMirar calls the template itself because it passes a
    // size.
    std::unique_ptr<FrmCompras> abrirLista() { return AbrirListaPrueba<FrmCompras>(); }

    // What the scripted windows and hand-overs record.
    void instalarRegistro()
    {
        // Inserting under a name replaces any factory already there, so this has to run after
        // InstalarCompras; the other way round the installation could overwrite the recorders.
        QHash<QString, FabricaVentana> &w = manejadores().ventanas;
        // The choice is read when the window is asked for, so "FrmComprasA:GASTOS" is recorded
        // only if the list set AlmacenElegido beforehand. Returning null means no window is built.
        w.insert(QStringLiteral("FrmComprasA"), [this](QWidget *) -> QWidget * {
            m_llamadas << QStringLiteral("FrmComprasA:") + eleccionCompra().AlmacenElegido;
            return nullptr;
        });
        // Records the current purchase as the change window would find it, which shows that the
        // list stores the key before it opens that window.
        w.insert(QStringLiteral("FrmComprasC"), [this](QWidget *) -> QWidget * {
            m_llamadas << QStringLiteral("FrmComprasC:") + entorno().registroActual.Compra;
            return nullptr;
        });
        // The name is captured by value because the loop variable is gone by the time the factory
        // runs.
        for (const QString &nombre : {QStringLiteral("MDIInicioFiltrar"), QStringLiteral("MDIInicioFormato")})
            w.insert(nombre, [this, nombre](QWidget *) -> QWidget * {
                m_llamadas << nombre;
                return nullptr;
            });
        // Stands in for the cancelling handler and reports success, so the list carries on as
        // after a real cancellation while the database stays untouched.
        manejadores().cancelar.insert(QStringLiteral("COMPRAS"), [this](QWidget *) {
            m_llamadas << QStringLiteral("bajas");
            return true;
        });
        manejadores().borrar.insert(QStringLiteral("COMPRAS"), [this](QWidget *) {
            m_llamadas << QStringLiteral("borrar");
            return true;
        });
        // The key goes into the record, so a test sees which purchase was printed as well as that
        // printing was asked for: "ver:2-A".
        manejadores().reportes.insert(QStringLiteral("PrnVerCompras1"),
                                      [this](const QString &clave) { m_llamadas << QStringLiteral("ver:") + clave; });
        // Type and key are both kept: Imprimir(2) on purchase 1-A gives "formato:2:1-A". The
        // answer is read from the member at call time, so a test may change it after the list is
        // open.
        manejadores().imprimirFormato = [this](int tipo, const QString &clave) {
            m_llamadas << QStringLiteral("formato:%1:%2").arg(tipo).arg(clave);
            return m_formatoImpreso;
        };
    }

    // The prompts of the input boxes shown, joined.
    QString preguntas()
    {
        // Only input boxes count; plain messages are left out. With none shown the result is an
        // empty string, which the tables use for "asked nothing".
        QStringList r;
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            if (m.clase == InterfazGuion::Clase::Entrada)
                r << m.texto;
        return r.join(QLatin1Char('|'));
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so no row sees the
    // purchases or recorded calls of the one before.
    void init()
    {
        // Comes first because bd() and ui() go through this pointer.
        m_sesion = std::make_unique<SesionPrueba>();
        // Taken before anything below changes the table; later it would capture the stubs and
        // cleanup would restore those.
        m_antes = manejadores();
        entorno().sesion.Usuario = QStringLiteral("JUAN");
        entorno().sesion.Contrasena = QStringLiteral("clave juan");
        // Panel 5 holds the working year in these tests; any other panel answers empty.
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        // This text and the chosen warehouse below are shared beyond one list window, so a value
        // left by an earlier test would turn up here as a proposal or a choice.
        AyudaPrograma().TextoBuscado.clear();
        eleccionCompra().AlmacenElegido.clear();
        // The real registrations go in first and the recorders last, so that the recorders win for
        // the names they share.
        InstalarCompras();
        m_llamadas.clear();
        m_formatoImpreso = true;
        instalarRegistro();
    }

    void cleanup()
    {
        // The recorders capture this object, so they are taken out of the global table before the
        // test ends.
        manejadores() = m_antes;
        m_sesion.reset();
    }

    void registrada()
    {
        // Starts from the untouched table, without recorders, so what is found next was put there
        // by InstalarCompras or was already present.
        manejadores() = m_antes;
        InstalarCompras();
        const FabricaVentana f = manejadores().ventanas.value(QStringLiteral("FrmCompras"));
        // QVERIFY leaves the function on failure, so an empty factory is never called on the next
        // line.
        QVERIFY(f);
        // Created without a parent, so the smart pointer is the one that destroys it.
        std::unique_ptr<QWidget> v(f(nullptr));
        QVERIFY(qobject_cast<FrmCompras *>(v.get()));
        QCOMPARE(v->windowTitle(), QStringLiteral("Compras"));
        // The cast needs no check of its own because the qobject_cast above has already passed.
        auto *lista = static_cast<FrmCompras *>(v.get());
        QCOMPARE(lista->Requerido1, QStringLiteral("compra"));
        QCOMPARE(lista->Requerido2, QStringLiteral("periodo"));
        // isHidden is asked, not isVisible: the window was never shown, so isVisible would be
        // false for any child, while isHidden tells that the panel itself was hidden.
        QVERIFY(lista->Frame2->isHidden());
    }

    // ---------------------------------------------------------------- toolbar

    // Each position with its caption and tooltip; a click on the button and
    // on its one menu item run different operations.
    void barra_data()
    {
        // An empty "texto" marks a separator, and an empty "llamada" means the click is not tried
        // here.
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("ayuda");
        QTest::addColumn<QString>("llamada");     // the button's click
        QTest::addColumn<QString>("elemento");    // its menu item; empty: none
        QTest::addColumn<QString>("porElemento"); // what the item runs
        // The button and its item open the same window and differ only in the choice recorded
        // after the colon.
        QTest::newRow("1") << 1 << "Altas"
                           << "Insert, Ctrl-Insert"
                           << "FrmComprasA:ALMACEN"
                           << "Gastos"
                           << "FrmComprasA:GASTOS";
        QTest::newRow("2") << 2 << "Bajas"
                           << "Supr, Ctrl-Supr"
                           << "bajas"
                           << "Borrar"
                           << "borrar";
        // No drop-down here, so the last two columns stay empty and barra checks that the action
        // has no menu.
        QTest::newRow("3") << 3 << "Cambios"
                           << "Enter"
                           << "FrmComprasC:1-A"
                           << ""
                           << "";
        // Positions 4, 8, 10 and 12 are separators; they take up a number, which is why "Mvtos" is
        // 9 and "Cerrar" is 11.
        QTest::newRow("4") << 4 << ""
                           << ""
                           << ""
                           << ""
                           << "";
        // Copying leaves no entry in m_llamadas, so its click is left to teclasPanelCopiaYCierre,
        // which looks at the clipboard.
        QTest::newRow("5") << 5 << "Copiar"
                           << "Ctrl-C"
                           << ""
                           << ""
                           << "";
        QTest::newRow("6") << 6 << "Ver"
                           << "Ctrl-1, Ctrl-2"
                           << "ver:1-A"
                           << "Diseño"
                           << "formato:2:1-A";
        // A search calls no handler, so the expected value is the prompt it shows.
        QTest::newRow("7") << 7 << "Código"
                           << "F6, F7"
                           << "Código a Buscar"
                           << "Descripción"
                           << "Descripción a Buscar";
        QTest::newRow("8") << 8 << ""
                           << ""
                           << ""
                           << ""
                           << "";
        QTest::newRow("9") << 9 << "Mvtos"
                           << "Ctrl-A"
                           << ""
                           << ""
                           << "";
        QTest::newRow("10") << 10 << ""
                            << ""
                            << ""
                            << ""
                            << "";
        QTest::newRow("11") << 11 << "Cerrar"
                            << "Esc"
                            << ""
                            << ""
                            << "";
        QTest::newRow("12") << 12 << ""
                            << ""
                            << ""
                            << ""
                            << "";
    }

    void barra()
    {
        QFETCH(int, posicion);
        QFETCH(QString, texto);
        QFETCH(QString, llamada);
        QFETCH(QString, elemento);
        QFETCH(QString, porElemento);
        // One purchase gives the operations that need a row something to work on; its key is the
        // 1-A of the expected calls.
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        DefinirListaCompras(bd());
        auto v = abrirLista();
        QVERIFY(v);
        // The separators are actions too, so they are part of the twelve.
        QCOMPARE(v->Toolbar1->actions().size(), 12);
        QAction *a = v->boton(posicion);
        QVERIFY(a);
        // The caption doubles as the separator flag, which saves a column in the table.
        QCOMPARE(a->isSeparator(), texto.isEmpty());
        QCOMPARE(a->text(), texto);
        QTEST(a->toolTip().isEmpty() ? QString() : a->toolTip(), "ayuda");
        QCOMPARE(a->menu() != nullptr, !elemento.isEmpty());
        // A separator has nothing to trigger, so the row ends here.
        if (texto.isEmpty())
            return;
        // What each one starts, as the key table does (the searches answered
        // empty, so they only ask).
        const auto disparar = [&](QAction *accion) {
            // Clears what the previous trigger left, as the same row fires the button and then its
            // menu item; otherwise the second result would include the first.
            m_llamadas.clear();
            ui().limpiar();
            ui().escribir(QString());
            accion->trigger();
            const QString dicho = preguntas();
            // Recorded calls take precedence and prompts are the fallback: position 1 gives
            // "FrmComprasA:ALMACEN", position 7 records no call and gives "Código a Buscar".
            return m_llamadas.isEmpty() ? dicho : m_llamadas.join(QLatin1Char('|'));
        };
        if (!llamada.isEmpty())
            QCOMPARE(disparar(a), llamada);
        if (!elemento.isEmpty()) {
            // Exactly one item is required, so an added entry in a drop-down has to be entered in
            // the table as well.
            QCOMPARE(a->menu()->actions().size(), 1);
            QCOMPARE(a->menu()->actions().constFirst()->text(), elemento);
            QCOMPARE(disparar(a->menu()->actions().constFirst()), porElemento);
        }
    }

    // ---------------------------------------------------------------- keys

    void teclas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("llamada");  // what it started; empty: nothing
        QTest::addColumn<QString>("pregunta"); // the search prompt shown
        // Turned into ints because the table column is an int; teclas converts them back before
        // sending the key.
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        QTest::newRow("insert") << int(Qt::Key_Insert) << 0 << "FrmComprasA:ALMACEN"
                                << "";
        // Shift makes no difference to Insert, and in the ctrl-shift row below Ctrl alone decides
        // that an expense is opened.
        QTest::newRow("shift-insert") << int(Qt::Key_Insert) << shift << "FrmComprasA:ALMACEN"
                                      << "";
        QTest::newRow("ctrl-insert") << int(Qt::Key_Insert) << ctrl << "FrmComprasA:GASTOS"
                                     << "";
        QTest::newRow("ctrl-shift-insert") << int(Qt::Key_Insert) << (ctrl | shift) << "FrmComprasA:GASTOS"
                                           << "";
        QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "FrmComprasC:1-A"
                               << "";
        // The keypad's Enter has its own key code, so it needs its own row beside Return.
        QTest::newRow("enter-teclado") << int(Qt::Key_Enter) << 0 << "FrmComprasC:1-A"
                                       << "";
        QTest::newRow("supr") << int(Qt::Key_Delete) << 0 << "bajas"
                              << "";
        QTest::newRow("shift-supr") << int(Qt::Key_Delete) << shift << "bajas"
                                    << "";
        QTest::newRow("ctrl-supr") << int(Qt::Key_Delete) << ctrl << "borrar"
                                   << "";
        // The search keys work only bare: with the modifiers tried below, F2, F3, F4, F6 and F7
        // neither ask nor start anything.
        QTest::newRow("f2") << int(Qt::Key_F2) << 0 << ""
                            << "Número de Folio a Buscar";
        QTest::newRow("shift-f2") << int(Qt::Key_F2) << shift << ""
                                  << "";
        QTest::newRow("f3") << int(Qt::Key_F3) << 0 << ""
                            << "Número del Proveedor a Buscar";
        QTest::newRow("ctrl-f3") << int(Qt::Key_F3) << ctrl << ""
                                 << "";
        QTest::newRow("f4") << int(Qt::Key_F4) << 0 << ""
                            << "Remisión o Factura a Buscar";
        QTest::newRow("alt-f4") << int(Qt::Key_F4) << alt << ""
                                << "";
        QTest::newRow("f6") << int(Qt::Key_F6) << 0 << ""
                            << "Código a Buscar";
        QTest::newRow("ctrl-f6") << int(Qt::Key_F6) << ctrl << ""
                                 << "";
        QTest::newRow("f7") << int(Qt::Key_F7) << 0 << ""
                            << "Descripción a Buscar";
        QTest::newRow("shift-f7") << int(Qt::Key_F7) << shift << ""
                                  << "";
        // Only the shifted key is here; plain F8 opens a window that has to be closed, which
        // f8SinElegir does.
        QTest::newRow("shift-f8") << int(Qt::Key_F8) << shift << ""
                                  << "";
        // The reverse of the search keys: F9 acts with Ctrl and does nothing alone. The digits 1
        // and 2 follow the same pattern, with plain 1 as the idle case.
        QTest::newRow("ctrl-f9") << int(Qt::Key_F9) << ctrl << "MDIInicioFormato"
                                 << "";
        QTest::newRow("f9") << int(Qt::Key_F9) << 0 << ""
                            << "";
        QTest::newRow("ctrl-1") << int(Qt::Key_1) << ctrl << "ver:1-A"
                                << "";
        QTest::newRow("ctrl-2") << int(Qt::Key_2) << ctrl << "formato:2:1-A"
                                << "";
        QTest::newRow("1") << int(Qt::Key_1) << 0 << ""
                           << "";
        QTest::newRow("ctrl-b") << int(Qt::Key_B) << ctrl << "MDIInicioFiltrar"
                                << "";
        // A Ctrl combination the list does not use has to pass without any effect.
        QTest::newRow("ctrl-t") << int(Qt::Key_T) << ctrl << ""
                                << "";
    }

    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, llamada);
        QFETCH(QString, pregunta);
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        DefinirListaCompras(bd());
        auto v = abrirLista();
        QVERIFY(v);
        // Opening the list may already have set the current purchase. Cleared here, the "1-A" in
        // an expected call must come from the key press itself.
        entorno().registroActual.Compra.clear();
        ui().limpiar();
        // An answer is queued only where a prompt is expected, so that no unused one is left in
        // the other rows.
        if (!pregunta.isEmpty())
            ui().escribir(QString());
        QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        // Both columns are compared even when empty, so a key meant to do nothing fails if it
        // starts an operation or asks a question.
        QCOMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        QCOMPARE(preguntas(), pregunta);
        QCOMPARE(ui().faltantes(), 0);
    }

    // Ctrl+A shows the panel, Ctrl+C copies the selection, Esc closes.
    void teclasPanelCopiaYCierre()
    {
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        DefinirListaCompras(bd());
        auto v = abrirLista();
        QVERIFY(v);
        // The clipboard is shared by the whole application; a known text makes sure the 1-A found
        // next was copied by this key.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        QTest::keyClick(v->Fg1, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("1-A")));
        // Checked before Ctrl+A, so that finding the panel visible afterwards is due to the key.
        QVERIFY(!v->Frame2->isVisible());
        QTest::keyClick(v->Fg1, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(v->Frame2->isVisible());
        // Goes last because it closes the window the other keys need.
        QTest::keyClick(v->Fg1, Qt::Key_Escape);
        QVERIFY(!v->isVisible());
    }

    // F8 opens the working-year picker; closed without a choice, the list
    // gets the focus back and stays as it was.
    void f8SinElegir()
    {
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        DefinirListaCompras(bd());
        auto v = abrirLista();
        QVERIFY(v);
        // Has to be in place before the key press, because the picker opens while the key is being
        // handled.
        AlAbrirse<MDIInicioTablas> picker([](MDIInicioTablas &t) { t.reject(); });
        QTest::keyClick(v->Fg1, Qt::Key_F8);
        QCOMPARE(picker.abiertos, 1);
        QCOMPARE(ClavesListaCompras(*v), QStringList{"1-A"});
        QCOMPARE(v->focusWidget(), v->Fg1);
    }

    // ---------------------------------------------------------------- guards

    // Each operation does nothing on a disabled button, on an empty list
    // where it needs a row, and on a refused password where it has one.
    void guardas_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("caso"); // boton, vacia, contrasena
        // "fila" says the operation needs a current row and "contrasena" that it can ask for a
        // password. Adding and the two searches work without a row; changing asks for no password.
        const struct
        {
            const char *operacion;
            int boton;
            bool fila;
            bool contrasena;
        } ops[] = {
            {"altas", 1, false, true},       {"gastos", 1, false, true}, {"cambios", 3, true, false},
            {"bajas", 2, true, true},        {"borrar", 2, true, true},  {"copiar", 5, true, true},
            {"ver", 6, true, true},          {"diseno", 6, true, true},  {"codigo", 7, false, true},
            {"descripcion", 7, false, true}, {"mvtos", 9, true, true},
        };
        // The disabled-button case is made for each operation, the other two only where the flags
        // say so: "bajas" gives three rows, "altas" gives altas-boton and altas-contrasena,
        // "cambios" gives cambios-boton and cambios-vacia.
        for (const auto &o : ops) {
            QTest::newRow(qPrintable(QStringLiteral("%1-boton").arg(o.operacion))) << o.operacion << o.boton << "boton";
            if (o.fila)
                QTest::newRow(qPrintable(QStringLiteral("%1-vacia").arg(o.operacion)))
                    << o.operacion << o.boton << "vacia";
            if (o.contrasena)
                QTest::newRow(qPrintable(QStringLiteral("%1-contrasena").arg(o.operacion)))
                    << o.operacion << o.boton << "contrasena";
        }
    }

    void guardas()
    {
        QFETCH(QString, operacion);
        QFETCH(int, boton);
        QFETCH(QString, caso);
        // One character per toolbar position, '1' for enabled.
        QString permisos(12, QLatin1Char('1'));
        QString seguridad;
        // Positions count from 1 and the string from 0: for "bajas", button 2, the result is
        // "101111111111".
        if (caso == QLatin1String("boton"))
            permisos[boton - 1] = QLatin1Char('0');
        // One line per position up to the button under test, with the 1 on its own line. For
        // button 2 the text is "|0||0\n|1||0\n"; the filler lines keep the mark at the right
        // position.
        if (caso == QLatin1String("contrasena")) {
            for (int n = 1; n < boton; ++n)
                seguridad += QStringLiteral("|0||0\n");
            seguridad += QStringLiteral("|1||0\n");
        }
        // The "vacia" case seeds no purchase, so the list opens without a data row.
        if (caso != QLatin1String("vacia"))
            CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        DefinirListaCompras(bd(), permisos, seguridad);
        auto v = abrirLista();
        QVERIFY(v);
        // Only the "boton" case disables the button. In the other two it stays enabled, so it is
        // the operation that has to stop.
        QCOMPARE(v->habilitado(boton), caso != QLatin1String("boton"));
        ui().limpiar();
        // The methods are called directly, past toolbar and keys, which shows that the guards are
        // in the operations. The names must match those of guardas_data: an unknown one would
        // yield an empty function, and calling that throws.
        const QHash<QString, std::function<void()>> operaciones = {
            {"altas", [&] { v->AbrirAltas(QStringLiteral("ALMACEN")); }},
            {"gastos", [&] { v->AbrirAltas(QStringLiteral("GASTOS")); }},
            {"cambios", [&] { v->AbrirCambios(); }},
            {"bajas", [&] { v->DarDeBaja(); }},
            {"borrar", [&] { v->BorrarRegistro(); }},
            {"copiar", [&] { v->CopiarSeleccion(); }},
            {"ver", [&] { v->Imprimir(1); }},
            {"diseno", [&] { v->Imprimir(2); }},
            {"codigo", [&] { v->BuscarCodigo(); }},
            {"descripcion", [&] { v->BuscarDescripcion(); }},
            {"mvtos", [&] { v->MostrarMovimientos(); }},
        };
        // A known text, so that a copy made despite the guard would show in the comparison below.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        {
            // One Esc is queued for a password prompt. In the "contrasena" case it must be used
            // up, leaving 0; in the others no password is set, so it must still be there, leaving
            // 1.
            RespuestasPermisos r({kEscPermisos});
            operaciones.value(operacion)();
            QCOMPARE(r.sobrantes(), caso == QLatin1String("contrasena") ? 0 : 1);
        }
        // Whatever the operation, nothing may have been handed over, shown in the panel or copied;
        // the three checks together cover the eleven operations.
        QCOMPARE(m_llamadas, QStringList{});
        QVERIFY(!v->Frame2->isVisible());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        // No message of its own: only the password prompt, when there is one.
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // With "Altas" disabled, every way of adding does nothing: the button,
    // its item "Gastos", Insert, Ctrl+Insert and the context menu's "&Altas".
    void altasDeshabilitadas_data()
    {
        QTest::addColumn<QString>("camino");
        for (const char *c : {"boton", "gastos", "insert", "ctrl-insert", "menu"})
            QTest::newRow(c) << c;
    }

    void altasDeshabilitadas()
    {
        QFETCH(QString, camino);
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        // Only the first position is off, and it has to stop the expense entry too, which has no
        // position of its own.
        DefinirListaCompras(bd(), QStringLiteral("011111111111"));
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        if (camino == QLatin1String("boton")) {
            v->boton(1)->trigger();
        } else if (camino == QLatin1String("gastos")) {
            // The item is an action separate from its button, so it is triggered on its own.
            v->boton(1)->menu()->actions().constFirst()->trigger();
        } else if (camino == QLatin1String("menu")) {
            elegirDelMenu(*v, 1);
        } else {
            QTest::keyClick(v->Fg1, Qt::Key_Insert,
                            camino == QLatin1String("insert") ? Qt::NoModifier : Qt::ControlModifier);
        }
        QCOMPARE(m_llamadas, QStringList{});
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // Adding needs no row: Ctrl+Insert on an empty list opens an expense.
    void gastosEnListaVacia()
    {
        DefinirListaCompras(bd());
        auto v = abrirLista();
        QVERIFY(v);
        // Confirms the premise first: with a row present the test would prove nothing about the
        // empty list.
        QVERIFY(!v->tieneFilaDeDatos());
        QTest::keyClick(v->Fg1, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(m_llamadas, QStringList{"FrmComprasA:GASTOS"});
        // The choice stays set after the hand-over, where the entry window can read it.
        QCOMPARE(eleccionCompra().AlmacenElegido, QStringLiteral("GASTOS"));
    }

    // The guards passed, each operation hands over the current purchase.
    void operacionesConFila()
    {
        // Two purchases, with the second made current, so that an operation taking the first row
        // by mistake would record 1-A.
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        CompraListaPrueba(bd(), QStringLiteral("2-A"), 2, kDia);
        DefinirListaCompras(bd());
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(IrACompra(*v, QStringLiteral("2-A")));
        v->AbrirCambios();
        v->Imprimir(1);
        v->Imprimir(2);
        // The whole list is compared, so the order and the absence of further calls count too.
        QCOMPARE(m_llamadas, (QStringList{"FrmComprasC:2-A", "ver:2-A", "formato:2:2-A"}));
        v->CopiarSeleccion();
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("2-A")));
    }

    // A designed format that prints nothing gives the list the focus back;
    // without the designed formats the user is told.
    void disenoSinImprimir_data()
    {
        QTest::addColumn<bool>("conFormatos");
        QTest::newRow("no-imprime") << true;
        QTest::newRow("no-disponible") << false;
    }

    void disenoSinImprimir()
    {
        QFETCH(bool, conFormatos);
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        DefinirListaCompras(bd());
        auto v = abrirLista();
        QVERIFY(v);
        // The stub now answers that nothing was printed; it matters only in the row that keeps the
        // handler.
        m_formatoImpreso = false;
        // An empty function in the table stands for a program without designed formats; the list
        // has to notice that before calling it.
        if (!conFormatos)
            manejadores().imprimirFormato = nullptr;
        // Takes the focus away from the grid, so that finding it there afterwards is the work of
        // Imprimir.
        v->Toolbar1->setFocus();
        ui().limpiar();
        v->Imprimir(2);
        QCOMPARE(QApplication::focusWidget(), v->Fg1);
        QCOMPARE(ui().textos(), conFormatos ? QStringList{} : QStringList{"Disponible próximamente"});
    }

    // ---------------------------------------------------------------- searches

    void busquedas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        const int f2 = Qt::Key_F2, f3 = Qt::Key_F3, f4 = Qt::Key_F4, f6 = Qt::Key_F6, f7 = Qt::Key_F7;
        // The purchases of the working year, which is what the list shows when no search narrows
        // it.
        const QStringList anio = {"1-A", "2-A", "7-A"};
        // Folio 7 exists in both years. The search finds 7-B of 2025 although the opening list
        // leaves it out.
        QTest::newRow("folio-todos-los-anios") << f2 << "7" << QStringList{"7-A", "7-B"};
        // Only the digits count: "a7b" searches for 7. With no digits at all, as in the next row,
        // the result is an empty list and not the full one.
        QTest::newRow("folio-digitos-y-letras") << f2 << "a7b" << QStringList{"7-A", "7-B"};
        QTest::newRow("folio-sin-digitos") << f2 << "abc" << QStringList{};
        QTest::newRow("proveedor") << f3 << "8" << QStringList{"2-A", "7-B"};
        // Matches part of the text, in either case and in either column: 1-A by its delivery note
        // R-10, 7-B by its invoice "A_B R-1".
        QTest::newRow("remision") << f4 << "r-1" << QStringList{"1-A", "7-B"};
        QTest::newRow("factura") << f4 << "FAC-9" << QStringList{"2-A"};
        QTest::newRow("porcentaje-literal") << f4 << "50%" << QStringList{"7-A"};
        QTest::newRow("guion-bajo-literal") << f4 << "A_B" << QStringList{"7-B"};
        // The quote has to reach the query as plain text; the row expects no matches and, as in
        // the others, no window besides the input box.
        QTest::newRow("apostrofo") << f4 << "o'neil" << QStringList{};
        // Two lines of 1-A carry this code, yet the purchase is listed once.
        QTest::newRow("codigo") << f6 << "P-1" << QStringList{"1-A", "7-B"};
        // Codes must match whole: "P" begins each seeded code and still finds nothing.
        QTest::newRow("codigo-exacto") << f6 << "P" << QStringList{};
        QTest::newRow("descripcion") << f7 << "martillo" << QStringList{"1-A", "2-A", "7-B"};
        // The percent sign is taken literally. As a wildcard it would also bring 1-A, "MARTILLO
        // 500 G", and 7-A, "PINZAS 5000".
        QTest::newRow("descripcion-porcentaje") << f7 << "50%" << QStringList{"2-A"};
        QTest::newRow("descripcion-guion-bajo") << f7 << "A_B" << QStringList{"7-B"};
        // A star brings back the working year's list; an empty answer, in the next row, leaves
        // that same list on view.
        QTest::newRow("estrella") << f4 << "*" << anio;
        QTest::newRow("vacia") << f6 << "" << anio;
    }

    void busquedas()
    {
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        // After the date come supplier, delivery note and invoice. The values are chosen to nearly
        // match one another, so that a search that is too wide brings in an extra purchase.
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia, 7, QStringLiteral("R-10"), QStringLiteral("F-1"));
        CompraListaPrueba(bd(), QStringLiteral("2-A"), 2, kDia, 8, QStringLiteral("X"), QStringLiteral("FAC-9"));
        CompraListaPrueba(bd(), QStringLiteral("7-A"), 7, kDia, 7, QStringLiteral("50%"), QStringLiteral("5000"));
        // The only purchase from another year: the searches reach it, the opening list does not.
        CompraListaPrueba(bd(), QStringLiteral("7-B"), 7, QDate(2025, 5, 1), 8, QStringLiteral("AXB"),
                          QStringLiteral("A_B R-1"));
        // The same line twice, so that a purchase listed once per matching line would appear as a
        // duplicate.
        LineaCompraListaPrueba(bd(), QStringLiteral("1-A"), 1, QStringLiteral("P-1"), QStringLiteral("MARTILLO 500 G"));
        LineaCompraListaPrueba(bd(), QStringLiteral("1-A"), 2, QStringLiteral("P-1"), QStringLiteral("MARTILLO 500 G"));
        LineaCompraListaPrueba(bd(), QStringLiteral("2-A"), 1, QStringLiteral("P-2"),
                               QStringLiteral("MARTILLO 50% DESCUENTO"));
        LineaCompraListaPrueba(bd(), QStringLiteral("7-A"), 1, QStringLiteral("P-3"), QStringLiteral("PINZAS 5000"));
        LineaCompraListaPrueba(bd(), QStringLiteral("7-B"), 1, QStringLiteral("P-1"), QStringLiteral("MARTILLO A_B"));
        LineaCompraListaPrueba(bd(), QStringLiteral("7-B"), 2, QStringLiteral("P-4"), QStringLiteral("MARTILLO AXB"));
        DefinirListaCompras(bd());
        auto v = abrirLista();
        QVERIFY(v);
        // Fixes the starting point, without 7-B, against which the searches that find it are read.
        QCOMPARE(ClavesListaCompras(*v), (QStringList{"1-A", "2-A", "7-A"}));
        // The last search of any list is proposed.
        AyudaPrograma().TextoBuscado = QStringLiteral("antes");
        // Queued before the key press, because the input box is answered while the key is being
        // handled.
        ui().escribir(respuesta);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        v->Fg1->leerTodo();
        QTEST(ClavesListaCompras(*v), "esperadas");
        // One window in all: the input box. A search without matches gives an empty list and no
        // message.
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(ui().ultimo().propuesta, QStringLiteral("antes"));
        // Kept as cleaned.
        QCOMPARE(AyudaPrograma().TextoBuscado, LimpiarTexto(respuesta, false));
    }

    // "*" also drops the saved filter.
    void estrellaQuitaFiltro()
    {
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        DefinirListaCompras(bd());
        // An update changes only rows that exist, so it follows DefinirListaCompras; and it
        // precedes opening, so that the list starts with the filter. No purchase has folio 99.
        bd().ejecutar(QStringLiteral("update tablas set busqueda = ? where tabla = 'Compras'"),
                      {QString(kSentenciaListaCompras + QStringLiteral(" where folio = 99"))});
        auto v = abrirLista();
        QVERIFY(v);
        // Shows that the saved filter was in force, so the row that returns below is due to the
        // star.
        QCOMPARE(ClavesListaCompras(*v), QStringList{});
        ui().escribir(QStringLiteral("*"));
        v->BuscarFolio();
        v->Fg1->leerTodo();
        QCOMPARE(ClavesListaCompras(*v), QStringList{"1-A"});
    }

    void busquedaSinColumna_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("mensaje");
        // Lacks each of the columns the five searches depend on, so one statement serves nearly
        // all the rows.
        const QString nada = QStringLiteral("select serie, fecha, periodo from compras");
        QTest::newRow("folio") << int(Qt::Key_F2) << nada << "No se encuentra la columna [folio]";
        QTest::newRow("proveedor") << int(Qt::Key_F3) << nada << "No se encuentra la columna [proveedor]";
        QTest::newRow("remision-y-factura")
            << int(Qt::Key_F4) << nada << "No se encuentra la columna [remision] y [factura]";
        // One of the two columns is not enough: with remision present and factura absent, the
        // search is refused with the same message naming both.
        QTest::newRow("sin-factura") << int(Qt::Key_F4) << "select compra, remision, periodo from compras"
                                     << "No se encuentra la columna [remision] y [factura]";
        // The searches by code and by description need the purchase key in the list, so it is
        // compra that the message names.
        QTest::newRow("codigo") << int(Qt::Key_F6) << nada << "No se encuentra la columna [compra]";
        QTest::newRow("descripcion") << int(Qt::Key_F7) << nada << "No se encuentra la columna [compra]";
    }

    void busquedaSinColumna()
    {
        QFETCH(int, tecla);
        QFETCH(QString, sentencia);
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        // The fourth argument replaces the list's usual statement with the row's own, which leaves
        // out the column.
        DefinirListaCompras(bd(), QString(), QString(), sentencia, QString());
        auto v = abrirLista();
        QVERIFY(v);
        // Kept to check at the end that a refused search leaves the grid as it was.
        const int filas = v->Fg1->filas();
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        // The only window is the error, so the column is checked before the user is asked for
        // anything.
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(v->Fg1->filas(), filas);
    }

    // ---------------------------------------------------------------- context menu

    void menuContextual_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("llamada");
        QTest::addColumn<int>("filasQuedan");
        QTest::newRow("altas") << 1 << "FrmComprasA:ALMACEN" << 2;
        QTest::newRow("bajas") << 2 << "bajas" << 2;
        QTest::newRow("cambios") << 3 << "FrmComprasC:1-A" << 2;
        // Takes the row off the grid, from 2 to 1, without calling the cancelling or deleting
        // handler.
        QTest::newRow("quitar") << 5 << "" << 1;
        // Opens the same filter window as Ctrl+B.
        QTest::newRow("buscar") << 7 << "MDIInicioFiltrar" << 2;
        QTest::newRow("copiar") << 8 << "" << 2;
    }

    void menuContextual()
    {
        QFETCH(int, item);
        QFETCH(QString, llamada);
        QFETCH(int, filasQuedan);
        // A known text, so that the check for item 8 cannot pass on something copied by an earlier
        // test.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        // A second purchase lets the row count tell an item that removes one row from one that
        // removes none.
        CompraListaPrueba(bd(), QStringLiteral("2-A"), 2, kDia);
        DefinirListaCompras(bd());
        auto v = abrirLista();
        QVERIFY(v);
        QVERIFY(elegirDelMenu(*v, item));
        // Retries for a while, so an operation that the menu starts only once events are processed
        // is still seen.
        QTRY_COMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        QCOMPARE(ClavesListaCompras(*v).size(), filasQuedan);
        if (item == 8)
            QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("1-A")));
    }

    // Moving the current row moves the dark-blue frame with it.
    void marcoDeFila()
    {
        CompraListaPrueba(bd(), QStringLiteral("1-A"), 1, kDia);
        CompraListaPrueba(bd(), QStringLiteral("2-A"), 2, kDia);
        DefinirListaCompras(bd());
        auto v = abrirLista();
        QVERIFY(v);
        // The heading rows come first in the grid's numbering, so their count is the index of the
        // first data row.
        const int primera = v->Fg1->filasFijas();
        // Sets the first row explicitly, so that the next call is a real move from it.
        v->Fg1->fijarCelda(primera, 1);
        v->Fg1->fijarCelda(primera + 1, 1);
        QCOMPARE(v->Fg1->borde(primera + 1, 1).color, QColor(0, 0, 125));
        QVERIFY(!v->Fg1->borde(primera + 1, 1).vacio());
        // The frame has to leave the old row; without this check two framed rows would pass.
        QVERIFY(v->Fg1->borde(primera, 1).vacio());
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // Twelve varied purchases fill the picture. For i = 1: 1-A, 9 March, supplier 8, R-1 and
        // F-101; for i = 12: 12-A, 26 February, supplier 7, R-12 and F-112.
        for (int i = 1; i <= 12; ++i)
            CompraListaPrueba(bd(), QStringLiteral("%1-A").arg(i), i, kDia.addDays(-i), 7 + i % 2,
                              QStringLiteral("R-%1").arg(i), QStringLiteral("F-%1").arg(100 + i));
        DefinirListaCompras(bd());
        auto v = AbrirListaPrueba<FrmCompras>(QSize(1024, 700));
        QVERIFY(v);
        const QString carpeta = CarpetaCapturas();
        QVERIFY(v->grab().save(carpeta + QStringLiteral("/listacompras.png")));
        // The positions that have a drop-down, as in barra_data; the others have no menu to show.
        for (int b : {1, 2, 6, 7}) {
            QMenu *m = v->boton(b)->menu();
            // popup returns at once, where exec would wait for a choice, so the picture can be
            // taken while the menu is open.
            m->popup(v->mapToGlobal(QPoint(10, 40)));
            QVERIFY(QTest::qWaitForWindowExposed(m));
            QVERIFY(m->grab().save(carpeta + QStringLiteral("/listacompras-menu%1.png").arg(b)));
            // Closed before the next one opens, so that each picture shows its own menu.
            m->hide();
        }
    }

private:
    // Right-clicks the list's first row and chooses item `item` of the menu.
    bool elegirDelMenu(FrmCompras &v, int item)
    {
        // Tells that a menu was open and the click was sent, not that the chosen item did
        // anything.
        bool elegido = false;
        // Scheduled before the right click because the open menu may hold that click until it
        // closes; the timer then fires from the menu's own event loop. It captures local variables
        // by reference, so it relies on running before this function returns.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            elegido = true;
            // A click at the centre of the item goes through the menu as a user's would, so a
            // disabled item is not forced to run as it might be by calling its slot.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ItemMenuContextual(item)).center());
        });
        // visualRect gives viewport coordinates, so the click below goes to the viewport and not
        // to the grid widget, whose origin may differ.
        const QRect celda = v.Fg1->visualRect(v.Fg1->model()->index(0, 0));
        QTest::mouseClick(v.Fg1->viewport(), Qt::RightButton, Qt::NoModifier, celda.center());
        return elegido;
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated meta-object code has to
// be included below, after the definition.
VELTRANO_PRUEBA(TstListaCompras)
#include "tst_listacompras.moc"
