#pragma once

// Registers the upkeep windows (copy, compaction, balances, product-code
// change) with the program's registry.
void InstalarMantenimiento();
