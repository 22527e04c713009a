/*
 * Turns the delivery-note filters and a report entry into SQL, and reads it so that grid and print
 * can share one trip to the database. CondicionRemisiones builds the where text with its values;
 * the Sentencia functions wrap it for the grid, the Comando functions for the print, often as a
 * parent statement with a related chapter, and the Lectura functions as one statement serving
 * both. LeerCompartida runs such a read and splits its rows, while LeerFilasDeRegistro reads a
 * command on its own. The notes' table goes by the alias f, because the condition is written with
 * it.
 */
#include "sentenciasremisiones.h"

#include "reports/ventana/expresionesreporte.h"

#include "platform/error.h"
#include "platform/esquema/esquema.h"
#include "platform/grid/rejilla.h"
#include "printing/marco/inicioreporte.h"

#include <QHash>

#include <map>

namespace {

// Serves both as the first item of the status list and as the value CondicionRemisiones tests to
// add no status condition, so the two cannot drift apart.
const QString kTodasLasRemisiones = QStringLiteral("TODOS");
const QString kNotasPorFolio = QStringLiteral(" order by f.serie, f.folio");

// The lines of the notes, each with its note's customer and agent: the
// line's own copy of the customer is left out, so the relation reads one
// column of that name on both kinds.
const QString kLineasNota = QStringLiteral(
    "select d.remision, d.fecha, f.cliente, f.agente, d.item, d.codigo, d.descripcion, d.unidad, d.cantidad, d.precio, "
    "d.dcto, d.impuesto, d.costo, d.com, d.pedido, d.almacen, d.importe, d.descuento, d.subtotal, d.iva, d.total, "
    "d.costototal, d.comision, d.utilidad from remisiones f inner join [remisiones detalles] d on f.remision = "
    "d.remision where ");

// Parent and child both contain the text of the same condition, so each is bound to the full
// c.valores. The parent has to expose its key as numero; relacion names the child's column that
// holds it.
ComandoJerarquico agrupado(const QString &padre, const CondicionVentas &c, const QString &hijo, const QString &relacion)
{
    return ComandoConRegistro({padre, c.valores}, {hijo, c.valores}, QStringLiteral("numero"), relacion);
}

// The customer products grid: the lines of the notes of a customer row, by
// note.
const QString kRejillaProductos = QStringLiteral(
    "select f.Remision, f.Fecha, f.Cliente, c.nombre as [Nombre del Cliente], f.Agente, a.nombre as [Nombre del "
    "Agente], f.Plazo, d.Codigo, d.Descripcion, d.Unidad, d.Cantidad, d.Precio, d.Importe, d.Dcto as [Dcto %], "
    "d.Descuento, d.SubTotal, d.Impuesto, d.Iva, d.Total, d.Costo, d.CostoTotal, d.Utilidad, d.Item");
// The inner join drops lines whose note points to no customer row, while the left join keeps those
// without an agent and leaves the agent's name null.
const QString kDeProductos = QStringLiteral(
    " from remisiones f inner join [remisiones detalles] d on f.remision = d.remision inner join clientes c on "
    "f.cliente = c.numero left join agentes a on a.numero = f.agente where ");
const QString kOrdenProductos = QStringLiteral(" order by f.remision, f.fecha, d.item");

// The select list of the agents' grid: its twenty columns under their own
// names.
const QString kRejillaAgentes = QStringLiteral(
    "select f.Remision, f.Serie, f.Folio, f.Tipo, f.Cliente, c.Nombre as [Nombre del Cliente], f.Agente, a.nombre as "
    "[Nombre del Agente], f.Fecha, f.Plazo, f.Pedido, f.Importe, f.Descuento, f.SubTotal, f.Iva, f.Total, f.Obs, "
    "f.Status, f.[Motivo de Baja], f.Usuario");

// The columns of the notes' table other than `leidas`, each as ", f.[name]":
// with them a select list that names some columns its own way reads every
// column of the note once.
QString restoDeNotas(const QStringList &leidas)
{
    // Each piece brings its own leading comma, so the result can follow a select list directly and
    // an empty one still leaves valid SQL. The comparison ignores case: "Remision" in the list
    // excludes a schema column spelled "remision".
    QString r;
    const TablaEsquema *t = Esquema::delPrograma().tabla(QStringLiteral("remisiones"));
    if (!t)
        throw ErrorVeltrano(QStringLiteral("El esquema no tiene la tabla remisiones"));
    for (const ColumnaEsquema &c : t->columnas) {
        if (!leidas.contains(c.nombre, Qt::CaseInsensitive))
            r += QStringLiteral(", f.[") + c.nombre + QLatin1Char(']');
    }
    return r;
}

} // namespace

