/*
 * Checks how ElegirBaseDatos turns four stored settings into an open connection, and what it shows
 * and saves when it cannot. A typical test stores a choice with guardarEleccion, queues replies on
 * the scripted ui in m_guion, makes the call, then checks the returned value, the recorded
 * windows, the settings and the global entorno(). Replies are queued before the call because the
 * windows are answered while it runs. init clears session and choice before each data row, but the
 * temporary folder is shared, so files written by one row remain for the next. Smaller tests cover
 * the decimal separator, connection string lookup and the window that forgets the choice.
 */
#include "app/inicio/eleccionbase.h"
#include "app/inicio/mdiinicioentrada.h"
#include "baseprueba.h"
#include "common/sesion/entorno.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/settings/configuracionusuario.h"
#include "platform/ui/interfazguion.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <QtTest>

namespace {

const QString kTitulo = QStringLiteral("Abrir base de datos SqlServer / Access");
const QString kFiltro = QStringLiteral(
    "Access / Conexiones (*.mdb) (*.txt)|*.mdb;*.txt|Access (*.mdb)|*.mdb|Conexiones (*.txt)|*.txt");

// The key order is a contract with eleccionGuardada: MDB0 kind, MDB1 full path, MDB2 file title,
// MDB3 folder. Expected lists in the tests follow the same order.
void guardarEleccion(const QString &tipo, const QString &ruta, const QString &titulo, const QString &carpeta)
{
    ConfiguracionUsuario::escribir(QStringLiteral("MDB0"), tipo);
    ConfiguracionUsuario::escribir(QStringLiteral("MDB1"), ruta);
    ConfiguracionUsuario::escribir(QStringLiteral("MDB2"), titulo);
    ConfiguracionUsuario::escribir(QStringLiteral("MDB3"), carpeta);
}

void guardarEleccion(const Conexion &c)
{
    guardarEleccion(c.Tipo, c.RutaBase, c.NombreBase, c.CarpetaDatos);
}

// Reads MDB0 to MDB3 by number, so the result always has four entries, and index 3 is the folder.
QStringList eleccionGuardada()
{
    QStringList r;
    for (int i = 0; i < 4; ++i)
        r << ConfiguracionUsuario::leer(QStringLiteral("MDB%1").arg(i));
    return r;
}

// An unreadable file gives a marker text instead of an empty array, so a comparison can tell it
// from a file that is really empty.
QByteArray leerArchivo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se lee)");
}

void escribirArchivo(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    // On failure QVERIFY returns from this helper only; the test is marked as failed, but its
    // caller goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

// A connection file of a server that does not answer on the port.
QByteArray archivoServidor(int puerto)
{
    // One arg call fills both %1 markers, so the two lines name the same port. The semicolons
    // inside the quoted catalog and password make a plain split at every semicolon cut those
    // values, which direccionNueva would notice.
    return QStringLiteral("Provider=sqloledb;Data Source=127.0.0.1,%1;Network Library=DBMSSOCN;"
                          "Initial Catalog=\"mi;base\";User ID=veltrano;password=\"a;b\"\r\n"
                          "Provider=msdatashape;Data Provider=sqloledb;Data Source=127.0.0.1,%1\r\n")
        .arg(puerto)
        .toUtf8();
}

} // namespace

