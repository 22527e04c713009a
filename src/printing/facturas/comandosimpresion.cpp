/*
 * Composes the SQL of the invoice and credit-note prints; it runs none of it. encabezadoImpreso
 * joins the document's columns, the receiver columns and the totals into one header statement for
 * each database kind, and capitulo wraps a child statement with the column that ties its rows to
 * the parent's. ComandoFactura and ComandoNota take the header first and then append the chapters
 * wanted. The pieces of SQL share conventions: the document table goes by the alias f and its
 * lines by d, and each piece decides whether a comma ends it.
 */
#include "printing/facturas/comandosimpresion.h"

namespace {

// A statement in both forms: the file kind's with its receiver columns, the
// server kind's with its own.
struct Formas
{
    QString access, servidor;
};

// Ends in a comma, so a further column must follow. The name NOMBRE with client 12 gives "NOMBRE (
// 12 ) ".
QString receptorCliente()
{
    return QStringLiteral("f.receptornombre || ' ( ' || cast(f.cliente as varchar(20)) || ' ) ' as receptorcliente, ");
}

// The street, number and colony; an empty or missing inner number adds
// nothing.
QString calle()
{
    // coalesce folds a null inner number into the empty case. Without it the else branch would
    // join a null, and in standard SQL that makes the whole address null. No comma ends the piece,
    // because callers extend the same expression with the postal code or name it direccion.
    return QStringLiteral("f.receptorcalle || ' No. ' || f.receptornoexterior || case coalesce(f.receptornointerior, "
                          "'') when '' then '' else ' Int. ' || f.receptornointerior end || '   ' || 'Col: ' || "
                          "f.receptorcolonia");
}

QString regimen()
{
    // Closes the receiver columns without a comma; encabezadoImpreso starts what follows with one.
    return QStringLiteral("'Régimen Fiscal: ' || f.regimenfiscal as regimen ");
}

// One value is bound, so `sql` must hold exactly one ? mark. The relation column has the same name
// in the parent's and the child's rows.
CapituloComando capitulo(const QString &nombre, const QString &sql, const QString &clave, const QString &relacion)
{
    CapituloComando c;
    c.nombre = nombre;
    c.formaAccess = c.formaSqlServer = sql;
    c.valores = {clave};
    c.columnasPadre = c.columnasHijo = QStringList{relacion};
    return c;
}

// The exchange rate as a divisor: a document without one is not divided by
// zero (its figures are replaced in code anyway).
QString tipoCambio()
{
    // A rate of 0 turns into null, and dividing by null gives null rather than an error.
    return QStringLiteral("nullif(f.tipocambio, 0)");
}

QString lineasFactura(const QString &tabla)
{
    // `tabla` must begin with the from clause and name both d and f. Price 200 at rate 20 with
    // quantity 3 gives precio1 10 and importe1 30.
    return QStringLiteral("select d.*, (d.precio/%1) as precio1, (d.precio/%1)*d.cantidad as importe1, "
                          "(d.subtotal/%1) as subtotal1 ")
               .arg(tipoCambio())
           + tabla;
}

// The document's header, `clave` bound, in both kinds' forms: its row, the
// receiver's columns of each kind, its totals in its own currency, then
// `resto` (further columns and the table).
ComandoJerarquico encabezadoImpreso(QString (*receptor)(TipoBase), const QString &resto, const QString &clave)
{
    // The leading comma continues the receiver columns. `resto` brings the from clause and the one
    // ? that `clave` fills.
    const QString totales = QStringLiteral(", f.descuento/%1 as descuento1, f.subtotal/%1 as subtotal1, f.iva/%1 as "
                                           "iva1, f.total/%1 as total1")
                                .arg(tipoCambio())
                            + resto;
    ComandoJerarquico c;
    c.formaAccess = QStringLiteral("select f.*, ") + receptor(TipoBase::Access) + totales;
    c.formaSqlServer = QStringLiteral("select f.*, ") + receptor(TipoBase::Sql) + totales;
    c.valores = {clave};
    return c;
}

} // namespace

QString ColumnasReceptor(TipoBase tipo)
{
    // The limit of 1 keeps each subquery to a single value even if a client or agent number is
    // repeated.
    const QString comunes = receptorCliente()
                            + QStringLiteral("(select telefonos from clientes where numero = f.cliente limit 1) as "
                                             "telefonos, (select nombre from agentes where numero = f.agente limit "
                                             "1) as nombreagente, ");
    const QString plazo = QStringLiteral("cast(f.plazo as varchar(10)) || ' Dias' as plazodias, ");
    if (tipo == TipoBase::Sql)
        return comunes + calle() + QStringLiteral(" || ' CP ' || f.receptorcodigopostal as direccion, ")
               + QStringLiteral("f.receptormunicipio || ', ' || f.receptorestado as municipio, ") + plazo + regimen();
    return comunes + calle() + QStringLiteral(" as direccion, ")
           + QStringLiteral("f.receptormunicipio || ', ' || f.receptorestado || ' CP ' || f.receptorcodigopostal as "
                            "municipio, ")
           + plazo + regimen();
}

