// Backup copies of the company database (BasePrueba): the copy's name by
// weekday and hour, copies that stay consistent while another connection
// writes, the scheduler's decisions, the refusal on the server kind, and the
// two windows.
#include "baseprueba.h"
#include "capturas.h"
#include "permisosprueba.h"
#include "redforzada.h"

#include "app/mantenimiento/compactacion.h"
#include "app/mantenimiento/mdiinicioguardar.h"
#include "app/mantenimiento/mdiiniciorespaldar.h"
#include "app/mantenimiento/respaldos.h"
#include "common/sesion/entorno.h"
#include "platform/db/archivobase.h"
#include "platform/ui/interfazguion.h"

#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <optional>
#include <thread>

namespace {

bool esArchivo()
{
    return BasePrueba::tipoDePrueba() == TipoBase::Access;
}

// Rows and health of a copy, read through a connection of its own.
struct LecturaCopia
{
    qint64 filas = -1;
    qint64 mayor = -1;
    QString revision;
};

LecturaCopia leerCopia(const QString &ruta, const QString &tabla, const QString &columna)
{
    LecturaCopia l;
    BaseDatos bd = BaseDatos::abrirArchivo(ruta);
    l.revision = bd.escalar(QStringLiteral("pragma integrity_check")).toString();
    l.filas = bd.escalar(QStringLiteral("select count(*) from [%1]").arg(tabla)).toLongLong();
    l.mayor = bd.escalar(QStringLiteral("select coalesce(max([%2]), 0) from [%1]").arg(tabla, columna)).toLongLong();
    return l;
}

// Menu rights that give "&Guardar" (the first item of the utilities menu).
QString derechoGuardar()
{
    return QString(150, QLatin1Char('0')) + QLatin1Char('1');
}

} // namespace

class TstRespaldos : public QObject
{
    Q_OBJECT
    InterfazGuion *m_guion = nullptr;
    QTemporaryDir m_errores;

    // The session as the login and the load leave it, with a "bak" folder.
    QString sesion(const BasePrueba &p)
    {
        entorno().conexion = p.conexion();
        entorno().base = p.bd();
        const QString bak = p.carpeta() + QStringLiteral("/bak");
        QDir().mkpath(bak);
        entorno().carpetas.Bak = bak;
        entorno().permisosUsuario.PermisosMenu = derechoGuardar();
        return bak;
    }

    static QStringList archivos(const QString &carpeta) { return QDir(carpeta).entryList(QDir::Files, QDir::Name); }

private Q_SLOTS:
    void init()
    {
        SesionLimpia::reiniciar();
        entorno().carpetas.Errores = m_errores.path();
        m_guion = &InterfazGuion::instalar();
    }

    void cleanup()
    {
        QCOMPARE(m_guion->faltantes(), 0);
        SesionLimpia::reiniciar();
    }

    void nombreCopia_data()
    {
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("domingo 00:30") << QDateTime(QDate(2024, 6, 2), QTime(0, 30)) << "/e/bak/empresa.mdb_1_00";
        QTest::newRow("lunes 09:00") << QDateTime(QDate(2024, 6, 3), QTime(9, 0)) << "/e/bak/empresa.mdb_2_09";
        QTest::newRow("martes 14:05") << QDateTime(QDate(2024, 6, 4), QTime(14, 5)) << "/e/bak/empresa.mdb_3_14";
        QTest::newRow("sabado 23:59") << QDateTime(QDate(2024, 6, 8), QTime(23, 59)) << "/e/bak/empresa.mdb_7_23";
    }

    void nombreCopia()
    {
        QFETCH(QDateTime, momento);
        QFETCH(QString, nombre);
        QCOMPARE(NombreCopiaRespaldo(QStringLiteral("/e/bak"), QStringLiteral("empresa.mdb"), momento), nombre);
    }

