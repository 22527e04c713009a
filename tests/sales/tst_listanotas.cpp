// The credit-note list on a real company database of the kind the run asks
// for, offscreen with the scripted ui: its keys and their modifiers, each
// operation's guards, the five searches, the marking of the unstamped CFDI
// notes with a fixed today (at load only), the context menu, Ver and the Pdf
// items with the later subsystems' work scripted through the actions table,
// and a note cancelled from the list through the real cancel.
#include "capturas.h"
#include "common/documentos/saldos.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/sesion/entorno.h"
#include "inventory/instalarinventario.h"
#include "lists/ayudas/ayuda.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/bajas/mdiiniciomotivo.h"
#include "lists/definiciones/definiciones.h"
#include "lists/instalarlistas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "sales/instalarventas.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/marcafacturas.h"
#include "sales/listanotas/frmnotascliente.h"

#include "alabrirse.h"
#include "filaprueba.h"
#include "listanotasprueba.h"
#include "notaprueba.h"
#include "respuestaspermisos.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <QtTest>

#include <memory>

namespace {

// The whole suite counts its days from this date, so results do not depend on the machine's clock.
// Notes dated in 2026 fall in the year the panel answers, 2026, while the ones placed in 2025 stay
// out of the first load and appear only through a search.
const QDate kHoy(2026, 3, 10);
const QColor kRojo(255, 0, 0), kBlanco(255, 255, 255), kAmarillo(255, 255, 0), kNegro(0, 0, 0);

const QString &kSentencia = kSentenciaListaNotas;

} // namespace

// Most tests follow one order: write the notes, write the list definition, then open the window,
// because the window reads both when it opens. What the window hands over is then checked through
// the text log in m_llamadas, and what it asks or tells the user through the scripted ui.
class TstListaNotas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Copies of the process-wide tables taken in init and put back in cleanup. Tests overwrite or
    // clear entries freely, so without these copies one test's lambdas, which capture this object,
    // would stay behind for the next suite in the same program.
    Manejadores m_antes;
    AccionesFacturas m_accionesAntes;
    // One entry per hand-over, in the order they happened, as a name plus its arguments:
    // "ver:1-NC:2:0:" is note 1-NC, format 2, no pdf, no mark. An empty log is itself a result, as
    // the guard tests rely on it.
    QStringList m_llamadas;
    // Lives as long as the test object, not one test, so its path is still valid whenever init
    // hands it out as the Xml folder. Files written there by one test remain for the following
    // ones.
    QTemporaryDir m_carpeta;

    // Valid only between init and cleanup, since the session it reaches through is created and
    // destroyed there; the same holds for ui().
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Writes a note directly to the table, without the saving code, so no balance or stock moves.
    // The period comes from the year of the date, which is what places a note inside or outside
    // the year shown: a date of 2025-05-01 gives periodo 2025. The defaults describe an unstamped
    // live CFDI note of client 1, the kind that gets marked.
    void nota(const QString &clave, int folio, const QDate &fecha, const QString &esquema = "CFDI",
              const QString &uuid = QString(), const QString &status = "ALTA", int cliente = 1)
    {
        InsertarFilaValida(bd(), QStringLiteral("notas cliente"),
                           {{"nota", clave},
                            {"serie", "NC"},
                            {"folio", folio},
                            {"cliente", cliente},
                            {"fecha", fecha},
                            {"esquema", esquema},
                            {"uuid", uuid},
                            {"status", status},
                            {"periodo", fecha.year()},
                            {"total", 100}});
    }

    // Adds a detail row for the invoice and code searches. The item number tells apart lines of
    // one note, so a note can carry the same invoice and code twice.
    void linea(const QString &clave, int item, const QString &factura, const QString &codigo)
    {
        InsertarFilaValida(
            bd(), QStringLiteral("notas cliente detalles"),
            {{"nota", clave}, {"item", item}, {"factura", factura}, {"codigo", codigo}, {"cantidad", 1}});
    }

    // Has to run before the window is built, which takes its sql, button permissions and passwords
    // from this definition. The default order by nota is what makes the key lists expected by the
    // tests predictable.
    void definirLista(const QString &permisos = QString(), const QString &seguridad = QString(),
                      const QString &sentencia = kSentencia, const QString &orden = QStringLiteral("[nota] asc"))
    {
        DefinirListaNotas(bd(), sentencia, permisos, seguridad, orden);
    }

    std::unique_ptr<FrmNotasCliente> abrirLista() { return AbrirListaNotas(kHoy); }

    // Lists the keys of the rows the grid holds at this moment, top to bottom, skipping the fixed
    // ones. The grid reads in batches, so a caller that has just sorted or searched calls leerTodo
    // first or it may see only the beginning.
    QStringList claves(FrmNotasCliente &v)
    {
        QStringList r;
        const int c = IndiceColumna(v, QStringLiteral("nota"));
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, c);
        return r;
    }

    // Finds a row by its key instead of assuming a position, and starts below the fixed rows so
    // that a heading cannot match. The result is a grid row number, fixed rows included, ready for
    // fijarCelda or colorFondo.
    int filaDe(FrmNotasCliente &v, const QString &clave)
    {
        return v.Fg1->buscarFila(clave, v.Fg1->filasFijas(), IndiceColumna(v, QStringLiteral("nota")));
    }

    // Looks at column 1 alone as a sample of the row: column 0 is not coloured by the marking, and
    // marcado() checks the remaining columns one by one. Both red and yellow count, so a negative
    // answer rules out either colour.
    static bool marcada(const Rejilla &g, int fila)
    {
        const QColor c = g.colorFondo(fila, 1);
        return c == kRojo || c == kAmarillo;
    }

    // What the scripted hand-overs and windows record.
    void instalarRegistro()
    {
        // Replaces the window factories by name. Each one logs the note held in the shared current
        // record when the window is asked for, which shows whether the operation had set it by
        // then: Enter on 1-NC must log "FrmNotasClienteC:1-NC", not an empty note.
        QHash<QString, FabricaVentana> &w = manejadores().ventanas;
        for (const QString &nombre : {QStringLiteral("FrmNotasClienteA"), QStringLiteral("FrmNotasClienteC"),
                                      QStringLiteral("MDIInicioFiltrar"), QStringLiteral("MDIInicioFormato"),
                                      QStringLiteral("MDIInicioDestinatarios")})
            w.insert(nombre, [this, nombre](QWidget *) -> QWidget * {
                // The null return means that no window is created, so nothing modal can hold up
                // the test.
                m_llamadas << nombre + QLatin1Char(':') + entorno().registroActual.Nota;
                return nullptr;
            });
        manejadores().cancelar.insert(QStringLiteral("NOTASCLIENTE"), [this](QWidget *) {
            m_llamadas << QStringLiteral("bajas");
            return true;
        });
        manejadores().borrar.insert(QStringLiteral("NOTASCLIENTE"), [this](QWidget *) {
            m_llamadas << QStringLiteral("borrar");
            return true;
        });
        // The actions table is shared with the invoice list, so both sets of entries are filled.
        // The invoice ones log names of their own, such as "timbrar-factura", so a note operation
        // wired to the wrong entry shows up as a difference in the log.
        AccionesFacturas &a = accionesFacturas();
        a.timbrarNota = [this](const QString &clave, VentanaLista &) {
            m_llamadas << QStringLiteral("timbrar:") + clave;
            return true;
        };
        a.cancelarFolioFiscalNota = [this](VentanaLista &) { m_llamadas << QStringLiteral("cancelar"); };
        // The bool is written as 0 or 1, and the mark goes last, so an empty mark leaves a
        // trailing colon. The expected strings in the tests depend on this exact layout.
        a.verNota = [this](const QString &clave, int formato, bool pdf, const QString &marca) {
            m_llamadas << QStringLiteral("ver:%1:%2:%3:%4").arg(clave).arg(formato).arg(pdf).arg(marca);
            return true;
        };
        a.abrirArchivo = [this](const QString &archivo) { m_llamadas << QStringLiteral("abrir:") + archivo; };
        // The invoice list's own hand-overs are never reached from here.
        a.timbrar = [this](const QString &, VentanaLista &) {
            m_llamadas << QStringLiteral("timbrar-factura");
            return true;
        };
        a.cancelarFolioFiscal = [this](VentanaLista &) { m_llamadas << QStringLiteral("cancelar-factura"); };
        a.verFactura = [this](const QString &, int, bool, const QString &) {
            m_llamadas << QStringLiteral("ver-factura");
            return true;
        };
    }

