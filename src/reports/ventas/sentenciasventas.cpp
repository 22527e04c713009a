/*
 * Builds the SQL, grid columns, titles and layout names of the sales reports by customer, agent,
 * brand and most sold product. CondicionFacturas turns the filters into a condition with its bound
 * values, which the statements place between their tables and their order. Where a print can share
 * the grid's rows, the LecturaVentas functions add the print's columns after the grid's and record
 * how many they are; FilasDeImpresion then groups the rows read, and ColumnasRejillaLeidas gives
 * the grid's part. Grid columns meet a statement's columns by position, so the two lists change
 * together.
 */
#include "sentenciasventas.h"

#include "reports/ventana/expresionesreporte.h"

#include "common/texto/formato.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "printing/marco/inicioreporte.h"

namespace {

using namespace AlineacionRejilla;
const QString kImporte = QStringLiteral("#,##0.00");
const QString kTodos = QStringLiteral("TODOS");

// Describes the child level of a hierarchical command: a child row belongs to the parent row whose
// `padre` column equals the child's `hijo` column. One text serves both database kinds, which is
// why both forms get the same SQL.
CapituloComando capitulo(const QString &sql, const QVariantList &valores, const QString &padre, const QString &hijo)
{
    CapituloComando c;
    c.nombre = QStringLiteral("registro");
    c.formaAccess = c.formaSqlServer = sql;
    c.valores = valores;
    c.columnasPadre = {padre};
    c.columnasHijo = {hijo};
    return c;
}

// The condition stands in the parent's SQL and again in the child's, so its values are bound
// twice: here for the parent, and in the chapter for the child.
ComandoJerarquico agrupado(const QString &padre, const CondicionVentas &c, const CapituloComando &hijo)
{
    ComandoJerarquico r(padre, c.valores);
    r.capitulos = {hijo};
    return r;
}

ColumnaRejillaVentas col(const QString &caption, int alineacion, int ancho, const QString &formato = {},
                         int encabezado = -1)
{
    return {caption, alineacion, ancho, formato, encabezado};
}

ColumnaRejillaVentas importe(const QString &caption, int ancho = 1500)
{
    return col(caption, Derecha, ancho, kImporte);
}

// The invoice list's columns as the grid shows them, with or without the
// invoice's cost and profit.
QList<ColumnaRejillaVentas> columnasFacturas(bool conUtilidad)
{
    QList<ColumnaRejillaVentas> r{col(QStringLiteral("Factura"), Centro, 1200),
                                  col(QStringLiteral("Serie"), Centro, 1200),
                                  col(QStringLiteral("Folio"), Centro, 1200),
                                  col(QStringLiteral("Depto"), Centro, 1800),
                                  col(QStringLiteral("Tipo"), Centro, 1800),
                                  col(QStringLiteral("Cliente"), Centro, 1200),
                                  col(QStringLiteral("Nombre del Cliente"), Izquierda, 4600),
                                  col(QStringLiteral("Agente"), Centro, 1200),
                                  col(QStringLiteral("Nombre del Agente"), Izquierda, 2600),
                                  col(QStringLiteral("Fecha"), Centro, 2600),
                                  col(QStringLiteral("Plazo"), Centro, 900),
                                  col(QStringLiteral("Pedido"), Izquierda, 2600)};
    // The order here is that of columnasRejillaFacturas. With cost and profit the list has 12 + 10
    // + 6 = 28 columns, without them 26; a column added to one of the two functions shifts the
    // captions and formats after it unless the other gets it too.
    QStringList importes{QStringLiteral("Importe"),    QStringLiteral("Descuento"), QStringLiteral("SubTotal"),
                         QStringLiteral("Iva"),        QStringLiteral("Total"),     QStringLiteral("Abonos"),
                         QStringLiteral("Descuentos"), QStringLiteral("Saldo")};
    if (conUtilidad)
        importes << QStringLiteral("Costo") << QStringLiteral("Utilidad");
    for (const QString &i : std::as_const(importes))
        r << importe(i);
    r << col(QStringLiteral("Moneda"), Centro, 1200) << importe(QStringLiteral("TipoCambio"))
      << col(QStringLiteral("Obs"), Izquierda, 3600) << col(QStringLiteral("Status"), Centro, 1800)
      << col(QStringLiteral("Motivo de Baja"), Izquierda, 2600, {}, Centro)
      << col(QStringLiteral("Usuario"), Centro, 2200);
    return r;
}

// The customers' totals of a documents table (alias "f"): the grid's
// columns, the print's sums, the rest of their statement.
QString columnasRejillaResumen(const BaseDatos &bd)
{
    // Ten columns: customer, name, seven sums and the percentage. The percentage is an expression
    // over the whole group, because the percentages of single documents cannot be added up. The
    // text ends without a comma, so the caller adds either more columns or the tables.
    return QStringLiteral("select f.Cliente, c.Nombre, sum(f.importe) as Importe, sum(f.descuento) as Descuento, "
                          "sum(f.subtotal) as SubTotal, sum(f.iva) as Iva, sum(f.total) as Total, sum(f.costo) as "
                          "Costo, sum(f.utilidad) as Utilidad, ")
           + UtilidadGrupo(bd) + QStringLiteral(" as [%]");
}

QString sumasResumen(const BaseDatos &bd)
{
    // Eight columns. The sums repeat those of columnasRejillaResumen under names ending in an
    // underscore, so both sets can stand in one statement without two columns of the same name.
    return QStringLiteral("sum(f.importe) as importe_, sum(f.descuento) as descuento_, sum(f.subtotal) as subtotal_, "
                          "sum(f.iva) as iva_, sum(f.total) as total_, sum(f.costo) as costo_, sum(f.utilidad) as "
                          "utilidad_, ")
           + UtilidadGrupo(bd) + QStringLiteral(" as util");
}

QString restoResumen(const QString &tabla, const CondicionVentas &c)
{
    // The name is grouped beside the number because the select shows it outside an aggregate. The
    // inner join leaves out documents whose customer is not in the catalogue. The table's name is
    // joined in as text, since a placeholder can stand for a value but not for a table.
    return QStringLiteral(" from ") + tabla + QStringLiteral(" f inner join clientes c on f.cliente = c.numero where ")
           + c.texto + QStringLiteral(" group by f.cliente, c.nombre order by f.cliente");
}

// The invoice list's columns, and the rest of its statement up to the
// condition.
QString columnasRejillaFacturas(bool conUtilidad)
{
    return QStringLiteral("select f.Factura, f.Serie, f.Folio, f.Depto, f.Tipo, f.Cliente, c.Nombre as [Nombre del "
                          "Cliente], f.Agente, a.Nombre as [Nombre del Agente], f.Fecha, f.Plazo, f.Pedido, "
                          "f.Importe, f.Descuento, f.SubTotal, f.Iva, f.Total, f.Abonos, f.Descuentos, f.Saldo, ")
           + (conUtilidad ? QStringLiteral("f.Costo, f.Utilidad, ") : QString())
           + QStringLiteral("f.Moneda, f.TipoCambio, f.Obs, f.Status, f.[Motivo de Baja], f.Usuario");
}

// The customer is an inner join and the agent a left join: an invoice without a matching agent
// stays in the list with a null agent name, while one without a matching customer drops out. The
// text ends in "where ", so a condition has to follow directly.
const QString kDesdeRejillaFacturas = QStringLiteral(
    " from facturas f inner join clientes c on f.cliente = c.numero left join agentes a on a.numero = f.agente where ");
const QString kPorFolio = QStringLiteral(" order by f.serie, f.folio");

// Unfinished by design of its callers' use: the text stops at "where ", and the caller adds the
// condition and then the order.
QString sentenciaFacturas(bool conUtilidad)
{
    return columnasRejillaFacturas(conUtilidad) + kDesdeRejillaFacturas;
}

// The lines of the invoices, their product, its brand and line, and (all but
// the brands' parent) the invoice's customer, as inner joins.
QString juntasVendidos(bool conCliente)
{
    // Here `r` is the product, `m` the brand and `l` the line, and the callers' column lists rely
    // on those letters. As inner joins, they leave out an invoice line whose product, brand or
    // line is missing from its catalogue, so its quantity is in no sum.
    return QStringLiteral(" from facturas f inner join [facturas detalles] d on f.factura = d.factura inner join "
                          "productos r on d.codigo = r.codigo inner join marcas m on r.marca = m.numero inner join "
                          "lineas l on r.linea = l.numero")
           + (conCliente ? QStringLiteral(" inner join clientes c on f.cliente = c.numero") : QString())
           + QStringLiteral(" where ");
}

// The invoice columns the invoice layouts print, with the customer and the
// agent their groups relate by: with the profit and its percentage
// (PrnFacturas1 and 2, PrnAgentes1) or with the due date and the tax
// (PrnFacturas4, PrnAgentes3).
QString columnasUtilidad()
{
    return QStringLiteral("select f.factura, f.fecha, f.plazo, f.cliente, f.agente, f.tipo, f.importe, f.descuento, "
                          "f.subtotal, f.costo, f.utilidad, ")
           + UtilidadDocumento() + QStringLiteral(" as util, f.status");
}

QString columnasVence(const BaseDatos &bd)
{
    return QStringLiteral("select f.factura, f.fecha, f.plazo, ") + VenceDocumento(bd)
           + QStringLiteral(" as vence, f.cliente, f.agente, f.tipo, f.importe, f.descuento, f.subtotal, f.iva, "
                            "f.total, f.status");
}

// The line columns PrnFacturas3 and PrnAgentes2 print, with the invoice's
// customer and agent.
const QString kColumnasLineas = QStringLiteral(
    "select d.factura, d.fecha, d.codigo, d.descripcion, d.unidad, d.dcto, d.costo, d.cantidad, "
    "d.precio, d.total, f.cliente, f.agente");
const QString kDesdeLineas = QStringLiteral(
    " from [facturas detalles] d inner join facturas f on f.factura = d.factura");
// Date first, then invoice and item, so that the lines of one invoice stay together in item order
// even when several invoices share a date.
const QString kPorFechaLineas = QStringLiteral(" order by f.fecha, d.factura, d.item");

// A statement's columns apart from the rest of it (from its tables on), so
// that one statement may carry more columns after them: the group's after
// the lines' own, the print's after the grid's.
struct PartesSentencia
{
    QString columnas;
    QString resto;
};

// The lines of a print grouped by customer or agent: `socio` the join of the
// partner's catalogue as "c" and the start of the condition.
PartesSentencia lineasAgrupadas(const BaseDatos &bd, bool productos, bool vence, const QString &socio,
                                const CondicionVentas &c)
{
    // `productos` is tested first, so `vence` matters just for prints of whole invoices. Neither
    // order sorts by partner: the rows of different customers or agents come mixed, and the later
    // grouping or relation gathers them while the order inside a group stays by date or folio.
    if (productos)
        return {kColumnasLineas, kDesdeLineas + socio + c.texto + kPorFechaLineas};
    return {vence ? columnasVence(bd) : columnasUtilidad(),
            QStringLiteral(" from facturas f") + socio + c.texto + kPorFolio};
}

const QString kConCliente = QStringLiteral(" inner join clientes c on c.numero = f.cliente where ");
const QString kConAgente = QStringLiteral(" inner join agentes c on c.numero = f.agente where ");

// The group's columns of a print by customer or agent, as its parent reads
// them: the number and the name with the number.
QString columnasGrupo(const QString &nombre)
{
    // Exactly two columns, which is the 2 that the reading functions store in columnasGrupo. The
    // text opens with a comma because it goes behind columns already listed.
    return QStringLiteral(", c.numero, ") + NombreConNumero(QStringLiteral("c")) + QStringLiteral(" as ") + nombre;
}

} // namespace

