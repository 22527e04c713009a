// The rules of the quotation and order windows on both database kinds: the
// line chain and the sums on both grids, the balance with the document and
// the credit warning with its blinking, the enabling of Guardar, the product
// entered by code with the customer's price, the text a cell keeps after an
// edit, the re-entry of pasted rows, both discount buttons and the reading of
// a stored document.
#include "sales/cotizaciones/disenocotizacion.h"
#include "sales/cotizaciones/lecturacotizacion.h"
#include "sales/cotizaciones/partidascotizacion.h"
#include "sales/cotizaciones/reglascotizaciones.h"

#include "common/documentos/partidas.h"
#include "common/documentos/preciocliente.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "sales/facturas/totalesfactura.h"

#include "cotizacionprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

namespace {

// A grid of the window's kind, editable, with `filas` line rows.
std::unique_ptr<Rejilla> rejilla(const DisenoCotizacion &d, int filas = 5)
{
    // The row count passed in counts line rows; one more is asked for because row 0 holds the
    // headings, so lines are numbered from 1 and rejilla(d, 3) gives rows 0 to 3. The columns are
    // laid out first and the grid is made editable last, with the same kind of lines in both
    // calls.
    auto g = std::make_unique<Rejilla>();
    DisenarPartidas(*g, d.tipoPartidas);
    g->fijarFilas(filas + 1);
    ConfigurarPartidas(*g, d.tipoPartidas, true);
    return g;
}

// Reads the cells in the order of the given columns, so a test can compare a whole row with one
// expected list and a mismatch names the position in that list. The order of the columns must
// match the order of the expected texts.
QStringList fila(const Rejilla &g, int f, const QList<int> &columnas)
{
    QStringList r;
    for (int c : columnas)
        r << g.texto(f, c);
    return r;
}

// The four windows that disenos walks. The other tests pick one quotation and one order window
// where both grids matter, or an A and a C window where the two behave differently, as in
// porSurtir and azulDeBusqueda.
const VentanaCotizacion kVentanas[] = {VentanaCotizacion::CotizacionesA, VentanaCotizacion::CotizacionesC,
                                       VentanaCotizacion::PedidosA, VentanaCotizacion::PedidosC};

} // namespace

// Each test, and each row of a data-driven one, runs between init and cleanup and so gets a
// session of its own with the same few products and customers. Grid tests follow one pattern: take
// the window's design, build a grid from it, type texts into cells, call the rule and read the
// cells back through the design's column numbers. Changing a product or price in init moves
// expected values in the discount, product entry and edit tests.
class TstReglasCotizacion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Dereferences the session, so it may be called only between init and cleanup. Outside them
    // the pointer is null.
    const BaseDatos &bd() const { return m_sesion->bd(); }

