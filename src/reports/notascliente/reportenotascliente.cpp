/*
 * Builds everything the credit notes report needs, for the grid and for print, in two forms: one
 * row per note or one per note line. A single condition feeds both the grid statement and the
 * print command, so the two list the same notes. The entry number picks the statement, columns,
 * title and layout, and it is also the position of the layout in its list, so these pieces must
 * change together. The print tables and layouts are built once, on first use, and then shared.
 */
#include "reportenotascliente.h"

#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "reports/productos/columnastabla.h"
#include "reports/remisiones/layoutsremisiones.h"
#include "reports/remisiones/sentenciasremisiones.h"

namespace {

using namespace AlineacionRejilla;
const QString kImporteNotas = QStringLiteral("#,##0.00");
// These fragments are joined end to end, so their trailing commas and spaces matter. This one ends
// in a comma and needs more columns after it; kColaNota closes the column list and opens the from
// clause; kConCliente ends in "where", so a condition must follow. Any extra join goes between the
// last two.
const QString kNotaYCliente = QStringLiteral(
    "select n.Nota, n.Serie, n.Folio, n.Cliente, c.Nombre as [Nombre del Cliente], n.Fecha, ");
const QString kColaNota = QStringLiteral("n.Obs, n.Status, n.[Motivo de Baja], n.Usuario from [notas cliente] n ");
// Being an inner join, it drops a note whose customer number is not in clientes.
const QString kConCliente = QStringLiteral("inner join clientes c on n.cliente = c.numero where ");

ColumnaRejillaVentas columnaNota(const QString &caption, int alineacion, int ancho, const QString &formato = {})
{
    return {caption, alineacion, ancho, formato};
}

QList<TablaReporte> crearTablasNotas()
{
    constexpr auto i = AlineacionReporte::Izquierda;
    constexpr auto c = AlineacionReporte::Centro;
    constexpr auto d = AlineacionReporte::Derecha;
    const QString fecha = QStringLiteral("dd MMM yyyy");
    // The footer mask defaults to 0, so a column gets totals only where gyr is passed. Cantidad
    // and Precio in the second table go without, since a sum of unit prices means nothing.
    auto importe = [d](const QString &e, const QString &campo, int ancho, unsigned pies = 0) {
        return ColumnaSeguida(e, campo, ancho, d, kFormatoImporte, pies);
    };
    const unsigned gyr = kPieGrupoYReporte;
    TablaReporte uno = TablaComercial(QStringLiteral("PrnNotasCliente1"), OrientacionReporte::Horizontal,
                                      QStringLiteral("Notas de Crédito"));
    // The ten widths add up to 14200, within the 14800 that LayoutNotasCliente gives this table.
    // Widening a column means checking that sum again.
    uno.columnas = ColumnasSeguidas({ColumnaSeguida(QStringLiteral("Nota"), QStringLiteral("Nota"), 1100),
                                     ColumnaSeguida(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 1100, c, fecha),
                                     ColumnaSeguida(QStringLiteral("Factura"), QStringLiteral("Factura"), 1100, c),
                                     importe(QStringLiteral("Importe"), QStringLiteral("Importe"), 1300, gyr),
                                     importe(QStringLiteral("Descuento"), QStringLiteral("Descuento"), 1200, gyr),
                                     importe(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 1300, gyr),
                                     importe(QStringLiteral("Iva"), QStringLiteral("Iva"), 1200, gyr),
                                     importe(QStringLiteral("Total $"), QStringLiteral("Total"), 1300, gyr),
                                     ColumnaSeguida(QStringLiteral("Observaciones"), QStringLiteral("Obs"), 3600),
                                     ColumnaSeguida(QStringLiteral("Status"), QStringLiteral("Status"), 1000, c)});
    // Position 8 is Observaciones, counted from 0 in the list above. A column added or moved
    // before it shifts the index, here and in the numbered settings of the second table.
    uno.columnas[8].crece = true;
    uno.columnas[8].alineacionEncabezado = c;
    uno.grupos = {GrupoPorCampo(QStringLiteral("NombreCliente"), 6690)};
    uno.textoTotales = QStringLiteral("TOTALES");
    uno.reglaBajoTotales = false;
    // Copied after the first table is complete, so the customer group, the "TOTALES" text and the
    // rule setting carry over. Changing them above changes both layouts.
    TablaReporte dos = uno;
    dos.nombre = QStringLiteral("PrnNotasCliente2");
    // Thirteen columns with widths adding up to 13800. The field names are those of the details
    // statement, where the amounts belong to the line and not to the note.
    dos.columnas = ColumnasSeguidas(
        {ColumnaSeguida(QStringLiteral("Nota"), QStringLiteral("Nota"), 1000),
         ColumnaSeguida(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 1000, c, fecha),
         ColumnaSeguida(QStringLiteral("Factura"), QStringLiteral("Factura"), 1000, i),
         ColumnaSeguida(QStringLiteral("Código"), QStringLiteral("Codigo"), 1100, i),
         ColumnaSeguida(QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 2300, i),
         importe(QStringLiteral("Cant."), QStringLiteral("Cantidad"), 800),
         importe(QStringLiteral("Precio"), QStringLiteral("Precio"), 1000),
         importe(QStringLiteral("Importe"), QStringLiteral("Importe"), 1000, gyr),
         importe(QStringLiteral("Dcto"), QStringLiteral("Descuento"), 900, gyr),
         importe(QStringLiteral("Sub Total"), QStringLiteral("SubTotal"), 1000, gyr),
         importe(QStringLiteral("Iva"), QStringLiteral("Iva"), 900, gyr),
         importe(QStringLiteral("Total $"), QStringLiteral("Total"), 1000, gyr),
         ColumnaSeguida(QStringLiteral("Status"), QStringLiteral("Status"), 800, c)});
    // Positions 2 to 5 are Factura, Código, Descripción and Cant.; the description is the one
    // allowed to grow.
    dos.columnas[2].alineacionEncabezado = c;
    dos.columnas[3].alineacionEncabezado = c;
    dos.columnas[4].crece = true;
    dos.columnas[5].alineacionEncabezado = c;
    return {uno, dos};
}

} // namespace

