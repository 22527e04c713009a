/*
 * Recomputes the detail grid in one pass: each coded row is read, calculated by CalcularPartida,
 * written back, added to the sums and coloured. CifrasCabecera then treats the finished sums, from
 * which TotalFactura takes the retentions.
 */
#include "totalesfactura.h"

#include "common/documentos/totales.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"

namespace {

QString textoCifra(double valor)
{
    return TextoDeValor(valor);
}

} // namespace

SumasFactura CalcularTotalesRejilla(Rejilla &grid, bool conservarBusqueda)
{
    SumasFactura s;
    const Rejilla::CambiosAgrupados cambios(grid);
    const int ultima = grid.columnas() - 1;
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        // Rows without a code are neither rewritten nor summed.
        if (grid.texto(f, 1).isEmpty())
            continue;
        const PartidaCalculada p = CalcularPartida(ValorNumerico(grid.texto(f, 4)), ValorNumerico(grid.texto(f, 5)),
                                                   ValorNumerico(grid.texto(f, 7)), ValorNumerico(grid.texto(f, 10)),
                                                   ValorNumerico(grid.texto(f, 13)), ValorNumerico(grid.texto(f, 15)));
        // The order is the grid's column order: index 0 goes to column 4 and index 13 to column
        // 17. Moving a value here moves it to another column.
        const double valores[] = {p.cantidad, p.precio, p.importe, p.dcto,       p.descuento, p.subtotal, p.impuesto,
                                  p.iva,      p.total,  p.costo,   p.costototal, p.com,       p.comision, p.utilidad};
        for (int i = 0; i < 14; ++i)
            grid.fijarTexto(f, 4 + i, textoCifra(valores[i]));
        SumarLinea(s, p);
        grid.fijarColorTexto(f, 1, f, ultima, ColorDeLinea(grid, f, p, conservarBusqueda));
    }
    CifrasCabecera(s);
    return s;
}

QColor ColorDeLinea(const Rejilla &grid, int fila, const PartidaCalculada &p, bool conservarBusqueda)
{
    // Loss is tested first, so it wins over the search colour; a quantity of 0 or less never turns
    // red.
    if (p.cantidad > 0 && p.utilidad <= 0)
        return ColorPerdida;
    // This reads the colour the row had before repainting. A row once turned red no longer counts
    // as searched and returns to black when its profit recovers.
    if (conservarBusqueda && grid.colorTexto(fila, 1) == ColorBusqueda)
        return ColorBusqueda;
    return Qt::black;
}

double TotalFactura(const SumasFactura &sumas, double isr, double iva, double ced)
{
    return CifraCabecera(sumas.total - isr - iva - ced);
}
