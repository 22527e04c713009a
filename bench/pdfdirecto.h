#pragma once

#include "platform/report/paginacionreporte.h"

#include <QString>

// The report engine's floor: QPdfWriter drawing a laid-out document's texts,
// rules and boxes in the same places and font straight to `ruta`, with
// nothing of the engine in between. Each distinct text is shaped once before
// the clock starts (the engine keeps its shapes from one print to the next),
// so the floor is the drawing alone. Answers the seconds the file took.
double EscribirPdfDirecto(const DocumentoReporte &doc, const QString &ruta);
