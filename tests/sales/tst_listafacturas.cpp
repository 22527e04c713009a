// The invoice list on a real company database of the kind the run asks for,
// offscreen with the scripted ui: its keys and their modifiers, each
// operation's guards, the numeric and product searches, the marking of the
// unstamped invoices with a fixed today, the context menu, and the Pdf and
// Enviar paths with the later subsystems' work scripted through the actions
// table.
#include "capturas.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/definiciones/definiciones.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "sales/instalarventas.h"
#include "sales/listafacturas/accionesfacturas.h"
#include "sales/listafacturas/frmfacturas.h"
#include "sales/listafacturas/marcafacturas.h"
#include "sales/listafacturas/panelmovimientos.h"

#include "filaprueba.h"
#include "listafacturasprueba.h"
#include "respuestaspermisos.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <QtTest>

#include <memory>

namespace {

// The fixed today for every date in these tests. Its year has to agree with the working year
// "2026" that init puts in panel 5 and with the literal 2026-03-09 in marcaDeFactura_data, which
// must be the day before it, so moving this date means moving those too.
const QDate kHoy(2026, 3, 10);
// Red with white text is expected for an unstamped invoice dated before today, yellow with black
// text for one dated today or later.
const QColor kRojo(255, 0, 0), kBlanco(255, 255, 255), kAmarillo(255, 255, 0), kNegro(0, 0, 0);

} // namespace

// Each test follows the same order: insert the invoices, define the list with definirLista, open
// it with abrirLista, then act on the window and compare m_llamadas and the scripted ui. The
// database, the session and the recorders are set up again by init before each test and each data
// row, so no row may count on what another left behind.
class TstListaFacturas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Copies of the two program-wide tables, taken in init and put back in cleanup. The tests
    // overwrite entries with lambdas that capture this or their own locals, and those must not
    // stay in the tables once the test is over.
    Manejadores m_antes;
    AccionesFacturas m_accionesAntes;
    // What the program asked others to do, in order, one entry a call, such as "timbrar:A-1". An
    // unexpected call shows up here as surely as a missing one.
    QStringList m_llamadas;
    // Lives as long as the test object, not one test: init does not renew it, so a file written by
    // one data row is still there for the next.
    QTemporaryDir m_carpeta;

    // Valid only between init and cleanup, since m_sesion is empty outside them; the same goes for
    // ui.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The defaults give an unstamped, uncollected CFDI, which is the kind the list marks. The year
    // of the date goes into periodo, so an invoice dated 2025 stays out of the list while the
    // working year is 2026.
    void factura(const QString &clave, int folio, const QDate &fecha, const QString &esquema = "CFDI",
                 const QString &uuid = QString(), const QString &status = "POR COBRAR", int cliente = 1, int agente = 1)
    {
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{"factura", clave},
                            {"serie", "A"},
                            {"folio", folio},
                            {"cliente", cliente},
                            {"agente", agente},
                            {"fecha", fecha},
                            {"esquema", esquema},
                            {"uuid", uuid},
                            {"status", status},
                            {"periodo", fecha.year()},
                            {"total", 100}});
    }

    // Ties a product line to an invoice by its key, for the searches by code and description.
    // Lines of the same invoice take different item numbers.
    void linea(const QString &clave, int item, const QString &codigo, const QString &descripcion)
    {
        InsertarFilaValida(bd(), QStringLiteral("facturas detalles"),
                           {{"factura", clave},
                            {"item", item},
                            {"codigo", codigo},
                            {"descripcion", descripcion},
                            {"cantidad", 1},
                            {"precio", 10}});
    }

    // Stores the list's definition, so it has to run before abrirLista. With permisos and
    // seguridad empty the operations are open and ask for no password, as teclas relies on. The
    // default sort by key fixes the order of the rows, which lets the tests compare whole lists
    // from claves.
    void definirLista(const QString &permisos = QString(), const QString &seguridad = QString(),
                      const QString &sentencia = QStringLiteral(
                          "select factura, serie, folio, cliente, agente, fecha, esquema, uuid, status, periodo "
                          "from facturas"),
                      const QString &orden = QStringLiteral("[factura] asc"))
    {
        DefinirListaFacturas(bd(), sentencia, permisos, seguridad, orden);
    }

    // The caller owns the window, and it closes with the test. Today is kHoy for the marking done
    // on opening.
    std::unique_ptr<FrmFacturas> abrirLista() { return AbrirListaFacturas(kHoy); }

    // The invoice keys the list shows, in order.
    QStringList claves(FrmFacturas &v)
    {
        QStringList r;
        // The column is looked up by name because its place depends on the select given to
        // definirLista. Only rows already read are in the grid, so a test that may have more to
        // come calls leerTodo first.
        const int c = IndiceColumna(v, QStringLiteral("factura"));
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, c);
        return r;
    }

    // Gives the grid row, counted with the fixed rows, so it can go straight to fijarCelda or
    // colorFondo.
    int filaDe(FrmFacturas &v, const QString &clave)
    {
        const int c = IndiceColumna(v, QStringLiteral("factura"));
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            if (v.Fg1->texto(f, c) == clave)
                return f;
        // A key that the list does not hold is a normal answer: busquedaProducto uses it to skip
        // the colour check of invoices the search left out.
        return -1;
    }

    // What the scripted hand-overs and windows record.
    void instalarRegistro()
    {
        // A reference to the shared table, not a copy: the inserts below replace the entries the
        // program looks up.
        QHash<QString, FabricaVentana> &w = manejadores().ventanas;
        for (const QString &nombre :
             {QStringLiteral("FrmFacturasA"), QStringLiteral("FrmFacturasC"), QStringLiteral("MDIInicioFiltrar"),
              QStringLiteral("MDIInicioFormato"), QStringLiteral("MDIInicioDestinatarios")})
            w.insert(nombre, [this, nombre](QWidget *) -> QWidget * {
                // The current invoice is read at the moment of the call, so the text after the
                // colon proves that the operation set it before opening the window.
                // "FrmFacturasC:A-1" is a change of A-1; "FrmFacturasA:" is a new invoice with no
                // current key.
                m_llamadas << nombre + QLatin1Char(':') + entorno().registroActual.Factura;
                // No window is built; the list has to accept a null one and carry on.
                return nullptr;
            });
        // Answers that the cancellation went through without touching the database, so the row is
        // still listed afterwards; the menu test counts on that. The delete below does the same.
        manejadores().cancelar.insert(QStringLiteral("FACTURAS"), [this](QWidget *) {
            m_llamadas << QStringLiteral("bajas");
            return true;
        });
        manejadores().borrar.insert(QStringLiteral("FACTURAS"), [this](QWidget *) {
            m_llamadas << QStringLiteral("borrar");
            return true;
        });
        AccionesFacturas &a = accionesFacturas();
        a.timbrar = [this](const QString &clave, VentanaLista &) {
            m_llamadas << QStringLiteral("timbrar:") + clave;
            return true;
        };
        a.cancelarFolioFiscal = [this](VentanaLista &) { m_llamadas << QStringLiteral("cancelar"); };
        a.vistaPrevia = [this](const QString &documento, const QString &clave) {
            m_llamadas << QStringLiteral("ver:") + documento + QLatin1Char(':') + clave;
        };
        // The four values are key, format, the pdf flag and the mark. With format 1, the flag true
        // and no mark, A-1 gives "pdf:A-1:1:1:", ending in a bare colon.
        a.verFactura = [this](const QString &clave, int formato, bool pdf, const QString &marca) {
            m_llamadas << QStringLiteral("pdf:%1:%2:%3:%4").arg(clave).arg(formato).arg(pdf).arg(marca);
            return true;
        };
        a.abrirArchivo = [this](const QString &archivo) { m_llamadas << QStringLiteral("abrir:") + archivo; };
        a.enviarCorreo = [this](const CuentaCorreo &, const MensajeCorreo &m) {
            m_llamadas << QStringLiteral("enviar:") + m.adjuntos.join(QLatin1Char(','));
            // An empty text means the mail went; any other text is the failure to show.
            return QString();
        };
    }

