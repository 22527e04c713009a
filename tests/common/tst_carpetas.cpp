/*
 * Runs CrearCarpetas against a temporary data folder and checks the folder tree on disk, the paths
 * it writes into the session's Carpetas and the messages it shows. The tests share m_dir and the
 * global session, so init empties the one and resets the other before each test. Each test then
 * sets CarpetaDatos, calls CrearCarpetas with the session's own fields and compares the result
 * with expected paths or with a snapshot taken before the call.
 */
#include "common/sesion/carpetas.h"
#include "common/sesion/entorno.h"
#include "platform/ui/interfazguion.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QtTest>

#include <unistd.h>

class TstCarpetas : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set again by init before each test; this class only reads the recorded messages through it
    // and never deletes it.
    InterfazGuion *m_ui = nullptr;

    // Every entry under a folder with its kind and modification time.
    static QStringList foto(const QString &raiz)
    {
        // A folder's modification time changes when an entry is added to it or removed from it, so
        // comparing two lists also reveals something created and deleted again. The slash after
        // folders tells them from files of the same name.
        QStringList r;
        QDirIterator it(raiz, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo i(it.next());
            r << i.filePath() + (i.isDir() ? "/" : "") + " " + QString::number(i.lastModified().toMSecsSinceEpoch());
        }
        // QDirIterator promises no order, so two walks of the same tree are comparable only once
        // sorted.
        r.sort();
        return r;
    }

    // Gives the six company paths values that no real run would produce, so falla can tell whether
    // CrearCarpetas assigned them before it failed.
    static void marcarCarpetasEmpresa()
    {
        Carpetas &c = entorno().carpetas;
        c.Empresa = "E0";
        c.Cer = "E1";
        c.Xml = "E2";
        c.Rpt = "E3";
        c.Bak = "E4";
        c.Tmp = "E5";
    }

    // Lists the paths in one fixed order, so that two calls can be compared as whole lists.
    static QStringList carpetasEmpresa()
    {
        const Carpetas &c = entorno().carpetas;
        return {c.Empresa, c.Cer, c.Xml, c.Rpt, c.Bak, c.Tmp};
    }

