#include "common/documentos/preciocliente.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/ui/interfazguion.h"
#include "pos/ventatpv/ventatpv.h"

#include "baseprueba.h"
#include "filaprueba.h"

#include "registropruebas.h"
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

#include <QtTest>

// The sale record of a sale screen whose customer box tells it of each
// customer found.
class TstVentaTpv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void cleanupTestCase() { instalarUi(nullptr); }

    // A customer found becomes the sale's customer with the customer's agent,
    // payment method and account; a number that names none leaves the sale's
    // customer as it was.
    void clienteDeLaVenta()
    {
        InterfazGuion &ui = InterfazGuion::instalar();
        BasePrueba base;
        InsertarFilaValida(
            base.bd(), QStringLiteral("clientes"),
            {{"numero", 40000}, {"nombre", "O'Hara"}, {"agente", 3}, {"metodo", 4}, {"numctapago", "1234"}});
        ClienteActual cliente;
        VentaTpv venta;
        EnlaceCajas enlace;
        enlace.base = &base.bd();
        enlace.registros.cliente = &cliente;
        enlace.registros.clienteEncontrado = [&](const ClienteActual &k) { TomarClienteEnVenta(k, venta); };
        QWidget ventana;
        auto *caja = new QLineEdit(&ventana);
        (new QLabel(&ventana))->setObjectName(NombreEtiqueta(0));
        FijarTag(caja, QStringLiteral("1,clientes"));

        caja->setText(QStringLiteral("40000"));
        DesenfocarTexto(caja, &ventana, enlace);
        QCOMPARE(venta.Cliente, 40000);
        QCOMPARE(venta.Agente, 3);
        QCOMPARE(venta.Metodo, 4);
        QCOMPARE(venta.NumCtaPago, QStringLiteral("1234"));

        caja->setText(QStringLiteral("40001"));
        DesenfocarTexto(caja, &ventana, enlace);
        QCOMPARE(cliente.Numero, 0);
        QCOMPARE(venta.Cliente, 40000);
        QCOMPARE(venta.NumCtaPago, QStringLiteral("1234"));
        QCOMPARE(ui.mostrados().size(), 0);
    }
};

VELTRANO_PRUEBA(TstVentaTpv)
#include "tst_ventatpv.moc"
