/*
 * Decides whether a record may be cancelled, and finds the partner whose balance the cancel has to
 * recompute. `ChecarBaja` picks the check by kind; a check looks for documents that still refer to
 * the key, reads the partner, or does both. A purchase must also pass a test that the stock it
 * brought in can be taken out again. The code here only reads and answers with a `ChequeoBaja`;
 * `AplicarBajas` calls it inside its unit of work and writes only when there is no refusal.
 */
#include "checarbajas.h"

#include "common/documentos/existenciasentrada.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"

#include <utility>

namespace {

const QString kSinAlmacen = QStringLiteral("Se requiere conocer el número de almacen");

// The first value of the first row of a bound query, when there is a row.
std::optional<QVariant> primerValor(const BaseDatos &bd, const QString &sql, const QString &clave)
{
    Consulta c(bd, sql);
    if (!c.primeraFila({clave}))
        return std::nullopt;
    // A NULL in the column still comes back as a value, so an empty optional means only that no
    // row matched.
    return c.valor(0);
}

// The refusal "texto" + the referring key, when the query finds one.
std::optional<RechazoBaja> referencia(const BaseDatos &bd, const QString &sql, const QString &clave,
                                      const QString &texto)
{
    // The first row found is enough to refuse: with payment "P7" the message ends in "con el pago
    // P7", and further references are not listed.
    if (const std::optional<QVariant> v = primerValor(bd, sql, clave))
        return RechazoBaja{texto + v->toString(), Icono::Exclamacion};
    return std::nullopt;
}

// A whole number of the row, as the check reads a partner number: an empty
// or unreadable value is a type mismatch, never a 0.
int numeroSocio(const QVariant &valor)
{
    bool ok = false;
    const int n = valor.toInt(&ok);
    // The null test stands beside `ok` because a null value must not pass as partner 0, whose
    // balance would then be recomputed.
    if (!ok || valor.isNull())
        throw ErrorVeltrano(QStringLiteral("No coinciden los tipos"), 13);
    return n;
}

// For kinds that only need their partner. It never refuses; when the record has no row, `socio`
// stays empty and the cancel skips the balance.
ChequeoBaja soloSocio(const BaseDatos &bd, const QString &sql, const QString &clave)
{
    ChequeoBaja r;
    if (const std::optional<QVariant> v = primerValor(bd, sql, clave))
        r.socio = numeroSocio(*v);
    return r;
}

// The warehouse number a purchase movement names ("ALMACEN3" gives 3); 0 for
// any other movement.
int almacenDeMovimiento(const QString &movimiento)
{
    // Case and outer spaces do not matter here: " almacen3 " also gives 3.
    const QString m = movimiento.trimmed().toUpper();
    if (!m.startsWith(QLatin1String("ALMACEN")))
        return 0;
    bool ok = false;
    const int n = m.mid(7).toInt(&ok);
    // "ALMACEN" alone has no number to read and "ALMACEN6" is out of range, so both give 0, the
    // same answer as for a movement of another kind.
    return ok && n >= 1 && n <= 5 ? n : 0;
}

} // namespace

// No status test is needed: cancelling a purchase empties `orden` on its lines, so a cancelled
// purchase no longer matches. The partner stays empty because an order's cancel recomputes no
// balance.
ChequeoBaja ChecarBajaOrdenCompra(const BaseDatos &bd, const QString &orden)
{
    return {referencia(bd, QStringLiteral("select compra from [compras detalles] where orden = ?"), orden,
                       QStringLiteral("Existen registros de ordenes de compras con la compra ")),
            std::nullopt};
}