// The period comes first, so the text is never empty and the later pieces can be added with a
// leading "and". Placeholders are matched by position: a condition with a "?" has to enter
// together with its value, in the same order, while pieces without one may go straight into the
// text.
CondicionVentas CondicionFacturas(const FiltrosVentas &f, TodosLosStatus todos, const QString &aliasProducto)
{
    CondicionVentas c = CondicionPeriodo(QStringLiteral("f.fecha"), f.desde, f.hasta);
    c.agregarNumero(QStringLiteral("f.cliente = ?"), f.cliente);
    c.agregarNumero(QStringLiteral("f.agente = ?"), f.agente);
    // An empty alias leaves brand and line out of the condition. SentenciaVentasMarcas passes "m",
    // its alias for the products, which gives "m.marca = ?" and "m.linea = ?".
    if (!aliasProducto.isEmpty()) {
        c.agregarNumero(aliasProducto + QStringLiteral(".marca = ?"), f.marca);
        c.agregarNumero(aliasProducto + QStringLiteral(".linea = ?"), f.linea);
    }
    c.agregarTexto(QStringLiteral("f.serie = ?"), f.serie);
    if (f.depto != kTodos)
        c.agregar(QStringLiteral("f.depto = ?"), f.depto);
    if (f.status != kTodos)
        c.agregar(QStringLiteral("f.status = ?"), f.status);
    else if (todos == TodosLosStatus::SinBajas)
        c.texto += QStringLiteral(" and f.status <> 'BAJA'");
    // FACTURAS and INTERNOS split the documents by the series INTERNA. Another text in this filter
    // adds no condition, so both kinds are listed.
    if (f.documentos == QLatin1String("FACTURAS"))
        c.texto += QStringLiteral(" and f.serie not in ('INTERNA')");
    else if (f.documentos == QLatin1String("INTERNOS"))
        c.texto += QStringLiteral(" and f.serie in ('INTERNA')");
    c.agregarTexto(QStringLiteral("f.tipo = ?"), f.tipo);
    return c;
}