private Q_SLOTS:
    // Qt Test calls this before each data row too, not just once per test function, so what one
    // row writes to the database cannot reach the next.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        // The second code and the apostrophes are there for capturarCodigo: ALT-100 must lead to
        // A100, and the description keeps its apostrophes in a quotation but loses them in an
        // order.
        ProductoPrueba(bd(), QStringLiteral("A100"), {{"codigo2", "ALT-100"}, {"producto", "TUERCA 'A'"}});
        // With a sale price of 0 the entry has to work from the other price, which includes VAT:
        // 116 / 1.16 = 100, the price that the row venta-0-precio-neto expects.
        ProductoPrueba(bd(), QStringLiteral("B200"),
                       {{"marca", 2}, {"venta", 0}, {"precio", 116}, {"impuesto", 16}, {"costo", 10}});
        // C300 and D400 serve the discount put into the price: 200 less 10 % is 180, and 33.33
        // less 7 % is 30.9969, which needs all four decimals.
        ProductoPrueba(bd(), QStringLiteral("C300"), {{"venta", 200}});
        ProductoPrueba(bd(), QStringLiteral("D400"), {{"venta", 33.33}});
        ClientePrueba(bd(), 7);
        ClientePrueba(bd(), 8);
        ClientePrueba(bd(), 9);
        ClientePrueba(bd(), 10);
        // Customer 7 has a price of his own for A100. Customer 10 has the same kind of row with a
        // null price, which is not the same as having no row: the entry then writes 0 and does not
        // fall back to the normal 100.
        InsertarFilaValida(bd(), QStringLiteral("productos precios"),
                           {{"cliente", 7}, {"codigo", "A100"}, {"precio", 77.5}, {"item", 1}});
        InsertarFilaValida(bd(), QStringLiteral("productos precios"),
                           {{"cliente", 10}, {"codigo", "A100"}, {"precio", QVariant()}, {"item", 1}});
        // Customers 8 and 9 have a row for brand 1 with the same discount of 10 and differ only in
        // the level. Level 3 gives price 70 and discount 10; level 0 leaves price 100 and discount
        // 0, so the discount counts only together with a level.
        InsertarFilaValida(bd(), QStringLiteral("clientes utilidades"),
                           {{"cliente", 8}, {"marca", 1}, {"utilidad", 3}, {"dcto", 10}});
        InsertarFilaValida(bd(), QStringLiteral("clientes utilidades"),
                           {{"cliente", 9}, {"marca", 1}, {"utilidad", 0}, {"dcto", 10}});
    }
    // Ends the session after each row, also after a failed one, before the next init builds
    // another.
    void cleanup() { m_sesion.reset(); }

    // ---- the line chain

    void calcularPartidas_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        // quantity, price, discount %, VAT %, unit cost, commission % as typed
        QTest::addColumn<QStringList>("entradas");
        // quantity, price, amount, discount, subtotal, VAT, total, cost total,
        // commission, profit as written back
        QTest::addColumn<QStringList>("esperado");
        // Whether the row ends in the loss colour. It is a column of its own because the sign of
        // the profit does not settle it: a profit of -40 stays black in one case and a profit of 0
        // turns red in another.
        QTest::addColumn<bool>("rojo");
        struct Caso
        {
            const char *nombre;
            QStringList entradas, esperado;
            bool rojo;
        };
        // The first case is a tie: 0.25 x 0.125 = 0.03125, which rounds to the even digit, 0.0312,
        // where rounding away from zero would give 0.0313. The profit keeps two decimals, 0.03. In
        // the last case 1,000 x 2 = 2000, less 7.5 % is 1850, the cost is 1000 and the commission
        // 10 % of 1850, so the profit is 1850 - 1000 - 185 = 665. An empty quantity counts as 0
        // and is written back as "0".
        const Caso casos[] = {
            {"empate-a-par",
             {"0.25", "0.125", "0", "0", "0", "0"},
             {"0.25", "0.125", "0.0312", "0", "0.0312", "0", "0.0312", "0", "0", "0.03"},
             false},
            {"utilidad-negativa-roja",
             {"1", "100", "10", "16", "95", "0"},
             {"1", "100", "100", "10", "90", "14.4", "104.4", "95", "0", "-5"},
             true},
            {"descuento-total-rojo",
             {"1", "100", "100", "16", "0", "0"},
             {"1", "100", "100", "100", "0", "0", "0", "0", "0", "0"},
             true},
            {"cantidad-negativa",
             {"-1", "100", "0", "0", "60", "0"},
             {"-1", "100", "-100", "0", "-100", "0", "-100", "-60", "0", "-40"},
             false},
            {"cantidad-vacia",
             {"", "100", "0", "16", "0", "0"},
             {"0", "100", "0", "0", "0", "0", "0", "0", "0", "0"},
             false},
            {"miles-y-porcentaje",
             {"1,000", "2", "7.5%", "0", "1", "10"},
             {"1000", "2", "2000", "150", "1850", "0", "1850", "1000", "185", "665"},
             false},
        };
        // Runs the same cases on a quotation and on an order grid, whose columns differ in
        // position. Equal expected values on both show that the chain goes by the design's columns
        // and not by fixed numbers.
        for (VentanaCotizacion v : {VentanaCotizacion::CotizacionesA, VentanaCotizacion::PedidosC})
            for (const Caso &c : casos)
                QTest::addRow("%s/%s", v == VentanaCotizacion::PedidosC ? "pedido" : "cotizacion", c.nombre)
                    << v << c.entradas << c.esperado << c.rojo;
    }

    // Fills one line from the row's six inputs, runs the chain once and checks the rewritten
    // cells, the colour and the sums. A second row without a code stands beside it to show that it
    // stays out of all this.
    void calcularPartidas()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(QStringList, entradas);
        QFETCH(QStringList, esperado);
        QFETCH(bool, rojo);
        const DisenoCotizacion &d = Diseno(ventana);
        auto g = rejilla(d);
        // Column 1 holds the product code, and a text there is what makes the row a line. The code
        // X is in no catalogue, which does not matter because the chain gets no database.
        g->fijarTexto(1, 1, QStringLiteral("X"));
        // Must keep the order of the texts in entradas, since the loop below pairs them by
        // position.
        const QList<int> columnas = {d.cantidad(), d.precio(), d.dcto(), d.impuesto(), d.costo(), d.com()};
        for (int i = 0; i < columnas.size(); ++i)
            g->fijarTexto(1, columnas.at(i), entradas.at(i));
        // A row without code keeps its cells and is not summed.
        g->fijarTexto(2, d.cantidad(), QStringLiteral("5"));
        // The comma matters: had the chain worked on this row, the text would have come back as
        // 1000, as it does in the case miles-y-porcentaje. An amount of 5000 would also show in
        // the sums.
        g->fijarTexto(2, d.precio(), QStringLiteral("1,000"));
        const SumasCotizacion s = CalcularPartidasCotizacion(*g, d);
        QCOMPARE(fila(*g, 1,
                      {d.cantidad(), d.precio(), d.importe(), d.descuento(), d.subtotal(), d.iva(), d.total(),
                       d.costoTotal(), d.comision(), d.utilidad()}),
                 esperado);
        // The colour of the code cell stands for the row, and the next check ties the profit cell
        // to it. In utilidad-negativa-roja the subtotal of 90 is under the cost of 95, so both are
        // red.
        QCOMPARE(g->colorTexto(1, 1), rojo ? ColorPerdida : QColor(Qt::black));
        QCOMPARE(g->colorTexto(1, d.utilidad()), g->colorTexto(1, 1));
        // With a single counted line the sums must equal that line's own total and profit, so the
        // expected list serves for both checks.
        QCOMPARE(TextoDeValor(s.total), esperado.at(6));
        QCOMPARE(TextoDeValor(s.utilidad), esperado.at(9));
        QCOMPARE(g->texto(2, d.precio()), QStringLiteral("1,000"));
        QCOMPARE(g->texto(2, d.importe()), QString());
    }

    // The inputs are written back as their rounded values' plain text, also
    // when the rounding leaves the value as it was but its text is another.
    void entradasReescritas()
    {
        const DisenoCotizacion &d = Diseno(VentanaCotizacion::PedidosC);
        auto g = rejilla(d);
        g->fijarTexto(1, 1, QStringLiteral("X"));
        const QList<int> columnas = {d.cantidad(), d.precio(), d.dcto(), d.impuesto(), d.costo(), d.com()};
        // Each text differs from the plain text of its value: leading zeros, a trailing zero, a
        // leading blank. A shortcut that skips the writing because the number did not change would
        // leave these texts in the cells.
        const QStringList entradas = {"003", "12.50", "010", " 16", "8.0", "2.50"};
        for (int i = 0; i < columnas.size(); ++i)
            g->fijarTexto(1, columnas.at(i), entradas.at(i));
        CalcularPartidasCotizacion(*g, d);
        QCOMPARE(fila(*g, 1, columnas), (QStringList{"3", "12.5", "10", "16", "8", "2.5"}));
        // Worked through: 3 x 12.5 = 37.5, less 10 % (3.75) is 33.75, VAT 16 % is 5.4, the total
        // 39.15 and the cost 3 x 8 = 24. The commission, 2.5 % of 33.75 = 0.84375, is kept to two
        // decimals as 0.84, and the profit is 33.75 - 24 - 0.84 = 8.91.
        QCOMPARE(fila(*g, 1,
                      {d.importe(), d.descuento(), d.subtotal(), d.iva(), d.total(), d.costoTotal(), d.comision(),
                       d.utilidad()}),
                 (QStringList{"37.5", "3.75", "33.75", "5.4", "39.15", "24", "0.84", "8.91"}));
    }

    // True means that the text is already the plain text of its number and may stay as it is.
    // Digits are counted across the point: fifteen pass and sixteen are refused. Other spellings
    // of a value, such as 007, .5, 1,000 or -0, are refused even though they can be read as
    // numbers.
    void esTextoDeNumero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("entero") << "1250" << true;
        QTest::newRow("cero") << "0" << true;
        QTest::newRow("negativo") << "-12.5" << true;
        QTest::newRow("fraccion-menor-que-uno") << "0.0312" << true;
        QTest::newRow("quince-cifras") << "12345678901.2345" << true;
        QTest::newRow("dieciseis-cifras") << "1234567890123.456" << false;
        QTest::newRow("cero-final") << "1250.50" << false;
        QTest::newRow("punto-final") << "5." << false;
        QTest::newRow("sin-entero") << ".5" << false;
        QTest::newRow("cero-inicial") << "007" << false;
        QTest::newRow("menos-cero") << "-0" << false;
        QTest::newRow("miles") << "1,000" << false;
        QTest::newRow("blanco") << " 16" << false;
        QTest::newRow("exponente") << "1E+20" << false;
        QTest::newRow("bajo-una-diezmilesima") << "0.00005" << false;
        QTest::newRow("vacio") << "" << false;
    }

    void esTextoDeNumero()
    {
        QFETCH(QString, texto);
        QFETCH(bool, esperado);
        const double v = ValorNumerico(texto);
        QCOMPARE(EsTextoDeNumero(texto, v), esperado);
        // Only an accepted text has to survive the round trip through its value. A refused one is
        // merely not known to be plain, so nothing is asked of it here.
        if (esperado)
            QCOMPARE(TextoDeNumero(v), texto);
    }

    void textoDePartida_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("compartido");
        QTest::newRow("cero") << 0.0 << true;
        // Negative zero compares equal to 0.0, so it takes the shared text like zero does. The
        // sign must not bring out a text of its own.
        QTest::newRow("cero-negativo") << -0.0 << true;
        QTest::newRow("tasa") << 16.0 << true;
        QTest::newRow("ultimo-compartido") << 1023.0 << true;
        QTest::newRow("primero-propio") << 1024.0 << false;
        QTest::newRow("fraccion") << 10.5 << false;
        // Very near to 2 but not whole, so it must not be given the shared text of 2. A test for
        // wholeness with a tolerance would fail here.
        QTest::newRow("casi-entero") << 2.0000000001 << false;
        QTest::newRow("negativo") << -3.0 << false;
        QTest::newRow("grande") << 1e20 << false;
    }

    // The very text TextoDeNumero writes; the small whole numbers' one text
    // shared by every call.
    void textoDePartida()
    {
        QFETCH(double, valor);
        QFETCH(bool, compartido);
        // The copy must stay alive until the pointers are compared. If it were released first, a
        // new text could be given the same address and pass for a shared one.
        const QString a = TextoDePartida(valor);
        QCOMPARE(a, TextoDeNumero(valor));
        // Two QString values that share their data have the same constData address, and reading it
        // does not detach them. Equal addresses therefore mean one shared text, different ones a
        // text made for each call.
        QCOMPARE(a.constData() == TextoDePartida(valor).constData(), compartido);
    }

    // Whatever it accepts is what TextoDeNumero writes: the amounts of the
    // line chain's roundings, wide and narrow fractions, and texts spelt at
    // random from digits, a point and a sign.
    void esTextoDeNumeroAlAzar()
    {
        // A fixed seed, so each run tries the same 200000 texts and a failure can be repeated.
        QRandomGenerator azar(50);
        int aceptados = 0;
        for (int i = 0; i < 200000; ++i) {
            QString t;
            switch (i % 3) {
            case 0:
                // Amounts between minus and plus one million, rounded to between 0 and 8 decimals.
                t = TextoDeNumero(Round(azar.bounded(2e6) - 1e6, int(azar.bounded(9))));
                break;
            case 1:
                // Values of either sign with magnitudes from about 1e-20 up to nearly 5e19, so
                // that very small and very large numbers are tried as well as everyday ones.
                t = TextoDeNumero((azar.generateDouble() - 0.5) * std::pow(10.0, int(azar.bounded(40)) - 20));
                break;
            default:
                // Between 1 and 18 characters. The literal has twelve, so bounded(12) covers them
                // all and leaves out the closing null. Most orders of them make odd texts, such as
                // two points or a sign in the middle, which must not be accepted unless they are
                // written that very way.
                for (int n = 1 + int(azar.bounded(18)); n > 0; --n)
                    t += QLatin1Char("0123456789.-"[azar.bounded(12)]);
                break;
            }
            const double v = ValorNumerico(t);
            // A refusal is not judged here. The rule runs one way: what is accepted must be plain
            // text, while refusing a plain text is not counted as an error except through the
            // total at the end.
            if (!EsTextoDeNumero(t, v))
                continue;
            ++aceptados;
            if (TextoDeNumero(v) != t)
                QFAIL(qPrintable(t));
        }
        // Keeps the test from passing with everything refused. The first kind of text makes up
        // only 66667 of the 200000, so more than 33333 must come from the other two kinds.
        QVERIFY(aceptados > 100000);
    }

    void porSurtir_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("alta-copia-la-cantidad") << VentanaCotizacion::PedidosA << "5";
        QTest::newRow("cambio-conserva-lo-guardado") << VentanaCotizacion::PedidosC << "3";
    }

    // The cell holds 3 and the quantity is 5 before the chain runs. The new order takes over the
    // quantity and ends with 5; the stored order keeps its 3, which would be lost if the chain
    // copied the quantity there too.
    void porSurtir()
    {
        QFETCH(VentanaCotizacion, ventana);
        const DisenoCotizacion &d = Diseno(ventana);
        auto g = rejilla(d);
        g->fijarTexto(1, 1, QStringLiteral("X"));
        g->fijarTexto(1, d.surtir(), QStringLiteral("3"));
        g->fijarTexto(1, d.cantidad(), QStringLiteral("5"));
        CalcularPartidasCotizacion(*g, d);
        QTEST(g->texto(1, d.surtir()), "esperado");
    }

    void azulDeBusqueda_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<QString>("costo");
        QTest::addColumn<QColor>("esperado");
        // A price of 100 against a cost of 1 is no loss, so the first two rows show only what
        // happens to the search blue: A resets it, C leaves it. In the third the cost of 500 makes
        // a loss, and its red replaces the blue even in a C window.
        QTest::newRow("alta-vuelve-a-negro") << VentanaCotizacion::CotizacionesA << "1" << QColor(Qt::black);
        QTest::newRow("cambio-conserva-azul") << VentanaCotizacion::CotizacionesC << "1" << ColorBusqueda;
        QTest::newRow("rojo-gana-al-azul") << VentanaCotizacion::PedidosC << "500" << ColorPerdida;
    }

    void azulDeBusqueda()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(QString, costo);
        const DisenoCotizacion &d = Diseno(ventana);
        auto g = rejilla(d);
        g->fijarTexto(1, 1, QStringLiteral("X"));
        g->fijarTexto(1, d.cantidad(), QStringLiteral("1"));
        g->fijarTexto(1, d.precio(), QStringLiteral("100"));
        g->fijarTexto(1, d.costo(), costo);
        // Colours row 1 from the code to the last column before the chain runs, as the state that
        // the chain then has to keep or replace.
        g->fijarColorTexto(1, 1, 1, g->columnas() - 1, ColorBusqueda);
        CalcularPartidasCotizacion(*g, d);
        QTEST(g->colorTexto(1, 1), "esperado");
    }

    // ---- balance, credit warning, Guardar

    void credito_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("plazo");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<double>("credito");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("saldoMostrado");
        QTest::addColumn<bool>("aviso");
        // The document's total joins the balance only when customer, term and limit are all
        // nonzero: 900 + 150 = 1,050.00, above 1000, warns. With one of the three at 0 the balance
        // stays 900.00 and there is no warning. Reaching the limit exactly, 850 + 150, is still
        // allowed; one cent more is not.
        QTest::newRow("excede") << 7 << 30 << 900.0 << 1000.0 << 150.0 << "1,050.00" << true;
        QTest::newRow("baja-del-limite") << 7 << 30 << 900.0 << 1000.0 << 50.0 << "950.00" << false;
        QTest::newRow("igual-al-limite") << 7 << 30 << 850.0 << 1000.0 << 150.0 << "1,000.00" << false;
        QTest::newRow("un-centavo-arriba") << 7 << 30 << 850.01 << 1000.0 << 150.0 << "1,000.01" << true;
        QTest::newRow("plazo-0") << 7 << 0 << 900.0 << 1000.0 << 150.0 << "900.00" << false;
        QTest::newRow("limite-0") << 7 << 30 << 900.0 << 0.0 << 150.0 << "900.00" << false;
        QTest::newRow("cliente-0") << 0 << 30 << 900.0 << 1000.0 << 150.0 << "900.00" << false;
        QTest::newRow("saldo-solo-excede") << 7 << 30 << 1200.0 << 1000.0 << 0.0 << "1,200.00" << true;
    }

    void credito()
    {
        QFETCH(int, cliente);
        QFETCH(int, plazo);
        QFETCH(double, saldo);
        QFETCH(double, credito);
        QFETCH(double, total);
        QFETCH(bool, aviso);
        // The balance goes through its shown form first, because CreditoSuficiente takes that text
        // and not the number. It must therefore read "1,050.00" with its thousands comma.
        const QString mostrado = FormatearNumero(TextoDeValor(SaldoConDocumento(cliente, plazo, saldo, credito, total)),
                                                 false);
        QTEST(mostrado, "saldoMostrado");
        QCOMPARE(!CreditoSuficiente(mostrado, cliente, plazo, credito), aviso);
    }

    // Plays the timer by hand: tic stands for one expiry, and intervalo gives the wait until the
    // next, 0 meaning that none is running. The checks follow the order of the calls, so a step
    // put in between shifts all those after it.
    void parpadeo()
    {
        AvisoCredito a;
        QCOMPARE(a.intervalo(), 0);
        // A tick without a failed check before it changes nothing, so a late timer event cannot
        // start the blinking.
        a.tic();
        QCOMPARE(a.intervalo(), 0);
        QVERIFY(!a.visible());
        a.verificar(false);
        QCOMPARE(a.intervalo(), 500);
        QVERIFY(a.activo());
        QVERIFY(!a.visible());
        // 500 ms, then 250 hidden: shown first 750 ms after the check.
        a.tic();
        QCOMPARE(a.intervalo(), 250);
        QVERIFY(!a.visible());
        // From here the warning alternates between 2500 ms shown and 250 ms hidden for as long as
        // no new check comes.
        a.tic();
        QCOMPARE(a.intervalo(), 2500);
        QVERIFY(a.visible());
        a.tic();
        QCOMPARE(a.intervalo(), 250);
        QVERIFY(!a.visible());
        // A failed check while blinking waits 500 ms again.
        a.tic();
        // The tick before this has just put the warning back on view with 2500 ms to go. The
        // failed check cuts that wait short and goes back to the first step.
        a.verificar(false);
        QCOMPARE(a.intervalo(), 500);
        // A passed check stops the blinking at whatever step it stands, and hides the warning at
        // once without waiting for a tick.
        a.verificar(true);
        QCOMPARE(a.intervalo(), 0);
        QVERIFY(!a.visible());
        QVERIFY(!a.activo());
    }

    // Saving needs a folio and a customer other than "0" and a status that the window admits.
    // BACKORDER shows that the status depends on the window: refused in a new order, accepted in a
    // stored one. BAJA and SURTIDO are refused, and the comparison minds the case, so "por surtir"
    // is refused too.
    void puedeGuardar_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<bool>("puede");
        QTest::newRow("cotizacion-alta") << VentanaCotizacion::CotizacionesA << "ALTA"
                                         << "1"
                                         << "7" << true;
        QTest::newRow("cotizacion-sin-cliente") << VentanaCotizacion::CotizacionesA << "ALTA"
                                                << "1"
                                                << "0" << false;
        QTest::newRow("cotizacion-sin-folio") << VentanaCotizacion::CotizacionesC << "ALTA"
                                              << "0"
                                              << "7" << false;
        QTest::newRow("cotizacion-baja") << VentanaCotizacion::CotizacionesC << "BAJA"
                                         << "1"
                                         << "7" << false;
        QTest::newRow("pedido-nuevo") << VentanaCotizacion::PedidosA << "POR SURTIR"
                                      << "1"
                                      << "7" << true;
        QTest::newRow("pedido-nuevo-backorder") << VentanaCotizacion::PedidosA << "BACKORDER"
                                                << "1"
                                                << "7" << false;
        QTest::newRow("pedido-backorder") << VentanaCotizacion::PedidosC << "BACKORDER"
                                          << "1"
                                          << "7" << true;
        QTest::newRow("pedido-surtido") << VentanaCotizacion::PedidosC << "SURTIDO"
                                        << "1"
                                        << "7" << false;
        QTest::newRow("pedido-baja") << VentanaCotizacion::PedidosC << "BAJA"
                                     << "1"
                                     << "7" << false;
        QTest::newRow("minusculas-no") << VentanaCotizacion::PedidosC << "por surtir"
                                       << "1"
                                       << "7" << false;
    }

    void puedeGuardar()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(QString, status);
        QFETCH(QString, folio);
        QFETCH(QString, cliente);
        QTEST(PuedeGuardarCotizacion(Diseno(ventana), status, folio, cliente), "puede");
    }

    // ---- the discount buttons

    void respuestaDescuento_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("cambia");
        QTest::addColumn<double>("porcentaje");
        QTest::addColumn<bool>("rechazo");
        // The range includes 100. Letters read as 0 and still count as an answer, so "abc" sets
        // the discount to 0. An empty or blank answer changes nothing and gives no message, while
        // one outside 0 to 100 changes nothing and gives one.
        QTest::newRow("entera-la-respuesta") << "12.5" << true << 12.5 << false;
        QTest::newRow("con-signo") << "100%" << true << 100.0 << false;
        QTest::newRow("letras-son-cero") << "abc" << true << 0.0 << false;
        QTest::newRow("cancelar") << "" << false << 0.0 << false;
        QTest::newRow("blancos") << "   " << false << 0.0 << false;
        QTest::newRow("mas-de-cien") << "150" << false << 0.0 << true;
        QTest::newRow("negativo") << "-5" << false << 0.0 << true;
    }

    void respuestaDescuento()
    {
        QFETCH(QString, respuesta);
        const RespuestaDescuento r = LeerRespuestaDescuento(respuesta);
        QTEST(r.cambia, "cambia");
        QTEST(r.porcentaje, "porcentaje");
        QTEST(!r.rechazo.isEmpty(), "rechazo");
    }

    void descuentoATodas()
    {
        const DisenoCotizacion &d = Diseno(VentanaCotizacion::CotizacionesA);
        auto g = rejilla(d, 3);
        // Row 2 is left without a code between two lines. It must get no discount, and it must not
        // end the walk either, or row 3 would be missed.
        g->fijarTexto(1, 1, QStringLiteral("A100"));
        g->fijarTexto(3, 1, QStringLiteral("B200"));
        AplicarDescuentoATodas(*g, d, 12.5);
        QCOMPARE(g->texto(1, d.dcto()), QStringLiteral("12.5"));
        QCOMPARE(g->texto(2, d.dcto()), QString());
        QCOMPARE(g->texto(3, d.dcto()), QStringLiteral("12.5"));
    }

    void descuentoEnPrecio_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::newRow("cotizacion") << VentanaCotizacion::CotizacionesA;
        QTest::newRow("pedido") << VentanaCotizacion::PedidosA;
    }

    void descuentoEnPrecio()
    {
        QFETCH(VentanaCotizacion, ventana);
        const DisenoCotizacion &d = Diseno(ventana);
        auto g = rejilla(d, 4);
        // The price typed in each row is 1, so the results show where the price comes from: the
        // discount is taken from the product's own price, 200 x 0.90 = 180 and 33.33 x 0.93 =
        // 30.9969. A code that is not in the catalogue keeps both its price and its discount.
        const char *codigos[] = {"C300", "D400", "NOEXISTE", "A100"};
        const char *dctos[] = {"10", "7", "5", "0"};
        for (int i = 0; i < 4; ++i) {
            g->fijarTexto(i + 1, 1, QString::fromLatin1(codigos[i]));
            g->fijarTexto(i + 1, d.precio(), QStringLiteral("1"));
            g->fijarTexto(i + 1, d.dcto(), QString::fromLatin1(dctos[i]));
        }
        // These discounts are all between 0 and 100, so no row is reported. The next test has the
        // opposite case.
        QVERIFY(!FilaConDescuentoInvalido(*g, d));
        AplicarDescuentoEnPrecio(bd(), *g, d);
        // The discount goes back to 0 once it is inside the price. If it stayed, the line chain
        // would take it off a second time.
        QCOMPARE(fila(*g, 1, {d.precio(), d.dcto()}), (QStringList{"180", "0"}));
        QCOMPARE(fila(*g, 2, {d.precio(), d.dcto()}), (QStringList{"30.9969", "0"}));
        QCOMPARE(fila(*g, 3, {d.precio(), d.dcto()}), (QStringList{"1", "5"}));
        // A discount of 0 does not skip the row: the typed 1 is replaced by the product's price of
        // 100.
        QCOMPARE(fila(*g, 4, {d.precio(), d.dcto()}), (QStringList{"100", "0"}));
    }

    void descuentoEnPrecioFueraDeRango()
    {
        const DisenoCotizacion &d = Diseno(VentanaCotizacion::PedidosC);
        auto g = rejilla(d, 3);
        g->fijarTexto(1, 1, QStringLiteral("C300"));
        g->fijarTexto(1, d.dcto(), QStringLiteral("10"));
        g->fijarTexto(2, d.dcto(), QStringLiteral("500")); // no code: not a line
        g->fijarTexto(3, 1, QStringLiteral("D400"));
        g->fijarTexto(3, d.dcto(), QStringLiteral("150"));
        // The answer is the grid row, the same number that the message shows. Row 1 is within
        // range and row 2 has no code, so the 150 in row 3 is the first one found.
        QCOMPARE(FilaConDescuentoInvalido(*g, d), std::optional<int>(3));
        QCOMPARE(TextoDescuentoInvalido(3), QStringLiteral("El descuento debe estar entre 0 y 100 en la fila: 3"));
    }

    // ---- product entry

    void capturarCodigo_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("resultado");
        // code, description, unit, quantity, price, discount, VAT, cost, commission
        QTest::addColumn<QStringList>("esperado");
        // The expected lists below follow the column order that capturarCodigo reads. The quantity
        // of 3 and the VAT of 16 come from its call.
        const QString a = QStringLiteral("PRODUCTO A100");
        const int producto = int(ResultadoCaptura::Producto), noExiste = int(ResultadoCaptura::NoExiste);
        QTest::newRow("codigo-alterno") << VentanaCotizacion::CotizacionesA << 0 << "ALT-100" << producto
                                        << QStringList{"A100", "TUERCA 'A'", "PZA", "3", "100", "0", "16", "50", "5"};
        QTest::newRow("precio-especial") << VentanaCotizacion::CotizacionesA << 7 << "A100" << producto
                                         << QStringList{"A100", "TUERCA 'A'", "PZA", "3", "77.5", "0", "16", "50", "5"};
        // Same customer and same product as the row before, but typed by the alternate code. The
        // customer's price is looked up by the code as typed, ALT-100, and is stored under A100,
        // so the normal 100 applies.
        QTest::newRow("especial-por-el-codigo-tecleado")
            << VentanaCotizacion::CotizacionesA << 7 << "ALT-100" << producto
            << QStringList{"A100", "TUERCA 'A'", "PZA", "3", "100", "0", "16", "50", "5"};
        QTest::newRow("precio-especial-vacio")
            << VentanaCotizacion::CotizacionesC << 10 << "A100" << producto
            << QStringList{"A100", "TUERCA 'A'", "PZA", "3", "0", "0", "16", "50", "5"};
        QTest::newRow("marca-nivel-3") << VentanaCotizacion::CotizacionesA << 8 << "A100" << producto
                                       << QStringList{"A100", "TUERCA 'A'", "PZA", "3", "70", "10", "16", "50", "5"};
        QTest::newRow("marca-nivel-0") << VentanaCotizacion::CotizacionesA << 9 << "A100" << producto
                                       << QStringList{"A100", "TUERCA 'A'", "PZA", "3", "100", "0", "16", "50", "5"};
        QTest::newRow("venta-0-precio-neto")
            << VentanaCotizacion::CotizacionesA << 0 << "B200" << producto
            << QStringList{"B200", "PRODUCTO B200", "PZA", "3", "100", "0", "16", "10", "5"};
        QTest::newRow("pedido-limpia-y-comision")
            << VentanaCotizacion::PedidosA << 7 << "A100" << producto
            << QStringList{"A100", "TUERCA A", "PZA", "3", "77.5", "0", "16", "50", "5"};
        // A stored quotation accepts a code that is not in the catalogue and keeps what the row
        // had, also its quantity of 9 instead of the 3 passed in. Only the code, the empty unit,
        // which becomes PIEZA, and the VAT, from 3 to 16, are written.
        QTest::newRow("linea-libre") << VentanaCotizacion::CotizacionesC << 0 << "X9" << noExiste
                                     << QStringList{"X9", "VIEJA", "PIEZA", "9", "1", "2", "16", "4", "6"};
        // Here and in an order an unknown code empties the row. The old description and price must
        // not stay behind as if they belonged to something.
        QTest::newRow("alta-vacia-la-fila") << VentanaCotizacion::CotizacionesA << 0 << "X9" << noExiste
                                            << QStringList{"", "", "", "", "", "", "", "", ""};
        QTest::newRow("pedido-vacia-la-fila")
            << VentanaCotizacion::PedidosC << 0 << "X9" << noExiste << QStringList{"", "", "", "", "", "", "", "", ""};
        // Uses the window that accepts free lines, to show that an empty code is not taken for
        // one: the row is emptied and the result is Vacio, not NoExiste.
        QTest::newRow("codigo-vacio") << VentanaCotizacion::CotizacionesC << 0 << "" << int(ResultadoCaptura::Vacio)
                                      << QStringList{"", "", "", "", "", "", "", "", ""};
    }

    void capturarCodigo()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(int, cliente);
        QFETCH(QString, codigo);
        const DisenoCotizacion &d = Diseno(ventana);
        auto g = rejilla(d);
        // What the row held before.
        const QList<int> columnas = {1, 2, 3, d.cantidad(), d.precio(), d.dcto(), d.impuesto(), d.costo(), d.com()};
        // Each cell starts with a text that the entry would not write for a product, apart from
        // the empty unit, so a cell left over from the old line can be told from one written anew.
        const QStringList antes = {"VIEJO", "VIEJA", "", "9", "1", "2", "3", "4", "6"};
        for (int i = 0; i < columnas.size(); ++i)
            g->fijarTexto(2, columnas.at(i), antes.at(i));
        ClienteActual c;
        c.Numero = cliente;
        const ResultadoCaptura r = CapturarCodigoEnFila(bd(), *g, d, codigo, 2, 3, c, 16);
        QTEST(int(r), "resultado");
        QTEST(fila(*g, 2, columnas), "esperado");
        // In an order the entry also sets what is still to deliver, equal to the quantity passed
        // in.
        if (d.pedido && r == ResultadoCaptura::Producto)
            QCOMPARE(g->texto(2, d.surtir()), QStringLiteral("3"));
        // The entry hands the price and discount it found back through the customer object as
        // well. Both must agree with the cells.
        if (r == ResultadoCaptura::Producto) {
            QCOMPARE(TextoDeValor(c.Precio), g->texto(2, d.precio()));
            QCOMPARE(TextoDeValor(c.Descuento), g->texto(2, d.dcto()));
        }
        QCOMPARE(PreguntaAgregarCodigo(QStringLiteral("X9")),
                 QStringLiteral("Este código no existe en productos\r\rAgregar código ? X9"));
    }

    void trasEditar_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::addColumn<int>("columna"); // in the quotation grid; orders one further right from 4
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        for (VentanaCotizacion v : {VentanaCotizacion::CotizacionesA, VentanaCotizacion::PedidosC}) {
            const char *k = v == VentanaCotizacion::PedidosC ? "pedido" : "cotizacion";
            // A100 costs 50 and carries 16 % VAT. A price of 40 is under the cost, so it is
            // replaced by 50 x 1.16 = 58. The next row stays above the cost and only loses its
            // comma and keeps its value.
            QTest::addRow("%s/precio-bajo-el-costo", k) << v << 5 << "A100"
                                                        << "40"
                                                        << "58";
            QTest::addRow("%s/precio-sobre-el-costo", k) << v << 5 << "A100"
                                                         << "1,060.5"
                                                         << "1060.5";
            // Without a code in the row a typed price or quantity is emptied, while a description
            // stays, as the last row of this group shows.
            QTest::addRow("%s/precio-sin-codigo", k) << v << 5 << ""
                                                     << "40"
                                                     << "";
            QTest::addRow("%s/cantidad", k) << v << 4 << "A100"
                                            << "1,250.5"
                                            << "1250.5";
            QTest::addRow("%s/cantidad-sin-codigo", k) << v << 4 << ""
                                                       << "3"
                                                       << "";
            QTest::addRow("%s/descuento", k) << v << 7 << "A100"
                                             << "7.5%"
                                             << "7.5";
            QTest::addRow("%s/descripcion", k) << v << 2 << ""
                                               << "LIBRE"
                                               << "LIBRE";
        }
        // The two kinds of window differ in which cells they empty when there is no code: the
        // quotation empties the commission and leaves the VAT, the order does the reverse. A cell
        // that is left keeps its text as typed, "16%" with the sign, since it is not rewritten as
        // a number.
        QTest::newRow("cotizacion/comision-sin-codigo") << VentanaCotizacion::CotizacionesA << 15 << ""
                                                        << "3"
                                                        << "";
        QTest::newRow("cotizacion/iva-sin-codigo-queda") << VentanaCotizacion::CotizacionesA << 10 << ""
                                                         << "16%"
                                                         << "16%";
        QTest::newRow("pedido/iva-sin-codigo") << VentanaCotizacion::PedidosC << 10 << ""
                                               << "16"
                                               << "";
        QTest::newRow("pedido/comision-sin-codigo-queda") << VentanaCotizacion::PedidosC << 15 << ""
                                                          << "3%"
                                                          << "3%";
    }

    void trasEditar()
    {
        QFETCH(VentanaCotizacion, ventana);
        QFETCH(int, columna);
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        const DisenoCotizacion &d = Diseno(ventana);
        const int c = columna >= 4 ? columna + d.d : columna;
        QTEST(TextoTrasEditarCotizacion(bd(), d, c, texto, codigo), "esperado");
    }

    // ---- paste

    void revisarPegado_data()
    {
        QTest::addColumn<VentanaCotizacion>("ventana");
        QTest::newRow("cotizacion") << VentanaCotizacion::CotizacionesA;
        QTest::newRow("pedido") << VentanaCotizacion::PedidosA;
    }

    void revisarPegado()
    {
        QFETCH(VentanaCotizacion, ventana);
        const DisenoCotizacion &d = Diseno(ventana);
        auto g = rejilla(d, 6);
        // What a paste at row 2 left: a header row, a line, an over-long code,
        // an empty code with text, an unknown code.
        const QString largo = QStringLiteral("X").repeated(21);
        // The heading of the code column is not the same in both windows, so each must recognise
        // its own when it comes along with the pasted rows.
        g->fijarTexto(2, 1, d.pedido ? QStringLiteral("Código <F1> <F3>") : QStringLiteral("Código <F1>"));
        // Typed in lower case on purpose: the code is handed on as A100.
        g->fijarTexto(3, 1, QStringLiteral("a100"));
        g->fijarTexto(3, d.cantidad(), QStringLiteral("5"));
        g->fijarTexto(4, 1, largo);
        // Texts beside an over-long code and beside an empty one. Both rows must end up empty, not
        // just their code cells.
        g->fijarTexto(4, 2, QStringLiteral("ALGO"));
        g->fijarTexto(5, 2, QStringLiteral("SIN CODIGO"));
        g->fijarTexto(6, 1, QStringLiteral("Z1"));
        g->fijarTexto(6, d.cantidad(), QStringLiteral("2"));
        g->fijarTexto(1, 1, QStringLiteral("ARRIBA"));
        g->fijarCelda(2, 1);
        QList<std::tuple<QString, int, double>> capturados;
        // RevisarPegado has no database; it hands each line to this function with its code, row
        // and quantity. That is why the unknown Z1 arrives here like A100: telling whether a
        // product exists is left to the receiver.
        RevisarPegado(*g, d, 2, [&](const QString &codigo, int f, double cantidad) {
            capturados << std::make_tuple(codigo, f, cantidad);
        });
        // The header row went; the rows below moved up one.
        QCOMPARE(g->filas(), 6);
        QCOMPARE(capturados.size(), 2);
        // The rows are the ones after the heading was removed: A100 was in row 3 and comes as 2,
        // Z1 was in row 6 and comes as 5. A receiver that used the old numbers would write into
        // the wrong line.
        QCOMPARE(capturados.at(0), std::make_tuple(QStringLiteral("A100"), 2, 5.0));
        QCOMPARE(capturados.at(1), std::make_tuple(QStringLiteral("Z1"), 5, 2.0));
        QCOMPARE(g->texto(3, 1), QString());
        QCOMPARE(g->texto(3, 2), QString());
        QCOMPARE(g->texto(4, 2), QString());
        // The row above the paste is not touched.
        QCOMPARE(g->texto(1, 1), QStringLiteral("ARRIBA"));
    }

    // ---- reading a stored document

    void leerEncabezado_data()
    {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("status");
        QTest::newRow("cotizacion-alta") << false << "ALTA"
                                         << "ALTA";
        QTest::newRow("cotizacion-baja") << false << "BAJA"
                                         << "BAJA";
        QTest::newRow("pedido-backorder") << true << "BACKORDER"
                                          << "BACKORDER";
        QTest::newRow("pedido-surtido") << true << "SURTIDO"
                                        << "SURTIDO";
    }

    void leerEncabezado()
    {
        QFETCH(bool, pedido);
        QFETCH(QString, guardado);
        const DisenoCotizacion &d = Diseno(pedido ? VentanaCotizacion::PedidosC : VentanaCotizacion::CotizacionesC);
        // Stores document 12 with the status of the data row and a note with apostrophes. The
        // returned key is the one that the reading takes.
        const QString clave = DocumentoCotizacionPrueba(bd(), pedido, 12,
                                                        {{"status", guardado}, {"obs", "NOTA 'UNO'"}});
        // A key that matches nothing gives an empty result, even with another document stored.
        // Callers have to test it before using the fields.
        QVERIFY(!LeerEncabezadoCotizacion(bd(), d, QStringLiteral("99-A")));
        const std::optional<DatosCotizacion> r = LeerEncabezadoCotizacion(bd(), d, clave);
        QVERIFY(r);
        QTEST(r->Status, "status");
        QCOMPARE(r->Pedido, pedido);
        QCOMPARE(r->Serie, QStringLiteral("A"));
        QCOMPARE(r->Folio, 12);
        QCOMPARE(r->Cliente, 7);
        QCOMPARE(r->Agente, 3);
        QCOMPARE(r->Plazo, 15);
        QCOMPARE(r->Referencia, QStringLiteral("REF 1"));
        // The apostrophes of the note are gone when it is read back, while the rest of the text
        // stays.
        QCOMPARE(r->Obs, QStringLiteral("NOTA UNO"));
        QCOMPARE(r->Tipo, QStringLiteral("NOTA"));
        QCOMPARE(r->Tienda, 2);
        QCOMPARE(r->Fecha.date(), QDate(2026, 3, 4));
        // Only a quotation brings its original total; for an order the field stays at 0, so it
        // must not be used as the stored order's amount.
        QCOMPARE(r->TotalOriginal, pedido ? 0.0 : 232.0);
    }

    void leerPartidas_data()
    {
        QTest::addColumn<bool>("pedido");
        QTest::newRow("cotizacion") << false;
        QTest::newRow("pedido") << true;
    }

    void leerPartidas()
    {
        QFETCH(bool, pedido);
        const DisenoCotizacion &d = Diseno(pedido ? VentanaCotizacion::PedidosC : VentanaCotizacion::CotizacionesC);
        const QString clave = DocumentoCotizacionPrueba(bd(), pedido, 12);
        // P1 and P2 are in no catalogue here: a deleted product's line is
        // read all the same.
        const QList<PartidaCotizacion> p = LeerPartidasCotizacion(bd(), d, clave);
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(0).Item, 1);
        QCOMPARE(p.at(0).Codigo, QStringLiteral("P1"));
        QCOMPARE(p.at(1).Codigo, QStringLiteral("P2"));
        QCOMPARE(p.at(1).Cantidad, 2.0);
        QCOMPARE(p.at(1).Com, 2.0);
        // A quotation has nothing to deliver, and the field reads 0 there instead of repeating the
        // quantity.
        QCOMPARE(p.at(1).Surtir, pedido ? 2.0 : 0.0);
        // More rows than the document needs. Filling must cut the grid down to the heading and the
        // two lines, 3 rows, so that no empty rows are left at the end.
        auto g = rejilla(d, 10);
        LlenarPartidas(*g, d, p);
        QCOMPARE(g->filas(), 3);
        QCOMPARE(fila(*g, 2, {1, 2, 3, d.cantidad(), d.precio(), d.dcto(), d.impuesto(), d.costo(), d.com()}),
                 (QStringList{"P2", "LINEA 2", "PZA", "2", "100", "0", "16", "50", "2"}));
        // Orders: the line still to deliver in red, the other one black.
        QCOMPARE(g->colorTexto(2, 1), pedido ? QColor(255, 0, 0) : QColor(Qt::black));
        QCOMPARE(g->colorTexto(1, 1), QColor(Qt::black));
        if (pedido)
            QCOMPARE(g->texto(2, d.surtir()), QStringLiteral("2"));
    }

    void disenos()
    {
        // Goes through all four windows, because the other tests reach cells only through the
        // design's column numbers. If a number did not match the grid's real heading, they would
        // read and write the wrong column without noticing.
        for (VentanaCotizacion v : kVentanas) {
            const DisenoCotizacion &d = Diseno(v);
            auto g = rejilla(d);
            QCOMPARE(g->columnas(), d.columnas());
            QCOMPARE(g->texto(0, d.precio()), QStringLiteral("Precio $ <F1>"));
            QCOMPARE(g->texto(0, d.cantidad()), QStringLiteral("Cantidad"));
            QCOMPARE(g->texto(0, d.utilidad()), QStringLiteral("Utilidad $"));
            QCOMPARE(g->texto(0, d.com()), QStringLiteral("Comisión %"));
            if (d.pedido)
                QCOMPARE(g->texto(0, d.surtir()), QStringLiteral("Por Surtir"));
        }
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included at the end,
// after the class is complete. Without it the slots could not be found and the program would not
// link.
VELTRANO_PRUEBA(TstReglasCotizacion)
#include "tst_reglascotizacion.moc"