ComandoJerarquico ComandoConRegistro(const SentenciaVentas &padre, const SentenciaVentas &hijo,
                                     const QString &columnaPadre, const QString &columnaHijo)
{
    // The child's text goes in as both the Access and the SQL Server form, so it must be valid on
    // both kinds of database. The chapter relates through exactly one column on each side, the
    // shape LeerFilasDeRegistro insists on.
    ComandoJerarquico r(padre.sql, padre.valores);
    CapituloComando k;
    k.nombre = QStringLiteral("registro");
    k.formaAccess = k.formaSqlServer = hijo.sql;
    k.valores = hijo.valores;
    k.columnasPadre = {columnaPadre};
    k.columnasHijo = {columnaHijo};
    r.capitulos = {k};
    return r;
}

SentenciaVentas ClientesDelFiltro(const QString &tabla, const QString &alias, const CondicionVentas &c)
{
    return {SociosDelFiltro(QStringLiteral("clientes"), QStringLiteral("cliente"), QStringLiteral("nombrecliente"),
                            tabla, alias, c),
            c.valores};
}

ComandoJerarquico ComandoPorClientes(const QString &tabla, const QString &alias, const CondicionVentas &condicion,
                                     const SentenciaVentas &documentos)
{
    return ComandoConRegistro(ClientesDelFiltro(tabla, alias, condicion), documentos, QStringLiteral("numero"),
                              QStringLiteral("Cliente"));
}

const QStringList &StatusRemisiones()
{
    static const QStringList s{kTodasLasRemisiones, QStringLiteral("POR FACTURAR"), QStringLiteral("FACTURADOS"),
                               QStringLiteral("BAJA")};
    return s;
}

CondicionVentas CondicionRemisiones(const FiltrosRemisiones &f)
{
    // Placeholders are matched to values by position, so each condition goes in together with its
    // value and in the same order. The FACTURADOS branch extends the text alone because it has no
    // placeholder. Any statement using the result must name the notes' table f and contain the
    // text once for each time it binds the values.
    CondicionVentas c = CondicionPeriodo(QStringLiteral("f.fecha"), f.desde, f.hasta);
    c.agregarNumero(QStringLiteral("f.cliente = ?"), f.cliente);
    c.agregarNumero(QStringLiteral("f.agente = ?"), f.agente);
    c.agregarNumero(QStringLiteral("f.metodo = ?"), f.metodo);
    // A note billed by an invoice holds the invoice's key as its status, and
    // the key of an invoice without series has no hyphen.
    if (f.status == QLatin1String("FACTURADOS"))
        c.texto += QStringLiteral(" and f.status not in ('POR FACTURAR', 'BAJA')");
    else if (f.status != kTodasLasRemisiones)
        c.agregar(QStringLiteral("f.status = ?"), f.status);
    c.agregarTexto(QStringLiteral("f.tipo = ?"), f.tipo);
    return c;
}

// ---------------------------------------------------------------- by customer

const QStringList &EntradasRemisionesClientes()
{
    // The position of a name is its entry number, and LayoutRemisionesClientes does arithmetic on
    // it, so reordering the list changes both the report run and the layout chosen.
    static const QStringList e{QStringLiteral("UTILIDAD"), QStringLiteral("RELACION"), QStringLiteral("PRODUCTOS"),
                               QStringLiteral("VENTAS"),   QStringLiteral("PAGOS"),    QStringLiteral("REMISIONES"),
                               QStringLiteral("RESUMEN"),  QStringLiteral("MENSUAL"),  QStringLiteral("POTENCIALES"),
                               QStringLiteral("CORTE")};
    return e;
}

