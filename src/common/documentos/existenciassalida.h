#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class BaseDatos;

// The stock check of a document that takes goods out of one warehouse (a
// delivery note, a point-of-sale sale) before it is written: per product code,
// the warehouse column plus what the document's stored lines took (when
// `anteriores`: an edit gives them back) minus what the new lines take must
// not fall below zero. Nothing is written.

// The warehouse column of a store, "almacen1" to "almacen5"; any other store
// throws ErrorVeltrano, so that no other text ever reaches a statement.
QString ColumnaAlmacen(int almacen);

// A product code and a quantity of one new line.
using CantidadCodigo = std::pair<QString, double>;

// The check of existenciasentrada.h for a document that takes goods out
// (ChecarExistenciasDocumento, SentidoExistencias::Salida), its warehouse
// given by its store number: the refusal's message (a critical box titled
// "Veltrano"), or nothing when every code passes. `tabla` and `columnaClave`
// name the document's table and key column ("remisiones", "remision"): fixed
// by the caller; the key and the codes are bound values. A failed read throws
// ErrorVeltrano.
std::optional<QString> ChecarExistenciasSalida(const BaseDatos &bd, const QString &tabla, const QString &columnaClave,
                                               const QString &clave, int almacen, bool anteriores,
                                               const QList<CantidadCodigo> &lineas, bool guardarSinExistencias);

// The message of a product left below zero: names the column (as "ALMACEN1"),
// the code and the resulting stock.
QString MensajeExistenciasNegativas(int almacen, const QString &codigo, double existencias);

// Gives back to stock what the lines of a document that takes goods out
// ("remisiones detalles" by "remision") took: each product code's warehouse
// columns "almacen1" to "almacen5" gain the sum of its lines' quantities of
// that warehouse (the line's own `almacen`, as the full rebuild counts them),
// in one statement; a code that is no product moves nothing. Run before the
// lines are zeroed, it makes the change a rebuild of those codes would make
// after, at the cost of the document's lines instead of every movement of
// each code. `detalles` and `columnaClave` are fixed by the caller; the key is
// bound.
void DevolverExistenciasSalida(const BaseDatos &bd, const QString &detalles, const QString &columnaClave,
                               const QString &clave);
