// The one rounding rule, in code and inside statements of both database kinds.
#include "baseprueba.h"
#include "platform/redondeo.h"

#include "registropruebas.h"
#include <QSqlError>
#include <QSqlQuery>

#include <QTest>

#include <cfenv>
#include <memory>

// Feeds one table of ties, near-ties and plain values to Round and to the SQL that redondeo
// builds, and expects the same answers from both. A row added to casos reaches enCodigo and
// enSentencia together. Ties go to the even neighbour after scaling: 12.125 becomes 1212.5, then
// 1212, then 12.12. The database and its table live from initTestCase to cleanupTestCase.
class TstRedondeo : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;

    static void casos()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("d");
        QTest::addColumn<double>("esperado");
        QTest::newRow("mitad_a_par_abajo") << 12.125 << 2 << 12.12;
        QTest::newRow("mitad_a_par_arriba") << 12.375 << 2 << 12.38;
        QTest::newRow("cuatro_decimales") << 1.03125 << 4 << 1.0312;
        QTest::newRow("saldo_10_125") << 10.125 << 2 << 10.12;
        QTest::newRow("saldo_0_125") << 0.125 << 2 << 0.12;
        QTest::newRow("entero_2_5") << 2.5 << 0 << 2.0;
        QTest::newRow("entero_3_5") << 3.5 << 0 << 4.0;
        QTest::newRow("entero_0_5") << 0.5 << 0 << 0.0;
        QTest::newRow("negativo_mitad") << -12.125 << 2 << -12.12;
        QTest::newRow("negativo_2_5") << -2.5 << 0 << -2.0;
        QTest::newRow("negativo_3_5") << -3.5 << 0 << -4.0;
        // Binary values just under a half: the product in double precision
        // decides, whether it stays under the half or lands on it.
        QTest::newRow("producto_bajo_1_005") << 1.005 << 2 << 1.0;
        QTest::newRow("producto_bajo_0_285") << 0.285 << 2 << 0.28;
        // 2.675 is stored slightly low, yet times 100 it gives exactly 267.5, which goes to the
        // even 268. By contrast 1.005 times 100 stays at 100.49999999999999 and goes down to 100.
        QTest::newRow("producto_en_mitad_2_675") << 2.675 << 2 << 2.68;
        QTest::newRow("comun") << 1234.5678 << 2 << 1234.57;
        QTest::newRow("ocho_decimales") << 0.123456789 << 8 << 0.12345679;
        QTest::newRow("ya_redondo") << 99.99 << 2 << 99.99;
        QTest::newRow("cero") << 0.0 << 4 << 0.0;
        QTest::newRow("grande_par") << 1000000000000000.5 << 0 << 1000000000000000.0;
        QTest::newRow("grande_impar") << 1000000000000001.5 << 0 << 1000000000000002.0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<BasePrueba>();
        QSqlQuery q(m_base->bd().qt());
        QVERIFY2(q.exec(QStringLiteral("create table prueba_redondeo "
                                       "(caso integer, total double precision, abonos double precision)")),
                 qPrintable(q.lastError().text()));
    }

    void cleanupTestCase() { m_base.reset(); }

    void enCodigo_data() { casos(); }
    void enCodigo()
    {
        QFETCH(double, x);
        QFETCH(int, d);
        QFETCH(double, esperado);
        QCOMPARE(Round(x, d), esperado);
    }

    // A statement rounds a bound value exactly as the code does, on this run's kind.
    void enSentencia_data() { casos(); }
    void enSentencia()
    {
        QFETCH(double, x);
        QFETCH(int, d);
        QFETCH(double, esperado);
        const BaseDatos &bd = m_base->bd();
        // One value is bound, so the SQL from redondeo may hold the given expression just once;
        // repeating "?" would ask for a second value.
        const QVariant r = bd.escalar(QStringLiteral("select ") + bd.redondeo(QStringLiteral("?"), d), {x});
        QCOMPARE(r.toDouble(), esperado);
        QCOMPARE(r.toDouble(), Round(x, d));
    }

    // A balance rounded inside the database: total minus payments from columns.
    void saldoEnColumnas_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("abonos");
        QTest::addColumn<double>("saldo");
        // These amounts are exact in binary: 30.375 - 20.25 is 10.125, a true tie that goes to
        // 10.12, and the next row's 10.375 goes to 10.38.
        QTest::newRow("saldo_10_125") << 30.375 << 20.25 << 10.12;
        QTest::newRow("saldo_10_375") << 30.5 << 20.125 << 10.38;
        QTest::newRow("liquidado") << 100.0 << 100.0 << 0.0;
        // NaN stands for SQL null in this table: as abonos it is bound as a null value, as saldo
        // it means a null result is expected.
        QTest::newRow("nulo") << 50.0 << qQNaN() << qQNaN();
    }
    void saldoEnColumnas()
    {
        QFETCH(double, total);
        QFETCH(double, abonos);
        QFETCH(double, saldo);
        const BaseDatos &bd = m_base->bd();
        // Without this, rows of earlier cases would also have caso 1 and the select could read one
        // of them.
        bd.ejecutar(QStringLiteral("delete from prueba_redondeo"));
        bd.ejecutar(QStringLiteral("insert into prueba_redondeo (caso, total, abonos) values (1, ?, ?)"),
                    {total, qIsNaN(abonos) ? QVariant() : QVariant(abonos)});
        const QVariant r = bd.escalar(QStringLiteral("select ") + bd.redondeo(QStringLiteral("total - abonos"), 2)
                                      + QStringLiteral(" from prueba_redondeo where caso = 1"));
        if (qIsNaN(saldo)) {
            QVERIFY(r.isNull());
            return;
        }
        QCOMPARE(r.toDouble(), saldo);
    }

    // A second connection (the lazy reads use one) rounds the same way.
    void otraConexion()
    {
        const BaseDatos otra = m_base->bd().otraConexion();
        const QVariant r = otra.escalar(QStringLiteral("select ") + otra.redondeo(QStringLiteral("?"), 2), {10.125});
        QCOMPARE(r.toDouble(), 10.12);
    }

    // The rule does not follow the floating-point rounding mode.
    void modoDeRedondeoAjeno()
    {
        const int anterior = std::fegetround();
        // A rounding that followed this mode would take 1212.5 up to 1213 and give 12.13.
        std::fesetround(FE_UPWARD);
        const double a = Round(12.125, 2);
        const double b = Round(-2.5, 0);
        // The mode belongs to the whole thread, and a failing QCOMPARE returns at once, so it is
        // put back before the checks or later cases would run under it.
        std::fesetround(anterior);
        QCOMPARE(a, 12.12);
        QCOMPARE(b, -2.0);
    }

    void valoresNoFinitos()
    {
        QVERIFY(qIsNaN(Round(qQNaN(), 2)));
        QCOMPARE(Round(qInf(), 2), qInf());
        // Scaling gives 1e308, still under the largest double, about 1.8e308; a number this big
        // has no decimals to lose and must come back unchanged.
        QCOMPARE(Round(1e300, 8), 1e300);
    }
};

VELTRANO_PRUEBA(TstRedondeo)
#include "tst_redondeo.moc"
