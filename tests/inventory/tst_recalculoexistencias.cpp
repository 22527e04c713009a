// The stock rebuild from the movement lines against stock worked out by hand,
// on a real company database of the kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"
#include "tablaprueba.h"

#include "common/bajas/aplicarbajas.h"
#include "common/bajas/registros.h"
#include "common/borrar/sentenciasborrado.h"
#include "common/documentos/detallesdocumento.h"
#include "inventory/instalarinventario.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"

#include "registropruebas.h"

#include <QtTest>

namespace {

using Existencias = QList<double>;

const Existencias kPrevias = {100, 200, 300, 400, 500};

void producto(const BaseDatos &bd, const QString &codigo, const Existencias &e = kPrevias)
{
    InsertarFilaValida(bd, "productos",
                       {{"codigo", codigo},
                        {"almacen1", e[0]},
                        {"almacen2", e[1]},
                        {"almacen3", e[2]},
                        {"almacen4", e[3]},
                        {"almacen5", e[4]}});
}

Existencias existencias(const BaseDatos &bd, const QString &codigo)
{
    Consulta c(bd, "select almacen1, almacen2, almacen3, almacen4, almacen5 from productos where codigo = ?");
    c << codigo;
    c.ejecutar();
    if (!c.siguiente())
        return {-1, -1, -1, -1, -1};
    Existencias e;
    for (int i = 0; i < 5; ++i)
        e << c.valor(i).toDouble();
    return e;
}

QString texto(const Existencias &e)
{
    QStringList partes;
    for (double v : e)
        partes << QString::number(v, 'g', 17);
    return partes.join(QLatin1Char(' '));
}

// Every kind of movement of product P1, with the stock of each warehouse
// worked out by hand below, and a little of P2 ("AB'C") beside it.
void movimientos(const BaseDatos &bd)
{
    auto compra = [&](const QString &clave, const QString &movimiento) {
        InsertarFilaValida(bd, "compras", {{"compra", clave}, {"movimiento", movimiento}});
    };
    auto lineaCompra = [&](const QString &clave, const QString &codigo, double cantidad, int almacen) {
        InsertarFilaValida(bd, "compras detalles",
                           {{"compra", clave}, {"codigo", codigo}, {"cantidad", cantidad}, {"almacen", almacen}});
    };
    compra("1-C", "ALMACEN1");
    lineaCompra("1-C", "P1", 2, 1);
    lineaCompra("1-C", "P1", 3, 1);
    lineaCompra("1-C", "P1", 4, 1);
    compra("2-C", "ALMACEN2");
    lineaCompra("2-C", "P1", 10, 2);
    lineaCompra("2-C", "AB'C", 7, 2);
    // Booked as expenses: no warehouse, and its credit notes move nothing.
    compra("3-C", "GASTOS");
    lineaCompra("3-C", "P1", 50, 0);
    // A line with no quantity stored counts 0.
    InsertarFilaValida(bd, "compras detalles", {{"compra", "2-C"}, {"item", 9}, {"codigo", "P1"}, {"almacen", 2}});
    bd.ejecutar("update [compras detalles] set cantidad = null where compra = '2-C' and item = 9");

    auto ajuste = [&](const QString &codigo, double entradas, double salidas, int almacen) {
        InsertarFilaValida(bd, "ajustes de inventario detalles",
                           {{"ajuste", "1-J"},
                            {"codigo", codigo},
                            {"entradas", entradas},
                            {"salidas", salidas},
                            {"almacen", almacen}});
    };
    ajuste("P1", 6, 1, 3);
    ajuste("P1", 0, 2, 4);

    auto remision = [&](const QString &codigo, double cantidad, int almacen) {
        InsertarFilaValida(bd, "remisiones detalles",
                           {{"remision", "1-R"}, {"codigo", codigo}, {"cantidad", cantidad}, {"almacen", almacen}});
    };
    remision("P1", 1.5, 1);
    remision("P1", 3, 2);

    auto traspaso = [&](const QString &codigo, double cantidad, int de, int a) {
        InsertarFilaValida(bd, "traspasos detalles",
                           {{"traspaso", "1-T"}, {"codigo", codigo}, {"cantidad", cantidad}, {"de", de}, {"a", a}});
    };
    traspaso("P1", 2, 2, 5);
    // From outside every warehouse ("FORANEO") into warehouse 2.
    traspaso("P1", 5, 0, 2);

    InsertarFilaValida(bd, "facturas", {{"factura", "1-F"}, {"depto", "PRODUCTOS"}});
    InsertarFilaValida(bd, "facturas", {{"factura", "2-F"}, {"depto", "SERVICIOS"}});
    // Returned goods enter the warehouse of the store that saved the note,
    // whatever the invoice's department.
    auto notaCliente = [&](const QString &nota, const QString &factura, double cantidad, int tienda) {
        InsertarFilaValida(
            bd, "notas cliente detalles",
            {{"nota", nota}, {"factura", factura}, {"codigo", "P1"}, {"cantidad", cantidad}, {"tienda", tienda}});
    };
    notaCliente("1-N", "1-F", 0.25, 1);
    notaCliente("1-N", "2-F", 8, 3);
    notaCliente("2-N", "BAJA", 0, 1); // a cancelled note: its quantities at 0
    auto notaProveedor = [&](const QString &compra, double cantidad) {
        InsertarFilaValida(bd, "notas proveedor detalles",
                           {{"nota", "1-P"}, {"compra", compra}, {"codigo", "P1"}, {"cantidad", cantidad}});
    };
    notaProveedor("2-C", 1);
    notaProveedor("3-C", 20);  // against an expenses purchase
    notaProveedor("BAJA", 30); // a cancelled note

    // Production: consumption always, the finished quantity once finished.
    InsertarFilaValida(bd, "produccion detalles", {{"produccion", "1-X"}, {"codigo", "P1"}, {"consumo", 0.5}});
    InsertarFilaValida(bd, "produccion detalles", {{"produccion", "2-X"}, {"codigo", "P1"}, {"consumo", 1}});
    const QDateTime termino(QDate(2024, 5, 2), QTime(12, 0));
    InsertarFilaValida(bd, "produccion",
                       {{"produccion", "1-X"}, {"codigo", "P1"}, {"cantidad", 1}, {"termino", termino}});
    InsertarFilaValida(bd, "produccion",
                       {{"produccion", "2-X"}, {"codigo", "P1"}, {"cantidad", 1}, {"termino", termino}});
    // Still in process: no finish date.
    InsertarFilaValida(bd, "produccion", {{"produccion", "3-X"}, {"codigo", "P1"}, {"cantidad", 40}});
}

// By hand, for P1:
//   1: 2 + 3 + 4 (purchases) - 1.5 (delivery note) + 0.25 (credit note of
//      store 1) = 7.75; with production - 0.5 - 1 + 1 + 1 = 8.25
//   2: 10 + 0 (purchases) - 3 (delivery note) - 2 (transfer out) + 5 (transfer
//      in from outside) - 1 (supplier note on a purchase of warehouse 2) = 9
//   3: 6 - 1 (adjustment) + 8 (credit note of store 3, on a services
//      invoice) = 13
//   4: 0 - 2 (adjustment) = -2
//   5: 2 (transfer in)
const Existencias kP1 = {8.25, 9, 13, -2, 2};
const Existencias kP2 = {0, 7, 0, 0, 0};

} // namespace

