// The rules of the sale screens that need no window, on both database kinds:
// the entry text, the product and agent reads, the sale colour, the Enter
// walk, the totals with their emphasis and the sale check.
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "pos/ventatpv/partidastpv.h"
#include "pos/ventatpv/reglasventatpv.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include "registropruebas.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Celdas = QMap<int, QString>;

// A grid laid out for a new sale of the variant, without a window.
void prepararRejilla(Rejilla &g, const VarianteTpv &v)
{
    // Empty rights are enough, because these tests write the cells directly and do not ask which
    // ones can be edited.
    IniciarPartidasTpv(v, g, {});
}

// Writes the cells of a line: column -> text.
void linea(Rejilla &g, int fila, const QMap<int, QString> &celdas)
{
    // Columns missing from the map keep what the new sale left in them. No entry rule runs here,
    // so a test can set up lines that the screens would refuse or correct.
    for (auto it = celdas.cbegin(); it != celdas.cend(); ++it)
        g.fijarTexto(fila, it.key(), it.value());
}

} // namespace

// Most of the rules here take a variant and plain values or a grid, so a database is built just
// inside the two tests that read products and agents. The screen number picks the variant, and the
// same rule is run on several screens to show where they differ.
class TstReglasVentaTpv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The replaced draws are lambdas that hold references to a test's local variables. Putting the
    // sources back after each test keeps a later one from calling into variables that no longer
    // exist.
    void cleanup() { fuentesExternas() = FuentesExternas{}; }

    void ventaModificable_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("modificable");
        QTest::newRow("tpv2-normal") << 2 << kVentaNormal << true;
        QTest::newRow("tpv2-consulta") << 2 << kVentaConsulta << false;
        // The status of changes is the one that separates the screens: it closes the sale in
        // FrmTpv2 and leaves it open in FrmTpv3.
        QTest::newRow("tpv2-cambios") << 2 << kVentaCambios << false;
        QTest::newRow("tpv3-cambios") << 3 << kVentaCambios << true;
        QTest::newRow("tpv3-consulta") << 3 << kVentaConsulta << false;
    }

    void ventaModificable()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, status);
        QTEST(VentaModificable(VarianteDeTpv(pantalla), status), "modificable");
    }

    void extraerEntrada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("cantidad-y-codigo") << "3*A1" << 3.0 << "A1";
        QTest::newRow("decimales") << "1.5*A1" << 1.5 << "A1";
        // The sign survives the extraction; it is what later makes an entry subtract from its
        // line.
        QTest::newRow("negativa") << "-2*A1" << -2.0 << "A1";
        // An asterisk with nothing before it counts as 1, the same as a code without an asterisk.
        QTest::newRow("sin-cantidad") << "*A1" << 1.0 << "A1";
        // A quantity of 0 also becomes 1, so the entry text cannot produce a line of 0.
        QTest::newRow("cero") << "0*A1" << 1.0 << "A1";
        QTest::newRow("codigo-solo") << "A1" << 1.0 << "A1";
        // Just the first six characters of the quantity are read: "2.5000" gives 2.5, and the
        // final 1 is lost.
        QTest::newRow("seis-caracteres") << "2.50001*A1" << 2.5 << "A1";
        // The code is put in upper case and its hyphen is kept.
        QTest::newRow("minusculas-y-guion") << "2*ab-3" << 2.0 << "AB-3";
        // A blank inside the code is kept, so "A 1" and "A1" remain different codes;
        // productoPorCodigo relies on that.
        QTest::newRow("blanco-interior") << "A 1" << 1.0 << "A 1";
        // The first asterisk separates the quantity; a later one is removed from the code, not
        // taken as a second separator.
        QTest::newRow("segundo-asterisco") << "2*A*1" << 2.0 << "A1";
        // An empty text gives quantity 1 with an empty code, so a caller has to look at the code
        // to know that nothing was entered.
        QTest::newRow("vacio") << "" << 1.0 << "";
    }

    void extraerEntrada()
    {
        QFETCH(QString, texto);
        // The two functions read the same text independently, so they have to agree on where the
        // quantity ends.
        QTEST(ExtraerCantidad(texto), "cantidad");
        QTEST(ExtraerCodigo(texto), "codigo");
    }

    // Any of the four codes names the product; among several, the lowest main
    // code; the stock is the store's column; a store without a column fails.
    void productoPorCodigo()
    {
        BasePrueba base;
        // P200 goes in before P100 and both answer to A1, one by its second code and the other by
        // its third. Getting P100 back shows that the main code decides, not the order of
        // insertion or which column matched.
        InsertarFilaValida(base.bd(), QStringLiteral("productos"),
                           {{"codigo", "P200"}, {"codigo2", "A1"}, {"almacen1", 1}, {"almacen3", 7}});
        InsertarFilaValida(base.bd(), QStringLiteral("productos"),
                           {{"codigo", "P100"}, {"codigo3", "A1"}, {"almacen1", 2}, {"almacen3", 9}});
        const ProductoTpv p = LeerProductoTpv(base.bd(), QStringLiteral("A1"), 3);
        QVERIFY(p.encontrado);
        QCOMPARE(p.Codigo, QStringLiteral("P100"));
        // Store 3 reads almacen3, 9 for P100; the 2 in almacen1 would reveal a fixed column.
        QCOMPARE(p.Existencia, 9.0);
        QCOMPARE(LeerProductoTpv(base.bd(), QStringLiteral("P200"), 1).Existencia, 1.0);
        // A search that ignored blanks would find A1 here.
        QVERIFY(!LeerProductoTpv(base.bd(), QStringLiteral("A 1"), 1).encontrado);
        // The code exists, so the error can come from nothing but the store: it is raised, not
        // turned into a stock of 0.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, LeerProductoTpv(base.bd(), QStringLiteral("A1"), 6));
    }

    void agenteDeTienda_data()
    {
        QTest::addColumn<QList<int>>("tiendas"); // the store of each agent
        QTest::addColumn<int>("esperado");
        // 0 covers both the store without an agent and the store with several: a number is
        // returned when exactly one agent belongs to it.
        QTest::newRow("ninguno") << QList<int>{2} << 0;
        QTest::newRow("uno") << QList<int>{1, 2} << 1;
        QTest::newRow("dos") << QList<int>{1, 1, 2} << 0;
    }

    void agenteDeTienda()
    {
        QFETCH(QList<int>, tiendas);
        BasePrueba base;
        // Agents are numbered from 1, since 0 is the answer for "no single agent". In the case
        // "uno", agent 1 is in store 1 and agent 2 in store 2, which gives 1.
        for (int i = 0; i < tiendas.size(); ++i)
            InsertarFilaValida(base.bd(), QStringLiteral("agentes"), {{"numero", i + 1}, {"tienda", tiendas.at(i)}});
        QTEST(AgenteDeTienda(base.bd(), 1), "esperado");
    }

    // The colour's three draws and their ranges.
    void colorVenta()
    {
        QList<QPair<int, int>> pedidos;
        // The request is recorded before the answer is chosen, so a size of 1 means the first
        // draw. It gets the low end and the other two the high end, which makes the colour (201,
        // 255, 255).
        fuentesExternas().sorteo = [&](int minimo, int maximo) {
            pedidos << qMakePair(minimo, maximo);
            return pedidos.size() == 1 ? minimo : maximo;
        };
        QCOMPARE(ColorVentaTpv(), QColor(201, 255, 255));
        // The order matters as well as the limits: red is drawn first from its lower range, then
        // green and blue.
        QCOMPARE(pedidos, (QList<QPair<int, int>>{{201, 225}, {231, 255}, {231, 255}}));
    }

    // The picture named by the draw, when it exists.
    void imagen()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("imagenes")));
        // The file is left empty: it is its presence that counts, as the content is not looked at.
        QFile f(dir.path() + QStringLiteral("/imagenes/7.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QList<QPair<int, int>> pedidos;
        // Captured by reference in the lambda below, so changing it later changes the next draw.
        int numero = 7;
        fuentesExternas().sorteo = [&](int minimo, int maximo) {
            pedidos << qMakePair(minimo, maximo);
            return numero;
        };
        QCOMPARE(ImagenTpv(dir.path()), dir.path() + QStringLiteral("/imagenes/7.jpg"));
        numero = 8;
        // There is no 8.jpg, and the answer is an empty text, not a path to a missing file.
        QCOMPARE(ImagenTpv(dir.path()), QString());
        // Two calls, two draws: a missing picture does not cause another attempt.
        QCOMPARE(pedidos, (QList<QPair<int, int>>{{1, 50}, {1, 50}}));
    }

    void siguienteCelda_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("enEditor");
        QTest::addColumn<int>("filaEsperada");
        QTest::addColumn<int>("columnaEsperada");
        // FrmTpv1 walks columns 1 to 9 on the grid; the editor moves right.
        QTest::newRow("tpv1-codigo") << 1 << 3 << 1 << false << 3 << 2;
        // Column 9 is the last of the walk on the grid, so the next stop is column 1 of the row
        // below.
        QTest::newRow("tpv1-total") << 1 << 3 << 9 << false << 4 << 1;
        QTest::newRow("tpv1-editor-descuento") << 1 << 3 << 7 << true << 3 << 8;
        // From the editor the row ends one column earlier than on the grid: column 8 already jumps
        // to the next row.
        QTest::newRow("tpv1-editor-importe") << 1 << 3 << 8 << true << 4 << 1;
        QTest::newRow("tpv2-precio") << 2 << 3 << 6 << false << 3 << 7;
        // On the last row the column still returns to 1, but the row stays at 499 and does not
        // leave the grid.
        QTest::newRow("tpv2-total-ultima-fila") << 2 << 499 << 7 << false << 499 << 1;
        QTest::newRow("tpv2-editor-precio") << 2 << 3 << 6 << true << 3 << 7;
        QTest::newRow("tpv3-cantidad") << 3 << 3 << 1 << false << 3 << 2;
        // FrmTpv3 walks the quantity and the code alone, then goes down: 1, 2 and back to 1 on the
        // next row.
        QTest::newRow("tpv3-codigo") << 3 << 3 << 2 << false << 4 << 1;
        QTest::newRow("tpv3-editor-codigo") << 3 << 3 << 2 << true << 4 << 1;
    }

    void siguienteCelda()
    {
        QFETCH(int, pantalla);
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(bool, enEditor);
        QFETCH(int, filaEsperada);
        QFETCH(int, columnaEsperada);
        // 499 is the last line of a new sale, the limit that the case of the last row tests.
        const CeldaTpv c = SiguienteCeldaTpv(VarianteDeTpv(pantalla), fila, columna, 499, enEditor);
        QCOMPARE(c.fila, filaEsperada);
        QCOMPARE(c.columna, columnaEsperada);
    }

    void totales_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<Celdas>("celdas");
        QTest::addColumn<QStringList>("panel"); // Importe, Descuento, SubTotal, Iva, Total
        QTest::addColumn<double>("totalLinea");
        // The price of FrmTpv1 is before tax: 3 x 10.5 = 31.5, less 10 % (3.15) is 28.35, plus 16
        // % (4.536) is 32.886.
        QTest::newRow("tpv1-ejemplo") << 1 << Celdas{{1, "P100"}, {5, "3"}, {6, "10.5"}, {7, "10"}, {10, "16"}}
                                      << QStringList{"31.5", "3.15", "28.35", "4.536", "32.886"} << 32.886;
        // Here the price includes the tax: 116 / 1.16 = 100, twice is 200, the tax is 32 and the
        // total returns to 2 x 116 = 232.
        QTest::newRow("tpv2-ejemplo") << 2 << Celdas{{1, "P100"}, {5, "2"}, {6, "116"}, {8, "16"}}
                                      << QStringList{"200", "0", "200", "32", "232"} << 232.0;
        QTest::newRow("tpv2-sin-impuesto") << 2 << Celdas{{1, "P100"}, {5, "1"}, {6, "100"}, {8, "0"}}
                                           << QStringList{"100", "0", "100", "0", "100"} << 100.0;
        // The same sale as in FrmTpv2 with the quantity in column 1 and the code in column 2; the
        // amounts must not change with the layout.
        QTest::newRow("tpv3-ejemplo") << 3 << Celdas{{1, "2"}, {2, "P100"}, {6, "116"}, {8, "16"}}
                                      << QStringList{"200", "0", "200", "32", "232"} << 232.0;
        QTest::newRow("tpv1-sin-codigo-no-cuenta")
            << 1 << Celdas{{5, "3"}, {6, "10"}} << QStringList{"0", "0", "0", "0", "0"} << 0.0;
        // In FrmTpv3 a code can be on its row before the quantity, and such a row adds nothing
        // yet.
        QTest::newRow("tpv3-sin-cantidad-no-cuenta")
            << 3 << Celdas{{2, "P100"}, {6, "10"}} << QStringList{"0", "0", "0", "0", "0"} << 0.0;
    }

    void totales()
    {
        QFETCH(int, pantalla);
        QFETCH(Celdas, celdas);
        QFETCH(QStringList, panel);
        QFETCH(double, totalLinea);
        const VarianteTpv &v = VarianteDeTpv(pantalla);
        Rejilla g;
        prepararRejilla(g, v);
        // Written on row 2 with row 1 empty, so the sum must pass over an empty row and not stop
        // at it.
        linea(g, 2, celdas);
        const TotalesVentaTpv t = CalcularTotalesVenta(v, g, true);
        const QList<double> sumas{t.Importe, t.Descuento, t.SubTotal, t.Iva, t.Total};
        // The sums are binary doubles, so they are compared with a tolerance. The text for a
        // failure uses 17 digits, enough to tell two close doubles apart.
        for (int i = 0; i < 5; ++i)
            QVERIFY2(qAbs(sumas.at(i) - panel.at(i).toDouble()) < 1e-9,
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(sumas.at(i), 0, 'g', 17)));
        AplicarTotalesVenta(v, g, t, true);
        // A row that does not count leaves no entry in lineas, so there is no line total to
        // compare in those cases.
        if (!t.lineas.isEmpty())
            QCOMPARE(g.texto(2, v.colTotal), QString::number(totalLinea, 'g', 15));
    }

    // A price with tax becomes the price without tax the note stores, to four
    // decimals, and the line's amounts follow from that price as the note's
    // recomputation forms them: the screen charges what the note totals.
    void totalesComoLaNota_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QStringList>("panel"); // SubTotal, Iva, Total
        // 100 / 1.16 = 86.2069 (4 decimals); its tax 13.79310 to 13.7931.
        QTest::newRow("tpv2-100") << 2 << "1"
                                  << "100" << QStringList{"86.2069", "13.7931", "100"};
        // 0.99 / 1.16 = 0.8534; x 1,000 = 853.4; its tax 136.544.
        QTest::newRow("tpv2-1000x0.99") << 2 << "1000"
                                        << "0.99" << QStringList{"853.4", "136.544", "989.944"};
        // 1 / 1.16 = 0.8621; x 1,000 = 862.1; its tax 137.936.
        QTest::newRow("tpv3-1000x1") << 3 << "1000"
                                     << "1" << QStringList{"862.1", "137.936", "1000.036"};
    }

    void totalesComoLaNota()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, cantidad);
        QFETCH(QString, precio);
        QFETCH(QStringList, panel);
        const VarianteTpv &v = VarianteDeTpv(pantalla);
        Rejilla g;
        prepararRejilla(g, v);
        // The columns come from the variant, so one line serves both FrmTpv2 and FrmTpv3, whose
        // quantity and code are in different places.
        linea(g, 1, {{v.colCodigo, "P100"}, {v.colCantidad, cantidad}, {v.colPrecio, precio}, {v.colImpuesto, "16"}});
        const TotalesVentaTpv t = CalcularTotalesVenta(v, g, true);
        const QList<double> sumas{t.SubTotal, t.Iva, t.Total};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(qAbs(sumas.at(i) - panel.at(i).toDouble()) < 1e-9,
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(sumas.at(i), 0, 'g', 17)));
        // Without a discount both amounts are the same. They are compared with each other because
        // the panel of this test does not list Importe.
        QCOMPARE(t.Importe, t.SubTotal);
        AplicarTotalesVenta(v, g, t, true);
        // The cell shows the recomputed total and not quantity x typed price: 1000 x 0.99 is 990,
        // but the line says 989.944.
        QCOMPARE(g.texto(1, v.colTotal), panel.at(2));
    }

    // Cells are rewritten with the rounded values, which the next call reads.
    void reescrituraRedondeada()
    {
        const VarianteTpv &v = VarianteDeTpv(2);
        Rejilla g;
        prepararRejilla(g, v);
        // Each cell has more decimals than it may keep: the quantity is cut to eight, the price to
        // four and the cost in column 9 to two, all of them rounded.
        linea(g, 1, {{1, "P100"}, {5, "1.123456789"}, {6, "10.123456"}, {8, "16"}, {9, "3.456"}});
        // The totals are calculated from the cells as they stand and then the cells are rewritten,
        // so a second calculation starts from the rounded values.
        AplicarTotalesVenta(v, g, CalcularTotalesVenta(v, g, true), true);
        QCOMPARE(g.texto(1, 5), QStringLiteral("1.12345679"));
        QCOMPARE(g.texto(1, 6), QStringLiteral("10.1235"));
        QCOMPARE(g.texto(1, 9), QStringLiteral("3.46"));
    }

    void enfasis_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<bool>("ventaNormal");
        QTest::addColumn<bool>("resaltada");
        QTest::addColumn<bool>("verde");
        QTest::addColumn<bool>("rojo");
        // stock is 2 in every row
        QTest::newRow("tpv2-mas-de-uno-sin-existencia") << 2 << "3"
                                                        << "10" << true << true << true << false;
        // In FrmTpv2 a quantity of 1 is not emphasised; the emphasis starts above 1. FrmTpv3
        // already emphasises 1, as its own case shows.
        QTest::newRow("tpv2-uno") << 2 << "1"
                                  << "10" << true << false << false << false;
        // The quantity stays emphasised outside a normal sale, but the green over the stock, which
        // marks 3 against a stock of 2, is for a normal sale alone.
        QTest::newRow("tpv2-consulta-sin-verde") << 2 << "3"
                                                 << "10" << false << true << false << false;
        QTest::newRow("tpv3-uno") << 3 << "1"
                                  << "10" << true << true << false << false;
        // A price of 0 overrides the rest: 3 is above both 1 and the stock, yet there is no
        // emphasis and no green, just the price in yellow on red.
        QTest::newRow("tpv3-precio-cero") << 3 << "3"
                                          << "0" << true << false << false << true;
    }

    void enfasis()
    {
        QFETCH(int, pantalla);
        QFETCH(QString, cantidad);
        QFETCH(QString, precio);
        QFETCH(bool, ventaNormal);
        const VarianteTpv &v = VarianteDeTpv(pantalla);
        Rejilla g;
        prepararRejilla(g, v);
        linea(g, 1, {{v.colCodigo, "P100"}, {v.colCantidad, cantidad}, {v.colPrecio, precio}, {v.colExisten, "2"}});
        // The flag for a normal sale goes to both calls, and both must receive the same value.
        AplicarTotalesVenta(v, g, CalcularTotalesVenta(v, g, ventaNormal), ventaNormal);
        QTEST(g.fuente(1, v.colCantidad).bold(), "resaltada");
        // QTEST reads its column by name, but the comparisons below need the value itself, so it
        // is fetched into a variable here.
        QFETCH(bool, resaltada);
        // Compared as a bool, so the test also fails when the red text appears on a line that
        // should not have it.
        QCOMPARE(g.colorTexto(1, v.colCantidad) == QColor(255, 0, 0), resaltada);
        QTEST(g.colorFondo(1, v.colExisten) == QColor(192, 255, 192), "verde");
        QFETCH(bool, rojo);
        QCOMPARE(g.colorFondo(1, v.colPrecio) == QColor(255, 0, 0), rojo);
        QCOMPARE(g.colorTexto(1, v.colPrecio) == QColor(255, 255, 0), rojo);
        // The sizes are the same in all the cases: the emphasis changes the weight and the
        // colours, not the size.
        QCOMPARE(g.fuente(1, v.colPrecio).pointSizeF(), 18.0);
        QCOMPARE(g.fuente(1, v.colTotal).pointSizeF(), 14.0);
        QCOMPARE(g.fuente(1, v.colCantidad).pointSizeF(), 12.0);
    }

    void rechazoVenta_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<int>("agente");
        QTest::addColumn<double>("cliente");
        QTest::addColumn<QString>("rechazo");
        const QString agente = QStringLiteral("Se requiere un número de agente mayor a cero");
        const QString cliente = QStringLiteral("Se requiere un número de cliente mayor a cero");
        // One value is missing in each refusal of the first two screens, so the text shows which
        // check spoke.
        QTest::newRow("tpv1-sin-agente") << 1 << 0 << 5.0 << agente;
        QTest::newRow("tpv2-sin-cliente") << 2 << 3 << 0.0 << cliente;
        // An empty text means that the sale can go on.
        QTest::newRow("tpv2-completa") << 2 << 3 << 5.0 << QString();
        // FrmTpv3 does not ask for an agent: with agent 0 it passes, and when the customer is
        // missing too, the message is about the customer.
        QTest::newRow("tpv3-sin-agente-pasa") << 3 << 0 << 5.0 << QString();
        QTest::newRow("tpv3-sin-cliente") << 3 << 0 << 0.0 << cliente;
    }

    void rechazoVenta()
    {
        QFETCH(int, pantalla);
        QFETCH(int, agente);
        QFETCH(double, cliente);
        QTEST(RechazoVentaTpv(VarianteDeTpv(pantalla), agente, cliente), "rechazo");
    }

    // One question per line with a code and a negative quantity or price;
    // the first refusal ends the check.
    void autorizacion_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QList<bool>>("respuestas");
        QTest::addColumn<int>("preguntas");
        QTest::addColumn<bool>("autorizada");
        QTest::newRow("tpv1-dos-aceptadas") << 1 << QList<bool>{true, true} << 2 << true;
        // The second refusal cancels the whole authorisation, although the first line was
        // accepted.
        QTest::newRow("tpv2-segunda-negada") << 2 << QList<bool>{true, false} << 2 << false;
        // The refusal comes on the first line, so the second answer is never used and the count
        // stays at 1.
        QTest::newRow("tpv3-primera-negada") << 3 << QList<bool>{false, true} << 1 << false;
    }

    void autorizacion()
    {
        QFETCH(int, pantalla);
        QFETCH(QList<bool>, respuestas);
        const VarianteTpv &v = VarianteDeTpv(pantalla);
        Rejilla g;
        prepararRejilla(g, v);
        linea(g, 1, {{v.colCodigo, "P1"}, {v.colCantidad, "-1"}, {v.colPrecio, "10"}});
        linea(g, 2, {{v.colCodigo, "P2"}, {v.colCantidad, "1"}, {v.colPrecio, "10"}});
        linea(g, 3, {{v.colCodigo, "P3"}, {v.colCantidad, "1"}, {v.colPrecio, "-10"}});
        linea(g, 4, {{v.colCantidad, "-1"}, {v.colPrecio, "-10"}}); // no code: not a line to authorise
        QCOMPARE(LineasNegativasTpv(v, g), (QList<int>{1, 3}));
        int preguntas = 0;
        // Each question takes the next answer and adds to the count. Past the end of the list,
        // value returns false, so one question too many would show up in the count and not read
        // outside the list.
        const bool autorizada = AutorizarNegativosTpv(v, g, [&] { return respuestas.value(preguntas++); });
        QTEST(preguntas, "preguntas");
        QTEST(autorizada, "autorizada");
    }
};

// As this class is also declared in a source file, its moc output is included right after it.
VELTRANO_PRUEBA(TstReglasVentaTpv)
#include "tst_reglasventatpv.moc"