// Sets up the grid by position: grid column 0 is skipped, so grid column 1 takes columnas[0]. It
// reads the field names from the grid, so the rows' columns must be in place before the call.
void AplicarColumnasVentas(Rejilla &grid, const QList<ColumnaRejillaVentas> &columnas)
{
    const QStringList campos = grid.campos();
    // A named object, so that it lives until the function returns and covers every change made in
    // the loop; an unnamed temporary would end on its own line.
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int c = 1; c < grid.columnas(); ++c) {
        const int k = c - 1;
        // value() gives a default column past the end of the list instead of failing. Its caption
        // is empty, so a grid with more columns than the list heads the rest with their field
        // names.
        const ColumnaRejillaVentas col = columnas.value(k);
        grid.fijarTexto(0, c, col.caption.isEmpty() ? campos.value(k) : col.caption);
        grid.fijarAlineacionColumna(c, col.alineacion >= 0 ? col.alineacion : General);
        grid.fijarAlineacionFija(c, col.alineacionEncabezado);
        // A width of 0 keeps the width the column already has; the list of sold products by
        // customer uses this to set captions alone.
        if (col.ancho > 0)
            grid.fijarAnchoColumna(c, col.ancho);
        grid.fijarFormatoColumna(c, col.formato);
    }
}

// `inicio` has to bring its own closing space, since the first date follows it directly.
QString TituloPeriodo(const QString &inicio, const QDate &desde, const QDate &hasta)
{
    const QString formato = QStringLiteral("dd mmm yyyy");
    return inicio + FormatoFecha(QDateTime(desde, QTime()), formato) + QStringLiteral(" A LA FECHA ")
           + FormatoFecha(QDateTime(hasta, QTime()), formato);
}

// Shapes the rows already read in one of three ways: under groups read by a statement of their
// own, under groups taken from the last columns of the rows, or flat as they are. The parent
// statement is tested first, so a reading that has one needs no group columns.
FilasReporte FilasDeImpresion(const BaseDatos &bd, const FilasReporte &leidas, const LecturaVentas &lectura)
{
    if (!lectura.padre.sql.isEmpty()) {
        FilasReporte grupos = LeerFilasPlanas(bd, lectura.padre.sql, lectura.padre.valores);
        // The parent's first column is the key of the relation. Its name is copied before the next
        // line moves `grupos` away.
        const QString columnaPadre = grupos.columnas().value(0);
        return RelacionarFilas(std::move(grupos), leidas, columnaPadre, lectura.columnaHijo);
    }
    // The group's columns are the last ones, so the subtraction gives the index where they begin.
    // A most sold print reads 14 columns and 2 of the group: 16 - 2 = 14, the zero-based place of
    // the group's number.
    if (lectura.columnasGrupo <= 0)
        return leidas;
    // The groups in their parent's order: by number, on either kind.
    return AgruparFilasReporte(leidas, int(leidas.columnas().size()) - lectura.columnasGrupo, bd.esServidor(),
                               QStringLiteral("registro"));
}

FilasReporte LeerFilasImpresion(const BaseDatos &bd, const LecturaVentas &lectura)
{
    return FilasDeImpresion(bd, LeerFilasPlanas(bd, lectura.sentencia.sql, lectura.sentencia.valores), lectura);
}

// The print's columns stand last, so the grid's are what remains in front. With 31 columns read
// and 3 for the print, the first 28 names are returned. An empty list means that the statement has
// no columns for the print alone.
QStringList ColumnasRejillaLeidas(const FilasReporte &leidas, const LecturaVentas &lectura)
{
    if (lectura.soloImpresion <= 0)
        return {};
    return leidas.columnas().mid(0, leidas.columnas().size() - lectura.soloImpresion);
}

// `tabla` takes the alias "f" in each branch, and the condition must name its columns by that
// alias. Each branch uses the condition once, so one copy of its values is enough to bind the
// statement.
QString TotalesPorClientes(const BaseDatos &bd, int entrada, const QString &tabla, const CondicionVentas &c)
{
    switch (entrada) {
    case VcResumen:
        return columnasRejillaResumen(bd) + restoResumen(tabla, c);
    // The condition stays inside the derived table. In an outer "where" it would reject the rows
    // that the left join fills with nulls, and customers without documents would vanish from the
    // list.
    case VcMensual:
        // Every customer beside its period's sums, grouped in one pass over
        // the period's documents; a customer with none has no subtotal, and
        // its percentage is what the group's expression gives over no
        // document: nothing on the server, 0 on the file kind.
        return QStringLiteral("select c.Numero as Cliente, c.Nombre as [Nombre del Cliente], g.SubTotal as SubTotal, ")
               + bd.sql(QStringLiteral("coalesce(g.utilidad, 0)"), QStringLiteral("g.utilidad"))
               + QStringLiteral(" as [Utilidad %] from clientes c left join (select f.cliente, sum(f.subtotal) as "
                                "SubTotal, ")
               + UtilidadGrupo(bd) + QStringLiteral(" as utilidad from ") + tabla + QStringLiteral(" f where ")
               + c.texto + QStringLiteral(" group by f.cliente) g on g.cliente = c.numero order by c.numero");
    // The term is part of the grouping: a customer who bought at 30 and at 60 days gets two rows,
    // each with its own total. Cancelled documents are excluded whatever the filter says, and the
    // largest total comes first.
    case VcPotenciales:
        return QStringLiteral("select c.Numero, c.Nombre, f.Plazo, sum(f.total) as [Total $] from clientes c inner "
                              "join ")
               + tabla + QStringLiteral(" f on c.numero = f.cliente where ") + c.texto
               + QStringLiteral(" and f.status <> 'BAJA' group by c.numero, c.nombre, f.plazo order by "
                                "sum(f.total) desc");
    default:
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    }
}

// With the grid, the statement carries its ten columns and then the eight sums of the print, 18 in
// all. Without it, the customer and the name precede the eight sums. Tables, condition and order
// are the same, so both forms give the same customers in the same order.
QString ResumenPorClientes(const BaseDatos &bd, const QString &tabla, const CondicionVentas &c, bool conRejilla)
{
    const QString columnas = conRejilla ? columnasRejillaResumen(bd) + QStringLiteral(", ")
                                        : QStringLiteral("select f.cliente, c.nombre, ");
    return columnas + sumasResumen(bd) + restoResumen(tabla, c);
}

