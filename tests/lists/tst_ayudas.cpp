// The lookup kinds: every kind's query runs on a fresh company database of the
// kind the run asks for and returns the columns its layout lays out; a few
// layouts against their tables; the values a query compares with travel bound.
#include "lists/ayudas/ayuda.h"
#include "platform/db/basedatos.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

namespace {

// Checks what PrepararAyuda makes of a lookup kind, its arguments and its surroundings: an Ayuda
// with a statement, the values to bind and a layout of up to nine columns. Some tests only read
// that result; others run the statement on the database that init creates anew for each test and
// data row. The two halves must agree: the values match the placeholders in number and order, and
// the columns laid out match the columns the statement returns. The helpers here count the
// laid-out columns, run a prepared lookup and supply a series filter.
int columnasDispuestas(const Ayuda &a)
{
    int n = 0;
    // The first zero width ends the layout: the customers' widths 1500, 5200, 2000, 1200, 2000 and
    // then zeros give 5. The bound of 9 is tested first, because a layout that fills the ninth
    // column has no zero to stop at.
    while (n < 9 && a.Anchos[n] != 0)
        ++n;
    return n;
}

// Returns the first column of every row in the order the statement gives them, so comparisons with
// this list also check the sorting.
QStringList filas(const BaseDatos &bd, const Ayuda &a)
{
    Consulta c(bd, a.Consulta);
    c.enlazar(a.Valores).ejecutar();
    QStringList r;
    while (c.siguiente())
        r << c.valor(0).toString();
    return r;
}

// Surroundings that limit the invoice series. The condition text and its values go together: a
// statement that takes the one must bind the other.
EntornoAyuda contextoFiltrado()
{
    EntornoAyuda c;
    c.FiltroSeries = QStringLiteral(" and serie in (?,?,?,?,?)");
    // The condition has five placeholders but only A and B are wanted, so the remaining three
    // places are padded to keep the counts equal.
    c.FiltroSeriesValores = {QStringLiteral("A"), QStringLiteral("B"), QString(QLatin1String("")),
                             QString(QLatin1String("")), QString(QLatin1String(""))};
    return c;
}

} // namespace

class TstAyudas : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;

    // Adds a product whose line, status and pt are fixed, since the tests vary only code, brand
    // and name. Those are bound, so a code such as 0'%_A1 is stored exactly as written.
    void producto(const QString &codigo, int marca, const QString &nombre)
    {
        m_base->bd().ejecutar(QStringLiteral("insert into productos (codigo, marca, linea, status, producto, pt) "
                                             "values (?, ?, 1, 'ALTA', ?, 'S')"),
                              {codigo, marca, nombre});
    }

