#pragma once

#include <QColor>

class Rejilla;
struct PartidaCalculada;

// The invoice totals on its detail grid: every coded line through the line
// chain of the stored totals (CalcularPartida), its rounded values written
// back into columns 4 to 17 as plain decimal text, its colour set, and the
// sums answered. The screen thus shows what the totals recompute will store.
struct SumasFactura
{
    double importe = 0, descuento = 0, subtotal = 0, iva = 0, total = 0, costo = 0, comision = 0, utilidad = 0;
};

inline const QColor ColorBusqueda{0, 0, 255}; // the lines of a searched code
inline const QColor ColorPerdida{255, 0, 0};  // a line sold at no profit

// The text colour of a computed sales line in grid row `fila`: red when the
// quantity is above 0 and the profit is not, else blue for a line painted in
// ColorBusqueda when `conservarBusqueda`, else black.
QColor ColorDeLinea(const Rejilla &grid, int fila, const PartidaCalculada &p, bool conservarBusqueda);

// `conservarBusqueda` (edit window) leaves a line painted in ColorBusqueda
// blue unless it turns red. The invoice total is sumas.total less the three
// retentions, which the caller subtracts.
SumasFactura CalcularTotalesRejilla(Rejilla &grid, bool conservarBusqueda);

// The total of the invoice: the lines' total less the retentions, unrounded.
double TotalFactura(const SumasFactura &sumas, double isr, double iva, double ced);
