#pragma once

#include "platform/report/disenoreporte.h"

#include <array>

// The five run-time layouts PrnReporte1 to PrnReporte5 that designed formats
// print through: seven bands "s0" to "s6" (report header, page header, the
// document's header, one detail band per line of its chapter "registro", the
// document's footer, page footer, report footer), holding only invisible
// controls placed in advance, named "s", the band's digit, the kind's letter
// and the number ("s0e1", "s3d12", "s6f5"): in every band as many labels
// ("e"), data fields ("d"), images ("i"), shapes ("s") and lines ("l") as the
// layout's capacity there, and in "s4" and "s6" as many functions ("f").
// A data field is a field of the line in "s3" (member "Registro", field
// "No_") and a label elsewhere; a function counts the rows of "Registro"'s
// "No_". The text controls carry "Comic Sans MS", bold, 9.75 points.

inline constexpr int kLayoutsFormato = 5;

// How many controls of each kind each band holds, by layout 1 to 5.
const std::array<std::array<int, 7>, kLayoutsFormato> &CapacidadesPrnReporte();

// The layout a stored layout number chooses: 1 to 4 themselves, any other 5.
int NumeroPrnReporte(int reportNumber);

// A new layout of the number (as NumeroPrnReporte takes it), named
// "PrnReporte" and its number.
DisenoReporte DisenoPrnReporte(int reportNumber);