private Q_SLOTS:
    void init()
    {
        // Comes first because bd and ui go through it. The tables are copied after it exists and
        // restored before it goes, the reverse order in cleanup.
        m_sesion = std::make_unique<SesionPrueba>();
        m_antes = manejadores();
        m_accionesAntes = accionesFacturas();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.sesion.Contrasena = QStringLiteral("clave juan");
        // The folder in which the Pdf operation must open its file dialog; the pdf test compares
        // it.
        e.carpetas.Xml = m_carpeta.path();
        e.empresa.Empresa = QStringLiteral("ACME");
        e.empresa.De = QStringLiteral("ventas@acme.mx");
        // No server is contacted: enviarCorreo is replaced by a recorder, and these values only
        // fill the account handed to it.
        e.empresa.ServidorSMTP = QStringLiteral("smtp.acme.mx");
        e.empresa.PuertoSMTP = QStringLiteral("587");
        // Panel 5 carries the working year, which limits the list to invoices of that periodo.
        // Without a year matching kHoy the lists in these tests would come out empty.
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        // The last search text and the mail being prepared are shared by the whole program, so
        // they are emptied here to keep one test from feeding the next.
        AyudaPrograma().TextoBuscado.clear();
        CorreoDocumentoActual() = CorreoDocumento{};
        InstalarVentas();
        m_llamadas.clear();
        // Goes after InstalarVentas so that the recorders have the last word on the entries both
        // of them set.
        instalarRegistro();
    }

    void cleanup()
    {
        // Restored while the session still exists, and before the next init copies the tables
        // again; otherwise the recorders of this test would be taken for the original entries.
        manejadores() = m_antes;
        accionesFacturas() = m_accionesAntes;
        m_sesion.reset();
    }

    // ---------------------------------------------------------------- keys

    void teclas_data()
    {
        // Key and modifiers travel as plain int because Qt's enum and flag types would need their
        // own metatypes as columns; teclas turns them back.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("llamada");  // what it started; empty: nothing
        QTest::addColumn<QString>("pregunta"); // the search prompt shown
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        QTest::newRow("insert") << int(Qt::Key_Insert) << 0 << "FrmFacturasA:"
                                << "";
        QTest::newRow("ctrl-insert") << int(Qt::Key_Insert) << ctrl << "FrmFacturasA:"
                                     << "";
        QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "FrmFacturasC:A-1"
                               << "";
        QTest::newRow("enter-teclado") << int(Qt::Key_Enter) << 0 << "FrmFacturasC:A-1"
                                       << "";
        QTest::newRow("supr") << int(Qt::Key_Delete) << 0 << "bajas"
                              << "";
        // Shift makes no difference to Supr, but Ctrl turns the cancellation into a deletion, as
        // the next row shows.
        QTest::newRow("shift-supr") << int(Qt::Key_Delete) << shift << "bajas"
                                    << "";
        QTest::newRow("ctrl-supr") << int(Qt::Key_Delete) << ctrl << "borrar"
                                   << "";
        QTest::newRow("f2") << int(Qt::Key_F2) << 0 << ""
                            << "Número de Folio a Buscar";
        // A modifier the search does not expect must leave it alone: no prompt and no call. Alt+F4
        // and Ctrl+F6 are checked the same way.
        QTest::newRow("shift-f2") << int(Qt::Key_F2) << shift << ""
                                  << "";
        QTest::newRow("f3") << int(Qt::Key_F3) << 0 << ""
                            << "Número del Cliente a Buscar";
        QTest::newRow("f4") << int(Qt::Key_F4) << 0 << ""
                            << "Número del Agente a Buscar";
        QTest::newRow("alt-f4") << int(Qt::Key_F4) << alt << ""
                                << "";
        QTest::newRow("f6") << int(Qt::Key_F6) << 0 << ""
                            << "Código a Buscar";
        QTest::newRow("ctrl-f6") << int(Qt::Key_F6) << ctrl << ""
                                 << "";
        QTest::newRow("f7") << int(Qt::Key_F7) << 0 << ""
                            << "Descripción a Buscar";
        QTest::newRow("ctrl-f9") << int(Qt::Key_F9) << ctrl << "MDIInicioFormato:"
                                 << "";
        // Without Ctrl the key does nothing, so both columns stay empty.
        QTest::newRow("f9") << int(Qt::Key_F9) << 0 << ""
                            << "";
        // Ctrl+1 and Ctrl+2 end in the same preview, with the same document name and key.
        QTest::newRow("ctrl-1") << int(Qt::Key_1) << ctrl << "ver:facturas:A-1"
                                << "";
        QTest::newRow("ctrl-2") << int(Qt::Key_2) << ctrl << "ver:facturas:A-1"
                                << "";
        // Key A-1, format 1, as PDF and with no mark. No "abrir:" follows, because teclas answers
        // the file dialog with no file.
        QTest::newRow("ctrl-3") << int(Qt::Key_3) << ctrl << "pdf:A-1:1:1:"
                                << "";
        QTest::newRow("ctrl-t") << int(Qt::Key_T) << ctrl << "timbrar:A-1"
                                << "";
        QTest::newRow("ctrl-shift-t") << int(Qt::Key_T) << (ctrl | shift) << "timbrar:A-1"
                                      << "";
        QTest::newRow("t") << int(Qt::Key_T) << 0 << ""
                           << "";
        QTest::newRow("ctrl-x") << int(Qt::Key_X) << ctrl << "cancelar"
                                << "";
        // The recorder leaves the mail as init emptied it, not accepted, so the sending stops
        // after the recipients window.
        QTest::newRow("ctrl-i") << int(Qt::Key_I) << ctrl << "MDIInicioDestinatarios:A-1"
                                << "";
        QTest::newRow("ctrl-b") << int(Qt::Key_B) << ctrl << "MDIInicioFiltrar:"
                                << "";
    }

    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, llamada);
        QFETCH(QString, pregunta);
        factura(QStringLiteral("A-1"), 1, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // Cleared after opening, so that a key recorded afterwards can only come from the
        // operation under test.
        entorno().registroActual.Factura.clear();
        // Forgets what was shown while opening; the prompts counted below belong to the key press.
        ui().limpiar();
        // An answer is scripted only where a prompt is expected. The empty one ends the search
        // without changing the list.
        if (!pregunta.isEmpty())
            ui().escribir(QString());
        // Ctrl+3 goes on to the file dialog after printing; an empty path stands for a dialog
        // closed without choosing.
        if (llamada.startsWith(QLatin1String("pdf:")))
            ui().elegirRuta(QString());
        // The key goes to the grid, which holds the focus while a user works in the list, and not
        // to the window.
        QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        // Joining the calls makes one comparison enough for their number and their order: an
        // expected text without a bar means exactly one call, an empty one means none.
        QCOMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        // Only input prompts count here, so a notice of another class would not be mistaken for a
        // search.
        QStringList preguntas;
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            if (m.clase == InterfazGuion::Clase::Entrada)
                preguntas << m.texto;
        QCOMPARE(preguntas.join(QLatin1Char('|')), pregunta);
        QCOMPARE(ui().faltantes(), 0);
    }

    // Ctrl+A opens the panel; Esc closes the window.
    void teclasPanelYCierre()
    {
        factura(QStringLiteral("A-1"), 1, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // The panel starts hidden; without this check the one after Ctrl+A would prove nothing.
        QVERIFY(!v->Frame2->isVisible());
        QTest::keyClick(v->Fg1, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(v->Frame2->isVisible());
        QTest::keyClick(v->Fg1, Qt::Key_Escape);
        // Reading the window after Esc relies on closing only hiding it; the object still belongs
        // to v.
        QVERIFY(!v->isVisible());
    }

    // ---------------------------------------------------------------- guards

    // Each operation does nothing on a disabled button, on an empty list
    // where it needs a row, and (where it has one) on a refused password.
    void guardas_data()
    {
        QTest::addColumn<QString>("operacion");
        // Numbered from 1, as in the permissions string. Several operations share a button: bajas
        // and borrar are both on 2, timbrar and cancelar on 6.
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("caso"); // boton, vacia, contrasena
        // The two flags say which guards an operation has besides its button: whether it needs a
        // current row and whether it may ask for a password.
        const struct
        {
            const char *operacion;
            int boton;
            bool fila;
            bool contrasena;
        } ops[] = {
            {"altas", 1, false, false},  {"cambios", 3, true, false}, {"bajas", 2, true, true},
            {"borrar", 2, true, true},   {"copiar", 5, true, true},   {"timbrar", 6, true, true},
            {"cancelar", 6, true, true}, {"ver", 7, true, true},      {"pdf", 8, true, false},
            {"enviar", 9, true, false},  {"codigo", 10, false, true}, {"descripcion", 10, false, true},
            {"mvtos", 12, false, false},
        };
        // One to three rows come out of each operation. bajas gives bajas-boton, bajas-vacia and
        // bajas-contrasena, while altas has only altas-boton. The thirteen operations make thirty
        // rows: 13 for the button, 9 for the empty list and 8 for the password.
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
        // One character for each button, '1' for enabled; button n is at index n - 1. Switching
        // off button 2 gives "101111111111111".
        QString permisos(15, QLatin1Char('1'));
        QString seguridad;
        if (caso == QLatin1String("boton"))
            permisos[boton - 1] = QLatin1Char('0');
        if (caso == QLatin1String("contrasena")) {
            // The security text has one line for each button, so the lines before the tested one
            // are filled in to reach its place. For button 2 it becomes "|0||0" and then "|1||0",
            // the 1 asking for the password. The buttons after it need no line.
            for (int n = 1; n < boton; ++n)
                seguridad += QStringLiteral("|0||0\n");
            seguridad += QStringLiteral("|1||0\n");
        }
        // The empty-list case inserts no invoice at all; the list must still open.
        if (caso != QLatin1String("vacia"))
            factura(QStringLiteral("A-1"), 1, kHoy);
        definirLista(permisos, seguridad);
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        // Keyed by the names in guardas_data. A name missing here would give an empty function,
        // and calling it throws, so a new operation has to be added in both places. The lambdas
        // hold v by reference and run while it is open.
        const QHash<QString, std::function<void()>> operaciones = {
            {"altas", [&] { v->AbrirAltas(); }},
            {"cambios", [&] { v->AbrirCambios(); }},
            {"bajas", [&] { v->DarDeBaja(); }},
            {"borrar", [&] { v->BorrarRegistro(); }},
            {"copiar", [&] { v->CopiarSeleccion(); }},
            {"timbrar", [&] { v->Timbrar(); }},
            {"cancelar", [&] { v->CancelarFolioFiscal(); }},
            {"ver", [&] { v->VerFactura(); }},
            {"pdf", [&] { v->Pdf(QString()); }},
            {"enviar", [&] { v->Enviar(); }},
            {"codigo", [&] { v->BuscarCodigo(); }},
            {"descripcion", [&] { v->BuscarDescripcion(); }},
            {"mvtos", [&] { v->MostrarMovimientos(); }},
        };
        // A known text, so that a copy made in spite of the guard shows as a change.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        {
            // One refusal is ready in case the password is asked for. It must be used up in the
            // password case, leaving 0; in the other two the guard stops earlier and the answer is
            // left over, giving 1.
            RespuestasPermisos r({kEscPermisos});
            operaciones.value(operacion)();
            QCOMPARE(r.sobrantes(), caso == QLatin1String("contrasena") ? 0 : 1);
        }
        // Whatever the guard, nothing was handed over, the panel stayed hidden and the clipboard
        // kept its text.
        QCOMPARE(m_llamadas, QStringList{});
        QCOMPARE(v->Frame2->isVisible(), false);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        // A notice may appear, but neither a search prompt nor a file dialog, which would mean the
        // operation had begun.
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            QVERIFY2(m.clase != InterfazGuion::Clase::Entrada && m.clase != InterfazGuion::Clase::AbrirArchivo,
                     qPrintable(m.texto));
    }

    // The guard passed, each operation hands over the current invoice.
    void operacionesConFila()
    {
        factura(QStringLiteral("A-1"), 1, kHoy);
        factura(QStringLiteral("A-2"), 2, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // The second invoice is made current because the first would also be right for an
        // operation that simply took the top row.
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("A-2")), 1);
        v->AbrirCambios();
        v->Timbrar();
        v->VerFactura();
        v->CopiarSeleccion();
        // Copying calls none of the recorders, so it adds no entry here and the clipboard is
        // checked instead.
        QCOMPARE(m_llamadas, (QStringList{"FrmFacturasC:A-2", "timbrar:A-2", "ver:facturas:A-2"}));
        QVERIFY(!QApplication::clipboard()->text().isEmpty());
    }

    // ---------------------------------------------------------------- searches

    void busquedaNumerica_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        // A search by number leaves the working year aside: B-7 is of 2025 and is found together
        // with A-7.
        QTest::newRow("otro-anio") << "7" << QStringList{"A-7", "B-7"};
        // Anything but the digits is dropped, so "folio 7." searches for 7.
        QTest::newRow("con-texto") << "folio 7." << QStringList{"A-7", "B-7"};
        // With no digit left the search finds no invoice instead of falling back to the whole
        // list.
        QTest::newRow("sin-digitos") << "abc" << QStringList{};
        // An empty answer leaves the list as it was.
        QTest::newRow("vacia") << "" << QStringList{"A-1", "A-7"};
        // The star brings back the normal list, limited to the working year again, so B-7 is not
        // in it.
        QTest::newRow("estrella") << "*" << QStringList{"A-1", "A-7"};
    }

    void busquedaNumerica()
    {
        QFETCH(QString, respuesta);
        factura(QStringLiteral("A-1"), 1, kHoy);
        factura(QStringLiteral("A-7"), 7, kHoy);
        // Shares folio 7 with A-7 but has 2025 as its periodo, so it tells a search over all years
        // from one within the working year.
        factura(QStringLiteral("B-7"), 7, QDate(2025, 5, 1));
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(claves(*v), (QStringList{"A-1", "A-7"}));
        ui().escribir(respuesta);
        QTest::keyClick(v->Fg1, Qt::Key_F2);
        // The grid reads its rows in batches; the keys are complete only once all have been read.
        v->Fg1->leerTodo();
        QTEST(claves(*v), "esperadas");
        // The text is kept as typed, "folio 7." and not the 7 taken from it.
        QCOMPARE(AyudaPrograma().TextoBuscado, respuesta);
        // No marking after a numeric search: the same-day CFDI stays plain.
        if (!respuesta.isEmpty()) {
            // The empty answer is left out because no search takes place and the marking made on
            // opening stays. The star does count: it reloads the list without marking.
            QVERIFY(!v->marca()->activa());
            for (int f = v->Fg1->filasFijas(); f < v->Fg1->filas(); ++f)
                QVERIFY(!v->Fg1->colorFondo(f, 1).isValid() || v->Fg1->colorFondo(f, 1) != kAmarillo);
        }
    }

    void busquedaSinColumna_data()
    {
        // Each row is a search whose column the list lacks. F6 needs factura because it looks for
        // products in the invoice lines and comes back to the list by invoice key.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("folio") << int(Qt::Key_F2) << "No se encuentra la columna [folio]";
        QTest::newRow("cliente") << int(Qt::Key_F3) << "No se encuentra la columna [cliente]";
        QTest::newRow("agente") << int(Qt::Key_F4) << "No se encuentra la columna [agente]";
        QTest::newRow("factura") << int(Qt::Key_F6) << "No se encuentra la columna [factura]";
    }

    void busquedaSinColumna()
    {
        QFETCH(int, tecla);
        factura(QStringLiteral("A-1"), 1, kHoy);
        // The sort is passed empty because the default one orders by factura, which this select
        // does not have.
        definirLista(QString(), QString(), QStringLiteral("select serie, fecha, periodo from facturas"), QString());
        auto v = abrirLista();
        QVERIFY(v);
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        // A single box, and it is the error: the column is checked before the user is asked for
        // anything, which is why no answer is scripted.
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
    }

    void busquedaProducto_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        // A-1 has two lines with this code but is listed once, and B-3 of 2025 shows that the
        // product search also leaves the year aside.
        QTest::newRow("codigo") << int(Qt::Key_F6) << "P-1" << QStringList{"A-1", "B-3"};
        // Every code in the data begins with P, so an empty result shows that the code has to
        // match whole.
        QTest::newRow("codigo-exacto") << int(Qt::Key_F6) << "P" << QStringList{};
        // The description matches on a part of it and without regard to case: the lines hold
        // MARTILLO in capitals.
        QTest::newRow("descripcion") << int(Qt::Key_F7) << "martillo" << QStringList{"A-1", "A-2", "B-3"};
        // The percent sign stands for itself. As a wildcard it would also let "500 G" of A-1
        // through, since that text contains 50.
        QTest::newRow("porcentaje-literal") << int(Qt::Key_F7) << "50%" << QStringList{"A-2"};
        QTest::newRow("guion-bajo-literal") << int(Qt::Key_F7) << "A_B" << QStringList{"B-3"};
        // The quote has to reach the database as part of the text and not end it; no description
        // has it, so the list is empty.
        QTest::newRow("apostrofo") << int(Qt::Key_F7) << "o'neil" << QStringList{};
        // Back to the list of the working year: B-3 goes, although other searches had found it.
        QTest::newRow("estrella") << int(Qt::Key_F6) << "*" << QStringList{"A-1", "A-2"};
    }

    void busquedaProducto()
    {
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        // Holds the clock at kHoy until the test ends, so that the colours set after the search
        // are compared with the same day as those set on opening.
        const RelojFijo reloj(kHoy);
        factura(QStringLiteral("A-1"), 1, kHoy);
        factura(QStringLiteral("A-2"), 2, kHoy.addDays(-1));
        factura(QStringLiteral("B-3"), 3, QDate(2025, 1, 2));
        linea(QStringLiteral("A-1"), 1, QStringLiteral("P-1"), QStringLiteral("MARTILLO 500 G"));
        // The same code twice in one invoice, to catch a search that would repeat the invoice once
        // for each matching line.
        linea(QStringLiteral("A-1"), 2, QStringLiteral("P-1"), QStringLiteral("MARTILLO 500 G"));
        linea(QStringLiteral("A-2"), 1, QStringLiteral("P-2"), QStringLiteral("MARTILLO 50% DESCUENTO"));
        linea(QStringLiteral("B-3"), 1, QStringLiteral("P-1"), QStringLiteral("MARTILLO A_B"));
        linea(QStringLiteral("B-3"), 2, QStringLiteral("P-3"), QStringLiteral("MARTILLO AXB"));
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        ui().escribir(respuesta);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        v->Fg1->leerTodo();
        QTEST(claves(*v), "esperadas");
        // The marking runs after a product search.
        const int a1 = filaDe(*v, QStringLiteral("A-1"));
        // The heading takes the top of the grid, so a found invoice is below row 0, and -1 means
        // that this search left it out. The search for "50%" checks only A-2.
        if (a1 > 0)
            QCOMPARE(v->Fg1->colorFondo(a1, 1), kAmarillo);
        // Dated yesterday, so it turns red where A-1, of today, turns yellow.
        const int a2 = filaDe(*v, QStringLiteral("A-2"));
        if (a2 > 0)
            QCOMPARE(v->Fg1->colorFondo(a2, 1), kRojo);
    }

    // ---------------------------------------------------------------- marking

    void marcado_data()
    {
        // Negative for a later date: -1 is 11 March.
        QTest::addColumn<int>("dias"); // before today
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("status");
        // An invalid colour stands for no marking expected.
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<QColor>("texto");
        QTest::newRow("hoy") << 0 << "CFDI"
                             << ""
                             << "POR COBRAR" << kAmarillo << kNegro;
        QTest::newRow("ayer") << 1 << "CFDI"
                              << ""
                              << "POR COBRAR" << kRojo << kBlanco;
        // A date after today counts like today; only earlier days are overdue.
        QTest::newRow("manana") << -1 << "CFDI"
                                << ""
                                << "POR COBRAR" << kAmarillo << kNegro;
        // Being paid does not exempt an invoice: what matters is the missing stamp.
        QTest::newRow("pagada") << 5 << "CFDI"
                                << ""
                                << "LIQUIDADO" << kRojo << kBlanco;
        // The same invoice as in "ayer" but with a uuid, which is enough to leave it unmarked.
        QTest::newRow("timbrada") << 1 << "CFDI"
                                  << "0A1B-2C"
                                  << "POR COBRAR" << QColor() << QColor();
        // A cancelled invoice needs no stamp, so it stays plain in spite of its empty uuid.
        QTest::newRow("baja") << 1 << "CFDI"
                              << ""
                              << "BAJA" << QColor() << QColor();
        // The remaining rows are dated yesterday and unstamped too; any scheme other than CFDI is
        // left alone.
        QTest::newRow("cfd") << 1 << "CFD"
                             << ""
                             << "POR COBRAR" << QColor() << QColor();
        QTest::newRow("cbb") << 1 << "CBB"
                             << ""
                             << "POR COBRAR" << QColor() << QColor();
        QTest::newRow("nota") << 1 << "NOTA"
                              << ""
                              << "POR COBRAR" << QColor() << QColor();
    }

    void marcado()
    {
        QFETCH(int, dias);
        QFETCH(QString, esquema);
        QFETCH(QString, uuid);
        QFETCH(QString, status);
        QFETCH(QColor, fondo);
        QFETCH(QColor, texto);
        factura(QStringLiteral("A-1"), 1, kHoy.addDays(-dias), esquema, uuid, status);
        definirLista();
        // The working year of the invoice.
        manejadores().textoPanel = [y = kHoy.addDays(-dias).year()](int panel) {
            return panel == 5 ? QString::number(y) : QString();
        };
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(claves(*v), QStringList{"A-1"});
        const int f = v->Fg1->filasFijas();
        // The whole row is coloured, so the columns from 1 on are all compared.
        for (int c = 1; c < v->Fg1->columnas(); ++c) {
            if (fondo.isValid()) {
                QCOMPARE(v->Fg1->colorFondo(f, c), fondo);
                QCOMPARE(v->Fg1->colorTexto(f, c), texto);
            } else {
                // The plain background is left open, since the grid may have one of its own; it
                // just must not be either marking colour.
                QVERIFY(v->Fg1->colorFondo(f, c) != kRojo && v->Fg1->colorFondo(f, c) != kAmarillo);
            }
        }
    }

    void marcaDeFactura_data()
    {
        // The date comes as a QVariant because the database may give a date, a date with time or a
        // text.
        QTest::addColumn<QVariant>("fecha");
        QTest::addColumn<int>("marca");
        QTest::addColumn<bool>("falla");
        QTest::newRow("fecha") << QVariant(kHoy) << int(MarcaFactura::DelDia) << false;
        // One minute before midnight two days ago is still overdue: the day decides.
        QTest::newRow("fecha-hora") << QVariant(QDateTime(kHoy.addDays(-2), QTime(23, 59)))
                                    << int(MarcaFactura::Vencida) << false;
        QTest::newRow("texto-iso") << QVariant(QStringLiteral("2026-03-09 00:00:00")) << int(MarcaFactura::Vencida)
                                   << false;
        // The mark column is not read when a failure is expected; the 0 only fills it.
        QTest::newRow("no-es-fecha") << QVariant(QStringLiteral("abc")) << 0 << true;
        QTest::newRow("nula") << QVariant() << 0 << true;
    }

    void marcaDeFactura()
    {
        QFETCH(QVariant, fecha);
        QFETCH(bool, falla);
        if (falla) {
            // A date that cannot be read must be an error; taking it for either mark would colour
            // the invoice wrongly without anyone noticing.
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, MarcaDeFactura(fecha, "CFDI", "", "POR COBRAR", kHoy));
            return;
        }
        QTEST(int(MarcaDeFactura(fecha, "CFDI", "", "POR COBRAR", kHoy)), "marca");
    }

    // A list without uuid shows no colour and no message.
    void marcadoSinUuid()
    {
        // Three days old and unstamped, so with the uuid column in the select it would be red.
        factura(QStringLiteral("A-1"), 1, kHoy.addDays(-3));
        definirLista(QString(), QString(),
                     QStringLiteral("select factura, folio, fecha, esquema, status, periodo from facturas"));
        auto v = abrirLista();
        QVERIFY(v);
        QCOMPARE(claves(*v), QStringList{"A-1"});
        QVERIFY(v->Fg1->colorFondo(v->Fg1->filasFijas(), 1) != kRojo);
        QCOMPARE(ui().mostrados().size(), 0);
        QVERIFY(!v->marca()->activa());
    }

    // The rows read as the user scrolls are marked as they arrive; a sort
    // reads the rows again without marking them; a row refreshed or added by
    // another window keeps the colours it had.
    void marcadoPerezoso()
    {
        // Odd numbers are dated yesterday and even ones today, so neighbouring rows expect
        // different colours. The padding to three digits, A-001 to A-060, makes the order by text
        // the same as the order by number.
        for (int i = 1; i <= 60; ++i)
            factura(QStringLiteral("A-%1").arg(i, 3, 10, QLatin1Char('0')), i, kHoy.addDays(-(i % 2)));
        definirLista();
        // The window is built here and not by abrirLista, because the batch size has to be set
        // before it loads; the clock therefore has to be fixed here too.
        const RelojFijo reloj(kHoy);
        auto v = std::make_unique<FrmFacturas>();
        v->Fg1->fijarLoteLectura(10);
        // Connected before show, since the count may arrive during it. The check below accepts a
        // signal that has already come or waits up to ten seconds for it.
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        v->show();
        QVERIFY(!espia.isEmpty() || espia.wait(10000));
        const int leidas = v->Fg1->filas() - v->Fg1->filasFijas();
        // With all 60 rows read at once the test would prove nothing about the ones that arrive
        // later.
        QVERIFY2(leidas < 60, qPrintable(QString::number(leidas)));
        // The marking has to stay on after the first batch, or the rows still to be read would
        // arrive without colour.
        QVERIFY(v->marca()->activa());
        v->Fg1->leerTodo();
        QCOMPARE(v->Fg1->filas() - v->Fg1->filasFijas(), 60);
        // A-060, dated today; the row above it is A-059, of yesterday.
        const int ultima = v->Fg1->filas() - 1;
        QCOMPARE(v->Fg1->colorFondo(ultima, 1), kAmarillo); // 60 % 2 == 0, today
        QCOMPARE(v->Fg1->colorFondo(ultima - 1, 1), kRojo);

        // A single-row refresh leaves the marking alone.
        v->Fg1->fijarCelda(ultima, 1);
        // With false the row is already in the list and is read again in place; the true further
        // down adds a new one.
        ActualizarFila(*v, CondicionLista{QStringLiteral("factura"), QStringLiteral("="), QStringLiteral("A-060")},
                       false);
        QCOMPARE(v->Fg1->colorFondo(ultima, 1), kAmarillo);
        // Four days old, so a load would turn it red. Added as a single row at the end, it must
        // come without the marking.
        factura(QStringLiteral("Z-1"), 99, kHoy.addDays(-4));
        ActualizarFila(*v, CondicionLista{QStringLiteral("factura"), QStringLiteral("="), QStringLiteral("Z-1")}, true);
        QCOMPARE(v->Fg1->texto(v->Fg1->filas() - 1, IndiceColumna(*v, QStringLiteral("factura"))),
                 QStringLiteral("Z-1"));
        QVERIFY(v->Fg1->colorFondo(v->Fg1->filas() - 1, 1) != kRojo);

        // A sort reads again: no marking until the next load.
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), IndiceColumna(*v, QStringLiteral("folio")));
        OrdenarLista(*v);
        QVERIFY(!v->marca()->activa());
        // Reading everything makes sure that the later batches also arrive plain, not just the
        // rows on view.
        v->Fg1->leerTodo();
        for (int f = v->Fg1->filasFijas(); f < v->Fg1->filas(); ++f)
            QVERIFY(v->Fg1->colorFondo(f, 1) != kRojo && v->Fg1->colorFondo(f, 1) != kAmarillo);
        // F5 loads and marks again.
        QTest::keyClick(v->Fg1, Qt::Key_F5);
        // The load goes on after the key press returns, hence the wait.
        QTRY_VERIFY(v->marca()->activa());
        QCOMPARE(v->Fg1->colorFondo(v->Fg1->filasFijas(), 1), kRojo);
    }

    // ---------------------------------------------------------------- context menu

    void menuContextual_data()
    {
        // The entry's number in the menu, as ItemMenuContextual takes it.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("llamada");
        QTest::addColumn<int>("filasQuedan");
        QTest::newRow("altas") << 1 << "FrmFacturasA:" << 2;
        // The recorder only answers true and cancels nothing, so both rows are still there.
        QTest::newRow("bajas") << 2 << "bajas" << 2;
        QTest::newRow("cambios") << 3 << "FrmFacturasC:A-1" << 2;
        // Takes the row off the list without handing anything over, which leaves one of the two.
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
        factura(QStringLiteral("A-1"), 1, kHoy);
        factura(QStringLiteral("A-2"), 2, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        entorno().registroActual.Factura.clear();
        bool elegido = false;
        // Set before the click because the right click opens the menu and stays inside it; the
        // timer fires in the menu's own event loop and chooses the entry from there. Set
        // afterwards, it would come too late.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // With no menu open elegido stays false, and the check after the click reports it.
            if (!menu)
                return;
            elegido = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ItemMenuContextual(item)).center());
        });
        // The click falls on the first invoice, A-1, the one named in the expected calls.
        const QRect celda = v->Fg1->visualRect(v->Fg1->model()->index(0, 0));
        QTest::mouseClick(v->Fg1->viewport(), Qt::RightButton, Qt::NoModifier, celda.center());
        QVERIFY(elegido);
        // The chosen operation may run after the menu has closed, so the calls are waited for.
        QTRY_COMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        QCOMPARE(claves(*v).size(), filasQuedan);
        if (item == 8)
            QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("A-1")));
    }

    // ---------------------------------------------------------------- Pdf

    void pdf_data()
    {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<bool>("impresa");    // what the print routine answers
        QTest::addColumn<QString>("elegida"); // the file chosen in the dialog
        QTest::addColumn<QStringList>("llamadas");
        QTest::addColumn<bool>("dialogo");
        // The full path: print to PDF, choose in the dialog, open what was chosen.
        QTest::newRow("normal") << "" << true << "x.pdf" << QStringList{"pdf:A-1:1:1:", "abrir:x.pdf"} << true;
        QTest::newRow("copia") << "Copia" << true << "x.pdf" << QStringList{"pdf:A-1:1:1:Copia", "abrir:x.pdf"} << true;
        // No file chosen: the PDF is made but nothing is opened.
        QTest::newRow("original") << "Original" << true << "" << QStringList{"pdf:A-1:1:1:Original"} << true;
        // When the print routine answers false, the dialog does not appear.
        QTest::newRow("sin-pdf") << "" << false << "" << QStringList{"pdf:A-1:1:1:"} << false;
        // The star skips the printing and goes straight to the dialog, so impresa has no effect on
        // this row.
        QTest::newRow("solo-abrir") << "*" << false << "A-1.xml" << QStringList{"abrir:A-1.xml"} << true;
    }

    void pdf()
    {
        QFETCH(QString, marca);
        QFETCH(bool, impresa);
        QFETCH(QString, elegida);
        QFETCH(bool, dialogo);
        factura(QStringLiteral("A-1"), 1, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // A value no row uses as its mark, to tell whether Pdf wrote the variant. The star must
        // leave it; the other marks replace it, even the empty one and even if the print fails.
        CorreoDocumentoActual().VariantePdf = QStringLiteral("antes");
        // Replaces the recorder of init with one whose answer the data row decides; the recorded
        // text keeps the same form.
        accionesFacturas().verFactura = [this, impresa](const QString &clave, int formato, bool pdf, const QString &m) {
            m_llamadas << QStringLiteral("pdf:%1:%2:%3:%4").arg(clave).arg(formato).arg(pdf).arg(m);
            return impresa;
        };
        ui().limpiar();
        // Scripted just for the rows that reach the dialog, so that one appearing elsewhere finds
        // no answer.
        if (dialogo)
            ui().elegirRuta(elegida);
        v->Pdf(marca);
        QTEST(m_llamadas, "llamadas");
        // The invoice becomes the current one even if the print fails or nothing is opened.
        QCOMPARE(entorno().registroActual.Factura, QStringLiteral("A-1"));
        QCOMPARE(CorreoDocumentoActual().VariantePdf, marca == QLatin1String("*") ? QStringLiteral("antes") : marca);
        QCOMPARE(ui().mostrados().size(), dialogo ? 1 : 0);
        if (dialogo) {
            const InterfazGuion::Mostrado &m = ui().ultimo();
            QCOMPARE(m.clase, InterfazGuion::Clase::AbrirArchivo);
            QCOMPARE(m.titulo, QStringLiteral("Facturas en Formato Acrobat Pdf"));
            QCOMPARE(m.propuesta, QStringLiteral("Facturas en PDF / XML (*.pdf)(*.xml)|*.pdf;*.xml"));
            QCOMPARE(m.carpeta, m_carpeta.path());
            // The key between stars lets the dialog offer all the files whose name contains it,
            // the PDF as well as the XML.
            QCOMPARE(m.nombre, QStringLiteral("*A-1*"));
        }
        QCOMPARE(ui().faltantes(), 0);
    }

    void pdfListaVacia()
    {
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        // Neither the star nor a normal print may go past the missing row, not even as far as the
        // dialog.
        v->Pdf(QStringLiteral("*"));
        v->Pdf(QString());
        QCOMPARE(m_llamadas, QStringList{});
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // ---------------------------------------------------------------- Enviar

    void enviar_data()
    {
        QTest::addColumn<bool>("aceptado");
        QTest::addColumn<bool>("impresa"); // the print-out answers true
        QTest::addColumn<bool>("escribe"); // ... and writes the PDF
        QTest::addColumn<bool>("conXml");
        QTest::addColumn<int>("respuesta"); // to "send the XML alone?": -1 not asked, 0 No, 1 Sí
        QTest::addColumn<QString>("falla"); // the send's failure, empty when it went
        QTest::addColumn<QString>("llamadas");
        QTest::addColumn<QString>("caja"); // the last box shown; empty: none
        // The question asked when an XML exists but no PDF was made; the row that answers No
        // expects it as the last box.
        const QString soloXml = "No se generó el archivo PDF del documento.\n\n¿Desea enviar sólo el archivo XML?";
        QTest::newRow("cancelado") << false << true << true << true << -1 << ""
                                   << "dest"
                                   << "";
        // Format 2 and the mark Copia come from the recipients window and must reach the
        // print-out; the PDF is attached before the XML.
        QTest::newRow("enviado") << true << true << true << true << -1 << ""
                                 << "dest|pdf:A-1:2:1:Copia|enviar:PDF,XML"
                                 << "E-mail enviado correctamente";
        // An older PDF of the key never goes in place of one not written now.
        QTest::newRow("sin-pdf-hecho-xml") << true << true << false << true << 1 << ""
                                           << "dest|pdf:A-1:2:1:Copia|enviar:XML"
                                           << "E-mail enviado correctamente";
        // The print answers true but leaves no file, and there is no XML either: with nothing to
        // attach there is no question and no mail.
        QTest::newRow("sin-adjuntos") << true << true << false << false << -1 << ""
                                      << "dest|pdf:A-1:2:1:Copia"
                                      << "";
        QTest::newRow("impresion-fallida") << true << false << false << false << -1 << ""
                                           << "dest|pdf:A-1:2:1:Copia"
                                           << "";
        // Answering No ends the sending, so the question itself is the last box shown.
        QTest::newRow("impresion-fallida-xml-no") << true << false << false << true << 0 << ""
                                                  << "dest|pdf:A-1:2:1:Copia" << soloXml;
        // Without an XML the PDF goes alone; the text returned by the send is shown as it came.
        QTest::newRow("rechazado") << true << true << true << false << -1 << "550 buzón inexistente"
                                   << "dest|pdf:A-1:2:1:Copia|enviar:PDF"
                                   << "550 buzón inexistente";
    }

    void enviar()
    {
        QFETCH(bool, aceptado);
        QFETCH(bool, impresa);
        QFETCH(bool, escribe);
        QFETCH(bool, conXml);
        QFETCH(int, respuesta);
        QFETCH(QString, falla);
        QFETCH(QString, caja);
        factura(QStringLiteral("A-1"), 1, kHoy);
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        const QString pdf = m_carpeta.filePath(QStringLiteral("A-1.pdf"));
        // Only the path matters: this file is not written, as the scripted send does not open its
        // attachments.
        const QString xml = m_carpeta.filePath(QStringLiteral("A-1.xml"));
        // An older PDF of the key, from an earlier print.
        QFile anterior(pdf);
        // Its content does not matter, so it stays empty; it is there so that a check for the mere
        // existence of the PDF would be fooled.
        QVERIFY(anterior.open(QIODevice::WriteOnly));
        anterior.close();
        // Stands in for the recipients dialog and fills the shared mail as the user would have
        // left it. It holds the locals of this test by reference, so it must not be called after
        // the test; cleanup takes it out of the table.
        manejadores().ventanas.insert(QStringLiteral("MDIInicioDestinatarios"), [&](QWidget *) -> QWidget * {
            m_llamadas << QStringLiteral("dest");
            CorreoDocumento &c = CorreoDocumentoActual();
            c.Aceptado = aceptado;
            c.Para1 = QStringLiteral("uno@cliente.mx");
            c.Formato = 2;
            c.VariantePdf = QStringLiteral("Copia");
            c.ArchivoPdf = pdf;
            c.ArchivoXml = conXml ? xml : QString();
            return nullptr;
        });
        accionesFacturas().verFactura = [&](const QString &clave, int formato, bool comoPdf, const QString &m) {
            m_llamadas << QStringLiteral("pdf:%1:%2:%3:%4").arg(clave).arg(formato).arg(comoPdf).arg(m);
            // Writing is separate from the answer, so that a print that reports success without
            // leaving a file can be played.
            if (escribe) {
                QFile f(pdf);
                f.open(QIODevice::WriteOnly);
            }
            return impresa;
        };
        accionesFacturas().enviarCorreo = [&](const CuentaCorreo &, const MensajeCorreo &m) {
            // The paths are replaced by short names because the temporary folder changes with each
            // run. Any other attachment keeps its path and breaks the comparison.
            QStringList a;
            for (const QString &ruta : m.adjuntos)
                a << (ruta == pdf ? QStringLiteral("PDF") : ruta == xml ? QStringLiteral("XML") : ruta);
            m_llamadas << QStringLiteral("enviar:") + a.join(QLatin1Char(','));
            return falla;
        };
        ui().limpiar();
        if (respuesta >= 0)
            ui().responder(respuesta == 1 ? Respuesta::Si : Respuesta::No);
        v->Enviar();
        QTEST(m_llamadas.join(QLatin1Char('|')), "llamadas");
        QCOMPARE(ui().faltantes(), 0);
        // One box for the expected last one, plus the question when it was answered Sí, since the
        // outcome of the send then comes after it. With sin-pdf-hecho-xml that makes 2; with
        // impresion-fallida-xml-no the question is itself the last box and makes 1; cancelado
        // shows none.
        QCOMPARE(ui().mostrados().size(), (caja.isEmpty() ? 0 : 1) + (respuesta >= 0 && respuesta != 0 ? 1 : 0));
        // No is the default button, so pressing Enter without reading does not send an incomplete
        // mail.
        if (respuesta >= 0)
            QCOMPARE(ui().mostrados().first().botones, Botones::SiNoPorOmisionNo);
        if (!caja.isEmpty()) {
            QCOMPARE(ui().ultimo().texto, caja);
            QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        }
        // Limited to the rows in which a send took place: success shows the information icon,
        // failure the critical one, and the cursor has to be back to normal after both.
        if (!falla.isEmpty() || caja == QLatin1String("E-mail enviado correctamente")) {
            QCOMPARE(ui().ultimo().icono, falla.isEmpty() ? Icono::Informacion : Icono::Critico);
            QCOMPARE(ui().cursores().last(), InterfazGuion::Cursor::Normal);
        }
        // Set before the recipients window opens, so it holds for the cancelled row too.
        QCOMPARE(entorno().registroActual.Factura, QStringLiteral("A-1"));
    }

    // The message of an invoice mail and its account, as the company and the
    // recipients dialog leave them.
    void mensajeCorreo()
    {
        // Works on plain values, with no list or invoice, since the two functions take all they
        // need as arguments.
        Empresa empresa;
        empresa.Empresa = QStringLiteral("Ferretería Ñandú");
        empresa.De = QStringLiteral("ventas@nandu.mx");
        empresa.Password = QStringLiteral("s3creta");
        // The spaces around the server name are there to be removed.
        empresa.ServidorSMTP = QStringLiteral(" smtp.nandu.mx ");
        empresa.PuertoSMTP = QStringLiteral("465");
        CorreoDocumento correo;
        // The second recipient is left empty on purpose: it must be skipped, so that the third
        // becomes number 1 of the two.
        correo.Para1 = QStringLiteral("a@cliente.mx");
        correo.Para3 = QStringLiteral("c@cliente.mx");
        correo.Mensaje = QStringLiteral("Adjuntamos su factura.");
        correo.ArchivoPdf = QStringLiteral("/x/A-1.pdf");
        correo.ArchivoXml = QStringLiteral("/x/A-1.xml");
        ClienteActual cliente;
        cliente.Nombre = QStringLiteral("JOSÉ PÉREZ");
        const MensajeCorreo m = MensajeCorreoFactura(empresa, correo, cliente);
        QCOMPARE(m.asunto, QStringLiteral("Su factura electrónica de Ferretería Ñandú"));
        QCOMPARE(m.cuerpo, correo.Mensaje);
        QCOMPARE(m.para.size(), 2);
        QCOMPARE(m.para.at(0).direccion, QStringLiteral("a@cliente.mx"));
        QCOMPARE(m.para.at(1).direccion, QStringLiteral("c@cliente.mx"));
        // Both addresses carry the customer's name, as the dialog gives only addresses.
        QCOMPARE(m.para.at(0).nombre, cliente.Nombre);
        QCOMPARE(m.para.at(1).nombre, cliente.Nombre);
        QCOMPARE(m.remitente.direccion, empresa.De);
        QCOMPARE(m.remitente.nombre, empresa.Empresa);
        QCOMPARE(m.adjuntos, (QStringList{"/x/A-1.pdf", "/x/A-1.xml"}));
        const CuentaCorreo c = CuentaCorreoFactura(empresa);
        QCOMPARE(c.servidor, QStringLiteral("smtp.nandu.mx"));
        QCOMPARE(c.puerto, 465);
        // The login user is the company's own sending address.
        QCOMPARE(c.usuario, empresa.De);
        QCOMPARE(c.contrasena, empresa.Password);
        // A sender typed in the recipients dialog is the From; the login
        // stays the company's account.
        correo.Remitente = QStringLiteral("cobranza@nandu.mx");
        QCOMPARE(MensajeCorreoFactura(empresa, correo, cliente).remitente.direccion, correo.Remitente);
        QCOMPARE(CuentaCorreoFactura(empresa).usuario, empresa.De);
    }

    void puertoCorreo_data()
    {
        QTest::addColumn<QString>("puerto");
        QTest::addColumn<int>("esperado"); // 0: refused
        // With no port written the account takes 587.
        QTest::newRow("vacio") << "" << 587;
        QTest::newRow("587") << "587" << 587;
        QTest::newRow("texto") << "smtp" << 0;
        // Above 65535, the highest TCP port. It is a number, so it tests the range where "smtp"
        // tests the format.
        QTest::newRow("fuera") << "70000" << 0;
    }

    void puertoCorreo()
    {
        QFETCH(QString, puerto);
        QFETCH(int, esperado);
        Empresa empresa;
        empresa.PuertoSMTP = puerto;
        if (esperado == 0) {
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, CuentaCorreoFactura(empresa));
            // Through the send: the error is shown, nothing is sent.
            bool enviado = false;
            // Replaces the recorder with a flag: the port has to be refused before any send is
            // tried.
            accionesFacturas().enviarCorreo = [&](const CuentaCorreo &, const MensajeCorreo &) {
                enviado = true;
                return QString();
            };
            // The exception checked above must not leave this function; it ends as a single
            // critical box, with the cursor back to normal.
            EnviarCorreoFactura(empresa, CorreoDocumento{}, ClienteActual{});
            QVERIFY(!enviado);
            QCOMPARE(ui().mostrados().size(), 1);
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
            QCOMPARE(ui().cursores().last(), InterfazGuion::Cursor::Normal);
            return;
        }
        QCOMPARE(CuentaCorreoFactura(empresa).puerto, esperado);
    }

    // The list opens from its registered name with its drop-downs and the
    // panel (pictured when pictures are asked for).
    void menusYPanel()
    {
        // Four invoices that look different in the picture: one of today, one overdue, one stamped
        // and one of another scheme.
        factura(QStringLiteral("A-1"), 1, kHoy);
        factura(QStringLiteral("A-2"), 2, kHoy.addDays(-1));
        factura(QStringLiteral("A-3"), 3, kHoy.addDays(-1), QStringLiteral("CFDI"), QStringLiteral("UUID-1"));
        factura(QStringLiteral("A-4"), 4, kHoy.addDays(-2), QStringLiteral("CFD"));
        // A payment of 40, with its detail applied to A-1, so that the panel has a movement to
        // show.
        InsertarFilaValida(bd(), QStringLiteral("cxc"),
                           {{"pago", "P-1"}, {"fecha", kHoy}, {"abono", 40}, {"status", "ALTA"}, {"cliente", 1}});
        InsertarFilaValida(bd(), QStringLiteral("cxc detalles"),
                           {{"pago", "P-1"}, {"item", 1}, {"factura", "A-1"}, {"abono", 40}, {"cliente", 1}});
        definirLista();
        auto v = abrirLista();
        QVERIFY(v);
        const bool imagenes = ImagenesPedidas();
        // The folder is asked for only when pictures are wanted; the checks on menus and panel run
        // in both cases.
        const QString carpeta = imagenes ? CarpetaCapturas() : QString();
        if (imagenes)
            QVERIFY(v->grab().save(carpeta + QStringLiteral("/lista.png")));
        // The buttons that carry a drop-down menu.
        for (int b : {6, 7, 8, 10}) {
            QMenu *m = v->boton(b)->menu();
            QVERIFY(m);
            // popup returns at once, unlike exec, which would hold the test until the menu closed.
            // The wait that follows makes sure it is drawn before it is pictured.
            m->popup(v->mapToGlobal(QPoint(10, 40)));
            QVERIFY(QTest::qWaitForWindowExposed(m));
            if (imagenes)
                QVERIFY(m->grab().save(carpeta + QStringLiteral("/menu%1.png").arg(b)));
            m->hide();
        }
        // The panel shows the movements of the current invoice, and A-1 is the one with the
        // payment.
        v->Fg1->fijarCelda(filaDe(*v, QStringLiteral("A-1")), 1);
        v->MostrarMovimientos();
        QVERIFY(v->Frame2->isVisible());
        // The fixed rows count in filas, so the 2 is not a number of movements.
        QCOMPARE(v->Frame2->Fg2->filas(), 2);
        if (imagenes)
            QVERIFY(v->grab().save(carpeta + QStringLiteral("/panel.png")));
    }
};

// Registers the class with the test program. The moc file has to be included after it because a
// class with Q_OBJECT declared in a .cpp has its meta-object code compiled in that same file.
VELTRANO_PRUEBA(TstListaFacturas)
#include "tst_listafacturas.moc"
