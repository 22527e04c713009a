// The choices of the invoice and credit-note print-outs that need no
// database: the layout by scheme and option, the CFDI QR text and its image
// read back by a QR reader, the watermark, and the one currency conversion.
#include "fiscal/documento/monedadocumento.h"
#include "platform/qr/crearcbb.h"
#include "printing/facturas/formatosimpresion.h"
#include "printing/facturas/preparacionimpresion.h"
#include "printing/facturas/salidapdf.h"

#include "permisosprueba.h"
#include "registropruebas.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Lets EleccionFormato travel inside a QVariant, which addColumn and QFETCH need for the
// "esperada" column. The macro has to stand at global scope, ahead of its first use below.
Q_DECLARE_METATYPE(EleccionFormato)

namespace {

// Builds the expected answer for a built-in layout. The chapters default to Lineas, so the rows of
// the tables name them just where grouping or the summary changes them.
EleccionFormato fijo(const char *formato, CapitulosImpresion capitulos = CapitulosImpresion::Lineas)
{
    return {CaminoImpresion::Fijo, QLatin1String(formato), capitulos};
}

// The layout name is empty here, and the tests compare names too, so a row expecting this value
// also demands that no built-in name is returned along with the path.
const EleccionFormato kDisenado{CaminoImpresion::Disenado, QString(), CapitulosImpresion::Lineas};
// Takes the struct's own default values, so the rows that expect it follow EleccionFormato if
// those defaults change.
const EleccionFormato kNinguno{};

// What a QR reader finds in the image file; empty when zbarimg is missing.
// The bytes a QR reader finds in the image file, as the code carries them.
QByteArray leerQr(const QString &ruta)
{
    QProcess p;
    // --raw leaves out the symbology prefix that zbarimg would print before the data, and -Sbinary
    // stops it from converting the character set, so a Windows-1252 byte comes back as it was
    // stored.
    p.start(QStringLiteral("zbarimg"),
            {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"), ruta});
    // False after 20 seconds and also when the program could not start. Either way the caller gets
    // an empty array and its comparison fails instead of hanging.
    if (!p.waitForFinished(20000))
        return QByteArray();
    QByteArray r = p.readAllStandardOutput();
    // Strips however many newlines the tool puts after the data, including none. A text that
    // itself ended in a newline would lose it here, so the tests use none.
    while (r.endsWith('\n'))
        r.chop(1);
    return r;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// its namesake, which is then run once per row.
class TstFormatosImpresion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows mostly change one input at a time from "cfdi normal", so a failing row points at
    // the rule that broke. Their values must follow the order of the addColumn calls, since the
    // stream operator checks types and not meanings.
    void formatoFactura_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("depto");
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("resumen");
        QTest::addColumn<bool>("tallas");
        QTest::addColumn<bool>("agrupable");
        QTest::addColumn<EleccionFormato>("esperada");
        const auto lineas = CapitulosImpresion::Lineas;
        const auto agrupados = CapitulosImpresion::Agrupados;
        const auto resumen = CapitulosImpresion::Resumen;
        // clang-format off
        QTest::newRow("cfdi normal") << "CFDI" << "PRODUCTOS" << 1 << false << false << true << fijo("PrnVerFacturaCFDiNormal");
        // The scheme is matched without regard to case, while the layout name keeps its own
        // spelling: "CFDI" and "CFDi" both give PrnVerFacturaCFDiNormal.
        QTest::newRow("esquema en minúsculas") << "CFDi" << "PRODUCTOS" << 1 << false << false << true << fijo("PrnVerFacturaCFDiNormal");
        QTest::newRow("cfdi agrupada") << "CFDI" << "PRODUCTOS" << 2 << false << false << true << fijo("PrnVerFacturaCFDiAgrupar", agrupados);
        // Option 3 has a layout of its own just for CBB and NOTA; with CFDI and CFD it falls back
        // to the normal one.
        QTest::newRow("cfdi hoja es la normal") << "CFDI" << "PRODUCTOS" << 3 << false << false << true << fijo("PrnVerFacturaCFDiNormal");
        QTest::newRow("cfd hoja es la normal") << "CFD" << "PRODUCTOS" << 3 << false << false << true << fijo("PrnVerFacturaCFDNormal");
        QTest::newRow("cfd agrupada") << "cfd" << "PRODUCTOS" << 2 << false << false << true << fijo("PrnVerFacturaCFDAgrupar", agrupados);
        QTest::newRow("cbb hoja") << "CBB" << "PRODUCTOS" << 3 << false << false << true << fijo("PrnVerFacturaCBBHoja");
        QTest::newRow("cbb agrupada") << "CBB" << "PRODUCTOS" << 2 << false << false << true << fijo("PrnVerFacturaCBBAgrupar", agrupados);
        QTest::newRow("nota normal") << "NOTA" << "PRODUCTOS" << 1 << false << false << true << fijo("PrnVerFacturaNOTANormal");
        QTest::newRow("nota hoja") << "NOTA" << "PRODUCTOS" << 3 << false << false << true << fijo("PrnVerFacturaNOTAHoja");
        QTest::newRow("nota agrupada") << "NOTA" << "PRODUCTOS" << 2 << false << false << true << fijo("PrnVerFacturaNOTAAgrupar", agrupados);
        // Option 2 groups just when the department is not "libre" and the lines can be grouped.
        // Failing either condition gives the normal layout with plain lines, as this row and the
        // next show.
        QTest::newRow("libre no se agrupa") << "CBB" << "libre" << 2 << false << false << true << fijo("PrnVerFacturaCBBNormal");
        QTest::newRow("líneas sin remisión no se agrupan") << "CFDI" << "PRODUCTOS" << 2 << false << false << false << fijo("PrnVerFacturaCFDiNormal");
        // The summary outranks both the option and the sizes: option 2 would group and tallas is
        // true, yet the normal layout comes back with the summary chapters.
        QTest::newRow("resumen en cualquier opción") << "CFDI" << "PRODUCTOS" << 2 << true << true << true << fijo("PrnVerFacturaCFDiNormal", resumen);
        QTest::newRow("resumen nota opción 4") << "NOTA" << "PRODUCTOS" << 4 << true << false << true << fijo("PrnVerFacturaNOTANormal", resumen);
        // With the summary asked for, an unknown scheme gives no layout at all; without it, the
        // "otro esquema" row falls to the designed format.
        QTest::newRow("resumen de otro esquema") << "XYZ" << "PRODUCTOS" << 1 << true << false << true << kNinguno;
        // Sizes change the path as well as the name, so this expectation cannot be built with
        // fijo().
        QTest::newRow("tallas opción 1") << "CFDI" << "PRODUCTOS" << 1 << false << true << true << EleccionFormato{CaminoImpresion::Tallas, "PrnVerFacturaCFDiNormalTallas", lineas};
        QTest::newRow("tallas opción 3") << "CFDI" << "PRODUCTOS" << 3 << false << true << true << EleccionFormato{CaminoImpresion::Tallas, "PrnVerFacturaCFDiNormalTallas", lineas};
        // Grouping wins over sizes: option 2 keeps its grouped layout even with tallas true.
        QTest::newRow("tallas no cambia la agrupada") << "CFDI" << "PRODUCTOS" << 2 << false << true << true << fijo("PrnVerFacturaCFDiAgrupar", agrupados);
        QTest::newRow("tallas solo en cfdi") << "CFD" << "PRODUCTOS" << 1 << false << true << true << fijo("PrnVerFacturaCFDNormal");
        // Option 4, and option 0 in the next row, go to the designed format even though the scheme
        // is a known one.
        QTest::newRow("prediseño") << "CFDI" << "PRODUCTOS" << 4 << false << false << true << kDisenado;
        QTest::newRow("opción 0") << "CBB" << "PRODUCTOS" << 0 << false << false << true << kDisenado;
        QTest::newRow("otro esquema") << "" << "PRODUCTOS" << 1 << false << false << true << kDisenado;
        // clang-format on
    }
    void formatoFactura()
    {
        QFETCH(QString, esquema);
        QFETCH(QString, depto);
        QFETCH(int, formato);
        QFETCH(bool, resumen);
        QFETCH(bool, tallas);
        QFETCH(bool, agrupable);
        QFETCH(EleccionFormato, esperada);
        // The braces fill the argument by position. The last three values are all bool, so
        // swapping two of them would still compile and just test the wrong thing.
        const EleccionFormato e = ElegirFormatoFactura({esquema, depto, formato, resumen, tallas, agrupable});
        // Compared as int so that a failure prints the two numbers.
        QCOMPARE(int(e.camino), int(esperada.camino));
        QCOMPARE(e.formato, esperada.formato);
        QCOMPARE(int(e.capitulos), int(esperada.capitulos));
    }

    // Credit notes have fewer choices than invoices: without the summary, option 1 gives the
    // built-in layout of a known scheme, and options 2 and 3 go to the designed format, even for
    // CBB, whose invoices do have a sheet layout.
    void formatoNota_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<int>("formato");
        QTest::addColumn<bool>("resumen");
        QTest::addColumn<EleccionFormato>("esperada");
        const auto resumen = CapitulosImpresion::Resumen;
        // clang-format off
        QTest::newRow("cfdi") << "CFDI" << 1 << false << fijo("PrnVerNotaCFDiNormal");
        QTest::newRow("cfdi en mayúsculas y minúsculas") << "CfDi" << 1 << false << fijo("PrnVerNotaCFDiNormal");
        QTest::newRow("cfd") << "CFD" << 1 << false << fijo("PrnVerNotaCFDNormal");
        QTest::newRow("cbb") << "CBB" << 1 << false << fijo("PrnVerNotaCBBNormal");
        QTest::newRow("nota") << "NOTA" << 1 << false << fijo("PrnVerNotaNOTANormal");
        QTest::newRow("diseño") << "CFDI" << 2 << false << kDisenado;
        QTest::newRow("hoja") << "CBB" << 3 << false << kDisenado;
        QTest::newRow("otro esquema") << "" << 1 << false << kDisenado;
        // The summary overrides the option here too: option 2 alone would give the designed
        // format.
        QTest::newRow("resumen en cualquier opción") << "CBB" << 2 << true << fijo("PrnVerNotaCBBNormal", resumen);
        QTest::newRow("resumen de otro esquema") << "XYZ" << 1 << true << kNinguno;
        // clang-format on
    }
    void formatoNota()
    {
        QFETCH(QString, esquema);
        QFETCH(int, formato);
        QFETCH(bool, resumen);
        QFETCH(EleccionFormato, esperada);
        const EleccionFormato e = ElegirFormatoNota(esquema, formato, resumen);
        QCOMPARE(int(e.camino), int(esperada.camino));
        QCOMPARE(e.formato, esperada.formato);
        QCOMPARE(int(e.capitulos), int(esperada.capitulos));
    }

    // The inputs are QVariant columns so that a row can pass no value at all, as "sin valores"
    // does. The first row shows the padding: a 12-character RFC gets a leading X to reach 13, and
    // 1160.5 becomes ten whole digits, a point and six decimals, 0000001160.500000.
    void textoQr_data()
    {
        QTest::addColumn<QVariant>("emisor");
        QTest::addColumn<QVariant>("receptor");
        QTest::addColumn<QVariant>("total");
        QTest::addColumn<QVariant>("uuid");
        QTest::addColumn<QString>("esperado");
        const QString uuid = QStringLiteral("6F3E5A2B-1C4D-4E8F-9A0B-1C2D3E4F5A6B");
        // clang-format off
        QTest::newRow("rfc de 12 lleva X") << QVariant("ABC010101AB1") << QVariant("XAXX010101000") << QVariant(1160.5) << QVariant(uuid)
            << "?re=XABC010101AB1&rr=XAXX010101000&tt=0000001160.500000&id=" + uuid;
        // An RFC that already has 13 characters gets no X, and a zero total is still written at
        // full width.
        QTest::newRow("total 0") << QVariant("AAA0101019Z9A") << QVariant("BBB0101019Z9A") << QVariant(0.0) << QVariant(uuid)
            << "?re=AAA0101019Z9A&rr=BBB0101019Z9A&tt=0000000000.000000&id=" + uuid;
        // A missing RFC stays empty instead of becoming a lone X, and a missing total is written
        // as zero.
        QTest::newRow("sin valores") << QVariant() << QVariant() << QVariant() << QVariant()
            << "?re=&rr=&tt=0000000000.000000&id=";
        // Ten whole digits is a minimum, so the eleven of 12345678901 are all kept. The issuer has
        // 12 characters but 14 bytes in UTF-8, so it gets its X because characters are counted,
        // not bytes.
        QTest::newRow("total grande y de seis decimales") << QVariant("ÑAÑ010101AB1") << QVariant("X") << QVariant(12345678901.5) << QVariant("")
            << "?re=XÑAÑ010101AB1&rr=X&tt=12345678901.500000&id=";
        // clang-format on
    }
    void textoQr()
    {
        QFETCH(QVariant, emisor);
        QFETCH(QVariant, receptor);
        QFETCH(QVariant, total);
        QFETCH(QVariant, uuid);
        QFETCH(QString, esperado);
        QCOMPARE(TextoQrCfdi(emisor, receptor, total, uuid), esperado);
    }

    void textoCp1252()
    {
        // The euro sign tells Windows-1252 from Latin-1, which has no such character. The expected
        // bytes are split into pieces because a hex escape takes in all the hex digits after it:
        // "\xD1A" would be read as one number.
        QCOMPARE(TextoCp1252(QStringLiteral("ÑAÑ&€")), QByteArray("\xD1"
                                                                  "A"
                                                                  "\xD1"
                                                                  "&"
                                                                  "\x80"));
        // A character with no Windows-1252 byte becomes a single question mark instead of being
        // dropped.
        QCOMPARE(TextoCp1252(QStringLiteral("a\u4E00")), QByteArray("a?"));
    }

    // The image holds the text, black on white, 129 by 129; a second call
    // leaves only its own text in the file.
    // The series' QR image is written its owner's alone under the usual
    // umask, as the other files of the company.
    void imagenQrSoloDelDueno()
    {
        // Has to come before CrearCBB, because the umask acts when a file is created and does not
        // touch the permissions of one that exists.
        UmaskHabitual();
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("cbb.tmp"));
        CrearCBB(QStringLiteral("?re=ABC010101AB1"), ruta);
        QVERIFY(SoloDelDueno(ruta));
    }

