// The read of one row by its key on a real company database of the kind the
// run asks for: the row found, none, and the values bound before it.
#include "baseprueba.h"

#include "registropruebas.h"

#include <QTest>

// Reads one name from a small table by a two-part key, with the key's values split in different
// ways between enlazar and primeraFila. initTestCase fills the table once and the cases just read
// it, so their order does not matter. Values given to enlazar take the first placeholders and
// those given to primeraFila take the ones after them.
class TstPrimeraFila : public QObject
{
    Q_OBJECT

    BasePrueba m_base;

private Q_SLOTS:
    void initTestCase()
    {
        const BaseDatos &bd = m_base.bd();
        bd.ejecutar(QStringLiteral("create table llaves (clave varchar(10), grupo integer, nombre varchar(20))"));
        bd.ejecutar(QStringLiteral("insert into llaves values ('A', 1, 'uno'), ('A', 2, 'dos'), ('B', 1, 'tres')"));
    }

    void porClave_data()
    {
        QTest::addColumn<QVariantList>("antes");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<bool>("hay");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("todo en la lista") << QVariantList{} << QVariantList{"A", 2} << true << "dos";
        // "B" fills the first placeholder and 1 the second, so the read is for clave 'B' and grupo
        // 1, which is "tres".
        QTest::newRow("uno enlazado antes") << QVariantList{"B"} << QVariantList{1} << true << "tres";
        QTest::newRow("todo enlazado antes") << QVariantList{"A", 1} << QVariantList{} << true << "uno";
        QTest::newRow("clave sin fila") << QVariantList{} << QVariantList{"C", 1} << false << "";
        QTest::newRow("grupo sin fila") << QVariantList{} << QVariantList{"B", 2} << false << "";
    }

    void porClave()
    {
        QFETCH(QVariantList, antes);
        QFETCH(QVariantList, valores);
        QFETCH(bool, hay);
        QFETCH(QString, nombre);
        Consulta c(m_base.bd(), QStringLiteral("select nombre from llaves where clave = ? and grupo = ?"));
        c.enlazar(antes);
        QCOMPARE(c.primeraFila(valores), hay);
        if (hay) {
            QCOMPARE(c.valor(0).toString(), nombre);
            // The three rows differ in their clave and grupo pair, so a found key has no second
            // row.
            QVERIFY(!c.siguiente());
        }
    }

    // The same statement asked again with other values reads anew.
    void otraVez()
    {
        Consulta c(m_base.bd(), QStringLiteral("select nombre from llaves where clave = ? and grupo = ?"));
        QVERIFY(c.primeraFila({QStringLiteral("A"), 1}));
        QCOMPARE(c.valor(0).toString(), QStringLiteral("uno"));
        // A miss between two hits: the pair ('B', 2) has no row, and the statement must still
        // serve the next key.
        QVERIFY(!c.primeraFila({QStringLiteral("B"), 2}));
        QVERIFY(c.primeraFila({QStringLiteral("B"), 1}));
        QCOMPARE(c.valor(0).toString(), QStringLiteral("tres"));
    }
};

VELTRANO_PRUEBA(TstPrimeraFila)
#include "tst_primerafila.moc"
