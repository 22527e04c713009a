/*
 * Writes the SQL of the payment reports with its bound values, and the grid columns, titles and
 * layout names that go with each choice. A choice is the index of its entry in the report list,
 * and the titles are kept in the same order. Grid, print command and shared read take their
 * condition from one function, so they cover the same payments. For a grouped choice, one flat
 * statement returns each line with its group's columns at the end, and the rows are split into
 * groups afterwards; the hierarchical command describes the same groups and lines as two
 * statements.
 */
#include "sentenciascxc.h"

#include "common/texto/formato.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "printing/marco/inicioreporte.h"

#include <memory>

namespace {

// The joins of the payment lines: payment, line, invoice, customer, method,
// bank, all inner.
const QString kJuntasLineas = QStringLiteral(
    " from cxc x inner join [cxc detalles] d on x.pago = d.pago inner join facturas f on d.factura = f.factura "
    "inner join clientes l on x.cliente = l.numero inner join metodos m on x.metodo = m.numero "
    "inner join bancos b on x.banco = b.numero where ");
// Without the payment's lines and invoices this gives one row per payment, where kJuntasLineas
// repeats a payment for each invoice it covers. The aliases d and f do not exist here, so a
// condition or column using them needs the other joins.
const QString kJuntasPagos = QStringLiteral(
    " from cxc x inner join clientes l on x.cliente = l.numero inner join metodos m on "
    "x.metodo = m.numero inner join bancos b on x.banco = b.numero where ");
// The descending order applies to the folio alone; the series ascends. Statements on lines append
// d.item, which keeps the lines of one payment in sequence.
const QString kOrden = QStringLiteral(" order by x.serie, x.folio desc");

// A group's label: its name, "  ( ", its number, " )".
QString etiqueta(const QString &nombre, const QString &numero)
{
    // The result is an SQL expression, not the label itself: for a customer Sol with number 12 the
    // database returns "Sol  ( 12 )". Eleven characters hold any 32-bit number with its sign, such
    // as -2147483648.
    return nombre + QStringLiteral(" || '  ( ' || cast(") + numero + QStringLiteral(" as varchar(11)) || ' )'");
}

// A statement written with bracketed names, the same on both kinds.
ComandoJerarquico plano(const QString &sql, const QVariantList &valores)
{
    // No chapters are added, so the command has no lines under its rows.
    ComandoJerarquico c(sql, valores);
    return c;
}

} // namespace

// The position in this list is the index used everywhere else. An entry inserted or moved here has
// to be matched in the CxC constants, in the titles of TituloCxC and in the numbering of
// LayoutCxC.
const QStringList &ElementosReporteCxC()
{
    static const QStringList e{QStringLiteral("AGRUPAR x CLIENTES"),    QStringLiteral("AGRUPAR x AGENTES"),
                               QStringLiteral("AGRUPAR x METODO"),      QStringLiteral("AGRUPAR x BANCO"),
                               QStringLiteral("RELACION DE PAGOS"),     QStringLiteral("COMISIONES POR RANGOS"),
                               QStringLiteral("COMISIONES POR FACTURA")};
    return e;
}

// Text and values grow together: each condition adds its value in the order of its question mark.
// Statements append the text once and bind the values as they come, so a further placeholder
// elsewhere in a statement would shift them.
CondicionSql CondicionesReporte(const FiltrosCxC &f, bool relacion)
{
    CondicionSql c = CondicionPeriodo(QStringLiteral("x.fecha"), f.desde, f.hasta);
    c.agregarNumero(QStringLiteral("l.numero = ?"), f.cliente);
    // The payment list has no invoice joined, so the agent is looked for among the payment's
    // lines. With exists, a payment over three invoices of the agent is listed once, where a join
    // would list it three times. The payment appears with its whole amount even if some of its
    // invoices are another agent's. The other choices test each line's own invoice.
    c.agregarNumero(relacion ? QStringLiteral("exists (select 1 from [cxc detalles] da inner join facturas fa on "
                                              "fa.factura = da.factura where da.pago = x.pago and fa.agente = ?)")
                             : QStringLiteral("f.agente = ?"),
                    f.agente);
    c.agregarNumero(QStringLiteral("x.metodo = ?"), f.metodo);
    c.agregarNumero(QStringLiteral("x.banco = ?"), f.banco);
    return c;
}

