// The bucket rules of the overdue and projection reports on whole days, with
// the limits 15, 30 and 45 unless a row says otherwise: which columns a
// balance due on a day receives, the days overdue, and the day limits read
// from their boxes.
#include "platform/error.h"
#include "reports/cartera/cubetas.h"

#include "registropruebas.h"

#include <QtTest>

namespace {

// The day each test counts from. The rows hold offsets that addDays turns into due dates, so -15
// is 2 December 2026 and 15 is 1 January 2027.
const QDate kDia(2026, 12, 17);

// "0 1" for Saldo0 and Saldo1, "v" Vence1, "t" Vence2.
QString columnas(const CubetasSaldo &c)
{
    // The text has a fixed order: indexes from 0 to 4, then "v", then "t". The expected strings of
    // the rows have to keep that order to match.
    QStringList r;
    for (int i = 0; i < 5; ++i) {
        if (c.Saldo[i])
            r << QString::number(i);
    }
    if (c.Vence1)
        r << QStringLiteral("v");
    if (c.Vence2)
        r << QStringLiteral("t");
    return r.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, so renaming one
// of a pair means renaming the other.
class TstCubetas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Here a limit belongs to the later column. With 15, a balance 14 days overdue stays in Saldo1
    // and one of 15 days is already in Saldo2; 30 and 45 work alike. Saldo0 goes with any of them,
    // and a balance not yet due gets Vence1 instead of a Saldo column.
    void vencido_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<int>("limite1");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vence el dia de corte") << 0 << 15 << "0 1 t";
        QTest::newRow("D - 14") << -14 << 15 << "0 1 t";
        QTest::newRow("D - 15") << -15 << 15 << "0 2 t";
        QTest::newRow("D - 29") << -29 << 15 << "0 2 t";
        QTest::newRow("D - 30") << -30 << 15 << "0 3 t";
        QTest::newRow("D - 44") << -44 << 15 << "0 3 t";
        QTest::newRow("D - 45") << -45 << 15 << "0 4 t";
        QTest::newRow("D - 400") << -400 << 15 << "0 4 t";
        QTest::newRow("D + 1") << 1 << 15 << "v t";
        // With a first limit of 0, even a balance due on the day has reached it (0 days against
        // 0), so Saldo1 receives nothing and the balance starts in Saldo2.
        QTest::newRow("limite 0, vence el dia de corte") << 0 << 0 << "0 2 t";
        QTest::newRow("limite 0, D - 14") << -14 << 0 << "0 2 t";
    }
    void vencido()
    {
        QFETCH(int, dias);
        QFETCH(int, limite1);
        QFETCH(QString, esperado);
        QCOMPARE(columnas(CubetasVencido(kDia.addDays(dias), kDia, limite1, 30, 45)), esperado);
    }

    // A null due date is neither overdue nor to come: it leaves only Vence2 set.
    void vencidoSinFecha() { QCOMPARE(columnas(CubetasVencido(QDate(), kDia, 15, 30, 45)), QStringLiteral("t")); }

    // Here a limit belongs to the earlier column, unlike the overdue rule: 15 days ahead is still
    // Saldo1 and 16 is Saldo2. What is due on the day or before it goes to Saldo0.
    void proyeccion_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vencida antes") << -20 << "0 v";
        QTest::newRow("C") << 0 << "0 v";
        QTest::newRow("C + 1") << 1 << "1 v";
        QTest::newRow("C + 15") << 15 << "1 v";
        QTest::newRow("C + 16") << 16 << "2 v";
        QTest::newRow("C + 30") << 30 << "2 v";
        QTest::newRow("C + 31") << 31 << "3 v";
        QTest::newRow("C + 45") << 45 << "3 v";
        QTest::newRow("C + 46") << 46 << "4 v";
    }
    void proyeccion()
    {
        QFETCH(int, dias);
        QFETCH(QString, esperado);
        QCOMPARE(columnas(CubetasProyeccion(kDia.addDays(dias), kDia, 15, 30, 45)), esperado);
    }

    // A counter-receipt line without a pay date: the whole balance alone.
    void proyeccionSinFecha() { QCOMPARE(columnas(CubetasProyeccion(QDate(), kDia, 15, 30, 45)), QStringLiteral("v")); }

    // Days overdue never go below zero: a due date 2 days ahead gives 0, not -2.
    void diasVencidos_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<int>("esperado");
        QTest::newRow("vence el dia") << 0 << 0;
        QTest::newRow("vencio hace 3") << -3 << 3;
        QTest::newRow("vence en 2") << 2 << 0;
    }
    void diasVencidos()
    {
        QFETCH(int, dias);
        QFETCH(int, esperado);
        QCOMPARE(DiasVencidos(kDia.addDays(dias), kDia), esperado);
    }

    // Halves round to the even neighbour, so 15.5 and 16.5 both give 16, while 16.6 gives 17. Text
    // that holds no number counts as 0, and 32767 is the highest value tried that is accepted.
    void limiteDias_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        QTest::newRow("15") << "15" << 15;
        QTest::newRow("15.5 al par") << "15.5" << 16;
        QTest::newRow("16.5 al par") << "16.5" << 16;
        QTest::newRow("16.6") << "16.6" << 17;
        QTest::newRow("letras") << "abc" << 0;
        QTest::newRow("vacia") << "" << 0;
        QTest::newRow("32767") << "32767" << 32767;
    }
    void limiteDias()
    {
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        // QCOMPARE wants both sides of the same type, hence the conversion to the int of the data
        // column.
        QCOMPARE(int(LimiteDias(texto)), esperado);
    }

    // 40000 does not fit in a signed 16-bit number. The call has to throw, not wrap round or cut
    // the value down to 32767.
    void limiteFueraDeRango() { QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, LimiteDias(QStringLiteral("40000"))); }

    // Equal limits pass, since only a drop breaks the order. One row drops between the first and
    // second limits, the other between the second and third, so both comparisons are tested.
    void limitesAscendentes_data()
    {
        QTest::addColumn<int>("l1");
        QTest::addColumn<int>("l2");
        QTest::addColumn<int>("l3");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("15 30 45") << 15 << 30 << 45 << true;
        QTest::newRow("iguales") << 30 << 30 << 30 << true;
        QTest::newRow("30 15 45") << 30 << 15 << 45 << false;
        QTest::newRow("15 45 30") << 15 << 45 << 30 << false;
    }
    void limitesAscendentes()
    {
        QFETCH(int, l1);
        QFETCH(int, l2);
        QFETCH(int, l3);
        QFETCH(bool, esperado);
        QCOMPARE(LimitesAscendentes(l1, l2, l3), esperado);
    }
};

// The class has Q_OBJECT inside a .cpp, so the .moc include after this line is needed to build its
// meta-object code.
VELTRANO_PRUEBA(TstCubetas)
#include "tst_cubetas.moc"
