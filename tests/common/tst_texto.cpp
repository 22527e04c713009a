// Number parsing, text cleaning, codes, RFC check and fixed-width fields.
#include "common/texto/texto.h"
#include "platform/ui/interfazguion.h"

#include "registropruebas.h"
#include <QDate>
#include <QLocale>

#include <QtTest>

#include <cstring>
#include <limits>
#include <random>

// Runs the text helpers that parse numbers, clean text and codes, check an RFC and format figures,
// and compares their answers with written ones. The tests come in pairs: the _data slot declares
// columns and fills rows, and the slot with the same name but no suffix fetches a row by column
// name and checks it, so a renamed column must change in both. The random test stands apart,
// building its own figures and comparing bits. The locale is set once before the tests, while the
// interface is installed before each row, and only validarRfc reads back what it was shown.
class TstTexto : public QObject
{
    Q_OBJECT

    InterfazGuion *m_ui = nullptr;

private Q_SLOTS:
    // A comma-decimal machine locale must not change any result.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    // Qt Test calls this before each data row, not once per class. validarRfc expects no message
    // or exactly one, so its counts hold only if the list behind m_ui starts empty here.
    void init() { m_ui = &InterfazGuion::instalar(); }
    void cleanupTestCase() { instalarUi(nullptr); }

    // The rows fix how text becomes a number: characters that are neither digits nor the first
    // point are dropped, and a minus counts only when nothing but blanks stands before it. Text
    // without digits gives 0 rather than an error.
    void valorNumerico_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<double>("esperado");
        // The comma is dropped as a separator and the point is the decimal mark, whatever the
        // default locale says: read the Spanish way, this text would not be 1234.5.
        QTest::newRow("miles_y_decimales") << QVariant("1,234.50") << 1234.5;
        QTest::newRow("negativo") << QVariant("-12.5") << -12.5;
        QTest::newRow("menos_blanco_tres") << QVariant("- 3") << -3.0;
        // The minus comes after the digit, so it is dropped like other stray characters and the
        // result is positive.
        QTest::newRow("menos_al_final") << QVariant("3-") << 3.0;
        // The peso sign stands before the minus, so the minus is no longer the first character and
        // the sign is lost: the answer is 5, not -5.
        QTest::newRow("menos_tras_signo_pesos") << QVariant("$-5") << 5.0;
        QTest::newRow("blancos_alrededor") << QVariant("  -7.25  ") << -7.25;
        // Only the first point is a decimal mark. The second is dropped and its digits stay, so
        // 1.2 followed by 3 reads as 1.23.
        QTest::newRow("varios_puntos") << QVariant("1.2.3") << 1.23;
        // Text has no exponent form here: the letter goes and the digits 1 and 5 close up to 15.
        // Only a QVariant that already holds a double keeps its exponent, as the numeric rows
        // show.
        QTest::newRow("exponente") << QVariant("1e5") << 15.0;
        QTest::newRow("solo_letras") << QVariant("abc") << 0.0;
        QTest::newRow("vacio") << QVariant("") << 0.0;
        QTest::newRow("nulo") << QVariant() << 0.0;
        // A sign or a point with no digit beside it must end as 0, not as a failed conversion; the
        // next two rows cover the point alone and both together.
        QTest::newRow("menos_solo") << QVariant("-") << 0.0;
        QTest::newRow("punto_solo") << QVariant(".") << 0.0;
        QTest::newRow("menos_punto") << QVariant("-.") << 0.0;
        QTest::newRow("punto_inicial") << QVariant(".5") << 0.5;
        QTest::newRow("punto_final") << QVariant("5.") << 5.0;
        QTest::newRow("numero_doble") << QVariant(1234.5) << 1234.5;
        QTest::newRow("numero_entero") << QVariant(-42) << -42.0;
        // A number stays itself, never its digits read again (1E+20 is not 120).
        QTest::newRow("numero_grande") << QVariant(1e20) << 1e20;
        // Written as text, this double has an exponent, whose digits would be joined to the 1 and
        // give a figure above 1. It passes only if the number is taken directly.
        QTest::newRow("numero_diminuto") << QVariant(1e-7) << 1e-7;
        // Figures beyond the largest number read as the largest one, never as 0;
        // below the smallest, as 0.
        const double mayor = std::numeric_limits<double>::max();
        // 309 nines is just under 1e309, above the largest double of about 1.8e308, so the result
        // stops at that limit instead of becoming infinite.
        QTest::newRow("309_nueves") << QVariant(QString(309, QLatin1Char('9'))) << mayor;
        QTest::newRow("400_digitos_negativo")
            << QVariant(QStringLiteral("-") + QString(400, QLatin1Char('7')) + QStringLiteral(".5")) << -mayor;
        // Also 309 digits long, but 1e308 fits in a double. The limit must therefore depend on the
        // value and not on the number of digits.
        QTest::newRow("309_digitos_que_caben")
            << QVariant(QStringLiteral("1") + QString(308, QLatin1Char('0'))) << 1e308;
        // The value is 1e-401, far below the smallest double, so it vanishes to 0 although its
        // last digit is not zero.
        QTest::newRow("400_decimales_de_cero")
            << QVariant(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")) << 0.0;
        QTest::newRow("ceros_iniciales") << QVariant("007.50") << 7.5;
        QTest::newRow("menos_punto_cinco") << QVariant("-.5") << -0.5;
        QTest::newRow("tabulador") << QVariant("\t5") << 5.0;
        // Above 2^53 doubles lie 2 apart or more, so the odd figure ending in 567 cannot be held
        // and its neighbour ending in 568 is the expected answer.
        QTest::newRow("17_cifras") << QVariant("12345678901234567") << 12345678901234568.0;
        // This row and the next lie on either side of a length of 40 characters: 2 + 37 + 1 makes
        // 40, and 2 + 38 + 1 makes 41. Both lengths must give the same quality of result, though
        // the digits go far beyond what a double keeps.
        QTest::newRow("40_caracteres") << QVariant(QStringLiteral("0.") + QString(37, QLatin1Char('3')) + "4")
                                       << 0.33333333333333333;
        QTest::newRow("41_caracteres") << QVariant(QStringLiteral("0.") + QString(38, QLatin1Char('6')) + "7")
                                       << 0.66666666666666667;
    }

