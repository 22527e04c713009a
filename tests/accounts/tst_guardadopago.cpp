// The payment saves on both database kinds: the rows as stored, balances and
// statuses equal to the maintenance run after payments, edits and cancels,
// folios, the bank's transfer and cheque numbers, the refusals that leave
// nothing, and two workstations at once.
#include "baseprueba.h"
#include "pagosprueba.h"
#include "registropruebas.h"

#include "common/bajas/aplicarbajas.h"
#include "common/bajas/registros.h"
#include "common/documentos/saldos.h"
#include "platform/error.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <utility>

namespace {

// The text passes through `traducir` so that one query serves both database kinds, bracketed table
// names included; values are bound to the `?` marks.
QVariant valorDe(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    return bd.escalar(bd.traducir(sql), valores);
}

// The name is joined to the query as it stands, so a table with a space in its name must come in
// brackets, as "[cxc detalles]".
int cuenta(const BaseDatos &bd, const QString &tabla)
{
    return valorDe(bd, QStringLiteral("select count(*) from ") + tabla).toInt();
}

// Saves with a fresh context and logs the engine's own text before passing an error on, since the
// test's report would not show it. A refusal is no exception: it comes back in the result with
// `guardado` false, and the caller has to check it.
ResultadoPago guardar(const BaseDatos &bd, const DatosPago &d)
{
    try {
        return GuardarPago(ContextoPrueba(bd), d);
    } catch (const ErrorVeltrano &e) {
        qWarning("%s | %s", qPrintable(e.descripcion()), qPrintable(e.textoMotor()));
        throw;
    }
}

// Cancels through the registered "Baja" operation of the side's record type, so balances are given
// back by the program's own code and not by the test. A failed check in here ends only this
// helper; the caller goes on to its own checks.
void cancelar(const BaseDatos &bd, LadoPago lado, const QString &clave)
{
    const TipoRegistro *tipo = BuscarTipoRegistro(
        lado == LadoPago::Clientes ? QStringLiteral("CXC") : QStringLiteral("CXP"), OperacionRegistro::Baja);
    QVERIFY(tipo);
    DatosBaja datos;
    // cargaSoloLectura compares this text letter by letter with the reason it loads, so the two
    // must change together.
    datos.motivo = QStringLiteral("ERROR, 01/ene/2026, CAJERO");
    QVERIFY(AplicarBajas(bd, *tipo, clave, datos).aplicada());
}

} // namespace

// Every test, and every data row of a test, starts on a new database with the same partners and
// banks. That is why the first payment saved in each is expected to be 1-A.
class TstGuardadoPago : public QObject
{
    Q_OBJECT

    std::unique_ptr<BasePrueba> m_base;
    // The reference is good only between init() and cleanup(), which destroys the database behind
    // it.
    const BaseDatos &bd() const { return m_base->bd(); }

private Q_SLOTS:
    void init()
    {
        m_base = std::make_unique<BasePrueba>();
        // Customer 7 does the paying; 8 is the other one, to whom an invoice is moved or a payment
        // belongs.
        for (int n : {7, 8})
            ClientePago(bd(), n);
        for (int n : {12, 13})
            ProveedorPago(bd(), n);
        // Bank 3 is the one PagoPrueba puts on each payment. Bank 4 has no payments, which
        // numerosBanco needs, and edicion moves a payment to it.
        for (int n : {3, 4})
            BancoPago(bd(), n);
    }
    void cleanup() { m_base.reset(); }