SentenciaVentas SentenciaRemisionesClientes(const BaseDatos &bd, int entrada, const FiltrosRemisiones &filtros)
{
    const CondicionVentas c = CondicionRemisiones(filtros);
    SentenciaVentas s;
    // Set once for every branch, since each statement below contains the condition a single time.
    s.valores = c.valores;
    switch (entrada) {
    case RcProductos:
        s.sql = kRejillaProductos + kDeProductos + c.texto + kOrdenProductos;
        break;
    case RcUtilidad:
    case RcRelacion:
    case RcVentas:
    case RcPagos:
    case RcRemisiones:
    case RcCorte:
        // These six entries show the same whole notes in the grid; they differ only in what they
        // print, and PAGOS prints nothing.
        s.sql = QStringLiteral("select f.* from remisiones f where ") + c.texto + kNotasPorFolio;
        break;
    default:
        // The customers' totals; any other entry throws.
        s.sql = TotalesPorClientes(bd, entrada, QStringLiteral("remisiones"), c);
    }
    return s;
}

QList<ColumnaRejillaVentas> ColumnasRemisionesClientes(int entrada)
{
    return ColumnasTotalesClientes(entrada);
}

ComandoJerarquico ComandoRemisionesClientes(const BaseDatos &bd, int entrada, const FiltrosRemisiones &filtros)
{
    const CondicionVentas c = CondicionRemisiones(filtros);
    // Only the text is taken from the parent statement, as agrupado binds the condition's values
    // itself.
    const QString padre = ClientesDelFiltro(QStringLiteral("remisiones"), QStringLiteral("f"), c).sql;
    // util has to stay the last column: LecturaRemisionesClientes reuses this statement for the
    // grid and hides one column counted from the end.
    const QString conUtil = QStringLiteral("select f.*, ") + UtilidadDocumento()
                            + QStringLiteral(" as util from remisiones f where ") + c.texto + kNotasPorFolio;
    const QString cliente = QStringLiteral("cliente");
    switch (entrada) {
    case RcUtilidad:
        return agrupado(padre, c, conUtil, cliente);
    case RcRelacion:
        return ComandoJerarquico(conUtil, c.valores);
    case RcProductos:
        // Ordered by date first, unlike the grid's lines. The shared read replaces this statement
        // with a wider one and restores the date order in memory, so a change of order here needs
        // its match there.
        return agrupado(padre, c, kLineasNota + c.texto + QStringLiteral(" order by f.fecha, d.remision, d.item"),
                        cliente);
    case RcVentas:
        // vence comes last for the same reason as util: the shared read hides the final column
        // from the grid.
        return agrupado(padre, c,
                        QStringLiteral("select f.*, ") + VenceDocumento(bd)
                            + QStringLiteral(" as vence from remisiones f where ") + c.texto + kNotasPorFolio,
                        cliente);
    case RcPagos:
        // An empty command is enough, because LayoutRemisionesClientes gives this entry no layout
        // and ImprimirReporte returns before asking for the command.
        return {};
    case RcRemisiones:
        // The inner join leaves out notes without a customer row. The shared read keeps them for
        // the grid and drops them from the print through impresionCon, so both routes print the
        // same notes.
        return ComandoJerarquico(
            QStringLiteral("select f.*, ") + UtilidadDocumento()
                + QStringLiteral(" as util, c.nombre as nombrecliente from remisiones f inner join "
                                 "clientes c on f.cliente = c.numero where ")
                + c.texto + kNotasPorFolio,
            c.valores);
    case RcResumen:
        return ComandoJerarquico(ResumenPorClientes(bd, QStringLiteral("remisiones"), c, false), c.valores);
    case RcMensual:
    case RcPotenciales: {
        // Grid and print use the very same statement here, which is why the shared read hides no
        // column for these two entries.
        const SentenciaVentas s = SentenciaRemisionesClientes(bd, entrada, filtros);
        return ComandoJerarquico(s.sql, s.valores);
    }
    case RcCorte:
        // The payment methods of the notes of a customer row, the method's
        // name where the layout prints a customer's; a note of no customer
        // row still prints under its method.
        return agrupado(QStringLiteral("select distinct m.numero, m.nombre as NombreCliente from remisiones f inner "
                                       "join clientes c on c.numero = f.cliente inner join metodos m on f.metodo = "
                                       "m.numero where ")
                            + c.texto + QStringLiteral(" order by m.numero"),
                        c, conUtil, QStringLiteral("metodo"));
    default:
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    }
}

QString TituloRemisionesClientes(int entrada, const QDate &desde, const QDate &hasta)
{
    return TituloPorClientes(QStringLiteral("REMISIONES"), entrada, desde, hasta);
}