    // A copy taken while another connection holds uncommitted rows has every
    // committed row and none of the others; a second copy in the same hour
    // replaces the first; nothing but the copy is left in the folder.
    void copiaConEscrituraPendiente()
    {
        if (!esArchivo())
            QSKIP("copias de una base de datos de archivo");
        UmaskHabitual();
        BasePrueba p;
        const QString bak = sesion(p);
        BaseDatos otra = p.bd().otraConexion();
        otra.ejecutar(QStringLiteral("create table escrituras (n integer)"));
        for (int n = 1; n <= 20; ++n)
            otra.ejecutar(QStringLiteral("insert into escrituras (n) values (?)"), {n});
        const QDateTime momento(QDate(2024, 6, 4), QTime(14, 5));
        {
            UnidadDeTrabajo t(otra);
            otra.ejecutar(QStringLiteral("insert into escrituras (n) values (?)"), {21});
            const QString copia = GuardarCopiaRespaldo(entorno().conexion, bak, momento);
            QCOMPARE(copia, bak + QStringLiteral("/empresa.mdb_3_14"));
            const LecturaCopia l = leerCopia(copia, QStringLiteral("escrituras"), QStringLiteral("n"));
            QCOMPARE(l.revision, QStringLiteral("ok"));
            QCOMPARE(l.filas, 20);
            t.confirmar();
        }
        const QString copia = GuardarCopiaRespaldo(entorno().conexion, bak, momento.addSecs(50 * 60));
        QCOMPARE(leerCopia(copia, QStringLiteral("escrituras"), QStringLiteral("n")).filas, 21);
        QCOMPARE(archivos(bak), QStringList{QStringLiteral("empresa.mdb_3_14")});
        // The database and its copies are for their owner only.
        QVERIFY(SoloDelDueno(copia));
        QVERIFY(SoloDelDueno(p.conexion().RutaBase));
    }

    // Copies taken while another workstation commits rows one by one: each
    // opens whole and holds an unbroken run of rows from the first, at least
    // every row committed before the copy began.
    void copiaMientrasOtroEscribe()
    {
        if (!esArchivo())
            QSKIP("copias de una base de datos de archivo");
        BasePrueba p;
        const QString bak = sesion(p);
        p.bd().ejecutar(QStringLiteral("create table escrituras (n integer)"));
        const QByteArray ruta = QFile::encodeName(p.conexion().RutaBase);
        std::atomic<bool> seguir{true};
        std::atomic<int> confirmadas{0};
        std::atomic<bool> fallo{false};
        std::thread escritor([&] {
            sqlite3 *bd = nullptr;
            sqlite3_open(ruta.constData(), &bd);
            sqlite3_busy_timeout(bd, 30000);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(bd, "insert into escrituras (n) values (?)", -1, &st, nullptr);
            for (int n = 1; seguir && !fallo; ++n) {
                sqlite3_bind_int(st, 1, n);
                if (sqlite3_step(st) == SQLITE_DONE)
                    confirmadas = n;
                else
                    fallo = true;
                sqlite3_reset(st);
                sqlite3_sleep(1);
            }
            sqlite3_finalize(st);
            sqlite3_close(bd);
        });
        const auto parar = qScopeGuard([&] {
            seguir = false;
            escritor.join();
        });
        for (int hora = 0; hora < 3; ++hora) {
            while (confirmadas < 30 * (hora + 1) && !fallo)
                QThread::msleep(1);
            QVERIFY(!fallo);
            const int antes = confirmadas;
            const QString copia = GuardarCopiaRespaldo(entorno().conexion, bak,
                                                       QDateTime(QDate(2024, 6, 4), QTime(hora, 0)));
            const LecturaCopia l = leerCopia(copia, QStringLiteral("escrituras"), QStringLiteral("n"));
            QCOMPARE(l.revision, QStringLiteral("ok"));
            QCOMPARE(l.filas, l.mayor);
            QVERIFY2(l.filas >= antes, qPrintable(QStringLiteral("%1 < %2").arg(l.filas).arg(antes)));
        }
        QCOMPARE(archivos(bak).size(), 3);
    }

    // Between two steps of a copy the file is free: another workstation saves
    // without waiting, and the copy, started again, holds its row.
    void otroGuardaEntrePasos()
    {
        if (!esArchivo())
            QSKIP("copias de una base de datos de archivo");
        BasePrueba p;
        const QString bak = sesion(p);
        p.bd().ejecutar(QStringLiteral("create table escrituras (n integer)"));
        BaseDatos otra = p.bd().otraConexion();
        otra.ejecutar(QStringLiteral("pragma busy_timeout = 0"));
        bool escrito = false;
        QString fallo;
        PasosCopia pasos;
        pasos.paginas = 1;
        pasos.entrePasos = [&] {
            if (std::exchange(escrito, true))
                return;
            try {
                otra.ejecutar(QStringLiteral("insert into escrituras (n) values (1)"));
            } catch (const ErrorVeltrano &e) {
                fallo = e.descripcion();
            }
        };
        const QString copia = GuardarCopiaRespaldo(entorno().conexion, bak, QDateTime(QDate(2024, 6, 4), QTime(14, 5)),
                                                   pasos);
        QVERIFY(escrito);
        QCOMPARE(fallo, QString());
        const LecturaCopia l = leerCopia(copia, QStringLiteral("escrituras"), QStringLiteral("n"));
        QCOMPARE(l.revision, QStringLiteral("ok"));
        QCOMPARE(l.filas, 1);
    }

