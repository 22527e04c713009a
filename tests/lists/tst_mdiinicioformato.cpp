// The list designer's window over a bank list: who may open it, the user it
// edits, its switches, the query test, the column and security grids, the
// order panel, the save to several users and what the list does after it;
// on a real company database of the kind the run asks for, offscreen, with
// the message boxes and the password prompt answered by script.
#include "common/sesion/entorno.h"
#include "contrasenaprueba.h"
#include "lists/formato/mdiinicioformato.h"
#include "lists/instalarlistas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/secretos/secretos.h"
#include "platform/ui/interfazguion.h"

#include "capturas.h"
#include "respuestaspermisos.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QToolBar>

#include <QtTest>

#include <memory>

namespace {

// Ends every line of the stored texts: `init` builds `cadena` with one after each column, and
// `seguridadDe` splits `seguridad` on it to reach one button's line.
const QChar kCrFormato(13);
// Serves as the list's caption and as the `tabla` key of its rows in `tablas`, and the designer's
// window title is expected to equal it.
const QString kListaDisenada = QStringLiteral("Bancos");
// The query `init` stores for ADMINISTRADOR. Tests compare the `sentencia` column with it to prove
// that a refused or failed save wrote nothing.
const QString kSentenciaDisenada = QStringLiteral("select numero, nombre from bancos");

// The bank list's toolbar as the catalog gives it: buttons 4 and 7 are
// separators; the last two (close and its separator) are not copied.
std::unique_ptr<VentanaLista> listaBancos()
{
    // An empty name stands for a separator. The order matters because tests address buttons by
    // their 1-based place: Altas is 1, Bajas 2, Cambios 3, and the designer copies the first
    // seven.
    auto v = std::make_unique<VentanaLista>(kListaDisenada, false);
    for (const QString b : {"Altas", "Bajas", "Cambios", "", "Copiar", "Ver", "", "Cerrar", ""}) {
        if (b.isEmpty())
            v->Toolbar1->addSeparator();
        else
            v->Toolbar1->addAction(b);
    }
    return v;
}

// `linea` counts from 1 and is the button's number, so 2 reads the text for Bajas. A line past the
// end of the stored text comes back as an empty string, not as an error.
QString seguridadDe(const BaseDatos &bd, const QString &usuario, int linea)
{
    const QString s = bd.escalar(QStringLiteral("select seguridad from tablas where tabla = ? and usuario = ?"),
                                 {kListaDisenada, usuario})
                          .toString();
    // `value` is used rather than `at` because it tolerates an index outside the list; `linea - 1`
    // turns the 1-based button number into the list's index.
    return s.split(kCrFormato).value(linea - 1);
}

// Types `texto` into cell (fila, columna) of a grid through its editor.
void teclear(Rejilla &g, int fila, int columna, const QString &texto)
{
    // The editors of earlier edits go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g.setFocus();
    g.fijarCelda(fila, columna);
    g.editarCelda();
    // Takes the first line edit found under the grid. An editor left waiting for deletion could be
    // found in its place, which is why the deferred deletes are run beforehand.
    auto *editor = g.findChild<QLineEdit *>();
    // A failure here returns from this helper only; the calling test is marked as failed but goes
    // on with its next line.
    QVERIFY(editor);
    // The old value is cleared and the new one typed key by key, so the text meets the same
    // handling as a user's typing: "7x" typed into a column that takes digits ends as "7".
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The spy exists only from this call on, so a count signalled earlier is missed. Call it right
// after the action that starts the load, before events are processed; it gives up after ten
// seconds and returns false.
bool esperarCuenta(VentanaLista &v)
{
    QSignalSpy espia(&v, &VentanaLista::filasContadas);
    return espia.wait(10000);
}

} // namespace

// Drives the list designer through its public widgets and methods and then reads the `tablas` rows
// back to see what a save really stored. Every test gets its own session, users, bank rows and
// bank list from `init`, opens the designer through `disenador` (or through `Formato` or Ctrl+F9
// when the entry itself is tested), and checks message boxes through the scripted interface. The
// designer works on `m_lista`, so a test's designer must be gone before `cleanup` drops the list,
// and the list must be gone before the session.
class TstMdiInicioFormato : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Declared after the session so that it is also destroyed before it, the same order `cleanup`
    // follows.
    std::unique_ptr<VentanaLista> m_lista;

