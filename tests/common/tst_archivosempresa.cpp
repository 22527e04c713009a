// The company logo on disk, on a real company database of the kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"
#include "permisosprueba.h"

#include "common/sesion/archivosempresa.h"
#include "common/sesion/entorno.h"
#include "platform/ui/interfazguion.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QDir>
#include <QFile>

#include <QtTest>

namespace {

// A file that can't be opened and an empty one both come back as an empty array, and QCOMPARE
// takes them as equal. That is why extraerLogotipo() also checks with QFileInfo::exists().
QByteArray leerArchivo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Runs ExtraerLogotipo() against a fresh company database and checks its result, the path left in
// carpetas.Logotipo, the file on disk or the messages shown. The folders live in the shared
// entorno(), so init() resets the session before a test fills them in.
class TstArchivosEmpresa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { SesionLimpia::reiniciar(); }
    // The scripted interface installed by the last test would otherwise stay registered once the
    // class is done.
    void cleanupTestCase()
    {
        SesionLimpia::reiniciar();
        instalarUi(nullptr);
    }

    void extraerLogotipo_data()
    {
        QTest::addColumn<QVariant>("logotipo"); // empresa.logotipo
        QTest::addColumn<QByteArray>("previo"); // a logo.tmp already there; null: none
        QTest::addColumn<bool>("hayArchivo");
        QTest::addColumn<QByteArray>("contenido");
        // The length is given because the data holds a zero byte: read as a C string it would stop
        // after 8 of its 10 bytes.
        const QByteArray bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
        QTest::newRow("escribe_el_logotipo") << QVariant(bytes) << QByteArray() << true << bytes;
        // This null still carries the byte array type. The call is expected to succeed and to set
        // the logo path even though no file gets written.
        QTest::newRow("sin_logotipo_no_escribe")
            << QVariant(QMetaType(QMetaType::QByteArray)) << QByteArray() << false << QByteArray();
        QTest::newRow("archivo_existente_no_se_relee")
            << QVariant(bytes) << QByteArray("viejo") << true << QByteArray("viejo");
    }

    void extraerLogotipo()
    {
        QFETCH(QVariant, logotipo);
        QFETCH(QByteArray, previo);
        QFETCH(bool, hayArchivo);
        QFETCH(QByteArray, contenido);
        BasePrueba p;
        InterfazGuion &ui = InterfazGuion::instalar();
        entorno().carpetas.Tmp = QDir(p.carpeta()).filePath("tmp");
        QVERIFY(QDir().mkpath(entorno().carpetas.Tmp));
        const QString archivo = QDir(entorno().carpetas.Tmp).filePath("logo.tmp");
        InsertarFilaValida(p.bd(), "empresa", {{"numero", 1}, {"logotipo", logotipo}});
        if (!previo.isNull()) {
            // The file closes at the end of this block, so the old bytes are on disk before the
            // extraction looks for them.
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(previo);
        }
        QVERIFY(ExtraerLogotipo(p.bd(), entorno().carpetas));
        QCOMPARE(entorno().carpetas.Logotipo, archivo);
        QCOMPARE(QFileInfo::exists(archivo), hayArchivo);
        QCOMPARE(leerArchivo(archivo), contenido);
        QVERIFY(ui.mostrados().isEmpty());
    }

    // Without the company's temporary folder nothing lands in the current folder.
    void extraerLogotipoSinCarpeta_data()
    {
        QTest::addColumn<QString>("tmp");
        QTest::newRow("vacia") << "";
        QTest::newRow("relativa") << "tmp";
    }

    void extraerLogotipoSinCarpeta()
    {
        QFETCH(QString, tmp);
        BasePrueba p;
        InterfazGuion &ui = InterfazGuion::instalar();
        const QString actual = QDir::currentPath();
        QVERIFY(QDir::setCurrent(p.carpeta()));
        // The folder really exists under the current one, so a relative "tmp" would be writable.
        // Finding no file then means the path was turned down, not that the write failed.
        QVERIFY(QDir().mkpath(p.carpeta() + "/tmp"));
        entorno().carpetas.Tmp = tmp;
        InsertarFilaValida(p.bd(), "empresa", {{"numero", 1}, {"logotipo", QByteArray("logo")}});
        // The result is kept and checked after the current folder is restored: a failing QVERIFY
        // ends the function, and later tests would run from this folder.
        const bool hecho = ExtraerLogotipo(p.bd(), entorno().carpetas);
        const QStringList escritos = QDir(p.carpeta()).entryList({"logo*"}, QDir::Files, QDir::Name)
                                     + QDir(p.carpeta() + "/tmp").entryList({"logo*"}, QDir::Files, QDir::Name);
        QVERIFY(QDir::setCurrent(actual));
        QVERIFY(hecho);
        QCOMPARE(escritos, QStringList());
        QCOMPARE(entorno().carpetas.Logotipo, QString());
        QVERIFY(ui.mostrados().isEmpty());
    }

    // The logo is the company's data: under the usual umask its file is
    // still its owner's alone.
    void logotipoSoloDelDueno()
    {
        UmaskHabitual();
        BasePrueba p;
        InterfazGuion::instalar();
        entorno().carpetas.Tmp = QDir(p.carpeta()).filePath("tmp");
        QVERIFY(QDir().mkpath(entorno().carpetas.Tmp));
        InsertarFilaValida(p.bd(), "empresa", {{"numero", 1}, {"logotipo", QByteArray("\x89PNG", 4)}});
        QVERIFY(ExtraerLogotipo(p.bd(), entorno().carpetas));
        QVERIFY(SoloDelDueno(entorno().carpetas.Logotipo));
    }

    // An absolute folder that does not exist is an error, unlike the empty or relative ones: the
    // call returns false and shows one critical message.
    void extraerLogotipoFalla()
    {
        BasePrueba p;
        InterfazGuion &ui = InterfazGuion::instalar();
        entorno().carpetas.Errores = p.carpeta();
        entorno().carpetas.Tmp = QDir(p.carpeta()).filePath("no-existe");
        InsertarFilaValida(p.bd(), "empresa", {{"numero", 1}, {"logotipo", QByteArray("logo")}});
        QVERIFY(!ExtraerLogotipo(p.bd(), entorno().carpetas));
        QCOMPARE(ui.mostrados().size(), 1);
        QCOMPARE(ui.ultimo().icono, Icono::Critico);
    }
};

VELTRANO_PRUEBA(TstArchivosEmpresa)
#include "tst_archivosempresa.moc"
