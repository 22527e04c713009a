// A document's detail rows: deleting them, listing their products and the
// stock rebuild, on a real company database of the kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"

#include "common/documentos/detallesdocumento.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QtTest>

namespace {

// Sets just the two columns these tests depend on, the document key and the product code.
void agregarLinea(const BaseDatos &bd, const QString &remision, const QString &codigo)
{
    InsertarFilaValida(bd, QStringLiteral("remisiones detalles"), {{"remision", remision}, {"codigo", codigo}});
}

} // namespace

// The stock tests replace the real recalculation with lambdas that note each step, so what they
// check is which steps run and in what order, not the resulting stock.
class TstDetallesDocumento : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The handlers are shared by all tests and their lambdas capture locals by reference. Left in
    // place they would point to dead variables, and recalcularExistenciasSinRecalculo needs them
    // empty.
    void cleanup()
    {
        manejadores().recalcularAlmacen = nullptr;
        manejadores().recalcularProduccion = nullptr;
    }

    void borrarPartidas_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("quedan"); // keys of the lines left
        QTest::newRow("solo_ese_documento") << "1-A" << QStringList{"2-A", "3-X'Y"};
        // An empty key must not act as "every document": all four lines stay, with 1-A twice
        // because it has two products.
        QTest::newRow("clave_vacia_no_borra") << "" << QStringList{"1-A", "1-A", "2-A", "3-X'Y"};
        // The apostrophe would end a quoted text early if the key were pasted into the statement;
        // here it has to match its one line.
        QTest::newRow("clave_con_apostrofo") << "3-X'Y" << QStringList{"1-A", "1-A", "2-A"};
    }

    void borrarPartidas()
    {
        QFETCH(QString, valor);
        QFETCH(QStringList, quedan);
        BasePrueba p;
        agregarLinea(p.bd(), "1-A", "P1");
        agregarLinea(p.bd(), "1-A", "P2");
        agregarLinea(p.bd(), "2-A", "P1");
        agregarLinea(p.bd(), "3-X'Y", "P3");
        // The caller names the document table, and the rows deleted are those of "remisiones
        // detalles".
        BorrarPartidas(p.bd(), "remisiones", "remision", valor);
        Consulta c(p.bd(), "select remision from [remisiones detalles] order by remision");
        c.ejecutar();
        QStringList claves;
        while (c.siguiente())
            claves << c.valor(0).toString();
        QCOMPARE(claves, quedan);
    }

    // A delete that fails stops the save: the document never lands with its old lines.
    void borrarPartidasFallaDetieneGuardado()
    {
        BasePrueba p;
        auto guardar = [&] {
            // When BorrarPartidas throws, confirmar is never reached and the unit is left
            // unconfirmed, so the row inserted before it must be undone; the count of 0 below
            // checks that.
            UnidadDeTrabajo unidad(p.bd());
            InsertarFilaValida(p.bd(), "remisiones", {{"remision", "1-A"}});
            // There is no detail table for this name, which is what makes the delete fail.
            BorrarPartidas(p.bd(), "no existe", "remision", "1-A");
            unidad.confirmar();
        };
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, guardar());
        QCOMPARE(p.bd().escalar("select count(*) from remisiones").toInt(), 0);
    }

    void codigosDelDocumento_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("repetido_una_vez") << "1-A" << QStringList{"O'NEIL", "P1"};
        QTest::newRow("sin_lineas_ninguno") << "9-A" << QStringList();
    }

    void codigosDelDocumento()
    {
        QFETCH(QString, valor);
        QFETCH(QStringList, codigos);
        BasePrueba p;
        // P1 appears three times and must be listed once. The P2 line added afterwards belongs to
        // another document and must not appear.
        for (const char *codigo : {"P1", "O'NEIL", "P1", "P1"})
            agregarLinea(p.bd(), "1-A", codigo);
        agregarLinea(p.bd(), "2-A", "P2");
        ListaCodigos lista = CodigosDelDocumento(p.bd(), "remisiones", "remision", valor);
        // Matters most for the document without lines: its empty list must mean no products, not
        // all of them.
        QVERIFY(!lista.todos);
        // The order of the codes is not part of what is checked, so they are sorted before the
        // comparison.
        lista.codigos.sort();
        QCOMPARE(lista.codigos, codigos);
    }

    void recalcularExistencias_data()
    {
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<int>("almacen");
        QTest::addColumn<QStringList>("esperados");
        const QStringList cinco{"1", "2", "3", "4", "5", "produccion"};
        QTest::newRow("todos_los_productos") << true << QStringList() << 0 << cinco;
        QTest::newRow("los_del_documento") << false << QStringList{"P1", "O'NEIL"} << 0 << cinco;
        // Warehouse 1 brings the production movements along; the others not.
        QTest::newRow("almacen_1") << false << QStringList{"P1"} << 1 << QStringList{"1", "produccion"};
        QTest::newRow("almacen_4") << false << QStringList{"P1"} << 4 << QStringList{"4"};
        // 9 is no warehouse number, so it gives the same full round as 0.
        QTest::newRow("otro_valor_todos") << false << QStringList{"P1"} << 9 << cinco;
    }

    void recalcularExistencias()
    {
        QFETCH(bool, todos);
        QFETCH(QStringList, codigos);
        QFETCH(int, almacen);
        QFETCH(QStringList, esperados);
        BasePrueba p;
        QStringList pasos;
        // The parameter almacen hides the fetched int of the same name. A QCOMPARE that fails here
        // returns from the lambda only, so that step is not noted and the test goes on.
        manejadores().recalcularAlmacen = [&](const BaseDatos &, const ListaCodigos &l, const QString &almacen) {
            QCOMPARE(l.todos, todos);
            QCOMPARE(l.codigos, codigos);
            pasos << almacen;
        };
        manejadores().recalcularProduccion = [&](const BaseDatos &, const ListaCodigos &l) {
            QCOMPARE(l.codigos, codigos);
            pasos << QStringLiteral("produccion");
        };
        // The list must reach the handlers unchanged, both the flag and the codes. With almacen 1,
        // for example, pasos ends as "1", "produccion".
        RecalcularExistencias(p.bd(), todos ? ListaCodigos::todosLosProductos() : ListaCodigos{false, codigos},
                              almacen);
        QCOMPARE(pasos, esperados);
    }

    // The warehouse choice: 1 is warehouse 1 and the production movements
    // (which only touch it), 2 to 5 that warehouse alone, anything else all.
    void recalcularExistenciasPorAlmacen_data()
    {
        QTest::addColumn<int>("almacenes");
        QTest::addColumn<QStringList>("pasos");
        QTest::newRow("todos") << 0 << QStringList{"1", "2", "3", "4", "5", "produccion"};
        QTest::newRow("almacen_1_y_produccion") << 1 << QStringList{"1", "produccion"};
        QTest::newRow("almacen_3_solo") << 3 << QStringList{"3"};
        // 6 is the first number above the last warehouse, so it checks the upper edge of the
        // single-warehouse range.
        QTest::newRow("fuera_de_rango") << 6 << QStringList{"1", "2", "3", "4", "5", "produccion"};
    }

    void recalcularExistenciasPorAlmacen()
    {
        QFETCH(int, almacenes);
        QFETCH(QStringList, pasos);
        BasePrueba p;
        QStringList hechos;
        manejadores().recalcularAlmacen = [&](const BaseDatos &, const ListaCodigos &, const QString &almacen) {
            hechos << almacen;
        };
        manejadores().recalcularProduccion = [&](const BaseDatos &, const ListaCodigos &) {
            hechos << QStringLiteral("produccion");
        };
        RecalcularExistencias(p.bd(), ListaCodigos{false, {"P1"}}, almacenes);
        QCOMPARE(hechos, pasos);
    }

    // Rows of the same columns in one call: every row stored with its own
    // values, whatever their count (on the server kind a hundred rows to a
    // statement, so a count past it runs two or three).
    void insertarFilas_data()
    {
        QTest::addColumn<int>("filas");
        // No rows must be accepted as a call that does nothing, and the unit still confirms.
        QTest::newRow("ninguna") << 0;
        QTest::newRow("una") << 1;
        QTest::newRow("cien") << 100;
        // Where a statement takes a hundred rows, this leaves a single row for the second one; 250
        // splits into 100, 100 and 50.
        QTest::newRow("ciento_una") << 101;
        QTest::newRow("doscientas_cincuenta") << 250;
    }
    void insertarFilas()
    {
        QFETCH(int, filas);
        BasePrueba p;
        // Twice on one connection: the statements kept from the first call
        // take the second's values.
        for (const QString &pago : {QStringLiteral("1-A"), QStringLiteral("2-A")}) {
            QList<QVariantList> valores;
            // Values derive from i so that a row stored with another's data shows up. For i = 1
            // and 1-A they are 2 January 2024, item 1, "1-F'1-A" and 1.25. The remainder by 28
            // keeps the day between 1 and 28, and a quarter is exact in binary, so abono can be
            // compared as a double.
            for (int i = 1; i <= filas; ++i)
                valores << QVariantList{
                    pago, QDate(2024, 1, 1 + i % 28), 7, i, QStringLiteral("%1-F'%2").arg(i).arg(pago), i + 0.25};
            UnidadDeTrabajo unidad(p.bd());
            InsertarFilas(p.bd(), QStringLiteral("[cxc detalles]"),
                          {"pago", "fecha", "cliente", "item", "factura", "abono"}, valores);
            unidad.confirmar();
        }
        // This order puts the whole first batch before the second and each batch by item, which
        // the arithmetic in the loop relies on.
        Consulta c(p.bd(), "select pago, fecha, cliente, item, factura, abono from [cxc detalles] order by pago, item");
        c.ejecutar();
        int leidas = 0;
        while (c.siguiente()) {
            // Works out which row should come next: with 100 rows per batch, the reading at leidas
            // = 100 is item 1 of 2-A. qMax avoids a remainder by zero if a row turns up when filas
            // is 0.
            const int i = leidas % qMax(filas, 1) + 1;
            const QString pago = leidas < filas ? QStringLiteral("1-A") : QStringLiteral("2-A");
            QCOMPARE(c.valor(0).toString(), pago);
            QCOMPARE(c.valor(1).toDate(), QDate(2024, 1, 1 + i % 28));
            QCOMPARE(c.valor(2).toInt(), 7);
            QCOMPARE(c.valor(3).toInt(), i);
            QCOMPARE(c.valor(4).toString(), QStringLiteral("%1-F'%2").arg(i).arg(pago));
            QCOMPARE(c.valor(5).toDouble(), i + 0.25);
            ++leidas;
        }
        // The loop checks only rows that exist; this count catches missing ones.
        QCOMPARE(leidas, 2 * filas);
    }

    // A row refused after others went in (its text holds a NUL character)
    // fails the unit: none of the rows stays.
    void insertarFilasFallaNoDejaNada()
    {
        BasePrueba p;
        QList<QVariantList> valores;
        // The bad row is number 120 of 150, beyond the first hundred, so earlier rows have already
        // been sent when it is refused.
        for (int i = 1; i <= 150; ++i)
            valores << QVariantList{QStringLiteral("1-A"), 7, i,
                                    i == 120 ? QStringLiteral("F") + QChar(0) : QStringLiteral("F%1").arg(i)};
        auto guardar = [&] {
            UnidadDeTrabajo unidad(p.bd());
            InsertarFilas(p.bd(), QStringLiteral("[cxc detalles]"), {"pago", "cliente", "item", "factura"}, valores);
            unidad.confirmar();
        };
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, guardar());
        QCOMPARE(p.bd().escalar("select count(*) from [cxc detalles]").toInt(), 0);
    }

    // With no handler set, the call must fail loudly instead of leaving the stock silently as it
    // was.
    void recalcularExistenciasSinRecalculo()
    {
        BasePrueba p;
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, RecalcularExistencias(p.bd(), ListaCodigos::todosLosProductos()));
    }
};

VELTRANO_PRUEBA(TstDetallesDocumento)
#include "tst_detallesdocumento.moc"
