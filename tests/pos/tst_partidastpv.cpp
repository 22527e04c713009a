// Line entry and the sale grid's rules on both database kinds: the product by
// any of its codes, the merge of a repeated code, the stock refusals with the
// company setting on and off, the free lines, the customer price, the price
// prompt, FrmTpv3's own row, the after-edit rules with the price floor, the
// price rights and Insert and Delete.
#include "common/documentos/partidas.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazguion.h"
#include "pos/ventatpv/partidastpv.h"
#include "pos/ventatpv/reglasventatpv.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

namespace {

// Compared character for character, blank line included. The code in the refusal is the product's
// main one: the tests that expect this text type A1 or a1, and P100 comes back.
const QString kSinExistencias = QStringLiteral("Existencias insuficientes para el código\n\nP100");
const QString kSinRenglones = QStringLiteral("Se requieren insertar más renglones con la tecla: Insert");

// Returns the texts in the order the columns are asked for, so one comparison covers a whole row
// and a failure shows the first cell that differs.
QStringList celdas(const Rejilla &g, int fila, const QList<int> &columnas)
{
    QStringList r;
    for (int c : columnas)
        r << g.texto(fila, c);
    return r;
}

} // namespace

// Each test, and each data row of a test, runs between its own init and cleanup, so a stock change
// or an extra product never reaches the next one. The tests act on a bare Rejilla: they write a
// cell as if it had been typed, call the rule and read the grid and the messages kept by the
// scripted interface.
class TstPartidasTpv : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    // Not owned here: it is the address of the object that InterfazGuion::instalar returns by
    // reference, taken again in each init. Use it only from a test or from cleanup.
    InterfazGuion *m_ui = nullptr;

    // Reads the database from m_base, so it can be called only after init. Store 1 matches the
    // column almacen1 that producto fills and some tests update; customer 0 stands for a sale
    // without a customer.
    EntradaTpv entrada(bool sinExistencias = false, qint32 cliente = 0) const
    {
        EntradaTpv e;
        e.bd = m_base->bd();
        e.tienda = 1;
        e.guardarSinExistencias = sinExistencias;
        e.cliente = cliente;
        return e;
    }

    void producto(const QString &codigo, const QVariantMap &otros = {})
    {
        // The defaults are chosen so that a cell tells where its price came from: 116 is the price
        // with 16 % tax, 100 the one before tax, and 91 to 95 are the five customer levels. The
        // brand 3 is what links the product to the customer rows of lineaNueva.
        QVariantMap v{{"codigo", codigo}, {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                      {"unidad", "PZA"},  {"precio", 116},
                      {"venta", 100},     {"impuesto", 16},
                      {"costo", 100},     {"marca", 3},
                      {"almacen1", 10},   {"precio1", 91},
                      {"precio2", 92},    {"precio3", 93},
                      {"precio4", 94},    {"precio5", 95}};
        // Inserting an existing key replaces its value, so a test names just the columns that
        // matter to it. P0, for instance, sets precio and venta to 0 and keeps stock 10, tax 16
        // and cost 100.
        for (auto it = otros.cbegin(); it != otros.cend(); ++it)
            v.insert(it.key(), it.value());
        InsertarFilaValida(m_base->bd(), QStringLiteral("productos"), v);
    }

private Q_SLOTS:
    void init()
    {
        // The base has to exist before the products are inserted, since producto writes through
        // m_base.
        m_base = std::make_unique<BasePrueba>();
        m_ui = &InterfazGuion::instalar();
        // P100 can also be entered as A1, its second code; P0 has neither of the two prices, which
        // is what triggers the price prompt.
        producto(QStringLiteral("P100"), {{"codigo2", "A1"}});
        producto(QStringLiteral("P0"), {{"precio", 0}, {"venta", 0}});
    }
    void cleanup()
    {
        // Checked here and not in the tests, so it applies to each one of them. Qt Test also runs
        // cleanup after a failed test.
        QCOMPARE(m_ui->faltantes(), 0);
        instalarUi(nullptr);
        m_base.reset();
    }

    // An entry twice: FrmTpv1 and FrmTpv2 keep one line; the stock and the
    // company setting decide whether a quantity goes in.
    void agregar_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<double>("existencia");
        QTest::addColumn<bool>("sinExistencias");
        QTest::addColumn<QString>("cantidad"); // of line 1
        QTest::addColumn<QStringList>("mensajes");
        // The second entry is in lower case and still reaches the same line: 3 + 3 = 6, within the
        // stock of 10.
        QTest::newRow("tpv2-suma") << 2 << QStringList{"3*A1", "3*a1"} << 10.0 << false << "6" << QStringList{};
        QTest::newRow("tpv1-suma") << 1 << QStringList{"3*A1", "3*A1"} << 10.0 << false << "6" << QStringList{};
        // A negative entry is added with its sign to the line that has the code: 3 - 1 = 2.
        QTest::newRow("tpv2-negativa-resta")
            << 2 << QStringList{"3*A1", "-1*A1"} << 10.0 << false << "2" << QStringList{};
        // The stock is 0 and the line still enters without a message, because the stock does not
        // limit a negative quantity.
        QTest::newRow("tpv2-negativa-nueva") << 2 << QStringList{"-1*A1"} << 0.0 << false << "-1" << QStringList{};
        QTest::newRow("tpv2-sin-existencia")
            << 2 << QStringList{"3*A1"} << 2.0 << false << "" << QStringList{kSinExistencias};
        QTest::newRow("tpv2-sin-existencia-permitido")
            << 2 << QStringList{"3*A1"} << 2.0 << true << "3" << QStringList{};
        // The check is made on the merged quantity, not on the entry alone: 2 would fit in 5, but
        // 4 + 2 = 6 does not. The line keeps its 4 and one message is shown.
        QTest::newRow("tpv2-suma-rechazada")
            << 2 << QStringList{"4*A1", "2*A1"} << 5.0 << false << "4" << QStringList{kSinExistencias};
        QTest::newRow("tpv1-suma-permitida") << 1 << QStringList{"4*A1", "2*A1"} << 5.0 << true << "6" << QStringList{};
    }

    void agregar()
    {
        QFETCH(int, pantalla);
        QFETCH(QStringList, entradas);
        QFETCH(double, existencia);
        QFETCH(bool, sinExistencias);
        // No where clause: P0 gets the same stock, which is harmless because this test sells P100
        // alone. It has to run before the entries, which read the stock from the table.
        Consulta c(m_base->bd(), QStringLiteral("update productos set almacen1 = ?"));
        c << existencia;
        c.ejecutar();
        const VarianteTpv &v = VarianteDeTpv(pantalla);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        // True does not mean that the quantity went in: the entries refused for stock return true
        // as well. False is what codigoSinProducto expects for a code of no product.
        for (const QString &t : entradas)
            QVERIFY(AgregarPartidaTpv(v, g, entrada(sinExistencias), ExtraerCantidad(t), ExtraerCodigo(t)));
        QTEST(g.texto(1, v.colCantidad), "cantidad");
        // An empty second row is the proof of the merge; two lines of 3 would also leave a
        // quantity on row 1.
        QCOMPARE(g.texto(2, v.colCodigo), QString());
        if (!g.texto(1, v.colCantidad).isEmpty()) {
            QCOMPARE(g.texto(1, v.colCodigo), QStringLiteral("P100"));
            QCOMPARE(g.fila(), 1);
        }
        // The whole list is compared, so a row that expects no messages also fails on an
        // unexpected one.
        QTEST(m_ui->textos(), "mensajes");
    }

    // What a new line holds, by screen and customer.
    void lineaNueva_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QStringList>("esperado"); // code, product, unit, stock, qty, price, discount
        QTest::newRow("tpv2") << 2 << 0 << QStringList{"P100", "PRODUCTO P100", "PZA", "10", "1", "116", ""};
        // FrmTpv1 holds prices before tax, hence 100 where FrmTpv2 shows 116 for the same product.
        QTest::newRow("tpv1-sin-nivel") << 1 << 0 << QStringList{"P100", "PRODUCTO P100", "PZA", "10", "1", "100", "0"};
        // Customer 7 has level 3 for brand 3, so the line takes precio3, 93, and the discount 10
        // of the same row.
        QTest::newRow("tpv1-nivel-3") << 1 << 7 << QStringList{"P100", "PRODUCTO P100", "PZA", "10", "1", "93", "10"};
        // Customer 8 has level 9, and there are five level prices. The line falls back to the
        // ordinary 100 and the row's discount of 10 is dropped with the level.
        QTest::newRow("tpv1-nivel-raro") << 1 << 8
                                         << QStringList{"P100", "PRODUCTO P100", "PZA", "10", "1", "100", "0"};
    }

    void lineaNueva()
    {
        QFETCH(int, pantalla);
        QFETCH(int, cliente);
        // Both customer rows are present in all the data rows, so the cases with customer 0 also
        // show that a row of another customer is not picked up.
        InsertarFilaValida(m_base->bd(), QStringLiteral("clientes utilidades"),
                           {{"cliente", 7}, {"marca", 3}, {"utilidad", 3}, {"dcto", 10}});
        InsertarFilaValida(m_base->bd(), QStringLiteral("clientes utilidades"),
                           {{"cliente", 8}, {"marca", 3}, {"utilidad", 9}, {"dcto", 10}});
        const VarianteTpv &v = VarianteDeTpv(pantalla);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        QVERIFY(AgregarPartidaTpv(v, g, entrada(false, cliente), 1, QStringLiteral("A1")));
        QStringList r = celdas(g, 1, {1, 2, 3, 4, 5, 6});
        // FrmTpv2 has no discount column, which the variant marks with colDcto 0. Reading column 0
        // would return the row number instead, so an empty text takes its place.
        r << (v.colDcto ? g.texto(1, v.colDcto) : QString());
        QTEST(r, "esperado");
        QCOMPARE(g.texto(1, v.colImpuesto), QStringLiteral("16"));
        QCOMPARE(g.texto(1, v.colCosto), QStringLiteral("100"));
    }

    // A customer without a level row and a product without Venta: its price
    // with tax brought back before tax.
    void precioSinVenta()
    {
        // With venta at 0 the price before tax has to be derived from precio and the tax of 16:
        // 116 / 1.16 = 100.
        producto(QStringLiteral("P116"), {{"venta", 0}, {"precio", 116}});
        const VarianteTpv &v = VarianteDeTpv(1);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        AgregarPartidaTpv(v, g, entrada(), 1, QStringLiteral("P116"));
        QCOMPARE(g.texto(1, 6), QStringLiteral("100"));
    }

    void pedirPrecio_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("precio");
        // FrmTpv2 keeps the answer as typed, 58. FrmTpv1 takes it as a price with tax and stores
        // 116 / 1.16 = 100. An empty answer leaves the line in the grid at price 0.
        QTest::newRow("tpv2") << 2 << "58"
                              << "58";
        QTest::newRow("tpv1-sin-iva") << 1 << "116"
                                      << "100";
        QTest::newRow("cancelado") << 2 << ""
                                   << "0";
    }

    void pedirPrecio()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, respuesta);
        const VarianteTpv &v = VarianteDeTpv(pantalla);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        // The answer has to be queued before the entry, because the question is asked from inside
        // AgregarPartidaTpv.
        m_ui->escribir(respuesta);
        AgregarPartidaTpv(v, g, entrada(), 1, QStringLiteral("P0"));
        QTEST(g.texto(1, 6), "precio");
        QCOMPARE(m_ui->ultimo().clase, InterfazGuion::Clase::Entrada);
        QCOMPARE(m_ui->ultimo().texto,
                 QStringLiteral("ESTE PRODUCTO NO TIENE PRECIO $\n\nPRODUCTO P0\n\nSU PRECIO ES ?"));
        QCOMPARE(m_ui->ultimo().propuesta, QStringLiteral("0"));
        // A repeated code asks nothing.
        AgregarPartidaTpv(v, g, entrada(), 1, QStringLiteral("P0"));
        // Still the one question from the first entry: the second finds the line and merges before
        // any price is needed. The price of 0 left by the cancelled case does not bring the
        // question back either.
        QCOMPARE(m_ui->mostrados().size(), 1);
    }

    // Every row taken: a new product is refused, a repeated one still merges.
    void sinRenglonLibre()
    {
        const VarianteTpv &v = VarianteDeTpv(2);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        // P100 goes in first so that it holds row 1; the loop below then fills column 1 of the
        // other rows, which is enough to make them taken.
        AgregarPartidaTpv(v, g, entrada(), 1, QStringLiteral("P100"));
        for (int f = 2; f < g.filas(); ++f)
            g.fijarTexto(f, 1, QStringLiteral("X%1").arg(f));
        // 0 can mean "none" because row 0 is the header and is never a line.
        QCOMPARE(PrimeraPartidaLibre(v, g), 0);
        m_ui->escribir(QStringLiteral("5"));
        // The refusal for lack of rows also returns true, since the product itself was found.
        QVERIFY(AgregarPartidaTpv(v, g, entrada(), 1, QStringLiteral("P0")));
        QCOMPARE(m_ui->textos(), QStringList{kSinRenglones});
        // The merge looks for the code before it looks for a free row: 1 + 2 = 3 on row 1, with
        // the grid still full.
        QVERIFY(AgregarPartidaTpv(v, g, entrada(), 2, QStringLiteral("P100")));
        QCOMPARE(g.texto(1, 5), QStringLiteral("3"));
        m_ui->limpiar();
    }

    // A code of no product says so, whichever way it is entered: the code
    // box, a code typed in the grid of FrmTpv2 and of FrmTpv3.
    void codigoSinProducto_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<bool>("enRejilla");
        QTest::newRow("tpv2-caja") << 2 << false;
        QTest::newRow("tpv2-rejilla") << 2 << true;
        QTest::newRow("tpv3-rejilla") << 3 << true;
    }
    void codigoSinProducto()
    {
        QFETCH(int, pantalla);
        QFETCH(bool, enRejilla);
        const VarianteTpv &v = VarianteDeTpv(pantalla);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        if (enRejilla) {
            g.fijarCelda(1, v.colCodigo);
            // Typed in lower case, while the message expected below has NOHAY: the grid path puts
            // the code in upper case before searching.
            g.fijarTexto(1, v.colCodigo, QStringLiteral("nohay"));
            // The rule runs after the cell already holds the new text, which is why the text is
            // written first. The last argument is the previous content, empty on this free row.
            DespuesDeEditarTpv(v, g, entrada(), 1, v.colCodigo, QString());
        } else {
            QVERIFY(!AgregarPartidaTpv(v, g, entrada(), 1, QStringLiteral("NOHAY")));
        }
        QCOMPARE(m_ui->textos(), QStringList{QStringLiteral("No existe ningún producto con el código: NOHAY")});
        QCOMPARE(m_ui->ultimo().icono, Icono::Exclamacion);
        // The refused code must not stay in the cell, or the row would count as a line without a
        // product.
        QCOMPARE(g.texto(1, v.colCodigo), QString());
        QCOMPARE(g.texto(1, v.colProducto), QString());
        // An emptied code cell is no code: nothing to say.
        m_ui->limpiar();
        g.fijarTexto(1, v.colCodigo, QString());
        DespuesDeEditarTpv(v, g, entrada(), 1, v.colCodigo, QString());
        QVERIFY(m_ui->mostrados().isEmpty());
    }

    // FrmTpv3: the product on the current row, its quantity 1 when empty; a
    // code without a product empties the row; the stock check after a code.
    void filaTpv3()
    {
        const VarianteTpv &v = VarianteDeTpv(3);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        // LlenarPartidaTpv takes no row: it fills the current one, so the cell must be set before
        // the call.
        g.fijarCelda(1, 2);
        QVERIFY(LlenarPartidaTpv(v, g, entrada(), QStringLiteral("A1")));
        // In FrmTpv3 the quantity is column 1 and the code column 2, the reverse order of use from
        // the other two screens, where the code is 1 and the quantity 5.
        QCOMPARE(celdas(g, 1, {1, 2, 3, 4, 5, 6, 8, 9}),
                 (QStringList{"1", "P100", "PRODUCTO P100", "PZA", "10", "116", "16", "100"}));

        g.fijarTexto(2, 1, QStringLiteral("5"));
        // A quantity typed ahead of its code is kept here, 5 on row 2. In FrmTpv1 the same edit is
        // emptied, as cantidadCambiada shows.
        DespuesDeEditarTpv(v, g, entrada(), 2, 1, QString());
        QCOMPARE(m_ui->mostrados().size(), 0);
        QCOMPARE(g.texto(2, 1), QStringLiteral("5"));
        g.fijarCelda(2, 2);
        g.fijarTexto(2, 2, QStringLiteral("a1"));
        // The stock drops from 10 to 2 after row 1 was filled, so the 5 waiting on row 2 is too
        // much once its code is read.
        Consulta c(m_base->bd(), QStringLiteral("update productos set almacen1 = 2"));
        c.ejecutar();
        DespuesDeEditarTpv(v, g, entrada(), 2, 2, QString());
        QCOMPARE(m_ui->textos(), QStringList{kSinExistencias});
        // Just the quantity is refused. The product stays on row 2, and it is not merged into row
        // 1 although both hold P100.
        QCOMPARE(g.texto(2, 1), QStringLiteral("0"));
        QCOMPARE(g.texto(2, 2), QStringLiteral("P100"));

        g.fijarTexto(3, 1, QStringLiteral("4"));
        g.fijarCelda(3, 2);
        g.fijarTexto(3, 2, QStringLiteral("NOHAY"));
        m_ui->limpiar();
        DespuesDeEditarTpv(v, g, entrada(), 3, 2, QString());
        // The waiting quantity of 4 goes together with the unknown code, so no quantity is left
        // for a later code on that row.
        QCOMPARE(celdas(g, 3, {1, 2}), (QStringList{"", ""}));
        QCOMPARE(m_ui->mostrados().size(), 1);

        // A zero quantity on a row without a code empties it.
        g.fijarTexto(4, 1, QStringLiteral("0"));
        DespuesDeEditarTpv(v, g, entrada(), 4, 1, QString());
        QCOMPARE(g.texto(4, 1), QString());
        m_ui->limpiar();
    }

    // A changed quantity above the line's stock: the message and 0; with the
    // company setting it stays.
    void cantidadCambiada_data()
    {
        QTest::addColumn<bool>("sinExistencias");
        QTest::addColumn<QString>("cantidad");
        // The line is entered with stock 10, so 12 is over it by 2. Unlike a refused merge, which
        // keeps the old quantity, a refused edit leaves 0 and not the earlier 1.
        QTest::newRow("rechazada") << false << "0";
        QTest::newRow("permitida") << true << "12";
    }

    void cantidadCambiada()
    {
        QFETCH(bool, sinExistencias);
        const VarianteTpv &v = VarianteDeTpv(1);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        AgregarPartidaTpv(v, g, entrada(), 1, QStringLiteral("P100"));
        g.fijarTexto(1, 5, QStringLiteral("12"));
        DespuesDeEditarTpv(v, g, entrada(sinExistencias), 1, 5, QStringLiteral("1"));
        QTEST(g.texto(1, 5), "cantidad");
        QCOMPARE(m_ui->textos().size(), sinExistencias ? 0 : 1);
        // On a row without a code the typed quantity goes.
        g.fijarTexto(2, 5, QStringLiteral("3"));
        DespuesDeEditarTpv(v, g, entrada(sinExistencias), 2, 5, QString());
        QCOMPARE(g.texto(2, 5), QString());
        m_ui->limpiar();
    }

    // The floor: cost 100 at 16 %.
    void precioTecleado_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        // 90 is under the cost of 100, so it is replaced by the cost with tax, 100 x 1.16 = 116.
        QTest::newRow("tpv2-90") << 2 << "90"
                                 << "116";
        QTest::newRow("tpv2-105") << 2 << "105"
                                  << "105";
        // A price equal to the cost is accepted: the comparison is strict.
        QTest::newRow("tpv2-100") << 2 << "100"
                                  << "100";
        QTest::newRow("tpv3-90") << 3 << "90"
                                 << "116";
        // FrmTpv1 removes the tax first, 116 / 1.16 = 100, and then compares; 100 is not below the
        // cost and stays.
        QTest::newRow("tpv1-116") << 1 << "116"
                                  << "100";
        // 110 / 1.16 is about 94.83, below 100, so the floor applies and the cell gets 116, with
        // the tax included on this screen too.
        QTest::newRow("tpv1-110") << 1 << "110"
                                  << "116";
    }

    void precioTecleado()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, tecleado);
        const VarianteTpv &v = VarianteDeTpv(pantalla);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        // Needed by the branch without entry box, which fills the current row; the other branch
        // finds its own row.
        g.fijarCelda(1, v.colCodigo);
        if (v.entradaPorCaja)
            AgregarPartidaTpv(v, g, entrada(), 1, QStringLiteral("P100"));
        else
            LlenarPartidaTpv(v, g, entrada(), QStringLiteral("P100"));
        g.fijarTexto(1, v.colPrecio, tecleado);
        DespuesDeEditarTpv(v, g, entrada(), 1, v.colPrecio, QString());
        QTEST(g.texto(1, v.colPrecio), "queda");
        // A price on a row without a code goes.
        g.fijarTexto(2, v.colPrecio, tecleado);
        DespuesDeEditarTpv(v, g, entrada(), 2, v.colPrecio, QString());
        QCOMPARE(g.texto(2, v.colPrecio), QString());
    }

    // A code typed over a line's code: the line keeps its product, and the
    // typed product enters as an entry of its own.
    void codigoSobreLinea()
    {
        producto(QStringLiteral("P200"));
        const VarianteTpv &v = VarianteDeTpv(2);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        AgregarPartidaTpv(v, g, entrada(), 1, QStringLiteral("P100"));
        g.fijarTexto(1, 1, QStringLiteral("p200"));
        DespuesDeEditarTpv(v, g, entrada(), 1, 1, QStringLiteral("P100"));
        QCOMPARE(celdas(g, 1, {1, 2, 5}), (QStringList{"P100", "PRODUCTO P100", "1"}));
        QCOMPARE(celdas(g, 2, {1, 2, 5}), (QStringList{"P200", "PRODUCTO P200", "1"}));
        // Typed on a free row: the row stays free for the entry's own place.
        g.fijarTexto(5, 1, QStringLiteral("P100"));
        DespuesDeEditarTpv(v, g, entrada(), 5, 1, QString());
        QCOMPARE(g.texto(5, 1), QString());
        QCOMPARE(g.texto(1, 5), QStringLiteral("2"));
    }

    // The marker by the price rights.
    void derechos_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<bool>("precio");
        QTest::addColumn<bool>("descuento");
        QTest::addColumn<QList<int>>("marcadas");
        QTest::newRow("tpv1-con-derechos") << 1 << true << true << QList<int>{1, 5, 6, 7};
        QTest::newRow("tpv1-sin-derechos") << 1 << false << false << QList<int>{1, 5};
        // The discount right adds nothing here, as FrmTpv2 has no such column; without the price
        // right, the code and the quantity remain.
        QTest::newRow("tpv2-sin-precio") << 2 << false << true << QList<int>{1, 5};
        QTest::newRow("tpv3-con-precio") << 3 << true << true << QList<int>{1, 2, 6};
        QTest::newRow("tpv3-sin-precio") << 3 << false << true << QList<int>{1, 2};
    }

    void derechos()
    {
        QFETCH(int, pantalla);
        QFETCH(bool, precio);
        QFETCH(bool, descuento);
        const VarianteTpv &v = VarianteDeTpv(pantalla);
        Rejilla g;
        // The rights go in by position, price first and discount second; swapping them would
        // compile without a warning, as both are bool.
        IniciarPartidasTpv(v, g, {precio, descuento});
        QList<int> marcadas;
        for (int c = 1; c < g.columnas(); ++c) {
            if (CeldaEditableTpv(g, c, true))
                marcadas << c;
            // With the last argument false no column can be edited, whatever the rights say.
            QVERIFY(!CeldaEditableTpv(g, c, false));
        }
        QTEST(marcadas, "marcadas");
        // Insert and Delete keep the rights.
        g.fijarCelda(1, 1);
        InsertarPartidaTpv(v, g, {precio, descuento});
        // Inserting a row takes the rights again, so a caller has to pass the same ones it started
        // the grid with.
        QCOMPARE(CeldaEditableTpv(g, v.colPrecio, true), precio);
    }

    // The layout of a new sale and Insert and Delete.
    void insertarYSuprimir()
    {
        const VarianteTpv &v = VarianteDeTpv(2);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        // The header and 499 lines; column 0 carries the number of each line.
        QCOMPARE(g.filas(), 500);
        QCOMPARE(g.texto(499, 0), QStringLiteral("499"));
        QCOMPARE(g.texto(0, 6), QStringLiteral("Precio Neto <F1>"));
        QCOMPARE(g.fila(), 1);
        QCOMPARE(g.columna(), 1);
        // Starting the grid draws no outline; it appears with the first call to ContornoFilaTpv.
        QVERIFY(g.borde(1, 1).vacio());

        AgregarPartidaTpv(v, g, entrada(), 2, QStringLiteral("P100"));
        g.fijarCelda(1, 5);
        InsertarPartidaTpv(v, g, {});
        QCOMPARE(g.filas(), 500); // not on the quantity column
        // On the quantity column Delete sets the quantity to 0 and keeps the row. Removing the row
        // needs the code column, as further down.
        SuprimirEnPartidaTpv(v, g, {});
        QCOMPARE(g.texto(1, 5), QStringLiteral("0"));
        g.fijarCelda(499, 1);
        // From the last line the new row goes below it and becomes the current one, already
        // numbered.
        InsertarPartidaTpv(v, g, {});
        QCOMPARE(g.filas(), 501);
        QCOMPARE(g.fila(), 500);
        QCOMPARE(g.texto(500, 0), QStringLiteral("500"));
        g.fijarCelda(1, 1);
        SuprimirEnPartidaTpv(v, g, {});
        QCOMPARE(g.filas(), 500);
        // The line of P100 went with its row, and the empty line below it moved up to row 1.
        QCOMPARE(g.texto(1, 1), QString());

        // The header and one line always stay.
        g.fijarFilas(2);
        g.fijarCelda(1, 1);
        // Two rows are the header and a single line, so this Delete must not take the row away.
        SuprimirEnPartidaTpv(v, g, {});
        QCOMPARE(g.filas(), 2);
    }

    // The outline follows the current row.
    void contorno()
    {
        const VarianteTpv &v = VarianteDeTpv(1);
        Rejilla g;
        IniciarPartidasTpv(v, g, {});
        // The arguments are the row being left and the row being entered. The outline covers up to
        // column 9, the total, and leaves out column 10, the tax.
        ContornoFilaTpv(v, g, 1, 3);
        QVERIFY(!g.borde(3, 9).vacio());
        QVERIFY(g.borde(3, 10).vacio());
        ContornoFilaTpv(v, g, 3, 4);
        // Moving on erases the outline of the row left behind; otherwise each visited row would
        // keep its own.
        QVERIFY(g.borde(3, 1).vacio());
        QCOMPARE(g.borde(4, 1).color, QColor(0, 0, 125));
    }
};

// The include that follows brings in the moc output of a Q_OBJECT class defined in a source file,
// so it has to stay after the class.
VELTRANO_PRUEBA(TstPartidasTpv)
#include "tst_partidastpv.moc"
