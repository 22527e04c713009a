/*
 * Fills and corrects the lines of the delivery-note grid, from a product code, from a customer
 * order, or by a discount or profit percentage. The grid itself is the shared state: column 1
 * holds the code, 4 the quantity, 5 the price, 7 the discount, 13 the unit cost and 18 the store's
 * stock. LlenarPartida and CargarPartidasPedido write these columns and the other functions read
 * them back, so a column number has to change everywhere at once.
 */
#include "partidasremision.h"

#include "common/documentos/existenciassalida.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/preciocliente.h"
#include "common/documentos/productopartida.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"

bool LlenarPartida(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                   ClienteActual &cliente, int tienda, bool limpiarTextos)
{
    const QString columna = ColumnaAlmacen(tienda);
    return CargarProductoEnFila(bd, grid, codigo, fila, [&](const Consulta &c) {
        // Price and discount come from the customer's terms, while tax, cost and commission are
        // read straight from the product row.
        const PrecioCliente precio = PrecioDeProducto(bd, c, codigo, cliente);
        const auto texto = [&](const char *nombre) {
            const QVariant v = c.valor(QString::fromLatin1(nombre));
            return limpiarTextos ? LimpiarTexto(v) : (v.isNull() ? QString() : v.toString());
        };
        const auto numero = [&](const QString &nombre) { return TextoDeValor(ValorNumerico(c.valor(nombre))); };
        grid.fijarTexto(fila, 1, texto("codigo"));
        grid.fijarTexto(fila, 2, texto("producto"));
        grid.fijarTexto(fila, 3, texto("unidad"));
        grid.fijarTexto(fila, 4, TextoDeValor(cantidad));
        grid.fijarTexto(fila, 5, TextoDeValor(precio.Precio));
        grid.fijarTexto(fila, 7, TextoDeValor(precio.Descuento));
        grid.fijarTexto(fila, 10, numero(QStringLiteral("impuesto")));
        grid.fijarTexto(fila, 13, numero(QStringLiteral("costo")));
        grid.fijarTexto(fila, 15, numero(QStringLiteral("comision")));
        // The field name depends on the store. ChecarExistenciaPartida later compares this figure
        // with the quantity.
        grid.fijarTexto(fila, 18, numero(columna));
    });
}

std::optional<QString> ChecarExistenciaPartida(Rejilla &grid, int fila, bool guardarSinExistencias)
{
    double cantidad = ValorNumerico(grid.texto(fila, 4));
    const double existencias = ValorNumerico(grid.texto(fila, 18));
    std::optional<QString> mensaje;
    // With 3 in stock, a quantity of 5 is refused and set to 0, while exactly 3 passes.
    if (existencias < cantidad && !guardarSinExistencias) {
        mensaje = QStringLiteral("Existencias insuficientes para el código\r\r") + grid.texto(fila, 1);
        cantidad = 0;
    }
    if (!grid.texto(fila, 1).isEmpty())
        grid.fijarTexto(fila, 4, TextoDeValor(cantidad));
    return mensaje;
}

QString TextoTrasEditarRemision(const BaseDatos &bd, const Rejilla &grid, int fila, int columna)
{
    const QString texto = grid.texto(fila, columna);
    // A row without a code answers empty text, whatever was typed.
    if (grid.texto(fila, 1).isEmpty())
        return QString();
    switch (columna) {
    case 2:
    case 3:
        return LimpiarTexto(texto).toUpper();
    case 5:
        return TextoDeValor(AjustarPrecioAlCosto(bd, LimpiarTexto(grid.texto(fila, 1)), ValorNumerico(texto)));
    case 7:
    case 15:
        return TextoDeValor(ValorNumerico(texto));
    default:
        return texto;
    }
}

