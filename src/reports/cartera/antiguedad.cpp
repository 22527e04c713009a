/*
 * Builds the statement of the receivables aging and shapes its rows for the grid and the print.
 * One private helper writes the select of invoices with their paid sums; the balance statement
 * wraps it as t and adds the summary or detail select over it. The print's command and the row
 * reader both start from that same statement, so grid and print agree on filters and balances. The
 * statement's text and its values travel together, since each value is bound by position.
 */
#include "antiguedad.h"

#include "common/texto/formato.h"
#include "platform/grid/rejilla.h"
#include "printing/marco/inicioreporte.h"

#include <map>

namespace {

// The invoices that pass the filters, each with its payments and credit
// notes up to the cut-off day: factura, fecha, plazo, cliente, nombre,
// total, cxc, nc.
SentenciaAntiguedad facturasConPagos(const BaseDatos &base, const FiltrosAntiguedad &f, bool todoTiempo)
{
    SentenciaAntiguedad s;
    const QVariant manana = f.corte.addDays(1);
    // Whole days on both kinds: a document of the cut-off day at any hour
    // counts, one of the next day does not.
    const QString hasta = todoTiempo ? QString() : QStringLiteral(" and d.fecha < ?");
    // Each sum is a subselect of its own because joining both detail tables would multiply rows:
    // two payments and three credit notes on one invoice would join into six rows and count each
    // payment three times. Without coalesce an invoice with no payments would get a null sum, and
    // its balance would be null too.
    s.sql = QStringLiteral("select f.factura, f.fecha, f.plazo, f.cliente, c.nombre, f.total, "
                           "coalesce((select sum(d.abono) from [cxc detalles] d where d.factura = f.factura")
            + hasta
            + QStringLiteral("), 0) as cxc, coalesce((select sum(d.total) from [notas cliente detalles] d "
                             "where d.factura = f.factura")
            + hasta + QStringLiteral("), 0) as nc from facturas f inner join clientes c on f.cliente = c.numero");
    QStringList condiciones;
    if (!todoTiempo) {
        // The values follow the order of the question marks in the text: the two subselects stand
        // in the select list, ahead of the where. With a cut-off of 31 March and customer 15 the
        // list is 1 April three times, then 15. A new condition must append its text and its value
        // at the same point.
        s.valores << manana << manana;
        condiciones << QStringLiteral("f.fecha < ?");
        s.valores << manana;
    }
    if (f.cliente > 0) {
        condiciones << QStringLiteral("f.cliente = ?");
        s.valores << f.cliente;
    }
    if (!f.serie.isEmpty()) {
        condiciones << QStringLiteral("f.serie = ?");
        s.valores << f.serie;
    }
    if (!f.depto.isEmpty()) {
        condiciones << QStringLiteral("f.depto = ?");
        s.valores << f.depto;
    }
    if (!condiciones.isEmpty())
        s.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    Q_UNUSED(base);
    return s;
}

} // namespace

// The customer plays no part in the test, so a summary of one customer for today is still
// all-time. No date limit is then written at all, and an invoice or payment dated after today
// counts too.
bool AntiguedadDeTodoTiempo(const FiltrosAntiguedad &f, const QDate &hoy)
{
    return !f.detalles && f.corte == hoy && f.depto.isEmpty() && f.serie.isEmpty();
}