// The four grouped choices share one statement here, since the grid shows their lines without
// groups. The period is tested on the payment's date, x.fecha, while those lines show their own
// date, d.Fecha. The select list must keep the order of ColumnasRejillaCxC, which styles by
// position.
SentenciaCxC SentenciaRejillaCxC(int indice, const FiltrosCxC &filtros)
{
    const bool relacion = indice == CxCRelacionPagos;
    const CondicionSql c = CondicionesReporte(filtros, relacion);
    SentenciaCxC s;
    s.valores = c.valores;
    if (relacion)
        s.sql = QStringLiteral("select x.Pago, x.Fecha, l.Nombre as Cliente, m.nombre as Metodo, b.Nombre as Banco, "
                               "x.abono as [Abono $], x.Anotacion, x.[Motivo de Baja], x.Status")
                + kJuntasPagos + c.texto + kOrden;
    else
        s.sql = QStringLiteral("select d.Pago, d.Fecha, l.Nombre as Cliente, m.nombre as Metodo, b.Nombre as Banco, "
                               "d.Factura, f.total as [Total $], d.abono as [Abono $], f.saldo as [Saldo $], "
                               "x.Anotacion, x.[Motivo de Baja], x.Status")
                + kJuntasLineas + c.texto + kOrden + QStringLiteral(", d.item");
    return s;
}

// Each entry gives caption, alignment, width and format, and for the notes a header alignment of
// its own. The entries follow the grid's columns one by one, so a column added to a statement
// needs its entry at the same place.
QList<ColumnaRejillaCxC> ColumnasRejillaCxC(int indice)
{
    using namespace AlineacionRejilla;
    const QString fecha = QStringLiteral("dd mmm yyyy");
    const QString importe = QStringLiteral("#,##0.00");
    const ColumnaRejillaCxC pago{QStringLiteral("Pago"), Centro, 1500, {}};
    const ColumnaRejillaCxC dia{QStringLiteral("Fecha"), Centro, 1500, fecha};
    const ColumnaRejillaCxC cliente{QStringLiteral("Cliente"), Izquierda, 3600, {}};
    const ColumnaRejillaCxC metodo{QStringLiteral("Metodo"), Izquierda, 2600, {}};
    const ColumnaRejillaCxC banco{QStringLiteral("Banco"), Izquierda, 2600, {}};
    const ColumnaRejillaCxC abono{QStringLiteral("Abono $"), Derecha, 1500, importe};
    const ColumnaRejillaCxC anotacion{QStringLiteral("Anotacion"), Izquierda, 3600, {}, Centro};
    const ColumnaRejillaCxC motivo{QStringLiteral("Motivo de Baja"), Izquierda, 3600, {}, Centro};
    const ColumnaRejillaCxC status{QStringLiteral("Status"), Centro, 1500, {}};
    // A payment has nine columns; a line has twelve, with the invoice, its total and its balance
    // besides.
    if (indice == CxCRelacionPagos)
        return {pago, dia, cliente, metodo, banco, abono, anotacion, motivo, status};
    return {pago,
            dia,
            cliente,
            metodo,
            banco,
            {QStringLiteral("Factura"), Centro, 1500, {}},
            {QStringLiteral("Total $"), Derecha, 1500, importe},
            abono,
            {QStringLiteral("Saldo $"), Derecha, 1500, importe},
            anotacion,
            motivo,
            status};
}

