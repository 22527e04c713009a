// The read-only connection on which the statements users write run: what it
// may and may not do, how its session starts again for each use, and how the
// server's read-only login is made (or why it cannot be), on a real company
// database of the kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"

#include "registropruebas.h"
#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

#include <QTest>

namespace {

// Runs a statement of the test's own on a connection, as it is (a session
// setting, for instance); false when the database refuses it.
bool ejecutarCrudo(const BaseDatos &bd, const QString &sql)
{
    QSqlQuery q(bd.qt());
    return q.exec(sql);
}

// Whether a statement of one value reads on the connection.
bool lee(const BaseDatos &bd, const QString &sql)
{
    try {
        bd.escalar(sql);
        return true;
    } catch (const ErrorVeltrano &) {
        return false;
    }
}

QString mostrar(const BaseDatos &bd, const QString &ajuste)
{
    QSqlQuery q(bd.qt());
    if (!q.exec(QStringLiteral("show ") + ajuste) || !q.next())
        return {};
    return q.value(0).toString();
}

// A login of the test's own on the test server, dropped with what it was
// given (here and in its read-only login) when the test ends.
struct LoginPrueba
{
    BaseDatos admin;
    QString nombre;

    LoginPrueba(const BaseDatos &bd, const QString &atributos)
        : admin(bd)
        , nombre(QStringLiteral("prueba_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador()))
    {
        borrar();
        admin.ejecutar(QStringLiteral("create role \"%1\" login %2").arg(nombre, atributos));
        admin.ejecutar(QStringLiteral("grant select on all tables in schema public to \"%1\"").arg(nombre));
    }
    ~LoginPrueba() { borrar(); }

    DestinoConexion destino() const
    {
        DestinoConexion d = admin.destino();
        d.usuario = nombre;
        return d;
    }

    void borrar()
    {
        for (const QString &rol : {UsuarioDeLectura(nombre), nombre}) {
            const bool existe = admin.escalar(QStringLiteral("select count(*) from pg_roles where rolname = ?"), {rol})
                                    .toInt()
                                > 0;
            if (!existe)
                continue;
            admin.ejecutar(QStringLiteral("drop owned by \"%1\"").arg(rol));
            admin.ejecutar(QStringLiteral("drop role \"%1\"").arg(rol));
        }
    }

    static int &contador()
    {
        static int n = 0;
        return n;
    }
};

} // namespace

class TstLecturaUsuario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The read-only login's password comes from the connection file's: the
    // same for every workstation, never the company login's own, and none
    // for a company login without one.
    void contrasenaDerivada()
    {
        DestinoConexion d;
        d.servidor = QStringLiteral("servidor");
        d.base = QStringLiteral("empresa");
        d.usuario = QStringLiteral("caja");
        d.contrasena = QStringLiteral("secreta");
        const DestinoConexion lectura = DestinoDeLectura(d);
        QVERIFY(lectura.soloLectura);
        QCOMPARE(lectura.usuario, QStringLiteral("caja_lectura"));
        QCOMPARE(lectura.base, QStringLiteral("empresa"));
        QVERIFY(lectura.contrasena.size() >= 40);
        QVERIFY(!lectura.contrasena.contains(QStringLiteral("secreta")));
        QCOMPARE(DestinoDeLectura(d).contrasena, lectura.contrasena);
        d.contrasena = QStringLiteral("otra");
        QVERIFY(DestinoDeLectura(d).contrasena != lectura.contrasena);
        d.contrasena.clear();
        QVERIFY(DestinoDeLectura(d).contrasena.isEmpty());
        // A long login still gives a name the server keeps whole.
        QCOMPARE(UsuarioDeLectura(QString(70, QLatin1Char('x'))).toUtf8().size(), 63);
    }

