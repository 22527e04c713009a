// Numbering, lookups and the server date on a real company database of the
// kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/numeracion.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"

#include "registropruebas.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>

#include <QtTest>

#include <thread>

namespace {

// "folio-serie", the document key.
void agregarRemision(const BaseDatos &bd, const QString &serie, int folio)
{
    // Folio 7 of series A gets the key "7-A". The key differs for each pair, so rows of different
    // series can share a folio.
    InsertarFilaValida(
        bd, QStringLiteral("remisiones"),
        {{"remision", QStringLiteral("%1-%2").arg(folio).arg(serie)}, {"serie", serie}, {"folio", folio}});
}

// Runs a statement with its bound values and gives the first column as text. The result is sorted
// because the order of the rows is not fixed without an "order by"; the expected lists must
// therefore be written in sorted order.
QStringList leer(const BaseDatos &bd, const SentenciaSql &s)
{
    Consulta c(bd, s.texto);
    c.enlazar(s.valores).ejecutar();
    QStringList r;
    while (c.siguiente())
        r << c.valor(0).toString();
    r.sort();
    return r;
}

} // namespace

// Each test method creates its own BasePrueba, so numbers and counts start from known rows and no
// test depends on another. Where the two kinds of database differ, the test asks esServidor() and
// branches or skips.
class TstNumeracion : public QObject
{
    Q_OBJECT

private Q_SLOTS:

    void siguienteNumero_data()
    {
        QTest::addColumn<QStringList>("folios"); // "serie:folio" of the rows there
        QTest::addColumn<QString>("serie");      // empty: no filter
        QTest::addColumn<int>("esperado");
        const QStringList sieteEnA = {"A:1", "A:2", "A:3", "A:4", "A:5", "A:6", "A:7"};
        // Series B has no rows, so it starts at 1 even though series A has reached 7.
        QTest::newRow("serie_sin_folios") << sieteEnA << "B" << 1;
        // The next number is the highest plus one, 9 + 1 = 10; the gap between 3 and 9 is not
        // filled with 4, and series A does not count.
        QTest::newRow("mayor_mas_uno_sin_llenar_huecos") << (sieteEnA + QStringList{"B:3", "B:9"}) << "B" << 10;
        QTest::newRow("sin_filtro_toda_la_tabla") << (sieteEnA + QStringList{"B:9"}) << "" << 10;
        QTest::newRow("tabla_vacia") << QStringList() << "" << 1;
        // The apostrophe would end a text literal, so the series must reach the statement as a
        // bound value. The answer is 4 + 1 = 5, not 9, which would mean that the filter was lost.
        QTest::newRow("serie_con_apostrofo") << QStringList{"X'Y:4", "A:8"} << "X'Y" << 5;
    }

    void siguienteNumero()
    {
        QFETCH(QStringList, folios);
        QFETCH(QString, serie);
        QFETCH(int, esperado);
        BasePrueba p;
        // "A:7" is split at the colon into series "A" and folio 7, so a series in this table
        // cannot contain a colon.
        for (const QString &f : folios)
            agregarRemision(p.bd(), f.section(QLatin1Char(':'), 0, 0), f.section(QLatin1Char(':'), 1).toInt());
        // An empty series selects the call without a filter column, which looks at the whole
        // table; it is not a search for rows whose series is empty.
        const qint32 n = serie.isEmpty() ? SiguienteNumero(p.bd(), "folio", "remisiones")
                                         : SiguienteNumero(p.bd(), "folio", "remisiones", "serie", serie);
        QCOMPARE(n, esperado);
    }

