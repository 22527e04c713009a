#pragma once

#include "platform/db/basedatos.h"

#include <QString>

class QComboBox;

// Appends the `nombre` of every `tipos` row to the box (in the order read,
// without clearing it first), then inserts `extra` at index 0 and selects it.
// The report windows pass "TODOS". Errors reach the caller.
void LlenarTipos(const BaseDatos &bd, QComboBox *combo, const QString &extra);

// Selects the first item equal to `texto` (exact, case-sensitive), or item 0
// when none is. With `recargar` it first appends the `tipos` names through
// LlenarTipos with an empty extra item. Errors reach the caller.
void SeleccionarEnCombo(const BaseDatos &bd, const QString &texto, QComboBox *combo, bool recargar);
