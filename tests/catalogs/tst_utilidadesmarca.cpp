// The brand's margin chain, and the push of a brand's margins and prices into
// its products by the company's pricing method, on both database kinds: the
// same prices on both, rounded by the program's rounding, products of other
// brands untouched.
#include "catalogs/marcas/utilidadesmarca.h"
#include "platform/db/basedatos.h"
#include "platform/redondeo.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

// Runs table-driven checks of the margin chain, then pushes margins into seeded products and reads
// the rows back. Qt Test calls the set-up and clean-up around each data row, so every row works on
// its own session and can insert the same product codes again. Seeded products carry distinct
// marker margins and prices, so a column the push leaves alone still shows its marker. Expected
// figures are worked by hand, and the push is also held against the per-level price function.
class TstUtilidadesMarca : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    // Valid only between init and cleanup, because the session pointer is empty outside them.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    void producto(const QString &codigo, int marca, double costo, double impuesto, const QString &status = "ALTA")
    {
        // The markers differ from one another (margins 1 to 5, level prices 11 to 15, venta 7,
        // precio 8), so an unwritten or swapped column can be told from its value.
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", codigo},
                            {"marca", marca},
                            {"costo", costo},
                            {"impuesto", impuesto},
                            {"status", status},
                            {"utilidad1", 1.0},
                            {"utilidad2", 2.0},
                            {"utilidad3", 3.0},
                            {"utilidad4", 4.0},
                            {"utilidad5", 5.0},
                            {"precio1", 11.0},
                            {"precio2", 12.0},
                            {"precio3", 13.0},
                            {"precio4", 14.0},
                            {"precio5", 15.0},
                            {"venta", 7.0},
                            {"precio", 8.0}});
    }

    QList<double> columnas(const QString &codigo, const QStringList &nombres)
    {
        // Column names are joined into the statement, so callers pass fixed names; the product
        // code is bound. Values come back in the order of the names.
        Consulta c(bd(), QStringLiteral("select ") + nombres.join(QStringLiteral(", "))
                             + QStringLiteral(" from productos where codigo = ?"));
        c << codigo;
        c.ejecutar();
        // A missing product gives an empty list, which fails a comparison with expected values
        // instead of passing as zeros.
        if (!c.siguiente())
            return {};
        QList<double> r;
        for (int i = 0; i < nombres.size(); ++i)
            r << c.valor(i).toDouble();
        return r;
    }

