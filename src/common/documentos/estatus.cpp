#include "estatus.h"

#include "common/documentos/listaclaves.h"
#include "platform/db/basedatos.h"

#include <QDate>

namespace {

// The twin tables of the two order kinds.
struct Ordenes
{
    QString ordenes;    // order table
    QString clave;      // its key column, also the order column of both detail tables
    QString lineas;     // order lines
    QString surtidoras; // supplying lines
};

const Ordenes kOrdenesCompra{QStringLiteral("[ordenes de compra]"), QStringLiteral("orden"),
                             QStringLiteral("[ordenes de compra detalles]"), QStringLiteral("[compras detalles]")};
const Ordenes kPedidos{QStringLiteral("pedidos"), QStringLiteral("pedido"), QStringLiteral("[pedidos detalles]"),
                       QStringLiteral("[remisiones detalles]")};

// A text compared character code by character code, the same on both kinds
// (the columns' Spanish collation takes "a" and "A" for one). The server's key
// columns are case-insensitive texts, which ignore case under any collation:
// they become plain text first.
QString binario(const BaseDatos &bd, const QString &expresion)
{
    return bd.sql(expresion + QStringLiteral(" collate binary"), expresion + QStringLiteral("::text collate \"C\""));
}

// The line order in which an order's lines of one code share what was supplied:
// the item (a line without item first), then what the line holds, so that only
// lines alike in all of it tie, and those take the same share whichever comes
// first. Nulls go first on both kinds (each kind places them differently by
// itself); the row identity of each kind never decides, since it differs between
// kinds and, on the server kind, moves with every update.
QString ordenDeLineas(const BaseDatos &bd)
{
    QStringList claves;
    for (const QString &c :
         {QStringLiteral("d.item"), QStringLiteral("d.cantidad"), binario(bd, QStringLiteral("d.descripcion")),
          binario(bd, QStringLiteral("d.unidad")), QStringLiteral("d.precio"), QStringLiteral("d.dcto"),
          QStringLiteral("d.impuesto"), QStringLiteral("d.fecha"), QStringLiteral("d.tienda")})
        claves << c + QStringLiteral(" nulls first");
    return claves.join(QStringLiteral(", "));
}

// The order's lines of one code, as the windows of the pending quantity group
// them. On the server an order and a code are equal as their lower-cased texts
// are (how the key type compares for equality), so the window sorts those
// texts byte by byte instead of comparing the two keys through the Spanish
// collation at every step of the sort: the same groups, for less.
QString particionOrdenes(const BaseDatos &bd, const QString &clave)
{
    if (!bd.esServidor())
        return QStringLiteral("d.%1, d.codigo").arg(clave);
    return QStringLiteral("lower(d.%1::text) collate \"C\", lower(d.codigo::text) collate \"C\"").arg(clave);
}

void recalcularOrdenes(const BaseDatos &bd, const Ordenes &o, const QString &lista)
{
    const auto claves = LeerListaClaves(lista);
    // The detail tables carry no key of their own; the update finds each line by
    // the row identity of each kind, which holds within the statement.
    const QString id = bd.idFila();
    UnidadDeTrabajo t(bd);

    // Pending quantity. The supplied lines are read by their order where they
    // name one (no order key is empty): most supplying lines name none, and
    // only the index over those that do tells the planner how few an order
    // has. The supplied quantity of an order and a code (a sum over
    // the supplying lines, grouped, never one line taken at random) is shared by
    // the order's lines of that code in line order: v is what the lines up to this
    // one ordered less what was supplied. Each line keeps v within 0 and its own
    // quantity, the last line of the code takes the excess (a negative pending
    // quantity), and a code on a single line gets its quantity less the supplied.
    // A cancelled order keeps the pending quantities its cancel left, as its
    // status stays "BAJA".
    EjecutarPorClaves(
        bd,
        QStringLiteral("update %1 set surtir = w.surtir from ("
                       " select x.rid, case when x.lineas = 1 then x.v"
                       "  when x.n = x.lineas then case when x.v < x.cantidad then x.v else x.cantidad end"
                       "  when x.v < 0 then 0 when x.v < x.cantidad then x.v else x.cantidad end as surtir"
                       " from ("
                       "  select d.%4 as rid, d.cantidad,"
                       "   sum(d.cantidad) over linea - coalesce(s.surtido, 0) as v,"
                       "   row_number() over linea as n,"
                       "   count(*) over (partition by %7) as lineas"
                       "  from %1 d left join ("
                       "   select %3, codigo, sum(cantidad) as surtido from %2 where {en:%3} and %3 <> ''"
                       "   group by %3, codigo"
                       "  ) s on d.%3 = s.%3 and d.codigo = s.codigo"
                       "  where {en:d.%3}"
                       "   and not exists (select 1 from %6 o where o.%3 = d.%3 and o.status = 'BAJA')"
                       "  window linea as (partition by %7 order by %5"
                       "   rows between unbounded preceding and current row)"
                       " ) x"
                       ") w where %1.%4 = w.rid")
            .arg(o.lineas, o.surtidoras, o.clave, id, ordenDeLineas(bd), o.ordenes, particionOrdenes(bd, o.clave)),
        claves);

    // The order's status, in one statement: the same result as marking "SURTIDO"
    // an order with a supplied line, then "POR SURTIR" one with a pending line,
    // then "BACKORDER" one now "POR SURTIR" that a supplying line names.
    EjecutarPorClaves(
        bd,
        QStringLiteral("update %1 set status = case"
                       " when %3 in (select %3 from %2 where surtir > 0 and {en:%3}) then"
                       "  case when %3 in (select %3 from %4 where {en:%3}) then 'BACKORDER' else 'POR SURTIR' end"
                       " when %3 in (select %3 from %2 where surtir <= 0 and {en:%3}) then 'SURTIDO'"
                       " when status = 'POR SURTIR' and %3 in (select %3 from %4 where {en:%3}) then 'BACKORDER'"
                       " else status end"
                       " where status <> 'BAJA' and {en:%3}")
            .arg(o.ordenes, o.lineas, o.clave, o.surtidoras),
        claves);
    t.confirmar();
}

} // namespace

