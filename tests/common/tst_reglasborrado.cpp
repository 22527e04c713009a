// The deletion rules on a real company database of the kind the run asks
// for: the references of each kind, the highest folio or number, the stamp,
// the stock of a purchase and the users.
#include "baseprueba.h"
#include "filaprueba.h"
#include "tablaprueba.h"

#include "common/borrar/reglasborrado.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"

#include "registropruebas.h"

#include <QtTest>

namespace {

// A purchase whose key 3-C agrees with its series and folio. The movement is a parameter because
// the stock rule depends on it; the store stays 1, so a case that moves ALMACEN3 shows that the
// store is not what counts.
QVariantMap compra(const QString &movimiento, int proveedor = 12)
{
    return FilaDe("compras", {{"compra", "3-C"},
                              {"serie", "C"},
                              {"folio", 3},
                              {"proveedor", proveedor},
                              {"tienda", 1},
                              {"movimiento", movimiento}});
}

// A line tied to the purchase above by the key 3-C. Warehouse 0 stands for a line that moved no
// stock.
QVariantMap lineaCompra(const QString &codigo, double cantidad, int almacen)
{
    return FilaDe("compras detalles",
                  {{"compra", "3-C"}, {"codigo", codigo}, {"cantidad", cantidad}, {"almacen", almacen}});
}

// Product P1 with its stock in two warehouses, so that a check reading the wrong one gets a
// different figure.
QVariantMap productoP1(double almacen1, double almacen3)
{
    return FilaDe("productos", {{"codigo", "P1"}, {"almacen1", almacen1}, {"almacen3", almacen3}});
}

// An invoice of series F, whose folio must agree with the number in clave. It is unstamped unless
// a uuid is given.
QVariantMap factura(const QString &clave, int folio, int cliente = 4, const QString &uuid = QString())
{
    return FilaDe("facturas", {{"factura", clave},
                               {"serie", "F"},
                               {"folio", folio},
                               {"cliente", cliente},
                               {"esquema", "cfdi"},
                               {"uuid", uuid}});
}

} // namespace

