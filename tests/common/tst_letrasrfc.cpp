// The letters an RFC starts with, by its length.
#include "common/texto/texto.h"

#include "registropruebas.h"

#include <QtTest>

class TstLetrasRfc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void letras_data()
    {
        QTest::addColumn<QString>("rfc");
        QTest::addColumn<int>("letras");
        // The letters are what precedes six digits and three final characters: 12 characters give
        // 12 - 9 = 3, and 13 give 4. Lengths of 11, 14 and 0 fit neither form and must answer 0.
        QTest::newRow("empresa") << "ABC010203XY1" << 3;
        QTest::newRow("persona") << "ABCD010203XY1" << 4;
        QTest::newRow("corto") << "ABC010203XY" << 0;
        QTest::newRow("largo") << "ABCDE010203XY1" << 0;
        QTest::newRow("vacio") << "" << 0;
    }

    void letras()
    {
        QFETCH(QString, rfc);
        QFETCH(int, letras);
        QCOMPARE(LetrasRfc(rfc), letras);
    }
};

VELTRANO_PRUEBA(TstLetrasRfc)
#include "tst_letrasrfc.moc"
