// The cancel of one record on a real company database of the kind the run
// asks for: what each kind writes in its header and lines, the documents,
// partners and products it recomputes, the checks that refuse it, and that a
// failure anywhere leaves nothing of it. Keys carry apostrophes throughout:
// every list of them reaches the database bound.
#include "baseprueba.h"
#include "filaprueba.h"
#include "tablaprueba.h"

#include "common/bajas/aplicarbajas.h"
#include "common/bajas/checarbajas.h"
#include "common/bajas/motivobaja.h"
#include "common/bajas/registros.h"
#include "common/documentos/saldos.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"

#include "registropruebas.h"

#include <QTest>

namespace {

// Already in the finished form that MotivoDeBaja() builds (reason, date, user), because cancelar()
// hands it over as it is and the tests expect the header to hold the same text.
const QString kMotivo = QStringLiteral("SE CANCELO, 01/Jan/2024, JUAN");
// The key of the document that documentos() cancels. The checks get it bound to their "?", while
// linked keys written inside a statement double the apostrophe, as in 'OC''1'.
const QString kClave = QStringLiteral("1-A'B");

// A row to seed: the table under "_tabla", the columns beside it.
QVariantMap fila(const QString &tabla, QVariantMap valores)
{
    // The map is a copy, so marking it leaves the caller's untouched. chequeos_data() relies on
    // this when it passes the same purchase to several rows.
    valores.insert(QStringLiteral("_tabla"), tabla);
    return valores;
}

// Inserts the rows in list order. The rows travel as variants so that a data function can hand
// them over as a single QTest column.
void sembrar(const BaseDatos &bd, const QVariantList &filas)
{
    for (const QVariant &f : filas) {
        QVariantMap v = f.toMap();
        // take() also removes the marker, so what is left in the map are the columns to insert.
        const QString tabla = v.take(QStringLiteral("_tabla")).toString();
        InsertarFilaValida(bd, tabla, v);
    }
}

// The value of a one-column query with the given values bound, as text.
QString leer(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    // Values are compared as text: a number reads like "130", and a null text reads as an empty
    // string, so an expected "" accepts both a null and an empty link.
    return bd.escalar(sql, valores).toString();
}

// What the stock rebuild was asked: the steps in order ("1".."5",
// "produccion") and the codes of the first step.
struct Existencias
{
    QStringList pasos;
    QStringList codigos;
    // Read when the handler runs, not when it is installed, so a test may set it after instalar().
    bool fallar = false;

    // Both handlers keep a pointer to this object, so they may run only while it lives. The tests
    // hold it as a local that outlasts their calls to cancelar(), and cleanup() takes the handlers
    // away afterwards.
    void instalar()
    {
        manejadores().recalcularAlmacen = [this](const BaseDatos &, const ListaCodigos &l, const QString &almacen) {
            // The throw comes before anything is recorded, so a failing rebuild leaves pasos
            // empty. With fallar set, it is the exception reaching the test that would give the
            // call away, not the list.
            if (fallar)
                throw ErrorVeltrano(QStringLiteral("Falla del recálculo de existencias"));
            if (pasos.isEmpty())
                codigos = l.codigos;
            pasos << almacen;
        };
        // Records its step but ignores both the codes and fallar: the simulated failure belongs to
        // the warehouse handler.
        manejadores().recalcularProduccion = [this](const BaseDatos &, const ListaCodigos &) {
            pasos << QStringLiteral("produccion");
        };
    }
    // Static because cleanup() calls it once the test's own object is gone.
    static void quitar()
    {
        manejadores().recalcularAlmacen = nullptr;
        manejadores().recalcularProduccion = nullptr;
    }
};

// Runs the whole cancel, its checks included, and returns a refusal as a result instead of
// throwing. The looked-up kind is dereferenced directly, so tipo must admit a cancel: "USUARIOS"
// would give a null pointer here.
ResultadoBaja cancelar(const BaseDatos &bd, const QString &tipo, const QVariant &clave, OpcionesChequeo opciones = {})
{
    DatosBaja datos;
    datos.motivo = kMotivo;
    datos.opciones = opciones;
    return AplicarBajas(bd, *BuscarTipoRegistro(tipo, OperacionRegistro::Baja), clave, datos);
}

// Delivery notes are seeded with the running year as their periodo, so the tests that expect a
// cancelled invoice to free them hold in whatever year they run.
int anioActual()
{
    return QDate::currentDate().year();
}

} // namespace

