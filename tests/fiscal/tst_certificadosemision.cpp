// The certificate and key of an issue: the tax authority's test certificate
// and certificates made here for each way a certificate or key can be wrong.
#include "escenariofiscal.h"

#include "fiscal/emision/despachoemision.h"
#include "fiscal/instalarfiscal.h"

#include "baseprueba.h"
#include "registropruebas.h"

#include <QProcess>
#include <QtTest>

namespace {

// The two ends of the generated certificate's validity, held in UTC. The end falls at 18:30 rather
// than midnight, so the expected message has to show an afternoon hour.
const QDateTime kDesde(QDate(2020, 1, 1), QTime(0, 0, 0), Qt::UTC);
const QDateTime kHasta(QDate(2024, 1, 1), QTime(18, 30, 0), Qt::UTC);

// Keeps the clock reading and drops the UTC mark: 18:30 UTC becomes 18:30 local, not the same
// instant shifted. The boundary rows therefore use the same digits in whatever time zone the test
// runs.
QDateTime local(const QDateTime &utc)
{
    return QDateTime(utc.date(), utc.time());
}

} // namespace

class TstCertificadosEmision : public QObject
{
    Q_OBJECT

    static const CertificadoGenerado &generado()
    {
        // A function-local static is built on the first call and kept, so certificate and key come
        // from one generation and match in both tests.
        static const CertificadoGenerado g = GenerarCertificadoSello(
            QStringLiteral("AAA010101AAA"), QStringLiteral("EMPRESA DE PRUEBA"), QStringLiteral("00001000000500000001"),
            kDesde, kHasta, QStringLiteral("clave 1"));
        return g;
    }

private Q_SLOTS:
    void initTestCase() { InstalarFiscal(); }

