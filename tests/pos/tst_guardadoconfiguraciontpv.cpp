// The terminal settings window's rules and its save, on both database kinds:
// what an edit leaves in each grid column, what a user's row shows, whose rows
// a save writes, the rows it writes (all or none), and two workstations
// saving one user's settings at once.
#include "platform/db/cadenaado.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/configuraciontpv/guardadoconfiguraciontpv.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

// The window's texts with series `serie` in the three sets, a few fields
// and lines filled.
TextosConfiguracionTpv textosPrueba(const QString &serie)
{
    TextosConfiguracionTpv t;
    // The first four boxes hold different numbers, so a save or a load that swaps two of them is
    // caught when guardarFilas reads them back as 3, 2, 7 and 4.
    t.datos = {"3", "2", "7", "4", "S", "N", "N", "S", "N", "S"};
    // Sets 1, 2 and 3 are the ticket, the note and the quotation. Column 2 takes the set's own
    // number, so one set's values written to another would show: the note must read back 2 there.
    for (int f = 1; f <= 3; ++f) {
        t.celdas[f][1] = serie;
        t.celdas[f][2] = QString::number(f);
        t.celdas[f][3] = "0";
        t.celdas[f][4] = "1";
        t.celdas[f][5] = "2";
        t.celdas[f][6] = "S";
        t.celdas[f][7] = "N";
        t.celdas[f][8] = "5";
        t.celdas[f][9] = "3";
        t.celdas[f][10] = "S";
        // The outer spaces and quotes are there to be cleaned: this printer name reads back as
        // "CAJA A", while the line in column 13 keeps both.
        t.celdas[f][11] = " CAJA 'A' ";
        t.celdas[f][12] = "COPIAS";
    }
    t.celdas[1][13] = " Gracias, 'amigo' ";
    t.celdas[3][30] = "fin de cotización";
    return t;
}

} // namespace

// The tests work on one session at a time. The small readers query the table directly, so what a
// save stored can be checked apart from the load that normally reads it.
class TstGuardadoConfiguracionTpv : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Valid only between init() and cleanup(), while m_sesion holds a session.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    int filas(const QString &usuario) const
    {
        return ValorDe(bd(), QStringLiteral("select count(*) from configurar where usuario = ?"), {usuario}).toInt();
    }

    QVariant columna(const QString &usuario, const QString &nombre) const
    {
        // A column name cannot be a bound value, so it is put into the statement's text; the names
        // come from literals in the tests. The user is bound.
        return ValorDe(bd(), QStringLiteral("select %1 from configurar where usuario = ?").arg(nombre), {usuario});
    }

    ConfiguracionTpv cargar(const QString &usuario) const
    {
        ConfiguracionTpv t;
        // QVERIFY leaves its function with a plain return, which a function that returns a value
        // does not allow, hence the lambda. A failed load marks the test as failed, and the caller
        // still gets a default configuration.
        [&] { QVERIFY(CargarConfiguracionTpv(bd(), usuario, QStringLiteral("R"), t)); }();
        return t;
    }

    void filaAnterior(const QString &usuario)
    {
        // Both values differ from those of textosPrueba ("VIEJA" against "B", 1 against 3), so a
        // row that was not updated, or one that was rolled back, can be recognised.
        InsertarFilaValida(bd(), QStringLiteral("configurar"),
                           {{"usuario", usuario}, {"ticketserie", "VIEJA"}, {"pantallapordefaultentpv", 1}});
    }

    // An insert of JUAN's row that the database refuses.
    void rechazarFilaDeJuan()
    {
        QSqlQuery q(bd().qt());
        if (bd().esServidor()) {
            // The server's trigger can only call a function, so the function has to exist before
            // the trigger is created.
            QVERIFY(q.exec(QStringLiteral("create or replace function falla() returns trigger language plpgsql as "
                                          "$$ begin raise exception 'falla de prueba'; end $$")));
            // The condition limits the refusal to JUAN, so a save that also covers PEPE gets as
            // far as writing PEPE's row.
            QVERIFY(q.exec(QStringLiteral("create trigger falla before insert on configurar for each row "
                                          "when (new.usuario = 'JUAN') execute function falla()")));
        } else {
            // On this kind abort undoes just the failing statement and leaves the transaction
            // open, so PEPE's earlier update disappears only if the save itself rolls back.
            QVERIFY(
                q.exec(QStringLiteral("create trigger falla before insert on configurar "
                                      "when new.usuario = 'JUAN' begin select raise(abort, 'falla de prueba'); end")));
        }
    }

