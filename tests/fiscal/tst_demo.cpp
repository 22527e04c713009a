// The demo company end to end: its electronic series with the certificate
// the demo preparation makes, and a CFDI and a CFD invoice issued on it
// through a scripted request, sealed and written whole.
#include "empresademo.h"
#include "escenariofiscal.h"

#include "app/inicio/empresa.h"
#include "fiscal/demo/seriesdemo.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/instalarfiscal.h"
#include "platform/esquema/esquema.h"
#include "platform/xml/documentoxml.h"

#include "baseprueba.h"
#include "registropruebas.h"

#include <QProcess>
#include <QtTest>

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
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        CargarEmpresaDemo(bd);
        EscenarioFiscal esc(bd);
        AgregarSeriesElectronicasDemo(bd);
        AgregarSeriesElectronicasDemo(bd); // a second run adds nothing
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from certificados")).toInt(), 4);
        // The company record as the session load reads it.
        esc.e = LeerEmpresa(bd, Empresa{}).empresa;
        QCOMPARE(esc.e.Rfc, QStringLiteral("AAA010101AAA"));

        SolicitudFalsa s = EscenarioFiscal::factura(QDateTime::currentDateTime());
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
        QFile f(r.archivoXml);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        QCOMPARE(xml, r.xml);
        const DocumentoXml d = DocumentoXml::leer(xml);
        const QByteArray certificado = QByteArray::fromBase64(
            d.raiz().atributo(QStringLiteral("certificado")).toLatin1());
        QVERIFY(VerificarSelloSha1(certificado, r.comprobante.CadenaOriginal.toUtf8(),
                                   d.raiz().atributo(QStringLiteral("sello"))));
        QCOMPARE(r.comprobante.NoCertificado, QStringLiteral("30001000000400000001"));
        const QString xsd = QStringLiteral(VELTRANO_DIR_SAT "/www.sat.gob.mx/sitio_internet/cfd/")
                            + (esquema == QLatin1String("CFDI") ? QStringLiteral("3/cfdv32.xsd")
                                                                : QStringLiteral("2/cfdv22.xsd"));
        QProcess p;
        p.start(QStringLiteral("xmllint"), {"--nonet", "--noout", "--schema", xsd, r.archivoXml});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }
};

VELTRANO_PRUEBA(TstDemo)
#include "tst_demo.moc"
