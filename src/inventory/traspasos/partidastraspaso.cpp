/*
 * Fills, checks and totals the product lines of a transfer, with the grid's own cells as the
 * working store between calls. A line is first loaded from a product query, then its quantity can
 * be held against the stock copied into that same line. Edited cells are turned into the text they
 * should keep, and the totals pass recomputes the derived columns of each coded line from its
 * quantity, price, percentages and cost.
 */
#include "partidastraspaso.h"

#include "guardadotraspaso.h"

#include "common/documentos/productopartida.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/preciocliente.h"
#include "common/documentos/totales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"

#include <QSqlField>
#include <QSqlRecord>

namespace C = ColumnasTraspaso;

namespace {

const QColor kRojo(255, 0, 0);
const QColor kAzul(0, 0, 255);

} // namespace

bool CargarProductoPartida(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                           bool existencias, std::optional<double> impuestoEmpresa)
{
    return CargarProductoEnFila(bd, grid, codigo, fila, [&](const Consulta &c) {
        // The row is copied field by field under its column names because CalcularPrecioCliente
        // takes a QSqlRecord, not the running query.
        QSqlRecord producto;
        for (int i = 0; i < c.columnas(); ++i) {
            QSqlField campo(c.campo(i).nombre);
            campo.setValue(c.valor(i));
            producto.append(campo);
        }
        // A special price found for the code wins; the general calculation runs only when there is
        // none.
        PrecioCliente precio = LeerPrecioEspecial(bd, 0, codigo);
        if (!precio.especial)
            precio = CalcularPrecioCliente(bd, 0, producto);
        const auto numero = [&](const QString &nombre) { return TextoDeValor(ValorNumerico(c.valor(nombre))); };
        grid.fijarTexto(fila, C::Codigo, LimpiarTexto(c.valor(QStringLiteral("codigo"))));
        grid.fijarTexto(fila, C::Descripcion, LimpiarTexto(c.valor(QStringLiteral("producto"))));
        grid.fijarTexto(fila, C::Unidad, LimpiarTexto(c.valor(QStringLiteral("unidad"))));
        grid.fijarTexto(fila, C::Cantidad, TextoDeValor(cantidad));
        grid.fijarTexto(fila, C::Precio, TextoDeValor(precio.Precio));
        grid.fijarTexto(fila, C::Dcto, TextoDeValor(precio.Descuento));
        grid.fijarTexto(fila, C::Impuesto,
                        impuestoEmpresa ? TextoDeValor(*impuestoEmpresa) : numero(QStringLiteral("impuesto")));
        grid.fijarTexto(fila, C::Costo, numero(QStringLiteral("costo")));
        grid.fijarTexto(fila, C::Com, numero(QStringLiteral("comision")));
        // Warehouse n goes to column 18 + n - 1, so almacen3 lands in column 20. Without
        // `existencias` the five cells are emptied, so no stock of an earlier product stays in the
        // line.
        for (int n = 1; n <= 5; ++n)
            grid.fijarTexto(fila, C::Existencia1 + n - 1,
                            existencias ? numero(QStringLiteral("almacen%1").arg(n)) : QString());
    });
}

std::optional<QString> ChecarExistenciaPartida(Rejilla &grid, int fila, int almacen, bool guardarSinExistencias)
{
    if (guardarSinExistencias)
        return std::nullopt;
    double cantidad = ValorNumerico(grid.texto(fila, C::Cantidad));
    std::optional<QString> mensaje;
    // A source outside 1 to 5 skips only this comparison; the quantity is still rewritten below as
    // a number. From warehouse 2 with 4 in column 19, a quantity of 5 gives the message and
    // becomes 0, while 4 passes.
    if (almacen >= 1 && almacen <= 5 && cantidad > ValorNumerico(grid.texto(fila, C::Existencia1 + almacen - 1))) {
        mensaje = MensajeExistenciasInsuficientes(almacen, fila, grid.texto(fila, C::Codigo));
        cantidad = 0;
    }
    if (!grid.texto(fila, C::Codigo).isEmpty())
        grid.fijarTexto(fila, C::Cantidad, TextoDeValor(cantidad));
    return mensaje;
}

QString TextoTrasEditarTraspaso(const BaseDatos &bd, const Rejilla &grid, int fila, int columna)
{
    const QString texto = grid.texto(fila, columna);
    const QString codigo = grid.texto(fila, C::Codigo);
    switch (columna) {
    case C::Precio:
        return codigo.isEmpty() ? QString()
                                : TextoDeValor(AjustarPrecioAlCosto(bd, LimpiarTexto(codigo), ValorNumerico(texto)));
    case C::Dcto:
    case C::Costo:
    case C::Com:
        return codigo.isEmpty() ? QString() : TextoDeValor(ValorNumerico(texto));
    case C::Obs:
        return codigo.isEmpty() ? QString() : LimpiarTexto(texto);
    default:
        return texto;
    }
}

SumasTraspaso CalcularPartidasTraspaso(Rejilla &grid, bool conservarAzul)
{
    SumasTraspaso s;
    const Rejilla::CambiosAgrupados cambios(grid);
    for (int f = grid.filasFijas(); f < grid.filas(); ++f) {
        if (grid.texto(f, C::Codigo).isEmpty())
            continue;
        const auto v = [&](int col) { return ValorNumerico(grid.texto(f, col)); };
        const PartidaCalculada p = CalcularPartida(v(C::Cantidad), v(C::Precio), v(C::Dcto), v(C::Impuesto),
                                                   v(C::Costo), v(C::Com));
        // The order must follow the grid's columns from Cantidad on: index 0 goes to column 4 and
        // index 13, the profit, to column 17.
        const double valores[] = {p.cantidad, p.precio, p.importe, p.dcto,       p.descuento, p.subtotal, p.impuesto,
                                  p.iva,      p.total,  p.costo,   p.costototal, p.com,       p.comision, p.utilidad};
        for (int i = 0; i < 14; ++i)
            grid.fijarTexto(f, C::Cantidad + i, TextoDeValor(valores[i]));
        const bool perdida = p.cantidad > 0 && p.utilidad <= 0;
        // The old colour is read before the line is recoloured, since the blue text is itself the
        // mark. Red wins over it: a quantity of 2 with a profit of 0 turns red.
        const bool azul = conservarAzul && grid.colorTexto(f, C::Codigo) == kAzul;
        grid.fijarColorTexto(f, 1, f, grid.columnas() - 1, perdida ? kRojo : (azul ? kAzul : QColor()));
        SumarLinea(s, p);
    }
    CifrasCabecera(s);
    return s;
}

bool AplicarDescuentoTraspaso(Rejilla &grid, const QString &respuesta)
{
    return AplicarDescuentoGlobal(grid, respuesta);
}
