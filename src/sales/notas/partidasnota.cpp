/*
 * Fills, recomputes and reads back the credit lines of the note grid, whose cells are the only
 * state the functions share. Lines come from an invoice, the catalogue, a discount or a paste, and
 * the functions that fill them write just the input columns. CalcularTotalesNota then derives the
 * amounts and sums, so it has to run after any of them for the amounts to match. LeerPartidasNota
 * finally turns the rows into records. An empty invoice cell makes both of these skip the row.
 */
#include "partidasnota.h"

#include "guardadonota.h"

#include "common/documentos/lecturapartida.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/documentos/totales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"

namespace {

QString cifraNota(double valor)
{
    return TextoDeValor(valor);
}

// Writes the row's discount cells: code, description, unit and item.
void marcarDescuentoNota(Rejilla &grid, int fila)
{
    grid.fijarTexto(fila, 3, kDescuentoProntoPago.toString());
    grid.fijarTexto(fila, 4, kDescripcionDescuento.toString());
    grid.fijarTexto(fila, 5, QStringLiteral("NA"));
    // Item 0 ties the row to no invoice line; CopiarPartidaFactura takes any item below 1 as none
    // given.
    grid.fijarTexto(fila, 15, QStringLiteral("0"));
}

} // namespace

SumasNota CalcularTotalesNota(Rejilla &grid)
{
    SumasNota s;
    const Rejilla::CambiosAgrupados cambios(grid);
    const int filas = grid.filas();
    for (int f = grid.filasFijas(); f < filas; ++f) {
        if (grid.texto(f, 1).isEmpty())
            continue;
        const PartidaCalculada p = CalcularPartida(ValorNumerico(grid.texto(f, 6)), ValorNumerico(grid.texto(f, 7)),
                                                   ValorNumerico(grid.texto(f, 9)), ValorNumerico(grid.texto(f, 12)));
        // The order must follow grid columns 6 to 14, because the loop writes value i into column
        // 6 + i: the discount % (i = 3) lands in 9, the VAT % (i = 6) in 12 and the total (i = 8)
        // in 14.
        const double valores[] = {p.cantidad, p.precio,   p.importe, p.dcto, p.descuento,
                                  p.subtotal, p.impuesto, p.iva,     p.total};
        for (int i = 0; i < 9; ++i)
            grid.fijarTexto(f, 6 + i, cifraNota(valores[i]));
        SumarLinea(s, p);
    }
    // Runs once, after every line has been added to the sums.
    CifrasCabecera(s);
    return s;
}

bool FacturaNoExiste(const BaseDatos &bd, const QString &factura)
{
    // An invoice whose origin is blank still exists: DeptoFactura then gives an empty text, not
    // nullopt.
    return !DeptoFactura(bd, factura).has_value();
}

std::optional<QString> DeptoFactura(const BaseDatos &bd, const QString &factura)
{
    Consulta c(bd, QStringLiteral("select depto from facturas where factura = ?"));
    if (!c.primeraFila({factura}))
        return std::nullopt;
    return LimpiarTexto(c.valor(0));
}

void PartidaDescuentoProntoPago(const BaseDatos &bd, Rejilla &grid, int fila, const QString &factura, qint32 cliente,
                                double impuestoEmpresa)
{
    Consulta c(bd, QStringLiteral("select factura, depto, saldo from facturas where factura = ? and cliente = ?"));
    if (!c.primeraFila({factura, cliente})) {
        LimpiarFila(grid, fila);
        return;
    }
    grid.fijarTexto(fila, 1, LimpiarTexto(c.valor(0)));
    grid.fijarTexto(fila, 2, LimpiarTexto(c.valor(1)));
    marcarDescuentoNota(grid, fila);
    grid.fijarTexto(fila, 6, QStringLiteral("1"));
    // The balance includes VAT, so it is divided out: a balance of 1160 at 16 % gives 1160 / 1.16
    // = 1000. Column 12 carries the same rate, which lets the line chain add the VAT again.
    grid.fijarTexto(fila, 7, TextoDeNumero(ValorNumerico(c.valor(2)) / (impuestoEmpresa / 100 + 1)));
    grid.fijarTexto(fila, 9, QStringLiteral("0"));
    grid.fijarTexto(fila, 12, cifraNota(impuestoEmpresa));
}