// Takes the kind so that its signature fits the function pointer encabezadoImpreso calls once for
// each form.
QString ColumnasReceptorNota(TipoBase tipo)
{
    Q_UNUSED(tipo); // the two kinds' forms say the same here
    return receptorCliente() + calle() + QStringLiteral(" || ' CP ' || f.receptorcodigopostal as direccion, ")
           + QStringLiteral("f.receptormunicipio || ', ' || f.receptorestado as municipio, ") + regimen();
}

ComandoJerarquico ComandoFactura(CapitulosImpresion capitulos, const QString &factura)
{
    // vence is the plain document date here; LlenarCifrasImpresion adds the term's days to it
    // later.
    ComandoJerarquico c = encabezadoImpreso(&ColumnasReceptor,
                                            QStringLiteral(", f.fecha as vence, (select nombre from agentes where "
                                                           "numero = f.agente limit 1) as atendio from facturas f "
                                                           "where f.factura = ?"),
                                            factura);
    const QString relacion = QStringLiteral("factura");
    switch (capitulos) {
    case CapitulosImpresion::Lineas:
        c.capitulos << capitulo(QStringLiteral("n2"),
                                QStringLiteral("select d.*, f.metododepago, f.numctapago, f.banco, (d.precio/%1) as "
                                               "precio1, (d.precio/%1)*d.cantidad as importe1, (d.subtotal/%1) as "
                                               "subtotal1 from [facturas detalles] d, facturas f where f.factura = "
                                               "d.factura and d.factura = ? order by d.item")
                                    .arg(tipoCambio()),
                                factura, relacion);
        break;
    case CapitulosImpresion::Resumen:
        c.capitulos << capitulo(QStringLiteral("n2"),
                                lineasFactura(QStringLiteral("from [facturas resumen] d, facturas f where f.factura = "
                                                             "d.factura and d.factura = ? order by d.item")),
                                factura, relacion);
        break;
    case CapitulosImpresion::Agrupados: {
        // The grouping leaves one row per delivery note: lines of notes 5, 5 and 7 give two rows.
        // The join keeps just the notes found in remisiones.
        CapituloComando remisiones = capitulo(
            QStringLiteral("n2"),
            QStringLiteral("select r.pedido, d.factura, d.remision, r.[orden de compra], r.obs from [facturas "
                           "detalles] d, remisiones r where d.remision = r.remision and d.factura = ? group by "
                           "d.factura, d.remision, r.pedido, r.[orden de compra], r.obs order by d.remision"),
            factura, relacion);
        // The value bound is the invoice, not the note, so the statement reads the lines of the
        // whole invoice. The relation column remision is what places each line under its own note.
        remisiones.capitulos << capitulo(QStringLiteral("n3"),
                                         lineasFactura(QStringLiteral("from facturas f, [facturas detalles] d where "
                                                                      "f.factura = d.factura and d.factura = ? order "
                                                                      "by d.item")),
                                         factura, QStringLiteral("remision"));
        c.capitulos << remisiones;
        break;
    }
    }
    return c;
}

ComandoJerarquico ComandoNota(bool resumen, const QString &nota)
{
    ComandoJerarquico c = encabezadoImpreso(&ColumnasReceptorNota,
                                            QStringLiteral(" from [notas cliente] f where f.nota = ?"), nota);
    // The summary form supplies a factura column itself, because the credit-note layouts bind a
    // box of the line to that name.
    const QString sql = resumen ? QStringLiteral("select d.*, '' as factura, (d.precio/%1) as precio1, "
                                                 "(d.precio/%1)*d.cantidad as importe1 from [notas cliente resumen] d, "
                                                 "[notas cliente] f where f.nota = d.nota and d.nota = ?")
                                : QStringLiteral("select d.*, f.metododepago, f.numctapago, f.banco, (d.precio/%1) as "
                                                 "precio1, (d.precio/%1)*d.cantidad as importe1 from [notas cliente "
                                                 "detalles] d, [notas cliente] f where f.nota = d.nota and d.nota = ? "
                                                 "order by d.item");
    c.capitulos << capitulo(QStringLiteral("n2"), sql.arg(tipoCambio()), nota, QStringLiteral("nota"));
    return c;
}

// Binds no key: the tables f and fd are read whole, and the lines are tied to their header by
// factura.
ComandoJerarquico ComandoTallas()
{
    ComandoJerarquico c(QStringLiteral("select * from f"));
    CapituloComando lineas;
    lineas.nombre = QStringLiteral("n1");
    lineas.formaAccess = lineas.formaSqlServer = QStringLiteral("select * from fd order by item");
    lineas.columnasPadre = lineas.columnasHijo = QStringList{QStringLiteral("factura")};
    c.capitulos << lineas;
    return c;
}
