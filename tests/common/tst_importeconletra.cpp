// Amounts in words, as the printed documents write them.
#include "common/texto/importeconletra.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QTest>

// Checks an amount written out in Spanish words against the exact text expected, spacing and
// capitals included. Each row gives an amount and a currency code, and importes passes them to
// ImporteConLetra and compares the whole result: words, currency name, cents over 100 and closing
// mark. The rows climb from zero through hundreds, thousands and millions to billions, with the
// irregular words at each step, and then cover rounding, currencies and sign. Values that are not
// finite have their own slot, since they must throw.
class TstImporteConLetra : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importes_data()
    {
        QTest::addColumn<double>("importe");
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("cero") << 0.0 << "MXN"
                              << "(Cero Pesos 00/100 M.N.)";
        QTest::newRow("solo_centavos") << 0.99 << "MXN"
                                       << "(Cero Pesos 99/100 M.N.)";
        // Cents take two digits, so five is 05; a bare 5/100 would break the fixed form.
        QTest::newRow("cinco_centavos") << 0.05 << "MXN"
                                        << "(Cero Pesos 05/100 M.N.)";
        QTest::newRow("medio_peso") << 0.5 << "MXN"
                                    << "(Cero Pesos 50/100 M.N.)";
        // One stays Uno before the currency, even though the currency is plural.
        QTest::newRow("uno") << 1.0 << "MXN"
                             << "(Uno Pesos 00/100 M.N.)";
        // Twenty-one is a single word with a capital inside, and USD changes both the currency
        // name and the closing mark.
        QTest::newRow("veintiuno_dolares") << 21.50 << "USD"
                                           << "(VeintiUno Dólares 50/100 USD)";
        QTest::newRow("dieciseis") << 16.0 << "MXN"
                                   << "(DieciSeis Pesos 00/100 M.N.)";
        QTest::newRow("quince") << 15.0 << "MXN"
                                << "(Quince Pesos 00/100 M.N.)";
        QTest::newRow("veinte") << 20.0 << "MXN"
                                << "(Veinte Pesos 00/100 M.N.)";
        // Exactly one hundred is Cien; as soon as something follows, as in 101 below, it becomes
        // Ciento.
        QTest::newRow("cien") << 100.0 << "MXN"
                              << "(Cien Pesos 00/100 M.N.)";
        QTest::newRow("ciento_uno") << 101.0 << "MXN"
                                    << "(Ciento Uno Pesos 00/100 M.N.)";
        QTest::newRow("treinta") << 30.0 << "MXN"
                                 << "(Treinta Pesos 00/100 M.N.)";
        QTest::newRow("treinta_y_cinco") << 35.0 << "MXN"
                                         << "(Treinta y Cinco Pesos 00/100 M.N.)";
        // 500, 700 and 900 have words of their own, so they cannot be built from the digit plus
        // cientos.
        QTest::newRow("centenas_irregulares") << 579.0 << "MXN"
                                              << "(Quinientos Setenta y Nueve Pesos 00/100 M.N.)";
        QTest::newRow("novecientos") << 900.0 << "MXN"
                                     << "(Novecientos Pesos 00/100 M.N.)";
        // A thousand group of 1 is just Mil, without Un in front.
        QTest::newRow("mil_doscientos") << 1234.56 << "MXN"
                                        << "(Mil Doscientos Treinta y Cuatro Pesos 56/100 M.N.)";
        QTest::newRow("mil_uno") << 1001.0 << "MXN"
                                 << "(Mil Uno Pesos 00/100 M.N.)";
        // Before Mil the final Uno is shortened to Un, the opposite of what happens before the
        // currency.
        QTest::newRow("veintiun_mil") << 21000.0 << "MXN"
                                      << "(VeintiUn Mil Pesos 00/100 M.N.)";
        QTest::newRow("treinta_mil") << 30000.0 << "MXN"
                                     << "(Treinta Mil Pesos 00/100 M.N.)";
        QTest::newRow("once_mil") << 11000.0 << "MXN"
                                  << "(Once Mil Pesos 00/100 M.N.)";
        QTest::newRow("ciento_un_mil") << 101000.0 << "MXN"
                                       << "(Ciento Un Mil Pesos 00/100 M.N.)";
        QTest::newRow("treinta_y_un_mil") << 31000.0 << "MXN"
                                          << "(Treinta y Un Mil Pesos 00/100 M.N.)";
        QTest::newRow("un_millon") << 1000000.0 << "MXN"
                                   << "(Un Millon Pesos 00/100 M.N.)";
        QTest::newRow("dos_millones_y_medio") << 2500000.0 << "MXN"
                                              << "(Dos Millones Quinientos Mil Pesos 00/100 M.N.)";
        // The thousands group is 000 and must leave no word behind: the text goes from Un Millon
        // straight to Cinco.
        QTest::newRow("un_millon_cinco") << 1000005.0 << "MXN"
                                         << "(Un Millon Cinco Pesos 00/100 M.N.)";
        QTest::newRow("once_millones") << 11000000.0 << "MXN"
                                       << "(Once Millones Pesos 00/100 M.N.)";
        QTest::newRow("treinta_y_un_millones") << 31000000.0 << "MXN"
                                               << "(Treinta y Un Millones Pesos 00/100 M.N.)";
        // Eleven ends in the digit 1 but is a word of its own, so the shortening to Un must not
        // touch it.
        QTest::newRow("ciento_once_millones") << 111000000.0 << "MXN"
                                              << "(Ciento Once Millones Pesos 00/100 M.N.)";
        QTest::newRow("ciento_veintiun_millones") << 121000000.0 << "MXN"
                                                  << "(Ciento VeintiUn Millones Pesos 00/100 M.N.)";
        // The count of millions can itself pass a thousand: 1000 millions are written as Mil
        // followed by Millones.
        QTest::newRow("mil_millones") << 1000000000.0 << "MXN"
                                      << "(Mil Millones Pesos 00/100 M.N.)";
        // 1001 millions end in a group of three digits that is exactly 1, and the expected word is
        // the singular; 31 and 121 millions above also end in Un but take the plural.
        QTest::newRow("mil_un_millon") << 1001000000.0 << "MXN"
                                       << "(Mil Un Millon Pesos 00/100 M.N.)";
        // At this size neighbouring doubles are about 0.0001 apart, so the cents are still exact
        // enough to give 99.
        QTest::newRow("mayor_en_letra") << 999999999999.99 << "MXN"
                                        << "(Novecientos Noventa y Nueve Mil Novecientos Noventa y Nueve Millones "
                                           "Novecientos Noventa y Nueve Mil Novecientos Noventa y Nueve "
                                           "Pesos 99/100 M.N.)";
        // Rounding to cents comes before the split into whole part and cents: 99.999 becomes
        // 100.00 and the words say Cien. Splitting first would leave 99 with 100 cents.
        QTest::newRow("redondeo_previo") << 99.999 << "MXN"
                                         << "(Cien Pesos 00/100 M.N.)";
        // 10.125 is held exactly, so it is a true tie and goes to the even cent, 12.
        QTest::newRow("redondeo_mitad_par") << 10.125 << "MXN"
                                            << "(Diez Pesos 12/100 M.N.)";
        QTest::newRow("euros") << 10.0 << "EUR"
                               << "(Diez Euros 00/100 EUR)";
        // A code with no name of its own falls back to Pesos but is still printed as the closing
        // mark.
        QTest::newRow("otra_moneda") << 10.0 << "GBP"
                                     << "(Diez Pesos 00/100 GBP)";
        // Codes are matched by case, so usd in small letters is treated like the unknown code
        // above.
        QTest::newRow("codigo_en_minusculas") << 10.0 << "usd"
                                              << "(Diez Pesos 00/100 usd)";
        QTest::newRow("codigo_vacio") << 10.0 << ""
                                      << "(Diez Pesos 00/100 M.N.)";
        // Beyond the documents' range: still every digit, and the sign.
        QTest::newRow("un_billon") << 1000000000001.0 << "MXN"
                                   << "(Un Billon Uno Pesos 00/100 M.N.)";
        // A billon is a million millions, 1e12; the empty groups below it add no words.
        QTest::newRow("dos_billones") << 2000000000000.0 << "MXN"
                                      << "(Dos Billones Pesos 00/100 M.N.)";
        // The sign becomes the word Menos, and the rest is worked out from the size alone: 21 and
        // 50 cents.
        QTest::newRow("negativo") << -21.5 << "MXN"
                                  << "(Menos VeintiUno Pesos 50/100 M.N.)";
    }

    void importes()
    {
        QFETCH(double, importe);
        QFETCH(QString, moneda);
        QFETCH(QString, esperado);
        QCOMPARE(ImporteConLetra(importe, moneda), esperado);
    }

    // NaN and infinity have no digits to write, so the call must throw ErrorVeltrano; returning
    // any text, or throwing another type, fails the check.
    void noEsNumero()
    {
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, ImporteConLetra(qQNaN(), QStringLiteral("MXN")));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, ImporteConLetra(qInf(), QStringLiteral("MXN")));
    }
};

VELTRANO_PRUEBA(TstImporteConLetra)
#include "tst_importeconletra.moc"
