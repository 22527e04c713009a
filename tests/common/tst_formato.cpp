// Number and date patterns, the same on every machine whatever its locale.
#include "common/texto/formato.h"
#include "common/texto/texto.h"

#include "registropruebas.h"
#include <QLocale>

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

// Checks how numbers, dates and loose values become text, both under a pattern and in the plain
// form made without one. A German default locale is set once before the first case, so code that
// followed the default would swap point and comma and fail. Each slot ending in _data fills a
// table, and the slot of the same name runs once per row, fetching columns by the names the table
// declared. Pattern cases compare against literal text, while the bulk checks of fractions compare
// against formaGeneral, which works out the expected digits from Qt's own 15-digit text.
class TstFormato : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A machine set to a comma-decimal locale must not change any figure.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // Apart from the percentage, the halves in these rows are numbers a double holds exactly, so
    // each one is a real tie and the row tests the tie rule, not a binary error.
    void numeros_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("entero") << 1234.6 << "0"
                                << "1235";
        // A tie goes to the even neighbour: 2.5 lies between 2 and 3 and gives 2, where rounding
        // halves up would give 3.
        QTest::newRow("entero_mitad_par") << 2.5 << "0"
                                          << "2";
        QTest::newRow("entero_negativo") << -1234.4 << "0"
                                         << "-1234";
        QTest::newRow("miles") << 1234567.0 << "#,##0"
                               << "1,234,567";
        QTest::newRow("miles_cero") << 0.0 << "#,##0"
                                    << "0";
        QTest::newRow("miles_dos") << 1234.5 << "#,##0.00"
                                   << "1,234.50";
        // The last digit kept decides the tie: in 12.125 it is 2, already even, so the text stays
        // at 12.12. The next row has 12.375, where 7 is odd and moves up to 8.
        QTest::newRow("miles_dos_mitad_par") << 12.125 << "#,##0.00"
                                             << "12.12";
        QTest::newRow("miles_dos_mitad_impar") << 12.375 << "#,##0.00"
                                               << "12.38";
        QTest::newRow("miles_dos_negativo") << -1234567.891 << "#,##0.00"
                                            << "-1,234,567.89";
        QTest::newRow("miles_dos_fraccion") << 0.5 << "#,##0.00"
                                            << "0.50";
        QTest::newRow("miles_tres") << 1234.5678 << "#,##0.000"
                                    << "1,234.568";
        QTest::newRow("miles_cuatro") << 1.03125 << "#,##0.0000"
                                      << "1.0312";
        // The sign is judged after rounding: -0.001 has no digit left at two decimals, so it must
        // not show as -0.00.
        QTest::newRow("negativo_que_da_cero") << -0.001 << "#,##0.00"
                                              << "0.00";
        // Twelve digits do not fit a 32-bit integer, so a conversion through int would lose this
        // figure.
        QTest::newRow("millones_sin_perder_digitos") << 123456789012.0 << "#,##0"
                                                     << "123,456,789,012";
        // A # prints nothing for a missing digit, so the zero before the point disappears.
        QTest::newRow("gato_sin_entero") << 0.5 << "#.##"
                                         << ".5";
        // The point belongs to the pattern and stays even when no decimal follows it.
        QTest::newRow("gato_punto_final") << 5.0 << "#.##"
                                          << "5.";
        QTest::newRow("ceros_izquierda") << 5.0 << "000"
                                         << "005";
        // Whole digits are written although the pattern has no place for them; dropping them would
        // turn 12.50 into .50.
        QTest::newRow("solo_decimales") << 12.5 << ".00"
                                        << "12.50";
        QTest::newRow("decimales_opcionales") << 1.5 << "0.0#"
                                              << "1.5";
        QTest::newRow("literal_comillas") << 1234.5 << "\"$\"#,##0.00\" MXN\""
                                          << "$1,234.50 MXN";
        // The minus goes in front of the whole pattern, literals included, and not next to the
        // first digit.
        QTest::newRow("literal_simbolo") << -5.0 << "$#,##0.00"
                                         << "-$5.00";
        // In the pattern itself this is 0\#, since C++ takes one backslash; the remaining one
        // makes the # a plain character instead of a digit place.
        QTest::newRow("literal_escapado") << 7.0 << "0\\#"
                                          << "7#";
        // Digits fill the places from the right and pass over the literal: 456 takes the last
        // three zeros, the dash is copied, and 123 takes the first three.
        QTest::newRow("literales_entre_digitos") << 123456.0 << "000-000"
                                                 << "123-456";
        // The value is multiplied by 100 before it is rounded: 0.1625 becomes 16.25, and the half
        // goes to the even digit, 16.2.
        QTest::newRow("porcentaje") << 0.1625 << "0.0%"
                                    << "16.2%";
        // A second section takes over negatives and brings its own marks, so no minus is added to
        // the parentheses.
        QTest::newRow("seccion_negativa") << -5.0 << "#,##0.00;(#,##0.00)"
                                          << "(5.00)";
        // A semicolon with nothing after it gives no second section to use, so the first one
        // applies and the minus comes back.
        QTest::newRow("seccion_negativa_vacia") << -5.0 << "0.00;"
                                                << "-5.00";
        // The third section is for zero, and here it holds only quoted text, so no digit is
        // written at all.
        QTest::newRow("seccion_cero") << 0.0 << "0.00;(0.00);\"Nada\""
                                      << "Nada";
        QTest::newRow("seccion_positiva") << 3.0 << "0.00;(0.00);\"Nada\""
                                          << "3.00";
    }

    void numeros()
    {
        QFETCH(double, valor);
        QFETCH(QString, patron);
        QFETCH(QString, esperado);
        // The same row goes through the number function and through the general Formato, so the
        // two cannot drift apart.
        QCOMPARE(FormatoNumero(valor, patron), esperado);
        QCOMPARE(Formato(valor, patron), esperado);
    }

    void sinMiles()
    {
        // With false as the last argument the thousands commas are left out although the pattern
        // asks for them; the decimals still follow the pattern.
        QCOMPARE(FormatoNumero(1234567.5, QStringLiteral("#,##0.00"), false), QStringLiteral("1234567.50"));
        // The text is read as a number first, with the point as decimal mark, and then takes the
        // same path.
        QCOMPARE(Formato(QStringLiteral("1234.5"), QStringLiteral("#,##0.00"), false), QStringLiteral("1234.50"));
    }

    void fechas_data()
    {
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("esperado");
        // The three moments cover an afternoon, the first hour of a day and noon. In this one the
        // month is 12 and the minute 07, so mistaking one for the other changes the text.
        const QDateTime tarde(QDate(2026, 12, 5), QTime(15, 7, 9));
        const QDateTime medianoche(QDate(2027, 1, 1), QTime(0, 30, 0));
        const QDateTime mediodia(QDate(2026, 9, 30), QTime(12, 0, 0));
        QTest::newRow("dia_mes_anio") << tarde << "dd/mm/yyyy"
                                      << "05/12/2026";
        QTest::newRow("mes_corto") << tarde << "dd mmm yyyy"
                                   << "05 dic 2026";
        QTest::newRow("mes_largo") << tarde << "dd/mmmm/yyyy"
                                   << "05/diciembre/2026";
        QTest::newRow("mes_largo_septiembre") << mediodia << "dd/mmmm/yyyy"
                                              << "30/septiembre/2026";
        // The am/pm mark switches hh to the 12-hour clock, 15 becoming 03, and mm after the hour
        // means minutes rather than the month.
        QTest::newRow("hora_tarde") << tarde << "hh:mm:ss am/pm"
                                    << "03:07:09 pm";
        // Hour 0 is written as 12 am; a plain remainder by 12 would leave 00 here and at noon in
        // the next row.
        QTest::newRow("hora_medianoche") << medianoche << "hh:mm:ss am/pm"
                                         << "12:30:00 am";
        QTest::newRow("hora_mediodia") << mediodia << "hh:mm:ss am/pm"
                                       << "12:00:00 pm";
        QTest::newRow("hora_24") << tarde << "hh:mm:ss"
                                 << "15:07:09";
        // The mark copies the case of the pattern, nn stands for minutes, and a single h leaves
        // out the leading zero.
        QTest::newRow("AM_PM_mayusculas") << tarde << "h:nn AM/PM"
                                          << "3:07 PM";
        QTest::newRow("a_p") << medianoche << "h:nn a/p"
                             << "12:30 a";
        QTest::newRow("bitacora") << tarde << "dd/mmmm/yyyy hh:mm:ss am/pm"
                                  << "05/diciembre/2026 03:07:09 pm";
        QTest::newRow("archivo_bitacora") << tarde << "mmmyyyy"
                                          << "dic2026";
        QTest::newRow("ticket") << tarde << "dd/mmm/yy"
                                << "05/dic/26";
        QTest::newRow("sin_ceros") << medianoche << "d/m/yy"
                                   << "1/1/27";
        QTest::newRow("dia_largo") << tarde << "dddd d"
                                   << "sábado 5";
        QTest::newRow("dia_corto") << mediodia << "ddd"
                                   << "mié";
        // Here no hour comes before mm, so the ss after it is what makes it minutes: 07, and not
        // the month 12.
        QTest::newRow("minutos_antes_de_segundos") << tarde << "mm:ss"
                                                   << "07:09";
        // Without the quotes the d of this word would be read as a day code.
        QTest::newRow("literal_comillas") << tarde << "d \"de\" mmmm"
                                          << "5 de diciembre";
        // 2026 is not a leap year, so 334 days precede December and the 5th is day 339, in quarter
        // 4.
        QTest::newRow("dia_del_anio_trimestre") << tarde << "y q"
                                                << "339 4";
        // Days of the week count from Sunday as 1, which makes Friday, 1 January 2027, day 6; that
        // date falls in week 1.
        QTest::newRow("dia_de_la_semana_y_semana") << medianoche << "w ww"
                                                   << "6 1";
    }

    void fechas()
    {
        QFETCH(QDateTime, momento);
        QFETCH(QString, patron);
        QFETCH(QString, esperado);
        QCOMPARE(FormatoFecha(momento, patron), esperado);
        QCOMPARE(Formato(momento, patron), esperado);
    }

    void nombres()
    {
        // The list starts at 0 and months at 1, hence the m - 1 below. Short names are the first
        // three letters of the long ones, as sep from septiembre.
        const QStringList largos = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
        for (int m = 1; m <= 12; ++m) {
            QCOMPARE(NombreMes(m), largos.at(m - 1));
            QCOMPARE(NombreMesCorto(m), largos.at(m - 1).left(3));
        }
        QCOMPARE(NombreDia(Qt::Sunday), QStringLiteral("domingo"));
        QCOMPARE(NombreDiaCorto(Qt::Saturday), QStringLiteral("sáb"));
        // A month outside 1 to 12 gives an empty name instead of failing.
        QCOMPARE(NombreMes(13), QString());
    }

    // What a value turns into before its pattern applies.
    void valores_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nulo") << QVariant() << "#,##0.00"
                              << "";
        QTest::newRow("texto_numerico") << QVariant("1234.5") << "#,##0.00"
                                        << "1,234.50";
        QTest::newRow("texto_no_numerico") << QVariant("ABC") << "#,##0.00"
                                           << "ABC";
        // Qt's own number parsing accepts the word inf, so this row makes sure that a text
        // spelling it stays a text.
        QTest::newRow("texto_palabra_inf") << QVariant("inf") << "#,##0.00"
                                           << "inf";
        QTest::newRow("fecha_no_valida") << QVariant(QDate()) << "dd/mm/yyyy"
                                         << "";
        QTest::newRow("entero_largo") << QVariant(qlonglong(1234567)) << "#,##0"
                                      << "1,234,567";
        QTest::newRow("fecha_sola") << QVariant(QDate(2026, 2, 1)) << "dd/mmm/yy"
                                    << "01/feb/26";
        QTest::newRow("hora_sola") << QVariant(QTime(9, 5, 3)) << "hh:nn:ss"
                                   << "09:05:03";
        // A number under a date pattern is a count of days from 30 December 1899, with the time as
        // its fraction: 46000 is 9 December 2025 and .5 is noon.
        QTest::newRow("serie_de_fecha") << QVariant(46000.5) << "dd/mm/yyyy hh:nn"
                                        << "09/12/2025 12:00";
        // A serial that no date has shows as the number it is.
        QTest::newRow("serie_mas_alla_de_64_bits") << QVariant(1e20) << "dd/mm/yyyy"
                                                   << "100000000000000000000";
        // The number falls back to its plain digits: a minus, a 1 and 300 zeros, with neither an
        // exponent nor the stray digits of the binary value.
        QTest::newRow("serie_negativa_enorme")
            << QVariant(-1e300) << "dd/mm/yyyy hh:nn" << QStringLiteral("-1") + QString(300, QLatin1Char('0'));
        // The text becomes a number first, so only 15 digits survive: 123456789012346 followed by
        // 15 zeros.
        QTest::newRow("texto_serie_enorme") << QVariant("123456789012345678901234567890.5") << "yyyy"
                                            << "123456789012346000000000000000";
        // This day count fits a signed 64-bit integer, but the same span in milliseconds, about
        // 4.3e19, does not; checking the day count alone would let it through.
        QTest::newRow("serie_mas_alla_del_calendario") << QVariant(5e11) << "dd/mm/yyyy"
                                                       << "500000000000";
        QTest::newRow("patron_vacio_numero") << QVariant(1234.5) << ""
                                             << "1234.5";
        QTest::newRow("patron_vacio_entero") << QVariant(1234.0) << ""
                                             << "1234";
        QTest::newRow("patron_vacio_grande") << QVariant(1e20) << ""
                                             << "100000000000000000000";
        QTest::newRow("patron_vacio_fecha") << QVariant(QDate(2026, 2, 1)) << ""
                                            << "01/02/2026";
        QTest::newRow("patron_vacio_texto") << QVariant("  hola ") << ""
                                            << "  hola ";
    }

    void valores()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, patron);
        QFETCH(QString, esperado);
        QCOMPARE(Formato(valor, patron), esperado);
    }

    // A fraction's text is its 15-digit general form written out in full,
    // never with an exponent, whichever way it is made: fractions of every size, the
    // amounts of a document's lines (cents, thousandths, taxes, thirds) and
    // random doubles.
    void textoDeFraccionesComoSuFormaGeneral_data()
    {
        QTest::addColumn<double>("valor");
        // The values sit around the limits of the 15-digit form. 0.0001 is written plainly by Qt
        // while 0.000099999 takes an exponent, 1e15 - 0.5 rounds up to a sixteenth digit, and
        // 2.384185791015625e-07 has 16 digits ending in 5, an exact tie.
        const double fijos[] = {0.1 + 0.2,
                                1.0 / 3,
                                0.0001,
                                0.00012,
                                0.000099999,
                                1e-5,
                                -2.675,
                                1234.5,
                                0.03125,
                                1e15 - 0.5,
                                1e14 + 0.5,
                                123456789012344.5,
                                99999999999999.95,
                                -0.0001,
                                116.01 * 1.16,
                                4.76837158203125e-07,
                                2.384185791015625e-07};
        // Seventeen digits tell any two doubles apart, so the row name identifies the exact value,
        // as with 0.1 + 0.2, whose text is just 0.3.
        for (double x : fijos)
            QTest::addRow("%.17g", x) << x;
    }

    void textoDeFraccionesComoSuFormaGeneral()
    {
        QFETCH(double, valor);
        QCOMPARE(TextoDeValor(valor), formaGeneral(valor));
    }

    void textoDeFraccionesAlAzarComoSuFormaGeneral()
    {
        // The seed is fixed so that a failure comes back on the next run of the same build.
        std::mt19937_64 azar(20261218);
        std::uniform_real_distribution<double> unidad(-1, 1);
        int distintos = 0;
        QString primero;
        // Values that are whole or not finite are passed over, since this check is about
        // fractions. Mismatches are counted and only the first is kept, which avoids a test macro
        // for each of the 1.2 million values.
        auto revisar = [&](double x) {
            if (!std::isfinite(x) || x == std::floor(x) || TextoDeValor(x) == formaGeneral(x))
                return;
            if (distintos++ == 0)
                primero = QString::number(x, 'g', 17) + QLatin1Char(' ') + TextoDeValor(x);
        };
        for (int i = 0; i < 200000; ++i) {
            // The remainder is made an int before 6 is taken away; in unsigned arithmetic a small
            // remainder would wrap around. The scale runs from 1e-6 to 1e15.
            revisar(unidad(azar) * std::pow(10.0, int(azar() % 22) - 6));
            const double centavos = std::round(unidad(azar) * 1e8) / 100;
            revisar(centavos);
            revisar(centavos * 1.16);
            revisar(centavos / 3);
            revisar(std::round(unidad(azar) * 1e9) / 1000);
            // Random bits reach exponents the scaled values never do, as well as NaN and infinity,
            // which revisar drops. Copying the bytes is the defined way to read them as a double.
            const quint64 bits = azar();
            double cualquiera;
            std::memcpy(&cualquiera, &bits, sizeof cualquiera);
            revisar(cualquiera);
        }
        // The message shows the first failing value with 17 digits and then the text it was given.
        QVERIFY2(distintos == 0, qPrintable(primero));
    }

    // A double's text made without the variant is the variant's, and a
    // whole number's digits are Qt's: whole numbers of every length and
    // sign, the fractions, and the values with no plain figure.
    void textoDeNumeroComoTextoDeValor()
    {
        std::mt19937_64 azar(20261219);
        std::uniform_real_distribution<double> unidad(-1, 1);
        QList<double> valores{0.0,
                              -0.0,
                              1,
                              -1,
                              9,
                              10,
                              -10,
                              1e15 - 1,
                              -(1e15 - 1),
                              1e15,
                              -1e15,
                              1e16,
                              0.5,
                              -2.675,
                              1e-5,
                              1e300,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
        for (int i = 0; i < 100000; ++i) {
            // Each draw is used three times, as a whole number, as it is, and rounded to cents, at
            // scales from 1 to 1e17.
            const double x = unidad(azar) * std::pow(10.0, int(azar() % 18));
            valores << std::round(x) << x << std::round(x * 100) / 100;
        }
        for (int i = 0; i < 100000; ++i) {
            // Amounts of up to four decimals, and a hair away from them.
            const double x = std::round(unidad(azar) * 1e12) / std::pow(10.0, int(azar() % 5));
            // nextafter moves to an adjacent double, so the neighbour of 5 is no longer whole, yet
            // its 15 digits still read 5. A shortcut that trusted the raw value would show the
            // difference.
            valores << x << x / 10000 << std::nextafter(x, 0.0) << std::nextafter(x, 1e300);
        }
        for (double x : std::as_const(valores)) {
            QCOMPARE(TextoDeNumero(x), TextoDeValor(x));
            // Both functions could share a mistake and still agree, so fractions are also held
            // against formaGeneral.
            if (std::isfinite(x) && x != std::floor(x))
                QCOMPARE(TextoDeNumero(x), formaGeneral(x));
            // Below 1e15 a whole number has at most 15 digits, so none is rounded away and its
            // integer digits are the expected text. Being finite is tested first because
            // converting NaN or infinity to an integer is undefined.
            if (std::isfinite(x) && x == std::floor(x) && std::abs(x) < 1e15)
                QCOMPARE(TextoDeNumero(x), QString::number(qint64(x)));
        }
        QCOMPARE(TextoDeNumero(-1234567890123), QStringLiteral("-1234567890123"));
        QCOMPARE(TextoDeNumero(-0.0), QStringLiteral("0"));
    }

    // A number written in an exponent form would read back through the
    // tolerant parser as another ("1E+16" as 116): every magnitude is
    // written as its plain digits and reads back as its 15-digit rounding.
    void textoSinExponente_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado");
        // Read back: the 15-digit rounding, or the largest number for a
        // rounding beyond it.
        QTest::newRow("1e15") << 1e15 << "1000000000000000";
        QTest::newRow("1e16") << 1e16 << "10000000000000000";
        QTest::newRow("menos_1e16") << -1e16 << "-10000000000000000";
        // The 18 digits are rounded to 123456789012346 and the last three places are filled with
        // zeros, which keeps the magnitude.
        QTest::newRow("18_cifras") << 123456789012345678.0 << "123456789012346000";
        QTest::newRow("1e20_y_medio") << 1.5e20 << "150000000000000000000";
        // The largest double has 309 digits: 15 from the rounding and 294 zeros.
        QTest::newRow("el_mayor") << std::numeric_limits<double>::max()
                                  << QStringLiteral("179769313486232") + QString(294, QLatin1Char('0'));
        QTest::newRow("diezmilesima_pequena") << 1e-5 << "0.00001";
        QTest::newRow("fraccion_diminuta") << -1.25e-10 << "-0.000000000125";
        QTest::newRow("fraccion_con_cifras") << 1234567.8901234567 << "1234567.89012346";
    }

    void textoSinExponente()
    {
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        QCOMPARE(TextoDeNumero(valor), esperado);
        QCOMPARE(TextoDeValor(valor), esperado);
        // For the largest double the 15-digit rounding lies above what a double can hold, so it
        // reads as infinity here; ValorNumerico is expected to stop at the largest number instead.
        const double redondeado = QString::number(valor, 'g', 15).toDouble();
        QCOMPARE(ValorNumerico(TextoDeNumero(valor)),
                 std::isinf(redondeado) ? std::numeric_limits<double>::max() : redondeado);
    }