QList<ColumnaRejillaVentas> ColumnasTotalesClientes(int entrada)
{
    switch (entrada) {
    case VcResumen: {
        // These ten follow columnasRejillaResumen: the customer, the name, seven amounts and the
        // percentage.
        QList<ColumnaRejillaVentas> r{col(QStringLiteral("Cliente"), Centro, 1200),
                                      col(QStringLiteral("Nombre"), Izquierda, 6200)};
        for (const char *t : {"Importe", "Descuento", "SubTotal", "Iva", "Total", "Costo", "Utilidad"})
            r << importe(QString::fromUtf8(t));
        r << importe(QStringLiteral("%"), 900);
        return r;
    }
    case VcMensual:
        return {col(QStringLiteral("Cliente"), Centro, 1200),
                col(QStringLiteral("Nombre del Cliente"), Izquierda, 6200), importe(QStringLiteral("SubTotal")),
                importe(QStringLiteral("Utilidad %"), 1200)};
    case VcPotenciales:
        return {col(QStringLiteral("Numero"), Centro, 1200), col(QStringLiteral("Nombre"), Izquierda, 6200),
                col(QStringLiteral("Plazo"), Centro, 1500), importe(QStringLiteral("Total $"))};
    // An entry without totals gives an empty list here, where TotalesPorClientes throws.
    // AplicarColumnasVentas accepts an empty list and falls back on the field names.
    default:
        return {};
    }
}

// Lists the partners that have at least one document under the condition. The join gives one row
// for each document, and "distinct" brings them back to one for each partner. `columna` is the
// document's reference to the partner, and `nombre` is the name the second column gets. The
// condition's column names must use `alias`.
QString SociosDelFiltro(const QString &catalogo, const QString &columna, const QString &nombre, const QString &tabla,
                        const QString &alias, const CondicionVentas &c)
{
    return QStringLiteral("select distinct c.numero, ") + NombreConNumero(QStringLiteral("c")) + QStringLiteral(" as ")
           + nombre + QStringLiteral(" from ") + catalogo + QStringLiteral(" c inner join ") + tabla + QLatin1Char(' ')
           + alias + QStringLiteral(" on c.numero = ") + alias + QLatin1Char('.') + columna + QStringLiteral(" where ")
           + c.texto + QStringLiteral(" order by c.numero");
}

// The entry of products has a fixed heading, so `documentos` appears just in the headings of the
// other entries.
QString TituloPorAgentes(const QString &documentos, int entrada, const QDate &desde, const QDate &hasta)
{
    return TituloPeriodo(entrada == VaProductos ? QStringLiteral("PRODUCTOS POR AGENTES DE LA FECHA ")
                                                : documentos + QStringLiteral(" POR AGENTES DE LA FECHA "),
                         desde, hasta);
}

// ---------------------------------------------------------------- by customer

const QStringList &EntradasVentasClientes()
{
    // Static, because the function returns a reference: the list is built on the first call and
    // shared by later ones.
    static const QStringList e{QStringLiteral("UTILIDAD"), QStringLiteral("RELACION"), QStringLiteral("PRODUCTOS"),
                               QStringLiteral("VENTAS"),   QStringLiteral("PAGOS"),    QStringLiteral("FACTURAS"),
                               QStringLiteral("RESUMEN"),  QStringLiteral("MENSUAL"),  QStringLiteral("POTENCIALES")};
    return e;
}

// Gives the grid's statement. `resumen` chooses, for the entries that list invoices, between the
// columns with customer and agent names and the table's own columns; the products and the totals
// look the same either way. Each branch places the condition once, so the values set at the start
// fit whichever SQL is chosen; a second use of the condition would need them again.
SentenciaVentas SentenciaVentasClientes(const BaseDatos &bd, int entrada, bool resumen, const FiltrosVentas &filtros)
{
    const CondicionVentas c = CondicionFacturas(filtros);
    SentenciaVentas s;
    s.valores = c.valores;
    switch (entrada) {
    case VcUtilidad:
    case VcRelacion:
    case VcVentas:
    case VcPagos:
    case VcFacturas:
        s.sql = resumen ? sentenciaFacturas(true) + c.texto + kPorFolio
                        : QStringLiteral("select f.* from facturas f where ") + c.texto + kPorFolio;
        break;
    case VcProductos:
        // One row for each invoice line, 25 columns in the order of the captions in
        // ColumnasVentasClientes. The agent is a left join, so lines of an invoice without a
        // matching agent are still listed.
        s.sql = QStringLiteral(
                    "select d.Factura, f.Fecha, f.Cliente, c.Nombre as [Nombre del Cliente], f.Agente, a.Nombre as "
                    "[Nombre del Agente], f.Plazo, d.Codigo, d.Descripcion, d.Unidad, d.Cantidad, d.Precio, "
                    "d.Importe, d.Dcto as [Dcto %], d.Descuento, d.SubTotal, d.Impuesto, d.Iva, d.Total, d.Costo, "
                    "d.CostoTotal, d.Utilidad, d.Facturar, d.Remision, d.Item from [facturas detalles] d inner join "
                    "facturas f on f.factura = d.factura inner join clientes c on f.cliente = c.numero left join "
                    "agentes a on a.numero = f.agente where ")
                + c.texto + QStringLiteral(" order by d.factura, f.fecha, d.item");
        break;
    default:
        // The customers' totals; any other entry throws.
        s.sql = TotalesPorClientes(bd, entrada, QStringLiteral("facturas"), c);
    }
    return s;
}

