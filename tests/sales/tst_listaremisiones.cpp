// The delivery-note list on a real company database of the kind the run
// asks for, offscreen with the scripted ui: its keys and their modifiers,
// each operation's guards, the five searches, the colours of the notes still
// to be invoiced with a fixed today after a load, a search and a sort, the
// two print roads scripted through the registry, and the real cancel and
// delete reached from the list (stock, orders, refusals).
#include "common/rejilla/menuscontextuales.h"
#include "common/sesion/entorno.h"
#include "inventory/instalarinventario.h"
#include "lists/ayudas/ayuda.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "lists/bajas/mdiiniciomotivo.h"
#include "lists/instalarlistas.h"
#include "lists/ventanalista/marcafilas.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "sales/remisiones/frmremisiones.h"
#include "sales/remisiones/guardadoremision.h"
#include "sales/remisiones/marcaremisiones.h"

#include "alabrirse.h"
#include "listafacturasprueba.h"
#include "remisionprueba.h"
#include "respuestaspermisos.h"
#include "sesionprueba.h"

#include "registropruebas.h"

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

// Every age in the tests counts back from this date. The fixed literals elsewhere lean on it too:
// init() answers "2026" for panel 5, and marcaDeRemision_data() writes 2026-03-07 as the date
// three days earlier. Moving kHoy means moving those as well.
const QDate kHoy(2026, 3, 10);
const QColor kRojo(255, 0, 0), kBlanco(255, 255, 255), kAmarillo(255, 255, 0), kNegro(0, 0, 0);
// The columns serve different parts of the list: remision and periodo are the two required ones
// that barra() checks, folio, cliente and agente are looked up by F2, F3 and F4, and fecha and
// status decide the colour. Tests that need a column to be absent pass their own statement to
// definirLista().
const QString kSentencia = QStringLiteral(
    "select remision, serie, folio, cliente, agente, fecha, status, periodo from remisiones");

} // namespace

// Each test inserts its notes, stores a list definition, opens the window and drives it with keys
// or direct calls. What the list starts is read back from m_llamadas, what it asks or says from
// the scripted ui, and what it shows from the grid. The definition has to be stored before the
// window opens, because its statement, permissions and passwords shape that window.
class TstListaRemisiones : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // The handler registry is shared by reference, so a test's changes would outlive it. This
    // copy, taken in init(), is what cleanup() puts back.
    Manejadores m_antes;
    // One entry for each handler reached, in order, such as "FrmRemisionesC:1-A" or
    // "diseno:6:1-A". An empty list is how the guard tests show that an operation stopped in time.
    QStringList m_llamadas;
    QHash<int, QString> m_paneles; // the status-bar panels written

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Serie, folio and periodo are derived from the arguments, so a note can't contradict itself:
    // "15-B" dated 2025-06-01 gives folio 15, serie "B" and periodo 2025. A date in another year
    // is therefore enough to put a note outside the current period.
    void remision(const QString &clave, const QDate &fecha, const QString &status = QStringLiteral("POR FACTURAR"),
                  int cliente = 7, int agente = 3)
    {
        InsertarFilaValida(bd(), QStringLiteral("remisiones"),
                           {{"remision", clave},
                            {"serie", clave.section(QLatin1Char('-'), 1)},
                            {"folio", clave.section(QLatin1Char('-'), 0, 0).toInt()},
                            {"cliente", cliente},
                            {"agente", agente},
                            {"fecha", fecha},
                            {"status", status},
                            {"periodo", fecha.year()},
                            {"total", 100}});
    }

    // Detail lines matter only to the code and description searches, which look in this table for
    // the notes to show. The note itself has to be added separately with remision().
    void linea(const QString &clave, int item, const QString &codigo, const QString &descripcion)
    {
        InsertarFilaValida(bd(), QStringLiteral("remisiones detalles"),
                           {{"remision", clave},
                            {"item", item},
                            {"codigo", codigo},
                            {"descripcion", descripcion},
                            {"cantidad", 1},
                            {"precio", 10}});
    }

    // By default there are no permission or password restrictions and no saved search, and the
    // order is by remision as text, so "12-A" comes before "3-B". A statement without the remision
    // column needs its own order too, as busquedaSinColumna() passes.
    void definirLista(const QString &permisos = QString(), const QString &seguridad = QString(),
                      const QString &sentencia = kSentencia, const QString &busqueda = QString(),
                      const QString &orden = QStringLiteral("[remision] asc"))
    {
        DefinirListaDocumentos(bd(), QStringLiteral("Remisiones"), sentencia, permisos, seguridad, orden, busqueda);
    }

    std::unique_ptr<FrmRemisiones> abrirLista() { return AbrirListaDocumentos<FrmRemisiones>(kHoy); }

    // The note keys the list shows, in order.
    QStringList claves(FrmRemisiones &v)
    {
        // Only rows already in the grid are returned. The list reads in batches, so tests call
        // leerTodo() before this after a search or a sort; otherwise the tail could be absent.
        QStringList r;
        const int c = IndiceColumna(v, QStringLiteral("remision"));
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, c);
        return r;
    }

    int filaDe(FrmRemisiones &v, const QString &clave)
    {
        // The position among the keys counts from zero without the header, so the fixed rows are
        // added back: with one fixed row, the first note is grid row 1. A key that isn't loaded
        // gives -1, which callers pass straight to fijarCelda() only when the note is known to be
        // there.
        const int f = int(claves(v).indexOf(clave));
        return f < 0 ? -1 : f + v.Fg1->filasFijas();
    }

    // The colour a row shows: "rojo", "amarillo" or "" (checked on every
    // column from 1 to the last, text colour included).
    QString color(FrmRemisiones &v, const QString &clave)
    {
        // Failures come back as words no test expects, so a plain comparison reports them: "?" for
        // a row that isn't there, "desigual" when the background changes along the row, "texto"
        // when the text colour doesn't go with it.
        const int f = filaDe(v, clave);
        if (f < 0)
            return QStringLiteral("?");
        // Column 1 is the reference the others are compared with. A background that is neither red
        // nor yellow gives an empty name, and the text colour is then left unchecked, since an
        // unpainted row may use the default one.
        const QColor fondo = v.Fg1->colorFondo(f, 1);
        const QString nombre = fondo == kRojo       ? QStringLiteral("rojo")
                               : fondo == kAmarillo ? QStringLiteral("amarillo")
                                                    : QString();
        // Red rows must carry white text and yellow rows black text; the pair is part of the mark,
        // so a change to one colour needs the other looked at.
        const QColor texto = fondo == kRojo ? kBlanco : kNegro;
        for (int c = 1; c < v.Fg1->columnas(); ++c) {
            if (v.Fg1->colorFondo(f, c) != fondo)
                return QStringLiteral("desigual");
            if (!nombre.isEmpty() && v.Fg1->colorTexto(f, c) != texto)
                return QStringLiteral("texto");
        }
        return nombre;
    }

    QStringList preguntas()
    {
        // Only input prompts are kept. Messages and confirmations also land in mostrados(), and
        // counting them would blur whether a search got as far as asking for its text.
        QStringList r;
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            if (m.clase == InterfazGuion::Clase::Entrada)
                r << m.texto;
        return r;
    }

    // What the scripted windows and hand-overs record.
    void instalarRegistro()
    {
        // The factories return null, so no window opens and no nested loop blocks the test. They
        // record registroActual.Remision at the moment of the call, which shows whether the list
        // had set the current note before asking for the window. Tests clear that field first, so
        // a leftover key can't pass for a new one.
        QHash<QString, FabricaVentana> &w = manejadores().ventanas;
        for (const QString &nombre : {QStringLiteral("FrmRemisionesA"), QStringLiteral("FrmRemisionesC"),
                                      QStringLiteral("MDIInicioFiltrar"), QStringLiteral("MDIInicioFormato")})
            w.insert(nombre, [this, nombre](QWidget *) -> QWidget * {
                m_llamadas << nombre + QLatin1Char(':') + entorno().registroActual.Remision;
                return nullptr;
            });
        // Cancel and delete record no key, only that they were reached; returning true reports
        // success to the list. Their effect on real data is tested in bajaYBorradoReales(), which
        // runs without these entries.
        manejadores().cancelar.insert(QStringLiteral("REMISIONES"), [this](QWidget *) {
            m_llamadas << QStringLiteral("bajas");
            return true;
        });
        manejadores().borrar.insert(QStringLiteral("REMISIONES"), [this](QWidget *) {
            m_llamadas << QStringLiteral("borrar");
            return true;
        });
        manejadores().reportes.insert(QStringLiteral("PrnVerRemisiones1"),
                                      [this](const QString &clave) { m_llamadas << QStringLiteral("ver:") + clave; });
        // The format number is recorded beside the key, so "diseno:6:1-A" checks both arguments
        // the list passes. Returning true stands for a print that worked; operacionesConFila()
        // swaps in a false one.
        manejadores().imprimirFormato = [this](int tipo, const QString &clave) {
            m_llamadas << QStringLiteral("diseno:%1:%2").arg(tipo).arg(clave);
            return true;
        };
    }