int CargarPartidasPedido(const BaseDatos &bd, Rejilla &grid, const QString &pedido, int tienda,
                         const std::function<void(int fila)> &porFila)
{
    const QString columna = ColumnaAlmacen(tienda);
    Consulta c(bd, bd.traducir(QStringLiteral("select d.codigo, d.descripcion, d.unidad, d.surtir, d.precio, d.dcto, "
                                              "d.impuesto, d.com, p.%1, d.pedido, d.costo from [pedidos detalles] d "
                                              "inner join productos p on p.codigo = d.codigo "
                                              "where d.pedido = ? and d.surtir > 0 order by d.item")
                                   .arg(columna)));
    c << pedido;
    c.ejecutar();
    int fila = qMax(grid.filasFijas(), grid.fila());
    int escritas = 0;
    // The unit cost travels with the line (column 13), as entering the code
    // would have put it: the note's cost, commission and profit stand on it.
    static const int columnas[] = {1, 2, 3, 4, 5, 7, 10, 15, 18, 19, 13};
    // Loading ends at the last grid row or the last pending line, whichever comes first; the grid
    // is not enlarged here.
    while (fila < grid.filas() && c.siguiente()) {
        // Field i goes to columnas[i]: surtir, field 3, becomes the quantity in column 4, and the
        // order key, field 9, goes to column 19. Fields 0 to 2 and 9 are texts, the rest numbers.
        for (int i = 0; i < 11; ++i) {
            const QVariant v = c.valor(i);
            grid.fijarTexto(fila, columnas[i], i < 3 || i == 9 ? LimpiarTexto(v) : TextoDeValor(ValorNumerico(v)));
        }
        if (porFila)
            porFila(fila);
        ++fila;
        ++escritas;
    }
    return escritas;
}

bool AplicarDescuentoPartidas(Rejilla &grid, const QString &respuesta)
{
    return AplicarDescuentoGlobal(grid, respuesta);
}

RespuestaUtilidad AplicarUtilidadPartida(Rejilla &grid, int fila, const QString &respuesta, bool financiera,
                                         bool aritmetica)
{
    RespuestaUtilidad r;
    // Only the first three characters count, so "1000" is read as 100.
    const QString texto = respuesta.trimmed().left(3);
    if (texto.isEmpty())
        return r;
    const double p = ValorNumerico(texto);
    // Set before the limits are tested, so a refused percentage also answers cambia; only an empty
    // answer leaves it alone.
    r.cambia = true;
    if (p < 10) {
        r.rechazo = kUtilidadMinima.toString();
        return r;
    }
    if (grid.texto(fila, 1).isEmpty())
        return r;
    const double costo = ValorNumerico(grid.texto(fila, 13));
    // The financial way takes the percentage on the price, the arithmetic one on the cost: a cost
    // of 80 at 20 % gives 100 or 96.
    if (financiera) {
        // A margin of 100 % or more on the price has no price.
        if (p >= 100) {
            r.rechazo = kUtilidadMaxima.toString();
            return r;
        }
        grid.fijarTexto(fila, 5, TextoDeValor(costo / ((100 - p) / 100)));
    } else if (aritmetica) {
        grid.fijarTexto(fila, 5, TextoDeValor(costo * (p / 100 + 1)));
    }
    return r;
}

void AplicarDescuentoEnPrecio(const BaseDatos &bd, Rejilla &grid)
{
    Consulta c(bd, QStringLiteral("select venta from productos where codigo = ?"));
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        const QString codigo = grid.texto(f, 1);
        if (codigo.isEmpty())
            continue;
        if (!c.primeraFila({codigo}))
            continue;
        if (c.valor(0).isNull())
            throw ErrorVeltrano(QStringLiteral("Uso no válido de Null"), 94);
        const double venta = ValorNumerico(c.valor(0));
        const double dcto = ValorNumerico(grid.texto(f, 7));
        // The base is the product's venta, not the price in the grid: 200 with a discount of 10
        // gives 180. The discount then goes to 0 because the price already contains it.
        grid.fijarTexto(f, 5, TextoDeValor(venta - (dcto * venta) / 100));
        grid.fijarTexto(f, 7, QStringLiteral("0"));
    }
}