// Most of the rules go through reglas: a row of reglas_data lists the records to store, the record
// to delete and the answer expected, and one call of ChecarBorrado is compared with it. The other
// slots check how a key is split into folio and series, and that a failure comes out as an
// exception. ChecarBorrado answers true when the deletion is refused.
class TstReglasBorrado : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InterfazGuion::instalar(); }
    void cleanupTestCase() { instalarUi(nullptr); }

    // A key is the folio, a dash and the series. The split is at the first dash, so 7-AB-2 gives
    // folio 7 and series AB-2.
    void claves_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<int>("folio");
        QTest::addColumn<QString>("serie");
        QTest::newRow("folio_y_serie") << "125-A" << 125 << "A";
        // Without a dash the whole key is the folio and the series is empty.
        QTest::newRow("sin_serie") << "125" << 125 << "";
        QTest::newRow("serie_con_guion") << "7-AB-2" << 7 << "AB-2";
        QTest::newRow("sin_folio") << "-A" << 0 << "A";
        // Text that is no number gives folio 0, like a missing folio, and raises no error.
        QTest::newRow("folio_sin_cifras") << "X-A" << 0 << "A";
        // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Ordinary rounding would
        // turn 2.5 into 3.
        QTest::newRow("medio_al_par_abajo") << "2.5-A" << 2 << "A";
        QTest::newRow("medio_al_par_arriba") << "3.5-A" << 4 << "A";
    }

    void claves()
    {
        QFETCH(QString, clave);
        QFETCH(int, folio);
        QFETCH(QString, serie);
        QCOMPARE(FolioDeClave(clave), folio);
        QCOMPARE(SerieDeClave(clave), serie);
    }

    // 99999999999 is beyond 2147483647, the largest 32-bit integer. The key must fail, since a
    // wrapped folio would be compared as if it were real.
    void folioDesbordado() { QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, FolioDeClave("99999999999-A")); }

    // clave is a QVariant because documents and products are found by a text key and numbered
    // catalogs by a number. socio is the customer or supplier of a document that may go, and stays
    // -1 on each refusal. critico tells the critical icon from the exclamation one.
    void reglas_data()
    {
        QTest::addColumn<QVariantList>("filas");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariant>("clave");
        QTest::addColumn<bool>("sinExistencias"); // the company lets stock fall below zero
        QTest::addColumn<bool>("administrador");  // the logged user, "JUAN"
        QTest::addColumn<QString>("mensaje");     // the refusal; empty: the record may go
        QTest::addColumn<bool>("critico");
        QTest::addColumn<int>("socio"); // handed back; -1 none

        // Builds a purchase order of series A. The key and the folio are given separately and have
        // to agree, because the rule takes the folio from the key and compares it with the stored
        // ones.
        auto orden = [](const QString &clave, int folio) {
            return FilaDe("ordenes de compra", {{"orden", clave}, {"serie", "A"}, {"folio", folio}});
        };
        // Documents: references, then the highest folio of the series.
        QTest::newRow("orden_referida_por_compra")
            << QVariantList{orden("5-A", 5), FilaDe("compras detalles", {{"compra", "7-C"}, {"orden", "5-A"}})}
            << "ORDENESCOMPRA" << QVariant("5-A") << false << true
            << "Existen registros de ordenes de compra con la compra 7-C" << false << -1;
        // Only the last folio of a series may go: 6 is stored, so 5 is refused. The next row
        // deletes 6 from the same records and passes.
        QTest::newRow("folio_mayor") << QVariantList{orden("5-A", 5), orden("6-A", 6)} << "ORDENESCOMPRA"
                                     << QVariant("5-A") << false << true << "Existe un folio mayor a esta orden"
                                     << false << -1;
        QTest::newRow("folio_mas_alto_pasa") << QVariantList{orden("5-A", 5), orden("6-A", 6)} << "ORDENESCOMPRA"
                                             << QVariant("6-A") << false << true << "" << false << -1;
        // No quotation of series Z is stored, not even the one asked about. With no higher folio
        // to find, the answer is that it may go.
        QTest::newRow("serie_vacia_pasa")
            << QVariantList{orden("5-A", 5)} << "COTIZACIONES" << QVariant("9-Z") << false << true << "" << false << -1;
        // Folios must be compared as numbers. As text, "9" sorts after "10", so 9-A would look
        // like the last one and be let go.
        QTest::newRow("folios_como_numeros")
            << QVariantList{FilaDe("cotizaciones", {{"cotizacion", "10-A"}, {"serie", "A"}, {"folio", 10}}),
                            FilaDe("cotizaciones", {{"cotizacion", "9-A"}, {"serie", "A"}, {"folio", 9}})}
            << "COTIZACIONES" << QVariant("9-A") << false << true << "Existe un folio mayor a esta cotización" << false
            << -1;
        // Two invoices with an empty series, which form a series of their own. Their customers
        // differ, so the 5 handed back for 126 shows whose invoice was read.
        const QVariantList sinSerie{
            FilaDe("facturas", {{"factura", "125"}, {"serie", ""}, {"folio", 125}, {"cliente", 4}}),
            FilaDe("facturas", {{"factura", "126"}, {"serie", ""}, {"folio", 126}, {"cliente", 5}})};
        QTest::newRow("factura_sin_serie") << sinSerie << "FACTURAS" << QVariant("125") << false << true
                                           << "Existe un folio mayor a esta factura" << false << -1;
        QTest::newRow("factura_sin_serie_la_mayor")
            << sinSerie << "FACTURAS" << QVariant("126") << false << true << "" << false << 5;
        // A row without folio (only the server kind lets one be stored) is
        // never the highest: the file kind orders it last, and so must the
        // server.
        if (BasePrueba::tipoDePrueba() == TipoBase::Sql)
            QTest::newRow("folio_nulo_al_final")
                << QVariantList{FilaDe("cxc", {{"pago", "1-G"}, {"serie", "G"}, {"folio", 1}, {"cliente", 7}}),
                                FilaDe("cxc", {{"pago", "X-G"}, {"serie", "G"}, {"folio", QVariant()}, {"cliente", 9}})}
                << "CXC" << QVariant("1-G") << false << true << "" << false << 7;
        // For a supplier payment the partner handed back is the supplier, here 3, where customer
        // documents give the customer.
        QTest::newRow("pago_proveedor_da_proveedor")
            << QVariantList{FilaDe("cxp", {{"pago", "1-P"}, {"serie", "P"}, {"folio", 1}, {"proveedor", 3}})} << "CXP"
            << QVariant("1-P") << false << true << "" << false << 3;

        // Purchases: payments, notes and counter-receipts, then the stock of
        // the warehouses its lines moved.
        QTest::newRow("compra_en_pago") << QVariantList{compra("ALMACEN1"),
                                                        FilaDe("cxp detalles", {{"pago", "8-P"}, {"compra", "3-C"}})}
                                        << "COMPRAS" << QVariant("3-C") << false << true
                                        << "Existen registros de compras en cuentas por pagar con el pago 8-P" << false
                                        << -1;
        // The message names the first document that holds the purchase, here the note 2-N, so the
        // user knows what to look for.
        QTest::newRow("compra_en_nota") << QVariantList{compra("ALMACEN1"),
                                                        FilaDe("notas proveedor detalles",
                                                               {{"nota", "2-N"}, {"compra", "3-C"}})}
                                        << "COMPRAS" << QVariant("3-C") << false << true
                                        << "Existen registros de compras en notas de proveedor con la nota 2-N" << false
                                        << -1;
        QTest::newRow("compra_en_contrarecibo")
            << QVariantList{compra("ALMACEN1"),
                            FilaDe("contrarecibos detalles", {{"contrarecibo", "4-K"}, {"compra", "3-C"}})}
            << "COMPRAS" << QVariant("3-C") << false << true
            << "Existen registros de compras en contrarecibos con el contrarecibo 4-K" << false << -1;
        // An expense purchase moves no warehouse. Its line of 5 against a stock of 0 is therefore
        // not checked, and supplier 12 is handed back.
        QTest::newRow("compra_gastos_pasa") << QVariantList{compra("GASTOS"), lineaCompra("P1", 5, 0), productoP1(0, 0)}
                                            << "COMPRAS" << QVariant("3-C") << false << true << "" << false << 12;
        // An empty movement leaves the warehouse unknown. The deletion is refused with the
        // critical icon instead of passing without a stock check.
        QTest::newRow("compra_sin_almacen") << QVariantList{compra("")} << "COMPRAS" << QVariant("3-C") << false << true
                                            << "Se requiere conocer el número de almacen" << true << -1;
        // The warehouse is the one the purchase moved (its lines'), whatever
        // store it was entered in.
        QTest::newRow("compra_existencias_negativas")
            << QVariantList{compra("ALMACEN3"), lineaCompra("P1", 5, 3), productoP1(100, 2)} << "COMPRAS"
            << QVariant("3-C") << false << true
            << "No se permiten existencias negativas para ALMACEN3 del código P1\r\rExistencias = -3" << true << -1;
        // Lines of the same code are added up before the comparison: 2 + 3 = 5 out of 5 leaves 0,
        // and 0 is allowed.
        QTest::newRow("compra_existencias_alcanzan")
            << QVariantList{compra("ALMACEN3"), lineaCompra("P1", 2, 3), lineaCompra("P1", 3, 3), productoP1(0, 5)}
            << "COMPRAS" << QVariant("3-C") << false << true << "" << false << 12;
        // The same records as in the refused case, where 2 - 5 = -3. With sinExistencias true the
        // company accepts negative stock, so the purchase may go.
        QTest::newRow("compra_guardar_sin_existencias")
            << QVariantList{compra("ALMACEN3"), lineaCompra("P1", 5, 3), productoP1(100, 2)} << "COMPRAS"
            << QVariant("3-C") << true << true << "" << false << 12;
        // As the cancel check counts them: a line stored with no warehouse
        // moved nothing, and 0.1 + 0.2 taken out of 0.3 leaves 0.
        QTest::newRow("compra_linea_sin_almacen_no_cuenta")
            << QVariantList{compra("ALMACEN3"), lineaCompra("P1", 4, 0), lineaCompra("P1", 2, 3), productoP1(0, 2)}
            << "COMPRAS" << QVariant("3-C") << false << true << "" << false << 12;
        // In binary floating point 0.1 + 0.2 comes out slightly above 0.3, so a plain subtraction
        // would leave a tiny negative stock and refuse the deletion.
        QTest::newRow("compra_decimales_que_suman_lo_guardado")
            << QVariantList{compra("ALMACEN3"), lineaCompra("P1", 0.1, 3), lineaCompra("P1", 0.2, 3),
                            productoP1(0, 0.3)}
            << "COMPRAS" << QVariant("3-C") << false << true << "" << false << 12;
        // A line whose code is not among the products leaves no stock to compare, and that refuses
        // the deletion.
        QTest::newRow("compra_sin_producto")
            << QVariantList{compra("ALMACEN1"), lineaCompra("ZZ", 1, 1)} << "COMPRAS" << QVariant("3-C") << false
            << true << "No existe en productos el código ZZ" << true << -1;

        // Only the line that refers to the order is stored, not the order itself. The reference
        // alone is enough to refuse.
        QTest::newRow("pedido_en_remision")
            << QVariantList{FilaDe("remisiones detalles", {{"remision", "6-R"}, {"pedido", "2-P"}})} << "PEDIDOS"
            << QVariant("2-P") << false << true << "Existen registros de pedidos en la remisión 6-R" << false << -1;
        QTest::newRow("remision_en_factura")
            << QVariantList{FilaDe("facturas detalles", {{"factura", "9-F"}, {"remision", "6-R"}})} << "REMISIONES"
            << QVariant("6-R") << false << true << "Existen registros de remisiones en facturas con la factura 9-F"
            << false << -1;
        // The payment comes before the credit note, the stamp and the folio.
        QTest::newRow("factura_pago_antes_que_todo")
            << QVariantList{factura("9-F", 9, 4, "U-1"), factura("10-F", 10),
                            FilaDe("notas cliente detalles", {{"nota", "1-N"}, {"factura", "9-F"}}),
                            FilaDe("cxc detalles", {{"pago", "3-G"}, {"factura", "9-F"}})}
            << "FACTURAS" << QVariant("9-F") << false << true
            << "Existen registros de facturas en cuentas por cobrar con el pago 3-G" << false << -1;
        // With no payment stored, the credit note becomes the reason given. In the row above both
        // exist and the payment is named.
        QTest::newRow("factura_en_nota")
            << QVariantList{factura("9-F", 9), FilaDe("notas cliente detalles", {{"nota", "1-N"}, {"factura", "9-F"}})}
            << "FACTURAS" << QVariant("9-F") << false << true
            << "Existen registros de facturas en notas de cliente con la nota 1-N" << false << -1;
        // A stamped invoice stays, before its folio is even looked at.
        QTest::newRow("factura_timbrada")
            << QVariantList{factura("9-F", 9, 4, "ABC-123"), factura("10-F", 10)} << "FACTURAS" << QVariant("9-F")
            << false << true << "No se puede borrar: existe un folio fiscal digital / UUID\r\n\r\nABC-123" << false
            << -1;
        // An empty uuid counts as not stamped. With no reference and no higher folio the invoice
        // may go, and its customer 4 is handed back.
        QTest::newRow("factura_sin_uuid_pasa") << QVariantList{factura("9-F", 9, 4, "")} << "FACTURAS"
                                               << QVariant("9-F") << false << true << "" << false << 4;
        // The stamp also holds back customer credit notes. This is the highest folio of its series
        // with no reference to it, so the stamp is the only reason left.
        QTest::newRow("nota_cliente_timbrada")
            << QVariantList{FilaDe("notas cliente", {{"nota", "2-N"}, {"serie", "N"}, {"folio", 2}, {"uuid", "U-9"}})}
            << "NOTASCLIENTE" << QVariant("2-N") << false << true
            << "No se puede borrar: existe un folio fiscal digital / UUID\r\n\r\nU-9" << false << -1;

        // Catalogs: references, then the highest number.
        auto cliente = [](int numero) { return FilaDe("clientes", {{"numero", numero}}); };
        // Customer 1 is also the highest number stored, so the refusal can only come from the
        // reference.
        QTest::newRow("cliente_en_remision")
            << QVariantList{cliente(1), FilaDe("remisiones", {{"remision", "1-R"}, {"cliente", 1}})} << "CLIENTES"
            << QVariant(1) << false << true << "Existe un número de cliente en la remisión 1-R" << false << -1;
        QTest::newRow("cliente_en_pedido")
            << QVariantList{cliente(1), FilaDe("pedidos", {{"pedido", "4-P"}, {"cliente", 1}})} << "CLIENTES"
            << QVariant(1) << false << true << "Existe un número de cliente en el pedido 4-P" << false << -1;
        QTest::newRow("cliente_numero_mayor")
            << QVariantList{cliente(1), cliente(2)} << "CLIENTES" << QVariant(1) << false << true
            << "Existe un número de cliente mayor a este número" << false << -1;
        // Catalogs hand back no partner: socio stays -1 even when the record deleted is itself a
        // customer.
        QTest::newRow("cliente_mas_alto_pasa")
            << QVariantList{cliente(1), cliente(2)} << "CLIENTES" << QVariant(2) << false << true << "" << false << -1;
        // An empty catalog has no higher number, so number 3 may go although it is not stored.
        QTest::newRow("catalogo_vacio_pasa")
            << QVariantList{} << "MARCAS" << QVariant(3) << false << true << "" << false << -1;
        QTest::newRow("agente_en_pedido")
            << QVariantList{FilaDe("agentes", {{"numero", 2}}), FilaDe("pedidos", {{"pedido", "4-P"}, {"agente", 2}})}
            << "AGENTES" << QVariant(2) << false << true << "Existe un número de agente en el pedido 4-P" << false
            << -1;
        QTest::newRow("proveedor_en_pago")
            << QVariantList{FilaDe("proveedores", {{"numero", 2}}), FilaDe("cxp", {{"pago", "5-P"}, {"proveedor", 2}})}
            << "PROVEEDORES" << QVariant(2) << false << true
            << "Existe un número de proveedor en cuentas por pagar con el pago 5-P" << false << -1;
        QTest::newRow("banco_en_pago_cliente")
            << QVariantList{FilaDe("bancos", {{"numero", 1}}), FilaDe("cxc", {{"pago", "6-G"}, {"banco", 1}})}
            << "BANCOS" << QVariant(1) << false << true
            << "Existen registros de bancos en cuentas por cobrar con el pago 6-G" << false << -1;
        // A bank can be used by customer payments and by supplier payments. The two tables are
        // separate references with messages of their own, so each needs its row.
        QTest::newRow("banco_en_pago_proveedor")
            << QVariantList{FilaDe("bancos", {{"numero", 1}}), FilaDe("cxp", {{"pago", "5-P"}, {"banco", 1}})}
            << "BANCOS" << QVariant(1) << false << true
            << "Existen registros de bancos en cuentas por pagar con el pago 5-P" << false << -1;
        QTest::newRow("marca_en_producto")
            << QVariantList{FilaDe("marcas", {{"numero", 2}}), FilaDe("productos", {{"codigo", "P1"}, {"marca", 2}})}
            << "MARCAS" << QVariant(2) << false << true << "Existe un número de marca en productos con el código P1"
            << false << -1;
        // The reference is the number in the invoice's ingreso column, so the series is in use
        // even though the invoice key 1-F does not mention 3.
        QTest::newRow("serie_de_facturas_usada")
            << QVariantList{FilaDe("folios facturas", {{"numero", 3}}),
                            FilaDe("facturas", {{"factura", "1-F"}, {"ingreso", 3}})}
            << "FOLIOSFACTURAS" << QVariant(3) << false << true << "Existen folios ingreso en la factura 1-F" << false
            << -1;

        // Products: every line that holds the code.
        auto producto = [](const QString &tabla, const QVariantMap &valores) {
            // The map is copied because the parameter is const. The code P1 is then put into the
            // row of the given table, so each case names only the table and the key of its
            // document.
            QVariantMap v = valores;
            v.insert("codigo", "P1");
            return QVariantList{FilaDe("productos", {{"codigo", "P1"}}), FilaDe(tabla, v)};
        };
        QTest::newRow("producto_en_compra")
            << producto("compras detalles", {{"compra", "1-C"}}) << "PRODUCTOS" << QVariant("P1") << false << true
            << "Existen registros de este código en la compra 1-C" << false << -1;
        // An invoice line marked SERVICIOS does not count as a use of the product, even with the
        // same code. The next row changes only that mark and is refused.
        QTest::newRow("producto_en_factura_de_servicios_pasa")
            << producto("facturas detalles", {{"factura", "1-F"}, {"facturar", "SERVICIOS"}}) << "PRODUCTOS"
            << QVariant("P1") << false << true << "" << false << -1;
        QTest::newRow("producto_en_factura_de_productos")
            << producto("facturas detalles", {{"factura", "1-F"}, {"facturar", "PRODUCTOS"}}) << "PRODUCTOS"
            << QVariant("P1") << false << true << "Existen registros de este código en la factura 1-F" << false << -1;
        QTest::newRow("producto_en_pedido")
            << producto("pedidos detalles", {{"pedido", "3-P"}}) << "PRODUCTOS" << QVariant("P1") << false << true
            << "Existen registros de este código en el pedido 3-P" << false << -1;
        QTest::newRow("producto_consumido_en_produccion")
            << producto("produccion detalles", {{"produccion", "2-X"}}) << "PRODUCTOS" << QVariant("P1") << false
            << true << "Existen registros de este código en la producción 2-X" << false << -1;
        // Here the code is in the production record itself, as the product made, and not in its
        // lines. Both places are references and give the same wording.
        QTest::newRow("producto_terminado_en_produccion")
            << producto("produccion", {{"produccion", "3-X"}}) << "PRODUCTOS" << QVariant("P1") << false << true
            << "Existen registros de este código en la producción 3-X" << false << -1;

        // Users: only an administrator, never the logged user nor the last
        // administrator.
        auto usuario = [](const QString &nombre, const QString &administrador) {
            // administrador is stored as S or N in the table. It is apart from the administrador
            // column of the test, which describes the logged user.
            return FilaDe("usuarios", {{"usuario", nombre}, {"administrador", administrador}});
        };
        // The right of the logged user is what refuses here: ANA is neither the user in session
        // nor an administrator.
        QTest::newRow("usuarios_sin_ser_administrador")
            << QVariantList{usuario("ANA", "N")} << "USUARIOS" << QVariant("ANA") << false << false
            << "Solo un administrador puede borrar usuarios" << false << -1;
        // The name is compared without regard to case, so juan is the logged JUAN. Two
        // administrators are stored, which rules out the last administrator as the reason.
        QTest::newRow("usuario_en_sesion")
            << QVariantList{usuario("JUAN", "S"), usuario("ANA", "S")} << "USUARIOS" << QVariant("juan") << false
            << true << "No se puede borrar el usuario con el que se entró al sistema" << false << -1;
        // ANA holds the only S in the table. JUAN is passed to the call as an administrator but
        // stored as N, so the count is taken from the stored users.
        QTest::newRow("ultimo_administrador")
            << QVariantList{usuario("ANA", "S"), usuario("JUAN", "N")} << "USUARIOS" << QVariant("ANA") << false << true
            << "No se puede borrar el último administrador" << false << -1;
        QTest::newRow("otro_administrador_pasa") << QVariantList{usuario("ANA", "S"), usuario("JUAN", "S")}
                                                 << "USUARIOS" << QVariant("ANA") << false << true << "" << false << -1;
    }

    // An empty mensaje stands for "may go", so the expected answer is derived from it and a row
    // cannot contradict itself.
    void reglas()
    {
        QFETCH(QVariantList, filas);
        QFETCH(QString, tipo);
        QFETCH(QVariant, clave);
        QFETCH(bool, sinExistencias);
        QFETCH(bool, administrador);
        QFETCH(QString, mensaje);
        QFETCH(bool, critico);
        QFETCH(int, socio);
        // A new database for each row, so the highest folio or number depends only on the records
        // that the row lists.
        BasePrueba p;
        InsertarFilasValidas(p.bd(), filas);
        InterfazGuion &ui = InterfazGuion::instalar();
        // Starts at -1, a value no row uses as a partner, so the last comparison can tell that
        // nothing was handed back.
        qint32 devuelto = -1;
        // The braces give, in this order, whether stock may fall below zero, the logged user and
        // whether that user is an administrator.
        const bool rechazado = ChecarBorrado(p.bd(), tipo, clave,
                                             {sinExistencias, QStringLiteral("JUAN"), administrador}, devuelto);
        QCOMPARE(rechazado, !mensaje.isEmpty());
        if (rechazado) {
            // Exactly one message: the check stops at the first reason and does not list the rest.
            QCOMPARE(ui.mostrados().size(), 1);
            QCOMPARE(ui.ultimo().texto, mensaje);
            QCOMPARE(ui.ultimo().titulo, QStringLiteral("Veltrano"));
            QCOMPARE(ui.ultimo().icono, critico ? Icono::Critico : Icono::Exclamacion);
        } else {
            QVERIFY(ui.mostrados().isEmpty());
        }
        // Compared after refusals as well, where the partner must be left as it was.
        QCOMPARE(devuelto, socio);
    }

    // A rule that cannot read the database never answers "may go".
    void consultaFallida()
    {
        BasePrueba p;
        // The order rule looks for references in the purchase lines. With that table gone the
        // query itself fails, which must not be taken for "no references found".
        BorrarTabla(p.bd(), "compras detalles");
        qint32 socio = 0;
        // The failure has to leave as an exception, because a false answer would let the caller
        // delete the order.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, ChecarBorrado(p.bd(), "ORDENESCOMPRA", "5-A", {}, socio));
    }
};

VELTRANO_PRUEBA(TstReglasBorrado)
#include "tst_reglasborrado.moc"