// Must get the same entry and `resumen` as SentenciaVentasClientes did, since the columns are
// paired by place and nothing here checks the names.
QList<ColumnaRejillaVentas> ColumnasVentasClientes(int entrada, bool resumen)
{
    switch (entrada) {
    case VcProductos: {
        // Captions only: the kinds spell the aliases alike.
        QList<ColumnaRejillaVentas> r;
        // An alignment of -1 becomes General and a width of 0 leaves the grid's own, so these
        // columns take nothing but their caption.
        for (const char *t : {"Factura",     "Fecha",
                              "Cliente",     "Nombre del Cliente",
                              "Agente",      "Nombre del Agente",
                              "Plazo",       "Codigo",
                              "Descripcion", "Unidad",
                              "Cantidad",    "Precio",
                              "Importe",     "Dcto %",
                              "Descuento",   "SubTotal",
                              "Impuesto",    "Iva",
                              "Total",       "Costo",
                              "CostoTotal",  "Utilidad",
                              "Facturar",    "Remision",
                              "Item"})
            r << col(QString::fromUtf8(t), -1, 0);
        return r;
    }
    case VcResumen:
    case VcMensual:
    case VcPotenciales:
        return ColumnasTotalesClientes(entrada);
    default:
        break;
    }
    if (resumen)
        return columnasFacturas(true);
    // Every column of the invoices, set by its place in the table.
    QList<ColumnaRejillaVentas> r;
    // `p` counts from 1 and follows the column order of "select f.*", so a change in the table's
    // order moves these settings to other fields. Captions stay empty and the field names show
    // instead. Places without a branch, such as 31 or 40, get a default column. Within 10 to 26,
    // places 23, 25 and 26 are aligned as amounts but carry no number format.
    for (int p = 1; p <= 79; ++p) {
        ColumnaRejillaVentas c;
        if (p <= 3 || p == 5 || p == 6)
            c = col({}, Centro, 1200);
        else if (p == 4 || p == 8)
            c = col({}, Centro, 1800);
        else if (p == 7)
            c = col({}, Centro, 900);
        else if (p == 9 || p == 29)
            c = col({}, Izquierda, 2600);
        else if (p >= 10 && p <= 26)
            c = col({}, Derecha, 1500, p <= 22 || p == 24 ? kImporte : QString());
        else if (p == 27)
            c = col({}, Centro, 1500);
        else if (p == 28)
            c = col({}, Derecha, 1500, kImporte);
        else if (p == 30 || p == 34 || p == 39 || p == 79)
            c = col({}, -1, 3600);
        else if (p == 35)
            c = col({}, Centro, 1200);
        r << c;
    }
    return r;
}

namespace {

// The groups of a print by customer or agent: every partner of the
// period's invoices, by number.
QString padreClientes(const CondicionVentas &c)
{
    // The alias has to be "f", because CondicionFacturas writes its columns as f.fecha, f.cliente
    // and so on.
    return SociosDelFiltro(QStringLiteral("clientes"), QStringLiteral("cliente"), QStringLiteral("nombrecliente"),
                           QStringLiteral("facturas"), QStringLiteral("f"), c);
}

QString padreAgentes(const CondicionVentas &c)
{
    return SociosDelFiltro(QStringLiteral("agentes"), QStringLiteral("agente"), QStringLiteral("nombreagente"),
                           QStringLiteral("facturas"), QStringLiteral("f"), c);
}

// Asked by both the command and the reading, so the two ways to a print agree on which entries
// have groups.
bool agrupadaPorCliente(int entrada)
{
    return entrada == VcUtilidad || entrada == VcProductos || entrada == VcVentas;
}

// The lines of a print by customer.
PartesSentencia lineasClientes(const BaseDatos &bd, int entrada, const CondicionVentas &c)
{
    // VcUtilidad sets neither flag, which leads lineasAgrupadas to the profit columns.
    return lineasAgrupadas(bd, entrada == VcProductos, entrada == VcVentas, kConCliente, c);
}

// The columns and rest of a flat print by customer.
PartesSentencia planaClientes(int entrada, const CondicionVentas &c)
{
    // VcRelacion prints no customer name and so needs no join, which keeps invoices whose customer
    // is not in the catalogue. VcFacturas prints the name and joins for it. The grouped entries
    // and the totals do not belong here and would throw.
    switch (entrada) {
    case VcRelacion:
        return {columnasUtilidad(), QStringLiteral(" from facturas f where ") + c.texto + kPorFolio};
    case VcFacturas:
        return {QStringLiteral("select f.factura, f.fecha, f.plazo, c.nombre as nombrecliente, f.importe, "
                               "f.descuento, f.subtotal, f.iva, f.total, f.costo, f.utilidad, ")
                    + UtilidadDocumento() + QStringLiteral(" as util"),
                QStringLiteral(" from facturas f") + kConCliente + c.texto + kPorFolio};
    default:
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    }
}

} // namespace

// Gives a print as a command that the report runs itself, where LecturaVentasClientes prepares
// rows to be read beforehand. The conditions and the columns come from the same helpers, so both
// lead to the same print. VcPagos gives an empty command here, while the reading throws for it.
ComandoJerarquico ComandoVentasClientes(const BaseDatos &bd, int entrada, const FiltrosVentas &filtros)
{
    const CondicionVentas c = CondicionFacturas(filtros);
    if (entrada == VcPagos)
        return {};
    // Parent and child use the same condition, so each customer listed has invoices of the period
    // under it. The child's `cliente` is matched to the parent's `numero`.
    if (agrupadaPorCliente(entrada)) {
        const PartesSentencia l = lineasClientes(bd, entrada, c);
        return agrupado(padreClientes(c), c,
                        capitulo(l.columnas + l.resto, c.valores, QStringLiteral("numero"), QStringLiteral("cliente")));
    }
    // These prints use the grid's statement unchanged. The `true` has no effect, because
    // SentenciaVentasClientes ignores `resumen` for the totals.
    if (entrada == VcMensual || entrada == VcPotenciales) {
        const SentenciaVentas s = SentenciaVentasClientes(bd, entrada, true, filtros);
        return ComandoJerarquico(s.sql, s.valores);
    }
    // Without the grid's ten columns, as a command for the print alone has no grid to feed.
    if (entrada == VcResumen)
        return ComandoJerarquico(ResumenPorClientes(bd, QStringLiteral("facturas"), c, false), c.valores);
    const PartesSentencia p = planaClientes(entrada, c);
    return ComandoJerarquico(p.columnas + p.resto, c.valores);
}

