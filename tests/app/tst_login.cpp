/*
 * Checks the entry to the program from the rows of `usuarios` up to the login window. The tests
 * that need a database build their own BasePrueba, fill it through insertar() and then call either
 * the login functions or the window itself. What those return is compared with the table read back
 * and with the Sesion it ends up in, a local one or the shared entorno().sesion. The settings
 * files live in one temporary directory for the whole run, so a test that changes a value others
 * rely on must put it back, while the session and the scripted interface are renewed around each
 * test.
 */
#include "app/inicio/eleccionbase.h"
#include "app/inicio/login.h"
#include "app/inicio/mdiinicioentrada.h"
#include "baseprueba.h"
#include "common/sesion/entorno.h"
#include "common/sesion/mdiinicioautorizacion.h"
#include "platform/error.h"
#include "platform/secretos/secretos.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/settings/configuracionusuario.h"
#include "platform/ui/interfazguion.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>

#include <QtTest>

// addColumn and QFETCH carry values by metatype, so the enums used as data columns are declared
// here, at global scope as the macro requires.
Q_DECLARE_METATYPE(ResultadoAcceso)
Q_DECLARE_METATYPE(InicioEntrada)

namespace {

// A user row: name, password, administrator flag, manager flag, store.
struct Usuario
{
    // The flags are text, and "S" is the value that sets one; the data rows below show that a
    // lower-case "s" does not.
    QString nombre, contrasena, administrador, gerente;
    // Rows written with four values get store 1; a fifth value overrides it.
    QVariant tienda = 1;
};

// The password is stored exactly as given, so a test can plant a hash, a clear text or an empty
// string.
void insertar(const BaseDatos &bd, const Usuario &u)
{
    bd.ejecutar(QStringLiteral("insert into usuarios (usuario, [contraseña], administrador, gerente, tienda) "
                               "values (?, ?, ?, ?, ?)"),
                {u.nombre, u.contrasena, u.administrador, u.gerente, u.tienda});
}

// Reads the column straight from the table, so that what the login functions report can be
// compared with what was really stored.
QString contrasenaGuardada(const BaseDatos &bd, const QString &usuario)
{
    return bd.escalar(QStringLiteral("select [contraseña] from usuarios where usuario = ?"), {usuario}).toString();
}

} // namespace

// Comes after the struct, which must be complete, and outside the unnamed namespace, where the
// macro could not specialise Qt's template.
Q_DECLARE_METATYPE(QList<Usuario>)

// Who enters: the set-up entry while no user is an administrator, otherwise the
// user and password checked against `usuarios`.
class TstLogin : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set again by each init() from the reference instalar() returns; the test never deletes it.
    InterfazGuion *m_guion = nullptr;
    QString m_hash; // of "Secreta 1"; one hash for the whole run, hashing is slow

