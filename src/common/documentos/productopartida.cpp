/*
 * Runs one product query by code, then lets the caller's callback fill the grid line from the row
 * found, or clears that line.
 */
#include "productopartida.h"

#include "common/documentos/numeracion.h"
#include "common/rejilla/operacionesgrid.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"

bool CargarProductoEnFila(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila,
                          const std::function<void(const Consulta &producto)> &llenar)
{
    const SentenciaSql s = SentenciaProducto(codigo);
    Consulta c(bd, s.texto);
    c.enlazar(s.valores).ejecutar();
    if (!c.siguiente()) {
        LimpiarFila(grid, fila);
        return false;
    }
    // Held in scope until the return, so it must be declared before `llenar` runs.
    const Rejilla::CambiosAgrupados cambios(grid);
    // `c` is destroyed on return; `llenar` must not keep the reference.
    llenar(c);
    return true;
}
