#pragma once

#include "lists/ventanalista/busquedalineas.h"
#include "lists/ventanalista/ventanalista.h"

#include <QString>
#include <QVariantList>

#include <functional>

class BaseDatos;

// What the catalog list windows share beside their toolbars.

// A search prompt of a list (F2, F3, F4): the column must be in the list,
// else a critical message names it; the answer, proposed from the last search
// of any list and cleaned, reloads the list with the rows whose column equals
// its number (Numero) or contains it (Contiene), bound; "*" lists every row
// and clears the saved filter (within the working year for a list of
// documents, `periodo`); an empty answer leaves the list. The row count is
// shown in every case. Answers whether the list was loaded again.
// ContieneTexto holds the answer as typed: "%" and "_" are themselves.
enum class BusquedaLista { Numero, Contiene, ContieneTexto };
bool BuscarEnLista(VentanaLista &lista, const QString &columna, const QString &pregunta, BusquedaLista como,
                   bool periodo = false);

// F2, F3 or F4 of a document list by a number column ("folio", "cliente",
// "agente", "proveedor", "banco"): the prompt that names it ("Número de
// Folio a Buscar"), then BuscarEnLista by its number in every year; "*"
// goes back to the working year.
bool BuscarNumeroDocumento(VentanaLista &lista, const QString &columna);

// The condition of a document list's search by its lines: the rows whose key
// `clave` is among the documents with a line `d` of table `detalles` that
// meets `condicionLinea` ("d.codigo = ?"), each document once. The server
// plans a list's read for its first rows, and for "in" that means walking
// every line in document order: there the matching keys are gathered first,
// in one pass over the lines (by an index of the line's column where there is
// one), and the documents are then found by their key's index.
QString CondicionConLineas(const BaseDatos &bd, const QString &clave, const QString &detalles,
                           const QString &condicionLinea);

// F6 and F7 of a document list: the prompt ("Código a Buscar" or
// "Descripción a Buscar"), then the documents of every year with a line (of
// the detail table `lineas`, joined by the key column `clave`) whose code is
// the answer or whose description holds it as typed, each once, the answer
// bound; "*" goes back to the working year without the saved filter; an empty
// answer leaves the list. A list without the key column says so. The row
// count is shown in every case. `bd` is the list's connection (its dialect
// chooses the form of the line subquery).
void BuscarPorLineas(const BaseDatos &bd, VentanaLista &lista, const QString &clave, const QString &lineas,
                     bool porCodigo);
