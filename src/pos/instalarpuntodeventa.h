#pragma once

// Registers the point of sale's windows: the three sale screens by their
// design names, which the main window's "Punto de &Venta" opens.
void InstalarPuntoDeVenta();
