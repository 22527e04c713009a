#pragma once

#include <QString>

class BaseDatos;
class Rejilla;

// The open lines of purchase order `orden` (those with goods still to
// receive, in item order) written into the purchase grid from its current
// row down: code, description, unit, the quantity to receive, price, VAT
// rate and the order's key; the row's other cells keep what they had. No
// row is added: lines past the grid's last row are left out. Importing an
// order twice brings its lines twice, and the save then counts both against
// the order's fill. Answers how many lines were written; a failed read throws
// before the grid is touched.
int CargarPartidasOrden(const BaseDatos &bd, Rejilla &grid, const QString &orden);