// The tests are written on the alias n, so each statement using this condition must call the notes
// table n. The period is set first, and the customer test is added to it.
CondicionVentas CondicionNotasCliente(const FiltrosNotasCliente &f)
{
    CondicionVentas c = CondicionPeriodo(QStringLiteral("n.fecha"), f.desde, f.hasta);
    c.agregarNumero(QStringLiteral("n.cliente = ?"), f.cliente);
    // Added on top of the customer test, not in place of it.
    if (f.clienteConDecimales)
        c.agregarNinguno();
    return c;
}

// The text and the values travel together: the placeholders come from the condition, and the text
// added around it has none, so the values keep their order. A fragment with its own "?" would
// shift them. A note with three lines gives one row in the summary, with the note's amounts, and
// three in the details, with each line's amounts.
SentenciaVentas SentenciaNotasCliente(int entrada, const FiltrosNotasCliente &filtros)
{
    const CondicionVentas c = CondicionNotasCliente(filtros);
    const QString importes = QStringLiteral("n.Importe, n.Descuento, n.SubTotal, n.Iva, n.Total, ");
    if (entrada == NcResumen)
        // One row per note by its key; the invoice of its first line, so a
        // note shows the same one on every run and either kind.
        return {kNotaYCliente
                    + QStringLiteral("(select d.factura from [notas cliente detalles] d where d.nota = n.nota order "
                                     "by d.item limit 1) as Factura, ")
                    + importes + kColaNota + kConCliente + c.texto
                    + QStringLiteral(" and exists (select 1 from [notas cliente detalles] d where d.nota = n.nota) "
                                     "order by n.serie, n.folio"),
                c.valores};
    // An unknown entry stops here and does not fall through to the details statement.
    if (entrada != NcDetalles)
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    // The inner join on the lines leaves out a note that has none, which matches the exists test
    // of the summary; both forms therefore cover the same notes.
    return {kNotaYCliente
                + QStringLiteral("d.Factura, d.Codigo, d.Descripcion, d.Unidad, d.Cantidad, d.Precio, d.Importe, "
                                 "d.Descuento, d.SubTotal, d.Iva, d.Total, ")
                + kColaNota + QStringLiteral("inner join [notas cliente detalles] d on n.nota = d.nota ") + kConCliente
                + c.texto + QStringLiteral(" order by n.serie, n.folio, d.item"),
            c.valores};
}