namespace {

// A grouped choice's statements: the group's columns (the parent's select
// list, its relate column and order) and the line columns the group reads
// besides the shared ones.
struct PartesGrupoCxC
{
    QString padre; // the parent's select list
    // Goes into the middle of the lines' select list, so it ends in a comma and a blank. It stays
    // empty when the shared columns already hold the key, as with the agent.
    QString clave; // the group's own column among the lines'
    // This column of the group and columnaHijo of the lines tie the two statements together: a
    // line belongs to the group with the same value.
    QString columnaPadre;
    QString columnaHijo;
    QString orden;
    // Must equal the number of columns in padre. FilasImpresionCxC counts this many back from the
    // last column to find where the group starts.
    int columnasGrupo = 2;
};

// A group by the catalogue joined as `alias`: its number, and its name
// labelled with the number as `como`.
PartesGrupoCxC porCatalogo(const QString &alias, const QString &como)
{
    // With "m" and "metodo" the list becomes m.numero as numero, then the label as metodo, and the
    // lines gain m.Numero. Both sides therefore call the key numero.
    PartesGrupoCxC p;
    p.padre = alias + QStringLiteral(".numero as numero, ")
              + etiqueta(alias + QStringLiteral(".nombre"), alias + QStringLiteral(".numero")) + QStringLiteral(" as ")
              + como;
    p.clave = alias + QStringLiteral(".Numero, ");
    p.columnaPadre = p.columnaHijo = QStringLiteral("numero");
    p.orden = alias + QStringLiteral(".numero");
    return p;
}

// Supplies the parts that differ between the groupings; ComandoCxC and LecturaCompartidaCxC build
// their statements from them, so a change here reaches both.
PartesGrupoCxC partesGrupo(int indice)
{
    PartesGrupoCxC p;
    switch (indice) {
    case CxCPorClientes:
        p.padre = QStringLiteral("l.numero as cliente, ")
                  + etiqueta(QStringLiteral("l.nombre"), QStringLiteral("l.numero"))
                  + QStringLiteral(" as nombre, l.saldo");
        // The balance is the third group column, which the heading and the report footer of
        // PrnCxC1 read.
        p.columnasGrupo = 3;
        p.clave = QStringLiteral("l.Numero, ");
        // The names differ on the two sides because the lines already use Cliente for the
        // customer's name; their key column is Numero.
        p.columnaPadre = QStringLiteral("cliente");
        p.columnaHijo = QStringLiteral("numero");
        p.orden = QStringLiteral("l.numero");
        break;
    case CxCPorAgentes:
        // The agent is the invoice's, so a payment over invoices of two agents has lines in both
        // groups. The name comes from a subselect because the shared joins do not include the
        // agents; an inner join would drop the lines whose agent is not in the catalogue.
        p.padre = QStringLiteral("f.agente as agente, ")
                  + etiqueta(QStringLiteral("(select a.nombre from agentes a where a.numero = f.agente)"),
                             QStringLiteral("f.agente"))
                  + QStringLiteral(" as nombre");
        // No clave is set: f.Agente is among the columns every grouped choice selects.
        p.columnaPadre = p.columnaHijo = QStringLiteral("agente");
        p.orden = QStringLiteral("f.agente");
        break;
    case CxCPorMetodo:
        return porCatalogo(QStringLiteral("m"), QStringLiteral("metodo"));
    case CxCPorBanco:
        return porCatalogo(QStringLiteral("b"), QStringLiteral("banco"));
    default:
        // Reached by any index that is not one of the four groupings, such as a commissions choice
        // or the -1 of a list with nothing selected.
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(indice));
    }
    return p;
}

// The lines' select list of a grouped choice.
QString columnasLineas(const PartesGrupoCxC &p)
{
    // For customers the list starts d.Pago, d.Fecha, l.Numero and then the shared columns. The
    // amount keeps the name abono, which the printed columns ask for; the grid's "Abono $" is
    // added by LecturaCompartidaCxC.
    return QStringLiteral("select d.Pago, d.Fecha, ") + p.clave
           + QStringLiteral("l.Nombre as Cliente, b.Nombre as Banco, m.nombre as Metodo, d.Factura, f.Agente, "
                            "f.total as [Total $], d.abono, x.Anotacion, x.[Motivo de Baja], x.Status, d.item");
}

} // namespace