private Q_SLOTS:
    void init()
    {
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        QVERIFY(m_dir.isValid());
        // This removes the temporary folder itself as well as what the previous test left in it,
        // which is why the next line has to create it again under the same path.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        entorno().empresa.Rfc = QStringLiteral("XAXX010101000");
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    void arbol_data()
    {
        QTest::addColumn<QString>("sufijoRaiz");
        QTest::newRow("raiz") << "";
        // Paths are joined as plain text: "…//Inicio", which the file system accepts.
        QTest::newRow("raiz-con-barra-final") << "/";
    }

    void arbol()
    {
        QFETCH(QString, sufijoRaiz);
        // In the second row raiz ends in a slash, so the expected paths get the same double slash
        // as the real ones; they are compared as text, not as normalized paths.
        const QString raiz = m_dir.path() + sufijoRaiz;
        entorno().conexion.CarpetaDatos = raiz;

        QVERIFY(CrearCarpetas(entorno().conexion.CarpetaDatos, entorno().empresa.Rfc, entorno().carpetas));

        const Carpetas &c = entorno().carpetas;
        const QString i = raiz + "/Inicio";
        const QString e = i + "/Empresas/XAXX010101000";
        const QStringList esperadas{
            i, i + "/Empresas", i + "/Imagenes", i + "/Errores", i + "/EsquemasCFD", i + "/EsquemasCFDi",
            e, e + "/cer",      e + "/xml",      e + "/rpt",     e + "/bak",         e + "/tmp"};
        // Matched by position with esperadas: six general folders first, then the company's own
        // six.
        const QStringList reales{c.Inicio,  c.Empresas, c.Imagenes, c.Errores, c.EsquemasCFD, c.EsquemasCFDi,
                                 c.Empresa, c.Cer,      c.Xml,      c.Rpt,     c.Bak,         c.Tmp};
        QCOMPARE(reales, esperadas);
        for (const QString &r : esperadas)
            QVERIFY2(QFileInfo(r).isDir(), qPrintable(r));
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    void dosVecesNoCambiaNada()
    {
        entorno().conexion.CarpetaDatos = m_dir.path();
        QVERIFY(CrearCarpetas(entorno().conexion.CarpetaDatos, entorno().empresa.Rfc, entorno().carpetas));
        // Puts a file with content inside one of the folders, so the second pass has something it
        // could damage.
        QFile f(entorno().carpetas.Bak + "/copia.mdb");
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("datos") == 5);
        f.close();
        // Taken after the file is closed, so its last write is already part of the recorded time.
        const QStringList antes = foto(m_dir.path());
        const QStringList rutas = carpetasEmpresa();

        QVERIFY(CrearCarpetas(entorno().conexion.CarpetaDatos, entorno().empresa.Rfc, entorno().carpetas));

        QCOMPARE(foto(m_dir.path()), antes);
        QCOMPARE(carpetasEmpresa(), rutas);
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // A name that exists as a file counts as present and is left alone.
    void archivoCuentaComoPresente()
    {
        entorno().conexion.CarpetaDatos = m_dir.path();
        QVERIFY(QDir().mkpath(m_dir.path() + "/Inicio"));
        QFile f(m_dir.path() + "/Inicio/Imagenes");
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        f.close();

        QVERIFY(CrearCarpetas(entorno().conexion.CarpetaDatos, entorno().empresa.Rfc, entorno().carpetas));

        QVERIFY(QFileInfo(f.fileName()).isFile());
        QCOMPARE(QFileInfo(f.fileName()).size(), 1);
        // Tmp being a real folder shows that the file standing in for Imagenes did not keep the
        // rest of the tree from being made.
        QVERIFY(QFileInfo(entorno().carpetas.Tmp).isDir());
    }

    // A failure stops the pass, is shown and logged, and answers false. When it
    // happens among the first six folders the company paths keep their values.
    void falla_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("carpetaFallida"); // relative to the temporary folder
        QTest::addColumn<bool>("empresaIntacta");
        QTest::newRow("raiz-de-solo-lectura") << "soloLectura"
                                              << "/Inicio" << true;
        QTest::newRow("raiz-dentro-de-un-archivo") << "raizArchivo"
                                                   << "/archivo/Inicio" << true;
        // The file bears the company folder's name and counts as present, so the failure comes one
        // level down, at cer. By then the company paths have begun to change, hence false.
        QTest::newRow("carpeta-de-empresa-es-un-archivo") << "empresaArchivo"
                                                          << "/Inicio/Empresas/XAXX010101000/cer" << false;
        // From Inicio/Empresas the value "../../fuera" climbs two levels and would land in the
        // base folder as fuera. The empty second column means that the message text is not
        // compared.
        QTest::newRow("rfc-con-separador") << "rfcRuta" << QString() << true;
    }

    void falla()
    {
        QFETCH(QString, caso);
        QFETCH(QString, carpetaFallida);
        QFETCH(bool, empresaIntacta);
        const QString base = m_dir.path();
        entorno().conexion.CarpetaDatos = base;
        if (caso == "soloLectura") {
            if (geteuid() == 0)
                QSKIP("the superuser writes into read-only folders");
            // Read and execute without write lets the folder be entered, but no Inicio can be
            // created in it.
            QVERIFY(QFile::setPermissions(base, QFile::ReadOwner | QFile::ExeOwner));
        } else if (caso == "raizArchivo") {
            QFile f(base + "/archivo");
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The data folder is now a regular file, so nothing can be created below it.
            entorno().conexion.CarpetaDatos = f.fileName();
        } else if (caso == "empresaArchivo") {
            QVERIFY(QDir().mkpath(base + "/Inicio/Empresas"));
            QFile f(base + "/Inicio/Empresas/XAXX010101000");
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            entorno().empresa.Rfc = "../../fuera";
        }
        // Has to come before the call, since the marks show whether the call touched the paths.
        marcarCarpetasEmpresa();
        const QStringList marcadas = carpetasEmpresa();

        const bool ok = CrearCarpetas(entorno().conexion.CarpetaDatos, entorno().empresa.Rfc, entorno().carpetas);
        // Write permission comes back before the checks, because a failed QVERIFY leaves the
        // function at once and init could not empty a read-only folder for the next test.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(!ok);
        // More than one message is accepted, but only the first is examined.
        QVERIFY(m_ui->mostrados().size() >= 1);
        const auto &m = m_ui->mostrados().first();
        QCOMPARE(m.icono, Icono::Critico);
        QCOMPARE(m.titulo, QStringLiteral("Veltrano"));
        if (!carpetaFallida.isEmpty())
            QCOMPARE(m.texto, "No se puede crear la carpeta " + base + carpetaFallida + " 75");
        else
            QVERIFY(!QFileInfo::exists(base + "/fuera"));
        // Compares a comparison with the expected flag, so it works both ways: the cer row fails
        // if the marks are all still there, the other rows fail if one of them is gone.
        QCOMPARE(carpetasEmpresa() == marcadas, empresaIntacta);
    }
};

VELTRANO_PRUEBA(TstCarpetas)
#include "tst_carpetas.moc"