ChequeoBaja ChecarBajaCompra(const BaseDatos &bd, const QString &compra, const OpcionesChequeo &opciones)
{
    // The header's status matters here: a cancelled payment keeps the purchase key in its lines
    // and only its amounts go to 0, so without the test it would block the purchase for good.
    static const std::pair<QString, QString> kReferencias[] = {
        {QStringLiteral("select p.pago from cxp p inner join [cxp detalles] d on d.pago = p.pago "
                        "where d.compra = ? and p.status <> 'BAJA'"),
         QStringLiteral("Existen registros de compras en cuentas por pagar con el pago ")},
        {QStringLiteral("select n.nota from [notas proveedor] n inner join [notas proveedor detalles] d "
                        "on d.nota = n.nota where d.compra = ? and n.status <> 'BAJA'"),
         QStringLiteral("Existen registros de compras en notas de proveedor con la nota ")},
        {QStringLiteral("select c.contrarecibo from contrarecibos c inner join [contrarecibos detalles] d "
                        "on d.contrarecibo = c.contrarecibo where d.compra = ? and c.status <> 'BAJA'"),
         QStringLiteral("Existen registros de compras en contrarecibos con el contrarecibo ")},
    };
    ChequeoBaja r;
    // The first query that finds a reference decides the message, so payments are reported before
    // credit notes and those before `contrarecibos`.
    for (const auto &[sql, texto] : kReferencias)
        if ((r.rechazo = referencia(bd, sql, compra, texto)))
            return r;
    Consulta c(bd, QStringLiteral("select proveedor, movimiento from compras where compra = ?"));
    // A purchase without a row is refused with the same message as one whose movement names no
    // warehouse.
    if (!c.primeraFila({compra})) {
        r.rechazo = RechazoBaja{kSinAlmacen, Icono::Critico};
        return r;
    }
    // The partner is read before the stock test, so an unreadable supplier number throws even when
    // the stock would have refused.
    r.socio = numeroSocio(c.valor(0));
    r.rechazo = ChecarExistenciasCompra(bd, compra, c.valor(1).toString(), opciones.guardarSinExistencias);
    return r;
}

std::optional<RechazoBaja> ChecarExistenciasCompra(const BaseDatos &bd, const QString &compra,
                                                   const QString &movimiento, bool guardarSinExistencias)
{
    // This movement passes without any look at the stock.
    if (movimiento == QLatin1String("GASTOS"))
        return std::nullopt;
    // This comes before the option is looked at, so `guardarSinExistencias` waives the stock test
    // but not the need for a warehouse.
    if (almacenDeMovimiento(movimiento) == 0)
        return RechazoBaja{kSinAlmacen, Icono::Critico};
    if (guardarSinExistencias)
        return std::nullopt;
    // Each line took its goods into the warehouse it names; a line stored
    // with no warehouse (0) moved none, as the stock rebuild counts it.
    Consulta lineas(bd, QStringLiteral("select codigo, almacen, sum(coalesce(cantidad, 0)) from [compras detalles] "
                                       "where compra = ? and almacen between 1 and 5 "
                                       "group by codigo, almacen order by codigo, almacen"));
    lineas << compra;
    lineas.ejecutar();
    // Quantities are negated because the cancel takes the goods out again. Lines of one item in
    // one warehouse are tested as a sum: 5 and 3 units give a single net of -8, where two separate
    // tests could each pass on a stock of 6.
    QList<NetoExistencia> netos;
    while (lineas.siguiente())
        netos.append({lineas.valor(0).toString(), lineas.valor(1).toInt(), -lineas.valor(2).toDouble()});
    if (const std::optional<QString> m = ChecarNetosExistencias(bd, netos))
        return RechazoBaja{*m, Icono::Critico};
    return std::nullopt;
}

// As with purchase orders, cancelling a delivery note empties `pedido` on its lines, so any line
// still found belongs to a live link.
ChequeoBaja ChecarBajaPedido(const BaseDatos &bd, const QString &pedido)
{
    return {referencia(bd, QStringLiteral("select remision from [remisiones detalles] where pedido = ?"), pedido,
                       QStringLiteral("Existen registros de pedidos en la remisión ")),
            std::nullopt};
}