    void siguienteNumeroCatalogosYBancos()
    {
        BasePrueba p;
        QCOMPARE(SiguienteNumero(p.bd(), "numero", "clientes"), 1);
        InsertarFilaValida(p.bd(), "cxp", {{"pago", "1-A"}, {"banco", 2}, {"cheque", 40}});
        InsertarFilaValida(p.bd(), "cxp", {{"pago", "2-A"}, {"banco", 3}, {"cheque", 70}});
        // The filter also takes a number: bank 2 has cheque 40, so the next is 41, not the 71 that
        // the whole table would give. Bank 9 has no cheques and starts at 1.
        QCOMPARE(SiguienteNumero(p.bd(), "cheque", "cxp", "banco", 2), 41);
        QCOMPARE(SiguienteNumero(p.bd(), "cheque", "cxp", "banco", 9), 1);
    }

    void existeFolio_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<int>("folio");
        QTest::addColumn<bool>("existe");
        // Series and folio must match together: B with 7 and A with 8 each share one half with a
        // stored row and still do not exist.
        QTest::newRow("misma_serie_y_folio") << "A" << 7 << true;
        QTest::newRow("otra_serie") << "B" << 7 << false;
        QTest::newRow("otro_folio") << "A" << 8 << false;
        QTest::newRow("serie_con_apostrofo") << "X'Y" << 1 << true;
    }

    void existeFolio()
    {
        QFETCH(QString, serie);
        QFETCH(int, folio);
        QFETCH(bool, existe);
        BasePrueba p;
        InsertarFilaValida(p.bd(), "facturas", {{"factura", "7A"}, {"serie", "A"}, {"folio", 7}});
        // The apostrophe is stored as part of the series, so finding this row depends on the value
        // being bound, both when it is written and when it is looked up.
        InsertarFilaValida(p.bd(), "facturas", {{"factura", "1X'Y"}, {"serie", "X'Y"}, {"folio", 1}});
        QCOMPARE(ExisteFolio(p.bd(), "facturas", serie, folio), existe);
    }

    void clienteEnJuridico_data()
    {
        QTest::addColumn<QString>("juridico");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("en_juridico") << "S" << 5 << true;
        QTest::newRow("no") << "N" << 5 << false;
        QTest::newRow("vacio") << "" << 5 << false;
        // A client that is not there answers false like one that is not marked; it is not treated
        // as a failed check.
        QTest::newRow("cliente_inexistente") << "S" << 6 << false;
    }

    void clienteEnJuridico()
    {
        QFETCH(QString, juridico);
        QFETCH(int, numero);
        QFETCH(bool, esperado);
        BasePrueba p;
        InsertarFilaValida(p.bd(), "clientes", {{"numero", 5}, {"juridico", juridico}});
        QCOMPARE(ClienteEnJuridico(p.bd(), numero), esperado);
    }

    // A check that could not run throws, and the save around it does not land.
    void fallaDetieneGuardado_data()
    {
        // The name picks the call that the save makes in the test below; a name that matches none
        // of its branches would run the FechaServidor case.
        QTest::addColumn<QString>("rutina");
        QTest::newRow("SiguienteNumero_tabla_inexistente") << "SiguienteNumero";
        QTest::newRow("SiguienteNumero_desbordamiento") << "Desbordamiento";
        QTest::newRow("ExisteFolio_tabla_inexistente") << "ExisteFolio";
        QTest::newRow("ClienteEnJuridico_sin_tabla") << "ClienteEnJuridico";
        QTest::newRow("FechaServidor_transaccion_abortada") << "FechaServidor";
    }

    void fallaDetieneGuardado()
    {
        QFETCH(QString, rutina);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        if (rutina == "FechaServidor" && !bd.esServidor())
            QSKIP("the file kind reads the workstation's clock");
        if (rutina == "ClienteEnJuridico")
            // A statement the server cannot prepare: run as it stands.
            QVERIFY(QSqlQuery(bd.qt()).exec("drop table clientes"));
        // The highest folio is already the greatest qint32, so the next one does not fit. The call
        // has to throw instead of wrapping round to a negative number.
        if (rutina == "Desbordamiento")
            agregarRemision(bd, "A", 2147483647);
        // The save in miniature: a row goes in first, then the check runs, then the unit is
        // confirmed. A check that throws leaves the lambda before confirmar, and the unit is
        // destroyed unconfirmed.
        auto guardar = [&] {
            UnidadDeTrabajo unidad(bd);
            InsertarFilaValida(bd, "bancos", {{"numero", 1}});
            if (rutina == "SiguienteNumero")
                SiguienteNumero(bd, "folio", "no_existe", "serie", "A");
            else if (rutina == "Desbordamiento")
                SiguienteNumero(bd, "folio", "remisiones", "serie", "A");
            else if (rutina == "ExisteFolio")
                ExisteFolio(bd, "no_existe", "A", 1);
            else if (rutina == "ClienteEnJuridico")
                ClienteEnJuridico(bd, 1);
            else {
                // On the server a failed statement aborts the transaction: every
                // later read fails until it is rolled back.
                try {
                    // This first error is swallowed on purpose; the one that must come out of
                    // guardar is that of FechaServidor, which finds the transaction already
                    // aborted.
                    bd.ejecutar("select * from no_existe");
                } catch (const ErrorVeltrano &) {
                }
                FechaServidor(bd, false);
            }
            unidad.confirmar();
        };
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, guardar());
        // The bank row was written before the failure, so a count of 0 proves that the whole unit
        // was undone and not just the last statement.
        QCOMPARE(bd.escalar("select count(*) from bancos").toInt(), 0);
    }

    // Table and column names reach the statement text only when they are plain
    // names: a crafted one is refused before anything runs.
    void nombresNoPlanosRechazados_data()
    {
        QTest::addColumn<QString>("rutina");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        // The text closes the bracket around a quoted name and goes on with a second statement.
        // Placed unchecked in the text, it would drop the table that the test counts afterwards.
        const QString borra = QStringLiteral("remisiones]; drop table [remisiones]; --");
        QTest::newRow("SiguienteNumero_tabla") << "SiguienteNumero" << borra << "folio";
        QTest::newRow("SiguienteNumero_columna") << "SiguienteNumero"
                                                 << "remisiones"
                                                 << "folio]) from [remisiones]; drop table [remisiones]; --";
        QTest::newRow("SiguienteNumero_filtro") << "SiguienteNumeroFiltro"
                                                << "remisiones"
                                                << "serie] = 'A'; drop table [remisiones]; --";
        QTest::newRow("ExisteFolio_tabla") << "ExisteFolio" << borra << "";
        // BorrarPartidas takes the document's name, not that of its lines table, so the crafted
        // part has to be refused in that name too.
        QTest::newRow("BorrarPartidas_documento") << "BorrarPartidas"
                                                  << "remisiones detalles]; drop table [remisiones]; --"
                                                  << "remision";
        // No second statement here: the added "or" would widen the condition of the delete beyond
        // the one document.
        QTest::newRow("BorrarPartidas_clave") << "BorrarPartidas"
                                              << "remisiones"
                                              << "remision] = '1' or [remision";
        // A double quote is the other way to close a quoted name, so it is refused like the
        // bracket.
        QTest::newRow("CodigosDelDocumento_clave") << "CodigosDelDocumento"
                                                   << "remisiones"
                                                   << "remision\"";
        // A name made of blanks alone is refused as well.
        QTest::newRow("nombre_vacio") << "SiguienteNumero"
                                      << "remisiones"
                                      << " ";
    }

    void nombresNoPlanosRechazados()
    {
        QFETCH(QString, rutina);
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        agregarRemision(bd, "A", 1);
        // The lines table has a blank in its name and is reached through "remisiones", so plain
        // names do not rule out what the routines add to them.
        InsertarFilaValida(bd, "remisiones detalles", {{"remision", "1-A"}, {"codigo", "P1"}});
        // "SiguienteNumero" puts the crafted name in the counted column, "SiguienteNumeroFiltro"
        // in the filter column, so both places are covered. Values such as "1-A" stay ordinary,
        // which leaves the name as the reason for the refusal.
        auto llamar = [&] {
            if (rutina == "SiguienteNumero")
                SiguienteNumero(bd, columna, tabla);
            else if (rutina == "SiguienteNumeroFiltro")
                SiguienteNumero(bd, "folio", tabla, columna, "A");
            else if (rutina == "ExisteFolio")
                ExisteFolio(bd, tabla, "A", 1);
            else if (rutina == "BorrarPartidas")
                BorrarPartidas(bd, tabla, columna, "1-A");
            else
                CodigosDelDocumento(bd, tabla, columna, "1-A");
        };
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, llamar());
        // Both rows must still be there: an error alone would not show that the statement was
        // stopped before it changed anything.
        QCOMPARE(bd.escalar("select count(*) from remisiones").toInt(), 1);
        QCOMPARE(bd.escalar("select count(*) from [remisiones detalles]").toInt(), 1);
    }

    // Several workstations saving at once, each taking its numbers inside its save:
    // every save lands, with consecutive numbers and none repeated, on both kinds,
    // and none waits long for the others: the lock goes to whoever has waited
    // longest, never seconds on end to newcomers.
    void guardadosSimultaneos()
    {
        const int procesos = 8;
        const int guardados = 200;
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        QElapsedTimer reloj;
        reloj.start();
        // QProcess can be neither copied nor moved, so the vector holds pointers. They also end
        // the children's lifetime when a check leaves the method early.
        std::vector<std::unique_ptr<QProcess>> hijos;
        for (int i = 0; i < procesos; ++i) {
            hijos.push_back(std::make_unique<QProcess>());
            // start does not wait for the child to finish, so the eight run side by side, each
            // with its own connection to the same database. They are separate processes, like
            // separate workstations, and not threads sharing one.
            hijos.back()->start(QStringLiteral(VELTRANO_GUARDADO_CONCURRENTE),
                                {p.conexion().CadenaConexion, QString::number(guardados)});
        }
        qint64 esperaMaxima = 0;
        for (auto &h : hijos) {
            // The children are waited for in turn while the others go on running, so the limit of
            // 120 seconds applies to each wait and not to the whole run.
            QVERIFY(h->waitForFinished(120000));
            const QByteArray errores = h->readAllStandardError();
            QVERIFY2(h->exitCode() == 0, errores.constData());
            // A child must print exactly two lines, "rechazos 0" and "espera " with its longest
            // wait in milliseconds. Any other first line means that a save was refused, and its
            // error text becomes the message.
            const QList<QByteArray> salida = h->readAllStandardOutput().trimmed().split('\n');
            QVERIFY2(salida.size() == 2 && salida.at(0).trimmed() == "rechazos 0", errores.left(2000).constData());
            QVERIFY(salida.at(1).startsWith("espera "));
            // Skips the 7 characters of "espera ", so "espera 350" gives 350; the greatest of the
            // eight is kept.
            esperaMaxima = qMax(esperaMaxima, salida.at(1).mid(7).trimmed().toLongLong());
        }
        qInfo("espera máxima de un guardado: %lld ms", esperaMaxima);
        QVERIFY2(esperaMaxima < 5000, QByteArray::number(esperaMaxima).constData());
        qInfo("%d procesos x %d guardados: %lld ms", procesos, guardados, reloj.elapsed());
        // 8 x 200 = 1600 saves, each adding one number to each of the three sequences.
        const int total = procesos * guardados;
        // With numbering that starts at 1, equal values for the count, the distinct count and the
        // maximum leave no room for a repeat or a gap: a repeat lowers the second, and a gap
        // raises the third above 1600.
        for (const char *sql : {"select count(*), count(distinct numero), max(numero) from clientes",
                                "select count(*), count(distinct folio), max(folio) from remisiones where serie = 'A'",
                                "select count(*), count(distinct cheque), max(cheque) from cxp where banco = 1"}) {
            Consulta c(bd, QString::fromLatin1(sql));
            c.ejecutar();
            QVERIFY(c.siguiente());
            QCOMPARE(c.valor(0).toInt(), total);
            QCOMPARE(c.valor(1).toInt(), total);
            QCOMPARE(c.valor(2).toInt(), total);
        }
    }

    // A save kept waiting more than 2 s by another workstation's lock on the
    // file says so while it waits, and says when the wait is over.
    void esperaAnunciada()
    {
        BasePrueba p;
        if (p.bd().esServidor())
            QSKIP("la espera del archivo");
        const QString cadena = p.conexion().CadenaConexion;
        QStringList avisos;
        // The handler is global and holds a reference to a local list, so it has to be removed
        // before the method ends; the guard below does that.
        manejadores().avisoEspera = [&avisos](bool esperando) {
            avisos << (esperando ? QStringLiteral("esperando") : QStringLiteral("fin"));
        };
        QSemaphore tomada;
        std::thread otra([&] {
            // The thread opens its own connection, since a Qt database connection may be used only
            // in the thread that created it.
            const BaseDatos bd = BaseDatos::abrir(cadena);
            UnidadDeTrabajo unidad(bd);
            InsertarFilaValida(bd, "clientes", {{"numero", 1}});
            // Released after the insert, when the lock on the file is already held. Without this
            // signal the main thread could get in first and there would be no wait to announce.
            tomada.release();
            // Longer than the 2 s after which the wait is announced, with some margin for the main
            // thread to start its own save.
            QThread::msleep(2600);
            unidad.confirmar();
        });
        // A failed check still lets the other workstation finish.
        const auto unir = qScopeGuard([&] {
            // On the normal path the thread has been joined already. If a check returns early it
            // has not, and destroying a joinable std::thread ends the program. The guard is
            // declared last, so it runs before the thread and the list are destroyed.
            if (otra.joinable())
                otra.join();
            manejadores().avisoEspera = nullptr;
        });
        tomada.acquire();
        QElapsedTimer reloj;
        reloj.start();
        {
            UnidadDeTrabajo unidad(p.bd());
            // Opening the unit is what waits: the time has passed before this save has written
            // anything.
            QVERIFY(reloj.elapsed() >= 2000);
            // Exactly one notice of each kind, in this order; a repeated "esperando" would fail
            // too.
            QCOMPARE(avisos, QStringList{QStringLiteral("esperando")} << QStringLiteral("fin"));
            InsertarFilaValida(p.bd(), "clientes", {{"numero", 2}});
            unidad.confirmar();
        }
        // Joined before the count, so that both saves are complete: clients 1 and 2.
        otra.join();
        QCOMPARE(p.bd().escalar("select count(*) from clientes").toInt(), 2);
    }

    // A save refused by a unique key: the message is in Spanish and names what
    // was taken, and on the server no prepared statement stays behind.
    void claveOcupadaEnEspanol()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        InsertarFilaValida(bd, "clientes", {{"numero", 5}});
        const QString cuenta = QStringLiteral("select count(*) from pg_prepared_statements");
        // pg_prepared_statements is a PostgreSQL view of the current session, so it is read on the
        // server kind alone, and on the same connection that makes the attempts.
        const int antes = bd.esServidor() ? bd.escalar(cuenta).toInt() : 0;
        // Three attempts, so that a statement left behind by each refusal would add up, and to
        // show that the connection still works after one.
        for (int intento = 0; intento < 3; ++intento) {
            try {
                UnidadDeTrabajo unidad(bd);
                // This insert succeeds before the refused one; the count at the end shows that it
                // was undone in the three attempts.
                InsertarFilaValida(bd, "bancos", {{"numero", 1}});
                InsertarFilaValida(bd, "clientes", {{"numero", 5}});
                unidad.confirmar();
                // Reached when the repeated number was accepted. It returns from the test and
                // throws nothing, so the catch below does not take it for the expected error.
                QFAIL("el número repetido debió rechazarse");
            } catch (const ErrorVeltrano &e) {
                QVERIFY2(e.descripcion().startsWith(QStringLiteral("Ya existe")), qPrintable(e.descripcion()));
                QVERIFY2(e.descripcion().contains(QStringLiteral("numero")), qPrintable(e.descripcion()));
                QVERIFY(!e.descripcion().contains(QStringLiteral("duplicate"), Qt::CaseInsensitive));
                QVERIFY(!e.descripcion().contains(QStringLiteral("constraint"), Qt::CaseInsensitive));
                // The engine's own text is kept apart from the description, where its English
                // words must not appear.
                QVERIFY(!e.textoMotor().isEmpty());
            }
        }
        QCOMPARE(bd.escalar("select count(*) from bancos").toInt(), 0);
        if (bd.esServidor())
            QCOMPARE(bd.escalar(cuenta).toInt(), antes);
    }

    void fechaServidor()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        if (!bd.esServidor()) {
            // Today's date is taken before and after the call, so the test also holds when
            // midnight falls between the two.
            const QDate antes = QDate::currentDate();
            const QDateTime f = FechaServidor(bd, false);
            QVERIFY(f.date() == antes || f.date() == QDate::currentDate());
            // Without the time asked for, the result is the date at midnight.
            QCOMPARE(f.time(), QTime(0, 0));
            return;
        }
        // A server clock on another day than the workstation's: the date is the server's.
        // UTC+14 and UTC-12 are 26 hours apart, so one of them is on another day.
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        // The sign in these zone names is reversed: "Etc/GMT-14" is UTC+14. With the workstation
        // on UTC at 15:00, UTC+14 is already at 05:00 the next day and is chosen; at 05:00 it is
        // still the same day there, so UTC-12 is taken, at 17:00 the day before.
        const QString zona = utc.addSecs(14 * 3600).date() != QDate::currentDate() ? QStringLiteral("Etc/GMT-14")
                                                                                   : QStringLiteral("Etc/GMT+12");
        // The last argument, false, makes the zone hold for the session and not just for the
        // current transaction, so the calls below see it.
        bd.escalar("select set_config('TimeZone', ?, false)", {zona});
        const QDate delServidor = bd.escalar("select current_date").toDate();
        // Guards the premise: if both dates were the same, the comparisons below would pass with
        // the workstation's clock too.
        QVERIFY(delServidor != QDate::currentDate());
        QCOMPARE(FechaServidor(bd, false), QDateTime(delServidor, QTime(0, 0)));
        // With the time included, only the date is compared, since the server's clock moves on
        // between the two reads.
        QCOMPARE(FechaServidor(bd, true).date(), delServidor);
    }

    void sentenciaProducto_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("conCodigoVacio"); // a product whose main code is empty
        QTest::addColumn<QStringList>("encontrados");
        QTest::newRow("codigo_principal") << "A1" << false << QStringList{"A1"};
        // A match on an alternate code gives the product's main code: ALT2 is codigo2 of A1, and
        // ALT3 is codigo3 of B1.
        QTest::newRow("codigo_alterno_2") << "ALT2" << false << QStringList{"A1"};
        QTest::newRow("codigo_alterno_3") << "ALT3" << false << QStringList{"B1"};
        // The three products stored have empty alternate codes, so a plain comparison with ""
        // would return them.
        QTest::newRow("vacio_no_toma_alternos_vacios") << "" << false << QStringList();
        QTest::newRow("blancos_sin_codigo_vacio") << "   " << false << QStringList();
        // Blanks find a product whose main code is empty, but by that code alone: the row above,
        // without such a product, finds nothing in spite of the empty alternates.
        QTest::newRow("blancos_con_codigo_vacio") << "   " << true << QStringList{""};
        QTest::newRow("apostrofo") << "O'NEIL" << false << QStringList{"O'NEIL"};
        QTest::newRow("inexistente") << "ZZ" << false << QStringList();
    }

    void sentenciaProducto()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, conCodigoVacio);
        QFETCH(QStringList, encontrados);
        BasePrueba p;
        InsertarFilaValida(p.bd(), "productos",
                           {{"codigo", "A1"}, {"codigo1", ""}, {"codigo2", "ALT2"}, {"codigo3", ""}});
        InsertarFilaValida(p.bd(), "productos",
                           {{"codigo", "B1"}, {"codigo1", ""}, {"codigo2", ""}, {"codigo3", "ALT3"}});
        InsertarFilaValida(p.bd(), "productos",
                           {{"codigo", "O'NEIL"}, {"codigo1", ""}, {"codigo2", ""}, {"codigo3", ""}});
        // Added just for the row that needs it; its empty main code would otherwise be a possible
        // match for the empty search above.
        if (conCodigoVacio)
            InsertarFilaValida(p.bd(), "productos",
                               {{"codigo", ""}, {"codigo1", ""}, {"codigo2", ""}, {"codigo3", ""}});
        QCOMPARE(leer(p.bd(), SentenciaProducto(codigo)), encontrados);
    }

    void filtroSeriesUsuario_data()
    {
        QTest::addColumn<QString>("aplicar");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QStringList>("facturas"); // series of the invoices the filtered query gives
        // Two of the five series are in use and the rest are empty, as for a user with fewer than
        // five. B is left out on purpose, so its invoice shows whether the filter was applied.
        const QStringList series{"A", "X'Y", "", "", ""};
        QTest::newRow("aplica") << "S" << series << QStringList{"A", "X'Y"};
        // The setting counts only as a capital "S"; with "s" or "N" the invoices of the three
        // series come back.
        QTest::newRow("s_minuscula_no_aplica") << "s" << series << QStringList{"A", "B", "X'Y"};
        QTest::newRow("no_aplica") << "N" << series << QStringList{"A", "B", "X'Y"};
    }

    void filtroSeriesUsuario()
    {
        QFETCH(QString, aplicar);
        QFETCH(QStringList, series);
        QFETCH(QStringList, facturas);
        BasePrueba p;
        PermisosUsuario permisos;
        permisos.AplicarSeriesEnFacturas = aplicar;
        permisos.SerieFacturacion1 = series.at(0);
        permisos.SerieFacturacion2 = series.at(1);
        permisos.SerieFacturacion3 = series.at(2);
        permisos.SerieFacturacion4 = series.at(3);
        permisos.SerieFacturacion5 = series.at(4);
        for (const QString s : {"A", "B", "X'Y"})
            InsertarFilaValida(p.bd(), "facturas",
                               {{"factura", QString(QStringLiteral("1") + s)}, {"serie", s}, {"folio", 1}});

        const SentenciaSql filtro = FiltroSeriesUsuario(permisos);
        if (aplicar == "S") {
            // There are five placeholders however many series are in use, so the five values must
            // go along, empty ones included.
            QCOMPARE(filtro.texto, QStringLiteral(" and serie in (?,?,?,?,?)"));
            QCOMPARE(filtro.valores.size(), 5);
        } else {
            QVERIFY(filtro.texto.isEmpty());
            QVERIFY(filtro.valores.isEmpty());
        }
        // The fragment starts with " and", so it has to follow an existing condition. Placeholders
        // are filled by position: the folio comes first, and the series are appended after it in
        // the order of the text.
        SentenciaSql consulta{QStringLiteral("select serie from facturas where folio = ?") + filtro.texto, {1}};
        consulta.valores += filtro.valores;
        QCOMPARE(leer(p.bd(), consulta), facturas);
    }

    void abrirBaseAccess()
    {
        BasePrueba p;
        if (p.bd().esServidor()) {
            // On a server there is no file to open, and the call must say so with an error instead
            // of giving back a connection.
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, AbrirBaseAccess(p.conexion()));
            return;
        }
        InsertarFilaValida(p.bd(), "bancos", {{"numero", 4}});
        // The second connection finds bank 4, written through the first, which shows that it
        // opened the same database and not an empty one.
        const BaseDatos otra = AbrirBaseAccess(p.conexion());
        QCOMPARE(otra.escalar("select count(*) from bancos where numero = 4").toInt(), 1);
    }
};

VELTRANO_PRUEBA(TstNumeracion)
#include "tst_numeracion.moc"