    // Valid only between `init` and `cleanup`, since it dereferences `m_sesion`; the same holds
    // for `ui`.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Reads one value of a user's row for the list. `nombre` is joined into the statement because
    // a column name cannot be a bound parameter, which also lets callers pass an expression such
    // as `count(*)`. A null value reads as an empty string.
    QString columna(const QString &nombre, const QString &usuario)
    {
        return bd()
            .escalar(QStringLiteral("select ") + nombre
                         + QStringLiteral(" from tablas where tabla = ? and usuario = ?"),
                     {kListaDisenada, usuario})
            .toString();
    }

    // Adds an account that can be chosen in the designer. The password goes in as a hash, which is
    // what the entry test later verifies the typed text against.
    void usuario(const QString &nombre, const QString &clave, bool administrador)
    {
        bd().ejecutar(QStringLiteral("insert into usuarios (usuario, [contraseña], administrador, tienda) "
                                     "values (?, ?, ?, 1)"),
                      {nombre, HashContrasenaPrueba(clave), administrador ? QStringLiteral("S") : QStringLiteral("N")});
    }

    // The designer as the built-in administrator opens it, shown.
    std::unique_ptr<MDIInicioFormato> disenador(const QString &r1 = QString(), const QString &r2 = QString())
    {
        // The caller owns the designer. `Formato` gives null when the session's user may not open
        // it, so tests check the pointer where that matters.
        std::unique_ptr<MDIInicioFormato> d(MDIInicioFormato::Formato(*m_lista, r1, r2));
        if (d) {
            // Must come before `show`, because changing modality has no effect on a window already
            // visible. Showing it is needed for the tests that ask `isVisible` of its panels.
            d->setModal(false);
            d->show();
            QCoreApplication::processEvents();
        }
        return d;
    }

    // Names come back in the order of the list, which is alphabetical: ADMINISTRADOR, ANA, JUAN,
    // PEDRO. That is why other tests reach PEDRO as item 3.
    QStringList marcadosEnLista(const MDIInicioFormato &d)
    {
        QStringList r;
        for (int i = 0; i < d.Lista->count(); ++i)
            if (d.Lista->item(i)->checkState() == Qt::Checked)
                r << d.Lista->item(i)->text();
        return r;
    }

