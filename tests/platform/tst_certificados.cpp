// The seal certificate and key wrapper: the tax authority's public test
// certificate and certificates made here, right and wrong passwords, and a
// key that belongs to another certificate.
#include "platform/certificados/certificados.h"
#include "platform/error.h"

#include "certificadosprueba.h"
#include "registropruebas.h"

#include <QtTest>

class TstCertificados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void certificadoSat()
    {
        const DatosCertificado d = LeerCertificado(CertificadoSat());
        QCOMPARE(d.serie.size(), 40);
        QCOMPARE(NumeroCertificado(d.serie), QStringLiteral("30001000000300023708"));
        QCOMPARE(d.validoDesde.date(), QDate(2017, 5, 18));
        QCOMPARE(d.validoHasta.date(), QDate(2021, 5, 18));
        QVERIFY(AbrirLlave(LlaveSat(), ContrasenaSat()));
        QVERIFY(LlaveCorrespondeACertificado(LlaveSat(), ContrasenaSat(), CertificadoSat()));
    }

    void numeroCertificado_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("numero");
        QTest::newRow("veinte-digitos") << "3230303031303030303030333030303232323334"
                                        << "20001000000300022234";
        QTest::newRow("impar") << "ABCDE"
                               << "BD";
        QTest::newRow("vacio") << ""
                               << "";
    }
    void numeroCertificado()
    {
        QFETCH(QString, serie);
        QFETCH(QString, numero);
        QCOMPARE(NumeroCertificado(serie), numero);
    }

    void certificadoGenerado()
    {
        const CertificadoPrueba c = CrearCertificadoPrueba(QStringLiteral("00001000000412345678"),
                                                           QStringLiteral("x1"));
        const DatosCertificado d = LeerCertificado(c.certificado);
        QCOMPARE(NumeroCertificado(d.serie), QStringLiteral("00001000000412345678"));
        QVERIFY(d.validoDesde < d.validoHasta);
        QCOMPARE(d.validoDesde.daysTo(d.validoHasta), 365);
    }

    void llaves_data()
    {
        QTest::addColumn<QString>("contrasena");
        QTest::addColumn<bool>("deOtro");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<bool>("corresponde");
        QTest::newRow("correcta") << "Secreta 1" << false << true << true;
        QTest::newRow("equivocada") << "Secreta 2" << false << false << false;
        QTest::newRow("vacia") << "" << false << false << false;
        QTest::newRow("de-otro-certificado") << "Secreta 1" << true << true << false;
    }
    void llaves()
    {
        QFETCH(QString, contrasena);
        QFETCH(bool, deOtro);
        QFETCH(bool, abre);
        QFETCH(bool, corresponde);
        const CertificadoPrueba propio = CrearCertificadoPrueba(QStringLiteral("1"), QStringLiteral("Secreta 1"));
        const CertificadoPrueba otro = CrearCertificadoPrueba(QStringLiteral("2"), QStringLiteral("Secreta 1"));
        const QByteArray llave = deOtro ? otro.llave : propio.llave;
        QCOMPARE(AbrirLlave(llave, contrasena), abre);
        QCOMPARE(LlaveCorrespondeACertificado(llave, contrasena, propio.certificado), corresponde);
    }

    // Every seal of a key starts from the one signing context made for it:
    // seals of two keys taken in turns each verify with their own
    // certificate, and the same text gives the same seal again (PKCS#1 v1.5
    // is deterministic), the empty text too.
    void sellosSeguidos()
    {
        const CertificadoPrueba otro = CrearCertificadoPrueba(QStringLiteral("3"), QStringLiteral("Secreta 3"));
        const LlavePrivada sat = AbrirLlavePrivada(LlaveSat(), ContrasenaSat());
        const LlavePrivada suya = AbrirLlavePrivada(otro.llave, QStringLiteral("Secreta 3"));
        QVERIFY(sat.abierta() && suya.abierta());
        const QList<QByteArray> textos{"||3.2|A|1||", "", "||3.2|A|2||"};
        QStringList primeros;
        for (int vuelta = 0; vuelta < 2; ++vuelta)
            for (qsizetype i = 0; i < textos.size(); ++i) {
                const QString sello = SellarSha1(sat, textos.at(i));
                QVERIFY(VerificarSelloSha1(CertificadoSat(), textos.at(i), sello));
                QVERIFY(VerificarSelloSha1(otro.certificado, textos.at(i), SellarSha1(suya, textos.at(i))));
                QVERIFY(!VerificarSelloSha1(otro.certificado, textos.at(i), sello));
                if (vuelta == 0)
                    primeros << sello;
                else
                    QCOMPARE(sello, primeros.at(i));
            }
        QCOMPARE(SellarSha1(AbrirLlavePrivada(LlaveSat(), ContrasenaSat()), textos.first()), primeros.first());
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, SellarSha1(LlavePrivada(), textos.first()));
    }

    void bytesQueNoSonCertificado()
    {
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, LeerCertificado(QByteArray("no soy un certificado")));
        QVERIFY(!AbrirLlave(QByteArray("basura"), QStringLiteral("x")));
        QVERIFY(!AbrirLlave(QByteArray(), QStringLiteral("x")));
        QVERIFY(!LlaveCorrespondeACertificado(LlaveSat(), ContrasenaSat(), QByteArray("basura")));
    }
};

VELTRANO_PRUEBA(TstCertificados)
#include "tst_certificados.moc"
