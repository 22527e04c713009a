#pragma once

#include "common/documentos/numeracion.h"
#include "lists/ayudas/ayuda.h"

#include <QString>

#include <optional>

// The typed searches of the lookup pop-up (F2, F3 and F4). The pop-up's title,
// upper-cased, chooses them: "CLIENTES", "PROVEEDORES", "AGENTES",
// "PRODUCTOS", "PRODUCTOS TPV", "PRODUCTOS ALMACENES" and the three delivery
// note titles offer searches; any other title offers none.

// The label of the prompt of search F`tecla` (2, 3 or 4) under `titulo`;
// the empty text when that title offers no such search.
QString EtiquetaBusquedaAyuda(const QString &titulo, int tecla);

// The statement that search F`tecla` lists for the answer typed (already
// trimmed and not empty): "*" lists every row of the title's base statement,
// any other answer the rows that meet the search's condition, the answer
// bound, never written into the statement. Nothing when the search changes
// nothing (no such search, a brand that reads as 0 or less).
std::optional<SentenciaSql> SentenciaBusquedaAyuda(const QString &titulo, int tecla, const QString &respuesta,
                                                   const EntornoAyuda &contexto);
