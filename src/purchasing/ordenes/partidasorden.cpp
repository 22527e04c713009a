#include "partidasorden.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/pegadopartidas.h"
#include "common/documentos/totales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"
#include "purchasing/compras/guardadocompra.h"

bool BuscarProductoOrden(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                         qint32 proveedor)
{
    const SentenciaSql s = SentenciaProducto(codigo);
    Consulta c(bd, s.texto);
    c.enlazar(s.valores).ejecutar();
    if (!c.siguiente()) {
        LimpiarFila(grid, fila);
        return false;
    }
    const QString principal = LimpiarTexto(c.valor(QStringLiteral("codigo")));
    const double precio = UltimoPrecioProveedor(bd, proveedor, principal,
                                                ValorNumerico(c.valor(QStringLiteral("costo"))));
    const Rejilla::CambiosAgrupados cambios(grid);
    grid.fijarTexto(fila, 1, principal);
    grid.fijarTexto(fila, 2, LimpiarTexto(c.valor(QStringLiteral("producto"))));
    grid.fijarTexto(fila, 3, LimpiarTexto(c.valor(QStringLiteral("unidad"))));
    grid.fijarTexto(fila, 4, TextoDeValor(cantidad));
    grid.fijarTexto(fila, 5, TextoDeValor(cantidad));
    grid.fijarTexto(fila, 6, TextoDeValor(precio));
    grid.fijarTexto(fila, 11, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("impuesto")))));
    return true;
}

QString TextoOrdenTrasEditar(int columna, const QString &texto, bool sinCodigo)
{
    switch (columna) {
    case 5:
    case 6:
    case 8:
    case 11:
        return sinCodigo ? QString() : TextoDeValor(ValorNumerico(texto));
    default:
        return texto;
    }
}

SumasOrden CalcularTotalesPartidasOrden(Rejilla &grid, bool llenarPorSurtir)
{
    SumasOrden s;
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        if (grid.texto(f, 1).isEmpty())
            continue;
        const PartidaCalculada p = CalcularPartida(ValorNumerico(grid.texto(f, 5)), ValorNumerico(grid.texto(f, 6)),
                                                   ValorNumerico(grid.texto(f, 8)), ValorNumerico(grid.texto(f, 11)));
        const double valores[] = {p.cantidad, p.precio,   p.importe, p.dcto, p.descuento,
                                  p.subtotal, p.impuesto, p.iva,     p.total};
        for (int i = 0; i < 9; ++i)
            grid.fijarTexto(f, 5 + i, TextoDeValor(valores[i]));
        if (llenarPorSurtir)
            grid.fijarTexto(f, 4, TextoDeValor(p.cantidad));
        s.importe += p.importe;
        s.descuento += p.descuento;
        s.subtotal += p.subtotal;
        s.iva += p.iva;
        s.total += p.total;
    }
    CifrasCabecera(s);
    return s;
}

void TratarPegadoOrden(Rejilla &grid, int lineas,
                       const std::function<void(const QString &codigo, int fila, double cantidad)> &buscar)
{
    const int primera = qMax(grid.filasFijas(), grid.fila());
    if (lineas > 0 && EsEncabezadoDePartidas(CodigoDeCeldaPartida(grid.texto(primera, 1)))) {
        EliminarPartida(grid, TipoPartidas::OrdenesCompra);
        --lineas;
    }
    for (int f = primera; f < primera + lineas && f < grid.filas(); ++f) {
        const QString codigo = CodigoDeCeldaPartida(grid.texto(f, 1));
        if (codigo.isEmpty() || codigo.size() > 20 || EsEncabezadoDePartidas(codigo))
            LimpiarFila(grid, f);
        else
            buscar(codigo, f, ValorNumerico(grid.texto(f, 5)));
    }
}