ChequeoBaja ChecarBajaRemision(const BaseDatos &bd, const QString &remision)
{
    return {referencia(bd,
                       // The lines that came from a delivery note are found
                       // through the index that holds only those.
                       QStringLiteral("select f.factura from facturas f inner join [facturas detalles] d "
                                      "on d.factura = f.factura where d.remision = ? and d.remision <> '' "
                                      "and f.status <> 'BAJA'"),
                       remision, QStringLiteral("Existen registros de remisiones en la factura ")),
            std::nullopt};
}

ChequeoBaja ChecarBajaFactura(const BaseDatos &bd, const QString &factura)
{
    ChequeoBaja r;
    r.rechazo = referencia(bd,
                           QStringLiteral("select p.pago from cxc p inner join [cxc detalles] d on d.pago = p.pago "
                                          "where d.factura = ? and p.status <> 'BAJA'"),
                           factura, QStringLiteral("Existen registros de facturas en cuentas por cobrar con el pago "));
    // This query needs no status test: cancelling a credit note overwrites `factura` on its lines
    // with "BAJA". A cancelled payment keeps its invoice key, which is why the query above tests
    // the status.
    if (!r.rechazo)
        r.rechazo = referencia(bd, QStringLiteral("select nota from [notas cliente detalles] where factura = ?"),
                               factura,
                               QStringLiteral("Existen registros de facturas en notas de cliente con la nota "));
    if (r.rechazo)
        return r;
    // The customer is read only once nothing refuses, so a refusal comes back without a partner.
    return soloSocio(bd, QStringLiteral("select cliente from facturas where factura = ?"), factura);
}

// No other document is looked up for a payment, so this check only supplies the customer whose
// balance changes.
ChequeoBaja ChecarBajaPagoCliente(const BaseDatos &bd, const QString &pago)
{
    return soloSocio(bd, QStringLiteral("select cliente from cxc where pago = ?"), pago);
}

ChequeoBaja ChecarBajaPagoProveedor(const BaseDatos &bd, const QString &pago)
{
    return soloSocio(bd, QStringLiteral("select proveedor from cxp where pago = ?"), pago);
}

ChequeoBaja ChecarBajaNotaCliente(const BaseDatos &bd, const QString &nota)
{
    return soloSocio(bd, QStringLiteral("select cliente from [notas cliente] where nota = ?"), nota);
}

ChequeoBaja ChecarBajaNotaProveedor(const BaseDatos &bd, const QString &nota)
{
    return soloSocio(bd, QStringLiteral("select proveedor from [notas proveedor] where nota = ?"), nota);
}

ChequeoBaja ChecarBaja(const BaseDatos &bd, const QString &tipo, const QVariant &clave, const OpcionesChequeo &opciones)
{
    const QString k = clave.toString();
    // Purchases are handled apart because their check also takes the options, which does not fit
    // the signature shared by the table below.
    if (tipo == QLatin1String("COMPRAS"))
        return ChecarBajaCompra(bd, k, opciones);
    // The other kinds' checks take only the key.
    using Chequeo = ChequeoBaja (*)(const BaseDatos &, const QString &);
    static constexpr std::pair<const char *, Chequeo> kChequeos[] = {
        {"ORDENESCOMPRA", ChecarBajaOrdenCompra}, {"PEDIDOS", ChecarBajaPedido},
        {"REMISIONES", ChecarBajaRemision},       {"FACTURAS", ChecarBajaFactura},
        {"CXC", ChecarBajaPagoCliente},           {"CXP", ChecarBajaPagoProveedor},
        {"NOTASCLIENTE", ChecarBajaNotaCliente},  {"NOTASPROVEEDOR", ChecarBajaNotaProveedor}};
    for (const auto &[nombre, chequeo] : kChequeos)
        if (tipo == QLatin1String(nombre))
            return chequeo(bd, k);
    // A kind outside the table, such as "COTIZACIONES" or a catalog, passes with no refusal and no
    // partner.
    return {};
}