QString LayoutRemisionesClientes(int entrada)
{
    // The three summaries print on the invoices' own layouts; "CORTE" on the
    // first entry's.
    if (entrada == RcResumen || entrada == RcMensual || entrada == RcPotenciales)
        return LayoutVentasClientes(entrada);
    // Entries outside the list, and PAGOS, get an empty name, which the window takes as nothing to
    // print.
    if (entrada < RcUtilidad || entrada > RcCorte || entrada == RcPagos)
        return {};
    // The number is the entry plus one: UTILIDAD, entry 0, gives PrnRemisiones1 and REMISIONES,
    // entry 5, gives PrnRemisiones6. PAGOS, entry 4, is excluded above, so PrnRemisiones5 is never
    // asked for. CORTE goes back to 1.
    return QStringLiteral("PrnRemisiones%1").arg(entrada == RcCorte ? 1 : entrada + 1);
}

// ---------------------------------------------------------------- by agent

const QStringList &EntradasRemisionesAgentes()
{
    static const QStringList e{QStringLiteral("UTILIDAD"), QStringLiteral("PRODUCTOS"), QStringLiteral("VENTAS")};
    return e;
}

SentenciaVentas SentenciaRemisionesAgentes(const FiltrosRemisiones &filtros)
{
    const CondicionVentas c = CondicionRemisiones(filtros);
    // One statement serves the three entries, so the agents' grid lists notes even for PRODUCTOS.
    // Notes without a customer row are dropped by the inner join; those without an agent row stay,
    // with a null name.
    return {kRejillaAgentes
                + QStringLiteral(" from remisiones f inner join clientes c on f.cliente = c.numero left join agentes a "
                                 "on a.numero = f.agente where ")
                + c.texto + kNotasPorFolio,
            c.valores};
}

ComandoJerarquico ComandoRemisionesAgentes(const BaseDatos &bd, int entrada, const FiltrosRemisiones &filtros)
{
    const CondicionVentas c = CondicionRemisiones(filtros);
    const QString padre = SociosDelFiltro(QStringLiteral("agentes"), QStringLiteral("agente"),
                                          QStringLiteral("nombreagente"), QStringLiteral("remisiones"),
                                          QStringLiteral("f"), c);
    QString hijo;
    switch (entrada) {
    case RaUtilidad:
        hijo = QStringLiteral("select f.*, ") + UtilidadDocumento()
               + QStringLiteral(" as util from remisiones f where ") + c.texto + kNotasPorFolio;
        break;
    case RaProductos:
        // PRODUCTOS has no shared read, so this statement runs separately from the grid's when the
        // report is printed.
        hijo = kLineasNota + c.texto + QStringLiteral(" order by f.fecha, d.remision, d.item");
        break;
    case RaVentas:
        hijo = QStringLiteral("select f.*, ") + VenceDocumento(bd)
               + QStringLiteral(" as vence from remisiones f where ") + c.texto + kNotasPorFolio;
        break;
    default:
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    }
    return agrupado(padre, c, hijo, QStringLiteral("agente"));
}

QString TituloRemisionesAgentes(int entrada, const QDate &desde, const QDate &hasta)
{
    return TituloPorAgentes(QStringLiteral("REMISIONES"), entrada, desde, hasta);
}

QString LayoutRemisionesAgentes(int entrada)
{
    // UTILIDAD, entry 0, gives PrnAgentes5 and VENTAS, entry 2, gives PrnAgentes7.
    return QStringLiteral("PrnAgentes%1").arg(entrada + 5);
}

// ---------------------------------------------------------------- one read

LecturaCompartida LecturaDeRegistro(const ComandoJerarquico &comando)
{
    // A command without chapters is itself the lines, and padre.sql stays empty, which
    // LeerCompartida takes as no relation to make. With a chapter, the chapter's statement becomes
    // the lines and the command's own becomes the parent. Only the formaAccess text is carried
    // over, so a command passed here needs one text that suits both kinds of database.
    LecturaCompartida l;
    if (comando.capitulos.isEmpty()) {
        l.lineas = {comando.formaAccess, comando.valores};
        return l;
    }
    const CapituloComando &k = comando.capitulos.first();
    l.lineas = {k.formaAccess, k.valores};
    l.padre = {comando.formaAccess, comando.valores};
    l.columnaPadre = k.columnasPadre.value(0);
    l.columnaHijo = k.columnasHijo.value(0);
    return l;
}

