#pragma once

class QStyle;

// The application's style for scroll bars, painting a tall bar in bands of a
// few scan lines. The raster engine hands a fill of many lines (a gradient,
// such as a bar's groove and handle) to its thread pool and waits for it:
// for a bar that costs more in waking the threads than the fill itself, on
// every paint. In bands each fill stays on this thread, and every dot is
// painted by the same operations; a bar so painted is kept and drawn again
// while nothing it is painted from changes. One for the whole program (the
// grids and the report previews), made again when the application's style
// changes.
QStyle *EstiloBarrasEnBandas();