// Prefers one statement for grid and print. Such a reading is marked `compartida`, and
// `soloImpresion` counts the columns at its end that the grid must not show. The cases that return
// early are the shared ones; what is left reads the print's own columns.
LecturaVentas LecturaVentasClientes(const BaseDatos &bd, int entrada, bool resumen, const FiltrosVentas &filtros)
{
    const CondicionVentas c = CondicionFacturas(filtros);
    LecturaVentas r;
    r.sentencia.valores = c.valores;
    if (entrada == VcPagos)
        throw ErrorVeltrano(QStringLiteral("Este reporte no tiene impresión"));
    if (entrada == VcMensual || entrada == VcPotenciales) {
        r.sentencia = SentenciaVentasClientes(bd, entrada, resumen, filtros);
        r.compartida = true;
        return r;
    }
    const bool agrupada = agrupadaPorCliente(entrada);
    const QString grupo = agrupada ? columnasGrupo(QStringLiteral("nombrecliente")) : QString();
    // Has to equal the number of columns in `grupo`, since FilasDeImpresion counts back that many
    // from the end to find where the group begins.
    r.columnasGrupo = agrupada ? 2 : 0;
    // The invoice list of the grid holds every invoice of the prints that
    // join the customers, in their order: it reads their columns too. The
    // invoices' own columns hold those of the print of every invoice.
    if (resumen && (entrada == VcUtilidad || entrada == VcVentas || entrada == VcFacturas)) {
        // One column more for the profit's percentage or for the due date; VcFacturas takes the
        // customer's name before its percentage, hence two. VcUtilidad reads 28 + 1 + 2 = 31
        // columns and hides 3 from the grid. VcFacturas has no group and reads 28 + 2 = 30, hiding
        // 2.
        QString extra = QStringLiteral(", ") + UtilidadDocumento() + QStringLiteral(" as util");
        int deMas = 1;
        if (entrada == VcVentas) {
            extra = QStringLiteral(", ") + VenceDocumento(bd) + QStringLiteral(" as vence");
        } else if (entrada == VcFacturas) {
            extra.prepend(QStringLiteral(", c.nombre as nombrecliente"));
            deMas = 2;
        }
        // The group's columns go last, after `extra`, because the grouping takes them from the
        // end. They name the alias "c", which the list's own join gives to the customers.
        r.sentencia.sql = columnasRejillaFacturas(true) + extra + grupo + kDesdeRejillaFacturas + c.texto + kPorFolio;
        r.soloImpresion = deMas + r.columnasGrupo;
        r.compartida = true;
        return r;
    }
    if (entrada == VcResumen) {
        r.sentencia.sql = ResumenPorClientes(bd, QStringLiteral("facturas"), c, true);
        // The eight columns of sumasResumen; a sum added there changes this number too.
        r.soloImpresion = 8;
        r.compartida = true;
        return r;
    }
    // "f.*" already holds the invoice columns this print needs, so just the computed percentage is
    // added, and it is the one column hidden from the grid.
    if (!resumen && entrada == VcRelacion) {
        r.sentencia.sql = QStringLiteral("select f.*, ") + UtilidadDocumento()
                          + QStringLiteral(" as util from facturas f where ") + c.texto + kPorFolio;
        r.soloImpresion = 1;
        r.compartida = true;
        return r;
    }
    // Reached by the products, by VcRelacion with `resumen`, and by VcUtilidad, VcVentas and
    // VcFacturas without it. For these the grid's statement lacks something the print needs or is
    // laid out otherwise.
    const PartesSentencia p = agrupada ? lineasClientes(bd, entrada, c) : planaClientes(entrada, c);
    // The products get their customers from a second statement instead of from two more columns on
    // each line. No group columns are added, so the count goes back to 0, and FilasDeImpresion
    // relates `cliente` to the parent's first column.
    if (entrada == VcProductos) {
        r.columnasGrupo = 0;
        r.sentencia.sql = p.columnas + p.resto;
        r.padre = {padreClientes(c), c.valores};
        r.columnaHijo = QStringLiteral("cliente");
        return r;
    }
    // `grupo` is empty for a flat print, so the same line serves both shapes.
    r.sentencia.sql = p.columnas + grupo + p.resto;
    return r;
}

QString TituloVentasClientes(int entrada, const QDate &desde, const QDate &hasta)
{
    return TituloPorClientes(QStringLiteral("FACTURAS"), entrada, desde, hasta);
}

// The general heading stands unless the entry has its own. `documentos` names the kind of document
// in the general heading alone. The summary and the monthly list share one text.
QString TituloPorClientes(const QString &documentos, int entrada, const QDate &desde, const QDate &hasta)
{
    QString inicio = documentos + QStringLiteral(" POR CLIENTES DE LA FECHA ");
    if (entrada == VcProductos)
        inicio = QStringLiteral("PRODUCTOS POR CLIENTES DE LA FECHA ");
    else if (entrada == VcResumen || entrada == VcMensual)
        inicio = QStringLiteral("RELACION DE TOTALES POR CLIENTES DE LA FECHA ");
    else if (entrada == VcPotenciales)
        inicio = QStringLiteral("RELACION DE CLIENTES POTENCIALES POR MONTO FACTURADO DE LA FECHA ");
    return TituloPeriodo(inicio, desde, hasta);
}

QString LayoutVentasClientes(int entrada)
{
    // An empty name means that the entry has no print. Otherwise the layouts count from 1 and the
    // entries from 0: entry 2 gives PrnFacturas3.
    if (entrada < VcUtilidad || entrada > VcPotenciales || entrada == VcPagos)
        return {};
    return QStringLiteral("PrnFacturas%1").arg(entrada + 1);
}

// ---------------------------------------------------------------- by agent

const QStringList &EntradasVentasAgentes()
{
    static const QStringList e{QStringLiteral("UTILIDAD"), QStringLiteral("PRODUCTOS"), QStringLiteral("VENTAS")};
    return e;
}

SentenciaVentas SentenciaVentasAgentes(const FiltrosVentas &filtros)
{
    // Takes no entry, because the grid shows the same invoice list for each print by agent. Cost
    // and profit are left out, which makes 26 columns, the same as ColumnasVentasAgentes
    // describes.
    const CondicionVentas c = CondicionFacturas(filtros);
    return {sentenciaFacturas(false) + c.texto + kPorFolio, c.valores};
}

QList<ColumnaRejillaVentas> ColumnasVentasAgentes()
{
    return columnasFacturas(false);
}

ComandoJerarquico ComandoVentasAgentes(const BaseDatos &bd, int entrada, const FiltrosVentas &filtros)
{
    // Checked here because lineasAgrupadas rejects nothing: an unknown entry would come out as the
    // print with profit.
    if (entrada < VaUtilidad || entrada > VaVentas)
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    const CondicionVentas c = CondicionFacturas(filtros);
    // The inner join with the agents leaves out invoices whose agent is not in the catalogue,
    // although the grid's list keeps them through its left join.
    const PartesSentencia l = lineasAgrupadas(bd, entrada == VaProductos, entrada == VaVentas, kConAgente, c);
    return agrupado(padreAgentes(c), c,
                    capitulo(l.columnas + l.resto, c.valores, QStringLiteral("numero"), QStringLiteral("agente")));
}

LecturaVentas LecturaVentasAgentes(const BaseDatos &bd, int entrada, const FiltrosVentas &filtros)
{
    if (entrada < VaUtilidad || entrada > VaVentas)
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    const CondicionVentas c = CondicionFacturas(filtros);
    const PartesSentencia l = lineasAgrupadas(bd, entrada == VaProductos, entrada == VaVentas, kConAgente, c);
    LecturaVentas r;
    // As with the customers, the products take their groups from a statement of their own, related
    // by the line's `agente`; columnasGrupo is not set.
    if (entrada == VaProductos) {
        r.sentencia = {l.columnas + l.resto, c.valores};
        r.padre = {padreAgentes(c), c.valores};
        r.columnaHijo = QStringLiteral("agente");
        return r;
    }
    // The agent's number and name stand between the invoice columns and the tables, so they end
    // the select list and the count of 2 finds them. The columns are those of the print, not those
    // of the grid.
    r.sentencia = {l.columnas + columnasGrupo(QStringLiteral("nombreagente")) + l.resto, c.valores};
    r.columnasGrupo = 2;
    return r;
}

