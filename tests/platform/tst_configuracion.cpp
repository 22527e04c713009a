/*
 * Exercises the per-user store and the installation settings through real files, then checks what
 * reads back, which file was touched and which error is raised. The test class first points both
 * stores at two folders inside a temporary directory, and those folders are wiped before every
 * test and data row, so no case depends on another. Tests seed files either through the stores'
 * own writers or behind their backs with QSettings or raw bytes, which lets reading and writing be
 * judged separately. Expected failures are caught as ErrorVeltrano and recognised by their
 * description.
 */
#include "platform/error.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/settings/configuracionusuario.h"

#include "registropruebas.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <QtTest>

// Both settings stores run on folders of a throw-away directory: the real
// ~/.config and /etc/xdg are never read or written.
class TstConfiguracion : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temporal;
    // Only paths are kept here. The folders may not exist when a test starts, so a test that opens
    // a file with QFile must create its folder first.
    QString m_usuario, m_sistema;

    // The three helpers spell out the paths by hand; initTestCase compares them with what
    // QSettings itself resolves, so the tests can rely on them afterwards.
    QString archivoUsuario() const { return m_usuario + "/Veltrano/Veltrano.conf"; }
    QString instalacionUsuario() const { return m_usuario + "/Veltrano/instalacion.ini"; }
    QString instalacionSistema() const { return m_sistema + "/Veltrano/instalacion.ini"; }

    // Writes one key without going through the classes under test. A key with no slash lands in
    // the [General] section, while "Quva/MDB0" lands in section Quva. The sync comes before the
    // status check because a write error only shows once the data goes to disk. A failed QCOMPARE
    // returns from this helper alone: the test is marked as failed, but the calling function
    // carries on.
    static void escribirIni(const QString &archivo, const QString &clave, const QString &valor)
    {
        QSettings s(archivo, QSettings::IniFormat);
        s.setValue(clave, valor);
        s.sync();
        QCOMPARE(s.status(), QSettings::NoError);
    }