void RecalcularStatusRemisiones(const BaseDatos &bd, const QString &remisiones)
{
    const auto claves = LeerListaClaves(remisiones);
    // The whole-table run covers the current year; a list covers its notes.
    const QString cubiertas = claves ? QStringLiteral("{en:remisiones.remision}")
                                     : QStringLiteral("remisiones.periodo = ?");
    const QVariantList anio = claves ? QVariantList() : QVariantList{QDate::currentDate().year()};
    UnidadDeTrabajo t(bd);
    EjecutarPorClaves(bd,
                      QStringLiteral("update remisiones set status = 'POR FACTURAR', facturada = null "
                                     "where status <> 'BAJA' and ")
                          + cubiertas,
                      claves, anio);
    // One invoice per note, chosen inside the sub-query, so the update takes a
    // single row for each note: the latest issued, an invoice without issue time
    // last, then the greatest key by character codes; the same one on both kinds.
    EjecutarPorClaves(bd,
                      QStringLiteral("update remisiones set status = w.factura, facturada = w.hora from ("
                                     " select d.remision, f.factura, f.hora, row_number() over"
                                     "  (partition by d.remision order by f.hora desc nulls last, %1 desc) as n"
                                     " from [facturas detalles] d join facturas f on f.factura = d.factura"
                                     " where f.status <> 'BAJA' and d.remision <> '' and {en:d.remision}"
                                     ") w where w.n = 1 and remisiones.remision = w.remision"
                                     " and remisiones.status <> 'BAJA' and ")
                              .arg(binario(bd, QStringLiteral("f.factura")))
                          + cubiertas,
                      claves, anio);
    t.confirmar();
}

void RecalcularStatusOrdenesCompra(const BaseDatos &bd, const QString &ordenes)
{
    recalcularOrdenes(bd, kOrdenesCompra, ordenes);
}

void RecalcularStatusPedidos(const BaseDatos &bd, const QString &pedidos)
{
    // The orders are locked first, in key order, until the caller's unit
    // ends: an order edit and a delivery note serving it, saved at once, then
    // run one after the other, and the second reads what the first stored.
    // On the file kind the unit already holds the whole file's write lock.
    UnidadDeTrabajo t(bd);
    if (bd.esServidor())
        EjecutarPorClaves(
            bd, QStringLiteral("select pedido from pedidos where {en:pedido} order by pedido ") + bd.bloqueoDeFilas(),
            LeerListaClaves(pedidos));
    recalcularOrdenes(bd, kPedidos, pedidos);
    t.confirmar();
}