std::optional<LecturaCompartida> LecturaRemisionesClientes(const BaseDatos &bd, int entrada,
                                                           const FiltrosRemisiones &filtros)
{
    const CondicionVentas c = CondicionRemisiones(filtros);
    switch (entrada) {
    case RcUtilidad:
    case RcRelacion:
    case RcVentas:
    case RcCorte:
    case RcMensual:
    case RcPotenciales: {
        // The print's statement is the grid's, the print's own column last
        // (none for the two summaries).
        LecturaCompartida l = LecturaDeRegistro(ComandoRemisionesClientes(bd, entrada, filtros));
        // Counted from the end: a note of 30 columns followed by util is read as 31, and the grid
        // gets the first 30.
        l.ocultas = entrada == RcMensual || entrada == RcPotenciales ? 0 : 1;
        return l;
    }
    case RcProductos: {
        // The grid's lines with the print's other columns after them. The
        // print lists the lines of a customer row (those of the grid) by
        // the note's date, then as the grid: by note and item.
        LecturaCompartida l = LecturaDeRegistro(ComandoRemisionesClientes(bd, entrada, filtros));
        // The command above still supplies the parent statement and the relation; only its lines
        // are replaced. The five added columns must stay behind those of kRejillaProductos and
        // agree with ocultas: 23 plus 5 are read, and 28 less 5 gives the grid its 23.
        l.lineas = {kRejillaProductos
                        + QStringLiteral(", d.fecha as fechalinea, d.com, d.pedido, d.almacen, d.comision")
                        + kDeProductos + c.texto + kOrdenProductos,
                    c.valores};
        l.ocultas = 5;
        // This is the name as read, before the renaming below, so the sort goes by the note's date
        // and not by the line's.
        l.ordenImpresion = QStringLiteral("Fecha");
        // The line's own date and discount under the names the print reads;
        // the note's date, which the grid shows, under another.
        l.columnasImpresion = {qMakePair(QStringLiteral("Fecha"), QStringLiteral("fechanota")),
                               qMakePair(QStringLiteral("fechalinea"), QStringLiteral("fecha")),
                               qMakePair(QStringLiteral("Dcto %"), QStringLiteral("dcto"))};
        return l;
    }
    case RcRemisiones: {
        // Every note for the grid; the print lists those of a customer row.
        LecturaCompartida l;
        l.lineas = {QStringLiteral("select f.*, ") + UtilidadDocumento()
                        + QStringLiteral(" as util, c.nombre as nombrecliente, c.numero as numerocliente from "
                                         "remisiones f left join clientes c on f.cliente = c.numero where ")
                        + c.texto + kNotasPorFolio,
                    c.valores};
        // The three are util, nombrecliente and numerocliente, which must remain at the end of the
        // select list.
        l.ocultas = 3;
        // The left join leaves numerocliente null when the note has no customer row, and a null
        // there removes the note from the print.
        l.impresionCon = QStringLiteral("numerocliente");
        return l;
    }
    case RcResumen: {
        // The grid's sums under its captions, then the same under the
        // layout's names, by customer.
        LecturaCompartida l;
        l.lineas = {ResumenPorClientes(bd, QStringLiteral("remisiones"), c, true), c.valores};
        // The last eight columns belong to the print, so the grid stops before them; the figure
        // has to follow any change in what ResumenPorClientes returns when its last argument is
        // true.
        l.ocultas = 8;
        return l;
    }
    // PAGOS ends here: it has no print to share rows with, so the grid runs its own statement.
    default:
        return std::nullopt;
    }
}