    // Gives an empty text when no box has been shown. The boxes accumulate during a test until
    // `limpiar`, so this may be the message of an earlier step.
    QString ultimoMensaje() { return ui().mostrados().isEmpty() ? QString() : ui().ultimo().texto; }

private Q_SLOTS:
    // Sends Qt's standard locations to test folders, so a run does not touch the user's own
    // settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // Comes first because `bd` and `ui`, used by all the inserts below, go through this
        // object.
        m_sesion = std::make_unique<SesionPrueba>();
        Sesion &s = entorno().sesion;
        s.Usuario = QStringLiteral("ADMINISTRADOR");
        s.Administrador = true;
        // PEDRO and ANA are plain users and JUAN is an administrator. ADMINISTRADOR gets no row in
        // `usuarios` here, yet the designer still lists that user.
        usuario(QStringLiteral("PEDRO"), QStringLiteral("pedro"), false);
        usuario(QStringLiteral("JUAN"), QStringLiteral("secreto"), true);
        usuario(QStringLiteral("ANA"), QStringLiteral("ana"), false);
        bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (1, 'UNO'), (2, 'DOS')"));
        // Only ADMINISTRADOR starts with a row for the list, so a row for another user must have
        // been made by the designer. Each column line in `cadena` has eight items between seven
        // bars, and empty items keep their place.
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, extender, "
                                     "renglon, altura, posicion) values (?, 'ADMINISTRADOR', ?, ?, ?, 0, 0, 0, 0)"),
                      {kListaDisenada, kSentenciaDisenada,
                       QString(QStringLiteral("numero|3|4|4|1020|0||") + kCrFormato
                               + QStringLiteral("nombre|202|1|1|2600|||") + kCrFormato),
                       kSentenciaDisenada});
        m_lista = listaBancos();
    }

    // The list goes before the session it works on. The check on unanswered boxes has to run while
    // the session still exists, because `ui` reaches through it.
    void cleanup()
    {
        m_lista.reset();
        QCOMPARE(ui().faltantes(), 0);
        m_sesion.reset();
    }

    // The interface is global, so it is taken out once the last test has run and its session is
    // gone.
    void cleanupTestCase() { instalarUi(nullptr); }

    // ---- who may open it

    void entrada_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<int>("avisos"); // boxes shown (a wrong password's)
        QTest::newRow("no_administrador") << "PEDRO" << false << QStringList{} << false << 0;
        QTest::newRow("administrador_integrado") << "ADMINISTRADOR" << true << QStringList{} << true << 0;
        QTest::newRow("otro_administrador_con_su_clave") << "JUAN" << true << QStringList{"secreto"} << true << 0;
        // Both answers are consumed by a single prompt: the wrong password shows one box, the
        // prompt stays, and Esc then ends it without opening the designer.
        QTest::newRow("clave_incorrecta_y_esc") << "JUAN" << true << QStringList{"mala", kEscPermisos} << false << 1;
        // LUIS carries the administrator flag in the session but has no row in `usuarios`, so he
        // is turned away without being asked for a password.
        QTest::newRow("administrador_sin_fila") << "LUIS" << true << QStringList{} << false << 0;
    }

    void entrada()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, administrador);
        QFETCH(QStringList, respuestas);
        QFETCH(bool, abre);
        QFETCH(int, avisos);
        entorno().sesion.Usuario = usuario;
        entorno().sesion.Administrador = administrador;
        // Must exist before `Formato` is called, since that call may ask for the password and wait
        // for an answer.
        RespuestasPermisos permisos(respuestas);
        std::unique_ptr<MDIInicioFormato> d(MDIInicioFormato::Formato(*m_lista, QStringLiteral("Nombre"), QString()));
        QCOMPARE(bool(d), abre);
        // Every scripted answer must have been used and no prompt may have come without one, so an
        // extra or a missing password request fails the case.
        QCOMPARE(permisos.sobrantes(), 0);
        QVERIFY(!permisos.sinGuion);
        if (!respuestas.isEmpty()) {
            QCOMPARE(permisos.mensajes, QStringList{QStringLiteral("Contraseña para seguridad")});
            // What the prompt receives to compare with is the stored hash, not the password
            // itself.
            QVERIFY(VerificarContrasena(QStringLiteral("secreto"), permisos.esperadas.value(0)));
        }
        QVERIFY2(ui().mostrados().size() == avisos, qPrintable(ultimoMensaje()));
        if (avisos)
            QCOMPARE(ui().ultimo().texto, QStringLiteral("Esta contraseña no corresponde para una autorización"));
        if (d) {
            QCOMPARE(d->windowTitle(), kListaDisenada);
            // The required column was passed as "Nombre" and comes back in lower case.
            QCOMPARE(d->Requerido1(), QStringLiteral("nombre"));
            QCOMPARE(d->UsuarioElegido(), usuario);
        }
    }

    // Ctrl+F9 in the list opens the registered designer over that very list,
    // with the columns the list requires.
    void ctrlF9AbreElDisenador()
    {
        // `InstalarListas` replaces the registered windows, so the previous entry is kept and put
        // back after the key press, leaving other tests with the registry they expect.
        const auto anterior = manejadores().ventanas.value(QStringLiteral("MDIInicioFormato"));
        InstalarListas();
        m_lista->Requerido1 = QStringLiteral("Factura");
        m_lista->Requerido2 = QStringLiteral("Periodo");
        QString requeridos;
        // Queued before the key press because the designer opens modally and `keyClick` does not
        // return until it closes. If another window is active, `requeridos` stays empty and the
        // comparison below fails.
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<MDIInicioFormato *>(QApplication::activeModalWidget());
            if (!d)
                return;
            requeridos = d->Requerido1() + QLatin1Char(',') + d->Requerido2() + QLatin1Char(',') + d->windowTitle();
            // Ends the modal loop; without it the key press below would never return.
            d->reject();
        });
        QTest::keyClick(m_lista.get(), Qt::Key_F9, Qt::ControlModifier);
        manejadores().ventanas.insert(QStringLiteral("MDIInicioFormato"), anterior);
        QCOMPARE(requeridos, QStringLiteral("factura,periodo,Bancos"));
        QCOMPARE(entorno().sesion.Usuario, QStringLiteral("ADMINISTRADOR"));
    }

    // ---- the user it edits

    void eleccionDeUsuario()
    {
        // Gives the built-in administrator an account row too, to check that the name is still
        // offered once: there are four entries, not five.
        usuario(QStringLiteral("ADMINISTRADOR"), QStringLiteral("x"), true);
        auto d = disenador();
        QVERIFY(d);
        QStringList entradas;
        for (int i = 0; i < d->Usuario->count(); ++i)
            entradas << d->Usuario->itemText(i);
        QCOMPARE(entradas, (QStringList{"ADMINISTRADOR", "ANA", "JUAN", "PEDRO"}));
        QCOMPARE(d->Lista->count(), 4);
        QCOMPARE(d->UsuarioElegido(), QStringLiteral("ADMINISTRADOR"));
        // The list's toolbar has nine entries, and the last two are not copied.
        QCOMPARE(d->Marcas().size(), 7);
        QVERIFY(d->Frame4->isHidden() && d->Frame5->isHidden() && d->Lista->isHidden());
        QVERIFY(d->SqlBloqueada());
        QVERIFY(!d->SqlExtendida());

        // Pedro has no row for the list: choosing him makes it at once.
        bd().ejecutar(QStringLiteral("update tablas set permisos = ? where tabla = ? and usuario = ?"),
                      {QStringLiteral("1111110"), kListaDisenada, QStringLiteral("ADMINISTRADOR")});
        QCOMPARE(columna(QStringLiteral("count(*)"), QStringLiteral("PEDRO")).toInt(), 0);
        // Setting the index from code does not emit `activated`, which Qt reserves for a user's
        // choice, so the signal is emitted by hand.
        d->Usuario->setCurrentIndex(3);
        Q_EMIT d->Usuario->activated(3);
        QCOMPARE(d->UsuarioElegido(), QStringLiteral("PEDRO"));
        // The new row took its rights from ADMINISTRADOR's row. A 0 in the text is a marked
        // button, so "1111110" marks only the seventh.
        QCOMPARE(columna(QStringLiteral("permisos"), QStringLiteral("PEDRO")), QStringLiteral("1111110"));
        QCOMPARE(d->Marcas(), (QList<bool>{false, false, false, false, false, false, true}));
        QCOMPARE(marcadosEnLista(*d), QStringList{QStringLiteral("PEDRO")});
        // The session's user is never the edited one.
        QCOMPARE(entorno().sesion.Usuario, QStringLiteral("ADMINISTRADOR"));
        QVERIFY(!d->SqlModificada());

        // A shorter text leaves the remaining buttons unmarked.
        d->MostrarDefinicionUsuario(QStringLiteral("JUAN"));
        // The call before this one makes JUAN's row, so the update has something to change; the
        // call after it reads the row again. The single "0" marks the first button and the other
        // six have no character.
        bd().ejecutar(QStringLiteral("update tablas set permisos = '0' where tabla = ? and usuario = 'JUAN'"),
                      {kListaDisenada});
        d->MostrarDefinicionUsuario(QStringLiteral("JUAN"));
        QCOMPARE(d->Marcas(), (QList<bool>{true, false, false, false, false, false, false}));
    }

    void interruptores()
    {
        auto d = disenador();
        QAction *altas = d->Toolbar1->actions().at(0);
        QVERIFY(altas->isEnabled());
        d->AplicarPermisos->setChecked(false);
        QVERIFY(!altas->isEnabled());
        // With the rights switch off the buttons are disabled, and `MarcarBoton` respects that
        // just as a click would. Once the switch is on again, triggering the action marks the
        // button.
        d->MarcarBoton(1);
        QCOMPARE(d->Marcas().at(0), false); // a disabled button cannot be toggled
        d->AplicarPermisos->setChecked(true);
        altas->trigger();
        QCOMPARE(d->Marcas().at(0), true);
        d->AplicarSeguridad->setChecked(false);
        d->AplicarOrdenar->setChecked(false);
        d->AplicarSql->setChecked(false);
        QVERIFY(!d->Seguro->isEnabled() && !d->Ordena->isEnabled() && !d->Sintaxis->isEnabled());

        // "&Todos": everyone, with the query and the sort only.
        d->Check0->click();
        QCOMPARE(marcadosEnLista(*d).size(), 4);
        QVERIFY(!d->AplicarPermisos->isChecked() && !d->AplicarSeguridad->isChecked());
        QVERIFY(d->AplicarOrdenar->isChecked() && d->AplicarSql->isChecked());
        // Choosing another user drops it and turns every switch on again.
        d->MostrarDefinicionUsuario(QStringLiteral("ANA"));
        QVERIFY(!d->Check0->isChecked());
        QCOMPARE(marcadosEnLista(*d), QStringList{QStringLiteral("ANA")});
        QVERIFY(d->AplicarPermisos->isChecked() && d->AplicarSeguridad->isChecked());

        d->ExtenderSql(true);
        QVERIFY(d->SqlExtendida() && d->ConsultaSql->isHidden());
        d->MostrarLista();
        QVERIFY(!d->SqlExtendida() && d->Lista->isVisible());
        d->BloquearSql();
        // The query starts locked, so one call unlocks it and makes the box editable.
        QVERIFY(!d->SqlBloqueada() && !d->Sql->isReadOnly());
    }

    // ---- the query

    void sentenciaQueEscribeSeRechaza_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("borrar") << "delete from bancos";
        // Begins as a harmless select, so looking only at the first word would let the delete
        // through.
        QTest::newRow("encadenada") << "select * from bancos; delete from bancos";
    }

    void sentenciaQueEscribeSeRechaza()
    {
        QFETCH(QString, sql);
        auto d = disenador();
        // Changed before the query is refused, to have a setting that must survive the grid being
        // emptied.
        teclear(*d->Fg1, 2, 5, QStringLiteral("3000")); // nombre's width
        d->Sql->setPlainText(sql);
        QVERIFY(d->SqlModificada());
        QVERIFY(!d->ProbarSentencia());
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        // Only the heading row is left, and the two bank rows checked next show that the refused
        // statement never ran.
        QCOMPARE(d->Fg1->filas(), 1);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 2);
        // Correcting the query brings back the settings the fields had.
        d->Sql->setPlainText(QStringLiteral("select nombre, numero from bancos order by nombre"));
        QVERIFY(d->ProbarSentencia());
        // The test takes the `order by` off the text; the list's sort is kept apart, in the
        // `ordenar` column.
        QCOMPARE(d->Sql->toPlainText(), QStringLiteral("select nombre, numero from bancos"));
        QCOMPARE(d->Fg1->texto(1, 1), QStringLiteral("nombre"));
        // The fields now come in the other order, with `nombre` on row 1, and the width typed on
        // row 2 followed it: settings are matched by field name, not by row.
        QCOMPARE(d->Fg1->texto(1, 5), QStringLiteral("3000"));
        // Nothing is saved while the query is refused.
        d->Sql->setPlainText(sql);
        // Forgets the boxes of the earlier refusals, so the count of one below belongs to the save
        // alone.
        ui().limpiar();
        d->GuardarDefinicion();
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(columna(QStringLiteral("sentencia"), QStringLiteral("ADMINISTRADOR")), kSentenciaDisenada);
    }

    void columnaRequerida()
    {
        auto d = disenador(QStringLiteral("numero"));
        QVERIFY(!d->ProbarSentencia());
        // `numero` is in the query, but as an integer and not with the required type 202, so the
        // presence of the name is not enough.
        QCOMPARE(ultimoMensaje(), QStringLiteral("Se require la columna de numero con el tipo de datos 202"));
        QCOMPARE(d->Fg1->filas(), 3); // the fields are listed all the same
    }

    void constructoresRapidos()
    {
        auto d = disenador();
        d->Sql->setPlainText(QStringLiteral("select numero, nombre from bancos where numero > 1"));
        d->ConstruirAgregarCampos();
        // The quick builder rewrites the statement from the table and its fields, so the `where`
        // is lost.
        QCOMPARE(d->Sql->toPlainText(), QStringLiteral("select t.[numero], t.[nombre] from bancos as t"));
        QVERIFY(d->SqlModificada());
        d->Sql->setPlainText(QStringLiteral("select numero from bancos"));
        d->ConstruirSelectTop();
        QCOMPARE(d->Sql->toPlainText(), QStringLiteral("select * from bancos"));
        // One heading row plus every field of the table, counted from the database so that the
        // test does not depend on the table's shape.
        QCOMPARE(d->Fg1->filas(), 1 + bd().camposDeTabla(QStringLiteral("bancos")).size());
    }

    // ---- the column grid

    void rejillaDeColumnas()
    {
        auto d = disenador();
        Rejilla &g = *d->Fg1;
        QCOMPARE(g.filas(), 3);
        QCOMPARE(g.texto(2, 1), QStringLiteral("nombre"));
        teclear(g, 1, 3, QStringLiteral("7x"));
        QCOMPARE(g.texto(1, 3), QStringLiteral("7"));
        // The width keeps at most four digits, so the fifth is dropped.
        teclear(g, 1, 5, QStringLiteral("12345"));
        QCOMPARE(g.texto(1, 5), QStringLiteral("1234"));
        teclear(g, 1, 4, QStringLiteral("z"));
        QCOMPARE(g.texto(1, 4), QStringLiteral("0"));
        // What Delete leaves depends on the column: 0 in column 3, a width of 180 in column 5,
        // nothing in column 6, and the field's name in column 1 untouched.
        const std::pair<int, QString> borrados[] = {{3, "0"}, {5, "180"}, {6, ""}, {1, "numero"}};
        g.fijarTexto(1, 6, QStringLiteral("#,##0"));
        for (const auto &[c, texto] : borrados) {
            g.fijarCelda(1, c);
            QTest::keyClick(&g, Qt::Key_Delete);
            QCOMPARE(g.texto(1, c), texto);
        }
        // Enter on the last column of the last row stays on that row.
        g.fijarCelda(2, 8);
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(g.fila(), 2);
        QCOMPARE(g.columna(), 1);
        // From the last column of any row but the last, Enter moves down: row 1 goes to row 2.
        g.fijarCelda(1, 8);
        QTest::keyClick(&g, Qt::Key_Return);
        QCOMPARE(g.fila(), 2);
        // The hidden check box.
        g.fijarCelda(2, 7);
        QTest::keyClick(&g, Qt::Key_Space);
        // `Columnas` has no heading entry, so grid row 2 is index 1.
        QCOMPARE(d->Columnas().at(1).Oculta, QStringLiteral("1"));
        QTest::keyClick(&g, Qt::Key_Delete);
        QCOMPARE(d->Columnas().at(1).Oculta, QStringLiteral("0"));
    }

    // ---- the security grid

    void rejillaDeSeguridad()
    {
        auto d = disenador();
        d->MostrarSeguridad();
        QVERIFY(d->Frame4->isVisible());
        Rejilla &g = *d->Fg2;
        // Two rows come before the second button, so button n sits on row n + 1: Bajas, button 2,
        // is row 3, and the separators 4 and 7 are rows 5 and 8.
        QCOMPARE(g.filas(), 2 + 7);
        QCOMPARE(g.texto(3, 1), QStringLiteral("Bajas"));
        // Separator rows are empty and take nothing.
        QCOMPARE(g.marca(5, 3), MarcaCelda::Ninguna);
        QCOMPARE(g.marca(8, 5), MarcaCelda::Ninguna);
        QCOMPARE(g.marca(3, 3), MarcaCelda::Desmarcada);

        teclear(g, 2, 2, QStringLiteral("uno"));
        // The mask is always ten signs, so it does not give away that the password has three
        // letters.
        QCOMPARE(g.texto(2, 2), QStringLiteral("++++++++++"));
        teclear(g, 3, 2, QStringLiteral("cla've`"));
        g.fijarCelda(3, 3);
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(g.marca(3, 3), MarcaCelda::Marcada);
        d->Mostrar1->click();
        QCOMPARE(d->Mostrar1->text(), QStringLiteral("Ocultar"));
        // The apostrophe and the backtick were dropped from what was typed.
        QCOMPARE(g.texto(3, 2), QStringLiteral("clave"));
        // "=" gives row 2's password to every row with check boxes.
        d->Igual1->click();
        QCOMPARE(g.texto(3, 2), QStringLiteral("uno"));
        QCOMPARE(g.texto(5, 2), QString());
        // Typed again because "=" had just overwritten it; row 3 must differ from row 2 for the
        // stored line to prove which password was saved.
        teclear(g, 3, 2, QStringLiteral("clave"));
        g.fijarCelda(4, 2);
        QTest::keyClick(&g, Qt::Key_Delete);
        QCOMPARE(g.texto(4, 2), QString());

        d->GuardarDefinicion();
        QCOMPARE(ultimoMensaje(), QStringLiteral("Permisos guardados con éxito"));
        const QString linea2 = seguridadDe(bd(), QStringLiteral("ADMINISTRADOR"), 2);
        const QStringList items = linea2.split(QLatin1Char('|'));
        QCOMPARE(items.size(), 4);
        QVERIFY(VerificarContrasena(QStringLiteral("CLAVE"), items.at(0)));
        QCOMPARE(items.at(1), QStringLiteral("1"));
        QCOMPARE(seguridadDe(bd(), QStringLiteral("ADMINISTRADOR"), 3), QStringLiteral("|2||2"));
        QCOMPARE(seguridadDe(bd(), QStringLiteral("ADMINISTRADOR"), 4), QStringLiteral("|0||0"));

        // Loaded again, a stored password is a mask that "Mostrar" never opens,
        // and a second save writes the same hash.
        d->MostrarDefinicionUsuario(QStringLiteral("ADMINISTRADOR"));
        QCOMPARE(g.texto(3, 2), QStringLiteral("++++++++++"));
        d->Mostrar1->click();
        d->Mostrar1->click();
        QCOMPARE(g.texto(3, 2), QStringLiteral("++++++++++"));
        d->GuardarDefinicion();
        // The mask on screen must not be taken for a newly typed password, or this save would
        // replace the real one with a hash of plus signs.
        QCOMPARE(seguridadDe(bd(), QStringLiteral("ADMINISTRADOR"), 2), linea2);

        // The list asks for it, and takes the answer in any letter case.
        RespuestasPermisos permisos({QStringLiteral("clave")});
        QVERIFY(VerificarSeguridad(*m_lista, 2));
        QCOMPARE(permisos.mensajes, QStringList{QStringLiteral("Escriba la contraseña del usuario")});
    }

    // ---- the order panel

    void panelDeOrden()
    {
        bd().ejecutar(QStringLiteral("update tablas set ordenar = ? where tabla = ?"),
                      {QStringLiteral("[nombre] desc,[numero] asc"), kListaDisenada});
        auto d = disenador();
        d->MostrarOrden();
        QVERIFY(d->Frame5->isVisible() && d->Frame4->isHidden());
        QCOMPARE(d->Orden[0]->currentText(), QStringLiteral("nombre"));
        // The buttons come in two groups of three: `Option1[i]` is descending for order box i and
        // `Option1[i + 3]` ascending. So 0 is "desc" for the first box, 4 is "asc" for the second,
        // and 3 turns the first to "asc".
        QVERIFY(d->Option1[0]->isChecked());
        QCOMPARE(d->Orden[1]->currentText(), QStringLiteral("numero"));
        QVERIFY(d->Option1[4]->isChecked());
        QCOMPARE(d->Orden[2]->currentIndex(), 0);
        d->Option1[3]->setChecked(true);
        d->GuardarDefinicion();
        QCOMPARE(columna(QStringLiteral("ordenar"), QStringLiteral("ADMINISTRADOR")),
                 QStringLiteral("[nombre] asc,[numero] asc"));
        // Emptying the first box clears the whole sort, although the second still names `numero`.
        d->Orden[0]->setCurrentIndex(0);
        d->GuardarDefinicion();
        QCOMPARE(columna(QStringLiteral("ordenar"), QStringLiteral("ADMINISTRADOR")), QString());
    }

    // ---- saving

    void guardarParaVarios()
    {
        auto d = disenador();
        // Loading JUAN makes his row and ticks only his name, so PEDRO has to be ticked separately
        // to be saved along with him.
        d->MostrarDefinicionUsuario(QStringLiteral("JUAN"));
        d->Lista->item(3)->setCheckState(Qt::Checked); // PEDRO
        d->MarcarBoton(2);
        d->Sql->setPlainText(QStringLiteral("select numero, nombre from bancos where numero > 0"));
        d->GuardarDefinicion();
        QCOMPARE(ultimoMensaje(), QStringLiteral("Permisos guardados con éxito"));
        for (const QString u : {"JUAN", "PEDRO"}) {
            QCOMPARE(columna(QStringLiteral("sentencia"), u),
                     QStringLiteral("select numero, nombre from bancos where numero > 0"));
            // Marking button 2 puts a 0 in the second place; the other six stay 1.
            QCOMPARE(columna(QStringLiteral("permisos"), u), QStringLiteral("1011111"));
            QCOMPARE(columna(QStringLiteral("cadena"), u).count(kCrFormato), 2);
        }
        QCOMPARE(columna(QStringLiteral("sentencia"), QStringLiteral("ADMINISTRADOR")), kSentenciaDisenada);
        QCOMPARE(columna(QStringLiteral("count(*)"), QStringLiteral("ANA")).toInt(), 0);

        // "&Todos" gives everyone the query and sort, and keeps each user's rights.
        d->MostrarDefinicionUsuario(QStringLiteral("PEDRO"));
        // Turns off the rights and security switches, so the save below leaves each user's
        // `permisos` alone while still writing the query for all four.
        d->Check0->click();
        d->Sql->setPlainText(QStringLiteral("select nombre, numero from bancos"));
        d->GuardarDefinicion();
        for (const QString u : {"ADMINISTRADOR", "ANA", "JUAN", "PEDRO"})
            QCOMPARE(columna(QStringLiteral("sentencia"), u), QStringLiteral("select nombre, numero from bancos"));
        QCOMPARE(columna(QStringLiteral("permisos"), QStringLiteral("JUAN")), QStringLiteral("1011111"));
        QCOMPARE(columna(QStringLiteral("permisos"), QStringLiteral("ANA")), QString());
    }

    void guardadoFallidoNoCambiaNada()
    {
        auto d = disenador();
        d->MostrarDefinicionUsuario(QStringLiteral("JUAN"));
        const QString antes = columna(QStringLiteral("cadena"), QStringLiteral("JUAN"));
        // Pedro has no row: adding it, after Juan's row was written, fails at
        // the database.
        QSqlQuery q(bd().qt());
        // The failure is produced by a trigger that refuses any row for PEDRO, written in the
        // server's language or in SQLite's as the run needs.
        const bool hecho = bd().esServidor()
                               ? q.exec(QStringLiteral("create function rechazar_pedro() returns trigger language "
                                                       "plpgsql as $$ begin raise exception 'rechazada'; end $$"))
                                     && q.exec(QStringLiteral("create trigger rechazar_pedro before insert on tablas "
                                                              "for each row when (new.usuario = 'PEDRO') execute "
                                                              "function rechazar_pedro()"))
                               : q.exec(QStringLiteral("create trigger rechazar_pedro before insert on tablas when "
                                                       "new.usuario = 'PEDRO' begin select raise(abort, 'rechazada'); "
                                                       "end"));
        QVERIFY2(hecho, qPrintable(q.lastError().text()));
        d->Lista->item(3)->setCheckState(Qt::Checked); // PEDRO, written after JUAN
        d->Sql->setPlainText(QStringLiteral("select numero from bancos"));
        d->MarcarBoton(1);
        d->GuardarDefinicion();
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY(d->isVisible());
        // JUAN's row was written before PEDRO's failed, so finding the old query here shows that
        // the whole save was undone. His rights stay empty too, although button 1 had been marked.
        QCOMPARE(columna(QStringLiteral("sentencia"), QStringLiteral("JUAN")), kSentenciaDisenada);
        QCOMPARE(columna(QStringLiteral("cadena"), QStringLiteral("JUAN")), antes);
        QCOMPARE(columna(QStringLiteral("permisos"), QStringLiteral("JUAN")), QString());
    }

    void sinInterruptoresNoGuarda()
    {
        auto d = disenador();
        // With all four switches off there is nothing to write, so the save answers with a warning
        // instead of reporting success.
        for (QCheckBox *c : {d->AplicarPermisos, d->AplicarSeguridad, d->AplicarOrdenar, d->AplicarSql})
            c->setChecked(false);
        d->GuardarDefinicion();
        QCOMPARE(ultimoMensaje(),
                 QStringLiteral("Se requiere Aplicar Permisos, Aplicar Seguridad, Aplicar Ordenar o Aplicar Sql"));
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
    }

    // ---- leaving

    void salirRecargaLaLista()
    {
        m_lista->show();
        QVERIFY(esperarCuenta(*m_lista));
        QCOMPARE(m_lista->Fg1->campos().size(), 2);
        {
            auto d = disenador();
            d->Sql->setPlainText(QStringLiteral("select numero from bancos"));
            d->GuardarDefinicion();
            d->SalirDisenador();
            // Leaving the scope also destroys the designer, before the test waits for the list to
            // load again with its new query.
            QVERIFY(!d->isVisible());
        }
        QVERIFY(esperarCuenta(*m_lista));
        QCOMPARE(m_lista->Fg1->campos(), QStringList{QStringLiteral("numero")});
        {
            // Only a width: taken without running the query again.
            auto d = disenador();
            teclear(*d->Fg1, 1, 5, QStringLiteral("3015"));
            d->GuardarDefinicion();
            d->SalirDisenador();
        }
        // Read at once, with no wait for a new count, because a change of width alone is applied
        // to the grid already loaded.
        QCOMPARE(m_lista->Fg1->anchoColumna(1), 3015);
        QCOMPARE(m_lista->Fg1->campos(), QStringList{QStringLiteral("numero")});
    }

    // A picture of the designer, to look at.
    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        if (bd().esServidor())
            QSKIP("una captura basta");
        // The 0 in third place leaves one marked button, so the picture shows both states.
        bd().ejecutar(QStringLiteral("update tablas set permisos = '1101111' where tabla = ?"), {kListaDisenada});
        auto d = disenador();
        d->resize(d->size());
        QVERIFY(d->grab().save(CarpetaCapturas() + QStringLiteral("/mdiinicioformato.png")));
        d->MostrarSeguridad();
        teclear(*d->Fg2, 2, 2, QStringLiteral("uno"));
        QVERIFY(d->grab().save(CarpetaCapturas() + QStringLiteral("/mdiinicioformato-seguridad.png")));
    }
};

VELTRANO_PRUEBA(TstMdiInicioFormato)
#include "tst_mdiinicioformato.moc"