private:
    // Qt's 15-digit general form with its exponent written out as digits.
    static QString formaGeneral(double x)
    {
        // QString::number ignores the default locale, so the mark searched for below is a point
        // even under the German setting.
        const QString g = QString::number(x, 'g', 15);
        const qsizetype e = g.indexOf(QLatin1Char('e'));
        if (e < 0)
            return g;
        const bool negativo = g.startsWith(QLatin1Char('-'));
        QString mantisa = g.mid(negativo ? 1 : 0, e - (negativo ? 1 : 0));
        const int exponente = g.mid(e + 1).toInt();
        const qsizetype punto = mantisa.indexOf(QLatin1Char('.'));
        // Counts the digits before the point once the exponent is applied. For 1.25e-10 the point
        // is at 1, giving 1 - 10 = -9, so nine zeros go between the point and 125; for 1e+16 it
        // gives 17, so 16 zeros follow the 1.
        const int enteros = int(punto < 0 ? mantisa.size() : punto) + exponente;
        mantisa.remove(QLatin1Char('.'));
        QString t;
        if (enteros <= 0)
            t = QStringLiteral("0.") + QString(-enteros, QLatin1Char('0')) + mantisa;
        else if (enteros >= mantisa.size())
            t = mantisa + QString(enteros - mantisa.size(), QLatin1Char('0'));
        else
            t = mantisa.left(enteros) + QLatin1Char('.') + mantisa.mid(enteros);
        return negativo ? QLatin1Char('-') + t : t;
    }
};

VELTRANO_PRUEBA(TstFormato)
#include "tst_formato.moc"