private Q_SLOTS:
    // Qt Test runs this once, before the first init. The redirection has to come before any store
    // is used, or the calls would reach the real settings folders.
    void initTestCase()
    {
        QVERIFY(m_temporal.isValid());
        m_usuario = m_temporal.filePath("usuario");
        m_sistema = m_temporal.filePath("sistema");
        ConfiguracionUsuario::usarCarpetaDePrueba(m_usuario);
        // The system folder goes first and the user folder second. Both are plain strings, so the
        // compiler can't notice a swap; the comparisons below can. Both stores share the same user
        // folder, each with its own file in it.
        ConfiguracionInstalacion::usarCarpetasDePrueba(m_sistema, m_usuario);
        // Guard: every file either store would open lies in the throw-away folder.
        QCOMPARE(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Veltrano", "Veltrano").fileName(),
                 archivoUsuario());
        // IniFormat gives the .ini ending, while NativeFormat above gives .conf on Unix. That is
        // what keeps the two stores in separate files under the same Veltrano folder.
        QCOMPARE(QSettings(QSettings::IniFormat, QSettings::UserScope, "Veltrano", "instalacion").fileName(),
                 instalacionUsuario());
        QCOMPARE(QSettings(QSettings::IniFormat, QSettings::SystemScope, "Veltrano", "instalacion").fileName(),
                 instalacionSistema());
    }

    // Runs before every test function and every data row. It also clears what some tests leave on
    // purpose, such as a plain file where a folder belongs or a folder where a file belongs.
    // Removing a folder that doesn't exist does no harm.
    void init()
    {
        QDir(m_usuario).removeRecursively();
        QDir(m_sistema).removeRecursively();
    }

    // --- per-user store of the recent database -------------------------------

    void valorFaltanteSeLeeVacio()
    {
        const QString v = ConfiguracionUsuario::leer("MDB0");
        QVERIFY(v.isEmpty());
        QVERIFY(!QFile::exists(archivoUsuario())); // reading creates nothing
    }

    // The rows cover text that an INI file could garble: backslashes, which are its escape
    // character, non-ASCII letters, and the signs =, ;, comma and quotes, which have a meaning in
    // its syntax.
    void escribirYLeer_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("tipo") << "Access";
        QTest::newRow("ruta-windows") << "C:\\Datos\\Mi Empresa\\empresa.mdb";
        QTest::newRow("ruta-con-acentos-y-espacios") << "/home/ana/Documentos/Compañía Año 2024/base.sqlite";
        QTest::newRow("separadores-ini") << "a=b;c,d #e [f] \"g\"";
        QTest::newRow("vacio") << "";
    }
    // The value is read back twice, through leer and with a separate QSettings on the file. The
    // second reading fixes the place and the format, which a matching mistake in escribir and leer
    // would otherwise hide.
    void escribirYLeer()
    {
        QFETCH(QString, texto);
        ConfiguracionUsuario::escribir("MDB1", texto);
        QCOMPARE(ConfiguracionUsuario::leer("MDB1"), texto);
        // Stored in the application "Veltrano", section "Quva".
        QCOMPARE(QSettings(archivoUsuario(), QSettings::IniFormat).value("Quva/MDB1").toString(), texto);
    }

    // Writes MDB0 to MDB3, then overwrites MDB2 alone. The last write must replace "conexion.txt"
    // with "otra.txt" and leave the other three values as they were.
    void losCuatroValoresSonIndependientes()
    {
        const QStringList textos{"Sql", "/srv/veltrano/conexion.txt", "conexion.txt", "/srv/veltrano"};
        for (int i = 0; i < 4; ++i)
            ConfiguracionUsuario::escribir(QStringLiteral("MDB%1").arg(i), textos[i]);
        ConfiguracionUsuario::escribir("MDB2", "otra.txt");
        QCOMPARE(ConfiguracionUsuario::leer("MDB0"), textos[0]);
        QCOMPARE(ConfiguracionUsuario::leer("MDB1"), textos[1]);
        QCOMPARE(ConfiguracionUsuario::leer("MDB2"), QString("otra.txt"));
        QCOMPARE(ConfiguracionUsuario::leer("MDB3"), textos[3]);
    }

    void borrarTodoQuitaLaAplicacionEntera()
    {
        for (int i = 0; i < 4; ++i)
            ConfiguracionUsuario::escribir(QStringLiteral("MDB%1").arg(i), "x");
        // This key lies outside the section the store uses, so the check on allKeys below passes
        // only if the whole file is emptied, not just the MDB values.
        escribirIni(archivoUsuario(), "OtraSeccion/Valor", "y");
        ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kContrasenaBase, "clave");

        ConfiguracionUsuario::borrarTodo();

        for (int i = 0; i < 4; ++i)
            QVERIFY(ConfiguracionUsuario::leer(QStringLiteral("MDB%1").arg(i)).isEmpty());
        QVERIFY(QSettings(archivoUsuario(), QSettings::IniFormat).allKeys().isEmpty());
        // The installation's settings are another application: they stay.
        QCOMPARE(ConfiguracionInstalacion::contrasenaBase(), QString("clave"));
        // Forgetting twice, or with nothing stored, is no failure.
        ConfiguracionUsuario::borrarTodo();
    }

    void unArchivoDelSistemaNoDevuelveLoOlvidado()
    {
        // A system-wide file for the same application must not answer for the
        // user: once forgotten, the choice reads empty.
        escribirIni(m_sistema + "/Veltrano/Veltrano.conf", "Quva/MDB0", "Access");
        // QSettings can fall back to two system-wide places: the application's own file, written
        // above, and the organization's file, written here. Either one could supply MDB0 if
        // fallbacks were in effect.
        escribirIni(m_sistema + "/Veltrano.conf", "Quva/MDB0", "Access");
        QVERIFY(ConfiguracionUsuario::leer("MDB0").isEmpty());
    }

    void noPoderEscribirEsUnError()
    {
        // A plain file where the settings folder should be: the write cannot
        // land, whoever runs the test.
        QVERIFY(QDir().mkpath(m_usuario));
        // The file takes the name of the Veltrano folder, which both stores need in order to
        // create their own file. The same obstacle therefore serves for both writes in this test.
        QFile estorbo(m_usuario + "/Veltrano");
        QVERIFY(estorbo.open(QIODevice::WriteOnly));
        estorbo.close();
        QString descripcion;
        // The description stays empty if nothing is thrown, so the prefix check after the block
        // fails both for a missing error and for a wrong one.
        try {
            ConfiguracionUsuario::escribir("MDB0", "Access");
        } catch (const ErrorVeltrano &e) {
            descripcion = e.descripcion();
        }
        QVERIFY2(descripcion.startsWith("No se puede guardar la configuración del usuario"), qPrintable(descripcion));
        // With the folder blocked, reading still gives an empty value and raises no error; only
        // the write reports one.
        QVERIFY(ConfiguracionUsuario::leer("MDB0").isEmpty());

        descripcion.clear();
        try {
            ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kContrasenaBase, "x");
        } catch (const ErrorVeltrano &e) {
            descripcion = e.descripcion();
        }
        QVERIFY2(descripcion.startsWith("No se puede guardar la configuración de la instalación"),
                 qPrintable(descripcion));
    }

    // --- installation settings -----------------------------------------------

    void valoresFaltantesDeLaInstalacionSonVacios()
    {
        // At this point neither file exists, since init has removed both folders.
        QVERIFY(ConfiguracionInstalacion::contrasenaBase().isEmpty());
        QVERIFY(ConfiguracionInstalacion::claveInstalacion().isEmpty());
        // Files that exist but lack the keys read the same.
        escribirIni(instalacionSistema(), "otra", "1");
        ConfiguracionInstalacion::escribirUsuario("otra", "2");
        QVERIFY(ConfiguracionInstalacion::contrasenaBase().isEmpty());
        QVERIFY(ConfiguracionInstalacion::claveInstalacion().isEmpty());
    }

    // A system-wide file this user may not read (a folder in its place
    // stands for one, since a test run as root reads any file) leaves the
    // user's file writable: a write reports only the file it wrote, and the
    // system file's values read as missing.
    void sistemaIlegibleNoImpideElDelUsuario()
    {
        // mkpath makes a folder named instalacion.ini, exactly where the system file would be.
        QVERIFY(QDir().mkpath(instalacionSistema()));
        QVERIFY(ConfiguracionInstalacion::sistemaIlegible());
        // The path is still reported while the file can't be read.
        QCOMPARE(ConfiguracionInstalacion::rutaSistema(), instalacionSistema());
        ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kContrasenaBase, "deUsuario");
        ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kClaveInstalacion,
                                                  ConfiguracionInstalacion::generarClaveInstalacion());
        QCOMPARE(ConfiguracionInstalacion::contrasenaBase(), QStringLiteral("deUsuario"));
        // The size is counted in decoded bytes, not in the characters of the stored text.
        QCOMPARE(ConfiguracionInstalacion::claveInstalacion().size(), 32);
        // The user file holds "deUsuario" by now, yet this stays empty, because the manager
        // password doesn't fall back to the user's file.
        QVERIFY(ConfiguracionInstalacion::contrasenaGerente().isEmpty());
        // A readable one, or none, is not.
        QDir(m_sistema).removeRecursively();
        QVERIFY(!ConfiguracionInstalacion::sistemaIlegible());
        // The folder standing in for the file had to be removed first, or this write would fail.
        escribirIni(instalacionSistema(), "otra", "1");
        QVERIFY(!ConfiguracionInstalacion::sistemaIlegible());
    }

    // QVariant separates an absent key from an empty one: QVariant() is invalid and nothing is
    // written, while QVariant("") is valid and writes an empty value. The row
    // "usuario-vacio-tambien-gana" needs this, since a user key that is present but empty must
    // still hide "deSistema".
    void elUsuarioSobreescribeAlSistema_data()
    {
        QTest::addColumn<QVariant>("sistema"); // invalid: key absent
        QTest::addColumn<QVariant>("usuario");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("solo-sistema") << QVariant("deSistema") << QVariant() << "deSistema";
        QTest::newRow("solo-usuario") << QVariant() << QVariant("deUsuario") << "deUsuario";
        QTest::newRow("ambos-gana-usuario") << QVariant("deSistema") << QVariant("deUsuario") << "deUsuario";
        QTest::newRow("usuario-vacio-tambien-gana") << QVariant("deSistema") << QVariant("") << "";
        QTest::newRow("ninguno") << QVariant() << QVariant() << "";
    }
    void elUsuarioSobreescribeAlSistema()
    {
        QFETCH(QVariant, sistema);
        QFETCH(QVariant, usuario);
        QFETCH(QString, esperado);
        if (sistema.isValid())
            escribirIni(instalacionSistema(), ConfiguracionInstalacion::kContrasenaBase, sistema.toString());
        if (usuario.isValid())
            ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kContrasenaBase, usuario.toString());
        QCOMPARE(ConfiguracionInstalacion::contrasenaBase(), esperado);
    }

    // These lines are what a person would type, without the quoting QSettings adds when it writes.
    // QSettings reads an unquoted comma as a list separator, so a,b becomes two values instead of
    // one text, and that is the row expected to raise an error. Between quotes, the comma, the
    // semicolon and the trailing space all survive.
    void archivoEscritoAMano_data()
    {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<QString>("esperado"); // null: reading is an error
        QTest::newRow("simple") << QByteArray("contrasenaBase=Secreta2024") << "Secreta2024";
        QTest::newRow("con-igual") << QByteArray("contrasenaBase=a=b") << "a=b";
        QTest::newRow("comillas-con-coma-y-punto-y-coma") << QByteArray("contrasenaBase=\"a,b;c \"") << "a,b;c ";
        QTest::newRow("utf8") << QByteArray("contrasenaBase=Año") << "Año";
        QTest::newRow("coma-sin-comillas") << QByteArray("contrasenaBase=a,b") << QString();
    }
    void archivoEscritoAMano()
    {
        QFETCH(QByteArray, linea);
        QFETCH(QString, esperado);
        // QFile::open doesn't create missing folders, and init has just removed this one.
        QVERIFY(QDir().mkpath(m_sistema + "/Veltrano"));
        QFile archivo(instalacionSistema());
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write("[General]\n" + linea + "\n");
        archivo.close();
        QString descripcion;
        QString leido;
        try {
            leido = ConfiguracionInstalacion::contrasenaBase();
        } catch (const ErrorVeltrano &e) {
            descripcion = e.descripcion();
        }
        // A null expected text selects the error branch. In the other rows an unexpected error
        // leaves leido null, which differs from their non-empty expected text, so the comparison
        // fails there too.
        if (esperado.isNull())
            QVERIFY2(descripcion.contains("escríbalo entre comillas"), qPrintable(descripcion));
        else
            QCOMPARE(leido, esperado);
    }

    void escribirUsuarioGuardaCualquierTexto()
    {
        // Includes a leading and a trailing space, and a backslash followed by e that must not be
        // taken for an escape. The unquoted comma that is an error in a hand-written file must
        // come back whole when escribirUsuario writes it.
        const QString texto = " a,b;c \"d\" \\e=f ";
        ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kContrasenaBase, texto);
        QCOMPARE(ConfiguracionInstalacion::contrasenaBase(), texto);
    }

    // Both keys are in the system file and only the password is in the user's. The password must
    // come from the user's file and the key from the system's, so a user file doesn't hide the
    // system file as a whole.
    void laSobreescrituraEsClavePorClave()
    {
        const QString claveSistema = ConfiguracionInstalacion::generarClaveInstalacion();
        escribirIni(instalacionSistema(), ConfiguracionInstalacion::kContrasenaBase, "deSistema");
        escribirIni(instalacionSistema(), ConfiguracionInstalacion::kClaveInstalacion, claveSistema);
        ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kContrasenaBase, "deUsuario");
        QCOMPARE(ConfiguracionInstalacion::contrasenaBase(), QString("deUsuario"));
        // The file holds base64 text, whereas claveInstalacion returns the decoded bytes, so the
        // expected value is decoded before comparing.
        QCOMPARE(ConfiguracionInstalacion::claveInstalacion(), QByteArray::fromBase64(claveSistema.toLatin1()));
    }

    // The manager password while no user is a manager comes from the
    // system-wide file alone: any user can edit their own file.
    void contrasenaGerenteSoloDelSistema_data()
    {
        // In these columns a null text means that the file is not written at all.
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("solo-sistema") << "deSistema" << QString() << "deSistema";
        QTest::newRow("ambos") << "deSistema"
                               << "deUsuario"
                               << "deSistema";
        QTest::newRow("solo-usuario") << QString() << "deUsuario" << QString();
        QTest::newRow("ninguno") << QString() << QString() << QString();
    }
    void contrasenaGerenteSoloDelSistema()
    {
        QFETCH(QString, sistema);
        QFETCH(QString, usuario);
        if (!sistema.isNull())
            ConfiguracionInstalacion::escribirSistema(ConfiguracionInstalacion::kContrasenaBase, sistema);
        if (!usuario.isNull())
            ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kContrasenaBase, usuario);
        // QTEST compares with the named data column directly, so "esperada" needs no QFETCH.
        QTEST(ConfiguracionInstalacion::contrasenaGerente(), "esperada");
        // valorSistema must give the system's own value even in the row "ambos", where
        // contrasenaBase would give the user's. A null sistema equals an empty result here.
        QCOMPARE(ConfiguracionInstalacion::valorSistema(ConfiguracionInstalacion::kContrasenaBase), sistema);
    }

    // The files hold the installation key: nobody but their owner reads them,
    // save the system-wide file's group (the program's users), as the README
    // tells its administrator to leave it.
    void archivosSoloDelDueno_data()
    {
        QTest::addColumn<bool>("deSistema");
        // A user file must end as 0600 and a system file as 0640, whatever was there before. The
        // change goes both ways: 0666 is narrowed to 0640, and 0600 is widened so that the group
        // can read.
        QTest::addColumn<int>("previos"); // octal permissions of a file already there; 0 for none
        QTest::addColumn<int>("esperados");
        QTest::newRow("usuario-nuevo") << false << 0 << 0600;
        QTest::newRow("usuario-legible-por-todos") << false << 0644 << 0600;
        QTest::newRow("usuario-con-grupo") << false << 0640 << 0600;
        QTest::newRow("sistema-nuevo") << true << 0 << 0640;
        QTest::newRow("sistema-legible-por-todos") << true << 0666 << 0640;
        QTest::newRow("sistema-con-grupo") << true << 0640 << 0640;
        QTest::newRow("sistema-solo-dueno") << true << 0600 << 0640;
    }
    void archivosSoloDelDueno()
    {
        QFETCH(bool, deSistema);
        QFETCH(int, previos);
        QFETCH(int, esperados);
        const QString archivo = deSistema ? instalacionSistema() : instalacionUsuario();
        // QFile's permission flags don't have the numeric values of Unix mode bits, so each bit is
        // translated. For example, 0640 contains 0400, 0200 and 0040, which gives ReadOwner,
        // WriteOwner and ReadGroup. Execute bits are not translated.
        const auto permisos = [](int octal) {
            QFile::Permissions p;
            const std::pair<int, QFile::Permission> bits[] = {{0400, QFile::ReadOwner}, {0200, QFile::WriteOwner},
                                                              {0040, QFile::ReadGroup}, {0020, QFile::WriteGroup},
                                                              {0004, QFile::ReadOther}, {0002, QFile::WriteOther}};
            for (const auto &[bit, permiso] : bits)
                if (octal & bit)
                    p |= permiso;
            return p;
        };
        if (previos) {
            // The file is created first and its mode set afterwards, because the mode a new file
            // gets depends on the umask of the process.
            escribirIni(archivo, "otra", "1");
            QVERIFY(QFile::setPermissions(archivo, permisos(previos)));
        }
        const QString clave = ConfiguracionInstalacion::generarClaveInstalacion();
        if (deSistema)
            ConfiguracionInstalacion::escribirSistema(ConfiguracionInstalacion::kClaveInstalacion, clave);
        else
            ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kClaveInstalacion, clave);
        // QFile::permissions also reports flags for the current user, which would spoil an exact
        // comparison. The mask keeps only the read and write bits of owner, group and others.
        const QFile::Permissions todos = permisos(0666);
        QCOMPARE(QFile::permissions(archivo) & todos, permisos(esperados));
        // Setting the permissions must not cost the content or the running user's own access: the
        // key still reads back unchanged.
        QCOMPARE(QString::fromLatin1(ConfiguracionInstalacion::claveInstalacion().toBase64()), clave);
    }

    void claveGeneradaSeLeeComoTreintaYDosBytes()
    {
        const QString a = ConfiguracionInstalacion::generarClaveInstalacion();
        const QString b = ConfiguracionInstalacion::generarClaveInstalacion();
        QVERIFY(a != b);
        // Base64 turns each group of three bytes, the last one padded, into four characters: 32
        // bytes make 11 groups, hence 44 characters.
        QCOMPARE(a.size(), 44);
        ConfiguracionInstalacion::escribirUsuario(ConfiguracionInstalacion::kClaveInstalacion, a);
        const QByteArray clave = ConfiguracionInstalacion::claveInstalacion();
        QCOMPARE(clave.size(), 32);
        QCOMPARE(QString::fromLatin1(clave.toBase64()), a);
    }

    // The first row has spaces and an exclamation mark, which are not in the base64 alphabet. The
    // other two are valid base64 of the wrong length. Thirty-three bytes also encode to 44
    // characters, like a proper key, so only the decoded size reveals that row.
    void claveMalFormadaEsUnError_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("no-es-base64") << "esto no es una clave!";
        QTest::newRow("dieciseis-bytes") << QString::fromLatin1(QByteArray(16, 'k').toBase64());
        QTest::newRow("treinta-y-tres-bytes") << QString::fromLatin1(QByteArray(33, 'k').toBase64());
    }
    void claveMalFormadaEsUnError()
    {
        QFETCH(QString, texto);
        // The text goes in through escribirIni, so the error expected below comes from reading the
        // key.
        escribirIni(instalacionSistema(), ConfiguracionInstalacion::kClaveInstalacion, texto);
        QString descripcion;
        try {
            // The returned value is of no interest; the call is expected to throw.
            ConfiguracionInstalacion::claveInstalacion();
        } catch (const ErrorVeltrano &e) {
            descripcion = e.descripcion();
        }
        // This check also makes the next one meaningful, since an empty description would
        // trivially not contain the key.
        QVERIFY2(descripcion.contains("La clave de la instalación"), qPrintable(descripcion));
        QVERIFY(!descripcion.contains(texto)); // the key's text is never shown
    }
};

// The class is declared in a .cpp file, so its moc output has to be included here, after the class
// definition it depends on.
VELTRANO_PRUEBA(TstConfiguracion)
#include "tst_configuracion.moc"