    void copiaOcupada_data()
    {
        QTest::addColumn<bool>("propia");
        QTest::newRow("otro equipo la retiene") << false;
        QTest::newRow("la compactacion de este programa") << true;
    }

    // A file that stays busy: the copy gives up once its limit passes, and at
    // once when the lock is this program's own; nothing is left in the folder.
    // Another workstation's lock keeps a copy out only with the rollback
    // journal, the journal of a file on a network share.
    void copiaOcupada()
    {
        QFETCH(bool, propia);
        if (!esArchivo())
            QSKIP("copias de una base de datos de archivo");
        std::optional<RedForzada> red;
        if (!propia)
            red.emplace();
        BasePrueba p;
        const QString bak = sesion(p);
        std::optional<BaseTomada> tomada;
        BaseDatos otra;
        if (propia) {
            tomada.emplace(p.conexion().RutaBase);
        } else {
            otra = p.bd().otraConexion();
            QVERIFY(QSqlQuery(otra.qt()).exec(QStringLiteral("begin exclusive")));
        }
        PasosCopia pasos;
        pasos.limiteMs = propia ? 60000 : 300;
        QElapsedTimer reloj;
        reloj.start();
        try {
            GuardarCopiaRespaldo(entorno().conexion, bak, QDateTime::currentDateTime(), pasos);
            QFAIL("la copia debió rendirse");
        } catch (const BaseOcupada &e) {
            QCOMPARE(e.numero(), 70);
        }
        QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
        QVERIFY(propia || reloj.elapsed() >= 300);
        QVERIFY(archivos(bak).isEmpty());
        if (!propia)
            QVERIFY(QSqlQuery(otra.qt()).exec(QStringLiteral("rollback")));
    }

    void parcialesBorradas_data()
    {
        QTest::addColumn<bool>("compactacion");
        QTest::newRow("respaldo") << false;
        QTest::newRow("compactacion") << true;
    }

    // The partial copies that a cut-off backup or compaction left go at the
    // next run; one still being written, other databases' files and other
    // names stay.
    void parcialesBorradas()
    {
        QFETCH(bool, compactacion);
        if (!esArchivo())
            QSKIP("copias de una base de datos de archivo");
        BasePrueba p;
        const QString bak = sesion(p);
        const QDateTime ahora = QDateTime::currentDateTime();
        const QList<std::pair<QString, QDateTime>> previos = {
            {QStringLiteral("empresa.mdb_3_14.AbC123"), ahora.addSecs(-3600)},
            {QStringLiteral("empresa.mdb.bk2.x9Y8z7"), ahora.addSecs(-3600)},
            {QStringLiteral("empresa.mdb_5_09.Zz9999"), ahora},
            {QStringLiteral("otra.mdb_3_14.AbC123"), ahora.addSecs(-3600)},
            {QStringLiteral("empresa.mdb_3_14.txt"), ahora.addSecs(-3600)},
        };
        for (const auto &[nombre, cuando] : previos) {
            QFile f(bak + QLatin1Char('/') + nombre);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("parcial");
            f.flush();
            QVERIFY(f.setFileTime(cuando, QFileDevice::FileModificationTime));
        }
        if (compactacion)
            CompactarBaseArchivo(entorno().conexion, bak, [](const ErrorReglasIntegridad &) {});
        else
            GuardarCopiaRespaldo(entorno().conexion, bak, QDateTime(QDate(2024, 6, 4), QTime(14, 5)));
        const QStringList quedan = archivos(bak);
        QVERIFY2(!quedan.contains(QStringLiteral("empresa.mdb_3_14.AbC123")), qPrintable(quedan.join(' ')));
        QVERIFY(!quedan.contains(QStringLiteral("empresa.mdb.bk2.x9Y8z7")));
        QVERIFY(quedan.contains(QStringLiteral("empresa.mdb_5_09.Zz9999")));
        QVERIFY(quedan.contains(QStringLiteral("otra.mdb_3_14.AbC123")));
        QVERIFY(quedan.contains(QStringLiteral("empresa.mdb_3_14.txt")));
    }

