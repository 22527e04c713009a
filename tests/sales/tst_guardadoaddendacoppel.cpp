// The save of Coppel's addenda: amounts of 1,000 and more read as numbers,
// the order date stored as a date (a 13th), styles upper-cased, lines with an
// empty style skipped leaving gaps in their items, and a second save leaving
// one header and the last lines; a long capture stored row by row as a
// short one, the first values of an older table's extra columns included;
// and every capture's statements by its invoice's key served by an index.
#include "platform/error.h"
#include "sales/addendas/guardadoaddendacoppel.h"

#include "baseprueba.h"
#include "filaprueba.h"
#include "planprueba.h"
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

    // More lines than one insert statement takes, among the grid's blank
    // rows, in a table with two columns the program does not write: each
    // line stored with its own item and values, the extra columns with the
    // first values every new row gets.
    void lineasDeVariasSentencias()
    {
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        bd.ejecutar(QStringLiteral("alter table [addenda coppel detalles] add column nota varchar(10)"));
        bd.ejecutar(QStringLiteral("alter table [addenda coppel detalles] add column cuenta integer"));
        DatosAddendaCoppel d = datosCoppel();
        d.lineas.clear();
        QStringList esperadas;
        for (int f = 1; f <= 499; ++f) {
            LineaAddendaCoppel l;
            l.item = f;
            l.numeros = QStringList(8, QString());
            if (f <= 230 && f % 3 != 0) {
                l.estiloCoppel = QStringLiteral("e%1").arg(f);
                l.talla = QStringLiteral("t");
                l.estiloEmpresa = QStringLiteral("m%1").arg(f % 7);
                for (int c = 0; c < 8; ++c)
                    l.numeros[c] = QString::number(f * 10 + c);
                esperadas << QStringLiteral("%1 E%1 T M%2 %3 %4  0").arg(f).arg(f % 7).arg(f * 10).arg(f * 10 + 7);
            }
            d.lineas << l;
        }
        GuardarAddendaCoppel(bd, d);
        Consulta l(bd, QStringLiteral("select item, estilocoppel, talla, estiloempresa, paresporpunto, "
                                      "totalcondescuentoitem, nota, cuenta, factura "
                                      "from [addenda coppel detalles] order by item"));
        l.ejecutar();
        QStringList filas;
        while (l.siguiente()) {
            QCOMPARE(l.valor(8).toString(), d.factura);
            QVERIFY(!l.valor(6).isNull());
            QVERIFY(!l.valor(7).isNull());
            filas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                         .arg(l.valor(0).toInt())
                         .arg(l.valor(1).toString(), l.valor(2).toString(), l.valor(3).toString())
                         .arg(l.valor(4).toDouble())
                         .arg(l.valor(5).toDouble())
                         .arg(l.valor(6).toString())
                         .arg(l.valor(7).toInt());
        }
        QCOMPARE(filas.size(), 154);
        QCOMPARE(filas, esperadas);
    }

    void planes_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QVariantList>("valores");
        const QVariantList clave{QStringLiteral("5-A")};
        const QVariantList cambio{QStringLiteral("X"), QStringLiteral("5-A")};
        QTest::newRow("encabezado Coppel") << "addenda coppel"
                                           << "update [addenda coppel] set pedido = ? where factura = ?" << cambio;
        QTest::newRow("lineas Coppel borradas") << "addenda coppel detalles"
                                                << "delete from [addenda coppel detalles] where factura = ?" << clave;
        QTest::newRow("lineas Coppel leidas")
            << "addenda coppel detalles"
            << "select * from [addenda coppel detalles] where factura = ? order by item" << clave;
        QTest::newRow("Qualitas") << "addenda qualitas"
                                  << "update [addenda qualitas] set codigo = ? where factura = ?" << cambio;
        QTest::newRow("Inbursa") << "addenda inbursa"
                                 << "update [addenda inbursa] set siniestro_emisor = ? where factura = ?" << cambio;
    }

    // The saves update and replace an invoice's rows, and the captures read
    // them, by the invoice's key: through an index, never by reading every
    // invoice's addenda.
    void planes()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, sentencia);
        QFETCH(QVariantList, valores);
        BasePrueba base;
        const BaseDatos &bd = base.bd();
        const QStringList plan = PlanDePrueba(bd, bd.traducir(sentencia), valores);
        QVERIFY2(!plan.isEmpty(), qPrintable(sentencia));
        const QString paso = PasoSinIndice(plan, tabla);
        QVERIFY2(paso.isEmpty(), qPrintable(paso + QLatin1Char('\n') + plan.join(QLatin1Char('\n'))));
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
