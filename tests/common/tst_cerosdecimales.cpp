// A number's plain text without the zeros that end its decimals.
#include "common/texto/texto.h"

#include "registropruebas.h"

#include <QtTest>

// The rows fix where the trimming must stop, and results are compared as exact text, so "12.5" and
// "12.50" would count as different.
class TstCerosDecimales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sinCeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("decimales con ceros") << "12.500"
                                             << "12.5";
        QTest::newRow("solo ceros") << "3.000"
                                    << "3";
        QTest::newRow("sin ceros") << "0.125"
                                   << "0.125";
        QTest::newRow("negativo") << "-4.20"
                                  << "-4.2";
        // Dropping the zeros and the point alone would leave "-0"; the sign has to go too.
        QTest::newRow("menos cero") << "-0.000"
                                    << "0";
        QTest::newRow("cero") << "0.0"
                              << "0";
        // Without a point the final zeros are part of the value: 1200 must not become 12.
        QTest::newRow("entero con ceros sin punto") << "1200"
                                                    << "1200";
        // There are no zeros to drop here, but a point with no decimals after it goes as well.
        QTest::newRow("punto solo") << "7."
                                    << "7";
    }

    void sinCeros()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(SinCerosDecimales(texto), esperado);
    }
};

VELTRANO_PRUEBA(TstCerosDecimales)
#include "tst_cerosdecimales.moc"
