// The routines that write a number into a box or a cell write it as plain
// decimals at every magnitude, so that the tolerant reading of the text gives
// the same number back: an exponent ("1e+16") would read as another (116).
#include "catalogs/clientes/convenioscliente.h"
#include "catalogs/herramientas/tallas.h"
#include "catalogs/marcas/utilidadesmarca.h"
#include "common/texto/texto.h"
#include "pos/configuraciontpv/guardadoconfiguraciontpv.h"
#include "sales/facturas/reglasfacturas.h"

#include "registropruebas.h"

#include <QtTest>

class TstCifrasLlanas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void magnitudes_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1e15") << 1e15 << "1000000000000000";
        QTest::newRow("1e16") << 1e16 << "10000000000000000";
        QTest::newRow("1e-7") << 1e-7 << "0.0000001";
        QTest::newRow("15-cifras") << 123456789012345.0 << "123456789012345";
        QTest::newRow("negativo") << -1e16 << "-10000000000000000";
        QTest::newRow("ordinario") << 1234.5 << "1234.5";
    }
    void magnitudes()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);

        // An invoice's retention: the whole subtotal at 100 %.
        const RespuestaRetencion retencion = AplicarRetencion(QStringLiteral("100"), valor);
        QVERIFY(retencion.cambia);
        QCOMPARE(retencion.importe, texto);

        // A brand's margin above the one before it takes that one's value.
        QCOMPARE(AjustarUtilidadesMarca(texto, {QStringLiteral("-1"), QStringLiteral("-1")}),
                 (QStringList{texto, texto}));

        // A customer's margin level as edited, the sizes of a product and a
        // terminal setting's number.
        QCOMPARE(TextoTrasEditarUtilidad(QStringLiteral("1"), texto), texto);
        QCOMPARE(ListaTallas({texto, QStringLiteral("3")}), texto + QStringLiteral(",3"));
        QCOMPARE(TextoNumeroTpv(valor), texto);
        QCOMPARE(TextoNumeroTpv(texto), texto);

        // Every text reads back as the number it was written from.
        QCOMPARE(ValorNumerico(texto), valor);
    }
};

VELTRANO_PRUEBA(TstCifrasLlanas)
#include "tst_cifrasllanas.moc"