private Q_SLOTS:
    void init()
    {
        // The session comes first and the copy of the registry second, so what is restored later
        // is the state before any handler of this class was added. Everything below the copy may
        // change the registry freely.
        m_sesion = std::make_unique<SesionPrueba>();
        m_antes = manejadores();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.sesion.Contrasena = QStringLiteral("clave juan");
        // Panel 5 answers the year of kHoy and the other panels answer nothing. With this in place
        // the "*" search is expected to show the 2026 notes only.
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        m_paneles.clear();
        manejadores().fijarTextoPanel = [this](int panel, const QString &texto) { m_paneles.insert(panel, texto); };
        AyudaPrograma().TextoBuscado.clear();
        m_llamadas.clear();
        // The recording handlers would hide the real cancel and delete, so the one test that needs
        // those is left out by name. Renaming bajaYBorradoReales() without changing this string
        // would make it run against the recorders.
        if (qstrcmp(QTest::currentTestFunction(), "bajaYBorradoReales") != 0)
            instalarRegistro();
    }

    void cleanup()
    {
        // The handlers hold lambdas that capture this object, and they are replaced before the
        // session goes. The order also means nothing registered by a test is still in place while
        // the session is torn down.
        manejadores() = m_antes;
        m_sesion.reset();
    }

    // ---------------------------------------------------------------- toolbar and keys

    void barra()
    {
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Remisiones"));
        // An empty text stands for a separator, and separators take up a position. That is why
        // boton() numbers skip: counting from one, Copiar is 5, Ver is 6, Código is 7 and Cerrar
        // is 9. The permission string in guardas() uses the same numbering.
        const QStringList textos{"Altas", "Bajas", "Cambios", "", "Copiar", "Ver", "Código", "", "Cerrar"};
        const QStringList ayudas{"Insert",         "Supr, Ctrl-Supr", "Enter", "",   "Ctrl-C",
                                 "Ctrl-1, Ctrl-2", "F6, F7",          "",      "Esc"};
        const QList<QAction *> botones = v->Toolbar1->actions();
        QCOMPARE(botones.size(), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(botones.at(i)->isSeparator(), textos.at(i).isEmpty());
            QCOMPARE(botones.at(i)->text(), textos.at(i));
            QCOMPARE(botones.at(i)->toolTip(), ayudas.at(i).isEmpty() ? QString() : ayudas.at(i));
        }
        // These three buttons carry a second operation in a drop-down with a single item. Other
        // tests trigger it through constFirst(), so adding an item ahead of it would make them run
        // something else.
        const QList<std::pair<int, QString>> desplegables{{2, "Borrar"}, {6, "Diseño"}, {7, "Descripción"}};
        for (const auto &[boton, texto] : desplegables) {
            QVERIFY(v->boton(boton)->menu());
            QCOMPARE(v->boton(boton)->menu()->actions().size(), 1);
            QCOMPARE(v->boton(boton)->menu()->actions().constFirst()->text(), texto);
        }
        QCOMPARE(v->Requerido1, QStringLiteral("remision"));
        QCOMPARE(v->Requerido2, QStringLiteral("periodo"));
    }

    void teclas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("llamada");  // what it started; empty: nothing
        QTest::addColumn<QString>("pregunta"); // the search prompt shown
        // Kept as plain ints because the test column is int; teclas() turns them back into
        // Qt::KeyboardModifiers. Several rows hold an extra modifier on purpose, to fix which ones
        // a key ignores and which ones cancel it.
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        // Insert and Delete ignore Shift, and Ctrl+Delete still deletes with Alt held, but the
        // search keys work only bare: Shift+F2 or Ctrl+F6 does nothing. For the digits and B it is
        // Ctrl that counts, whatever else is held. A row with both strings empty expects no
        // handler and no prompt.
        const struct
        {
            const char *nombre;
            int tecla;
            int modificadores;
            const char *llamada;
            const char *pregunta;
        } filas[] = {
            {"insert", Qt::Key_Insert, 0, "FrmRemisionesA:", ""},
            {"shift-insert", Qt::Key_Insert, shift, "FrmRemisionesA:", ""},
            {"enter", Qt::Key_Return, 0, "FrmRemisionesC:1-A", ""},
            {"enter-teclado", Qt::Key_Enter, 0, "FrmRemisionesC:1-A", ""},
            {"supr", Qt::Key_Delete, 0, "bajas", ""},
            {"shift-supr", Qt::Key_Delete, shift, "bajas", ""},
            {"ctrl-supr", Qt::Key_Delete, ctrl, "borrar", ""},
            {"ctrl-alt-supr", Qt::Key_Delete, ctrl | alt, "borrar", ""},
            {"f2", Qt::Key_F2, 0, "", "Número de Folio a Buscar"},
            {"shift-f2", Qt::Key_F2, shift, "", ""},
            {"ctrl-f2", Qt::Key_F2, ctrl, "", ""},
            {"f3", Qt::Key_F3, 0, "", "Número del Cliente a Buscar"},
            {"f4", Qt::Key_F4, 0, "", "Número del Agente a Buscar"},
            {"alt-f4", Qt::Key_F4, alt, "", ""},
            {"f6", Qt::Key_F6, 0, "", "Código a Buscar"},
            {"ctrl-f6", Qt::Key_F6, ctrl, "", ""},
            {"f7", Qt::Key_F7, 0, "", "Descripción a Buscar"},
            {"shift-f7", Qt::Key_F7, shift, "", ""},
            {"shift-f8", Qt::Key_F8, shift, "", ""},
            {"ctrl-f9", Qt::Key_F9, ctrl, "MDIInicioFormato:", ""},
            {"ctrl-shift-f9", Qt::Key_F9, ctrl | shift, "MDIInicioFormato:", ""},
            {"f9", Qt::Key_F9, 0, "", ""},
            {"ctrl-1", Qt::Key_1, ctrl, "ver:1-A", ""},
            {"ctrl-alt-1", Qt::Key_1, ctrl | alt, "ver:1-A", ""},
            {"1", Qt::Key_1, 0, "", ""},
            {"ctrl-2", Qt::Key_2, ctrl, "diseno:6:1-A", ""},
            {"ctrl-b", Qt::Key_B, ctrl, "MDIInicioFiltrar:", ""},
            {"ctrl-shift-b", Qt::Key_B, ctrl | shift, "MDIInicioFiltrar:", ""},
            {"b", Qt::Key_B, 0, "", ""},
        };
        for (const auto &f : filas)
            QTest::newRow(f.nombre) << f.tecla << f.modificadores << f.llamada << f.pregunta;
    }

    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, llamada);
        QFETCH(QString, pregunta);
        remision(QStringLiteral("1-A"), kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // Opening the list may already have set a current note. Clearing it makes the recorded key
        // the work of this key press alone, so "FrmRemisionesA:" with nothing after the colon
        // shows that adding a note hands over no key.
        entorno().registroActual.Remision.clear();
        ui().limpiar();
        // An answer is queued only when a prompt is expected. It is empty, so the search ends
        // there and the test stays about the key and its prompt, not about results.
        if (!pregunta.isEmpty())
            ui().escribir(QString());
        QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QCOMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        QCOMPARE(preguntas().join(QLatin1Char('|')), pregunta);
        QCOMPARE(ui().faltantes(), 0);
    }

    // Ctrl+C copies the current cell, Ctrl+Space sorts (and colours), F5
    // reloads, Esc closes.
    void teclasDeLaLista()
    {
        // Two different dates are needed for the sort below: with equal ones, reversing the order
        // would not have to change anything.
        remision(QStringLiteral("1-A"), kHoy.addDays(-9));
        remision(QStringLiteral("2-A"), kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("2-A")), IndiceColumna(*v, QStringLiteral("remision")));
        QTest::keyClick(v->Fg1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text().trimmed(), QStringLiteral("2-A"));
        // Sorted by the date one way, then the other.
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), IndiceColumna(*v, QStringLiteral("fecha")));
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        v->Fg1->leerTodo();
        // The first direction is taken as it comes and not asserted; the check is that the second
        // press gives exactly the reverse. That holds whichever way the list starts.
        const QStringList primera = claves(*v);
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        v->Fg1->leerTodo();
        QCOMPARE(claves(*v), (QStringList{primera.at(1), primera.at(0)}));
        // Inserted straight into the database after the window opened, so the third row can only
        // appear if F5 reads the table again. The wait is there because the reload may finish
        // after the key press returns.
        remision(QStringLiteral("3-A"), kHoy);
        QTest::keyClick(v->Fg1, Qt::Key_F5);
        QTRY_COMPARE(v->Fg1->filas() - v->Fg1->filasFijas(), 3);
        QTest::keyClick(v->Fg1, Qt::Key_Escape);
        QVERIFY(!v->isVisible());
        QCOMPARE(m_llamadas, QStringList{});
    }

    // ---------------------------------------------------------------- guards

    // Each operation does nothing on a disabled button, on an empty list
    // where it needs a row, and (where it has one) on a refused password.
    void guardas_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("caso"); // boton, vacia, contrasena
        // Each operation always gets a disabled-button case; "fila" adds the empty-list case and
        // "contrasena" the refused-password one. So "altas" yields one row, "cambios" two and
        // "bajas" three. The menu and key variants repeat operations already listed, to check that
        // those ways in meet the same guard.
        const struct
        {
            const char *operacion;
            int boton;
            bool fila;
            bool contrasena;
        } ops[] = {
            {"altas", 1, false, false},      {"cambios", 3, true, false},        {"bajas", 2, true, true},
            {"borrar", 2, true, true},       {"copiar", 5, true, true},          {"ver", 6, true, true},
            {"diseno", 6, true, true},       {"codigo", 7, false, true},         {"descripcion", 7, false, true},
            {"menu-borrar", 2, true, true},  {"menu-diseno", 6, true, true},     {"menu-descripcion", 7, false, true},
            {"tecla-ctrl-c", 5, true, true}, {"tecla-ctrl-supr", 2, true, true},
        };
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
        // One character per toolbar position, separators included. For button 2 the disabled case
        // turns the string into "101111111"; the other cases leave all nine enabled so that only
        // the guard under test can stop the operation.
        QString permisos(9, QLatin1Char('1'));
        QString seguridad;
        if (caso == QLatin1String("boton"))
            permisos[boton - 1] = QLatin1Char('0');
        if (caso == QLatin1String("contrasena")) {
            // The password settings go by line, one per button, so the buttons before the wanted
            // one get a line with the flag at 0. For button 2 the text is "|0||0" and then
            // "|1||0", each ending in a line break; a missing filler line would put the password
            // on the wrong button.
            for (int n = 1; n < boton; ++n)
                seguridad += QStringLiteral("|0||0\n");
            seguridad += QStringLiteral("|1||0\n");
        }
        // Outside the empty-list case there is a note to work on, so an operation that does
        // nothing can't owe it to a lack of rows.
        if (caso != QLatin1String("vacia"))
            remision(QStringLiteral("1-A"), kHoy);
        definirLista(permisos, seguridad);
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        const auto desplegable = [&](int b) { v->boton(b)->menu()->actions().constFirst()->trigger(); };
        const QHash<QString, std::function<void()>> operaciones = {
            {"altas", [&] { v->AbrirAltas(); }},
            {"cambios", [&] { v->AbrirCambios(); }},
            {"bajas", [&] { v->DarDeBaja(); }},
            {"borrar", [&] { v->BorrarRegistro(); }},
            {"copiar", [&] { v->CopiarSeleccion(); }},
            {"ver", [&] { v->VerRemision(); }},
            {"diseno", [&] { v->VerDiseno(); }},
            {"codigo", [&] { v->BuscarCodigo(); }},
            {"descripcion", [&] { v->BuscarDescripcion(); }},
            {"menu-borrar", [&] { desplegable(2); }},
            {"menu-diseno", [&] { desplegable(6); }},
            {"menu-descripcion", [&] { desplegable(7); }},
            {"tecla-ctrl-c", [&] { QTest::keyClick(v->Fg1, Qt::Key_C, Qt::ControlModifier); }},
            {"tecla-ctrl-supr", [&] { QTest::keyClick(v->Fg1, Qt::Key_Delete, Qt::ControlModifier); }},
        };
        // A marker for the copy operations: if a guard let Ctrl+C or CopiarSeleccion() through,
        // this text would be replaced.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        {
            // One Esc is ready for the password window. In the password case it must be used up,
            // leaving 0; in the other two it must still be there, leaving 1, which shows that a
            // disabled button or an empty list stops the operation before any password is asked
            // for.
            RespuestasPermisos r({kEscPermisos});
            operaciones.value(operacion)();
            QCOMPARE(r.sobrantes(), caso == QLatin1String("contrasena") ? 0 : 1);
        }
        QCOMPARE(m_llamadas, QStringList{});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        QCOMPARE(preguntas(), QStringList{});
    }

    // The guard passed, each operation hands over the current note; a
    // designed format that fails gives the grid the focus back.
    void operacionesConFila()
    {
        remision(QStringLiteral("1-A"), kHoy);
        remision(QStringLiteral("2-A"), kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // The second note is chosen because the first could be current by default; a handover of
        // "2-A" then proves that the operations follow the selected row.
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("2-A")), 1);
        v->AbrirCambios();
        v->VerRemision();
        v->VerDiseno();
        v->boton(6)->menu()->actions().constFirst()->trigger();
        QCOMPARE(m_llamadas, (QStringList{"FrmRemisionesC:2-A", "ver:2-A", "diseno:6:2-A", "diseno:6:2-A"}));
        QCOMPARE(entorno().registroActual.Remision, QStringLiteral("2-A"));

        manejadores().imprimirFormato = [](int, const QString &) { return false; };
        // Focus is moved to the toolbar first, otherwise the grid might have had it all along and
        // the check below would pass without the list doing anything.
        v->Toolbar1->setFocus();
        v->VerDiseno();
        QVERIFY(v->Fg1->hasFocus());

        // Before the print-outs are there, both say so.
        manejadores().imprimirFormato = nullptr;
        // With both the format handler and the reports gone, the list has nothing to call. It must
        // answer with a message for each operation, hence the same text twice, and not try to
        // invoke an empty function.
        manejadores().reportes.clear();
        ui().limpiar();
        v->VerRemision();
        v->VerDiseno();
        QCOMPARE(ui().textos(), (QStringList{"Disponible próximamente", "Disponible próximamente"}));
    }

    // The grid's menu: its items run the list's own operations under their
    // guards; "&Quitar" takes the row out of the grid only.
    void menuContextual_data()
    {
        // The item number is the position passed to ItemMenuContextual(), and filasQuedan is the
        // rows left out of two. Only "quitar" lowers it, and it reaches no handler, since it
        // touches the grid and not the note.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("llamada");
        QTest::addColumn<int>("filasQuedan");
        QTest::newRow("altas") << 1 << "FrmRemisionesA:" << 2;
        QTest::newRow("bajas") << 2 << "bajas" << 2;
        QTest::newRow("cambios") << 3 << "FrmRemisionesC:1-A" << 2;
        QTest::newRow("quitar") << 5 << "" << 1;
        QTest::newRow("buscar") << 7 << "MDIInicioFiltrar:" << 2;
    }

    void menuContextual()
    {
        QFETCH(int, item);
        QFETCH(QString, llamada);
        QFETCH(int, filasQuedan);
        remision(QStringLiteral("1-A"), kHoy);
        remision(QStringLiteral("2-A"), kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        entorno().registroActual.Remision.clear();
        bool elegido = false;
        // The right click below doesn't return until the menu closes, so the choice has to be
        // queued beforehand and runs inside the menu's own event loop. If no popup is active by
        // then, elegido stays false and the test fails there.
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                elegido = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ItemMenuContextual(item)).center());
            }
        });
        // The click is sent to the viewport, so the position has to be in viewport coordinates,
        // which is what visualRect() gives.
        const QRect celda = v->Fg1->visualRect(v->Fg1->model()->index(0, 0));
        QTest::mouseClick(v->Fg1->viewport(), Qt::RightButton, Qt::NoModifier, celda.center());
        QVERIFY(elegido);
        // Retried for a while because the chosen operation may run after the menu has closed and
        // the click has returned.
        QTRY_COMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        QCOMPARE(claves(*v).size(), filasQuedan);
    }

    // ---------------------------------------------------------------- searches

    void busquedas_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        // The notes: 1-A, 15-A and 12-A this year; 15-B and 3-B the year before;
        // customer 8's saved filter shows 12-A and 3-B.
        QTest::newRow("folio-todos-los-anios") << int(Qt::Key_F2) << "15" << QStringList{"15-A", "15-B"};
        // Only the leading digits count: "12abc" searches folio 12. Text with no leading digits,
        // as in the next row, empties the list and raises no error.
        QTest::newRow("folio-con-letras") << int(Qt::Key_F2) << "12abc" << QStringList{"12-A"};
        QTest::newRow("folio-sin-digitos") << int(Qt::Key_F2) << "abc" << QStringList{};
        // An empty answer leaves the list as it was, so the saved filter's two notes remain. The
        // "*" of the next row instead drops that filter and shows the year's notes: 1-A of
        // customer 7 comes in and 3-B of 2025 goes out.
        QTest::newRow("vacia-o-cancelada") << int(Qt::Key_F2) << "" << QStringList{"12-A", "3-B"};
        QTest::newRow("estrella") << int(Qt::Key_F2) << "*" << QStringList{"1-A", "12-A", "15-A"};
        QTest::newRow("cliente") << int(Qt::Key_F3) << "7" << QStringList{"1-A", "15-A", "15-B"};
        QTest::newRow("agente") << int(Qt::Key_F4) << "4" << QStringList{"15-B"};
        // 1-A has two lines with this code and must still appear once; 15-B shows that the search
        // reaches past the current year. The following row, "P", finds nothing because a code has
        // to match whole.
        QTest::newRow("codigo") << int(Qt::Key_F6) << "P-1" << QStringList{"1-A", "15-B"};
        QTest::newRow("codigo-exacto") << int(Qt::Key_F6) << "P" << QStringList{};
        QTest::newRow("codigo-que-nadie-lleva") << int(Qt::Key_F6) << "NOHAY" << QStringList{};
        QTest::newRow("codigo-estrella") << int(Qt::Key_F6) << "*" << QStringList{"1-A", "12-A", "15-A"};
        // Descriptions match on a part and without regard to case: "martillo" finds "MARTILLO 500
        // G". Codes, by contrast, need the full value.
        QTest::newRow("descripcion") << int(Qt::Key_F7) << "martillo" << QStringList{"1-A", "12-A", "15-B"};
        // Were the percent sign a wildcard, "50%" would also find "MARTILLO 500 G" in 1-A. In the
        // same way "A_B" would find "PINZAS AXB" in 15-A, which is why that line exists.
        QTest::newRow("porcentaje-literal") << int(Qt::Key_F7) << "50%" << QStringList{"12-A"};
        QTest::newRow("guion-bajo-literal") << int(Qt::Key_F7) << "A_B" << QStringList{"15-B"};
        QTest::newRow("apostrofo") << int(Qt::Key_F7) << "o'neil" << QStringList{};
    }

    void busquedas()
    {
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        QFETCH(QStringList, esperadas);
        remision(QStringLiteral("1-A"), kHoy);
        remision(QStringLiteral("15-A"), kHoy.addDays(-9));
        remision(QStringLiteral("12-A"), kHoy.addDays(-1), QStringLiteral("POR FACTURAR"), 8);
        remision(QStringLiteral("15-B"), QDate(2025, 6, 1), QStringLiteral("POR FACTURAR"), 7, 4);
        remision(QStringLiteral("3-B"), QDate(2025, 6, 2), QStringLiteral("POR FACTURAR"), 8);
        linea(QStringLiteral("1-A"), 1, QStringLiteral("P-1"), QStringLiteral("MARTILLO 500 G"));
        linea(QStringLiteral("1-A"), 2, QStringLiteral("P-1"), QStringLiteral("MARTILLO 500 G"));
        linea(QStringLiteral("12-A"), 1, QStringLiteral("P-2"), QStringLiteral("MARTILLO 50% DESCUENTO"));
        linea(QStringLiteral("15-B"), 1, QStringLiteral("P-1"), QStringLiteral("MARTILLO A_B"));
        linea(QStringLiteral("15-A"), 1, QStringLiteral("P-3"), QStringLiteral("PINZAS AXB"));
        // The saved search shows only customer 8, so the list opens on 12-A and 3-B. Results with
        // notes of customer 7 then prove that a search replaces the saved filter and doesn't
        // narrow it further.
        definirLista(QString(), QString(), kSentencia, kSentencia + QStringLiteral(" where cliente = 8"));
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(claves(*v), (QStringList{"12-A", "3-B"}));
        // The last text searched is offered as the proposal of the next prompt. Planting a value
        // here lets the test check both ends: "antes" is proposed, and afterwards the new answer
        // has taken its place.
        AyudaPrograma().TextoBuscado = QStringLiteral("antes");
        ui().limpiar();
        ui().escribir(respuesta);
        {
            // A search colours its rows against today, so the clock has to stand at kHoy while the
            // key is handled. With the real date, 1-A would stop being yellow as soon as it was
            // more than three days old.
            const RelojFijo reloj(kHoy);
            QTest::keyClick(v->Fg1, Qt::Key(tecla));
        }
        v->Fg1->leerTodo();
        QCOMPARE(claves(*v), esperadas);
        // Cleaned as every typed text is: the apostrophe goes.
        QCOMPARE(AyudaPrograma().TextoBuscado, QString(respuesta).remove(QLatin1Char('\'')));
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(ui().ultimo().propuesta, QStringLiteral("antes"));
        // The panel text starts with the number of rows, so only its first word is compared. The
        // count may arrive after the rows do, hence the retries.
        QTRY_COMPARE(m_paneles.value(3).section(QLatin1Char(' '), 0, 0), QString::number(esperadas.size()));
        // The colours follow every search: today's note is yellow, the one
        // nine days old red.
        if (esperadas.contains(QStringLiteral("1-A")))
            QCOMPARE(color(*v, QStringLiteral("1-A")), QStringLiteral("amarillo"));
        if (esperadas.contains(QStringLiteral("15-A")))
            QCOMPARE(color(*v, QStringLiteral("15-A")), QStringLiteral("rojo"));
    }

    void busquedaSinColumna_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mensaje");
        // F2, F3 and F4 name the column they filter on. F6 and F7 look in the detail lines and
        // need remision to tie those to the list, so that is the column they report.
        QTest::newRow("folio") << int(Qt::Key_F2) << "No se encuentra la columna [folio]";
        QTest::newRow("cliente") << int(Qt::Key_F3) << "No se encuentra la columna [cliente]";
        QTest::newRow("agente") << int(Qt::Key_F4) << "No se encuentra la columna [agente]";
        QTest::newRow("codigo") << int(Qt::Key_F6) << "No se encuentra la columna [remision]";
        QTest::newRow("descripcion") << int(Qt::Key_F7) << "No se encuentra la columna [remision]";
    }

    void busquedaSinColumna()
    {
        QFETCH(int, tecla);
        remision(QStringLiteral("1-A"), kHoy);
        // The statement leaves out every column the five searches need. The order changes to serie
        // because the default one names remision, which this list doesn't have.
        definirLista(QString(), QString(), QStringLiteral("select serie, fecha, status, periodo from remisiones"),
                     QString(), QStringLiteral("[serie] asc"));
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        // A single entry, which is the error itself, shows that the column is checked before the
        // user is asked for any text. The row count below confirms that the list was left alone.
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(v->Fg1->filas() - v->Fg1->filasFijas(), 1);
    }

    // ---------------------------------------------------------------- colours

    void colores_data()
    {
        QTest::addColumn<int>("dias"); // before today
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("color");
        // The rows walk along the limits: yellow up to three days, no colour at exactly four, red
        // from five. A date in the future counts as recent. Any status other than POR FACTURAR, be
        // it an invoice key such as "7-F" or BAJA, leaves even an old note unpainted.
        QTest::newRow("hoy") << 0 << "POR FACTURAR"
                             << "amarillo";
        QTest::newRow("tres-dias") << 3 << "POR FACTURAR"
                                   << "amarillo";
        QTest::newRow("cuatro-dias-sin-color") << 4 << "POR FACTURAR"
                                               << "";
        QTest::newRow("cinco-dias") << 5 << "POR FACTURAR"
                                    << "rojo";
        QTest::newRow("manana") << -1 << "POR FACTURAR"
                                << "amarillo";
        QTest::newRow("facturada") << 10 << "7-F"
                                   << "";
        QTest::newRow("baja") << 10 << "BAJA"
                              << "";
    }

    // The same colours after the load, after a search and after a sort.
    void colores()
    {
        QFETCH(int, dias);
        QFETCH(QString, status);
        QFETCH(QString, color);
        remision(QStringLiteral("1-A"), kHoy.addDays(-dias), status);
        // Eight days old, so red in every case. It gives the sort a second row to move and shows
        // that the colour of one note doesn't spill onto the other.
        remision(QStringLiteral("2-A"), kHoy.addDays(-8));
        definirLista();
        manejadores().textoPanel = [y = kHoy.addDays(-dias).year()](int panel) {
            return panel == 5 ? QString::number(y) : QString();
        };
        auto v = abrirLista();
        QVERIFY(v);
        // Written with this-> because the fetched column named color hides the method inside this
        // function.
        QCOMPARE(this->color(*v, QStringLiteral("1-A")), color);
        const RelojFijo reloj(kHoy);
        // Folio 1 leaves just 1-A in the grid, so the row is loaded afresh and its colour must
        // come from the search. The "*" further down brings 2-A back for the sort.
        ui().escribir(QStringLiteral("1"));
        QTest::keyClick(v->Fg1, Qt::Key_F2);
        v->Fg1->leerTodo();
        QCOMPARE(claves(*v), QStringList{"1-A"});
        QCOMPARE(this->color(*v, QStringLiteral("1-A")), color);
        ui().escribir(QStringLiteral("*"));
        QTest::keyClick(v->Fg1, Qt::Key_F2);
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), IndiceColumna(*v, QStringLiteral("folio")));
        // Two presses on folio end in descending order, which puts 2-A first. Checking that
        // position proves the rows really moved before their colours are compared, so a colour
        // tied to a row number and not to its note would show.
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        v->Fg1->leerTodo();
        QCOMPARE(claves(*v).constFirst(), QStringLiteral("2-A"));
        QCOMPARE(this->color(*v, QStringLiteral("1-A")), color);
        QCOMPARE(this->color(*v, QStringLiteral("2-A")), QStringLiteral("rojo"));
    }

    void marcaDeRemision_data()
    {
        QTest::addColumn<QVariant>("fecha");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("marca"); // -1: the date is refused
        // At 23:59 five days back, less than five full days have passed by the start of kHoy, yet
        // the note is Atrasada: whole dates are subtracted and the time is dropped.
        QTest::newRow("fecha-hora") << QVariant(QDateTime(kHoy.addDays(-5), QTime(23, 59))) << "POR FACTURAR"
                                    << int(MarcaRemision::Atrasada);
        QTest::newRow("texto-iso") << QVariant(QStringLiteral("2026-03-07 00:00:00")) << "POR FACTURAR"
                                   << int(MarcaRemision::Reciente);
        // The status is compared with its case, so "por facturar" gives no mark even for a note of
        // today.
        QTest::newRow("exactamente") << QVariant(kHoy) << "por facturar" << int(MarcaRemision::Ninguna);
        QTest::newRow("no-es-fecha") << QVariant(QStringLiteral("abc")) << "POR FACTURAR" << -1;
        // A null date is refused even though a cancelled note would get no mark anyway. The date
        // is therefore read before the status is looked at, and swapping the two steps would
        // change this result.
        QTest::newRow("nula-en-baja") << QVariant() << "BAJA" << -1;
    }

    void marcaDeRemision()
    {
        QFETCH(QVariant, fecha);
        QFETCH(QString, status);
        QFETCH(int, marca);
        if (marca < 0) {
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, MarcaDeRemision(fecha, status, kHoy));
            return;
        }
        QCOMPARE(int(MarcaDeRemision(fecha, status, kHoy)), marca);
    }

    // A list without fecha or status is left uncoloured and says nothing; a
    // date that reads as no date ends the colouring with its message, and the
    // list stays usable.
    void coloresSinColumnaOFechaMala()
    {
        remision(QStringLiteral("1-A"), kHoy);
        // The statement has fecha but no status, and one missing column is enough to keep the
        // marking inactive.
        definirLista(QString(), QString(), QStringLiteral("select remision, folio, fecha, periodo from remisiones"));
        {
            auto v = abrirLista();
            QVERIFY(v);
            QCOMPARE(color(*v, QStringLiteral("1-A")), QString());
            QVERIFY(!v->marca()->activa());
            QCOMPARE(ui().mostrados().size(), 0);
        }
        // The stored list definition is removed so that the second one is the only one the next
        // window finds. The first window is already gone by then, closed by the end of its block.
        bd().ejecutar(QStringLiteral("delete from tablas"));
        definirLista(QString(), QString(),
                     QStringLiteral("select remision, folio, 'x' as fecha, status, periodo from remisiones"));
        auto v = abrirLista();
        QVERIFY(v);
        // One message only: the colouring stops at the first date it can't read. The row is still
        // listed, just without colour.
        QCOMPARE(ui().textos().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY(ui().ultimo().texto.contains(QStringLiteral("No coinciden los tipos")));
        QCOMPARE(claves(*v), QStringList{"1-A"});
        QCOMPARE(color(*v, QStringLiteral("1-A")), QString());
    }

    // The rows read as the user scrolls are painted as they arrive, the list
    // never read whole for it; a row refreshed or added by another window
    // keeps the colours it had.
    void coloresAlLeer()
    {
        // Odd notes are six days old and even ones are from today, so red and yellow alternate.
        // The number is padded to three digits because the order is by text: "010-A" has to come
        // after "009-A", and 060-A has to be last.
        for (int i = 1; i <= 60; ++i)
            remision(QStringLiteral("%1-A").arg(i, 3, 10, QLatin1Char('0')), kHoy.addDays(-(i % 2) * 6));
        definirLista();
        const RelojFijo reloj(kHoy);
        // Built by hand and not through abrirLista(), because the batch size must be set before
        // the window is shown and starts reading. The clock is fixed above for the same reason.
        auto v = std::make_unique<FrmRemisiones>();
        v->Fg1->fijarLoteLectura(10);
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        v->show();
        // The count may be announced while show() is still running, in which case waiting for
        // another signal would only time out. The spy is created earlier so that it catches that
        // one.
        QVERIFY(!espia.isEmpty() || espia.wait(10000));
        // Fewer than 60 rows means 060-A hasn't been read yet although the marking is already
        // active. Its colour after leerTodo() must then come from painting rows as they arrive.
        QVERIFY(v->Fg1->filas() - v->Fg1->filasFijas() < 60);
        QVERIFY(v->marca()->activa());
        v->Fg1->leerTodo();
        QCOMPARE(color(*v, QStringLiteral("060-A")), QStringLiteral("amarillo"));
        QCOMPARE(color(*v, QStringLiteral("059-A")), QStringLiteral("rojo"));

        const int ultima = v->Fg1->filas() - 1;
        v->Fg1->fijarCelda(ultima, 1);
        // The change goes to the database alone and ActualizarFila() brings it to the grid. A
        // fresh load would leave a BAJA note without colour, but a refreshed row isn't painted
        // again, so yellow is expected.
        bd().ejecutar(QStringLiteral("update remisiones set status = 'BAJA' where remision = '060-A'"));
        ActualizarFila(*v, CondicionLista{QStringLiteral("remision"), QStringLiteral("="), QStringLiteral("060-A")},
                       false);
        QCOMPARE(color(*v, QStringLiteral("060-A")), QStringLiteral("amarillo"));
        remision(QStringLiteral("061-A"), kHoy);
        // With true the row is added instead of refreshed. 061-A is dated today and would be
        // yellow after a load, yet it comes in unpainted.
        ActualizarFila(*v, CondicionLista{QStringLiteral("remision"), QStringLiteral("="), QStringLiteral("061-A")},
                       true);
        QCOMPARE(color(*v, QStringLiteral("061-A")), QString());
    }

    // ---------------------------------------------------------------- the real cancel and delete

    // A note saved from two orders and cancelled from the list: the stock of
    // its codes equals the rebuild after the save and after the cancel, its
    // orders are pending again and its row shows it; a note an invoice took
    // is refused; only the series' highest folio is deleted.
    void bajaYBorradoReales()
    {
        // Here the real handlers are registered, in place of the recording ones init() left out
        // for this test. It has to happen before the list is used, since the cancel and delete are
        // looked up in that registry.
        InstalarListas();
        InstalarInventario();
        entorno().permisosUsuario.Remisiones = QStringLiteral("SSS");
        ClientePrueba(bd(), 7);
        ProductoConExistencias(bd(), QStringLiteral("P1"), 20);
        ProductoConExistencias(bd(), QStringLiteral("P2"), 9);
        PedidoPrueba(bd(), QStringLiteral("4-P"), 7, {{QStringLiteral("P1"), 10}, {QStringLiteral("P2"), 5}});
        PedidoPrueba(bd(), QStringLiteral("5-P"), 7, {{QStringLiteral("P1"), 3}});
        ContextoGuardadoRemision ctx;
        ctx.bd = bd();
        ctx.sesion.Usuario = QStringLiteral("JUAN");
        ctx.sesion.Equipo = QStringLiteral("CAJA1");
        ctx.sesion.Tienda = 1;
        ctx.ahora = QDateTime(kHoy, QTime(10, 0));
        DatosRemision d = DatosRemisionPrueba(kHoy);
        // Quantities are picked to leave the orders in different states: 4-P delivers 6 of its 10
        // P1 and all 5 P2, so it is only partly served, while 5-P delivers its 3 P1 in full and
        // becomes SURTIDO. Cancelling the note must undo both kinds.
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P1"), 6, QStringLiteral("4-P")),
                      PartidaRemisionPrueba(2, QStringLiteral("P2"), 5, QStringLiteral("4-P")),
                      PartidaRemisionPrueba(3, QStringLiteral("P1"), 3, QStringLiteral("5-P"))};
        QVERIFY(GuardarRemision(ctx, d, true).guardado); // 1-R
        // The same data is reused with one line that belongs to no order and saved twice. That
        // gives 2-R and 3-R, so that one note has a higher folio above it and the other is the
        // last.
        d.Partidas = {PartidaRemisionPrueba(1, QStringLiteral("P2"), 1)};
        QVERIFY(GuardarRemision(ctx, d, true).guardado); // 2-R
        QVERIFY(GuardarRemision(ctx, d, true).guardado); // 3-R
        const QStringList codigos{QStringLiteral("P1"), QStringLiteral("P2")};
        QVERIFY(ExistenciasComoReconstruccion(bd(), codigos));
        QCOMPARE(ValorDe(bd(), QStringLiteral("select status from pedidos where pedido = '5-P'")).toString(),
                 QStringLiteral("SURTIDO"));
        // 3-R is taken by an invoice.
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{"factura", "9-F"}, {"cliente", 7}, {"status", "POR COBRAR"}});
        // The detail line, with its remision column, is what ties invoice 9-F to 3-R; the refusals
        // below depend on it. The status set next is what an invoiced note shows in the list.
        InsertarFilaValida(bd(), QStringLiteral("facturas detalles"),
                           {{"factura", "9-F"}, {"item", 1}, {"codigo", "P2"}, {"remision", "3-R"}});
        bd().ejecutar(QStringLiteral("update remisiones set status = '9-F' where remision = '3-R'"));

        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(claves(*v), (QStringList{"1-R", "2-R", "3-R"}));

        // The cancel of 1-R, with its three questions and its reason.
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("1-R")), 1);
        ui().responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        // The cancel runs inside the key press and opens a reason window that would wait for the
        // user. This helper is in place beforehand, types the reason and accepts it; its counter
        // then confirms that the window opened once.
        AlAbrirse<MDIInicioMotivo> motivo([](MDIInicioMotivo &m) {
            m.Datos->setFocus();
            QTest::keyClicks(m.Datos, QStringLiteral("no lo quiso"));
            QTest::mouseClick(m.Aceptar, Qt::LeftButton);
        });
        QTest::keyClick(v->Fg1, Qt::Key_Delete);
        QCOMPARE(motivo.abiertos, 1);
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select status from remisiones where remision = '1-R'")).toString(),
                 QStringLiteral("BAJA"));
        // The list isn't reloaded in between, so BAJA in the grid shows that the cancel refreshed
        // its own row.
        QCOMPARE(v->Fg1->texto(filaDe(*v, QStringLiteral("1-R")), IndiceColumna(*v, QStringLiteral("status"))),
                 QStringLiteral("BAJA"));
        QVERIFY(ExistenciasComoReconstruccion(bd(), codigos));
        // Both orders go back to pending, and on each line the quantity still to deliver equals
        // the ordered one again: 10 and 5 for 4-P, 3 for 5-P.
        for (const char *pedido : {"4-P", "5-P"}) {
            QCOMPARE(ValorDe(bd(), QStringLiteral("select status from pedidos where pedido = ?"), {pedido}).toString(),
                     QStringLiteral("POR SURTIR"));
            QCOMPARE(ValorDe(bd(),
                             QStringLiteral("select count(*) from [pedidos detalles] where pedido = ? "
                                            "and surtir <> cantidad"),
                             {pedido})
                         .toInt(),
                     0);
        }
        // The lines of a cancelled note stay in the table, but with quantity zero and no order.
        // That lets a rebuild of the stock from the documents agree with the stock the cancel gave
        // back.
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from [remisiones detalles] where remision = '1-R' "
                                              "and (cantidad <> 0 or pedido <> '')"))
                     .toInt(),
                 0);

        // 3-R is refused with the cancel rule's message before any question.
        ui().limpiar();
        // No answers are queued for this attempt. The only text shown must be the refusal, which
        // means the rule is checked ahead of the confirmations and the reason window.
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("3-R")), 1);
        v->DarDeBaja();
        QCOMPARE(ui().textos(), QStringList{"Existen registros de remisiones en la factura 9-F"});
        QCOMPARE(ValorDe(bd(), QStringLiteral("select status from remisiones where remision = '3-R'")).toString(),
                 QStringLiteral("9-F"));

        // The delete of 2-R is refused (3-R is higher); after 3-R's invoice
        // line is gone, 3-R goes, from the database and from the grid.
        ui().limpiar();
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("2-R")), 1);
        v->boton(2)->menu()->actions().constFirst()->trigger();
        QCOMPARE(ui().textos(), QStringList{"Existe un folio mayor a esta remisión"});
        // Only the detail line goes; the invoice row and the "9-F" status of 3-R stay. The delete
        // then succeeds, so what holds a note back is the invoice line that points to it, not the
        // status it shows.
        bd().ejecutar(QStringLiteral("delete from [facturas detalles]"));
        ui().limpiar();
        ui().responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("3-R")), 1);
        QTest::keyClick(v->Fg1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(ValorDe(bd(), QStringLiteral("select count(*) from remisiones where remision = '3-R'")).toInt(), 0);
        QCOMPARE(claves(*v), (QStringList{"1-R", "2-R"}));
        // 3-R took one P2 out of stock when it was saved. Its rows no longer exist, so the stock
        // matches the rebuild only if the delete returned that unit.
        QVERIFY(ExistenciasComoReconstruccion(bd(), codigos));
    }
};

// The moc output has to be included after this, at the end of the file, because a class with
// Q_OBJECT declared in a .cpp has no header from which its meta-object code could be built.
VELTRANO_PRUEBA(TstListaRemisiones)
#include "tst_listaremisiones.moc"
