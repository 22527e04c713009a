#pragma once

#include "platform/db/basedatos.h"
#include "platform/manejadores/manejadores.h"

#include <QString>

// The stock of each product, kept in the five warehouse columns `almacen1` to
// `almacen5` of `productos`, rebuilt from the movement lines that remain. The
// document windows move the columns as they save; these routines give the
// columns back their value from the lines alone, after a cancel or a delete
// changed the lines and in the maintenance run.
//
// Stock of a product in warehouse n: the sum, over every stored line, of
// what its document kind's rule (movimientosexistencias.h) moves into n, the
// rule that kind's save applies and its cancel and delete take back: purchase
// lines, adjustment lines, delivery-note lines, transfer lines on both sides,
// customer credit-note lines in their store's warehouse, supplier credit-note
// lines in their purchase's, and in warehouse 1 the production movements.
// Missing quantities count 0. No status is read: a cancelled document has its
// quantities at 0.
//
// They write inside the caller's unit of work (each call is one unit of its
// own when the caller has none), with the set-based statements beside them:
// one zeroing and one update from the movements grouped by product, whatever
// the number of products or warehouses. The codes are bound, never written
// into a statement. A failure throws ErrorVeltrano and leaves the columns as
// they were.

// Warehouse `almacen` ("1" to "5") of the listed products (every product, or
// none for an empty list); a product without any movement line gets 0.
void RecalcularAlmacen(const BaseDatos &bd, const ListaCodigos &codigos, const QString &almacen);

// The production movements on warehouse 1 of the listed products: the
// consumption of every production line out, the quantity of every finished
// order (one with its `termino` set) in. Relative to the column's value, so it
// runs right after RecalcularAlmacen of warehouse "1" for the same codes.
void RecalcularProduccion(const BaseDatos &bd, const ListaCodigos &codigos);

// The whole rebuild in one pass over the movement lines: `almacen` 1 gives
// warehouse 1 with the production movements, 2 to 5 that warehouse alone, any
// other value the five warehouses and the production movements; the same
// columns as RecalcularAlmacen warehouse by warehouse followed by
// RecalcularProduccion.
void RecalcularExistenciasAlmacenes(const BaseDatos &bd, const ListaCodigos &codigos, int almacen);
