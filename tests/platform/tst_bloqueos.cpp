// Reads and saves of several workstations on one company database: a list
// left half read never holds up another connection's save, on a local disk
// (write-ahead log), on a network share (rollback journal, paged reads) and
// on the server; copies of a file in write-ahead log mode hold every
// committed row.
#include "baseprueba.h"
#include "redforzada.h"

#include "platform/db/archivobase.h"
#include "platform/error.h"
#include "platform/grid/lecturarejilla.h"

#include "registropruebas.h"
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <QTest>

#include <optional>

namespace {

bool esArchivo()
{
    return BasePrueba::tipoDePrueba() == TipoBase::Access;
}

void crearTabla(const BaseDatos &bd, int filas)
{
    QSqlQuery q(bd.qt());
    QVERIFY2(q.exec(QStringLiteral("create table bloqueo_prueba (n integer, nombre varchar(20), fecha timestamp)")),
             qPrintable(q.lastError().text()));
    bd.ejecutar(bd.sql(QStringLiteral("insert into bloqueo_prueba (n, nombre, fecha) "
                                      "with recursive s(n) as (select 1 union all select n + 1 from s where n < %1) "
                                      "select n, 'FILA ' || n, '2024-03-0' || (n % 9 + 1) || ' 10:00:00' from s")
                           .arg(filas),
                       QStringLiteral("insert into bloqueo_prueba (n, nombre, fecha) "
                                      "select n, 'FILA ' || n, timestamp '2024-03-01 10:00' + (n % 9) * interval "
                                      "'1 day' from generate_series(1, %1) as s(n)")
                           .arg(filas)));
}

// Another workstation's connection that never waits for a lock: one in the
// way shows as an immediate failure.
BaseDatos otraSinEspera(const BaseDatos &bd)
{
    BaseDatos otra = bd.otraConexion();
    otra.ejecutar(otra.sql(QStringLiteral("pragma busy_timeout = 0"), QStringLiteral("set lock_timeout = 1")));
    return otra;
}

// A save of a new row and a change to an existing one in one unit of work;
// the failure's text, empty when it landed.
QString guardar(const BaseDatos &bd, int n)
{
    try {
        UnidadDeTrabajo t(bd);
        bd.ejecutar(QStringLiteral("insert into bloqueo_prueba (n, nombre) values (?, ?)"),
                    {n, QStringLiteral("GUARDADA")});
        bd.ejecutar(QStringLiteral("update bloqueo_prueba set nombre = ? where n = ?"),
                    {QStringLiteral("CAMBIADA"), 1});
        t.confirmar();
        return {};
    } catch (const ErrorVeltrano &e) {
        return e.descripcion();
    }
}

QString modoDiario(const BaseDatos &bd)
{
    return bd.escalar(QStringLiteral("pragma journal_mode")).toString().toLower();
}

// Bytes 18 and 19 of a database file: 1 for the rollback journal, 2 for the
// write-ahead log.
QByteArray versionesArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(20).mid(18, 2);
}

// The rows of a table in a database file opened read-only, as they are in the
// file and its log.
int filasEnArchivo(const QString &ruta, const QString &tabla)
{
    int filas = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bloqueos_lectura"));
        db.setDatabaseName(ruta);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select count(*) from ") + tabla) && q.next())
                filas = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bloqueos_lectura"));
    return filas;
}

} // namespace

