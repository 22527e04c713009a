#include "saldos.h"

#include "common/documentos/listaclaves.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"

#include <QSet>

namespace {

// The tables and words that make the invoice and the purchase runs twins.
struct Lado
{
    QString documentos; // document table
    QString clave;      // its key column
    QString socio;      // its partner column
    QString pagos;      // payment lines: table (key column = `clave`, amount `abono`)
    QString notas;      // credit-note lines: table (key column = `clave`, amount `total`)
    QString liquidado;
    QString pendiente;
    QString socios; // partner table (key `numero`, balance `saldo`)
};

const Lado kFacturas{QStringLiteral("facturas"),
                     QStringLiteral("factura"),
                     QStringLiteral("cliente"),
                     QStringLiteral("[cxc detalles]"),
                     QStringLiteral("[notas cliente detalles]"),
                     QStringLiteral("LIQUIDADO"),
                     QStringLiteral("POR COBRAR"),
                     QStringLiteral("clientes")};
const Lado kCompras{QStringLiteral("compras"),
                    QStringLiteral("compra"),
                    QStringLiteral("proveedor"),
                    QStringLiteral("[cxp detalles]"),
                    QStringLiteral("[notas proveedor detalles]"),
                    QStringLiteral("LIQUIDADA"),
                    QStringLiteral("POR PAGAR"),
                    QStringLiteral("proveedores")};

// Which documents a partner's balance is summed over.
enum class Sumados { Todos, Abiertos };

// The partner's balance: the sum of its documents' balances. Each of them has 2
// decimals; rounding the sum keeps the float noise of adding them (0.1 + 0.2)
// out of a balance that credit checks compare with 0.
//
// A settled document adds nothing, so the balance of one partner is summed over
// its documents whose balance is not 0 alone, through the index that holds
// exactly those: a save costs the partner's open documents, not its whole
// history. The sum is the same (the rounding to 2 decimals takes away any
// difference in the order of adding); the whole-table run keeps the plain sum.
QString saldoSocio(const BaseDatos &bd, const Lado &l, Sumados sumados = Sumados::Todos)
{
    const QString abiertos = sumados == Sumados::Abiertos ? QStringLiteral(" and d.saldo <> 0") : QString();
    return QStringLiteral("update %1 set saldo = %2")
        .arg(l.socios, bd.redondeo(QStringLiteral("coalesce((select sum(d.saldo) from %1 d "
                                                  "where d.%2 = %3.numero%4), 0)")
                                       .arg(l.documentos, l.socio, l.socios, abiertos),
                                   2));
}

void recalcularSocios(const BaseDatos &bd, const Lado &l, int numero)
{
    UnidadDeTrabajo t(bd);
    if (numero == 0)
        bd.ejecutar(saldoSocio(bd, l));
    else
        bd.ejecutar(saldoSocio(bd, l, Sumados::Abiertos) + QStringLiteral(" where numero = ?"), {numero});
    t.confirmar();
}

// The server's statement that writes the sums, balance and status of the
// documents `fuente` gives (a from clause naming the document table `d`, with
// `fila` the column x keeps to find each written row again), matching each
// written row by `junta`; with `socios` it answers each document's partner.
//
// The sums are materialized once per statement, one row per document. A
// document whose sums, balance and status already stand is not written: on
// this kind every written row is a new version with an entry in each of the
// table's indexes, whatever it changed. With `socios` the statement answers
// the partners of every listed document, written or not (as read and as
// written), so that each is still summed.
QString sentenciaServidor(const BaseDatos &bd, const Lado &l, const QString &fila, const QString &fuente,
                          const QString &junta, bool socios)
{
    const QString saldo = bd.redondeo(QStringLiteral("%1.total - (x.abonos + x.descuentos)").arg(l.documentos), 2);
    const QString status = QStringLiteral("case when %1.status = 'BAJA' then 'BAJA' when %2 <= 0 then '%3' "
                                          "else '%4' end")
                               .arg(l.documentos, saldo, l.liquidado, l.pendiente);
    const QString sumas = QStringLiteral("with x as materialized (select %6d.%1, d.%2, "
                                         " coalesce((select sum(p.abono) from %3 p where p.%1 = d.%1), 0) as abonos, "
                                         " coalesce((select sum(n.total) from %4 n where n.%1 = d.%1), 0) "
                                         "as descuentos %5) ")
                              .arg(l.clave, l.socio, l.pagos, l.notas, fuente, fila);
    const QString escritura = QStringLiteral("update %1 set abonos = x.abonos, descuentos = x.descuentos, "
                                             "saldo = %2, status = %3 from x where %4 "
                                             "and (%1.abonos, %1.descuentos, %1.saldo, %1.status) is distinct "
                                             "from (x.abonos, x.descuentos, %2, %3)")
                                  .arg(l.documentos, saldo, status, junta);
    if (!socios)
        return sumas + escritura;
    return sumas + QStringLiteral(", w as (") + escritura
           + QStringLiteral(" returning %1.%2) select %2 from w union select %2 from x").arg(l.documentos, l.socio);
}

// The statement that writes the listed documents' sums, balance and status,
// and with `socios` answers each written document's partner.
// Every payment line and every credit-note line that names a document counts,
// however many there are; each sum is formed once per document, so that the
// balance and the status do not form it again, and each document row is
// written once.
QString sentenciaDocumentos(const BaseDatos &bd, const Lado &l, bool socios)
{
    if (bd.esServidor()) {
        // The rows written are found by the same keys: joined to the whole
        // table, the sums would be matched against a hash of every document
        // the company holds.
        return sentenciaServidor(bd, l, QString(),
                                 QStringLiteral("from %1 d where {en:d.%2}").arg(l.documentos, l.clave),
                                 QStringLiteral("%1.%2 = x.%2 and {en:%1.%2}").arg(l.documentos, l.clave), socios);
    }
    const QString devueltos = socios ? QStringLiteral(" returning %1.%2").arg(l.documentos, l.socio) : QString();
    const QString saldo = bd.redondeo(QStringLiteral("%1.total - (x.abonos + x.descuentos)").arg(l.documentos), 2);
    // On the file a materialized sum is a temporary table made and dropped by
    // every statement, which costs more than the sums of a payment's documents.
    // The row of values is instead one correlated subquery per document row:
    // its two sums are read through the indexes on the lines' document key
    // and formed once (SQLite runs the inner select as a coroutine rather than
    // copying its sums into each use), and only the listed rows are visited
    // and written, in one pass.
    return QStringLiteral("update %1 set (abonos, descuentos, saldo, status) = (select x.abonos, x.descuentos, %2, "
                          "case when %1.status = 'BAJA' then 'BAJA' when %2 <= 0 then '%3' else '%4' end from "
                          "(select coalesce((select sum(p.abono) from %6 p where p.%5 = %1.%5), 0) as abonos, "
                          " coalesce((select sum(n.total) from %7 n where n.%5 = %1.%5), 0) as descuentos) x) "
                          "where {en:%5}")
               .arg(l.documentos, saldo, l.liquidado, l.pendiente, l.clave, l.pagos, l.notas)
           + devueltos;
}

// The partners' balances the written documents answered, and those named,
// each once.
void sumarSocios(const BaseDatos &bd, const Lado &l, QSet<int> socios)
{
    for (const int numero : std::as_const(socios))
        if (numero != 0)
            EjecutarDeLaConexion(bd, saldoSocio(bd, l, Sumados::Abiertos) + QStringLiteral(" where numero = ?"),
                                 {numero});
}

void recalcularDocumentos(const BaseDatos &bd, const Lado &l, const QString &lista, const QList<int> &nombrados)
{
    const auto claves = LeerListaClaves(lista);
    UnidadDeTrabajo t(bd);
    // A save's few keys: its statements are compiled once per connection.
    // Then the partners whose balance those documents make up, and those the
    // caller names because the change took documents away from them; the
    // whole table sums every partner.
    if (!claves) {
        EjecutarPorClaves(bd, sentenciaDocumentos(bd, l, false), claves, {}, Preparacion::PorConexion);
        bd.ejecutar(saldoSocio(bd, l));
    } else if (bd.esServidor()) {
        // The documents written answer their partners, so that they are not
        // looked up by their keys a second time (a round trip and a read of
        // every listed document); each partner is summed once.
        QSet<int> socios(nombrados.cbegin(), nombrados.cend());
        EjecutarPorClaves(bd, sentenciaDocumentos(bd, l, true), claves, {}, Preparacion::PorConexion,
                          [&](const Consulta &c) { socios.insert(int(ValorNumerico(c.valor(0)))); });
        sumarSocios(bd, l, socios);
    } else {
        // On the file the documents' partners are read again in the process
        // for less than handing each written row back through the driver.
        EjecutarPorClaves(bd, sentenciaDocumentos(bd, l, false), claves, {}, Preparacion::PorConexion);
        EjecutarPorClaves(bd,
                          saldoSocio(bd, l, Sumados::Abiertos)
                              + QStringLiteral(" where numero in (select %1 from %2 where {en:%3})")
                                    .arg(l.socio, l.documentos, l.clave),
                          claves, {}, Preparacion::PorConexion);
        const QSet<int> socios(nombrados.cbegin(), nombrados.cend());
        for (const int numero : socios)
            if (numero != 0)
                bd.ejecutar(saldoSocio(bd, l, Sumados::Abiertos) + QStringLiteral(" where numero = ?"), {numero});
    }
    t.confirmar();
}

// The documents of row ids read under the caller's lock (server kind): the
// ids travel as one array value, so the statement has one form whatever the
// count, and each row is reached by its id.
void recalcularFilas(const BaseDatos &bd, const Lado &l, const QStringList &filas, const QList<int> &nombrados)
{
    if (!bd.esServidor())
        throw ErrorVeltrano(QStringLiteral("Los saldos por fila son del servidor"));
    QStringList unicas = filas;
    unicas.removeDuplicates();
    const std::optional<QString> arreglo = ArregloDeFilas(unicas);
    if (!arreglo)
        throw ErrorVeltrano(QStringLiteral("Fila no válida: ") + filas.join(QLatin1Char(' ')));
    UnidadDeTrabajo t(bd);
    QSet<int> socios(nombrados.cbegin(), nombrados.cend());
    if (!filas.isEmpty()) {
        Consulta c(bd,
                   sentenciaServidor(
                       bd, l, QStringLiteral("u.fila, "),
                       QStringLiteral("from unnest(?::_tid) u(fila) join %1 d on d.ctid = u.fila").arg(l.documentos),
                       QStringLiteral("%1.ctid = x.fila").arg(l.documentos), true),
                   Preparacion::PorConexion);
        c << *arreglo;
        c.ejecutar();
        while (c.siguiente())
            socios.insert(int(ValorNumerico(c.valor(0))));
    }
    sumarSocios(bd, l, socios);
    t.confirmar();
}

} // namespace

void RecalcularSaldosFacturas(const BaseDatos &bd, const QString &facturas, const QList<int> &clientes)
{
    recalcularDocumentos(bd, kFacturas, facturas, clientes);
}

void RecalcularSaldosCompras(const BaseDatos &bd, const QString &compras, const QList<int> &proveedores)
{
    recalcularDocumentos(bd, kCompras, compras, proveedores);
}

void RecalcularSaldosFilasFacturas(const BaseDatos &bd, const QStringList &filas, const QList<int> &clientes)
{
    recalcularFilas(bd, kFacturas, filas, clientes);
}

void RecalcularSaldosFilasCompras(const BaseDatos &bd, const QStringList &filas, const QList<int> &proveedores)
{
    recalcularFilas(bd, kCompras, filas, proveedores);
}

void RecalcularSaldoCliente(const BaseDatos &bd, int cliente)
{
    recalcularSocios(bd, kFacturas, cliente);
}

void RecalcularSaldoProveedor(const BaseDatos &bd, int proveedor)
{
    recalcularSocios(bd, kCompras, proveedor);
}