    void decision_data()
    {
        QTest::addColumn<int>("horas");
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<bool>("copiar");
        QTest::addColumn<QString>("cronometro");
        QTest::newRow("al cargar") << 1 << qint64(0) << false << "00:00:00";
        QTest::newRow("1 hora, falta un segundo") << 1 << qint64(3599) << false << "00:59:59";
        QTest::newRow("1 hora, cumplida") << 1 << qint64(3600) << true << "01:00:00";
        QTest::newRow("2 horas, a la hora") << 2 << qint64(3600) << false << "01:00:00";
        QTest::newRow("2 horas, cumplidas") << 2 << qint64(7205) << true << "02:00:05";
        QTest::newRow("tick perdido") << 1 << qint64(3 * 3600 + 61) << true << "03:01:01";
        QTest::newRow("sin valor: cada hora") << 0 << qint64(3600) << true << "01:00:00";
        QTest::newRow("sin valor: no en cada tick") << 0 << qint64(1) << false << "00:00:01";
        QTest::newRow("reloj atrasado") << 1 << qint64(-7200) << false << "00:00:00";
    }

    void decision()
    {
        QFETCH(int, horas);
        QFETCH(qint64, segundos);
        QFETCH(bool, copiar);
        QFETCH(QString, cronometro);
        const QDateTime ultima(QDate(2024, 3, 9), QTime(23, 30), Qt::UTC);
        const DecisionRespaldo d = DecidirRespaldo(ultima.addSecs(segundos), ultima, horas);
        QCOMPARE(d.copiar, copiar);
        QCOMPARE(d.cronometro, cronometro);
    }

    // "Guardar" takes the copy of this weekday and hour and closes itself.
    void ventanaGuardar()
    {
        if (!esArchivo())
            QSKIP("copias de una base de datos de archivo");
        BasePrueba p;
        const QString bak = sesion(p);
        const QString antes = NombreCopiaRespaldo(bak, QStringLiteral("empresa.mdb"), QDateTime::currentDateTime());
        MDIInicioGuardar w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Guardar"));
        QCOMPARE(w.Msg->text(), QStringLiteral("¡ Guardando Base de Datos !"));
        w.grab().save(CarpetaCapturas() + QStringLiteral("/mdiinicioguardar.png"));
        QCOMPARE(w.exec(), int(QDialog::Accepted));
        const QString ahora = NombreCopiaRespaldo(bak, QStringLiteral("empresa.mdb"), QDateTime::currentDateTime());
        QVERIFY(w.copia() == antes || w.copia() == ahora); // the hour may turn meanwhile
        QCOMPARE(archivos(bak), QStringList{QFileInfo(w.copia()).fileName()});
        // It ends saying where the copy went.
        QCOMPARE(m_guion->mostrados().size(), 1);
        QCOMPARE(m_guion->ultimo().icono, Icono::Informacion);
        QCOMPARE(m_guion->ultimo().texto,
                 QStringLiteral("Se guardó la copia de la base de datos en ") + QDir::toNativeSeparators(w.copia()));
    }

    // A copy that cannot be taken is shown once and the window closes all the
    // same: the server kind (its data stay on the server) and a missing folder.
    void copiaImposible()
    {
        BasePrueba p;
        const QString bak = sesion(p);
        if (esArchivo())
            entorno().carpetas.Bak = p.carpeta() + QStringLiteral("/no-existe");
        MDIInicioGuardar w;
        QCOMPARE(w.exec(), int(QDialog::Accepted));
        QVERIFY(w.copia().isEmpty());
        QCOMPARE(m_guion->mostrados().size(), 1);
        QCOMPARE(m_guion->ultimo().icono, Icono::Critico);
        const QString motivo = esArchivo() ? QStringLiteral("no-existe") : QStringLiteral("servidor");
        QVERIFY2(m_guion->ultimo().texto.contains(motivo), qPrintable(m_guion->ultimo().texto));
        QVERIFY(archivos(bak).isEmpty());
    }

    void ventanaRespaldar_data()
    {
        QTest::addColumn<int>("horas");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("1 hora") << 1 << "HORA";
        QTest::newRow("2 horas") << 2 << "HORAS";
    }

