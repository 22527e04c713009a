// A workstation's connections to the server through a server restart: a
// server of the test's own is stopped and started again on the same port
// while the connections stay open, as the shop's server restarts under open
// tills.
#include "platform/db/basedatos.h"
#include "platform/db/erroresbase.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/esquema/esquema.h"

#include "registropruebas.h"
#include "servidorreiniciable.h"

#include <QSqlError>
#include <QTest>

#include <memory>

namespace {

// How each kind of statement reaches the server.
enum class Sentencia {
    // The first two kinds run updates and read no count, so correr answers a fixed 1 for them; the
    // others answer with the count they read.
    EjecutarSinValores,
    EjecutarConValores,
    Escalar,
    Completa,
    PorConexion,
    PorCursor,
    Unidad,
    Lectura,
    OtraConexion,
};

// unidadCortada compares this with the whole description of each error, so changing a word or an
// accent on one side breaks that case.
const QString kCortada = QStringLiteral(
    "Se perdió la conexión con el servidor de la base de datos y no se guardó nada de la operación: vuelva a "
    "intentarla");

} // namespace

// Lets the enum travel in a QVariant, as the data tables and QFETCH need. The macro must stand at
// global scope, so it comes after the unnamed namespace closes.
Q_DECLARE_METATYPE(Sentencia)

