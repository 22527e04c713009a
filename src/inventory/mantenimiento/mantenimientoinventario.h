#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class BaseDatos;

// The stock maintenance run of the whole database: the working year
// (`periodo`) of every document header from its date, then the five warehouse
// columns of every product rebuilt from all movement lines and rounded to 2
// decimals.

// The document header tables whose `periodo` the run sets, in its order.
// Tenders and the detail tables are not touched.
const QStringList &TablasPeriodo();

// Step `paso` (from 1) of PasosMantenimientoInventario() is about to start.
using AvisoPasoInventario = std::function<void(int paso, const QString &texto)>;

// Fourteen steps of the years (one per table) and one of the stock.
int PasosMantenimientoInventario();

// `periodo` of every row of each table becomes the year of its `fecha`, one
// statement per table, each landing on its own: a failure throws
// ErrorVeltrano and the years already set stay (each is right on its own).
void ActualizarPeriodos(const BaseDatos &bd, const AvisoPasoInventario &aviso = {});

// In one unit of work: `almacen1` to `almacen5` of every product set to 0,
// rebuilt from every movement line (production included), then rounded with
// the program's Round(x, 2) inside the statement, the same on both kinds. A
// failure throws ErrorVeltrano and leaves the five columns as they were.
void ReconstruirExistencias(const BaseDatos &bd);

// The whole run: the years, then the stock.
void MantenimientoInventario(const BaseDatos &bd, const AvisoPasoInventario &aviso = {});
