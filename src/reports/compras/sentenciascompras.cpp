/*
 * Turns an option index and the purchase filters into SQL text with bound values, grid columns and
 * titles for reports on supplier payments, counter-receipts, credit notes, purchases, orders and
 * most-purchased products. The filters become a condition, which is appended to fixed join texts
 * to make the statement the grid shows. For printing, the same lines are wrapped in an
 * `Impresion`, from which `comando` makes a parent statement with a child chapter and `lectura`
 * makes one flat statement. Building touches no database; `FilasDeLectura` is where a flat
 * statement is run and its rows are regrouped.
 */
#include "sentenciascompras.h"

#include "common/texto/formato.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "printing/marco/inicioreporte.h"
#include "reports/ventana/condicionreporte.h"

#include <functional>
#include <memory>

namespace sc {

using namespace AlineacionRejilla;

// Shared by the date columns of the grids and by the dates inside the titles, so a change here
// shows in both.
const QString kFecha = QStringLiteral("dd mmm yyyy");
// Thousands separators and two decimals; quantities and stock go through it as well as money,
// because `importe` is used for those columns too.
const QString kImporte = QStringLiteral("#,##0.00");

using Condicion = CondicionReporte;

// The period on a document's date (whole days), then the supplier when
// above 0.
Condicion periodoYProveedor(const QString &fecha, const QString &proveedor, const FiltrosCompras &f)
{
    // The period goes in first, so the text is never empty when it lands after a " where " and
    // when later conditions are joined to it with " and ". Values are added in the same order as
    // their "?" marks, and that order has to be kept because the marks are bound by position.
    Condicion c = CondicionPeriodo(fecha, f.desde, f.hasta);
    c.agregarNumero(proveedor + QStringLiteral(" = ?"), f.proveedor);
    return c;
}

// A group's label: the name, the opening, the number, the closing.
QString etiqueta(const QString &nombre, const QString &numero, const QString &abre, const QString &cierra)
{
    // With "l.nombre", "l.numero", "  ( " and " )" this gives: l.nombre || '  ( ' || cast(l.numero
    // as varchar(11)) || ' )'. The opening and closing go straight between single quotes, so they
    // must not hold a quote themselves. The cast is there because the number is joined to text.
    return nombre + QStringLiteral(" || '") + abre + QStringLiteral("' || cast(") + numero
           + QStringLiteral(" as varchar(11)) || '") + cierra + QLatin1Char('\'');
}

// For SQL that both kinds of database understand: the same text serves as the file form and the
// server form. Statements whose text differs by kind fill the two forms separately, as
// `lineasNotas` and `lineasCompras` do.
SentenciaCompras igual(const QString &sql, const QVariantList &valores)
{
    return {sql, sql, valores};
}

// An option's print, from which both its hierarchical command and its rows
// read in one statement come: a plain statement, or the lines of groups.
struct Impresion
{
    // The lines' statement with `extra` (", " and columns, or nothing) after
    // its own select list.
    std::function<SentenciaCompras(const QString &extra)> lineas;
    // A grouped print: the group's columns (its number first), how many they
    // are, the number as the parent orders by it, the parent's joins and
    // condition (" from ... where ...") with their values, and the columns
    // the chapter "registro" relates by. An empty `grupo` is a plain print.
    QString grupo;
    // Must equal the number of columns written in `grupo`, since `FilasImpresionCompras` subtracts
    // it from the width of the rows to find where the group starts. Zero means there is nothing to
    // regroup.
    int columnasGrupo = 0;
    // An SQL expression such as "b.numero", not a result name. It has to be among the columns of
    // `grupo`, because the parent is a select distinct and orders by what it selects.
    QString numero;
    // Ends with the complete condition, so `comando` can put " order by " directly after it.
    QString desde;
    QVariantList valores;
    // This one and `columnaHijo` are names of result columns, without a table alias: the parent's
    // must come out of `grupo` and the child's out of the lines' own select list.
    QString columnaPadre;
    QString columnaHijo;
};

// Leaves `grupo` empty, which is how `comando` and `lectura` recognise a plain print. The function
// can ignore its argument because `lectura` passes an empty text when there is no group. The
// statement is captured by copy, as the function is called after the argument is gone.
Impresion plana(const SentenciaCompras &s)
{
    Impresion i;
    i.lineas = [s](const QString &) { return s; };
    return i;
}

// The parent lists the group's distinct columns over its lines' joins,
// ordered by the group's number.
ComandoJerarquico comando(const Impresion &i)
{
    // The lines are asked for without the group's columns: in the hierarchical form the parent
    // supplies them and the chapter needs just its relating column.
    const SentenciaCompras lineas = i.lineas(QString());
    // A plain print has no parent, so the lines themselves become the command, with no chapters.
    if (i.grupo.isEmpty()) {
        ComandoJerarquico c;
        c.formaAccess = lineas.formaAccess;
        c.formaSqlServer = lineas.formaSqlServer;
        c.valores = lineas.valores;
        return c;
    }
    // For receipts by supplier the text runs "select distinct p.numero, ... as nombreproveedor
    // from contrarecibos c ... where ... order by p.numero". The distinct is needed because the
    // joins return the supplier once per line.
    ComandoJerarquico r(
        QStringLiteral("select distinct ") + i.grupo + i.desde + QStringLiteral(" order by ") + i.numero, i.valores);
    // The child is a statement of its own with its own "?" marks, so it carries the condition's
    // values again although the parent already has them. Rows hang under a parent row when
    // `columnaHijo` equals `columnaPadre`.
    CapituloComando c;
    c.nombre = QStringLiteral("registro");
    c.formaAccess = lineas.formaAccess;
    c.formaSqlServer = lineas.formaSqlServer;
    c.valores = lineas.valores;
    c.columnasPadre = {i.columnaPadre};
    c.columnasHijo = {i.columnaHijo};
    r.capitulos = {c};
    return r;
}

// The print's one statement: its lines with the group's columns last.
LecturaCompartidaCompras lectura(const Impresion &i)
{
    // The separator is added here, so `grupo` is stored without a leading comma and a plain print
    // gets no stray one. Putting the group's columns last lets the reader of the rows split them
    // off by counting from the right.
    return {i.lineas(i.grupo.isEmpty() ? QString() : QStringLiteral(", ") + i.grupo), i.columnasGrupo};
}

// Lines grouped by their supplier: the number, and the label
// "name ( number ) " as `nombreproveedor`.
Impresion porProveedor(const QString &numero, const QString &nombre, const QString &juntas, const Condicion &c,
                       std::function<SentenciaCompras(const QString &)> lineas)
{
    // The caller's `lineas` must place the extra columns in its select list and must itself return
    // a column named proveedor holding the supplier's number, since the chapter relates by it.
    // `juntas` must end in " where ", as the condition is appended directly.
    Impresion i;
    i.lineas = std::move(lineas);
    i.grupo = numero + QStringLiteral(", ") + etiqueta(nombre, numero, QStringLiteral(" ( "), QStringLiteral(" ) "))
              + QStringLiteral(" as nombreproveedor");
    // The number and the label built just above; a column added to `grupo` has to be counted here
    // too.
    i.columnasGrupo = 2;
    i.numero = numero;
    i.desde = juntas + c.texto;
    i.valores = c.valores;
    // The number is selected without an alias, so "p.numero" or "c.numero" comes back under the
    // plain name numero.
    i.columnaPadre = QStringLiteral("numero");
    i.columnaHijo = QStringLiteral("proveedor");
    return i;
}

// The last field, the format, stays empty here and in `izquierda`, so numbers such as a folio or a
// supplier's number get no thousands separator or decimals.
ColumnaRejillaCompras centro(const QString &caption, int ancho = 1500)
{
    return {caption, Centro, ancho, {}};
}
ColumnaRejillaCompras izquierda(const QString &caption, int ancho)
{
    return {caption, Izquierda, ancho, {}};
}
// The right-aligned column, which carries the numeric format.
ColumnaRejillaCompras importe(const QString &caption, int ancho = 1500)
{
    return {caption, Derecha, ancho, kImporte};
}
ColumnaRejillaCompras fecha(const QString &caption = QStringLiteral("Fecha"))
{
    return {caption, Centro, 1500, kFecha};
}
// One column per caption in the given order, all of the same width; columns that need different
// widths are added singly with `importe`.
QList<ColumnaRejillaCompras> importes(const QStringList &captions, int ancho = 1500)
{
    QList<ColumnaRejillaCompras> r;
    for (const QString &c : captions)
        r << importe(c, ancho);
    return r;
}

// The list of openings also sets the range of valid options: with three openings, indexes 0 to 2
// give a title and -1 or 3 throws. The openings must therefore stand in the same order as the
// report's list of elements.
QString titulo(const QStringList &aperturas, int indice, const FiltrosCompras &f)
{
    if (indice < 0 || indice >= aperturas.size())
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(indice));
    // Picks the overload taking a text and two dates, not the one taking an option index.
    return TituloCompras(aperturas.at(indice), f.desde, f.hasta);
}