QString TituloVentasAgentes(int entrada, const QDate &desde, const QDate &hasta)
{
    return TituloPorAgentes(QStringLiteral("FACTURAS"), entrada, desde, hasta);
}

QString LayoutVentasAgentes(int entrada)
{
    return QStringLiteral("PrnAgentes%1").arg(entrada + 1);
}

// ---------------------------------------------------------------- by brand

SentenciaVentas SentenciaVentasMarcas(const FiltrosVentas &filtros)
{
    // In this statement "m" is the product and "a" the brand, unlike in juntasVendidos, where "m"
    // is the brand. The alias passed here must stay the product's, because brand and line are
    // filtered by the product's own columns. Incluye keeps cancelled invoices unless a status is
    // chosen.
    const CondicionVentas c = CondicionFacturas(filtros, TodosLosStatus::Incluye, QStringLiteral("m"));
    // Grouped by invoice and product code: two lines of one product in the same invoice, of 3 and
    // 2 pieces, become one row with 5. The other grouped columns are there because the select
    // shows them outside an aggregate.
    return {QStringLiteral("select d.Codigo, a.nombre as Marca, l.nombre as Linea, f.Cliente, f.Agente, f.Tipo, "
                           "f.Depto, f.Status, f.Fecha, f.Factura, f.Metodo, m.Producto, m.Unidad, sum(d.cantidad) as "
                           "Cantidad, sum(d.descuento) as Descuento, sum(d.subtotal) as SubTotal, sum(d.iva) as Iva, "
                           "sum(d.total) as Total, sum(d.costototal) as Costo, sum(d.utilidad) as Utilidad from "
                           "[facturas detalles] d inner join facturas f on d.factura = f.factura inner join productos "
                           "m on d.codigo = m.codigo inner join marcas a on m.marca = a.numero inner join lineas l on "
                           "m.linea = l.numero where ")
                + c.texto
                + QStringLiteral(" group by f.cliente, f.agente, f.tipo, f.depto, f.status, f.fecha, f.factura, "
                                 "f.metodo, d.codigo, m.producto, m.unidad, a.nombre, l.nombre"),
            c.valores};
}

// Takes the statement the grid ran instead of building it again, so the print has the same rows.
// No group or print columns are declared, and the rows stay flat.
LecturaVentas LecturaVentasMarcas(const SentenciaVentas &sentencia)
{
    LecturaVentas r;
    r.sentencia = sentencia;
    r.compartida = true;
    return r;
}

QList<ColumnaRejillaVentas> ColumnasVentasMarcas()
{
    // Twenty columns in the order of SentenciaVentasMarcas. Captions such as "Código" carry
    // accents that the statement's aliases lack, so they cannot be left to the field names.
    return {col(QStringLiteral("Código"), Izquierda, 1500),
            col(QStringLiteral("Marca"), Izquierda, 1800),
            col(QStringLiteral("Línea"), Izquierda, 2600),
            col(QStringLiteral("Cliente"), Centro, 1200),
            col(QStringLiteral("Agente"), Centro, 1200),
            col(QStringLiteral("Tipo"), Izquierda, 1500),
            col(QStringLiteral("Depto"), Izquierda, 1500),
            col(QStringLiteral("Status"), Centro, 1500),
            col(QStringLiteral("Fecha"), Centro, 1500, QStringLiteral("dd mmm yyyy")),
            col(QStringLiteral("Factura"), Centro, 1200),
            col(QStringLiteral("Método"), Centro, 1200),
            col(QStringLiteral("Producto"), Izquierda, 4600),
            col(QStringLiteral("Unidad"), Centro, 900),
            importe(QStringLiteral("Cantidad"), 1200),
            importe(QStringLiteral("Descuento")),
            importe(QStringLiteral("SubTotal")),
            importe(QStringLiteral("Iva")),
            importe(QStringLiteral("Total")),
            importe(QStringLiteral("Costo")),
            importe(QStringLiteral("Utilidad"))};
}

QString TituloVentasMarcas(const QDate &desde, const QDate &hasta)
{
    return TituloPeriodo(QStringLiteral("RELACION DE PRODUCTOS POR MARCAS DE LA FECHA "), desde, hasta);
}

// ---------------------------------------------------------------- most sold

const QStringList &EntradasVendidos()
{
    static const QStringList e{QStringLiteral("POR MARCAS"), QStringLiteral("POR LINEAS"),
                               QStringLiteral("POR CLIENTES"), QStringLiteral("SOLO CODIGOS")};
    return e;
}

namespace {

// Splits the statement before its tables, so that LecturaVendidos can add the group's columns
// after the grid's without changing the grouping or the order.
PartesSentencia partesVendidos(int entrada, bool porTotal, const CondicionVentas &c)
{
    // One row for each product code, summed over the customers. It is ordered by quantity whatever
    // `porTotal` says. The sum of the three stocks is written out again in the grouping, since it
    // is shown outside an aggregate and its alias cannot be used there.
    if (entrada == PvCodigos)
        return {
            QStringLiteral("select d.Codigo, r.Producto, r.Unidad, m.Nombre as Marca, l.Nombre as Linea, "
                           "r.Ubicacion, sum(d.cantidad) as Cantidad, r.Costo, r.Venta, r.almacen1 + r.almacen2 + "
                           "r.almacen3 as Existencias"),
            juntasVendidos(true) + c.texto
                + QStringLiteral(" group by d.codigo, r.producto, r.unidad, m.nombre, l.nombre, r.costo, r.venta, "
                                 "r.almacen1 + r.almacen2 + r.almacen3, r.ubicacion order by sum(d.cantidad) desc")};
    if (entrada < PvMarcas || entrada > PvCodigos)
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    // Grouped by customer and product: a code sold to two customers gives two rows. The three
    // entries share this text and differ just in how the print groups it. The order, by amount or
    // by quantity, runs over the whole list and not inside each group.
    return {QStringLiteral("select f.Cliente, c.Nombre, c.Tipo as [Tipo de Cliente], d.Codigo, r.Producto, r.Unidad, "
                           "m.Numero as Marca, m.Nombre as [Nombre Marca], l.Numero as Linea, l.Nombre as [Nombre "
                           "Linea], sum(d.cantidad) as Cantidad, sum(d.subtotal) as SubTotal, sum(d.iva) as Iva, "
                           "sum(d.total) as Total"),
            juntasVendidos(true) + c.texto
                + QStringLiteral(" group by f.cliente, c.nombre, c.tipo, d.codigo, r.producto, r.unidad, m.numero, "
                                 "m.nombre, l.numero, l.nombre order by ")
                + (porTotal ? QStringLiteral("sum(d.total) desc") : QStringLiteral("sum(d.cantidad) desc"))};
}

// The group's columns of a grouped most-sold print, as its parent reads
// them; each is among the lines' grouping.
QString grupoVendidos(int entrada)
{
    // Repeats values the lines already hold, now at the end and under the names `numero` and
    // `nombre`. The customer's number is renamed for that reason: the three groupings then offer
    // the same two names.
    if (entrada == PvMarcas)
        return QStringLiteral(", m.numero, m.nombre");
    if (entrada == PvLineas)
        return QStringLiteral(", l.numero, l.nombre");
    return QStringLiteral(", f.cliente as numero, c.nombre");
}

} // namespace

