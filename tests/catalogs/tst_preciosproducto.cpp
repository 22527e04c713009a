// The product price computation as one table (each method, both, neither,
// the net-price capture, a VAT change, the refused margins and VAT rates,
// a brand without row), and the product rules beside it: the proposed code
// past gaps and taken codes, the alternate-code check, the side tables, the
// zone, the days obsolete, the picture by name, and the print statements
// under a saved filter and order, run on both database kinds.
#include "catalogs/herramientas/barridoimagenes.h"
#include "catalogs/productos/formaspequenas.h"
#include "catalogs/productos/preciosproducto.h"
#include "catalogs/productos/reglasproductos.h"
#include "catalogs/productos/reporteproductos.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/empresa.h"
#include "platform/redondeo.h"

#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"
#include <QTemporaryDir>

#include <QtTest>

#include <memory>

// Checks the product price computation and the product rules around it, from pure functions fed by
// data tables to routines that read and write the test database. The database tests insert their
// rows with producto or InsertarFilaValida, call the routine, and read back through it or through
// columnaTextos. A new SesionPrueba is built before each data row and dropped after it. The
// metatype declaration lets a MetodoUtilidad travel in a QTest data column, where it is stored as
// a QVariant.
Q_DECLARE_METATYPE(MetodoUtilidad)

namespace {

using Niveles = QList<double>; // sin IVA then con IVA of level 1; -1: no price

// Runs a select after traducir has adapted it to the open database and collects one column, by
// position, as text. The rows keep the order of the query, so a caller that compares lists needs
// an order by or a sort of its own. No rows give an empty list.
QStringList columnaTextos(const BaseDatos &bd, const QString &sql, int columna = 0)
{
    QStringList r;
    Consulta c(bd, bd.traducir(sql));
    c.ejecutar();
    while (c.siguiente())
        r << c.valor(columna).toString();
    return r;
}

} // namespace

class TstPreciosProducto : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    void producto(const QString &codigo, int marca, const QVariantMap &mas = {})
    {
        QVariantMap v = {{"codigo", codigo},
                         {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)},
                         {"marca", marca},
                         {"linea", 1},
                         {"status", "ALTA"}};
        // Values in mas replace the defaults of the same name; sentenciasReporte uses this to give
        // B1 the description O'NEIL.
        v.insert(mas);
        InsertarFilaValida(bd(), QStringLiteral("productos"), v);
    }

