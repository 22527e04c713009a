// One record deleted for good with what it fed recomputed, on a real company
// database of the kind the run asks for: the rows each kind deletes, the
// balances and statuses recomputed from what remains, the stock its lines
// moved taken back (no rebuild asked), and the pass as one unit of work.
#include "baseprueba.h"
#include "filaprueba.h"
#include "tablaprueba.h"

#include "common/borrar/sentenciasborrado.h"
#include "common/documentos/detallesdocumento.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"

#include "registropruebas.h"

#include <QtTest>

namespace {

// The brackets are needed because many of the tables counted here have spaces in their names.
int contarFilas(const BaseDatos &bd, const QString &tabla)
{
    return bd.escalar(QStringLiteral("select count(*) from [%1]").arg(tabla)).toInt();
}

// Taken once when the program starts. The delivery note of the invoice case uses it as its period,
// so that row belongs to the current year whenever the tests run.
const int kAnioBorrado = QDate::currentDate().year();

// An administrator other than the users deleted, in a company that keeps
// stock from falling below zero.
const CondicionesBorrado kCondiciones{false, QStringLiteral("JUAN"), true};

} // namespace

// The main test, borrar, is driven by data: each row lists the records to insert, the one to
// delete and what must be left. The other tests cover a failure halfway, a refusal, an unknown
// kind and the clean-up of user definitions. The only state they share is the list of rebuilds,
// which is emptied before each run.
class TstSentenciasBorrado : public QObject
{
    Q_OBJECT

    // The stock rebuilds asked for: "almacen n: codes" and "produccion: codes".
    QStringList m_recalculos;

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so a rebuild recorded
    // by one case is not seen by the next. The two handlers only note that they were called; they
    // do not touch the stock, so a correct figure in a test must come from the delete itself.
    void init()
    {
        m_recalculos.clear();
        manejadores().recalcularAlmacen = [this](const BaseDatos &, const ListaCodigos &l, const QString &almacen) {
            // A request to rebuild every product is a failure in itself. The macro returns from
            // the lambda only, so the test is marked as failed, nothing is recorded and the delete
            // goes on.
            QVERIFY(!l.todos);
            m_recalculos << QStringLiteral("almacen %1: %2").arg(almacen, l.codigos.join(QLatin1Char(' ')));
        };
        manejadores().recalcularProduccion = [this](const BaseDatos &, const ListaCodigos &l) {
            m_recalculos << QStringLiteral("produccion: ") + l.codigos.join(QLatin1Char(' '));
        };
    }

    // The handlers hold a pointer to this object, so they must not outlive it. Qt Test calls this
    // after a failed test as well, so the handlers are taken away in that case too.
    void cleanup()
    {
        manejadores().recalcularAlmacen = nullptr;
        manejadores().recalcularProduccion = nullptr;
    }