SentenciaAntiguedad SentenciaAntiguedadSaldos(const BaseDatos &base, const FiltrosAntiguedad &f, const QDate &hoy)
{
    SentenciaAntiguedad s = facturasConPagos(base, f, AntiguedadDeTodoTiempo(f, hoy));
    // Materialized, so each invoice's two sums are read once, not once for
    // every expression that names them.
    const QString con = QStringLiteral("with t as materialized (") + s.sql + QStringLiteral(") ");
    // The select over t, only the rows whose balance (the filter clause
    // and the balance's expression) is left above 0 when asked, in order.
    const auto sobreT = [&](const QString &select, const QString &clausula, const QString &saldo,
                            const QString &orden) -> QString {
        QString sql = con + select;
        // Rounded before comparing, so a remainder of 0.004 left by the sums counts as nothing
        // owed. Negative balances, of overpaid invoices or customers, are dropped as well.
        if (f.saldoMayorCero)
            sql += clausula + base.redondeo(saldo, 2) + QStringLiteral(" > 0");
        return sql + orden;
    };
    // The detail tests each invoice with where, the summary each customer's net with having. A
    // customer owing 100 on one invoice and overpaid by 100 on another nets 0 and leaves the
    // summary, while the detail still lists the invoice with 100.
    if (f.detalles)
        s.sql = sobreT(QStringLiteral("select factura as Factura, fecha as Fecha, plazo as Plazo, cliente as Cliente, "
                                      "nombre as [Nombre del Cliente], total as [Total Factura], cxc, nc, "
                                      "cxc + nc as [Total Pagos], total - cxc - nc as [Saldo Factura] from t"),
                       QStringLiteral(" where "), QStringLiteral("total - cxc - nc"),
                       QStringLiteral(" order by fecha desc, factura"));
    else
        s.sql = sobreT(
            QStringLiteral("select cliente as Cliente, nombre as [Nombre del Cliente], sum(total) as Facturado, "
                           "sum(cxc) as cxc, sum(nc) as nc, sum(cxc) + sum(nc) as [Total Pagos], "
                           "sum(total) - sum(cxc) - sum(nc) as [Saldo Facturado] from t group by cliente, nombre"),
            QStringLiteral(" having "), QStringLiteral("sum(total) - sum(cxc) - sum(nc)"),
            QStringLiteral(" order by cliente"));
    s.sql = base.traducir(s.sql);
    return s;
}

ComandoJerarquico ComandoAntiguedad(const BaseDatos &base, const FiltrosAntiguedad &f, const QDate &hoy)
{
    const SentenciaAntiguedad s = SentenciaAntiguedadSaldos(base, f, hoy);
    if (!f.detalles)
        return ComandoJerarquico(s.sql, s.valores);
    // One heading per customer that has a row of the detail.
    ComandoJerarquico c(base.traducir(QStringLiteral("select Cliente as cliente, [Nombre del Cliente] as nombre "
                                                     "from (")
                                      + s.sql
                                      + QStringLiteral(") p group by Cliente, [Nombre del Cliente] "
                                                       "order by Cliente")),
                        s.valores);
    CapituloComando registro;
    registro.nombre = QStringLiteral("registro");
    // One text fills both forms because it was already translated for this connection's kind.
    registro.formaAccess = registro.formaSqlServer = s.sql;
    registro.valores = s.valores;
    registro.columnasPadre = {QStringLiteral("cliente")};
    registro.columnasHijo = {QStringLiteral("cliente")};
    c.capitulos = {registro};
    return c;
}

FilasReporte FilasAntiguedad(const BaseDatos &base, const FiltrosAntiguedad &f, const QDate &hoy)
{
    const SentenciaAntiguedad s = SentenciaAntiguedadSaldos(base, f, hoy);
    return FilasAntiguedad(std::make_shared<const FilasReporte>(LeerFilasPlanas(base, s.sql, s.valores)), f.detalles);
}