class TstReconexion : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServidorReiniciable> m_servidor;
    // Set once in initTestCase and used by each abrir; it still holds after a restart because the
    // server comes back on the same port.
    DestinoConexion m_empresa;

    BaseDatos abrir() const { return BaseDatos::abrir(m_empresa); }

    // The statement of that kind: the count of banks named "UNO", which the
    // case adds once before.
    static int correr(const BaseDatos &bd, Sentencia s)
    {
        const QString contar = QStringLiteral("select count(*) from bancos where nombre = ?");
        switch (s) {
        case Sentencia::EjecutarSinValores:
            // Writes the name the row already has, so the update really runs but the count of
            // "UNO" stays at 1 for whatever follows.
            bd.ejecutar(QStringLiteral("update bancos set nombre = 'UNO' where nombre = 'UNO'"));
            break;
        case Sentencia::EjecutarConValores:
            bd.ejecutar(QStringLiteral("update bancos set nombre = ? where nombre = ?"),
                        {QStringLiteral("UNO"), QStringLiteral("UNO")});
            break;
        case Sentencia::Escalar:
            return bd.escalar(contar, {QStringLiteral("UNO")}).toInt();
        case Sentencia::Completa: {
            Consulta c(bd, contar);
            // A count query gives a row even when nothing matches, so -1 marks a read that brought
            // no row at all and cannot be mistaken for a count.
            return c.primeraFila({QStringLiteral("UNO")}) ? c.valor(0).toInt() : -1;
        }
        case Sentencia::PorConexion: {
            Consulta c(bd, contar, Preparacion::PorConexion);
            return c.primeraFila({QStringLiteral("UNO")}) ? c.valor(0).toInt() : -1;
        }
        case Sentencia::PorCursor: {
            BaseDatos otra = bd.otraConexion();
            int n = 0;
            {
                // The inner block ends this Consulta before otra is moved away below; the query
                // must not outlive its hold on that connection.
                Consulta c(otra, QStringLiteral("select nombre from bancos where nombre = ?"), Lectura::PorCursor);
                c << QStringLiteral("UNO");
                c.ejecutar();
                while (c.siguiente())
                    ++n;
            }
            bd.devolverConexion(std::move(otra));
            return n;
        }
        case Sentencia::Unidad: {
            UnidadDeTrabajo u(bd);
            // The count goes through bd while u is alive, so the unit has a statement of its own
            // between its start and confirmar.
            const int n = bd.escalar(contar, {QStringLiteral("UNO")}).toInt();
            u.confirmar();
            return n;
        }
        case Sentencia::Lectura: {
            // Kept in a local declared before the Consulta, so the connection is destroyed after
            // the query that reads through it.
            const BaseDatos lectura = bd.conexionDeLectura();
            Consulta c(lectura, contar);
            return c.primeraFila({QStringLiteral("UNO")}) ? c.valor(0).toInt() : -1;
        }
        case Sentencia::OtraConexion: {
            BaseDatos otra = bd.otraConexion();
            const int n = otra.escalar(contar, {QStringLiteral("UNO")}).toInt();
            bd.devolverConexion(std::move(otra));
            return n;
        }
        }
        // Reached by the two updates, which leave the switch with break; 1 matches what the
        // callers expect from the counting kinds.
        return 1;
    }

    // Asks the server for the value in force in the session, not what the program believes it set.
    // The answer is text in the server's own format, so a wait of 4321 reads "4321ms".
    static QString ajuste(const BaseDatos &bd, const char *nombre)
    {
        return bd.escalar(QStringLiteral("select current_setting(?)"), {QString::fromLatin1(nombre)}).toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_servidor = std::make_unique<ServidorReiniciable>();
        QVERIFY2(m_servidor->enMarcha(), "no arrancó el servidor de la prueba");
        m_empresa = m_servidor->destino(QStringLiteral("empresa"));
        // CrearBaseServidor runs first, as the argument: its result is what PrepararUsuarioLectura
        // works on.
        PrepararUsuarioLectura(CrearBaseServidor(m_empresa));
    }

    void init()
    {
        // A case that fails between detener and iniciar leaves the server stopped; starting it
        // here keeps that failure from spreading to the cases after it.
        if (!m_servidor->enMarcha())
            QVERIFY(m_servidor->iniciar());
        const BaseDatos bd = abrir();
        // Leaves bank 1, "UNO", as the single row before each case and each data row. The counts
        // of 1 and 2 expected below rest on this.
        bd.ejecutar(QStringLiteral("delete from bancos"));
        bd.ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (1, 'UNO')"));
    }

    void cleanupTestCase() { m_servidor.reset(); }

    // Each way a statement reaches the server works again after the restart,
    // on the same connection, with the session's settings as they were.
    void sentenciaTrasReinicio_data()
    {
        QTest::addColumn<Sentencia>("sentencia");
        QTest::newRow("ejecutar sin valores") << Sentencia::EjecutarSinValores;
        QTest::newRow("ejecutar con valores") << Sentencia::EjecutarConValores;
        QTest::newRow("escalar") << Sentencia::Escalar;
        QTest::newRow("lectura completa") << Sentencia::Completa;
        QTest::newRow("compilada por conexion") << Sentencia::PorConexion;
        QTest::newRow("por cursor en otra conexion") << Sentencia::PorCursor;
        QTest::newRow("unidad de trabajo") << Sentencia::Unidad;
        QTest::newRow("conexion de solo lectura") << Sentencia::Lectura;
        QTest::newRow("otra conexion devuelta") << Sentencia::OtraConexion;
    }

    void sentenciaTrasReinicio()
    {
        QFETCH(Sentencia, sentencia);
        const BaseDatos bd = abrir();
        // Set before the restart to a value unlikely to be a default: reading it back afterwards
        // shows that the setting was applied again to the new server session.
        bd.fijarEsperaBloqueo(4321);
        // The first run uses the connection while the server is still up, so the run after the
        // restart starts from a connection already in use and not from a fresh one.
        QCOMPARE(correr(bd, sentencia), 1);
        QVERIFY(m_servidor->reiniciar());
        try {
            QCOMPARE(correr(bd, sentencia), 1);
        } catch (const ErrorVeltrano &e) {
            // Puts the description, the number and the engine's text in the failure, so a kind
            // that does not recover shows why.
            QFAIL(qPrintable(QStringLiteral("%1 %2 [%3]").arg(e.descripcion()).arg(e.numero()).arg(e.textoMotor())));
        }
        // The session's own settings came back with it.
        QCOMPARE(ajuste(bd, "lock_timeout"), QStringLiteral("4321ms"));
        QCOMPARE(ajuste(bd, "standard_conforming_strings"), QStringLiteral("on"));
        QCOMPARE(ajuste(bd, "DateStyle"), QStringLiteral("ISO, MDY"));
        // And the read-only connection still only reads.
        const BaseDatos lectura = bd.conexionDeLectura();
        QCOMPARE(ajuste(lectura, "default_transaction_read_only"), QStringLiteral("on"));
        // The setting alone could be reported and not enforced, so a real delete is tried too; the
        // count that follows, read through bd, shows that the bank is still there.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, lectura.ejecutar(QStringLiteral("delete from bancos")));
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from bancos")).toInt(), 1);
    }

    // A unit whose connection the restart cut is refused whole, with one
    // message that says so, at each later statement of it; nothing of it was
    // written, and the connection works again once it is over.
    void unidadCortada_data()
    {
        QTest::addColumn<bool>("confirmar");
        QTest::newRow("otra sentencia") << false;
        QTest::newRow("al confirmar") << true;
    }

    void unidadCortada()
    {
        QFETCH(bool, confirmar);
        const BaseDatos bd = abrir();
        QStringList mensajes;
        try {
            UnidadDeTrabajo u(bd);
            // Leaves unconfirmed work in the unit before the cut. The server discards it when the
            // session ends, so bank 2 must not appear later.
            bd.ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, ?)"),
                        {2, QStringLiteral("DOS")});
            QVERIFY(m_servidor->reiniciar());
            // With confirmar true nothing is sent between the restart and the confirmation, so
            // confirmar itself has to find out that the connection was cut.
            if (!confirmar) {
                try {
                    bd.ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, ?)"),
                                {3, QStringLiteral("TRES")});
                } catch (const ErrorVeltrano &e) {
                    // Catching the error here lets the case go on inside the same unit, as a
                    // caller that swallowed it would. The next statement must be refused too, not
                    // run alone on a new connection.
                    mensajes << e.descripcion();
                }
                // Whatever else the save tries before it gives up.
                try {
                    bd.escalar(QStringLiteral("select count(*) from bancos"));
                } catch (const ErrorVeltrano &e) {
                    mensajes << e.descripcion();
                }
            }
            // Must throw even after the earlier errors were caught; if it returned, the next line
            // would fail the case.
            u.confirmar();
            QFAIL("la unidad cortada se confirmó");
        } catch (const ErrorVeltrano &e) {
            mensajes << e.descripcion();
        }
        for (const QString &m : std::as_const(mensajes))
            QCOMPARE(m, kCortada);
        // One message when confirmar is the first to notice, three otherwise: the insert, the
        // count and confirmar. A statement that went through quietly would leave the list short.
        QCOMPARE(mensajes.size(), confirmar ? 1 : 3);
        // The try block has ended and u with it, so this count runs outside the cut unit. It finds
        // just bank 1: the insert of 2 was lost and that of 3 refused.
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from bancos")).toInt(), 1);
        // Uses number 2 again on the same bd: the new unit works, and one row plus this one makes
        // 2.
        UnidadDeTrabajo u(bd);
        bd.ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, ?)"), {2, QStringLiteral("DOS")});
        u.confirmar();
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from bancos")).toInt(), 2);
    }

    // While the server is down a statement says so in Spanish, each time; once
    // it is up again the same connection works.
    void servidorApagado()
    {
        const BaseDatos bd = abrir();
        // Uses the connection once while the server is up, so the failures below come from a
        // connection that had already worked.
        QCOMPARE(correr(bd, Sentencia::Escalar), 1);
        QVERIFY(m_servidor->detener());
        // The second round starts from a connection that has already failed once, and it must give
        // the same message instead of some other error.
        for (int vez = 0; vez < 2; ++vez) {
            try {
                correr(bd, Sentencia::Unidad);
                QFAIL("sin servidor la sentencia no puede correr");
            } catch (const ErrorVeltrano &e) {
                // Just the beginning is compared, which leaves the rest of the message free to
                // vary.
                QVERIFY2(e.descripcion().startsWith(QStringLiteral("No se pudo conectar con el servidor de la base de "
                                                                   "datos")),
                         qPrintable(e.descripcion()));
                QVERIFY(e.numero() != 0);
            }
        }
        QVERIFY(m_servidor->iniciar());
        // No new abrir here: the bd that failed twice has to recover by itself, and its read-only
        // connection has to work as well.
        QCOMPARE(correr(bd, Sentencia::Unidad), 1);
        QCOMPARE(correr(bd, Sentencia::Lectura), 1);
    }

    // The driver's own texts of a lost or missing connection, in Spanish with
    // their number.
    void textosDelControlador_data()
    {
        QTest::addColumn<QString>("texto");
        // The SQLSTATE, empty in the rows where the client library noticed the loss itself and the
        // server sent no code. Those rows can be recognised by their text alone.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descripcion");
        const QString perdida = QStringLiteral("Se perdió la conexión con el servidor de la base de datos: revise que "
                                               "esté encendido y vuelva a intentarlo");
        QTest::newRow("sin conexion") << QStringLiteral("no connection to the server\n") << QString() << perdida;
        QTest::newRow("cerrada por el servidor")
            << QStringLiteral("server closed the connection unexpectedly\n\tThis probably means the server "
                              "terminated abnormally\n\tbefore or while processing the request.\n")
            << QString() << perdida;
        QTest::newRow("terminada por el administrador")
            << QStringLiteral("FATAL:  terminating connection due to administrator command\n")
            << QStringLiteral("57P01") << perdida;
        QTest::newRow("no se pudo enviar")
            << QStringLiteral("could not send data to server: Broken pipe\n") << QString() << perdida;
        QTest::newRow("no se pudo recibir")
            << QStringLiteral("could not receive data from server: Connection reset by peer\n") << QString() << perdida;
    }

    void textosDelControlador()
    {
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QFETCH(QString, descripcion);
        // Each row has type StatementError and the same driver text, as an ordinary failed
        // statement could, so neither of them reveals that the connection was lost.
        const ErrorVeltrano e = ErrorDeBaseDatos(
            QSqlError(QStringLiteral("QPSQL: Unable to create query"), texto, QSqlError::StatementError, codigo));
        QCOMPARE(e.descripcion(), descripcion);
        // The same number is expected in each row here and in errorSinTextoDelServidor, so the
        // description is what tells these errors apart.
        QCOMPARE(e.numero(), -2147467259);
    }

    // A driver error without the server's words (the driver refused before
    // asking the server) says what failed in Spanish, never the driver's
    // English alone nor nothing.
    void errorSinTextoDelServidor_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("transaccion") << int(QSqlError::TransactionError)
                                     << QStringLiteral("La base de datos no pudo iniciar o terminar la operación");
        QTest::newRow("conexion") << int(QSqlError::ConnectionError)
                                  << QStringLiteral("No se pudo conectar con el servidor de la base de datos: revise "
                                                    "que esté encendido y que su dirección y puerto sean correctos");
        QTest::newRow("sentencia") << int(QSqlError::StatementError)
                                   << QStringLiteral("La base de datos no pudo ejecutar la sentencia");
    }

    void errorSinTextoDelServidor()
    {
        QFETCH(int, tipo);
        QFETCH(QString, descripcion);
        // The driver text speaks of a transaction in each row and the database text is empty, so
        // the error type is what must choose the description. The "conexion" row, for example, has
        // to ignore the word "transaction".
        const ErrorVeltrano e = ErrorDeBaseDatos(
            QSqlError(QStringLiteral("QPSQL: Unable to begin transaction"), QString(), QSqlError::ErrorType(tipo)));
        QCOMPARE(e.descripcion(), descripcion);
        QCOMPARE(e.numero(), -2147467259);
    }
};

VELTRANO_PRUEBA(TstReconexion)
#include "tst_reconexion.moc"