std::optional<LecturaCompartida> LecturaRemisionesAgentes(const BaseDatos &bd, int entrada,
                                                          const FiltrosRemisiones &filtros)
{
    // For PRODUCTOS the grid lists notes and the print lists their lines, so one set of rows
    // cannot serve both.
    if (entrada != RaUtilidad && entrada != RaVentas)
        return std::nullopt;
    const CondicionVentas c = CondicionRemisiones(filtros);
    // These names must match the columns of kRejillaAgentes: they tell restoDeNotas which columns
    // are already read, and their number, 20, marks where the grid's part ends. A column added to
    // one has to be added to the other.
    const QStringList rejilla{QStringLiteral("Remision"),
                              QStringLiteral("Serie"),
                              QStringLiteral("Folio"),
                              QStringLiteral("Tipo"),
                              QStringLiteral("Cliente"),
                              QStringLiteral("Nombre del Cliente"),
                              QStringLiteral("Agente"),
                              QStringLiteral("Nombre del Agente"),
                              QStringLiteral("Fecha"),
                              QStringLiteral("Plazo"),
                              QStringLiteral("Pedido"),
                              QStringLiteral("Importe"),
                              QStringLiteral("Descuento"),
                              QStringLiteral("SubTotal"),
                              QStringLiteral("Iva"),
                              QStringLiteral("Total"),
                              QStringLiteral("Obs"),
                              QStringLiteral("Status"),
                              QStringLiteral("Motivo de Baja"),
                              QStringLiteral("Usuario")};
    // Kept for its parent statement and its relation by agent; the lines it brings are replaced
    // next.
    LecturaCompartida l = LecturaDeRegistro(ComandoRemisionesAgentes(bd, entrada, filtros));
    // Every note with the grid's columns first; the grid lists those of a
    // customer row, the print those of an agent's.
    l.lineas = {kRejillaAgentes + restoDeNotas(rejilla) + QStringLiteral(", ")
                    + (entrada == RaUtilidad ? UtilidadDocumento() + QStringLiteral(" as util")
                                             : VenceDocumento(bd) + QStringLiteral(" as vence"))
                    + QStringLiteral(", c.numero as numerocliente from remisiones f left join clientes c on f.cliente "
                                     "= c.numero left join agentes a on a.numero = f.agente where ")
                    + c.texto + kNotasPorFolio,
                c.valores};
    // Counted from the front, because the number of columns that follow depends on the schema of
    // the notes' table.
    l.columnasRejilla = int(rejilla.size());
    l.rejillaCon = QStringLiteral("numerocliente");
    return l;
}

namespace {

// The rows whose `columna` is not null: the same rows, shared, when the
// column is empty or none is null.
std::shared_ptr<const FilasReporte> filasConValor(const std::shared_ptr<const FilasReporte> &filas,
                                                  const QString &columna)
{
    if (columna.isEmpty())
        return filas;
    const int c = filas->columna(columna);
    if (c < 0)
        throw ErrorVeltrano(QStringLiteral("Las filas leídas no tienen el campo ") + columna);
    // A first pass stops at the first null, so a new set is built only when some row really has to
    // go.
    bool todas = true;
    for (int f = 0; f < filas->filas() && todas; ++f)
        todas = !filas->fila(f).at(c).isNull();
    if (todas)
        return filas;
    auto r = std::make_shared<FilasReporte>(filas->columnas());
    for (int f = 0; f < filas->filas(); ++f) {
        if (!filas->fila(f).at(c).isNull())
            r->agregar(filas->fila(f));
    }
    return r;
}

// The rows in the print's order and under its names (`columnasImpresion`,
// `ordenImpresion` of the read), shared, not copied; the same set when it
// asks for neither.
std::shared_ptr<const FilasReporte> filasComoImpresion(const std::shared_ptr<const FilasReporte> &filas,
                                                       const LecturaCompartida &lectura, bool servidor)
{
    if (lectura.columnasImpresion.isEmpty() && lectura.ordenImpresion.isEmpty())
        return filas;
    // A name that was not read raises an error at once; otherwise -1 would be used as an index
    // into the row or the name list.
    auto columnaLeida = [&filas](const QString &nombre) {
        const int c = filas->columna(nombre);
        if (c < 0)
            throw ErrorVeltrano(QStringLiteral("Las filas leídas no tienen el campo ") + nombre);
        return c;
    };
    // The rows of each value of the order's column, in the order read; the
    // values in their order (a null first on the file kind, last on the
    // server). The rows of one note come together, so a value is looked up
    // once per run of equal values.
    std::vector<int> orden;
    orden.reserve(std::size_t(filas->filas()));
    if (lectura.ordenImpresion.isEmpty()) {
        for (int f = 0; f < filas->filas(); ++f)
            orden.push_back(f);
    } else {
        const int c = columnaLeida(lectura.ordenImpresion);
        // When just one side is null the kind of database decides: with a null and b set, the file
        // kind answers true and puts the null first, the server answers false and puts it last.
        // This keeps the order the database itself would have given.
        auto menor = [servidor](const QVariant &a, const QVariant &b) {
            if (a.isNull() != b.isNull())
                return servidor ? b.isNull() : a.isNull();
            return CompararValoresReporte(a, b) < 0;
        };
        // ultimo points at a vector inside this map while other values are being inserted; that
        // works because a std::map never moves its elements, and a container that relocates them
        // would leave the pointer dangling.
        std::map<QVariant, std::vector<int>, decltype(menor)> porValor(menor);
        std::vector<int> *ultimo = nullptr;
        QVariant anterior;
        for (int f = 0; f < filas->filas(); ++f) {
            const QVariant &v = filas->fila(f).at(c);
            // Neither value being less than the other means they are equal, so the run goes on.
            // Dates 3, 3, 5, 3 in rows 0 to 3 cause three lookups and end as 3 with rows 0, 1, 3
            // and 5 with row 2, giving the order 0, 1, 3, 2. Rows of equal value keep the order in
            // which they were read.
            if (!ultimo || menor(v, anterior) || menor(anterior, v)) {
                ultimo = &porValor[v];
                anterior = v;
            }
            ultimo->push_back(f);
        }
        for (const auto &[valor, deValor] : porValor)
            orden.insert(orden.end(), deValor.begin(), deValor.end());
    }
    QStringList nombres = filas->columnas();
    // Positions are looked up in the names as read, not in the list being changed, so "Fecha"
    // becoming "fechanota" and "fechalinea" becoming "fecha" cannot interfere with each other,
    // whatever their order.
    for (const auto &[leida, propia] : lectura.columnasImpresion)
        nombres[columnaLeida(leida)] = propia;
    auto r = std::make_shared<FilasReporte>(nombres);
    for (int f : orden)
        r->agregar(filas->fila(f));
    return r;
}

} // namespace