// ---- supplier payments

const QString kJuntasLineasCxP = QStringLiteral(
    " from cxp x inner join [cxp detalles] d on x.pago = d.pago inner join compras f on d.compra = f.compra "
    "inner join proveedores l on x.proveedor = l.numero inner join bancos b on x.banco = b.numero where ");
// Leaves out the detail lines, so a payment covering three purchases is one row with its whole
// amount, where `kJuntasLineasCxP` would give three. A payment without lines also appears through
// these joins and not through the others.
const QString kJuntasPagosCxP = QStringLiteral(
    " from cxp x inner join proveedores l on x.proveedor = l.numero inner join bancos b on x.banco = b.numero where ");
// The desc applies to the folio alone: series run upwards and, within a series, the highest folio
// comes first. Being the end of the statement, it can be extended with ", d.item" where lines are
// listed.
const QString kOrdenCxP = QStringLiteral(" order by x.serie, x.folio desc");

// Uses the aliases x and l, which both payment join texts define, so the same condition serves the
// list of payments and the list of their lines.
Condicion condicionCxP(const FiltrosCompras &f)
{
    Condicion c = periodoYProveedor(QStringLiteral("x.fecha"), QStringLiteral("l.numero"), f);
    c.agregarNumero(QStringLiteral("x.banco = ?"), f.banco);
    return c;
}

// ---- counter-receipts

const QString kJuntasContraRecibos = QStringLiteral(
    " from contrarecibos c inner join proveedores p on c.proveedor = p.numero inner join [contrarecibos detalles] d "
    "on c.contrarecibo = d.contrarecibo inner join compras s on d.compra = s.compra where ");

// ---- supplier credit notes

const QString kJuntasNotas = QStringLiteral(
    " from [notas proveedor] n inner join proveedores c on n.proveedor = c.numero "
    "inner join [notas proveedor detalles] d on n.nota = d.nota inner join "
    "compras o on d.compra = o.compra where ");

// ---- purchases and orders

Condicion condicionDocumento(const FiltrosCompras &f)
{
    // Purchases and orders share this because both name their header table o and have the columns
    // fecha, proveedor, tipo and status. Unlike `condicionComprados`, it adds no exclusion of
    // 'BAJA' documents of its own.
    Condicion c = periodoYProveedor(QStringLiteral("o.fecha"), QStringLiteral("o.proveedor"), f);
    c.agregarTexto(QStringLiteral("o.tipo = ?"), f.tipo);
    c.agregarTexto(QStringLiteral("o.status = ?"), f.status);
    return c;
}

// This and the three join texts after it stop before " where ", so that the detail join can be put
// between the header's joins and the condition.
const QString kJuntasCompras = QStringLiteral(" from compras o inner join proveedores c on o.proveedor = c.numero");
const QString kJuntasLineasCompras = QStringLiteral(" inner join [compras detalles] d on o.compra = d.compra");
const QString kJuntasOrdenes = QStringLiteral(
    " from [ordenes de compra] o inner join proveedores c on o.proveedor = c.numero");
const QString kJuntasLineasOrdenes = QStringLiteral(" inner join [ordenes de compra detalles] d on o.orden = d.orden");

// ---- most-purchased products

const QString kJuntasComprados = QStringLiteral(
    " from compras f inner join [compras detalles] d on f.compra = d.compra inner join productos r on "
    "d.codigo = r.codigo inner join proveedores c on f.proveedor = c.numero inner join marcas m on r.marca = "
    "m.numero inner join lineas l on r.linea = l.numero where ");

// Here f is the alias of the purchases table inside the SQL, while the C++ `f` is the filters; the
// two meet in lines such as the status one.
Condicion condicionComprados(const FiltrosCompras &f)
{
    Condicion c = periodoYProveedor(QStringLiteral("f.fecha"), QStringLiteral("f.proveedor"), f);
    // The warehouse filter is matched against the purchase's movimiento. The status comes after it
    // in two ways: the fixed exclusion of 'BAJA' is added as plain text without a value, so the
    // marks and the values stay in step, and it can start with " and " because the period is
    // already there.
    c.agregarTexto(QStringLiteral("f.movimiento = ?"), f.almacen);
    // "TODOS" leaves the cancelled purchases out.
    if (f.status.isEmpty())
        c.texto += QStringLiteral(" and f.status <> 'BAJA'");
    else
        c.agregar(QStringLiteral("f.status = ?"), f.status);
    return c;
}