    // The read-only connection reads the company's tables and cannot write
    // them, whatever it is asked directly.
    void soloLee()
    {
        BasePrueba p;
        InsertarFilaValida(p.bd(), QStringLiteral("bancos"), {{"numero", 1}, {"nombre", "UNO"}});
        const BaseDatos lectura = p.bd().conexionDeLectura();
        QVERIFY(lectura.soloLectura());
        QVERIFY(!p.bd().soloLectura());
        QCOMPARE(lectura.escalar(QStringLiteral("select nombre from bancos")).toString(), QStringLiteral("UNO"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, lectura.ejecutar(QStringLiteral("delete from bancos")));
        QVERIFY_THROWS_EXCEPTION(
            ErrorVeltrano, lectura.ejecutar(QStringLiteral("update bancos set nombre = ?"), {QStringLiteral("X")}));
        QVERIFY(!ejecutarCrudo(lectura, QStringLiteral("create table otra (a integer)")));
        QCOMPARE(p.bd().escalar(QStringLiteral("select nombre from bancos")).toString(), QStringLiteral("UNO"));
        // The same connection every time, and the session's own connection
        // still writes.
        QCOMPARE(p.bd().conexionDeLectura().estado(), lectura.estado());
        p.bd().ejecutar(QStringLiteral("update bancos set nombre = ?"), {QStringLiteral("DOS")});
        if (p.bd().esServidor()) {
            // Its login: nothing but reading, every transaction read-only, a
            // time limit on every statement, text literals as the standard
            // writes them.
            QCOMPARE(lectura.escalar(QStringLiteral("select current_user::text")).toString(),
                     UsuarioDeLectura(p.bd().destino().usuario));
            QCOMPARE(lectura
                         .escalar(QStringLiteral("select rolsuper or rolcreaterole or rolcreatedb from pg_roles "
                                                 "where rolname = current_user"))
                         .toBool(),
                     false);
            QCOMPARE(mostrar(lectura, QStringLiteral("default_transaction_read_only")), QStringLiteral("on"));
            QCOMPARE(mostrar(lectura, QStringLiteral("statement_timeout")), QStringLiteral("2min"));
            QCOMPARE(mostrar(lectura, QStringLiteral("standard_conforming_strings")), QStringLiteral("on"));
            // The memory of its sorts and hashes, and the disk they spill to,
            // are bounded.
            QCOMPARE(mostrar(lectura, QStringLiteral("work_mem")), QStringLiteral("8MB"));
            QCOMPARE(mostrar(lectura, QStringLiteral("temp_file_limit")), QStringLiteral("1GB"));
            // The functions that reach past the company's tables are not its.
            for (const char *funcion :
                 {"set_config(text,text,boolean)", "pg_advisory_lock(bigint)", "pg_terminate_backend(integer,bigint)",
                  "lo_export(oid,text)", "lo_from_bytea(oid,bytea)", "pg_read_file(text)"})
                QVERIFY2(!lectura
                              .escalar(QStringLiteral("select has_function_privilege(current_user, ?, 'execute')"),
                                       {QString::fromLatin1(funcion)})
                              .toBool(),
                         funcion);
            // The company's login keeps them.
            QVERIFY(p.bd()
                        .escalar(QStringLiteral("select has_function_privilege(current_user, "
                                                "'pg_advisory_xact_lock(bigint)', 'execute')"))
                        .toBool());
            // Other databases' names and other sessions are not the
            // company's: the read-only login reads none of them, by the views
            // or by the functions under them; the company's login still does.
            for (const char *consulta :
                 {"select count(datname) from pg_database", "select count(query) from pg_stat_activity",
                  "select count(datname) from pg_stat_database", "select count(*) from pg_stat_get_activity(null)",
                  "select count(pg_stat_get_backend_pid(s)) from pg_stat_get_backend_idset() s",
                  "select pg_database_size('postgres')"})
                QVERIFY2(!lee(lectura, QString::fromLatin1(consulta)), consulta);
            QVERIFY(lee(p.bd(), QStringLiteral("select count(datname) from pg_database")));
            QVERIFY(lee(p.bd(), QStringLiteral("select count(query) from pg_stat_activity")));
            // What stays: its own database's name and the catalogs of the
            // company's tables.
            QCOMPARE(lectura.escalar(QStringLiteral("select current_database()::text")).toString(),
                     p.bd().escalar(QStringLiteral("select current_database()::text")).toString());
            QVERIFY(lectura.escalar(QStringLiteral("select count(*) from pg_tables where tablename = 'bancos'")).toInt()
                    == 1);
        } else {
            QVERIFY(!ejecutarCrudo(lectura, QStringLiteral("pragma query_only = 0")));
            QVERIFY(!ejecutarCrudo(lectura, QStringLiteral("select * from sqlite_master")));
            QVERIFY(!ejecutarCrudo(lectura, QStringLiteral("attach database ':memory:' as otra")));
        }
    }

    // A connection given back starts its next use as it was opened: what a
    // use changed in its session is undone.
    void sesionRestablecida()
    {
        BasePrueba p;
        if (!p.bd().esServidor())
            QSKIP("una conexión en archivo no guarda nada de una lectura a la siguiente");
        const BaseDatos lectura = p.bd().conexionDeLectura();
        BaseDatos uso = lectura.otraConexion();
        const BaseDatos::Estado *estado = uso.estado().get();
        QVERIFY(ejecutarCrudo(uso, QStringLiteral("set statement_timeout = 0")));
        QVERIFY(ejecutarCrudo(uso, QStringLiteral("set default_transaction_read_only = off")));
        QVERIFY(ejecutarCrudo(uso, QStringLiteral("set search_path = pg_catalog")));
        lectura.devolverConexion(std::move(uso));
        const BaseDatos otra = lectura.otraConexion();
        QCOMPARE(otra.estado().get(), estado);
        QCOMPARE(mostrar(otra, QStringLiteral("default_transaction_read_only")), QStringLiteral("on"));
        QCOMPARE(mostrar(otra, QStringLiteral("statement_timeout")), QStringLiteral("2min"));
        QCOMPARE(mostrar(otra, QStringLiteral("search_path")), QStringLiteral("\"$user\", public"));
        QCOMPARE(mostrar(otra, QStringLiteral("DateStyle")).left(3), QStringLiteral("ISO"));
    }

    // A database whose company login has no read-only login yet gets one the
    // first time a user's statement runs, when that login may make it.
    void hechoSiFalta()
    {
        BasePrueba p;
        if (!p.bd().esServidor())
            QSKIP("solo el servidor tiene usuarios");
        InsertarFilaValida(p.bd(), QStringLiteral("bancos"), {{"numero", 1}, {"nombre", "UNO"}});
        LoginPrueba login(p.bd(), QStringLiteral("superuser"));
        {
            const BaseDatos propia = BaseDatos::abrir(login.destino());
            const BaseDatos lectura = propia.conexionDeLectura();
            QCOMPARE(lectura.escalar(QStringLiteral("select current_user::text")).toString(),
                     UsuarioDeLectura(login.nombre));
            QCOMPARE(lectura.escalar(QStringLiteral("select count(*) from bancos")).toInt(), 1);
            QCOMPARE(lectura
                         .escalar(QStringLiteral("select rolsuper or rolcreaterole from pg_roles "
                                                 "where rolname = current_user"))
                         .toBool(),
                     false);
        }
    }

    // A database whose read-only login was made before the server's views
    // were taken from it loses them the next time a session reads.
    void baseAnteriorVeElServidor()
    {
        BasePrueba p;
        if (!p.bd().esServidor())
            QSKIP("solo el servidor tiene otras bases y sesiones");
        p.bd().conexionDeLectura();
        p.bd().ejecutar(
            QStringLiteral("grant select on pg_catalog.pg_database, pg_catalog.pg_stat_activity to public"));
        {
            const BaseDatos otraSesion = BaseDatos::abrir(p.bd().destino());
            const BaseDatos lectura = otraSesion.conexionDeLectura();
            QVERIFY(!lee(lectura, QStringLiteral("select count(datname) from pg_database")));
            QVERIFY(!lee(lectura, QStringLiteral("select count(query) from pg_stat_activity")));
            QVERIFY(lee(lectura, QStringLiteral("select count(*) from bancos")));
        }
        QVERIFY(lee(p.bd(), QStringLiteral("select count(datname) from pg_database")));
    }

    // A company login that may not make the read-only login is told so, in
    // Spanish, and no statement of a user runs.
    void sinPermisoParaHacerlo()
    {
        BasePrueba p;
        if (!p.bd().esServidor())
            QSKIP("solo el servidor tiene usuarios");
        LoginPrueba login(p.bd(), QStringLiteral("nosuperuser nocreaterole"));
        const BaseDatos propia = BaseDatos::abrir(login.destino());
        QString mensaje;
        try {
            propia.conexionDeLectura();
        } catch (const ErrorVeltrano &e) {
            mensaje = e.descripcion();
        }
        QVERIFY2(mensaje.contains(QStringLiteral("usuario de sólo lectura")), qPrintable(mensaje));
        QVERIFY2(mensaje.contains(QStringLiteral("no puede prepararlo")), qPrintable(mensaje));
        QVERIFY2(mensaje.contains(login.nombre), qPrintable(mensaje));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, propia.comprobarLectura(QStringLiteral("select 1 as n")));
    }

