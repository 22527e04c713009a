#pragma once

#include "datosproduccion.h"

#include <QList>
#include <QString>

class BaseDatos;
class Rejilla;

// The component grid of the production windows (kind 145): the bill of
// materials, a component line filled from the catalogue and the cost chain
// written back into the cells. The window shows the messages; nothing here
// shows a box.

// The columns of the grid the routines and the window name.
namespace ColumnasProduccion {
constexpr int Codigo = 1, Descripcion = 2, Unidad = 3, Cantidad = 4, Consumo = 5, Costo = 6, Total = 7;
} // namespace ColumnasProduccion

// One row of the bill of materials joined to its component's catalogue row.
struct ConsumoProducto
{
    QString Codigo, Producto, Unidad;
    double Cantidad = 0, Costo = 0;
};

// The bill of materials of finished product `codigo` (`[productos consumos]`
// joined to `productos` on the component's main code; a component missing
// from the catalogue is left out), in the order the database gives.
QList<ConsumoProducto> LeerConsumos(const BaseDatos &bd, const QString &codigo);

// ExplotarConsumos: with a bill, the grid gets exactly one line per row (code,
// description, unit, per-unit quantity and catalogue cost) and is laid out
// again as kind 145; without one it is left as it was. Answers whether it
// replaced the lines.
bool ExplotarConsumos(const BaseDatos &bd, Rejilla &grid, const QString &codigo);

// BuscarComponente: line `fila` takes the product whose main or alternate
// code is `codigo` (SentenciaProducto): its main code, name, unit, the given
// per-unit quantity and its catalogue cost. A code no product has empties
// the line and answers false.
bool BuscarComponente(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad);

// CalcularCostos: every coded line's columns 4 to 7 rewritten by the cost
// chain for the quantity to produce; codeless lines keep their cells.
// Answers the order cost (Round(sum of totals, 2)).
double CalcularCostosRejilla(Rejilla &grid, double cantidadOrden);
