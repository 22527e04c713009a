/*
 * Works out agents' commissions on invoice payments and stores the resulting rows in a work table.
 * FilasComisiones runs one query that gives a row per payment line and, on request, a row per
 * invoice without such a line, then derives the days, percentage and amount. By ranges, the
 * percentage depends on the days from invoice to payment, through ElegirRango; otherwise it comes
 * from the commission stored on the invoice. CrearTablaComisiones must have run on the work base
 * before EscribirComisiones can insert.
 */
#include "comisiones.h"

#include "lists/ventanalista/marcafilas.h"
#include "platform/error.h"
#include "reports/ventana/condicionreporte.h"

namespace {

QString cortar(const QVariant &v, int n)
{
    return v.isNull() ? QString() : v.toString().left(n);
}

// The columns every row reads, in this order, for both kinds of row.
const QString kColumnas = QStringLiteral(
    "f.folio as folio, f.factura as factura, f.fecha as fecha, l.nombre as nombrecliente, a.nombre as nombreagente, "
    "f.agente as agente, f.total as total, f.comision as comisionfactura, a.dias1 as dias1, a.dias2 as dias2, "
    "a.dias3 as dias3, a.dias4 as dias4, a.dias5 as dias5, a.dias6 as dias6, a.comision1 as comision1, "
    "a.comision2 as comision2, a.comision3 as comision3, a.comision4 as comision4, ");

// Positions in the select list: the columns of kColumnas, then the seven that each half of the
// query adds. Adding or moving a column means changing this list and both halves together.
enum Columna {
    cFolio,
    cFactura,
    cFecha,
    cNombreCliente,
    cNombreAgente,
    cAgente,
    cTotal,
    cComisionFactura,
    cDias1,
    // The six day limits take 8 to 13, so the four commissions start at 14 and the payment's date
    // is at 18.
    cComision1 = cDias1 + 6,
    cFechaAbono = cComision1 + 4,
    cAbono,
    cItem,
    cPago,
    cMetodo,
    cBanco,
    cConPago,
};

std::optional<qint64> entero(const QVariant &v)
{
    // Null stays apart from 0, because 0 is a valid day limit while a missing limit disables its
    // range.
    if (v.isNull())
        return std::nullopt;
    return qint64(v.toLongLong());
}

} // namespace

qint64 DiasEntre(const QDate &desde, const QDate &hasta)
{
    // Whole calendar days, negative when the second date is earlier: 30 January to 2 February
    // gives 3.
    return desde.daysTo(hasta);
}

RangoComision ElegirRango(qint64 dias, const TramosAgente &t)
{
    // The limits come in pairs, so range k uses entries 2k and 2k+1. With 0 to 30, 31 to 60 and 61
    // to 90, a payment after 45 days falls in range 2 and takes the second commission. Where
    // ranges overlap, the first match wins.
    for (int k = 0; k < 3; ++k) {
        const std::optional<qint64> &desde = t.dias.at(std::size_t(2 * k));
        const std::optional<qint64> &hasta = t.dias.at(std::size_t(2 * k + 1));
        // Both ends are inclusive, and a range with either limit missing is passed over.
        if (desde && hasta && *desde <= dias && dias <= *hasta)
            return {k + 1, t.comision.at(std::size_t(k)).toDouble()};
    }
    // Range 4 takes all the rest: later days, gaps between ranges and negative days. A null
    // commission counts as 0.
    return {4, t.comision.at(3).toDouble()};
}

