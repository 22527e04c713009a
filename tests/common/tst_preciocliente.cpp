// Customer prices on a real company database of the kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/preciocliente.h"
#include "common/sesion/entorno.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"

#include "registropruebas.h"
#include <QSqlQuery>

#include <QtTest>

namespace {

// A null that still carries the type Double, unlike QVariant(), which has no type. It stands for
// an empty number stored in a column.
const QVariant nulo = QVariant(QMetaType(QMetaType::Double));

// The product's row as a document window reads it.
QSqlRecord filaProducto(const BaseDatos &bd, const QString &codigo)
{
    // The statement carries its text and its values apart, and the values are bound to the query
    // instead of being written into the text.
    const SentenciaSql s = SentenciaProducto(codigo);
    Consulta c(bd, s.texto);
    c.enlazar(s.valores).ejecutar();
    if (!c.siguiente())
        qFatal("no se encuentra el producto %s", qPrintable(codigo));
    // The record is returned by value, so it outlives the query, which ends with this function.
    return c.qt().record();
}

} // namespace

// Each case opens its own BasePrueba, inserts just the rows its rule needs and calls one price
// function on it. The functions fail in different ways: CalcularPrecioCliente throws ErrorVeltrano
// when it lacks a value, while AjustarPrecioAlCosto shows a message and returns the price it was
// given.
class TstPrecioCliente : public QObject
{
    Q_OBJECT

    InterfazGuion *m_ui = nullptr;

private Q_SLOTS:
    // The interface is installed anew before each data row, and cleanupTestCase takes it out once,
    // after the last one.
    void init() { m_ui = &InterfazGuion::instalar(); }
    void cleanupTestCase() { instalarUi(nullptr); }

    // hay separates a special price of 0 from no special price. A stored row with an empty price
    // gives 0 with especial true, and a missing row gives 0 with especial false.
    void leerPrecioEspecial_data()
    {
        QTest::addColumn<int>("cliente");     // the customer asked about
        QTest::addColumn<int>("clienteFila"); // the customer of the stored special price; -1 none
        QTest::addColumn<QVariant>("precioFila");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<double>("precio");
        QTest::newRow("precio_especial") << 7 << 7 << QVariant(88.5) << true << 88.5;
        QTest::newRow("precio_especial_vacio_da_0") << 7 << 7 << nulo << true << 0.0;
        QTest::newRow("sin_precio_especial") << 7 << -1 << QVariant() << false << 0.0;
        QTest::newRow("de_otro_cliente") << 7 << 8 << QVariant(50.0) << false << 0.0;
        // Customer 0 means none chosen. The stored row belongs to customer 7, so it must not be
        // picked up.
        QTest::newRow("sin_cliente_elegido") << 0 << 7 << QVariant(50.0) << false << 0.0;
    }

    void leerPrecioEspecial()
    {
        QFETCH(int, cliente);
        QFETCH(int, clienteFila);
        QFETCH(QVariant, precioFila);
        QFETCH(bool, hay);
        QFETCH(double, precio);
        BasePrueba p;
        if (clienteFila >= 0)
            InsertarFilaValida(p.bd(), "productos precios",
                               {{"cliente", clienteFila}, {"codigo", "A1"}, {"precio", precioFila}});
        // A price of the same customer for another product. A lookup that ignored the code would
        // return 9.0 in the case without a special price.
        InsertarFilaValida(p.bd(), "productos precios", {{"cliente", 7}, {"codigo", "B1"}, {"precio", 9.0}});
        const PrecioCliente actual = LeerPrecioEspecial(p.bd(), cliente, "A1");
        QCOMPARE(actual.especial, hay);
        QCOMPARE(actual.Precio, precio);
        QCOMPARE(actual.Descuento, 0.0);
    }

