/*
 * Checks how CrearCadenasConexion fills the two connection strings of a Conexion, either from a
 * database path and the stored password or from the lines of a text file. initTestCase runs first
 * and stores the password that archivoDeBase expects to find in its strings. The text file tests
 * put known values in the strings beforehand, so a string left untouched can be told from one that
 * was written.
 */
#include "common/sesion/conexiones.h"
#include "platform/db/conexion.h"
#include "platform/error.h"
#include "platform/settings/configuracioninstalacion.h"

#include "registropruebas.h"
#include <QFile>
#include <QTemporaryDir>

#include <QTest>

class TstConexiones : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Writes the bytes exactly as given, so a row controls its line ends. The file is closed when
    // f goes out of scope, before the caller can read the path.
    QString archivo(const QByteArray &contenido)
    {
        // The counter gives each call a file of its own, and the name contains a space on purpose
        // of the path: "con 1.txt", "con 2.txt".
        const QString ruta = m_dir.filePath(QStringLiteral("con %1.txt").arg(++m_n));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return ruta;
    }
    int m_n = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // Has to precede the password write, so that the value goes to the folders under m_dir.
        ConfiguracionInstalacion::usarCarpetasDePrueba(m_dir.filePath(QStringLiteral("sistema")),
                                                       m_dir.filePath(QStringLiteral("usuario")));
        ConfiguracionInstalacion::escribirUsuario(QString(ConfiguracionInstalacion::kContrasenaBase),
                                                  QStringLiteral("clave1"));
    }

    void archivoDeBase()
    {
        Conexion c;
        c.Access = true;
        // The folder name has a space, and the path must appear in both strings as it is, without
        // quotes.
        c.RutaBase = QStringLiteral("/srv/mis datos/empresa.mdb");
        CrearCadenasConexion(c);
        QCOMPARE(c.CadenaConexion,
                 QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/mis datos/empresa.mdb;"
                                "User ID=admin;Persist Security Info=false;Jet OLEDB:DataBase Password=clave1"));
        QCOMPARE(c.CadenaConexionShape,
                 QStringLiteral("Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;"
                                "Data Source=/srv/mis datos/empresa.mdb;User ID=admin;Persist Security Info=false;"
                                "Jet OLEDB:DataBase Password=clave1"));
    }

    void archivoDeConexion_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("shape");
        // Only the line end is removed: the space after "uno" belongs to the value and stays.
        QTest::newRow("dos_lineas") << QByteArray("uno \r\ndos\r\n") << "uno "
                                    << "dos";
        // The line end after "uno" does not open a second, empty line, so the shape string keeps
        // its earlier value.
        QTest::newRow("una_linea") << QByteArray("uno\r\n") << "uno"
                                   << "antes2";
        QTest::newRow("una_linea_sin_fin") << QByteArray("uno") << "uno"
                                           << "antes2";
        QTest::newRow("vacio") << QByteArray() << "antes1"
                               << "antes2";
        // The three leading bytes are the UTF-8 byte order mark, which must not become part of the
        // first string.
        QTest::newRow("marca_de_orden_de_bytes") << QByteArray("\xEF\xBB\xBFuno\r\ndos\r\n") << "uno"
                                                 << "dos";
        // Once the mark is skipped nothing remains, so this must behave like the empty file and
        // leave both strings alone.
        QTest::newRow("solo_la_marca") << QByteArray("\xEF\xBB\xBF") << "antes1"
                                       << "antes2";
    }

    void archivoDeConexion()
    {
        QFETCH(QByteArray, contenido);
        Conexion c;
        c.SqlServer = true;
        c.RutaBase = archivo(contenido);
        // These values survive wherever the file has no line for them, which is what the "antes"
        // entries in the table expect.
        c.CadenaConexion = QStringLiteral("antes1");
        c.CadenaConexionShape = QStringLiteral("antes2");
        CrearCadenasConexion(c);
        QTEST(c.CadenaConexion, "cadena");
        QTEST(c.CadenaConexionShape, "shape");
    }

    void archivoDeConexionFaltante()
    {
        Conexion c;
        c.RutaBase = m_dir.filePath(QStringLiteral("no existe.txt"));
        c.CadenaConexion = QStringLiteral("antes1");
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, CrearCadenasConexion(c));
        // The failed read must not have cleared or half-written the string that was there before.
        QCOMPARE(c.CadenaConexion, QStringLiteral("antes1"));
    }
};

VELTRANO_PRUEBA(TstConexiones)
#include "tst_conexiones.moc"
