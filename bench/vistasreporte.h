#pragma once

// The report benchmarks time a print up to its preview's first page: the
// preview just shown painted, and every preview closed between turns.

// Paints the first visible preview; false when none is shown.
bool PintarVistaReporte();

// Deletes every preview window left open.
void CerrarVistasReporte();
