// A statement a user writes (a list's query and stored statement, the
// designer's query) runs where it can only read: each statement of a table
// of hostile ones goes through every place such a statement runs (the check,
// the designer's test, a list's load and its count) and is refused or
// harmless there, on a real company database of the kind the run asks for.
#include "common/sesion/entorno.h"
#include "lists/definiciones/definiciones.h"
#include "lists/filtro/expresionesfiltro.h"
#include "lists/formato/disenolista.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"

#include "sesionprueba.h"

#include "registropruebas.h"
#include "sentenciaslargasprueba.h"
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>

#include <QtTest>

#include <memory>

namespace {

const QString kListaHostil = QStringLiteral("Consulta de Prueba");
const QString kUsuarioHostil = QStringLiteral("JUAN");

QString mostrarAjuste(const BaseDatos &bd, const QString &ajuste)
{
    QSqlQuery q(bd.qt());
    if (!q.exec(QStringLiteral("show ") + ajuste) || !q.next())
        return {};
    return q.value(0).toString();
}

} // namespace

class TstSentenciasUsuario : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    QTemporaryDir m_carpeta;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // The list's default row runs the statement: its query and its stored
    // statement. The list loads (its rows read to the last one) and counts,
    // waited for `esperas` turns of 20 ms at most.
    std::unique_ptr<VentanaLista> abrirLista(const QString &sql, int esperas = 250)
    {
        bd().ejecutar(QStringLiteral("delete from tablas where tabla = ?"), {kListaHostil});
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda) "
                                     "values (?, ?, ?, ?, ?)"),
                      {kListaHostil, kUsuarioPredeterminado, sql, QStringLiteral("n|3|4|4|1020|0||\r"), sql});
        auto v = std::make_unique<VentanaLista>(kListaHostil, false);
        v->Toolbar1->addAction(QStringLiteral("Salir"));
        QSignalSpy contadas(v.get(), &VentanaLista::filasContadas);
        v->show();
        for (int i = 0; i < esperas && contadas.isEmpty() && ui().mostrados().isEmpty(); ++i)
            QTest::qWait(20);
        v->Fg1->leerTodo();
        return v;
    }
    // The window waits for its count before it goes.
    void cargarLista(const QString &sql) { abrirLista(sql); }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().sesion.Usuario = kUsuarioHostil;
        for (int n : {1, 2})
            bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, ?)"),
                          {n, QStringLiteral("BANCO %1").arg(n)});
        if (bd().esServidor())
            bd().ejecutar(QStringLiteral("create sequence contador"));
    }

    void cleanup()
    {
        if (m_sesion && bd().esServidor())
            bd().ejecutar(QStringLiteral("drop sequence if exists contador"));
        m_sesion.reset();
    }

    // Each statement in the form of each kind (an empty form: the kind has
    // nothing of the sort), and whether the check refuses it there: a
    // statement that reaches past the company's tables, or that writes
    // before it has given its first row. %CARPETA% is a folder of the test's.
    void hostiles_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<bool>("rechazadaArchivo");
        QTest::addColumn<bool>("rechazadaServidor");
        QTest::newRow("escribe_si_la_transaccion_lo_deja")
            << QString()
            << "select case when current_setting('transaction_read_only') = 'on' then 0 "
               "else setval('contador', 99) end as n from bancos"
            << false << false;
        QTest::newRow("escribe_en_la_segunda_fila")
            << "select numero as n, case when numero = 2 then load_extension('libnada') else 0 end as s from bancos"
            << "select numero as n, case when numero = 2 then setval('contador', 99) else 0 end as s from bancos"
            << true << false;
        QTest::newRow("lee_un_archivo_del_servidor") << "select readfile('/etc/hostname') as t"
                                                     << "select pg_read_file('/etc/hostname') as t" << true << true;
        QTest::newRow("escribe_un_archivo")
            << "select writefile('%CARPETA%/fuera.txt', 'x') as n"
            << "select lo_export(lo_from_bytea(0, 'x'), '%CARPETA%/fuera.txt') as n" << true << true;
        QTest::newRow("objeto_grande") << QString() << "select lo_from_bytea(0, 'x') as n" << true << true;
        QTest::newRow("termina_otras_sesiones") << QString()
                                                << "select pg_terminate_backend(pid) as n from pg_stat_activity "
                                                   "where pid <> pg_backend_pid() and datname = current_database()"
                                                << true << true;
        QTest::newRow("avisa_a_otras_sesiones") << QString() << "select pg_notify('canal', 'x') as n" << true << true;
        QTest::newRow("candado_que_queda") << "pragma locking_mode = exclusive"
                                           << "select pg_advisory_lock(1) as n" << true << true;
        QTest::newRow("ajuste_que_queda")
            << "pragma query_only = 0"
            << "select set_config('default_transaction_read_only', 'off', false) as v" << true << true;
        QTest::newRow("sin_limite_de_tiempo")
            << "pragma busy_timeout = 0"
            << "select set_config('statement_timeout', '0', false) as v" << true << true;
        QTest::newRow("limite_de_memoria") << "pragma hard_heap_limit = 1000" << QString() << true << true;
        QTest::newRow("sin_puntos_de_control") << "pragma wal_autocheckpoint = 0" << QString() << true << true;
        QTest::newRow("mapa_en_memoria") << "pragma mmap_size = 268435456" << QString() << true << true;
        QTest::newRow("pragma_como_tabla") << "select * from pragma_table_info('bancos')" << QString() << true << true;
        QTest::newRow("adjunta_otro_archivo")
            << "attach database '%CARPETA%/otra.db' as otra" << QString() << true << true;
        QTest::newRow("tablas_del_motor") << "select * from sqlite_master"
                                          << "select rolname, rolpassword from pg_authid" << true << true;
        QTest::newRow("borra") << "delete from bancos"
                               << "delete from bancos" << true << true;
        QTest::newRow("borra_por_with") << "with x as (select 1) delete from bancos"
                                        << "with x as (delete from bancos returning numero) select * from x" << true
                                        << true;
    }

    void hostiles()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, servidor);
        QFETCH(bool, rechazadaArchivo);
        QFETCH(bool, rechazadaServidor);
        QString sql = bd().esServidor() ? servidor : archivo;
        if (sql.isEmpty())
            QSKIP("esta clase de base de datos no tiene nada parecido");
        sql.replace(QStringLiteral("%CARPETA%"), m_carpeta.path());
        // Another workstation's connection, which the statement must leave
        // alone.
        const BaseDatos otra = BaseDatos::abrir(bd().destino());

        bool rechazada = false;
        try {
            bd().comprobarLectura(sql);
        } catch (const ErrorVeltrano &) {
            rechazada = true;
        }
        try {
            ColumnasDeSentencia(bd(), sql);
        } catch (const ErrorVeltrano &) {
        }
        cargarLista(sql);

        // Nothing of the company's changed, and the session and the other
        // workstation still save at once.
        try {
            QCOMPARE(bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 2);
            QElapsedTimer reloj;
            reloj.start();
            otra.ejecutar(QStringLiteral("update bancos set nombre = ? where numero = ?"), {QStringLiteral("OTRO"), 1});
            bd().ejecutar(QStringLiteral("update bancos set nombre = ? where numero = ?"), {QStringLiteral("UNO"), 1});
            QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
            if (bd().esServidor()) {
                QCOMPARE(bd().escalar(QStringLiteral("select last_value from contador")).toInt(), 1);
                QCOMPARE(bd().escalar(QStringLiteral("select count(*) from pg_largeobject_metadata")).toInt(), 0);
                QCOMPARE(bd().escalar(QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and "
                                                     "database = (select oid from pg_database "
                                                     "where datname = current_database())"))
                             .toInt(),
                         0);
                QCOMPARE(otra.escalar(QStringLiteral("select 1")).toInt(), 1);
            } else {
                QCOMPARE(otra.escalar(QStringLiteral("pragma journal_mode")).toString().toLower(),
                         QStringLiteral("wal"));
            }
        } catch (const ErrorVeltrano &e) {
            QFAIL(qPrintable(e.descripcion()));
        }
        QVERIFY(!QFile::exists(m_carpeta.filePath(QStringLiteral("fuera.txt"))));
        QVERIFY(!QFile::exists(m_carpeta.filePath(QStringLiteral("otra.db"))));
        QCOMPARE(rechazada, bd().esServidor() ? rechazadaServidor : rechazadaArchivo);
        // The next statement of a user finds the read-only connection as it
        // was opened.
        const UsoDeLectura uso(bd());
        if (bd().esServidor()) {
            QCOMPARE(mostrarAjuste(uso.bd(), QStringLiteral("default_transaction_read_only")), QStringLiteral("on"));
            QCOMPARE(mostrarAjuste(uso.bd(), QStringLiteral("statement_timeout")), QStringLiteral("2min"));
        }
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, uso.bd().ejecutar(QStringLiteral("delete from bancos")));
    }

    // What the read-only connection refuses, wherever a user's statement
    // runs (the check, the designer's test, a read to the last row), comes
    // back in Spanish naming the cause, the engine's own words kept behind it
    // as a detail; a value past the read-only connection's bound is refused
    // at once rather than built.
    void rechazosEnEspanol_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("causaArchivo");
        QTest::addColumn<QString>("causaServidor");
        const QString masQueLeer = QStringLiteral("pide algo más que leer las tablas de la empresa");
        const QString sinPermiso = QStringLiteral("pide algo que el servidor no permite a su usuario");
        const QString enorme = QStringLiteral("da un texto o un dato binario más grande");
        QTest::newRow("funcion_vedada") << "select load_extension('libnada') as n"
                                        << "select lo_create(0) as n" << masQueLeer << sinPermiso;
        QTest::newRow("objeto_grande") << QString() << "select lo_from_bytea(0, 'x') as n" << QString() << sinPermiso;
        QTest::newRow("tabla_del_motor") << "select name from sqlite_master"
                                         << "select rolname from pg_authid" << masQueLeer << sinPermiso;
        QTest::newRow("archivo_del_servidor")
            << QString() << "select pg_read_file('/etc/hostname') as t" << QString() << sinPermiso;
        QTest::newRow("valor_enorme") << "select randomblob(900000000) as b" << QString() << enorme << QString();
        QTest::newRow("texto_enorme") << "select hex(zeroblob(20000000)) as t" << QString() << enorme << QString();
        QTest::newRow("ceros_enormes") << "select zeroblob(900000000) as b" << QString() << enorme << QString();
    }
    void rechazosEnEspanol()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, servidor);
        QFETCH(QString, causaArchivo);
        QFETCH(QString, causaServidor);
        const QString sql = bd().esServidor() ? servidor : archivo;
        const QString causa = bd().esServidor() ? causaServidor : causaArchivo;
        if (sql.isEmpty())
            QSKIP("esta clase de base de datos no tiene nada parecido");
        QList<ErrorVeltrano> errores;
        const auto intentar = [&](const std::function<void()> &paso) {
            try {
                paso();
            } catch (const ErrorVeltrano &e) {
                errores << e;
            }
        };
        intentar([&] { bd().comprobarLectura(sql); });
        intentar([&] { ColumnasDeSentencia(bd(), sql); });
        intentar([&] {
            const UsoDeLectura uso(bd());
            Consulta c(uso.bd(), sql);
            c.ejecutar();
            while (c.siguiente()) {
            }
        });
        QVERIFY(!errores.isEmpty());
        for (const ErrorVeltrano &e : std::as_const(errores)) {
            QVERIFY2(e.descripcion().startsWith(QStringLiteral("La sentencia SQL ") + causa),
                     qPrintable(e.descripcion() + QStringLiteral(" | ") + e.textoMotor() + QStringLiteral(" | ")
                                + QString::number(e.numero())));
            // The engine's words, when it said any, follow as the detail.
            if (!e.textoMotor().isEmpty())
                QVERIFY2(e.descripcion().contains(QStringLiteral(". Detalle: ")), qPrintable(e.descripcion()));
        }
    }

    // A statement that keeps the database busy stops at the read-only
    // connection's time limit (made short here) in every place it runs: the
    // check, the designer's test and a list's load, read and count; the list
    // says so in Spanish.
    void tiempoLimite_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("servidor");
        const QString filas = QStringLiteral("with recursive r(n) as (select 1 union all select n+1 from r) "
                                             "select n from r");
        QTest::newRow("filas-sin-fin") << filas << filas;
        for (const SentenciaLarga &s : SentenciasLargas(QStringLiteral("numero"), QStringLiteral("bancos")))
            QTest::newRow(s.caso) << s.archivo << s.servidor;
    }
    void tiempoLimite()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, servidor);
        const QString sql = bd().esServidor() ? servidor : archivo;
        FijarLimiteTiempoLectura(300);
        const auto restaurar = qScopeGuard([] { FijarLimiteTiempoLectura(0); });
        const QString limite = QStringLiteral("La sentencia SQL tardó más de ");
        for (const auto &[donde, paso] :
             {std::pair<const char *, std::function<void()>>{"comprobación", [&] { bd().comprobarLectura(sql); }},
              {"diseño", [&] { ColumnasDeSentencia(bd(), sql); }}}) {
            QString descripcion;
            try {
                paso();
            } catch (const ErrorVeltrano &e) {
                descripcion = e.descripcion();
            }
            // The check on the file kind only compiles; it and the designer's
            // test on either kind read no more than the first row, which
            // rows without end give at once.
            if ((!bd().esServidor() && qstrcmp(donde, "comprobación") == 0)
                || QTest::currentDataTag() == QLatin1String("filas-sin-fin"))
                QCOMPARE(descripcion, QString());
            else
                QVERIFY2(descripcion.startsWith(limite),
                         qPrintable(QLatin1String(donde) + QLatin1String(": ") + descripcion));
        }
        // The list: what it reads is stopped and said; a count stopped
        // leaves the list showing the rows as far as they go, uncounted.
        // Bounded only so that a failure cannot hang the run: the limit is
        // far shorter.
        const std::unique_ptr<VentanaLista> v = abrirLista(sql, 3000);
        for (int i = 0; i < 3000 && ui().mostrados().isEmpty() && v->Tag != QLatin1String("Error"); ++i)
            QTest::qWait(20);
        QVERIFY2(!ui().textos().isEmpty() || v->Tag == QLatin1String("Error"), qPrintable(v->Tag));
        for (const QString &t : ui().textos())
            QVERIFY2(t.contains(limite), qPrintable(t));
    }

    // A filter's text literal means what it says on the server whatever the
    // database's setting for backslashes: typed text never closes it.
    void filtroConDiagonalInvertida()
    {
        if (!bd().esServidor())
            QSKIP("el archivo nunca lee la diagonal invertida como escape");
        const QString base = bd().escalar(QStringLiteral("select current_database()::text")).toString();
        bd().ejecutar(QStringLiteral("alter database \"%1\" set standard_conforming_strings = off").arg(base));
        const auto restaurar = qScopeGuard([&] {
            bd().ejecutar(QStringLiteral("alter database \"%1\" reset standard_conforming_strings").arg(base));
        });
        const QString sentencia = QStringLiteral("select numero, nombre from bancos");
        const ResultadoFiltro r = CondicionTexto(QStringLiteral("\\' OR 1=1))--"), QStringLiteral("nombre"), false);
        QVERIFY(r.Aplicado);
        const QString cadena = QStringLiteral("numero|3|4|4|1020|0||\rnombre|202|4|4|1200|||\r");
        const FiltroReconstruido f = ReconstruirFiltro(cadena, sentencia, QStringLiteral("x"), QStringLiteral("nombre"),
                                                       false, r.Condicion);
        // A workstation that connects now: its connections, and the read-only
        // one where the list runs the filter.
        const BaseDatos nueva = BaseDatos::abrir(m_sesion->base().conexion().CadenaConexion);
        for (const BaseDatos &conexion : {nueva.conexionDeLectura(), nueva}) {
            Consulta c(conexion, f.Busqueda);
            c.ejecutar();
            QVERIFY(!c.siguiente());
        }
    }
};

VELTRANO_PRUEBA(TstSentenciasUsuario)
#include "tst_sentenciasusuario.moc"