// The choice of the company database: the stored choice, the open-file dialog,
// the test of a database and the rewrite of a server's connection file. The
// settings of both stores live in a throw-away folder.
class TstEleccionBase : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set again by init for every row; mensajes and dialogos read through it, so they work only
    // after init has run.
    InterfazGuion *m_guion = nullptr;

    QString ruta(const QString &nombre) const { return m_dir.filePath(nombre); }

    // The records shown, as "icon|text" lines, for compact comparisons.
    QStringList mensajes() const
    {
        QStringList r;
        for (const auto &m : m_guion->mostrados())
            if (m.clase == InterfazGuion::Clase::Mensaje)
                r << QStringLiteral("%1|%2").arg(int(m.icono)).arg(m.texto);
        return r;
    }
    // Counts the open-file dialogs recorded so far. One with another title, filter or start folder
    // is still counted and logs a warning with what it had.
    int dialogos() const
    {
        int n = 0;
        for (const auto &m : m_guion->mostrados()) {
            if (m.clase != InterfazGuion::Clase::AbrirArchivo)
                continue;
            ++n;
            if (m.titulo != kTitulo || m.propuesta != kFiltro || m.carpeta != QCoreApplication::applicationDirPath())
                qWarning("diálogo inesperado: %s | %s | %s", qPrintable(m.titulo), qPrintable(m.propuesta),
                         qPrintable(m.carpeta));
        }
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Both stores are redirected before the first write, so the tests do not touch the
        // settings of whoever runs them.
        ConfiguracionUsuario::usarCarpetaDePrueba(ruta(QStringLiteral("usuario")));
        ConfiguracionInstalacion::usarCarpetasDePrueba(ruta(QStringLiteral("sistema")),
                                                       ruta(QStringLiteral("usuario")));
        // Written once for the whole run. eleccionGuardadaSeReusa expects this password at the end
        // of an Access connection string, so the borrarTodo call in init has to leave it in place.
        ConfiguracionInstalacion::escribirUsuario(QString(ConfiguracionInstalacion::kContrasenaBase),
                                                  QStringLiteral("clave1"));
    }

    void init()
    {
        SesionLimpia::reiniciar();
        // Set after the session reset, so that the reset cannot undo it, and created at once so
        // the folder exists before any test runs.
        entorno().carpetas.Errores = ruta(QStringLiteral("errores"));
        QDir().mkpath(entorno().carpetas.Errores);
        // Without this, the choice saved by the previous row would be taken as the stored one, and
        // tests that expect a first start would see it.
        ConfiguracionUsuario::borrarTodo();
        m_guion = &InterfazGuion::instalar();
    }

    void cleanup()
    {
        // Checked after every row, so the tests need not repeat it. A failed comparison returns
        // before the reset below, which does no harm to the next row because init resets as well.
        QCOMPARE(m_guion->faltantes(), 0);
        QCOMPARE(m_guion->pendientes(), 0);
        SesionLimpia::reiniciar();
    }

    void separadorDecimal_data()
    {
        QTest::addColumn<QString>("regional");
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("mexico") << "es_MX" << false;
        QTest::newRow("c") << "C" << false;
        QTest::newRow("espana_coma") << "es_ES" << true;
        QTest::newRow("alemania_coma") << "de_DE" << true;
    }

    void separadorDecimal()
    {
        QFETCH(QString, regional);
        QFETCH(bool, rechazado);
        // The function returns true when the locale is refused: es_ES writes a decimal comma and
        // gives true with one message, es_MX writes a point and gives false with none.
        QCOMPARE(ChecarSeparadorDecimal(QLocale(regional)), rechazado);
        QCOMPARE(mensajes(), rechazado ? QStringList{QStringLiteral(
                                 "1|Se requiere configurar la separación de decimales con PUNTO ( . )\n\n"
                                 "Panel de Control\nConfiguración Regional\nEspañol(México), Número")}
                                       : QStringList{});
    }

    // Nothing usable stored: the dialog is shown at once, without a message,
    // and closing it without a choice ends the program with an empty choice saved.
    void sinEleccionUtil_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("archivoExiste");
        // The null kind means that nothing is stored at all; the other rows store a full choice.
        QTest::newRow("primer_inicio") << QString() << false;
        // The file exists in this row and the next, so only the kind can make the choice unusable.
        // It is compared with its case: "sql" is not "Sql".
        QTest::newRow("tipo_en_minusculas") << "sql" << true;
        QTest::newRow("tipo_desconocido") << "Excel" << true;
        QTest::newRow("archivo_faltante") << "Access" << false;
    }

    void sinEleccionUtil()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, archivoExiste);
        const QString archivo = ruta(QStringLiteral("existe.mdb"));
        escribirArchivo(archivo, "no es una base");
        // Tests for null, not empty, to tell the first-start row from rows that store something.
        if (!tipo.isNull())
            guardarEleccion(tipo, archivoExiste ? archivo : ruta(QStringLiteral("falta.mdb")), QStringLiteral("x.mdb"),
                            m_dir.path());
        // An empty path stands for closing the dialog without a choice.
        m_guion->elegirRuta(QString());
        QCOMPARE(ElegirBaseDatos(), EleccionBase::Terminar);
        QCOMPARE(dialogos(), 1);
        QCOMPARE(mensajes(), QStringList{});
        // Only kind, path and title are compared; the folder in MDB3 is left out of the check.
        QCOMPARE(eleccionGuardada().mid(0, 3), (QStringList{QString(), QString(), QString()}));
    }

    // The kind comes from the chosen title in lower case, ".txt" before ".mdb";
    // the choice and its folder are saved and the next pass tests them.
    void eleccionNueva_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("access") << "empresa.mdb"
                                << "Access";
        QTest::newRow("access_mayusculas") << "EMPRESA.MDB"
                                           << "Access";
        QTest::newRow("conexion") << "servidor.txt"
                                  << "Sql";
        // The title ends in ".mdb" and still gives "Sql", so ".txt" is looked for anywhere in the
        // title and not just at its end.
        QTest::newRow("ambas_gana_txt") << "copia.mdb.txt.mdb"
                                        << "Sql";
        // A title with neither extension is saved with an empty kind and still returns OtraVez; it
        // is the following pass that turns it down.
        QTest::newRow("ninguna") << "notas.doc"
                                 << "";
    }

    void eleccionNueva()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, tipo);
        const QString carpeta = ruta(QStringLiteral("datos de empresa"));
        QDir().mkpath(carpeta);
        const QString elegido = carpeta + QLatin1Char('/') + titulo;
        // The chosen file is never created. The first call still accepts it, since it saves the
        // choice without opening anything.
        m_guion->elegirRuta(elegido);
        QCOMPARE(ElegirBaseDatos(), EleccionBase::OtraVez);
        QCOMPARE(eleccionGuardada(), (QStringList{tipo, elegido, titulo, carpeta}));
        // The next pass reads the saved choice; the file is missing, so it asks again.
        m_guion->elegirRuta(QString());
        QCOMPARE(ElegirBaseDatos(), EleccionBase::Terminar);
        // The kind read from the settings stays in the session's connection even though this pass
        // ended without a database.
        QCOMPARE(entorno().conexion.Tipo, tipo);
        QCOMPARE(dialogos(), 2);
    }

    void eleccionGuardadaSeReusa()
    {
        BasePrueba b;
        guardarEleccion(b.conexion());
        // Lista means the database is already open in entorno().base; no window may appear on the
        // way.
        QCOMPARE(ElegirBaseDatos(), EleccionBase::Lista);
        QVERIFY(m_guion->mostrados().isEmpty());
        const Conexion &c = entorno().conexion;
        QCOMPARE(c.RutaBase, b.conexion().RutaBase);
        QCOMPARE(c.Access, b.tipo() == TipoBase::Access);
        QCOMPARE(c.SqlServer, b.tipo() == TipoBase::Sql);
        // The file kind's string carries the installation's database password.
        QCOMPARE(c.CadenaConexion, b.conexion().CadenaConexion + (c.Access ? QStringLiteral("clave1") : QString()));
        QVERIFY(entorno().base.abierta());
        QVERIFY(entorno().base.existeTabla(QStringLiteral("usuarios")));
    }

    // A database made before a table existed gets it when it is opened.
    void baseAnteriorRecibeSusTablas()
    {
        BasePrueba b;
        // Dropped through the test's own connection before the choice is stored, so
        // ElegirBaseDatos meets a database that already lacks the table.
        QVERIFY(QSqlQuery(b.bd().qt()).exec(QStringLiteral("drop table timbrados")));
        guardarEleccion(b.conexion());
        QCOMPARE(ElegirBaseDatos(), EleccionBase::Lista);
        QVERIFY(m_guion->mostrados().isEmpty());
        QVERIFY(entorno().base.existeTabla(QStringLiteral("timbrados")));
        QCOMPARE(entorno().base.escalar(QStringLiteral("select count(*) from timbrados")).toInt(), 0);
    }

    // Unlike timbrados, a missing "tablas" is not created: the database is refused with a message
    // naming its path, the dialog follows, and the base must not stay open.
    void baseSinTablas()
    {
        BasePrueba b;
        QVERIFY(QSqlQuery(b.bd().qt()).exec(QStringLiteral("drop table tablas")));
        guardarEleccion(b.conexion());
        m_guion->elegirRuta(QString());
        QCOMPARE(ElegirBaseDatos(), EleccionBase::Terminar);
        QCOMPARE(mensajes(), QStringList{QStringLiteral("1|En la base de datos:\n\n") + b.conexion().RutaBase
                                         + QStringLiteral("\n\nno existe la tabla: TABLAS")});
        QCOMPARE(dialogos(), 1);
        QVERIFY(!entorno().base.abierta());
    }

    // A database that cannot be opened shows the error in Spanish and asks for another.
    void baseQueNoAbre_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("mensaje"); // a part of the error shown
        const QString noEsBase = QStringLiteral("no es una base de datos de empresa de Veltrano");
        QTest::newRow("archivo_que_no_es_base") << "Access"
                                                << "roto.mdb" << QByteArray(512, 'x') << noEsBase;
        QByteArray binario(4096, '\0');
        // Eight bytes replace eight, so the content keeps its length of 4096.
        binario.replace(0, 8, QByteArray::fromHex("00010000ffeeddcc"));
        QTest::newRow("archivo_de_otro_formato") << "Access"
                                                 << "antiguo.mdb" << binario << noEsBase;
        QTest::newRow("conexion_vacia") << "Sql"
                                        << "vacia.txt" << QByteArray() << "El archivo de conexión está vacío";
        // The port is 1 and not 1433, so the failed connection must lead straight to the dialog.
        // direccionNueva uses 1433 and gets the address prompt instead.
        QTest::newRow("servidor_sin_1433") << "Sql"
                                           << "otro.txt" << archivoServidor(1) << "No se pudo conectar con el servidor";
    }

    void baseQueNoAbre()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, mensaje);
        escribirArchivo(ruta(titulo), contenido);
        guardarEleccion(tipo, ruta(titulo), titulo, m_dir.path());
        m_guion->elegirRuta(QString());
        QCOMPARE(ElegirBaseDatos(), EleccionBase::Terminar);
        const auto &m = m_guion->mostrados();
        // The size is checked before indexing: QCOMPARE leaves the test on a mismatch, so m[0] and
        // m[1] exist below.
        QCOMPARE(m.size(), 2); // the error, then the dialog: no address prompt
        QCOMPARE(m[0].icono, Icono::Critico);
        QVERIFY2(m[0].texto.contains(mensaje), qPrintable(m[0].texto));
        QCOMPARE(m[1].clase, InterfazGuion::Clase::AbrirArchivo);
        // A failed opening must leave the file byte for byte as it was.
        QCOMPARE(leerArchivo(ruta(titulo)), contenido);
    }

    // A server that does not answer through port 1433: the address prompt, with
    // the current address proposed; then the dialog.
    void direccionNueva_data()
    {
        QTest::addColumn<QStringList>("respuestas");
        QTest::addColumn<int>("rechazos");
        QTest::addColumn<QString>("direccion"); // empty: the file stays as it was
        // Spaces are removed inside the address as well as around it, and this does not count as a
        // refusal.
        QTest::newRow("con_espacios") << QStringList{QStringLiteral(" 10. 0.0 .5 ")} << 0 << "10.0.0.5";
        QTest::newRow("letras_y_tres_puntos")
            << QStringList{QStringLiteral("mi.modem.ejemplo.mx")} << 0 << "mi.modem.ejemplo.mx";
        // "10.0.5" has two points and is refused with a message; the prompt then comes back and
        // takes the second reply. A valid address has exactly three points.
        QTest::newRow("dos_puntos_luego_valida")
            << QStringList{QStringLiteral("10.0.5"), QStringLiteral("10.0.0.6")} << 1 << "10.0.0.6";
        // Four points are refused once; the empty reply then ends the prompt without another
        // message, and the file stays untouched.
        QTest::newRow("cuatro_puntos_luego_nada") << QStringList{QStringLiteral("1.2.3.4.5"), QString()} << 1 << "";
        QTest::newRow("vacia") << QStringList{QString()} << 0 << "";
        // The first four replies all have three points, so counting points would let them through.
        // They are refused for the semicolon, equals sign, quote and comma, which would change the
        // structure of the connection string they are written into.
        QTest::newRow("caracteres_rechazados")
            << QStringList{QStringLiteral("1.2.3.4;User ID=otro"), QStringLiteral("1.2.3.4=x"),
                           QStringLiteral("1.2.3.4\""), QStringLiteral("1.2,3.4.5"), QStringLiteral("1.2.3.4")}
            << 4 << "1.2.3.4";
    }

    void direccionNueva()
    {
        QFETCH(QStringList, respuestas);
        QFETCH(int, rechazos);
        QFETCH(QString, direccion);
        const QString archivo = ruta(QStringLiteral("remota.txt"));
        const QByteArray antes = archivoServidor(1433);
        escribirArchivo(archivo, antes);
        // Shared with a group by whoever set it up.
        const QFile::Permissions permisos = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(archivo, permisos));
        guardarEleccion(QStringLiteral("Sql"), archivo, QStringLiteral("remota.txt"), m_dir.path());
        // One reply for each prompt, taken in this order; the empty path queued afterwards closes
        // the dialog that follows.
        for (const QString &r : respuestas)
            m_guion->escribir(r);
        m_guion->elegirRuta(QString());
        // The result is Terminar even when an address was accepted, because the dialog still
        // follows and is closed without a choice.
        QCOMPARE(ElegirBaseDatos(), EleccionBase::Terminar);

        const auto &m = m_guion->mostrados();
        QCOMPARE(m.first().icono, Icono::Critico); // the failed connection
        QCOMPARE(m.at(1).clase, InterfazGuion::Clase::Entrada);
        QCOMPARE(m.at(1).titulo, QStringLiteral("IP pública del modem"));
        QVERIFY(m.at(1).texto.startsWith(QStringLiteral("Cuál es la nueva IP pública para la conexión remota ?\n\n"
                                                        "Ejemplo: ")));
        QCOMPARE(m.at(1).propuesta, QStringLiteral("127.0.0.1"));
        QCOMPARE(mensajes().count(QStringLiteral("%1|Esta IP no es válida").arg(int(Icono::Exclamacion))), rechazos);
        QCOMPARE(m.last().clase, InterfazGuion::Clase::AbrirArchivo);

        if (direccion.isEmpty()) {
            // No accepted address means no rewrite, so the bytes must match exactly.
            QCOMPARE(leerArchivo(archivo), antes);
            return;
        }
        // Port 1433; the file's own login, the quoted catalog and password
        // carried over whole.
        const QString linea1 = QStringLiteral("Provider=sqloledb;Data Source=%1,1433;Network Library=DBMSSOCN;"
                                              "Initial Catalog=\"mi;base\";User ID=veltrano;password=\"a;b\"")
                                   .arg(direccion);
        // The second line had no login or catalog before. The rewrite builds it from the first
        // line's values, so both lines carry the same server, user, catalog and password.
        const QString linea2 = QStringLiteral("Provider=msdatashape;Data Provider=sqloledb;Persist Security Info=false;"
                                              "Data Source=%1,1433;User Id=veltrano;Initial Catalog=\"mi;base\";"
                                              "password=\"a;b\"")
                                   .arg(direccion);
        QCOMPARE(QString::fromUtf8(leerArchivo(archivo)), linea1 + "\r\n" + linea2 + "\r\n");
        // The session holds the same two lines as the file, without their line ends, so the new
        // address is in memory as well as on disk.
        QCOMPARE(entorno().conexion.CadenaConexion, linea1);
        QCOMPARE(entorno().conexion.CadenaConexionShape, linea2);
        // QFile::permissions can also report the current user's rights as separate flags, which
        // would break a plain comparison. The mask keeps the nine owner, group and other bits, and
        // the rewrite must preserve them.
        const QFile::Permissions todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                         | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                         | QFile::ExeOther;
        QCOMPARE(QFile::permissions(archivo) & todos, permisos);
    }

    void reescrituraFallidaSeMuestra()
    {
        entorno().conexion.CadenaConexion = QString::fromUtf8(archivoServidor(1433));
        // The folder is never created, so writing the file fails. PedirNuevaIp is called directly
        // and takes the current string and path from the session, which is why both are set here.
        entorno().conexion.RutaBase = ruta(QStringLiteral("no existe/remota.txt"));
        m_guion->escribir(QStringLiteral("1.2.3.4"));
        PedirNuevaIp();
        // The address prompt and then the error; the failure must not be silent.
        QCOMPARE(m_guion->mostrados().size(), 2);
        QCOMPARE(m_guion->ultimo().icono, Icono::Critico);
        QVERIFY(m_guion->ultimo().texto.contains(QStringLiteral("No se puede escribir el archivo de conexión")));
    }

    void valorEnCadena_data()
    {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("valor");
        // The server has spaces around it and a port after it: the lookup must cut at the comma
        // and trim, giving "Mi.Servidor". Keys are asked for in lower case and match whatever case
        // the string uses, while values keep theirs.
        const QString c = QStringLiteral("Provider=sqloledb;Data Source= Mi.Servidor ,1433;Initial Catalog=Empresa;"
                                         "User ID=sa;password=Clave");
        QTest::newRow("direccion_sin_puerto") << c << "data source"
                                              << "Mi.Servidor";
        QTest::newRow("mayusculas_conservadas") << c << "initial catalog"
                                                << "Empresa";
        QTest::newRow("al_final") << c << "password"
                                  << "Clave";
        QTest::newRow("clave_faltante") << c << "network library"
                                        << "";
        // A key without an equals sign gives an empty value, the same as a key that is absent.
        QTest::newRow("sin_igual") << QStringLiteral("Provider;password") << "password"
                                   << "";
    }

    void valorEnCadena()
    {
        QFETCH(QString, cadena);
        QFETCH(QString, clave);
        entorno().conexion.CadenaConexion = cadena;
        // QTEST compares with the "valor" column of the current row, so that column needs no
        // QFETCH.
        QTEST(ValorEnCadenaConexion(clave), "valor");
    }

    // A double click on the path forgets every stored value and closes the window.
    void olvidarDesdeLaVentana()
    {
        // The file itself does not exist; the window only has to clear settings, so the path is
        // enough.
        guardarEleccion(QStringLiteral("Access"), ruta(QStringLiteral("a.mdb")), QStringLiteral("a.mdb"), m_dir.path());
        MDIInicioEntrada ventana;
        ventana.show();
        // The window has to be on screen before the click, or the isVisible check below would
        // prove nothing about closing.
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QTest::mouseDClick(ventana.Path, Qt::LeftButton);
        QVERIFY(!ventana.isVisible());
        // All four values go, the folder included, whereas sinEleccionUtil checks just the first
        // three.
        QCOMPARE(eleccionGuardada(), (QStringList{QString(), QString(), QString(), QString()}));
        QCOMPARE(mensajes(),
                 QStringList{
                     QStringLiteral("%1|Se ha quitado el acceso a esta base de datos").arg(int(Icono::Informacion))});
    }
};

VELTRANO_PRUEBA(TstEleccionBase)
#include "tst_eleccionbase.moc"
