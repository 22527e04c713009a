// The product's cost and prices after a purchase, inside the purchase's save,
// on a real company database of the kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"

#include "common/documentos/actualizacioncostos.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"
#include "sesionlimpia.h"

#include "registropruebas.h"
#include <QSqlQuery>

#include <QtTest>

namespace {

const QStringList columnas{"costo", "venta", "precio", "precio1", "precio2", "precio3", "precio4", "precio5"};

// The stored values before the purchase: cost, then markers 1 to 7.
QVariantList valoresPrevios(double costo)
{
    return {costo, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
}

// Column by column, doubles compared as QCOMPARE does (fuzzy): nothing is
// rounded, so the values are those of double-precision arithmetic.
void compararProducto(const BaseDatos &bd, const QVariantList &esperado);

QVariantList leerProducto(const BaseDatos &bd)
{
    Consulta c(bd, "select " + columnas.join(", ") + " from productos where codigo = 'A1'");
    c.ejecutar();
    c.siguiente();
    QVariantList r;
    for (int i = 0; i < columnas.size(); ++i)
        r << c.valor(i).toDouble();
    return r;
}

void compararProducto(const BaseDatos &bd, const QVariantList &esperado)
{
    const QVariantList leido = leerProducto(bd);
    for (int i = 0; i < columnas.size(); ++i)
        QVERIFY2(qFuzzyCompare(leido.at(i).toDouble(), esperado.at(i).toDouble()),
                 qPrintable(QStringLiteral("%1: %2, se esperaba %3")
                                .arg(columnas.at(i))
                                .arg(leido.at(i).toDouble())
                                .arg(esperado.at(i).toDouble())));
}

// Settings as letters: M master switch, U last cost, A highest cost,
// F financial margin, R arithmetic markup.
Empresa empresaCon(const QString &ajustes)
{
    Empresa e;
    e.EnCompras_Modificar_Costos_y_Precios = ajustes.contains('M');
    e.EnCompras_Modificar_Al_Ultimo_Costo = ajustes.contains('U');
    e.EnCompras_Modificar_Al_Costo_Mas_Alto = ajustes.contains('A');
    e.Aplicar_Utilidad_Financiera = ajustes.contains('F');
    e.Aplicar_Utilidad_Aritmetica = ajustes.contains('R');
    return e;
}

} // namespace

class TstActualizacionCostos : public QObject
{
    Q_OBJECT

    InterfazGuion *m_ui = nullptr;

    void agregarProducto(const BaseDatos &bd, double costo, const QVariantList &utilidades)
    {
        QVariantMap fila{{"codigo", "A1"}, {"codigo1", "ALT1"}, {"impuesto", 16.0}};
        const QVariantList previos = valoresPrevios(costo);
        for (int i = 0; i < columnas.size(); ++i)
            fila.insert(columnas.at(i), previos.at(i));
        for (int i = 0; i < 5; ++i)
            fila.insert(QStringLiteral("utilidad%1").arg(i + 1), utilidades.at(i));
        InsertarFilaValida(bd, "productos", fila);
    }

    std::optional<SesionLimpia> m_sesion;

private Q_SLOTS:
    void init()
    {
        m_sesion.emplace();
        m_ui = &InterfazGuion::instalar();
    }
    void cleanup() { m_sesion.reset(); }
    void cleanupTestCase() { instalarUi(nullptr); }

