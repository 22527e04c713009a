#pragma once

// Registers the customer and supplier payment windows: the lists, the entry,
// edit and settle windows of both sides.
void InstalarCuentas();