std::vector<FilaComision> FilasComisiones(const BaseDatos &bd, const FiltrosCxC &f, bool todasSusFacturas,
                                          ModoComision modo, const QDate &hoy)
{
    const bool porRangos = modo == ModoComision::PorRangos;
    // By ranges an invoice whose agent is not in the catalogue gives no row;
    // per invoice it is read, with no agent's name.
    const QString juntaAgentes = porRangos ? QStringLiteral(" inner join agentes a on f.agente = a.numero")
                                           : QStringLiteral(" left join agentes a on f.agente = a.numero");
    const QString facturas = QStringLiteral(" from facturas f inner join clientes l on f.cliente = l.numero")
                             + juntaAgentes;
    // Conditions on the invoice are kept apart from those on the payment line, because the second
    // half of the query negates only the latter.
    CondicionReporte factura;
    factura.agregarNumero(QStringLiteral("l.numero = ?"), f.cliente);
    factura.agregarNumero(QStringLiteral("f.agente = ?"), f.agente);
    // The upper limit is the start of the day after, so a payment at any hour of the last day is
    // included: up to 31 March means before 1 April.
    CondicionReporte linea{QStringLiteral("c.status <> 'BAJA' and d.fecha >= ? and d.fecha < ?"),
                           {f.desde, f.hasta.addDays(1)}};
    linea.agregarNumero(QStringLiteral("c.metodo = ?"), f.metodo);
    linea.agregarNumero(QStringLiteral("c.banco = ?"), f.banco);

    QString sql = QStringLiteral("select ") + kColumnas
                  + QStringLiteral("d.fecha as fechaabono, d.abono as abono, d.item as item, d.pago as pago, "
                                   "(select nombre from metodos where numero = c.metodo) as nmetodo, "
                                   "(select nombre from bancos where numero = c.banco) as nbanco, 1 as conpago")
                  + facturas
                  + QStringLiteral(" inner join [cxc detalles] d on d.factura = f.factura inner join cxc c on "
                                   "c.pago = d.pago where ")
                  + linea.texto + factura.texto;
    // Values are bound by position, so they follow the text: line conditions first, then invoice
    // conditions.
    QVariantList valores = linea.valores + factura.valores;
    // The anti-join repeats the line conditions, so an invoice paid only outside the dates, or by
    // another method or bank, comes back here as one without payment.
    if (todasSusFacturas) {
        // The invoices without such a line, by one anti-join.
        sql += QStringLiteral(" union all select ") + kColumnas
               + QStringLiteral(
                   "null as fechaabono, 0 as abono, 0 as item, null as pago, null as nmetodo, null as nbanco, "
                   "0 as conpago")
               + facturas
               + QStringLiteral(" where not exists (select 1 from [cxc detalles] d inner join cxc c on c.pago = "
                                "d.pago where d.factura = f.factura and ")
               + linea.texto + QStringLiteral(")") + factura.texto;
        // The whole set is added a second time because the second half repeats the same
        // placeholders in the same order.
        valores += linea.valores + factura.valores;
    }
    // Two payments' lines of one invoice on one day keep the payments' order.
    sql += QStringLiteral(" order by folio, factura, fechaabono, item, pago");

    std::vector<FilaComision> filas;
    Consulta c(bd, sql);
    c.enlazar(valores);
    c.ejecutar();
    qint32 item = 0;
    while (c.siguiente()) {
        // This constant column tells which half of the union a row came from, and so whether its
        // payment columns mean anything.
        const bool conPago = c.valor(cConPago).toInt() == 1;
        FilaComision r;
        r.Agente = c.valor(cAgente).toInt();
        r.Factura = c.valor(cFactura).toString();
        r.Fecha = c.valor(cFecha);
        r.Total = c.valor(cTotal).toDouble();
        const QVariant cliente = c.valor(cNombreCliente);
        const QVariant agente = c.valor(cNombreAgente);
        r.NombreCliente = conPago ? cortar(cliente, 50) : cliente.toString();
        r.NombreAgente = conPago ? cortar(agente, 150) : agente.toString();
        double porcentaje = 0;
        // By ranges, an invoice without payment keeps its initial days and range, since there is
        // no payment date to measure to.
        if (porRangos) {
            if (conPago) {
                TramosAgente t;
                for (int k = 0; k < 6; ++k)
                    t.dias.at(std::size_t(k)) = entero(c.valor(cDias1 + k));
                for (int k = 0; k < 4; ++k)
                    t.comision.at(std::size_t(k)) = c.valor(cComision1 + k);
                r.Dias = DiasEntre(FechaDeCelda(r.Fecha), FechaDeCelda(c.valor(cFechaAbono)));
                const RangoComision rango = ElegirRango(r.Dias, t);
                r.Rango = qint16(rango.rango);
                porcentaje = rango.porcentaje;
            }
        } else {
            // The invoice's stored commission as a share of its total: an
            // invoice paid in full earns what it stored.
            if (r.Agente <= 0 || r.Total == 0)
                continue;
            // A commission of 50 on a total of 1000 gives 5 percent, so a payment of 400 earns 20.
            // The check before it keeps a total of zero out of the division.
            porcentaje = c.valor(cComisionFactura).toDouble() / r.Total * 100;
            if (porcentaje <= 0)
                continue;
            // Without a payment, the days are the invoice's age up to hoy.
            r.Dias = conPago ? DiasEntre(FechaDeCelda(r.Fecha), FechaDeCelda(c.valor(cFechaAbono)))
                             : DiasEntre(FechaDeCelda(r.Fecha), hoy);
        }
        // Only payments earn: a row without one gets no percentage or amount, even when a
        // percentage was worked out above.
        if (conPago) {
            r.FechaAbono = c.valor(cFechaAbono);
            r.Pago = cortar(c.valor(cMetodo), 50);
            r.Banco = cortar(c.valor(cBanco), 50);
            r.Abono = c.valor(cAbono).toDouble();
            r.Porcentaje = porcentaje;
            // At full precision: the report shows it in cents, nothing rounds it.
            r.Comision = r.Abono * porcentaje / 100;
        }
        // Numbered after the rows that were skipped, so the sequence has no gaps. It is unrelated
        // to the payment line's item, which only serves the sorting.
        r.Item = ++item;
        filas.push_back(std::move(r));
    }
    return filas;
}

void CrearTablaComisiones(const BaseDatos &trabajo)
{
    UnidadDeTrabajo t(trabajo);
    // The table is created unconditionally, so the work base must not already hold one of this
    // name.
    trabajo.ejecutar(QStringLiteral(
        "create table Facturas (Item integer default 0, Agente integer default 0, NombreAgente varchar(255), "
        "Factura varchar(20), Fecha datetime, NombreCliente varchar(255), Total double default 0, "
        "FechaAbono datetime, Pago varchar(50), Banco varchar(50), Abono double default 0, Dias integer default 0, "
        "[Comision %] double default 0, [Comision $] double default 0, Rango smallint default 0)"));
    trabajo.ejecutar(QStringLiteral("create index Item on Facturas (Item)"));
    t.confirmar();
}

void EscribirComisiones(const BaseDatos &trabajo, const std::vector<FilaComision> &filas)
{
    UnidadDeTrabajo t(trabajo);
    Consulta c(trabajo, QStringLiteral("insert into Facturas (Item, Agente, NombreAgente, Factura, Fecha, "
                                       "NombreCliente, Total, FechaAbono, Pago, Banco, Abono, Dias, [Comision %], "
                                       "[Comision $], Rango) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const FilaComision &r : filas) {
        // Fifteen values in the order of the insert's column list; the two must change together.
        c.enlazar({r.Item, r.Agente, r.NombreAgente, r.Factura, r.Fecha, r.NombreCliente, r.Total, r.FechaAbono, r.Pago,
                   r.Banco, r.Abono, r.Dias, r.Porcentaje, r.Comision, r.Rango});
        c.ejecutar();
    }
    // Committed once after the last row, so an error midway does not commit part of the list.
    t.confirmar();
}