private Q_SLOTS:
    void init() { m_sesion = std::make_unique<SesionPrueba>(); }
    void cleanup() { m_sesion.reset(); }

    void calcularPrecios_data()
    {
        QTest::addColumn<double>("neto");
        QTest::addColumn<double>("impuesto");
        QTest::addColumn<double>("costo");
        QTest::addColumn<double>("ventaTecleada");
        QTest::addColumn<double>("utilidad1");
        QTest::addColumn<MetodoUtilidad>("metodo");
        QTest::addColumn<double>("venta"); // -1: none
        QTest::addColumn<double>("ganancia");
        QTest::addColumn<double>("iva");
        QTest::addColumn<Niveles>("nivel1"); // empty: the grid keeps its values
        const auto F = MetodoUtilidad::Financiera, A = MetodoUtilidad::Aritmetica, N = MetodoUtilidad::Ninguno;
        // The net price is divided by the VAT factor, 116 / 1.16 = 100. The gain is an amount, 100
        // - 70 = 30, and the VAT is 16% of 100. Without a method no levels are computed at all.
        QTest::newRow("neto-116-costo-70")
            << 116.0 << 16.0 << 70.0 << 0.0 << 0.0 << N << 100.0 << 30.0 << 16.0 << Niveles{};
        // The financial method takes the margin on the selling price: 80 / (1 - 0.20) = 100, and
        // 116 with VAT.
        QTest::newRow("financiera-80-20")
            << 116.0 << 16.0 << 80.0 << 0.0 << 20.0 << F << 100.0 << 20.0 << 16.0 << Niveles{100, 116};
        // The arithmetic method adds the margin to the cost: 80 * 1.20 = 96, and 96 * 1.16 =
        // 111.36 with VAT.
        QTest::newRow("aritmetica-80-20")
            << 116.0 << 16.0 << 80.0 << 0.0 << 20.0 << A << 100.0 << 20.0 << 16.0 << Niveles{96, 111.36};
        // With neither a net price nor a typed one, venta is 0 rather than absent, and the gain is
        // 0 - 100. The levels depend on cost and margin only, so they still come out: 100 / 0.5 =
        // 200.
        QTest::newRow("financiera-100-50")
            << 0.0 << 0.0 << 100.0 << 0.0 << 50.0 << F << 0.0 << -100.0 << 0.0 << Niveles{200, 200};
        QTest::newRow("aritmetica-100-50")
            << 0.0 << 0.0 << 100.0 << 0.0 << 50.0 << A << 0.0 << -100.0 << 0.0 << Niveles{150, 150};
        QTest::newRow("costo-mayor") << 116.0 << 16.0 << 120.0 << 0.0 << 0.0 << N << 100.0 << -20.0 << 16.0
                                     << Niveles{};
        // A net price of 0 keeps the Venta typed or stored.
        QTest::newRow("neto-0-captura") << 0.0 << 16.0 << 0.0 << 100.0 << 0.0 << N << 100.0 << 100.0 << 16.0
                                        << Niveles{};
        // The net price stays fixed when the VAT rate changes, and venta absorbs the difference:
        // 116 / 1.08 rounds to 107.4074. The VAT amount comes from that rounded value, 107.4074 *
        // 0.08 = 8.592592.
        QTest::newRow("cambio-de-iva") << 116.0 << 8.0 << 0.0 << 0.0 << 0.0 << N << 107.4074 << 107.4074 << 8.592592
                                       << Niveles{};
        // No price and no division by zero; the save refuses them.
        QTest::newRow("financiera-100") << 116.0 << 16.0 << 80.0 << 0.0 << 100.0 << F << 100.0 << 20.0 << 16.0
                                        << Niveles{-1, -1};
        // Above 100 the divisor turns negative, 80 / -0.5 = -160, so this too must give no price.
        // Venta does not depend on the margin and stays at 100.
        QTest::newRow("financiera-150") << 116.0 << 16.0 << 80.0 << 0.0 << 150.0 << F << 100.0 << 20.0 << 16.0
                                        << Niveles{-1, -1};
        // A rate of -100 makes the VAT factor 0, so there is no venta, and the typed 5 is not used
        // in its place. The level without VAT needs no such factor and remains 80 * 1.20 = 96;
        // only its price with VAT is missing.
        QTest::newRow("iva-menos-100") << 116.0 << -100.0 << 80.0 << 5.0 << 20.0 << A << -1.0 << 0.0 << 0.0
                                       << Niveles{96, -1};
        // A negative margin is computed like the others: 100 * 0.90 = 90, then 90 * 1.16 = 104.4.
        QTest::newRow("margen-negativo") << 0.0 << 16.0 << 100.0 << 0.0 << -10.0 << A << 0.0 << -100.0 << 0.0
                                         << Niveles{90, 104.4};
    }

    void calcularPrecios()
    {
        QFETCH(double, neto);
        QFETCH(double, impuesto);
        QFETCH(double, costo);
        QFETCH(double, ventaTecleada);
        QFETCH(double, utilidad1);
        QFETCH(MetodoUtilidad, metodo);
        QFETCH(double, venta);
        QFETCH(Niveles, nivel1);
        // Only the first margin comes from the table; the other four are 0, which the check on
        // level 2 at the end relies on.
        const ResultadoPrecios r = CalcularPrecios({neto, impuesto, costo, ventaTecleada, {utilidad1, 0, 0, 0, 0}},
                                                   metodo);
        // A negative venta in the table stands for an empty result. The gain and VAT columns of
        // such a row are fillers and are not compared.
        if (venta < 0) {
            QVERIFY(!r.venta);
        } else {
            QVERIFY(r.venta);
            QCOMPARE(*r.venta, venta);
            QFETCH(double, ganancia);
            QFETCH(double, iva);
            // Gain and VAT are compared within an absolute tolerance, since a subtraction or
            // product of decimals can differ from the literal in its last binary digits.
            QVERIFY(qAbs(*r.utilidad - ganancia) < 1e-6);
            QVERIFY(qAbs(*r.iva - iva) < 1e-6);
        }
        QCOMPARE(bool(r.niveles), !nivel1.isEmpty());
        // Without levels the optional is empty and must not be dereferenced below.
        if (nivel1.isEmpty())
            return;
        const PrecioNivelCalculado &n = (*r.niveles)[0];
        // Reading an empty price as -1 lets the same comparison cover both a price and its
        // absence.
        QCOMPARE(n.sinIva.value_or(-1), nivel1.at(0));
        QCOMPARE(n.conIva.value_or(-1), nivel1.at(1));
        // Level 2's margin of 0: the cost itself.
        QCOMPARE((*r.niveles)[1].sinIva.value_or(-1), Round(costo, 4));
    }

    void metodoDeEmpresa_data()
    {
        QTest::addColumn<bool>("financiera");
        QTest::addColumn<bool>("aritmetica");
        QTest::addColumn<MetodoUtilidad>("metodo");
        // With both flags set the financial method takes precedence.
        QTest::newRow("ambos") << true << true << MetodoUtilidad::Financiera;
        QTest::newRow("financiera") << true << false << MetodoUtilidad::Financiera;
        QTest::newRow("aritmetica") << false << true << MetodoUtilidad::Aritmetica;
        QTest::newRow("ninguno") << false << false << MetodoUtilidad::Ninguno;
    }

    void metodoDeEmpresa()
    {
        QFETCH(bool, financiera);
        QFETCH(bool, aritmetica);
        Empresa e;
        e.Aplicar_Utilidad_Financiera = financiera;
        e.Aplicar_Utilidad_Aritmetica = aritmetica;
        QTEST(MetodoDeEmpresa(e), "metodo");
    }

    void precioNeto()
    {
        // Net price 0: the net price follows the typed Venta, which then stays.
        const std::optional<double> neto = CalcularPrecioNeto(0, 16, 100);
        QVERIFY(neto);
        QCOMPARE(Round(*neto, 4), 116.0);
        QCOMPARE(VentaDesdeNeto(*neto, 16), 100.0);
        // A net price that already exists is not recomputed from a typed venta: with 116 present
        // the result is empty.
        QVERIFY(!CalcularPrecioNeto(116, 16, 90));
    }

    // An empty text means the value is accepted. Both limits are exclusive: -100 is refused and
    // -99.99 passes, 100 is refused and 99.99 passes. The margin sits in the fifth place to show
    // that the check reaches the last level. The arithmetic method has no such ceiling, because a
    // margin of 100 merely doubles the cost.
    void rechazos()
    {
        QCOMPARE(RechazoImpuesto(-100), QStringLiteral("Se requiere un impuesto mayor a -100"));
        QCOMPARE(RechazoImpuesto(-99.99), QString());
        const QString margen = QStringLiteral("Se requiere una utilidad menor a 100 con la utilidad financiera");
        QCOMPARE(RechazoUtilidades({0, 0, 0, 0, 100}, MetodoUtilidad::Financiera), margen);
        QCOMPARE(RechazoUtilidades({0, 0, 0, 0, 99.99}, MetodoUtilidad::Financiera), QString());
        QCOMPARE(RechazoUtilidades({0, 0, 0, 0, 100}, MetodoUtilidad::Aritmetica), QString());
    }

    void utilidadesMarca()
    {
        InsertarFilaValida(bd(), QStringLiteral("marcas"),
                           {{"numero", 4},
                            {"nombre", "M4"},
                            {"utilidad1", 40},
                            {"utilidad2", 30.5},
                            {"utilidad3", {}},
                            {"utilidad4", 10},
                            {"utilidad5", 5}});
        // The null utilidad3 is read as 0, and brand 5, which has no row, gives five zeros. The
        // extra parentheses keep the commas of the initialiser from being taken as separate macro
        // arguments.
        QCOMPARE(CargarUtilidadesMarca(bd(), 4), (std::array<double, 5>{40, 30.5, 0, 10, 5}));
        QCOMPARE(CargarUtilidadesMarca(bd(), 5), (std::array<double, 5>{0, 0, 0, 0, 0}));
    }

    // The text must be plain: no exponent for very small or large values, where a general number
    // format would give 1e-05 or 1e+15, no trailing zeros, and no sign on a negative zero.
    void textoNumeroPlano_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("entero") << 116.0 << "116";
        QTest::newRow("decimales") << 107.4074 << "107.4074";
        QTest::newRow("diminuto") << 0.00001 << "0.00001";
        QTest::newRow("grande") << 1e15 << "1000000000000000";
        QTest::newRow("negativo") << -20.5 << "-20.5";
        QTest::newRow("menos-cero") << -0.0 << "0";
    }

    void textoNumeroPlano()
    {
        QFETCH(double, valor);
        QTEST(TextoNumeroPlano(valor), "texto");
    }

    // The count names the next sequence; codes already in use are skipped.
    void proponerCodigo_data()
    {
        QTest::addColumn<QStringList>("codigos"); // products of brand 7
        QTest::addColumn<QString>("propuesta");
        QTest::newRow("sin-productos") << QStringList{} << "7-00001";
        QTest::newRow("seguidos") << QStringList{"7-00001", "7-00002"} << "7-00003";
        // Two products propose 7-00003, which is taken; 7-00004 belongs to a product of brand 8,
        // so the search ends at 7-00005.
        QTest::newRow("hueco-ocupado") << QStringList{"7-00001", "7-00003"} << "7-00005";
        // X counts although it does not follow the pattern: three products propose 7-00004, again
        // taken by the other brand, and the next is free.
        QTest::newRow("varios-ocupados") << QStringList{"7-00002", "7-00003", "X"} << "7-00005";
    }

    void proponerCodigo()
    {
        QFETCH(QStringList, codigos);
        for (const QString &c : codigos)
            producto(c, 7);
        // This product holds a code with the prefix of brand 7 but belongs to brand 8. It is not
        // counted for brand 7, yet its code is still occupied.
        producto(QStringLiteral("7-00004"), 8);
        QTEST(ProponerCodigo(bd(), 7), "propuesta");
        // Brand 0 gets no proposal, just an empty text.
        QCOMPARE(ProponerCodigo(bd(), 0), QString());
    }

    void codigoAlterno()
    {
        // The apostrophe in the code makes the lookups below depend on correct quoting of the
        // value. ALT is stored in codigo2 and PROPIO in codigo1, so both columns take part.
        producto(QStringLiteral("A'1"), 1, {{"codigo2", "ALT"}});
        producto(QStringLiteral("B"), 1, {{"codigo1", "PROPIO"}});
        const std::optional<ProductoAlterno> otro = CodigoAlternoOcupado(bd(), QStringLiteral("ALT"),
                                                                         QStringLiteral("B"));
        QVERIFY(otro);
        QCOMPARE(otro->codigo, QStringLiteral("A'1"));
        QCOMPARE(AvisoCodigoAlterno(*otro),
                 QStringLiteral("Este código alterno ya existe en el código: A'1\n\nPRODUCTO A'1"));
        // The product being edited is left out of the search, so its own alternate code is no
        // conflict.
        QVERIFY(!CodigoAlternoOcupado(bd(), QStringLiteral("PROPIO"), QStringLiteral("B")));
        QVERIFY(ExisteCodigo(bd(), QStringLiteral("A'1")));
        QVERIFY(!ExisteCodigo(bd(), QStringLiteral("A1")));
    }

    void revisarProducto_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("marca");
        QTest::addColumn<double>("linea");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("caja");
        // The reserved code is reported first, although brand and line are missing too. The number
        // is the box that goes with the message, and -1 stands for no refusal.
        QTest::newRow("dppp") << "DPPP" << 0.0 << 0.0 << "Este código se utiliza para notas de crédito" << 0;
        QTest::newRow("marca-antes-que-linea") << "X" << 0.0 << 0.0 << "Se requiere la entrada de una marca" << 3;
        QTest::newRow("linea") << "X" << 2.0 << 0.0 << "Se requiere la entrada de una línea" << 4;
        QTest::newRow("valido") << "X" << 2.0 << 3.0 << "" << -1;
    }

    void revisarProducto()
    {
        QFETCH(QString, codigo);
        QFETCH(double, marca);
        QFETCH(double, linea);
        QFETCH(QString, mensaje);
        QFETCH(int, caja);
        const std::optional<RechazoProducto> r = RevisarProducto(codigo, marca, linea);
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        QCOMPARE(r ? r->caja : -1, caja);
    }

    // Only rows with a key are stored, with their grid row as Item; the
    // product's other rows go, another product's stay.
    void ladosDelProducto()
    {
        producto(QStringLiteral("P'1"), 1);
        producto(QStringLiteral("C1"), 1);
        InsertarFilaValida(bd(), QStringLiteral("clientes"), {{"numero", 5}, {"nombre", "CINCO"}});
        // This earlier row of P'1 has to disappear on saving, while the row of OTRO below has to
        // survive.
        InsertarFilaValida(bd(), QStringLiteral("productos precios"),
                           {{"codigo", "P'1"}, {"cliente", 99}, {"precio", 1}, {"item", 1}});
        InsertarFilaValida(bd(), QStringLiteral("productos precios"),
                           {{"codigo", "OTRO"}, {"cliente", 5}, {"precio", 2}, {"item", 1}});
        const BaseDatos &b = bd();
        {
            UnidadDeTrabajo u(b);
            // The second row has no client and is dropped. The third has a client but no price and
            // is stored as 0. The first loses its sign, -12.5 becoming 12.5. The last number is
            // the grid row, so the stored items are 1 and 3, with the gap kept.
            GuardarPreciosProducto(b, QStringLiteral("P'1"),
                                   {{QStringLiteral("5"), QStringLiteral("-12.5"), 1},
                                    {QString(), QStringLiteral("3"), 2},
                                    {QStringLiteral("5"), QString(), 3}});
            GuardarConsumosProducto(b, QStringLiteral("P'1"), {{QStringLiteral("C1"), QStringLiteral("2.5"), 2}});
            // The changes are confirmed before the block ends, so the reads below run after the
            // unit of work is closed.
            u.confirmar();
        }
        QCOMPARE(columnaTextos(b, "select item from [productos precios] where codigo = 'P''1' order by item"),
                 (QStringList{"1", "3"}));
        QCOMPARE(columnaTextos(b, "select precio from [productos precios] where codigo = 'P''1' order by item"),
                 (QStringList{"12.5", "0"}));
        QCOMPARE(b.escalar("select count(*) from [productos precios] where codigo = 'OTRO'").toInt(), 1);
        const QList<PrecioParaCliente> precios = LeerPreciosProducto(b, QStringLiteral("P'1"));
        QCOMPARE(precios.size(), 2);
        // The name is not part of what was saved; it comes from the row of client 5. In the same
        // way the consumption below brings the description of product C1.
        QCOMPARE(precios.at(0).nombre, QStringLiteral("CINCO"));
        const QList<Consumo> consumos = LeerConsumosProducto(b, QStringLiteral("P'1"));
        QCOMPARE(consumos.size(), 1);
        QCOMPARE(consumos.at(0).cantidad, 2.5);
        QCOMPARE(consumos.at(0).producto, QStringLiteral("PRODUCTO C1"));
    }

    void zonaYDias()
    {
        // The zone number is padded to two digits whether or not the prefix was typed, and an
        // empty text becomes zone 00.
        QCOMPARE(ZonaDeTexto(QStringLiteral("3")), QStringLiteral("ZONA03"));
        QCOMPARE(ZonaDeTexto(QStringLiteral("ZONA7")), QStringLiteral("ZONA07"));
        QCOMPARE(ZonaDeTexto(QString()), QStringLiteral("ZONA00"));
        const QDate hoy(2026, 3, 10);
        // From 1 to 10 March there are 9 days. With 0 as the last argument the same dates give 0,
        // and without a date there is no result at all. An empty result would read as -1 here and
        // fail the comparison.
        QCOMPARE(DiasObsoleto(hoy, QDate(2026, 3, 1), 5).value_or(-1), 9);
        QCOMPARE(DiasObsoleto(hoy, QDate(2026, 3, 1), 0).value_or(-1), 0);
        QVERIFY(!DiasObsoleto(hoy, QVariant(), 5));
    }

    void imagenPorNombre()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("ab-1.JPG")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The only file differs from the code in letter case, in both name and extension, and is
        // still found under its real name.
        QCOMPARE(RutaImagenProducto(dir.path(), QStringLiteral("AB-1")), dir.filePath(QStringLiteral("ab-1.JPG")));
        QFile exacto(dir.filePath(QStringLiteral("AB-1.jpg")));
        QVERIFY(exacto.open(QIODevice::WriteOnly));
        exacto.close();
        // With both files present the exact name wins over the one that differs in case.
        QCOMPARE(RutaImagenProducto(dir.path(), QStringLiteral("AB-1")), dir.filePath(QStringLiteral("AB-1.jpg")));
        QCOMPARE(RutaImagenProducto(dir.path(), QStringLiteral("ZZ")), QString());
        // A code stored with outer blanks, an apostrophe or a degree sign
        // finds the picture the sweep marks it by.
        QFile limpio(dir.filePath(QStringLiteral("OBRIEN2.jpg")));
        QVERIFY(limpio.open(QIODevice::WriteOnly));
        limpio.close();
        // Outer blanks, the apostrophe and the degree sign are dropped before the search, so the
        // code becomes OBRIEN2. TieneImagen has to agree, or the sweep and the product form would
        // differ about the same picture.
        QCOMPARE(RutaImagenProducto(dir.path(), QStringLiteral(" O'BRIEN°2 ")),
                 dir.filePath(QStringLiteral("OBRIEN2.jpg")));
        QVERIFY(TieneImagen(ImagenesDeCarpeta(dir.path()), QStringLiteral(" O'BRIEN°2 ")));
    }

    void formasPequenas()
    {
        QWidget ventana;
        auto *panel = new QWidget(&ventana);
        // This second child is created after the panel and so lies above it; without it the panel
        // would already be last and the stacking check would prove nothing.
        auto *otro = new QWidget(&ventana);
        ventana.show();
        panel->hide();
        // With 2 the hidden panel stays hidden; with 1 it is shown and raised. Raising a widget
        // moves it to the end of its parent's list of children, which is what the check on the
        // last child reads.
        SoltarPanel(panel, 2);
        QVERIFY(panel->isHidden());
        SoltarPanel(panel, 1);
        QVERIFY(!panel->isHidden());
        QCOMPARE(ventana.children().constLast(), panel);
        Q_UNUSED(otro)
    }

    void titulos()
    {
        QCOMPARE(TituloReporteProductos(1, 1), QStringLiteral("RELACION DE PRODUCTOS POR PRECIO DE VENTA SIN IVA"));
        QCOMPARE(TituloReporteProductos(2, 1), QStringLiteral("RELACION DE PRODUCTOS POR PRECIO NETO PUNTO DE VENTA"));
        // The first argument selects the title. In the fourth kind the second argument, the
        // warehouse number, is appended to the text: 3 gives ALMACEN3.
        QCOMPARE(TituloReporteProductos(3, 1), QStringLiteral("RELACION DE PRODUCTOS POR PRECIO DE COSTO SIN IVA"));
        QCOMPARE(TituloReporteProductos(4, 3),
                 QStringLiteral("RELACION DE EXISTENCIAS DE PRODUCTOS CORRESPONDIENTES AL ALMACEN3"));
    }

    // The saved filter and order as the list framework stores them: brands
    // without a product under the filter have no parent row; a product
    // without a brand row relates to no parent, so it prints nothing.
    void sentenciasReporte_data()
    {
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QStringList>("marcas");
        QTest::addColumn<QStringList>("productos");
        const QString base = QStringLiteral("select * from productos");
        QTest::newRow("sin-filtro") << base << "" << QStringList{"A ( 1 ) ", "B ( 2 ) "}
                                    << QStringList{"A1", "A2", "B1", "Z9"};
        // The condition on cost removes B1, whose cost is 1, and brand B goes with it from the
        // parent rows. The saved order is descending, so Z9 comes first.
        QTest::newRow("filtro-y-orden") << QStringLiteral("select * from (") + base
                                               + QStringLiteral(") as t where (t.[costo] > 5)")
                                        << "[codigo] desc" << QStringList{"A ( 1 ) "} << QStringList{"Z9", "A2", "A1"};
        // The doubled apostrophe belongs to the stored SQL text and must survive being placed
        // inside the report statements; it matches only O'NEIL.
        QTest::newRow("filtro-con-comilla")
            << QStringLiteral("select * from (") + base + QStringLiteral(") as t where (t.[producto] like '%O''N%')")
            << "" << QStringList{"B ( 2 ) "} << QStringList{"B1"};
    }

    void sentenciasReporte()
    {
        QFETCH(QString, busqueda);
        QFETCH(QString, orden);
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 1}, {"nombre", "A"}});
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 2}, {"nombre", "B"}});
        InsertarFilaValida(bd(), QStringLiteral("marcas"), {{"numero", 3}, {"nombre", "C"}});
        InsertarFilaValida(bd(), QStringLiteral("lineas"), {{"numero", 1}, {"nombre", "LINEA UNO"}});
        producto(QStringLiteral("A1"), 1, {{"costo", 10}, {"almacen2", 4}});
        producto(QStringLiteral("A2"), 1, {{"costo", 20}});
        producto(QStringLiteral("B1"), 2, {{"costo", 1}, {"producto", "O'NEIL"}});
        // Brand 9 has no row, so Z9 appears among the child rows but adds nothing to the parent
        // ones.
        producto(QStringLiteral("Z9"), 9, {{"costo", 30}});
        InsertarFilaValida(bd(), QStringLiteral("tablas"),
                           {{"tabla", "Productos"}, {"usuario", "JUAN"}, {"busqueda", busqueda}, {"ordenar", orden}});
        QString filtro, ordenLeido;
        // The last two arguments are filled by the call. Going through the saved row, instead of
        // passing the texts directly, also covers how the filter and order are read for a user.
        LeerFiltroYOrden(bd(), QStringLiteral("JUAN"), QStringLiteral("Productos"), filtro, ordenLeido);
        const ReporteProductos r = SentenciasReporteProductos(filtro, ordenLeido, 2);
        // Both translated statements must pass the read check before any of their rows are
        // compared.
        bd().comprobarLectura(bd().traducir(r.Padre));
        bd().comprobarLectura(bd().traducir(r.Hijo));
        QTEST(columnaTextos(bd(), r.Padre, 1), "marcas");
        QStringList productos = columnaTextos(bd(), r.Hijo);
        // Without a saved order the database may return the rows in any sequence, so they are
        // sorted here. With one, the sequence itself is under test and is left as it came.
        if (orden.isEmpty())
            productos.sort();
        QTEST(productos, "productos");
        Consulta c(bd(), bd().traducir(r.Hijo));
        c.ejecutar();
        QVERIFY(c.siguiente());
        // The line's name must be the last column of the child statement. Its name is compared
        // without regard to case.
        QVERIFY(c.campo(c.columnas() - 1).nombre.compare(QLatin1String("nombrelinea"), Qt::CaseInsensitive) == 0);
        QCOMPARE(c.valor(QStringLiteral("nombrelinea")).toString(), QStringLiteral("LINEA UNO"));
        // The first row is A1 only in some cases; under the descending order it is Z9. When it is
        // A1, existencias must show the 4 stored in almacen2, as warehouse 2 was requested.
        if (c.valor(QStringLiteral("codigo")).toString() == QLatin1String("A1"))
            QCOMPARE(c.valor(QStringLiteral("existencias")).toDouble(), 4.0);
    }
};

// The class is defined in a .cpp file, so the moc output included below has to be compiled here,
// where the Q_OBJECT class is visible.
VELTRANO_PRUEBA(TstPreciosProducto)
#include "tst_preciosproducto.moc"
