// The settle run on both database kinds: the period and the bounds, one
// "SIS" payment per partner with consecutive folios, negative balances,
// documents changed elsewhere left out, and a failed payment keeping whole
// the ones before it.
#include "baseprueba.h"
#include "pagosprueba.h"
#include "registropruebas.h"

#include "common/documentos/saldos.h"
#include "platform/error.h"

#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Keeps the order of the rows, so comparing the result checks the sorting as well as the
// selection.
QStringList documentos(const QList<FilaSaldar> &filas)
{
    QStringList r;
    for (const FilaSaldar &f : filas)
        r << f.Documento;
    return r;
}

// Holds what is common to the whole run. No folio or partner is set here: Saldar takes the
// partners from the rows and numbers the payments itself. Bank 3 is the one that init() creates.
DatosSaldar saldarPrueba(LadoPago lado, const QList<FilaSaldar> &filas)
{
    DatosSaldar d;
    d.lado = lado;
    d.Metodo = 1;
    d.Banco = 3;
    d.Anotacion = QStringLiteral("AJUSTE");
    d.Fecha = QDate(2026, 5, 31);
    d.Filas = filas;
    return d;
}

} // namespace

// Every test, and every row of a data-driven one, gets its own database from init(). That is why
// the tests can expect "SIS" folios to start at 1 and can count whole tables. m_base is the only
// state they share.
class TstSaldarPagos : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    // The reference is good only between init() and cleanup(); outside them m_base is empty.
    const BaseDatos &bd() const { return m_base->bd(); }

