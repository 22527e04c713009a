#pragma once

// Registers the purchasing windows: the purchase add and edit windows (with
// the expense variant of the add window), the read-only view of a purchase
// and, until the purchase list of its own lands, the list framework's window
// over "Compras" that opens them.
void InstalarCompras();