    // The scheduler shows its setting and folder, counts the time, and takes a
    // copy once the hours have passed, starting the count again.
    void ventanaRespaldar()
    {
        QFETCH(int, horas);
        QFETCH(QString, etiqueta);
        if (!esArchivo())
            QSKIP("copias de una base de datos de archivo");
        BasePrueba p;
        const QString bak = sesion(p);
        entorno().empresa.Respaldar = horas;
        MDIInicioRespaldar w;
        const QDateTime inicio = QDateTime::currentDateTimeUtc();
        QSignalSpy copias(&w, &MDIInicioRespaldar::copiaTomada);
        QCOMPARE(w.windowTitle(), QStringLiteral("Respaldar base de datos"));
        QCOMPARE(w.Label0->text(), QStringLiteral("GUARDAR COPIA DE RESPALDO CADA:"));
        QCOMPARE(w.Label1->text(), etiqueta);
        QCOMPARE(w.Respaldar->text(), QString::number(horas));
        QCOMPARE(w.Path->text(), bak);
        QCOMPARE(w.CRONOMETRO->text(), QStringLiteral("00:00:00"));
        QCOMPARE(w.mnuPopup->actions(), (QList<QAction *>{w.mnuMostrar, w.mnuLinea, w.mnuSalir}));
        QCOMPARE(w.mnuMostrar->text(), QStringLiteral("Restaurar"));
        QVERIFY(w.mnuLinea->isSeparator());
        QCOMPARE(w.mnuSalir->text(), QStringLiteral("&Salir"));

        w.revisar(inicio.addSecs(horas * 3600 - 60));
        QCOMPARE(copias.size(), 0);
        QCOMPARE(w.CRONOMETRO->text().left(5), TextoCronometro(horas * 3600 - 60).left(5));
        QVERIFY(archivos(bak).isEmpty());
        w.grab().save(CarpetaCapturas() + QStringLiteral("/mdiiniciorespaldar.png"));

        w.revisar(inicio.addSecs(horas * 3600 + 60));
        QCOMPARE(copias.size(), 1);
        QCOMPARE(archivos(bak).size(), 1);
        QCOMPARE(w.CRONOMETRO->text(), QStringLiteral("00:00:00"));
        w.revisar(inicio.addSecs(horas * 3600 + 120));
        QCOMPARE(copias.size(), 1);
        QCOMPARE(w.CRONOMETRO->text(), QStringLiteral("00:01:00"));
        QVERIFY(m_guion->mostrados().isEmpty());
    }

    void programadoEspera_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::newRow("sin derecho a Guardar") << "derecho";
        QTest::newRow("una unidad de trabajo abierta") << "unidad";
        QTest::newRow("compactacion en curso") << "compactacion";
    }

    // A scheduled copy due where the user may not take one by hand, or while
    // this program holds a lock on the database, is not taken; it comes at the
    // first tick after that ends.
    void programadoEspera()
    {
        QFETCH(QString, motivo);
        if (!esArchivo())
            QSKIP("copias de una base de datos de archivo");
        BasePrueba p;
        const QString bak = sesion(p);
        entorno().empresa.Respaldar = 1;
        std::optional<UnidadDeTrabajo> unidad;
        std::optional<BaseTomada> tomada;
        if (motivo == QLatin1String("derecho"))
            entorno().permisosUsuario.PermisosMenu = QString(150, QLatin1Char('1')) + QLatin1Char('0');
        else if (motivo == QLatin1String("unidad"))
            unidad.emplace(p.bd());
        else
            tomada.emplace(p.conexion().RutaBase);
        MDIInicioRespaldar w;
        QSignalSpy copias(&w, &MDIInicioRespaldar::copiaTomada);
        const QDateTime inicio = QDateTime::currentDateTimeUtc();
        w.revisar(inicio.addSecs(3600 + 60));
        QCOMPARE(copias.size(), 0);
        QVERIFY(archivos(bak).isEmpty());

        unidad.reset();
        tomada.reset();
        entorno().permisosUsuario.PermisosMenu = derechoGuardar();
        w.revisar(inicio.addSecs(3600 + 61));
        QCOMPARE(copias.size(), 1);
        QCOMPARE(archivos(bak).size(), 1);
        QVERIFY(m_guion->mostrados().isEmpty());
    }
};

VELTRANO_PRUEBA(TstRespaldos)
#include "tst_respaldos.moc"