    // 100 then 150 on an invoice (purchase) of 250: open, then settled; the
    // second cancelled: open again with 150. Balances equal the maintenance
    // run's at every step.
    void abonosYCancelacion_data()
    {
        QTest::addColumn<LadoPago>("lado");
        // The settled status is spelled differently for invoices and purchases, so it comes with
        // the data row; the open one is taken from the side's table names.
        QTest::addColumn<QString>("liquidado");
        QTest::newRow("clientes") << LadoPago::Clientes << QStringLiteral("LIQUIDADO");
        QTest::newRow("proveedores") << LadoPago::Proveedores << QStringLiteral("LIQUIDADA");
    }
    void abonosYCancelacion()
    {
        QFETCH(LadoPago, lado);
        QFETCH(QString, liquidado);
        const TablasPago &t = Tablas(lado);
        const int socio = lado == LadoPago::Clientes ? 7 : 12;
        // The document is inserted without touching the partner's balance, which is still 0. The
        // 150 expected after the first payment therefore shows that the save works the balance out
        // from the documents: subtracting 100 from the stored 0 would give -100.
        DocumentoPrueba(bd(), lado, 1, socio, 250);
        const QString saldoSql = QStringLiteral("select saldo from %1 where %2 = '1-A'").arg(t.documentos, t.clave);
        const QString statusSql = QStringLiteral("select status from %1 where %2 = '1-A'").arg(t.documentos, t.clave);
        const QString socioSql = QStringLiteral("select saldo from %1 where numero = %2").arg(t.socios).arg(socio);

        ResultadoPago r = guardar(bd(), PagoPrueba(bd(), lado, socio, {100}));
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("1-A"));
        QCOMPARE(valorDe(bd(), saldoSql).toDouble(), 150.0);
        QCOMPARE(valorDe(bd(), statusSql).toString(), t.abierto);
        QCOMPARE(valorDe(bd(), socioSql).toDouble(), 150.0);
        VerificarContraMantenimiento(bd());

