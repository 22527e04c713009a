#pragma once

#include "printing/marco/definicionreporte.h"
#include "printing/marco/tablareporte.h"
#include "reports/productos/columnastabla.h"

#include <QList>
#include <QString>

// The delivery-note layouts as tables: by customer (PrnRemisiones1 to
// PrnRemisiones4 and PrnRemisiones6; the totals go to PrnFacturas7 to
// PrnFacturas9 of the sales layouts) and by agent (PrnAgentes5 to
// PrnAgentes7). Each opens the command handed over in DatosReporte.
const QList<TablaReporte> &TablasRemisiones();

// The layout of that name; throws ErrorVeltrano for a name that is none of
// them.
const DefinicionReporte &LayoutRemisiones(const QString &nombre);

// A layout drawn wider (or narrower) than the builder's bands: the bands take
// the drawn width, the lines and labels across the page follow it, and the
// side margins share what is left of the paper (a layout wider than the
// paper between the usual margins still fits it).
void FijarAnchoDiseno(DisenoReporte &diseno, int ancho);

// The table's layout at its drawn width, the command handed over, and the
// layout's own rules.
DefinicionReporte
DefinicionConAncho(const TablaReporte &tabla, int ancho,
                   std::function<void(DisenoReporte &, const FilasReporte &, const DatosReporte &)> alAbrir = {},
                   std::function<void(DisenoReporte &)> ajustar = {});