    // Plain figures as a grid holds them read as the C locale reads them, to
    // the last bit: up to 30 digits, with and without sign and decimals.
    void valorNumericoDeCifrasComoLasLeeElLocaleC()
    {
        // The fixed seed repeats the same figures from run to run with the same standard library,
        // so a failure can be reproduced; the failing figure is printed by the check at the end of
        // the loop.
        std::mt19937_64 azar(20261218);
        std::uniform_int_distribution<int> largo(1, 30), digito(0, 9);
        for (int i = 0; i < 100000; ++i) {
            QString cifra = azar() % 2 ? QStringLiteral("-") : QString();
            // The length is drawn once, when the loop starts, and is at least 1, so there is a
            // digit even after a minus. Leading zeros can occur and are wanted.
            for (int n = largo(azar); n > 0; --n)
                cifra += QChar(u'0' + digito(azar));
            // Half of the figures get decimals, again at least one digit, so no figure ends in a
            // bare point. With both parts at full length a figure has 60 digits.
            if (azar() % 2) {
                cifra += QLatin1Char('.');
                for (int n = largo(azar); n > 0; --n)
                    cifra += QChar(u'0' + digito(azar));
            }
            // The C locale is named outright because the default one was set to Spanish and would
            // take the point for a thousands separator.
            const double leido = ValorNumerico(cifra), esperado = QLocale::c().toDouble(cifra);
            // Comparing bytes is stricter than ==, which holds 0.0 and -0.0 equal. A figure such
            // as -0 must come out with the same sign bit as well.
            QVERIFY2(std::memcmp(&leido, &esperado, sizeof leido) == 0, qPrintable(cifra));
        }
    }

    void valorNumerico()
    {
        QFETCH(QVariant, valor);
        QFETCH(double, esperado);
        // QCOMPARE allows doubles a tiny relative difference, so these rows check the rule applied
        // and the random test above checks the last bit. Where 0 is expected, only 0 passes.
        QCOMPARE(ValorNumerico(valor), esperado);
    }

