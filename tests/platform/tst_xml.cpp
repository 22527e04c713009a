// The XML layer: the characters a document can carry, the writer's layout,
// the safe parser, and the stylesheet runner's refusals and cache.
#include "platform/error.h"
#include "platform/xml/documentoxml.h"
#include "platform/xml/textoxml.h"
#include "platform/xml/transformacionxslt.h"

#include "registropruebas.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// WriteOnly empties an existing file, which hojaCompiladaUnaVez needs for its second write. The
// QFile destructor flushes and closes, so the bytes are on disk before a stylesheet is loaded. A
// failed QVERIFY leaves just this helper: the calling test is marked failed but goes on.
void escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Prints the attribute `a` of the root `r` and then its text, between bars: <r a="1"/> gives
// "|1||". Text output adds no XML declaration and no escapes, so the tests can compare the exact
// bytes.
const QByteArray kHojaTexto = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                              "<xsl:output method=\"text\"/>"
                              "<xsl:template match=\"/\">|<xsl:value-of select=\"/r/@a\"/>|"
                              "<xsl:value-of select=\"/r\"/>|</xsl:template></xsl:stylesheet>";

} // namespace

// Each test that runs a stylesheet writes it in a QTemporaryDir of its own. The runner keeps
// compiled stylesheets for the life of the process, so a path shared between rows could run the
// stylesheet of an earlier one.
class TstXml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limpiar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("limpio");
        QTest::newRow("normal") << QStringLiteral("Ñandú & <b>") << QStringLiteral("Ñandú & <b>");
        QTest::newRow("tab-lf-cr") << QStringLiteral("a\tb\nc\rd") << QStringLiteral("a\tb\nc\rd");
        // Tab, LF and CR are the control characters below U+0020 that XML 1.0 allows; the three
        // here are dropped without a replacement.
        QTest::newRow("controles") << QStringLiteral("a") + QChar(0x01) + QChar(0x1F) + QChar(0x0B) + "b"
                                   << QStringLiteral("ab");
        QTest::newRow("alta-sola") << QStringLiteral("a") + QChar(0xD83D) + "b" << QStringLiteral("ab");
        QTest::newRow("baja-sola") << QStringLiteral("a") + QChar(0xDE00) + "b" << QStringLiteral("ab");
        QTest::newRow("par") << QStringLiteral("a😀b") << QStringLiteral("a😀b");
        QTest::newRow("tres-bytes") << QStringLiteral("10 € ") + QChar(0xFFFD)
                                    << QStringLiteral("10 € ") + QChar(0xFFFD);
        // Single UTF-16 units that are no surrogates, yet XML 1.0 excludes both. U+FFFD in the row
        // above is the last character allowed before them.
        QTest::newRow("no-caracteres") << QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) << QStringLiteral("a");
        // The look ahead for the second half must stop at the end of the text.
        QTest::newRow("alta-al-final") << QStringLiteral("ab") + QChar(0xD83D) << QStringLiteral("ab");
        // The first high surrogate is dropped alone. Skipping the unit after it as well would
        // break the valid pair that follows.
        QTest::newRow("alta-sola-ante-par")
            << QStringLiteral("a") + QChar(0xD83D) + QChar(0xD83D) + QChar(0xDE00) << QStringLiteral("a😀");
        // The low surrogate of a complete pair is used up; the next one has no partner and goes.
        QTest::newRow("baja-sola-tras-par")
            << QStringLiteral("a") + QChar(0xD83D) + QChar(0xDE00) + QChar(0xDE00) << QStringLiteral("a😀");
        QTest::newRow("vacio") << QString() << QString();
    }
    void limpiar()
    {
        QFETCH(QString, texto);
        QFETCH(QString, limpio);
        QCOMPARE(LimpiarTextoXml(texto), limpio);
        // The tree's one-pass form: the same text, in UTF-8.
        QByteArray utf8(3 * texto.size(), '\0');
        // The function fills the caller's buffer and returns the bytes written. Three bytes per
        // UTF-16 unit are enough: "€" is one unit and takes three, "😀" is two units and takes four
        // of its six.
        utf8.truncate(EscribirUtf8Xml(texto, utf8.data()));
        QCOMPARE(utf8, limpio.toUtf8());
    }

    void cortar()
    {
        QCOMPARE(CortarTextoXml(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
        // The limit counts UTF-16 units, and "😀" is two of them. A cut at 3 would leave half a
        // pair, so the result stops at 2; in the next case a limit of 4 takes the pair whole.
        QCOMPARE(CortarTextoXml(QStringLiteral("ab😀"), 3), QStringLiteral("ab"));
        QCOMPARE(CortarTextoXml(QStringLiteral("ab😀c"), 4), QStringLiteral("ab😀"));
        QCOMPARE(CortarTextoXml(QStringLiteral("ab"), 5), QStringLiteral("ab"));
    }

    // Text nodes keep real CR LF pairs; attribute values keep LF, CR and tab
    // as references and come back unchanged.
    void escritor()
    {
        DocumentoXml d;
        NodoXml raiz = d.crearRaiz(QStringLiteral("Raiz"), QStringLiteral("p"), QStringLiteral("urn:prueba"));
        // Declares the prefix that the attribute q:c uses further down; without the declaration
        // the written document would not be namespace-correct.
        DocumentoXml::declararEspacio(raiz, QStringLiteral("q"), QStringLiteral("urn:otro"));
        raiz.fijarAtributo(QStringLiteral("b"), QStringLiteral("1"));
        // A parser turns raw line breaks and tabs in an attribute into blanks, which is why they
        // must be written as references. U+0002 has no valid form in XML 1.0 and is dropped, so it
        // is missing when the value is read back.
        raiz.fijarAtributo(QStringLiteral("a"), QStringLiteral("x\r\ny\tz & < > \" ' ") + QChar(0x02));
        raiz.fijarAtributo(QStringLiteral("q"), QStringLiteral("c"), QStringLiteral("3"));
        // The second value replaces the first and keeps its position: b="2" is written before `a`.
        raiz.fijarAtributo(QStringLiteral("b"), QStringLiteral("2")); // in place
        // The argument is the number of tabs after the CR LF: one before the child, none before
        // the closing tag.
        raiz.agregarSangria(1);
        // Given no prefix, the child takes its parent's namespace and is written as p:Hijo.
        raiz.agregarElemento(QStringLiteral("Hijo"));
        raiz.agregarSangria(0);
        const QByteArray xml = d.escribir();
        QCOMPARE(xml, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<p:Raiz xmlns:p=\"urn:prueba\" xmlns:q=\"urn:otro\" b=\"2\" "
                                 "a=\"x&#13;&#10;y&#9;z &amp; &lt; &gt; &quot; ' \" q:c=\"3\">\r\n\t<p:Hijo/>\r\n"
                                 "</p:Raiz>"));
        const DocumentoXml leido = DocumentoXml::leer(xml);
        QCOMPARE(leido.raiz().atributo(QStringLiteral("a")), QStringLiteral("x\r\ny\tz & < > \" ' "));
    }

    // Neither entities nor the network: an external entity stays unread.
    void lecturaSegura()
    {
        QTemporaryDir dir;
        const QString secreto = dir.filePath(QStringLiteral("secreto.txt"));
        escribir(secreto, "SECRETO");
        // The entity points at a file that exists and can be read, so its text would show up if
        // the parser expanded it.
        const QByteArray xml = "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secreto.toUtf8()
                               + "\">]><r a=\"1\">&e;</r>";
        const DocumentoXml d = DocumentoXml::leer(xml);
        QVERIFY(!d.escribir().contains("SECRETO"));
        const QString hoja = dir.filePath(QStringLiteral("h.xslt"));
        escribir(hoja, kHojaTexto);
        const ResultadoXslt r = TransformarXslt(hoja, xml);
        // The unread entity is no failure. The transformation has to run to its end, or the check
        // on its output would prove nothing.
        QCOMPARE(r.falla, ResultadoXslt::Falla::Ninguna);
        QVERIFY(!r.salida.contains("SECRETO"));
        // Reading a broken document throws, while TransformarXslt reports the same text as
        // Falla::Documento in its result.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, DocumentoXml::leer("<r>"));
    }

    void transformaciones_data()
    {
        QTest::addColumn<QByteArray>("hoja");
        QTest::addColumn<QByteArray>("xml");
        // The enum travels as an int, so the test table needs no metatype declared for it.
        QTest::addColumn<int>("falla");
        QTest::newRow("texto") << kHojaTexto << QByteArray("<r a=\"x&#10;y\">t</r>")
                               << int(ResultadoXslt::Falla::Ninguna);
        QTest::newRow("documento-roto") << kHojaTexto << QByteArray("<r>") << int(ResultadoXslt::Falla::Documento);
        QTest::newRow("hoja-rota") << QByteArray("<xsl:stylesheet") << QByteArray("<r/>")
                                   << int(ResultadoXslt::Falla::HojaEstilo);
        // An include is resolved while the stylesheet compiles, so its refusal counts as a
        // stylesheet failure. document() in the next row is evaluated during the run and counts as
        // a transformation failure.
        QTest::newRow("inclusion-por-red")
            << QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                          "<xsl:include href=\"http://127.0.0.1:9/h.xslt\"/></xsl:stylesheet>")
            << QByteArray("<r/>") << int(ResultadoXslt::Falla::HojaEstilo);
        QTest::newRow("documento-por-red")
            << QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                          "<xsl:template match=\"/\"><xsl:copy-of select=\"document('http://127.0.0.1:9/x')\"/>"
                          "</xsl:template></xsl:stylesheet>")
            << QByteArray("<r/>") << int(ResultadoXslt::Falla::Transformacion);
        // xsl:document asks for a second output file; the run must fail and leave no file behind.
        QTest::newRow("escritura-de-archivo")
            << QByteArray("<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                          "<xsl:template match=\"/\"><xsl:document href=\"escrito.txt\">x</xsl:document>"
                          "</xsl:template></xsl:stylesheet>")
            << QByteArray("<r/>") << int(ResultadoXslt::Falla::Transformacion);
        // A 2.0 stylesheet that uses only 1.0 runs; its notice is no failure.
        QTest::newRow("version-2") << QByteArray(kHojaTexto).replace("version=\"1.0\"", "version=\"2.0\"")
                                   << QByteArray("<r a=\"v\"/>") << int(ResultadoXslt::Falla::Ninguna);
    }
    void transformaciones()
    {
        QFETCH(QByteArray, hoja);
        QFETCH(QByteArray, xml);
        QFETCH(int, falla);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("h.xslt"));
        escribir(ruta, hoja);
        const ResultadoXslt r = TransformarXslt(ruta, xml);
        QCOMPARE(int(r.falla), falla);
        // A relative href could resolve against the stylesheet's folder or the current one, so
        // both places are checked.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("escrito.txt"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("escrito.txt")));
        // The reason of a failure is one line of text, however many messages led to it.
        if (falla != int(ResultadoXslt::Falla::Ninguna))
            QVERIFY(!r.razon.isEmpty() && !r.razon.contains(QLatin1Char('\n')));
        // currentDataTag() returns a char pointer; the QByteArray makes this compare the
        // characters and not the addresses. The &#10; of that row arrives as a real line feed.
        if (QTest::currentDataTag() == QByteArray("texto"))
            QCOMPARE(r.salida, QByteArray("|x\ny|t|"));
    }

    // A stylesheet is compiled once per process: a later change of its file
    // does not reach a running program.
    void hojaCompiladaUnaVez()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("h.xslt"));
        escribir(ruta, kHojaTexto);
        QCOMPARE(TransformarXslt(ruta, "<r a=\"1\"/>").salida, QByteArray("|1||"));
        escribir(ruta, "<roto");
        // "<roto" cannot compile, so this output can come just from the kept stylesheet. The 2
        // shows that the result of the first run is not reused.
        QCOMPARE(TransformarXslt(ruta, "<r a=\"2\"/>").salida, QByteArray("|2||"));
    }
};

VELTRANO_PRUEBA(TstXml)
#include "tst_xml.moc"
