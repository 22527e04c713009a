// The demo company end to end: its electronic series with the certificate
// the demo preparation makes, and a CFDI and a CFD invoice issued on it
// through a scripted request, sealed and written whole.
#include "empresademo.h"
#include "escenariofiscal.h"

#include "app/inicio/empresa.h"
#include "fiscal/demo/seriesdemo.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/instalarfiscal.h"
#include "fiscal/series/revisarllaveprivada.h"
#include "platform/esquema/esquema.h"
#include "platform/xml/documentoxml.h"

#include "baseprueba.h"
#include "permisosprueba.h"
#include "registropruebas.h"

#include <QProcess>
#include <QtTest>

// Issues one invoice on the demo company for each of the two schemes and judges it mainly by the
// written file. A row starts with a new base, loads the company, adds its electronic series and
// then reads the company record into the scenario that gives the emission context. ColocarXml
// writes the verdict of EmitirPorEsquema to disk, and the checks that follow take the attributes,
// the cadena derived by xsltproc, the seal and the schema from that file. The series must exist
// before the request is filled, because its number and letters are read from the base.
class TstDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InstalarFiscal(); }

    void facturasDemo_data()
    {
        QTest::addColumn<QString>("esquema");
        QTest::newRow("cfdi") << "CFDI";
        QTest::newRow("cfd") << "CFD";
    }
    void facturasDemo()
    {
        QFETCH(QString, esquema);
        UmaskHabitual();
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        CargarEmpresaDemo(bd);
        EscenarioFiscal esc(bd);
        AgregarSeriesElectronicasDemo(bd);
        AgregarSeriesElectronicasDemo(bd); // a second run adds nothing
        // The count covers the whole table, so certificates added twice would raise it above four.
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from certificados")).toInt(), 4);
        // A new invoice or credit note opens on the stamped scheme, and the
        // key opens with the password the README gives.
        const QStringList tablas = {QStringLiteral("[folios facturas]"), QStringLiteral("[folios notas]")};
        for (const QString &tabla : tablas)
            QCOMPARE(bd.escalar(QStringLiteral("select esquema from ") + tabla
                                + QStringLiteral(" where predeterminar = '+'"))
                         .toString(),
                     QStringLiteral("CFDI"));
        {
            // RevisarLlavePrivada answers with a text, and the empty one is the pass. The query
            // has no order, so one certificate, whichever comes first, is tried with its key; the
            // enclosing braces end the query before the company is read.
            Consulta c(bd, QStringLiteral("select certificado, llave from certificados"));
            c.ejecutar();
            QVERIFY(c.siguiente());
            QCOMPARE(RevisarLlavePrivada(c.valor(1).toByteArray(), kContrasenaLlaveDemo.toString(),
                                         c.valor(0).toByteArray()),
                     QString());
        }
        // The company record as the session load reads it.
        esc.e = LeerEmpresa(bd, Empresa{}).empresa;
        QCOMPARE(esc.e.Rfc, QStringLiteral("AAA010101AAA"));

        SolicitudFalsa s = EscenarioFiscal::factura(QDateTime::currentDateTime());
        // The request names its series by number, found by scheme; the letters then come from the
        // row of that same number, so the two agree whatever numbers the demo assigned.
        s.v.numeroSerie =
            bd.escalar(QStringLiteral("select numero from [folios facturas] where esquema = ?"), {esquema}).toInt();
        s.v.serie = bd.escalar(QStringLiteral("select serie from [folios facturas] where numero = ?"),
                               {s.v.numeroSerie})
                        .toString();
        s.v.folio = QStringLiteral("1");
        s.v.cliente = QStringLiteral("2");
        const ResultadoEmision r = *EmitirPorEsquema(esquema, esc.contexto(), s, {});
        QVERIFY2(r.aceptado, qPrintable(r.mensaje));
        QCOMPARE(r.receptor->Rfc, QStringLiteral("CVA980312KT4"));
        ColocarXml(r);
        QVERIFY(r.archivoXml.endsWith(QStringLiteral("/1-") + s.v.serie + QStringLiteral(".xml")));
        // The issued file is for its owner only.
        QVERIFY(SoloDelDueno(r.archivoXml));
        QFile f(r.archivoXml);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        QCOMPARE(xml, r.xml);
        // What the file itself states, against what the demo asked for.
        const DocumentoXml d = DocumentoXml::leer(xml);
        QCOMPARE(d.raiz().nombreLocal(), QStringLiteral("Comprobante"));
        QCOMPARE(d.raiz().atributo(QStringLiteral("version")),
                 QString::fromLatin1(esquema == QLatin1String("CFDI") ? "3.2" : "2.2"));
        QCOMPARE(d.raiz().atributo(QStringLiteral("folio")), QStringLiteral("1"));
        QCOMPARE(d.raiz().atributo(QStringLiteral("serie")), s.v.serie);
        QCOMPARE(d.raiz().atributo(QStringLiteral("noCertificado")), QStringLiteral("30001000000400000001"));
        QStringList rfcs;
        for (const NodoXml &n : d.raiz().hijos())
            if (n.nombreLocal() == QLatin1String("Emisor") || n.nombreLocal() == QLatin1String("Receptor"))
                rfcs << n.atributo(QStringLiteral("rfc"));
        // Children come in document order, so this also requires the issuer before the customer
        // and one of each. The extra parentheses keep the macro from splitting at the comma inside
        // the braces.
        QCOMPARE(rfcs, (QStringList{"AAA010101AAA", "CVA980312KT4"}));
        // The cadena the tax authority's own transformation gives for the
        // file is the one the seal was made over.
        const QString hoja = QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd/")
                             + (esquema == QLatin1String("CFDI")
                                    ? QStringLiteral("3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt")
                                    : QStringLiteral("2/cadenaoriginal_2_0/cadenaoriginal_2_2.xslt"));
        // waitForFinished is false when the program cannot start as well as after 60 seconds, so a
        // machine without xsltproc fails here instead of passing with no output.
        QProcess transformacion;
        transformacion.start(QStringLiteral("xsltproc"), {"--nonet", hoja, r.archivoXml});
        QVERIFY(transformacion.waitForFinished(60000));
        QCOMPARE(transformacion.exitCode(), 0);
        const QByteArray cadena = transformacion.readAllStandardOutput();
        QVERIFY(cadena.startsWith("||"));
        QCOMPARE(QString::fromUtf8(cadena), r.comprobante.CadenaOriginal);
        const QByteArray certificado = QByteArray::fromBase64(
            d.raiz().atributo(QStringLiteral("certificado")).toLatin1());
        // The seal is verified over the bytes from xsltproc, with certificate and seal both taken
        // from the file, so this check does not lean on what the program kept in memory.
        QVERIFY(VerificarSelloSha1(certificado, cadena, d.raiz().atributo(QStringLiteral("sello"))));
        QCOMPARE(r.comprobante.NoCertificado, QStringLiteral("30001000000400000001"));
        const QString xsd = QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd/")
                            + (esquema == QLatin1String("CFDI") ? QStringLiteral("3/cfdv32.xsd")
                                                                : QStringLiteral("2/cfdv22.xsd"));
        QProcess p;
        // xmllint exits with a nonzero code when the document breaks the schema; its error text
        // becomes the failure message.
        p.start(QStringLiteral("xmllint"), {"--nonet", "--noout", "--schema", xsd, r.archivoXml});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }
};

// The Q_OBJECT class lives in a .cpp, so the moc output has to be included here, after the class
// is complete.
VELTRANO_PRUEBA(TstDemo)
#include "tst_demo.moc"