    // A backslash in a text literal is never an escape, whatever the
    // database says: on every connection of the program, the read-only one
    // too.
    // A user's statement that works too long, makes the engine take too much
    // memory or hands too much to a read to its end is cut with a Spanish
    // message; the bounds are made small here, and the session's own
    // connection, unbounded, still reads what the read-only one refused.
    void limitesDeLectura_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("milisegundos");
        QTest::newRow("sin_fin") << "with recursive r(i) as (select 1 union all select i + 1 from r) "
                                    "select count(*) as n from r"
                                 << QString() << "La sentencia SQL tardó más de 120 segundos y se canceló" << 200;
        QTest::newRow("fila_de_mucha_memoria")
            << "select " + QStringList(100, QStringLiteral("randomblob(1000000)")).join(QStringLiteral(", "))
            << QString() << "La sentencia SQL necesita más de 256 MB de memoria y se canceló" << 0;
        QTest::newRow("resultado_grande")
            << "with recursive r(i) as (select 1 union all select i + 1 from r where i < 100000) "
               "select i, hex(randomblob(100)) as t from r"
            << "select i, repeat(md5(i::text), 4) as t from generate_series(1, 100000) i"
            << "La sentencia SQL da más de 256 MB de datos y no se leyó completa" << 0;
    }
    void limitesDeLectura()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, servidor);
        QFETCH(QString, mensaje);
        QFETCH(int, milisegundos);
        BasePrueba p;
        const QString sql = p.bd().esServidor() ? servidor : archivo;
        if (sql.isEmpty())
            QSKIP("el servidor acota esto con los límites de su usuario de lectura");
        FijarLimiteTiempoLectura(milisegundos);
        FijarLimiteBytesLectura(8 * 1024 * 1024);
        const auto restaurar = qScopeGuard([] {
            FijarLimiteTiempoLectura(0);
            FijarLimiteBytesLectura(0);
        });
        const auto leerHastaElFin = [&sql](const BaseDatos &bd) {
            Consulta c(bd, sql);
            c.ejecutar();
            qint64 filas = 0;
            while (c.siguiente())
                ++filas;
            return filas;
        };
        QString descripcion;
        try {
            const UsoDeLectura uso(p.bd());
            leerHastaElFin(uso.bd());
        } catch (const ErrorVeltrano &e) {
            descripcion = e.descripcion();
        }
        QVERIFY2(descripcion.startsWith(mensaje), qPrintable(descripcion));
        // The next statement on the read-only connection runs as before.
        {
            const UsoDeLectura uso(p.bd());
            QCOMPARE(uso.bd().escalar(QStringLiteral("select 1")).toInt(), 1);
        }
        if (QTest::currentDataTag() == QLatin1String("resultado_grande"))
            QCOMPARE(leerHastaElFin(p.bd()), qint64(100000));
    }

    // A statement stops at its time limit (made short here) whatever keeps
    // it busy: rows without end, or one call of a function that works long
    // on one value, which the engine's own look at the clock between the
    // steps of its program never sees; read as a list reads it (row by row)
    // or to its end at once. The searches that took the product of their
    // arguments' lengths take their sum, and answer as before.
    void tiempoLimite_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<int>("milisegundos");
        QTest::addColumn<QStringList>("filas");
        const QString tres = QStringLiteral(
            "with recursive f(i) as (select 1 union all select i + 1 from f where i < 3) ");
        for (const char *lectura : {"completa", "por-filas"}) {
            const auto fila = [&](const char *caso) -> QTestData & {
                return QTest::newRow(
                    qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(caso), QLatin1String(lectura))));
            };
            fila("recursiva-sin-fin") << "with recursive r(n) as (select 1 union all select n+1 from r) select n from r"
                                      << "with recursive r(n) as (select 1 union all select n+1 from r) select n from r"
                                      << 300 << QStringList();
            fila("una-llamada-larga")
                << tres + "select i, printf('%.*c', 20000000, 'a') like '%' || printf('%.*c', 40000, 'a') || 'b' from f"
                << tres + "select i, pg_sleep(600) is null from f" << 300 << QStringList();
            fila("busqueda-larga")
                << tres + "select i, instr(printf('%.*c', 6400000, 'a'), printf('%.*c', 3200000, 'a') || 'b') from f"
                << tres + "select i, strpos(repeat('a', 6400000), repeat('a', 3200000) || 'b') from f" << 0
                << QStringList{"1:0", "2:0", "3:0"};
        }
    }
    void tiempoLimite()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, servidor);
        QFETCH(int, milisegundos);
        QFETCH(QStringList, filas);
        // Before the read-only connection opens: the server's takes it as it
        // starts.
        FijarLimiteTiempoLectura(milisegundos);
        const auto restaurar = qScopeGuard([] { FijarLimiteTiempoLectura(0); });
        BasePrueba p;
        const QString sql = p.bd().esServidor() ? servidor : archivo;
        const Lectura lectura = QByteArray(QTest::currentDataTag()).endsWith("por-filas") ? Lectura::PorCursor
                                                                                          : Lectura::Completa;
        QStringList leidas;
        QString descripcion;
        try {
            const UsoDeLectura uso(p.bd());
            Consulta c(uso.bd(), sql, lectura);
            c.ejecutar();
            while (c.siguiente())
                if (leidas.size() < 10)
                    leidas << c.valor(0).toString() + QLatin1Char(':') + c.valor(1).toString();
        } catch (const ErrorVeltrano &e) {
            descripcion = e.descripcion();
        }
        if (!filas.isEmpty()) {
            QCOMPARE(descripcion, QString());
            QCOMPARE(leidas, filas);
            return;
        }
        // The server's own limit cuts one statement ("... lo permitido y el
        // servidor la canceló"), the program's the rows it reads in batches.
        QVERIFY2(descripcion.startsWith(QStringLiteral("La sentencia SQL tardó más de ")), qPrintable(descripcion));
        // The connection reads again at once.
        const UsoDeLectura uso(p.bd());
        QCOMPARE(uso.bd().escalar(QStringLiteral("select 1")).toInt(), 1);
    }

    // The read-only connection's own searches and matches answer what the
    // engine's do on the session's connection (LIKE is the program's own on
    // both): characters past ASCII, blobs, empty and null arguments, classes,
    // ranges and escapes.
    void funcionesComoLasDelMotor_data()
    {
        QTest::addColumn<QString>("expresion");
        for (const char *e : {"instr('pañuelo', 'ue')",
                              "instr('añoaño', 'o')",
                              "instr('abc', '')",
                              "instr('abc', 'abcd')",
                              "instr(null, 'a')",
                              "instr(x'00010203', x'0203')",
                              "instr(12345, 34)",
                              "replace('año y año', 'ño', 'ÑO')",
                              "replace('abc', '', 'x')",
                              "replace('aaa', 'a', '')",
                              "replace('abc', 'b', null)",
                              "trim('  ñ a  ')",
                              "trim('xyñaxy', 'yx')",
                              "ltrim('ññabñ', 'ñ')",
                              "rtrim('ññabñ', 'ñb')",
                              "trim('aaa', 'a')",
                              "trim(null)",
                              "'abc' glob 'a*'",
                              "'abc' glob '*c'",
                              "'abc' glob 'a?c'",
                              "'abc' glob 'A*'",
                              "'abc' glob '[a-b]bc'",
                              "'abc' glob '[^a]bc'",
                              "'a]c' glob 'a[]]c'",
                              "'abc' glob 'a[bc'",
                              "'año' glob 'a?o'",
                              "'aXbXc' glob '*X*X*'",
                              "'Año' like 'añ_'",
                              "'a%b' like 'a!%b' escape '!'",
                              "'aXb' like 'a!%b' escape '!'",
                              "'abcabd' like '%ab_'",
                              "'' like '%'",
                              "'ab' like 'a'"})
            QTest::newRow(e) << QString::fromLatin1(e);
    }
    void funcionesComoLasDelMotor()
    {
        QFETCH(QString, expresion);
        BasePrueba p;
        if (p.bd().esServidor())
            QSKIP("son funciones del motor de archivo");
        const QString sql = QStringLiteral("select quote(%1)").arg(expresion);
        const UsoDeLectura uso(p.bd());
        QCOMPARE(uso.bd().escalar(sql).toString(), p.bd().escalar(sql).toString());
    }

    // A value far larger than any the company's tables hold is cut before it
    // reaches the program, by the read and by the check of a statement alike:
    // the program's memory never holds it (its peak read from the kernel).
    void valorEnorme()
    {
        BasePrueba p;
        const QString sql = p.bd().esServidor() ? QStringLiteral("select 1 as n, repeat('x', 900000000) as t")
                                                : QStringLiteral("select 1 as n, printf('%.*c', 900000000, 'x') as t");
        const auto rechazo = [&](const std::function<void()> &accion) {
            try {
                accion();
            } catch (const ErrorVeltrano &e) {
                return e.descripcion();
            }
            return QString();
        };
        qint64 largo = 0;
        const QString leida = rechazo([&] {
            const UsoDeLectura uso(p.bd());
            Consulta c(uso.bd(), sql);
            c.ejecutar();
            while (c.siguiente())
                largo = qMax(largo, qint64(c.valor(1).toString().size()));
        });
        const QString comprobada = rechazo([&] { p.bd().comprobarLectura(sql); });
        if (p.bd().esServidor()) {
            QCOMPARE(leida, TextoResultadoDemasiadoGrande());
            QCOMPARE(comprobada, TextoResultadoDemasiadoGrande());
        } else {
            // The engine never makes a text past its bound: printf stops
            // there.
            QVERIFY2(!leida.isEmpty() || largo <= kBytesValorLecturaUsuario, qPrintable(QString::number(largo)));
        }
        QFile estado(QStringLiteral("/proc/self/status"));
        QVERIFY(estado.open(QIODevice::ReadOnly));
        qint64 picoKb = -1;
        for (const QByteArray &linea : estado.readAll().split('\n'))
            if (linea.startsWith("VmHWM:"))
                picoKb = linea.mid(6).trimmed().split(' ').constFirst().toLongLong();
        QVERIFY(picoKb > 0);
        QVERIFY2(picoKb < 512 * 1024, qPrintable(QString::number(picoKb)));
        // The same statement's short rows still come, in their order, with
        // their names and values.
        const UsoDeLectura uso(p.bd());
        Consulta c(uso.bd(), QStringLiteral("select i as numero, 'fila ' || i as texto from (select 3 as i union all "
                                            "select 1 union all select 2) as t order by texto desc"));
        c.ejecutar();
        QStringList filas;
        while (c.siguiente())
            filas << c.valor(0).toString() + QLatin1Char(':') + c.valor(1).toString();
        QCOMPARE(filas, (QStringList{"3:fila 3", "2:fila 2", "1:fila 1"}));
        QCOMPARE(c.columnas(), 2);
        QCOMPARE(c.campo(1).nombre, QStringLiteral("texto"));
    }

    void textosEstandar()
    {
        BasePrueba p;
        if (!p.bd().esServidor())
            QSKIP("el archivo nunca lee la diagonal invertida como escape");
        const QString base = p.bd().escalar(QStringLiteral("select current_database()::text")).toString();
        p.bd().ejecutar(QStringLiteral("alter database \"%1\" set standard_conforming_strings = off").arg(base));
        const auto restaurar = qScopeGuard([&] {
            p.bd().ejecutar(QStringLiteral("alter database \"%1\" reset standard_conforming_strings").arg(base));
        });
        p.reabrir();
        QCOMPARE(mostrar(p.bd(), QStringLiteral("standard_conforming_strings")), QStringLiteral("on"));
        QCOMPARE(mostrar(p.bd().conexionDeLectura(), QStringLiteral("standard_conforming_strings")),
                 QStringLiteral("on"));
        QCOMPARE(p.bd().escalar(QStringLiteral("select length('a\\b')")).toInt(), 3);
    }
};

VELTRANO_PRUEBA(TstLecturaUsuario)
#include "tst_lecturausuario.moc"
