// The cancel of the list windows over a real company database of the kind the
// run asks for: the right, the key column, the check and the three questions
// before anything is written, the reason of a document, the row refreshed
// after the run, a failure shown only once the cancel's unit of work is gone;
// and the reason and description dialogs themselves, driven by keys.
#include "common/sesion/entorno.h"
#include "lists/bajas/cajamultilinea.h"
#include "lists/bajas/mdiiniciobajas.h"
#include "lists/bajas/mdiiniciodescripcion.h"
#include "lists/bajas/mdiiniciomotivo.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "alabrirse.h"
#include "capturas.h"
#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The clock of every test here, so the date written into a reason is known beforehand.
const QDateTime kHoy(QDate(2024, 3, 9), QTime(10, 0));

// Types character by character with key events, so the box's length limit and the enabling of the
// button act as they do for a user. With a text that leaves nothing, the click finds the button
// disabled.
void escribirMotivo(MDIInicioMotivo &d, const QString &texto)
{
    d.Datos->setFocus();
    QTest::keyClicks(d.Datos, texto);
    QTest::mouseClick(d.Aceptar, Qt::LeftButton);
}

// In the order they are asked. Tests that stop halfway compare with the first part of this list.
const QStringList kPreguntas{"Dar de baja este registro ?", "Seguro dar de baja este registro ?",
                             "Por dar de baja este registro ?"};

} // namespace