class TstRecalculoExistencias : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { InstalarInventario(); }

    void cleanup()
    {
        manejadores().recalcularAlmacen = nullptr;
        manejadores().recalcularProduccion = nullptr;
        manejadores().recalcularExistencias = nullptr;
    }

    void formula_data()
    {
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<int>("almacen");
        QTest::addColumn<Existencias>("p1");
        QTest::addColumn<Existencias>("p2");
        QTest::addColumn<Existencias>("p3"); // a product without movements

        const Existencias cero{0, 0, 0, 0, 0};
        QTest::newRow("todos_los_productos") << true << QStringList{} << 0 << kP1 << kP2 << cero;
        QTest::newRow("productos_listados") << false << QStringList{"P1", "AB'C", "P3"} << 0 << kP1 << kP2 << cero;
        QTest::newRow("solo_uno") << false << QStringList{"AB'C"} << 0 << kPrevias << kP2 << kPrevias;
        QTest::newRow("lista_sin_codigos") << false << QStringList{} << 0 << kPrevias << kPrevias << kPrevias;
        // Warehouse 3 alone: the other columns stay, and no production.
        QTest::newRow("almacen_3") << true << QStringList{} << 3 << Existencias{100, 200, 13, 400, 500}
                                   << Existencias{100, 200, 0, 400, 500} << Existencias{100, 200, 0, 400, 500};
        // Warehouse 1 is always followed by the production step.
        QTest::newRow("almacen_1") << false << QStringList{"P1"} << 1 << Existencias{8.25, 200, 300, 400, 500}
                                   << kPrevias << kPrevias;
    }

    void formula()
    {
        QFETCH(bool, todos);
        QFETCH(QStringList, codigos);
        QFETCH(int, almacen);
        QFETCH(Existencias, p1);
        QFETCH(Existencias, p2);
        QFETCH(Existencias, p3);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        producto(bd, "P1");
        producto(bd, "AB'C");
        producto(bd, "P3");
        movimientos(bd);
        const ListaCodigos lista = todos ? ListaCodigos::todosLosProductos() : ListaCodigos{false, codigos};
        // The whole rebuild in one pass, and warehouse by warehouse followed
        // by the production movements: the same columns.
        for (const bool porAlmacen : {false, true}) {
            if (porAlmacen) {
                manejadores().recalcularExistencias = nullptr;
                bd.ejecutar("update productos set almacen1 = 100, almacen2 = 200, almacen3 = 300, almacen4 = 400, "
                            "almacen5 = 500");
            }
            RecalcularExistencias(bd, lista, almacen);
            QCOMPARE(texto(existencias(bd, "P1")), texto(p1));
            QCOMPARE(texto(existencias(bd, "AB'C")), texto(p2));
            QCOMPARE(texto(existencias(bd, "P3")), texto(p3));
            // Derived data: a second run gives the same.
            RecalcularExistencias(bd, lista, almacen);
            QCOMPARE(texto(existencias(bd, "P1")), texto(p1));
        }
    }

    // The rebuild is one unit: a statement that fails leaves every column as
    // it was, the warehouses already rebuilt included.
    void falloDejaTodoComoEstaba()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        producto(bd, "P1");
        movimientos(bd);
        BorrarTabla(bd, "produccion detalles");
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, RecalcularExistencias(bd, ListaCodigos{false, {"P1"}}));
        QCOMPARE(texto(existencias(bd, "P1")), texto(kPrevias));
        // Warehouse by warehouse, the production step fails after all five.
        manejadores().recalcularExistencias = nullptr;
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, RecalcularExistencias(bd, ListaCodigos{false, {"P1"}}));
        QCOMPARE(texto(existencias(bd, "P1")), texto(kPrevias));
    }

    // A real cancel or delete of each kind that moves stock, on stock that
    // holds what the movements give: the document takes back exactly what
    // it moved, the other documents' stock stays, and the result is again
    // what the rebuild gives.
    void bajaYBorradoDevuelven_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<Existencias>("p1");
        const struct
        {
            const char *nombre, *tipo, *clave;
            Existencias p1;
        } casos[] = {
            {"compra", "COMPRAS", "1-C", {-0.75, 9, 13, -2, 2}},
            {"remision", "REMISIONES", "1-R", {9.75, 12, 13, -2, 2}},
            {"traspaso", "TRASPASOS", "1-T", {8.25, 6, 13, -2, 0}},
            {"ajuste", "AJUSTES", "1-J", {8.25, 9, 8, 0, 2}},
            // Out of stores 1 and 3, where its lines' goods came in.
            {"nota_cliente", "NOTASCLIENTE", "1-N", {8, 9, 5, -2, 2}},
            {"nota_proveedor", "NOTASPROVEEDOR", "1-P", {8.25, 10, 13, -2, 2}},
            // Its consumption comes back and its finished unit goes.
            {"produccion", "PRODUCCION", "1-X", {7.75, 9, 13, -2, 2}},
        };
        for (const auto &c : casos)
            for (const char *operacion : {"baja", "borrado"})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1_%2").arg(QLatin1String(operacion), QLatin1String(c.nombre))))
                    << QString::fromLatin1(c.tipo) << QString::fromLatin1(c.clave) << c.p1;
    }

    void bajaYBorradoDevuelven()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, clave);
        QFETCH(Existencias, p1);
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        producto(bd, "P1");
        producto(bd, "AB'C");
        movimientos(bd);
        RecalcularExistencias(bd, ListaCodigos::todosLosProductos());
        if (QByteArray(QTest::currentDataTag()).startsWith("baja")) {
            const TipoRegistro *t = BuscarTipoRegistro(tipo, OperacionRegistro::Baja);
            QVERIFY(t);
            // The purchase leaves warehouse 1 below zero, which this company allows.
            QVERIFY(AplicarBajas(bd, *t, clave, DatosBaja{QStringLiteral("PRUEBA"), OpcionesChequeo{true}, 16, 1})
                        .aplicada());
        } else {
            // The detail rows alone stand for the document here.
            QVERIFY(!BorrarRegistro(bd, tipo, clave, CondicionesBorrado{true, QString(), true}));
        }
        QCOMPARE(texto(existencias(bd, "P1")), texto(p1));
        QCOMPARE(texto(existencias(bd, "AB'C")), texto(kP2));
        RecalcularExistencias(bd, ListaCodigos::todosLosProductos());
        QCOMPARE(texto(existencias(bd, "P1")), texto(p1));
    }
};

VELTRANO_PRUEBA(TstRecalculoExistencias)
#include "tst_recalculoexistencias.moc"