SentenciaVentas SentenciaVendidos(int entrada, bool porTotal, const FiltrosVentas &filtros)
{
    // SinBajas drops cancelled invoices unless the filter names a status. LecturaVendidos and
    // ComandoVendidos ask for the same, so grid and print count the same sales.
    const CondicionVentas c = CondicionFacturas(filtros, TodosLosStatus::SinBajas);
    const PartesSentencia p = partesVendidos(entrada, porTotal, c);
    return {p.columnas + p.resto, c.valores};
}

LecturaVentas LecturaVendidos(int entrada, bool porTotal, const FiltrosVentas &filtros)
{
    const CondicionVentas c = CondicionFacturas(filtros, TodosLosStatus::SinBajas);
    const PartesSentencia p = partesVendidos(entrada, porTotal, c);
    LecturaVentas r;
    r.compartida = true;
    // The list by codes has no groups, so the print uses the grid's columns as they are and
    // nothing is hidden.
    if (entrada == PvCodigos) {
        r.sentencia = {p.columnas + p.resto, c.valores};
        return r;
    }
    r.sentencia = {p.columnas + grupoVendidos(entrada) + p.resto, c.valores};
    // Both counts are 2 for the same two columns: one tells the print where its groups begin, the
    // other tells the grid to stop after its 14.
    r.columnasGrupo = 2;
    r.soloImpresion = 2;
    return r;
}

QList<ColumnaRejillaVentas> ColumnasVendidos(int entrada)
{
    if (entrada == PvCodigos)
        return {col(QStringLiteral("Codigo"), Izquierda, 1500),
                col(QStringLiteral("Producto"), Izquierda, 3600),
                col(QStringLiteral("Unidad"), Centro, 900),
                col(QStringLiteral("Marca"), Izquierda, 1800),
                col(QStringLiteral("Linea"), Izquierda, 1800),
                col(QStringLiteral("Ubicacion"), Centro, 1800),
                importe(QStringLiteral("Cantidad")),
                importe(QStringLiteral("Costo")),
                importe(QStringLiteral("Venta")),
                importe(QStringLiteral("Existencias"))};
    return {col(QStringLiteral("Cliente"), Centro, 1200),
            col(QStringLiteral("Nombre"), Izquierda, 3600),
            col(QStringLiteral("Tipo de Cliente"), Centro, 1800),
            col(QStringLiteral("Codigo"), Izquierda, 1800),
            col(QStringLiteral("Producto"), Izquierda, 3600),
            col(QStringLiteral("Unidad"), Centro, 1800),
            col(QStringLiteral("Marca"), Centro, 900),
            col(QStringLiteral("Nombre Marca"), Izquierda, 2600),
            col(QStringLiteral("Linea"), Centro, 900),
            col(QStringLiteral("Nombre Linea"), Izquierda, 2600),
            importe(QStringLiteral("Cantidad")),
            importe(QStringLiteral("SubTotal")),
            importe(QStringLiteral("Iva")),
            importe(QStringLiteral("Total"))};
}

// The child is the grid's own statement. A parent adds the groups through the same joins and the
// same condition, except for the codes, which print flat.
ComandoJerarquico ComandoVendidos(int entrada, bool porTotal, const FiltrosVentas &filtros)
{
    const SentenciaVentas hijo = SentenciaVendidos(entrada, porTotal, filtros);
    if (entrada == PvCodigos)
        return ComandoJerarquico(hijo.sql, hijo.valores);
    const CondicionVentas c = CondicionFacturas(filtros, TodosLosStatus::SinBajas);
    // Each parent takes its child's joins, so a group heads only rows of its
    // own; the groups by their number.
    QString padre;
    QString relacion;
    if (entrada == PvMarcas) {
        padre = QStringLiteral("select m.numero, m.nombre") + juntasVendidos(true) + c.texto
                + QStringLiteral(" group by m.numero, m.nombre order by m.numero");
        // Names the child's column to match. There `Marca` is the brand's number, its name being
        // in `Nombre Marca`, so it can be compared with the parent's `numero`.
        relacion = QStringLiteral("marca");
    } else if (entrada == PvLineas) {
        padre = QStringLiteral("select l.numero, l.nombre") + juntasVendidos(true) + c.texto
                + QStringLiteral(" group by l.numero, l.nombre order by l.numero");
        relacion = QStringLiteral("linea");
    } else {
        // The number is renamed so that the parent's key is `numero` in the three groupings and
        // the relation below needs no case of its own.
        padre = QStringLiteral("select f.cliente as numero, c.nombre") + juntasVendidos(true) + c.texto
                + QStringLiteral(" group by f.cliente, c.nombre order by f.cliente");
        relacion = QStringLiteral("cliente");
    }
    return agrupado(padre, c, capitulo(hijo.sql, hijo.valores, QStringLiteral("numero"), relacion));
}

QString TituloVendidos(int entrada, const QDate &desde, const QDate &hasta)
{
    // Taken by position, so the order must be that of the entries. value() gives an empty text for
    // a number outside the list, and the title is then just the two dates.
    static const QStringList inicios{QStringLiteral("PRODUCTOS MAS VENDIDOS POR MARCAS DE LA FECHA "),
                                     QStringLiteral("PRODUCTOS MAS VENDIDOS POR LINEAS DE LA FECHA "),
                                     QStringLiteral("PRODUCTOS MAS VENDIDOS POR CLIENTES DE LA FECHA "),
                                     QStringLiteral("PRODUCTOS MAS VENDIDOS POR CODIGOS DE LA FECHA ")};
    return TituloPeriodo(inicios.value(entrada), desde, hasta);
}

QString LayoutVendidos(int entrada)
{
    // Layouts count from 1: entry 0 gives PrnVendidas1 and entry 3 gives PrnVendidas4.
    return QStringLiteral("PrnVendidas%1").arg(entrada + 1);
}
