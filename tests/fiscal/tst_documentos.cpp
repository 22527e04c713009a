// The CFDI 3.2 and CFD 2.2 files as written: golden files for the layout, and
// a corpus of awkward documents checked against the tax authority's own
// tools of trade: the cadena equals xsltproc's over the written file, the
// seal verifies with openssl over it, and the file validates against the
// standard's schema.
#include "escenariofiscal.h"
#include "identidadesfiscales.h"

#include "fiscal/documento/addendaaxxa.h"
#include "fiscal/documento/monedadocumento.h"
#include "fiscal/documento/numeroxml.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/instalarfiscal.h"
#include "platform/error.h"
#include "platform/xml/documentoxml.h"

#include "baseprueba.h"
#include "permisosprueba.h"
#include "registropruebas.h"

#include <QProcess>
#include <QtTest>

namespace {

// A fixed date, so that the golden files can match byte for byte on whatever day the tests run.
const QDateTime kFechaDocumentos(QDate(2019, 6, 1), QTime(9, 30, 15));
const QString kSat = QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd");

// What a process left behind. The code stays at -1 unless the process ended normally, so a check
// for 0 also catches a tool that is missing, hung or crashed.
struct Salida
{
    int codigo = -1;
    QByteArray texto;   // standard output
    QByteArray errores; // standard error
};

// Waits up to 60 seconds. A program that cannot start or runs over gives the empty Salida with
// code -1. A crash gives -1 too, since exitCode means nothing after one, but its output is kept
// for the failure message.
Salida ejecutarProceso(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// A file that cannot be opened comes back as empty bytes, so a missing golden file shows up as a
// failed comparison.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Checks issued documents against golden files, worked figures and the outside tools xsltproc,
// openssl and xmllint. The document tests share a path: solicitud fills a request, the test
// changes some of its fields, EmitirPorEsquema issues it, directly or through emitirDoc, and
// aceptado is checked before the bytes are used. The base and the scenario are shared through the
// two members, and init makes them anew before every test row, so a test may change the client or
// the company without affecting the next. The scenario works on the base's connection, so it is
// made after the base and released before it.
class TstDocumentos : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    std::unique_ptr<EscenarioFiscal> m_esc;

    // Issues the request and unwraps the answer. An empty optional means that no routine answers
    // for the scheme, and qFatal then ends the whole run, since that is a set-up mistake and not a
    // test result. A refused document does come back, so the caller has to check aceptado.
    ResultadoEmision emitirDoc(SolicitudFalsa &s, const QString &esquema, const QString &texto = {})
    {
        const std::optional<ResultadoEmision> r = EmitirPorEsquema(esquema, m_esc->contexto(), s, texto);
        if (!r)
            qFatal("sin rutina");
        return *r;
    }

    // Builds the request on the fixed date and keeps series number, letters and key in step. Folio
    // 5 with series A gives the key 5-A; an empty series gives plain 5, with no dash. The scheme
    // picks series 1 for CFDI and 2 for anything else, which has to fit the series set up in init.
    SolicitudFalsa solicitud(bool nota, const QString &esquema, const QString &serie = QStringLiteral("A"))
    {
        SolicitudFalsa s = nota ? EscenarioFiscal::nota(kFechaDocumentos) : EscenarioFiscal::factura(kFechaDocumentos);
        s.v.numeroSerie = esquema == QLatin1String("CFDI") ? 1 : 2;
        s.v.serie = serie;
        s.v.clave = serie.isEmpty() ? s.v.folio : s.v.folio + QLatin1Char('-') + serie;
        return s;
    }

private Q_SLOTS:
    void initTestCase() { InstalarFiscal(); }

    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        m_esc = std::make_unique<EscenarioFiscal>(m_base->bd());
        m_esc->seriesSatYCliente();
        m_esc->e.ExpedidoEnCalle = QStringLiteral("AV. VALLARTA");
        m_esc->e.ExpedidoEnNoExterior = QStringLiteral("500");
        m_esc->e.ExpedidoEnMunicipio = QStringLiteral("ZAPOPAN");
        m_esc->e.ExpedidoEnEstado = QStringLiteral("JALISCO");
        m_esc->e.ExpedidoEnPais = QStringLiteral("MÉXICO");
        m_esc->e.ExpedidoEnCodigoPostal = QStringLiteral("45110");
    }
    // Releases the scenario before the base it uses. The addenda hook belongs to neither object,
    // so it has to be cleared here; otherwise the one set by the AXXA case would stay in force for
    // later tests. Qt calls this after a failed row too.
    void cleanup()
    {
        FijarGanchoAddendaAxxa({});
        m_esc.reset();
        m_base.reset();
    }