    // utilidad is the price level in the customer's row for the brand: 1 to 5 choose precio1 to
    // precio5. Without a usable level the price is venta, and the discount is 0 even where the row
    // holds 10.
    void calcularPrecioCliente_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("marcaFila"); // brand of the customer's row; -1 none
        QTest::addColumn<QVariant>("utilidad");
        QTest::addColumn<QVariant>("venta");
        QTest::addColumn<QVariant>("precio");
        QTest::addColumn<QVariant>("precio4");
        QTest::addColumn<double>("esperado");
        QTest::addColumn<double>("descuento");
        const QVariant sinNivel = QVariant(QMetaType(QMetaType::Short));
        // Level 3 reads precio3, 103.0. The discount of 10 is handed back beside the price and not
        // taken off it.
        QTest::newRow("nivel_3_con_descuento")
            << 7 << 3 << QVariant(3) << QVariant(95.0) << QVariant(116.0) << QVariant(104.0) << 103.0 << 10.0;
        // A valid level whose price is empty gives 0 and keeps the discount; it does not fall back
        // to venta.
        QTest::newRow("nivel_con_precio_vacio")
            << 7 << 3 << QVariant(4) << QVariant(95.0) << QVariant(116.0) << nulo << 0.0 << 10.0;
        QTest::newRow("nivel_0_da_venta")
            << 7 << 3 << QVariant(0) << QVariant(95.0) << QVariant(116.0) << QVariant(104.0) << 95.0 << 0.0;
        QTest::newRow("nivel_6_da_venta")
            << 7 << 3 << QVariant(6) << QVariant(95.0) << QVariant(116.0) << QVariant(104.0) << 95.0 << 0.0;
        // With a row for the brand but no level in it, an empty venta counts as 0. Without a row
        // the same empty venta makes the lookup fail, as calcularPrecioClienteFalla checks.
        QTest::newRow("nivel_vacio_venta_vacia_da_0")
            << 7 << 3 << sinNivel << nulo << QVariant(116.0) << QVariant(104.0) << 0.0 << 0.0;
        QTest::newRow("sin_fila_de_marca_da_venta")
            << 7 << -1 << QVariant() << QVariant(95.0) << QVariant(116.0) << QVariant(104.0) << 95.0 << 0.0;
        // The product is of brand 3 and the customer's row is for brand 4, so the row does not
        // apply.
        QTest::newRow("fila_de_otra_marca")
            << 7 << 4 << QVariant(3) << QVariant(95.0) << QVariant(116.0) << QVariant(104.0) << 95.0 << 0.0;
        QTest::newRow("sin_cliente_elegido")
            << 0 << 3 << QVariant(3) << QVariant(95.0) << QVariant(116.0) << QVariant(104.0) << 95.0 << 0.0;
        // When venta is 0 the price comes from precio with the tax taken out: 116 / 1.16 = 100,
        // with impuesto at 16.
        QTest::newRow("venta_0_precio_sin_impuesto")
            << 7 << -1 << QVariant() << QVariant(0.0) << QVariant(116.0) << QVariant(104.0) << 100.0 << 0.0;
        QTest::newRow("venta_0_precio_0")
            << 7 << -1 << QVariant() << QVariant(0.0) << QVariant(0.0) << QVariant(104.0) << 0.0 << 0.0;
    }

    void calcularPrecioCliente()
    {
        QFETCH(int, cliente);
        QFETCH(int, marcaFila);
        QFETCH(QVariant, utilidad);
        QFETCH(QVariant, venta);
        QFETCH(QVariant, precio);
        QFETCH(QVariant, precio4);
        QFETCH(double, esperado);
        QFETCH(double, descuento);
        BasePrueba p;
        // The five level prices differ from one another and from venta and precio, so a wrong
        // column shows up in the result.
        InsertarFilaValida(p.bd(), "productos",
                           {{"codigo", "A1"},
                            {"marca", 3},
                            {"venta", venta},
                            {"precio", precio},
                            {"impuesto", 16.0},
                            {"precio1", 101.0},
                            {"precio2", 102.0},
                            {"precio3", 103.0},
                            {"precio4", precio4},
                            {"precio5", 105.0}});
        if (marcaFila >= 0)
            InsertarFilaValida(p.bd(), "clientes utilidades",
                               {{"cliente", 7}, {"marca", marcaFila}, {"utilidad", utilidad}, {"dcto", 10.0}});
        const PrecioCliente actual = CalcularPrecioCliente(p.bd(), cliente, filaProducto(p.bd(), "A1"));
        QCOMPARE(actual.Precio, esperado);
        QCOMPARE(actual.Descuento, descuento);
    }

    // An empty value where a number is needed fails the lookup: the window
    // then writes nothing, instead of the price of the product before.
    void calcularPrecioClienteFalla_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("descuento_vacio") << "dcto";
        // No brand row is inserted here, so venta is the only source of a price and its being
        // empty cannot be covered up.
        QTest::newRow("sin_fila_venta_vacia") << "venta";
        QTest::newRow("fila_sin_columna_marca") << "marca";
    }

    void calcularPrecioClienteFalla()
    {
        QFETCH(QString, caso);
        BasePrueba p;
        InsertarFilaValida(p.bd(), "productos",
                           {{"codigo", "A1"}, {"marca", 3}, {"venta", caso == "venta" ? nulo : QVariant(95.0)}});
        // Level 2 is a valid one, which leaves the empty discount as the value that makes the call
        // fail.
        if (caso == "dcto")
            InsertarFilaValida(p.bd(), "clientes utilidades",
                               {{"cliente", 7}, {"marca", 3}, {"utilidad", 2}, {"dcto", nulo}});
        QSqlRecord fila = filaProducto(p.bd(), "A1");
        // The column is taken out of the record in memory. The table keeps it, so the product is
        // still found and only the row handed over is incomplete.
        if (caso == "marca")
            fila.remove(fila.indexOf("marca"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, CalcularPrecioCliente(p.bd(), 7, fila));
    }

    // With cost 100 and tax 25 the cost with tax is 125. A price of 90 is below the cost and
    // becomes 125; 100 and 110 are not below it and stay, although 110 is less than 125.
    void ajustarPrecioAlCosto_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QVariant>("costo");
        QTest::addColumn<double>("precio");
        QTest::addColumn<bool>("sinTabla");
        QTest::addColumn<double>("esperado");
        QTest::addColumn<bool>("error");
        QTest::newRow("igual_al_costo") << "A1" << QVariant(100.0) << 100.0 << false << 100.0 << false;
        QTest::newRow("debajo_costo_con_impuesto") << "A1" << QVariant(100.0) << 90.0 << false << 125.0 << false;
        QTest::newRow("entre_costo_y_costo_con_impuesto")
            << "A1" << QVariant(100.0) << 110.0 << false << 110.0 << false;
        QTest::newRow("producto_inexistente_queda_lo_escrito")
            << "ZZ" << QVariant(100.0) << 90.0 << false << 90.0 << false;
        // ALT1 is stored in codigo1 of product A1. Only codigo is matched, so the product is not
        // found and 90 stays.
        QTest::newRow("codigo_alterno_no_cuenta") << "ALT1" << QVariant(100.0) << 90.0 << false << 90.0 << false;
        QTest::newRow("costo_vacio_queda_lo_escrito") << "A1" << nulo << 90.0 << false << 90.0 << true;
        QTest::newRow("consulta_fallida_queda_lo_escrito") << "A1" << QVariant(100.0) << 90.0 << true << 90.0 << true;
    }

    void ajustarPrecioAlCosto()
    {
        QFETCH(QString, codigo);
        QFETCH(QVariant, costo);
        QFETCH(double, precio);
        QFETCH(bool, sinTabla);
        QFETCH(double, esperado);
        QFETCH(bool, error);
        BasePrueba p;
        // Errors are written to the folder of this case's database, since two of the rows make the
        // function report one.
        entorno().carpetas.Errores = p.carpeta();
        InsertarFilaValida(p.bd(), "productos",
                           {{"codigo", "A1"}, {"codigo1", "ALT1"}, {"costo", costo}, {"impuesto", 25.0}});
        if (sinTabla)
            // A statement the server cannot prepare: run as it stands.
            QVERIFY(QSqlQuery(p.bd().qt()).exec("drop table productos"));
        // Even with an error the call returns normally, with the price that was passed in. The
        // message is the only sign of the failure.
        QCOMPARE(AjustarPrecioAlCosto(p.bd(), codigo, precio), esperado);
        QCOMPARE(m_ui->mostrados().size(), error ? 1 : 0);
        if (error)
            QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
    }
};

VELTRANO_PRUEBA(TstPrecioCliente)
#include "tst_preciocliente.moc"