// The ranking of the first three options; `numeros` adds the brand's and
// the line's numbers for the print's groups, and `grupo` (", " and
// columns) the columns of a group, grouped by as well.
SentenciaCompras rankingComprados(const FiltrosCompras &f, bool numeros, const QString &grupo = QString())
{
    // One row per supplier and product: a code bought from two suppliers gives two rows, each with
    // its own sums. The "?" marks sit in the condition alone, so its values are passed once even
    // when columns are added to both the select list and the grouping.
    const Condicion c = condicionComprados(f);
    const QString extra = numeros ? QStringLiteral(", r.marca as NumeroMarca, r.linea as NumeroLinea") : QString();
    // The same columns without their aliases, because a group by names the source columns and
    // takes no "as". For the same reason `grupo`, which is put in both places unchanged, must hold
    // plain columns without aliases.
    const QString agrupaExtra = numeros ? QStringLiteral(", r.marca, r.linea") : QString();
    // Ranks by money or by quantity, largest first. The supplier and the code added at the end of
    // the ordering settle ties, so rows with equal sums keep a repeatable order.
    const QString orden = f.porTotal ? QStringLiteral("sum(d.total) desc") : QStringLiteral("sum(d.cantidad) desc");
    return igual(QStringLiteral("select f.Proveedor, c.Nombre, d.Codigo, r.Producto, r.Unidad, m.nombre as [Marca], "
                                "l.nombre as [Linea], sum(d.cantidad) as Cantidad, sum(d.subtotal) as [SubTotal], "
                                "sum(d.iva) as [Iva], sum(d.total) as [Total]")
                     + extra + grupo + kJuntasComprados + c.texto
                     + QStringLiteral(" group by f.proveedor, c.nombre, d.codigo, r.producto, r.unidad, m.nombre, "
                                      "l.nombre")
                     + agrupaExtra + grupo + QStringLiteral(" order by ") + orden
                     + QStringLiteral(", f.proveedor, d.codigo"),
                 c.valores);
}

} // namespace sc

QString TituloCompras(const QString &apertura, const QDate &desde, const QDate &hasta)
{
    // A date given with a null time counts as midnight of that day, which is enough as the format
    // shows no time. The openings end in a space, so the first date can follow directly.
    return apertura + FormatoFecha(QDateTime(desde, QTime()), sc::kFecha) + QStringLiteral(" A LA FECHA ")
           + FormatoFecha(QDateTime(hasta, QTime()), sc::kFecha);
}

FilasReporte FilasImpresionCompras(const std::shared_ptr<const FilasReporte> &leidas,
                                   const LecturaCompartidaCompras &lectura, bool servidor)
{
    // A plain print needs no regrouping, so the rows are returned as a copy of what was read.
    // `leidas` is dereferenced on both paths and must not be null.
    if (lectura.columnasGrupo == 0)
        return *leidas;
    // The number passed is that of the lines' own columns, which is also the zero-based position
    // of the first group column. Payments by bank have 19 line columns and 2 group columns: 21 - 2
    // = 19.
    return AgruparFilasReporte(*leidas, int(leidas->columnas().size()) - lectura.columnasGrupo, servidor);
}

// Reads and regroups in one go. A caller that already holds the flat rows, for instance because
// the grid shows them, can call `FilasImpresionCompras` directly and spare the second read.
FilasReporte FilasDeLectura(const BaseDatos &base, const LecturaCompartidaCompras &lectura)
{
    // The database decides which of the two forms of the text is run, and the same database's kind
    // is passed on to the regrouping, so both steps agree.
    const auto leidas = std::make_shared<const FilasReporte>(
        LeerFilasPlanas(base, lectura.sentencia.sql(base), lectura.sentencia.valores));
    return FilasImpresionCompras(leidas, lectura, base.esServidor());
}

// ---------------------------------------------------------------- supplier payments

const QStringList &ElementosCxP()
{
    // The position in this list is the `indice` that the supplier payment functions test, so
    // reordering it means changing those tests and the title list as well. The list is built on
    // the first call and lives until the program ends, which is why a reference can be returned.
    static const QStringList e{QStringLiteral("AGRUPAR x PROVEEDOR"), QStringLiteral("AGRUPAR x BANCO"),
                               QStringLiteral("RELACION DE PAGOS")};
    return e;
}

SentenciaCompras SentenciaRejillaCxP(int indice, const FiltrosCompras &f)
{
    const sc::Condicion c = sc::condicionCxP(f);
    // The list of payments takes the amount from the payment itself (x.abono); the other options
    // take what each line paid (d.abono). Options 0 and 1 give the grid the same rows, as their
    // grouping exists just in print.
    if (indice == 2)
        return sc::igual(QStringLiteral("select x.Pago, x.Fecha, l.Nombre as Proveedor, b.Nombre as Banco, x.abono as "
                                        "[Abono $], x.Anotacion, x.[Motivo de Baja], x.Status")
                             + sc::kJuntasPagosCxP + c.texto + sc::kOrdenCxP,
                         c.valores);
    return sc::igual(
        QStringLiteral("select d.Pago, d.Fecha, l.Nombre as Proveedor, b.Nombre as Banco, f.Compra, "
                       "f.Remision, f.Factura, x.Transferencia, x.Cheque, x.Beneficiario, f.total as [Total "
                       "$], d.abono as [Abono $], f.saldo as [Saldo $], x.Anotacion, x.[Motivo de Baja], "
                       "x.Status")
            + sc::kJuntasLineasCxP + c.texto + sc::kOrdenCxP + QStringLiteral(", d.item"),
        c.valores);
}

// The columns must keep the order and number of those selected by `SentenciaRejillaCxP` for the
// same option, and their captions repeat the result names. A column added to one has to be added
// to the other; the same holds for the other reports' pairs.
QList<ColumnaRejillaCompras> ColumnasRejillaCxP(int indice)
{
    const ColumnaRejillaCompras proveedor = sc::izquierda(QStringLiteral("Proveedor"), 3600);
    const ColumnaRejillaCompras banco = sc::izquierda(QStringLiteral("Banco"), 2600);
    // Built by hand, as are the reasons for cancellation below, because these set a further
    // alignment that the helpers leave at its default.
    const ColumnaRejillaCompras anotacion{
        QStringLiteral("Anotacion"), AlineacionRejilla::Izquierda, 3600, {}, AlineacionRejilla::Centro};
    const ColumnaRejillaCompras motivo{
        QStringLiteral("Motivo de Baja"), AlineacionRejilla::Izquierda, 3600, {}, AlineacionRejilla::Centro};
    if (indice == 2)
        return {sc::centro(QStringLiteral("Pago")),     sc::fecha(), proveedor, banco,
                sc::importe(QStringLiteral("Abono $")), anotacion,   motivo,    sc::centro(QStringLiteral("Status"))};
    return QList<ColumnaRejillaCompras>{sc::centro(QStringLiteral("Pago")),
                                        sc::fecha(),
                                        proveedor,
                                        banco,
                                        sc::centro(QStringLiteral("Compra")),
                                        sc::centro(QStringLiteral("Remision")),
                                        sc::centro(QStringLiteral("Factura")),
                                        sc::centro(QStringLiteral("Transferencia")),
                                        sc::centro(QStringLiteral("Cheque")),
                                        sc::izquierda(QStringLiteral("Beneficiario"), 4200)}
           + sc::importes({QStringLiteral("Total $"), QStringLiteral("Abono $"), QStringLiteral("Saldo $")})
           + QList<ColumnaRejillaCompras>{anotacion, motivo, sc::centro(QStringLiteral("Status"))};
}

