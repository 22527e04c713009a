#pragma once

#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"

#include <QList>

// The cash cut's layouts, each shown modally: PrnDocumentos04 (the agents
// over their notes, the company's legal name, the note lines shown only for
// "Detalles") and the narrow PrnDocumentos05 to PrnDocumentos08, 4275 twips
// wide, for a ticket printer's paper.
const QList<TablaReporte> &TablasCorte();
const DefinicionReporte &LayoutCorteDe(const QString &nombre);

// The width of the narrow layouts.
inline constexpr int kAnchoAngosto = 4275;
