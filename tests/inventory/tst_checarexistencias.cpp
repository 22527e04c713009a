// The negative-stock check of documents that put goods in (purchases) and
// take them out (delivery notes), on both database kinds: the cases and the
// example of its design as one table, the warehouse it cannot name, and the
// products' rows it keeps locked inside the caller's unit.
#include "ajusteprueba.h"
#include "sesionprueba.h"

#include "common/documentos/existenciasentrada.h"
#include "common/documentos/existenciassalida.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using Lineas = QList<LineaExistencia>;

} // namespace

// Lets a list of lines be a column of the table in casos_data and be read back with QFETCH in
// casos. The macro has to stand at global scope, so it comes after the unnamed namespace that
// holds the alias. Each row of that table describes a stock, the lines already stored for document
// 1-A and the lines now in the grid; casos writes the first two into the database, passes the
// third to the check and compares the answer with the expected message.
Q_DECLARE_METATYPE(Lineas)

class TstChecarExistencias : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // The reference points into the session object, so it is valid just between init and cleanup.
    const BaseDatos &bd() const { return m_sesion->bd(); }

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row too, so no row of casos sees the stock
    // or the documents of another.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        ProductoAjustePrueba(bd(), QStringLiteral("P1"));
        ProductoAjustePrueba(bd(), QStringLiteral("P2"));
    }
    void cleanup() { m_sesion.reset(); }

    void casos_data()
    {
        QTest::addColumn<bool>("entrada");       // ChecarExistenciasEntrada, else Salida
        QTest::addColumn<QString>("almacen");    // "ALMACEN2"...
        QTest::addColumn<QString>("existencia"); // "P1=3,P2=0": the column's stock
        QTest::addColumn<QString>("guardadas");  // stored lines of the document: "P1=10,p1=2"
        // Whether the document's stored lines are undone in the sum. Rows that list stored lines
        // all set it.
        QTest::addColumn<bool>("anteriores");
        QTest::addColumn<Lineas>("lineas"); // the grid's lines
        QTest::addColumn<bool>("sinExistencias");
        QTest::addColumn<QString>("mensaje");
        // Builds the refusal for a warehouse, a code and the stock that would result. The code is
        // given in capitals even where the grid has it in lower case.
        auto negativas = [](const char *almacen, const char *codigo, const char *resultado) {
            return QStringLiteral("No se permiten existencias negativas para %1 del código %2\r\rExistencias = %3")
                .arg(QLatin1String(almacen), QLatin1String(codigo), QLatin1String(resultado));
        };
        // The example: a note stored 10 units, the edit asks 14 in two rows
        // of 7, the warehouse holds 3: 3 + 10 - 14 = -1; with 4, 0 passes.
        QTest::newRow("ejemplo-remision-3")
            << false << "ALMACEN2"
            << "P1=3"
            << "P1=10" << true << Lineas{{"P1", 7}, {"P1", 7}} << false << negativas("ALMACEN2", "P1", "-1");
        // 4 + 10 - 14 = 0, and zero is not negative.
        QTest::newRow("ejemplo-remision-4") << false << "ALMACEN2"
                                            << "P1=4"
                                            << "P1=10" << true << Lineas{{"P1", 7}, {"P1", 7}} << false << "";
        // With the last flag set nothing is judged: neither the negative quantity nor the code
        // that is not in products brings a message.
        QTest::newRow("sin-control-de-existencias") << true << "ALMACEN1"
                                                    << "P1=0"
                                                    << "" << false << Lineas{{"P1", -5}, {"NOESTA", 1}} << true << "";
        // The flag is looked at even before the warehouse: number 9 would otherwise be refused
        // like 0 and 6 below.
        QTest::newRow("sin-control-salida") << false << "ALMACEN9"
                                            << "P1=0"
                                            << "" << false << Lineas{{"NOESTA", 5}} << true << "";
        // -5 + 3 = -2. A purchase that improves the stock is still refused while the result stays
        // under zero.
        QTest::newRow("compra-sobre-negativa")
            << true << "ALMACEN1"
            << "P1=-5"
            << "" << false << Lineas{{"P1", 3}} << false << negativas("ALMACEN1", "P1", "-2");
        QTest::newRow("compra-levanta-a-cero") << true << "ALMACEN1"
                                               << "P1=-5"
                                               << "" << false << Lineas{{"P1", 5}} << false << "";
        QTest::newRow("exactamente-cero") << false << "ALMACEN1"
                                          << "P1=2.5"
                                          << "" << false << Lineas{{"P1", 2.5}} << false << "";
        // In binary floating point 0.1 + 0.2 is slightly more than 0.3, so the plain difference
        // would be a tiny negative number. The row passes because the result is rounded before it
        // is compared with zero.
        QTest::newRow("ocho-decimales") << false << "ALMACEN1"
                                        << "P1=0.3"
                                        << "" << false << Lineas{{"P1", 0.1}, {"P1", 0.2}} << false << "";
        // For a purchase the signs turn round: the stored 10 are taken off and the new 4 added, so
        // 2 - 10 + 4 = -4.
        QTest::newRow("cambio-compra-ya-vendida")
            << true << "ALMACEN1"
            << "P1=2"
            << "P1=10" << true << Lineas{{"P1", 4}} << false << negativas("ALMACEN1", "P1", "-4");
        QTest::newRow("cambio-remision-pasa") << false << "ALMACEN1"
                                              << "P1=1"
                                              << "P1=3" << true << Lineas{{"P1", 4}} << false << "";
        // No lines with stored ones stands for cancelling the purchase. P1 stays at 5 - 4 = 1, but
        // P2 falls to 1 - 3 = -2.
        QTest::newRow("baja-compra-vendida")
            << true << "ALMACEN1"
            << "P1=5,P2=1"
            << "P1=4,P2=3" << true << Lineas{} << false << negativas("ALMACEN1", "P2", "-2");
        // Either row of 3 would pass alone against 5. Added together without regard to case they
        // make 6, hence -1.
        QTest::newRow("mismo-codigo-dos-filas")
            << false << "ALMACEN1"
            << "P1=5"
            << "" << false << Lineas{{"P1", 3}, {"p1", 3}} << false << negativas("ALMACEN1", "P1", "-1");
        // The stored P1 and the typed p1 have to meet under one code: 0 + 4 - 4 = 0. Kept apart,
        // the typed line would end at -4.
        QTest::newRow("minusculas-en-rejilla-mayusculas-guardadas")
            << false << "ALMACEN1"
            << "P1=0"
            << "P1=4" << true << Lineas{{"p1", 4}} << false << "";
        // A code of blanks is not an empty one: it is looked up and refused, and the message shows
        // it trimmed to nothing.
        QTest::newRow("codigo-en-blanco")
            << false << "ALMACEN1"
            << "P1=9"
            << "" << false << Lineas{{"P1", 1}, {"   ", 1}} << false << "No existe en productos el código ";
        // A line with an empty code is skipped, whatever its quantity; the 50 here count against
        // nothing.
        QTest::newRow("codigo-vacio-ignorado") << false << "ALMACEN1"
                                               << "P1=1"
                                               << "" << false << Lineas{{"P1", 1}, {"", 50}} << false << "";
        QTest::newRow("sin-lineas") << true << "ALMACEN1"
                                    << "P1=0"
                                    << "" << true << Lineas{} << false << "";
        QTest::newRow("codigo-desconocido")
            << true << "ALMACEN1"
            << "P1=0"
            << "" << false << Lineas{{"NOESTA", 1}} << false << "No existe en productos el código NOESTA";
        // The other four columns hold 100, so -1 can come from column 3 alone.
        QTest::newRow("solo-la-columna-nombrada")
            << false << "ALMACEN3"
            << "P1=0"
            << "" << false << Lineas{{"P1", 1}} << false << negativas("ALMACEN3", "P1", "-1");
        // Both codes would end at -1. The message names P1 although P2 comes first in the grid, so
        // the codes are judged in their own order and not in that of the lines.
        QTest::newRow("primer-codigo-en-orden")
            << false << "ALMACEN1"
            << "P1=0,P2=0"
            << "" << false << Lineas{{"P2", 1}, {"P1", 1}} << false << negativas("ALMACEN1", "P1", "-1");
        // The warehouses run from 1 to 5. This row and the next try the number on each side of
        // that range, one through each function.
        QTest::newRow("almacen-cero") << true << "ALMACEN0"
                                      << "P1=9"
                                      << "" << false << Lineas{{"P1", 1}} << false
                                      << "Se requiere conocer el número de almacen";
        QTest::newRow("almacen-seis") << false << "ALMACEN6"
                                      << "P1=9"
                                      << "" << false << Lineas{{"P1", 1}} << false
                                      << "Se requiere conocer el número de almacen";
    }
    void casos()
    {
        QFETCH(bool, entrada);
        QFETCH(QString, almacen);
        QFETCH(QString, existencia);
        QFETCH(QString, guardadas);
        QFETCH(bool, anteriores);
        QFETCH(Lineas, lineas);
        QFETCH(bool, sinExistencias);
        // The name without its seven letters "ALMACEN" is the number: "ALMACEN2" gives 2.
        const int numero = almacen.mid(7).toInt();
        for (const QString &par : existencia.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList p = par.split(QLatin1Char('='));
            // Products has columns almacen1 to almacen5 only, so for the rows with 0, 6 and 9
            // there is no column to set.
            if (numero >= 1 && numero <= 5)
                bd().ejecutar(QStringLiteral("update productos set almacen%1 = ? where codigo = ?").arg(numero),
                              {p.at(1).toDouble(), p.at(0)});
            // The other columns hold plenty: only the named one is tested.
            for (int otro = 1; otro <= 5; ++otro)
                if (otro != numero)
                    bd().ejecutar(QStringLiteral("update productos set almacen%1 = 100 where codigo = ?").arg(otro),
                                  {p.at(0)});
        }
        const QString tabla = entrada ? QStringLiteral("compras") : QStringLiteral("remisiones");
        const QString columna = entrada ? QStringLiteral("compra") : QStringLiteral("remision");
        int item = 0;
        for (const QString &par : guardadas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList p = par.split(QLatin1Char('='));
            // Lines of another warehouse than the one checked count all the same.
            InsertarFilaValida(bd(), tabla + QStringLiteral(" detalles"),
                               {{columna, "1-A"},
                                {"item", ++item},
                                {"codigo", p.at(0)},
                                {"cantidad", p.at(1).toDouble()},
                                {"almacen", 5}});
        }
        // A line of another document is never read.
        InsertarFilaValida(bd(), tabla + QStringLiteral(" detalles"),
                           {{columna, "2-A"}, {"item", 1}, {"codigo", "P1"}, {"cantidad", 1000}, {"almacen", 1}});
        // An empty optional means that the document may be saved; otherwise it holds the message
        // for the user.
        std::optional<QString> r;
        if (entrada) {
            r = ChecarExistenciasEntrada(bd(), tabla, columna, QStringLiteral("1-A"), almacen, anteriores, lineas,
                                         sinExistencias);
        } else {
            // The two checks take different arguments: the one for entries gets the warehouse's
            // name and the grid's lines, the one for exits its number and plain pairs of code and
            // quantity.
            QList<CantidadCodigo> l;
            for (const LineaExistencia &x : std::as_const(lineas))
                l << CantidadCodigo{x.codigo, x.cantidad};
            r = ChecarExistenciasSalida(bd(), tabla, columna, QStringLiteral("1-A"), numero, anteriores, l,
                                        sinExistencias);
        }
        // A passing check becomes an empty text, which equals the empty message of the table.
        QTEST(r.value_or(QString()), "mensaje");
    }

    // A store the check cannot name is refused before any statement: even
    // a broken database answers the refusal.
    void almacenAntesDeLeer()
    {
        bd().ejecutar(QStringLiteral("drop table productos"));
        QCOMPARE(ChecarExistenciasSalida(bd(), "remisiones", "remision", "1-A", 0, true, {{"P1", 1}}, false).value(),
                 QStringLiteral("Se requiere conocer el número de almacen"));
        // With a valid warehouse the same call reaches the dropped table and throws, which proves
        // that the refusal above came before any reading.
        QVERIFY_THROWS_EXCEPTION(
            ErrorVeltrano, ChecarExistenciasSalida(bd(), "remisiones", "remision", "1-A", 1, true, {{"P1", 1}}, false));
    }

    // Inside a unit, the products read stay locked: another workstation's
    // change of their stock waits for the unit, so a save that checks
    // inside its unit never judges stock that is leaving meanwhile.
    void filasBloqueadas()
    {
        if (!bd().esServidor())
            QSKIP("en el archivo la unidad ya toma el archivo entero al escribir");
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 5"));
        // Held by pointer so that the unit can be ended in the middle of the test, before the wait
        // for the other thread.
        auto unidad = std::make_unique<UnidadDeTrabajo>(bd());
        // 5 - 5 = 0 passes, and the rows read for it stay locked from here until the unit ends.
        QVERIFY(!ChecarExistenciasSalida(bd(), "remisiones", "remision", QString(), 1, false, {{"P1", 5}}, false));
        std::atomic<bool> listo{false};
        // Taken here so that the thread opens a connection of its own and does not touch this one.
        const DestinoConexion destino = bd().destino();
        std::thread otro([&] {
            const BaseDatos otra = BaseDatos::abrir(destino);
            otra.ejecutar(QStringLiteral("update productos set almacen1 = almacen1 - 1 where codigo = 'P1'"));
            listo = true;
        });
        // Time enough for an update that is not blocked to finish. A flag still false afterwards
        // shows that the other connection is waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QVERIFY(!listo);
        // The unit has to end before the join: the thread waits for the locks and would otherwise
        // not finish.
        unidad->confirmar();
        unidad.reset();
        otro.join();
        QVERIFY(listo);
        // The delayed update did run, on the stock the unit left: 5 - 1 = 4.
        QCOMPARE(ExistenciasDe(bd(), {"P1"}), QStringList{"P1:4,0,0,0,0"});
    }
};

VELTRANO_PRUEBA(TstChecarExistencias)
#include "tst_checarexistencias.moc"