namespace sc {

Impresion impresionCxP(int indice, const FiltrosCompras &f)
{
    // The print's rows carry the grid's columns too (its amounts under the
    // grid's names), so that one read shows both.
    const Condicion c = condicionCxP(f);
    // Option 2 has no group, so it is printed plain. The amount is selected twice, as abono for
    // the print and as [Abono $] for the grid.
    if (indice == 2)
        return plana(igual(QStringLiteral("select x.Pago, x.Fecha, l.Nombre as Proveedor, b.Nombre as Banco, "
                                          "x.Transferencia, x.Cheque, x.Beneficiario, x.abono, x.Anotacion, "
                                          "x.[Motivo de Baja], x.Status, x.abono as [Abono $]")
                               + kJuntasPagosCxP + c.texto + kOrdenCxP,
                           c.valores));
    // Option 2 has already returned, so this rejects whatever is neither 0 nor 1 before the rest
    // treats "not by bank" as "by supplier".
    if (indice != 0 && indice != 1)
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(indice));
    const bool porBanco = indice == 1;
    Impresion i;
    // The condition and the flag are captured by copy because the function outlives this call:
    // `comando` and `lectura` run it later.
    i.lineas = [c, porBanco](const QString &extra) {
        // The third column is the number of whichever group was chosen. Either way it comes back
        // as Numero, so `columnaHijo` can be the same for both groupings.
        return igual(QStringLiteral("select d.Pago, d.Fecha, ")
                         + (porBanco ? QStringLiteral("b.Numero") : QStringLiteral("l.Numero"))
                         + QStringLiteral(", l.Nombre as Proveedor, b.Nombre as Banco, d.Compra, f.remision, "
                                          "f.factura, f.total as [Total $], d.abono, x.transferencia, x.cheque, "
                                          "x.Anotacion, x.[Motivo de Baja], x.Status, d.item, x.Beneficiario, "
                                          "d.abono as [Abono $], f.saldo as [Saldo $]")
                         + extra + kJuntasLineasCxP + c.texto + kOrdenCxP + QStringLiteral(", d.item"),
                     c.valores);
    };
    // The bank's number is given the alias numero, matching `columnaPadre`, and its label takes
    // the name banco.
    if (porBanco) {
        i.grupo = QStringLiteral("b.numero as numero, ")
                  + etiqueta(QStringLiteral("b.nombre"), QStringLiteral("b.numero"), QStringLiteral("  ( "),
                             QStringLiteral(" )"))
                  + QStringLiteral(" as banco");
        i.columnasGrupo = 2;
        i.numero = QStringLiteral("b.numero");
        i.columnaPadre = QStringLiteral("numero");
    } else {
        // In the group proveedor is the supplier's number, whereas in the lines the column of that
        // name holds the supplier's name. The relation is therefore proveedor in the parent to
        // numero in the child, not between the two columns with equal names.
        i.grupo = QStringLiteral("x.proveedor as proveedor, ")
                  + etiqueta(QStringLiteral("l.nombre"), QStringLiteral("l.numero"), QStringLiteral("  ( "),
                             QStringLiteral(" )"))
                  + QStringLiteral(" as nombre, l.saldo");
        // One more than for the banks: the supplier's balance, l.saldo, travels with the number
        // and the label.
        i.columnasGrupo = 3;
        i.numero = QStringLiteral("x.proveedor");
        i.columnaPadre = QStringLiteral("proveedor");
    }
    i.columnaHijo = QStringLiteral("numero");
    // The parent uses the very joins and condition of the lines, so it lists just the groups that
    // have at least one line in the period.
    i.desde = kJuntasLineasCxP + c.texto;
    i.valores = c.valores;
    return i;
}

} // namespace sc

ComandoJerarquico ComandoCxP(int indice, const FiltrosCompras &f)
{
    return sc::comando(sc::impresionCxP(indice, f));
}

LecturaCompartidaCompras LecturaCxP(int indice, const FiltrosCompras &f)
{
    return sc::lectura(sc::impresionCxP(indice, f));
}

QString TituloCxP(int indice, const FiltrosCompras &f)
{
    // In the order of `ElementosCxP`; a new option needs its opening here or asking for its title
    // throws.
    return sc::titulo({QStringLiteral("RELACION DE PAGOS POR PROVEEDORES DE LA FECHA "),
                       QStringLiteral("RELACION DE PAGOS POR BANCOS DE LA FECHA "),
                       QStringLiteral("RELACION DE PAGOS DE PROVEEDORES DE LA FECHA ")},
                      indice, f);
}

// ---------------------------------------------------------------- counter-receipts

const QStringList &ElementosContraRecibos()
{
    // Credit notes return this same list through `ElementosNotasProveedor`, so an option added
    // here also appears there.
    static const QStringList e{QStringLiteral("RESUMEN"), QStringLiteral("DETALLES")};
    return e;
}

namespace sc {

// In these statements c is the counter-receipt and p the supplier; in the credit note, purchase
// and order statements c is the supplier.
Condicion condicionContraRecibos(const FiltrosCompras &f)
{
    return periodoYProveedor(QStringLiteral("c.fecha"), QStringLiteral("c.proveedor"), f);
}

SentenciaCompras lineasContraRecibos(int indice, const Condicion &c, const QString &extra)
{
    // The summary adds up the purchases on each receipt: two purchases of 100 and 250 give one row
    // with 350. Columns that are not sums are repeated in the group by. `extra` is not used here,
    // which works because `impresionContraRecibos` prints this option without groups; grouping it
    // would need the extra columns in the group by too.
    if (indice == 0)
        return igual(QStringLiteral("select c.ContraRecibo, c.Proveedor, p.Nombre, c.Fecha, sum(s.SubTotal) as "
                                    "SubTotal, sum(s.Iva) as Iva, sum(s.Total) as Total, c.Status")
                         + kJuntasContraRecibos + c.texto
                         + QStringLiteral(" group by c.contrarecibo, c.fecha, c.proveedor, p.nombre, c.status order "
                                          "by c.fecha, c.contrarecibo"),
                     c.valores);
    // Any index other than 0 lands here, with one row per purchase on the receipt. The amounts are
    // those of the purchase, while the date to pay, d.FechaAPagar, belongs to the receipt's line.
    return igual(QStringLiteral("select c.ContraRecibo, c.Proveedor, p.Nombre, d.Compra, s.Movimiento, c.Fecha, "
                                "s.Remision, s.Factura, d.FechaAPagar, s.SubTotal, s.Iva, s.Total, c.Status")
                     + extra + kJuntasContraRecibos + c.texto
                     + QStringLiteral(" order by c.fecha, c.contrarecibo, d.compra"),
                 c.valores);
}

Impresion impresionContraRecibos(int indice, const FiltrosCompras &f)
{
    const Condicion c = condicionContraRecibos(f);
    // The summary is printed as a plain list, with no heading per supplier; the details below are
    // grouped.
    if (indice == 0)
        return plana(lineasContraRecibos(indice, c, QString()));
    // The index and the condition are copied into the function, which is called after this one has
    // returned.
    return porProveedor(QStringLiteral("p.numero"), QStringLiteral("p.nombre"), kJuntasContraRecibos, c,
                        [indice, c](const QString &extra) { return lineasContraRecibos(indice, c, extra); });
}

} // namespace sc

