/*
 * Fills invoice lines from the catalogue, by single code or after a paste, and decides what text
 * an edited cell keeps. TratarPegado hands each accepted pasted line to AsignarProducto, which
 * writes only the input columns; the amounts derived from them are left to CalcularTotalesRejilla.
 * The customer passed in is shared state that the price lookup updates.
 */
#include "partidasfactura.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/documentos/preciocliente.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"

void AsignarProducto(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                     ClienteActual &cliente, double impuestoEmpresa)
{
    const SentenciaSql s = SentenciaProducto(codigo);
    Consulta c(bd, s.texto);
    c.enlazar(s.valores).ejecutar();
    if (!c.siguiente()) {
        // Blankness matters only once the lookup has found nothing; any other unknown code falls
        // through to a free line.
        if (codigo.trimmed().isEmpty()) {
            LimpiarFila(grid, fila);
            return;
        }
        // A free line keeps the description, quantity and price already in the row, so typed
        // values survive an unknown code.
        grid.fijarTexto(fila, 1, codigo);
        if (grid.texto(fila, 3).isEmpty())
            grid.fijarTexto(fila, 3, QStringLiteral("PIEZA"));
        grid.fijarTexto(fila, 10, TextoDeValor(impuestoEmpresa));
        return;
    }
    // The price is worked out before the first cell is written, so an exception here leaves the
    // row untouched.
    const PrecioCliente precio = PrecioDeProducto(bd, c, codigo, cliente);
    const Rejilla::CambiosAgrupados cambios(grid);
    grid.fijarTexto(fila, 1, TextoDeValor(c.valor(QStringLiteral("codigo"))));
    grid.fijarTexto(fila, 2, TextoDeValor(c.valor(QStringLiteral("producto"))));
    grid.fijarTexto(fila, 3, TextoDeValor(c.valor(QStringLiteral("unidad"))));
    grid.fijarTexto(fila, 4, TextoDeValor(cantidad));
    grid.fijarTexto(fila, 5, TextoDeValor(precio.Precio));
    grid.fijarTexto(fila, 7, TextoDeValor(precio.Descuento));
    grid.fijarTexto(fila, 10, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("impuesto")))));
    grid.fijarTexto(fila, 13, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("costo")))));
    grid.fijarTexto(fila, 15, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("comision")))));
}

QString TextoTrasEditar(int columna, const QString &texto, bool sinCodigo, bool libre)
{
    // This test comes first: without a code even a description is emptied.
    if (sinCodigo)
        return QString();
    if (columna == 2 || columna == 3)
        return LimpiarTexto(texto).toUpper();
    if (!libre)
        return texto;
    return TextoDeValor(ValorNumerico(texto));
}

void TratarPegado(const BaseDatos &bd, Rejilla &grid, int lineas, ClienteActual &cliente, double impuestoEmpresa)
{
    // With one fixed row and the current row at 0, qMax starts the block at row 1 and keeps the
    // headings out of it.
    RevisarPegadoPartidas(grid, TipoPartidas::Facturas, qMax(grid.filasFijas(), grid.fila()), lineas, 4,
                          [&](const QString &codigo, int fila, double cantidad) {
                              AsignarProducto(bd, grid, codigo, fila, cantidad, cliente, impuestoEmpresa);
                          });
}