ComandoJerarquico ComandoCxC(int indice, const FiltrosCxC &filtros)
{
    // The payment list is flat, one row per payment, so it needs no parent statement and returns
    // before partesGrupo, which would throw for it.
    if (indice == CxCRelacionPagos) {
        const CondicionSql c = CondicionesReporte(filtros, true);
        return plano(QStringLiteral("select x.Pago, x.Fecha, l.Nombre as Cliente, b.Nombre as Banco, m.nombre as "
                                    "Metodo, x.abono, x.Anotacion, x.[Motivo de Baja], x.Status")
                         + kJuntasPagos + c.texto + kOrden,
                     c.valores);
    }
    const PartesGrupoCxC p = partesGrupo(indice);
    const CondicionSql c = CondicionesReporte(filtros);
    // The groups come from the same joins and condition as the lines, so none appears without at
    // least one line. The distinct removes the repetition by line. SQL Server accepts an order by
    // in a select distinct only on expressions of the select list, so p.orden has to repeat the
    // expression of the key in padre.
    ComandoJerarquico r(QStringLiteral("select distinct ") + p.padre + kJuntasLineas + c.texto
                            + QStringLiteral(" order by ") + p.orden,
                        c.valores);
    CapituloComando hijo;
    hijo.nombre = QStringLiteral("registro");
    // Both kinds of database get the same text. The statement covers the lines of all groups; the
    // pair of columns below assigns them.
    hijo.formaAccess = hijo.formaSqlServer = columnasLineas(p) + kJuntasLineas + c.texto + kOrden
                                             + QStringLiteral(", d.item");
    // The child's statement carries the condition again with its own placeholders, so it needs its
    // own copy of the values.
    hijo.valores = c.valores;
    hijo.columnasPadre = {p.columnaPadre};
    hijo.columnasHijo = {p.columnaHijo};
    r.capitulos = {hijo};
    return r;
}

// Joins into one select what the grid and the print need, so that both show the same data even if
// payments change between two reads. The commission choices are not served here: partesGrupo
// throws for them.
LecturaCxC LecturaCompartidaCxC(int indice, const FiltrosCxC &filtros)
{
    LecturaCxC l;
    if (indice == CxCRelacionPagos) {
        // The print's statement with the grid's name of the amount.
        const CondicionSql c = CondicionesReporte(filtros, true);
        // The amount is selected twice, as abono for the printed column and as "Abono $" for the
        // grid. The payment list sets no group columns, which callers take as the sign to use the
        // rows as they are.
        l.sql = QStringLiteral("select x.Pago, x.Fecha, l.Nombre as Cliente, b.Nombre as Banco, m.nombre as Metodo, "
                               "x.abono, x.Anotacion, x.[Motivo de Baja], x.Status, x.abono as [Abono $]")
                + kJuntasPagos + c.texto + kOrden;
        l.valores = c.valores;
        // These names give the grid its own order: Metodo stands before Banco here although the
        // statement selects the bank first.
        l.columnasRejilla = QStringList{
            QStringLiteral("Pago"),      QStringLiteral("Fecha"),          QStringLiteral("Cliente"),
            QStringLiteral("Metodo"),    QStringLiteral("Banco"),          QStringLiteral("Abono $"),
            QStringLiteral("Anotacion"), QStringLiteral("Motivo de Baja"), QStringLiteral("Status")};
        return l;
    }
    const PartesGrupoCxC p = partesGrupo(indice);
    const CondicionSql c = CondicionesReporte(filtros);
    // Each line with the grid's columns more (the amount by the grid's name,
    // the invoice's balance) and its group's columns after its own: the
    // groups are the distinct values among the lines, so one statement gives
    // grid, lines and groups.
    l.sql = columnasLineas(p) + QStringLiteral(", d.abono as [Abono $], f.saldo as [Saldo $], ") + p.padre
            + kJuntasLineas + c.texto + kOrden + QStringLiteral(", d.item");
    l.valores = c.valores;
    // The twelve names follow ColumnasRejillaCxC. The columns left out, such as the group's key,
    // the item and the second abono, are in the rows for the print.
    l.columnasRejilla = QStringList{
        QStringLiteral("Pago"),      QStringLiteral("Fecha"),          QStringLiteral("Cliente"),
        QStringLiteral("Metodo"),    QStringLiteral("Banco"),          QStringLiteral("Factura"),
        QStringLiteral("Total $"),   QStringLiteral("Abono $"),        QStringLiteral("Saldo $"),
        QStringLiteral("Anotacion"), QStringLiteral("Motivo de Baja"), QStringLiteral("Status")};
    l.columnasGrupo = p.columnasGrupo;
    return l;
}

