#pragma once

#include "documentoformato.h"

#include "platform/db/basedatos.h"

#include <array>

// How many objects of each kind a save wrote in each section.
using ConteoObjetos = std::array<std::array<int, kSeccionesFormato>, kTiposObjeto>;

// The run-time layout (1 to 5) that has room for the counts: the lowest
// whose capacity of every section holds every kind's count there (a Función
// counts only in sections 4 and 6); 5 holds 50 of each kind everywhere.
int CalcularReportNumber(const ConteoObjetos &conteo);

// Stores the document whole under `clave` (kind word, "-", series) as one
// unit of work: the key's old section and object rows go, the objects in use
// are written renumbered 1, 2, 3 ... per section and kind in record order,
// the `reporte` row is updated or added with its layout number and this
// workstation's `impresoras` row with it, and the seven section rows are
// written. Another workstation's printer row stays. Throws ErrorVeltrano,
// writing nothing, for a key, statement, width or margins that could not be
// opened again, and when the database refuses a row (the format then stays
// as it was).
void GuardarFormato(const BaseDatos &bd, const DocumentoFormato &documento, const QString &clave,
                    const QString &equipo);

// Deletes the stored format of the key, its printer rows of every
// workstation included, as one unit of work.
void BorrarFormato(const BaseDatos &bd, const QString &clave);