SentenciaCompras SentenciaRejillaContraRecibos(int indice, const FiltrosCompras &f)
{
    return sc::lineasContraRecibos(indice, sc::condicionContraRecibos(f), QString());
}

QList<ColumnaRejillaCompras> ColumnasRejillaContraRecibos(int indice)
{
    // The three amounts stand in the same place, just before the status, in both layouts.
    const QList<ColumnaRejillaCompras> sumas = sc::importes(
        {QStringLiteral("SubTotal"), QStringLiteral("Iva"), QStringLiteral("Total")});
    if (indice == 0)
        return QList<ColumnaRejillaCompras>{sc::centro(QStringLiteral("ContraRecibo")),
                                            sc::centro(QStringLiteral("Proveedor")),
                                            sc::izquierda(QStringLiteral("Nombre"), 3600), sc::fecha()}
               + sumas + QList<ColumnaRejillaCompras>{sc::centro(QStringLiteral("Status"))};
    return QList<ColumnaRejillaCompras>{
               sc::centro(QStringLiteral("ContraRecibo")),    sc::centro(QStringLiteral("Proveedor")),
               sc::izquierda(QStringLiteral("Nombre"), 3600), sc::centro(QStringLiteral("Compra")),
               sc::centro(QStringLiteral("Movimiento")),      sc::fecha(),
               sc::centro(QStringLiteral("Remision")),        sc::centro(QStringLiteral("Factura")),
               sc::fecha(QStringLiteral("FechaAPagar"))}
           + sumas + QList<ColumnaRejillaCompras>{sc::centro(QStringLiteral("Status"))};
}

ComandoJerarquico ComandoContraRecibos(int indice, const FiltrosCompras &f)
{
    return sc::comando(sc::impresionContraRecibos(indice, f));
}

LecturaCompartidaCompras LecturaContraRecibos(int indice, const FiltrosCompras &f)
{
    return sc::lectura(sc::impresionContraRecibos(indice, f));
}

QString TituloContraRecibos(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("RELACION DE CONTRARECIBOS DE LA FECHA "),
                       QStringLiteral("DETALLES DE CONTRARECIBOS DE LA FECHA ")},
                      indice, f);
}

// ---------------------------------------------------------------- supplier credit notes

const QStringList &ElementosNotasProveedor()
{
    // The same two options in the same order: 0 is the summary and 1 the details, as `lineasNotas`
    // tests them.
    return ElementosContraRecibos();
}

namespace sc {

Condicion condicionNotas(const FiltrosCompras &f)
{
    return periodoYProveedor(QStringLiteral("n.fecha"), QStringLiteral("n.proveedor"), f);
}

SentenciaCompras lineasNotas(int indice, const Condicion &c, const QString &extra)
{
    // The supplier's number keeps the name Proveedor because the printed chapter relates by it;
    // the name goes under its own caption.
    const QString inicio = QStringLiteral("select n.Nota, n.Serie, n.Folio, n.Proveedor, c.Nombre as [Nombre del "
                                          "Proveedor], n.Fecha, ");
    const QString fin = QStringLiteral("n.Obs, n.Status, n.[Motivo de Baja], n.Usuario");
    if (indice == 0) {
        // One row per note, with its own header amounts and the purchase of
        // its first line (its lowest item) whose purchase is there: a note
        // with none is not listed. The file kind looks that line's purchase
        // up once per note; the server joins the first line laterally (a
        // look-up in the join condition it would answer by hashing the whole
        // purchase table).
        const QString primera = QStringLiteral(
            " from [notas proveedor detalles] d1 inner join compras o1 on o1.compra = d1.compra where d1.nota = "
            "n.nota order by d1.item limit 1");
        // Builds the whole statement around the part that differs. Both forms must supply an alias
        // o with compra, remision and factura, since the select list is written once for the two.
        // The marks are in the outer condition alone, so one list of values fits both.
        const auto con = [&](const QString &juntas) -> QString {
            return inicio
                   + QStringLiteral("o.compra as Compra, o.remision as Remision, o.factura as Factura, n.Importe, "
                                    "n.Descuento, n.SubTotal, n.Iva, n.Total, ")
                   + fin + extra
                   + QStringLiteral(" from [notas proveedor] n inner join proveedores c on n.proveedor = c.numero")
                   + juntas + QStringLiteral(" where ") + c.texto + QStringLiteral(" order by n.serie, n.folio");
        };
        // The first text is the file form and the second the server form. In the first, a note
        // whose look-up finds nothing compares with null and drops out of the inner join; in the
        // second, the cross join drops it because the lateral part has no row.
        return {
            con(QStringLiteral(" inner join compras o on o.compra = (select d1.compra") + primera + QLatin1Char(')')),
            con(QStringLiteral(" cross join lateral (select o1.compra, o1.remision, o1.factura") + primera
                + QStringLiteral(") o")),
            c.valores};
    }
    // One row per line of the note, with the line's own amounts in place of the header's. The item
    // closes the ordering, so a note's lines stay in sequence.
    return igual(inicio
                     + QStringLiteral("d.Compra, o.Remision, o.Factura, d.Codigo, d.Descripcion, d.Unidad, d.Cantidad, "
                                      "d.Precio, d.Importe, d.Descuento, d.SubTotal, d.Iva, d.Total, ")
                     + fin + extra + kJuntasNotas + c.texto + QStringLiteral(" order by n.serie, n.folio, d.item"),
                 c.valores);
}

// The parent goes through the note's lines for the summary too. It still lists the right
// suppliers, because the summary likewise needs a line whose purchase exists, and the distinct
// removes the repeats the lines bring.
Impresion impresionNotas(int indice, const FiltrosCompras &f)
{
    const Condicion c = condicionNotas(f);
    return porProveedor(QStringLiteral("c.numero"), QStringLiteral("c.nombre"), kJuntasNotas, c,
                        [indice, c](const QString &extra) { return lineasNotas(indice, c, extra); });
}

} // namespace sc

SentenciaCompras SentenciaRejillaNotasProveedor(int indice, const FiltrosCompras &f)
{
    return sc::lineasNotas(indice, sc::condicionNotas(f), QString());
}