    void actualizar_data()
    {
        QTest::addColumn<QString>("ajustes");
        QTest::addColumn<double>("guardado"); // stored cost
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("costo"); // incoming cost
        QTest::addColumn<QVariantList>("utilidades");
        QTest::addColumn<QVariantList>("esperado"); // empty: unchanged
        const QVariantList u{25.0, 20.0, 10.0, 0.0, 50.0};
        const QVariantList financiera90{90.0, 120.0, 139.2, 120.0, 112.5, 100.0, 90.0, 180.0};
        const QVariantList aritmetica90{90.0, 112.5, 130.5, 112.5, 108.0, 99.0, 90.0, 135.0};
        const QVariantList financiera60{60.0, 80.0, 92.8, 80.0, 75.0, 60.0 / 0.9, 60.0, 120.0};
        const QVariantList sinCambio;
        QTest::newRow("interruptor_apagado") << "UFR" << 80.0 << "A1" << 90.0 << u << sinCambio;
        QTest::newRow("ultimo_costo_financiera") << "MUF" << 80.0 << "A1" << 90.0 << u << financiera90;
        QTest::newRow("ultimo_costo_aritmetica") << "MUR" << 80.0 << "A1" << 90.0 << u << aritmetica90;
        QTest::newRow("ultimo_costo_baja_todo") << "MUF" << 100.0 << "A1" << 60.0 << u << financiera60;
        QTest::newRow("mas_alto_con_igual") << "MAF" << 90.0 << "A1" << 90.0 << u << sinCambio;
        QTest::newRow("mas_alto_con_menor") << "MAF" << 100.0 << "A1" << 90.0 << u << sinCambio;
        QTest::newRow("mas_alto_con_mayor") << "MAF" << 80.0 << "A1" << 90.0 << u << financiera90;
        QTest::newRow("ambas_reglas_gana_ultimo") << "MUAF" << 100.0 << "A1" << 60.0 << u << financiera60;
        QTest::newRow("ambos_metodos_gana_financiera") << "MUFR" << 80.0 << "A1" << 90.0 << u << financiera90;
        QTest::newRow("sin_regla_de_costo") << "MF" << 80.0 << "A1" << 90.0 << u << sinCambio;
        QTest::newRow("sin_metodo_ni_el_costo") << "MU" << 80.0 << "A1" << 90.0 << u << sinCambio;
        QTest::newRow("costo_0") << "MUF" << 80.0 << "A1" << 0.0 << u << sinCambio;
        QTest::newRow("costo_negativo") << "MUF" << 80.0 << "A1" << -5.0 << u << sinCambio;
        QTest::newRow("codigo_alterno_no_cuenta") << "MUF" << 80.0 << "ALT1" << 90.0 << u << sinCambio;
        QTest::newRow("margen_0_precio_igual_al_costo_financiera")
            << "MUF" << 80.0 << "A1" << 90.0 << QVariantList{0.0, 0.0, 0.0, 0.0, 0.0}
            << QVariantList{90.0, 90.0, 104.4, 90.0, 90.0, 90.0, 90.0, 90.0};
        QTest::newRow("margen_0_precio_igual_al_costo_aritmetica")
            << "MUR" << 80.0 << "A1" << 90.0 << QVariantList{0.0, 0.0, 0.0, 0.0, 0.0}
            << QVariantList{90.0, 90.0, 104.4, 90.0, 90.0, 90.0, 90.0, 90.0};
        const QVariant vacio(QMetaType(QMetaType::Double));
        QTest::newRow("margen_vacio_conserva_su_nivel")
            << "MUF" << 80.0 << "A1" << 90.0 << QVariantList{25.0, 20.0, vacio, 0.0, 50.0}
            << QVariantList{90.0, 120.0, 139.2, 120.0, 112.5, 5.0, 90.0, 180.0};
        QTest::newRow("margen_1_vacio_conserva_venta_y_precio")
            << "MUF" << 80.0 << "A1" << 90.0 << QVariantList{vacio, 20.0, 10.0, 0.0, 50.0}
            << QVariantList{90.0, 1.0, 2.0, 3.0, 112.5, 100.0, 90.0, 180.0};
    }

    void actualizar()
    {
        QFETCH(QString, ajustes);
        QFETCH(double, guardado);
        QFETCH(QString, codigo);
        QFETCH(double, costo);
        QFETCH(QVariantList, utilidades);
        QFETCH(QVariantList, esperado);
        BasePrueba p;
        agregarProducto(p.bd(), guardado, utilidades);
        const Empresa empresa = empresaCon(ajustes);
        {
            // The purchase's save: its own row and the cost update land together.
            UnidadDeTrabajo compra(p.bd());
            InsertarFilaValida(p.bd(), "compras", {{"compra", "1-A"}});
            ActualizarCostoYPrecios(p.bd(), empresa, codigo, costo);
            compra.confirmar();
        }
        QCOMPARE(p.bd().escalar("select count(*) from compras").toInt(), 1);
        compararProducto(p.bd(), esperado.isEmpty() ? valoresPrevios(guardado) : esperado);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_ui->mostrados().isEmpty());
    }

    // A margin of 100 under the financial method divides by zero: the save
    // fails whole, nothing is shown while its unit is open, the product keeps
    // every stored value, and the error reaches the caller for its window.
    void margen100()
    {
        BasePrueba p;
        entorno().carpetas.Errores = p.carpeta();
        agregarProducto(p.bd(), 80.0, {25.0, 100.0, 10.0, 0.0, 50.0});
        try {
            UnidadDeTrabajo compra(p.bd());
            InsertarFilaValida(p.bd(), "compras", {{"compra", "1-A"}});
            ActualizarCostoYPrecios(p.bd(), empresaCon("MUF"), "A1", 90.0);
            compra.confirmar();
            QFAIL("la división por cero debió detener el guardado");
        } catch (const ErrorVeltrano &e) {
            QVERIFY(e.descripcion().contains("División por cero"));
            QCOMPARE(e.numero(), 11);
        }
        QVERIFY(m_ui->mostrados().isEmpty());
        QCOMPARE(p.bd().escalar("select count(*) from compras").toInt(), 0);
        compararProducto(p.bd(), valoresPrevios(80.0));
    }

    // A failed database step fails the purchase's save as a whole.
    void fallaDetieneGuardado()
    {
        BasePrueba p;
        // A statement the server cannot prepare: run as it stands.
        QVERIFY(QSqlQuery(p.bd().qt()).exec("drop table productos"));
        auto guardar = [&] {
            UnidadDeTrabajo compra(p.bd());
            InsertarFilaValida(p.bd(), "compras", {{"compra", "1-A"}});
            ActualizarCostoYPrecios(p.bd(), empresaCon("MUF"), "A1", 90.0);
            compra.confirmar();
        };
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, guardar());
        QCOMPARE(p.bd().escalar("select count(*) from compras").toInt(), 0);
    }
};

VELTRANO_PRUEBA(TstActualizacionCostos)
#include "tst_actualizacioncostos.moc"