    // Each case starts from stored figures that agree with the record being there, and expects
    // those that hold without it. In the purchase case P1 goes from 5 to 5 - 2 = 3, AB'C from 3 to
    // 0, and the supplier from 500 to the 30 of purchase 2-C. Rows that belong to another record
    // are added where the case must show that they stay.
    void borrar_data()
    {
        // The rows go in as listed, before the delete. Columns a case does not name are left to
        // the insert helper, so a case spells out just the values its outcome depends on.
        QTest::addColumn<QVariantList>("filas");
        QTest::addColumn<QString>("tipo");
        // A variant, because documents, products and users are deleted by a text key while
        // customers and series are deleted by a number.
        QTest::addColumn<QVariant>("clave");
        QTest::addColumn<QVariantMap>("quedan");  // rows left per table
        // Each statement is read as a single value, so it must pick one row, either by a condition
        // or because only one row is left. In the production case C2 goes from 0 to 2: its
        // consumption counts as the total used and is not multiplied by the 4 units made.
        QTest::addColumn<QVariantMap>("valores"); // statement -> value after the delete

        // A purchase: its lines and row go; its order is pending again, its
        // supplier's balance counts its other purchases, its goods leave the
        // warehouse. Keys with an apostrophe travel as values.
        QTest::newRow("compra") << QVariantList{FilaDe("compras", {{"compra", "1-O'C"},
                                                                   {"serie", "O'C"},
                                                                   {"folio", 1},
                                                                   {"movimiento", "ALMACEN1"},
                                                                   {"proveedor", 2},
                                                                   {"saldo", 470}}),
                                                FilaDe("compras", {{"compra", "2-C"}, {"proveedor", 2}, {"saldo", 30}}),
                                                FilaDe("compras detalles", {{"compra", "1-O'C"},
                                                                            {"codigo", "P1"},
                                                                            {"orden", "5-O'X"},
                                                                            {"cantidad", 2},
                                                                            {"almacen", 1}}),
                                                FilaDe("compras detalles", {{"compra", "1-O'C"},
                                                                            {"codigo", "AB'C"},
                                                                            {"orden", ""},
                                                                            {"cantidad", 3},
                                                                            {"almacen", 1}}),
                                                FilaDe("compras detalles", {{"compra", "2-C"}, {"codigo", "P3"}}),
                                                FilaDe("productos", {{"codigo", "P1"}, {"almacen1", 5}}),
                                                FilaDe("productos", {{"codigo", "AB'C"}, {"almacen1", 3}}),
                                                FilaDe("proveedores", {{"numero", 2}, {"saldo", 500}}),
                                                FilaDe("ordenes de compra",
                                                       {{"orden", "5-O'X"}, {"status", "SURTIDO"}}),
                                                FilaDe("ordenes de compra detalles",
                                                       {{"orden", "5-O'X"}, {"codigo", "P1"}, {"cantidad", 10}})}
                                << "COMPRAS" << QVariant("1-O'C")
                                << QVariantMap{{"compras", 1}, {"compras detalles", 1}}
                                << QVariantMap{{"select status from [ordenes de compra]", "POR SURTIR"},
                                               {"select saldo from proveedores", 30},
                                               {"select almacen1 from productos where codigo = 'P1'", 3},
                                               {"select almacen1 from productos where codigo = 'AB''C'", 0}};
        // The note took 5 units of P1 out of warehouse 2, so deleting it brings the stock from 0
        // back to 5. No other note supplies order 3-P, so the order is no longer filled and waits
        // for its goods again. The line names both the order and the warehouse, and each drives
        // one of these two corrections.
        QTest::newRow("remision") << QVariantList{FilaDe("remisiones", {{"remision", "1-R"}}),
                                                  FilaDe("remisiones detalles", {{"remision", "1-R"},
                                                                                 {"codigo", "P1"},
                                                                                 {"pedido", "3-P"},
                                                                                 {"cantidad", 5},
                                                                                 {"almacen", 2}}),
                                                  FilaDe("productos", {{"codigo", "P1"}, {"almacen2", 0}}),
                                                  FilaDe("pedidos", {{"pedido", "3-P"}, {"status", "SURTIDO"}}),
                                                  FilaDe("pedidos detalles",
                                                         {{"pedido", "3-P"}, {"codigo", "P1"}, {"cantidad", 5}})}
                                  << "REMISIONES" << QVariant("1-R")
                                  << QVariantMap{{"remisiones", 0}, {"remisiones detalles", 0}}
                                  << QVariantMap{{"select status from pedidos", "POR SURTIR"},
                                                 {"select almacen2 from productos where codigo = 'P1'", 5}};
        // An invoice: its summary, lines and row; its delivery note waits to
        // be invoiced again and its customer's balance drops.
        QTest::newRow("factura")
            << QVariantList{FilaDe("facturas", {{"factura", "1-F"},
                                                {"serie", "F"},
                                                {"folio", 1},
                                                {"cliente", 4},
                                                {"total", 100},
                                                {"saldo", 100}}),
                            FilaDe("facturas resumen", {{"factura", "1-F"}}),
                            FilaDe("facturas detalles", {{"factura", "1-F"}, {"remision", "2-R"}}),
                            FilaDe("remisiones", {{"remision", "2-R"}, {"periodo", kAnioBorrado}, {"status", "1-F"}}),
                            FilaDe("clientes", {{"numero", 4}, {"saldo", 100}})}
            << "FACTURAS" << QVariant("1-F")
            << QVariantMap{{"facturas", 0}, {"facturas resumen", 0}, {"facturas detalles", 0}}
            << QVariantMap{{"select status from remisiones", "POR FACTURAR"}, {"select saldo from clientes", 0}};
        // A finished production order: its components' consumption comes back
        // to warehouse 1 and its finished product leaves it.
        QTest::newRow("produccion")
            << QVariantList{FilaDe("produccion", {{"produccion", "1-X"},
                                                  {"codigo", "PT"},
                                                  {"cantidad", 4},
                                                  {"termino", QDateTime(QDate(2024, 5, 2), QTime(12, 0))}}),
                            FilaDe("produccion detalles", {{"produccion", "1-X"}, {"codigo", "C1"}, {"consumo", 1}}),
                            FilaDe("produccion detalles", {{"produccion", "1-X"}, {"codigo", "C2"}, {"consumo", 2}}),
                            FilaDe("productos", {{"codigo", "PT"}, {"almacen1", 4}}),
                            FilaDe("productos", {{"codigo", "C1"}, {"almacen1", 0}}),
                            FilaDe("productos", {{"codigo", "C2"}, {"almacen1", 0}})}
            << "PRODUCCION" << QVariant("1-X") << QVariantMap{{"produccion", 0}, {"produccion detalles", 0}}
            << QVariantMap{{"select almacen1 from productos where codigo = 'PT'", 0},
                           {"select almacen1 from productos where codigo = 'C1'", 1},
                           {"select almacen1 from productos where codigo = 'C2'", 2}};
        // A transfer touches two warehouses, and both have to be corrected in opposite directions.
        // The 2 units return to warehouse 1 (0 + 2 = 2) and leave warehouse 2 (2 - 2 = 0).
        QTest::newRow("traspaso")
            << QVariantList{FilaDe("traspasos", {{"traspaso", "1-T"}}),
                            FilaDe("traspasos detalles",
                                   {{"traspaso", "1-T"}, {"codigo", "P1"}, {"cantidad", 2}, {"de", 1}, {"a", 2}}),
                            FilaDe("productos", {{"codigo", "P1"}, {"almacen1", 0}, {"almacen2", 2}})}
            << "TRASPASOS" << QVariant("1-T") << QVariantMap{{"traspasos", 0}, {"traspasos detalles", 0}}
            << QVariantMap{{"select almacen1 from productos where codigo = 'P1'", 2},
                           {"select almacen2 from productos where codigo = 'P1'", 0}};
        // A document without lines moves no stock; the other adjustment's
        // stays.
        QTest::newRow("ajuste_sin_lineas")
            << QVariantList{FilaDe("ajustes de inventario", {{"ajuste", "1-J"}}),
                            FilaDe("ajustes de inventario", {{"ajuste", "2-J"}}),
                            FilaDe("ajustes de inventario detalles",
                                   {{"ajuste", "1-J"}, {"codigo", "P1"}, {"entradas", 7}, {"almacen", 1}}),
                            FilaDe("productos", {{"codigo", "P1"}, {"almacen1", 7}})}
            << "AJUSTES" << QVariant("2-J")
            << QVariantMap{{"ajustes de inventario", 1}, {"ajustes de inventario detalles", 1}}
            << QVariantMap{{"select almacen1 from productos where codigo = 'P1'", 7}};
        // A customer payment: the invoice it settled is open again.
        QTest::newRow("pago_cliente")
            << QVariantList{FilaDe("cxc", {{"pago", "1-G"}, {"serie", "G"}, {"folio", 1}, {"cliente", 4}}),
                            FilaDe("cxc detalles", {{"pago", "1-G"}, {"factura", "1-F"}, {"abono", 100}}),
                            FilaDe("facturas", {{"factura", "1-F"},
                                                {"cliente", 4},
                                                {"total", 100},
                                                {"abonos", 100},
                                                {"saldo", 0},
                                                {"status", "LIQUIDADO"}}),
                            FilaDe("clientes", {{"numero", 4}, {"saldo", 0}})}
            << "CXC" << QVariant("1-G") << QVariantMap{{"cxc", 0}, {"cxc detalles", 0}}
            << QVariantMap{{"select status from facturas", "POR COBRAR"},
                           {"select saldo from facturas", 100},
                           {"select saldo from clientes", 100}};
        // A partial payment: 40 of 100 was paid, so the stored balance is 60. Without the payment
        // the purchase owes the full 100 again, and the supplier's balance follows from 60 to 100.
        // Unlike the customer payment above, the purchase was open before and stays open, so the
        // status is not among the values checked.
        QTest::newRow("pago_proveedor")
            << QVariantList{FilaDe("cxp", {{"pago", "1-P"}, {"serie", "P"}, {"folio", 1}, {"proveedor", 2}}),
                            FilaDe("cxp detalles", {{"pago", "1-P"}, {"compra", "1-C"}, {"abono", 40}}),
                            FilaDe("compras", {{"compra", "1-C"},
                                               {"proveedor", 2},
                                               {"total", 100},
                                               {"abonos", 40},
                                               {"saldo", 60},
                                               {"status", "POR PAGAR"}}),
                            FilaDe("proveedores", {{"numero", 2}, {"saldo", 60}})}
            << "CXP" << QVariant("1-P") << QVariantMap{{"cxp", 0}, {"cxp detalles", 0}}
            << QVariantMap{{"select saldo from compras", 100}, {"select saldo from proveedores", 100}};
        // The note credited 10 and put one returned unit into warehouse 3, which its line gives in
        // the column tienda. Deleting it raises the invoice from 90 back to 100 and takes the unit
        // out again, from 1 to 0. The summary table is a third place with rows of this note and
        // must be emptied too.
        QTest::newRow("nota_cliente")
            << QVariantList{FilaDe("notas cliente", {{"nota", "1-N"}, {"serie", "N"}, {"folio", 1}, {"cliente", 4}}),
                            FilaDe("notas cliente resumen", {{"nota", "1-N"}}),
                            FilaDe("notas cliente detalles", {{"nota", "1-N"},
                                                              {"factura", "1-F"},
                                                              {"codigo", "P1"},
                                                              {"total", 10},
                                                              {"cantidad", 1},
                                                              {"tienda", 3}}),
                            FilaDe("productos", {{"codigo", "P1"}, {"almacen3", 1}}),
                            FilaDe("facturas", {{"factura", "1-F"},
                                                {"cliente", 4},
                                                {"total", 100},
                                                {"descuentos", 10},
                                                {"saldo", 90},
                                                {"status", "POR COBRAR"}})}
            << "NOTASCLIENTE" << QVariant("1-N")
            << QVariantMap{{"notas cliente", 0}, {"notas cliente resumen", 0}, {"notas cliente detalles", 0}}
            << QVariantMap{{"select saldo from facturas", 100},
                           {"select almacen3 from productos where codigo = 'P1'", 0}};
        // Here the line carries no warehouse. The stock that changes is that of warehouse 2, the
        // one in the movimiento of the purchase the note refers to. A return to the supplier had
        // taken the unit out, so deleting the note adds it back, from 0 to 1, and the purchase
        // owes 100 instead of 90.
        QTest::newRow("nota_proveedor")
            << QVariantList{FilaDe("notas proveedor",
                                   {{"nota", "1-N"}, {"serie", "N"}, {"folio", 1}, {"proveedor", 2}}),
                            FilaDe(
                                "notas proveedor detalles",
                                {{"nota", "1-N"}, {"compra", "1-C"}, {"codigo", "P1"}, {"total", 10}, {"cantidad", 1}}),
                            FilaDe("productos", {{"codigo", "P1"}, {"almacen2", 0}}),
                            FilaDe("compras", {{"compra", "1-C"},
                                               {"movimiento", "ALMACEN2"},
                                               {"proveedor", 2},
                                               {"total", 100},
                                               {"descuentos", 10},
                                               {"saldo", 90},
                                               {"status", "POR PAGAR"}})}
            << "NOTASPROVEEDOR" << QVariant("1-N")
            << QVariantMap{{"notas proveedor", 0}, {"notas proveedor detalles", 0}}
            << QVariantMap{{"select saldo from compras", 100},
                           {"select almacen2 from productos where codigo = 'P1'", 1}};
        // Two orders, each with one line. One row must remain in both tables, which shows that the
        // delete of the lines is limited to the key just as the delete of the order is. There are
        // no values to check, since the order has no purchase, stock or balance behind it.
        QTest::newRow("orden_de_compra") << QVariantList{FilaDe("ordenes de compra", {{"orden", "1-O"}}),
                                                         FilaDe("ordenes de compra", {{"orden", "2-O"}}),
                                                         FilaDe("ordenes de compra detalles", {{"orden", "1-O"}}),
                                                         FilaDe("ordenes de compra detalles", {{"orden", "2-O"}})}
                                         << "ORDENESCOMPRA" << QVariant("1-O")
                                         << QVariantMap{{"ordenes de compra", 1}, {"ordenes de compra detalles", 1}}
                                         << QVariantMap{};
        // Only the document and its lines are involved, so the row counts say everything. The
        // empty last map still has to be given, because each data row must fill all the columns.
        QTest::newRow("contrarecibo") << QVariantList{FilaDe("contrarecibos", {{"contrarecibo", "1-K"}}),
                                                      FilaDe("contrarecibos detalles", {{"contrarecibo", "1-K"}})}
                                      << "CONTRARECIBOS" << QVariant("1-K")
                                      << QVariantMap{{"contrarecibos", 0}, {"contrarecibos detalles", 0}}
                                      << QVariantMap{};
        // A quotation feeds no other table in this case. The test also checks that deleting it
        // asks for no stock rebuild.
        QTest::newRow("cotizacion") << QVariantList{FilaDe("cotizaciones", {{"cotizacion", "1-Q"}}),
                                                    FilaDe("cotizaciones detalles", {{"cotizacion", "1-Q"}})}
                                    << "COTIZACIONES" << QVariant("1-Q")
                                    << QVariantMap{{"cotizaciones", 0}, {"cotizaciones detalles", 0}} << QVariantMap{};
        // The order has no delivery note against it, so it can go with its lines. In the delivery
        // note case above the order is the one that must stay and change its status.
        QTest::newRow("pedido") << QVariantList{FilaDe("pedidos", {{"pedido", "1-P"}}),
                                                FilaDe("pedidos detalles", {{"pedido", "1-P"}})}
                                << "PEDIDOS" << QVariant("1-P") << QVariantMap{{"pedidos", 0}, {"pedidos detalles", 0}}
                                << QVariantMap{};
        // The key is a number here, not a text. The count alone would also pass if the wrong
        // customer had gone, so the statement checks that the one left is number 1.
        QTest::newRow("cliente") << QVariantList{FilaDe("clientes", {{"numero", 1}}),
                                                 FilaDe("clientes", {{"numero", 2}})}
                                 << "CLIENTES" << QVariant(2) << QVariantMap{{"clientes", 1}}
                                 << QVariantMap{{"select numero from clientes", 1}};
        // The apostrophe has to reach the database as part of the code. The product AB differs
        // from A'B only by that character and must be the one that stays, which a count of 1 could
        // not show by itself.
        QTest::newRow("producto_con_apostrofo")
            << QVariantList{FilaDe("productos", {{"codigo", "A'B"}}), FilaDe("productos", {{"codigo", "AB"}})}
            << "PRODUCTOS" << QVariant("A'B") << QVariantMap{{"productos", 1}}
            << QVariantMap{{"select codigo from productos", "AB"}};
        // A series takes its own certificate and image rows only, not those
        // of the other kind's series of the same number.
        const QVariantList series{FilaDe("folios facturas", {{"numero", 3}}),
                                  FilaDe("folios notas", {{"numero", 3}}),
                                  FilaDe("cbb", {{"numero", 3}, {"documento", 0}}),
                                  FilaDe("cbb", {{"numero", 3}, {"documento", 1}}),
                                  FilaDe("certificados", {{"numero", 3}, {"documento", 0}}),
                                  FilaDe("certificados", {{"numero", 3}, {"documento", 1}})};
        // The column documento tells the two kinds apart: rows with 0 belong to the invoice series
        // and rows with 1 to the note series. Deleting invoice series 3 therefore leaves the rows
        // with 1 in both shared tables, as well as note series 3 itself.
        QTest::newRow("serie_facturas")
            << series << "FOLIOSFACTURAS" << QVariant(3)
            << QVariantMap{{"folios facturas", 0}, {"folios notas", 1}, {"cbb", 1}, {"certificados", 1}}
            << QVariantMap{{"select documento from cbb", 1}, {"select documento from certificados", 1}};
        // The same starting rows with the other kind deleted, so this time the rows with 0 stay.
        // Together the two cases show that a delete by number alone, or one fixed to a single
        // kind, would not do.
        QTest::newRow("serie_notas")
            << series << "FOLIOSNOTAS" << QVariant(3)
            << QVariantMap{{"folios facturas", 1}, {"folios notas", 0}, {"cbb", 1}, {"certificados", 1}}
            << QVariantMap{{"select documento from cbb", 0}, {"select documento from certificados", 0}};
        // The user deleted is not JUAN, the one named in the conditions as doing the deleting. The
        // statement checks that LUIS is the user left.
        QTest::newRow("usuario") << QVariantList{FilaDe("usuarios", {{"usuario", "ANA"}}),
                                                 FilaDe("usuarios", {{"usuario", "LUIS"}})}
                                 << "USUARIOS" << QVariant("ANA") << QVariantMap{{"usuarios", 1}}
                                 << QVariantMap{{"select usuario from usuarios", "LUIS"}};
    }

