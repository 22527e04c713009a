/*
 * Handles what the user puts into a line: a code typed, a cell edited or rows pasted. A code is
 * looked up in the catalogue and its price worked out for the customer before the row is filled; a
 * pasted block is sent back row by row through the caller's function. The design decides which
 * columns exist and which are numeric.
 */
#include "partidascotizacion.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/documentos/preciocliente.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"
#include "sales/facturas/partidasfactura.h"

ResultadoCaptura CapturarCodigoEnFila(const BaseDatos &bd, Rejilla &grid, const DisenoCotizacion &diseno,
                                      const QString &codigo, int fila, double cantidad, ClienteActual &cliente,
                                      double impuestoEmpresa)
{
    const SentenciaSql s = SentenciaProducto(codigo);
    Consulta c(bd, s.texto);
    c.enlazar(s.valores).ejecutar();
    if (!c.siguiente()) {
        // An empty code is told apart from an unknown one, since only an unknown code may stay as
        // a free line; blanks alone count as empty.
        const bool vacio = codigo.trimmed().isEmpty();
        if (diseno.lineaLibre && !vacio) {
            grid.fijarTexto(fila, 1, codigo);
            if (grid.texto(fila, 3).isEmpty())
                grid.fijarTexto(fila, 3, QStringLiteral("PIEZA"));
            grid.fijarTexto(fila, diseno.impuesto(), TextoDeValor(impuestoEmpresa));
        } else {
            LimpiarFila(grid, fila);
        }
        return vacio ? ResultadoCaptura::Vacio : ResultadoCaptura::NoExiste;
    }
    // The price is worked out while the query still stands on the product's row, and the two
    // readers below take their values from that same row.
    const PrecioCliente precio = PrecioDeProducto(bd, c, codigo, cliente);
    auto texto = [&](const char *columna) {
        const QString t = TextoDeValor(c.valor(QString::fromLatin1(columna)));
        return diseno.limpiaTextos ? LimpiarTexto(t) : t;
    };
    auto numero = [&](const char *columna) {
        return TextoDeValor(ValorNumerico(c.valor(QString::fromLatin1(columna))));
    };
    const Rejilla::CambiosAgrupados cambios(grid);
    grid.fijarTexto(fila, 1, texto("codigo"));
    grid.fijarTexto(fila, 2, texto("producto"));
    grid.fijarTexto(fila, 3, texto("unidad"));
    // A new order line has everything still to deliver, so both cells start with the same
    // quantity.
    if (diseno.pedido)
        grid.fijarTexto(fila, diseno.surtir(), TextoDeValor(cantidad));
    grid.fijarTexto(fila, diseno.cantidad(), TextoDeValor(cantidad));
    grid.fijarTexto(fila, diseno.precio(), TextoDeValor(precio.Precio));
    grid.fijarTexto(fila, diseno.dcto(), TextoDeValor(precio.Descuento));
    grid.fijarTexto(fila, diseno.impuesto(), numero("impuesto"));
    grid.fijarTexto(fila, diseno.costo(), numero("costo"));
    // The orders take the product's commission too, as the quotations do, so
    // that a typed order line carries one.
    grid.fijarTexto(fila, diseno.com(), numero("comision"));
    return ResultadoCaptura::Producto;
}

QString TextoTrasEditarCotizacion(const BaseDatos &bd, const DisenoCotizacion &diseno, int columna,
                                  const QString &texto, const QString &codigoFila)
{
    // Without a code there is no product to price, so the price and the numeric cells go blank
    // instead of showing a 0.
    const bool sinCodigo = codigoFila.isEmpty();
    if (columna == diseno.precio()) {
        if (sinCodigo)
            return QString();
        return TextoDeValor(AjustarPrecioAlCosto(bd, LimpiarTexto(codigoFila), ValorNumerico(texto)));
    }
    // The third numeric column differs by kind: an order normalises the VAT rate and a quotation
    // the commission. The column left out keeps the text as typed.
    const int numericas[] = {diseno.cantidad(), diseno.dcto(), diseno.pedido ? diseno.impuesto() : diseno.com()};
    for (int n : numericas)
        if (columna == n)
            return sinCodigo ? QString() : TextoDeValor(ValorNumerico(texto));
    return texto;
}

void RevisarPegado(Rejilla &grid, const DisenoCotizacion &diseno, int primera,
                   const std::function<void(const QString &codigo, int fila, double cantidad)> &capturar)
{
    RevisarPegadoPartidas(grid, diseno.tipoPartidas, primera, -1, diseno.cantidad(), capturar);
}