private Q_SLOTS:
    // The order matters. The session comes first because the rest writes to its database; the
    // tables are copied before anything here changes them; and instalarRegistro runs after
    // InstalarVentas, so the recorders replace whatever is registered under the same names.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_antes = manejadores();
        m_accionesAntes = accionesFacturas();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.sesion.Contrasena = QStringLiteral("clave juan");
        e.carpetas.Xml = m_carpeta.path();
        // Panel 5 supplies the year of the notes listed. Other panels answer an empty text.
        // marcado() replaces this function to follow the date of its own note.
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        // The last searched text and the current mail document are process-wide, so they are
        // emptied here; otherwise a search in an earlier test would turn up as the proposal in
        // this one.
        AyudaPrograma().TextoBuscado.clear();
        CorreoDocumentoActual() = CorreoDocumento{};
        InstalarVentas();
        // Agent 9 belongs to client 3 alone, so a search by agent 9 can only return that client's
        // notes. Clients 1 and 5 share agent 1 but differ in number, which keeps the search by
        // client distinct from the one by agent.
        ClientePrueba(bd(), 1, {{"agente", 1}});
        ClientePrueba(bd(), 3, {{"agente", 9}});
        ClientePrueba(bd(), 5, {{"agente", 1}});
        m_llamadas.clear();
        instalarRegistro();
    }

    // Qt Test runs this after each test, also after a failed one, so the tables are restored even
    // when a check returned early. The session goes last, once the entries that reach it through
    // this object have been replaced.
    void cleanup()
    {
        manejadores() = m_antes;
        accionesFacturas() = m_accionesAntes;
        OlvidarEmisiones();
        m_sesion.reset();
    }

    // ---------------------------------------------------------------- keys

    void teclas_data()
    {
        // The rows come in pairs around the modifiers. A search key must come without any: F2 asks
        // and Shift+F2 does nothing. The Ctrl operations tolerate an extra modifier, as
        // Ctrl+Shift+T still stamps. Del is split by Ctrl alone: Shift+Del cancels like Del,
        // Ctrl+Del deletes.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("llamada");  // what it started; empty: nothing
        QTest::addColumn<QString>("pregunta"); // the search prompt shown
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        const struct
        {
            const char *nombre;
            int tecla, modificadores;
            const char *llamada, *pregunta;
        } filas[] = {
            {"insert", Qt::Key_Insert, 0, "FrmNotasClienteA:", ""},
            {"enter", Qt::Key_Return, 0, "FrmNotasClienteC:1-NC", ""},
            {"enter-teclado", Qt::Key_Enter, 0, "FrmNotasClienteC:1-NC", ""},
            {"supr", Qt::Key_Delete, 0, "bajas", ""},
            {"shift-supr", Qt::Key_Delete, shift, "bajas", ""},
            {"ctrl-supr", Qt::Key_Delete, ctrl, "borrar", ""},
            {"f2", Qt::Key_F2, 0, "", "Número de Folio a Buscar"},
            {"shift-f2", Qt::Key_F2, shift, "", ""},
            {"f3", Qt::Key_F3, 0, "", "Número del Cliente a Buscar"},
            {"ctrl-f3", Qt::Key_F3, ctrl, "", ""},
            {"f4", Qt::Key_F4, 0, "", "Número del Agente a Buscar"},
            {"alt-f4", Qt::Key_F4, alt, "", ""},
            {"f6", Qt::Key_F6, 0, "", "Factura a Buscar"},
            {"ctrl-f6", Qt::Key_F6, ctrl, "", ""},
            {"f7", Qt::Key_F7, 0, "", "Código a Buscar"},
            {"shift-f7", Qt::Key_F7, shift, "", ""},
            {"ctrl-f9", Qt::Key_F9, ctrl, "MDIInicioFormato:", ""},
            {"f9", Qt::Key_F9, 0, "", ""},
            {"ctrl-1", Qt::Key_1, ctrl, "ver:1-NC:1:0:", ""},
            {"ctrl-2", Qt::Key_2, ctrl, "ver:1-NC:2:0:", ""},
            {"ctrl-3-sin-pdf", Qt::Key_3, ctrl, "", ""},
            {"ctrl-t", Qt::Key_T, ctrl, "timbrar:1-NC", ""},
            {"ctrl-shift-t", Qt::Key_T, ctrl | shift, "timbrar:1-NC", ""},
            {"t", Qt::Key_T, 0, "", ""},
            {"ctrl-x", Qt::Key_X, ctrl, "cancelar", ""},
            {"ctrl-alt-x", Qt::Key_X, ctrl | alt, "cancelar", ""},
            {"ctrl-i", Qt::Key_I, ctrl, "MDIInicioDestinatarios:1-NC", ""},
            {"ctrl-b", Qt::Key_B, ctrl, "MDIInicioFiltrar:", ""},
        };
        for (const auto &f : filas)
            QTest::newRow(f.nombre) << f.tecla << f.modificadores << QString::fromUtf8(f.llamada)
                                    << QString::fromUtf8(f.pregunta);
    }

    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, llamada);
        QFETCH(QString, pregunta);
        nota(QStringLiteral("1-NC"), 1, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // Opening the list may have set the current note. With it emptied, a key that expects
        // "1-NC" proves that its own operation filled it in, and Insert, which needs no note, is
        // expected to log nothing after the colon.
        entorno().registroActual.Nota.clear();
        ui().limpiar();
        if (!pregunta.isEmpty())
            ui().escribir(QString());
        // The key goes to the grid, the widget that has the focus in real use, so its own key
        // handling is exercised before the window's.
        QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QCOMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        // Only input prompts are gathered, in the order shown. A key that should not search is
        // compared against the empty text, so an unexpected prompt fails here even though nothing
        // was logged.
        QStringList preguntas;
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            if (m.clase == InterfazGuion::Clase::Entrada)
                preguntas << m.texto;
        QCOMPARE(preguntas.join(QLatin1Char('|')), pregunta);
        QCOMPARE(ui().faltantes(), 0);
        // A key that is not handled must not close the list either; Alt+F4 is the case at risk,
        // since platforms commonly use it to close a window.
        QVERIFY(v->isVisible());
    }

    // Esc closes; Ctrl+Space sorts (the current column's field, the second
    // time the other way round).
    void cierreYOrden()
    {
        nota(QStringLiteral("1-NC"), 1, kHoy);
        nota(QStringLiteral("2-NC"), 2, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // The sort takes the column of the current cell, so the cell is moved to folio first. The
        // list opens as 1-NC, 2-NC; the first sort is ascending and the second reverses it, which
        // is why the check expects 2-NC on top.
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), IndiceColumna(*v, QStringLiteral("folio")));
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        v->Fg1->leerTodo();
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        v->Fg1->leerTodo();
        QCOMPARE(claves(*v), (QStringList{"2-NC", "1-NC"}));
        QTest::keyClick(v->Fg1, Qt::Key_Escape);
        QVERIFY(!v->isVisible());
    }

    // The toolbar as the list definition numbers it, with its drop-downs.
    void barra()
    {
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        const QStringList textos{"Altas", "Bajas", "Cambios", "",        "Copiar", "Timbrar",
                                 "Ver",   "Pdf",   "Enviar",  "Factura", "",       "Cerrar"};
        // Buttons count from 1 and the text list from 0, so button 3 is compared with
        // textos.at(2), "Cambios". Separators use up a number too and have an empty text: they are
        // buttons 4 and 11, and 12 is the last one.
        for (int b = 1; b <= textos.size(); ++b)
            QCOMPARE(v->boton(b)->text(), textos.at(b - 1));
        QVERIFY(!v->boton(13));
        const auto items = [&](int b) {
            QStringList r;
            for (QAction *a : v->boton(b)->menu()->actions())
                r << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return r;
        };
        QCOMPARE(items(2), QStringList{"Borrar"});
        QCOMPARE(items(6), QStringList{"CANCELAR Folio Fiscal / UUID"});
        QCOMPARE(items(7), QStringList{"Diseño"});
        QCOMPARE(items(8), (QStringList{"Pdf &Normal", "Pdf &Copia", "Pdf &Original", "-", "Pdf &Abrir"}));
        QCOMPARE(items(10), QStringList{"Código"});
        QCOMPARE(v->boton(6)->toolTip(), QStringLiteral("Ctrl-T, Ctrl-X"));
        QVERIFY(!v->boton(8)->toolTip().contains(QStringLiteral("Ctrl")));
        // The drop-down items run their operations.
        nota(QStringLiteral("1-NC"), 1, kHoy);
        // The list was opened without notes, so it has to be loaded again to see the one just
        // written. Rows may arrive after the call returns, hence the wait before a cell is chosen
        // for the operations that need a current note.
        RecargarForma(*v);
        QTRY_VERIFY(v->tieneFilaDeDatos());
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), 1);
        // Two file dialogs follow, one for Pdf &Copia and one for Pdf &Abrir, so two empty choices
        // are queued beforehand. An empty choice opens nothing, which is why the log below has no
        // "abrir:" entry.
        ui().elegirRuta(QString()).elegirRuta(QString());
        for (int b : {2, 6, 7})
            v->boton(b)->menu()->actions().first()->trigger();
        v->boton(8)->menu()->actions().at(1)->trigger();
        v->boton(8)->menu()->actions().last()->trigger();
        QCOMPARE(m_llamadas, (QStringList{"borrar", "cancelar", "ver:1-NC:2:0:", "ver:1-NC:1:1:Copia"}));
        QCOMPARE(ui().faltantes(), 0);
    }

    // ---------------------------------------------------------------- guards

    // Each operation does nothing on a disabled button, on an empty list
    // where it needs a row, and (where it has one) on a refused password.
    void guardas_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("caso"); // boton, vacia, contrasena
        // Each operation yields a disabled-button case, and the two flags add the others: fila
        // when it needs a current row, contrasena when its button's password applies. Altas has
        // neither and gives one case; timbrar has both and gives three. A new operation needs its
        // row here and its entry in the table inside guardas().
        const struct
        {
            const char *operacion;
            int boton;
            bool fila;
            bool contrasena;
        } ops[] = {
            {"altas", 1, false, false},   {"cambios", 3, true, false}, {"bajas", 2, true, true},
            {"borrar", 2, true, true},    {"copiar", 5, true, true},   {"timbrar", 6, true, true},
            {"cancelar", 6, true, true},  {"ver", 7, true, true},      {"diseno", 7, true, true},
            {"pdf", 8, true, true},       {"abrir", 8, true, true},    {"enviar", 9, true, true},
            {"factura", 10, false, true}, {"codigo", 10, false, true},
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
        // One character per toolbar button, "1" for enabled. Button n sits at position n - 1, so
        // switching off Timbrar, button 6, gives "111110111111".
        QString permisos(12, QLatin1Char('1'));
        QString seguridad;
        if (caso == QLatin1String("boton"))
            permisos[boton - 1] = QLatin1Char('0');
        // The security text has one line per button, in order, so the lines before the tested one
        // are filled in to reach its place. For button 2 the result is "|0||0" followed by
        // "|1||0", the 1 being what asks for the password.
        if (caso == QLatin1String("contrasena")) {
            for (int n = 1; n < boton; ++n)
                seguridad += QStringLiteral("|0||0\n");
            seguridad += QStringLiteral("|1||0\n");
        }
        if (caso != QLatin1String("vacia"))
            nota(QStringLiteral("1-NC"), 1, kHoy);
        definirLista(permisos, seguridad);
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        // The lambdas hold the window by reference and are called while it is still open. The
        // operations are called directly, not through keys or buttons, so it is the guard inside
        // each method that stops them and not a disabled button.
        const QHash<QString, std::function<void()>> operaciones = {
            {"altas", [&] { v->AbrirAltas(); }},
            {"cambios", [&] { v->AbrirCambios(); }},
            {"bajas", [&] { v->DarDeBaja(); }},
            {"borrar", [&] { v->BorrarRegistro(); }},
            {"copiar", [&] { v->CopiarSeleccion(); }},
            {"timbrar", [&] { v->Timbrar(); }},
            {"cancelar", [&] { v->CancelarFolioFiscal(); }},
            {"ver", [&] { v->VerNota(1); }},
            {"diseno", [&] { v->VerNota(2); }},
            {"pdf", [&] { v->Pdf(QString()); }},
            {"abrir", [&] { v->Pdf(QStringLiteral("*")); }},
            {"enviar", [&] { v->Enviar(); }},
            {"factura", [&] { v->BuscarFactura(); }},
            {"codigo", [&] { v->BuscarCodigo(); }},
        };
        // A known text on the clipboard, because a copy that slips past its guard leaves no entry
        // in the log and would only be noticed by this text changing.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        {
            // One refusal is queued for the password prompt. In the password case it must be used
            // up, leaving 0. In the other two cases 1 must remain: a disabled button or an empty
            // list has to stop the operation before the user is asked for a password.
            RespuestasPermisos r({kEscPermisos});
            operaciones.value(operacion)();
            QCOMPARE(r.sobrantes(), caso == QLatin1String("contrasena") ? 0 : 1);
        }
        QCOMPARE(m_llamadas, QStringList{});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // The guard passed, each operation hands over the current note.
    void operacionesConFila()
    {
        nota(QStringLiteral("1-NC"), 1, kHoy);
        nota(QStringLiteral("2-NC"), 2, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // The second note is chosen on purpose: an operation that took the first row instead of
        // the current one would hand over 1-NC and fail.
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("2-NC")), 1);
        v->AbrirCambios();
        v->Timbrar();
        v->VerNota(1);
        v->CopiarSeleccion();
        QCOMPARE(m_llamadas, (QStringList{"FrmNotasClienteC:2-NC", "timbrar:2-NC", "ver:2-NC:1:0:"}));
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("2-NC")));
    }

    // The hand-overs not there yet say so, and nothing more.
    void sinManejadores()
    {
        nota(QStringLiteral("1-NC"), 1, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // Default-constructed entries are empty functions. Each of the four calls below must test
        // its entry before using it, since calling an empty std::function throws. Pdf without a
        // print routine also stops at the message, so exactly four texts are expected and no file
        // dialog.
        accionesFacturas() = AccionesFacturas{};
        ui().limpiar();
        v->Timbrar();
        v->CancelarFolioFiscal();
        v->VerNota(1);
        v->Pdf(QString());
        QCOMPARE(ui().textos(), QStringList(4, QStringLiteral("Disponible próximamente")));
    }

    // ---------------------------------------------------------------- searches

    void busquedaNumerica_data()
    {
        // The note 7-NB belongs to 2025, so finding it shows that these searches are not limited
        // to the year shown. The number is taken from the digits of the answer: "folio 7."
        // searches 7, and "abc", with none, gives no rows. An empty answer leaves the list alone
        // and "*" brings back the year's notes.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        const int f2 = Qt::Key_F2, f3 = Qt::Key_F3, f4 = Qt::Key_F4;
        QTest::newRow("folio-otro-anio") << f2 << "7" << QStringList{"7-NB", "7-NC"};
        QTest::newRow("folio-con-texto") << f2 << "folio 7." << QStringList{"7-NB", "7-NC"};
        QTest::newRow("folio-sin-digitos") << f2 << "abc" << QStringList{};
        QTest::newRow("folio-vacia") << f2 << "" << QStringList{"1-NC", "7-NC"};
        QTest::newRow("folio-estrella") << f2 << "*" << QStringList{"1-NC", "7-NC"};
        QTest::newRow("cliente") << f3 << "5" << QStringList{"7-NB"};
        QTest::newRow("agente") << f4 << "9" << QStringList{"7-NC"};
    }

    void busquedaNumerica()
    {
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        nota(QStringLiteral("1-NC"), 1, kHoy);
        // Folio 7 is used twice, for client 3 in 2026 and client 5 in 2025. That lets the folio
        // search return two notes while the client and agent searches return one each.
        nota(QStringLiteral("7-NC"), 7, kHoy, "CFDI", QString(), "ALTA", 3);
        nota(QStringLiteral("7-NB"), 7, QDate(2025, 5, 1), "CFDI", QString(), "ALTA", 5);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(claves(*v), (QStringList{"1-NC", "7-NC"}));
        // Confirms that the first note is coloured before the search; without this, finding plain
        // rows afterwards would prove nothing.
        QVERIFY(marcada(*v->Fg1, v->Fg1->filasFijas()));
        AyudaPrograma().TextoBuscado = QStringLiteral("antes");
        ui().escribir(respuesta);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        v->Fg1->leerTodo();
        QTEST(claves(*v), "esperadas");
        // The answer is remembered as typed, not as the number read from it, and an empty one
        // replaces the earlier text as well.
        QCOMPARE(AyudaPrograma().TextoBuscado, respuesta);
        // No marking follows a search: the same-day CFDI notes stay plain.
        if (!respuesta.isEmpty()) {
            QVERIFY(!v->marca()->activa());
            for (int f = v->Fg1->filasFijas(); f < v->Fg1->filas(); ++f)
                QVERIFY(!marcada(*v->Fg1, f));
        }
    }

    // The prompt proposes the last text searched in any list.
    void propuesta()
    {
        // The proposal is set after the window opens, so it must be read when the prompt is shown.
        // The empty answer then overwrites it, which the last check confirms.
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        AyudaPrograma().TextoBuscado = QStringLiteral("15-A");
        ui().escribir(QString());
        QTest::keyClick(v->Fg1, Qt::Key_F6);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(ui().ultimo().propuesta, QStringLiteral("15-A"));
        QCOMPARE(AyudaPrograma().TextoBuscado, QString());
    }

    void busquedaSinColumna_data()
    {
        // F6 reports the missing column in its own words, different from those of the other four
        // keys, so the messages are kept per key instead of being built from a column name.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("folio") << int(Qt::Key_F2) << "No se encuentra la columna [folio]";
        QTest::newRow("cliente") << int(Qt::Key_F3) << "No se encuentra la columna [cliente]";
        QTest::newRow("agente") << int(Qt::Key_F4) << "No se encuentra la columna [agente]";
        QTest::newRow("factura") << int(Qt::Key_F6) << "No se encuentra la columna de nota";
        QTest::newRow("codigo") << int(Qt::Key_F7) << "No se encuentra la columna [nota]";
    }

    void busquedaSinColumna()
    {
        QFETCH(int, tecla);
        nota(QStringLiteral("1-NC"), 1, kHoy);
        // The select leaves out the columns the five searches depend on. The order is emptied as
        // well, because the default one names nota, which this list does not show.
        definirLista(QString(), QString(), QStringLiteral("select serie, fecha, periodo from [notas cliente]"),
                     QString());
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        // A single item shown means the error came instead of the search prompt, not after it: the
        // column is checked before the user is asked for anything.
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
    }

    void busquedaLineas_data()
    {
        // F6 looks for the text anywhere in the invoice, so "15" also finds "115%-B"; F7 wants the
        // whole code, so "P" does not find "P-1". A percent sign is taken literally: "5%" finds
        // only "115%-B", while as a wildcard it would also match "15-A". An apostrophe must reach
        // the database as plain text and find nothing.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        const int f6 = Qt::Key_F6, f7 = Qt::Key_F7;
        QTest::newRow("factura-contiene") << f6 << "15" << QStringList{"1-NC", "2-NC", "3-NB"};
        QTest::newRow("factura-otro-anio") << f6 << "15-A" << QStringList{"1-NC", "3-NB"};
        QTest::newRow("porcentaje-literal") << f6 << "5%" << QStringList{"2-NC"};
        QTest::newRow("guion-bajo-literal") << f6 << "A_B" << QStringList{"3-NB"};
        QTest::newRow("apostrofo") << f6 << "o'neil" << QStringList{};
        QTest::newRow("codigo") << f7 << "P-1" << QStringList{"1-NC", "3-NB"};
        QTest::newRow("codigo-exacto") << f7 << "P" << QStringList{};
        QTest::newRow("vacia") << f7 << "" << QStringList{"1-NC", "2-NC"};
        QTest::newRow("estrella") << f6 << "*" << QStringList{"1-NC", "2-NC"};
    }

    void busquedaLineas()
    {
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        nota(QStringLiteral("1-NC"), 1, kHoy);
        nota(QStringLiteral("2-NC"), 2, kHoy.addDays(-1));
        nota(QStringLiteral("3-NB"), 3, QDate(2025, 1, 2));
        // Two lines with the same invoice and code on one note: the search has to list 1-NC once,
        // not once per matching line.
        linea(QStringLiteral("1-NC"), 1, QStringLiteral("15-A"), QStringLiteral("P-1"));
        linea(QStringLiteral("1-NC"), 2, QStringLiteral("15-A"), QStringLiteral("P-1"));
        linea(QStringLiteral("2-NC"), 1, QStringLiteral("115%-B"), QStringLiteral("P-2"));
        linea(QStringLiteral("3-NB"), 1, QStringLiteral("215-A_B"), QStringLiteral("P-1"));
        linea(QStringLiteral("3-NB"), 2, QStringLiteral("15-AXB"), QStringLiteral("P-3"));
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        ui().escribir(respuesta);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        v->Fg1->leerTodo();
        QTEST(claves(*v), "esperadas");
        // An empty answer cancels the search and keeps the loaded list with its colours, so the
        // checks for unmarked rows do not apply.
        if (respuesta.isEmpty())
            return;
        // Neither search marks its rows, "*" included.
        QVERIFY(!v->marca()->activa());
        for (int f = v->Fg1->filasFijas(); f < v->Fg1->filas(); ++f)
            QVERIFY(!marcada(*v->Fg1, f));
    }

    // ---------------------------------------------------------------- marking

    void marcado_data()
    {
        // Days are subtracted from today, so -1 is tomorrow. An unstamped live CFDI note is red
        // when dated before today and yellow from today on. A uuid, the BAJA status or another
        // scheme leaves it plain, and the scheme is compared with its case, since "CFDi" does not
        // count.
        QTest::addColumn<int>("dias"); // before today
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<QColor>("texto");
        // A default QColor is invalid, and the test reads that as a row that must carry neither
        // marking colour.
        const QColor nada;
        QTest::newRow("ayer") << 1 << "CFDI"
                              << ""
                              << "ALTA" << kRojo << kBlanco;
        QTest::newRow("hace-un-mes") << 30 << "CFDI"
                                     << ""
                                     << "ALTA" << kRojo << kBlanco;
        QTest::newRow("hoy") << 0 << "CFDI"
                             << ""
                             << "ALTA" << kAmarillo << kNegro;
        QTest::newRow("manana") << -1 << "CFDI"
                                << ""
                                << "ALTA" << kAmarillo << kNegro;
        QTest::newRow("timbrada") << 1 << "CFDI"
                                  << "0A1B-2C"
                                  << "ALTA" << nada << nada;
        QTest::newRow("baja") << 1 << "CFDI"
                              << ""
                              << "BAJA" << nada << nada;
        QTest::newRow("cfd") << 1 << "CFD"
                             << ""
                             << "ALTA" << nada << nada;
        QTest::newRow("cbb") << 1 << "CBB"
                             << ""
                             << "ALTA" << nada << nada;
        QTest::newRow("nota") << 0 << "NOTA"
                              << ""
                              << "ALTA" << nada << nada;
        QTest::newRow("cfdi-minusculas") << 1 << "CFDi"
                                         << ""
                                         << "ALTA" << nada << nada;
    }

    void marcado()
    {
        QFETCH(int, dias);
        QFETCH(QString, esquema);
        QFETCH(QString, uuid);
        QFETCH(QString, status);
        QFETCH(QColor, fondo);
        QFETCH(QColor, texto);
        nota(QStringLiteral("1-NC"), 1, kHoy.addDays(-dias), esquema, uuid, status);
        definirLista();
        // The panel year follows the note's date, so the note stays within the year listed
        // whatever offset a row uses. The year is computed once, when the lambda is created.
        manejadores().textoPanel = [y = kHoy.addDays(-dias).year()](int panel) {
            return panel == 5 ? QString::number(y) : QString();
        };
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(claves(*v), QStringList{"1-NC"});
        const int f = v->Fg1->filasFijas();
        // Column 0 stays out of the marking, so the loop below starts at 1.
        QVERIFY(!v->Fg1->colorFondo(f, 0).isValid() || v->Fg1->colorFondo(f, 0) != kRojo);
        for (int c = 1; c < v->Fg1->columnas(); ++c) {
            if (fondo.isValid()) {
                QCOMPARE(v->Fg1->colorFondo(f, c), fondo);
                QCOMPARE(v->Fg1->colorTexto(f, c), texto);
            } else {
                QVERIFY(!marcada(*v->Fg1, f));
            }
        }
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // A list without uuid colours nothing; without status no note counts as
    // cancelled; a date that is no date stops the marking with its message
    // and leaves the list usable.
    void marcadoSinColumnas_data()
    {
        // The third case replaces the date by the scheme, so the column called fecha holds the
        // text "CFDI". The marking must give one message for the whole list, not one per row, and
        // leave both notes uncoloured.
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<bool>("baja"); // the cancelled note is red
        QTest::addColumn<bool>("alta"); // the live note is red
        QTest::addColumn<int>("mensajes");
        QTest::newRow("completa") << kSentencia << false << true << 0;
        QTest::newRow("sin-uuid") << "select nota, folio, fecha, esquema, status, periodo from [notas cliente]" << false
                                  << false << 0;
        QTest::newRow("sin-status") << "select nota, folio, fecha, esquema, uuid, periodo from [notas cliente]" << true
                                    << true << 0;
        QTest::newRow("fecha-no-es-fecha")
            << "select nota, folio, esquema as fecha, esquema, uuid, status, periodo from [notas cliente]" << false
            << false << 1;
    }

    void marcadoSinColumnas()
    {
        QFETCH(QString, sentencia);
        QFETCH(bool, baja);
        QFETCH(bool, alta);
        QFETCH(int, mensajes);
        // Both notes are three days old and unstamped and differ only in status. With the status
        // column the cancelled one stays plain; without it, it turns red like the other.
        nota(QStringLiteral("1-NC"), 1, kHoy.addDays(-3), "CFDI", QString(), "BAJA");
        nota(QStringLiteral("2-NC"), 2, kHoy.addDays(-3));
        definirLista(QString(), QString(), sentencia);
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(claves(*v), (QStringList{"1-NC", "2-NC"}));
        QCOMPARE(v->Fg1->colorFondo(filaDe(*v, QStringLiteral("1-NC")), 1) == kRojo, baja);
        QCOMPARE(v->Fg1->colorFondo(filaDe(*v, QStringLiteral("2-NC")), 1) == kRojo, alta);
        // Waits for the expected count because the message may be shown after the window has
        // opened.
        QTRY_COMPARE(int(ui().mostrados().size()), mensajes);
        if (mensajes)
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("2-NC")), 1);
        v->AbrirCambios();
        QCOMPARE(m_llamadas, QStringList{"FrmNotasClienteC:2-NC"});
    }

    // The rows read as the user scrolls are marked as they arrive; a row
    // rewritten by another window keeps its colours; a sort reads the rows
    // again without marking them, until F5 loads and marks them again.
    void marcadoSoloAlCargar()
    {
        // Odd numbers are dated yesterday and even ones today, so red and yellow rows alternate.
        // The number is padded to three digits so that ordering the keys as text matches their
        // numeric order: 001-NC is first and 060-NC last.
        for (int i = 1; i <= 60; ++i)
            nota(QStringLiteral("%1-NC").arg(i, 3, 10, QLatin1Char('0')), i, kHoy.addDays(-(i % 2)));
        definirLista();
        // The window is built by hand here because the batch size has to be set before it is
        // shown. The fixed clock is declared before the window and so outlives it; rows are marked
        // as they are read, which goes on well after opening.
        const RelojFijo reloj(kHoy);
        auto v = std::make_unique<FrmNotasCliente>();
        v->Fg1->fijarLoteLectura(10);
        // Attached before show, as the signal may be emitted during it. The check that follows
        // therefore accepts a signal already received and waits up to ten seconds only when there
        // is none yet.
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        v->show();
        QVERIFY(!espia.isEmpty() || espia.wait(10000));
        // Proves that rows are still to be read. If all 60 were already in, leerTodo would add
        // nothing and the marking of rows that arrive later would go untested.
        QVERIFY(v->Fg1->filas() - v->Fg1->filasFijas() < 60);
        QVERIFY(v->marca()->activa());
        v->Fg1->leerTodo();
        const int ultima = v->Fg1->filas() - 1;
        QCOMPARE(v->Fg1->colorFondo(ultima, 1), kAmarillo); // 060-NC, today
        QCOMPARE(v->Fg1->colorFondo(ultima - 1, 1), kRojo);

        // Stamped elsewhere and rewritten: the row keeps its yellow.
        bd().ejecutar(QStringLiteral("update [notas cliente] set uuid = 'U-1' where nota = '060-NC'"));
        v->Fg1->fijarCelda(ultima, 1);
        ActualizarFila(*v, CondicionLista{QStringLiteral("nota"), QStringLiteral("="), QStringLiteral("060-NC")},
                       false);
        // The new uuid proves that the row was really read again, so the yellow checked next is
        // the old colour kept and not a row left untouched.
        QCOMPARE(v->Fg1->texto(ultima, IndiceColumna(*v, QStringLiteral("uuid"))), QStringLiteral("U-1"));
        QCOMPARE(v->Fg1->colorFondo(ultima, 1), kAmarillo);

        // Sorting reads the rows again, which is when the marking goes off. The rows still waiting
        // to be read must come in plain too, so they are all read before the check.
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), IndiceColumna(*v, QStringLiteral("folio")));
        QTest::keyClick(v->Fg1, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(!v->marca()->activa());
        v->Fg1->leerTodo();
        for (int f = v->Fg1->filasFijas(); f < v->Fg1->filas(); ++f)
            QVERIFY(!marcada(*v->Fg1, f));

        QTest::keyClick(v->Fg1, Qt::Key_F5);
        // The load started by F5 may finish later, so the test waits for the marking to be active
        // before reading the rest. After it, 060-NC is judged on its stored data: it now has a
        // uuid and loses the yellow it had kept.
        QTRY_VERIFY(v->marca()->activa());
        v->Fg1->leerTodo();
        QCOMPARE(v->Fg1->colorFondo(v->Fg1->filasFijas(), 1), kRojo); // 001-NC
        QVERIFY(!marcada(*v->Fg1, filaDe(*v, QStringLiteral("060-NC"))));
    }

    // ---------------------------------------------------------------- context menu

    void menuContextual_data()
    {
        // The item is its place in the context menu, and filasQuedan the rows left in the grid
        // afterwards. Item 5 takes the row off the list without calling any hand-over, so one of
        // the two rows is left and the log stays empty.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("llamada");
        QTest::addColumn<int>("filasQuedan");
        QTest::newRow("altas") << 1 << "FrmNotasClienteA:" << 2;
        QTest::newRow("bajas") << 2 << "bajas" << 2;
        QTest::newRow("cambios") << 3 << "FrmNotasClienteC:1-NC" << 2;
        QTest::newRow("quitar") << 5 << "" << 1;
        QTest::newRow("buscar") << 7 << "MDIInicioFiltrar:" << 2;
        QTest::newRow("copiar") << 8 << "" << 2;
    }

    void menuContextual()
    {
        QFETCH(int, item);
        QFETCH(QString, llamada);
        QFETCH(int, filasQuedan);
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        nota(QStringLiteral("1-NC"), 1, kHoy);
        nota(QStringLiteral("2-NC"), 2, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        entorno().registroActual.Nota.clear();
        bool elegido = false;
        // Queued before the right click because the menu runs its own event loop inside that
        // click, which does not return until the menu closes. The timer fires within that loop,
        // finds the open menu and clicks the item. If no menu is open, elegido stays false and the
        // test fails instead of hanging.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            elegido = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ItemMenuContextual(item)).center());
        });
        // The position comes from the grid's own layout and is given in viewport coordinates, the
        // ones the click on the viewport needs.
        const QRect celda = v->Fg1->visualRect(v->Fg1->model()->index(0, 0));
        QTest::mouseClick(v->Fg1->viewport(), Qt::RightButton, Qt::NoModifier, celda.center());
        QVERIFY(elegido);
        QTRY_COMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        QCOMPARE(claves(*v).size(), filasQuedan);
        if (item == 8)
            QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("1-NC")));
    }

    // ---------------------------------------------------------------- Pdf

    void pdf_data()
    {
        // A successful print leads to the file dialog, and the chosen file is opened; an empty
        // choice opens nothing. When the print routine answers false, the dialog is not shown at
        // all. The mark "*" skips printing and goes straight to the dialog.
        QTest::addColumn<QString>("marca");
        QTest::addColumn<bool>("impresa");    // what the print routine answers
        QTest::addColumn<QString>("elegida"); // the file chosen in the dialog
        QTest::addColumn<QStringList>("llamadas");
        QTest::addColumn<bool>("dialogo");
        QTest::newRow("normal") << "" << true << "x.pdf" << QStringList{"ver:15-A:1:1:", "abrir:x.pdf"} << true;
        QTest::newRow("copia") << "Copia" << true << "x.pdf" << QStringList{"ver:15-A:1:1:Copia", "abrir:x.pdf"}
                               << true;
        QTest::newRow("original") << "Original" << true << "" << QStringList{"ver:15-A:1:1:Original"} << true;
        QTest::newRow("sin-pdf") << "" << false << "" << QStringList{"ver:15-A:1:1:"} << false;
        QTest::newRow("solo-abrir") << "*" << false << "115-A.xml" << QStringList{"abrir:115-A.xml"} << true;
    }

    void pdf()
    {
        QFETCH(QString, marca);
        QFETCH(bool, impresa);
        QFETCH(QString, elegida);
        QFETCH(bool, dialogo);
        nota(QStringLiteral("15-A"), 15, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // A starting value that no case uses as its mark, so a variant that was written can be
        // told from one left alone.
        CorreoDocumentoActual().VariantePdf = QStringLiteral("antes");
        // Replaces the recorder from init, which answers true whatever the case, with one that
        // logs the same text but answers what the row asks for.
        accionesFacturas().verNota = [this, impresa](const QString &clave, int formato, bool pdf, const QString &m) {
            m_llamadas << QStringLiteral("ver:%1:%2:%3:%4").arg(clave).arg(formato).arg(pdf).arg(m);
            return impresa;
        };
        ui().limpiar();
        if (dialogo)
            ui().elegirRuta(elegida);
        v->Pdf(marca);
        QTEST(m_llamadas, "llamadas");
        QCOMPARE(entorno().registroActual.Nota, QStringLiteral("15-A"));
        // The variant is recorded whenever printing is attempted, even if the routine answers
        // false: the sin-pdf case ends with an empty variant, not "antes". Opening only, with "*",
        // prints nothing and must not change it.
        QCOMPARE(CorreoDocumentoActual().VariantePdf, marca == QLatin1String("*") ? QStringLiteral("antes") : marca);
        QCOMPARE(ui().mostrados().size(), dialogo ? 1 : 0);
        if (dialogo) {
            const InterfazGuion::Mostrado &m = ui().ultimo();
            QCOMPARE(m.clase, InterfazGuion::Clase::AbrirArchivo);
            QCOMPARE(m.titulo, QStringLiteral("Notas de Crédito en Formato Pdf / XML"));
            QCOMPARE(m.propuesta, QStringLiteral("Notas en PDF / XML (*.pdf)(*.xml)|*.pdf;*.xml"));
            QCOMPARE(m.carpeta, m_carpeta.path());
            // The key goes between asterisks, so the dialog offers files that have it anywhere in
            // their name: for 15-A that includes "115-A.xml", the file picked in the solo-abrir
            // case.
            QCOMPARE(m.nombre, QStringLiteral("*15-A*"));
        }
        QCOMPARE(ui().faltantes(), 0);
        // After the dialog the focus has to be back on the grid, or the list's keys would stop
        // working until the user clicks on it.
        QCOMPARE(QApplication::focusWidget(), v->Fg1);
    }

    // ---------------------------------------------------------------- cancel

    // A note cancelled from the list through the real cancel: its invoices
    // get their balances back, its codes their stock, and its row shows it.
    void bajaDesdeLaLista()
    {
        InstalarInventario();
        Entorno &e = entorno();
        e.permisosUsuario.NotasCliente = QStringLiteral("SSS");
        RegistrarEmisionNotaGuion();
        SerieNotaPrueba(bd(), 1, QStringLiteral("NC"), QStringLiteral("CFDI"));
        ClientePrueba(bd(), 7);
        // Stock starts at 0, so the unit returned by the note makes it 1 and the cancel must bring
        // it back to 0.
        ProductoPrueba(bd(), QStringLiteral("P1"), {{"almacen1", 0}});
        FacturaGuardadaPrueba(bd(), 12);
        // Balances are worked out again from the stored documents before they are read, so the two
        // figures kept below are a sound starting point to compare with after the cancel.
        RecalcularSaldosFacturas(bd(), QString());
        RecalcularSaldoCliente(bd(), 7);
        const auto saldo = [&](const QString &sql) { return bd().escalar(sql).toDouble(); };
        const double saldoFactura = saldo(QStringLiteral("select saldo from facturas where factura = '12-A'"));
        const double saldoCliente = saldo(QStringLiteral("select saldo from clientes where numero = 7"));
        NotaSinVentana n;
        n.d = DatosNotaPrueba(QDateTime(kHoy, QTime(10, 0)));
        // One unit at 100 with the 16 percent tax set below totals 116, which is the amount the
        // invoice balance must drop by once the note is saved.
        n.d.Partidas << PartidaNotaPrueba(1, QStringLiteral("12-A"), QStringLiteral("P1"), 1, 100, QStringLiteral("1"));
        ContextoGuardadoNota ctx;
        ctx.bd = bd();
        ctx.sesion.Usuario = QStringLiteral("JUAN");
        ctx.sesion.Tienda = 1;
        ctx.sesion.Equipo = QStringLiteral("CAJA1");
        ctx.empresa.Impuesto = 16;
        ctx.carpetas.Xml = m_carpeta.path();
        QVERIFY(GuardarNotaCliente(ctx, n, true).guardado);
        QCOMPARE(saldo(QStringLiteral("select saldo from facturas where factura = '12-A'")), saldoFactura - 116);
        QCOMPARE(saldo(QStringLiteral("select almacen1 from productos where codigo = 'P1'")), 1.0);

        // The real cancel of the kind the window's name gives.
        manejadores().cancelar.clear();
        // Registers the list operations again once the cancel table has been emptied. The recorder
        // put there by init would otherwise take the call, log "bajas" and leave the database as
        // it was.
        InstalarListas();
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        const int fila = filaDe(*v, QStringLiteral("1-NC"));
        QVERIFY(fila > 0);
        v->Fg1->fijarCelda(fila, 1);
        // The answers are queued before the key is pressed, because the whole cancel, questions
        // and reason window included, runs inside that key press.
        ui().responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        // Set up ahead of the key press for the same reason: the reason window is modal, so it has
        // to be filled in and accepted from within as it opens. The count kept by the object is
        // checked later, to be sure that it opened exactly once.
        AlAbrirse<MDIInicioMotivo> motivo([](MDIInicioMotivo &d) {
            d.Datos->setFocus();
            QTest::keyClicks(d.Datos, QStringLiteral("devuelta por error"));
            QTest::mouseClick(d.Aceptar, Qt::LeftButton);
        });
        QTest::keyClick(v->Fg1, Qt::Key_Delete);
        QCOMPARE(motivo.abiertos, 1);
        QCOMPARE(ui().faltantes(), 0);
        QCOMPARE(bd().escalar(QStringLiteral("select status from [notas cliente] where nota = '1-NC'")).toString(),
                 QStringLiteral("BAJA"));
        QCOMPARE(saldo(QStringLiteral("select saldo from facturas where factura = '12-A'")), saldoFactura);
        QCOMPARE(saldo(QStringLiteral("select saldo from clientes where numero = 7")), saldoCliente);
        QCOMPARE(saldo(QStringLiteral("select almacen1 from productos where codigo = 'P1'")), 0.0);
        // Read from the same row number as before the cancel: the note keeps its place in the list
        // and its status cell has been refreshed without a reload.
        QCOMPARE(v->Fg1->texto(fila, IndiceColumna(*v, QStringLiteral("status"))), QStringLiteral("BAJA"));
    }

    // The list with its drop-downs, pictured when pictures are asked for.
    void captura()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        // The five notes show the marking side by side: yellow for today, red for yesterday, and
        // three plain rows that are stamped, of another scheme or cancelled.
        nota(QStringLiteral("1-NC"), 1, kHoy);
        nota(QStringLiteral("2-NC"), 2, kHoy.addDays(-1));
        nota(QStringLiteral("3-NC"), 3, kHoy.addDays(-1), QStringLiteral("CFDI"), QStringLiteral("UUID-1"));
        nota(QStringLiteral("4-NC"), 4, kHoy.addDays(-2), QStringLiteral("NOTA"));
        nota(QStringLiteral("5-NC"), 5, kHoy.addDays(-2), QStringLiteral("CFDI"), QString(), QStringLiteral("BAJA"));
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        v->resize(1024, 600);
        QVERIFY(v->grab().save(CarpetaCapturas() + QStringLiteral("/notas-lista.png")));
        for (int b : {2, 6, 7, 8, 10}) {
            QMenu *m = v->boton(b)->menu();
            // popup returns at once, unlike exec, so the test can wait for the menu to appear,
            // take its picture and hide it in a straight line.
            m->popup(v->mapToGlobal(QPoint(10, 40)));
            QVERIFY(QTest::qWaitForWindowExposed(m));
            QVERIFY(GuardarImagenMenu(*v, *m, QStringLiteral("/notas-menu%1.png").arg(b)));
            m->hide();
        }
    }

private:
    // A menu is a top-level window of its own and is missing from a picture of the list. The two
    // are grabbed separately and the menu is painted over the list at the distance between their
    // screen positions.
    bool GuardarImagenMenu(QWidget &fondo, QWidget &menu, const QString &archivo)
    {
        QImage imagen = fondo.grab().toImage();
        QPainter p(&imagen);
        p.drawPixmap(menu.mapToGlobal(QPoint(0, 0)) - fondo.mapToGlobal(QPoint(0, 0)), menu.grab());
        // The painter must be finished before the image is saved, as it may still hold the image
        // while active.
        p.end();
        return imagen.save(CarpetaCapturas() + archivo);
    }
};

// The class with Q_OBJECT is declared in this source and not in a header, so the generated moc
// code is included after it, where the full class is known.
VELTRANO_PRUEBA(TstListaNotas)
#include "tst_listanotas.moc"