FilasCompartidas LeerCompartida(const BaseDatos &base, const LecturaCompartida &lectura)
{
    const auto leidas = std::make_shared<const FilasReporte>(
        LeerFilasPlanas(base, lectura.lineas.sql, lectura.lineas.valores));
    FilasCompartidas r;
    // The grid's rows keep all the columns read; columnasRejilla tells the window which of them to
    // show.
    r.rejilla = filasConValor(leidas, lectura.rejillaCon);
    const qsizetype n = leidas->columnas().size();
    // A columnasRejilla of zero or more wins over ocultas. The floor at zero matters because mid
    // takes a negative length as everything to the end, which would show the hidden columns.
    r.columnasRejilla = leidas->columnas().mid(
        0, lectura.columnasRejilla >= 0 ? lectura.columnasRejilla : std::max<qsizetype>(0, n - lectura.ocultas));
    // Filtering comes before renaming, since impresionCon is a name as read and might no longer
    // exist afterwards.
    r.impresion = filasComoImpresion(filasConValor(leidas, lectura.impresionCon), lectura, base.esServidor());
    // The relation is made last, on rows already renamed, so columnaHijo must be a name that
    // columnasImpresion leaves in place. The parent statement is a second read, made only for
    // reports that have one.
    if (!lectura.padre.sql.isEmpty())
        r.impresion = std::make_shared<const FilasReporte>(
            RelacionarFilas(LeerFilasPlanas(base, lectura.padre.sql, lectura.padre.valores), *r.impresion,
                            lectura.columnaPadre, lectura.columnaHijo));
    return r;
}

FilasReporte LeerFilasDeRegistro(const BaseDatos &base, const ComandoJerarquico &comando)
{
    FilasReporte padre = LeerFilasPlanas(base, base.sql(comando.formaAccess, comando.formaSqlServer), comando.valores);
    if (comando.capitulos.isEmpty())
        return padre;
    const CapituloComando &k = comando.capitulos.first();
    // Only one chapter, without chapters of its own and tied by a single column on each side, can
    // be related here; any other shape throws before the chapter's rows are read.
    if (comando.capitulos.size() != 1 || !k.capitulos.isEmpty() || k.columnasPadre.size() != 1
        || k.columnasHijo.size() != 1)
        throw ErrorVeltrano(QStringLiteral("El comando no es de un capítulo relacionado por una columna"));
    return RelacionarFilas(std::move(padre),
                           LeerFilasPlanas(base, base.sql(k.formaAccess, k.formaSqlServer), k.valores),
                           k.columnasPadre.first(), k.columnasHijo.first());
}
