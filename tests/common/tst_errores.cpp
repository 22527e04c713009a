/*
 * Checks what becomes of an error: MostrarError must show it in a box and add a line to the
 * month's log, while EscribirBitacora writes the line alone. init points the log at a temporary
 * folder through entorno(), installs an interface that records its boxes, and frees the clock in
 * fuentesExternas(). A test that depends on the date pins the clock first, then raises the error,
 * then compares the recorded boxes and the bytes on disk. cleanup empties the folder, because log
 * names depend on the month alone and a leftover line would upset the next test's counts.
 */
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazguion.h"

#include "permisosprueba.h"
#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

#include <stdexcept>

class TstErrores : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Not owned by this class. init sets it again before each test, so the list of shown boxes
    // belongs to the interface installed last.
    InterfazGuion *m_ui = nullptr;

    // A file that cannot be opened reads as empty bytes, so a log that was not written fails the
    // comparison that follows. The file is opened without text mode, which keeps the CR LF endings
    // as they are on disk.
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The lambda holds its own copy of the moment, so the caller's variable may go out of scope.
    // The clock stands still at that instant until it is pinned again or set to null.
    static void fijarReloj(const QDateTime &momento)
    {
        fuentesExternas().reloj = [momento] { return momento; };
    }

private Q_SLOTS:
    // Test mode moves the QStandardPaths folders away from the user's own. soloDelDueno and
    // errorTemprano delete the early log folder with all it holds, so this must come before them.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // Comes before the assignments to entorno(), because the reset takes the log folder away;
        // errorTemprano counts on just that.
        SesionLimpia::reiniciar();
        m_ui = &InterfazGuion::instalar();
        fuentesExternas().reloj = nullptr;
        QVERIFY(m_dir.isValid());
        entorno().carpetas.Errores = m_dir.path();
        entorno().carpetas.Empresa = QStringLiteral("/datos/Inicio/Empresas/AAA010101AAA");
        entorno().sesion.Usuario = QStringLiteral("SUPERVISOR");
    }

    void cleanup()
    {
        fuentesExternas().reloj = nullptr;
        // Only the files go; the folder is shared by the whole run. mostrarError compares the full
        // listing with a single name, so a log left by an earlier row would fail it.
        for (const QString &n : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(n));
    }

    void cleanupTestCase() { instalarUi(nullptr); }

    // The box shows description and number; the log gets the description, the
    // company folder, the user and the moment, in a file named after the month.
    void mostrarError_data()
    {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("fecha");
        // The hour is written on a twelve-hour clock with two digits, so 15:07:09 becomes 03:07:09
        // pm. The file name takes the short month and the year, dic2026, while the line spells the
        // month out.
        QTest::newRow("diciembre-tarde") << "No se encuentra el cliente" << 3021
                                         << QDateTime(QDate(2026, 12, 5), QTime(15, 7, 9))
                                         << "No se encuentra el cliente 3021"
                                         << "errores_dic2026.txt"
                                         << "05/diciembre/2026 03:07:09 pm";
        // Hour 0 is written as 12 am, so 00:30 gives 12:30:00 am and not 00:30:00.
        QTest::newRow("enero-medianoche") << "Falla" << 5 << QDateTime(QDate(2027, 1, 1), QTime(0, 30, 0)) << "Falla 5"
                                          << "errores_ene2027.txt"
                                          << "01/enero/2027 12:30:00 am";
        // Noon is the other edge of the twelve-hour clock: 12:00 stays 12 and is already pm.
        QTest::newRow("mediodia") << "Falla" << 5 << QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0)) << "Falla 5"
                                  << "errores_jun2026.txt"
                                  << "15/junio/2026 12:00:00 pm";
        QTest::newRow("septiembre-manana") << "Falla" << 5 << QDateTime(QDate(2026, 9, 30), QTime(9, 5, 3)) << "Falla 5"
                                           << "errores_sep2026.txt"
                                           << "30/septiembre/2026 09:05:03 am";
        // A large negative number must reach the box with its sign and all its digits.
        QTest::newRow("numero-negativo") << "Error de la base" << -2147217900
                                         << QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59))
                                         << "Error de la base -2147217900"
                                         << "errores_mar2026.txt"
                                         << "02/marzo/2026 11:59:59 pm";
        QTest::newRow("texto-con-acentos")
            << "Año inválido: ÑAÑA" << 13 << QDateTime(QDate(2026, 8, 10), QTime(10, 0, 0)) << "Año inválido: ÑAÑA 13"
            << "errores_ago2026.txt"
            << "10/agosto/2026 10:00:00 am";
    }

    void mostrarError()
    {
        QFETCH(QString, descripcion);
        QFETCH(int, numero);
        QFETCH(QDateTime, momento);
        QFETCH(QString, caja);
        QFETCH(QString, archivo);
        QFETCH(QString, fecha);
        fijarReloj(momento);
        // The wait cursor is set beforehand so that the test can tell whether MostrarError takes
        // it away; enEspera() must be false afterwards.
        m_ui->cursorEspera();

        MostrarError(ErrorVeltrano(descripcion, numero));

        QCOMPARE(m_ui->mostrados().size(), 1);
        const auto &m = m_ui->ultimo();
        QCOMPARE(m.texto, caja);
        QCOMPARE(m.titulo, QStringLiteral("Veltrano"));
        QCOMPARE(m.icono, Icono::Critico);
        QCOMPARE(m.botones, Botones::Aceptar);
        QVERIFY(!m_ui->enEspera());
        QCOMPARE(m_ui->cursores().count(InterfazGuion::Cursor::Normal), 2);

        // The spacing is part of the format: two blanks before the description, three before the
        // date, and CR LF at the end. The number goes to the box only, so 3021 is absent from the
        // line of the first row.
        const QString linea = QStringLiteral("/datos/Inicio/Empresas/AAA010101AAA, USUARIO: SUPERVISOR,  ")
                              + descripcion + QStringLiteral("   ") + fecha + QStringLiteral("\r\n");
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{archivo});
        QCOMPARE(leer(m_dir.filePath(archivo)), linea.toUtf8());
    }

    // An exception that carries no number is shown with -1. The clock is not pinned here, so only
    // the box is checked and not the dated line.
    void excepcionCualquiera()
    {
        MostrarError(std::runtime_error("falla inesperada"));
        QCOMPARE(m_ui->ultimo().texto, QStringLiteral("falla inesperada -1"));
        // An ErrorVeltrano caught as std::exception keeps its number.
        const std::exception &e = ErrorVeltrano(QStringLiteral("Propio"), 7);
        // The argument's declared type is std::exception, so the 7 can come out only if
        // MostrarError looks at the object's real type.
        MostrarError(e);
        QCOMPARE(m_ui->ultimo().texto, QStringLiteral("Propio 7"));
    }

    // A statement the database refused goes to the log, on the entry's one
    // line, and never to the box.
    void sentenciaSoloEnBitacora()
    {
        fijarReloj(QDateTime(QDate(2026, 7, 1), QTime(9, 0, 0)));
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("empresa.mdb"));
        {
            // The inner block closes the file before the database opens it. The file is left with
            // no bytes, so the table in the statement cannot exist and the query must fail.
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The line break and the two blanks are there on purpose: the exception must return the
        // statement unchanged, while the log must have them folded into one blank.
        const QString sql = QStringLiteral("select total\n  from no_existe where folio = ?");
        try {
            const BaseDatos bd = BaseDatos::abrirArchivo(ruta);
            bd.escalar(sql, {1});
            QFAIL("la sentencia debió rechazarse");
        } catch (const ErrorVeltrano &e) {
            QCOMPARE(e.sentencia(), sql);
            MostrarError(e);
        }
        QCOMPARE(m_ui->mostrados().size(), 1);
        QVERIFY2(!m_ui->ultimo().texto.contains(QStringLiteral("select")), qPrintable(m_ui->ultimo().texto));
        const QByteArray bitacora = leer(m_dir.filePath(QStringLiteral("errores_jul2026.txt")));
        QVERIFY2(bitacora.contains("Sentencia: select total from no_existe where folio = ?   01/julio/2026"),
                 bitacora.constData());
        QCOMPARE(bitacora.count('\n'), 1);
    }

    // Lines are appended to the month's file; the first error of a month
    // starts the next file and the old one stays as it was.
    void anexaYCambiaDeMes()
    {
        // The two moments are three seconds apart, on either side of midnight, so only the change
        // of month can explain the second file.
        fijarReloj(QDateTime(QDate(2026, 1, 31), QTime(23, 59, 58)));
        EscribirBitacora(QStringLiteral("uno"));
        EscribirBitacora(QStringLiteral("dos"));
        fijarReloj(QDateTime(QDate(2026, 2, 1), QTime(0, 0, 1)));
        EscribirBitacora(QStringLiteral("tres"));

        const QList<QByteArray> enero = leer(m_dir.filePath("errores_ene2026.txt")).split('\n');
        QCOMPARE(enero.size(), 3); // two lines and the empty rest after the last LF
        // The split is at LF alone, so each line still ends in its CR.
        QVERIFY(enero[0].contains(",  uno   31/enero/2026 11:59:58 pm\r"));
        QVERIFY(enero[1].contains(",  dos   "));
        QVERIFY(enero[2].isEmpty());
        const QByteArray febrero = leer(m_dir.filePath("errores_feb2026.txt"));
        QVERIFY(febrero.endsWith(",  tres   01/febrero/2026 12:00:01 am\r\n"));
        QCOMPARE(febrero.count('\n'), 1);
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // Its lines name documents, customers and amounts: under the usual umask
    // a new month's log is its owner's alone, in the data tree and in the
    // early folder alike.
    void soloDelDueno()
    {
        // Must run before the first write, since the mask acts only when a file is created.
        UmaskHabitual();
        fijarReloj(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)));
        EscribirBitacora(QStringLiteral("uno"));
        EscribirBitacora(QStringLiteral("dos"));
        QVERIFY(SoloDelDueno(m_dir.filePath("errores_mar2026.txt")));
        QCOMPARE(leer(m_dir.filePath("errores_mar2026.txt")).count('\n'), 2);
        // With the data tree gone, the next line goes to the early folder. The pinned clock
        // outlives the reset, so the file is March's again.
        SesionLimpia::reiniciar();
        const QString temprana = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                 + QStringLiteral("/Errores");
        // An existing file would keep the permissions it already had, so the folder is removed to
        // have both made anew.
        QDir(temprana).removeRecursively();
        EscribirBitacora(QStringLiteral("tres"));
        QVERIFY(SoloDelDueno(temprana + QStringLiteral("/errores_mar2026.txt")));
        QDir(temprana).removeRecursively();
        QCOMPARE(m_ui->mostrados().size(), 0);
    }

    // Before the session load there is no data tree: the log goes to the
    // user's application data, in a folder made when needed.
    void errorTemprano()
    {
        SesionLimpia::reiniciar();
        const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                + QStringLiteral("/Errores");
        QDir(carpeta).removeRecursively();
        fijarReloj(QDateTime(QDate(2026, 4, 1), QTime(8, 0, 0)));

        EscribirBitacora(QStringLiteral("No se encuentra la base"));

        QCOMPARE(CarpetaBitacora(), carpeta);
        // With no company and no user loaded, their places stay empty but the separators remain,
        // hence the line that begins with a comma.
        QCOMPARE(leer(carpeta + QStringLiteral("/errores_abr2026.txt")),
                 QByteArray(", USUARIO: ,  No se encuentra la base   01/abril/2026 08:00:00 am\r\n"));
        QCOMPARE(m_ui->mostrados().size(), 0);
        QDir(carpeta).removeRecursively();
    }

    void fallaAlEscribir_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("carpeta-inexistente") << "inexistente";
        QTest::newRow("carpeta-es-un-archivo") << "archivo";
        QTest::newRow("disco-lleno") << "lleno";
    }

    // A log that cannot be written must not hide the error or escape as an exception: the error's
    // own box comes first, then one box about the log. The second failure is not logged in turn,
    // so there are exactly two.
    void fallaAlEscribir()
    {
        QFETCH(QString, caso);
        const QDateTime momento(QDate(2026, 5, 20), QTime(10, 0, 0));
        fijarReloj(momento);
        if (caso == QLatin1String("inexistente")) {
            // A configured folder that does not exist is reported and not created, as the last
            // check confirms; only the early folder is made on demand.
            entorno().carpetas.Errores = m_dir.filePath("no-existe");
        } else if (caso == QLatin1String("archivo")) {
            QFile f(m_dir.filePath("un-archivo"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            entorno().carpetas.Errores = f.fileName();
        } else {
            // On Linux this device opens normally and refuses each write for lack of space, so the
            // failure appears only after the open has succeeded.
            if (!QFile::exists("/dev/full"))
                QSKIP("no /dev/full here");
            // The link bears the very name the log will have for the pinned date, so the append
            // lands on the device.
            QVERIFY(QFile::link("/dev/full", m_dir.filePath(NombreBitacora(momento.date()))));
        }

        MostrarError(ErrorVeltrano(QStringLiteral("Falla"), 1));

        QCOMPARE(m_ui->mostrados().size(), 2);
        QCOMPARE(m_ui->mostrados()[0].texto, QStringLiteral("Falla 1"));
        const auto &m = m_ui->mostrados()[1];
        QCOMPARE(m.texto, QStringLiteral("Error en bitácora"));
        QCOMPARE(m.titulo, QStringLiteral("Veltrano"));
        QCOMPARE(m.icono, Icono::Critico);
        QVERIFY(!QFile::exists(m_dir.filePath("no-existe")));
    }
};

VELTRANO_PRUEBA(TstErrores)
#include "tst_errores.moc"
