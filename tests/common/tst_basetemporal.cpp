// Throw-away work databases in the user's temp folder: their names, exclusive
// creation, the lock that marks them in use and the clean-up of stale ones.
// "Another program" holds its lock through a descriptor of its own: flock
// locks of two open descriptions conflict as they do between two processes.
#include "common/sesion/basetemporal.h"
#include "common/sesion/entorno.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A file of another running program: created and locked until the object goes.
class ArchivoAjeno
{
public:
    ArchivoAjeno(const QString &ruta, bool bloqueado, const QByteArray &contenido = "ajeno")
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(contenido) < 0)
            qFatal("no se pudo escribir %s", qPrintable(ruta));
        f.close();
        if (bloqueado) {
            m_fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY);
            if (m_fd < 0 || flock(m_fd, LOCK_EX | LOCK_NB) != 0)
                qFatal("no se pudo bloquear %s", qPrintable(ruta));
        }
    }
    ~ArchivoAjeno()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    int m_fd = -1;
};

} // namespace

class TstBaseTemporal : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp;

    static QString ruta(const QString &nombre) { return QDir(QDir::tempPath()).filePath(nombre); }

    // Draws these numbers in turn, then the last one again.
    static void sortear(QList<int> numeros)
    {
        auto cola = std::make_shared<QList<int>>(std::move(numeros));
        fuentesExternas().sorteo = [cola](int, int) { return cola->size() > 1 ? cola->takeFirst() : cola->first(); };
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        // QDir::tempPath() follows TMPDIR.
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        QCOMPARE(QFileInfo(QDir::tempPath()).canonicalFilePath(), QFileInfo(m_temp.path()).canonicalFilePath());
    }

    void cleanup()
    {
        // The clean-up thread a test started probes every work file of the
        // folder with a lock of its own: left running, it could hold the next
        // test's stranger file for a moment (or take it for abandoned).
        EsperarLimpiezaTemporal();
        SesionLimpia::reiniciar();
        fuentesExternas().sorteo = nullptr;
        QDir dir(m_temp.path());
        for (const QString &f : dir.entryList(QDir::Files | QDir::System | QDir::Hidden))
            dir.remove(f);
    }

    void nombre_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("uno") << 1 << "QUVA1.TMP";
        QTest::newRow("hexadecimal_mayusculas") << 255 << "QUVAFF.TMP";
        QTest::newRow("treinta_mil") << 30000 << "QUVA7530.TMP";
    }

    void nombre()
    {
        QFETCH(int, numero);
        QFETCH(QString, nombre);
        sortear({numero});
        const QString archivo = NuevoArchivoTemporal(entorno().baseTemporal);
        QCOMPARE(archivo, ruta(nombre));
        QCOMPARE(entorno().baseTemporal.Archivo, archivo);
        QVERIFY(QFileInfo(archivo).isFile());
    }

    void nombreSorteado()
    {
        const QString archivo = NuevoArchivoTemporal(entorno().baseTemporal);
        const auto m = QRegularExpression("^QUVA([1-9A-F][0-9A-F]{0,3})\\.TMP$").match(QFileInfo(archivo).fileName());
        QVERIFY2(m.hasMatch(), qPrintable(archivo));
        const int n = m.captured(1).toInt(nullptr, 16);
        QVERIFY(n >= 1 && n <= 30000);
        QCOMPARE(QFileInfo(archivo).absolutePath(), QDir::tempPath());
    }

    // A name another program holds is drawn again; its file is left untouched.
    void nombreOcupado()
    {
        ArchivoAjeno ajeno(ruta("QUVA5.TMP"), true);
        sortear({5, 5, 9});
        QCOMPARE(NuevoArchivoTemporal(entorno().baseTemporal), ruta("QUVA9.TMP"));
        QFile f(ruta("QUVA5.TMP"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ajeno"));
    }

    void limpieza_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("bloqueado");
        QTest::addColumn<bool>("queda");
        QTest::newRow("abandonado") << "QUVA10.TMP" << false << false;
        QTest::newRow("en_uso_por_otro_programa") << "QUVA11.TMP" << true << true;
        QTest::newRow("otra_extension") << "QUVA12.TXT" << false << true;
        QTest::newRow("minusculas") << "quva12.tmp" << false << true;
        QTest::newRow("ceros_a_la_izquierda") << "QUVA012.TMP" << false << true;
        QTest::newRow("fuera_de_rango") << "QUVA7531.TMP" << false << true;
        QTest::newRow("sin_numero") << "QUVA.TMP" << false << true;
        QTest::newRow("otro_prefijo") << "XQUVA12.TMP" << false << true;
    }

    void limpieza()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, bloqueado);
        QFETCH(bool, queda);
        {
            ArchivoAjeno ajeno(ruta(nombre), bloqueado);
            sortear({1});
            NuevoArchivoTemporal(entorno().baseTemporal);
            EsperarLimpiezaTemporal();
            QCOMPARE(QFileInfo::exists(ruta(nombre)), queda);
        }
        QVERIFY(QFileInfo::exists(ruta("QUVA1.TMP")));
    }

    // A link of the right name is not followed: what it points to survives.
    void enlaceNoSeSigue()
    {
        ArchivoAjeno destino(ruta("destino.dat"), false);
        QVERIFY(QFile::link(ruta("destino.dat"), ruta("QUVA20.TMP")));
        sortear({1});
        NuevoArchivoTemporal(entorno().baseTemporal);
        EsperarLimpiezaTemporal();
        QVERIFY(QFileInfo::exists(ruta("destino.dat")));
    }

    void segundaLlamada_data()
    {
        QTest::addColumn<bool>("enUso");
        QTest::newRow("libre_se_borra") << false;
        QTest::newRow("en_uso_queda") << true;
    }

    void segundaLlamada()
    {
        QFETCH(bool, enUso);
        sortear({1, 2});
        BaseTemporal retenida = CrearBaseTemporal(entorno().baseTemporal);
        const QString primera = retenida.Archivo;
        if (!enUso)
            retenida = BaseTemporal{};
        QVERIFY(QFileInfo::exists(primera)); // the session still holds it
        QCOMPARE(NuevoArchivoTemporal(entorno().baseTemporal), ruta("QUVA2.TMP"));
        EsperarLimpiezaTemporal();
        QCOMPARE(QFileInfo::exists(primera), enUso);
        retenida = BaseTemporal{};
        QVERIFY(!QFileInfo::exists(primera));
    }

    void baseDeTrabajo()
    {
        QString archivo;
        {
            BaseTemporal t = CrearBaseTemporal(entorno().baseTemporal);
            archivo = t.Archivo;
            QCOMPARE(t.bd.tipo(), TipoBase::Access);
            {
                UnidadDeTrabajo u(t.bd);
                t.bd.ejecutar("create table [trabajo uno] (codigo varchar(20), cantidad double)");
                t.bd.ejecutar("insert into [trabajo uno] values (?, ?)", {"O'NEIL", 2.5});
                u.confirmar();
            }
            QCOMPARE(t.bd.escalar("select cantidad from [trabajo uno] where codigo = ?", {"O'NEIL"}).toDouble(), 2.5);
            // A report opens the file again by its path while the run holds it.
            const BaseDatos informe = BaseDatos::abrirArchivo(entorno().baseTemporal.Archivo);
            QCOMPARE(informe.escalar("select count(*) from [trabajo uno]").toInt(), 1);
        }
        QVERIFY(QFileInfo::exists(archivo)); // the session keeps the last one
        SesionLimpia::reiniciar();
        QVERIFY(!QFileInfo::exists(archivo));
    }
};

VELTRANO_PRUEBA(TstBaseTemporal)
#include "tst_basetemporal.moc"