// Drives the cancel from the call on a list window down to the rows written. The three answers are
// queued on the scripted interface before Bajas runs, and an AlAbrirse object fills in the reason
// dialog when it opens, since Bajas blocks meanwhile. Each test then looks at the messages shown,
// the database, the grid and what was left in entorno(). The session, the rights and the clock are
// set anew in init, and the dialogs are also tested alone at the end.
class TstMDIInicioBajas : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // A list window named `nombre` over `sentencia` (its definition in
    // `tablas` under the caption), with the "Altas" and "Bajas" buttons.
    std::unique_ptr<VentanaLista> lista(const QString &nombre, const QString &sentencia)
    {
        const QString caption = QStringLiteral("Lista ") + nombre;
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, seguridad) "
                                     "values (?, 'ADMINISTRADOR', ?, '', ?, '')"),
                      {caption, sentencia, sentencia});
        auto v = std::make_unique<VentanaLista>(caption, false);
        // Bajas receives nothing but the window, so the name has to be in place before it is
        // called.
        v->setObjectName(nombre);
        v->Toolbar1->addAction(QStringLiteral("Altas"));
        // The second action, index 1, is the one bajaDesdeLista disables and enables; the order of
        // these two lines matters.
        v->Toolbar1->addAction(QStringLiteral("Bajas"));
        // Sorting by the first column fixes which record is in which row: tests count from the
        // first data row, which fijarCelda below makes the current one.
        v->Fg1->enlazar(bd(), sentencia + QStringLiteral(" order by 1"));
        v->Fg1->leerTodo();
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), 1);
        return v;
    }

    // Returns any single value as text, so counts and quantities are compared with "0" or "2".
    QString leer(const QString &sql, const QVariantList &valores = {}) { return bd().escalar(sql, valores).toString(); }

    void facturas()
    {
        // The second key holds an apostrophe, so a statement that pasted it in unquoted would
        // break.
        for (const char *f : {"1-A", "2-A'X"})
            InsertarFilaValida(bd(), QStringLiteral("facturas"),
                               {{"factura", f}, {"cliente", 1}, {"status", "POR COBRAR"}});
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.sesion.ColorFoco = QColor(255, 255, 192);
        // The second letter is the one the cancel looks at: rechazos shows "SNS" refused, and also
        // "S", which is too short to have one.
        for (QString *p : {&e.permisosUsuario.Facturas, &e.permisosUsuario.Bancos, &e.permisosUsuario.Remisiones})
            *p = QStringLiteral("SSS");
        fuentesExternas().reloj = [] { return kHoy; };
        // The recalculations are replaced by handlers that do nothing, so the tests see just what
        // the cancel itself writes.
        manejadores().recalcularAlmacen = [](const BaseDatos &, const ListaCodigos &, const QString &) {};
        manejadores().recalcularProduccion = [](const BaseDatos &, const ListaCodigos &) {};
    }

    void cleanup()
    {
        fuentesExternas().reloj = nullptr;
        manejadores().recalcularAlmacen = nullptr;
        manejadores().recalcularProduccion = nullptr;
        manejadores().cancelar.clear();
        // Every scripted answer missing would count here. It has to run before the session is
        // released, which owns the interface, and after the handlers are cleared, since a failed
        // check returns at once.
        QCOMPARE(ui().faltantes(), 0);
        m_sesion.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // The current row's invoice is cancelled with the reason typed, whatever
    // other rows are selected; its row shows it at once.
    void facturaConMotivo()
    {
        facturas();
        auto v = lista(QStringLiteral("FrmFacturas"), QStringLiteral("select factura, status from facturas"));
        Rejilla &g = *v->Fg1;
        // The range runs from the second data row up to the first, so both are selected while the
        // second, 2-A'X, is the current one.
        g.seleccionar(g.filasFijas() + 1, 1, g.filasFijas(), 1);
        ui().responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        // Must be alive when Bajas opens the dialog: it does the typing from inside the blocked
        // call and counts how many dialogs of this type appeared.
        AlAbrirse<MDIInicioMotivo> motivo(
            [](MDIInicioMotivo &d) { escribirMotivo(d, QStringLiteral("cliente desistio")); });
        QVERIFY(MDIInicioBajas::Bajas(v.get()));
        QCOMPARE(motivo.abiertos, 1);
        QCOMPARE(ui().textos(), kPreguntas);
        for (const auto &m : ui().mostrados()) {
            QCOMPARE(m.titulo, QStringLiteral("BAJAS Registros"));
            QCOMPARE(m.botones, Botones::SiNoCancelar);
            QCOMPARE(m.icono, Icono::Exclamacion);
        }
        // The month name depends on the system's language, so the expected text is made with the
        // same locale and not written out. The reason was typed in small letters and is stored in
        // capitals.
        const QString esperado = QStringLiteral("CLIENTE DESISTIO, ")
                                 + QLocale::system().toString(kHoy.date(), QStringLiteral("dd/MMM/yyyy"))
                                 + QStringLiteral(", JUAN");
        QCOMPARE(leer("select status from facturas where factura = ?", {"2-A'X"}), QStringLiteral("BAJA"));
        QCOMPARE(leer("select [motivo de baja] from facturas where factura = ?", {"2-A'X"}), esperado);
        QCOMPARE(leer("select status from facturas where factura = '1-A'"), QStringLiteral("POR COBRAR"));
        // The test does not read the grid again, so the new status can come only from the cancel
        // refreshing that row.
        QCOMPARE(g.texto(g.filasFijas() + 1, 2), QStringLiteral("BAJA"));
        QCOMPARE(g.texto(g.filasFijas(), 2), QStringLiteral("POR COBRAR"));
        // The key and the complete reason, with date and user, stay in entorno() after the call.
        QCOMPARE(entorno().registroActual.Factura, QStringLiteral("2-A'X"));
        QCOMPARE(entorno().dialogo.Motivo, esperado);
    }

    // Any answer but Yes, or the reason dialog cancelled, changes nothing and
    // asks nothing further.
    void sinConfirmar_data()
    {
        QTest::addColumn<QList<Respuesta>>("respuestas");
        QTest::addColumn<bool>("motivoAbierto");
        // The number of answers is also the number of questions expected, because the first answer
        // that is not Yes must be the last one asked for.
        QTest::newRow("primera_no") << QList<Respuesta>{Respuesta::No} << false;
        QTest::newRow("primera_cancelar") << QList<Respuesta>{Respuesta::Cancelar} << false;
        QTest::newRow("segunda_cancelar") << QList<Respuesta>{Respuesta::Si, Respuesta::Cancelar} << false;
        QTest::newRow("tercera_no") << QList<Respuesta>{Respuesta::Si, Respuesta::Si, Respuesta::No} << false;
        QTest::newRow("motivo_cancelado") << QList<Respuesta>{Respuesta::Si, Respuesta::Si, Respuesta::Si} << true;
    }

    void sinConfirmar()
    {
        QFETCH(QList<Respuesta>, respuestas);
        QFETCH(bool, motivoAbierto);
        facturas();
        auto v = lista(QStringLiteral("FrmFacturas"), QStringLiteral("select factura, status from facturas"));
        for (Respuesta r : respuestas)
            ui().responder(r);
        AlAbrirse<MDIInicioMotivo> motivo([](MDIInicioMotivo &d) {
            QTest::keyClicks(d.Datos, QStringLiteral("x"));
            QTest::mouseClick(d.Cancelar, Qt::LeftButton);
        });
        // True although nothing was cancelled: turning a question down is a normal end, so a
        // caller cannot take the result as proof of a cancellation. The refusals in rechazos
        // return false.
        QVERIFY(MDIInicioBajas::Bajas(v.get()));
        QCOMPARE(ui().textos(), kPreguntas.mid(0, respuestas.size()));
        QCOMPARE(motivo.abiertos, motivoAbierto ? 1 : 0);
        QVERIFY(!entorno().dialogo.Aceptado);
        QCOMPARE(leer("select count(*) from facturas where status = 'BAJA'"), QStringLiteral("0"));
    }

    // Refusals before the questions: each shows its one message and asks
    // nothing.
    void rechazos_data()
    {
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<bool>("pagoVivo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("paso");
        const QString s = QStringLiteral("select factura, status from facturas");
        QTest::newRow("sin_permiso") << "SNS" << s << false << "Este usuario no tiene permisos para bajas de registros"
                                     << false;
        QTest::newRow("permiso_corto") << "S" << s << false << "Este usuario no tiene permisos para bajas de registros"
                                       << false;
        // The key is looked for among the columns of the grid, so a list that does not select
        // factura cannot be cancelled from.
        QTest::newRow("sin_columna") << "SSS"
                                     << "select status from facturas" << false << "No se encuentra la columna [factura]"
                                     << false;
        QTest::newRow("pago_vivo") << "SSS" << s << true
                                   << "Existen registros de facturas en cuentas por cobrar con el pago P'1" << false;
    }

    void rechazos()
    {
        QFETCH(QString, permisos);
        QFETCH(QString, sentencia);
        QFETCH(bool, pagoVivo);
        QFETCH(QString, mensaje);
        QFETCH(bool, paso);
        facturas();
        // A payment and a line of it that names invoice 1-A, the first data row and so the current
        // one. The apostrophe in the payment must reach the message as it is.
        if (pagoVivo) {
            InsertarFilaValida(bd(), QStringLiteral("cxc"), {{"pago", "P'1"}});
            InsertarFilaValida(bd(), QStringLiteral("cxc detalles"), {{"pago", "P'1"}, {"factura", "1-A"}});
        }
        entorno().permisosUsuario.Facturas = permisos;
        auto v = lista(QStringLiteral("FrmFacturas"), sentencia);
        QCOMPARE(MDIInicioBajas::Bajas(v.get()), paso);
        // No answers are queued in this test, and the list of texts holds the one refusal, so none
        // of the three questions was asked.
        QCOMPARE(ui().textos(), QStringList{mensaje});
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
    }

    // A key that cannot be read as the kind's number is an error, shown; no
    // question follows.
    // A grid without a current row: its error is shown and no question
    // follows: no empty key stands in for the record.
    void sinFilaActual()
    {
        facturas();
        auto v = lista(QStringLiteral("FrmFacturas"), QStringLiteral("select factura, status from facturas"));
        // Undoes the current cell that lista sets, leaving the rows themselves in the grid.
        v->Fg1->setCurrentIndex(QModelIndex());
        QVERIFY(!MDIInicioBajas::Bajas(v.get()));
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QCOMPARE(leer("select count(*) from facturas where status = 'BAJA'"), QStringLiteral("0"));
    }

    void numeroIlegible()
    {
        InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", 1}, {"nombre", "BANCO"}});
        // The alias gives the grid a numero column, so the search for the key column succeeds, but
        // its value is the text BANCO. Reading it as a number must end in an error and not in
        // record 0.
        auto v = lista(QStringLiteral("FrmBancos"), QStringLiteral("select nombre as numero from bancos"));
        QVERIFY(!MDIInicioBajas::Bajas(v.get()));
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY(ui().ultimo().texto.contains(QStringLiteral("No coinciden los tipos")));
    }

    // A catalog row asks no reason and only changes its status; a document
    // cancelled right after still asks for its own.
    void catalogoSinMotivo()
    {
        for (int n : {4, 5})
            InsertarFilaValida(bd(), QStringLiteral("bancos"), {{"numero", n}, {"nombre", "B"}, {"status", "ALTA"}});
        auto v = lista(QStringLiteral("FrmBancos"), QStringLiteral("select numero, status from bancos"));
        // Moves to the second data row, bank 5, so bank 4 shows that other rows are left alone.
        v->Fg1->fijarFila(v->Fg1->filasFijas() + 1);
        ui().responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        // One counter serves both halves: it must still be 0 after the bank and be 1 after the
        // invoice, which proves that the first run leaves nothing behind that silences the second.
        AlAbrirse<MDIInicioMotivo> motivo([](MDIInicioMotivo &d) { escribirMotivo(d, QStringLiteral("x")); });
        QVERIFY(MDIInicioBajas::Bajas(v.get()));
        QCOMPARE(motivo.abiertos, 0);
        QCOMPARE(leer("select status from bancos where numero = 5"), QStringLiteral("BAJA"));
        QCOMPARE(leer("select status from bancos where numero = 4"), QStringLiteral("ALTA"));
        QCOMPARE(v->Fg1->texto(v->Fg1->filasFijas() + 1, 2), QStringLiteral("BAJA"));
        QCOMPARE(entorno().registroActual.Numero, 5);

        facturas();
        auto f = lista(QStringLiteral("FrmFacturas"), QStringLiteral("select factura, status from facturas"));
        ui().responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        QVERIFY(MDIInicioBajas::Bajas(f.get()));
        QCOMPARE(motivo.abiertos, 1);
        QCOMPARE(leer("select status from facturas where factura = '1-A'"), QStringLiteral("BAJA"));
    }

    // A failure of the run is shown once its unit of work has rolled back
    // (the scripted interface refuses any box shown under a lock), and the
    // record and its row stay as they were.
    void fallaEnLaCorrida()
    {
        InsertarFilaValida(bd(), QStringLiteral("remisiones"), {{"remision", "R'1"}, {"status", "POR FACTURAR"}});
        InsertarFilaValida(bd(), QStringLiteral("remisiones detalles"),
                           {{"remision", "R'1"}, {"codigo", "P1"}, {"cantidad", 2}, {"almacen", 1}});
        // The line above takes two pieces of this product, and giving them back updates its row,
        // which is where the trigger below strikes, in the middle of the cancel.
        InsertarFilaValida(bd(), QStringLiteral("productos"), {{"codigo", "P1"}});
        // The note's lines going back to the product's stock fail.
        if (bd().esServidor()) {
            // The server needs a function for the trigger to call, while the other kind raises the
            // error in the trigger's own body. Both use the same message, so the check below
            // serves for either.
            bd().ejecutar(QStringLiteral("create function falla_existencias() returns trigger language plpgsql as "
                                         "$$ begin raise exception 'Falla del recálculo de existencias'; end $$"));
            bd().ejecutar(QStringLiteral("create trigger falla_existencias before update on productos "
                                         "for each row execute function falla_existencias()"));
        } else {
            QSqlQuery q(bd().qt());
            QVERIFY(q.exec(QStringLiteral("create trigger falla_existencias before update on productos "
                                          "begin select raise(abort, 'Falla del recálculo de existencias'); end")));
        }
        auto v = lista(QStringLiteral("FrmRemisiones"), QStringLiteral("select remision, status from remisiones"));
        ui().responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        AlAbrirse<MDIInicioMotivo> motivo([](MDIInicioMotivo &d) { escribirMotivo(d, QStringLiteral("x")); });
        // True here too: the failure has been reported to the user by the time the call returns.
        QVERIFY(MDIInicioBajas::Bajas(v.get()));
        // Three questions and then the error.
        QCOMPARE(ui().mostrados().size(), 4);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY(ui().ultimo().texto.contains(QStringLiteral("Falla del recálculo de existencias")));
        // Status, quantity and grid row are all as before and no transaction is left open, so no
        // part of the cancel outlived the failure.
        QVERIFY(!bd().enTransaccion());
        QCOMPARE(leer("select status from remisiones"), QStringLiteral("POR FACTURAR"));
        QCOMPARE(leer("select cantidad from [remisiones detalles]"), QStringLiteral("2"));
        QCOMPARE(v->Fg1->texto(v->Fg1->filasFijas(), 2), QStringLiteral("POR FACTURAR"));
    }

    // The list window's way in: its "Bajas" button enabled and data in its
    // grid, then the cancel registered for its kind.
    void bajaDesdeLista()
    {
        facturas();
        auto v = lista(QStringLiteral("FrmFacturas"), QStringLiteral("select factura, status from facturas"));
        int llamadas = 0;
        // The key is the window's name in capitals without its "Frm". The handler returns whether
        // it got this very window, so a true result below also proves what was passed to it.
        manejadores().cancelar.insert(QStringLiteral("FACTURAS"), [&](QWidget *l) {
            ++llamadas;
            return l == v.get();
        });
        v->Toolbar1->actions().at(1)->setEnabled(false);
        QVERIFY(!BajaDesdeLista(*v));
        v->Toolbar1->actions().at(1)->setEnabled(true);
        QVERIFY(BajaDesdeLista(*v));
        QCOMPARE(llamadas, 1);
        // Leaves only the fixed rows: with no data the handler must not be called, so the count
        // stays at 1.
        v->Fg1->fijarFilas(v->Fg1->filasFijas());
        QVERIFY(!BajaDesdeLista(*v));
        QCOMPARE(llamadas, 1);

        manejadores().cancelar.clear();
        InstalarBajas();
        // A kind added to or taken from InstalarBajas changes this number. Clearing first makes
        // sure that the handler registered above is not counted.
        QCOMPARE(manejadores().cancelar.size(), 24);
        QVERIFY(manejadores().cancelar.contains(QStringLiteral("FOLIOSNOTAS")));
        QVERIFY(!manejadores().cancelar.contains(QStringLiteral("USUARIOS")));
    }

    // ---- the reason dialog

    void motivoAceptarSoloConTexto()
    {
        MDIInicioMotivo d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Motivo de Baja"));
        QVERIFY(!d.Aceptar->isEnabled());
        // Opening the dialog leaves the answer at no, so closing it in any way other than
        // accepting is no acceptance.
        QVERIFY(!entorno().dialogo.Aceptado);
        d.Datos->setFocus();
        QTest::keyClick(d.Datos, Qt::Key_A);
        QVERIFY(d.Aceptar->isEnabled());
        QTest::keyClick(d.Datos, Qt::Key_Backspace);
        QVERIFY(!d.Aceptar->isEnabled());
        // Blanks only are cleaned away when the focus leaves the box.
        QTest::keyClicks(d.Datos, QStringLiteral("   "));
        // While the box has the focus its raw text counts, so blanks enable the button. Leaving
        // the box cleans them to nothing and disables it again.
        QVERIFY(d.Aceptar->isEnabled());
        d.Cancelar->setFocus();
        QVERIFY(!d.Aceptar->isEnabled());
        // Esc in the box goes to "&Cancelar", Esc there back to the box.
        d.Datos->setFocus();
        QTest::keyClick(d.Datos, Qt::Key_Escape);
        QVERIFY(d.Cancelar->hasFocus());
        QTest::keyClick(d.Cancelar, Qt::Key_Escape);
        QVERIFY(d.Datos->hasFocus());
        // Esc moved the focus both times and did not close the dialog.
        QVERIFY(d.isVisible());
    }

    void motivoTexto_data()
    {
        QTest::addColumn<bool>("mayusculas");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("mayusculas") << true << "error de captura"
                                    << "ERROR DE CAPTURA";
        QTest::newRow("como_se_escribe") << false << "Error de captura"
                                         << "Error de captura";
        // The outer blanks, the apostrophe, the backtick and the degree sign go, the inner blank
        // stays: ONEIL 20.
        QTest::newRow("sin_apostrofos_ni_grados") << true << "  o'neil `20° "
                                                  << "ONEIL 20";
        // The limit of 150 is for the typed part; the date and the user are added after it and
        // make the stored text longer.
        QTest::newRow("hasta_150") << false << QString(160, QLatin1Char('x')) << QString(150, QLatin1Char('x'));
    }

    void motivoTexto()
    {
        QFETCH(bool, mayusculas);
        QFETCH(QString, tecleado);
        QFETCH(QString, motivo);
        // Set before the dialog is built, along with the user, whose name becomes the last part of
        // the reason.
        entorno().empresa.Utilizar_Mayusculas = mayusculas;
        entorno().sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        MDIInicioMotivo d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        escribirMotivo(d, tecleado);
        QVERIFY(entorno().dialogo.Aceptado);
        QCOMPARE(entorno().dialogo.Motivo, motivo + QStringLiteral(", ")
                                               + QLocale::system().toString(kHoy.date(), QStringLiteral("dd/MMM/yyyy"))
                                               + QStringLiteral(", ADMINISTRADOR"));
        QVERIFY(!d.isVisible());
    }

    void motivoCaptura()
    {
        // On the server kind nothing is saved, so the picture is written by the run on the other
        // kind alone.
        if (bd().esServidor())
            return;
        MDIInicioMotivo d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Datos->setFocus();
        QTest::keyClicks(d.Datos, QStringLiteral("mercancia devuelta por el cliente"));
        QVERIFY(d.grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciomotivo.png")));
    }

    // ---- the description dialog

    void descripcionSoloSaltos()
    {
        // Runs while Pedir is blocked on the dialog, and goes through a refused attempt and a good
        // one in the same opening.
        AlAbrirse<MDIInicioDescripcion> dialogo([this](MDIInicioDescripcion &d) {
            QCOMPARE(d.focusWidget(), d.Datos0);
            QTest::keyClick(d.Datos0, Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClick(d.Datos0, Qt::Key_Return, Qt::ControlModifier);
            // The box holds two line breaks and no words. That counts as no description: the
            // message is shown and the dialog stays open, so the typing can go on below.
            QTest::mouseClick(d.Aceptar, Qt::LeftButton);
            QVERIFY(d.isVisible());
            QCOMPARE(ui().textos(), QStringList{"Se requiere la entrada de una descripción"});
            QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
            // Entering the box selects its text whole; the caret goes to its end.
            d.Datos0->setFocus();
            d.Datos0->moveCursor(QTextCursor::End);
            QTest::keyClicks(d.Datos0, QStringLiteral("linea dos"));
            // The two breaks are still in the box, with "linea dos" after them. Typing "uno" in
            // front gives three lines, the middle one empty, which come back in capitals with each
            // break as two characters.
            d.Datos0->moveCursor(QTextCursor::Start);
            QTest::keyClicks(d.Datos0, QStringLiteral("uno"));
            QTest::mouseClick(d.Aceptar, Qt::LeftButton);
        });
        const std::optional<QString> r = MDIInicioDescripcion::Pedir(QString(), false);
        QCOMPARE(dialogo.abiertos, 1);
        QCOMPARE(r, std::optional<QString>(QStringLiteral("UNO\r\n\r\nLINEA DOS")));
        QVERIFY(!entorno().dialogo.DescripcionLarga);
    }

    // Opened with a text, the dialog waits on "&Cancelar": Enter leaves the
    // caller's text as it was.
    void descripcionConTextoEnter()
    {
        AlAbrirse<MDIInicioDescripcion> dialogo([](MDIInicioDescripcion &d) {
            QCOMPARE(d.focusWidget(), d.Cancelar);
            QTest::keyClick(d.Cancelar, Qt::Key_Return);
        });
        // No value means cancelled, which is different from an empty text. The text passed in
        // stays in dialogo.Descripcion.
        QCOMPARE(MDIInicioDescripcion::Pedir(QStringLiteral("TORNILLO\r\nDE 3/4"), true), std::nullopt);
        QCOMPARE(dialogo.abiertos, 1);
        QCOMPARE(entorno().dialogo.Descripcion, QStringLiteral("TORNILLO\r\nDE 3/4"));
        // The call asked for the long form and the flag is down again afterwards, so it does not
        // carry over to the next description.
        QVERIFY(!entorno().dialogo.DescripcionLarga);
    }

    void descripcionLargo_data()
    {
        QTest::addColumn<bool>("larga");
        QTest::addColumn<int>("maximo");
        QTest::newRow("corta") << false << 255;
        QTest::newRow("larga") << true << 1024;
    }

    void descripcionLargo()
    {
        QFETCH(bool, larga);
        QFETCH(int, maximo);
        // The dialog is built here directly and not through Pedir, so the test sets the flag that
        // decides the limit itself, and before the constructor runs.
        entorno().dialogo.DescripcionLarga = larga;
        entorno().dialogo.Descripcion.clear();
        MDIInicioDescripcion d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Datos0->setFocus();
        // Leaves three places. With 255 these are 252 letters, the break brings them to 254, B
        // fills the last place, and C and D are refused. With 1024 the count is 1021, 1023 and
        // 1024.
        d.Datos0->insertPlainText(QString(maximo - 3, QLatin1Char('A')));
        QTest::keyClick(d.Datos0, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(d.Datos0, QStringLiteral("BCD"));
        // The line break counts as the two characters it is stored as.
        QCOMPARE(d.Datos0->texto(), QString(maximo - 3, QLatin1Char('A')) + QStringLiteral("\r\nB"));
    }
};

VELTRANO_PRUEBA(TstMDIInicioBajas)
#include "tst_mdiiniciobajas.moc"