    void casos_data()
    {
        // caso picks the certificate material, fecha is the issue date, and mensaje is the exact
        // text expected; an empty mensaje means the issue must be accepted.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QDateTime>("fecha");
        QTest::addColumn<QString>("mensaje");
        // Spells out kDesde and kHasta as the message shows them: 00:00 reads 12:00:00 am and
        // 18:30 reads 06:30:00 pm. Changing either constant means changing this text too.
        const QString vigencia = QStringLiteral(
            "Certificado válido del 01/ene/2020 12:00:00 am al 01/ene/2024 06:30:00 pm");
        QTest::newRow("sat-dentro") << "sat" << QDateTime(QDate(2019, 6, 1), QTime(10, 0)) << "";
        QTest::newRow("sat-vencido") << "sat" << QDateTime(QDate(2022, 1, 1), QTime(10, 0))
                                     << "Certificado válido del 18/may/2017 03:54:56 am al 18/may/2021 03:54:56 am";
        QTest::newRow("generado-dentro") << "generado" << local(kDesde.addDays(30)) << "";
        QTest::newRow("justo-al-inicio") << "generado" << local(kDesde) << "";
        // Both ends of the validity are inclusive. Midnight of 1 January 2020 is accepted and
        // 23:59:59 the evening before is refused; likewise 18:30:00 passes on the last day and
        // 18:30:01 does not.
        QTest::newRow("segundo-antes") << "generado" << local(kDesde.addSecs(-1)) << vigencia;
        QTest::newRow("justo-al-final") << "generado" << local(kHasta) << "";
        QTest::newRow("segundo-despues") << "generado" << local(kHasta.addSecs(1)) << vigencia;
        QTest::newRow("vencido") << "generado" << local(kHasta.addDays(400)) << vigencia;
        QTest::newRow("aun-no-valido") << "generado" << local(kDesde.addDays(-10)) << vigencia;
        // From here on the date lies one day inside the validity, so the message can only come
        // from the certificate, key or password.
        QTest::newRow("contrasena-equivocada")
            << "contrasena" << local(kDesde.addDays(1)) << "La contraseña de la llave privada no es válida";
        QTest::newRow("archivo-que-no-es-llave")
            << "no-llave" << local(kDesde.addDays(1)) << "La contraseña de la llave privada no es válida";
        QTest::newRow("archivo-que-no-es-certificado")
            << "no-certificado" << local(kDesde.addDays(1)) << "El archivo certificado no es válido";
        QTest::newRow("llave-de-otro-certificado")
            << "otra-llave" << local(kDesde.addDays(1)) << "La llave privada no corresponde al certificado";
    }
    void casos()
    {
        QFETCH(QString, caso);
        QFETCH(QDateTime, fecha);
        QFETCH(QString, mensaje);
        BasePrueba base;
        EscenarioFiscal esc(base.bd());
        // Starts from a matching set, and the branches below replace just the part their row is
        // about. The value "generado" has no branch and keeps the set as it is.
        QByteArray cer = generado().certificado;
        QByteArray key = generado().llave;
        QString contrasena = QStringLiteral("clave 1");
        if (caso == QLatin1String("sat")) {
            cer = CertificadoSat();
            key = LlaveSat();
            contrasena = ContrasenaSat();
        } else if (caso == QLatin1String("contrasena")) {
            contrasena = QStringLiteral("clave 2");
        } else if (caso == QLatin1String("no-llave")) {
            key = "esto no es una llave";
        } else if (caso == QLatin1String("no-certificado")) {
            cer = "esto no es un certificado";
        } else if (caso == QLatin1String("otra-llave")) {
            // Only the key of this second certificate is used. It shares the password "clave 1",
            // so it opens, and what remains wrong is that it does not pair with cer.
            key = GenerarCertificadoSello(QStringLiteral("AAA010101AAA"), QStringLiteral("OTRA"),
                                          QStringLiteral("00001000000500000002"), kDesde, kHasta,
                                          QStringLiteral("clave 1"))
                      .llave;
        }
        esc.serie(false, 1, QStringLiteral("A"), QStringLiteral("CFDI"), cer, key, contrasena);
        esc.cliente(1);
        SolicitudFalsa s = EscenarioFiscal::factura(fecha);
        const ResultadoEmision r = *EmitirPorEsquema(QStringLiteral("CFDI"), esc.contexto(), s, {});
        QCOMPARE(r.mensaje, mensaje);
        if (mensaje.isEmpty()) {
            QCOMPARE(r.comprobante.NoCertificado, caso == QLatin1String("sat")
                                                      ? QStringLiteral("30001000000300023708")
                                                      : QStringLiteral("00001000000500000001"));
            QCOMPARE(QByteArray::fromBase64(r.comprobante.Certificado.toLatin1()), cer);
            // Checked apart from the round trip above, because fromBase64 skips characters outside
            // the alphabet by default and would let a line break through.
            QVERIFY(!r.comprobante.Certificado.contains(QLatin1Char('\n')));
            QVERIFY(VerificarSelloSha1(cer, r.comprobante.CadenaOriginal.toUtf8(), r.comprobante.Sello));
        }
    }

    // The key as the tax authority hands it out: encrypted PKCS#8 under PBES2
    // with triple DES, and a serial that spells the certificate number.
    void formaDelGenerado()
    {
        const DatosCertificado d = LeerCertificado(generado().certificado);
        // Each pair of hexadecimal digits is the ASCII code of one decimal digit: 30 is 0, 31 is 1
        // and 35 is 5. The 40 digits thus spell the 20 of the certificate number.
        QCOMPARE(d.serie, QStringLiteral("3030303031303030303030353030303030303031"));
        QCOMPARE(NumeroCertificado(d.serie), QStringLiteral("00001000000500000001"));
        QCOMPARE(d.validoDesde, kDesde);
        QCOMPARE(d.validoHasta, kHasta);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("k.key"));
        EscribirArchivoPrueba(ruta, generado().llave);
        QProcess p;
        // asn1parse lists the outer structure without needing the password, since the algorithm
        // names stand outside the encrypted part.
        p.start(QStringLiteral("openssl"), {"asn1parse", "-inform", "DER", "-in", ruta});
        QVERIFY(p.waitForFinished());
        const QByteArray salida = p.readAllStandardOutput();
        QVERIFY(salida.contains("PBES2"));
        QVERIFY(salida.contains("des-ede3-cbc"));
        // The pair shows that the password matters: the same bytes open with the right one and
        // stay closed with another.
        QVERIFY(AbrirLlavePrivada(generado().llave, QStringLiteral("clave 1")).abierta());
        QVERIFY(!AbrirLlavePrivada(generado().llave, QStringLiteral("clave 2")).abierta());
    }
};

VELTRANO_PRUEBA(TstCertificadosEmision)
#include "tst_certificadosemision.moc"
