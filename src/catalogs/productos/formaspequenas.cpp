/*
 * Fills the current row of a product grid with one query on productos, either for a typed code or
 * after a pick in the lookup, which ends in the same fill.
 */
#include "formaspequenas.h"

#include "catalogs/ventanas/eleccionayuda.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"

#include <QWidget>

bool ValidarDatos()
{
    return true;
}

void LlenarFilaProducto(const BaseDatos &bd, Rejilla &grid, const QString &codigo)
{
    const int f = grid.fila();
    if (f < grid.filasFijas())
        return;
    ConManejoDeErrores([&] {
        Consulta c(bd, QStringLiteral("select codigo, producto from productos where codigo = ?"));
        if (c.primeraFila({codigo})) {
            grid.fijarTexto(f, 1, c.valor(0).toString());
            grid.fijarTexto(f, 2, c.valor(1).toString());
            grid.fijarTexto(f, 3, QStringLiteral("0"));
        } else {
            LimpiarFila(grid, f);
        }
    });
}

void ElegirProductoEnFila(QWidget *ventana, const Entorno &e, Rejilla &grid, const std::function<void()> &elegido)
{
    ArgumentosAyuda argumentos;
    argumentos.Texto = grid.texto(grid.fila(), 1);
    // The grid and the session are captured by reference, so both must outlive the lookup.
    // `elegido` is held as a copy and runs after the fill, even when the code matched no product.
    ElegirEnAyuda(ventana, e, TipoAyuda::Productos, argumentos, [&e, &grid, elegido](const Ayuda &ayuda) {
        LlenarFilaProducto(e.base, grid, ayuda.Resultado[0].toString());
        elegido();
    });
}
