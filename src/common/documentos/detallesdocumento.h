#pragma once

#include "platform/db/basedatos.h"

#include <QString>
#include <QStringList>

#include <functional>

// The products whose stock is rebuilt: every product, or those listed (none
// when the list is empty). The codes travel as values, for the statements that
// use them to bind.
struct ListaCodigos
{
    bool todos = false;
    QStringList codigos;

    static ListaCodigos todosLosProductos() { return {true, {}}; }
};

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

// The stock rebuild of one warehouse ("1" to "5") and of the production
// movements, which the inventory module provides at start-up.
using RecalculoAlmacen = std::function<void(const BaseDatos &, const ListaCodigos &, const QString &almacen)>;
using RecalculoProduccion = std::function<void(const BaseDatos &, const ListaCodigos &)>;
void FijarRecalculoExistencias(RecalculoAlmacen almacen, RecalculoProduccion produccion);

// Rebuilds the stock of the listed products: warehouses "1" to "5" in that
// order, then the production movements once. Errors reach the caller; so does
// a missing rebuild (ErrorVeltrano).
void RecalcularExistencias(const BaseDatos &bd, const ListaCodigos &codigos);
