// The operations of a list window: the operation passwords of its definition,
// the widths and alignments kept in the user's column text, the row count and
// the selection's sum in the status bar, the re-read of a saved record and
// the columns found by field name; on a real company database of the kind
// the run asks for, with the password prompt answered by keys.
#include "common/sesion/cajacontrasena.h"
#include "common/sesion/entorno.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/secretos/secretos.h"
#include "platform/ui/interfazguion.h"

#include "respuestaspermisos.h"
#include "sesionprueba.h"

#include "filaprueba.h"
#include "registropruebas.h"
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <QtTest>

#include <memory>
#include <optional>

namespace {

// Character 13 closes the lines of both the cadena and the seguridad texts; the tests split stored
// texts on it and write their own with "\n" for legibility.
const QChar kRetorno(13);
const QString kListaBancos = QStringLiteral("Lista de Prueba");
// The order of the fields fixes the grid: numero is column 1 and nombre column 2, which the tests
// below address by number.
const QString kSentenciaBancos = QStringLiteral("select numero, nombre from bancos");
const QString kEsc = kEscPermisos;
// The two prompt texts are compared whole and in order, so a list holding both also proves that
// the user's password is asked before the manager's.
const QString kMensajeUsuario = QStringLiteral("Escriba la contraseña del usuario");
const QString kMensajeGerente = QStringLiteral("Escriba la contraseña del gerente");

// A text whose lines are written here ended by "\n"; the list texts end them
// with the single character 13.
QString conRetornos(QString texto)
{
    // The parameter is a copy, so replacing in place leaves the caller's text as it was.
    return texto.replace(QLatin1Char('\n'), kRetorno);
}

// One line per column, its items parted by "|". Counting from 0, item 0 is the field name, item 2
// the alignment of the title, item 3 that of the column and item 4 the width, so nombre has
// alignments 1 and 1 and width 2600.
QString cadenaBancosLista()
{
    return conRetornos(QStringLiteral("numero|3|4|4|1020|0||\nnombre|202|1|1|2600|||\n"));
}

} // namespace

// Most tests store a definition for ADMINISTRADOR, which is the default row, open a window, run
// one operation as JUAN and read back what his own row, the status panels or the grid hold. JUAN
// starts without a row of his own, so his first operation that reads the definition also makes his
// copy.
class TstOperacionesLista : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // The last text written to each status panel, by panel number. A panel that was not written
    // has no entry, which is different from one written with an empty text; value() gives an empty
    // text for both, contains() tells them apart.
    QMap<int, QString> m_paneles;
    // The handler that was installed before the test. The one init puts in its place captures this
    // object, so it must not stay installed after the test.
    std::function<void(int, const QString &)> m_panelesPrevios;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // Adds one row to tablas for the given user. An empty busqueda is stored as the plain
    // statement, meaning a list without a filter; actualizarFila passes a filtered one.
    void insertarDefinicion(const QString &usuario, const QString &cadena, const QString &seguridad = QString(),
                            const QString &busqueda = QString(), const QString &tabla = kListaBancos)
    {
        bd().ejecutar(
            QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, seguridad) "
                           "values (?, ?, ?, ?, ?, ?)"),
            {tabla, usuario, kSentenciaBancos, cadena, busqueda.isEmpty() ? kSentenciaBancos : busqueda, seguridad});
    }

    // A column name cannot be bound as a parameter, so it is joined to the statement; callers must
    // pass a fixed column name, while table and user are bound.
    QString columna(const QString &nombre, const QString &usuario, const QString &tabla = kListaBancos)
    {
        return bd()
            .escalar(QStringLiteral("select ") + nombre
                         + QStringLiteral(" from tablas where tabla = ? and usuario = ?"),
                     {tabla, usuario})
            .toString();
    }

    // Counts the rows of all users for the test list, so a copy made for the current user shows as
    // one row more.
    int filasDefinicion()
    {
        return bd().escalar(QStringLiteral("select count(*) from tablas where tabla = ?"), {kListaBancos}).toInt();
    }

    void bancos(const QList<std::pair<int, QString>> &filas)
    {
        for (const auto &[numero, nombre] : filas)
            bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, ?)"), {numero, nombre});
    }

    // The list window over the banks, bound as a load binds it.
    std::unique_ptr<VentanaLista> ventana(const QString &sql = kSentenciaBancos + QStringLiteral(" order by numero"),
                                          const QString &caption = kListaBancos)
    {
        auto v = std::make_unique<VentanaLista>(caption, false);
        v->Fg1->enlazar(bd(), sql);
        v->Fg1->leerTodo();
        return v;
    }