private Q_SLOTS:
    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        for (int n : {7, 8})
            ClientePago(bd(), n);
        // The apostrophe is there for proveedores(), which expects the payee without it.
        ProveedorPago(bd(), 12, QStringLiteral("ACME'S"));
        BancoPago(bd(), 3);
        // Customer 7: 1-A (May, 1.50), 2-A (May, -0.75), 3-A (June, 500);
        // customer 8: 4-A (May 2013, 2.00), 5-A (May, 0.30).
        DocumentoPrueba(bd(), LadoPago::Clientes, 1, 7, 1.5, QDate(2013, 5, 3));
        // A negative balance is settled like the others, with its sign, and lowers the payment's
        // total.
        DocumentoPrueba(bd(), LadoPago::Clientes, 2, 7, -0.75, QDate(2013, 5, 9));
        DocumentoPrueba(bd(), LadoPago::Clientes, 3, 7, 500, QDate(2013, 6, 1));
        DocumentoPrueba(bd(), LadoPago::Clientes, 4, 8, 2, QDate(2013, 5, 1));
        DocumentoPrueba(bd(), LadoPago::Clientes, 5, 8, 0.3, QDate(2013, 5, 20));
        // Outside the periods the tests ask for, so it is never settled and keeps 0.30 in customer
        // 8's balance.
        DocumentoPrueba(bd(), LadoPago::Clientes, 6, 8, 0.3, QDate(2014, 5, 20));
        // Comes after the last insert, so that the customers' stored balances start out with all
        // the invoices above counted.
        RecalcularSaldoCliente(bd(), 0);
    }
    void cleanup() { m_base.reset(); }

    void periodosYLimites_data()
    {
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<int>("socio");
        QTest::addColumn<double>("inferior");
        QTest::addColumn<double>("superior");
        QTest::addColumn<QStringList>("esperados");
        // Two zero bounds mean no bounds: both the 500.00 and the -0.75 are listed.
        QTest::newRow("anio") << "2013" << 0 << 0.0 << 0.0 << QStringList{"1-A", "2-A", "3-A", "4-A", "5-A"};
        QTest::newRow("mes") << "052013" << 0 << 0.0 << 0.0 << QStringList{"1-A", "2-A", "4-A", "5-A"};
        QTest::newRow("mes-0") << "002013" << 0 << 0.0 << 0.0 << QStringList{"1-A", "2-A", "3-A", "4-A", "5-A"};
        // A month that does not exist finds nothing. Nor do the unreadable texts in the next rows,
        // which LeerPeriodoSaldar turns into year 0; they must not widen the search to all years.
        QTest::newRow("mes-13") << "132013" << 0 << 0.0 << 0.0 << QStringList{};
        QTest::newRow("letras") << "abcd" << 0 << 0.0 << 0.0 << QStringList{};
        QTest::newRow("cinco") << "52013" << 0 << 0.0 << 0.0 << QStringList{};
        QTest::newRow("vacio") << "" << 0 << 0.0 << 0.0 << QStringList{};
        // The bounds are inclusive: 4-A, at exactly 2.00, stays in, and only 3-A with 500 drops
        // out.
        QTest::newRow("limites") << "2013" << 0 << -2.0 << 2.0 << QStringList{"1-A", "2-A", "4-A", "5-A"};
        // Once one bound is not zero, the other zero counts as a real limit: from 0 to 5 leaves
        // out 2-A at -0.75 as well as 3-A at 500.
        QTest::newRow("un-limite") << "2013" << 0 << 0.0 << 5.0 << QStringList{"1-A", "4-A", "5-A"};
        // Reversed bounds are not swapped; no balance is both at least 5 and at most 1.
        QTest::newRow("al-reves") << "2013" << 0 << 5.0 << 1.0 << QStringList{};
        QTest::newRow("cliente") << "2013" << 8 << 0.0 << 0.0 << QStringList{"4-A", "5-A"};
    }
    void periodosYLimites()
    {
        QFETCH(QString, periodo);
        QFETCH(int, socio);
        QFETCH(double, inferior);
        QFETCH(double, superior);
        QFETCH(QStringList, esperados);
        const QList<FilaSaldar> filas = LeerPorSaldar(bd(), LadoPago::Clientes, socio, LeerPeriodoSaldar(periodo),
                                                      inferior, superior);
        // The order matters too. 4-A is dated 1 May, before 1-A of 3 May, yet comes later because
        // the rows are grouped by customer first.
        QCOMPARE(documentos(filas), esperados);
    }

    // Two customers: two payments of consecutive "SIS" folios, the lower
    // customer first, lines numbered from 1 in date order with the listed
    // balances and their signs, the header the exact signed sum; the
    // documents end settled and the balances equal the maintenance run's.
    void unPagoPorCliente()
    {
        // Selects 1-A and 2-A for customer 7 and 4-A and 5-A for customer 8, so the two payments
        // should be 0.75 and 2.30.
        const QList<FilaSaldar> filas = LeerPorSaldar(bd(), LadoPago::Clientes, 0,
                                                      LeerPeriodoSaldar(QStringLiteral("052013")), -2, 2);
        QStringList escritos;
        // The callback reports the key, folio and partner of each payment as the run goes on, so
        // its list must agree with the keys in the final result.
        const ResultadoSaldar r = Saldar(ContextoPrueba(bd()), saldarPrueba(LadoPago::Clientes, filas),
                                         [&](const QString &clave, qint32 folio, qint32 socio) {
                                             escritos << QStringLiteral("%1/%2/%3").arg(clave).arg(folio).arg(socio);
                                         });
        QCOMPARE(r.pagos, QStringList({"1-SIS", "2-SIS"}));
        QCOMPARE(escritos, QStringList({"1-SIS/1/7", "2-SIS/2/8"}));
        QVERIFY(r.omitidos.isEmpty());
        QCOMPARE(bd().escalar(QStringLiteral("select abono from cxc where pago = '1-SIS'")).toDouble(), 1.5 - 0.75);
        QCOMPARE(bd().escalar(QStringLiteral("select abono from cxc where pago = '2-SIS'")).toDouble(), 2.0 + 0.3);
        // Reads the lines back by item number to check that the header's 0.75 is made of 1.50 and
        // -0.75 and not of one netted line.
        Consulta c(bd(), bd().traducir(QStringLiteral("select item, factura, abono from [cxc detalles] "
                                                      "where pago = '1-SIS' order by item")));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toInt(), 1);
        QCOMPARE(c.valor(1).toString(), QStringLiteral("1-A"));
        QCOMPARE(c.valor(2).toDouble(), 1.5);
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toInt(), 2);
        QCOMPARE(c.valor(2).toDouble(), -0.75);
        // The expected 0.0 has to match exactly, so a leftover fraction of a cent in a balance
        // fails here. It covers the negative 2-A too, which must rise to zero.
        for (const char *f : {"1-A", "2-A", "4-A", "5-A"}) {
            QCOMPARE(bd().escalar(QStringLiteral("select saldo from facturas where factura = ?"), {f}).toDouble(), 0.0);
            QCOMPARE(bd().escalar(QStringLiteral("select status from facturas where factura = ?"), {f}).toString(),
                     QStringLiteral("LIQUIDADO"));
        }
        QCOMPARE(bd().escalar(QStringLiteral("select serie from cxc where pago = '2-SIS'")).toString(),
                 QStringLiteral("SIS"));
        VerificarContraMantenimiento(bd());
    }

    // A listed invoice paid by another workstation after the grid was read is
    // left out and named; a group left empty writes no payment; a second run
    // pays nothing twice.
    void documentoCambiadoEnOtroEquipo()
    {
        // This list is read before the changes below and is not refreshed, so Saldar receives rows
        // that no longer match the database.
        const QList<FilaSaldar> filas = LeerPorSaldar(bd(), LadoPago::Clientes, 0,
                                                      LeerPeriodoSaldar(QStringLiteral("052013")), -2, 2);
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        DatosPago pago = PagoPrueba(otra, LadoPago::Clientes, 8, {2});
        // Confirms that the 2.00 went to 4-A, one of the listed invoices; on another document the
        // rest of the test would prove nothing.
        QCOMPARE(pago.Documentos.at(0).Documento, QStringLiteral("4-A"));
        QVERIFY(GuardarPago(ContextoPrueba(otra), pago).guardado);
        // Only the status changes and the 0.30 balance stays, so Saldar has to look at the status
        // as well to leave 5-A out.
        bd().ejecutar(QStringLiteral("update facturas set status = 'BAJA' where factura = '5-A'"));
        const ResultadoSaldar r = Saldar(ContextoPrueba(bd()), saldarPrueba(LadoPago::Clientes, filas));
        // Both of customer 8's invoices are out, so its group is empty and must produce no header.
        QCOMPARE(r.pagos, QStringList({"1-SIS"}));
        QCOMPARE(r.omitidos, QStringList({"4-A", "5-A"}));
        QCOMPARE(MensajeOmitidos(LadoPago::Clientes, r.omitidos),
                 QStringLiteral("Estas facturas no se saldaron porque otro equipo las cambió:\r\r4-A, 5-A"));
        // The same old list once more: 1-A and 2-A were settled by the first run, so now nothing
        // is left to pay.
        const ResultadoSaldar otraVez = Saldar(ContextoPrueba(bd()), saldarPrueba(LadoPago::Clientes, filas));
        QVERIFY(otraVez.pagos.isEmpty());
        // One payment from the other connection and one from the first run; the repeated run added
        // none.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from cxc")).toInt(), 2);
        VerificarContraMantenimiento(bd());
    }

    // A settle run and a payment of a listed invoice on two connections at
    // once: the invoice is paid once, by one of them; the other refuses it or
    // leaves it out.
    void saldarMientrasOtroPaga()
    {
        const QList<FilaSaldar> filas = LeerPorSaldar(bd(), LadoPago::Clientes, 8,
                                                      LeerPeriodoSaldar(QStringLiteral("052013")), -2, 2);
        // The list and the payment are both prepared before the threads start, so each side
        // believes that 4-A is still unpaid.
        const DatosPago pago = PagoPrueba(bd(), LadoPago::Clientes, 8, {2});
        const DestinoConexion destino = bd().destino();
        std::atomic<int> listos{0};
        ResultadoSaldar saldado;
        ResultadoPago pagado;
        QString errores;
        std::mutex m;
        // A starting gate: each thread adds itself and waits for the other. It is called after the
        // connection is open, so the time spent connecting does not separate the two writes.
        auto esperar = [&] {
            ++listos;
            while (listos < 2)
                std::this_thread::yield();
        };
        // Each thread works on a connection of its own and writes its own result, which is read
        // only after the joins. The error text is the one result both may write, hence the mutex.
        std::thread a([&] {
            const BaseDatos propia = BaseDatos::abrir(destino);
            esperar();
            try {
                saldado = Saldar(ContextoPrueba(propia), saldarPrueba(LadoPago::Clientes, filas));
            } catch (const ErrorVeltrano &e) {
                std::lock_guard<std::mutex> l(m);
                errores += e.descripcion();
            }
        });
        std::thread b([&] {
            const BaseDatos propia = BaseDatos::abrir(destino);
            esperar();
            try {
                pagado = GuardarPago(ContextoPrueba(propia), pago);
            } catch (const ErrorVeltrano &e) {
                std::lock_guard<std::mutex> l(m);
                errores += e.descripcion();
            }
        });
        a.join();
        b.join();
        // Losing the race has to be an ordinary outcome and not an exception. This also has to be
        // checked first: a run that threw would leave omitidos empty and look like the winner
        // below.
        QVERIFY2(errores.isEmpty(), qPrintable(errores));
        const bool porSaldar = !saldado.omitidos.contains(QStringLiteral("4-A"));
        // Exactly one side may have paid 4-A; both or neither fails.
        QVERIFY(porSaldar != pagado.guardado);
        // A double payment would show here as 4.00.
        QCOMPARE(bd().escalar(QStringLiteral("select abonos from facturas where factura = '4-A'")).toDouble(), 2.0);
        QCOMPARE(bd().escalar(QStringLiteral("select status from facturas where factura = '4-A'")).toString(),
                 QStringLiteral("LIQUIDADO"));
        // Customer 8 owes only its 2014 invoice.
        QCOMPARE(bd().escalar(QStringLiteral("select saldo from clientes where numero = 8")).toDouble(), 0.3);
    }

    // The second payment's key is taken elsewhere: the run stops there, the
    // first payment stays whole, the second's documents keep their balances.
    void falloConservaLosAnteriores()
    {
        // The key "2-SIS" is taken, but under another series, so it does not advance the numbering
        // of "SIS". The run still writes folio 1 for customer 7 and then collides on folio 2 for
        // customer 8.
        InsertarFilaValida(bd(), QStringLiteral("cxc"),
                           {{"pago", "2-SIS"}, {"serie", "OTRA"}, {"folio", 1}, {"cliente", 8}, {"status", "ALTA"}});
        const QList<FilaSaldar> filas = LeerPorSaldar(bd(), LadoPago::Clientes, 0,
                                                      LeerPeriodoSaldar(QStringLiteral("052013")), -2, 2);
        QStringList escritos;
        bool fallo = false;
        try {
            // When the run throws there is no returned result, so the callback is the only way for
            // the caller to learn which payments were written.
            Saldar(ContextoPrueba(bd()), saldarPrueba(LadoPago::Clientes, filas),
                   [&](const QString &clave, qint32, qint32) { escritos << clave; });
        } catch (const ErrorVeltrano &) {
            fallo = true;
        }
        QVERIFY(fallo);
        QCOMPARE(escritos, QStringList({"1-SIS"}));
        QCOMPARE(bd().escalar(QStringLiteral("select saldo from facturas where factura = '1-A'")).toDouble(), 0.0);
        QCOMPARE(bd().escalar(QStringLiteral("select saldo from facturas where factura = '4-A'")).toDouble(), 2.0);
        // The two lines belong to 1-SIS. A third would mean that part of the failed payment had
        // stayed behind, so each payment has to be written whole or not at all.
        QCOMPARE(bd().escalar(bd().traducir(QStringLiteral("select count(*) from [cxc detalles]"))).toInt(), 2);
        VerificarContraMantenimiento(bd());
    }

    // The supplier run: "LIQUIDADA", transfer and cheque 0, the payee the
    // supplier's name cleaned.
    void proveedores()
    {
        // init() creates only customer invoices, so the supplier's document is added here.
        DocumentoPrueba(bd(), LadoPago::Proveedores, 1, 12, 1.25, QDate(2013, 5, 3));
        const QList<FilaSaldar> filas = LeerPorSaldar(bd(), LadoPago::Proveedores, 12,
                                                      LeerPeriodoSaldar(QStringLiteral("2013")), 0, 0);
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas.at(0).Detalle, QStringLiteral("F-1/R-1"));
        const ResultadoSaldar r = Saldar(ContextoPrueba(bd()), saldarPrueba(LadoPago::Proveedores, filas));
        QCOMPARE(r.pagos, QStringList({"1-SIS"}));
        Consulta c(bd(),
                   QStringLiteral("select transferencia, cheque, beneficiario, abono from cxp where pago = '1-SIS'"));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toInt(), 0);
        QCOMPARE(c.valor(1).toInt(), 0);
        // The stored name is "ACME'S"; the payee must come out without the apostrophe.
        QCOMPARE(c.valor(2).toString(), QStringLiteral("ACMES"));
        QCOMPARE(c.valor(3).toDouble(), 1.25);
        // Supplier documents live in compras and their settled status ends in A, unlike the
        // "LIQUIDADO" of customer invoices, so the two words cannot be interchanged.
        QCOMPARE(bd().escalar(QStringLiteral("select status from compras where compra = '1-A'")).toString(),
                 QStringLiteral("LIQUIDADA"));
        QCOMPARE(bd().escalar(QStringLiteral("select saldo from proveedores where numero = 12")).toDouble(), 0.0);
    }
};

// As in the other tests with Q_OBJECT in a .cpp, the .moc include has to come after the class.
VELTRANO_PRUEBA(TstSaldarPagos)
#include "tst_saldarpagos.moc"
