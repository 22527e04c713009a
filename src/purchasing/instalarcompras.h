#pragma once

// Registers the purchasing windows: the purchase list ("FrmCompras"), the
// purchase add and edit windows (with the expense variant of the add
// window), the read-only view of a purchase and, where no other subsystem
// gave one, the read-only views of supplier payments and credit notes that
// the purchase list's movements open.
void InstalarCompras();
