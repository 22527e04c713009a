#include "partidascompra.h"

#include "guardadocompra.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/documentos/totales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"

ProductoBuscado BuscarProductoCompra(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila,
                                     double cantidad, qint32 proveedor, bool gastos)
{
    const SentenciaSql s = SentenciaProducto(codigo);
    Consulta c(bd, s.texto);
    c.enlazar(s.valores).ejecutar();
    if (!c.siguiente()) {
        if (gastos) {
            grid.fijarTexto(fila, 1, codigo.size() == 1 ? kGastos.toString() : codigo);
            grid.fijarTexto(fila, 3, codigo.isEmpty() ? QString() : QStringLiteral("PIEZA"));
            return ProductoBuscado::GastoLibre;
        }
        LimpiarFila(grid, fila);
        return codigo.isEmpty() ? ProductoBuscado::Vacio : ProductoBuscado::NoExiste;
    }
    const QString principal = LimpiarTexto(c.valor(QStringLiteral("codigo")));
    const double precio = UltimoPrecioProveedor(bd, proveedor, principal,
                                                ValorNumerico(c.valor(QStringLiteral("costo"))));
    const Rejilla::CambiosAgrupados cambios(grid);
    grid.fijarTexto(fila, 1, principal);
    grid.fijarTexto(fila, 2, LimpiarTexto(c.valor(QStringLiteral("producto"))));
    grid.fijarTexto(fila, 3, LimpiarTexto(c.valor(QStringLiteral("unidad"))));
    grid.fijarTexto(fila, 4, TextoDeValor(cantidad));
    grid.fijarTexto(fila, 5, TextoDeValor(precio));
    grid.fijarTexto(fila, 10, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("impuesto")))));
    return ProductoBuscado::Encontrado;
}

QString TextoCompraTrasEditar(int columna, const QString &texto, bool sinCodigo)
{
    switch (columna) {
    case 2:
    case 3:
        return sinCodigo ? QString() : LimpiarTexto(texto).toUpper();
    case 4:
    case 5:
    case 7:
    case 10:
        return sinCodigo ? QString() : TextoDeValor(ValorNumerico(texto));
    default:
        return texto;
    }
}

SumasCompra CalcularTotalesPartidas(Rejilla &grid)
{
    SumasCompra s;
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        if (grid.texto(f, 1).isEmpty())
            continue;
        const PartidaCalculada p = CalcularPartida(ValorNumerico(grid.texto(f, 4)), ValorNumerico(grid.texto(f, 5)),
                                                   ValorNumerico(grid.texto(f, 7)), ValorNumerico(grid.texto(f, 10)));
        const double valores[] = {p.cantidad, p.precio,   p.importe, p.dcto, p.descuento,
                                  p.subtotal, p.impuesto, p.iva,     p.total};
        for (int i = 0; i < 9; ++i)
            grid.fijarTexto(f, 4 + i, TextoDeValor(valores[i]));
        s.importe += p.importe;
        s.descuento += p.descuento;
        s.subtotal += p.subtotal;
        s.iva += p.iva;
        s.total += p.total;
    }
    CifrasCabecera(s);
    return s;
}

void TratarPegadoCompra(const BaseDatos &bd, Rejilla &grid, int lineas, qint32 proveedor, bool gastos)
{
    const int primera = qMax(grid.filasFijas(), grid.fila());
    if (lineas > 0 && EsEncabezadoDePartidas(CodigoDeCeldaPartida(grid.texto(primera, 1)))) {
        EliminarPartida(grid, TipoPartidas::Compras);
        --lineas;
    }
    for (int f = primera; f < primera + lineas && f < grid.filas(); ++f) {
        const QString codigo = CodigoDeCeldaPartida(grid.texto(f, 1));
        if (codigo.isEmpty() || codigo.size() > 20 || EsEncabezadoDePartidas(codigo))
            LimpiarFila(grid, f);
        else if (!gastos)
            BuscarProductoCompra(bd, grid, codigo, f, ValorNumerico(grid.texto(f, 4)), proveedor, false);
    }
}
