#include "platform/db/cadenaado.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstCadenaAdo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void archivo_data()
    {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("ruta");
        QTest::newRow("ruta_con_blancos")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/mis datos/empresa 1.mdb;User ID=admin;"
               "Persist Security Info=false;Jet OLEDB:DataBase Password=x;y"
            << "/srv/mis datos/empresa 1.mdb";
        QTest::newRow("ruta_con_punto_y_coma")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/a;b/e.mdb;User ID=admin;Persist Security Info=false"
            << "/srv/a;b/e.mdb";
        QTest::newRow("forma_de_reportes")
            << "Provider=MSDataShape;Data Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/e.mdb;User ID=admin;"
               "Persist Security Info=false;Jet OLEDB:DataBase Password="
            << "/d/e.mdb";
    }

    void archivo()
    {
        QFETCH(QString, cadena);
        QFETCH(QString, ruta);
        const DestinoConexion d = InterpretarCadenaConexion(cadena);
        QVERIFY(d.archivo);
        QCOMPARE(d.rutaArchivo, ruta);
    }

    void servidor_data()
    {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("puerto");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("contrasena");
        QTest::newRow("con_puerto")
            << "Provider=sqloledb;Data Source=10.1.2.3,1433;Network Library=DBMSSOCN;Initial Catalog=Quva;"
               "User ID=sa;password=secreta"
            << "10.1.2.3" << 1433 << "Quva"
            << "sa"
            << "secreta";
        QTest::newRow("sin_puerto_otro_proveedor")
            << "Provider=SQLOLEDB.1;data source=servidor;initial catalog=empresa;user id=ana;PASSWORD=p"
            << "servidor" << 5432 << "empresa"
            << "ana"
            << "p";
        QTest::newRow("contrasena_entre_comillas")
            << "Provider=sqloledb;Data Source=h,6000;Initial Catalog=e;User ID=u;password=\"a;b\"\"c\""
            << "h" << 6000 << "e"
            << "u"
            << "a;b\"c";
        QTest::newRow("contrasena_vacia") << "Provider=sqloledb;Data Source=h;Initial Catalog=e;User ID=u;password="
                                          << "h" << 5432 << "e"
                                          << "u"
                                          << "";
    }

    void servidor()
    {
        QFETCH(QString, cadena);
        const DestinoConexion d = InterpretarCadenaConexion(cadena);
        QVERIFY(!d.archivo);
        QTEST(d.servidor, "host");
        QTEST(d.puerto, "puerto");
        QTEST(d.base, "base");
        QTEST(d.usuario, "usuario");
        QTEST(d.contrasena, "contrasena");
    }

    void invalidas_data()
    {
        QTest::addColumn<QString>("cadena");
        QTest::newRow("vacia") << "";
        QTest::newRow("sin_servidor") << "Provider=sqloledb;Initial Catalog=e";
        QTest::newRow("puerto_no_numerico") << "Provider=sqloledb;Data Source=h,abc;Initial Catalog=e";
        QTest::newRow("jet_sin_archivo") << "Provider=Microsoft.Jet.OLEDB.4.0;User ID=admin";
    }

    void invalidas()
    {
        QFETCH(QString, cadena);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, InterpretarCadenaConexion(cadena));
    }

    void valorAdoCitaLoNecesario()
    {
        QCOMPARE(ValorAdo(QStringLiteral("simple")), QStringLiteral("simple"));
        const QString v = QStringLiteral("a;b\"c");
        QCOMPARE(LeerCadenaAdo(QStringLiteral("password=") + ValorAdo(v)).value(QStringLiteral("password")), v);
    }

    // A company database by the path chosen for it: a connection file by
    // its first line (a second line or none), a database file as it is.
    void destinoDeRuta_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("archivo");
        QTest::addColumn<QString>("base");
        const QByteArray linea = "Provider=sqloledb;Data Source=10.0.0.5,5433;Initial Catalog=tienda;User ID=caja;"
                                 "password=x";
        QTest::newRow("conexion de dos lineas")
            << QStringLiteral("tienda.txt") << linea + "\r\nProvider=msdatashape;Data Source=otro\r\n"
            << false << QStringLiteral("tienda");
        QTest::newRow("conexion de una linea")
            << QStringLiteral("TIENDA.TXT") << linea << false << QStringLiteral("tienda");
        QTest::newRow("archivo de empresa") << QStringLiteral("demo.mdb") << QByteArray() << true << QString();
    }

    void destinoDeRuta()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(bool, archivo);
        QFETCH(QString, base);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        const DestinoConexion d = DestinoDeRuta(ruta);
        QCOMPARE(d.archivo, archivo);
        if (archivo) {
            QCOMPARE(d.rutaArchivo, ruta);
            return;
        }
        QCOMPARE(d.base, base);
        QCOMPARE(d.servidor, QStringLiteral("10.0.0.5"));
        QCOMPARE(d.puerto, 5433);
        QCOMPARE(d.usuario, QStringLiteral("caja"));
    }

    void archivoDeConexionVacioSeRechaza()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("vacio.txt"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, DestinoDeRuta(ruta));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, DestinoDeRuta(dir.filePath(QStringLiteral("falta.txt"))));
    }
};

VELTRANO_PRUEBA(TstCadenaAdo)
#include "tst_cadenaado.moc"
