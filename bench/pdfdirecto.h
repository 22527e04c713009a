#pragma once

#include "platform/report/paginacionreporte.h"

#include <QString>

// The report engine's floor: QPdfWriter drawing a laid-out document's texts,
// rules and boxes in the same places and font straight to `ruta`, with
// nothing of the engine in between. Answers the seconds it took.
double EscribirPdfDirecto(const DocumentoReporte &doc, const QString &ruta);