QList<ColumnaRejillaCompras> ColumnasRejillaNotasProveedor(int indice)
{
    QList<ColumnaRejillaCompras> r{sc::centro(QStringLiteral("Nota")),
                                   sc::centro(QStringLiteral("Serie"), 1200),
                                   sc::centro(QStringLiteral("Folio"), 1200),
                                   sc::centro(QStringLiteral("Proveedor"), 1200),
                                   sc::izquierda(QStringLiteral("Nombre del Proveedor"), 4600),
                                   sc::fecha(),
                                   sc::centro(QStringLiteral("Compra")),
                                   sc::centro(QStringLiteral("Remision")),
                                   sc::centro(QStringLiteral("Factura"))};
    // The product columns go between the purchase's and the amounts, where the detail statement
    // selects them. The amount captions that follow serve both options, although they hold note
    // totals in one and line amounts in the other.
    if (indice == 1)
        r << sc::izquierda(QStringLiteral("Codigo"), 1500) << sc::izquierda(QStringLiteral("Descripcion"), 3600)
          << sc::centro(QStringLiteral("Unidad")) << sc::importe(QStringLiteral("Cantidad"))
          << sc::importe(QStringLiteral("Precio"));
    r += sc::importes({QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("SubTotal"),
                       QStringLiteral("Iva"), QStringLiteral("Total")});
    r << sc::izquierda(QStringLiteral("Obs"), 3600) << sc::centro(QStringLiteral("Status"), 1200)
      << sc::izquierda(QStringLiteral("Motivo de Baja"), 2600) << sc::centro(QStringLiteral("Usuario"), 1800);
    return r;
}

ComandoJerarquico ComandoNotasProveedor(int indice, const FiltrosCompras &f)
{
    return sc::comando(sc::impresionNotas(indice, f));
}

LecturaCompartidaCompras LecturaNotasProveedor(int indice, const FiltrosCompras &f)
{
    return sc::lectura(sc::impresionNotas(indice, f));
}

QString TituloNotasProveedor(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("RESUMEN DE NOTAS DE CREDITO POR PROVEEDORES DE LA FECHA "),
                       QStringLiteral("DETALLES DE NOTAS DE CREDITO POR PROVEEDORES DE LA FECHA ")},
                      indice, f);
}

// ---------------------------------------------------------------- purchases

const QStringList &TiposCompra()
{
    // "SERVICIO" as the purchase and order windows offer it; "TALLER" for
    // the rows stored with it.
    static const QStringList e{QStringLiteral("TODOS"),    QStringLiteral("LPA"),      QStringLiteral("POL"),
                               QStringLiteral("MAN"),      QStringLiteral("ESPECIAL"), QStringLiteral("OPROV"),
                               QStringLiteral("CLIENTE"),  QStringLiteral("DIRECTA"),  QStringLiteral("CAMPAÑA"),
                               QStringLiteral("SERVICIO"), QStringLiteral("TALLER"),   QStringLiteral("COLISION"),
                               QStringLiteral("GARANTIA")};
    return e;
}

const QStringList &StatusCompra()
{
    // Used for the most-purchased products as well. The cancelled status is written here as it is
    // in the SQL of `condicionComprados`, so the two texts must stay equal.
    static const QStringList e{QStringLiteral("TODOS"), QStringLiteral("POR PAGAR"), QStringLiteral("LIQUIDADA"),
                               QStringLiteral("BAJA")};
    return e;
}

const QStringList &ElementosCompras()
{
    // SALDOS, index 2, gets the same statement and the same columns as RELACION and differs from
    // it here by its title.
    static const QStringList e{QStringLiteral("RELACION"), QStringLiteral("DETALLES"), QStringLiteral("SALDOS")};
    return e;
}

namespace sc {

SentenciaCompras lineasCompras(int indice, const Condicion &c, const QString &extra)
{
    // The extra columns close the select list in both branches, which keeps the group's columns
    // last for `lectura`.
    const QString fin = QStringLiteral("o.Obs, o.Status, o.[Motivo de Baja], o.Usuario") + extra;
    const QString orden = QStringLiteral(" order by o.serie, o.folio");
    // The details have no due day and take their amounts from the purchase's lines, ordered by
    // item within each purchase.
    if (indice == 1)
        return igual(QStringLiteral("select o.Compra, o.Proveedor, c.Nombre, o.Fecha, o.Plazo, o.Remision, "
                                    "o.Factura, o.Movimiento, o.Tipo, d.Codigo, d.Descripcion, d.Unidad, d.Cantidad, "
                                    "d.Precio, d.Importe, d.Descuento, d.SubTotal, d.Iva, d.Total, ")
                         + fin + kJuntasCompras + kJuntasLineasCompras + QStringLiteral(" where ") + c.texto + orden
                         + QStringLiteral(", d.item"),
                     c.valores);
    // The due day, the date plus the credit days: a day number on the file
    // kind (its dates' serial form), a date on the server.
    const auto con = [&](const QString &vence) -> QString {
        return QStringLiteral("select o.Compra, o.Proveedor, c.Nombre, o.Fecha, o.Plazo, ") + vence
               + QStringLiteral(" as Vence, o.Remision, o.Factura, o.Movimiento, o.Tipo, o.Importe, o.Descuento, "
                                "o.SubTotal, o.Iva, o.Total, o.Abonos, o.Descuentos, o.Saldo, ")
               + fin + kJuntasCompras + QStringLiteral(" where ") + c.texto + orden;
    };
    // For a purchase of 1 January 2024 with 30 days, julianday gives 2460310.5; less 2415018.5
    // that is day 45292, and with the 30 days 45322, which is 31 January 2024. The server form
    // reaches the same day by adding 30 intervals of one day.
    return {con(QStringLiteral("julianday(o.fecha) - 2415018.5 + o.plazo")),
            con(QStringLiteral("o.fecha + o.plazo * interval '1 day'")), c.valores};
}

Impresion impresionCompras(int indice, const FiltrosCompras &f)
{
    const Condicion c = condicionDocumento(f);
    // The detail join is added just when the lines need it. With it, the parent leaves out
    // suppliers whose purchases have no lines, matching the details; without it, a purchase with
    // no lines still has its supplier in the parent of the other options.
    const QString juntas = kJuntasCompras + (indice == 1 ? kJuntasLineasCompras : QString())
                           + QStringLiteral(" where ");
    return porProveedor(QStringLiteral("c.numero"), QStringLiteral("c.nombre"), juntas, c,
                        [indice, c](const QString &extra) { return lineasCompras(indice, c, extra); });
}

} // namespace sc

SentenciaCompras SentenciaRejillaCompras(int indice, const FiltrosCompras &f)
{
    return sc::lineasCompras(indice, sc::condicionDocumento(f), QString());
}