private Q_SLOTS:
    void init() { m_sesion = std::make_unique<SesionPrueba>(); }
    // Without this the next init() would build its new session before the old one is destroyed,
    // since the assignment comes after the construction.
    void cleanup() { m_sesion.reset(); }
    void cleanupTestCase() { instalarUi(nullptr); }

    // What an edit (or a paste) leaves in a cell of the print-set grid.
    void textoEditado_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("texto");
        // The series in the same set as the edited cell; copies and flags depend on it.
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("esperado");
        // Quotes and the degree sign are dropped, the outer spaces trimmed and the letters raised:
        // " a'b° " leaves "AB".
        QTest::newRow("serie-limpia-en-mayusculas") << 1 << " a'b° "
                                                    << ""
                                                    << "AB";
        QTest::newRow("serie-de-mas-de-10") << 1 << "abcdefghijkl"
                                            << ""
                                            << "ABCDEFGHIJ";
        QTest::newRow("copias-con-serie") << 3 << "3"
                                          << "A"
                                          << "3";
        // Without a series the set is unused, so a valid number of copies is emptied rather than
        // kept.
        QTest::newRow("copias-sin-serie") << 3 << "3"
                                          << ""
                                          << "";
        // Text that is no number counts as 0 when the set has a series.
        QTest::newRow("letra-en-copias") << 3 << "x"
                                         << "A"
                                         << "0";
        QTest::newRow("formato-cortado-a-1") << 4 << "12"
                                             << "A"
                                             << "1";
        QTest::newRow("bandera-con-serie") << 6 << "s"
                                           << "A"
                                           << "S";
        QTest::newRow("bandera-sin-serie") << 7 << "S"
                                           << ""
                                           << "";
        // Margins do not depend on the series and may be negative; "-1" is already at the limit of
        // two characters.
        QTest::newRow("margen-sin-cambio") << 8 << "-1"
                                           << ""
                                           << "-1";
        QTest::newRow("margen-cortado-a-2") << 9 << "123"
                                            << "A"
                                            << "12";
        QTest::newRow("cajon-una-letra") << 10 << "SI"
                                         << "A"
                                         << "S";
        // The edit leaves a printer name alone; its cleaning shows up later, when a stored row is
        // displayed or loaded.
        QTest::newRow("impresora-sin-cambio") << 11 << " Caja 'A' "
                                              << "A"
                                              << " Caja 'A' ";
        QTest::newRow("encabezado-tal-cual") << 13 << " 'hola' ° "
                                             << ""
                                             << " 'hola' ° ";
        QTest::newRow("pie-de-mas-de-40")
            << 30 << QString(45, QLatin1Char('x')) << "A" << QString(40, QLatin1Char('x'));
    }

    void textoEditado()
    {
        QFETCH(int, columna);
        QFETCH(QString, texto);
        QFETCH(QString, serie);
        QFETCH(QString, esperado);
        QCOMPARE(TextoEditadoConfiguracionTpv(columna, texto, serie), esperado);
    }

    // Whose rows a save writes.
    void usuariosAGuardar_data()
    {
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QList<bool>>("marcados"); // over ANA, LUIS, PEPE, ADMINISTRADOR
        QTest::addColumn<QStringList>("esperados");
        // With the administrator shown, the marks on ANA and LUIS are ignored.
        QTest::newRow("administrador-solo-el-suyo")
            << "ADMINISTRADOR" << QList<bool>{true, true, false, true} << QStringList{"ADMINISTRADOR"};
        // The result follows the order of the user list, so LUIS, though shown, comes second and
        // not first.
        QTest::newRow("mostrado-y-dos-marcados")
            << "LUIS" << QList<bool>{true, false, true, false} << QStringList{"ANA", "LUIS", "PEPE"};
        // ANA is both shown and marked, and must still appear once.
        QTest::newRow("mostrado-entre-los-marcados")
            << "ANA" << QList<bool>{true, false, true, false} << QStringList{"ANA", "PEPE"};
        QTest::newRow("nadie-marcado") << "PEPE" << QList<bool>{false, false, false, false} << QStringList{"PEPE"};
        QTest::newRow("administrador-marcado-con-otro")
            << "PEPE" << QList<bool>{false, false, false, true} << QStringList{"PEPE", "ADMINISTRADOR"};
    }

    void usuariosAGuardar()
    {
        QFETCH(QString, mostrado);
        QFETCH(QList<bool>, marcados);
        QFETCH(QStringList, esperados);
        // Marks and names are matched by position, so both lists need the same order and length.
        QCOMPARE(UsuariosAGuardarTpv(mostrado, {"ANA", "LUIS", "PEPE", "ADMINISTRADOR"}, marcados), esperados);
    }

    // The users in name order, each once, the administrator last, also when
    // the table holds a user of that name.
    void usuarios()
    {
        // By name alone ADMINISTRADOR would come before ANA, so finding it last, and once, proves
        // that it is placed apart from the sorted users.
        for (const char *u : {"ZETA", "ADMINISTRADOR", "ANA"})
            InsertarFilaValida(bd(), QStringLiteral("usuarios"), {{"usuario", u}});
        QCOMPARE(UsuariosConfiguracionTpv(bd()), (QStringList{"ANA", "ZETA", "ADMINISTRADOR"}));
    }

    // A user's row as the window shows it: numbers as numbers, texts
    // cleaned, lines as stored; a set without a series shows nothing.
    void mostrarFila()
    {
        // The row mixes the awkward cases: a null number, a flag that is just a quote, a null
        // line, and a note set with an empty series but with other columns filled.
        InsertarFilaValida(bd(), QStringLiteral("configurar"),
                           {{"usuario", "PEPE"},
                            {"pantallapordefaultentpv", 3},
                            {"clientepordefaultentpv", QVariant(QMetaType(QMetaType::Int))},
                            {"agenteautilizarparaesteusuario", 12},
                            {"mostrarventasdeldiaentpv", "'"},
                            {"ticketserie", "t1"},
                            {"ticketimpresionesencopia", 2},
                            {"ticketimpresoraoriginal", " EPSON 'X' "},
                            {"ticketenc1", " 'Hola' "},
                            {"ticketpie9", QVariant(QMetaType(QMetaType::QString))},
                            {"notaserie", ""},
                            {"notaimpresionesenoriginal", 4},
                            {"notaenc3", "queda oculto"},
                            {"cotizacionserie", "C"}});
        const std::optional<QVariantMap> fila = LeerFilaConfigurar(bd(), QStringLiteral("PEPE"));
        QVERIFY(fila);
        QVERIFY(!LeerFilaConfigurar(bd(), QStringLiteral("OTRO")));
        TextosConfiguracionTpv t;
        // Old text in a set that must go blank and in a ticket line the row gives no text: showing
        // a row has to overwrite what the previous user left.
        t.celdas[2][5] = "antes";
        t.celdas[1][20] = "antes";

        MostrarFilaConfigurar(*fila, t);

        QCOMPARE(t.datos[0], QStringLiteral("3"));
        // A null number shows as "0", not as an empty box.
        QCOMPARE(t.datos[2], QStringLiteral("0"));
        QCOMPARE(t.datos[3], QStringLiteral("12"));
        QCOMPARE(t.datos[4], QString());
        // The stored series keeps its case here; only an edit raises it to capitals.
        QCOMPARE(t.celdas[1][1], QStringLiteral("t1"));
        QCOMPARE(t.celdas[1][3], QStringLiteral("2"));
        QCOMPARE(t.celdas[1][11], QStringLiteral("EPSON X"));
        QCOMPARE(t.celdas[1][13], QStringLiteral(" 'Hola' "));
        QCOMPARE(t.celdas[1][20], QString());
        QCOMPARE(t.celdas[1][30], QString());
        // The stored 4 copies and "queda oculto" must not show either, because the note's series
        // is empty.
        for (int c = 1; c <= 30; ++c)
            QVERIFY2(t.celdas[2][c].isEmpty(), qPrintable(QString::number(c)));
        QCOMPARE(t.celdas[3][1], QStringLiteral("C"));
        // Unlike the note, a set with a series shows "0" for a number without a value.
        QCOMPARE(t.celdas[3][2], QStringLiteral("0"));
    }

    // A column missing from the row: the others show, the missing one keeps
    // its text, and the failure names it.
    void columnaFaltante()
    {
        QVariantMap fila;
        fila.insert(QStringLiteral("pantallapordefaultentpv"), 2);
        fila.insert(QStringLiteral("ticketserie"), QStringLiteral("T"));
        TextosConfiguracionTpv t;
        t.datos[1] = "antes";
        try {
            MostrarFilaConfigurar(fila, t);
            QFAIL("a missing column must fail");
        } catch (const ErrorVeltrano &e) {
            // The message uses the field's mixed-case name, though the row's keys are in lower
            // case.
            QVERIFY(e.descripcion().contains(QStringLiteral("PantallaDeCobroEnTpv")));
        }
        QCOMPARE(t.datos[0], QStringLiteral("2"));
        QCOMPARE(t.datos[1], QStringLiteral("antes"));
        // The series comes after the missing column, so the failure must wait until the remaining
        // columns have been shown.
        QCOMPARE(t.celdas[1][1], QStringLiteral("T"));
    }

    // A user with a row is updated, one without gets a new row: every column
    // from the window, the empty lines as empty texts; the load reads back
    // what was saved.
    void guardarFilas()
    {
        // Only PEPE has a row beforehand, so one call goes through both the update and the insert.
        filaAnterior(QStringLiteral("PEPE"));
        const TextosConfiguracionTpv t = textosPrueba(QStringLiteral("B"));

        GuardarConfiguracionTpv(bd(), {"PEPE", "JUAN"}, t);

        for (const QString &usuario : QStringList{QStringLiteral("PEPE"), QStringLiteral("JUAN")}) {
            QCOMPARE(filas(usuario), 1);
            const ConfiguracionTpv c = cargar(usuario);
            QCOMPARE(c.PantallaPorDefaultEnTpv, 3);
            QCOMPARE(c.PantallaDeCobroEnTpv, 2);
            QCOMPARE(c.ClientePorDefaultEnTpv, 7);
            QCOMPARE(c.AgenteAUtilizarParaEsteUsuario, 4);
            QCOMPARE(c.MostrarVentasDelDiaEnTpv, QStringLiteral("S"));
            QCOMPARE(c.PermitirCorteDeCaja, QStringLiteral("N"));
            QCOMPARE(c.PermitirModificarDescuentoEnTpv, QStringLiteral("S"));
            QCOMPARE(c.EntrarDirectamenteATpv, QStringLiteral("S"));
            QCOMPARE(c.Ticket.Serie, QStringLiteral("B"));
            QCOMPARE(c.Nota.ImpresionesEnOriginal, 2);
            QCOMPARE(c.Cotizacion.FormatoCopia, 2);
            QCOMPARE(c.Nota.ImprimirEnZonas, QStringLiteral("S"));
            QCOMPARE(c.Cotizacion.ImprimirEnZonas, QStringLiteral("S"));
            QCOMPARE(c.Ticket.RMS, 5);
            QCOMPARE(c.Ticket.ImpresoraOriginal, QStringLiteral("CAJA A"));
            QCOMPARE(c.Ticket.Encabezado[1], QStringLiteral(" Gracias, 'amigo' "));
            QCOMPARE(c.Cotizacion.Pie[9], QStringLiteral("fin de cotización"));
            // Read straight from the table, because the loaded configuration could not tell a null
            // from an empty text.
            const QVariant vacia = columna(usuario, QStringLiteral("notaenc5"));
            QVERIFY(!vacia.isNull());
            QCOMPARE(vacia.toString(), QString());
        }
    }

    // A failure at the second row leaves none written: the first user's row
    // keeps its old values.
    void falloEnLaSegundaFila()
    {
        filaAnterior(QStringLiteral("PEPE"));
        rechazarFilaDeJuan();

        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano,
                                 GuardarConfiguracionTpv(bd(), {"PEPE", "JUAN"}, textosPrueba(QStringLiteral("B"))));

        // The old series proves that PEPE's update was undone together with JUAN's refused insert.
        QCOMPARE(columna(QStringLiteral("PEPE"), QStringLiteral("ticketserie")).toString(), QStringLiteral("VIEJA"));
        QCOMPARE(filas(QStringLiteral("JUAN")), 0);
    }

    // A number that its column cannot hold stops the save before it writes.
    void numeroFueraDeRango_data()
    {
        QTest::addColumn<int>("caja"); // -1: the grid's copies of the ticket set
        QTest::addColumn<QString>("texto");
        // 16 bits end at 32767 and 32 bits at 2147483647, so each text is a valid number that is
        // merely too large for its column.
        QTest::newRow("pantalla-de-16-bits") << 0 << "40000";
        QTest::newRow("cliente-de-32-bits") << 2 << "3000000000";
        QTest::newRow("copias-de-16-bits") << -1 << "99999";
    }

    void numeroFueraDeRango()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        TextosConfiguracionTpv t = textosPrueba(QStringLiteral("B"));
        if (caja >= 0)
            t.datos[caja] = texto;
        else
            t.celdas[1][3] = texto;
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, GuardarConfiguracionTpv(bd(), {"PEPE"}, t));
        QCOMPARE(filas(QStringLiteral("PEPE")), 0);
    }

    // Two workstations save one user at once: the second waits for the
    // first and updates the row it added, never adding a second one; the
    // last save wins.
    void dosEstacionesUnUsuario()
    {
        const DestinoConexion destino = bd().destino();
        QString error;
        // Declared outside the block, so that it can be joined after the first unit of work has
        // ended.
        std::thread otra;
        {
            // This outer unit keeps the first save uncommitted until confirmar(), which is what
            // makes the second one wait.
            UnidadDeTrabajo primera(bd());
            GuardarConfiguracionTpv(bd(), {"PEPE"}, textosPrueba(QStringLiteral("A")));
            otra = std::thread([&] {
                try {
                    // Qt allows a connection to be used only in the thread that opened it, so the
                    // second station opens its own from the copied destination.
                    const BaseDatos propia = BaseDatos::abrir(destino);
                    GuardarConfiguracionTpv(propia, {"PEPE"}, textosPrueba(QStringLiteral("B")));
                } catch (const ErrorVeltrano &e) {
                    // An exception that left the thread's function would end the whole program, so
                    // the failure is carried out as text.
                    error = e.descripcion() + QLatin1Char(' ') + e.textoMotor();
                }
            });
            // The second one reaches its lock while the first holds it.
            QThread::msleep(300);
            // The commit has to come before the join: joining first would wait for a thread that
            // is itself waiting for this lock.
            primera.confirmar();
        }
        // After the join, error can be read without a race. A check placed earlier could return
        // with the thread still joinable, and its destructor would end the program.
        otra.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(filas(QStringLiteral("PEPE")), 1);
        QCOMPARE(columna(QStringLiteral("PEPE"), QStringLiteral("ticketserie")).toString(), QStringLiteral("B"));
    }
};

VELTRANO_PRUEBA(TstGuardadoConfiguracionTpv)
#include "tst_guardadoconfiguraciontpv.moc"