    // The flag soloLetras picks one of two cleanings. Without it, apostrophes, grave accents and
    // degree signs go, outer blanks are trimmed, and case and accented letters stay; with it, the
    // text is also put in capitals and far fewer characters survive.
    void limpiarTexto_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("soloLetras");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("apostrofo_y_blancos") << QVariant("  O'Brien  ") << false << "OBrien";
        // Only the degree sign is removed. The blank inside the text stays, since trimming works
        // on the ends alone.
        QTest::newRow("grados") << QVariant("10° C") << false << "10 C";
        QTest::newRow("acento_grave") << QVariant("a`b") << false << "ab";
        QTest::newRow("solo_blancos") << QVariant("    ") << false << "";
        QTest::newRow("nulo") << QVariant() << false << "";
        QTest::newRow("mayusculas_intactas") << QVariant("Calle Ñandú 5") << false << "Calle Ñandú 5";
        // A number is written with a point even though the default locale uses a comma.
        QTest::newRow("numero") << QVariant(12.5) << false << "12.5";
        // The strict cleaning keeps the asterisk and the 0 but drops the 1, and the next row drops
        // a hyphen and a 2. It is therefore not a plain filter of letters and digits.
        QTest::newRow("estricta") << QVariant("a1*0b") << true << "A*0B";
        QTest::newRow("estricta_serie") << QVariant("Serie-2") << true << "SERIE";
        // The Ñ survives as a letter of its own, while accented vowels are dropped whole rather
        // than turned into A and E.
        QTest::newRow("estricta_enie_y_acentos") << QVariant(" ñá'é ") << true << "Ñ";
        QTest::newRow("nada_que_quitar") << QVariant("COD-12 Pieza") << false << "COD-12 Pieza";
        QTest::newRow("blancos_y_nada_mas") << QVariant("  PZA ") << false << "PZA";
    }

    void limpiarTexto()
    {
        QFETCH(QVariant, valor);
        QFETCH(bool, soloLetras);
        QFETCH(QString, esperado);
        // QCOMPARE takes a null QString and an empty one as equal, so this line alone would not
        // notice a null answer; hence the separate check that follows.
        QCOMPARE(LimpiarTexto(valor, soloLetras), esperado);
        // Callers store the answer: an empty one must be written as "", not NULL.
        QVERIFY(!LimpiarTexto(valor, soloLetras).isNull());
    }

    // Codes are put in capitals and keep letters, Ñ, digits, blanks, hyphens, slashes and points.
    // An underscore, an asterisk or an accented vowel is removed without leaving a gap.
    void limpiarCodigo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("mezcla") << "ab-12/3.x_y"
                                << "AB-12/3.XY";
        QTest::newRow("enie_y_blanco") << "ñu 1"
                                       << "ÑU 1";
        // Unlike LimpiarTexto, this cleaning does not trim: the blanks at both ends are still
        // there once the asterisk has gone.
        QTest::newRow("sin_recorte") << " a*b "
                                     << " AB ";
        QTest::newRow("acentos_fuera") << "café"
                                       << "CAF";
    }

    void limpiarCodigo()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(LimpiarCodigo(texto), esperado);
    }

    // Two kinds of refusal are told apart. A wrong shape returns false in silence, while a right
    // shape with an impossible month or day returns false and shows one message.
    void validarRfc_data()
    {
        QTest::addColumn<QString>("rfc");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("persona") << "XAXX010101000" << true << "";
        // Month and day are checked by range only, 1 to 12 and 1 to 31, not against the calendar,
        // so 30 February passes.
        QTest::newRow("empresa_30_febrero") << "ABC0102305X1" << true << "";
        // After three letters the digits read 01, 13, 01 as year, month and day, so the month is
        // refused. With four letters, as in the persona rows, the date starts one place later.
        QTest::newRow("empresa_mes_13") << "ABC0113015X1" << false << "El mes no corresponde al RFC";
        QTest::newRow("empresa_mes_00") << "ABC0100015X1" << false << "El mes no corresponde al RFC";
        QTest::newRow("empresa_dia_32") << "ABC0101325X1" << false << "El día no corresponde al RFC";
        QTest::newRow("empresa_dia_00") << "ABC0101005X1" << false << "El día no corresponde al RFC";
        QTest::newRow("persona_mes_13") << "ABCD0113015X1" << false << "El mes no corresponde al RFC";
        QTest::newRow("persona_dia_32") << "ABCD0101325X1" << false << "El día no corresponde al RFC";
        QTest::newRow("minusculas") << "abc010101ab1" << true << "";
        QTest::newRow("enie_minuscula") << "ñbc010101ab1" << true << "";
        QTest::newRow("ampersand") << "&BC010101XX1" << true << "";
        QTest::newRow("ocho_caracteres") << "ABC01010" << false << "";
        QTest::newRow("vacio") << "" << false << "";
        QTest::newRow("letra_en_fecha") << "ABC01A101XX1" << false << "";
        QTest::newRow("digito_en_letras") << "AB1010101XX1" << false << "";
        QTest::newRow("guion_en_verificador") << "ABC010101X-1" << false << "";
        // The third character is a digit and the month is 13. No message is expected, which shows
        // that the shape is judged before the date.
        QTest::newRow("fecha_mala_y_letra_mala") << "AB10113015X1" << false << "";
    }

    void validarRfc()
    {
        QFETCH(QString, rfc);
        QFETCH(bool, valido);
        QFETCH(QString, mensaje);
        QCOMPARE(ValidarRfc(rfc), valido);
        // An empty mensaje stands for both a valid RFC and one refused for its shape, so in both
        // cases the interface must have stayed silent.
        if (mensaje.isEmpty()) {
            QVERIFY(m_ui->mostrados().isEmpty());
        } else {
            QCOMPARE(m_ui->mostrados().size(), 1);
            QCOMPARE(m_ui->ultimo().texto, mensaje);
            QCOMPARE(m_ui->ultimo().icono, Icono::Critico);
            QCOMPARE(m_ui->ultimo().titulo, QStringLiteral("Veltrano"));
        }
    }

    void formatearNumero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("entero");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("decimales") << "1234.6" << false << "1,234.60";
        // The whole-number form rounds 1234.6 up to 1235 and, unlike the decimal form, puts in no
        // thousands separator.
        QTest::newRow("entero") << "1234.6" << true << "1235";
        QTest::newRow("sin_digitos_decimales") << "abc" << false << "0.00";
        QTest::newRow("sin_digitos_entero") << "" << true << "0";
        // Text that is already formatted can be formatted again: its commas are ignored on reading
        // and set anew, and .891 is cut back to .89 by rounding.
        QTest::newRow("ya_formateado") << "1,234,567.891" << false << "1,234,567.89";
        // 0.125 is exact in binary, so it is a true half and goes to the even digit, 0.12 and not
        // 0.13.
        QTest::newRow("mitad_a_par") << "0.125" << false << "0.12";
        QTest::newRow("negativo") << "-1500" << false << "-1,500.00";
    }

    void formatearNumero()
    {
        QFETCH(QString, texto);
        QFETCH(bool, entero);
        QFETCH(QString, esperado);
        QCOMPARE(FormatearNumero(texto, entero), esperado);
    }

    // In alinear, 0 pads on the right and 1 on the left. The tipo column decides what happens when
    // the value is too long: text and dates are cut to the width, amounts are not.
    void formatearAnchoFijo_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("alinear");
        QTest::addColumn<QString>("relleno");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("texto_izquierda") << QVariant("ABC") << 5 << 0 << " "
                                         << ""
                                         << "String"
                                         << "ABC  ";
        QTest::newRow("texto_derecha") << QVariant("ABC") << 5 << 1 << "."
                                       << ""
                                       << "String"
                                       << "..ABC";
        QTest::newRow("texto_largo_izquierda") << QVariant("Tornillo de acero") << 8 << 0 << " "
                                               << ""
                                               << "String"
                                               << "Tornillo";
        // Right-aligned text loses its beginning, so the last five characters remain; the
        // left-aligned row before it keeps the first eight.
        QTest::newRow("texto_largo_derecha") << QVariant("FOLIO-12345") << 5 << 1 << " "
                                             << ""
                                             << "String"
                                             << "12345";
        QTest::newRow("importe_cabe") << QVariant(34.5) << 9 << 1 << " "
                                      << ""
                                      << "Double"
                                      << "    34.50";
        QTest::newRow("importe_con_miles") << QVariant(1234.5) << 9 << 1 << " "
                                           << ""
                                           << "Double"
                                           << " 1,234.50";
        // An amount loses its separators before any digit...
        QTest::newRow("importe_sin_miles") << QVariant(1234.5) << 7 << 1 << " "
                                           << ""
                                           << "Double"
                                           << "1234.50";
        // ...and runs past its width rather than print a wrong figure.
        QTest::newRow("importe_pasa_el_ancho") << QVariant(1234.5) << 6 << 1 << " "
                                               << ""
                                               << "Double"
                                               << "1234.50";
        // The figure has 9 characters even without its separator, against a width of 6, and is
        // still written whole. Alignment makes no difference to that rule.
        QTest::newRow("importe_izquierda_pasa") << QVariant(-98765.25) << 6 << 0 << " "
                                                << ""
                                                << "Double"
                                                << "-98765.25";
        // The declared type decides, not the type held in the QVariant: text marked Double gets
        // two decimals like any amount.
        QTest::newRow("importe_texto") << QVariant("1234.5") << 7 << 1 << " "
                                       << ""
                                       << "Double"
                                       << "1234.50";
        QTest::newRow("cantidad_entera") << QVariant(3) << 6 << 1 << " "
                                         << ""
                                         << "Long"
                                         << "     3";
        QTest::newRow("entero_mitad_par") << QVariant(2.5) << 3 << 1 << " "
                                          << ""
                                          << "Integer"
                                          << "  2";
        // All digits, but marked String, so it is cut like text; only numeric types are protected
        // from losing digits.
        QTest::newRow("codigo_de_digitos_se_corta") << QVariant("1234567890") << 4 << 0 << " "
                                                    << ""
                                                    << "String"
                                                    << "1234";
        QTest::newRow("fecha") << QVariant(QDate(2026, 12, 5)) << 9 << 0 << " "
                               << ""
                               << "Date"
                               << "05/dic/26";
        // A date counts as text for the width: 05/dic/26 is simply cut after five characters.
        QTest::newRow("fecha_corta") << QVariant(QDate(2026, 12, 5)) << 5 << 0 << " "
                                     << ""
                                     << "Date"
                                     << "05/di";
        QTest::newRow("hora") << QVariant(QTime(15, 7, 9)) << 8 << 0 << " "
                              << "hh:mm:ss"
                              << "String"
                              << "15:07:09";
        QTest::newRow("formato_dado") << QVariant(7.0) << 6 << 1 << " "
                                      << "0.0"
                                      << "Double"
                                      << "   7.0";
        QTest::newRow("ancho_cero") << QVariant("ABC") << 0 << 0 << " "
                                    << ""
                                    << "String"
                                    << "";
        // Width 0 is the exception to the rule that an amount runs past its field: here nothing at
        // all is written.
        QTest::newRow("ancho_cero_importe") << QVariant(12.5) << 0 << 1 << " "
                                            << ""
                                            << "Double"
                                            << "";
        // A null amount gives a field made only of the fill character, not 0.00, so a missing
        // figure can be told from a zero.
        QTest::newRow("nulo") << QVariant() << 4 << 1 << "*"
                              << ""
                              << "Double"
                              << "****";
        QTest::newRow("relleno_vacio") << QVariant("A") << 3 << 0 << ""
                                       << ""
                                       << "String"
                                       << "A  ";
        // Of a longer fill text only the first character is repeated.
        QTest::newRow("relleno_primer_caracter") << QVariant("A") << 3 << 1 << "-+"
                                                 << ""
                                                 << "String"
                                                 << "--A";
    }

    void formatearAnchoFijo()
    {
        QFETCH(QVariant, valor);
        QFETCH(int, ancho);
        QFETCH(int, alinear);
        QFETCH(QString, relleno);
        QFETCH(QString, formato);
        QFETCH(QString, tipo);
        QFETCH(QString, esperado);
        QCOMPARE(FormatearAnchoFijo(valor, ancho, alinear, relleno, formato, tipo), esperado);
    }
};

// The class is declared in a .cpp file, so the .moc include that follows is needed to bring in the
// code that Q_OBJECT and its slots rely on.
VELTRANO_PRUEBA(TstTexto)
#include "tst_texto.moc"