private Q_SLOTS:
    void init() { m_base = std::make_unique<BasePrueba>(); }
    void cleanup() { m_base.reset(); }

    void nombres()
    {
        // Fixes the number of kinds: adding or removing one means changing this figure, and an
        // empty list cannot slip through the loop below.
        QCOMPARE(TiposAyuda().size(), std::size_t(35));
        // The round trip also shows that no two kinds share a name, since a shared name could lead
        // back to only one of them.
        for (TipoAyuda t : TiposAyuda())
            QCOMPARE(TipoAyudaDeNombre(NombreTipoAyuda(t)), std::optional<TipoAyuda>(t));
        QCOMPARE(TipoAyudaDeNombre(QStringLiteral("PRODUCTOS TPV x Codigo")),
                 std::optional<TipoAyuda>(TipoAyuda::ProductosTpvPorCodigo));
        // Names are matched by case: the same name with a capital X is unknown.
        QVERIFY(!TipoAyudaDeNombre(QStringLiteral("PRODUCTOS TPV X CODIGO")));
        QVERIFY(!TipoAyudaDeNombre(QStringLiteral("clientes")));
    }

    void consultaCorre_data()
    {
        QTest::addColumn<TipoAyuda>("tipo");
        QTest::addColumn<QString>("texto");
        for (TipoAyuda t : TiposAyuda()) {
            const QString nombre = NombreTipoAyuda(t);
            QTest::newRow(qPrintable(nombre)) << t << QString();
            // Kinds whose name begins this way run a second time with a typed text, because the
            // text can change their statement.
            if (nombre.startsWith(QLatin1String("PRODUC")))
                QTest::newRow(qPrintable(nombre + QStringLiteral(" con texto"))) << t << QStringLiteral("ABCDEF");
        }
    }
    // Says nothing of which rows come back, only that the statement runs and fits its layout; the
    // tests below check rows for some kinds.
    void consultaCorre()
    {
        QFETCH(TipoAyuda, tipo);
        QFETCH(QString, texto);
        producto(QStringLiteral("ABCDEF"), 1, QStringLiteral("Tornillo"));
        Ayuda a;
        ArgumentosAyuda g;
        g.Texto = texto;
        // Customer 0 sends the customer invoices down their branch without a customer; the branch
        // with one is run by facturasCliente().
        g.Cliente = tipo == TipoAyuda::FacturasCliente ? 0 : 3;
        g.Proveedor = 4;
        g.Clave = QStringLiteral("A1");
        g.Documento = tipo == TipoAyuda::Periodos ? QStringLiteral("facturas") : QStringLiteral("FACTURAS");
        g.Alto = 5000;
        EntornoAyuda c = contextoFiltrado();
        // The run without text also poses as a large catalogue, so the two runs of a product kind
        // take different paths.
        c.MuchosProductos = texto.isEmpty();
        c.Tienda = 3;
        PrepararAyuda(a, tipo, g, c);

        const int n = columnasDispuestas(a);
        QVERIFY(n >= 1);
        // Headings and alignments must be set for exactly the first n columns. With n = 5, indexes
        // 0 to 4 are filled and 5 to 8 are empty or 0, so a zero width in the middle of a layout
        // fails here.
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(!a.Encabezados[i].isEmpty(), i < n);
            QCOMPARE(a.Alineaciones[i] != 0, i < n);
        }
        // Every question mark counts as a placeholder here, so a statement cannot carry one inside
        // a literal without failing this check.
        QCOMPARE(a.Consulta.count(QLatin1Char('?')), a.Valores.size());
        QVERIFY(!a.Titulo.isEmpty());
        QCOMPARE(a.Fuente, QStringLiteral("MS Sans Serif"));

        Consulta q(m_base->bd(), a.Consulta);
        q.enlazar(a.Valores).ejecutar();
        QCOMPARE(q.columnas(), n);
    }

    // One Ayuda is reused for all the calls on purpose, so that anything left over from an earlier
    // kind would show in a later one.
    void disposicion()
    {
        Ayuda a;
        PrepararAyuda(a, TipoAyuda::Clientes, {}, {});
        QCOMPARE(a.Titulo, QStringLiteral("Clientes"));
        QCOMPARE(a.TamanoFuente, QStringLiteral("10"));
        QCOMPARE(a.Alto, 7050);
        QCOMPARE(a.ColumnaInicial, 2);
        QCOMPARE(a.ColumnaBusqueda, 1);
        // The array has nine places and the ones not listed are 0, so this also checks that the
        // unused columns have no width.
        QCOMPARE(a.Anchos, (std::array<int, 9>{1500, 5200, 2000, 1200, 2000}));
        QCOMPARE(a.Alineaciones, (std::array<int, 9>{4, 1, 1, 4, 7}));
        QCOMPARE(a.Encabezados[0], QStringLiteral("Número <F2>"));
        QCOMPARE(a.Encabezados[4], QStringLiteral("SALDO $"));
        QCOMPARE(a.Formatos[4], QStringLiteral("#,##0.00"));
        QVERIFY(a.Formatos[0].isEmpty());

        PrepararAyuda(a, TipoAyuda::FoliosFacturas, {}, {});
        QCOMPARE(a.Titulo, QStringLiteral("Folios Facturas (Ingreso)"));
        QCOMPARE(a.TamanoFuente, QStringLiteral("8"));
        QCOMPARE(a.Anchos, (std::array<int, 9>{900, 1200, 900, 1100, 1100, 900, 1100, 1500}));
        QCOMPARE(a.Formatos[7], QStringLiteral("#,##0"));
        QVERIFY(a.Formatos[2].isEmpty());

        ArgumentosAyuda g;
        g.Numero = 7;
        g.Texto = QStringLiteral("XYZ");
        PrepararAyuda(a, TipoAyuda::Productos, g, {});
        QCOMPARE(a.Numero, 7);
        QCOMPARE(a.Texto, QStringLiteral("XYZ"));
        QCOMPARE(a.AltoEncabezado, 570);
        QCOMPARE(a.ColumnaInicial, 3);
        QCOMPARE(a.Encabezados[4], QStringLiteral("Existencia\r\nAlmacen1"));
        QCOMPARE(a.Encabezados[6], QStringLiteral("Producto\r\nTerminado"));
        QCOMPARE(a.Anchos[8], 1600);

        // A second lookup keeps nothing of the first one's layout.
        PrepararAyuda(a, TipoAyuda::Usuarios, {}, {});
        // The places checked next are ones the products' layout had filled, such as the heading
        // height of 570 and the heading at index 4.
        QCOMPARE(a.Anchos, (std::array<int, 9>{4600}));
        QCOMPARE(a.AltoEncabezado, 0);
        QCOMPARE(a.Encabezados[1], QString());
        QCOMPARE(a.Formatos[4], QString());
        QCOMPARE(a.Alineaciones[1], 0);
        QVERIFY(a.Valores.isEmpty());

        // g still carries XYZ from the products' lookup; the text is emptied so that this lookup
        // is prepared without one.
        g.Texto = QString();
        PrepararAyuda(a, TipoAyuda::RemisionesTpv2, g, {});
        QCOMPARE(a.Titulo, QStringLiteral("Remisión a Imprimir"));
        QVERIFY(a.Consulta.endsWith(QLatin1String("order by hora desc limit 10000")));
    }

    // Widths are given for a screen of 12000 and scaled by pantalla / 12000, with halves going to
    // the even number. At 12006, 1500 becomes 1500.75 and then 1501, while 5000 becomes 5002.5 and
    // then 5002.
    void anchosTpv_data()
    {
        QTest::addColumn<int>("pantalla");
        QTest::addColumn<QList<int>>("anchos");
        QTest::newRow("12000") << 12000 << QList<int>{1500, 1000, 5000, 900, 1000, 900, 1600};
        // The factor is 15360 / 12000 = 1.28, which gives whole numbers throughout: 900 becomes
        // 1152 and 1600 becomes 2048.
        QTest::newRow("15360") << 15360 << QList<int>{1920, 1280, 6400, 1152, 1280, 1152, 2048};
        // 900 * 12010 / 12000 = 900.75; 1000 * 12006 / 12000 = 1000.5 goes to the even 1000.
        QTest::newRow("12006") << 12006 << QList<int>{1501, 1000, 5002, 900, 1000, 900, 1601};
    }
    void anchosTpv()
    {
        QFETCH(int, pantalla);
        QFETCH(QList<int>, anchos);
        Ayuda a;
        ArgumentosAyuda g;
        g.Alto = 4321;
        EntornoAyuda c;
        c.AnchoPantalla = pantalla;
        PrepararAyuda(a, TipoAyuda::ProductosTpvPorCodigo, g, c);
        QCOMPARE(a.Alto, 4321);
        QCOMPARE(QList<int>(a.Anchos.begin(), a.Anchos.begin() + 7), anchos);
        // The zero after the seventh width ends the layout, so the comparison above covers all its
        // columns.
        QCOMPARE(a.Anchos[7], 0);
    }

    // The typed text is bound, never written into the statement: quotes and
    // pattern characters mean themselves.
    void productosPorTexto_data()
    {
        QTest::addColumn<TipoAyuda>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("muchos");
        QTest::addColumn<QStringList>("esperados");
        const QStringList todos{QStringLiteral("0'%_A1"), QStringLiteral("XABCDZ"), QStringLiteral("ZZZ9")};
        // Only the first four characters count and they may stand anywhere in the code: ABCDEF is
        // cut to ABCD, which XABCDZ contains.
        QTest::newRow("cuatro primeros") << TipoAyuda::Productos << QStringLiteral("ABCDEF") << false
                                         << QStringList{QStringLiteral("XABCDZ")};
        QTest::newRow("comilla y comodines")
            << TipoAyuda::Productos << QStringLiteral("'%_A") << false << QStringList{QStringLiteral("0'%_A1")};
        QTest::newRow("vacio") << TipoAyuda::Productos << QString() << false << todos;
        // For this kind the text DPPP acts as if nothing had been typed; the production lookup at
        // the end of the table finds nothing with it.
        QTest::newRow("DPPP") << TipoAyuda::Productos << QStringLiteral("DPPP") << false << todos;
        // With a large catalogue and no text the list is cut down: ZZZ9, the one product of brand
        // 2, is left out.
        QTest::newRow("catalogo grande") << TipoAyuda::Productos << QString() << true
                                         << QStringList{QStringLiteral("0'%_A1"), QStringLiteral("XABCDZ")};
        // This kind searches for the whole text, not its first four characters: ABCDZ is found in
        // XABCDZ, but ABCDEF in the next row is not.
        QTest::newRow("tpv todo el texto") << TipoAyuda::ProductosTpvPorCodigo << QStringLiteral("ABCDZ") << false
                                           << QStringList{QStringLiteral("XABCDZ")};
        QTest::newRow("tpv sin coincidencia")
            << TipoAyuda::ProductosTpvPorCodigo << QStringLiteral("ABCDEF") << false << QStringList{};
        // Cut to four characters like the products' lookup: ZZZ9X finds ZZZ9.
        QTest::newRow("almacenes") << TipoAyuda::ProductosAlmacenes << QStringLiteral("ZZZ9X") << false
                                   << QStringList{QStringLiteral("ZZZ9")};
        QTest::newRow("produccion") << TipoAyuda::Produccion << QStringLiteral("DPPP") << false << QStringList{};
    }
    void productosPorTexto()
    {
        QFETCH(TipoAyuda, tipo);
        QFETCH(QString, texto);
        QFETCH(bool, muchos);
        QFETCH(QStringList, esperados);
        m_base->bd().ejecutar(QStringLiteral("insert into marcas (numero, nombre) values (1, 'UNO')"));
        m_base->bd().ejecutar(QStringLiteral("insert into marcas (numero, nombre) values (2, 'DOS')"));
        producto(QStringLiteral("0'%_A1"), 1, QStringLiteral("Alfa"));
        producto(QStringLiteral("XABCDZ"), 1, QStringLiteral("Beta"));
        producto(QStringLiteral("ZZZ9"), 2, QStringLiteral("Gama"));
        Ayuda a;
        ArgumentosAyuda g;
        g.Texto = texto;
        EntornoAyuda c;
        c.MuchosProductos = muchos;
        PrepararAyuda(a, tipo, g, c);
        // Every string contains the empty one, so the check makes sense only when a text was
        // typed.
        if (!texto.isEmpty())
            QVERIFY(!a.Consulta.contains(texto));
        QCOMPARE(filas(m_base->bd(), a), esperados);
    }

    // Without a customer the open invoices of every customer; with one, all
    // of that customer's invoices, settled ones included.
    void facturasCliente_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QStringList>("esperadas");
        // Customer 0 stands for no customer: A1 of customer 5 and A3 of customer 6 are open, and
        // the settled A2 is left out.
        QTest::newRow("todos") << 0 << QStringList{QStringLiteral("A1"), QStringLiteral("A3")};
        QTest::newRow("cliente 5") << 5 << QStringList{QStringLiteral("A1"), QStringLiteral("A2")};
        QTest::newRow("sin facturas") << 9 << QStringList{};
    }
    void facturasCliente()
    {
        QFETCH(int, cliente);
        QFETCH(QStringList, esperadas);
        const auto factura = [this](const char *clave, int folio, int deCliente, const char *status) {
            InsertarFilaValida(m_base->bd(), QStringLiteral("facturas"),
                               {{QStringLiteral("factura"), QString::fromLatin1(clave)},
                                {QStringLiteral("serie"), QStringLiteral("A")},
                                {QStringLiteral("folio"), folio},
                                {QStringLiteral("cliente"), deCliente},
                                {QStringLiteral("status"), QString::fromLatin1(status)}});
        };
        // A2 goes in before A1, so the expected order A1, A2 is not the order of insertion.
        factura("A2", 2, 5, "LIQUIDADO");
        factura("A1", 1, 5, "POR COBRAR");
        factura("A3", 3, 6, "POR COBRAR");
        Ayuda a;
        ArgumentosAyuda g;
        g.Cliente = cliente;
        PrepararAyuda(a, TipoAyuda::FacturasCliente, g, {});
        QCOMPARE(filas(m_base->bd(), a), esperadas);
    }

    // Customer, supplier, key and series values travel bound, and the
    // invoice-series condition brings its own values.
    void valoresEnlazados()
    {
        Ayuda a;
        ArgumentosAyuda g;
        g.Cliente = 12;
        PrepararAyuda(a, TipoAyuda::FacturasCliente, g, {});
        QCOMPARE(a.Valores, QVariantList{12});
        g.Cliente = 0;
        // Without a customer there is nothing to bind: the condition on the status is written into
        // the statement as a constant.
        PrepararAyuda(a, TipoAyuda::FacturasCliente, g, {});
        QVERIFY(a.Valores.isEmpty());
        QVERIFY(a.Consulta.contains(QLatin1String("status = 'POR COBRAR'")));

        // The quote makes the key easy to trace: it must arrive unchanged among the values and be
        // absent from the statement.
        g.Clave = QStringLiteral("A'1");
        PrepararAyuda(a, TipoAyuda::FacturasProveedorProductos, g, {});
        QCOMPARE(a.Valores, QVariantList{QStringLiteral("A'1")});
        QVERIFY(!a.Consulta.contains(QLatin1String("A'1")));
        QCOMPARE(a.ColumnaBusqueda, 1);
        PrepararAyuda(a, TipoAyuda::FacturasClienteProductos, g, {});
        QCOMPARE(a.ColumnaBusqueda, 7);

        const EntornoAyuda c = contextoFiltrado();
        m_base->bd().ejecutar(QStringLiteral("insert into [folios facturas] (numero, serie, esquema, folioinicial, "
                                             "foliofinal, status) values (1, 'A', 'CFDI', 10, 19, 'ALTA')"));
        // Series C is not among the filter's values, so this row must not come back; the last
        // siguiente() below confirms that only series A does.
        m_base->bd().ejecutar(QStringLiteral("insert into [folios facturas] (numero, serie, esquema, folioinicial, "
                                             "foliofinal, status) values (2, 'C', 'CFDI', 1, 5, 'ALTA')"));
        PrepararAyuda(a, TipoAyuda::FoliosFacturas, {}, c);
        QCOMPARE(a.Valores, c.FiltroSeriesValores);
        Consulta q(m_base->bd(), a.Consulta);
        q.enlazar(a.Valores).ejecutar();
        QVERIFY(q.siguiente());
        QCOMPARE(q.valor(1).toString(), QStringLiteral("A"));
        // The range 10 to 19 holds 19 - 10 + 1 = 10 folios and the test adds no invoice, so column
        // 5 gives the first folio, column 6 gives 0 and column 7 gives 10.
        QCOMPARE(q.valor(5).toInt(), 10);
        QCOMPARE(q.valor(6).toInt(), 0);
        QCOMPARE(q.valor(7).toInt(), 10);
        QVERIFY(!q.siguiente());

        // A document name that is no plain name must not be copied into the statement; only the
        // statement's text is checked, and it is not run.
        g.Documento = QStringLiteral("facturas] where 1=0; drop table clientes; --");
        PrepararAyuda(a, TipoAyuda::Periodos, g, {});
        QVERIFY(!a.Consulta.contains(QLatin1String("facturas]")));
    }
};

VELTRANO_PRUEBA(TstAyudas)
#include "tst_ayudas.moc"