private Q_SLOTS:
    // The settings are redirected before the first write, otherwise these passwords would land in
    // the real settings of the machine.
    void initTestCase()
    {
        // A failed check here makes Qt Test skip all the test functions, so nothing runs without a
        // valid directory.
        QVERIFY(m_dir.isValid());
        ConfiguracionUsuario::usarCarpetaDePrueba(m_dir.filePath(QStringLiteral("usuario")));
        ConfiguracionInstalacion::usarCarpetasDePrueba(m_dir.filePath(QStringLiteral("sistema")),
                                                       m_dir.filePath(QStringLiteral("usuario")));
        // The user's file and the system's get the same password; gerentePorOmision() later
        // changes only the system's one to tell which of the two is read.
        ConfiguracionInstalacion::escribirUsuario(QString(ConfiguracionInstalacion::kContrasenaBase),
                                                  QStringLiteral("clave1"));
        ConfiguracionInstalacion::escribirSistema(QString(ConfiguracionInstalacion::kContrasenaBase),
                                                  QStringLiteral("clave1"));
        m_hash = HashContrasena(QStringLiteral("Secreta 1"));
    }

    void init()
    {
        SesionLimpia::reiniciar();
        // Keeps the errors folder inside the temporary directory, which is removed together with
        // m_dir.
        entorno().carpetas.Errores = m_dir.filePath(QStringLiteral("errores"));
        QDir().mkpath(entorno().carpetas.Errores);
        m_guion = &InterfazGuion::instalar();
    }

    // Runs after each data row, not just after each function. If a comparison fails it returns
    // before the reset, but the next init() resets the session anyway.
    void cleanup()
    {
        QCOMPARE(m_guion->faltantes(), 0);
        QCOMPARE(m_guion->pendientes(), 0);
        SesionLimpia::reiniciar();
    }

    void hayAdministrador_data()
    {
        QTest::addColumn<QList<Usuario>>("usuarios");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<QString>("administrador");
        QTest::addColumn<QString>("gerente");
        QTest::newRow("tabla_vacia") << QList<Usuario>{} << false << ""
                                     << "";
        // A manager alone is not enough: with no administrator both passwords come back empty,
        // even though ANA has "a" stored.
        QTest::newRow("solo_gerente") << QList<Usuario>{{"ANA", "a", "", "S"}} << false << ""
                                      << "";
        // The flag is compared with its case, so "s" leaves the table without an administrator.
        QTest::newRow("administrador_en_minuscula") << QList<Usuario>{{"ANA", "a", "s", ""}} << false << ""
                                                    << "";
        QTest::newRow("administrador_y_gerente")
            << QList<Usuario>{{"ANA", "a", "S", ""}, {"BETO", "b", "", "S"}} << true << "a"
            << "b";
        // A row with both flags is an administrator only: the manager's
        // password falls back to the installation's.
        QTest::newRow("ambas_marcas_sin_gerente") << QList<Usuario>{{"ANA", "a", "S", "S"}} << true << "a"
                                                  << "clave1";
        // CARLOS is inserted first and still wins over BETO, so insertion order does not decide;
        // by name he is the last manager, and his "c" is the one expected.
        QTest::newRow("el_ultimo_gerente")
            << QList<Usuario>{{"CARLOS", "c", "", "S"}, {"ANA", "a", "S", ""}, {"BETO", "b", "", "S"}} << true << "a"
            << "c";
    }

    void hayAdministrador()
    {
        QFETCH(QList<Usuario>, usuarios);
        BasePrueba b;
        for (const Usuario &u : usuarios)
            insertar(b.bd(), u);
        const Administradores a = LeerAdministradores(b.bd());
        QTEST(a.HayAdministrador, "hay");
        QTEST(a.ContrasenaAdministrador, "administrador");
        QTEST(a.ContrasenaGerente, "gerente");
        // Reading the administrators must not add or remove rows, not even on an empty table.
        QCOMPARE(b.bd().escalar(QStringLiteral("select count(*) from usuarios")).toInt(), usuarios.size());

        // The session takes both passwords; without an administrator the
        // user's own goes too.
        Sesion s;
        // Different marker values show which fields are overwritten: "previa" survives when there
        // is an administrator and is cleared when there is none, while "anterior" must go in both
        // cases.
        s.Contrasena = QStringLiteral("previa");
        s.ContrasenaAdministrador = s.ContrasenaGerente = QStringLiteral("anterior");
        TomarAdministradores(a, s);
        QCOMPARE(s.ContrasenaAdministrador, a.ContrasenaAdministrador);
        QCOMPARE(s.ContrasenaGerente, a.ContrasenaGerente);
        QCOMPARE(s.Contrasena, a.HayAdministrador ? QStringLiteral("previa") : QString());
    }

    // While no user is a manager, the manager's password is the system-wide
    // installation's; the user's own settings file never gives one, and an
    // unset one opens with nothing, not even an empty Enter.
    void gerentePorOmision_data()
    {
        // In the column `abre` a null string means that no attempt opens, which is different from
        // an empty password.
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("abre");
        QTest::newRow("del-sistema") << "gerente-s"
                                     << "gerente-s";
        QTest::newRow("solo-del-usuario") << "" << QString();
    }

    void gerentePorOmision()
    {
        QFETCH(QString, sistema);
        QFETCH(QString, abre);
        // The user's file still holds "clave1" from initTestCase(), so the attempt with "clave1"
        // below would open if that file were consulted.
        ConfiguracionInstalacion::escribirSistema(QString(ConfiguracionInstalacion::kContrasenaBase), sistema);
        BasePrueba b;
        insertar(b.bd(), {QStringLiteral("ANA"), QStringLiteral("a"), QStringLiteral("S"), QString()});
        const Administradores a = LeerAdministradores(b.bd());
        QVERIFY(a.HayAdministrador);
        // Restored before the attempts, because a failing comparison leaves the function at once
        // and later tests count on "clave1".
        ConfiguracionInstalacion::escribirSistema(QString(ConfiguracionInstalacion::kContrasenaBase),
                                                  QStringLiteral("clave1"));
        const QString gerente = a.ContrasenaGerente;
        // Covers a null string, the password of the user's file, the configured value and a fixed
        // one. In the second row `sistema` is empty but not null, so both kinds of empty entry are
        // tried.
        const QStringList intentos{QString(), QStringLiteral("clave1"), sistema, QStringLiteral("gerente-s")};
        // The isNull() test is needed because Qt treats null and empty strings as equal: with
        // `abre` null, an empty attempt would otherwise be expected to open. In the first row only
        // "gerente-s" opens, with either value of `mayusculas`.
        for (const QString &tecleada : intentos)
            for (bool mayusculas : {false, true})
                QCOMPARE(AutorizacionCorresponde(gerente, tecleada, mayusculas), !abre.isNull() && tecleada == abre);
    }

    // The whole load of the login window on a stored database: the set-up entry
    // while nobody is an administrator, the login otherwise.
    void cargaDeLaVentana_data()
    {
        QTest::addColumn<QList<Usuario>>("usuarios");
        QTest::addColumn<InicioEntrada>("inicio");
        QTest::newRow("sin_usuarios") << QList<Usuario>{} << InicioEntrada::EntradaDirecta;
        // ANA belongs to store 3 while the session is expected to start in store 1, so a store
        // taken from her row would be noticed.
        QTest::newRow("usuario_sin_administrador")
            << QList<Usuario>{{"ANA", "a", "", "", 3}} << InicioEntrada::EntradaDirecta;
        QTest::newRow("con_administrador") << QList<Usuario>{{"ANA", "a", "S", "", 3}} << InicioEntrada::Login;
    }

    void cargaDeLaVentana()
    {
        QFETCH(QList<Usuario>, usuarios);
        QFETCH(InicioEntrada, inicio);
        BasePrueba b;
        for (const Usuario &u : usuarios)
            insertar(b.bd(), u);
        const Conexion &c = b.conexion();
        // cargar() takes no arguments; the window learns which database to open from these four
        // user settings, so they must be written before the call.
        ConfiguracionUsuario::escribir(QStringLiteral("MDB0"), c.Tipo);
        ConfiguracionUsuario::escribir(QStringLiteral("MDB1"), c.RutaBase);
        ConfiguracionUsuario::escribir(QStringLiteral("MDB2"), c.NombreBase);
        ConfiguracionUsuario::escribir(QStringLiteral("MDB3"), c.CarpetaDatos);
        // Starts as false so that the check after the load proves that cargar() turned it on.
        entorno().empresa.Utilizar_Mayusculas = false;

        MDIInicioEntrada ventana;
        QCOMPARE(ventana.cargar(), inicio);
        QVERIFY(m_guion->mostrados().isEmpty());
        const Sesion &s = entorno().sesion;
        // The session starts as ADMINISTRADOR in store 1 in all the rows, even when the login is
        // still to come; EntradaDirecta is what tells the two cases apart.
        QCOMPARE(s.Usuario, QStringLiteral("ADMINISTRADOR"));
        QVERIFY(s.Administrador);
        QCOMPARE(s.Tienda, 1);
        QCOMPARE(s.EntradaDirecta, inicio == InicioEntrada::EntradaDirecta);
        // The session keeps at most 20 characters of the machine name, while the window shows it
        // whole.
        QCOMPARE(s.Equipo, QSysInfo::machineHostName().left(20));
        QCOMPARE(ventana.Nombre->text(), QSysInfo::machineHostName());
        QCOMPARE(ventana.Path->text(), c.RutaBase);
        QVERIFY(entorno().empresa.Utilizar_Mayusculas);
        // The test does not fix which colour is picked, so it accepts whichever of the results for
        // 1 to 7 the session got.
        bool colorDeLaTabla = false;
        for (int i = 1; i <= 7; ++i)
            colorDeLaTabla |= s.ColorFoco == ColorFocoDeSorteo(i);
        QVERIFY(colorDeLaTabla);
        // The set-up entry must not create a user on its own.
        if (inicio == InicioEntrada::EntradaDirecta)
            QCOMPARE(b.bd().escalar(QStringLiteral("select count(*) from usuarios")).toInt(), usuarios.size());
    }

    void acceso_data()
    {
        QTest::addColumn<QString>("almacenada");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("contrasena");
        QTest::addColumn<ResultadoAcceso>("resultado");
        // Qt Test calls the data functions after initTestCase(), so the hash is already computed
        // here.
        const QString h = m_hash;
        QTest::newRow("usuario_no_registrado") << h << "NADIE"
                                               << "Secreta 1" << ResultadoAcceso::UsuarioNoRegistrado;
        QTest::newRow("hash_correcta") << h << "ANA"
                                       << "Secreta 1" << ResultadoAcceso::Aceptado;
        // The name is found whatever its case, and acceso() then expects the stored form "ANA"
        // back, not the typed "ana".
        QTest::newRow("nombre_por_la_base") << h << "ana"
                                            << "Secreta 1" << ResultadoAcceso::Aceptado;
        // Against a hash the typed text counts exactly: neither a change of case nor the trailing
        // space of the next row is forgiven.
        QTest::newRow("hash_en_mayusculas") << h << "ANA"
                                            << "SECRETA 1" << ResultadoAcceso::ContrasenaNoValida;
        QTest::newRow("hash_espacio_final") << h << "ANA"
                                            << "Secreta 1 " << ResultadoAcceso::ContrasenaNoValida;
        // Passwords an older database kept in the clear.
        QTest::newRow("clara_igual") << "Clave"
                                     << "ANA"
                                     << "Clave" << ResultadoAcceso::Aceptado;
        // For a clear password the typed text also matches once upper-cased: "clave" becomes
        // "CLAVE".
        QTest::newRow("clara_tecleada_minusculas") << "CLAVE"
                                                   << "ANA"
                                                   << "clave" << ResultadoAcceso::Aceptado;
        QTest::newRow("clara_distinta") << "CLAVE"
                                        << "ANA"
                                        << "clavo" << ResultadoAcceso::ContrasenaNoValida;
        // The tolerance goes one way only: the stored "clave" is not upper-cased, so "CLAVE" does
        // not match it.
        QTest::newRow("clara_minusculas_tecleada_mayusculas") << "clave"
                                                              << "ANA"
                                                              << "CLAVE" << ResultadoAcceso::ContrasenaNoValida;
        // An empty stored password lets nobody in, even though the typed one is equal to it.
        QTest::newRow("vacia_nunca") << ""
                                     << "ANA"
                                     << "" << ResultadoAcceso::ContrasenaNoValida;
    }

    void acceso()
    {
        QFETCH(QString, almacenada);
        QFETCH(QString, usuario);
        QFETCH(QString, contrasena);
        QFETCH(ResultadoAcceso, resultado);
        BasePrueba b;
        // ANA differs from BETO in store and administrator flag, so data taken from the wrong row
        // would show. She has both flags, and ValidarUsuario() must report both, unlike
        // LeerAdministradores(), which counts such a row as administrator only.
        insertar(b.bd(), {QStringLiteral("ANA"), almacenada, QStringLiteral("S"), QStringLiteral("S"), 2});
        insertar(b.bd(), {QStringLiteral("BETO"), QStringLiteral("b"), QString(), QStringLiteral("S"), 1});

        const Acceso a = ValidarUsuario(b.bd(), usuario, contrasena);
        QCOMPARE(a.Resultado, resultado);
        const QString ahora = contrasenaGuardada(b.bd(), QStringLiteral("ANA"));
        // A refusal names no user and leaves the stored password untouched; only an accepted login
        // may rewrite it.
        if (resultado != ResultadoAcceso::Aceptado) {
            QCOMPARE(a.Usuario, QString());
            QCOMPARE(ahora, almacenada);
            return;
        }
        QCOMPARE(a.Usuario, QStringLiteral("ANA"));
        QVERIFY(a.Administrador);
        QVERIFY(a.Gerente);
        QCOMPARE(a.Tienda, 2);
        QCOMPARE(a.Contrasena, ahora);
        // A password kept in the clear is now the hash of what was typed, and
        // the administrator's password read again follows the table.
        QVERIFY(EsHashContrasena(ahora));
        // The flag must match what happened in the table: false for "hash_correcta", where the
        // hash stays, and true for "clara_igual", where "Clave" is replaced.
        QCOMPARE(a.ContrasenaReescrita, ahora != almacenada);
        // With "CLAVE" stored and "clave" typed, the new hash must verify "clave", so the same
        // keystrokes work at the next login.
        if (ahora != almacenada)
            QVERIFY(VerificarContrasena(contrasena, ahora));
        QCOMPARE(LeerAdministradores(b.bd()).ContrasenaAdministrador, ahora);

        // The session takes the user as stored; a set-up entry ends.
        Sesion s;
        // Set beforehand so that the last check proves TomarAcceso() cleared it.
        s.EntradaDirecta = true;
        TomarAcceso(a, s);
        QCOMPARE(s.Usuario, QStringLiteral("ANA"));
        QVERIFY(s.Administrador);
        QVERIFY(s.Gerente);
        QCOMPARE(s.Tienda, 2);
        QCOMPARE(s.Contrasena, ahora);
        QVERIFY(!s.EntradaDirecta);
    }

    // The window: typed keys, the enabled state of "Entrar", the messages and
    // where the focus goes after them.
    void ventana_data()
    {
        // `foco` is the object name of the box that must have the focus after the message; it is
        // empty in the rows that get in, where the window closes.
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("contrasena");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::newRow("usuario_no_registrado") << "beto"
                                               << "x"
                                               << "Usuario no registrado para acceso al sistema"
                                               << "Datos0";
        QTest::newRow("contrasena_no_valida") << "ana"
                                              << "x"
                                              << "Contraseña no válida para acceso al sistema"
                                              << "Datos1";
        QTest::newRow("entra") << "ana"
                               << "clave"
                               << ""
                               << "";
        // The user box is only masked: it is trimmed and cleaned like any box.
        QTest::newRow("entra_usuario_con_blancos_y_apostrofo") << " a'na` "
                                                               << "clave"
                                                               << ""
                                                               << "";
    }

    void ventana()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, contrasena);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        BasePrueba b;
        insertar(b.bd(), {QStringLiteral("ANA"), QStringLiteral("clave"), QStringLiteral("S"), QString(), 1});
        // This test does not call cargar(), so the database and the focus colour are placed in
        // entorno() by hand before the window is created.
        entorno().base = b.bd();
        entorno().sesion.ColorFoco = ColorFocoDeSorteo(6);

        MDIInicioEntrada v;
        // Connected before any key is sent, so that no signal is missed and a second one would be
        // counted.
        QSignalSpy concedido(&v, &MDIInicioEntrada::accesoConcedido);
        v.show();
        // focusWidget() is null while no window of the application is active, so the focus checks
        // have to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QCOMPARE(QApplication::focusWidget(), v.Datos[0]);
        QCOMPARE(v.Datos[0]->palette().color(QPalette::Base), ColorFocoDeSorteo(6));
        QVERIFY(!v.Aceptar->isEnabled());
        QTest::keyClicks(v.Datos[0], usuario);
        QCOMPARE(v.Datos[0]->text(), usuario.toUpper());
        // A user name alone is not enough; the button waits for the password too.
        QVERIFY(!v.Aceptar->isEnabled());
        QTest::keyClick(v.Datos[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), v.Datos[1]);
        // The cleaning happens on leaving the box, not while typing: " a'na` " reads " A'NA` " at
        // first and "ANA" after Enter.
        QCOMPARE(v.Datos[0]->text(), usuario.trimmed().remove(QLatin1Char('\'')).remove(QLatin1Char('`')).toUpper());
        QTest::keyClicks(v.Datos[1], contrasena);
        QCOMPARE(v.Datos[1]->text(), contrasena); // never upper-cased
        QVERIFY(v.Aceptar->isEnabled());
        // With "Entrar" enabled, Enter in the password box tries the login, without a click on the
        // button.
        QTest::keyClick(v.Datos[1], Qt::Key_Return);

        if (mensaje.isEmpty()) {
            QCOMPARE(concedido.count(), 1);
            QVERIFY(!v.isVisible());
            QVERIFY(m_guion->mostrados().isEmpty());
            const Sesion &s = entorno().sesion;
            QCOMPARE(s.Usuario, QStringLiteral("ANA"));
            // The password kept in the clear was rewritten as its hash, and
            // the session's administrator password follows it.
            const QString guardada = contrasenaGuardada(b.bd(), QStringLiteral("ANA"));
            QVERIFY(EsHashContrasena(guardada));
            QCOMPARE(s.Contrasena, guardada);
            QCOMPARE(s.ContrasenaAdministrador, guardada);
            return;
        }
        // After a refusal the window stays open with a single message, and the typed password is
        // still in its box for another try.
        QCOMPARE(concedido.count(), 0);
        QVERIFY(v.isVisible());
        QCOMPARE(m_guion->mostrados().size(), 1);
        QCOMPARE(m_guion->ultimo().texto, mensaje);
        QCOMPARE(m_guion->ultimo().icono, Icono::Exclamacion);
        QCOMPARE(m_guion->ultimo().titulo, QStringLiteral("Veltrano"));
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(v.Datos[1]->text(), contrasena);
    }

    // Moves around with the keyboard only. Both boxes stay empty, so no login is attempted and no
    // database is prepared.
    void teclas()
    {
        MDIInicioEntrada v;
        v.show();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        // Compares by object name, which also tells in a failure message where the focus really
        // went.
        auto foco = [] { return QApplication::focusWidget()->objectName(); };
        QCOMPARE(foco(), QStringLiteral("Datos0"));
        QTest::keyClick(v.Datos[0], Qt::Key_Down);
        QCOMPARE(foco(), QStringLiteral("Datos1"));
        QTest::keyClick(v.Datos[1], Qt::Key_Up);
        QCOMPARE(foco(), QStringLiteral("Datos0"));
        // Escape does not close the window: from a box it goes to "Salir", and from there back to
        // the user box.
        QTest::keyClick(v.Datos[0], Qt::Key_Escape);
        QCOMPARE(foco(), QStringLiteral("Salir"));
        QTest::keyClick(v.Salir, Qt::Key_Escape);
        QCOMPARE(foco(), QStringLiteral("Datos0"));
        // Enter in the empty password box moves on ("Entrar" is disabled).
        QTest::keyClick(v.Datos[0], Qt::Key_Down);
        QTest::keyClick(v.Datos[1], Qt::Key_Return);
        QCOMPARE(foco(), QStringLiteral("Salir"));
        QVERIFY(v.Datos[0]->text().isEmpty());
        QVERIFY(v.Datos[1]->text().isEmpty());
        // Both boxes show "+" for every character.
        for (QLineEdit *caja : v.Datos) {
            QCOMPARE(caja->echoMode(), QLineEdit::Password);
            // The style hint gives the character as an integer code. The box itself is passed
            // because a style may answer differently for each widget.
            QCOMPARE(caja->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, caja), int('+'));
            QCOMPARE(caja->maxLength(), 20);
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it for
// the meta-object code to see the definition.
VELTRANO_PRUEBA(TstLogin)
#include "tst_login.moc"
