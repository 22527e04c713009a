// The save of Coppel's addenda: amounts of 1,000 and more read as numbers,
// the order date stored as a date (a 13th), styles upper-cased, lines with an
// empty style skipped leaving gaps in their items, and a second save leaving
// one header and the last lines.
#include "platform/error.h"
#include "sales/addendas/guardadoaddendacoppel.h"

#include "baseprueba.h"
#include "filaprueba.h"
#include "registropruebas.h"

#include <QtTest>

#include <thread>

namespace {

DatosAddendaCoppel datosCoppel()
{
    DatosAddendaCoppel d;
    d.factura = QStringLiteral("5-A");
    d.pedido = QStringLiteral("PED-77");
    d.referencia = QStringLiteral("Ref minúsculas");
    d.proveedor = QStringLiteral("PROV-1");
    d.tipoProveedor = QStringLiteral("2");
    d.nombreBodega = QStringLiteral("Bodega Norte");
    d.direccion = QStringLiteral("Av. Uno 100");
    d.ciudad = QStringLiteral("Culiacán");
    d.codigoPostal = QStringLiteral("80000");
    d.numeroBodega = QStringLiteral("12");
    d.cantidadLotes = QStringLiteral("3");
    d.importe = QStringLiteral("1,000.00");
    d.descuento = QStringLiteral("0.00");
    d.subTotal = QStringLiteral("1,000.00");
    d.iva = QStringLiteral("160.00");
    d.total = QStringLiteral("1,160.00");
    d.fechaFactura = QDate(2026, 12, 13);
    d.fechaPedido = QDate(2026, 12, 13);
    const QStringList numeros{"2", "1,234.50", "1,000", "6", "10", "0.13", "3,086.25", "2,500"};
    d.lineas = {{1, QStringLiteral("est-1"), QStringLiteral("25"), QStringLiteral("propio"), numeros},
                {2, QString(), QStringLiteral("26"), QStringLiteral("PEGADO"), numeros},
                {3, QStringLiteral("EST-3"), QStringLiteral("27"), QString(), numeros}};
    return d;
}

} // namespace

class TstGuardadoAddendaCoppel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guardar()
    {
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        DatosAddendaCoppel d = datosCoppel();
        GuardarAddendaCoppel(bd, d);

        Consulta h(bd, QStringLiteral("select total, importe, fechapedido, referenciapedido, tipoproveedor "
                                      "from [addenda coppel] where factura = ?"));
        h << d.factura;
        h.ejecutar();
        QVERIFY(h.siguiente());
        QCOMPARE(h.valor(0).toDouble(), 1160.0);
        QCOMPARE(h.valor(1).toDouble(), 1000.0);
        QCOMPARE(h.valor(2).toDate(), QDate(2026, 12, 13));
        QCOMPARE(h.valor(3).toString(), QStringLiteral("Ref minúsculas"));
        QCOMPARE(h.valor(4).toInt(), 2);
        QVERIFY(!h.siguiente());

        Consulta l(bd, QStringLiteral("select item, estilocoppel, estiloempresa, precioporpunto, totalitem "
                                      "from [addenda coppel detalles] where factura = ? order by item"));
        l << d.factura;
        l.ejecutar();
        QStringList filas;
        while (l.siguiente())
            filas << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(l.valor(0).toInt())
                         .arg(l.valor(1).toString(), l.valor(2).toString())
                         .arg(l.valor(3).toDouble())
                         .arg(l.valor(4).toDouble());
        QCOMPARE(filas, (QStringList{"1 EST-1 PROPIO 1234.5 3086.25", "3 EST-3  1234.5 3086.25"}));

        // Saved again with one line: one header, the last lines.
        d.pedido = QStringLiteral("PED-78");
        d.lineas.resize(1);
        GuardarAddendaCoppel(bd, d);
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from [addenda coppel]")).toInt(), 1);
        QCOMPARE(bd.escalar(QStringLiteral("select pedido from [addenda coppel]")).toString(),
                 QStringLiteral("PED-78"));
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from [addenda coppel detalles]")).toInt(), 1);
    }

    // Two workstations saving one invoice's addenda at once: one header.
    void concurrencia()
    {
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        InsertarFilaValida(bd, QStringLiteral("facturas"), {{"factura", "5-A"}});
        const DestinoConexion destino = bd.destino();
        QAtomicInt fallas = 0;
        auto guardar = [&destino, &fallas] {
            try {
                const BaseDatos propia = BaseDatos::abrir(destino);
                for (int i = 0; i < 5; ++i)
                    GuardarAddendaCoppel(propia, datosCoppel());
            } catch (const ErrorVeltrano &) {
                fallas.fetchAndAddRelaxed(1);
            }
        };
        std::thread a(guardar), b(guardar);
        a.join();
        b.join();
        QCOMPARE(fallas.loadRelaxed(), 0);
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from [addenda coppel]")).toInt(), 1);
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from [addenda coppel detalles]")).toInt(), 2);
    }
};

VELTRANO_PRUEBA(TstGuardadoAddendaCoppel)
#include "tst_guardadoaddendacoppel.moc"
