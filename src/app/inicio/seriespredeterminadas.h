#pragma once

// Fills entorno().seriesPredeterminadas: every document kind starts at "A" and
// takes the series of its row of `series` (the row read last when a kind has
// several); then the default invoice series (the logged user's series only)
// and the default credit-note series: among the active rows, the highest
// numbered one marked "+", else the highest numbered; without an active row
// the number stays as it was. Needs the user's rights loaded first. A failure
// is shown through MostrarError and ends the load there. Answers whether it
// finished.
bool CargarSeriesPredeterminadas();