void PartidaFacturaNoExiste(Rejilla &grid, int fila, const QString &texto, double impuestoEmpresa)
{
    grid.fijarTexto(fila, 1, texto);
    grid.fijarTexto(fila, 2, kNoExiste.toString());
    marcarDescuentoNota(grid, fila);
    grid.fijarTexto(fila, 6, QStringLiteral("1"));
    grid.fijarTexto(fila, 7, QStringLiteral("0"));
    grid.fijarTexto(fila, 9, QStringLiteral("0"));
    grid.fijarTexto(fila, 12, cifraNota(impuestoEmpresa));
}

// The result is true when the code was not found. Quantity, price, discount and VAT cells are left
// alone in both cases.
bool PartidaProducto(const BaseDatos &bd, Rejilla &grid, int fila, const QString &codigo)
{
    Consulta c(bd, QStringLiteral("select codigo, producto, unidad from productos where codigo = ?"));
    if (!c.primeraFila({codigo}))
        return true;
    grid.fijarTexto(fila, 3, LimpiarTexto(c.valor(0)));
    grid.fijarTexto(fila, 4, LimpiarTexto(c.valor(1)));
    grid.fijarTexto(fila, 5, LimpiarTexto(c.valor(2)));
    grid.fijarTexto(fila, 15, QStringLiteral("0"));
    return false;
}

void CopiarPartidaFactura(const BaseDatos &bd, Rejilla &grid, int fila, const QString &factura, const QString &codigo,
                          int item)
{
    // Without an item the lowest one with the code: a stable choice when
    // the invoice holds the code on several lines.
    Consulta c(bd, item >= 1 ? QStringLiteral("select codigo, descripcion, unidad, cantidad, precio, dcto, impuesto, "
                                              "item from [facturas detalles] where factura = ? and codigo = ? "
                                              "and item = ?")
                             : QStringLiteral("select codigo, descripcion, unidad, cantidad, precio, dcto, impuesto, "
                                              "item from [facturas detalles] where factura = ? and codigo = ? "
                                              "order by item"));
    // Values are bound in the order of the placeholders; the item follows only when the query
    // chosen above has a third one.
    c << factura << codigo;
    if (item >= 1)
        c << item;
    c.ejecutar();
    // With no such invoice line the catalogue is tried, and a code unknown there too turns the row
    // into a discount line. Neither path touches columns 6 and 7.
    if (!c.siguiente()) {
        if (PartidaProducto(bd, grid, fila, codigo))
            marcarDescuentoNota(grid, fila);
        return;
    }
    grid.fijarTexto(fila, 3, LimpiarTexto(c.valor(0)));
    grid.fijarTexto(fila, 4, LimpiarTexto(c.valor(1)));
    grid.fijarTexto(fila, 5, LimpiarTexto(c.valor(2)));
    // Each pair is grid column and query field: quantity, price, discount % and VAT %. The columns
    // between them are computed ones.
    for (const auto &[columna, campo] : {std::pair{6, 3}, {7, 4}, {9, 5}, {12, 6}})
        grid.fijarTexto(fila, columna, cifraNota(ValorNumerico(c.valor(campo))));
    // Stores the item actually read, so a row found by code alone is from here on tied to that one
    // line.
    grid.fijarTexto(fila, 15, QString::number(qint32(ValorNumerico(c.valor(7)))));
}