    void dorados_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("cfdi-factura-retenciones-expedidoen") << "cfdi-factura"
                                                             << "5-A.xml";
        QTest::newRow("cfdi-factura-sin-serie") << "cfdi-sin-serie"
                                                << "5.xml";
        QTest::newRow("cfdi-nota") << "cfdi-nota"
                                   << "5-A.xml";
        QTest::newRow("cfd-nota") << "cfd-nota"
                                  << "5-A.xml";
        QTest::newRow("cfd-factura-addenda") << "cfd-axxa"
                                             << "5-A.xml";
    }
    void dorados()
    {
        QFETCH(QString, caso);
        QFETCH(QString, archivo);
        const bool nota = caso.endsWith(QLatin1String("-nota"));
        const QString esquema = caso.startsWith(QLatin1String("cfdi")) ? QStringLiteral("CFDI") : QStringLiteral("CFD");
        SolicitudFalsa s = solicitud(nota, esquema, caso == QLatin1String("cfdi-sin-serie") ? QString() : "A");
        if (caso == QLatin1String("cfdi-factura")) {
            s.v.lineas.append(LineaFactura("SRV-2", "SERVICIO DE INSTALACIÓN", "SERV", 1, 1000, 16, 100));
            s.v.retencionIsr = QStringLiteral("90");
            s.v.retencionIva = QStringLiteral("96");
            s.v.retencionCed = QStringLiteral("18");
            s.v.motivoDescuento = QStringLiteral("PRONTO PAGO");
        }
        if (caso == QLatin1String("cfd-axxa")) {
            s.v.addendaCliente = QStringLiteral("AXXA");
            // A small hook takes the place of the addenda routine, and the element it adds carries
            // just the key it was given. The golden file then shows that the hook ran, which key
            // it got and where in the document its element lands.
            FijarGanchoAddendaAxxa([](const BaseDatos &, const QString &clave, NodoXml &raiz) {
                raiz.agregarElemento(QStringLiteral("Addenda")).fijarAtributo(QStringLiteral("factura"), clave);
            });
        }
        const ResultadoEmision r = emitirDoc(s, esquema);
        QVERIFY2(r.aceptado, qPrintable(r.mensaje));
        QCOMPARE(QFileInfo(r.archivoXml).fileName(), archivo);
        QVERIFY(!r.xml.contains("&#13;"));
        QVERIFY(r.xml.contains("\r\n\t"));
        const QString dorado = QStringLiteral(VELTRANO_DIR_PRUEBAS "/data/fiscal/") + caso + QStringLiteral(".xml");
        // With the variable set, the golden file is written from the output just made, so the
        // comparison below then holds by itself and the new file has to be read over by hand.
        if (qEnvironmentVariableIsSet("VELTRANO_REGENERAR_DORADOS"))
            EscribirArchivoPrueba(dorado, r.xml);
        QCOMPARE(r.xml, leer(dorado));

        // The save's way: the document made on its own thread while the
        // caller writes, then completed; the same document, seal and file (a
        // document with an addenda is made at once).
        ContextoEmision aparte = m_esc->contexto();
        aparte.documentoAparte = true;
        std::optional<ResultadoEmision> a = EmitirPorEsquema(esquema, aparte, s, {});
        QVERIFY(a && a->aceptado);
        // Pending and empty go together: until CompletarEmision the verdict is accepted but has no
        // bytes, unless the addenda made the document come at once. Completing must therefore also
        // cope with a verdict that has nothing pending.
        QCOMPARE(a->documentoPendiente.valid(), caso != QLatin1String("cfd-axxa"));
        QCOMPARE(a->xml.isEmpty(), a->documentoPendiente.valid());
        CompletarEmision(*a);
        QVERIFY2(a->aceptado, qPrintable(a->mensaje));
        QVERIFY(!a->documentoPendiente.valid());
        QCOMPARE(a->xml, r.xml);
        // The two seals can be compared as text because the signing has no random part: the same
        // cadena and key give the same seal.
        QCOMPARE(a->comprobante.Sello, r.comprobante.Sello);
        QCOMPARE(a->comprobante.CadenaOriginal, r.comprobante.CadenaOriginal);
        QCOMPARE(a->archivoXml, r.archivoXml);
        QVERIFY(a->documento);
    }

    // NumeroXml keeps fifteen significant digits, drops trailing zeros and writes no exponent.
    // Thus 0.1 + 0.2, a double slightly above 0.3, comes out as 0.3, and 123456789.123456789 keeps
    // nine digits before the point and six after, the last rounded up to 7. A negative zero loses
    // its sign.
    void numeros_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("entero") << 16.0 << "16";
        QTest::newRow("medio") << 1160.5 << "1160.5";
        QTest::newRow("cero") << 0.0 << "0";
        QTest::newRow("cero-negativo") << -0.0 << "0";
        QTest::newRow("suma-binaria") << 0.1 + 0.2 << "0.3";
        QTest::newRow("quince-cifras") << 123456789.123456789 << "123456789.123457";
        QTest::newRow("sin-exponente-grande") << 1e20 << "100000000000000000000";
        QTest::newRow("sin-exponente-chico") << 1e-7 << "0.0000001";
        QTest::newRow("negativo") << -953.33 << "-953.33";
    }
    void numeros()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(NumeroXml(valor), texto);
    }

    // Every figure of a document as exact decimal text, rounded to its
    // decimals by the one rounding routine.
    void decimales_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("texto");
        // The eleven prices of one invoice added as doubles: 86489731.57090005.
        double suma = 0;
        for (double precio : {86419753.0875, 139.93, 1524.1481, 43209.8762, 333.333, 9.995, 66.6333, 12345.6666, 0.5002,
                              2.7344, 12345.6666})
            suma += precio;
        QTest::newRow("suma-con-ruido") << suma << 4 << "86489731.5709";
        QTest::newRow("entero") << 1160.0 << 4 << "1160";
        // 12.125 and 12.375 are exact in binary, so they are true ties and show the rule: the last
        // digit kept becomes even, giving 12.12 and 12.38.
        QTest::newRow("mitad-al-par") << 12.125 << 2 << "12.12";
        QTest::newRow("mitad-al-par-arriba") << 12.375 << 2 << "12.38";
        QTest::newRow("negativo") << -953.33 << 2 << "-953.33";
        // The value rounds to zero, and the sign must go with the digits: the text is 0 and not
        // -0.
        QTest::newRow("negativo-a-cero") << -0.001 << 2 << "0";
        QTest::newRow("diez-mil-millones") << 9999999999.9999 << 4 << "9999999999.9999";
        QTest::newRow("cantidad-ocho-decimales") << 1.23456789 << 8 << "1.23456789";
        QTest::newRow("chico") << 0.0001 << 4 << "0.0001";
    }
    void decimales()
    {
        QFETCH(double, valor);
        QFETCH(int, decimales);
        QFETCH(QString, texto);
        QCOMPARE(TextoDecimal(valor, decimales), texto);
    }

    // A peso document states its lines' amounts; one in another currency
    // converts each line once and derives every sum from the converted,
    // rounded figures, so the document adds up in its currency.
    void moneda()
    {
        // Each line is 100.3 with 16.048 of tax, which is 16 per cent. Neither amount divides
        // evenly by 3, so rounding and adding in the wrong order shows in the sums.
        Comprobante c;
        c.Moneda = QStringLiteral("USD");
        c.TipoCambio = QStringLiteral("3.0000");
        for (int i = 0; i < 2; ++i) {
            c.Conceptos.append({QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("PZA"), 1, 100.3, 100.3});
            c.Partidas.append({100.3, 0, 16.048});
        }
        // Converted as sums: 200.6 / 3 = 66.87, which the two concepts of
        // 33.43 do not add up to.
        const MonedaDocumento dolares(c, true);
        // 100.3 / 3 is 33.4333: the amount is rounded to two decimals and the unit price to four.
        // Two amounts of 33.43 give 66.86. The tax is 5.3493 a line, rounded to 5.35, so 10.70 for
        // both, written 10.7. The total adds these rounded figures: 77.56.
        QCOMPARE(dolares.conceptos().at(0).importe, QStringLiteral("33.43"));
        QCOMPARE(dolares.conceptos().at(0).valorUnitario, QStringLiteral("33.4333"));
        QCOMPARE(dolares.subTotal(), QStringLiteral("66.86"));
        QCOMPARE(dolares.totalTrasladados(), QStringLiteral("10.7"));
        QCOMPARE(dolares.total(), QStringLiteral("77.56"));

        // Three retentions at 20 pesos the dollar: 2999.03 + 3198.98 + 599.81,
        // whose total is 6797.82 (converting their peso sum gives 6797.83).
        c.TipoCambio = QStringLiteral("20.0000");
        c.RetencionIsr = 59980.62;
        c.RetencionIva = 63979.66;
        c.RetencionCed = 11996.26;
        const MonedaDocumento retenciones(c, true);
        QCOMPARE(retenciones.retenciones().size(), 3);
        QCOMPARE(retenciones.retenciones().at(0).importe, QStringLiteral("2999.03"));
        QCOMPARE(retenciones.retenciones().at(1).importe, QStringLiteral("3198.98"));
        QCOMPARE(retenciones.retenciones().at(2).importe, QStringLiteral("599.81"));
        QCOMPARE(retenciones.retenciones().at(2).impuesto, QStringLiteral("ISR"));
        QCOMPARE(retenciones.totalRetenidos(), QStringLiteral("6797.82"));
        // A credit note states none.
        QVERIFY(MonedaDocumento(c, false).retenciones().isEmpty());

        // Pesos: the lines' four decimals, the retentions as typed.
        c.Moneda = QStringLiteral("MXN");
        // The rate is still 20 here and must have no effect on a peso document. The retentions
        // exceed the lines, so the total is 200.6 + 32.096 - 135956.54 = -135723.844: it is stated
        // as it comes, not held at zero.
        const MonedaDocumento pesos(c, true);
        QCOMPARE(pesos.subTotal(), QStringLiteral("200.6"));
        QCOMPARE(pesos.totalTrasladados(), QStringLiteral("32.096"));
        QCOMPARE(pesos.totalRetenidos(), QStringLiteral("135956.54"));
        QCOMPARE(pesos.total(), QStringLiteral("-135723.844"));

        c.Moneda = QStringLiteral("USD");
        c.TipoCambio = QStringLiteral("0");
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, MonedaDocumento(c, true));
    }

    // Large amounts of four decimals add up without binary noise: the
    // invoice of eleven lines states its subtotal exactly and validates.
    void sumaExacta()
    {
        SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"));
        s.v.lineas.clear();
        for (const char *precio : {"86419753.0875", "139.93", "1524.1481", "43209.8762", "333.333", "9.995", "66.6333",
                                   "12345.6666", "0.5002", "2.7344", "12345.6666"}) {
            // The cells as the grid shows them: the price and amount in full.
            QStringList linea = LineaFactura(QStringLiteral("P"), QStringLiteral("PRODUCTO"), QStringLiteral("PZA"), 1,
                                             1, 0);
            // LineaFactura takes its price as a number, so the line is made with 1 and these cells
            // are then overwritten with the exact text. The quantity is 1, so price and amount are
            // equal and one text serves all four cells.
            for (int columna : {5, 6, 9, 12})
                linea[columna] = QLatin1String(precio);
            s.v.lineas.append(linea);
        }
        const ResultadoEmision r = emitirDoc(s, QStringLiteral("CFDI"));
        QVERIFY2(r.aceptado, qPrintable(r.mensaje));
        const DocumentoXml leido = DocumentoXml::leer(r.xml);
        QCOMPARE(leido.raiz().atributo(QStringLiteral("subTotal")), QStringLiteral("86489731.5709"));
        QCOMPARE(RevisarIdentidadesFiscales(r.xml), QString());
    }

    // The subtotal is the concepts' amounts before the discount, whatever
    // builds the document: the issue, the stamping rebuild and the
    // regeneration (their cases in their own tests) state it alike.
    void subtotalAntesDelDescuento()
    {
        SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"));
        // The standard request already has a line worth 25. With this one of 1000 less 100, the
        // amounts make 1025, the net 925, the tax at 16 per cent 148, and the total 925 + 148 =
        // 1073.
        s.v.lineas.append(LineaFactura("SRV-2", "SERVICIO", "SERV", 1, 1000, 16, 100));
        s.v.motivoDescuento = QStringLiteral("PRONTO PAGO");
        const ResultadoEmision r = emitirDoc(s, QStringLiteral("CFDI"));
        QVERIFY2(r.aceptado, qPrintable(r.mensaje));
        const DocumentoXml leido = DocumentoXml::leer(r.xml);
        const NodoXml raiz = leido.raiz();
        QCOMPARE(raiz.atributo(QStringLiteral("subTotal")), QStringLiteral("1025"));
        QCOMPARE(raiz.atributo(QStringLiteral("descuento")), QStringLiteral("100"));
        QCOMPARE(raiz.atributo(QStringLiteral("total")), QStringLiteral("1073"));
        QCOMPARE(RevisarIdentidadesFiscales(r.xml), QString());
        // The record keeps the stored meaning: the lines net of the discount.
        QCOMPARE(r.comprobante.SubTotal, QStringLiteral("925"));
    }

    // Five awkward rows for each scheme and kind, twenty in all. They vary the first line's
    // description, the single text, the currency, the retentions and the discount, and exactitud
    // puts them all through the same outside checks.
    void exactitud_data()
    {
        QTest::addColumn<bool>("nota");
        QTest::addColumn<QString>("esquema");
        QTest::addColumn<QString>("descripcion"); // of the line
        QTest::addColumn<QString>("texto");       // the single concept's
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<bool>("retenciones");
        QTest::addColumn<bool>("descuento");
        const QString raros = QStringLiteral(
            "Acentos ÁÉÍÓÚÜ ñ Ñ & < > \" comillas 'apóstrofo' \r\nCR LF y\nLF solo\ttab");
        // 253 letters and the emoji's two UTF-16 units make exactly 255, so the surrogate pair
        // lies right against the length limit with more text behind it.
        const QString largo = QString(253, QLatin1Char('x')) + QStringLiteral("😀 y más texto después del corte");
        // Neither U+0001 nor a lone surrogate may stand in XML 1.0, so the file can be read back
        // only if the writer deals with both.
        const QString control = QStringLiteral("con control ") + QChar(0x01) + QChar(0xD800) + QStringLiteral(" fin");
        const QStringList esquemas = {QStringLiteral("CFDI"), QStringLiteral("CFD")};
        for (const QString &esquema : esquemas) {
            for (int nota = 0; nota < 2; ++nota) {
                const QString n = esquema + (nota ? QStringLiteral("-nota-") : QStringLiteral("-factura-"));
                QTest::newRow(qPrintable(n + "caracteres")) << bool(nota) << esquema << raros << ""
                                                            << "MXN" << false << false;
                QTest::newRow(qPrintable(n + "largo")) << bool(nota) << esquema << largo << ""
                                                       << "MXN" << false << true;
                QTest::newRow(qPrintable(n + "concepto-unico"))
                    << bool(nota) << esquema << "LINEA" << raros + largo << "MXN" << false << false;
                // Retentions go on invoices alone, hence !nota. The discount flag has no effect on
                // a credit note, whose second line is built without one.
                QTest::newRow(qPrintable(n + "dolares")) << bool(nota) << esquema << control << ""
                                                         << "USD" << !nota << true;
                QTest::newRow(qPrintable(n + "retenciones")) << bool(nota) << esquema << "TUERCA"
                                                             << ""
                                                             << "MXN" << !nota << false;
            }
        }
    }
    // Writes a document full of awkward text and lets xsltproc, openssl and xmllint judge the
    // file. The order matters: the cadena that xsltproc derives is also the data openssl verifies,
    // and the public key must be extracted before the seal can be checked.
    void exactitud()
    {
        QFETCH(bool, nota);
        QFETCH(QString, esquema);
        QFETCH(QString, descripcion);
        QFETCH(QString, texto);
        QFETCH(QString, moneda);
        QFETCH(bool, retenciones);
        QFETCH(bool, descuento);
        m_base->bd().ejecutar(QStringLiteral("update clientes set nombre = ? where numero = 1"),
                              {QStringLiteral("O'REILLY & \"HIJOS\" <S.A.> Ñandú\r\n")});
        SolicitudFalsa s = solicitud(nota, esquema);
        s.v.lineas.first()[nota ? 4 : 2] = descripcion;
        if (nota)
            s.v.lineas.append(LineaNota("5-A", "CLAVO", "CLAVO 2\"", "KG", 1.5, 33.3333));
        else
            s.v.lineas.append(LineaFactura("CLAVO", "CLAVO 2\"", "KG", 1.5, 33.3333, 16, descuento ? 5 : 0));
        s.v.moneda = moneda;
        // Chosen above the 19 used in the check of the foreign total: a total converted at 19.6543
        // falls below pesos / 19, an unconverted one does not. Peso rows carry the rate too.
        s.v.tipoCambio = QStringLiteral("19.6543");
        if (retenciones) {
            s.v.retencionIsr = QStringLiteral("2.5");
            s.v.retencionIva = QStringLiteral("2.67");
        }
        s.v.motivoDescuento = QStringLiteral("Descuento & \"promoción\"");
        const ResultadoEmision r = emitirDoc(s, esquema, texto);
        QVERIFY2(r.aceptado, qPrintable(r.mensaje));
        QVERIFY(!r.xml.contains("&#13;\r\n"));

        QTemporaryDir dir;
        ResultadoEmision colocado = r;
        colocado.archivoXml = dir.filePath(QStringLiteral("documento.xml"));
        ColocarXml(colocado);
        const QString xml = colocado.archivoXml;
        const bool cfdi = esquema == QLatin1String("CFDI");

        const QString hoja = cfdi ? kSat + QStringLiteral("/3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt")
                                  : kSat + QStringLiteral("/2/cadenaoriginal_2_0/cadenaoriginal_2_2.xslt");
        const Salida cadena = ejecutarProceso(QStringLiteral("xsltproc"), {QStringLiteral("--nonet"), hoja, xml});
        QCOMPARE(cadena.codigo, 0);
        QCOMPARE(QString::fromUtf8(cadena.texto), r.comprobante.CadenaOriginal);

        const QString cer = dir.filePath(QStringLiteral("c.cer"));
        const QString pub = dir.filePath(QStringLiteral("pub.pem"));
        const QString firma = dir.filePath(QStringLiteral("firma.bin"));
        const QString datos = dir.filePath(QStringLiteral("cadena.txt"));
        // openssl reads files, so its inputs are laid out here: the certificate from the verdict,
        // the seal read back from the written document, and the cadena in the very bytes xsltproc
        // gave.
        EscribirArchivoPrueba(cer, QByteArray::fromBase64(r.comprobante.Certificado.toLatin1()));
        EscribirArchivoPrueba(datos, cadena.texto);
        const DocumentoXml leido = DocumentoXml::leer(leer(xml));
        EscribirArchivoPrueba(firma, QByteArray::fromBase64(leido.raiz().atributo(QStringLiteral("sello")).toLatin1()));
        QCOMPARE(ejecutarProceso(QStringLiteral("openssl"),
                                 {"x509", "-inform", "DER", "-in", cer, "-pubkey", "-noout", "-out", pub})
                     .codigo,
                 0);
        const Salida verifica = ejecutarProceso(QStringLiteral("openssl"),
                                                {"dgst", "-sha1", "-verify", pub, "-signature", firma, datos});
        QVERIFY2(verifica.codigo == 0, QByteArray(verifica.texto + verifica.errores).constData());

        const QString xsd = cfdi ? kSat + QStringLiteral("/3/cfdv32.xsd") : kSat + QStringLiteral("/2/cfdv22.xsd");
        const Salida valida = ejecutarProceso(QStringLiteral("xmllint"), {"--nonet", "--noout", "--schema", xsd, xml});
        QVERIFY2(valida.codigo == 0, valida.errores.constData());
        QCOMPARE(RevisarIdentidadesFiscales(leer(xml)), QString());

        // What the file states in a foreign currency: the stored pesos by the rate.
        if (moneda != QLatin1String("MXN"))
            QVERIFY(leido.raiz().atributo(QStringLiteral("total")).toDouble() < r.comprobante.Total.toDouble() / 19);
        // The description: line breaks of CR LF pairs gone, at most 255 units,
        // never half a surrogate pair.
        for (const NodoXml &hijo : leido.raiz().hijos()) {
            if (hijo.nombreLocal() != QLatin1String("Conceptos"))
                continue;
            for (const NodoXml &k : hijo.hijos()) {
                const QString d = k.atributo(QStringLiteral("descripcion"));
                QVERIFY(d.size() <= 255);
                QVERIFY(!d.contains(QStringLiteral("\r\n")));
                // back() needs a string that is not empty, hence the first test. A high surrogate
                // at the end would mean the cut fell inside a pair.
                QVERIFY(d.isEmpty() || !d.back().isHighSurrogate());
            }
        }
    }

    // The issued file is put in place whole and private: an older file of
    // the name replaced, no temporary left beside it, a folder that cannot
    // take it refused with the file's name and nothing left there.
    // A save that fails while its document is made aside drops the verdict
    // unfinished: the file written aside does not stay. (The documents' one
    // thread runs them in turn, so the second one done means the first one
    // done and dropped.)
    void documentoApartoSinCompletar()
    {
        ContextoEmision ctx = m_esc->contexto();
        ctx.documentoAparte = true;
        {
            // The inner braces destroy the verdict before anyone completes it, which is how a
            // failed save would drop it.
            SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"));
            const std::optional<ResultadoEmision> a = EmitirPorEsquema(QStringLiteral("CFDI"), ctx, s, {});
            QVERIFY(a && a->aceptado && a->documentoPendiente.valid());
        }
        // Series B gives another file name, 5-B.xml instead of 5-A.xml, so a leftover of the
        // dropped document would show in the listing and not be overwritten.
        SolicitudFalsa s = solicitud(false, QStringLiteral("CFDI"), QStringLiteral("B"));
        std::optional<ResultadoEmision> b = EmitirPorEsquema(QStringLiteral("CFDI"), ctx, s, {});
        QVERIFY(b && b->aceptado);
        CompletarEmision(*b);
        QVERIFY2(b->aceptado, qPrintable(b->mensaje));
        ColocarXml(*b);
        QCOMPARE(QDir(m_esc->c.Xml).entryList(QDir::Files), QStringList{QFileInfo(b->archivoXml).fileName()});
    }

    void colocarXml()
    {
        UmaskHabitual();
        QTemporaryDir dir;
        ResultadoEmision r;
        r.archivoXml = dir.filePath(QStringLiteral("7-A.xml"));
        EscribirArchivoPrueba(r.archivoXml, QByteArrayLiteral("<viejo/>"));
        r.xml = QByteArrayLiteral("<nuevo/>");
        ColocarXml(r);
        QCOMPARE(leer(r.archivoXml), r.xml);
        QVERIFY(SoloDelDueno(r.archivoXml));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("7-A.xml")});

        // The folder no-hay does not exist, so writing has to fail. The exception is caught by
        // hand because its text is checked as well as its type.
        r.archivoXml = dir.filePath(QStringLiteral("no-hay/8-A.xml"));
        try {
            ColocarXml(r);
            QFAIL("se esperaba un error");
        } catch (const ErrorVeltrano &e) {
            QVERIFY2(e.descripcion().startsWith(QStringLiteral("No se puede escribir el archivo ") + r.archivoXml),
                     qPrintable(e.descripcion()));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("7-A.xml")});

        // Written aside before the commit: placed by its name alone; a
        // verdict whose bytes changed meanwhile writes its own; one never
        // placed leaves nothing behind.
        const auto archivos = [&] { return QDir(dir.path()).entryList(QDir::Files); };
        r.archivoXml = dir.filePath(QStringLiteral("9-A.xml"));
        r.xml = QByteArrayLiteral("<aparte/>");
        // PrepararXml writes the bytes under a temporary name in the target's own folder, so two
        // files are there until ColocarXml puts the second in place.
        r.preparado = PrepararXml(r.archivoXml, r.xml);
        QVERIFY(r.preparado);
        QCOMPARE(archivos().size(), 2);
        QVERIFY(SoloDelDueno(QString::fromLocal8Bit(r.preparado->temporal)));
        ColocarXml(r);
        QCOMPARE(leer(r.archivoXml), QByteArrayLiteral("<aparte/>"));
        QVERIFY(SoloDelDueno(r.archivoXml));
        r.preparado.reset();
        QCOMPARE(archivos(), (QStringList{QStringLiteral("7-A.xml"), QStringLiteral("9-A.xml")}));

        // The prepared bytes differ from r.xml, and r.xml wins; the outdated temporary must be
        // gone once the prepared object is dropped.
        r.preparado = PrepararXml(r.archivoXml, QByteArrayLiteral("<viejo/>"));
        r.xml = QByteArrayLiteral("<otro/>");
        ColocarXml(r);
        QCOMPARE(leer(r.archivoXml), QByteArrayLiteral("<otro/>"));
        r.preparado.reset();
        QCOMPARE(archivos(), (QStringList{QStringLiteral("7-A.xml"), QStringLiteral("9-A.xml")}));

        // The result is a temporary object that dies at the end of this statement, and its file
        // with it, so the next listing must not show it.
        QVERIFY(PrepararXml(dir.filePath(QStringLiteral("10-A.xml")), QByteArrayLiteral("<sin-guardar/>")));
        QCOMPARE(archivos(), (QStringList{QStringLiteral("7-A.xml"), QStringLiteral("9-A.xml")}));
        // A folder that cannot be written gives an empty result here, where ColocarXml throws.
        QVERIFY(!PrepararXml(dir.filePath(QStringLiteral("no-hay/11-A.xml")), QByteArrayLiteral("<x/>")));
    }
};

VELTRANO_PRUEBA(TstDocumentos)
#include "tst_documentos.moc"
