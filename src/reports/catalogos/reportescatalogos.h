#pragma once

#include "printing/marco/definicionreporte.h"

#include <QList>

// The print-outs of the catalog lists: customers, suppliers, agents, banks,
// brands, lines and the two folio series tables. Each runs its own query over
// the whole table, cancelled rows included, whatever the list window shows,
// and takes nothing from it.
const QList<DefinicionReporte> &ReportesCatalogos();