    // Runs one case: insert, delete, then compare counts and values. The values are read only
    // after the delete has returned, so they show the stored result of the whole pass.
    void borrar()
    {
        QFETCH(QVariantList, filas);
        QFETCH(QString, tipo);
        QFETCH(QVariant, clave);
        QFETCH(QVariantMap, quedan);
        QFETCH(QVariantMap, valores);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        InsertarFilasValidas(bd, filas);
        // The call returns a refusal when a rule stops the delete, and an empty optional when the
        // record is gone. The negation therefore means that the delete was carried out.
        QVERIFY(!BorrarRegistro(bd, tipo, clave, kCondiciones));
        for (auto it = quedan.begin(); it != quedan.end(); ++it)
            QCOMPARE(contarFilas(bd, it.key()), it.value().toInt());
        // Neither handler may have been called: the stock figures checked next were corrected by
        // the delete, not by a rebuild.
        QVERIFY(m_recalculos.isEmpty());
        // Compared as text, because one map holds both words and numbers, and the type a number
        // comes back with depends on the column. A stored 30.0 and an expected 30 both read as 30.
        for (auto it = valores.begin(); it != valores.end(); ++it)
            QCOMPARE(bd.escalar(it.key()).toString(), it.value().toString());
    }

    // The pass is one unit: when its stock statement fails, the purchase
    // keeps its row and lines, and its supplier's balance stays as it was.
    void falloDejaElRegistroEntero()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        InsertarFilasValidas(bd, {FilaDe("compras", {{"compra", "1-C"},
                                                     {"serie", "C"},
                                                     {"folio", 1},
                                                     {"movimiento", "ALMACEN1"},
                                                     {"proveedor", 2},
                                                     {"saldo", 70}}),
                                  FilaDe("compras detalles", {{"compra", "1-C"}, {"codigo", "P1"}}),
                                  FilaDe("proveedores", {{"numero", 2}, {"saldo", 70}})});
        // With the product table gone, the statement that takes the goods out of stock cannot run.
        // The tables of the purchase and the supplier are still there, so the checks below can
        // read what the failed pass left.
        BorrarTabla(bd, "productos");
        // A company that lets stock fall below zero reads no stock before.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano,
                                 BorrarRegistro(bd, "COMPRAS", "1-C", CondicionesBorrado{true, "JUAN", true}));
        QCOMPARE(contarFilas(bd, "compras"), 1);
        QCOMPARE(contarFilas(bd, "compras detalles"), 1);
        // Purchase 1-C is the supplier's only one, so a delete that had kept part of its work
        // could leave 0 here. The 70 shows that the balance was either not reached or undone.
        QCOMPARE(bd.escalar("select saldo from proveedores").toDouble(), 70.0);
    }

    // The rule runs again inside the delete's unit: a payment line another
    // workstation saved after the rule was shown stops the delete there, and
    // nothing of the invoice goes.
    void reglaDentroDeLaUnidad()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        // The payment line is in place before the call, with no payment record of its own in cxc.
        // The line alone is enough to stop the delete, because it is what ties the invoice to a
        // payment.
        InsertarFilasValidas(bd,
                             {FilaDe("facturas", {{"factura", "1-F"}, {"serie", "F"}, {"folio", 1}, {"cliente", 4}}),
                              FilaDe("facturas detalles", {{"factura", "1-F"}, {"codigo", "P1"}}),
                              FilaDe("cxc detalles", {{"pago", "7-G"}, {"factura", "1-F"}})});
        // A rule that stops the delete is an ordinary result, not an exception. The caller gets
        // the reason as a message that it can show.
        const std::optional<RechazoBorrado> r = BorrarRegistro(bd, "FACTURAS", "1-F", kCondiciones);
        // This has to come before the message is read: it ends the test when the optional is
        // empty, and reading through an empty one is undefined.
        QVERIFY(r);
        QCOMPARE(r->mensaje, QStringLiteral("Existen registros de facturas en cuentas por cobrar con el pago 7-G"));
        // The refusal must leave all three tables as they were: the invoice, its line and the
        // payment line that caused it.
        QCOMPARE(contarFilas(bd, "facturas"), 1);
        QCOMPARE(contarFilas(bd, "facturas detalles"), 1);
        QCOMPARE(contarFilas(bd, "cxc detalles"), 1);
    }

    void tipoDesconocido()
    {
        BasePrueba p;
        // A kind the function does not know is an error and throws, unlike a refusal by a rule,
        // which is returned. Nothing is inserted first, because the kind alone decides the
        // outcome.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, BorrarRegistro(p.bd(), "LICITACIONES", "1-L", kCondiciones));
    }

    // The list definitions of users that are gone go; the defaults and those
    // of remaining users stay.
    void depurarUsuarios()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        // Any definitions the test database already has are removed, so that the names and the
        // count checked below come from the rows of this test alone.
        bd.ejecutar("delete from tablas");
        // Three owners, three situations: ANA has a user row, LUIS has none, and ADMINISTRADOR has
        // none either but owns the default definitions. Only the definition of LUIS may go, so a
        // plain comparison with the user table would remove one too many.
        InsertarFilasValidas(bd, {FilaDe("usuarios", {{"usuario", "ANA"}}),
                                  FilaDe("tablas", {{"tabla", "Bancos"}, {"usuario", "ADMINISTRADOR"}}),
                                  FilaDe("tablas", {{"tabla", "Bancos"}, {"usuario", "ANA"}}),
                                  FilaDe("tablas", {{"tabla", "Bancos"}, {"usuario", "LUIS"}})});
        // Returns true here, with a user remaining, and false further down, where the user table
        // is empty. The clean-up is done in both cases.
        QVERIFY(DepurarUsuarios(bd));
        // The order by makes the list comparable as a whole, whatever order the rows are stored
        // in.
        Consulta c(bd, "select usuario from tablas order by usuario");
        c.ejecutar();
        QStringList quedan;
        while (c.siguiente())
            quedan << c.valor(0).toString();
        QCOMPARE(quedan, (QStringList{"ADMINISTRADOR", "ANA"}));
        // With no users left, the definition of ANA has lost its owner and goes in the second
        // call. The count of 1 is the default one, which stays even then.
        bd.ejecutar("delete from usuarios");
        QVERIFY(!DepurarUsuarios(bd));
        QCOMPARE(contarFilas(bd, "tablas"), 1);
    }
};

VELTRANO_PRUEBA(TstSentenciasBorrado)
#include "tst_sentenciasborrado.moc"