// Splits the flat rows at the first group column. By customers a row has 14 line columns, the two
// added for the grid and 3 of the group, 19 in all, so the group starts at position 19 - 3 = 16,
// counted from 0. This holds while the group's columns are the last of the statement.
FilasReporte FilasImpresionCxC(const std::shared_ptr<const FilasReporte> &leidas, const LecturaCxC &lectura,
                               bool servidor)
{
    if (lectura.columnasGrupo == 0)
        return *leidas;
    // The groups in their statement's order: by their number, a null first on
    // the file kind and last on the server.
    return AgruparFilasReporte(*leidas, int(leidas->columnas().size()) - lectura.columnasGrupo, servidor);
}

// Gives the print's rows without a window: the same read and the same grouping that MostrarReporte
// uses when it prints, taken directly from the given database.
FilasReporte FilasCxC(const BaseDatos &base, int indice, const FiltrosCxC &filtros)
{
    const LecturaCxC l = LecturaCompartidaCxC(indice, filtros);
    const auto leidas = std::make_shared<const FilasReporte>(LeerFilasPlanas(base, l.sql, l.valores));
    return FilasImpresionCxC(leidas, l, base.esServidor());
}

// Reads the work table, so it must run on the work database and not on the main one. It has no
// values to bind because the filters were applied when the rows were computed. The parent gives
// one row per agent and name, and ordering the lines by item keeps the sequence in which they were
// numbered.
ComandoJerarquico ComandoComisiones()
{
    ComandoJerarquico r(QStringLiteral("select agente, nombreagente from facturas group by agente, nombreagente"));
    CapituloComando hijo;
    hijo.nombre = QStringLiteral("registro");
    hijo.formaAccess = hijo.formaSqlServer = QStringLiteral("select * from facturas order by item");
    hijo.columnasPadre = hijo.columnasHijo = {QStringLiteral("agente")};
    r.capitulos = {hijo};
    return r;
}

// An index outside the list gives an empty heading and leaves the two dates. A QDateTime made from
// a valid date and a null time starts at midnight, which does not show in this format.
QString TituloCxC(int indice, const QDate &desde, const QDate &hasta)
{
    static const QStringList titulos{QStringLiteral("RELACION DE COBRANZA POR CLIENTES DE LA FECHA "),
                                     QStringLiteral("RELACION DE COBRANZA POR AGENTES DE LA FECHA "),
                                     QStringLiteral("RELACION DE COBRANZA POR METODO DE PAGO DE LA FECHA "),
                                     QStringLiteral("RELACION DE COBRANZA POR BANCOS DE LA FECHA "),
                                     QStringLiteral("RELACION DE PAGOS DE CLIENTES DE LA FECHA "),
                                     QStringLiteral("RELACION DE COMISIONES A AGENTES POR RANGOS DE LA FECHA "),
                                     QStringLiteral("RELACION DE COMISIONES A AGENTES POR FACTURA DE LA FECHA ")};
    const QString formato = QStringLiteral("dd mmm yyyy");
    return titulos.value(indice) + FormatoFecha(QDateTime(desde, QTime()), formato) + QStringLiteral(" A LA FECHA ")
           + FormatoFecha(QDateTime(hasta, QTime()), formato);
}

// The first five choices map to their position plus one, so index 0 gives PrnCxC1 and index 4
// gives PrnCxC5. Both commission choices share PrnCxC6, and their titles tell them apart.
QString LayoutCxC(int indice)
{
    return QStringLiteral("PrnCxC%1").arg(indice >= CxCComisionesRangos ? 6 : indice + 1);
}