    void imagenQrSeLee()
    {
        // Looked up first because leerQr returns an empty array without the tool, which would show
        // as a failed comparison instead of a skipped test.
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg no está instalado (scripts/install-deps)");
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("cbb.tmp"));
        const QString primero = TextoQrCfdi(QStringLiteral("ABC010101AB1"), QStringLiteral("XAXX010101000"), 1160.5,
                                            QStringLiteral("6F3E5A2B-1C4D-4E8F-9A0B-1C2D3E4F5A6B"));
        CrearCBB(primero, ruta);
        // This text is plain ASCII, so its Latin-1 bytes equal its Windows-1252 ones.
        QCOMPARE(leerQr(ruta), primero.toLatin1());
        // With no receiver and no UUID this text is 49 characters shorter than the first (13 +
        // 36), and it goes to the same path, so anything left over from the first image would show
        // up below.
        const QString segundo = TextoQrCfdi(QStringLiteral("ÑAÑ010101AB1"), QString(), 0, QString());
        CrearCBB(segundo, ruta);
        // The .tmp name says nothing about the format, so it is given here. An image that failed
        // to load would have size 0 by 0 and be caught by the next check.
        const QImage imagen(ruta, "BMP");
        QCOMPARE(imagen.size(), QSize(129, 129));
        QCOMPARE(imagen.pixelColor(0, 0), QColor(Qt::white));
        // Looks along row 64, the middle of rows 0 to 128, and stops at the first black pixel. One
        // is enough to show that the image is not blank; the reader checks the content.
        bool negro = false;
        for (int x = 0; x < 129 && !negro; ++x)
            negro = imagen.pixelColor(x, 64) == QColor(Qt::black);
        QVERIFY(negro);
        // "Ñ" travels as its Windows-1252 byte, 0xD1.
        QCOMPARE(leerQr(ruta), TextoCp1252(segundo));
        // Spells the bytes out, so a mistake in TextoCp1252 cannot hide by affecting both sides of
        // the comparison above.
        QVERIFY(leerQr(ruta).contains("\xD1"
                                      "A"
                                      "\xD1"));
    }

    void marcaDeAgua()
    {
        // No text gives a null image, which a caller can tell from a blank page.
        QVERIFY(MarcaDeAgua(QString(), OrientacionReporte::Vertical).isNull());
        const QImage imagen = MarcaDeAgua(QStringLiteral("Copia"), OrientacionReporte::Vertical);
        QVERIFY(!imagen.isNull());
        // Letter paper, portrait.
        QCOMPARE(double(imagen.width()) * 11, imagen.height() * 8.5);
        // The corner is fully transparent: the mark has no background that would cover the page.
        QCOMPARE(imagen.pixelColor(0, 0).alpha(), 0);
        int naranja = 0, arriba = 0;
        for (int y = 0; y < imagen.height(); ++y) {
            for (int x = 0; x < imagen.width(); ++x) {
                const QColor c = imagen.pixelColor(x, y);
                // Counts just fully opaque pixels of the exact orange, which leaves out the
                // blended ones at the edges of the letters.
                if (c.alpha() == 255 && c == QColor(0xFF, 0x99, 0x00)) {
                    ++naranja;
                    if (y < imagen.height() / 3)
                        ++arriba;
                }
            }
        }
        // Must hold for the next check to mean anything: an image with nothing drawn on it would
        // also have no orange in its top third.
        QVERIFY(naranja > 1000);
        QCOMPARE(arriba, 0); // centred
        QCOMPARE(RutaPdf(QStringLiteral("/x/Xml"), QStringLiteral("15-A")), QStringLiteral("/x/Xml/15-A.pdf"));
        QVERIFY(ChecarImpresoraPdf());
    }

    // Lines converted one by one: their sums are the document's, never the
    // conversion of the peso sums.
    void cifrasMoneda()
    {
        // Four equal lines with amount 10, discount 0.5 and tax 1.52. Repeating one line
        // multiplies its rounding difference until the two ways of adding give different cents.
        const QList<PartidaComprobante> lineas(4, PartidaComprobante{10, 0.5, 1.52});
        const CifrasMoneda usd = ConvertirCifras(QStringLiteral("USD"), 17.5, lineas, {0, 3.5, 0});
        // The converted figures are whole numbers in units of the last decimal, so with two
        // decimals 57 stands for 0.57.
        QCOMPARE(usd.decimales, 2);
        QCOMPARE(usd.lineas.size(), 4);
        QCOMPARE(usd.lineas.first().importe, 57); // 10 / 17.5 = 0.5714
        QCOMPARE(usd.subTotal, 228);              // 40 / 17.5 would be 2.29
        QCOMPARE(usd.descuento, 12);              // 4 x 0.03
        // 1.52 / 17.5 = 0.0869, which rounds to 9 cents per line.
        QCOMPARE(usd.iva, 36);                    // 4 x 0.09; 6.08 / 17.5 would be 0.35
        // The withholdings come as document sums and not per line, so each is converted once: 3.5
        // / 17.5 = 0.20, or 20 cents.
        QCOMPARE(usd.retenciones[1], 20);
        QCOMPARE(usd.retenido, 20);
        // Built from the rounded parts, 232 cents, so the printed column adds up exactly; cifra
        // turns it back into 2.32.
        QCOMPARE(usd.total, 228 - 12 + 36 - 20);
        QCOMPARE(usd.cifra(usd.total), 2.32);
        // A unit price keeps four decimals even where the amounts have two.
        QCOMPARE(usd.valorUnitario(10), 0.5714);
        // Pesos need no rate, so 0 is accepted here and nothing is divided by it. The figures then
        // keep four decimals: 40 - 2 + 6.08 = 44.08.
        const CifrasMoneda mxn = ConvertirCifras(QStringLiteral("MXN"), 0, lineas);
        QCOMPARE(mxn.decimales, 4);
        QCOMPARE(mxn.cifra(mxn.total), 40 - 2 + 6.08);
        // For a foreign currency a zero rate is refused with an exception instead of giving
        // infinite amounts.
        QVERIFY_THROWS_EXCEPTION(std::exception, ConvertirCifras(QStringLiteral("USD"), 0, lineas));
    }
};

VELTRANO_PRUEBA(TstFormatosImpresion)
#include "tst_formatosimpresion.moc"