// Seeds a few rows, cancels one record through cancelar() or asks ChecarBaja() about it, then
// reads the tables back with leer(). The data-driven tests share one body per group: a data row
// carries the rows to seed along with the statements or the refusal expected. Existencias stands
// in for the stock rebuild, so a test can prove that a cancel moved stock without it. Its handlers
// are global, which is why cleanup() removes them after each test. Seeded balances must agree with
// the seeded lines where a test relies on their being recomputed.
class TstBajas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this after each data row, also when the row failed, so handlers pointing at a
    // finished test's local object do not reach the next one.
    void cleanup() { Existencias::quitar(); }

    void tiposRegistro()
    {
        // One table serves both operations: users are only deleted, tenders
        // only cancelled.
        QCOMPARE(TiposRegistro().size(), 25);
        // admite() adds 1 when true. Of the 25 kinds 23 take both operations, and one more takes
        // each operation alone: 23 + 1 = 24 on either side. A new kind changes the total and at
        // least one of these counts.
        qsizetype bajas = 0;
        qsizetype borrados = 0;
        for (const TipoRegistro &t : TiposRegistro()) {
            bajas += t.admite(OperacionRegistro::Baja);
            borrados += t.admite(OperacionRegistro::Borrado);
        }
        QCOMPARE(bajas, 24);
        QCOMPARE(borrados, 24);
        QVERIFY(BuscarTipoRegistro(QStringLiteral("USUARIOS"), OperacionRegistro::Borrado));
        QVERIFY(!BuscarTipoRegistro(QStringLiteral("LICITACIONES"), OperacionRegistro::Borrado));
        QVERIFY(BuscarTipoRegistro(QStringLiteral("LICITACIONES"), OperacionRegistro::Baja));
        QCOMPARE(TipoRegistroDeVentana(QStringLiteral("FrmRemisiones")), QStringLiteral("REMISIONES"));
        QCOMPARE(TipoRegistroDeVentana(QStringLiteral("FrmCxC")), QStringLiteral("CXC"));
        QVERIFY(!BuscarTipoRegistro(QStringLiteral("USUARIOS"), OperacionRegistro::Baja));
        const TipoRegistro &bancos = *BuscarTipoRegistro(QStringLiteral("BANCOS"), OperacionRegistro::Baja);
        // For a numeric kind the text is trimmed and its thousands comma dropped, giving 1020.
        // Stray letters or an empty text throw instead of turning into 0, which could name another
        // record. A text key such as O'NEIL comes back unchanged.
        QCOMPARE(LeerClaveRegistro(bancos, QStringLiteral(" 1,020 ")), QVariant(1020));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, LeerClaveRegistro(bancos, QStringLiteral("12A")));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, LeerClaveRegistro(bancos, QString()));
        QCOMPARE(LeerClaveRegistro(*BuscarTipoRegistro(QStringLiteral("PRODUCTOS"), OperacionRegistro::Baja),
                                   QStringLiteral("O'NEIL")),
                 QVariant(QStringLiteral("O'NEIL")));
        // The current record has separate fields for separate kinds of key: the text key of a CXP
        // record lands in Pago, the number of a BANCOS record in Numero.
        RegistroActual r;
        GuardarClaveRegistro(r, *BuscarTipoRegistro(QStringLiteral("CXP"), OperacionRegistro::Baja), kClave);
        QCOMPARE(r.Pago, kClave);
        GuardarClaveRegistro(r, bancos, 7);
        QCOMPARE(r.Numero, 7);
        // The kind selects which of the user's permission fields is read, so a value set only in
        // FoliosNotas must come back for FOLIOSNOTAS.
        PermisosUsuario p;
        p.FoliosNotas = QStringLiteral("SNS");
        QCOMPARE(PermisosDeTipo(p, *BuscarTipoRegistro(QStringLiteral("FOLIOSNOTAS"), OperacionRegistro::Baja)),
                 QStringLiteral("SNS"));
    }

    void motivoDeBaja()
    {
        // A day below 10 shows the zero padding: 5 becomes "05". The C locale is passed so that
        // the slash and the English month do not depend on the machine running the test.
        const QDate fecha(2024, 1, 5);
        QCOMPARE(MotivoDeBaja(QStringLiteral("DUPLICADA"), fecha, QStringLiteral("ADMINISTRADOR"), QLocale::c()),
                 QStringLiteral("DUPLICADA, 05/Jan/2024, ADMINISTRADOR"));
        const QLocale aleman(QLocale::German, QLocale::Germany);
        QCOMPARE(SeparadorFecha(aleman), QLatin1Char('.'));
        // Just the start is compared. It proves that the separator follows the locale, while the
        // month's abbreviation comes from locale data and is left out.
        QVERIFY(MotivoDeBaja(QStringLiteral("X"), fecha, QStringLiteral("JUAN"), aleman)
                    .startsWith(QStringLiteral("X, 05.")));
    }

    // A catalog row only changes its status; its neighbour keeps its own.
    void catalogos_data()
    {
        // The rows come from the table of kinds itself, so a catalog added there is tested without
        // touching this file. Document kinds are left to documentos(), since they also write a
        // reason and lines.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("tabla");
        for (const TipoRegistro &t : TiposRegistro())
            if (t.baja && !t.documento)
                QTest::newRow(qPrintable(t.tipo)) << t.tipo << t.tabla;
    }

    void catalogos()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, tabla);
        BasePrueba p;
        const TipoRegistro &t = *BuscarTipoRegistro(tipo, OperacionRegistro::Baja);
        // The neighbour's key is the next number, or the same text with one letter more. An update
        // that matched by prefix, or lost its condition, would change the neighbour too and show
        // up below.
        const QVariant clave = t.numerica ? QVariant(7) : QVariant(QStringLiteral("O'NEIL"));
        const QVariant otra = t.numerica ? QVariant(8) : QVariant(QStringLiteral("O'NEILL"));
        QVariantMap extra;
        // Gives the product some stock, to prove at the end that cancelling a product leaves its
        // 12 units where they are.
        if (tipo == QLatin1String("PRODUCTOS"))
            extra.insert(QStringLiteral("almacen1"), 12);
        for (const QVariant &k : {clave, otra}) {
            QVariantMap v = extra;
            v.insert(t.columna, k);
            v.insert(QStringLiteral("status"), QStringLiteral("ALTA"));
            InsertarFilaValida(p.bd(), tabla, v);
        }
        Existencias e;
        e.instalar();
        QVERIFY(cancelar(p.bd(), tipo, clave).aplicada());
        // Table and column names can't be bound as values, so they are put into the text inside
        // brackets, which also admits names with spaces. The key itself stays bound.
        const QString sql = QStringLiteral("select status from [%1] where [%2] = ?").arg(tabla, t.columna);
        QCOMPARE(leer(p.bd(), sql, {clave}), QStringLiteral("BAJA"));
        QCOMPARE(leer(p.bd(), sql, {otra}), QStringLiteral("ALTA"));
        // The handlers were installed just to catch a call: a catalog row moves no stock, so none
        // is expected.
        QVERIFY(e.pasos.isEmpty());
        if (tipo == QLatin1String("PRODUCTOS"))
            QCOMPARE(leer(p.bd(), QStringLiteral("select almacen1 from productos where codigo = ?"), {clave}),
                     QStringLiteral("12"));
    }

    // Each document kind: the header gets "BAJA" and the reason, its lines
    // their zeros and cleared links, the stock its lines moved goes back, and
    // the documents and partners it touched are recomputed without them.
    void documentos_data()
    {
        // A row holds the kind, the rows to seed and the statements to check afterwards. Seeded
        // amounts describe the state with the document still in force, and the expected texts the
        // state once it no longer counts.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariantList>("filas");
        // {statement with the key bound to its "?", expected text}
        QTest::addColumn<QList<QStringList>>("comprobaciones");
        const QString k = kClave;
        const int anio = anioActual();

        // Both the ordered quantity and the quantity still to arrive go to zero, so a cancelled
        // order waits for nothing.
        QTest::newRow("ORDENESCOMPRA")
            << "ORDENESCOMPRA"
            << QVariantList{fila("ordenes de compra", {{"orden", k}, {"status", "POR SURTIR"}, {"total", 116}}),
                            fila("ordenes de compra detalles",
                                 {{"orden", k}, {"codigo", "P1"}, {"cantidad", 2}, {"surtir", 2}, {"precio", 50}})}
            << QList<QStringList>{{"select cantidad from [ordenes de compra detalles] where orden = ?", "0"},
                                  {"select surtir from [ordenes de compra detalles] where orden = ?", "0"},
                                  {"select total from [ordenes de compra] where orden = ?", "0"}};
        // The purchase had filled its order, so surtir was 0. Without its line the whole quantity
        // of 2 is due again and the order reopens. The supplier owed 100 for this purchase alone,
        // hence 0. Stock goes from 10 to 10 - 2 = 8.
        QTest::newRow("COMPRAS")
            << "COMPRAS"
            << QVariantList{fila("compras", {{"compra", k},
                                             {"proveedor", 3},
                                             {"movimiento", "ALMACEN1"},
                                             {"tienda", 1},
                                             {"total", 100},
                                             {"saldo", 100},
                                             {"status", "POR PAGAR"}}),
                            fila("compras detalles", {{"compra", k},
                                                      {"codigo", "P'1"},
                                                      {"cantidad", 2},
                                                      {"precio", 50},
                                                      {"orden", "OC'1"},
                                                      {"almacen", 1}}),
                            fila("ordenes de compra", {{"orden", "OC'1"}, {"status", "SURTIDO"}}),
                            fila("ordenes de compra detalles",
                                 {{"orden", "OC'1"}, {"codigo", "P'1"}, {"cantidad", 2}, {"surtir", 0}}),
                            fila("productos", {{"codigo", "P'1"}, {"almacen1", 10}}),
                            fila("proveedores", {{"numero", 3}, {"saldo", 100}})}
            << QList<QStringList>{{"select cantidad from [compras detalles] where compra = ?", "0"},
                                  {"select orden from [compras detalles] where compra = ?", ""},
                                  {"select total from compras where compra = ?", "0"},
                                  {"select saldo from compras where compra = ?", "0"},
                                  {"select status from [ordenes de compra] where orden = 'OC''1'", "POR SURTIR"},
                                  {"select surtir from [ordenes de compra detalles] where orden = 'OC''1'", "2"},
                                  {"select saldo from proveedores where numero = 3", "0"},
                                  // Its 2 units leave the warehouse they came into.
                                  {"select almacen1 from productos where codigo = 'P''1'", "8"}};
        // The line's purchase key is replaced by "BAJA", while the delivery note and invoice texts
        // are emptied. The header's invoice count drops from 2 to 0 along with the total. No
        // purchase C1 is seeded, so the cancel must not depend on finding it.
        QTest::newRow("CONTRARECIBOS")
            << "CONTRARECIBOS"
            << QVariantList{fila("contrarecibos", {{"contrarecibo", k}, {"facturas", 2}, {"total", 500}}),
                            fila("contrarecibos detalles", {{"contrarecibo", k},
                                                            {"compra", "C1"},
                                                            {"remision", "R"},
                                                            {"factura", "F"},
                                                            {"total", 500}})}
            << QList<QStringList>{{"select compra from [contrarecibos detalles] where contrarecibo = ?", "BAJA"},
                                  {"select remision from [contrarecibos detalles] where contrarecibo = ?", ""},
                                  {"select factura from [contrarecibos detalles] where contrarecibo = ?", ""},
                                  {"select total from [contrarecibos detalles] where contrarecibo = ?", "0"},
                                  {"select facturas from contrarecibos where contrarecibo = ?", "0"},
                                  {"select total from contrarecibos where contrarecibo = ?", "0"}};
        // A quotation changes just its own rows. Product P1 is not seeded at all, and the cancel
        // must still go through.
        QTest::newRow("COTIZACIONES")
            << "COTIZACIONES"
            << QVariantList{fila("cotizaciones", {{"cotizacion", k}, {"total", 50}}),
                            fila("cotizaciones detalles",
                                 {{"cotizacion", k}, {"codigo", "P1"}, {"cantidad", 1}, {"precio", 50}})}
            << QList<QStringList>{{"select cantidad from [cotizaciones detalles] where cotizacion = ?", "0"},
                                  {"select total from cotizaciones where cotizacion = ?", "0"}};
        // Unlike a purchase order, a customer's order keeps its surtir: cantidad goes from 3 to 0
        // while surtir stays at 2.
        QTest::newRow("PEDIDOS")
            << "PEDIDOS"
            << QVariantList{fila("pedidos", {{"pedido", k}, {"total", 9}}),
                            fila("pedidos detalles",
                                 {{"pedido", k}, {"codigo", "P1"}, {"cantidad", 3}, {"surtir", 2}, {"precio", 3}})}
            << QList<QStringList>{{"select cantidad from [pedidos detalles] where pedido = ?", "0"},
                                  {"select surtir from [pedidos detalles] where pedido = ?", "2"},
                                  {"select total from pedidos where pedido = ?", "0"}};
        // Two lines with the same code but different stores: each quantity must return to its own
        // line's store, so 6 + 4 = 10 in the first and 0 + 1 = 1 in the second. Adding up by code
        // alone would put all 5 in one place. The sum and max in the checks cover both lines with
        // one value.
        QTest::newRow("REMISIONES")
            << "REMISIONES"
            << QVariantList{fila("remisiones", {{"remision", k}, {"total", 4}}),
                            fila("remisiones detalles", {{"remision", k},
                                                         {"codigo", "P1"},
                                                         {"cantidad", 4},
                                                         {"precio", 1},
                                                         {"pedido", "PE'1"},
                                                         {"almacen", 1}}),
                            fila("remisiones detalles",
                                 {{"remision", k}, {"codigo", "P1"}, {"cantidad", 1}, {"precio", 1}, {"almacen", 2}}),
                            fila("productos", {{"codigo", "P1"}, {"almacen1", 6}, {"almacen2", 0}}),
                            fila("pedidos", {{"pedido", "PE'1"}, {"status", "SURTIDO"}}),
                            fila("pedidos detalles", {{"pedido", "PE'1"}, {"codigo", "P1"}, {"cantidad", 4}})}
            << QList<QStringList>{{"select sum(cantidad) from [remisiones detalles] where remision = ?", "0"},
                                  {"select max(pedido) from [remisiones detalles] where remision = ?", ""},
                                  {"select total from remisiones where remision = ?", "0"},
                                  {"select status from pedidos where pedido = 'PE''1'", "POR SURTIR"},
                                  {"select surtir from [pedidos detalles] where pedido = 'PE''1'", "4"},
                                  // The note's lines come back to their stores: no rebuild.
                                  {"select almacen1 from productos where codigo = 'P1'", "10"},
                                  {"select almacen2 from productos where codigo = 'P1'", "1"}};
        // An invoiced delivery note carries the invoice's key as its status, which is what the
        // seeded row reproduces. The cancel has to empty the line's link and also release the
        // note. The customer's balance falls from 10 to 0 because this was the one invoice behind
        // it.
        QTest::newRow("FACTURAS")
            << "FACTURAS"
            << QVariantList{fila("facturas", {{"factura", k}, {"cliente", 4}, {"total", 10}, {"saldo", 10}}),
                            fila("facturas detalles", {{"factura", k},
                                                       {"codigo", "P1"},
                                                       {"cantidad", 1},
                                                       {"precio", 10},
                                                       {"remision", "R'1"}}),
                            fila("remisiones", {{"remision", "R'1"}, {"status", k}, {"periodo", anio}}),
                            fila("clientes", {{"numero", 4}, {"saldo", 10}})}
            << QList<QStringList>{{"select cantidad from [facturas detalles] where factura = ?", "0"},
                                  {"select remision from [facturas detalles] where factura = ?", ""},
                                  {"select total from facturas where factura = ?", "0"},
                                  {"select saldo from facturas where factura = ?", "0"},
                                  {"select status from remisiones where remision = 'R''1'", "POR FACTURAR"},
                                  {"select saldo from clientes where numero = 4", "0"}};
        // Production moves stock both ways, so its cancel does too: the component gets its 10
        // consumed units back (0 + 10) and the finished product loses the 5 made (5 - 5 = 0). The
        // rows name no warehouse, and both movements are expected in almacen1.
        QTest::newRow("PRODUCCION")
            << "PRODUCCION"
            << QVariantList{fila("produccion", {{"produccion", k},
                                                {"codigo", "TERM"},
                                                {"cantidad", 5},
                                                {"costo", 30},
                                                {"termino", QDateTime(QDate(2024, 5, 2), QTime(12, 0))}}),
                            fila("produccion detalles", {{"produccion", k}, {"codigo", "COMP"}, {"consumo", 10}}),
                            fila("productos", {{"codigo", "TERM"}, {"almacen1", 5}}),
                            fila("productos", {{"codigo", "COMP"}, {"almacen1", 0}})}
            << QList<QStringList>{{"select consumo from [produccion detalles] where produccion = ?", "0"},
                                  {"select cantidad from produccion where produccion = ?", "0"},
                                  {"select costo from produccion where produccion = ?", "0"},
                                  // The consumption comes back, the finished units go.
                                  {"select almacen1 from productos where codigo = 'COMP'", "10"},
                                  {"select almacen1 from productos where codigo = 'TERM'", "0"}};
        // The transfer took 2 units from warehouse 1 to warehouse 2. Undoing it gives 3 + 2 = 5 at
        // the origin and 5 - 2 = 3 at the destination, so the total of 8 stays the same.
        QTest::newRow("TRASPASOS")
            << "TRASPASOS"
            << QVariantList{fila("traspasos", {{"traspaso", k}, {"total", 10}}),
                            fila("traspasos detalles", {{"traspaso", k},
                                                        {"codigo", "P1"},
                                                        {"cantidad", 2},
                                                        {"precio", 5},
                                                        {"de", 1},
                                                        {"a", 2}}),
                            fila("productos", {{"codigo", "P1"}, {"almacen1", 3}, {"almacen2", 5}})}
            << QList<QStringList>{{"select cantidad from [traspasos detalles] where traspaso = ?", "0"},
                                  {"select total from traspasos where traspaso = ?", "0"},
                                  {"select almacen1 from productos where codigo = 'P1'", "5"},
                                  {"select almacen2 from productos where codigo = 'P1'", "3"}};
        // The payment had settled the invoice. Without its 10 the balance returns to the full
        // total, the status has to follow from LIQUIDADO to POR COBRAR, and the customer owes 10
        // again.
        QTest::newRow("CXC") << "CXC"
                             << QVariantList{fila("cxc", {{"pago", k}, {"cliente", 4}, {"abono", 10}}),
                                             fila("cxc detalles", {{"pago", k}, {"factura", "F'1"}, {"abono", 10}}),
                                             fila("facturas", {{"factura", "F'1"},
                                                               {"cliente", 4},
                                                               {"total", 10},
                                                               {"abonos", 10},
                                                               {"saldo", 0},
                                                               {"status", "LIQUIDADO"}}),
                                             fila("clientes", {{"numero", 4}, {"saldo", 0}})}
                             << QList<QStringList>{{"select abono from [cxc detalles] where pago = ?", "0"},
                                                   {"select abono from cxc where pago = ?", "0"},
                                                   {"select saldo from facturas where factura = 'F''1'", "10"},
                                                   {"select status from facturas where factura = 'F''1'", "POR COBRAR"},
                                                   {"select saldo from clientes where numero = 4", "10"}};
        // The supplier's side of the same case. The status texts differ from those of invoices: a
        // settled purchase is LIQUIDADA and an open one POR PAGAR, so the two recomputations can't
        // share their words.
        QTest::newRow("CXP") << "CXP"
                             << QVariantList{fila("cxp", {{"pago", k}, {"proveedor", 3}, {"abono", 10}}),
                                             fila("cxp detalles", {{"pago", k}, {"compra", "C'1"}, {"abono", 10}}),
                                             fila("compras", {{"compra", "C'1"},
                                                              {"proveedor", 3},
                                                              {"total", 10},
                                                              {"abonos", 10},
                                                              {"saldo", 0},
                                                              {"status", "LIQUIDADA"}}),
                                             fila("proveedores", {{"numero", 3}, {"saldo", 0}})}
                             << QList<QStringList>{{"select abono from [cxp detalles] where pago = ?", "0"},
                                                   {"select abono from cxp where pago = ?", "0"},
                                                   {"select saldo from compras where compra = 'C''1'", "10"},
                                                   {"select status from compras where compra = 'C''1'", "POR PAGAR"},
                                                   {"select saldo from proveedores where numero = 3", "10"}};
        // The returned unit had entered store 2, so that store drops from 4 to 3 and store 1 keeps
        // its 4. On the invoice the discount of 5 disappears and the balance rises from 5 to 10.
        // The line's link becomes "BAJA" instead of being emptied.
        QTest::newRow("NOTASCLIENTE")
            << "NOTASCLIENTE"
            << QVariantList{fila("notas cliente", {{"nota", k}, {"cliente", 4}, {"total", 5}}),
                            fila("notas cliente detalles", {{"nota", k},
                                                            {"codigo", "P1"},
                                                            {"cantidad", 1},
                                                            {"precio", 5},
                                                            {"total", 5},
                                                            {"factura", "F'1"},
                                                            {"tienda", 2}}),
                            fila("productos", {{"codigo", "P1"}, {"almacen1", 4}, {"almacen2", 4}}),
                            fila("facturas", {{"factura", "F'1"},
                                              {"cliente", 4},
                                              {"total", 10},
                                              {"descuentos", 5},
                                              {"saldo", 5},
                                              {"status", "POR COBRAR"}}),
                            fila("clientes", {{"numero", 4}, {"saldo", 5}})}
            << QList<QStringList>{{"select cantidad from [notas cliente detalles] where nota = ?", "0"},
                                  {"select factura from [notas cliente detalles] where nota = ?", "BAJA"},
                                  {"select total from [notas cliente] where nota = ?", "0"},
                                  {"select descuentos from facturas where factura = 'F''1'", "0"},
                                  {"select saldo from facturas where factura = 'F''1'", "10"},
                                  {"select saldo from clientes where numero = 4", "10"},
                                  // Out of the store that took the goods back.
                                  {"select almacen1 from productos where codigo = 'P1'", "4"},
                                  {"select almacen2 from productos where codigo = 'P1'", "3"}};
        // The line names no warehouse: it follows from the linked purchase, whose movimiento is
        // ALMACEN3. Since the cancel overwrites that link with "BAJA", the warehouse has to be
        // worked out before. The unit sent back returns, 0 + 1 = 1, and the purchase is owed in
        // full again.
        QTest::newRow("NOTASPROVEEDOR")
            << "NOTASPROVEEDOR"
            << QVariantList{fila("notas proveedor", {{"nota", k}, {"proveedor", 3}, {"total", 5}}),
                            fila("notas proveedor detalles", {{"nota", k},
                                                              {"codigo", "P1"},
                                                              {"cantidad", 1},
                                                              {"precio", 5},
                                                              {"total", 5},
                                                              {"compra", "C'1"}}),
                            fila("compras", {{"compra", "C'1"},
                                             {"proveedor", 3},
                                             {"movimiento", "ALMACEN3"},
                                             {"total", 10},
                                             {"descuentos", 5},
                                             {"saldo", 5},
                                             {"status", "POR PAGAR"}}),
                            fila("proveedores", {{"numero", 3}, {"saldo", 5}}),
                            fila("productos", {{"codigo", "P1"}, {"almacen3", 0}})}
            << QList<QStringList>{{"select cantidad from [notas proveedor detalles] where nota = ?", "0"},
                                  {"select compra from [notas proveedor detalles] where nota = ?", "BAJA"},
                                  {"select total from [notas proveedor] where nota = ?", "0"},
                                  {"select saldo from compras where compra = 'C''1'", "10"},
                                  {"select saldo from proveedores where numero = 3", "10"},
                                  // Back into the warehouse its purchase moved.
                                  {"select almacen3 from productos where codigo = 'P1'", "1"}};
        // The exception among the documents: the header is marked but the lines keep their
        // quantity of 3. Code that zeroes lines for all kinds alike would fail here.
        QTest::newRow("LICITACIONES")
            << "LICITACIONES"
            << QVariantList{fila("licitaciones", {{"licitacion", k}}),
                            fila("licitaciones detalles", {{"licitacion", k}, {"codigo", "P1"}, {"cantidad", 3}})}
            << QList<QStringList>{{"select cantidad from [licitaciones detalles] where licitacion = ?", "3"}};
        // The adjustment had added 5 - 1 = 4 units to warehouse 4, so taking it back leaves 4 - 4
        // = 0. The column [real] needs its brackets because the bare word is an SQL type name.
        QTest::newRow("AJUSTES") << "AJUSTES"
                                 << QVariantList{fila("ajustes de inventario", {{"ajuste", k}, {"total", 50}}),
                                                 fila("ajustes de inventario detalles", {{"ajuste", k},
                                                                                         {"codigo", "P1"},
                                                                                         {"entradas", 5},
                                                                                         {"salidas", 1},
                                                                                         {"real", 4},
                                                                                         {"almacen", 4}}),
                                                 fila("productos", {{"codigo", "P1"}, {"almacen4", 4}})}
                                 << QList<QStringList>{
                                        {"select entradas from [ajustes de inventario detalles] where ajuste = ?", "0"},
                                        {"select salidas from [ajustes de inventario detalles] where ajuste = ?", "0"},
                                        {"select [real] from [ajustes de inventario detalles] where ajuste = ?", "0"},
                                        {"select total from [ajustes de inventario] where ajuste = ?", "0"},
                                        {"select almacen4 from productos where codigo = 'P1'", "0"}};
    }

    // Shared body for the rows above: seed, cancel, check the header that is common to these
    // kinds, then run the row's own statements.
    void documentos()
    {
        QFETCH(QString, tipo);
        QFETCH(QVariantList, filas);
        QFETCH(QList<QStringList>, comprobaciones);
        BasePrueba p;
        sembrar(p.bd(), filas);
        Existencias e;
        e.instalar();
        QVERIFY(cancelar(p.bd(), tipo, kClave).aplicada());
        const TipoRegistro &t = *BuscarTipoRegistro(tipo, OperacionRegistro::Baja);
        // Table and key column come from the same entry that drove the cancel, so the header check
        // needs no case for each kind.
        const QString encabezado = QStringLiteral("select status, [motivo de baja] from [%1] where [%2] = ?")
                                       .arg(t.tabla, t.columna);
        Consulta c(p.bd(), encabezado);
        c << kClave;
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toString(), QStringLiteral("BAJA"));
        QCOMPARE(c.valor(1).toString(), kMotivo);
        for (const QStringList &comprobacion : comprobaciones) {
            // The key is bound only where the statement has a place for it. Statements about
            // linked rows name their key in the text and would not match a surplus value.
            const QVariantList valores = comprobacion.at(0).contains(QLatin1Char('?')) ? QVariantList{kClave}
                                                                                       : QVariantList{};
            QCOMPARE(leer(p.bd(), comprobacion.at(0), valores), comprobacion.at(1));
        }
        // The stock comes back by the document's own lines: no rebuild.
        QVERIFY(e.pasos.isEmpty());
    }

    // A payment over three invoices: each gets its balance and status back
    // and the customer's balance follows.
    void pagoDeTresFacturas()
    {
        // The three invoices add up to 600. The payment to be cancelled covers 100 + 50 + 300 =
        // 450 of it, leaving the second invoice partly paid so that one line differs from its
        // invoice's total.
        BasePrueba p;
        const QStringList facturas{"1-F'A", "2-F'A", "3-F'A"};
        const QList<double> totales{100, 200, 300};
        for (int i = 0; i < 3; ++i) {
            InsertarFilaValida(p.bd(), QStringLiteral("facturas"),
                               {{"factura", facturas.at(i)}, {"cliente", 4}, {"total", totales.at(i)}});
            InsertarFilaValida(
                p.bd(), QStringLiteral("cxc detalles"),
                {{"pago", "9-P'X"}, {"factura", facturas.at(i)}, {"abono", i == 1 ? 50 : totales.at(i)}});
        }
        // A second payment on the second invoice stays.
        InsertarFilaValida(p.bd(), QStringLiteral("cxc detalles"),
                           {{"pago", "10-P"}, {"factura", facturas.at(1)}, {"abono", 20}});
        // The header's 450 matches the sum of its three lines. The other payment has just a line
        // and no header, and its 20 still count in the balances below.
        InsertarFilaValida(p.bd(), QStringLiteral("cxc"), {{"pago", "9-P'X"}, {"cliente", 4}, {"abono", 450}});
        InsertarFilaValida(p.bd(), QStringLiteral("clientes"), {{"numero", 4}});
        // The rows were seeded without balances. Building them from the lines gives the cancel a
        // consistent starting point.
        RecalcularSaldosFacturas(p.bd(), QString());
        // The first and third invoices are fully paid. The second owes 200 - 50 - 20 = 130, which
        // is therefore the customer's whole balance.
        QCOMPARE(leer(p.bd(), "select saldo from clientes where numero = 4"), QStringLiteral("130"));

        QVERIFY(cancelar(p.bd(), QStringLiteral("CXC"), QStringLiteral("9-P'X")).aplicada());
        // Without the payment the second invoice still has the 20 of the other one: 200 - 20 =
        // 180. The customer then owes 100 + 180 + 300 = 580. Restoring plain totals would give 200
        // and 600.
        const QStringList saldos{"100", "180", "300"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(leer(p.bd(), "select saldo from facturas where factura = ?", {facturas.at(i)}), saldos.at(i));
            QCOMPARE(leer(p.bd(), "select status from facturas where factura = ?", {facturas.at(i)}),
                     QStringLiteral("POR COBRAR"));
        }
        QCOMPARE(leer(p.bd(), "select saldo from clientes where numero = 4"), QStringLiteral("580"));
    }

    // An invoice made from delivery notes frees them: this year's go back to
    // "POR FACTURAR"; the invoice is found by the notes' links, whatever their
    // keys hold.
    void facturaDeRemisiones()
    {
        BasePrueba p;
        const QString factura = QStringLiteral("5-F'X");
        InsertarFilaValida(p.bd(), QStringLiteral("facturas"), {{"factura", factura}, {"cliente", 1}});
        // The link is stored on both sides: the note's status holds the invoice's key, and the
        // invoice's line holds the note's key. The cancel has to undo both.
        for (const QString &r : {QStringLiteral("1-R'A"), QStringLiteral("2-R'A")}) {
            InsertarFilaValida(p.bd(), QStringLiteral("remisiones"),
                               {{"remision", r}, {"status", factura}, {"periodo", anioActual()}});
            InsertarFilaValida(p.bd(), QStringLiteral("facturas detalles"),
                               {{"factura", factura}, {"codigo", "P1"}, {"cantidad", 1}, {"remision", r}});
        }
        // A note held by another invoice, in the same year. It shows that the release goes by the
        // invoice and not by year alone.
        InsertarFilaValida(p.bd(), QStringLiteral("remisiones"),
                           {{"remision", "3-R"}, {"status", "9-F"}, {"periodo", anioActual()}});
        // Taken before the cancel, to show that the note really was held. The same question asked
        // at the end must then pass, so the difference is due to the cancel.
        QCOMPARE(ChecarBaja(p.bd(), QStringLiteral("REMISIONES"), QStringLiteral("1-R'A")).rechazo->mensaje,
                 QStringLiteral("Existen registros de remisiones en la factura ") + factura);
        QVERIFY(cancelar(p.bd(), QStringLiteral("FACTURAS"), factura).aplicada());
        // Exactly the two linked notes are free. The count would reach 3 if the note of invoice
        // 9-F had been released as well.
        QCOMPARE(leer(p.bd(), "select count(*) from remisiones where status = 'POR FACTURAR'"), QStringLiteral("2"));
        QCOMPARE(leer(p.bd(), "select status from remisiones where remision = '3-R'"), QStringLiteral("9-F"));
        // The cancelled invoice no longer holds its delivery notes.
        QVERIFY(!ChecarBaja(p.bd(), QStringLiteral("REMISIONES"), QStringLiteral("1-R'A")).rechazada());
    }

    // A credit note holds its invoice until the note is cancelled.
    void notaLiberaFactura()
    {
        BasePrueba p;
        const QString factura = QStringLiteral("7-F'N");
        InsertarFilaValida(p.bd(), QStringLiteral("facturas"), {{"factura", factura}, {"cliente", 6}, {"total", 100}});
        InsertarFilaValida(p.bd(), QStringLiteral("notas cliente"), {{"nota", "2-N'C"}, {"cliente", 6}});
        InsertarFilaValida(p.bd(), QStringLiteral("notas cliente detalles"),
                           {{"nota", "2-N'C"},
                            {"factura", factura},
                            {"codigo", "P1"},
                            {"cantidad", 1},
                            {"precio", 30},
                            {"total", 30}});
        InsertarFilaValida(p.bd(), QStringLiteral("clientes"), {{"numero", 6}});
        RecalcularSaldosFacturas(p.bd(), QString());
        // The recomputation subtracts the note from the invoice: 100 - 30 = 70. The cancel must
        // bring it back to 100.
        QCOMPARE(leer(p.bd(), "select saldo from facturas where factura = ?", {factura}), QStringLiteral("70"));
        const ChequeoBaja antes = ChecarBaja(p.bd(), QStringLiteral("FACTURAS"), factura);
        // The message names the document standing in the way, so the user knows what to cancel
        // first. A document in use gives the exclamation icon, whereas the stock refusals in
        // chequeos_data() are critical.
        QCOMPARE(antes.rechazo->mensaje,
                 QStringLiteral("Existen registros de facturas en notas de cliente con la nota 2-N'C"));
        QCOMPARE(antes.rechazo->icono, Icono::Exclamacion);

        Existencias e;
        e.instalar();
        QVERIFY(cancelar(p.bd(), QStringLiteral("NOTASCLIENTE"), QStringLiteral("2-N'C")).aplicada());
        QCOMPARE(leer(p.bd(), "select saldo from facturas where factura = ?", {factura}), QStringLiteral("100"));
        QCOMPARE(leer(p.bd(), "select saldo from clientes where numero = 6"), QStringLiteral("100"));
        const ChequeoBaja despues = ChecarBaja(p.bd(), QStringLiteral("FACTURAS"), factura);
        QVERIFY(!despues.rechazada());
        // A check that passes also hands back the partner whose balance the cancel affects, here
        // customer 6.
        QCOMPARE(despues.socio, std::optional<int>(6));
    }

    // The checks, each on the few rows that decide it.
    void chequeos_data()
    {
        // Rows are grouped by the kind being checked. Most seed just the link that decides the
        // case, often without the document's own header, so a check that starts to need more rows
        // will show up here.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QVariantList>("filas");
        QTest::addColumn<bool>("sinExistencias"); // the company lets stock go below zero
        QTest::addColumn<QString>("mensaje");     // empty: passes
        QTest::addColumn<bool>("critico");
        QTest::addColumn<int>("socio"); // -1: none handed back

        // Store 1 and warehouse 2 differ on purpose: code that takes one number for the other
        // reaches a different stock column and a different result.
        const QVariantMap compra{{"compra", "C'1"}, {"proveedor", 3}, {"movimiento", "ALMACEN2"}, {"tienda", 1}};
        auto lineaCompra = [](const QString &codigo, double cantidad, int almacen) {
            return fila("compras detalles",
                        {{"compra", "C'1"}, {"codigo", codigo}, {"cantidad", cantidad}, {"almacen", almacen}});
        };
        // Warehouse 1 is empty and warehouse 2 holds 5, which sets the limit for the purchase
        // rows: taking out 5 from the second passes, 7.5 does not.
        const QVariant producto = fila("productos", {{"codigo", "P1"}, {"almacen1", 0}, {"almacen2", 5}});

        // The link on the purchase's line is enough to hold the order: no header is seeded for
        // purchase 7-C. Orders hand back no partner, hence -1.
        QTest::newRow("orden_surtida_por_compra")
            << "ORDENESCOMPRA"
            << "OC'1" << QVariantList{fila("compras detalles", {{"compra", "7-C"}, {"orden", "OC'1"}})} << false
            << "Existen registros de ordenes de compras con la compra 7-C" << false << -1;
        QTest::newRow("orden_libre") << "ORDENESCOMPRA"
                                     << "OC'1" << QVariantList{} << false << "" << false << -1;
        // The purchase has supplier 3, yet the expected partner is -1: a purchase refused for
        // being in use does not hand back its supplier.
        QTest::newRow("compra_con_pago_vivo")
            << "COMPRAS"
            << "C'1"
            << QVariantList{fila("compras", compra), fila("cxp", {{"pago", "P'9"}, {"status", "ALTA"}}),
                            fila("cxp detalles", {{"pago", "P'9"}, {"compra", "C'1"}})}
            << false << "Existen registros de compras en cuentas por pagar con el pago P'9" << false << -1;
        // The payment's line still points at the purchase, so its header's status must be what
        // decides. The row then goes on to the stock check, where 5 - 5 = 0 is allowed, and
        // supplier 3 comes back.
        QTest::newRow("compra_con_pago_cancelado")
            << "COMPRAS"
            << "C'1"
            << QVariantList{fila("compras", compra), fila("cxp", {{"pago", "P'9"}, {"status", "BAJA"}}),
                            fila("cxp detalles", {{"pago", "P'9"}, {"compra", "C'1"}}), lineaCompra("P1", 5, 2),
                            producto}
            << false << "" << false << 3;
        QTest::newRow("compra_con_nota_viva")
            << "COMPRAS"
            << "C'1"
            << QVariantList{fila("compras", compra), fila("notas proveedor", {{"nota", "N1"}}),
                            fila("notas proveedor detalles", {{"nota", "N1"}, {"compra", "C'1"}})}
            << false << "Existen registros de compras en notas de proveedor con la nota N1" << false << -1;
        QTest::newRow("compra_con_contrarecibo_vivo")
            << "COMPRAS"
            << "C'1"
            << QVariantList{fila("compras", compra), fila("contrarecibos", {{"contrarecibo", "CR1"}}),
                            fila("contrarecibos detalles", {{"contrarecibo", "CR1"}, {"compra", "C'1"}})}
            << false << "Existen registros de compras en contrarecibos con el contrarecibo CR1" << false << -1;
        // An expense moves no warehouse, so the stock check is skipped: 99 units of a product that
        // is not even seeded pass.
        QTest::newRow("compra_de_gastos_sin_existencias")
            << "COMPRAS"
            << "C'1"
            << QVariantList{fila("compras", {{"compra", "C'1"}, {"proveedor", 3}, {"movimiento", "GASTOS"}}),
                            lineaCompra("P1", 99, 0)}
            << false << "" << false << 3;
        // With no purchase row there is no warehouse to find, and the check refuses instead of
        // passing in silence. No supplier could be read either, hence -1.
        QTest::newRow("compra_inexistente")
            << "COMPRAS"
            << "C'1" << QVariantList{} << false << "Se requiere conocer el número de almacen" << true << -1;
        // The warehouse is the one the lines moved (2), not the purchase's
        // store (1): warehouse 2 holds the 5 taken out, warehouse 1 nothing.
        QTest::newRow("compra_almacen_de_sus_lineas")
            << "COMPRAS"
            << "C'1" << QVariantList{fila("compras", compra), lineaCompra("P1", 5, 2), producto} << false << "" << false
            << 3;
        // A line stored with no warehouse moved no stock, as the rebuild
        // counts it: only the 3 of warehouse 2 come out of its 5.
        QTest::newRow("compra_linea_sin_almacen_no_cuenta")
            << "COMPRAS"
            << "C'1"
            << QVariantList{fila("compras", compra), lineaCompra("P1", 3, 0), lineaCompra("P1", 3, 2), producto}
            << false << "" << false << 3;
        // 0.1 + 0.2 taken out of 0.3 leaves 0, not a hair below.
        QTest::newRow("compra_decimales_que_suman_lo_guardado")
            << "COMPRAS"
            << "C'1"
            << QVariantList{fila("compras", compra), lineaCompra("P1", 0.1, 2), lineaCompra("P1", 0.2, 2),
                            fila("productos", {{"codigo", "P1"}, {"almacen2", 0.3}})}
            << false << "" << false << 3;
        // Neither the movement nor the line gives a warehouse. The refusal is the same as for a
        // missing purchase, but this one exists, so its supplier 3 is already known and handed
        // back.
        QTest::newRow("compra_sin_almacen_conocido")
            << "COMPRAS"
            << "C'1"
            << QVariantList{fila("compras", {{"compra", "C'1"}, {"proveedor", 3}, {"movimiento", "X"}}),
                            lineaCompra("P1", 1, 0), producto}
            << false << "Se requiere conocer el número de almacen" << true << 3;
        // 5 - 7.5 = -2.5. The message carries the warehouse, the code and the resulting stock, and
        // its two carriage returns are part of the text compared.
        QTest::newRow("compra_existencias_negativas")
            << "COMPRAS"
            << "C'1" << QVariantList{fila("compras", compra), lineaCompra("P1", 7.5, 2), producto} << false
            << "No se permiten existencias negativas para ALMACEN2 del código P1\r\rExistencias = -2.5" << true << 3;
        // Same rows as the case before, with just the option changed, so the option alone turns
        // the refusal into a pass.
        QTest::newRow("compra_existencias_negativas_permitidas")
            << "COMPRAS"
            << "C'1" << QVariantList{fila("compras", compra), lineaCompra("P1", 7.5, 2), producto} << true << ""
            << false << 3;
        // A code missing from the products is refused by name, not counted as zero stock. The
        // message shows the key with its single apostrophe, as stored.
        QTest::newRow("compra_sin_producto") << "COMPRAS"
                                             << "C'1" << QVariantList{fila("compras", compra), lineaCompra("Z'9", 1, 2)}
                                             << false << "No existe en productos el código Z'9" << true << 3;
        QTest::newRow("pedido_en_remision")
            << "PEDIDOS"
            << "PE'1" << QVariantList{fila("remisiones detalles", {{"remision", "R'5"}, {"pedido", "PE'1"}})} << false
            << "Existen registros de pedidos en la remisión R'5" << false << -1;
        // The invoice's line still names the note, but the invoice is cancelled and no longer
        // holds it.
        QTest::newRow("remision_en_factura_cancelada")
            << "REMISIONES"
            << "R'1"
            << QVariantList{fila("facturas", {{"factura", "F1"}, {"status", "BAJA"}}),
                            fila("facturas detalles", {{"factura", "F1"}, {"remision", "R'1"}})}
            << false << "" << false << -1;
        // A payment and a credit note both name the invoice. One refusal is reported, and the
        // payment comes first, so the order of the checks is part of what is tested.
        QTest::newRow("factura_con_pago_vivo_antes_que_nota")
            << "FACTURAS"
            << "F'1"
            << QVariantList{fila("facturas", {{"factura", "F'1"}, {"cliente", 8}}), fila("cxc", {{"pago", "P1"}}),
                            fila("cxc detalles", {{"pago", "P1"}, {"factura", "F'1"}}),
                            fila("notas cliente detalles", {{"nota", "N1"}, {"factura", "F'1"}})}
            << false << "Existen registros de facturas en cuentas por cobrar con el pago P1" << false << -1;
        QTest::newRow("factura_libre") << "FACTURAS"
                                       << "F'1" << QVariantList{fila("facturas", {{"factura", "F'1"}, {"cliente", 8}})}
                                       << false << "" << false << 8;
        // From here on the rows show which partner is handed back: the customer for CXC and
        // customer notes, the supplier for CXP and supplier notes. Using 8 for one and 9 for the
        // other keeps them apart.
        QTest::newRow("pago_cliente") << "CXC"
                                      << "P'1" << QVariantList{fila("cxc", {{"pago", "P'1"}, {"cliente", 8}})} << false
                                      << "" << false << 8;
        QTest::newRow("pago_proveedor") << "CXP"
                                        << "P'1" << QVariantList{fila("cxp", {{"pago", "P'1"}, {"proveedor", 9}})}
                                        << false << "" << false << 9;
        QTest::newRow("nota_cliente") << "NOTASCLIENTE"
                                      << "N'1" << QVariantList{fila("notas cliente", {{"nota", "N'1"}, {"cliente", 8}})}
                                      << false << "" << false << 8;
        QTest::newRow("nota_proveedor") << "NOTASPROVEEDOR"
                                        << "N'1"
                                        << QVariantList{fila("notas proveedor", {{"nota", "N'1"}, {"proveedor", 9}})}
                                        << false << "" << false << 9;
        // A payment that does not exist passes with no partner, in contrast to a missing purchase,
        // which is refused for lack of a warehouse.
        QTest::newRow("pago_inexistente") << "CXC"
                                          << "P'1" << QVariantList{} << false << "" << false << -1;
        // A kind without checks passes whatever the key, even with nothing seeded.
        QTest::newRow("sin_chequeo") << "TRASPASOS"
                                     << "T1" << QVariantList{} << false << "" << false << -1;
    }

    void chequeos()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, clave);
        QFETCH(QVariantList, filas);
        QFETCH(bool, sinExistencias);
        QFETCH(QString, mensaje);
        QFETCH(bool, critico);
        QFETCH(int, socio);
        BasePrueba p;
        sembrar(p.bd(), filas);
        // Asks the check directly, without a cancel, so a refusal can be read in full: its
        // message, its icon and the partner.
        const ChequeoBaja r = ChecarBaja(p.bd(), tipo, clave, OpcionesChequeo{sinExistencias});
        // An empty expected message stands for a pass. Message and icon are read only after a
        // refusal, since the optional holds nothing otherwise.
        QCOMPARE(r.rechazada(), !mensaje.isEmpty());
        if (r.rechazada()) {
            QCOMPARE(r.rechazo->mensaje, mensaje);
            QCOMPARE(r.rechazo->icono, critico ? Icono::Critico : Icono::Exclamacion);
        }
        // Turns "no partner" into the -1 used in the data, which works as long as no row uses -1
        // as a real partner number.
        QCOMPARE(r.socio.value_or(-1), socio);
    }

    // A check that refuses inside the run writes nothing.
    void rechazoEnLaCorrida()
    {
        // Here the check is not called by the test: the cancel runs it by itself. The refusal
        // comes back in the result, without an exception, and both the header and the line must
        // read as they were seeded.
        BasePrueba p;
        InsertarFilaValida(p.bd(), QStringLiteral("pedidos"), {{"pedido", "PE'1"}, {"status", "POR SURTIR"}});
        InsertarFilaValida(p.bd(), QStringLiteral("pedidos detalles"), {{"pedido", "PE'1"}, {"cantidad", 2}});
        InsertarFilaValida(p.bd(), QStringLiteral("remisiones detalles"), {{"remision", "R1"}, {"pedido", "PE'1"}});
        const ResultadoBaja r = cancelar(p.bd(), QStringLiteral("PEDIDOS"), QStringLiteral("PE'1"));
        QVERIFY(!r.aplicada());
        QCOMPARE(r.rechazo->mensaje, QStringLiteral("Existen registros de pedidos en la remisión R1"));
        QCOMPARE(leer(p.bd(), "select status from pedidos"), QStringLiteral("POR SURTIR"));
        QCOMPARE(leer(p.bd(), "select cantidad from [pedidos detalles]"), QStringLiteral("2"));
    }

    // A failure among the statements (the stock statement, a recomputation)
    // takes the whole cancel back: the header, the lines and the linked order
    // stay as they were.
    void fallaNoDejaNada_data()
    {
        // The two rows break the cancel at different places: one where the stock goes back, the
        // other where the linked order is recomputed.
        QTest::addColumn<QString>("falla");
        QTest::newRow("devolucion_de_existencias") << "existencias";
        QTest::newRow("estatus_de_pedidos") << "pedidos";
    }

    void fallaNoDejaNada()
    {
        QFETCH(QString, falla);
        BasePrueba p;
        // The seeded state is that of a note in force: 4 units delivered, and its order marked
        // SURTIDO. A successful cancel would change each of the values read at the end.
        sembrar(p.bd(),
                {fila("remisiones", {{"remision", "R'1"}, {"total", 4}}),
                 fila("remisiones detalles",
                      {{"remision", "R'1"}, {"codigo", "P1"}, {"cantidad", 4}, {"precio", 1}, {"pedido", "PE1"}}),
                 fila("pedidos", {{"pedido", "PE1"}, {"status", "SURTIDO"}}),
                 fila("pedidos detalles", {{"pedido", "PE1"}, {"codigo", "P1"}, {"cantidad", 4}})});
        // A missing table makes a real statement fail inside the cancel, with no special hook in
        // the code under test. It is dropped after seeding because the seed itself writes to the
        // order's lines.
        if (falla == QLatin1String("existencias"))
            BorrarTabla(p.bd(), QStringLiteral("productos"));
        if (falla == QLatin1String("pedidos"))
            BorrarTabla(p.bd(), QStringLiteral("pedidos detalles"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, cancelar(p.bd(), QStringLiteral("REMISIONES"), QStringLiteral("R'1")));
        // The exception must leave no transaction open. Otherwise the reads below would run inside
        // it, and later work on this connection would join it.
        QVERIFY(!p.bd().enTransaccion());
        // The seed gave no status, so this is the one the inserted row received. Seeing it again,
        // and not BAJA, shows that the header's update was undone.
        QCOMPARE(leer(p.bd(), "select status from remisiones"), QStringLiteral("POR FACTURAR"));
        QCOMPARE(leer(p.bd(), "select [motivo de baja] from remisiones"), QString());
        QCOMPARE(leer(p.bd(), "select total from remisiones"), QStringLiteral("4"));
        QCOMPARE(leer(p.bd(), "select cantidad from [remisiones detalles]"), QStringLiteral("4"));
        QCOMPARE(leer(p.bd(), "select pedido from [remisiones detalles]"), QStringLiteral("PE1"));
        // The order is linked, not cancelled. It has to stay SURTIDO, since the note that filled
        // it is still in force.
        QCOMPARE(leer(p.bd(), "select status from pedidos"), QStringLiteral("SURTIDO"));
    }

    // A cancel takes its stock back by its own lines, so it needs no stock
    // rebuild: a transfer is cancelled whether the rebuild is installed (and
    // would fail) or not, and only its products move.
    void sinReconstruccion_data()
    {
        // One row has a rebuild that would throw if called, the other has none to call. A cancel
        // that depended on the rebuild would have to fail in one of them.
        QTest::addColumn<bool>("instalada");
        QTest::newRow("recalculo_que_falla") << true;
        QTest::newRow("sin_recalculo_de_existencias") << false;
    }

    void sinReconstruccion()
    {
        QFETCH(bool, instalada);
        BasePrueba p;
        // P2 is not on the transfer. Its 7 units are there to show that products outside the
        // document's lines stay as they are.
        sembrar(p.bd(),
                {fila("traspasos", {{"traspaso", "T'1"}, {"total", 10}}),
                 fila("traspasos detalles",
                      {{"traspaso", "T'1"}, {"codigo", "P1"}, {"cantidad", 2}, {"precio", 5}, {"de", 1}, {"a", 2}}),
                 fila("productos", {{"codigo", "P1"}, {"almacen1", 1}, {"almacen2", 2}}),
                 fila("productos", {{"codigo", "P2"}, {"almacen1", 7}, {"almacen2", 7}})});
        Existencias e;
        if (instalada)
            e.instalar();
        // Set in both rows, but it has an effect only when the handlers are installed.
        e.fallar = true;
        QVERIFY(cancelar(p.bd(), QStringLiteral("TRASPASOS"), QStringLiteral("T'1")).aplicada());
        QCOMPARE(leer(p.bd(), "select status from traspasos"), QStringLiteral("BAJA"));
        // The transfer of 2 units is undone: 1 + 2 = 3 at the origin and 2 - 2 = 0 at the
        // destination.
        QCOMPARE(leer(p.bd(), "select almacen1 from productos where codigo = 'P1'"), QStringLiteral("3"));
        QCOMPARE(leer(p.bd(), "select almacen2 from productos where codigo = 'P1'"), QStringLiteral("0"));
        QCOMPARE(leer(p.bd(), "select almacen1 from productos where codigo = 'P2'"), QStringLiteral("7"));
        QVERIFY(e.pasos.isEmpty());
    }

    // A document already cancelled is cancelled again: its reason is replaced.
    void yaCancelado()
    {
        BasePrueba p;
        InsertarFilaValida(p.bd(), QStringLiteral("licitaciones"),
                           {{"licitacion", "L1"}, {"status", "BAJA"}, {"motivo de baja", "ANTES"}});
        // The status BAJA is no reason for refusal here: the run counts as applied and the old
        // reason "ANTES" is lost.
        QVERIFY(cancelar(p.bd(), QStringLiteral("LICITACIONES"), QStringLiteral("L1")).aplicada());
        QCOMPARE(leer(p.bd(), "select [motivo de baja] from licitaciones"), kMotivo);
    }
};

// The generated moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
VELTRANO_PRUEBA(TstBajas)
#include "tst_bajas.moc"