QList<ColumnaRejillaCompras> ColumnasRejillaCompras(int indice)
{
    QList<ColumnaRejillaCompras> r{sc::centro(QStringLiteral("Compra")), sc::centro(QStringLiteral("Proveedor"), 1200),
                                   sc::izquierda(QStringLiteral("Nombre"), 3600), sc::fecha(),
                                   sc::centro(QStringLiteral("Plazo"), 900)};
    // Present for the options whose statement computes it, which are those other than the details.
    if (indice != 1)
        r << sc::fecha(QStringLiteral("Vence"));
    r << sc::centro(QStringLiteral("Remision")) << sc::centro(QStringLiteral("Factura"))
      << sc::centro(QStringLiteral("Movimiento"), 1200) << sc::centro(QStringLiteral("Tipo"));
    if (indice == 1) {
        r << sc::izquierda(QStringLiteral("Codigo"), 2000) << sc::izquierda(QStringLiteral("Descripcion"), 3600)
          << sc::centro(QStringLiteral("Unidad"), 900) << sc::importe(QStringLiteral("Cantidad"), 1200);
        r += sc::importes({QStringLiteral("Precio"), QStringLiteral("Importe"), QStringLiteral("Descuento"),
                           QStringLiteral("SubTotal"), QStringLiteral("Iva"), QStringLiteral("Total")});
        // The last two columns get width 0 instead of being left out, so the list still matches
        // the selected columns one to one.
        r << sc::izquierda(QStringLiteral("Obs"), 2000) << sc::centro(QStringLiteral("Status"), 1800)
          << sc::izquierda(QStringLiteral("Motivo de Baja"), 0) << sc::centro(QStringLiteral("Usuario"), 0);
        return r;
    }
    // Payments, discounts and balance exist on the purchase and not on its lines, so just these
    // options show them.
    r += sc::importes({QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("SubTotal"),
                       QStringLiteral("Iva"), QStringLiteral("Total"), QStringLiteral("Abonos"),
                       QStringLiteral("Descuentos"), QStringLiteral("Saldo")});
    r << sc::izquierda(QStringLiteral("Obs"), 2000) << sc::centro(QStringLiteral("Status"))
      << sc::izquierda(QStringLiteral("Motivo de Baja"), 2000) << sc::centro(QStringLiteral("Usuario"), 1800);
    return r;
}

ComandoJerarquico ComandoCompras(int indice, const FiltrosCompras &f)
{
    return sc::comando(sc::impresionCompras(indice, f));
}

LecturaCompartidaCompras LecturaCompras(int indice, const FiltrosCompras &f)
{
    return sc::lectura(sc::impresionCompras(indice, f));
}

// Shares its name with the function that joins an opening and two dates; the argument types tell
// them apart, and this one ends up calling the other through `titulo`.
QString TituloCompras(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("RELACION DE COMPRAS POR PROVEEDOR DE LA FECHA "),
                       QStringLiteral("DETALLES DE COMPRAS POR PROVEEDOR DE LA FECHA "),
                       QStringLiteral("RELACION DE COMPRAS Y SALDOS POR PROVEEDOR DE LA FECHA ")},
                      indice, f);
}

// ---------------------------------------------------------------- purchase orders

const QStringList &StatusOrdenCompra()
{
    static const QStringList e{QStringLiteral("TODOS"), QStringLiteral("POR SURTIR"), QStringLiteral("SURTIDO"),
                               QStringLiteral("BACKORDER"), QStringLiteral("BAJA")};
    return e;
}

const QStringList &ElementosOrdenesCompra()
{
    static const QStringList e{QStringLiteral("RELACION"), QStringLiteral("DETALLES")};
    return e;
}

namespace sc {

SentenciaCompras lineasOrdenes(int indice, const Condicion &c, const QString &extra)
{
    // The columns common to both options. Unlike the purchases there is no due day to compute, so
    // one text serves both kinds of database.
    const QString inicio = QStringLiteral("select o.Orden, o.Proveedor, c.Nombre, o.Fecha, o.Plazo, o.Tipo, "
                                          "o.Referencia, ");
    const QString fin = QStringLiteral("o.Obs, o.Status, o.[Motivo de Baja], o.Usuario") + extra;
    const QString orden = QStringLiteral(" order by o.serie, o.folio");
    // The details also show what is still to be supplied, taken from the line's Surtir and renamed
    // to the caption the grid uses.
    if (indice == 1)
        return igual(inicio
                         + QStringLiteral("d.Codigo, d.Descripcion, d.Unidad, d.Surtir as [Por Surtir], d.Cantidad, "
                                          "d.Precio, d.Importe, d.Descuento, d.SubTotal, d.Iva, d.Total, ")
                         + fin + kJuntasOrdenes + kJuntasLineasOrdenes + QStringLiteral(" where ") + c.texto + orden
                         + QStringLiteral(", d.item"),
                     c.valores);
    return igual(inicio + QStringLiteral("o.Importe, o.Descuento, o.SubTotal, o.Iva, o.Total, ") + fin + kJuntasOrdenes
                     + QStringLiteral(" where ") + c.texto + orden,
                 c.valores);
}

Impresion impresionOrdenes(int indice, const FiltrosCompras &f)
{
    const Condicion c = condicionDocumento(f);
    // As for purchases, the order's lines are joined for the parent just in the details, so that
    // orders without lines keep their supplier in the other option.
    const QString juntas = kJuntasOrdenes + (indice == 1 ? kJuntasLineasOrdenes : QString())
                           + QStringLiteral(" where ");
    return porProveedor(QStringLiteral("c.numero"), QStringLiteral("c.nombre"), juntas, c,
                        [indice, c](const QString &extra) { return lineasOrdenes(indice, c, extra); });
}

} // namespace sc

SentenciaCompras SentenciaRejillaOrdenesCompra(int indice, const FiltrosCompras &f)
{
    return sc::lineasOrdenes(indice, sc::condicionDocumento(f), QString());
}

QList<ColumnaRejillaCompras> ColumnasRejillaOrdenesCompra(int indice)
{
    QList<ColumnaRejillaCompras> r{sc::centro(QStringLiteral("Orden")),
                                   sc::centro(QStringLiteral("Proveedor"), 1200),
                                   sc::izquierda(QStringLiteral("Nombre"), 3600),
                                   sc::fecha(),
                                   sc::centro(QStringLiteral("Plazo"), 900),
                                   sc::centro(QStringLiteral("Tipo")),
                                   sc::izquierda(QStringLiteral("Referencia"), 2000)};
    // The amount to be supplied comes before the ordered quantity, as in the statement.
    if (indice == 1)
        r << sc::izquierda(QStringLiteral("Codigo"), 1500) << sc::izquierda(QStringLiteral("Descripcion"), 3600)
          << sc::centro(QStringLiteral("Unidad"), 900) << sc::importe(QStringLiteral("Por Surtir"), 1200)
          << sc::importe(QStringLiteral("Cantidad"), 1200) << sc::importe(QStringLiteral("Precio"));
    r += sc::importes({QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("SubTotal"),
                       QStringLiteral("Iva"), QStringLiteral("Total")});
    r << sc::izquierda(QStringLiteral("Obs"), 2000) << sc::centro(QStringLiteral("Status"))
      << sc::izquierda(QStringLiteral("Motivo de Baja"), 2000) << sc::centro(QStringLiteral("Usuario"), 1800);
    return r;
}

