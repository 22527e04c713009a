#pragma once

#include <QString>

#include <functional>

class BaseDatos;
class Consulta;
class Rejilla;

// The catalog read the documents' grids (delivery notes, adjustments,
// transfers, production components) share when a line takes a product: the product
// whose main or alternate code is `codigo` is handed to `llenar` with the
// grid's changes grouped, and answers true; a code no product has empties
// line `fila` and answers false. A failed read throws before the line is
// written.
bool CargarProductoEnFila(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila,
                          const std::function<void(const Consulta &producto)> &llenar);
