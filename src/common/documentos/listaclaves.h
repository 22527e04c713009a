#pragma once

#include "platform/db/basedatos.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

// Key lists: the text form in which documents name the documents to recompute,
// each key as an SQL string literal ('12-A'), the literals separated by commas.
// "''" (one empty key) names no document; an empty text names every document.
//
// The text is never spliced into a statement: it is read back into its keys, and
// the keys travel as bound values.

// The keys of a list; no value (std::nullopt) for an empty text, that is every
// document. Empty keys are dropped, since no document has an empty key. A text
// that is not a list of literals is refused with an ErrorVeltrano.
std::optional<QStringList> LeerListaClaves(const QString &lista);

// The list of the given keys, "''" when there are none.
QString ListaClaves(const QStringList &claves);

// The server's array value of row ids ("{"(12,3)","(12,4)"}", for a bound
// "?::_tid"), in the given order, from the ids as the server writes them
// ("(12,3)"); no value when any text is not of that form.
std::optional<QString> ArregloDeFilas(const QStringList &filas);
// The server's array value of texts, for a bound "?::_text": each text
// quoted, its quotes and backslashes escaped.
QString ArregloDeTextos(const QStringList &textos);

// Runs a statement over the documents of a list. In the statement text, each
// "{en:expresion}" stands for the condition that the expression is one of the
// keys; with every document (no value) it becomes a condition that always holds.
// Plain "?" marks take `valores` in text order.
//
// A long list runs the statement once per batch of keys, so that no statement
// carries more bound values than either kind accepts (SQLite 32766, PostgreSQL
// 65535); each batch is bound as ordinary parameters, so the indexes of the key
// columns serve the condition on both kinds. Statements given here must treat
// each document on its own (none may depend on another listed document), which
// is what makes batches the same as one run. A list without keys runs nothing.
// The keys one run of EjecutarPorClaves binds at most: a list of no more
// runs as one statement, which lands whole without a unit of its own.
inline constexpr qsizetype kClavesPorSentencia = 500;

//
// With Preparacion::PorConexion (a statement every save runs for its few
// keys), a batch of up to kClavesDeLaConexion keys runs as EjecutarDeLaConexion.
inline constexpr qsizetype kClavesDeLaConexion = 64;
void EjecutarPorClaves(const BaseDatos &bd, const QString &plantilla, const std::optional<QStringList> &claves,
                       const QVariantList &valores = {}, Preparacion preparacion = Preparacion::PorConsulta);

// The same for a statement that answers rows (an update's "returning"): each
// row of every batch is handed to `fila` as it is read.
void EjecutarPorClaves(const BaseDatos &bd, const QString &plantilla, const std::optional<QStringList> &claves,
                       const QVariantList &valores, Preparacion preparacion,
                       const std::function<void(const Consulta &)> &fila);

// Runs a statement that a save runs every time with other values, and answers
// the rows it changed. On the server kind it is compiled once per connection
// and kept, so that the server neither parses nor plans it again on each save
// (it plans it afresh for its first runs, then keeps a plan for any values
// once that plan costs no more); the file kind keeps its compiled statements
// already, and runs it as BaseDatos::ejecutar.
int EjecutarDeLaConexion(const BaseDatos &bd, const QString &sql, const QVariantList &valores);
