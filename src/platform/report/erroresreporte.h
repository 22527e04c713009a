#pragma once

#include <QtGlobal>

// The two conditions of the report engine that a layout's start-up handles by
// number (ErrorVeltrano::numero), each with a message of its own; any other
// failure of the engine keeps its own text.
inline constexpr qint32 kReporteSinFilas = 8520;         // the layout has no rows
inline constexpr qint32 kReporteMasAnchoQuePapel = 8542; // the layout does not fit the paper