// Follows the select list of SentenciaNotasCliente in names and order: 16 columns for the summary
// and 21 for the details. A column added to one has to be added to the other at the same place.
QList<ColumnaRejillaVentas> ColumnasNotasCliente(int entrada)
{
    QList<ColumnaRejillaVentas> r{columnaNota(QStringLiteral("Nota"), Centro, 1500),
                                  columnaNota(QStringLiteral("Serie"), Centro, 1200),
                                  columnaNota(QStringLiteral("Folio"), Centro, 1200),
                                  columnaNota(QStringLiteral("Cliente"), Centro, 1200),
                                  columnaNota(QStringLiteral("Nombre del Cliente"), Izquierda, 4600),
                                  columnaNota(QStringLiteral("Fecha"), Centro, 1500, QStringLiteral("dd mmm yyyy")),
                                  columnaNota(QStringLiteral("Factura"), Centro, 1500)};
    QStringList importes{QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("SubTotal"),
                         QStringLiteral("Iva"), QStringLiteral("Total")};
    if (entrada == NcDetalles) {
        r << columnaNota(QStringLiteral("Codigo"), Izquierda, 1500)
          << columnaNota(QStringLiteral("Descripcion"), Izquierda, 3600)
          << columnaNota(QStringLiteral("Unidad"), Centro, 1500);
        // Each prepend goes to the front, so Precio goes in first and Cantidad second to end up as
        // Cantidad, Precio, Importe.
        importes.prepend(QStringLiteral("Precio"));
        importes.prepend(QStringLiteral("Cantidad"));
    }
    for (const QString &i : std::as_const(importes))
        r << columnaNota(i, Derecha, 1500, kImporteNotas);
    r << columnaNota(QStringLiteral("Obs"), Izquierda, 3600) << columnaNota(QStringLiteral("Status"), Centro, 1200)
      << columnaNota(QStringLiteral("Motivo de Baja"), Izquierda, 2600)
      << columnaNota(QStringLiteral("Usuario"), Centro, 1800);
    return r;
}

// The customers and their rows are both built from the same filters. The alias passed here has to
// be the n that the condition is written on.
ComandoJerarquico ComandoNotasCliente(int entrada, const FiltrosNotasCliente &filtros)
{
    return ComandoPorClientes(QStringLiteral("[notas cliente]"), QStringLiteral("n"), CondicionNotasCliente(filtros),
                              SentenciaNotasCliente(entrada, filtros));
}

// The wording ends in a space because the dates follow it. Unlike the statement, this does not
// reject an unknown entry: anything but NcResumen gets the details title.
QString TituloNotasCliente(int entrada, const QDate &desde, const QDate &hasta)
{
    return TituloPeriodo(entrada == NcResumen
                             ? QStringLiteral("RESUMEN DE NOTAS DE CREDITO POR CLIENTES DE LA FECHA ")
                             : QStringLiteral("DETALLES DE NOTAS DE CREDITO POR CLIENTES DE LA FECHA "),
                         desde, hasta);
}

// Built on the first call and kept for the life of the program, so the reference can be held;
// LayoutNotasCliente reads its tables from here by position.
const QList<TablaReporte> &TablasNotasCliente()
{
    static const QList<TablaReporte> t = crearTablasNotas();
    return t;
}

const DefinicionReporte &LayoutNotasCliente(int entrada)
{
    // The summary is drawn 14800 twips wide: its margins give way so that it
    // fits landscape letter.
    static const QList<DefinicionReporte> d{DefinicionConAncho(TablasNotasCliente().at(0), 14800),
                                            DefinicionConAncho(TablasNotasCliente().at(1), kAnchoHorizontal)};
    // The entry is used directly as a list position, so it is checked at both ends first:
    // QList::at requires a valid index. With two layouts, 0 and 1 pass, while -1 and 2 throw.
    if (entrada < 0 || entrada >= d.size())
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    return d.at(entrada);
}
