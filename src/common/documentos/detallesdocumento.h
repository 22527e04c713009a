#pragma once

#include "platform/db/basedatos.h"
#include "platform/manejadores/manejadores.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Deletes the detail rows (table `documento` + " detalles") whose key column
// `clave` equals `valor`; an empty `valor` deletes nothing. Runs on the caller's
// connection, inside its unit of work; a failure throws ErrorVeltrano so that
// the save does not land with the old lines still in place.
void BorrarPartidas(const BaseDatos &bd, const QString &documento, const QString &clave, const QString &valor);

// The distinct product codes of a document's detail rows, in the order the
// database gives them; no code (rebuilding nothing) when it has no lines.
// A failure throws ErrorVeltrano.
ListaCodigos CodigosDelDocumento(const BaseDatos &bd, const QString &documento, const QString &clave,
                                 const QString &valor);

// Rebuilds the stock of the listed products. `almacen` 1 rebuilds warehouse
// "1" and then the production movements; 2 to 5 that warehouse alone; any
// other value warehouses "1" to "5" in that order, then the production
// movements once. One unit of work: a failure leaves every column as it was.
// The inventory's whole rebuild does it when installed, else its rebuild of
// one warehouse and of the production movements, in that order. Errors reach
// the caller; so does a missing rebuild (ErrorVeltrano).
void RecalcularExistencias(const BaseDatos &bd, const ListaCodigos &codigos, int almacen = 0);

// Inserts `filas` (each the values of `columnas`, in that order) into `tabla`
// (names as a statement writes them, bracketed where they hold a space), on the
// caller's connection and inside its unit of work. Every save writes its rows
// with the same columns, so the statements are compiled once per connection:
// on the file kind one row's insert run for each row through SQLite's own
// calls (a run costs no round trip there, and a statement of many rows would
// be compiled again for every other count of lines); on the server kind up to
// a hundred rows per statement, a long document's lines in a few round trips.
void InsertarFilas(const BaseDatos &bd, const QString &tabla, const QStringList &columnas,
                   const QList<QVariantList> &filas);