class TstBloqueos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listaAMediasNoDetieneGuardados_data()
    {
        QTest::addColumn<bool>("enRed");
        QTest::newRow("disco local") << false;
        QTest::newRow("sistema de archivos de red") << true;
    }

    // A list read only to its first rows, then another workstation's save
    // (which would fail at once on a lock) and the session's own: both land,
    // and the list reads on to its end, every row in order.
    void listaAMediasNoDetieneGuardados()
    {
        QFETCH(bool, enRed);
        if (enRed && !esArchivo())
            QSKIP("el servidor no tiene archivo");
        const RedForzada red(enRed);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        constexpr int kFilas = 3000;
        crearTabla(bd, kFilas);
        if (esArchivo()) {
            QCOMPARE(modoDiario(bd), enRed ? QStringLiteral("delete") : QStringLiteral("wal"));
            QCOMPARE(bd.lecturaPorPaginas(), enRed);
        }
        LecturaRejilla lista(bd, QStringLiteral("select n, nombre, fecha from bloqueo_prueba order by n"));
        QCOMPARE(lista.leer(100), 100);
        QVERIFY(!lista.completa());

        const BaseDatos otra = otraSinEspera(bd);
        QCOMPARE(guardar(otra, kFilas + 1), QString());
        QCOMPARE(guardar(bd, kFilas + 2), QString());
        QCOMPARE(otra.escalar(QStringLiteral("select count(*) from bloqueo_prueba")).toInt(), kFilas + 2);

        while (lista.leer(700) > 0) {
        }
        QVERIFY(lista.completa());
        // A paged read sees what was saved after its first page; a streamed
        // one reads the rows as they were when it began.
        const bool porPaginas = esArchivo() && enRed;
        QCOMPARE(lista.filas(), porPaginas ? kFilas + 2 : kFilas);
        for (int i = 0; i < lista.filas(); ++i)
            QCOMPARE(lista.valor(i, 0).toInt(), i + 1);
        QCOMPARE(lista.valor(1, 1).toString(), QStringLiteral("FILA 2"));
        QCOMPARE(lista.valor(9, 2).toDateTime(), QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
    }

    void lecturaPorPaginas_data()
    {
        QTest::addColumn<int>("lote");
        QTest::addColumn<QString>("final");
        QTest::newRow("lotes pequeños") << 7 << ";";
        QTest::newRow("lote de una página") << 256 << " -- fin";
        QTest::newRow("lotes mayores que una página") << 5000 << "";
    }

    // On a network share the rows come page by page: with values bound, an
    // order, a closing ";" or a comment at its end, every row comes once, in
    // order, whatever the grid asks for at a time; between two pages another
    // workstation saves without waiting; a read stopped half-way ends.
    void lecturaPorPaginas()
    {
        QFETCH(int, lote);
        QFETCH(QString, final);
        if (!esArchivo())
            QSKIP("lectura por páginas de una base de datos de archivo");
        const RedForzada red;
        BasePrueba p;
        crearTabla(p.bd(), 3000);
        const BaseDatos otra = otraSinEspera(p.bd());
        LecturaRejilla lista(
            p.bd(), QStringLiteral("select n, nombre from bloqueo_prueba where n > ? order by n desc") + final, {1000});
        QCOMPARE(lista.campos().size(), 2);
        QCOMPARE(lista.campos().at(1).tipo, TipoAdo::Texto);
        QCOMPARE(lista.campos().at(1).tamano, 20);
        int leidas = 0;
        int guardadas = 0;
        while (!lista.completa()) {
            const int n = lista.leer(lote);
            QVERIFY(n <= lote);
            leidas += n;
            // Rows changed where the list has been already: the pages ahead
            // stay where they were.
            if (guardadas < 3) {
                QCOMPARE(otra.ejecutar(QStringLiteral("update bloqueo_prueba set nombre = 'OTRA' where n = ?"),
                                       {3000 - guardadas}),
                         1);
                ++guardadas;
            }
        }
        QCOMPARE(leidas, 2000);
        QCOMPARE(lista.filas(), 2000);
        for (int i = 0; i < lista.filas(); ++i)
            QCOMPARE(lista.valor(i, 0).toInt(), 3000 - i);
        QCOMPARE(lista.leer(10), 0);

        LecturaRejilla detenida(p.bd(), QStringLiteral("select n from bloqueo_prueba order by n"));
        QCOMPARE(detenida.leer(300), 300);
        detenida.detener();
        QVERIFY(detenida.completa());
        QCOMPARE(detenida.leer(10), 0);
        QCOMPARE(detenida.filas(), 300);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, LecturaRejilla(p.bd(), QStringLiteral("select * from no_existe")));
    }

    void diarioSegunElDisco_data()
    {
        QTest::addColumn<bool>("enRed");
        QTest::addColumn<bool>("deTrabajo");
        QTest::addColumn<QString>("diario");
        QTest::newRow("disco local") << false << false << "wal";
        QTest::newRow("sistema de archivos de red") << true << false << "delete";
        QTest::newRow("base de trabajo en disco local") << false << true << "delete";
    }

    // The company database takes the write-ahead log on a local disk and keeps
    // the rollback journal on a network share; a throw-away work database is
    // left as it is.
    void diarioSegunElDisco()
    {
        QFETCH(bool, enRed);
        QFETCH(bool, deTrabajo);
        QFETCH(QString, diario);
        if (!esArchivo())
            QSKIP("diario de una base de datos de archivo");
        const RedForzada red(enRed);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("base.mdb"));
        QFile(ruta).open(QIODevice::WriteOnly);
        const BaseDatos bd = deTrabajo ? BaseDatos::abrirArchivoDeTrabajo(ruta) : BaseDatos::abrirArchivo(ruta);
        QCOMPARE(modoDiario(bd), diario);
        QCOMPARE(bd.registroAnticipado(), diario == QLatin1String("wal"));
        QCOMPARE(bd.lecturaPorPaginas(), diario != QLatin1String("wal"));
        QCOMPARE(modoDiario(bd.otraConexion()), diario);
    }

    // A database file moved from a local disk to a network share goes back
    // to the rollback journal when it opens there, and leaves no log behind.
    void deDiscoLocalARed()
    {
        if (!esArchivo())
            QSKIP("diario de una base de datos de archivo");
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("base.mdb"));
        QFile(ruta).open(QIODevice::WriteOnly);
        {
            const RedForzada local(false);
            BaseDatos bd = BaseDatos::abrirArchivo(ruta);
            bd.ejecutar(QStringLiteral("create table t (n integer)"));
            bd.ejecutar(QStringLiteral("insert into t (n) values (1)"));
            QCOMPARE(versionesArchivo(ruta), QByteArray("\x02\x02"));
        }
        const RedForzada red;
        const BaseDatos bd = BaseDatos::abrirArchivo(ruta);
        QCOMPARE(modoDiario(bd), QStringLiteral("delete"));
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from t")).toInt(), 1);
        QVERIFY(!QFileInfo::exists(ruta + QStringLiteral("-wal")));
        QCOMPARE(versionesArchivo(ruta), QByteArray("\x01\x01"));
    }

    // A copy taken while another connection holds commits still in the log
    // (not yet in the file) and a save not yet committed: it has every
    // committed row and not the others, did not wait for the save, and is
    // one file of its own, marked for the rollback journal.
    void copiaConRegistroSinVolcar()
    {
        if (!esArchivo())
            QSKIP("copias de una base de datos de archivo");
        const RedForzada local(false);
        BasePrueba p;
        const QString ruta = p.conexion().RutaBase;
        BaseDatos otra = p.bd().otraConexion();
        otra.ejecutar(QStringLiteral("pragma wal_autocheckpoint = 0"));
        otra.ejecutar(QStringLiteral("create table escrituras (n integer)"));
        for (int n = 1; n <= 50; ++n)
            otra.ejecutar(QStringLiteral("insert into escrituras (n) values (?)"), {n});
        // The file alone does not hold them yet.
        QVERIFY(QFileInfo(ruta + QStringLiteral("-wal")).size() > 0);

        UnidadDeTrabajo pendiente(otra);
        otra.ejecutar(QStringLiteral("insert into escrituras (n) values (?)"), {51});
        QTemporaryDir dir;
        const QString copia = dir.filePath(QStringLiteral("copia.mdb"));
        // One step with no time to wait: a lock in the way would fail it.
        PasosCopia pasos;
        pasos.paginas = -1;
        pasos.limiteMs = 0;
        CopiarBaseEnLinea(ruta, copia, pasos);

        QCOMPARE(versionesArchivo(copia), QByteArray("\x01\x01"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("copia.mdb")});
        QCOMPARE(filasEnArchivo(copia, QStringLiteral("escrituras")), 50);
        pendiente.confirmar();
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from escrituras")).toInt(), 51);
    }
};

VELTRANO_PRUEBA(TstBloqueos)
#include "tst_bloqueos.moc"