private Q_SLOTS:
    // Qt then answers with test locations for the standard paths, which keeps the run away from
    // the settings and data of the real user.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        Sesion &s = entorno().sesion;
        s.Usuario = QStringLiteral("JUAN");
        // These two are what an empty password in a security line stands for: "clave juan" at the
        // user's prompt and "gerente" at the manager's.
        s.Contrasena = QStringLiteral("clave juan");
        s.ContrasenaGerente = QStringLiteral("gerente");
        // Qt Test runs all functions and data rows on the same object, so texts of the previous
        // test would otherwise pass for those of the next one.
        m_paneles.clear();
        // The old handler has to be saved before the next statement overwrites it.
        m_panelesPrevios = manejadores().fijarTextoPanel;
        manejadores().fijarTextoPanel = [this](int panel, const QString &texto) { m_paneles[panel] = texto; };
    }

    void cleanup()
    {
        // Put back before the comparison, because a QCOMPARE that fails returns at once and would
        // leave the handler installed.
        manejadores().fijarTextoPanel = m_panelesPrevios;
        QCOMPARE(ui().faltantes(), 0);
        m_sesion.reset();
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // ---- operation passwords

    void verificarSeguridad_data()
    {
        // Each line has four items: the user's password, its flag, the manager's password and its
        // flag. In these rows a flag of 1 asks for the password, while 0 and 2 do not.
        QTest::addColumn<QString>("seguridad"); // lines ended by "\n" here
        QTest::addColumn<int>("operacion");
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<QStringList>("mensajes");  // the prompts shown, in order
        QTest::addColumn<QStringList>("esperadas"); // what each prompt expected
        QTest::addColumn<bool>("aceptado");
        QTest::addColumn<QString>("error"); // the failure shown, empty: none

        const QString u = kMensajeUsuario, g = kMensajeGerente;
        // Without any security text the operation goes on and nothing is asked.
        QTest::newRow("seguridad_vacia") << "" << 2 << QStringList{} << QStringList{} << QStringList{} << true << "";
        // The operation number picks the line, counted from 1. One line gives operation 3 nothing
        // to obey, so it is accepted without a prompt.
        QTest::newRow("menos_lineas_que_la_operacion")
            << "|1||1\n"
            << 3 << QStringList{} << QStringList{} << QStringList{} << true << "";
        // Passwords are written in the line, but the flags 2 and 0 keep both prompts away.
        QTest::newRow("sin_banderas") << "x|2|y|0\n"
                                      << 1 << QStringList{} << QStringList{} << QStringList{} << true << "";
        // With both password items empty the prompts expect the passwords of the session instead,
        // first the user's and then the manager's.
        QTest::newRow("ambas_vacias_usuario_y_gerente")
            << "|1||1\n"
            << 1 << QStringList{"clave juan", "gerente"} << QStringList{u, g} << QStringList{"clave juan", "gerente"}
            << true << "";
        // A clear password matches in any letter case, yet the prompt is still given the text as
        // it was stored.
        QTest::newRow("contrasena_en_mayusculas") << "|1||1\n"
                                                  << 1 << QStringList{"CLAVE JUAN", "GERENTE"} << QStringList{u, g}
                                                  << QStringList{"clave juan", "gerente"} << true << "";
        QTest::newRow("casilla_desmarcada_solo_gerente")
            << "|2||1\n"
            << 1 << QStringList{"gerente"} << QStringList{g} << QStringList{"gerente"} << true << "";
        // Esc at the first prompt ends the check: the manager's flag is 1 too, but his prompt must
        // not appear.
        QTest::newRow("esc_en_usuario_no_pide_gerente")
            << "|1||1\n"
            << 1 << QStringList{kEsc} << QStringList{u} << QStringList{"clave juan"} << false << "";
        // A wrong answer leaves the same prompt open for another try, so two answers go with a
        // single message.
        QTest::newRow("usuario_equivocado_y_esc")
            << "|1||1\n"
            << 1 << QStringList{"mala", kEsc} << QStringList{u} << QStringList{"clave juan"} << false << "";
        // The right user's password is not enough when the line also asks for the manager's.
        QTest::newRow("gerente_rechazado") << "|1||1\n"
                                           << 1 << QStringList{"clave juan", kEsc} << QStringList{u, g}
                                           << QStringList{"clave juan", "gerente"} << false << "";
        QTest::newRow("contrasenas_de_la_linea")
            << "|0||0\nsecreto|1|jefe|1\n"
            << 2 << QStringList{"secreto", "jefe"} << QStringList{u, g} << QStringList{"secreto", "jefe"} << true << "";
        QTest::newRow("linea_de_cinco_items_antes")
            << "a|0|b|0|c\n|1||1\n"
            << 2 << QStringList{} << QStringList{} << QStringList{} << false << "Subíndice fuera del intervalo";
        // The bar before the return opens a fifth, empty item, which is enough to fail.
        QTest::newRow("barra_antes_del_retorno")
            << "|1||1|\n"
            << 1 << QStringList{} << QStringList{} << QStringList{} << false << "Subíndice fuera del intervalo";
        QTest::newRow("lineas_posteriores_no_se_leen")
            << "|2||2\n|1|x|1|9|9\n"
            << 1 << QStringList{} << QStringList{} << QStringList{} << true << "";
        // The last line counts even without its closing return: operation 2 finds flags 2 and 1
        // and asks only the manager.
        QTest::newRow("ultima_linea_sin_retorno")
            << "|0||0\n|2||1" << 2 << QStringList{"gerente"} << QStringList{g} << QStringList{"gerente"} << true << "";
        // A text without any return is still a single line, so operation 2 is beyond its end and
        // is accepted.
        QTest::newRow("mas_alla_de_la_linea_sin_retorno")
            << "|1||1" << 2 << QStringList{} << QStringList{} << QStringList{} << true << "";
    }

    void verificarSeguridad()
    {
        QFETCH(QString, seguridad);
        QFETCH(int, operacion);
        QFETCH(QStringList, respuestas);
        QFETCH(QString, error);
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), cadenaBancosLista(), conRetornos(seguridad));
        auto v = ventana();
        // The answers must be in place before the call, because the prompts open and close while
        // VerificarSeguridad is still running.
        RespuestasPermisos r(respuestas);
        QTEST(VerificarSeguridad(*v, operacion), "aceptado");
        QTEST(r.mensajes, "mensajes");
        QTEST(r.esperadas, "esperadas");
        // No answer may be left over, or a prompt the row counts on did not come.
        QCOMPARE(r.sobrantes(), 0);
        QVERIFY(!r.sinGuion);
        // The outcome is also left in the shared dialog state, which has to agree with the
        // returned value.
        QTEST(entorno().dialogo.Aceptado, "aceptado");
        // Only critical messages count as failures. A wrong password shows a warning of its own,
        // as in usuario_equivocado_y_esc, and that row expects no error.
        QList<InterfazGuion::Mostrado> fallas;
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            if (m.icono == Icono::Critico)
                fallas << m;
        QCOMPARE(fallas.size(), error.isEmpty() ? 0 : 1);
        if (!error.isEmpty())
            QVERIFY2(fallas.first().texto.contains(error), qPrintable(fallas.first().texto));
        // The user's own row was made as a copy of the default row; a clear
        // password of the line that was accepted is kept as its hash from
        // then on (contrasenaClaraSeGuardaConHash).
        const QString propia = columna(QStringLiteral("seguridad"), QStringLiteral("JUAN"));
        // This is the one row where clear passwords of the line itself are typed and accepted. The
        // row sin_banderas has clear ones as well, x and y, but they were not asked for, so its
        // copy stays equal to the default.
        if (QByteArray(QTest::currentDataTag()) == "contrasenas_de_la_linea")
            QVERIFY(propia != conRetornos(seguridad) && propia.startsWith(QStringLiteral("|0||0")));
        else
            QCOMPARE(propia, conRetornos(seguridad));
    }

    // A password kept as its hash (of the upper-case form) opens with the
    // typed text in any letter case and stays as it is.
    void contrasenaConHash()
    {
        const QString hash = HashContrasena(QStringLiteral("SECRETO 1"));
        // The manager's flag is 2, so the user's prompt is the only one in both halves of the
        // test.
        const QString seguridad = hash + QStringLiteral("|1||2") + kRetorno;
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), cadenaBancosLista(), seguridad);
        auto v = ventana();
        {
            RespuestasPermisos r({QStringLiteral("secreto 1")});
            QVERIFY(VerificarSeguridad(*v, 1));
            // The prompt receives the stored hash itself as the expected password, and it is the
            // prompt that compares the typed text with it.
            QCOMPARE(r.esperadas, QStringList{hash});
        }
        {
            // The wrong answer keeps the prompt open, so the Esc after it is needed to end the
            // call.
            RespuestasPermisos r({QStringLiteral("secreto 2"), kEsc});
            QVERIFY(!VerificarSeguridad(*v, 1));
            QCOMPARE(r.sobrantes(), 0);
        }
        // An accepted password that is a hash already must not be hashed again, or the typed text
        // would no longer open it.
        QCOMPARE(columna(QStringLiteral("seguridad"), QStringLiteral("JUAN")), seguridad);
        QCOMPARE(ui().mostrados().size(), 1); // the wrong password's warning
    }

    // A password an older database kept in the clear is accepted as the
    // prompt accepts clear passwords, once: then the user's own row keeps its
    // hash, and the default row and the other lines stay as they were.
    void contrasenaClaraSeGuardaConHash()
    {
        const QString seguridad = conRetornos(QStringLiteral("|0||0\nsecreto|1|jefe|1\n|1||\n"));
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), cadenaBancosLista(), seguridad);
        auto v = ventana();
        {
            // Typed in another letter case than the stored "secreto", as clear passwords allow.
            RespuestasPermisos r({QStringLiteral("SECRETO"), QStringLiteral("jefe")});
            QVERIFY(VerificarSeguridad(*v, 2));
            QCOMPARE(r.esperadas, (QStringList{"secreto", "jefe"}));
        }
        const QStringList lineas = columna(QStringLiteral("seguridad"), QStringLiteral("JUAN")).split(kRetorno);
        // Three lines, each ended by a return, split into four pieces; the empty last piece shows
        // that the closing return survived the rewriting.
        QCOMPARE(lineas.size(), 4);
        QCOMPARE(lineas.at(0), QStringLiteral("|0||0"));
        QCOMPARE(lineas.at(2), QStringLiteral("|1||"));
        QCOMPARE(lineas.at(3), QString());
        const QStringList items = lineas.at(1).split(QLatin1Char('|'));
        // The hash must not contain a bar: it would add a fifth item, and the line would then fail
        // as in barra_antes_del_retorno.
        QCOMPARE(items.size(), 4);
        QVERIFY(EsHashContrasena(items.at(0)));
        QVERIFY(VerificarContrasena(QStringLiteral("SECRETO"), items.at(0)));
        QCOMPARE(items.at(1), QStringLiteral("1"));
        // The stored password was "jefe", but its hash is made from the upper-case form, so "JEFE"
        // is what matches it here.
        QVERIFY(VerificarContrasena(QStringLiteral("JEFE"), items.at(2)));
        QCOMPARE(items.at(3), QStringLiteral("1"));
        QCOMPARE(columna(QStringLiteral("seguridad"), QStringLiteral("ADMINISTRADOR")), seguridad);
        // From then on the hash is what opens it, in any letter case.
        RespuestasPermisos r({QStringLiteral("secreto"), QStringLiteral("JEFE")});
        QVERIFY(VerificarSeguridad(*v, 2));
        // This time the prompts expect the two hashes, which shows that the second check reads the
        // rewritten row and not the default one.
        QCOMPARE(r.esperadas, (QStringList{items.at(0), items.at(2)}));
    }

    // A clear password that was refused is not stored any other way.
    void contrasenaClaraRechazadaSeQueda()
    {
        const QString seguridad = conRetornos(QStringLiteral("secreto|1||\n"));
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), cadenaBancosLista(), seguridad);
        // JUAN gets his row beforehand, so the comparison at the end concerns a row that existed
        // before the refusal.
        insertarDefinicion(QStringLiteral("JUAN"), cadenaBancosLista(), seguridad);
        auto v = ventana();
        RespuestasPermisos r({QStringLiteral("otra"), kEsc});
        QVERIFY(!VerificarSeguridad(*v, 1));
        QCOMPARE(columna(QStringLiteral("seguridad"), QStringLiteral("JUAN")), seguridad);
    }

    // A list without a definition (no default row, its caption no table):
    // the message, no prompt, and no operation goes on; the alignment is
    // answered as done, for the grid is the only place left to keep it.
    void listaSinDefinicion()
    {
        const QString caption = QStringLiteral("Sin Tabla");
        // The grid is filled from the banks as usual; only the caption has no definition behind
        // it.
        auto v = ventana(kSentenciaBancos, caption);
        RespuestasPermisos r({});
        // A missing definition refuses the operation, whereas a definition with an empty security
        // text allows it (seguridad_vacia).
        QVERIFY(!VerificarSeguridad(*v, 1));
        QVERIFY(r.mensajes.isEmpty());
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().texto, QStringLiteral("NO EXISTE LA TABLA:  [Sin Tabla]"));
        QVERIFY(GuardarAlineacionColumna(*v, 1, 7, true));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from tablas where tabla = ?"), {caption}).toInt(), 0);
    }

    // ---- widths and alignments

    // A width dragged by one user changes only that user's row; the
    // administrator's own row is the default row.
    void anchoPorUsuario()
    {
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), cadenaBancosLista());
        // ANA has a row of her own, so a save that touched more than the current user's row would
        // show in hers. JUAN has none yet; his first save makes it.
        insertarDefinicion(QStringLiteral("ANA"), cadenaBancosLista());
        auto v = ventana();
        // The titles are in the last fixed row. The widths below are set by column number, so this
        // first makes sure that column 2 is nombre.
        QCOMPARE(v->Fg1->texto(v->Fg1->filasFijas() - 1, 2).toLower(), QStringLiteral("nombre"));

        v->Fg1->fijarAnchoColumna(2, 3000);
        // Read back from the grid instead of assuming 3000, so the expected text holds whatever
        // width the grid really kept.
        const QString ancho = QString::number(v->Fg1->anchoColumna(2));
        GuardarAnchoColumna(*v, 2);
        // Only item 4 of the nombre line differs from the default text; the numero line is the
        // same.
        const QString deJuan = conRetornos(QStringLiteral("numero|3|4|4|1020|0||\nnombre|202|1|1|") + ancho
                                           + QStringLiteral("|||\n"));
        QCOMPARE(columna(QStringLiteral("cadena"), QStringLiteral("JUAN")), deJuan);
        QCOMPARE(columna(QStringLiteral("cadena"), QStringLiteral("ANA")), cadenaBancosLista());
        QCOMPARE(columna(QStringLiteral("cadena"), QStringLiteral("ADMINISTRADOR")), cadenaBancosLista());

        // The same window goes on under another user: the user is looked up at each save, not when
        // the window opens.
        entorno().sesion.Usuario = QStringLiteral("ADMINISTRADOR");
        v->Fg1->fijarAnchoColumna(1, 1500);
        const QString anchoNumero = QString::number(v->Fg1->anchoColumna(1));
        GuardarAnchoColumna(*v, 1);
        QCOMPARE(columna(QStringLiteral("cadena"), QStringLiteral("ADMINISTRADOR")),
                 conRetornos(QStringLiteral("numero|3|4|4|") + anchoNumero
                             + QStringLiteral("|0||\nnombre|202|1|1|2600|||\n")));
        // JUAN's copy is independent once made, so the new default width of numero does not reach
        // it.
        QCOMPARE(columna(QStringLiteral("cadena"), QStringLiteral("JUAN")), deJuan);
        QCOMPARE(columna(QStringLiteral("cadena"), QStringLiteral("ANA")), cadenaBancosLista());
        // The default row, ANA's and the one made for JUAN; the administrator's save adds none,
        // because his own row is the default.
        QCOMPARE(filasDefinicion(), 3);
        QVERIFY(ui().mostrados().isEmpty());
    }

    // The row-header column stores nothing, and reads nothing.
    void anchoDeColumnaCero()
    {
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), cadenaBancosLista());
        auto v = ventana();
        GuardarAnchoColumna(*v, 0);
        QVERIFY(GuardarAlineacionColumna(*v, 0, 7, true));
        // Still the default row alone. Reading the definition as JUAN would have added his copy,
        // so the count shows that column 0 is turned away before that.
        QCOMPARE(filasDefinicion(), 1);
        QVERIFY(ui().mostrados().isEmpty());
    }

    void alineacion_data()
    {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<bool>("aplicar");
        QTest::addColumn<bool>("respuesta");
        QTest::addColumn<QString>("guardada"); // the user's column text afterwards
        QTest::addColumn<bool>("error");
        // The numero line comes first and must be the same afterwards in every case.
        const QString inicio = QStringLiteral("numero|3|4|4|1020|0||\n");
        // With the title, both alignment items go from 1 to 7, while the condition text at the end
        // of the line is kept.
        QTest::newRow("con_titulo") << inicio + "nombre|202|1|1|2600||| t.[nombre] like ?\n"
                                    << true << true << inicio + "nombre|202|7|7|2600||| t.[nombre] like ?\n"
                                    << false;
        // Without the title only item 3 changes: 1 and 1 become 1 and 7.
        QTest::newRow("sin_titulo") << inicio + "nombre|202|1|1|2600|||\n"
                                    << false << true << inicio + "nombre|202|1|7|2600|||\n"
                                    << false;
        // Nothing to rewrite: answered as done, nothing stored.
        QTest::newRow("linea_incompleta") << inicio + "nombre|202|1\n"
                                          << true << true << inicio + "nombre|202|1\n"
                                          << false;
        // The grid shows nombre but the column text has no line for it: this is an error, and the
        // answer false tells the caller not to apply the alignment.
        QTest::newRow("campo_sin_linea") << inicio << true << false << inicio << true;
    }

    // The alignment of the current column in the user's column text; the
    // answer tells the caller whether to apply it to the grid.
    void alineacion()
    {
        QFETCH(QString, cadena);
        QFETCH(bool, aplicar);
        QFETCH(QString, guardada);
        QFETCH(bool, error);
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), conRetornos(cadena));
        auto v = ventana();
        QTEST(GuardarAlineacionColumna(*v, 2, 7, aplicar), "respuesta");
        // JUAN's row exists even where nothing was rewritten, because reading the definition
        // already copied the default row for him.
        QCOMPARE(columna(QStringLiteral("cadena"), QStringLiteral("JUAN")), conRetornos(guardada));
        QCOMPARE(columna(QStringLiteral("cadena"), QStringLiteral("ADMINISTRADOR")), conRetornos(cadena));
        QCOMPARE(ui().mostrados().size(), error ? 1 : 0);
        if (error) {
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
            // The message has to name the field; letter case is ignored because the name may be
            // written as the grid's title has it.
            QVERIFY(ui().ultimo().texto.contains(QStringLiteral("nombre"), Qt::CaseInsensitive));
        }
    }

    // A width whose field has no line is reported and stores nothing.
    void anchoDeCampoSinLinea()
    {
        const QString cadena = conRetornos(QStringLiteral("numero|3|4|4|1020|0||\n"));
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), cadena);
        auto v = ventana();
        GuardarAnchoColumna(*v, 2);
        // His copy was made by the reading, but its text is still that of the default row.
        QCOMPARE(columna(QStringLiteral("cadena"), QStringLiteral("JUAN")), cadena);
        QCOMPARE(ui().mostrados().size(), 1);
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
    }

    // These rows go straight to the two functions that edit the text, without a window or a
    // definition row.
    void cambiarCadena_data()
    {
        QTest::addColumn<bool>("ancho"); // false: the alignment (7)
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("aplicar");
        QTest::addColumn<bool>("cambiada");
        QTest::addColumn<QString>("resultado");
        // This line contains "nombre|202|" inside its own field name and comes first, so a plain
        // search for the field would change its width or alignment by mistake.
        const QString otra = QStringLiteral("razon_nombre|202|4|4|1200|||\n");
        QTest::newRow("ancho_nombre_dentro_de_otro")
            << true << otra + "nombre|202|1|1|2600||x|f\n"
            << "nombre" << false << true << otra + "nombre|202|1|1|3000||x|f\n";
        // The field is found in any letter case, but the line keeps the name as it was written.
        QTest::newRow("ancho_mayusculas_conserva_nombre")
            << true << "Nombre|202|1|1|2600|||\nnumero|3|4|4|1020|0||\n"
            << "NOMBRE" << false << true << "Nombre|202|1|1|3000|||\nnumero|3|4|4|1020|0||\n";
        // The only match is inside razon_nombre, which is another field, so nothing is changed.
        QTest::newRow("ancho_sin_el_campo") << true << otra << "nombre" << false << false << otra;
        // The nombre line ends after three items. Counting on past the return would reach the
        // numero line and change an item of a different column.
        QTest::newRow("ancho_linea_corta_no_toma_la_siguiente")
            << true << "nombre|202|1\nnumero|3|4|4|1020|0||\n"
            << "nombre" << false << false << "nombre|202|1\nnumero|3|4|4|1020|0||\n";
        // The width is the last thing in the text, with no bar after it; such a line is taken as
        // incomplete and left alone.
        QTest::newRow("ancho_texto_acaba_antes") << true << "nombre|202|1|1|2600"
                                                 << "nombre" << false << false << "nombre|202|1|1|2600";
        // Seven items instead of the usual eight are enough, for the width is there and a bar
        // follows it.
        QTest::newRow("ancho_linea_de_siete_items") << true << "nombre|202|1|1|2600||\n"
                                                    << "nombre" << false << true << "nombre|202|1|1|3000||\n";
        // The two alignments differ at first, 1 and 4, and both become 7.
        QTest::newRow("alineacion_con_titulo")
            << false << otra + "nombre|202|1|4|2600|0|0|t.[nombre] = ?\n"
            << "nombre" << true << true << otra + "nombre|202|7|7|2600|0|0|t.[nombre] = ?\n";
        QTest::newRow("alineacion_sin_titulo") << false << "nombre|202|1|4|2600|||\n"
                                               << "nombre" << false << true << "nombre|202|1|7|2600|||\n";
    }

    void cambiarCadena()
    {
        QFETCH(bool, ancho);
        QFETCH(QString, cadena);
        QFETCH(QString, campo);
        QFETCH(bool, aplicar);
        QFETCH(QString, resultado);
        // The functions edit this text in place and return whether they did. Where a row expects
        // false, its result equals its input, so a failed search must leave the text untouched.
        QString texto = conRetornos(cadena);
        const bool cambiada = ancho ? CambiarAnchoCadena(texto, campo, 3000)
                                    : CambiarAlineacionCadena(texto, campo, 7, aplicar);
        QTEST(cambiada, "cambiada");
        QCOMPARE(texto, conRetornos(resultado));
    }

    // ---- status bar

    void mostrarFilas_data()
    {
        // The Tag of the window holds the statement's row count as text, and cargadas is the
        // number of rows really opened.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<qint64>("cargadas");
        QTest::addColumn<QString>("panel");
        QTest::newRow("igual_a_la_cuenta") << "3" << qint64(3) << "3 filas";
        // When the two differ, both are shown, opened rows first.
        QTest::newRow("recortada") << "250000" << qint64(200000) << "200000/250000 filas";
        // The Tag is shown as it is, so a count that failed appears in the panel as the word it
        // left there.
        QTest::newRow("cuenta_fallida") << "Error" << qint64(3) << "3/Error filas";
        // An empty Tag means no count yet, and the opened rows are shown alone.
        QTest::newRow("cuenta_pendiente") << "" << qint64(3) << "3 filas";
        // Without the opened rows' count, the grid's rows.
        QTest::newRow("sin_cuenta_de_filas") << "2" << qint64(-1) << "2 filas";
    }

    // A window that is not the active one writes panel 3 only.
    void mostrarFilas()
    {
        QFETCH(QString, tag);
        QFETCH(qint64, cargadas);
        VentanaLista v(kListaBancos, false);
        v.Fg1->fijarColumnas(3);
        // Two data rows, which is the number shown when RecordCount is -1. The window is not shown
        // on screen, so it cannot be the active one.
        v.Fg1->fijarFilas(v.Fg1->filasFijas() + 2);
        v.Tag = tag;
        v.Adodc1.RecordCount = cargadas;
        MostrarFilas(v);
        QTEST(m_paneles.value(3), "panel");
        QVERIFY(!m_paneles.contains(4));
    }

    // The active list window also takes the focus on its grid and sums.
    void mostrarFilasVentanaActiva()
    {
        VentanaLista v(kListaBancos, false);
        Rejilla &g = *v.Fg1;
        g.fijarColumnas(3);
        g.fijarFilas(g.filasFijas() + 2);
        g.fijarTexto(g.filasFijas(), 1, QStringLiteral("5"));
        g.fijarTexto(g.filasFijas() + 1, 1, QStringLiteral("2.5"));
        v.Tag = QStringLiteral("2");
        v.Adodc1.RecordCount = 2;
        v.show();
        // The sum is only due in the active window, so the test waits until the system has made it
        // so.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        g.seleccionar(g.filasFijas(), 1, g.filasFijas() + 1, 2);
        // Cleared after showing and selecting, so that panel 4 can only hold what MostrarFilas
        // itself writes.
        m_paneles.clear();
        MostrarFilas(v);
        QCOMPARE(m_paneles.value(3), QStringLiteral("2 filas"));
        // The 2 counts selected rows, not the four cells, and the sum is that of column 1: 5 + 2.5
        // = 7.5.
        QCOMPARE(m_paneles.value(4), QStringLiteral("2,  Suma = 7.5"));
        // Retried for a while, because the focus may arrive only once events are processed.
        QTRY_VERIFY(g.hasFocus());
    }

    void sumarSeleccion_data()
    {
        QTest::addColumn<QStringList>("textos"); // first data column, from the first data row
        QTest::addColumn<int>("desde");          // data rows, counted from 0
        QTest::addColumn<int>("hasta");
        QTest::addColumn<QString>("panel");
        // A single row is not summed; the panel is emptied.
        QTest::newRow("una_fila") << QStringList{"5", "6"} << 1 << 1 << "";
        // The comma is read as a thousands mark, and the empty cell adds nothing but its row still
        // counts: 1234.5 + 10 = 1244.5 over 3 rows.
        QTest::newRow("tres_filas") << QStringList{"1,234.5", "10", ""} << 0 << 2 << "3,  Suma = 1244.5";
        // The same rows selected upwards, where the end of the selection is above its start, give
        // the same count and sum.
        QTest::newRow("de_abajo_hacia_arriba") << QStringList{"1,234.5", "10", ""} << 2 << 0 << "3,  Suma = 1244.5";
        // In binary floating point 0.1 + 0.2 prints as 0.30000000000000004 at full precision; the
        // panel must say 0.3.
        QTest::newRow("decimales") << QStringList{"0.1", "0.2"} << 0 << 1 << "2,  Suma = 0.3";
        // The sign counts and the currency mark is skipped: -5 + 2.50 = -2.5.
        QTest::newRow("negativos") << QStringList{"-5", "$2.50"} << 0 << 1 << "2,  Suma = -2.5";
    }

    void sumarSeleccion()
    {
        QFETCH(QStringList, textos);
        QFETCH(int, desde);
        QFETCH(int, hasta);
        VentanaLista v(kListaBancos, false);
        Rejilla &g = *v.Fg1;
        g.fijarColumnas(3);
        g.fijarFilas(g.filasFijas() + int(textos.size()));
        for (int i = 0; i < textos.size(); ++i)
            g.fijarTexto(g.filasFijas() + i, 1, textos.at(i));
        // An old text in the panel tells a cleared panel from one that was not written, which
        // matters for una_fila, where the expected text is empty.
        m_paneles[4] = QStringLiteral("anterior");
        g.seleccionar(g.filasFijas() + desde, 1, g.filasFijas() + hasta, 2);
        SumarSeleccion(v);
        QTEST(m_paneles.value(4), "panel");
    }

    // More than 32767 selected rows are not summed.
    void sumarSeleccionGrande_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("panel");
        // The highest number of rows that is still summed, so the limit itself is allowed.
        QTest::newRow("limite") << 32767 << "32767,  Suma = 32767";
        // Past the limit the panel gives the number of rows in place of a sum.
        QTest::newRow("cuarenta_mil") << 40000 << "Error, Demasiadas filas = 40000";
    }

    void sumarSeleccionGrande()
    {
        QFETCH(int, filas);
        VentanaLista v(kListaBancos, false);
        Rejilla &g = *v.Fg1;
        g.fijarColumnas(2);
        g.fijarFilas(g.filasFijas() + filas);
        // Every cell holds 1, so the sum equals the number of rows and a skipped row would show.
        g.fijarTexto(g.filasFijas(), 1, g.filas() - 1, 1, QStringLiteral("1"));
        g.seleccionar(g.filasFijas(), 1, g.filas() - 1, 1);
        SumarSeleccion(v);
        QTEST(m_paneles.value(4), "panel");
    }

    // ---- re-reading a saved record

    // A record added outside the saved filter still gets its new last row,
    // which becomes the current one; an edited record is rewritten in place.
    void actualizarFila()
    {
        bancos({{1, QStringLiteral("Uno")}, {2, QStringLiteral("Dos")}});
        // Only bank 1 passes this filter, so any other record must come in through ActualizarFila.
        const QString filtro = QStringLiteral("select * from (") + kSentenciaBancos
                               + QStringLiteral(") as t where numero = 1");
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), cadenaBancosLista(), QString(), filtro);
        auto v = ventana(filtro);
        Rejilla &g = *v->Fg1;
        const int primera = g.filasFijas();
        // Bank 2 is in the table but hidden by the filter, hence one data row.
        QCOMPARE(g.filas(), primera + 1);

        bancos({{3, QStringLiteral("Tres")}});
        // The last argument marks the record as new, which is why a row is appended for bank 3
        // although numero = 1 does not hold for it.
        ActualizarFila(*v, CondicionLista{QStringLiteral("numero"), QStringLiteral("="), 3}, true);
        QCOMPARE(g.filas(), primera + 2);
        QCOMPARE(g.texto(primera + 1, 1), QStringLiteral("3"));
        QCOMPARE(g.texto(primera + 1, 2), QStringLiteral("Tres"));
        // The current cell moves to the new row and to its first data column.
        QCOMPARE(g.fila(), primera + 1);
        QCOMPARE(g.columna(), 1);

        // The current row when no row is given; a Null field is an empty cell.
        bd().ejecutar(QStringLiteral("update bancos set nombre = ? where numero = 3"), {QStringLiteral("Tres bis")});
        // Both banks change in the database before any row is read again, so the checks can tell
        // which row was refreshed.
        bd().ejecutar(QStringLiteral("update bancos set nombre = null where numero = 1"));
        // Makes bank 1's row current, since the next call names no row.
        g.fijarCelda(primera, 2);
        ActualizarFila(*v, CondicionLista{QStringLiteral("numero"), QStringLiteral("="), 1}, false);
        QCOMPARE(g.texto(primera, 1), QStringLiteral("1"));
        QCOMPARE(g.texto(primera, 2), QString());
        // Still the old name: only the requested record was read again, not the whole list.
        QCOMPARE(g.texto(primera + 1, 2), QStringLiteral("Tres"));
        // With a row given, that row is rewritten and the current one stays where it was, as the
        // check of g.fila() shows.
        ActualizarFila(*v, CondicionLista{QStringLiteral("numero"), QStringLiteral("="), 3}, false, primera + 1);
        QCOMPARE(g.texto(primera + 1, 2), QStringLiteral("Tres bis"));
        QCOMPARE(g.fila(), primera);
        QCOMPARE(g.filas(), primera + 2);
        QVERIFY(ui().mostrados().isEmpty());
    }

    // After an add the row counter counts the new row: the opened rows and
    // the statement's count both grow, so it says 3 for 3 rows.
    void filasTrasAgregar()
    {
        bancos({{1, QStringLiteral("Uno")}, {2, QStringLiteral("Dos")}});
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), cadenaBancosLista());
        auto v = ventana();
        v->Tag = QStringLiteral("2"); // as the load's count leaves them
        v->Adodc1.RecordCount = 2;
        MostrarFilas(*v);
        QCOMPARE(m_paneles.value(3), QStringLiteral("2 filas"));

        bancos({{3, QStringLiteral("Tres")}});
        ActualizarFila(*v, CondicionLista{QStringLiteral("numero"), QStringLiteral("="), 3}, true);
        MostrarFilas(*v);
        // Had only the opened rows grown, the panel would say "3/2 filas".
        QCOMPARE(m_paneles.value(3), QStringLiteral("3 filas"));
        QCOMPARE(v->Tag, QStringLiteral("3"));
    }

    // A row a save adds takes the date form of its column, as the rows the
    // list read show theirs: "28 dic 2026", never "28/12/2026".
    void filaAgregadaConLaFechaDeSuColumna_data()
    {
        QTest::addColumn<QDateTime>("fecha");
        // Midnight and 10:30 must look the same, because the column's form has only day, month and
        // year.
        QTest::newRow("dia") << QDateTime(QDate(2026, 12, 28), QTime(0, 0));
        QTest::newRow("dia-y-hora") << QDateTime(QDate(2026, 12, 28), QTime(10, 30));
    }
    void filaAgregadaConLaFechaDeSuColumna()
    {
        QFETCH(QDateTime, fecha);
        const QString lista = QStringLiteral("Lista de Fechas");
        const QString sentencia = QStringLiteral("select factura, fecha from facturas");
        // Written out here because insertarDefinicion stores the banks' statement, and this list
        // reads facturas.
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda) "
                                     "values (?, ?, ?, ?, ?)"),
                      {lista, QStringLiteral("ADMINISTRADOR"), sentencia,
                       conRetornos(QStringLiteral("factura|202|1|1|1200|||\nfecha|7|4|4|1365|dd mmm yyyy||\n")),
                       sentencia});
        InsertarFilaValida(bd(), QStringLiteral("facturas"), {{"factura", "1-A"}, {"fecha", fecha}});
        VentanaLista v(lista, false);
        Rejilla &g = *v.Fg1;
        g.enlazar(bd(), sentencia + QStringLiteral(" order by factura"));
        g.leerTodo();
        // The same form as in the fecha line of the definition, given to the grid by hand because
        // this test binds it directly.
        g.fijarFormatoColumna(2, QStringLiteral("dd mmm yyyy"));
        const int leida = g.filasFijas();
        // The row that was read sets the standard which the added row has to meet.
        QCOMPARE(g.textoMostrado(leida, 2), QStringLiteral("28 dic 2026"));

        InsertarFilaValida(bd(), QStringLiteral("facturas"), {{"factura", "2-A"}, {"fecha", fecha}});
        ActualizarFila(v, CondicionLista{QStringLiteral("factura"), QStringLiteral("="), QStringLiteral("2-A")}, true);
        QCOMPARE(g.filas(), leida + 2);
        // The new row is the second data row, right after the one read at the start.
        QCOMPARE(g.texto(leida + 1, 1), QStringLiteral("2-A"));
        // The shown text is compared, not the stored one, since the column's form is applied to
        // what the grid displays.
        QCOMPARE(g.textoMostrado(leida + 1, 2), QStringLiteral("28 dic 2026"));
        QVERIFY(ui().mostrados().isEmpty());
    }

    void actualizarFilaSinCambio_data()
    {
        // The field name and the value make up the condition that looks for the record; nuevo says
        // whether it was added or edited.
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<bool>("error");
        // A record the list's query no longer gives (its key changed).
        QTest::newRow("registro_ausente_nuevo") << "numero" << QVariant(9) << true << false;
        // An edited record that is no longer found leaves its old row in the grid instead of
        // blanking or removing it.
        QTest::newRow("registro_ausente_editado") << "numero" << QVariant(9) << false << false;
        // The value is bound, never part of the statement.
        QTest::newRow("valor_con_comillas")
            << "nombre" << QVariant(QStringLiteral("Uno' or '1' = '1")) << true << false;
        // A statement that fails, and a column that is no field name.
        QTest::newRow("columna_inexistente") << "no_existe" << QVariant(1) << true << true;
        // Put between the brackets of t.[...], this name would read as a complete condition with
        // an "or" in it. It has to be refused with an error and not be run.
        QTest::newRow("columna_no_valida") << "numero] = 1 or t.[numero" << QVariant(1) << true << true;
    }

    // The grid is left as it was.
    void actualizarFilaSinCambio()
    {
        QFETCH(QString, columna);
        QFETCH(QVariant, valor);
        QFETCH(bool, nuevo);
        QFETCH(bool, error);
        bancos({{1, QStringLiteral("Uno")}, {2, QStringLiteral("Dos")}});
        insertarDefinicion(QStringLiteral("ADMINISTRADOR"), cadenaBancosLista());
        auto v = ventana();
        Rejilla &g = *v->Fg1;
        // The second data row is current, so it is the one an edit without a row number would
        // overwrite.
        g.fijarCelda(g.filasFijas() + 1, 2);
        // A copy of all data cells, compared after the call to show that none was touched.
        const QString antes = g.textoRango(g.filasFijas(), 1, g.filas() - 1, 2);
        ActualizarFila(*v, CondicionLista{columna, QStringLiteral("="), valor}, nuevo);
        QCOMPARE(g.filas(), g.filasFijas() + 2);
        QCOMPARE(g.textoRango(g.filasFijas(), 1, g.filas() - 1, 2), antes);
        QCOMPARE(g.fila(), g.filasFijas() + 1);
        // A record that is not found is no error and passes in silence; only a column that cannot
        // be used shows a message.
        QCOMPARE(ui().mostrados().size(), error ? 1 : 0);
        if (error)
            QCOMPARE(ui().ultimo().icono, Icono::Critico);
    }

    // ---- columns by field name

    void valorEIndiceColumna()
    {
        bancos({{1, QStringLiteral("Uno")}, {2, QStringLiteral("Dos")}});
        // No definition is stored here: the columns are found from the grid alone.
        auto v = ventana();
        Rejilla &g = *v->Fg1;
        g.fijarCelda(g.filasFijas() + 1, 2);
        // Without a row the current one is read, here that of bank 2. The value comes as the text
        // of the cell, "2", not as a number, and the field name matches in any letter case.
        QCOMPARE(ValorColumna(*v, QStringLiteral("NUMERO")), QVariant(QStringLiteral("2")));
        QCOMPARE(ValorColumna(*v, QStringLiteral("Nombre"), g.filasFijas()), QVariant(QStringLiteral("Uno")));
        // An unknown field gives a null value, which a caller can tell from the text of an empty
        // cell.
        QVERIFY(ValorColumna(*v, QStringLiteral("no_existe")).isNull());
        QCOMPARE(IndiceColumna(*v, QStringLiteral("NUMERO")), 1);
        QCOMPARE(IndiceColumna(*v, QStringLiteral("nombre")), 2);
        // 0 means not found. It cannot be mistaken for a data column, because column 0 is the row
        // header.
        QCOMPARE(IndiceColumna(*v, QStringLiteral("no_existe")), 0);
        // An empty name must count as not found as well, and not match a column without a title.
        QCOMPARE(IndiceColumna(*v, QString()), 0);
        QVERIFY(ui().mostrados().isEmpty());
    }
};

VELTRANO_PRUEBA(TstOperacionesLista)
#include "tst_operacioneslista.moc"