bool CopiarPartidasFactura(const BaseDatos &bd, Rejilla &grid, const QString &factura, qint32 cliente)
{
    Consulta c(bd, bd.traducir(QStringLiteral(
                       "select d.factura, f.depto, d.codigo, d.descripcion, d.unidad, d.cantidad, d.precio, d.dcto, "
                       "d.impuesto, d.item from [facturas detalles] d inner join facturas f on f.factura = d.factura "
                       "where d.factura = ? and f.cliente = ? and f.status <> 'BAJA' order by d.item")));
    c << factura << cliente;
    c.ejecutar();
    // All lines are read before the grid is touched, so a failing read leaves the old lines in
    // place.
    QList<QStringList> lineas;
    while (c.siguiente()) {
        // Sixteen cells make the list index equal the grid column; the computed columns stay
        // empty.
        QStringList l(16);
        l[1] = LimpiarTexto(c.valor(0));
        l[2] = LimpiarTexto(c.valor(1));
        l[3] = LimpiarTexto(c.valor(2));
        l[4] = LimpiarTexto(c.valor(3));
        l[5] = LimpiarTexto(c.valor(4));
        l[6] = cifraNota(ValorNumerico(c.valor(5)));
        l[7] = cifraNota(ValorNumerico(c.valor(6)));
        l[9] = cifraNota(ValorNumerico(c.valor(7)));
        l[12] = cifraNota(ValorNumerico(c.valor(8)));
        l[15] = QString::number(qint32(ValorNumerico(c.valor(9))));
        lineas << l;
    }
    const int fijas = grid.filasFijas();
    // Cutting back to the fixed rows first drops the old lines. With one fixed row, three lines
    // then give 4 rows, and no lines give 1 + 49 = 50.
    grid.fijarFilas(fijas);
    grid.fijarFilas(fijas + (lineas.isEmpty() ? kLineasNota : int(lineas.size())));
    for (int i = 0; i < lineas.size(); ++i)
        for (int col = 1; col < 16 && col < grid.columnas(); ++col)
            grid.fijarTexto(fijas + i, col, lineas.at(i).at(col));
    grid.fijarFila(fijas);
    ConfigurarPartidas(grid, TipoPartidas::NotasCliente, true);
    return !lineas.isEmpty();
}

void TratarPegadoNota(const BaseDatos &bd, Rejilla &grid, int desde)
{
    if (desde < grid.filasFijas() || desde >= grid.filas())
        return;
    // EliminarPartida is given no row number, so the header row is made the current one first. The
    // loop below starts again at `desde`, where the next row has moved up.
    if (EsEncabezadoDePartidas(CodigoDeCeldaPartida(grid.texto(desde, 1)))) {
        grid.fijarFila(desde);
        EliminarPartida(grid, TipoPartidas::NotasCliente);
    }
    // Runs to the end of the grid, so rows below the pasted ones are treated as well.
    for (int f = desde; f < grid.filas(); ++f) {
        const QString factura = CodigoDeCeldaPartida(grid.texto(f, 1));
        // Keys over 20 characters and header rows further down are cleared, not removed, so the
        // rows after them keep their place.
        if (factura.isEmpty() || factura.size() > 20 || EsEncabezadoDePartidas(factura)) {
            LimpiarFila(grid, f);
            continue;
        }
        // A kept row is completed from the invoice line it names, keeping
        // its pasted quantity; a key no invoice has keeps its cells.
        grid.fijarTexto(f, 1, factura);
        const std::optional<QString> depto = DeptoFactura(bd, factura);
        grid.fijarTexto(f, 2, depto.value_or(kNoExiste.toString()));
        if (!depto)
            continue;
        // Saved first because the copy overwrites column 6: a pasted 2 against an invoiced 10
        // stays 2, while an empty cell takes the 10.
        const QString cantidad = grid.texto(f, 6);
        CopiarPartidaFactura(bd, grid, f, factura, LimpiarTexto(grid.texto(f, 3)),
                             int(ValorNumerico(grid.texto(f, 15))));
        if (!cantidad.isEmpty())
            grid.fijarTexto(f, 6, cantidad);
    }
}

QList<PartidaNota> LeerPartidasNota(const Rejilla &grid)
{
    QList<PartidaNota> partidas;
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        if (grid.texto(f, 1).isEmpty())
            continue;
        PartidaNota p;
        // Item is the grid row, so skipped rows leave gaps: lines in rows 1 and 3 get 1 and 3.
        // Partida, from column 15, is the item of the credited invoice line instead.
        p.Item = f;
        p.Factura = LimpiarTexto(grid.texto(f, 1));
        p.Depto = grid.texto(f, 2);
        LeerProductoDePartida(grid, f, p);
        p.Partida = LimpiarTexto(grid.texto(f, 15));
        partidas << p;
    }
    return partidas;
}