ComandoJerarquico ComandoOrdenesCompra(int indice, const FiltrosCompras &f)
{
    return sc::comando(sc::impresionOrdenes(indice, f));
}

LecturaCompartidaCompras LecturaOrdenesCompra(int indice, const FiltrosCompras &f)
{
    return sc::lectura(sc::impresionOrdenes(indice, f));
}

QString TituloOrdenesCompra(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("RELACION DE ORDENES DE COMPRA POR PROVEEDOR DE LA FECHA "),
                       QStringLiteral("DETALLES DE ORDENES DE COMPRA POR PROVEEDOR DE LA FECHA ")},
                      indice, f);
}

// ---------------------------------------------------------------- most-purchased products

const QStringList &AlmacenesComprados()
{
    static const QStringList e{QStringLiteral("TODOS"), QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                               QStringLiteral("ALMACEN3")};
    return e;
}

const QStringList &StatusComprados()
{
    return StatusCompra();
}

const QStringList &ElementosComprados()
{
    // The first three positions also index the tables of group columns in `impresionComprados`, so
    // they have to keep this order; the fourth is the option without groups.
    static const QStringList e{QStringLiteral("POR MARCAS"), QStringLiteral("POR LINEAS"),
                               QStringLiteral("POR PROVEEDORES"), QStringLiteral("POR CODIGOS")};
    return e;
}

SentenciaCompras SentenciaRejillaComprados(int indice, const FiltrosCompras &f)
{
    // The first three options show the same ranking in the grid and differ in how the print groups
    // it. The brand's and line's numbers are left out because they serve that grouping alone.
    if (indice != 3)
        return sc::rankingComprados(f, false);
    const sc::Condicion c = sc::condicionComprados(f);
    // Here the supplier is not part of the grouping, so what was bought of a code from different
    // suppliers adds up in one row. The order is always by quantity: `porTotal` is not consulted.
    // The stock is the sum of three columns of the product, so the expression has to be repeated
    // in the group by, and a null in one of them makes it null.
    return sc::igual(QStringLiteral("select d.Codigo, r.Producto, r.Unidad, m.nombre as [Marca], l.nombre as [Linea], "
                                    "r.Ubicacion, sum(d.cantidad) as Cantidad, r.Costo, r.Venta, "
                                    "r.almacen1+r.almacen2+r.almacen3 as Existencias")
                         + sc::kJuntasComprados + c.texto
                         + QStringLiteral(" group by d.codigo, r.producto, r.unidad, m.nombre, l.nombre, r.costo, "
                                          "r.venta, r.almacen1+r.almacen2+r.almacen3, r.ubicacion order by "
                                          "sum(d.cantidad) desc, d.codigo"),
                     c.valores);
}

QList<ColumnaRejillaCompras> ColumnasRejillaComprados(int indice)
{
    if (indice == 3)
        return {sc::izquierda(QStringLiteral("Codigo"), 1500), sc::izquierda(QStringLiteral("Producto"), 3600),
                sc::centro(QStringLiteral("Unidad"), 900),     sc::izquierda(QStringLiteral("Marca"), 1800),
                sc::izquierda(QStringLiteral("Linea"), 1800),  sc::centro(QStringLiteral("Ubicacion"), 1800),
                sc::importe(QStringLiteral("Cantidad")),       sc::importe(QStringLiteral("Costo")),
                sc::importe(QStringLiteral("Venta")),          sc::importe(QStringLiteral("Existencias"))};
    return QList<ColumnaRejillaCompras>{
               sc::centro(QStringLiteral("Proveedor")),       sc::izquierda(QStringLiteral("Nombre"), 2600),
               sc::izquierda(QStringLiteral("Codigo"), 1800), sc::izquierda(QStringLiteral("Producto"), 3600),
               sc::centro(QStringLiteral("Unidad"), 900),     sc::izquierda(QStringLiteral("Marca"), 2600),
               sc::izquierda(QStringLiteral("Linea"), 2600)}
           + sc::importes({QStringLiteral("Cantidad"), QStringLiteral("SubTotal"), QStringLiteral("Iva"),
                           QStringLiteral("Total")});
}

namespace sc {

Impresion impresionComprados(int indice, const FiltrosCompras &f)
{
    // Handled before the range check and the tables, which have entries for the grouped options
    // alone; the print reads the very statement of the grid.
    if (indice == 3)
        return plana(SentenciaRejillaComprados(indice, f));
    // With 3 already gone, this leaves 0 to 2, the valid positions of both tables below.
    if (indice < 0 || indice > 3)
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(indice));
    const Condicion c = condicionComprados(f);
    Impresion i;
    // Copies the filters, not the condition, as `rankingComprados` builds its own condition from
    // them. It asks for the brand's and line's numbers so that the chapter has a column to relate
    // by.
    i.lineas = [f](const QString &extra) { return rankingComprados(f, true, extra); };
    // Two plain columns each, without aliases, because the text goes into the group by as well as
    // the select list. The number stands first, as the next steps rely on it.
    static const char *const grupos[] = {"m.numero, m.nombre", "l.numero, l.nombre", "f.proveedor, c.nombre"};
    static const char *const hijos[] = {"NumeroMarca", "NumeroLinea", "proveedor"};
    i.grupo = QLatin1String(grupos[indice]);
    i.columnasGrupo = 2;
    // Takes the text before the first comma: "m.numero, m.nombre" gives "m.numero".
    i.numero = i.grupo.section(QLatin1Char(','), 0, 0);
    i.desde = kJuntasComprados + c.texto;
    i.valores = c.valores;
    // The name under which the group's first column comes back: f.proveedor returns as proveedor,
    // while m.numero and l.numero both return as numero.
    i.columnaPadre = indice == 2 ? QStringLiteral("proveedor") : QStringLiteral("numero");
    i.columnaHijo = QLatin1String(hijos[indice]);
    return i;
}

} // namespace sc

ComandoJerarquico ComandoComprados(int indice, const FiltrosCompras &f)
{
    return sc::comando(sc::impresionComprados(indice, f));
}

LecturaCompartidaCompras LecturaComprados(int indice, const FiltrosCompras &f)
{
    return sc::lectura(sc::impresionComprados(indice, f));
}

QString TituloComprados(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("PRODUCTOS MAS COMPRADOS POR MARCAS DE LA FECHA "),
                       QStringLiteral("PRODUCTOS MAS COMPRADOS POR LINEAS DE LA FECHA "),
                       QStringLiteral("PRODUCTOS MAS COMPRADOS POR PROVEEDORES DE LA FECHA "),
                       QStringLiteral("PRODUCTOS MAS COMPRADOS POR CODIGOS DE LA FECHA ")},
                      indice, f);
}

QString LayoutComprados(int indice)
{
    // Layout names count from 1 and options from 0, so option 0 gives PrnVendidas1 and option 3
    // gives PrnVendidas4. The index is not checked here.
    return QStringLiteral("PrnVendidas%1").arg(indice + 1);
}
