// The quick product add on both database kinds: the margin chain, the sale
// price and level prices per method with their rounding, a margin the
// financial method cannot price, the checks in their order, the stored row
// with the company's VAT, and a code changed in the window.
#include "catalogs/herramientas/altarapida.h"
#include "catalogs/herramientas/mdiinicioagregar.h"
#include "common/sesion/entorno.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"

#include "capturas.h"
#include "filaprueba.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using Numeros = QList<double>;

namespace {

// Expands the list into the fixed array the calculation takes. QList::value gives 0.0 past the
// end, so a list with fewer than five margins is padded with zeros.
std::array<double, 5> arreglo(const Numeros &n)
{
    return {n.value(0), n.value(1), n.value(2), n.value(3), n.value(4)};
}

} // namespace

// Each data row runs init and cleanup around itself, so rows and settings left by one case come
// from a session that is gone when the next begins. The cases go from the bare functions
// (EncadenarUtilidades, RecalcularAltaRapida, RevisarAltaRapida) to the window, which reaches the
// same rules through its boxes.
class TstMDIInicioAgregar : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Valid only between init and cleanup; outside them m_sesion is null.
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Writes both flags every time, so choosing one method also switches the other off, and
    // Ninguno clears both.
    void usarMetodo(MetodoUtilidad m)
    {
        entorno().empresa.Aplicar_Utilidad_Financiera = m == MetodoUtilidad::Financiera;
        entorno().empresa.Aplicar_Utilidad_Aritmetica = m == MetodoUtilidad::Aritmetica;
    }

    // Needs five margins: operator[] has no fallback for a missing entry, unlike value() in
    // arreglo.
    void marca(int numero, const Numeros &u)
    {
        InsertarFilaValida(bd(), QStringLiteral("marcas"),
                           {{"numero", numero},
                            {"nombre", QStringLiteral("MARCA %1").arg(numero)},
                            {"utilidad1", u[0]},
                            {"utilidad2", u[1]},
                            {"utilidad3", u[2]},
                            {"utilidad4", u[3]},
                            {"utilidad5", u[4]}});
    }

    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand. Without it
    // the window would not react as it does when the user leaves the box.
    static void teclear(QLineEdit *caja, const QString &texto)
    {
        caja->setText(texto);
        Q_EMIT caja->editingFinished();
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        InsertarFilaValida(bd(), QStringLiteral("lineas"), {{"numero", 1}, {"nombre", "LINEA UNO"}});
    }
    // Ends the old session before init builds another; assigning over it in init would construct
    // the new one while the old one still lived.
    void cleanup() { m_sesion.reset(); }

    void cadena_data()
    {
        QTest::addColumn<double>("maxima");
        QTest::addColumn<Numeros>("utilidades");
        QTest::addColumn<Numeros>("esperadas");
        // 35 exceeds the 30 before it and is held to 30; 20 stands; 5 is replaced by the preceding
        // 20, and 0 likewise.
        QTest::newRow("baja") << 30.0 << Numeros{30, 35, 20, 5, 0} << Numeros{30, 30, 20, 20, 20};
        // With a maximum of 8 the whole chain stays at 8: the lower margins 6, 4, 2 and 0 each
        // take the value before them.
        QTest::newRow("bajo-diez") << 8.0 << Numeros{8, 6, 4, 2, 0} << Numeros{8, 8, 8, 8, 8};
        // Only the first margin is over the limit: 40 comes down to the maximum of 25, and 20, 15,
        // 12 and 11 already descend, so they stand.
        QTest::newRow("sobre-la-maxima") << 25.0 << Numeros{40, 20, 15, 12, 11} << Numeros{25, 20, 15, 12, 11};
    }

    void cadena()
    {
        QFETCH(double, maxima);
        QFETCH(Numeros, utilidades);
        QFETCH(Numeros, esperadas);
        const std::array<double, 5> r = EncadenarUtilidades(maxima, arreglo(utilidades));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(r[i], esperadas[i]);
    }

    void recalcular_data()
    {
        QTest::addColumn<int>("metodo");
        QTest::addColumn<double>("venta");
        QTest::addColumn<double>("ventaEsperada");
        QTest::addColumn<Numeros>("precios"); // -1: left as it was
        const Numeros u{30, 25, 20, 15, 10};
        // The margin is a share of the price: 100 / (1 - 0.30) = 142.857. The level price keeps
        // two decimals, 142.86, while the sale price goes to the whole 143.
        QTest::newRow("financiera") << int(MetodoUtilidad::Financiera) << 0.0 << 143.0
                                    << Numeros{142.86, 133.33, 125, 117.65, 111.11};
        // Here the margin is added to the cost: 100 * 1.30 = 130, down to 100 * 1.10 = 110 for the
        // fifth level.
        QTest::newRow("aritmetica") << int(MetodoUtilidad::Aritmetica) << 0.0 << 130.0
                                    << Numeros{130, 125, 120, 115, 110};
        // A sale price that is already there is kept at 99, yet the level prices still come from
        // the cost, not from it.
        QTest::newRow("venta-tecleada") << int(MetodoUtilidad::Aritmetica) << 99.0 << 99.0
                                        << Numeros{130, 125, 120, 115, 110};
        // With no method the sale price stays 0 and no level gets a price, which the -1 entries
        // stand for.
        QTest::newRow("sin-metodo") << int(MetodoUtilidad::Ninguno) << 0.0 << 0.0 << Numeros{-1, -1, -1, -1, -1};
    }

    void recalcular()
    {
        QFETCH(int, metodo);
        QFETCH(double, venta);
        QFETCH(Numeros, precios);
        const CalculoAltaRapida r = RecalcularAltaRapida(100, venta, 30, {30, 25, 20, 15, 10}, MetodoUtilidad(metodo));
        QTEST(r.venta, "ventaEsperada");
        for (int i = 0; i < 5; ++i) {
            // No real price is negative, so the marker safely selects the check for an empty
            // optional instead of a comparison of values.
            if (precios[i] < 0)
                QVERIFY(!r.precios[i]);
            else
                QCOMPARE(*r.precios[i], precios[i]);
        }
    }

    // A margin of 100 would make the financial divisor 1 - 100/100 zero. The calculation answers
    // with a sale price of 0 and empty level prices, and the window turns that into a refusal to
    // save.
    void utilidadCien()
    {
        usarMetodo(MetodoUtilidad::Financiera);
        const CalculoAltaRapida r = RecalcularAltaRapida(100, 0, 100, {100, 100, 100, 100, 100},
                                                         MetodoUtilidad::Financiera);
        QCOMPARE(r.venta, 0.0);
        QVERIFY(!r.precios[0]);
        marca(5, {100, 100, 100, 100, 100});
        entorno().registroActual.Codigo = QStringLiteral("X-1");
        MDIInicioAgregar v;
        teclear(v.Datos(2), QStringLiteral("TUERCA"));
        teclear(v.Datos(4), QStringLiteral("5"));
        teclear(v.Datos(5), QStringLiteral("1"));
        teclear(v.Datos(7), QStringLiteral("100"));
        // Loading the brand and typing the cost raise no message; the margin is reported only by
        // guardar.
        QCOMPARE(m_sesion->ui().mostrados().size(), 0);
        QVERIFY(!v.guardar());
        QCOMPARE(m_sesion->ui().ultimo().texto,
                 QStringLiteral("Se requiere una utilidad menor a 100 con la utilidad financiera"));
        QVERIFY(bd().escalar(QStringLiteral("select count(*) from productos")).toInt() == 0);
    }

    // Each row fills one more field than the row before, so the message expected is that of the
    // first check still failing. Changing the order of the checks breaks these rows.
    void revisiones_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("producto");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<double>("marca");
        QTest::addColumn<double>("linea");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("caja");
        // Name, unit, brand and line are missing too, so this row also proves that the reserved
        // code is checked first.
        QTest::newRow("dppp") << "DPPP"
                              << ""
                              << "" << 0.0 << 0.0 << "Este código se utiliza para notas de crédito" << 0;
        QTest::newRow("producto") << "A"
                                  << ""
                                  << "" << 0.0 << 0.0 << "Se requiere la entrada de un nombre de producto" << 2;
        QTest::newRow("unidad") << "A"
                                << "P"
                                << "" << 0.0 << 0.0 << "Se requiere la entrada de una unidad" << 3;
        QTest::newRow("marca") << "A"
                               << "P"
                               << "U" << 0.0 << 0.0 << "Se requiere la entrada de una marca" << 4;
        QTest::newRow("linea") << "A"
                               << "P"
                               << "U" << 1.0 << 0.0 << "Se requiere la entrada de una línea" << 5;
        // An empty message means that no error is expected; the box number is then not compared.
        QTest::newRow("bien") << "A"
                              << "P"
                              << "U" << 1.0 << 1.0 << "" << 0;
    }

    void revisiones()
    {
        QFETCH(QString, mensaje);
        DatosAltaRapida d;
        QFETCH(QString, codigo);
        QFETCH(QString, producto);
        QFETCH(QString, unidad);
        d.codigo = codigo;
        d.producto = producto;
        d.unidad = unidad;
        QFETCH(double, marca);
        QFETCH(double, linea);
        d.marca = marca;
        d.linea = linea;
        // The arithmetic method keeps the financial limit on margins out of these rows.
        const auto r = RevisarAltaRapida(d, MetodoUtilidad::Aritmetica);
        QCOMPARE(r.has_value(), !mensaje.isEmpty());
        if (r) {
            QCOMPARE(r->mensaje, mensaje);
            QTEST(r->caja, "caja");
        }
    }

    // The window: brand margins loaded on leaving the brand, prices from the
    // cost, level rounding, the stored row with a code changed in the window.
    void guardarDesdeLaVentana()
    {
        usarMetodo(MetodoUtilidad::Financiera);
        entorno().empresa.Impuesto = 16;
        marca(7, {30, 25, 20, 15, 10});
        entorno().registroActual.Codigo = QStringLiteral("NUEVO-1");
        // Set to true beforehand so that the next check proves the constructor clears a result
        // left by an earlier window.
        resultadoAltaRapida().ProductoAgregado = true;
        MDIInicioAgregar v;
        QVERIFY(!resultadoAltaRapida().ProductoAgregado);
        QCOMPARE(v.Datos(0)->text(), QStringLiteral("NUEVO-1"));
        QVERIFY(!v.Guardar()->isEnabled());
        teclear(v.Datos(0), QStringLiteral("NUEVO-2"));
        teclear(v.Datos(2), QStringLiteral("Balero"));
        // Brand 99 does not exist: the box falls back to 0 and the label shows F1 instead of a
        // name.
        teclear(v.Datos(4), QStringLiteral("99"));
        QCOMPARE(v.Datos(4)->text(), QStringLiteral("0"));
        QCOMPARE(v.Nombre(3)->text(), QStringLiteral("F1"));
        teclear(v.Datos(4), QStringLiteral("7"));
        QCOMPARE(v.Nombre(3)->text(), QStringLiteral("MARCA 7"));
        QCOMPARE(v.Utilidad1()->text(), QStringLiteral("30.00"));
        // Code, product and brand are filled in, but the button stays off until the line is
        // entered too.
        QVERIFY(!v.Guardar()->isEnabled());
        teclear(v.Datos(5), QStringLiteral("1"));
        QVERIFY(v.Guardar()->isEnabled());
        teclear(v.Datos(7), QStringLiteral("100"));
        QCOMPARE(v.Datos(8)->text(), QStringLiteral("143.00"));
        QCOMPARE(v.Fg1()->texto(1, 2), QStringLiteral("142.86"));
        QCOMPARE(v.Fg1()->texto(5, 2), QStringLiteral("111.11"));
        QVERIFY(v.grab().save(CarpetaCapturas() + QStringLiteral("/mdiinicioagregar.png")));
        QVERIFY(v.guardar());
        QVERIFY(resultadoAltaRapida().ProductoAgregado);
        // The caller finds the new product through the session's current code, so that must follow
        // the code typed in the window, not the one it opened with.
        QCOMPARE(entorno().registroActual.Codigo, QStringLiteral("NUEVO-2"));
        Consulta c(bd(), QStringLiteral("select producto, unidad, marca, costo, venta, impuesto, precio, utilidad2, "
                                        "precio2, moneda, zona, status from productos where codigo = 'NUEVO-2'"));
        c.ejecutar();
        QVERIFY(c.siguiente());
        // Typed as "Balero", stored in capitals.
        QCOMPARE(c.valor(0).toString(), QStringLiteral("BALERO"));
        // Box 3 was never typed in, so the unit is the window's own default, as are the currency,
        // zone and status checked below.
        QCOMPARE(c.valor(1).toString(), QStringLiteral("PZA"));
        QCOMPARE(c.valor(2).toInt(), 7);
        QCOMPARE(c.valor(3).toDouble(), 100.0);
        QCOMPARE(c.valor(4).toDouble(), 143.0);
        QCOMPARE(c.valor(5).toDouble(), 16.0);
        // The sale price with the company's 16 percent VAT: 143 * 1.16 = 165.88.
        QCOMPARE(c.valor(6).toDouble(), 165.88);
        QCOMPARE(c.valor(7).toDouble(), 25.0);
        QCOMPARE(c.valor(8).toDouble(), 133.33);
        QCOMPARE(c.valor(9).toString(), QStringLiteral("MXN"));
        QCOMPARE(c.valor(10).toString(), QStringLiteral("ZONA00"));
        QCOMPARE(c.valor(11).toString(), QStringLiteral("ALTA"));
    }

    // The other required boxes are filled, so the save gets past the checks for missing entries
    // and is refused over the code that is already in the table. The count of 1 shows that no
    // second row was written.
    void codigoOcupado()
    {
        InsertarFilaValida(bd(), QStringLiteral("productos"), {{"codigo", "YA"}});
        marca(7, {30, 25, 20, 15, 10});
        entorno().registroActual.Codigo = QStringLiteral("YA");
        MDIInicioAgregar v;
        teclear(v.Datos(2), QStringLiteral("OTRO"));
        teclear(v.Datos(4), QStringLiteral("7"));
        teclear(v.Datos(5), QStringLiteral("1"));
        QVERIFY(!v.guardar());
        QVERIFY(!resultadoAltaRapida().ProductoAgregado);
        QCOMPARE(m_sesion->ui().ultimo().icono, Icono::Critico);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from productos")).toInt(), 1);
    }
};

// The moc include must stay below the class, because Q_OBJECT is used in a .cpp file and its
// generated code needs the full declaration.
VELTRANO_PRUEBA(TstMDIInicioAgregar)
#include "tst_mdiinicioagregar.moc"
