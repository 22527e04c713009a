#pragma once

#include "common/sesion/permisos.h"

#include <exception>

class BaseDatos;

// What the reading of the default series answers: the series, and the failure
// that ended the reading there.
struct SeriesLeidas
{
    SeriesPredeterminadas series;
    std::exception_ptr fallo;
};

// Reads the default series over `series`, the record as it is: every document
// kind starts at "A" and takes the series of its row of `series` (the row read
// last when a kind has several); then the default invoice series (the user's
// series only, by `permisos`) and the default credit-note series: among the
// active rows, the highest numbered one marked "+", else the highest numbered;
// without an active row the number stays as it was. Never throws: a failure
// ends the reading and is answered, what was read before it kept.
SeriesLeidas LeerSeriesPredeterminadas(const BaseDatos &bd, const PermisosUsuario &permisos,
                                       SeriesPredeterminadas series);