private Q_SLOTS:
    void init() { m_sesion = std::make_unique<SesionPrueba>(); }
    void cleanup() { m_sesion.reset(); }

    // Entries are compared as text. An entry within its limit keeps its own spelling, and a
    // replaced one takes the spelling of the limit: with "20.00" over 30, 25, 20, 15 the first
    // becomes "20.00", while the second and third read "20".
    void ajustar_data()
    {
        QTest::addColumn<QString>("maxima");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QStringList>("esperadas");
        const QStringList diseno = {"30", "25", "20", "15"};
        QTest::newRow("diseno") << "30.00" << diseno << diseno;
        QTest::newRow("bajar-la-maxima") << "20.00" << diseno << QStringList{"20.00", "20", "20", "15"};
        QTest::newRow("subir-la-maxima") << "40.00" << diseno << diseno;
        QTest::newRow("maxima-cero") << "0" << diseno << QStringList{"0", "0", "0", "0"};
        QTest::newRow("negativa-toma-la-de-arriba")
            << "30.00" << QStringList{"30", "25", "-5", "15"} << QStringList{"30", "25", "25", "15"};
        // With nothing above it but the maximum, a negative first margin takes the maximum's text,
        // "30.00".
        QTest::newRow("primera-negativa")
            << "30.00" << QStringList{"-1", "25", "20", "15"} << QStringList{"30.00", "25", "20", "15"};
        QTest::newRow("sobre-la-de-arriba")
            << "30.00" << QStringList{"30", "35", "20", "15"} << QStringList{"30", "30", "20", "15"};
        // The limit is the corrected margin above, not the loaded one: 20 stands, 25 drops to 20,
        // 30 is then held to that 20, and 10 already fits.
        QTest::newRow("cadena-rota-al-cargar")
            << "50.00" << QStringList{"20", "25", "30", "10"} << QStringList{"20", "20", "20", "10"};
        // 12.75 exceeds 12.50 and is replaced; 12.5 equals the limit as a number, so it keeps its
        // shorter text; 3.5 falls to 3.25.
        QTest::newRow("decimales") << "12.50" << QStringList{"12.75", "12.5", "3.25", "3.5"}
                                   << QStringList{"12.50", "12.5", "3.25", "3.25"};
        // Text that is no number counts as zero but stays as typed, and the margins under it
        // become "0", not a copy of the text.
        QTest::newRow("texto-es-cero") << "30.00" << QStringList{"abc", "25", "20", "15"}
                                       << QStringList{"abc", "0", "0", "0"};
    }

    void ajustar()
    {
        QFETCH(QString, maxima);
        QFETCH(QStringList, filas);
        QTEST(AjustarUtilidadesMarca(maxima, filas), "esperadas");
    }

    // The push by method, with and without the net price; `precios` are the
    // five level prices, then Venta and Precio.
    void empujar_data()
    {
        QTest::addColumn<int>("metodo");
        QTest::addColumn<bool>("neto");
        QTest::addColumn<double>("costo");
        QTest::addColumn<QList<double>>("utilidades");
        QTest::addColumn<QList<double>>("precios");
        // The methods travel as int because the data column is declared int; the test casts them
        // back.
        const int fin = int(MetodoUtilidad::Financiera);
        const int ari = int(MetodoUtilidad::Aritmetica);
        const int nin = int(MetodoUtilidad::Ninguno);
        const QList<double> u = {30, 25, 20, 15, 10};
        // Each level is cost plus its percentage: 100 with 30 gives 130. Venta repeats level 1,
        // and Precio adds the 16 percent tax: 130 * 1.16 = 150.8.
        QTest::newRow("aritmetica-con-neto")
            << ari << true << 100.0 << u << QList<double>{130, 125, 120, 115, 110, 130, 150.8};
        // Without the net price, Venta and Precio keep their markers 7 and 8 while the five levels
        // are still written.
        QTest::newRow("aritmetica-sin-neto")
            << ari << false << 100.0 << u << QList<double>{130, 125, 120, 115, 110, 7, 8};
        // The financial method divides: 80 / (1 - 0.20) = 100, and a margin of 0 leaves the cost,
        // 80. Precio is 100 * 1.16 = 116.
        QTest::newRow("financiera") << fin << true << 80.0 << QList<double>{20, 20, 20, 20, 0}
                                    << QList<double>{100, 100, 100, 100, 80, 100, 116};
        QTest::newRow("financiera-redondeada")
            << fin << false << 10.0
            << QList<double>{30, 25, 20, 15, 10} // 14.2857..., 13.333..., 12.5, 11.7647..., 11.111...
            << QList<double>{14.29, 13.33, 12.5, 11.76, 11.11, 7, 8};
        QTest::newRow("aritmetica-redondeada")
            << ari << false << 33.333
            << QList<double>{25, 12.5, 7.25, 3, 0} // 41.66625, 37.499625, 35.7496425, 34.33299, 33.333
            << QList<double>{41.67, 37.5, 35.75, 34.33, 33.33, 7, 8};
        // Exact halves of a cent go to the even cent: 0.125 down to 0.12 and
        // 0.375 up to 0.38 (half up would give 0.13).
        QTest::newRow("aritmetica-empate-a-par") << ari << false << 0.0625 << QList<double>{100, 500, 0, 300, 700}
                                                 << QList<double>{0.12, 0.38, 0.06, 0.25, 0.5, 7, 8};
        // With no method, the prices stay at their markers even when the net price is asked for;
        // the margins are still expected to be stored.
        QTest::newRow("ninguno-ni-con-neto") << nin << true << 100.0 << u << QList<double>{11, 12, 13, 14, 15, 7, 8};
    }

    void empujar()
    {
        QFETCH(int, metodo);
        QFETCH(bool, neto);
        QFETCH(double, costo);
        QFETCH(QList<double>, utilidades);
        QFETCH(QList<double>, precios);
        producto(QStringLiteral("A"), 3, costo, 16);
        // A product with status BAJA must be repriced too: the push selects by brand, not by
        // status.
        producto(QStringLiteral("B"), 3, costo, 16, QStringLiteral("BAJA"));
        producto(QStringLiteral("OTRA"), 4, costo, 16);
        // Read before the push, so the last check compares the other brand's product with its own
        // earlier state.
        const QList<double> antes = columnas(QStringLiteral("OTRA"), {"utilidad1", "precio1", "venta", "precio"});
        std::array<double, 5> u{};
        for (int i = 0; i < 5; ++i)
            u[i] = utilidades.at(i);
        PasarUtilidadesAProductos(bd(), 3, u, MetodoUtilidad(metodo), neto);
        const QStringList margenes = {"utilidad1", "utilidad2", "utilidad3", "utilidad4", "utilidad5"};
        const QStringList valores = {"precio1", "precio2", "precio3", "precio4", "precio5", "venta", "precio"};
        for (const QString codigo : {"A", "B"}) {
            QCOMPARE(columnas(codigo, margenes), utilidades);
            // One by one: the net price is a product left unrounded, equal
            // to the hand figure within a double's precision.
            const QList<double> escritos = columnas(codigo, valores);
            // Checked before indexing, since a missing product would give an empty list and the
            // loop below would read past its end.
            QCOMPARE(escritos.size(), precios.size());
            for (int i = 0; i < precios.size(); ++i)
                QCOMPARE(escritos.at(i), precios.at(i));
        }
        // The statement prices as the product windows' computation does.
        if (MetodoUtilidad(metodo) != MetodoUtilidad::Ninguno) {
            // The level price is dereferenced, so the row without a method is kept out by the
            // condition above. Rounding to 2 decimals must give the same figures as the stored
            // ones.
            for (int i = 0; i < 5; ++i)
                QCOMPARE(precios.at(i), Round(*PrecioNivel(MetodoUtilidad(metodo), costo, u[i]), 2));
        }
        QCOMPARE(columnas(QStringLiteral("OTRA"), {"utilidad1", "precio1", "venta", "precio"}), antes);
    }

    // A brand without products: nothing changes, nothing fails.
    void marcaSinProductos()
    {
        producto(QStringLiteral("OTRA"), 4, 10, 16);
        // Brand 3 has no rows here, since the only product belongs to brand 4. An exception would
        // fail the test, and the markers 1 and 11 must survive.
        PasarUtilidadesAProductos(bd(), 3, {30, 25, 20, 15, 10}, MetodoUtilidad::Aritmetica, true);
        QCOMPARE(columnas(QStringLiteral("OTRA"), {"utilidad1", "precio1"}), (QList<double>{1, 11}));
    }
};

VELTRANO_PRUEBA(TstUtilidadesMarca)
#include "tst_utilidadesmarca.moc"
