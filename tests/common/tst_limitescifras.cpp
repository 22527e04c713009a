// The number fields of the documents: which texts are values of a quantity,
// a price, an amount and a whole number, with their figures, and why the
// others are not.
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "registropruebas.h"

#include <QtTest>

#include <limits>

// The test tables keep their cells as QVariant, so the enum has to be known to Qt's type system
// before addColumn and QFETCH use it. The macro belongs at global scope, outside the class.
Q_DECLARE_METATYPE(FaltaCifra)

class TstLimitesCifras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Where a row expects a fault, its value is 0.0: a refused text must not leak a half-read
    // figure. Several rows break two limits at once, and their expected fault fixes which check
    // answers first.
    void revisar_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<FaltaCifra>("falta");
        QTest::addColumn<double>("valor");
        const QString digitos999 = QString(999, QLatin1Char('9'));
        QTest::newRow("cantidad-simple") << "cantidad"
                                         << "12.5" << FaltaCifra::Ninguna << 12.5;
        // Blanks around the number and commas between thousands are accepted and do not change the
        // value.
        QTest::newRow("cantidad-con-miles") << "cantidad"
                                            << " 1,234.50 " << FaltaCifra::Ninguna << 1234.5;
        QTest::newRow("cantidad-solo-decimales") << "cantidad"
                                                 << ".5" << FaltaCifra::Ninguna << 0.5;
        // An empty cell is no fault; it counts as zero.
        QTest::newRow("cantidad-vacia") << "cantidad"
                                        << "" << FaltaCifra::Ninguna << 0.0;
        // The maximum itself is still a value: 999999.9999 passes, and 1000000 in a later row does
        // not.
        QTest::newRow("cantidad-en-el-maximo") << "cantidad"
                                               << "999999.9999" << FaltaCifra::Ninguna << 999999.9999;
        QTest::newRow("cantidad-negativa") << "cantidad"
                                           << "-5" << FaltaCifra::Ninguna << -5.0;
        // QCOMPARE holds -0.0 and 0.0 to be equal, so this row shows that the text is accepted,
        // not which sign the zero carries.
        QTest::newRow("cantidad-menos-cero") << "cantidad"
                                             << "-0" << FaltaCifra::Ninguna << 0.0;
        QTest::newRow("cantidad-cero") << "cantidad"
                                       << "0" << FaltaCifra::Ninguna << 0.0;
        QTest::newRow("cantidad-sobre-el-maximo") << "cantidad"
                                                  << "1000000" << FaltaCifra::Maximo << 0.0;
        // Written with 16 digits but refused for its size, not for its figures: the zeros that end
        // a whole number are not counted, so 1 followed by 15 zeros has one figure.
        QTest::newRow("cantidad-1e15") << "cantidad"
                                       << "1000000000000000" << FaltaCifra::Maximo << 0.0;
        QTest::newRow("cantidad-1e16") << "cantidad"
                                       << "10000000000000000" << FaltaCifra::Maximo << 0.0;
        // Eighteen figures and also past the maximum: the count of figures is answered before the
        // size.
        QTest::newRow("cantidad-18-cifras") << "cantidad"
                                            << "123456789012345678" << FaltaCifra::Cifras << 0.0;
        QTest::newRow("cantidad-999-cifras") << "cantidad" << digitos999 << FaltaCifra::Cifras << 0.0;
        // 400 sevens would not fit in a double either, yet the answer is still the count of
        // figures, so that count cannot depend on converting the text first.
        QTest::newRow("cantidad-400-cifras")
            << "cantidad" << QString(400, QLatin1Char('7')) << FaltaCifra::Cifras << 0.0;
        // Figures past a double's range are out of bounds, never the zero a
        // failed reading leaves.
        QTest::newRow("cantidad-1e400") << "cantidad" << QStringLiteral("1") + QString(400, QLatin1Char('0'))
                                        << FaltaCifra::Maximo << 0.0;
        QTest::newRow("cantidad-1-y-998-ceros")
            << "cantidad" << QStringLiteral("1") + QString(998, QLatin1Char('0')) << FaltaCifra::Maximo << 0.0;
        QTest::newRow("importe-menos-1e400")
            << "importe" << QStringLiteral("-1") + QString(400, QLatin1Char('0')) << FaltaCifra::Maximo << 0.0;
        QTest::newRow("entero-1e400") << "entero" << QStringLiteral("1") + QString(400, QLatin1Char('0'))
                                      << FaltaCifra::Maximo << 0.0;
        // The zeros before the first figure do not count, which leaves one figure in 401 decimals.
        // The fault is therefore the decimals, although the value lies far inside the maximum.
        QTest::newRow("cantidad-diminuta")
            << "cantidad" << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")
            << FaltaCifra::Decimales << 0.0;
        // Each field keeps the decimals the line chain keeps of it.
        QTest::newRow("cantidad-ocho-decimales") << "cantidad"
                                                 << "12345.67890123" << FaltaCifra::Ninguna << 12345.67890123;
        // Five whole digits and ten decimals make 15 figures, which the count lets through, so the
        // decimals are what refuses it. The row above shows that eight decimals pass.
        QTest::newRow("cantidad-diez-decimales") << "cantidad"
                                                 << "12345.6789012345" << FaltaCifra::Decimales << 0.0;
        QTest::newRow("precio-cuatro-decimales") << "precio"
                                                 << "12345.6789" << FaltaCifra::Ninguna << 12345.6789;
        QTest::newRow("precio-diez-decimales") << "precio"
                                               << "12345.6789012345" << FaltaCifra::Decimales << 0.0;
        QTest::newRow("descuento-tres-decimales") << "descuento"
                                                  << "12.345" << FaltaCifra::Decimales << 0.0;
        // Eleven whole digits and four decimals make 15 figures, the longest count accepted in
        // this table; the next row adds one digit and is refused for its 16.
        QTest::newRow("importe-15-cifras") << "importe"
                                           << "12345678901.2345" << FaltaCifra::Ninguna << 12345678901.2345;
        QTest::newRow("importe-16-cifras") << "importe"
                                           << "123456789012.3456" << FaltaCifra::Cifras << 0.0;
        // Six whole digits and ten decimals break both the 15 figures and the decimals of a
        // quantity. The count of figures answers first, as it does against the maximum.
        QTest::newRow("cantidad-16-cifras") << "cantidad"
                                            << "123456.7890123456" << FaltaCifra::Cifras << 0.0;
        // Zeros at the front and at the end of the decimals count neither as figures nor as
        // decimals: this text has sixteen decimals written, but is read as 12.5, with three
        // figures and one decimal.
        QTest::newRow("ceros-que-no-cuentan") << "cantidad"
                                              << "000012.5000000000000000" << FaltaCifra::Ninguna << 12.5;
        // Qt's own conversion would read an exponent as a number, so the check has to refuse the
        // letter itself, in both cases.
        QTest::newRow("exponente") << "cantidad"
                                   << "1E+16" << FaltaCifra::NoEsNumero << 0.0;
        QTest::newRow("exponente-minusculo") << "cantidad"
                                             << "1e5" << FaltaCifra::NoEsNumero << 0.0;
        QTest::newRow("letras") << "cantidad"
                                << "DOCE" << FaltaCifra::NoEsNumero << 0.0;
        QTest::newRow("dos-puntos") << "cantidad"
                                    << "1.2.3" << FaltaCifra::NoEsNumero << 0.0;
        QTest::newRow("signo-de-pesos") << "cantidad"
                                        << "$5" << FaltaCifra::NoEsNumero << 0.0;
        QTest::newRow("menos-al-final") << "cantidad"
                                        << "3-" << FaltaCifra::NoEsNumero << 0.0;
        // A comma needs a digit before it and may not come after the decimal point, as the next
        // row shows.
        QTest::newRow("coma-al-principio") << "cantidad"
                                           << ",5" << FaltaCifra::NoEsNumero << 0.0;
        QTest::newRow("coma-en-decimales") << "cantidad"
                                           << "1.5,0" << FaltaCifra::NoEsNumero << 0.0;
        QTest::newRow("menos-solo") << "cantidad"
                                    << "-" << FaltaCifra::NoEsNumero << 0.0;
        QTest::newRow("punto-solo") << "cantidad"
                                    << "." << FaltaCifra::NoEsNumero << 0.0;
        QTest::newRow("precio-en-el-maximo") << "precio"
                                             << "999,999.9999" << FaltaCifra::Ninguna << 999999.9999;
        QTest::newRow("precio-sobre-el-maximo") << "precio"
                                                << "1000000" << FaltaCifra::Maximo << 0.0;
        // Thirteen whole digits and two decimals use up the 15 figures exactly, so the greatest
        // amount is still one that can be typed.
        QTest::newRow("importe-en-el-maximo") << "importe"
                                              << "9999999999999.99" << FaltaCifra::Ninguna << 9999999999999.99;
        QTest::newRow("importe-1e15") << "importe"
                                      << "1000000000000000" << FaltaCifra::Maximo << 0.0;
        // The greatest value of a signed 32-bit integer passes; 2147483648, one more, is refused
        // further down.
        QTest::newRow("entero") << "entero"
                                << "2147483647" << FaltaCifra::Ninguna << 2147483647.0;
        QTest::newRow("entero-con-decimales") << "entero"
                                              << "1.5" << FaltaCifra::Decimales << 0.0;
        // Decimals that are zero do not make the number fractional: 15.00 is the whole number 15,
        // while 1.5 is refused.
        QTest::newRow("entero-con-ceros-decimales") << "entero"
                                                    << "15.00" << FaltaCifra::Ninguna << 15.0;
        // A whole number refuses a minus sign that a quantity accepts, as "-5" does above.
        QTest::newRow("entero-negativo") << "entero"
                                         << "-1" << FaltaCifra::Negativa << 0.0;
        QTest::newRow("entero-sobre-el-maximo") << "entero"
                                                << "2147483648" << FaltaCifra::Maximo << 0.0;
        QTest::newRow("descuento-cien") << "descuento"
                                        << "100" << FaltaCifra::Ninguna << 100.0;
        // Discounts have a maximum of their own: 100 passes, and 100.01 is answered by the
        // maximum.
        QTest::newRow("descuento-sobre-cien") << "descuento"
                                              << "100.01" << FaltaCifra::Maximo << 0.0;
    }

    // A value of the field is the figure the tolerant reading of its text
    // gives: what is stored from the cell is what was written.
    void revisar()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(FaltaCifra, falta);
        QFETCH(double, valor);
        // The chain ends in CampoEntero without a comparison, so a misspelt field name in the
        // table would be checked as a whole number instead of failing. A new field needs its own
        // branch here.
        const CampoCifra c = campo == QLatin1String("cantidad")    ? CampoCantidad()
                             : campo == QLatin1String("precio")    ? CampoPrecio()
                             : campo == QLatin1String("importe")   ? CampoImporte()
                             : campo == QLatin1String("descuento") ? CampoDescuento()
                                                                   : CampoEntero();
        const RevisionCifra r = RevisarCifra(texto, c);
        QCOMPARE(r.falta, falta);
        QCOMPARE(r.valor, valor);
        // Checked for accepted texts alone: a refused one expects 0.0, which says nothing about
        // what the tolerant reading makes of it.
        if (falta == FaltaCifra::Ninguna)
            QCOMPARE(ValorNumerico(texto), valor);
    }

    // What a save is about to store, read past the windows' checks: a line's
    // figures are refused naming the field and the line, or kept.
    void rechazoDeCifrasDePartida_data()
    {
        // The expected text is the whole message, or empty where the line may be stored. The line
        // number 3 in the messages is the one the test method passes.
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("dcto");
        QTest::addColumn<QString>("rechazo");
        const double infinito = std::numeric_limits<double>::infinity();
        // Quantity and price share this ending because both messages quote the same maximum; the
        // discount row spells out its own.
        const QString maximo = QStringLiteral("pasa del máximo que admite: 999,999.9999.");
        QTest::newRow("guardable") << 999999.9999 << 0.1 << 12.5 << "";
        QTest::newRow("negativa") << -5.0 << 10.0 << 0.0 << "";
        QTest::newRow("menos-cero") << -0.0 << 10.0 << 0.0 << "";
        QTest::newRow("cero") << 0.0 << 0.0 << 0.0 << "";
        QTest::newRow("cantidad-1e15") << 1e15 << 1.0 << 0.0 << "La cantidad de la línea 3 " + maximo;
        QTest::newRow("cantidad-1e16") << 1e16 << 1.0 << 0.0 << "La cantidad de la línea 3 " + maximo;
        // Still a finite number, so a check for infinity alone would let it through; the
        // comparison with the maximum has to catch it.
        QTest::newRow("cantidad-mayor-double")
            << std::numeric_limits<double>::max() << 1.0 << 0.0 << "La cantidad de la línea 3 " + maximo;
        QTest::newRow("cantidad-infinita") << infinito << 1.0 << 0.0 << "La cantidad de la línea 3 " + maximo;
        // Comparisons with NaN are false, so a plain "greater than the maximum" would accept it.
        // It must come out refused, with the same message as a figure that is too large.
        QTest::newRow("cantidad-nan") << std::numeric_limits<double>::quiet_NaN() << 1.0 << 0.0
                                      << "La cantidad de la línea 3 " + maximo;
        // A computed figure is the chain's to round.
        QTest::newRow("cantidad-diez-decimales") << 12345.6789012345 << 1.0 << 0.0 << "";
        // 100 / 1.16 is 86.2068965..., with no end of decimals. It must be kept here, whereas
        // RevisarValorCifra refuses a figure for its decimals.
        QTest::newRow("precio-de-un-neto") << 1.0 << 100.0 / 1.16 << 0.0 << "";
        // The maximum holds for the size of the figure without its sign: -1e16 is refused as too
        // large although it is below the limit as a number, while the -5 above is kept.
        QTest::newRow("precio-menos-1e16") << 1.0 << -1e16 << 0.0 << "El precio de la línea 3 " + maximo;
        QTest::newRow("descuento-sobre-cien")
            << 1.0 << 1.0 << 100.5 << "El descuento de la línea 3 pasa del máximo que admite: 100.";
    }
    // The figure itself against its field, decimals included: what typing,
    // pasting and importing are held to.
    void revisarValor_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<FaltaCifra>("falta");
        QTest::newRow("ocho-decimales") << 12345.67890123 << FaltaCifra::Ninguna;
        // The same figure that RechazoDeCifrasDePartida lets through is refused here, since this
        // check includes the decimals.
        QTest::newRow("diez-decimales") << 12345.6789012345 << FaltaCifra::Decimales;
        // 0.1 has no exact double: what is stored is about 0.1000000000000000055. It must count as
        // one decimal, so the decimals cannot be taken from the full binary expansion.
        QTest::newRow("un-decimo") << 0.1 << FaltaCifra::Ninguna;
        QTest::newRow("1e16") << 1e16 << FaltaCifra::Maximo;
        QTest::newRow("infinito") << std::numeric_limits<double>::infinity() << FaltaCifra::Maximo;
    }
    void revisarValor()
    {
        QFETCH(double, valor);
        QTEST(RevisarValorCifra(valor, CampoCantidad()), "falta");
    }

    // Takes its rows from rechazoDeCifrasDePartida_data above; Qt pairs the two by name, so
    // renaming one without the other leaves the test without data.
    void rechazoDeCifrasDePartida()
    {
        QFETCH(double, cantidad);
        QFETCH(double, precio);
        QFETCH(double, dcto);
        // An empty and a null QString compare equal, so either one serves as the answer for a line
        // that is kept.
        QTEST(RechazoDeCifrasDePartida(3, cantidad, precio, dcto), "rechazo");
    }

    // A field that refuses zero refuses it however it is written; a field
    // that refuses negatives lets "-0" through as the zero it is.
    void ceroYSigno_data()
    {
        // The cases run on a field that refuses both zero and negatives, so "-0" could break
        // either rule. It must answer Cero: the sign of a zero does not make it negative.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<FaltaCifra>("falta");
        QTest::newRow("cero") << "0" << FaltaCifra::Cero;
        QTest::newRow("menos-cero") << "-0" << FaltaCifra::Cero;
        QTest::newRow("cero-con-decimales") << "0.000" << FaltaCifra::Cero;
        QTest::newRow("negativo") << "-5" << FaltaCifra::Negativa;
        QTest::newRow("positivo") << "5" << FaltaCifra::Ninguna;
    }
    void ceroYSigno()
    {
        QFETCH(QString, texto);
        // A local copy of the quantity field with two rules turned off, so its maximum and
        // decimals stay those of a quantity and the change reaches no other test.
        CampoCifra c = CampoCantidad();
        c.negativos = false;
        c.cero = false;
        QTEST(RevisarCifra(texto, c).falta, "falta");
    }

    // What may stand in a box while it is typed: unfinished numbers too.
    void enCurso_data()
    {
        // Looser than RevisarCifra in one way, since "-" and "." pass here and are NoEsNumero
        // there, and stricter in another: the blank in "1 " is refused, although the finished text
        // may have blanks around it.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("vacio") << "" << true;
        QTest::newRow("menos") << "-" << true;
        QTest::newRow("punto") << "." << true;
        QTest::newRow("menos-punto") << "-." << true;
        QTest::newRow("coma-al-final") << "1," << true;
        QTest::newRow("punto-al-final") << "12." << true;
        QTest::newRow("letra") << "1a" << false;
        QTest::newRow("blanco") << "1 " << false;
        QTest::newRow("exponente") << "1e" << false;
        // Typing more cannot bring a figure back under the maximum or reduce its count, so these
        // two are stopped at once instead of waiting for the finished text.
        QTest::newRow("sobre-el-maximo") << "1000000" << false;
        QTest::newRow("16-cifras") << "0.1234567890123456" << false;
    }
    void enCurso()
    {
        QFETCH(QString, texto);
        QTEST(EsCifraEnCurso(texto, CampoCantidad()), "cabe");
    }

    // The detail grids' captions name their fields.
    void titulos_data()
    {
        // An empty name means that the caption belongs to no number field. Captions carry currency
        // signs and key hints such as "<F1>", which must not hinder the match.
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("cantidad") << "Cantidad"
                                  << "la cantidad";
        QTest::newRow("entradas") << "Entradas"
                                  << "la cantidad";
        QTest::newRow("consumo") << "Consumo"
                                 << "la cantidad";
        QTest::newRow("precio") << "Precio $ <F1>"
                                << "el precio";
        QTest::newRow("precio-neto") << "Precio Neto <F1>"
                                     << "el precio";
        QTest::newRow("costo") << "Costo $"
                               << "el precio";
        // "Costo $" is a price but "Costo Total $" is an amount, so the first word does not settle
        // the field.
        QTest::newRow("costo-total") << "Costo Total $"
                                     << "el importe";
        QTest::newRow("importe") << "Importe $"
                                 << "el importe";
        QTest::newRow("abono") << "Abono <F8>"
                               << "el importe";
        QTest::newRow("iva-en-pesos") << "Iva $"
                                      << "el importe";
        QTest::newRow("descuento") << "Dcto %"
                                   << "el descuento";
        QTest::newRow("codigo") << "Código <F1>"
                                << "";
        QTest::newRow("descripcion") << "Descripción <F2>"
                                     << "";
        // A tax percentage has no field of its own here, though "Dcto %" has one and "Iva $" is an
        // amount: neither the "%" nor the word for a tax decides by itself.
        QTest::newRow("impuesto") << "Impuesto %"
                                  << "";
    }
    void titulos()
    {
        QFETCH(QString, titulo);
        const std::optional<CampoCifra> c = CampoDeTitulo(titulo);
        // No field is turned into an empty name, so that captions with and without a field are
        // compared through the same column.
        QTEST(c ? c->nombre : QString(), "nombre");
    }
};

VELTRANO_PRUEBA(TstLimitesCifras)
#include "tst_limitescifras.moc"
