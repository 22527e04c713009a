// What the invoice save keeps of its series between saves (the certificate
// read, the key opened, the password in the clear) holds only while the
// series' rows stand as they were read: a new certificate and key, or a new
// key alone, stored on this connection or on another one between two saves,
// is what the next save seals with or refuses, on both kinds.
#include "../fiscal/escenariofiscal.h"
#include "facturaconlineas.h"
#include "sesionprueba.h"

#include "fiscal/emision/despachoemision.h"
#include "fiscal/instalarfiscal.h"
#include "platform/certificados/certificados.h"
#include "platform/secretos/secretos.h"
#include "platform/xml/documentoxml.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

class TstSerieFactura : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<EscenarioFiscal> m_esc;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    ContextoGuardadoFactura contexto() const { return ContextoFacturaFiscal(bd(), *m_esc); }

    // A CFDI invoice of series 1 for customer 1 saved by the add window.
    ResultadoGuardadoFactura guardar(const QDateTime &fecha)
    {
        FacturaConLineas f;
        f.d = DatosFacturaPrueba(fecha);
        f.d.Cliente = 1;
        f.d.LugarExpedicion = QStringLiteral("GUADALAJARA, JALISCO");
        return GuardarFactura(contexto(), f, true);
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_esc = std::make_unique<EscenarioFiscal>(bd());
        m_esc->seriesSatYCliente();
        OlvidarEmisiones();
        InstalarFiscal();
        for (const char *p : {"P1", "P2"})
            ProductoPrueba(bd(), QString::fromLatin1(p), {{"almacen1", 10}});
    }
    void cleanup()
    {
        OlvidarEmisiones();
        m_esc.reset();
        m_sesion.reset();
    }

    // Two saves on the test certificate, then the change, then a save: a new
    // certificate with its key seals the next invoice (its number, its bytes
    // in the document, a seal its key made); a key of another certificate is
    // refused in the key check's words.
    void serieCambiadaEntreGuardados_data()
    {
        QTest::addColumn<bool>("otraConexion");
        QTest::addColumn<bool>("conCertificado");
        QTest::addColumn<QString>("mensaje");
        const QString ajena = QStringLiteral("La llave privada no corresponde al certificado");
        QTest::newRow("certificado y llave, esta conexión") << false << true << QString();
        QTest::newRow("certificado y llave, otra conexión") << true << true << QString();
        QTest::newRow("llave sola, esta conexión") << false << false << ajena;
        QTest::newRow("llave sola, otra conexión") << true << false << ajena;
    }
    void serieCambiadaEntreGuardados()
    {
        QFETCH(bool, otraConexion);
        QFETCH(bool, conCertificado);
        QFETCH(QString, mensaje);
        const QDateTime sat(QDate(2019, 6, 1), QTime(12, 0, 0));
        for (int i = 0; i < 2; ++i) {
            const ResultadoGuardadoFactura r = guardar(sat.addSecs(i));
            QVERIFY2(r.guardado, r.emision ? qPrintable(r.emision->mensaje) : "sin emisión");
            QCOMPARE(r.emision->comprobante.NoCertificado, QStringLiteral("30001000000300023708"));
        }

        const QString contrasena = QStringLiteral("nueva-1");
        const CertificadoPrueba nuevo = CrearCertificadoPrueba(QStringLiteral("30001000000500000042"), contrasena);
        const BaseDatos otra = otraConexion ? BaseDatos::abrir(bd().destino()) : bd();
        if (conCertificado)
            otra.ejecutar(QStringLiteral("update certificados set certificado = ?, llave = ?, password = ? "
                                         "where numero = 1 and documento = 0"),
                          {nuevo.certificado, nuevo.llave, ProtegerSecreto(contrasena)});
        else
            otra.ejecutar(QStringLiteral("update certificados set llave = ?, password = ? "
                                         "where numero = 1 and documento = 0"),
                          {nuevo.llave, ProtegerSecreto(contrasena)});

        // The new certificate is valid for a year from now; the test one until 2021.
        const QDateTime fecha = conCertificado ? QDateTime(QDate::currentDate().addDays(1), QTime(12, 0, 0))
                                               : sat.addSecs(2);
        const ResultadoGuardadoFactura r = guardar(fecha);
        QVERIFY(r.emision);
        if (!mensaje.isEmpty()) {
            QVERIFY(!r.guardado);
            QCOMPARE(r.emision->mensaje, mensaje);
            return;
        }
        QVERIFY2(r.guardado, qPrintable(r.emision->mensaje));
        const Comprobante &c = r.emision->comprobante;
        QCOMPARE(c.NoCertificado, QStringLiteral("30001000000500000042"));
        QCOMPARE(c.Certificado, QString::fromLatin1(nuevo.certificado.toBase64()));
        QVERIFY(VerificarSelloSha1(nuevo.certificado, c.CadenaOriginal.toUtf8(), c.Sello));
        QVERIFY(!VerificarSelloSha1(CertificadoSat(), c.CadenaOriginal.toUtf8(), c.Sello));
        const DocumentoXml x = DocumentoXml::leer(r.emision->xml);
        QCOMPARE(x.raiz().atributo(QStringLiteral("noCertificado")), QStringLiteral("30001000000500000042"));
        // The file in the certificate folder follows the stored bytes.
        QFile cer(m_esc->c.Cer + QStringLiteral("/serie1-0.cer"));
        QVERIFY(cer.open(QIODevice::ReadOnly));
        QCOMPARE(cer.readAll(), nuevo.certificado);
    }
};

VELTRANO_PRUEBA(TstSerieFactura)
#include "tst_seriefactura.moc"