// Splits the flat detail by customer in memory instead of reading again for each heading. With no
// rows, the detail gives an empty list of customers.
FilasReporte FilasAntiguedad(std::shared_ptr<const FilasReporte> filas, bool detalles)
{
    if (!detalles)
        return *filas;
    const FilasReporte &leidas = *filas;
    const int cliente = leidas.columna(QStringLiteral("Cliente"));
    const int nombre = leidas.columna(QStringLiteral("Nombre del Cliente"));
    // The map keeps customers in number order whatever the order read. Rows of customers 7, 3, 7
    // become 3 with one row and 7 with two, still newest first.
    std::map<qlonglong, FilasReporte> porCliente;
    for (int i = 0; i < leidas.filas(); ++i) {
        const QVariantList &fila = leidas.fila(i);
        // The empty set with the statement's columns is added just for a customer's first row;
        // later rows join the set already there.
        porCliente.try_emplace(fila.at(cliente).toLongLong(), leidas.columnas()).first->second.agregar(fila);
    }
    FilasReporte r({QStringLiteral("cliente"), QStringLiteral("nombre")});
    std::vector<FilasReporte> registros;
    registros.reserve(porCliente.size());
    for (auto &[numero, filas] : porCliente) {
        // A group exists because a row created it, so row 0 is there to read. The heading must be
        // taken before the move below empties the group.
        r.agregar({filas.fila(0).at(cliente), filas.fila(0).at(nombre)});
        registros.push_back(std::move(filas));
    }
    // Headings and sets were added in the same pass, so the set at each position belongs to the
    // heading at that position.
    r.fijarHijos(std::move(registros));
    return r;
}

QString TituloAntiguedad(const FiltrosAntiguedad &f)
{
    return (f.detalles ? QStringLiteral("DETALLES DE ANTIGUEDAD DE SALDOS DE FACTURAS A LA FECHA ")
                       : QStringLiteral("RESUMEN DE ANTIGUEDAD DE SALDOS DE FACTURAS A LA FECHA "))
           + FormatoFecha(f.corte.startOfDay(), QStringLiteral("dd mmm yyyy"));
}

// The entries must stay in the order of the select lists in the balance statement, seven for the
// summary and ten for the detail; a column added there needs its entry here at the same place.
QList<ColumnaAntiguedad> ColumnasAntiguedad(bool detalles, const QDate &corte)
{
    namespace A = AlineacionRejilla;
    const QString importe = QStringLiteral("#,##0.00");
    // A carriage return inside a caption splits it over two lines.
    const QString cr(QChar(13));
    const QString abonos = QStringLiteral("Abonos") + cr + QStringLiteral("Cuentas x Cobrar");
    const QString notas = QStringLiteral("Descuentos") + cr + QStringLiteral("Notas de Crédito");
    const QString saldo = QStringLiteral("Saldo Factura $") + cr + QStringLiteral("al ")
                          + FormatoFecha(corte.startOfDay(), QStringLiteral("dd mmm yyyy"));
    if (!detalles)
        return {{QStringLiteral("Cliente"), A::Centro, -1, 1500, {}},
                {QStringLiteral("Nombre del Cliente"), A::Izquierda, -1, 5600, {}},
                {QStringLiteral("Facturado"), A::Derecha, -1, 1500, importe},
                {abonos, A::Derecha, A::Centro, 1800, importe},
                {notas, A::Derecha, A::Centro, 1800, importe},
                {QStringLiteral("Total Pagos"), A::Derecha, A::Centro, 1500, importe},
                {saldo, A::Derecha, -1, 2000, importe}};
    return {{QStringLiteral("Factura"), A::Centro, -1, 1500, {}},
            {QStringLiteral("Fecha"), A::Centro, -1, 1500, QStringLiteral("dd mmm yyyy")},
            {QStringLiteral("Plazo"), A::Centro, -1, 900, {}},
            {QStringLiteral("Cliente"), A::Centro, -1, 1200, {}},
            {QStringLiteral("Nombre del Cliente"), A::Izquierda, -1, 4600, {}},
            {QStringLiteral("Total Factura"), A::Derecha, -1, 1500, importe},
            {abonos, A::Derecha, A::Centro, 1800, importe},
            {notas, A::Derecha, A::Centro, 1800, importe},
            {QStringLiteral("Total Pagos"), A::Derecha, -1, 1500, importe},
            {saldo, A::Derecha, A::Centro, 2000, importe}};
}