        // PagoPrueba reads the open documents again, so this payment is built on the balance of
        // 150 that the first one left, and 150 is the most it can pay.
        r = guardar(bd(), PagoPrueba(bd(), lado, socio, {150}));
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("2-A"));
        QCOMPARE(valorDe(bd(), saldoSql).toDouble(), 0.0);
        QCOMPARE(valorDe(bd(), statusSql).toString(), liquidado);
        QCOMPARE(valorDe(bd(), socioSql).toDouble(), 0.0);
        VerificarContraMantenimiento(bd());

        // Only the second payment is undone: 250 less the 100 still standing gives 150, and the
        // document must be open again.
        cancelar(bd(), lado, QStringLiteral("2-A"));
        QCOMPARE(valorDe(bd(), saldoSql).toDouble(), 150.0);
        QCOMPARE(valorDe(bd(), statusSql).toString(), t.abierto);
        VerificarContraMantenimiento(bd());
        // A cancelled folio still counts.
        QCOMPARE(guardar(bd(), PagoPrueba(bd(), lado, socio, {10})).clave, QStringLiteral("3-A"));
    }

    // The rows as stored: rows 2 and 5 of five paid give items 2 and 5, in
    // order; the header's total is the lines' sum to cents; period, user,
    // workstation, status.
    void columnasGuardadas()
    {
        // Dates rise together with folios, so document i is row i whether the reading goes by
        // folio or by date.
        for (int i = 1; i <= 5; ++i)
            DocumentoPrueba(bd(), LadoPago::Clientes, i, 7, 300, QDate(2026, 1, i));
        // PagoPrueba ends with RecalcularAbonos, which rounds 120.456 to 120.46 and turns 1500.25,
        // more than the balance of 300, into 0.
        DatosPago d = PagoPrueba(bd(), LadoPago::Clientes, 7, {0, 120.456, 0, 0, 1500.25});
        QCOMPARE(d.Documentos.at(1).Abono, 120.46);
        QCOMPARE(d.Documentos.at(4).Abono, 0.0); // above the balance
        // Exactly the balance is allowed, so this amount survives the second RecalcularAbonos:
        // 120.46 + 300 = 420.46.
        d.Documentos[4].Abono = 300;
        const double total = RecalcularAbonos(d.Documentos);
        QCOMPARE(total, 420.46);
        // A date in the year before the invoices' shows that the stored period follows the
        // payment's date: 2025, not 2026.
        d.Fecha = QDate(2025, 12, 30);
        const ResultadoPago r = guardar(bd(), d);
        QVERIFY(r.guardado);
        Consulta c(bd(), bd().traducir(QStringLiteral("select item, factura, abono, cliente, fecha from [cxc detalles] "
                                                      "where pago = '1-A' order by item")));
        c.ejecutar();
        QVERIFY(c.siguiente());
        // The item is the row's place among the documents counted from 1, not a running number of
        // the lines written; rows left at 0 leave gaps.
        QCOMPARE(c.valor(0).toInt(), 2);
        QCOMPARE(c.valor(1).toString(), QStringLiteral("2-A"));
        QCOMPARE(c.valor(2).toDouble(), 120.46);
        QCOMPARE(c.valor(3).toInt(), 7);
        QCOMPARE(c.valor(4).toDateTime().date(), QDate(2025, 12, 30));
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toInt(), 5);
        QCOMPARE(c.valor(2).toDouble(), 300.0);
        // Five documents were passed, but only those with an amount become lines.
        QVERIFY(!c.siguiente());
        Consulta h(bd(), QStringLiteral("select serie, folio, abono, periodo, status, usuario, equipo, metodo, banco, "
                                        "anotacion from cxc where pago = '1-A'"));
        h.ejecutar();
        QVERIFY(h.siguiente());
        QCOMPARE(h.valor(0).toString(), QStringLiteral("A"));
        QCOMPARE(h.valor(1).toInt(), 1);
        QCOMPARE(h.valor(2).toDouble(), 420.46);
        QCOMPARE(h.valor(3).toInt(), 2025);
        QCOMPARE(h.valor(4).toString(), QStringLiteral("ALTA"));
        QCOMPARE(h.valor(5).toString(), QStringLiteral("CAJERO"));
        QCOMPARE(h.valor(6).toString(), QStringLiteral("CAJA1"));
        QCOMPARE(h.valor(7).toInt(), 1);
        QCOMPARE(h.valor(8).toInt(), 3);
        QCOMPARE(h.valor(9).toString(), QStringLiteral("PAGO"));
        VerificarContraMantenimiento(bd());
    }

    // A refused save writes nothing: a document paid or cancelled since the
    // grid was read, one of another customer, a payment above the balance.
    void rechazos_data()
    {
        // `cambio` is the statement run between reading the documents and saving; it plays the
        // part of another workstation.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("liquidada") << QStringLiteral("update facturas set status = 'LIQUIDADO' where factura = '1-A'")
                                   << QStringLiteral("La factura 1-A ya no está por cobrar: LIQUIDADO");
        QTest::newRow("borrada") << QStringLiteral("delete from facturas where factura = '1-A'")
                                 << QStringLiteral("La factura 1-A ya no está por cobrar: no se encuentra");
        QTest::newRow("otro-cliente") << QStringLiteral("update facturas set cliente = 8 where factura = '1-A'")
                                      << QStringLiteral("La factura 1-A ya no es del cliente 7");
        // Status and customer stay as they were, so only the comparison with the stored balance
        // can refuse this one: 100 against 50. The message writes the balance with two decimals.
        QTest::newRow("saldo-menor") << QStringLiteral("update facturas set saldo = 50 where factura = '1-A'")
                                     << QStringLiteral("El abono de la factura 1-A es mayor a su saldo de 50.00");
    }
    void rechazos()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, mensaje);
        DocumentoPrueba(bd(), LadoPago::Clientes, 1, 7, 250);
        // The second invoice stays payable in all four cases. One bad document must refuse the
        // whole payment, not just drop its line.
        DocumentoPrueba(bd(), LadoPago::Clientes, 2, 7, 250);
        // The payment has to be built before the change runs; read afterwards, the documents would
        // already show it and there would be nothing stale to refuse.
        const DatosPago d = PagoPrueba(bd(), LadoPago::Clientes, 7, {100, 100});
        bd().ejecutar(cambio);
        const ResultadoPago r = guardar(bd(), d);
        QVERIFY(!r.guardado);
        // Checked before the message is read through it, as a saved payment carries no refusal.
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        QCOMPARE(cuenta(bd(), QStringLiteral("cxc")), 0);
        QCOMPARE(cuenta(bd(), QStringLiteral("[cxc detalles]")), 0);
    }

    // A write that fails inside the unit (the key another workstation's
    // payment holds under another series) leaves nothing: no header, no line,
    // the invoice's and the customer's balances as they were.
    void falloNoDejaNada()
    {
        DocumentoPrueba(bd(), LadoPago::Clientes, 1, 7, 250);
        // ClientePago stores the balance as 0; without this the 250 expected at the end would not
        // be there to keep.
        RecalcularSaldoCliente(bd(), 7);
        // The next folio is taken within series A, which has no payments yet, so the save arrives
        // at folio 1 and key "1-A". This row of series X already holds that key, and the header
        // cannot be written.
        InsertarFilaValida(bd(), QStringLiteral("cxc"),
                           {{"pago", "1-A"}, {"serie", "X"}, {"folio", 1}, {"cliente", 8}, {"status", "ALTA"}});
        bool fallo = false;
        try {
            // Called directly and not through `guardar`, so the expected error does not fill the
            // log with warnings.
            GuardarPago(ContextoPrueba(bd()), PagoPrueba(bd(), LadoPago::Clientes, 7, {100}));
        } catch (const ErrorVeltrano &) {
            fallo = true;
        }
        QVERIFY(fallo);
        // The one header left is the row inserted above.
        QCOMPARE(cuenta(bd(), QStringLiteral("cxc")), 1);
        QCOMPARE(cuenta(bd(), QStringLiteral("[cxc detalles]")), 0);
        QCOMPARE(valorDe(bd(), QStringLiteral("select saldo from facturas where factura = '1-A'")).toDouble(), 250.0);
        QCOMPARE(valorDe(bd(), QStringLiteral("select saldo from clientes where numero = 7")).toDouble(), 250.0);
    }

    // The bank's numbers: 118 stored gives 119; a bank without payments 1;
    // the cheque after a transfer set to 0; a proposal taken again at the
    // save; a hand-typed number another live payment carries refused, one of
    // a cancelled payment or 0 accepted.
    void numerosBanco()
    {
        // Series X keeps this payment out of the folio count of series A, so the first payment
        // saved below is still 1-A.
        InsertarFilaValida(bd(), QStringLiteral("cxp"),
                           {{"pago", "1-X"},
                            {"serie", "X"},
                            {"folio", 1},
                            {"proveedor", 12},
                            {"banco", 3},
                            {"transferencia", 118},
                            {"cheque", 40},
                            {"status", "ALTA"}});
        // Numbers are counted per bank, and transfers apart from cheques: 118 gives 119 and 40
        // gives 41 in bank 3, while bank 4 starts at 1.
        QCOMPARE(SiguienteTransferencia(bd(), 3), 119);
        QCOMPARE(SiguienteTransferencia(bd(), 4), 1);
        QCOMPARE(SiguienteCheque(bd(), 3), 41);

        for (int i = 1; i <= 4; ++i)
            DocumentoPrueba(bd(), LadoPago::Proveedores, i, 12, 100);
        // The box still holds the proposal 119; another payment took it first.
        DatosPago d = PagoPrueba(bd(), LadoPago::Proveedores, 12, {10});
        d.Transferencia = 119;
        // The flag says the number was proposed and not typed, so the save may replace it. With
        // 119 now held by 2-X the payment gets 120; without the flag a taken number is refused, as
        // happens further down.
        d.TransferenciaPropuesta = true;
        InsertarFilaValida(bd(), QStringLiteral("cxp"),
                           {{"pago", "2-X"},
                            {"serie", "X"},
                            {"folio", 2},
                            {"proveedor", 12},
                            {"banco", 3},
                            {"transferencia", 119},
                            {"status", "ALTA"}});
        ResultadoPago r = guardar(bd(), d);
        QVERIFY(r.guardado);
        QCOMPARE(r.Transferencia, 120);
        QCOMPARE(valorDe(bd(), QStringLiteral("select transferencia from cxp where pago = ?"), {r.clave}).toInt(), 120);
        // `toInt()` reads a null as 0 as well, so this accepts a cheque stored as 0 or left empty.
        QCOMPARE(valorDe(bd(), QStringLiteral("select cheque from cxp where pago = ?"), {r.clave}).toInt(), 0);

        // Typed by hand: 120 is payment 1-A's.
        d = PagoPrueba(bd(), LadoPago::Proveedores, 12, {10});
        // PagoPrueba does not set the proposal flag, so 120 counts as typed by hand and must be
        // kept or refused, not renumbered.
        d.Transferencia = 120;
        r = guardar(bd(), d);
        QVERIFY(!r.guardado);
        QCOMPARE(r.rechazo->mensaje,
                 QStringLiteral("El número de transferencia 120 del banco 3 ya lo tiene el pago 1-A"));
        // A cheque payment: transfer 0, the cheque proposed.
        d.Transferencia = 0;
        d.Cheque = 41;
        // The refused payment is used again as it was, which works because the refusal wrote
        // nothing and its documents still match the stored ones.
        d.ChequePropuesto = true;
        r = guardar(bd(), d);
        QVERIFY(r.guardado);
        QCOMPARE(r.Transferencia, 0);
        // Nobody took cheque 41 in the meantime, so the proposal is kept.
        QCOMPARE(r.Cheque, 41);
        // A number of a cancelled payment may be typed again.
        cancelar(bd(), LadoPago::Proveedores, QStringLiteral("1-A"));
        // Built anew so that the cheque and its flag from the payment above are not carried along.
        d = PagoPrueba(bd(), LadoPago::Proveedores, 12, {10});
        d.Transferencia = 120;
        QVERIFY(guardar(bd(), d).guardado);
        // The two headers of series X have no lines, so they add nothing to the documents'
        // balances in either calculation.
        VerificarContraMantenimiento(bd());
    }

    // The edit rewrites the header only: the date moves the header's date and
    // period, never the lines'; the total is the stored lines' sum. A payment
    // cancelled or deleted since it was loaded is refused, nothing written.
    void edicion()
    {
        DocumentoPrueba(bd(), LadoPago::Clientes, 1, 7, 250);
        QVERIFY(guardar(bd(), PagoPrueba(bd(), LadoPago::Clientes, 7, {100})).guardado);
        PagoCargado p = CargarPago(bd(), LadoPago::Clientes, QStringLiteral("1-A"));
        QVERIFY(p.encontrado);
        // A loaded payment brings only the documents it pays. The balance beside each is the one
        // left after the payment: 250 - 100 = 150.
        QCOMPARE(p.datos.Documentos.size(), 1);
        QCOMPARE(p.datos.Documentos.at(0).Abono, 100.0);
        QCOMPARE(p.datos.Documentos.at(0).Saldo, 150.0);
        // Kept before `Fecha` is overwritten: it is the date the line was saved with, and the edit
        // must leave it there.
        const QDate fechaLinea = p.datos.Fecha;
        p.datos.Fecha = QDate(2024, 6, 1);
        p.datos.Anotacion = QStringLiteral("CORREGIDO");
        p.datos.Banco = 4;
        ResultadoPago r = GuardarCambiosPago(ContextoPrueba(bd()), QStringLiteral("1-A"), p.datos);
        QVERIFY(r.guardado);
        Consulta h(bd(), QStringLiteral("select fecha, periodo, banco, anotacion, abono from cxc where pago = '1-A'"));
        h.ejecutar();
        QVERIFY(h.siguiente());
        QCOMPARE(h.valor(0).toDateTime().date(), QDate(2024, 6, 1));
        QCOMPARE(h.valor(1).toInt(), 2024);
        QCOMPARE(h.valor(2).toInt(), 4);
        QCOMPARE(h.valor(3).toString(), QStringLiteral("CORREGIDO"));
        QCOMPARE(h.valor(4).toDouble(), 100.0);
        // The header now says 2024 while the line keeps its first date.
        QCOMPARE(
            valorDe(bd(), QStringLiteral("select fecha from [cxc detalles] where pago = '1-A'")).toDateTime().date(),
            fechaLinea);
        VerificarContraMantenimiento(bd());

        // Cancelled elsewhere after the load.
        cancelar(bd(), LadoPago::Clientes, QStringLiteral("1-A"));
        // `p` was loaded before the cancellation and knows nothing of it, so the refusal has to
        // come from the status stored in the database.
        p.datos.Anotacion = QStringLiteral("OTRA");
        r = GuardarCambiosPago(ContextoPrueba(bd()), QStringLiteral("1-A"), p.datos);
        QVERIFY(!r.guardado);
        QCOMPARE(r.rechazo->mensaje, QStringLiteral("El pago 1-A ya no se puede modificar: otro equipo lo canceló"));
        QCOMPARE(valorDe(bd(), QStringLiteral("select status from cxc where pago = '1-A'")).toString(),
                 QStringLiteral("BAJA"));
        // Cancelling leaves the header's amount at 0; the refused edit must not bring back the 100
        // that `p` still holds.
        QCOMPARE(valorDe(bd(), QStringLiteral("select abono from cxc where pago = '1-A'")).toDouble(), 0.0);
        // Deleted elsewhere.
        r = GuardarCambiosPago(ContextoPrueba(bd()), QStringLiteral("9-A"), p.datos);
        // 9-A was never saved here, but a save that finds no row cannot tell that from a payment
        // deleted since it was loaded.
        QVERIFY(!r.guardado);
        QCOMPARE(r.rechazo->mensaje, QStringLiteral("No se encuentra el pago 9-A: otro equipo lo eliminó"));
    }

    // A cancelled payment loads as "BAJA" with its reason and cannot be
    // saved; a key without a payment loads nothing and cannot be saved.
    void cargaSoloLectura()
    {
        DocumentoPrueba(bd(), LadoPago::Proveedores, 1, 12, 250);
        QVERIFY(guardar(bd(), PagoPrueba(bd(), LadoPago::Proveedores, 12, {250})).guardado);
        PagoCargado p = CargarPago(bd(), LadoPago::Proveedores, QStringLiteral("1-A"));
        // DocumentoPrueba gives purchase 1 the invoice "F-1" and the delivery note "R-1"; the
        // loaded line shows both joined by a slash.
        QCOMPARE(p.datos.Documentos.at(0).FacturaRemision, QStringLiteral("F-1/R-1"));
        QVERIFY(PuedeGuardar(p.datos));
        cancelar(bd(), LadoPago::Proveedores, QStringLiteral("1-A"));
        p = CargarPago(bd(), LadoPago::Proveedores, QStringLiteral("1-A"));
        QCOMPARE(p.datos.Status, QStringLiteral("BAJA"));
        QCOMPARE(p.MotivoBaja, QStringLiteral("ERROR, 01/ene/2026, CAJERO"));
        QVERIFY(!PuedeGuardar(p.datos));
        // The key is asked for on the customers' side, where this test has saved nothing.
        p = CargarPago(bd(), LadoPago::Clientes, QStringLiteral("5-A"));
        QVERIFY(!p.encontrado);
        QVERIFY(!PuedeGuardar(p.datos));
    }

    // The grid's read and the save apart: whatever became of the rows the
    // grid read (written again since, their places given as each other's,
    // a place that is no row id, none), the save pays the documents by
    // their keys and leaves the balances the maintenance run makes.
    void filasDeLaLectura_data()
    {
        QTest::addColumn<LadoPago>("lado");
        QTest::addColumn<QString>("caso");
        // Two sides by five cases give ten rows, named like "clientes_reescrita".
        for (const auto &[lado, nombre] :
             {std::pair{LadoPago::Clientes, "clientes"}, std::pair{LadoPago::Proveedores, "proveedores"}})
            for (const char *caso : {"como_se_leyeron", "reescrita", "cruzadas", "no_valida", "sin_fila"})
                QTest::newRow(QByteArray(nombre).append('_').append(caso).constData()) << lado << QString(caso);
    }
    void filasDeLaLectura()
    {
        QFETCH(LadoPago, lado);
        QFETCH(QString, caso);
        const TablasPago &t = Tablas(lado);
        const int socio = lado == LadoPago::Clientes ? 7 : 12;
        DocumentoPrueba(bd(), lado, 1, socio, 100);
        DocumentoPrueba(bd(), lado, 2, socio, 40);
        DocumentoPrueba(bd(), lado, 3, socio, 60);
        // The documents add up to 200. Paying 100 and 15 leaves 0, 25 and 60, so the partner must
        // end at 85; the third row is read but not paid.
        DatosPago d = PagoPrueba(bd(), lado, socio, {100, 15, 0});
        QCOMPARE(d.Documentos.size(), 3);
        // "reescrita" changes no amount, only has the row written again after the reading.
        // "cruzadas" gives places that exist but belong to the other document: paying by place
        // would put 100 on 2-A, which owes 40. "no_valida" must neither stop the save nor reach
        // other rows, and "sin_fila" leaves only the keys to go by.
        if (caso == QLatin1String("reescrita"))
            bd().ejecutar(QStringLiteral("update %1 set obs = 'OTRA' where %2 = '2-A'").arg(t.documentos, t.clave));
        else if (caso == QLatin1String("cruzadas"))
            std::swap(d.Documentos[0].Fila, d.Documentos[1].Fila);
        else if (caso == QLatin1String("no_valida"))
            d.Documentos[1].Fila = QStringLiteral("(1,1)) or (true");
        else if (caso == QLatin1String("sin_fila"))
            for (DocumentoPago &p : d.Documentos)
                p.Fila.clear();
        const ResultadoPago r = guardar(bd(), d);
        QVERIFY(r.guardado);
        const QString saldo = QStringLiteral("select saldo from %1 where %2 = ?").arg(t.documentos, t.clave);
        QCOMPARE(bd().escalar(saldo, {QStringLiteral("1-A")}).toDouble(), 0.0);
        QCOMPARE(bd().escalar(saldo, {QStringLiteral("2-A")}).toDouble(), 25.0);
        // The unpaid document shows that no row outside the payment was touched.
        QCOMPARE(bd().escalar(saldo, {QStringLiteral("3-A")}).toDouble(), 60.0);
        QCOMPARE(
            bd().escalar(QStringLiteral("select saldo from %1 where numero = ?").arg(t.socios), {socio}).toDouble(),
            85.0);
        VerificarContraMantenimiento(bd());
    }

    // ---- two workstations at once

    // Both pay one invoice's whole balance: one lands, the other is refused.
    void dosPagosUnaFactura()
    {
        DocumentoPrueba(bd(), LadoPago::Clientes, 1, 7, 250);
        // Both threads pay from this one reading, so each believes the 250 is still owed. They
        // only read it, so it needs no lock.
        const DatosPago d = PagoPrueba(bd(), LadoPago::Clientes, 7, {250});
        const DestinoConexion destino = bd().destino();
        ResultadoPago r[2];
        QString error[2];
        std::atomic<int> listos{0};
        auto pagar = [&](int i) {
            // Each thread opens its own connection, as two workstations would.
            const BaseDatos propia = BaseDatos::abrir(destino);
            ++listos;
            // Each thread waits until both are connected, so that the time taken to open a
            // connection does not put one save after the other.
            while (listos < 2)
                std::this_thread::yield();
            try {
                r[i] = GuardarPago(ContextoPrueba(propia), d);
            } catch (const ErrorVeltrano &e) {
                // An exception leaving a thread would end the whole program, so the error is kept
                // as text and checked after the joins. Each thread writes only its own slot of `r`
                // and `error`.
                error[i] = e.descripcion();
            }
        };
        std::thread a(pagar, 0), b(pagar, 1);
        a.join();
        b.join();
        // The loser must get an ordinary refusal; a lock or conflict error from the engine is not
        // accepted in its place.
        QVERIFY2(error[0].isEmpty() && error[1].isEmpty(), qPrintable(error[0] + error[1]));
        QCOMPARE(int(r[0].guardado) + int(r[1].guardado), 1);
        // Which thread wins is not fixed, so the refused result is picked by its outcome.
        const ResultadoPago &rechazado = r[0].guardado ? r[1] : r[0];
        QCOMPARE(rechazado.rechazo->mensaje, QStringLiteral("La factura 1-A ya no está por cobrar: LIQUIDADO"));
        // One payment counted, 250 and not 500.
        QCOMPARE(valorDe(bd(), QStringLiteral("select abonos from facturas where factura = '1-A'")).toDouble(), 250.0);
        QCOMPARE(cuenta(bd(), QStringLiteral("cxc")), 1);
    }

    // Two payments of one bank with the proposed transfer: consecutive numbers.
    void dosPagosUnBanco()
    {
        for (int i = 1; i <= 2; ++i)
            DocumentoPrueba(bd(), LadoPago::Proveedores, i, 12, 100);
        // No amounts yet: each thread puts 50 on a document of its own, so the two meet only over
        // the folio and the bank's transfer number.
        DatosPago d = PagoPrueba(bd(), LadoPago::Proveedores, 12, {});
        // Both threads start with the same proposal, 1, as bank 3 has no payments. One of them
        // must be given 2 while it saves.
        d.Transferencia = SiguienteTransferencia(bd(), 3);
        d.TransferenciaPropuesta = true;
        const DestinoConexion destino = bd().destino();
        ResultadoPago r[2];
        std::atomic<int> listos{0};
        auto pagar = [&](int i) {
            const BaseDatos propia = BaseDatos::abrir(destino);
            // A copy for each thread, because the amounts are written into it.
            DatosPago mio = d;
            mio.Documentos[i].Abono = 50;
            RecalcularAbonos(mio.Documentos);
            ++listos;
            while (listos < 2)
                std::this_thread::yield();
            r[i] = GuardarPago(ContextoPrueba(propia), mio);
        };
        std::thread a(pagar, 0), b(pagar, 1);
        a.join();
        b.join();
        QVERIFY(r[0].guardado && r[1].guardado);
        // Sets, because the order of the threads is not fixed. Two equal numbers would collapse
        // into one element and fail the comparison.
        QCOMPARE(QSet<int>({r[0].Transferencia, r[1].Transferencia}), QSet<int>({1, 2}));
        QCOMPARE(QSet<QString>({r[0].clave, r[1].clave}),
                 QSet<QString>({QStringLiteral("1-A"), QStringLiteral("2-A")}));
    }

    // An edit after another connection cancelled the payment is refused.
    void edicionTrasCancelarEnOtra()
    {
        DocumentoPrueba(bd(), LadoPago::Clientes, 1, 7, 250);
        QVERIFY(guardar(bd(), PagoPrueba(bd(), LadoPago::Clientes, 7, {100})).guardado);
        // Loaded while the payment is still live; the cancellation then arrives through a second
        // connection.
        const PagoCargado p = CargarPago(bd(), LadoPago::Clientes, QStringLiteral("1-A"));
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        cancelar(otra, LadoPago::Clientes, QStringLiteral("1-A"));
        const ResultadoPago r = GuardarCambiosPago(ContextoPrueba(bd()), QStringLiteral("1-A"), p.datos);
        QVERIFY(!r.guardado);
        // The cancellation gave the 100 back, and the refused edit must not take it off again.
        QCOMPARE(valorDe(bd(), QStringLiteral("select saldo from facturas where factura = '1-A'")).toDouble(), 250.0);
    }
};

VELTRANO_PRUEBA(TstGuardadoPago)
#include "tst_guardadopago.moc"
