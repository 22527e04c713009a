#pragma once

#include "common/sesion/permisos.h"

#include <span>

// The rights columns of `usuarios` and the field of PermisosUsuario each one
// fills: the menu string first, then the three data rights, the 24 modules
// in the order of the main menu, the series restriction and the nine series.
// The session load reads them in this order and the rights editor writes
// them all.
struct ColumnaPermiso
{
    const char *columna;
    QString PermisosUsuario::*campo;
};

std::span<const ColumnaPermiso> ColumnasPermisos();

// The 24 module columns, in the same order.
std::span<const ColumnaPermiso> ColumnasModulos();
